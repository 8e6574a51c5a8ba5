#pragma once
// How much the renderer spends on a frame, set by the game's quality setting. It lives without a
// renderer too, so particle budgets are the same headless and a setting can be applied before the
// window opens.
//   renderScale    share of the window's width and height the 3D scene is drawn at (then stretched
//                  over the window); the interface is always drawn at the window's own resolution
//   shadows        blob shadows under characters
//   particleShare  share of each particle system's bursts, rate and maximum that is emitted
//   fogDistance    multiplies the scene's fog start and end; below 1 the sky takes the fog's colour
//                  too. Meshes wholly past the fog's end are not drawn when the background has the
//                  fog's colour, since they would show as nothing but that colour
namespace engine {

struct RenderQuality {
    float renderScale = 1.0f;
    bool shadows = true;
    float particleShare = 1.0f;
    float fogDistance = 1.0f;

    static RenderQuality& Current();
    static void Reset();
};

} // namespace engine

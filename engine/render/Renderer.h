#pragma once
// The forward renderer of the windowed game, an engine system drawing in two phases:
//   Render    clear, then the 3D scene from the view source: opaque lit meshes, blob shadows,
//             blended meshes (far to near), trails, lines and particles, and the debug lines (F3);
//             then each inset view into its own part of the drawable, showing only its layers
//   FrameEnd  what was painted through Painter2D during the frame (the interface), over the scene
// The window swaps the buffers after the frame. Headless runs have no renderer: the effect
// components still simulate, and nothing draws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderView.h"

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshes = 0;
    int particles = 0;
    int sceneWidth = 0;  // pixels the 3D scene was drawn at (the window's, times the render scale)
    int sceneHeight = 0;
    int sceneSamples = 0; // samples a pixel of the scene (0: drawn single-sampled)
};

class Renderer : public EngineSystem {
public:
    // Needs a current OpenGL 3.3 core context; check ready() afterwards.
    Renderer();
    ~Renderer() override;

    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }

    void OnPhase(FramePhase phase) override;

    // The frame drawn last, before the swap: RGBA rows, top row first.
    std::vector<std::uint8_t> ReadPixels(int& width, int& height) const;
    const RenderStats& stats() const { return stats_; }

    // The 3D scene is drawn with kSamples samples a pixel into a frame buffer of its own and resolved
    // into the window (the interface is drawn after, at one sample). A software renderer pays the
    // samples in full, four times the fill and about 30 MB at 1280x720, so it draws single-sampled.
    static constexpr int kSamples = 4;
    int samples() const { return samples_; }
    // Asks for that many samples (0 or 1: none), as many as the GPU offers at most.
    void SetSamples(int samples);
    // Whether an OpenGL renderer string names a renderer that draws on the CPU.
    static bool IsSoftwareRenderer(std::string_view renderer);

    // Where the scene is seen from. The camera sets it; with none, DefaultView is used. It exists
    // without a renderer too, so cameras work the same headless.
    static void SetViewSource(ViewSource source);
    static std::optional<RenderView> ViewFor(float aspect);
    // Looks down the battle frame from behind the officer's spawn point.
    static RenderView DefaultView(float aspect);
    // The views drawn over the main one, in order (the cameras set it; with none, there are none).
    static void SetInsetSource(InsetSource source);
    static std::vector<RenderView> InsetsFor(int width, int height);

    static constexpr const char* kDebugKey = "F3";

private:
    struct Gpu;
    void DrawScene();
    void DrawView(const RenderView& view, bool main);
    void DrawMeshes(const RenderView& view, bool blended);
    void DrawEffects(const RenderView& view);
    void DrawDebugLines(const RenderView& view);
    void DrawPainting();
    void DrawWarmUp();
    // Binds the frame buffer the scene is drawn into at `w` x `h` (the window's own when the render
    // scale is whole and the scene single-sampled) and returns the pixels per window pixel it uses.
    float BindSceneTarget(int w, int h);
    void PresentSceneTarget(int w, int h);
    void SetFogUniforms(class GlProgram& program, const RenderView& view);

    std::unique_ptr<Gpu> gpu_;
    bool ready_ = false;
    std::string error_;
    RenderStats stats_;
    int frame_ = 0;
    float sceneScale_ = 1.0f; // scene target pixels per window pixel, this frame
    int samples_ = 0;
    bool warmUpPending_ = false; // a software renderer's pipeline states, drawn once before the first clear
};

} // namespace engine

#pragma once
// What the debug view (F3) shows: every enabled collider's shape (green, triggers yellow) and the
// navigation mesh's triangles (blue). Installed once per engine by the windowed game.
namespace engine {

class DebugViews {
public:
    // Registers the providers with DebugDraw (again: replaces the earlier ones).
    static void Install();
    static void Uninstall();
    // The lines of one frame, without the view switched on (tests).
    static void DrawColliders();
    static void DrawNavigationMesh();
};

} // namespace engine

#pragma once
// The object template "UIMainManager": the interface of the main scene laid out for a 1920x1080
// landscape canvas — the dim background, the menu bar, the game-mode selection, the arsenal, the
// battle HUD with the "Movement" stick, the win, lose and pause panels, and the scene fade in front.
// Element names are the ones the tutorial binds to and scripts click ("BattleBtnRect", "SwapBtn", …).
namespace app {

// The arsenal's clear part, where the shop preview's camera draws (a CameraViewport).
inline constexpr const char* kShopPreviewArea = "ShopPreviewArea";

void RegisterUITemplates();

} // namespace app

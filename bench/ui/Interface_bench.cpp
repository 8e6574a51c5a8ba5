// The game's interface as the main scene builds it: making the whole "UIMainManager" template (paid
// on every return home, which reloads the scene) and filling the draw list once per rendered frame
// with the menu bar up and with the battle HUD up.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/UITemplates.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "ui/BottomBar.h"
#include "ui/GamePlayPanel.h"
#include "ui/UIMainManager.h"

namespace {

struct InterfaceScene {
    std::unique_ptr<engine::Engine> engine;
    InterfaceScene() {
        engine::Log::SetEcho(false);
        engine::Screen::SetSize(1920, 1080);
        engine = std::make_unique<engine::Engine>();
        app::RegisterUITemplates();
    }
    ~InterfaceScene() { engine::Templates::Clear(); }
};

void BM_InstantiateInterface(benchmark::State& state) {
    InterfaceScene scene;
    for (auto _ : state) {
        engine::GameObject* root = engine::Templates::Instantiate("UIMainManager");
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        engine::World::Current().DestroyImmediate(root);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateInterface)->Unit(benchmark::kMicrosecond);

// state.range(0): 0 the menu bar on screen, 1 the battle HUD.
void BM_InterfaceDrawList(benchmark::State& state) {
    InterfaceScene scene;
    engine::Templates::Instantiate("UIMainManager");
    UIMainManager* ui = UIMainManager::Instance();
    if (state.range(0) == 1) {
        ui->bottomBar->uiElement->SetVisibleImmediately(false);
        ui->gamePlayPanel->uiElement->SetVisibleImmediately(true);
    }
    engine::UiDrawList list;
    for (auto _ : state) {
        list.Clear();
        engine::UISystem::Require().BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_InterfaceDrawList)->Arg(0)->Arg(1)->ArgNames({"hud"});

} // namespace

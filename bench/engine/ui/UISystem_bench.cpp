// The interface's per-frame costs on a screen the size of the game's: ten panels of twenty
// elements each (a button with its picture and label), most of them hidden as in battle.
// IsPointerOverUI runs for every finger every frame (the aiming input asks), the draw list once
// per rendered frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

struct Screenful {
    std::unique_ptr<Engine> engine;
    Screenful(int visiblePanels) {
        Log::SetEcho(false);
        engine = std::make_unique<Engine>();
        Canvas* canvas = Canvas::Create("Canvas");
        for (int p = 0; p < 10; ++p) {
            RectTransform* panel = RectTransform::Create("Panel" + std::to_string(p), canvas->rectTransform());
            panel->SetStretch();
            UIElement* element = panel->gameObject()->AddComponent<UIElement>();
            element->SetVisibleImmediately(p < visiblePanels);
            for (int i = 0; i < 20; ++i) {
                RectTransform* b = RectTransform::Create("Button", panel);
                b->SetLayout({0, 0}, {0, 0}, {100.0f + 90.0f * i, 100.0f + 90.0f * p}, {80, 80});
                b->gameObject()->AddComponent<Image>()->SetSprite("ui_button_blue");
                b->gameObject()->AddComponent<Button>();
                RectTransform* label = RectTransform::Create("Label", b);
                label->SetStretch();
                label->gameObject()->AddComponent<Text>()->SetText("Reload");
            }
        }
    }
    ~Screenful() { Log::SetEcho(true); }
};

void BM_IsPointerOverUI(benchmark::State& state) {
    Screenful screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(UISystem::IsPointerOverUI({1500, 980}));
        benchmark::DoNotOptimize(UISystem::IsPointerOverUI({145, 145}));
    }
    state.SetLabel(std::to_string(state.range(0)) + " of 10 panels shown, 2 points");
}
BENCHMARK(BM_IsPointerOverUI)->Arg(1)->Arg(10);

void BM_BuildDrawList(benchmark::State& state) {
    Screenful screen(static_cast<int>(state.range(0)));
    UiDrawList list;
    for (auto _ : state) {
        list.Clear();
        UISystem::Require().BuildDrawList(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    state.counters["items"] = static_cast<double>(list.items.size());
    state.SetLabel(std::to_string(state.range(0)) + " of 10 panels shown");
}
BENCHMARK(BM_BuildDrawList)->Arg(1)->Arg(10);

} // namespace

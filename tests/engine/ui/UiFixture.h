#pragma once
// An engine with a 1920x1080 screen and helpers to build small interfaces and touch them.
#include <string>

#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class UiTest : public EngineTest {
protected:
    UiTest() { engine::Screen::SetSize(1920, 1080); }
    ~UiTest() override { engine::Screen::SetSize(1920, 1080); }

    // A point-anchored element at `center` (canvas units from the lower-left) of the given size.
    static engine::RectTransform* Element(const std::string& name, engine::RectTransform* parent, glm::vec2 center,
                                          glm::vec2 size) {
        engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
        rt->SetLayout({0, 0}, {0, 0}, center, size);
        return rt;
    }
    // A button with an image, counting its clicks into `clicks`.
    static engine::Button* MakeButton(const std::string& name, engine::RectTransform* parent, glm::vec2 center,
                                      glm::vec2 size, int* clicks) {
        engine::RectTransform* rt = Element(name, parent, center, size);
        rt->gameObject()->AddComponent<engine::Image>();
        engine::Button* b = rt->gameObject()->AddComponent<engine::Button>();
        if (clicks) b->onClick().AddListener([clicks] { ++*clicks; });
        return b;
    }

    void Touch(int finger, glm::vec2 screen, engine::PointerPhase phase) {
        engine::Input::QueuePointer({finger, screen, phase});
    }
    // Finger down and up at a screen point, delivered in the next frame.
    void Tap(glm::vec2 screen, int finger = 1) {
        Touch(finger, screen, engine::PointerPhase::Down);
        Touch(finger, screen, engine::PointerPhase::Up);
        driver.Step(1);
    }
};

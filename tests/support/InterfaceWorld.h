#pragma once
// The main scene's interface as the game builds it: the shipped content, the application manager
// with a fresh profile in a preference store of the test's own, the scene view, the sound
// controller, and the
// "UIMainManager" template with every panel, on a 1920x1080 screen with tweens running.
// Click(name) taps the centre of a named element the way a finger would (whatever is on top there
// receives it).
#include <string>

#include <gtest/gtest.h>

#include "app/ContentDirectory.h"
#include "app/SoundTemplates.h"
#include "app/UITemplates.h"
#include "core/ContentLoader.h"
#include "core/GameManager.h"
#include "core/SceneViewManager.h"
#include "engine/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "sound/SoundController.h"
#include "support/TempPreferences.h"
#include "ui/UIMainManager.h"

class InterfaceWorld : public EngineTest {
protected:
    InterfaceWorld() {
        engine::Screen::SetSize(1920, 1080);
        engine.AddSystem<engine::TweenManager>();
        app::RegisterUITemplates();
        app::RegisterSoundTemplates();
    }
    ~InterfaceWorld() override { engine::Templates::Clear(); }

    // Registers the main scene (view, interface, application manager, in the game's order), loads
    // it and runs its first frame. `tutorialDone` completes the tutorial first, as a returning
    // player has it. `afterFade` also runs the opening fade out (2.4 s of black that takes every
    // touch). A return home loads the same scene again.
    void Build(bool tutorialDone = true, bool afterFade = true) {
        // Stored before the scene comes up, as a returning player's profile is.
        if (tutorialDone) engine::Preferences::SetInt(TutorialProfile::kCompleteKey, 1);
        engine::World& world = engine::World::Current();
        world.RegisterScene(1, [] { BuildMainScene(); });
        world.LoadScene(1);
        driver.Step(2);
        ASSERT_NE(UIMainManager::Instance(), nullptr);
        if (afterFade) Settle(2.5);
    }

    static void BuildMainScene() {
        static const ContentLoadResult content = ContentLoader::Load(app::ResolveContentDirectory(""));
        ASSERT_TRUE(content.ok());
        engine::World& world = engine::World::Current();
        world.BeginConstruction();
        engine::GameObject::Create("SceneViewManager")->AddComponent<SceneViewManager>();
        if (!SoundController::Instance()) engine::Templates::Instantiate("SoundController");
        engine::Templates::Instantiate("UIMainManager");
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->SetContent(*content.assets);
        world.EndConstruction();
    }

    UIMainManager& Ui() { return *UIMainManager::Instance(); }
    PlayerProfile& Profile() { return *GameManager::Instance()->PlayerProfile(); }

    // Taps the centre of the named element and runs the frame that delivers it.
    void Click(const std::string& name) {
        engine::RectTransform* element = engine::UISystem::FindElement(name);
        ASSERT_NE(element, nullptr) << name;
        const glm::vec2 at = element->worldRect().center();
        engine::Input::QueuePointer({9, at, engine::PointerPhase::Down});
        engine::Input::QueuePointer({9, at, engine::PointerPhase::Up});
        driver.Step(1);
    }

    // Lets panel animations (unscaled time) and short waits finish.
    void Settle(double seconds = 0.5) { driver.RunFor(seconds); }

    TempPreferences prefs;
};

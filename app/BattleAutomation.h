#pragma once
// Headless play of battles: with --level the battle of that level starts as soon as the testing
// room is up, and its end (the win declared, or the officer dead) becomes the run's result; the bot
// plays every battle when --bot names a skill; the state dump gains the battle counters and the
// officer.
#include <optional>
#include <string>

#include "engine/scene/Component.h"

namespace app {

struct PlayOptions;

// The object of the main scene that carries the level start and the bot.
inline constexpr const char* kBattleAutomationTemplate = "BattleAutomation";

void AddBattleAutomation(const PlayOptions& options);

} // namespace app


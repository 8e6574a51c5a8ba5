#pragma once
// Registers the game's object templates and scenes with a fresh engine and runs the start-up hook.
#include <string>

#include "app/PlayOptions.h"
#include "engine/core/Engine.h"

namespace app {

bool SetUpGame(engine::Engine& engine, const PlayOptions& options, std::string& error);

} // namespace app

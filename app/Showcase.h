#pragma once
// `precinct screenshot --showcase NAME`: instead of the game, a still scene that shows the models
// for a look at them, with a fixed camera and labels:
//   models   the officer with each gun, and the four zombie kinds
//   poses    the officer and a zombie in every pose the animation controllers use
//   map1, map2, map3, room   a battle map or the testing room (as the battle camera sees them)
// Poses are held still at a telling moment, so a picture at any --after time shows the same.
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace app {

std::vector<std::string> ShowcaseNames();
// Replaces the running scene by the showcase. False with `error` set for an unknown name.
bool ShowShowcase(engine::Engine& engine, const std::string& name, std::string& error);

} // namespace app

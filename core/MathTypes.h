#pragma once
// The vector types of the game's operation signatures: 32-bit floats, x across the map, y up,
// z towards the zombies.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

using Vec3 = glm::vec3;
using Vec2 = glm::vec2;

#pragma once
// Local avoidance for the PathAgent on the same object: while this component is enabled, the agent
// steers around the other agents and keeps them at its radius; disabled, it walks as if alone and
// the others pass through it.
#include "engine/scene/Component.h"

namespace engine {

class LocalAvoidance : public Component {};

} // namespace engine

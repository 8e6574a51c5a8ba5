/*
 * Ends an object's life token, so Refs outliving it read null.
 */
#include "engine/scene/Object.h"

namespace engine {
Object::~Object() { token_->alive = false; }
} // namespace engine

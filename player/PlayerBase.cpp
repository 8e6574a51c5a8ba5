#include "player/PlayerBase.h"

#include "engine/scene/Transform.h"

void PlayerBase::SetAimTarget(Vec3 position) {
    if (aimTarget) aimTarget->SetPosition(position);
}

/*
 * Each frame draws a two-point line from the muzzle to an end point picked in order: the muzzle
 * itself when off, the sensor's hit, then the fallback transform.
 */
#include "player/LineRenderGun.h"

#include "engine/render/LineRenderer.h"
#include "engine/scene/Transform.h"
#include "player/Sensor.h"

Vec3 LineRenderGun::GetPositionStartPoin() const {
    return startPoint ? startPoint->position() : transform().position();
}

void LineRenderGun::Start() {
    lineRender = GetComponent<engine::LineRenderer>();
    if (!lineRender) return;
    lineRender->startWidth = kWidth;
    lineRender->endWidth = kWidth;
    lineRender->useWorldSpace = true;
}

void LineRenderGun::Update() {
    const Vec3 muzzle = GetPositionStartPoin();
    // With none of the three, endPoint keeps its last value.
    if (IsOff) endPoint = muzzle;
    else if (sensor && sensor->ScanOncePerFrame()) endPoint = sensor->info.point;
    else if (endPointTrans) endPoint = endPointTrans->position();
    if (!lineRender) return;
    lineRender->SetPosition(0, muzzle);
    lineRender->SetPosition(1, endPoint);
}

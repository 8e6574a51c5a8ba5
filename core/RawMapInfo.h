#pragma once
// Where a map is placed in battle: at (xPosition, 0, zPosition), turned yRotate degrees about the
// vertical axis. yPosition is authored but not read.
struct RawMapInfo {
    int MapID = 0;  // not read; equals the row's index (its MapType value)
    float yRotate = 0.0f;
    float xPosition = 0.0f;
    float yPosition = 0.0f;
    float zPosition = 0.0f;
};

// CameraResize: keeps the whole level visible on screens narrower than 9:16. It sits on the
// main camera's object: at start it grows the camera's orthographic size by 0.5625 / aspect
// when the screen is narrower, and remembers the size levels use; ResetOrthor puts the
// camera back for a new level.
// World scale, one for all levels: the game scene's camera shows 5 units above and below its
// centre, so a 9:16 view is 5.625 x 10 units and 1 unit is 192 pixels of the 1080 x 1920
// screen. A character is about 1 unit tall (a press finds it within 1 unit), a toilet about
// 1.2 (its win effect sits 1 unit below its centre), a rope character hangs 1.5 units below
// the rope, and a free laser beam of 15 units crosses the whole view.
#pragma once

#include "game/toolkit/Singleton.h"

class CameraResize : public Singleton<CameraResize> {
    LOODASH_COMPONENT("CameraResize")

public:
    static constexpr float kReferenceAspect = 0.5625f;  // 9:16

    void Visit(FieldVisitor& v) override;
    void Start() override;
    void ResetOrthor();

private:
    float orthor = 0.0f;
};

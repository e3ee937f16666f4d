// ShowFps: a frame-time read-out in the top-left corner, drawn over everything (a screen
// pass after every canvas) in red: "16.7 ms (60 fps)" from a smoothed real frame time. It
// sets the target frame rate to 60 when created.
#pragma once

#include <string>

#include "engine/reflect/FieldVisitor.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Behaviour.h"

class ShowFps : public Behaviour {
    LOODASH_COMPONENT("ShowFps")

public:
    void Visit(FieldVisitor& v) override { v.state("deltaTime", deltaTime); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The read-out as drawn.
    std::string label() const;
    // Draws the label into a screen-sized overlay.
    void OnGUI(DrawList& list) const;

    float deltaTime = 0.0f;  // smoothed, in real seconds

private:
    int passId_ = 0;
};

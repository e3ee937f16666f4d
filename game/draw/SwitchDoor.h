// SwitchDoor: a floor switch. The first "Player" that touches it turns it off (its off
// sprite shows), switches the door's collider off so that the door neither blocks nor kills,
// and slides the door to `doorTargetPos` (local) in 0.2 seconds. It never closes again.
#pragma once

#include <string>

#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/draw/eTypeSwitch.h"

class SpriteRenderer;
class Transform;

class SwitchDoor : public Behaviour {
    LOODASH_COMPONENT("SwitchDoor")

public:
    static constexpr float kDoorSlideSeconds = 0.2f;

    void Visit(FieldVisitor& v) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    bool IsPressed() const { return activation; }

private:
    void TurnOff();

    ::eTypeSwitch eTypeSwitch = ::eTypeSwitch::Yellow;
    Ref<Transform> door;
    std::string offSpr;
    Ref<SpriteRenderer> switchRender;
    Vector3 doorTargetPos;
    bool activation = false;
};

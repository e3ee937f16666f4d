// TransformChangeCallBack<Self, V>: the shared part of the position, rotation and scale
// callbacks. When the object first becomes active it remembers the watched value; every frame
// it compares the value with the remembered one, component by component and exactly, and on
// a difference runs `onChange` with the component and remembers the new value. So the first
// frame never reports.
#pragma once

#include "engine/base/Quaternion.h"
#include "engine/base/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/ActionList.h"

template <class Self, class V>
class TransformChangeCallBack : public Behaviour {
public:
    void Start() override { last_ = Read(); }
    void Update() override {
        const V now = Read();
        if (Same(now, last_)) return;
        onChange.Invoke(static_cast<Self*>(this));
        last_ = now;
    }

    ActionList<Self*> onChange;

protected:
    virtual V Read() const = 0;

    V last_{};

private:
    static bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static bool Same(Quaternion a, Quaternion b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

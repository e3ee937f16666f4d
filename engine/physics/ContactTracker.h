// ContactTracker: the contacts between colliders from one fixed step to the next, and the
// callbacks they raise. Each step hands it the pairs that overlap now; it reports begin,
// stay and end to every active, enabled behaviour of both objects (and of a body's object
// when the body sits on a parent). Callbacks may enable, disable or destroy anything: a
// contact removed meanwhile is not reported again, and an end is reported only for a
// contact whose begin was.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/physics/ContactPoint2D.h"
#include "engine/scene/Ref.h"

class Collider2D;

class ContactTracker {
public:
    // Registration serials of the two colliders, lower first.
    using Key = std::pair<int, int>;

    // Two colliders overlapping in this step.
    struct Touch {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint2D> points;  // collisions only; normals from a to b
    };

    // Replaces the contacts with this step's touches and reports what began, stayed, ended.
    void Update(std::map<Key, Touch> touches);
    enum class Notify { Nobody, OtherSide, BothSides };
    // Drops every contact of the collider with this serial, which leaves the world, and
    // reports their ends to whom `notify` says.
    void EndContactsOf(int serial, Notify notify);

private:
    enum class Phase { Enter, Stay, Exit };
    struct Contact {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool trigger = false;
        std::vector<ContactPoint2D> points;
        bool announced = false;  // its begin has been reported
    };

    void Announce(const Key& key, Phase phase);
    // `silent` names a collider whose own objects are not told.
    static void Report(const Contact& contact, Phase phase, const Collider2D* silent = nullptr);
    // `normalSign` turns the stored normals (from a to b) to point from `other` to `self`.
    static void ReportTo(Collider2D* self, Collider2D* other, const Contact& contact, Phase phase,
                         float normalSign);

    std::map<Key, Contact> contacts_;
};

// Component accessors that go through the owning game object.
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

// Each accessor forwards to the owning game object and, while there is none, falls back to null,
// false or a static empty string, static so the returned reference stays valid.
Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name() : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->CompareTag(tag);
}

// Does nothing, so a component without fields need not override it.
void Component::Visit(FieldVisitor& /*visitor*/) {}

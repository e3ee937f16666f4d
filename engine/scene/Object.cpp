// Instance ids and the life token.
#include "engine/scene/Object.h"

#include "engine/scene/DestroyQueue.h"

namespace {
// Ids count up from 1 as objects are constructed; the shared life token outlives its object, so a
// holder can still read false.
int nextInstanceId = 1;
}

Object::Object() : instanceId_(nextInstanceId++), alive_(std::make_shared<bool>(true)) {}

Object::~Object() {
    *alive_ = false;
}

void Object::Destroy(Object* object, float delay) {
    DestroyQueue::Request(object, delay);
}

void Object::DontDestroyOnLoad(Object* object) {
    DestroyQueue::KeepAcrossLoads(object);
}

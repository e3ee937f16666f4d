// HomeExitPointController: its one setting and its registry entry.
#include "game/rope/HomeExitPointController.h"

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldVisitor.h"

LOODASH_REGISTER_COMPONENT(HomeExitPointController);

void HomeExitPointController::Visit(FieldVisitor& v) {
    v("initAngle", initAngle);
}

// HomeExitPointController: its one setting and its registry entry.
#include "game/rope/HomeExitPointController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

LOODASH_REGISTER_COMPONENT(HomeExitPointController);

void HomeExitPointController::Visit(FieldVisitor& v) {
    v("initAngle", initAngle);
}

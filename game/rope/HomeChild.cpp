// HomeChild: the lazy look-up of the owning home.
#include "game/rope/HomeChild.h"

#include "game/rope/HomeController.h"

HomeController* HomeChild::main() {
    if (!_main) _main = GetComponentInParent<HomeController>();
    return _main.get();
}

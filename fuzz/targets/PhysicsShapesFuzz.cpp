// libFuzzer target: one input through FuzzEntries::PhysicsShapes.
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEntries::Run("PhysicsShapes", FuzzEntries::AsString(data, size));
    return 0;
}

// libFuzzer target: one input through FuzzEntries::Prefab.
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEntries::Run("Prefab", FuzzEntries::AsString(data, size));
    return 0;
}

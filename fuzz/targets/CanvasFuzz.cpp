// libFuzzer target: one input through FuzzEntries::Canvas.
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEntries::Run("Canvas", FuzzEntries::AsString(data, size));
    return 0;
}

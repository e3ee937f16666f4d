// libFuzzer target: one input through FuzzEntries::DriverCommand.
#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzEntries::Run("DriverCommand", FuzzEntries::AsString(data, size));
    return 0;
}

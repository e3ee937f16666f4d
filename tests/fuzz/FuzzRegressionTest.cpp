// Every input the fuzzers ever crashed on (fuzz/regressions/<Target>/) and every seed
// (fuzz/corpus/<Target>/) goes through the same entry as in the fuzzing build, in the normal
// build and under its sanitizers: each must be handled without a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/FuzzEntries.h"

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void RunEveryInputUnder(const fs::path& root) {
    ASSERT_TRUE(fs::is_directory(root)) << root;
    for (const auto& target : fs::directory_iterator(root)) {
        if (!target.is_directory()) continue;
        for (const auto& input : fs::directory_iterator(target.path())) {
            SCOPED_TRACE(input.path().string());
            EXPECT_TRUE(FuzzEntries::Run(target.path().filename().string(), ReadAll(input)));
        }
    }
}
}  // namespace

TEST(FuzzRegressionTest, CrashInputsFoundByTheFuzzersAreHandled) {
    RunEveryInputUnder(fs::path(LOODASH_FUZZ_DIR) / "regressions");
}

TEST(FuzzRegressionTest, SeedInputsAreHandled) {
    RunEveryInputUnder(fs::path(LOODASH_FUZZ_DIR) / "corpus");
}

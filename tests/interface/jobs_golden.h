#pragma once
// Golden files of the render job tests: one folder per case under golden/, holding the expected
// text. Run the tests with RAVELIN_UPDATE_GOLDEN=1 to rewrite them when a change is intended, then
// review the difference before committing it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "jobs_test_support.h"

namespace ravelin::jobs_test {

inline std::filesystem::path goldenPath(std::string_view caseName, std::string_view fileName) {
    return std::filesystem::path(RAVELIN_JOBS_GOLDEN_DIR) / caseName / fileName;
}

inline bool updatingGoldens() {
    const char* value = std::getenv("RAVELIN_UPDATE_GOLDEN");
    return value != nullptr && std::string_view(value) == "1";
}

inline void expectGolden(std::string_view caseName, std::string_view fileName, const std::string& actual) {
    const std::filesystem::path path = goldenPath(caseName, fileName);
    if (updatingGoldens()) {
        std::filesystem::create_directories(path.parent_path());
        writeWhole(path, actual);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is missing; run with RAVELIN_UPDATE_GOLDEN=1";
    EXPECT_EQ(actual, readWhole(path)) << "golden file " << path;
}

} // namespace ravelin::jobs_test

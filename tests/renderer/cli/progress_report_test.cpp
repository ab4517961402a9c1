#include "cli/progress_report.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using testing::fileExists;
using testing::fileText;
using testing::TemporaryWorkingFolder;

RenderOptions withProgressFile(const std::string& name) {
    RenderOptions options;
    options.progressFile = name;
    return options;
}

TEST(ProgressReport, ReportsAtThe512thRecord) {
    TemporaryWorkingFolder folder;
    const RenderOptions options = withProgressFile("job0progress.log");
    testing::writeFile("job0progress.log", "");
    for (std::int64_t k = 0; k < 1000; ++k) {
        reportProgress(options, "world-1", k, 1000, true);
        if (k < 511) {
            EXPECT_EQ(fileText("job0progress.log"), "") << k;
        }
    }
    EXPECT_EQ(fileText("job0progress.log"), "51.100000");
    EXPECT_EQ(fileText("world-1.txt"), "Progress percentage: 51.100000");
    EXPECT_FALSE(fileExists("job0progress.log.txt"));

    clearProgressFile(options);
    EXPECT_EQ(fileText("job0progress.log"), "");
}

TEST(ProgressReport, ReportsOnlyForDrawnRecordsAtMultiplesOf512) {
    TemporaryWorkingFolder folder;
    const RenderOptions options = withProgressFile("p");
    reportProgress(options, "w", 511, 2048, false);
    reportProgress(options, "w", 512, 2048, true);
    reportProgress(options, "w", 1022, 2048, true);
    EXPECT_FALSE(fileExists("p"));
    EXPECT_FALSE(fileExists("w.txt"));

    reportProgress(options, "w", 1023, 2048, true);
    EXPECT_EQ(fileText("p"), "49.951172");
    reportProgress(options, "w", 2047, 2048, true);
    EXPECT_EQ(fileText("p"), "99.951172");
    EXPECT_EQ(fileText("w.txt"), "Progress percentage: 99.951172");
}

TEST(ProgressReport, FewerThan512RecordsNeverReport) {
    TemporaryWorkingFolder folder;
    const RenderOptions options = withProgressFile("p.log");
    testing::writeFile("p.log", "");
    for (std::int64_t k = 0; k < 511; ++k)
        reportProgress(options, "w", k, 511, true);
    EXPECT_EQ(fileText("p.log"), "");
    EXPECT_FALSE(fileExists("w.txt"));
}

TEST(ProgressReport, WithoutProgressFileOnlyTheStatusFileIsWritten) {
    TemporaryWorkingFolder folder;
    const RenderOptions options;
    reportProgress(options, "w", 511, 1024, true);
    clearProgressFile(options);
    EXPECT_EQ(fileText("w.txt"), "Progress percentage: 49.902344");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST(ProgressReport, NoRecordsNoReport) {
    TemporaryWorkingFolder folder;
    reportProgress(withProgressFile("p"), "w", 511, 0, true);
    EXPECT_FALSE(fileExists("p"));
    EXPECT_FALSE(fileExists("w.txt"));
}

} // namespace
} // namespace ravelin

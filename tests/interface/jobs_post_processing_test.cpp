// Post-processing command lines: the stack, the options and the mirroring rules, and the start-up
// test for the post processor. The command lines of the examples are golden files.

#include "jobs/post_processing.h"

#include <gtest/gtest.h>

#include "jobs_golden.h"
#include "jobs_test_support.h"
#include "world_builder.h"

namespace ravelin {
namespace {

LayerControls layer(int style, int orientation, bool suppressAutoMirror) {
    LayerControls controls;
    controls.choices[static_cast<std::size_t>(Choice::Style)] = style;
    controls.choices[static_cast<std::size_t>(Choice::Orientation)] = orientation;
    controls.checks[static_cast<std::size_t>(Check::MapAutoMirror)] = suppressAutoMirror;
    return controls;
}

struct CommandCase {
    std::string name;
    int pending;
    JobOptions options;
    bool listShown;
    LayerControls layer;
};

JobOptions withOptions(int rotation, int background, int mirroring, bool mirror, bool suppressAuto,
                       bool suppressDeletion) {
    JobOptions options;
    options.rotation = rotation;
    options.background = background;
    options.mirroring = mirroring;
    options.mirror = mirror;
    options.suppressAutoMirroring = suppressAuto;
    options.suppressDeletion = suppressDeletion;
    return options;
}

// One golden file per case: the command line as the job script passes it to the post processor.
TEST(PostProcessCommand, GoldenCommandLines) {
    const CommandCase cases[] = {
        // Job 0, three stacked layers, rotation 90 degrees, background White, nothing else.
        {"pp_three_layers_rotated_white", 3, withOptions(1, 1, 0, false, false, false), true,
         layer(0, 0, false)},
        {"pp_one_layer_defaults", 1, withOptions(0, 0, 0, false, false, false), true, layer(0, 0, false)},
        {"pp_all_options", 2, withOptions(3, 6, 2, false, false, true), true, layer(0, 0, false)},
        // Isometric facing east, "Suppress auto mirroring" and horizontal mirroring cancel out.
        {"pp_isometric_east_cancels", 1, withOptions(0, 0, 1, false, false, false), true, layer(5, 1, true)},
        // ... unless the obsolete "Suppress auto mirroring (obsolete)" is ticked.
        {"pp_isometric_east_obsolete_keeps", 1, withOptions(0, 0, 1, false, true, false), true,
         layer(5, 1, true)},
        // Lists hidden: the obsolete box alone decides horizontal; vertical and rotation still apply.
        {"pp_lists_hidden", 1, withOptions(2, 0, 2, true, false, false), false, layer(0, 0, false)},
    };
    for (const CommandCase& c : cases) {
        JobOptions options = c.options;
        const PostProcessMirroring mirroring = settleMirroring(options, c.listShown, c.layer);
        const std::string command =
            postProcessCommand(c.pending, 0, options, mirroring, "/maps/World1 map.png");
        jobs_test::expectGolden(c.name, "command.txt", command + "\n");
    }
}

TEST(PostProcessCommand, OneLayerUsesInputNeverMergeOfOne) {
    const std::string command = postProcessCommand(1, 7, JobOptions{}, {}, "out.png");
    EXPECT_EQ(command, "input renderJob7layer0.png delete output \"out.png\"");
    EXPECT_EQ(postProcessCommand(0, 7, JobOptions{}, {}, "out.png"), command);
    EXPECT_EQ(postProcessCommand(2, 7, JobOptions{}, {}, "out.png"),
              "merge 2 renderJob7layer0.png renderJob7layer1.png delete output \"out.png\"");
}

struct MirrorCase {
    int style;
    int orientation;
    bool suppressAutoMirror;
    bool suppressObsolete;
    int mirroring;
    bool mirror;
    bool listShown;
    bool horizontal;
    bool vertical;
    bool mirrorAfter;
};

TEST(SettleMirroring, FlagsAndTheObsoleteBox) {
    const MirrorCase cases[] = {
        // The list, when shown, overrides the obsolete box.
        {0, 0, false, false, 1, false, true, true, false, true},
        {0, 0, false, false, 0, true, true, false, false, false},
        {0, 0, false, false, 2, true, true, false, true, false},
        // Hidden, the box decides and is not touched.
        {0, 0, false, false, 1, false, false, false, false, false},
        {0, 0, false, false, 0, true, false, true, false, true},
        // Automatic mirroring of oblique-angled and isometric views facing east or west.
        {4, 3, true, false, 0, false, true, true, false, false},
        {5, 1, true, false, 0, false, true, true, false, false},
        {5, 0, true, false, 0, false, true, false, false, false},
        {5, 2, true, false, 0, false, true, false, false, false},
        {3, 1, true, false, 0, false, true, false, false, false},
        {5, 1, false, false, 0, false, true, false, false, false},
        {5, 1, true, true, 0, false, true, false, false, false},
        {5, 1, true, false, 1, false, true, false, false, true},
        {5, 1, true, true, 1, false, true, true, false, true},
    };
    for (const MirrorCase& c : cases) {
        JobOptions options;
        options.mirroring = c.mirroring;
        options.mirror = c.mirror;
        options.suppressAutoMirroring = c.suppressObsolete;
        const PostProcessMirroring result =
            settleMirroring(options, c.listShown, layer(c.style, c.orientation, c.suppressAutoMirror));
        EXPECT_EQ(result.horizontal, c.horizontal) << c.style << " " << c.orientation << " " << c.mirroring;
        EXPECT_EQ(result.vertical, c.vertical) << c.style << " " << c.orientation << " " << c.mirroring;
        EXPECT_EQ(options.mirror, c.mirrorAfter) << c.style << " " << c.orientation << " " << c.mirroring;
    }
}

TEST(CheckPostProcessor, MissingProgramGreysTheDisableBox) {
    test_support::TempFolder folder;
    JobOptions options;
    checkpostprocessor(options, folder.path());
    EXPECT_EQ(options.disablePostProcessor, 2);

    jobs_test::writeWhole(folder.path() / "ravelin_g_post_processor", "");
    JobOptions found;
    found.disablePostProcessor = 1;
    checkpostprocessor(found, folder.path());
    EXPECT_EQ(found.disablePostProcessor, 1);
    JobOptions clear;
    checkpostprocessor(clear, folder.path());
    EXPECT_EQ(clear.disablePostProcessor, 0);
}

} // namespace
} // namespace ravelin

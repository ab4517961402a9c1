// Worlds saved by the game, drawn whole in the three-dimensional views: a few turns, times of day,
// cave mode and the Nether. Skipped when the worlds are not beside the repository; the full set of
// views is rendered by render_all_worlds.sh.

#include "options/render_options.h"
#include "run/render_driver.h"
#include "world_builder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

bool readPicture(const fs::path& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.string().c_str())) return false;
    image.format = PNG_FORMAT_RGBA;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr) != 0;
}

struct View {
    const char* name;
    const char* world;
    int style;
    int rotate;
    int flip;
    int dayNight;
    int cave;
    int nether;
};

class RealWorldViews : public ::testing::TestWithParam<View> {};

TEST_P(RealWorldViews, DrawTheWorldWithoutError) {
    const View& view = GetParam();
    const fs::path world = fs::path(RAVELIN_SHARED_WORLDS) / view.world;
    if (!fs::is_directory(world)) GTEST_SKIP() << "no world at " << world;
    const test_support::TempFolder scratch;
    const fs::path& folder = scratch.path();

    RenderOptions options;
    options.worldSelector = 6;
    options.customPath = world.string();
    options.style = view.style;
    options.rotate = view.rotate;
    options.flip = view.flip;
    options.dayNight = view.dayNight;
    options.cave = view.cave;
    options.nether = view.nether;
    options.worldName = (folder / "world").string();
    options.outputName = (folder / "map.png").string();
    options.customOutput = true;
    renderWorld(options, false);

    std::ifstream statusFile(folder / "world.txt");
    std::stringstream status;
    status << statusFile.rdbuf();
    EXPECT_EQ(status.str().find("Error"), std::string::npos) << status.str();

    Picture picture;
    ASSERT_TRUE(readPicture(folder / "map.png", picture));
    const std::size_t pixels =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    std::size_t opaque = 0, untouched = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = &picture.rgba[4 * i];
        if (p[3] == 255) ++opaque;
        if (p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 0) ++untouched;
    }
    if (view.cave) {
        // Hollows show in colour; rock and open air only clear the footprints.
        EXPECT_GT(opaque, pixels / 1000) << view.name;
        EXPECT_LT(opaque, pixels / 2) << view.name;
    } else {
        // The ground covers a good part of the picture; the corners beyond the map stay background.
        EXPECT_GT(opaque, pixels / 10) << view.name;
        EXPECT_GT(untouched, 0u) << view.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, RealWorldViews,
    ::testing::Values(
        View{"oblique_south_day", "mcregion-pymclevel-pytestworld", kStyleOblique, 1, 1, 0, 0, 0},
        View{"oblique_angled_north_cave", "alpha-pymclevel-regression", kStyleObliqueAngled, 1, 0, 0, 1, 0},
        View{"isometric_west_night", "mcregion-pymclevel-pytestworld", kStyleIsometric, 1, 1, 2, 0, 0},
        View{"isometric_east_nether", "mcregion-betacraft-b1.3", kStyleIsometric, 0, 0, 0, 0, 1}),
    [](const ::testing::TestParamInfo<View>& tested) { return std::string(tested.param.name); });

} // namespace
} // namespace ravelin

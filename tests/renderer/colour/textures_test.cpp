// Loading the tile table from small texture images written for each test.

#include "platform/platform.h"
#include "png_files.h"
#include "render/map_renderer.h"
#include "render/colour/textures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using test::RgbaPixels;

// The failure tests compare these texts exactly, or as the start of a message that goes on to give
// the size found.
const std::string kTextureMessage =
    "Error: Could not load texture.png (expected a 256 x 256 PNG beside the program).";
const std::string kWlfMessage = "Error: Could not load WLF.png (expected a 16 x 48 PNG beside the program).";

// Paints one 16 x 16 tile of an atlas that is 16 tiles wide; texel gets coordinates within the
// tile. Tile 17 is column 17 % 16 = 1 and row 17 / 16 = 1, so its texel (3, 2) lands on atlas
// pixel (19, 18).
void fillTile(RgbaPixels& atlas, int tile, const std::function<Colour(int x, int y)>& texel) {
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const Colour c = texel(x, y);
            atlas.set((tile % 16) * 16 + x, (tile / 16) * 16 + y, c.red, c.green, c.blue, c.alpha);
        }
}

// Keeps both source images in memory, so that a test can write them to its own scratch folder,
// change the files there and then load them into a new renderer. Tiles the constructor does not
// paint stay at zero in all four channels, which makes them clear.
class TexturesTest : public testing::Test {
  protected:
    TexturesTest() : atlas(256, 256), wlf(16, 48) {
        // tile 0: two opaque colours in a checkerboard; blue averages 45.5, rounded down
        fillTile(atlas, 0, [](int x, int y) {
            return (x + y) % 2 ? Colour{20, 40, 61, 255} : Colour{10, 20, 30, 255};
        });
        // tile 5: the upper half clear (with a white that must not count), the lower half visible
        fillTile(atlas, 5, [](int x, int y) {
            if (y < 8) return Colour{255, 255, 255, 0};
            return x % 2 ? Colour{101, 51, 27, 100} : Colour{100, 50, 25, 200};
        });
        // tile 7: nothing visible
        fillTile(atlas, 7, [](int, int) { return Colour{9, 9, 9, 0}; });
        // tile 17 (tile row 1, column 1): one marked texel at column 3, row 2
        fillTile(atlas, 17, [](int x, int y) {
            return x == 3 && y == 2 ? Colour{1, 2, 3, 4} : Colour{50, 60, 70, 255};
        });
        // tiles 253 to 255 of the atlas are replaced by the second image
        for (const int t : {253, 254, 255})
            fillTile(atlas, t, [](int, int) { return Colour{1, 1, 1, 255}; });

        // Rows 0 to 15 of this image become tile 253, rows 16 to 31 tile 254 and rows 32 to 47
        // tile 255.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 16; ++x) {
                if (y < 16)
                    wlf.set(x, y, 0, 0, 200, 180); // water
                else if (y < 32)
                    wlf.set(x, y, 200, 60, 0, 255); // lava
                else if (y < 40)
                    wlf.set(x, y, 0, 0, 0, 0); // fire: clear above
                else
                    wlf.set(x, y, 250, 200, 0, 255); // the flames
            }
        // A darker texel in the bottom left corner proves that the last row is read: image row 47
        // is row 15 of tile 255, so it appears at entry 1 + 16 * 15 = 241.
        wlf.set(0, 47, 240, 100, 0, 255);
    }

    fs::path texturePath() const { return scratch.path() / "texture.png"; }
    fs::path wlfPath() const { return scratch.path() / "WLF.png"; }
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper; the
    // calling test goes on.
    void writeBoth() {
        ASSERT_TRUE(test::writeRgbaPng(texturePath(), atlas));
        ASSERT_TRUE(test::writeRgbaPng(wlfPath(), wlf));
    }
    // Gives both paths in full, so the search for a folder that loadTextures makes plays no part
    // here.
    bool load(std::string& message) {
        return loadTextureFiles(renderer, texturePath().string(), wlfPath().string(), message);
    }

    test::ScratchFolder scratch;
    RgbaPixels atlas;
    RgbaPixels wlf;
    MapRenderer renderer;
};

TEST_F(TexturesTest, FillsTexelsAndAveragesOfTheAtlas) {
    writeBoth();
    std::string message;
    ASSERT_TRUE(load(message)) << message;

    // Each colour fills half the tile: (10 + 20) / 2 = 15, (20 + 40) / 2 = 30 and (30 + 61) / 2 =
    // 45.5, cut to 45.
    EXPECT_EQ(renderer.tile(0, 0), (Colour{15, 30, 45, 255}));
    // Texel (x, y) is entry 1 + 16 * y + x, so entry 1 is the top left corner.
    EXPECT_EQ(renderer.tile(0, 1), (Colour{10, 20, 30, 255}));
    EXPECT_EQ(renderer.tile(0, 2), (Colour{20, 40, 61, 255}));
    EXPECT_EQ(renderer.tile(0, 17), (Colour{20, 40, 61, 255})); // row 1, column 0

    // only the visible lower half counts: (100.5, 50.5, 26, 150) rounded down
    EXPECT_EQ(renderer.tile(5, 0), (Colour{100, 50, 26, 150}));
    // A clear texel keeps its own colour in the table, although the average leaves it out.
    EXPECT_EQ(renderer.tile(5, 1), (Colour{255, 255, 255, 0}));
    EXPECT_EQ(renderer.tile(5, 1 + 16 * 8 + 1), (Colour{101, 51, 27, 100}));

    // With no visible texel there is nothing to divide by, and the average is zero in all
    // channels.
    EXPECT_EQ(renderer.tile(7, 0), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(renderer.tile(7, 256), (Colour{9, 9, 9, 0}));

    // (255 * 50 + 1) / 256 = 49.8 and so on, each rounded down
    EXPECT_EQ(renderer.tile(17, 0), (Colour{49, 59, 69, 254}));
    EXPECT_EQ(renderer.tile(17, 1 + 16 * 2 + 3), (Colour{1, 2, 3, 4}));
    EXPECT_EQ(renderer.tile(17, 1 + 16 * 2 + 4), (Colour{50, 60, 70, 255}));

    // a tile the image leaves clear is clear, not the initial white
    EXPECT_EQ(renderer.tile(100, 0), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(renderer.tile(100, 128), (Colour{0, 0, 0, 0}));
}

TEST_F(TexturesTest, TakesWaterLavaAndFireFromTheSecondImage) {
    writeBoth();
    std::string message;
    ASSERT_TRUE(load(message)) << message;

    // The atlas holds (1, 1, 1, 255) in these three tiles, so a texel taken from there would show
    // up at once.
    EXPECT_EQ(renderer.tile(253, 0), (Colour{0, 0, 200, 180}));
    // Entry 256 is the last texel of water, from image row 15, and entry 1 of tile 254 the first
    // of lava, from row 16. Together they catch a boundary that is off by one row.
    EXPECT_EQ(renderer.tile(253, 256), (Colour{0, 0, 200, 180}));
    EXPECT_EQ(renderer.tile(254, 0), (Colour{200, 60, 0, 255}));
    EXPECT_EQ(renderer.tile(254, 1), (Colour{200, 60, 0, 255}));
    // 128 visible flame texels, one of them darker: (249.9, 199.2, 0, 255) rounded down
    EXPECT_EQ(renderer.tile(255, 0), (Colour{249, 199, 0, 255}));
    EXPECT_EQ(renderer.tile(255, 1), (Colour{0, 0, 0, 0}));
    EXPECT_EQ(renderer.tile(255, 1 + 16 * 15), (Colour{240, 100, 0, 255}));
}

TEST_F(TexturesTest, ConvertsOtherColourTypesToRgba) {
    ASSERT_TRUE(test::writeGrayPng(texturePath(), 256, 256, 90));
    ASSERT_TRUE(test::writeRgbaPng(wlfPath(), wlf));
    std::string message;
    ASSERT_TRUE(load(message)) << message;
    // Gray becomes three equal channels, and the alpha that the file lacks is read as 255.
    EXPECT_EQ(renderer.tile(0, 0), (Colour{90, 90, 90, 255}));
    // Tile 252 is the last one taken from the atlas; its last texel is atlas pixel (207, 255).
    EXPECT_EQ(renderer.tile(252, 256), (Colour{90, 90, 90, 255}));
}

// One way to spoil the files and the message that must follow. spoil runs after both good files
// are written, so each case has a single cause of failure.
struct FailureCase {
    const char* name;
    std::function<void(const fs::path& texture, const fs::path& wlf)> spoil;
    std::string messageStart;
    std::string messageDetail; // empty when the message is exactly messageStart
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The temporary stream is closed at the end of the statement, so the text is on disk when the
// function returns.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A PNG states its size near the front, so a file cut in half can still announce the right size
// while its pixel data ends early.
void truncateFile(const fs::path& path) {
    fs::resize_file(path, fs::file_size(path) / 2);
}

class TextureFailureTest : public TexturesTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(TextureFailureTest, ReportsAndLeavesTheTableAlone) {
    writeBoth();
    GetParam().spoil(texturePath(), wlfPath());
    std::string message;
    EXPECT_FALSE(load(message));
    if (GetParam().messageDetail.empty()) {
        EXPECT_EQ(message, GetParam().messageStart);
    } else {
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(message.rfind(GetParam().messageStart, 0), 0u) << message;
        EXPECT_NE(message.find(GetParam().messageDetail), std::string::npos) << message;
    }
    // A new renderer holds the initial table. Equality shows that a failed load writes nothing,
    // even in the cases where the atlas was good and only the second image failed.
    EXPECT_EQ(renderer.tileColours, MapRenderer().tileColours);
}

// The size cases write valid but blank images, so nothing except the dimensions can be refused. An
// ASSERT_TRUE inside a lambda leaves only that lambda.
const FailureCase kFailures[] = {
    {"MissingAtlas", [](const fs::path& t, const fs::path&) { fs::remove(t); }, kTextureMessage, ""},
    {"AtlasNotAPng", [](const fs::path& t, const fs::path&) { writeText(t, "not an image"); },
     kTextureMessage, ""},
    {"AtlasTooNarrow",
     [](const fs::path& t, const fs::path&) { ASSERT_TRUE(test::writeRgbaPng(t, RgbaPixels(255, 256))); },
     kTextureMessage, "It is 255 x 256."},
    {"AtlasTooTall",
     [](const fs::path& t, const fs::path&) { ASSERT_TRUE(test::writeRgbaPng(t, RgbaPixels(256, 512))); },
     kTextureMessage, "It is 256 x 512."},
    {"MissingWlf", [](const fs::path&, const fs::path& w) { fs::remove(w); }, kWlfMessage, ""},
    {"WlfTwoTilesHigh",
     [](const fs::path&, const fs::path& w) { ASSERT_TRUE(test::writeRgbaPng(w, RgbaPixels(16, 32))); },
     kWlfMessage, "It is 16 x 32."},
    {"WlfCutShort", [](const fs::path&, const fs::path& w) { truncateFile(w); }, kWlfMessage, ""},
};

// The names become part of the test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, TextureFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

TEST_F(TexturesTest, LooksInTheWorkingDirectoryFirst) {
    writeBoth();
    // Destroyed before the fixture's scratch folder, so the process has left that folder by the
    // time it is removed.
    const test::WorkingDirectory inScratch(scratch.path());
    std::string message;
    ASSERT_TRUE(loadTextures(renderer, message)) << message;
    EXPECT_EQ(renderer.tile(0, 0), (Colour{15, 30, 45, 255})); // the test's image, not a shipped one
}

TEST(TexturesBesideProgram, AreFoundWhenTheWorkingDirectoryHasNone) {
    // The fallback is the folder of the running program, so the test makes sense only if that is
    // where the textures lie.
    if (fs::path(platform::programFolder()) != fs::path(RAVELIN_PROGRAM_DIR))
        GTEST_SKIP() << "this test program does not run from the program folder";
    // An empty working directory leaves the search nothing to find there, which forces the
    // fallback.
    const test::ScratchFolder empty;
    const test::WorkingDirectory inEmpty(empty.path());
    MapRenderer renderer;
    std::string message;
    ASSERT_TRUE(loadTextures(renderer, message)) << message;

    // Loading the same files by their full paths gives the table to expect. The comparison with a
    // new renderer at the end rules out that both tables are equal merely because neither was
    // filled.
    MapRenderer fromProgramFolder;
    ASSERT_TRUE(loadTextureFiles(fromProgramFolder, std::string(RAVELIN_PROGRAM_DIR) + "/texture.png",
                                 std::string(RAVELIN_PROGRAM_DIR) + "/WLF.png", message));
    EXPECT_EQ(renderer.tileColours, fromProgramFolder.tileColours);
    EXPECT_NE(renderer.tileColours, MapRenderer().tileColours);
}

} // namespace
} // namespace ravelin

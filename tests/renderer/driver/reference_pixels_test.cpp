// The pixels of the maps stay what they were when the PNG writer was last changed: every word set of
// the example world in both formats, and a view of each saved world, decoded and reduced to a digest
// that is compared with the one recorded then. The files' compressed bytes may change; their pixels
// may not. A failure prints the digest found: after an intended change of pixels, paste it here.
// The digests themselves are tied to the drawing version (render/drawing_version.h): changed digests
// without a new version fail, so that no build that draws differently updates an older tile map.

#include "cli/command_line.h"
#include "example_lines.h"
#include "render/drawing_version.h"
#include "run/render_driver.h"
#include "run_folder.h"

#include "example_world.h"
#include "pixel_digest.h"
#include "world_builder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace ravelin {
namespace {

namespace fs = std::filesystem;
using testing::kExampleLines;
using testing::Picture;
using testing::RunFolder;

// The digest of the one image a run of `line` writes, or a word saying why there is none.
std::string renderDigest(const fs::path& world, const std::string& line) {
    RunFolder run;
    RenderOptions options = testing::runOptions(world, line);
    renderWorld(options, false);
    std::vector<fs::path> images;
    for (const auto& entry : fs::directory_iterator(run.path()))
        if (entry.path().extension() == ".png") images.push_back(entry.path());
    if (images.size() != 1) return std::to_string(images.size()) + " images";
    Picture picture;
    if (!picture.load(images.front())) return "unreadable";
    return ::test_support::pixelDigest(static_cast<std::uint32_t>(picture.width),
                                     static_cast<std::uint32_t>(picture.height), picture.bytes);
}

// Digests of kExampleLines, in its order, for the McRegion and the Alpha example world.
const std::map<std::string, std::vector<std::string>> kExampleDigests = {
    {"beta",
     {
         "5be1815b008ba9f7", "31b35ec4e3d68c4d", "9d8e3706e27d5a2d", "bde260231ec9f4bb", "c3b5588edd390445",
         "4b14b0d14e07a2fd", "2eb1043050921eff", "32377c6eed369d41", "18fc9984fadb7f51", "9efbc29f80bdb4ce",
         "3f85a5a74dadf9cb", "656fe731355f1a73", "dcb59713222c2f6b", "af42a588cad8edd5", "931e5f3834f382b5",
         "8d4022ff0229ee08", "16660d57a0098192", "a0b86f246ea7814f", "485904cb629cc951", "2e432dbd0abcfcfb",
     }},
    {"alpha",
     {
         "5be1815b008ba9f7", "2b5840826b72e23a", "9d8e3706e27d5a2d", "bde260231ec9f4bb", "c3b5588edd390445",
         "03caae57e8979424", "2eb1043050921eff", "dcc045d1e54b2dbe", "18fc9984fadb7f51", "9efbc29f80bdb4ce",
         "26682374d99c1135", "656fe731355f1a73", "f467b728d7167f2c", "af42a588cad8edd5", "931e5f3834f382b5",
         "8d4022ff0229ee08", "16660d57a0098192", "a0b86f246ea7814f", "485904cb629cc951", "2e432dbd0abcfcfb",
     }},
};

struct SavedView {
    const char* world;
    const char* line;
    const char* digest;
};

const SavedView kSavedViews[] = {
    {"mcregion-pymclevel-pytestworld", "isometric", "746331deabb90dca"},
    {"alpha-peterhajas-world5-2010", "oblique north night", "7587a4b6681f66ff"},
    {"mcregion-betacraft-b1.3", "obliqueangled east cave rectangle -64 64 -64 64", "074be61bcd3211f6"},
    {"alpha-betacraft-b1.2", "normal nether", "3bd45cdab31f4c15"},
    // Worlds of Beta 1.8 to release 1.1, with the blocks those versions added.
    {"mcr-b1.8.1-survival-test", "normal", "a3b3a4451495737e"},
    {"mcr-1.0.0-desumera-server", "isometric", "bc8c34e47d1b28d4"},
    {"mcr-1.1-bukkit-heroes", "oblique night", "708974dafc77137a"},
    {"mcr-1.1-bukkit-heroes", "normal end", "fce0a854fb355f52"},
};

// Each drawing version, with the digest of the reference digests above (referencesDigest) that it
// drew, oldest first. When the digests change, kDrawingVersion is raised and the pair the test
// prints is added here; a pair is never edited afterwards.
struct DrawnReferences {
    int drawingVersion;
    const char* digest;
};
const DrawnReferences kDrawnReferences[] = {
    {1, "cd8577e54e5691f7"},
    {2, "244f2087a28b4409"},
};

// FNV-1a, 64 bits, over every stored digest with what it belongs to.
std::string referencesDigest() {
    std::uint64_t hash = 14695981039346656037ull;
    const auto add = [&](const std::string& text) {
        for (const char c : text + '\n') {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    };
    for (const auto& [format, digests] : kExampleDigests) {
        add(format);
        for (const std::string& digest : digests)
            add(digest);
    }
    for (const SavedView& view : kSavedViews) {
        add(view.world);
        add(view.line);
        add(view.digest);
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

TEST(ReferencePixels, ChangedReferenceDigestsComeWithANewDrawingVersion) {
    const std::string found = referencesDigest();
    for (std::size_t k = 1; k < std::size(kDrawnReferences); ++k) {
        EXPECT_GT(kDrawnReferences[k].drawingVersion, kDrawnReferences[k - 1].drawingVersion)
            << "the drawing versions of kDrawnReferences must rise";
        EXPECT_STRNE(kDrawnReferences[k].digest, kDrawnReferences[k - 1].digest)
            << "a new drawing version comes with new reference digests";
    }
    const DrawnReferences& last = kDrawnReferences[std::size(kDrawnReferences) - 1];
    if (kDrawingVersion == last.drawingVersion) {
        EXPECT_EQ(found, last.digest)
            << "The reference digests changed, but the drawing version did not: raise kDrawingVersion in "
               "src_renderer/render/drawing_version.h to "
            << kDrawingVersion + 1 << " and add {" << kDrawingVersion + 1 << ", \"" << found
            << "\"} at the end of kDrawnReferences, so that tile maps of the old drawing are redrawn.";
    } else if (kDrawingVersion < last.drawingVersion) {
        ADD_FAILURE() << "kDrawingVersion is " << kDrawingVersion << ", below the last recorded version "
                      << last.drawingVersion << ": a drawing version only ever rises.";
    } else {
        ADD_FAILURE() << "kDrawingVersion is " << kDrawingVersion << " but kDrawnReferences ends at version "
                      << last.drawingVersion << ": add {" << kDrawingVersion << ", \"" << found
                      << "\"} at its end.";
    }
}

#ifdef RAVELIN_SANITIZED
// The pixels do not depend on the build; the sanitizer runs check the writer's memory elsewhere.
#define SANITIZED_SKIP() GTEST_SKIP() << "pixels are compared in the plain build"
#else
#define SANITIZED_SKIP() (void)0
#endif

TEST(ReferencePixels, ExampleWorldMapsKeepTheirPixels) {
    SANITIZED_SKIP();
    test_support::TempFolder folder;
    for (const auto& [format, digests] : kExampleDigests) {
        test_support::ExampleWorldOptions options;
        options.chunks = 6;
        options.netherChunks = 4;
        options.alpha = format == "alpha";
        const fs::path world = folder.path() / format;
        test_support::writeExampleWorld(world, options);
        std::size_t k = 0;
        for (const char* line : kExampleLines) {
            const std::string found = renderDigest(world, line);
            EXPECT_EQ(found, k < digests.size() ? digests[k] : "") << format << ": " << line;
            ++k;
        }
    }
}

TEST(ReferencePixels, SavedWorldMapsKeepTheirPixels) {
    SANITIZED_SKIP();
    for (const SavedView& view : kSavedViews) {
        const fs::path world = fs::path(RAVELIN_SHARED_WORLDS) / view.world;
        if (!fs::is_directory(world)) GTEST_SKIP() << "no world " << view.world;
        EXPECT_EQ(renderDigest(world, view.line), view.digest) << view.world << ": " << view.line;
    }
}

} // namespace
} // namespace ravelin

#include "options/render_options.h"
#include "tiles/tile_legend.h"
#include "tiles/tile_page.h"

#include "platform/platform.h"
#include "world_builder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ravelin {
namespace {

namespace fs = std::filesystem;

TilePageInfo sampleInfo() {
    TilePageInfo info;
    info.worldName = "World";
    info.style = "isometric";
    info.direction = "north";
    info.time = "night";
    info.renderDate = "2026-12-15 12:00";
    info.imageWidth = 700;
    info.imageHeight = 300;
    info.maxZoom = 2;
    info.tiles = {{{0, 0}}, {{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {2, 1}}};
    info.showCoordinates = true;
    info.xAt = {-37, 1, 0};
    info.zAt = {12, 0, -1};
    return info;
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The text of the inline script that carries the page's data.
std::string dataScript(const std::string& html) {
    const std::size_t start = html.find("window.ravelinPage = ");
    const std::size_t end = html.find("</script>", start);
    if (start == std::string::npos || end == std::string::npos) return {};
    return html.substr(start, end - start);
}

std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(TilePage, HostileWorldNameIsEscapedInTheMarkupAndInTheData) {
    TilePageInfo info = sampleInfo();
    info.worldName = "</script><b>\"'&\xE2\x80\xA8x\xFF";
    info.style = "<i>";
    info.renderDate = "a&b";
    const std::string html = tilePageHtml(info);

    // Only the two script elements of the page end a script.
    EXPECT_EQ(countOf(html, "</script"), 2u);
    EXPECT_EQ(countOf(html, "<b>"), 0u);
    EXPECT_EQ(countOf(html, "<i>"), 0u);
    EXPECT_EQ(countOf(html, "<!--"), 0u);
    // Title and legend.
    EXPECT_EQ(countOf(html, "&lt;/script&gt;&lt;b&gt;&quot;&#39;&amp;"), 2u);
    EXPECT_NE(html.find("&lt;i&gt;"), std::string::npos);
    EXPECT_NE(html.find("Rendered a&amp;b"), std::string::npos);

    const std::string data = dataScript(html);
    ASSERT_FALSE(data.empty());
    EXPECT_NE(
        data.find("\"worldName\":\"\\u003c/script\\u003e\\u003cb\\u003e\\\"'\\u0026\\u2028x\xEF\xBF\xBD\""),
        std::string::npos)
        << data;
    EXPECT_EQ(data.find("\xE2\x80\xA8"), std::string::npos);
    // An invalid byte becomes U+FFFD everywhere.
    EXPECT_EQ(html.find('\xFF'), std::string::npos);
}

TEST(TilePage, WorldNameKeepsValidUtf8AndReplacesTheRest) {
    TilePageInfo info = sampleInfo();
    // Valid two-, three- and four-byte forms; then an overlong NUL, a surrogate, a truncated sequence.
    info.worldName = "Zo\xC3\xAB \xE4\xB8\x96 \xF0\x9F\x99\x82|\xC0\x80|\xED\xA0\x80|\xE2\x82";
    const std::string html = tilePageHtml(info);
    const std::string replacement = "\xEF\xBF\xBD";
    const std::string expected = "Zo\xC3\xAB \xE4\xB8\x96 \xF0\x9F\x99\x82|" + replacement + replacement +
                                 "|" + replacement + replacement + replacement + "|" + replacement +
                                 replacement;
    EXPECT_NE(html.find("<title>" + expected + "</title>"), std::string::npos);
    EXPECT_NE(dataScript(html).find("\"worldName\":\"" + expected + "\""), std::string::npos);
}

TEST(TilePage, CarriesTheTileListAndTheNumbers) {
    const std::string data = dataScript(tilePageHtml(sampleInfo()));
    ASSERT_FALSE(data.empty());
    EXPECT_NE(data.find("\"tiles\":[[0,0],[0,0,1,0],[0,0,1,0,2,1]]"), std::string::npos) << data;
    EXPECT_NE(data.find("\"width\":700,\"height\":300,\"maxZoom\":2,\"tileSize\":256"), std::string::npos)
        << data;
    EXPECT_NE(data.find("\"showCoordinates\":true,\"xAt\":[-37,1,0],\"zAt\":[12,0,-1]"), std::string::npos)
        << data;
    EXPECT_NE(data.find("\"style\":\"isometric\",\"direction\":\"north\",\"time\":\"night\""),
              std::string::npos);
}

TEST(TilePage, LegendShowsTheRender) {
    const std::string html = tilePageHtml(sampleInfo());
    EXPECT_NE(html.find("<title>World</title>"), std::string::npos);
    EXPECT_NE(html.find("isometric &middot; north &middot; night"), std::string::npos);
    EXPECT_NE(html.find("Rendered 2026-12-15 12:00"), std::string::npos);
}

TEST(TilePage, NamesTheWorldByItsLevelNameElseItsFolder) {
    struct Case {
        const char* levelName;
        const char* folder;
        const char* title;
    };
    const Case cases[] = {
        {"My World", "/saves/World1", "My World"},
        {"", "/saves/Old Alpha", "Old Alpha"},
        {"", "/saves/Old Alpha/", "Old Alpha"},
        {"", "relative/./beta//", "beta"},
    };
    for (const Case& c : cases) EXPECT_EQ(worldTitle(c.levelName, c.folder), c.title) << c.folder;
}

TEST(TilePage, LayerIdsComeFromTheWordsThatShapeThePixels) {
    struct Case {
        const char* name;
        void (*set)(RenderOptions&);
        const char* id;
    };
    const Case cases[] = {
        {"default", [](RenderOptions&) {}, "normal-east-day"},
        {"isometric north night",
         [](RenderOptions& o) {
             o.style = kStyleIsometric;
             o.rotate = 1;
             o.dayNight = 2;
         },
         "isometric-north-night"},
        {"oblique south cave",
         [](RenderOptions& o) {
             o.style = kStyleOblique;
             o.rotate = 1;
             o.flip = 1;
             o.cave = 1;
         },
         "oblique-south-day-cave"},
        {"nether mirror",
         [](RenderOptions& o) {
             o.nether = 1;
             o.mirror = true;
         },
         "normal-east-day-mirror-nether"},
        {"nether floor",
         [](RenderOptions& o) {
             o.nether = 1;
             o.netherFloor = 1;
         },
         "normal-east-day-netherfloor"},
        {"end cave",
         [](RenderOptions& o) {
             o.end = 1;
             o.cave = 1;
         },
         "normal-east-day-cave-end"},
        // automirror's whole effect is the mirror, turn and flip it settles.
        {"automirror", [](RenderOptions& o) { o.autoMirror = true; }, "normal-east-day"},
    };
    for (const Case& c : cases) {
        RenderOptions options;
        c.set(options);
        EXPECT_EQ(layerId(options), c.id) << c.name;
    }
}

TEST(TilePage, CarriesTheLayerTheDimensionAndTheProjection) {
    TilePageInfo info = sampleInfo();
    info.layerId = "isometric-north-night-nether";
    info.dimension = "Nether";
    info.projectionColumn = {1, 32, -32, 2, -2, 0};
    info.projectionRow = {300, 16, 16, 1, 1, -2};
    const std::string html = tilePageHtml(info);
    EXPECT_NE(html.find("Nether &middot; isometric &middot; north &middot; night"), std::string::npos);
    EXPECT_NE(html.find("id=\"north-arrow\""), std::string::npos);
    const std::string data = dataScript(html);
    EXPECT_NE(data.find("\"layer\":\"isometric-north-night-nether\",\"dimension\":\"Nether\","
                        "\"projection\":{\"column\":[1,32,-32,2,-2,0],\"row\":[300,16,16,1,1,-2],"
                        "\"referenceY\":64}"),
              std::string::npos)
        << data;
}

TEST(TilePage, EveryUrlIsRelativeToTheFolder) {
    const std::string html = tilePageHtml(sampleInfo());
    EXPECT_EQ(html.find("http://"), std::string::npos);
    EXPECT_EQ(html.find("https://"), std::string::npos);
    int links = 0;
    for (const std::string attribute : {"src=\"", "href=\""}) {
        for (std::size_t at = html.find(attribute); at != std::string::npos;
             at = html.find(attribute, at + 1)) {
            const std::size_t start = at + attribute.size();
            const std::string url = html.substr(start, html.find('"', start) - start);
            EXPECT_TRUE(url == "data:," || url.rfind("leaflet/", 0) == 0) << url;
            ++links;
        }
    }
    EXPECT_EQ(links, 3); // icon, style sheet, script
    // Each layer's tiles lie in its own folder.
    EXPECT_NE(html.find("encodeURIComponent(page.layer) + \"/{z}/{x}/{y}.png\""), std::string::npos);
}

// The page loads the data of the folder's other layers and the markers of each layer that has them,
// each from its folder; this layer's data is in the page itself.
TEST(TilePage, LoadsTheOtherLayersAndTheirMarkers) {
    TilePageInfo info = sampleInfo();
    info.layerId = "isometric-north-night";
    info.layerTitle = "Isometric, facing north, night";
    info.otherLayers = {"normal-east-day", "normal-east-day-netherfloor"};
    info.markerLayers = {"normal-east-day", "isometric-north-night"};
    const std::string html = tilePageHtml(info);
    for (const char* script : {"<script src=\"normal-east-day/layer.js\"></script>",
                               "<script src=\"normal-east-day-netherfloor/layer.js\"></script>",
                               "<script src=\"normal-east-day/markers.js\"></script>",
                               "<script src=\"isometric-north-night/markers.js\"></script>"})
        EXPECT_EQ(countOf(html, script), 1u) << script;
    EXPECT_EQ(countOf(html, "isometric-north-night/layer.js"), 0u);
    EXPECT_NE(dataScript(html).find("\"title\":\"Isometric, facing north, night\""), std::string::npos);

    // A layer's own file adds the same data to the page's list.
    const std::string script = layerScript(info);
    EXPECT_EQ(script.rfind("(window.ravelinLayers = window.ravelinLayers || []).push({\"worldName\":", 0), 0u);
    EXPECT_NE(script.find("\"layer\":\"isometric-north-night\""), std::string::npos);
    EXPECT_EQ(countOf(script, "<"), 0u);
}

TEST(TilePage, CopiesLeafletBesideThePage) {
    const fs::path source = platform::leafletFolder();
    if (!fs::is_regular_file(source / "leaflet.js")) {
        GTEST_SKIP() << source.string() << " is missing: install Debian's libjs-leaflet";
    }
    test_support::TempFolder folder;
    std::string message;
    // Twice: an update replaces the copies of the first run.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(copyLeaflet(folder.path().string(), message)) << message;
    }
    const fs::path target = folder.path() / "leaflet";
    for (const char* name : {"leaflet.js", "leaflet.css"}) {
        EXPECT_EQ(fileText(target / name), fileText(source / name)) << name;
    }
    int images = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "images")) {
        EXPECT_EQ(fileText(target / "images" / entry.path().filename()), fileText(entry.path()))
            << entry.path().filename();
        ++images;
    }
    EXPECT_GT(images, 0);
}

TEST(TilePage, MissingLeafletIsReported) {
    test_support::TempFolder folder;
    std::string message;
    const std::string missing = (folder.path() / "no-leaflet").string();
    EXPECT_FALSE(copyLeafletFrom(missing, (folder.path() / "map").string(), message));
    EXPECT_NE(message.find(missing), std::string::npos) << message;
}

} // namespace
} // namespace ravelin

/*
 * Checks what the tile map's web page is made of: the configuration and layer scripts, the files
 * built into the program, and the Leaflet copies laid beside them. Most script tests start from
 * sampleInfo(), change a few fields and search the generated text for exact JSON. Others cover the
 * naming of worlds and layers and the format number read back from a layer script. The file tests
 * compare contents byte for byte with the web folder and the installed library.
 */
#include "options/render_options.h"
#include "tiles/tile_legend.h"
#include "tiles/tile_page.h"
#include "tiles/web_assets.h"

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

// A complete, consistent page description for tests to change.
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
    // One list of x, y pairs for each zoom from 0 to maxZoom. At zoom 2 the 700 x 300 image spans
    // 3 x 2 tiles of 256, so 2, 1 is the last tile; halving gives 350 x 150, then 175 x 75.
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

// Reads in binary, so line ends stay as they are. A file that cannot be opened reads as an empty
// string.
std::string fileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The texts of a world (its name, here) reach the page only as JSON strings in its scripts: none can
// end a script, open markup or break the JSON.
TEST(TilePage, HostileWorldNameIsEscapedInTheData) {
    TilePageInfo info = sampleInfo();
    // Holds what could end the script or its string: a closing tag, a quote, an ampersand, a
    // U+2028 separator and a byte that is not UTF-8. The single quote needs no escape inside a
    // JSON string.
    info.worldName = "</script><b>\"'&\xE2\x80\xA8x\xFF";
    info.style = "<i>";
    info.renderDate = "a&b";
    // Both scripts carry the world name, so both must escape it.
    for (const std::string& script : {configScript(info), layerScript(info)}) {
        EXPECT_EQ(countOf(script, "<"), 0u) << script;
        EXPECT_EQ(countOf(script, "&"), 0u) << script;
        EXPECT_NE(script.find("\"worldName\":\"\\u003c/script\\u003e\\u003cb\\u003e\\\"'\\u0026\\u2028x\xEF\xBF\xBD\""),
                  std::string::npos)
            << script;
        EXPECT_EQ(script.find("\xE2\x80\xA8"), std::string::npos);
        // An invalid byte becomes U+FFFD everywhere.
        EXPECT_EQ(script.find('\xFF'), std::string::npos);
    }
    EXPECT_NE(layerScript(info).find("\"style\":\"\\u003ci\\u003e\""), std::string::npos);
    EXPECT_NE(layerScript(info).find("\"renderDate\":\"a\\u0026b\""), std::string::npos);
}

TEST(TilePage, WorldNameKeepsValidUtf8AndReplacesTheRest) {
    TilePageInfo info = sampleInfo();
    // Valid two-, three- and four-byte forms; then an overlong NUL, a surrogate, a truncated sequence.
    info.worldName = "Zo\xC3\xAB \xE4\xB8\x96 \xF0\x9F\x99\x82|\xC0\x80|\xED\xA0\x80|\xE2\x82";
    const std::string replacement = "\xEF\xBF\xBD";
    // Each invalid byte is replaced on its own: two marks for the overlong form, three for the
    // surrogate and two for the truncated sequence. The bars between them show that decoding picks
    // up again right after the damage.
    const std::string expected = "Zo\xC3\xAB \xE4\xB8\x96 \xF0\x9F\x99\x82|" + replacement + replacement +
                                 "|" + replacement + replacement + replacement + "|" + replacement +
                                 replacement;
    EXPECT_NE(configScript(info).find("\"worldName\":\"" + expected + "\""), std::string::npos);
    EXPECT_NE(layerScript(info).find("\"worldName\":\"" + expected + "\""), std::string::npos);
}

TEST(TilePage, CarriesTheTileListAndTheNumbers) {
    const std::string data = layerScript(sampleInfo());
    // Pairs are flattened within a zoom: the last list, 0,0 then 1,0 then 2,1, becomes six numbers
    // in a row. Whatever reads it must take them two at a time.
    EXPECT_NE(data.find("\"tiles\":[[0,0],[0,0,1,0],[0,0,1,0,2,1]]"), std::string::npos) << data;
    EXPECT_NE(data.find("\"width\":700,\"height\":300,\"maxZoom\":2,\"tileSize\":256"), std::string::npos)
        << data;
    EXPECT_NE(data.find("\"showCoordinates\":true,\"xAt\":[-37,1,0],\"zAt\":[12,0,-1]"), std::string::npos)
        << data;
    EXPECT_NE(data.find("\"style\":\"isometric\",\"direction\":\"north\",\"time\":\"night\","
                        "\"renderDate\":\"2026-12-15 12:00\""),
              std::string::npos);
}

// One writer makes every JSON value: members and elements apart by commas at every depth.
TEST(TilePage, JsonWriterNestsObjectsAndArrays) {
    JsonWriter json;
    // The last number is 2^53 + 1, which a double cannot hold; it comes out exact only if integers
    // are written as integers.
    const std::int64_t numbers[] = {-1, 0, 9007199254740993};
    json.beginObject();
    // The empty object and the empty array check that a container just closed is followed by a
    // comma, while nothing is put inside one that has no elements.
    json.key("a").beginArray().value(1).beginObject().endObject().beginArray().endArray().value("x").endArray();
    json.key("b").value(true).key("c").numbers(numbers).key("d").beginObject().key("e").value(false).endObject();
    json.endObject();
    EXPECT_EQ(json.text(), "{\"a\":[1,{},[],\"x\"],\"b\":true,\"c\":[-1,0,9007199254740993],\"d\":{\"e\":false}}");
}

// layer.js names its format first; a layer.js of the builds before formats names none and reads as 0,
// as does anything that is not a layer.js.
TEST(TilePage, LayerScriptNamesItsFormat) {
    const std::string script = layerScript(sampleInfo());
    EXPECT_EQ(script.rfind("(window.ravelinLayers = window.ravelinLayers || []).push({\"format\":" +
                               std::to_string(kLayerFormat) + ",\"worldName\":",
                           0),
              0u)
        << script;
    EXPECT_EQ(layerScriptFormat(script), kLayerFormat);
    // The text before the number is 67 characters long, so 70 leave room for two digits and the
    // comma.
    EXPECT_EQ(layerScriptFormat(script.substr(0, 70)), kLayerFormat); // the head alone is enough
    // No format at all, a format without digits, a number cut off before its comma, an object
    // without the call around it, and an empty text. The cut one must not read as 12, since more
    // digits might follow.
    for (const std::string other : {"(window.ravelinLayers = window.ravelinLayers || []).push({\"worldName\":\"W\"});",
                                    "(window.ravelinLayers = window.ravelinLayers || []).push({\"format\":});",
                                    "(window.ravelinLayers = window.ravelinLayers || []).push({\"format\":12",
                                    "{\"format\":1,", ""})
        EXPECT_EQ(layerScriptFormat(other), 0) << other;
    // The number is read as it stands, so a caller can tell formats other than its own apart.
    EXPECT_EQ(layerScriptFormat("(window.ravelinLayers = window.ravelinLayers || []).push({\"format\":7,"), 7);
}

TEST(TilePage, NamesTheWorldByItsLevelNameElseItsFolder) {
    struct Case {
        const char* levelName;
        const char* folder;
        const char* title;
    };
    // A level name wins over the folder. Without one the last real part of the path counts, so
    // trailing slashes are passed over: relative/./beta// gives beta.
    const Case cases[] = {
        {"My World", "/saves/World1", "My World"},
        {"", "/saves/Old Alpha", "Old Alpha"},
        {"", "/saves/Old Alpha/", "Old Alpha"},
        {"", "relative/./beta//", "beta"},
    };
    for (const Case& c : cases) EXPECT_EQ(worldTitle(c.levelName, c.folder), c.title) << c.folder;
}

// The id is style, direction, time, then cave, mirror and dimension where they apply. Direction
// comes from rotate and flip: neither is east, rotate is north, both are south. Unlike the names
// from composeOutputName(), it spells out the isometric style. Layers are stored in folders named
// by these ids, so a changed word would part a map from its existing tiles.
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
             // The floor has a word of its own that takes the place of nether.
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
        // Fresh options for each case, so no setting leaks into the next.
        RenderOptions options;
        c.set(options);
        EXPECT_EQ(layerId(options), c.id) << c.name;
    }
}

TEST(TilePage, CarriesTheLayerTheDimensionAndTheProjection) {
    TilePageInfo info = sampleInfo();
    info.layerId = "isometric-north-night-nether";
    info.dimension = "Nether roof";
    // The values need not fit the image; the test just shows that they reach the script unchanged
    // and in order. referenceY is not set here and must still come out as 64.
    info.projectionColumn = {1, 32, -32, 2, -2, 0};
    info.projectionRow = {300, 16, 16, 1, 1, -2};
    info.faceMiddle = {2, 1};
    const std::string data = layerScript(info);
    EXPECT_NE(data.find("\"layer\":\"isometric-north-night-nether\",\"dimension\":\"Nether roof\","
                        "\"projection\":{\"column\":[1,32,-32,2,-2,0],\"row\":[300,16,16,1,1,-2],"
                        "\"referenceY\":64,\"faceMiddle\":[2,1]}"),
              std::string::npos)
        << data;
}

// Looks up a built-in file by name and gives nullptr if there is none, which the tests below also
// use to ask whether a file is built in.
const EmbeddedFile* asset(const std::string& name) {
    for (const EmbeddedFile& file : webAssets())
        if (file.name == name) return &file;
    return nullptr;
}

// The page's files are built in from web/ byte for byte, and each one the page loads is there.
TEST(TilePage, BuiltInFilesAreTheWebFolders) {
    int files = 0;
    for (const EmbeddedFile& file : webAssets()) {
        // A mismatch here means that the program was built from other contents than the web folder
        // has now.
        EXPECT_EQ(std::string(file.bytes), fileText(fs::path(RAVELIN_WEB_DIR) / file.name)) << file.name;
        ++files;
    }
    // The other direction: a file added to the folder but not built in fails here. JSON files and
    // names starting with a dot are exempt.
    for (const fs::directory_entry& entry : fs::directory_iterator(RAVELIN_WEB_DIR)) {
        if (entry.path().extension() != ".json" && entry.path().filename().string()[0] != '.') {
            EXPECT_NE(asset(entry.path().filename().string()), nullptr) << entry.path();
        }
    }
    // Without a lower bound, an empty list of built-in files would pass the first loop unnoticed.
    EXPECT_GE(files, 7);
}

TEST(TilePage, EveryUrlIsRelativeToTheFolder) {
    const EmbeddedFile* index = asset("index.html");
    ASSERT_NE(index, nullptr);
    const std::string html(index->bytes);
    // Covers scripts and style sheets too, not just the links of index.html, so the page works
    // without a network.
    for (const EmbeddedFile& file : webAssets()) {
        EXPECT_EQ(std::string(file.bytes).find("http://"), std::string::npos) << file.name;
        EXPECT_EQ(std::string(file.bytes).find("https://"), std::string::npos) << file.name;
    }
    int links = 0;
    for (const std::string attribute : {"src=\"", "href=\""}) {
        for (std::size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
            // The attribute text includes its opening quote, so the URL runs from right behind it
            // to the next quote.
            const std::size_t start = at + attribute.size();
            const std::string url = html.substr(start, html.find('"', start) - start);
            // Besides built-in files, a link may be the empty data: icon, the configuration script
            // written for each map, or something in leaflet/, which copyLeaflet() fills.
            EXPECT_TRUE(url == "data:," || url == kConfigScriptName || url.starts_with("leaflet/") || asset(url))
                << url;
            ++links;
        }
    }
    // The exact count makes a new or dropped link show up here; it also proves that the search
    // found links at all.
    EXPECT_EQ(links, 10); // icon, two style sheets, Leaflet, the configuration, five scripts of the page
    // Each layer's tiles (the one shown and the one laid over it) lie in its own folder.
    EXPECT_NE(std::string(asset("ravelin-map.js")->bytes).find("encodeURIComponent(shown.layer) + \"/{z}/{x}/{y}.png\""),
              std::string::npos);
}

// The configuration names the world, the layer shown first, every layer (whose layer.js the page
// loads) and those with markers (whose markers.js it loads).
TEST(TilePage, ConfigurationListsTheLayersAndTheirMarkers) {
    TilePageInfo info = sampleInfo();
    info.layerId = "isometric-north-night";
    // The layer shown first comes ahead of these, and both lists keep the order they are given in:
    // markerLayers names the first layer last and is not sorted.
    info.otherLayers = {"normal-east-day", "normal-east-day-netherfloor"};
    info.markerLayers = {"normal-east-day", "isometric-north-night"};
    EXPECT_EQ(configScript(info),
              "window.ravelinConfig = {\"format\":" + std::to_string(kConfigFormat) +
                  ",\"worldName\":\"World\",\"first\":\"isometric-north-night\",\"layers\":[\"isometric-north-night\","
                  "\"normal-east-day\",\"normal-east-day-netherfloor\"],\"markerLayers\":[\"normal-east-day\","
                  "\"isometric-north-night\"]};\n");
}

TEST(TilePage, CopiesLeafletBesideThePage) {
    const fs::path source = platform::leafletFolder();
    // The library belongs to the system and may not be installed; then the test is skipped and
    // does not fail.
    if (!fs::is_regular_file(source / kLeafletScript)) {
        GTEST_SKIP() << source.string() << " is missing: install Debian's libjs-leaflet";
    }
    test_support::TempFolder folder;
    std::string message;
    // Twice: an update replaces the copies of the first run.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(copyLeaflet(folder.path().string(), message)) << message;
    }
    const fs::path target = folder.path() / "leaflet";
    // The minified script, without the line that would make a browser ask for its source map.
    const std::string script = fileText(source / kLeafletScript);
    const std::string copied = fileText(target / "leaflet.js");
    EXPECT_EQ(copied.find("sourceMappingURL"), std::string::npos);
    // Less than half the size of the full script shows that the minified one was taken, although
    // the copy is named leaflet.js.
    EXPECT_LT(copied.size(), fileText(source / "leaflet.js").size() / 2);
    // The copy must be an unchanged beginning of the source, so nothing but its end may be cut
    // off.
    EXPECT_EQ(script.substr(0, copied.size()), copied);
    EXPECT_EQ(fileText(target / "leaflet.css"), fileText(source / "leaflet.css"));
    int images = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "images")) {
        EXPECT_EQ(fileText(target / "images" / entry.path().filename()), fileText(entry.path()))
            << entry.path().filename();
        ++images;
    }
    // Guards against an empty images folder, for which the loop would check nothing.
    EXPECT_GT(images, 0);
}

TEST(TilePage, MissingLeafletIsReported) {
    test_support::TempFolder folder;
    std::string message;
    // The source folder is passed in, so this runs the same whether or not Leaflet is installed.
    // The message must name that folder, so that a user can see where the files were looked for.
    const std::string missing = (folder.path() / "no-leaflet").string();
    EXPECT_FALSE(copyLeafletFrom(missing, (folder.path() / "map").string(), message));
    EXPECT_NE(message.find(missing), std::string::npos) << message;
}

} // namespace
} // namespace ravelin

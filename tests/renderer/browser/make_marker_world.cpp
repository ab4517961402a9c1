// make_marker_world <folder>
// Writes the markers' test world: 16 x 16 chunks of stone (enough that the page can centre any of them) up to y 63 (McRegion), the level name
// "Marker World", the spawn point at (20, 64, 25), a player "<i>Steve" at (10.5, 65.62, 7.5) and a
// sign at (5, 64, 3) whose first line is markup with a script.

#include "world_builder.h"

#include <iostream>

int main(int argc, char** argv) {
    using namespace ravelin::test_support;
    if (argc != 2) {
        std::cerr << "usage: make_marker_world <folder>\n";
        return 2;
    }
    WorldBuilder world(argv[1], WorldFiles::RegionFiles);
    world.levelName("Marker World").spawn(20, 64, 25);
    world.player("<i>Steve", {10.5, 65.62, 7.5});
    for (int x = 0; x <= 15; ++x)
        for (int z = 0; z <= 15; ++z) world.chunk(x, z).fillGround(64, 1);
    world.chunk(0, 0).setBlock(5, 3, 64, 63);
    world.chunk(0, 0).addTileEntity(
        {"Sign", 5, 64, 3, {{"Text1", "<img src=x onerror=\"window.hacked=1\"><b>bold</b>"}, {"Text2", "Welcome"},
                            {"Text3", ""}, {"Text4", "home"}}});
    world.write();
    return 0;
}

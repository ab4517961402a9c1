#pragma once
// Word sets that between them reach every style, mode, direction and filter on the example world.

namespace ravelin::testing {

// Texture noise and fire draw from the run's one random sequence, so these rows also check that
// every chunk is drawn in the one specified order.
inline constexpr const char* kExampleLines[] = {
    "normal makeoffsetfile",
    "normal granularity 5 night listallblocks",
    "heightmapcolor rotate",
    "heightmapgray flip lowramwrite",
    "slice mirror",
    "oblique twilight granularity 2",
    "oblique rotate flip",
    "obliqueangled granularity 8 automirror",
    "obliqueangled west cave",
    "isometric",
    "isometric granularity 4 east makeoffsetfile",
    "isometric cave night",
    "isometric nether",
    "normal nether cave granularity 3",
    "isometric wooloscopy",
    "normal fool_cake fool_xray",
    "obliqueangled fool_upsidedown",
    "isometric notblock 2 notlayer 64 ignorewater",
    "oblique onlyblocklist 2 1 3 forcebrightness",
    "isometric spacedrectangle -24 16 -40 8",
};

} // namespace ravelin::testing

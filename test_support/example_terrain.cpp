// The example world's terrain, one chunk at a time. Every decision comes from the seed and the
// world coordinates of a cell, so a chunk looks the same whichever order chunks are made in.

#include "chunk_lighting.h"
#include "example_noise.h"
#include "example_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace ravelin::test_support {

namespace {

// Block ids of the game.
enum Block : std::uint8_t {
    kAir = 0,
    kStone = 1,
    kGrass = 2,
    kDirt = 3,
    kCobblestone = 4,
    kPlanks = 5,
    kBedrock = 7,
    kWater = 9,
    kLava = 11,
    kSand = 12,
    kGravel = 13,
    kGoldOre = 14,
    kIronOre = 15,
    kCoalOre = 16,
    kLog = 17,
    kLeaves = 18,
    kGlass = 20,
    kTallGrass = 31,
    kWool = 35,
    kFlower = 37,
    kRose = 38,
    kBrownMushroom = 39,
    kRedMushroom = 40,
    kDoubleSlab = 43,
    kSlab = 44,
    kTorch = 50,
    kFire = 51,
    kChest = 54,
    kDiamondOre = 56,
    kRedstoneOre = 73,
    kSnowLayer = 78,
    kIce = 79,
    kClay = 82,
    kNetherrack = 87,
    kSoulSand = 88,
    kGlowstone = 89,
};

constexpr int kSeaLevel = 63;  // the highest water cell
constexpr int kLavaLevel = 10; // cave cells at or below turn to lava

// Added to the seed so that different decisions at the same place draw on different hashes.
// Changing a number changes the generated world.
struct Salt {
    static constexpr std::uint32_t height = 1, hills = 2, bumps = 3, cold = 4, forest = 5, seabed = 6,
                                   caveA = 7, caveB = 8, ore = 9, torch = 10, mobs = 11, entrance = 12,
                                   bedrock = 13, trees = 14, plants = 15, nether = 16, glow = 18, soul = 19;
};

int surfaceHeight(std::uint32_t seed, std::int64_t worldX, std::int64_t worldZ) {
    const double x = static_cast<double>(worldX);
    const double z = static_cast<double>(worldZ);
    // The three layers add at most 16 + 7 + 2 = 25 either way, so the ground lies between 42 and
    // 92 before the rise at the spawn, which makes it 100 at most. The clamp below therefore has
    // room to spare.
    const double shape = 16.0 * valueNoise2(seed + Salt::height, x / 64.0, z / 64.0) +
                         7.0 * valueNoise2(seed + Salt::hills, x / 23.0, z / 23.0) +
                         2.0 * valueNoise2(seed + Salt::bumps, x / 7.0, z / 7.0);
    // The land rises towards the spawn, so the middle of every example world is dry.
    const double distance = std::sqrt(x * x + z * z);
    // Adds 8 at the origin, 4 at 48 blocks away and nothing from 96 on.
    const double spawnRise = 8.0 * std::max(0.0, 1.0 - distance / 96.0);
    return std::clamp(static_cast<int>(std::lround(67.0 + shape + spawnRise)), 20, 110);
}

bool isCold(std::uint32_t seed, std::int64_t worldX, std::int64_t worldZ) {
    // Depends on the world position alone, so groundColumn's snow and plantTrees' choice of wood
    // agree about a column.
    return valueNoise2(seed + Salt::cold, (worldX - 140) / 90.0, worldZ / 90.0) < -0.3;
}

// Samples of a 3D field every 4 blocks over a chunk (5 x 33 x 5 corners), read back with
// trilinear interpolation; far cheaper than noise at every cell and just as smooth.
class CoarseField {
  public:
    // Has to run before the field is read. The last corners, x or z = 16, belong to the next
    // chunk's first column; given world coordinates, both chunks sample the same value there and
    // tunnels meet at the border.
    template <typename Function> void sample(Function&& value) {
        for (int x = 0; x <= 4; ++x)
            for (int z = 0; z <= 4; ++z)
                for (int y = 0; y <= 32; ++y)
                    at(x, y, z) = value(4 * x, 4 * y, 4 * z);
    }

    double operator()(int x, int y, int z) const {
        // The high bits pick the coarse cell and the low two the place in it: x 6 lies halfway
        // between corners 1 and 2. The largest inputs, 15 and 127, use corners 4 and 32, the last
        // ones stored.
        const int cx = x >> 2, cy = y >> 2, cz = z >> 2;
        const double tx = (x & 3) / 4.0, ty = (y & 3) / 4.0, tz = (z & 3) / 4.0;
        double result = 0.0;
        for (int dx = 0; dx < 2; ++dx)
            for (int dy = 0; dy < 2; ++dy)
                for (int dz = 0; dz < 2; ++dz) {
                    // The eight weights add up to 1, so a read never leaves the range of its
                    // corners.
                    const double weight = (dx ? tx : 1 - tx) * (dy ? ty : 1 - ty) * (dz ? tz : 1 - tz);
                    result += weight * samples_[index(cx + dx, cy + dy, cz + dz)];
                }
        return result;
    }

  private:
    static std::size_t index(int x, int y, int z) { return static_cast<std::size_t>((x * 5 + z) * 33 + y); }
    double& at(int x, int y, int z) { return samples_[index(x, y, z)]; }
    std::array<double, 5 * 5 * 33> samples_{};
};

void groundColumn(std::uint32_t seed, ChunkBuilder& chunk, int x, int z, std::int64_t worldX,
                  std::int64_t worldZ, int height, bool cold) {
    chunk.setBlock(x, z, 0, kBedrock);
    for (int y = 1; y <= height; ++y)
        chunk.setBlock(x, z, y, kStone);
    // Bedrock thins out upwards: three cells in four at y 1, half at y 2, a quarter at y 3.
    for (int y = 1; y <= 3; ++y) {
        if (unitOf(hashOf(seed + Salt::bedrock, worldX, worldZ, y)) < (4 - y) / 4.0)
            chunk.setBlock(x, z, y, kBedrock);
    }
    // Three layers of dirt under the surface cell; at height 70 these are 67..69.
    for (int y = std::max(1, height - 3); y < height; ++y)
        chunk.setBlock(x, z, y, kDirt);

    // Land from y 65 up gets grass and is finished here; lower columns go on to sand, seabed and
    // water.
    if (height >= kSeaLevel + 2) {
        chunk.setBlock(x, z, height, kGrass);
        if (cold && height + 1 < kChunkHeight) chunk.setBlock(x, z, height + 1, kSnowLayer);
        return;
    }
    // Heights 60..64 become beach, with sand three cells deep over the dirt laid above.
    if (height >= kSeaLevel - 3) {
        for (int y = std::max(1, height - 2); y <= height; ++y)
            chunk.setBlock(x, z, y, kSand);
    } else {
        // Noise rather than a roll per column, so gravel and clay lie in patches with sand between
        // them.
        const double seabed = valueNoise2(seed + Salt::seabed, worldX / 9.0, worldZ / 9.0);
        const std::uint8_t floor = seabed > 0.3 ? kGravel : seabed < -0.4 ? kClay : kSand;
        chunk.setBlock(x, z, height, floor);
    }
    for (int y = height + 1; y <= kSeaLevel; ++y)
        chunk.setBlock(x, z, y, kWater);
    if (cold) chunk.setBlock(x, z, kSeaLevel, kIce);
}

void carveCaves(std::uint32_t seed, ChunkBuilder& chunk, int chunkX, int chunkZ,
                const std::array<int, 256>& heights) {
    // The 64-bit factor keeps the world coordinate from overflowing int in far chunks.
    const std::int64_t baseX = 16LL * chunkX;
    const std::int64_t baseZ = 16LL * chunkZ;
    // Tunnels run where two independent fields are both near zero.
    auto caveA = std::make_unique<CoarseField>();
    auto caveB = std::make_unique<CoarseField>();
    caveA->sample([&](int x, int y, int z) {
        // Heights are divided by 13 against 22 sideways, so the field changes faster upwards and
        // tunnels come out wider than they are high.
        return valueNoise3(seed + Salt::caveA, (baseX + x) / 22.0, y / 13.0, (baseZ + z) / 22.0);
    });
    caveB->sample([&](int x, int y, int z) {
        return valueNoise3(seed + Salt::caveB, (baseX + x) / 22.0, y / 13.0, (baseZ + z) / 22.0);
    });
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            // This table is indexed x * 16 + z, unlike the stored height map, which is z * 16 + x.
            const int height = heights[static_cast<std::size_t>(x * 16 + z)];
            // A few places let a tunnel break through the ground, so daylight reaches into it.
            const bool entrance =
                height > kSeaLevel + 2 &&
                valueNoise2(seed + Salt::entrance, (baseX + x) / 30.0, (baseZ + z) / 30.0) > 0.4;
            // Keeps a roof over closed tunnels: at height 70 carving stops at 66 and leaves
            // 67..70. Below y 65 two more layers stay, so a cave does not open into the sea above
            // it.
            const int top = entrance ? height : height - (height < kSeaLevel + 2 ? 6 : 4);
            // Starts above the mixed bedrock layers, y 1..3.
            for (int y = 4; y <= top; ++y) {
                // Near zero each field forms a curved sheet; where two sheets cross, what remains
                // is a long thin tunnel. A larger limit makes the tunnels wider.
                if (std::abs((*caveA)(x, y, z)) < 0.11 && std::abs((*caveB)(x, y, z)) < 0.11) {
                    chunk.setBlock(x, z, y, y <= kLavaLevel ? kLava : kAir);
                    if (y == height && height + 1 < kChunkHeight)
                        chunk.setBlock(x, z, y + 1, kAir); // no floating snow
                }
            }
        }
    }
}

// Each ore takes its own slice of the clump roll and stays below its height.
struct OreBand {
    double upTo;
    int maxY;
    std::uint8_t ore;
};
// The limits are cumulative and must ascend, because placeOres takes the first one above the roll.
// Redstone's own share is 0.0045 - 0.0015 = 0.003 of the clumps.
constexpr std::array<OreBand, 5> kOreBands{{
    {0.0015, 15, kDiamondOre},
    {0.0045, 16, kRedstoneOre},
    {0.0060, 31, kGoldOre},
    {0.0120, 63, kIronOre},
    {0.0220, 127, kCoalOre},
}};

// Ores come in small clumps: a clump is picked per 2 x 2 x 2 group of cells, and each stone cell
// of a chosen group becomes ore with even odds.
void placeOres(std::uint32_t seed, ChunkBuilder& chunk, int chunkX, int chunkZ) {
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            const std::int64_t worldX = 16LL * chunkX + x;
            const std::int64_t worldZ = 16LL * chunkZ + z;
            for (int y = 1; y < 100; ++y) {
                // Only stone is replaced, which leaves caves, dirt and bedrock alone. Running
                // after carveCaves keeps ore from hanging in tunnels.
                if (chunk.block(x, z, y) != kStone) continue;
                // The shift rounds down for negative positions too: -2 and -1 share group -1.
                // Since a chunk is 16 wide, no group crosses its border.
                const double clump = unitOf(hashOf(seed + Salt::ore, worldX >> 1, y >> 1, worldZ >> 1));
                if (clump >= kOreBands.back().upTo) continue;
                // A second roll, made per cell, gives each clump a ragged shape by dropping about
                // four cells in ten.
                if (unitOf(hashOf(seed + Salt::ore + 100, worldX, y, worldZ)) < 0.4) continue;
                for (const OreBand& band : kOreBands) {
                    if (clump < band.upTo) {
                        if (y <= band.maxY) chunk.setBlock(x, z, y, band.ore);
                        // Stops even when the cell is too high for the ore. A roll of 0.002 is
                        // redstone's; at y 40 it places nothing, rather than falling through to
                        // iron.
                        break;
                    }
                }
            }
        }
    }
}

void placeTorches(std::uint32_t seed, ChunkBuilder& chunk, int chunkX, int chunkZ,
                  const std::array<int, 256>& heights) {
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            const int height = heights[static_cast<std::size_t>(x * 16 + z)];
            // Begins above the lava level and ends three below the ground, so torches stay inside
            // caves.
            for (int y = kLavaLevel + 1; y < height - 2; ++y) {
                // lightOpacity doubles as the floor test: the block below must stop light
                // completely, which rules out air and another torch.
                if (chunk.block(x, z, y) != kAir || lightOpacity(chunk.block(x, z, y - 1)) < 15) continue;
                if (unitOf(hashOf(seed + Salt::torch, 16LL * chunkX + x, y, 16LL * chunkZ + z)) < 0.01)
                    chunk.setBlock(x, z, y, kTorch);
            }
        }
    }
}

// The caller must keep x and z in 2..13 and ground + trunk + 1 below the chunk's top, because the
// leaves reach two cells sideways and one above the trunk.
void growTree(ChunkBuilder& chunk, int x, int z, int ground, int trunk, std::uint8_t wood) {
    const int top = ground + trunk;
    // With ground 70 and trunk 4 the top is 74: leaves are two wide at y 72 and 73 and one wide at
    // 74 and 75.
    for (int y = top - 2; y <= top + 1; ++y) {
        const int radius = y <= top - 1 ? 2 : 1;
        for (int dx = -radius; dx <= radius; ++dx) {
            for (int dz = -radius; dz <= radius; ++dz) {
                if (radius == 2 && std::abs(dx) == 2 && std::abs(dz) == 2) continue; // round the corners
                // Leaves fill only air or snow, so they do not cut into a slope or a neighbouring
                // trunk.
                if (chunk.block(x + dx, z + dz, y) == kAir || chunk.block(x + dx, z + dz, y) == kSnowLayer)
                    chunk.setBlock(x + dx, z + dz, y, kLeaves, wood);
            }
        }
    }
    // Placed after the leaves, because the trunk has to replace those in its own column.
    for (int y = ground + 1; y <= top; ++y)
        chunk.setBlock(x, z, y, kLog, wood);
    // Besides looking right under a trunk, dirt stops plantTrees from using this column again, as
    // it accepts only grass.
    chunk.setBlock(x, z, ground, kDirt);
}

void plantTrees(std::uint32_t seed, ChunkBuilder& chunk, int chunkX, int chunkZ,
                const std::array<int, 256>& heights) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        const std::uint32_t h = hashOf(seed + Salt::trees, chunkX, chunkZ, attempt);
        // Gives 2..13, so a crown with radius 2 stays inside the chunk and no tree needs its
        // neighbour.
        const int x = 2 + static_cast<int>(h % 12);
        const int z = 2 + static_cast<int>((h >> 4) % 12);
        const int ground = heights[static_cast<std::size_t>(x * 16 + z)];
        // The recorded ground may be sand, or air where a tunnel broke through. The tallest tree
        // has a trunk of 6 and one leaf cell on top, so it reaches ground + 7.
        if (chunk.block(x, z, ground) != kGrass || ground + 8 >= kChunkHeight) continue;
        if (chunk.block(x, z, ground + 1) != kAir && chunk.block(x, z, ground + 1) != kSnowLayer) continue;
        const std::int64_t worldX = 16LL * chunkX + x;
        const std::int64_t worldZ = 16LL * chunkZ + z;
        const double forest = valueNoise2(seed + Salt::forest, worldX / 40.0, worldZ / 40.0);
        // Forest noise sets the density: below -0.3 there are no trees, up to 0.05 only the first
        // attempt counts, and above that all six do.
        if (forest < 0.05 && attempt > 0) continue;
        if (forest < -0.3) continue;
        const bool cold = isCold(seed, worldX, worldZ);
        const std::uint8_t wood = cold ? 1 : ((h >> 12) % 5 == 0 ? 2 : 0); // spruce, birch, oak
        growTree(chunk, x, z, ground, 4 + static_cast<int>((h >> 16) % 3), wood);
    }
}

void plantFlowers(std::uint32_t seed, ChunkBuilder& chunk, int chunkX, int chunkZ,
                  const std::array<int, 256>& heights) {
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            const int ground = heights[static_cast<std::size_t>(x * 16 + z)];
            // Runs after the trees, so trunk columns are already dirt and drop out. Snow-covered
            // grass drops out as well, since the cell above is not air.
            if (ground + 1 >= kChunkHeight || chunk.block(x, z, ground) != kGrass ||
                chunk.block(x, z, ground + 1) != kAir)
                continue;
            const double roll = unitOf(hashOf(seed + Salt::plants, 16LL * chunkX + x, 16LL * chunkZ + z));
            // Cumulative limits on one roll: 5 % tall grass, 0.8 % flowers, 0.6 % roses, otherwise
            // nothing.
            if (roll < 0.05)
                chunk.setBlock(x, z, ground + 1, kTallGrass, 1);
            else if (roll < 0.058)
                chunk.setBlock(x, z, ground + 1, kFlower);
            else if (roll < 0.064)
                chunk.setBlock(x, z, ground + 1, kRose);
        }
    }
}

// A small cabin at the spawn: a double-slab floor with a wool rug in all sixteen colours, plank
// walls with log corners and glass windows, a slab roof, a torch and a chest inside.
void buildCabin(ChunkBuilder& chunk, const std::array<int, 256>& heights) {
    // At least one above the sea, so the floor stays dry even if the ground at the chunk's middle
    // is lower.
    const int base = std::max(heights[8 * 16 + 8], kSeaLevel + 1);
    if (base + 6 >= kChunkHeight) return;
    for (int x = 3; x <= 12; ++x) {
        for (int z = 3; z <= 12; ++z) {
            // Fills caves and water under the cabin and its border down to y 1, so neither stands
            // over a hole.
            for (int y = 1; y < base; ++y) {
                const std::uint8_t id = chunk.block(x, z, y);
                if (id == kAir || id == kWater || id == kIce || id == kLava)
                    chunk.setBlock(x, z, y, kCobblestone);
            }
            // Clears hillside, trees and plants over the site. The data value is reset as well, or
            // the wood type of a removed log would stay behind.
            for (int y = base + 1; y < kChunkHeight; ++y)
                chunk.setBlock(x, z, y, kAir, 0);
            const bool inside = x >= 4 && x <= 11 && z >= 4 && z <= 11;
            chunk.setBlock(x, z, base, inside ? kDoubleSlab : kGrass, 0);
        }
    }
    for (int x = 4; x <= 11; ++x) {
        for (int z = 4; z <= 11; ++z) {
            const bool edgeX = x == 4 || x == 11;
            const bool edgeZ = z == 4 || z == 11;
            if (edgeX || edgeZ) {
                for (int y = base + 1; y <= base + 3; ++y) {
                    const bool corner = edgeX && edgeZ;
                    // Windows take the two middle cells of each wall at the second layer; the door
                    // cut out below replaces one of them.
                    const bool window = y == base + 2 && (x == 7 || x == 8 || z == 7 || z == 8);
                    chunk.setBlock(x, z, y, corner ? kLog : window ? kGlass : kPlanks);
                }
            } else {
                // The rug replaces the floor inside the walls. It numbers the 6 x 6 cells row by
                // row and wraps at 16, so x 5, z 8 is 18 and gets colour 2.
                chunk.setBlock(x, z, base, kWool, static_cast<std::uint8_t>(((x - 5) + 6 * (z - 5)) % 16));
            }
            chunk.setBlock(x, z, base + 4, kSlab, 2);
        }
    }
    // Cut after the walls are up, since the loop above would close it again.
    chunk.setBlock(7, 4, base + 1, kAir); // the door
    chunk.setBlock(7, 4, base + 2, kAir);
    chunk.setBlock(5, 10, base + 1, kTorch);
    chunk.setBlock(10, 10, base + 1, kChest);
    // These are positions inside the chunk. They equal world coordinates only because the cabin is
    // built in chunk 0, 0.
    chunk.addTileEntity({"Chest", 10, base + 1, 10, {}});
}

void addCreatures(std::uint32_t seed, ChunkBuilder& chunk, int chunkX, int chunkZ,
                  const std::array<int, 256>& heights) {
    static constexpr const char* kAnimals[] = {"Pig", "Cow", "Sheep", "Chicken"};
    static constexpr const char* kMonsters[] = {"Zombie", "Creeper", "Skeleton", "Spider"};
    // One hash serves several choices through different bits: the remainder by 3 gives zero to two
    // animals, bits from 8 up their kinds, and higher bits decide on a monster and a slime.
    const std::uint32_t h = hashOf(seed + Salt::mobs, chunkX, chunkZ);
    auto place = [&](const char* id, std::uint32_t where) {
        const int x = static_cast<int>(where % 16);
        const int z = static_cast<int>((where >> 4) % 16);
        const int ground = heights[static_cast<std::size_t>(x * 16 + z)];
        // Where the ground is under water a squid takes the place of whatever was asked for, at y
        // 62; others stand one above the ground.
        const bool wet = ground < kSeaLevel;
        chunk.addEntity({wet ? "Squid" : id, 16.0 * chunkX + x + 0.5,
                         (wet ? kSeaLevel - 1 : ground + 1) + 0.0, 16.0 * chunkZ + z + 0.5});
    };
    // The last hash argument differs for each animal, the monster and the slime, so each gets a
    // position of its own.
    for (std::uint32_t k = 0; k < h % 3; ++k)
        place(kAnimals[(h >> (8 + 2 * k)) % 4], hashOf(seed, chunkX, chunkZ, k));
    if ((h >> 16) % 4 == 0) place(kMonsters[(h >> 20) % 4], hashOf(seed, chunkX, chunkZ, 7));
    if ((h >> 24) % 23 == 0) place("Slime", hashOf(seed, chunkX, chunkZ, 9));
}

} // namespace

void generateOverworldChunk(std::uint32_t seed, int chunkX, int chunkZ, ChunkBuilder& chunk) {
    // The builder may still hold another chunk, and the steps below add to what is there, entities
    // included.
    chunk.clear();
    chunk.moveTo(chunkX, chunkZ);
    std::array<int, 256> heights{};
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            const std::int64_t worldX = 16LL * chunkX + x;
            const std::int64_t worldZ = 16LL * chunkZ + z;
            const int height = surfaceHeight(seed, worldX, worldZ);
            // Records the ground before carving. Later steps use this height and check the block
            // themselves, because a tunnel may have removed it.
            heights[static_cast<std::size_t>(x * 16 + z)] = height;
            groundColumn(seed, chunk, x, z, worldX, worldZ, height, isCold(seed, worldX, worldZ));
        }
    }
    // The order matters: ores need the stone that carving left, flowers must see where trees
    // stand, the cabin clears whatever grew on its site, and light is worked out last from the
    // finished blocks.
    carveCaves(seed, chunk, chunkX, chunkZ, heights);
    placeOres(seed, chunk, chunkX, chunkZ);
    placeTorches(seed, chunk, chunkX, chunkZ, heights);
    plantTrees(seed, chunk, chunkX, chunkZ, heights);
    plantFlowers(seed, chunk, chunkX, chunkZ, heights);
    if (chunkX == 0 && chunkZ == 0) buildCabin(chunk, heights);
    addCreatures(seed, chunk, chunkX, chunkZ, heights);
    lightChunk(chunk, true);
}

void generateNetherChunk(std::uint32_t seed, int chunkX, int chunkZ, ChunkBuilder& chunk) {
    chunk.clear();
    chunk.moveTo(chunkX, chunkZ);
    const std::int64_t baseX = 16LL * chunkX;
    const std::int64_t baseZ = 16LL * chunkZ;
    auto caverns = std::make_unique<CoarseField>();
    caverns->sample([&](int x, int y, int z) {
        // Open space is likeliest in the middle heights and closes towards floor and ceiling.
        const double bias = 0.3 - std::abs(y - 60) / 50.0;
        // The bias is 0.3 at y 60 and -0.7 at y 10 and 110. Noise does not exceed 1, so beyond a
        // bias of -1, close to the ceiling, nothing can open.
        return valueNoise3(seed + Salt::nether, (baseX + x) / 24.0, y / 16.0, (baseZ + z) / 24.0) + bias;
    });
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            const std::int64_t worldX = baseX + x;
            const std::int64_t worldZ = baseZ + z;
            for (int y = 0; y < kChunkHeight; ++y) {
                std::uint8_t id = kNetherrack;
                // Distance to the nearer of floor and ceiling. The outermost layer is solid
                // bedrock; the next four thin out with chances of 4/5, 3/5, 2/5 and 1/5.
                const int fromEdge = std::min(y, kChunkHeight - 1 - y);
                if (fromEdge == 0 || (fromEdge <= 4 && unitOf(hashOf(seed + Salt::bedrock, worldX, worldZ,
                                                                     y)) < (5 - fromEdge) / 5.0)) {
                    id = kBedrock;
                } else if ((*caverns)(x, y, z) > 0.0 || (y >= 24 && y <= 31 && (*caverns)(x, y, z) > -0.25)) {
                    // Open cells up to y 31 hold lava. From y 24 to 31 the looser limit of -0.25
                    // opens more cells, which widens the lava lakes near their surface.
                    id = y <= 31 ? kLava : kAir;
                }
                chunk.setBlock(x, z, y, id);
            }
        }
    }
    // Glowstone hangs from cavern ceilings in clusters; soul sand, fire and mushrooms lie on floors.
    for (int x = 0; x < kChunkSide; ++x) {
        for (int z = 0; z < kChunkSide; ++z) {
            const std::int64_t worldX = baseX + x;
            const std::int64_t worldZ = baseZ + z;
            const double glow = valueNoise2(seed + Salt::glow, worldX / 5.0, worldZ / 5.0);
            const double soul = valueNoise2(seed + Salt::soul, worldX / 11.0, worldZ / 11.0);
            // A second pass, because the choices need the finished blocks above and below. It goes
            // upwards, so `below` already shows what was placed one cell lower.
            for (int y = 32; y < kChunkHeight - 6; ++y) {
                const std::uint8_t below = chunk.block(x, z, y - 1);
                const std::uint8_t here = chunk.block(x, z, y);
                const std::uint8_t above = chunk.block(x, z, y + 1);
                const double roll = unitOf(hashOf(seed + Salt::glow, worldX, y, worldZ));
                // Two conditions combine: the noise marks columns for a cluster, and the
                // netherrack above gives the glowstone something to hang from.
                if (here == kAir && above == kNetherrack && glow > 0.45) {
                    chunk.setBlock(x, z, y, kGlowstone);
                    // About six in ten get a second cell underneath, which makes the lower side
                    // uneven.
                    if (roll < 0.6 && chunk.block(x, z, y - 1) == kAir)
                        chunk.setBlock(x, z, y - 1, kGlowstone);
                } else if (here == kNetherrack && above == kAir && below != kAir && y < 48 && soul > 0.3) {
                    // Needs a block underneath, so no thin shelf turns into soul sand. The air
                    // cell above then no longer finds netherrack below it and gets neither fire
                    // nor mushroom.
                    chunk.setBlock(x, z, y, kSoulSand);
                } else if (here == kAir && below == kNetherrack) {
                    // One roll covers all three: below 0.012 fire, up to 0.015 a brown mushroom,
                    // up to 0.018 a red one.
                    if (roll < 0.012)
                        chunk.setBlock(x, z, y, kFire);
                    else if (roll < 0.018)
                        chunk.setBlock(x, z, y, roll < 0.015 ? kBrownMushroom : kRedMushroom);
                }
            }
        }
    }
    const std::uint32_t h = hashOf(seed + Salt::mobs, chunkX, chunkZ, 1);
    // Zero to two of them, four blocks apart at a fixed height; the blocks at that spot are not
    // looked at.
    for (std::uint32_t k = 0; k < h % 3; ++k) {
        chunk.addEntity({"PigZombie", baseX + 4.0 + 4 * k, 40.0, baseZ + 8.0});
    }
    if ((h >> 8) % 6 == 0) chunk.addEntity({"Ghast", baseX + 8.0, 70.0, baseZ + 8.0});
    // Without a sky the sky light is all zero, and the chunk is lit by its lava, glowstone and
    // fire. This comes last so that all of them count.
    lightChunk(chunk, false);
}

} // namespace ravelin::test_support

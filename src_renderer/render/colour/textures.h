#pragma once
// The tile colour table from the texture images "texture.png" (256 x 256, 16 x 16 tiles) and
// "WLF.png" (16 x 48: water, lava, fire), looked for in the working directory and then beside
// the program.

#include <string>

namespace ravelin {

class MapRenderer;

// Fills renderer.tileColours. On a missing, unreadable or wrongly sized image returns false and
// sets `message` to a text fit for the status file; the tables are then left as they were.
bool loadTextures(MapRenderer& renderer, std::string& message);

// The same from the two given files (loadTextures passes the ones it found); the messages name
// the images by their usual names.
bool loadTextureFiles(MapRenderer& renderer, const std::string& texturePath, const std::string& wlfPath,
                      std::string& message);

} // namespace ravelin

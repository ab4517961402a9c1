#pragma once
// The version of the drawing rules. Raise it with every change that can alter a pixel of some map
// (a block's colour, a shape, a view's geometry, the halving of tiles): a tile map's state keeps the
// version that drew it, and an update by a build of another version redraws the map whole instead
// of leaving one build's tiles beside another's. The reference-pixel tests keep the version beside
// a digest of their stored digests and fail when those change while the version stays.

namespace ravelin {

inline constexpr int kDrawingVersion = 2;

} // namespace ravelin

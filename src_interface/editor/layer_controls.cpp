/*
 * Turns drop-down selections into world text and item counts. The world list is held by the
 * controls object and can differ between objects; the other counts come from the fixed arrays of
 * control_items.h.
 */
#include "editor/layer_controls.h"

#include "editor/control_items.h"

namespace ravelin {

std::string LayerControls::worldText() const {
    const int world = index(Choice::World);
    // The negative test must precede the cast, which would turn -1 into a huge index.
    if (world < 0 || static_cast<std::size_t>(world) >= worldItems.size()) return {};
    return worldItems[static_cast<std::size_t>(world)];
}

std::size_t choiceItemCount(const LayerControls& controls, Choice choice) {
    switch (choice) {
    case Choice::World:
        return controls.worldItems.size();
    case Choice::Style:
        return items::kStyles.size();
    case Choice::Orientation:
        return items::kOrientations.size();
    case Choice::BlockFilter:
        return items::kBlockFilters.size();
    case Choice::LayerFilter:
        return items::kLayerFilters.size();
    case Choice::Time:
        return items::kTimes.size();
    case Choice::Granularity:
        return items::kGranularities.size();
    case Choice::LocChunks:
        return items::kLocationChunks.size();
    }
    return 0;
}

} // namespace ravelin

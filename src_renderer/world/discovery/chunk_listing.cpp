/*
 * Turns the doubly held chunks noted during listing into warnings on standard error, in the order
 * they were noted.
 */
#include "world/discovery/chunk_listing.h"

#include "report/diagnostics_log.h"

#include <cstddef>
#include <iostream>

namespace ravelin {

void OnePerPlace::report(const RenderOptions& options) const {
    constexpr std::size_t kNamed = 4;
    for (std::size_t k = 0; k < passedOver_.size(); ++k) {
        const Twice& twice = passedOver_[k];
        const std::string line = "Warning: the chunk at " + std::to_string(twice.x) + ", " +
                                 std::to_string(twice.z) + " is held twice; " + twice.kept + " is read, " +
                                 twice.path + " passed over";
        if (k < kNamed) std::cerr << line << "\n";
        // Not capped by kNamed, so the log names even those standard error only counts.
        if (options.verbosity > 0) diagnosticsLog(line + "\n");
    }
    // With 6 noted, four are named and 2 counted here; the test also keeps the unsigned
    // subtraction from wrapping.
    if (passedOver_.size() > kNamed) {
        std::cerr << "Warning: " << passedOver_.size() - kNamed
                  << " more chunks held twice; each is read from one file only\n";
    }
}

} // namespace ravelin

/*
 * Scales sky light by time of day: code 1 turns 15 into 7.5.
 */
#include "render/colour/cell_lighting.h"

namespace ravelin {

double sunFactor(int dayNight) {
    switch (dayNight) {
    case 1: return 0.5;
    case 2: return 0.0;
    default: return 1.0;
    }
}

} // namespace ravelin

#include "jobs/time_of_day.h"

#include <array>
#include <cstdio>

namespace ravelin {

std::string formatTimeOfDay(const std::tm& time) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    return text.data();
}

std::string timeOfDay() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return "00:00:00";
    return formatTimeOfDay(local);
}

} // namespace ravelin

/*
 * Formats a broken-down time as fixed-width, zero-padded text, and reads the local clock when the
 * caller has no time of its own.
 */
#include "jobs/time_of_day.h"

#include <array>
#include <cstdio>

namespace ravelin {

std::string formatTimeOfDay(const std::tm& time) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
    return text.data();
}

std::string formatDateTimeStamp(const std::tm& time) {
    std::array<char, 32> text{};
    // A std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 prints as
    // 202401.
    std::snprintf(text.data(), text.size(), "%04d%02d%02d-%02d%02d%02d", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return text.data();
}

std::tm localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return {};
    return local;
}

std::string timeOfDay() {
    return formatTimeOfDay(localTimeNow());
}

} // namespace ravelin

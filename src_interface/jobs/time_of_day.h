#pragma once
// The time of day as the job log and the progress window show it.

#include <ctime>
#include <string>

namespace ravelin {

// "HH:MM:SS", 24-hour, two digits each.
std::string formatTimeOfDay(const std::tm& time);

// The current local time of day.
std::string timeOfDay();

} // namespace ravelin

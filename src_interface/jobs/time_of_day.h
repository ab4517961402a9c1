#pragma once
// The time of day as the job log and the progress window show it, and the date and time that name
// a job's kept files.

#include <ctime>
#include <string>

namespace ravelin {

// "HH:MM:SS", 24-hour, two digits each.
std::string formatTimeOfDay(const std::tm& time);

// "YYYYMMDD-HHMMSS": sorts as the times do, and holds nothing a file name or a shell word must
// escape.
std::string formatDateTimeStamp(const std::tm& time);

// The current local date and time; all zero when it cannot be had.
std::tm localTimeNow();

// The current local time of day.
std::string timeOfDay();

} // namespace ravelin

#pragma once
// The post processor's manual page (troff, man macros), made from the same usage text that a
// refused command line and `--help` print, so that the two cannot drift.

#include <string>

namespace ravelin {

std::string postProcessorManPage();

} // namespace ravelin

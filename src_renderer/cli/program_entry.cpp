#include "cli/program_entry.h"

namespace ravelin {

int runRenderer(const std::vector<std::string>&) { return 0; }

} // namespace ravelin

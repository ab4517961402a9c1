#include "render/render_driver.h"

namespace ravelin {

// The run itself comes with the chunk loop; for now nothing is drawn.
void renderWorld(RenderOptions&, bool, const RunHooks&) {}

} // namespace ravelin

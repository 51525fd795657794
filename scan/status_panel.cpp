// Placeholder until this screen is built.
#include "scan/status_panel.h"

namespace dh {

void draw_status_panel() {}

}  // namespace dh

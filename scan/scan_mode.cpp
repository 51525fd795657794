// Placeholder until this screen is built.
#include "scan/scan_mode.h"

namespace dh {

void scan_mode(std::int16_t, std::int16_t, std::int16_t) {}

}  // namespace dh

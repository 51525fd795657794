// Placeholder until this screen is built.
#include "mapmaker/mapmaker.h"

namespace dh {

void run_mapmaker() {}

}  // namespace dh

// Placeholder until this screen is built.
#include "trade/research_lab.h"

namespace dh {

void research_lab_screen() {}

}  // namespace dh

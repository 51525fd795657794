// The research laboratory.
#pragma once

namespace dh {

void research_lab_screen();

}  // namespace dh

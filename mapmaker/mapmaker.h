// The sector map editor.
#pragma once

namespace dh {

void run_mapmaker();

}  // namespace dh

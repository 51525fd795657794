// "main sensors manager", the hub of play.
#pragma once

namespace dh {

void command_screen();

}  // namespace dh

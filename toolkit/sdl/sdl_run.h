// Running a program under a backend and turning how it ends into an exit status.
#pragma once

#include <functional>
#include <ostream>

#include "toolkit/platform.h"

namespace dh::sdl {

// Installs the backend, runs program() and uninstalls it again. Returns 0 after a normal end
// (program() returned, or ProgramEnd); 1 after a DataError or any other failure, whose message
// goes to `errors` and to the backend's fatal-error box.
int run_program(Backend& backend, const std::function<void()>& program, std::ostream& errors);

}  // namespace dh::sdl

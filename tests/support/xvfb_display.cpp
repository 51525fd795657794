/*
 * Forks Xvfb and learns its display number from a pipe; name_ stays empty when no number arrives.
 */
#include "tests/support/xvfb_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace dh::test {

// Xvfb writes its display number to the -displayfd pipe once it accepts connections.
XvfbDisplay::XvfbDisplay() {
  int ends[2];
  if (pipe(ends) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(ends[0]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    const std::string fd = std::to_string(ends[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
           "tcp", static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit ends the child without running the test program's exit
    // handlers.
    _exit(127);
  }
  // With this end left open, the read below would never see end of file if Xvfb died before
  // writing.
  close(ends[1]);
  std::string number;
  char c = 0;
  while (pid_ > 0 && read(ends[0], &c, 1) == 1 && c != '\n') number += c;
  close(ends[0]);
  if (!number.empty()) name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace dh::test

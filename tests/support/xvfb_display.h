// A private X server (Xvfb) for the tests that need a real X11 display: started on a free
// display number, stopped when the object goes. Skip the test when available() is false.
#pragma once

#include <sys/types.h>

#include <string>

namespace dh::test {

class XvfbDisplay {
 public:
  XvfbDisplay();
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool available() const { return !name_.empty(); }
  const std::string& name() const { return name_; }  // ":N", for DISPLAY

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace dh::test

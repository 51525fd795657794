// Writing text into manual pages (man(7) macros) so that groff shows it as it is written.
#pragma once

#include <stdexcept>
#include <string>

namespace dh::man {

class RoffError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Text for a line of a page: backslashes and hyphens escaped (a hyphen in a manual page is a
// minus sign, as options and paths need), a leading dot or quote made harmless, and the few
// UTF-8 signs our texts use turned into groff's names. RoffError for any other character
// outside ASCII, so no page depends on the reader's locale.
std::string roff_text(const std::string& text);

// Each line of `text` as a line of a page, in roff_text form; an empty line starts a
// paragraph.
std::string roff_paragraphs(const std::string& text);

}  // namespace dh::man

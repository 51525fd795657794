/*
 * Escapes text for groff in one pass over its bytes: ASCII is copied or escaped, and UTF-8 signs
 * are looked up in a small table. Paragraph text is split first and each line escaped separately,
 * because the guard for a leading dot or quote looks only at the start of the string it is given.
 */
#include "tools/manpages/roff.h"

#include <sstream>

namespace dh::man {

namespace {

struct Sign {
  const char* utf8;
  const char* roff;
};

// The signs our texts use, by their groff names.
constexpr Sign kSigns[] = {
    {"\u00d7", "\\(mu"},  // multiplication sign
    {"\u2014", "\\(em"},  // em dash
    {"\u2013", "\\(en"},  // en dash
    {"\u2212", "\\-"},    // minus sign
    {"\u2190", "\\(<-"}, {"\u2192", "\\(->"}, {"\u2191", "\\(ua"},
    {"\u2193", "\\(da"}, {"\u2018", "\\(oq"}, {"\u2019", "\\(cq"},
    {"\u201c", "\\(lq"}, {"\u201d", "\\(rq"}, {"\u2026", "\\&...\\&"},
};

}  // namespace

std::string roff_text(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      bool known = false;
      for (const Sign& sign : kSigns) {
        const std::string utf8 = sign.utf8;
        if (text.compare(i, utf8.size(), utf8) == 0) {
          out += sign.roff;
          // The loop adds the last step itself: an em dash is three bytes, so i moves by two here
          // and by one there.
          i += utf8.size() - 1;
          known = true;
          break;
        }
      }
      if (!known) throw RoffError("a character outside ASCII with no groff name in: " + text);
    }
  }
  // groff reads a line starting with a dot or quote as a request; the zero-width \& in front makes
  // it text.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

std::string roff_paragraphs(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    out += line.empty() ? ".PP\n" : roff_text(line) + "\n";
  }
  return out;
}

}  // namespace dh::man

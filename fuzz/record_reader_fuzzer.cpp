// The record reader under every text file: any sequence of reads on any bytes either reads or
// refuses with a DataError, never reads past the end, and always moves on.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/fuzz_support.h"
#include "toolkit/files.h"

namespace {

int line_ends_in(const std::string& text) {
  int ends = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
      ++ends;
    }
  }
  return ends;
}

void one_read(dh::RecordReader& reader, std::uint8_t op) {
  switch (op % 3) {
    case 0: {
      const std::string line = reader.read_line();
      if (line.find_first_of("\r\n") != std::string::npos) dh::fuzz::fail("a line holds its end");
      break;
    }
    case 1:
      reader.read_number_item();
      break;
    default:
      reader.read_text_item();
      break;
  }
}

// What a number item must read as, worked out in decimal: empty when the reader must refuse
// it. Fractions of more than nine digits are left out, where binary rounding may differ.
struct Expected {
  bool known = false;
  std::optional<int> value;
};

Expected expected_number(const std::string& text) {
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::string whole, fraction;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) whole += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      fraction += text[i++];
    }
  }
  if (i != text.size() || whole.size() + fraction.size() == 0) return {true, std::nullopt};
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
  if (whole.size() > 5) return {true, std::nullopt};  // 100000 or more: out of range
  if (fraction.size() > 9) return {};
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  long magnitude = whole.empty() ? 0 : std::stol(whole);
  const bool half = fraction == "5";
  if ((half && magnitude % 2 == 1) || (!half && !fraction.empty() && fraction[0] >= '5')) {
    ++magnitude;
  }
  const long value = negative ? -magnitude : magnitude;
  if (value < -32768 || value > 32767) return {true, std::nullopt};
  return {true, static_cast<int>(value)};
}

// A number item made of the input's bytes, read alone and checked against the decimal reading.
void check_number_item(const std::string& bytes) {
  // Mostly digits, so that long numbers come up: a sign from the first byte, a point or a
  // stray letter only from those very bytes.
  std::string text;
  for (std::size_t i = 0; i < std::min<std::size_t>(bytes.size(), 400); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (i == 0 && b % 4 < 2) {
      text += b % 4 == 0 ? '+' : '-';
    } else if (b == '.' || b == 'x') {
      text += static_cast<char>(b);
    } else {
      text += static_cast<char>('0' + b % 10);
    }
  }
  const Expected expected = expected_number(text);
  if (!expected.known) return;
  dh::fuzz::write_input("number.txt", reinterpret_cast<const std::uint8_t*>(text.data()),
                        text.size());
  dh::RecordReader reader("number.txt");
  std::int16_t value = 0;
  const bool read = dh::fuzz::refused_or_read([&] { value = reader.read_number_item(); });
  if (text.empty()) return;  // nothing to read: refused for the end of the file
  if (read != expected.value.has_value() || (read && value != *expected.value)) {
    dh::fuzz::fail("\"" + text + "\" read as " + (read ? std::to_string(value) : "refused") +
                   ", expected " + (expected.value ? std::to_string(*expected.value) : "refused"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  FuzzedDataProvider provider(data, size);
  const std::string ops = provider.ConsumeRandomLengthString(64);
  const std::string file = provider.ConsumeRemainingBytesAsString();
  dh::fuzz::write_input("records.txt", reinterpret_cast<const std::uint8_t*>(file.data()),
                        file.size());
  const int most_lines = line_ends_in(file) + 1;

  dh::RecordReader reader("RECORDS.TXT");
  int line = reader.line_number();
  const auto check_line = [&] {
    if (reader.line_number() < line) dh::fuzz::fail("the line number went back");
    if (reader.line_number() > most_lines) dh::fuzz::fail("the line number passed the file");
    line = reader.line_number();
  };
  for (const char op : ops) {
    dh::fuzz::refused_or_read([&] { one_read(reader, static_cast<std::uint8_t>(op)); });
    check_line();
  }
  // Reading line by line reaches the end in at most one read a line.
  for (int reads = 0; !reader.at_end(); ++reads) {
    if (reads > most_lines) dh::fuzz::fail("read_line does not move on");
    dh::fuzz::refused_or_read([&] { reader.read_line(); });
    check_line();
  }
  if (dh::fuzz::refused_or_read([&] { reader.read_line(); })) {
    dh::fuzz::fail("read_line at the end did not refuse");
  }
  check_number_item(file);
  return 0;
}

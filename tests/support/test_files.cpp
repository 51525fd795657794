#include "tests/support/test_files.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace dh::test {

// The CR LF line ends are spelled out because binary writing adds none.
const char* const kNewGameSave =
    "250,25,0,50,20,50,50,25,50,50,0\r\n"
    "\"mining class\",\"mcs\",1,\"pulse gun\",\"pgw\",1,\"heavy steel\",\"hsa\",1,"
    "\"power core\",\"pce\",1\r\n"
    "1,1,1,1\r\n"
    "1,\"well\",2,14,5,50,20,50,25,50,50,50,25\r\n"
    "5,5,\"DH3_3.MAP\",0,2000\r\n";

void write_file(const std::filesystem::path& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string read_file(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool file_system_ignores_case() {
  const std::filesystem::path probe = "letter-case-probe";
  write_file(probe, "");
  std::error_code error;
  const bool ignores = std::filesystem::exists("LETTER-CASE-PROBE", error);
  std::filesystem::remove(probe, error);
  return ignores;
}

std::size_t file_count(const std::filesystem::path& dir) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    count += entry.is_regular_file() ? 1 : 0;
  }
  return count;
}

std::string image_file(int width, int height, std::uint8_t colour) {
  // Sizes go low byte first. A 15 x 15 image stores 120 (15 x 8) and 15, then 225 pixels; n counts
  // the 4 size bytes too, so it is 229 and the file has 236 bytes. n must fit in two bytes.
  std::vector<std::uint8_t> data = {
      static_cast<std::uint8_t>((width * 8) & 0xFF), static_cast<std::uint8_t>((width * 8) >> 8),
      static_cast<std::uint8_t>(height & 0xFF), static_cast<std::uint8_t>(height >> 8)};
  data.insert(data.end(), static_cast<std::size_t>(width * height), colour);
  const std::size_t n = data.size();
  std::string file = {'\xFD', 0, 0, 0, 0, static_cast<char>(n & 0xFF), static_cast<char>(n >> 8)};
  file.append(data.begin(), data.end());
  return file;
}

}  // namespace dh::test

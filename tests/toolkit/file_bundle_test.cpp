// The player's files in one file: what is packed comes back byte for byte, and a damaged bundle
// is refused with the reason, never read in part.
#include "toolkit/file_bundle.h"

#include <gtest/gtest.h>

#include "toolkit/platform.h"

namespace dh {
namespace {

const std::vector<BundledFile> kFiles = {
    {"savegame.txt", "250,5\r\n\"mcs\"\r\n"},
    {"savegame-extra.txt", ""},
    {"dh3_3.map", std::string("\0\r\n\x7f\xff end\r\n", 12)},  // any bytes, even a false end
};

TEST(FileBundleTest, GivesBackWhatWasPackedByteForByte) {
  const std::string bundle = pack_files(kFiles);
  EXPECT_TRUE(is_file_bundle(bundle));
  EXPECT_EQ(unpack_files(bundle), kFiles);
  EXPECT_EQ(unpack_files(pack_files({})), std::vector<BundledFile>{});
  EXPECT_FALSE(is_file_bundle(kFiles[0].bytes));
}

TEST(FileBundleTest, RefusesADamagedBundleSayingWhy) {
  const std::string good = pack_files({kFiles[0]});
  const std::string head = std::string(kBundleFirstLine) + "\r\n";
  const struct {
    std::string bytes;
    std::string why;
  } cases[] = {
      {good.substr(0, good.size() - 5), "cut short"},
      {good + "more", "follows its end"},
      {head + "file ../savegame.txt 1\r\nx\r\nend\r\n", "no file name"},
      {head + "file .hidden 1\r\nx\r\nend\r\n", "no file name"},
      {head + "file a.map 1\r\nx\r\nfile a.map 1\r\ny\r\nend\r\n", "twice"},
      {head + "file a.map 2\r\nx\r\nend\r\n", "size is wrong"},
      {head + "file a.map -1\r\nx\r\nend\r\n", "no number"},
      {head + "map a.map 1\r\nx\r\nend\r\n", "not a file's"},
      {"not a bundle\r\n", "does not begin"},
  };
  for (const auto& c : cases) {
    try {
      unpack_files(c.bytes);
      ADD_FAILURE() << "taken: " << c.bytes;
    } catch (const DataError& error) {
      EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace dh

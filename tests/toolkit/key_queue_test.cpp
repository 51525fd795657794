// A key counts once and only where it is read: the platform's rules for the keyboard buffer
// around mouse reads, key reads and timed waits, whatever backend brings the keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/stub_backend.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"

namespace dh {
namespace {

// Each poll and each wait may bring one key; a wait notes whether it began with keys queued.
class KeyedBackend : public test::StubBackend {
 public:
  MouseReading read_mouse() override {
    bring();
    return {};
  }
  void poll_keys() override { bring(); }
  void wait_seconds(int) override {
    began_with_keys.push_back(!key_queue().empty());
    bring();
  }
  std::vector<std::string> next;  // the keys the next polls and waits bring, "" for none
  std::vector<bool> began_with_keys;

 private:
  void bring() {
    if (next.empty()) return;
    if (!next.front().empty()) key_queue().push(next.front());
    next.erase(next.begin());
  }
};

class KeyQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    install_backend(&backend_);
  }
  void TearDown() override {
    install_backend(nullptr);
    test::reset_globals();
  }
  KeyedBackend backend_;
};

TEST_F(KeyQueueTest, AWaitEndsOnlyOnItsOwnKeyAndTakesIt) {
  backend_.next = {"a", "b"};
  backend_.poll_keys();  // "a" queued, unread, before the wait
  wait_seconds(1);       // "b" comes during it
  EXPECT_EQ(backend_.began_with_keys, std::vector<bool>{false});
  EXPECT_EQ(read_key(), "");  // neither is left for anyone
  // The next wait is not cut short by anything from the first.
  wait_seconds(2);
  EXPECT_EQ(backend_.began_with_keys, (std::vector<bool>{false, false}));
}

TEST_F(KeyQueueTest, TheMapMakersMessageHandsItsKeyToTheKeyLoop) {
  backend_.next = {"x", "s"};
  backend_.poll_keys();
  wait_seconds_keeping_key(2);
  EXPECT_EQ(backend_.began_with_keys, std::vector<bool>{false});  // "x" came before it
  EXPECT_EQ(read_key(), "s");
  EXPECT_EQ(read_key(), "");
}

TEST_F(KeyQueueTest, KeysOfAScreenThatReadsNoneAreDropped) {
  const struct {
    const char* polls;  // m a mouse read, k a key read; Escape comes at the second poll
    bool escape_read;   // whether a key read finds it
  } cases[] = {
      {"mmmk", false},  // pressed on a mouse screen: the scan that opens next never sees it
      {"mmk", false},   // even when the scan opens right after the mouse read that brought it
      {"kmk", true},    // the title reads keys between its mouse reads
      {"kmmk", false},  // ... but only while it reads them
      {"kk", true},     // a scan's own key
  };
  for (const auto& c : cases) {
    key_queue().clear();
    backend_.next = {"", kKeyEscape};
    bool read = false;
    for (const char* poll = c.polls; *poll != 0; ++poll) {
      if (*poll == 'm') {
        read_mouse();
      } else {
        read = read_key() == kKeyEscape || read;
      }
    }
    EXPECT_EQ(read, c.escape_read) << c.polls;
  }
}

TEST_F(KeyQueueTest, TheBufferIsBounded) {
  KeyQueue queue;
  for (std::size_t i = 0; i < kKeyQueueCapacity; ++i) EXPECT_TRUE(queue.push("k"));
  EXPECT_FALSE(queue.push("lost"));
  EXPECT_EQ(queue.size(), kKeyQueueCapacity);
  EXPECT_EQ(queue.at(kKeyQueueCapacity - 1), "k");
}

}  // namespace
}  // namespace dh

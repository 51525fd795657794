// Keys in their PC forms, the window's own keys, and mouse presses seen by a read.
#include <gtest/gtest.h>

#include "toolkit/platform.h"
#include "toolkit/window/input.h"

namespace dh {
namespace {

TEST(WindowInputTest, KeysTakeThePcForms) {
  struct Case {
    KeyName key;
    bool alt, repeat;
    KeyDecision want;
  };
  const KeyDecision none{};
  const Case cases[] = {
      {KeyName::escape, false, false, {KeyAction::queue, "\x1b"}},
      {KeyName::enter, false, false, {KeyAction::queue, "\r"}},
      {KeyName::enter, false, true, {KeyAction::queue, "\r"}},  // the system's repeat is kept
      {KeyName::backspace, false, true, {KeyAction::queue, "\b"}},
      {KeyName::up, false, false, {KeyAction::queue, std::string("\0\x48", 2)}},
      {KeyName::left, false, false, {KeyAction::queue, std::string("\0\x4b", 2)}},
      {KeyName::right, false, true, {KeyAction::queue, std::string("\0\x4d", 2)}},
      {KeyName::tab, false, false, {KeyAction::queue, "\t"}},
      {KeyName::back_tab, false, true, {KeyAction::queue, std::string("\0\x0f", 2)}},
      {KeyName::down, true, false, {KeyAction::queue, std::string("\0\x50", 2)}},
      {KeyName::enter, true, false, {KeyAction::toggle_fullscreen, ""}},  // Alt+Enter
      {KeyName::enter, true, true, none},                                 // held: once only
      {KeyName::fullscreen, false, false, {KeyAction::toggle_fullscreen, ""}},
      {KeyName::fullscreen, false, true, none},
      {KeyName::help, false, false, {KeyAction::show_help, ""}},
      {KeyName::help, false, true, none},
      {KeyName::screenshot, false, false, {KeyAction::take_screenshot, ""}},
      {KeyName::screenshot, false, true, none},
      {KeyName::sound, false, false, {KeyAction::toggle_sound, ""}},
      {KeyName::sound, false, true, none},
      {KeyName::other, false, false, none},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decide_key(c.key, c.alt, c.repeat), c.want)
        << static_cast<int>(c.key) << " alt " << c.alt << " repeat " << c.repeat;
  }
  EXPECT_EQ(decide_key(KeyName::up, false, false).key, kKeyUp);
  EXPECT_EQ(decide_key(KeyName::down, false, false).key, kKeyDown);
}

TEST(WindowInputTest, TypedTextGivesOneKeyPerPrintableCharacter) {
  EXPECT_EQ(keys_from_text("a"), std::vector<std::string>{"a"});
  EXPECT_EQ(keys_from_text("A"), std::vector<std::string>{"A"});  // shift is in the text
  EXPECT_EQ(keys_from_text(" "), std::vector<std::string>{" "});
  EXPECT_EQ(keys_from_text("?!~"), (std::vector<std::string>{"?", "!", "~"}));
  EXPECT_TRUE(keys_from_text("\xc3\xa9").empty());  // é: not in the game's characters
  EXPECT_EQ(keys_from_text("\xe2\x82\xac"
                           "5"),
            std::vector<std::string>{"5"});
  EXPECT_TRUE(keys_from_text("\t\x7f").empty());
}

TEST(WindowInputTest, PressLetGoBeforeAReadIsStillSeenOnce) {
  ButtonLatch latch;
  EXPECT_FALSE(latch.read());
  latch.press();
  latch.release();
  EXPECT_TRUE(latch.read());
  EXPECT_FALSE(latch.read());

  latch.press();
  EXPECT_TRUE(latch.read());
  EXPECT_TRUE(latch.read());  // held
  latch.release();
  EXPECT_FALSE(latch.read());

  latch.press();
  latch.reset();
  EXPECT_FALSE(latch.read());
}

}  // namespace
}  // namespace dh

// Key conditions and the start direction read from the transition lists that the frame's poll of the keys fills.
#include <initializer_list>
#include <utility>

#include "data/flows/FlowEnums.h"
#include "data/flows/KeyCond.h"
#include "flow/conditions/KeyCondCheck.h"
#include "shell/InputDevices.h"

namespace inputtest {
namespace {

// Key condition lines: direction lines 0 to 9, then button lines 10 (no button) to 18.
constexpr int kLeft = 1, kRight = 2, kUp = 3, kAny = 9, kNoButton = 10, kButton1 = 11, kButton2 = 12;
// These are the settings of a line within a condition. A line that is given neither is not tested
// at all.
constexpr int kPress = 1, kRelease = 2;

// Keys are pressed through the platform layer and pass through the real poll, so these cases cover
// the key assignment too: Z arrives as button 1 and X as button 2.
class KeyCondCheckTest : public InputTest {
 protected:
  // One frame: the keys go to the given state, the poll reads them, the transitions are recorded.
  void Frame(std::initializer_list<std::pair<SDL_Scancode, bool>> keys) {
    // Only the listed keys change. A key left out keeps its state, so an empty list records one
    // more frame of whatever is held.
    for (const auto& [key, down] : keys) Key(key, down);
    Poll();
    Player().RecordTransitions();
  }
  // The line number is checked by at(), so one outside the condition's list throws.
  static cKeyCond Cond(int mode, std::initializer_list<std::pair<int, int>> lines) {
    cKeyCond cond;
    cond.m_cMatchMode = static_cast<std::int8_t>(mode);
    for (const auto& [line, setting] : lines)
      cond.m_vecKeyState.at(static_cast<std::size_t>(line)) = static_cast<std::int8_t>(setting);
    return cond;
  }
};

// Left and button 1 are down throughout. With no line tested, "all" holds and "any" does not;
// "one" wants exactly one line to hold, so left and button 1 together fail it. A mode outside the
// three known ones gives 0.
TEST_F(KeyCondCheckTest, ModesCountTheLinesThatHoldNow) {
  Frame({{SDL_SCANCODE_LEFT, true}, {SDL_SCANCODE_Z, true}});
  Frame({});  // a held key stays in its run
  struct Case {
    const char* name;
    int mode;
    // The list does not own its elements. They live as long as the cases array that is initialised
    // with them, so a Case copied to outlive that array would refer to dead storage.
    std::initializer_list<std::pair<int, int>> lines;
    int expected;
  };
  const Case cases[] = {
      {"all: no line tested", KEYJOIN_ALL, {}, 1},
      {"all: left and button 1 pressed", KEYJOIN_ALL, {{kLeft, kPress}, {kButton1, kPress}}, 1},
      {"all: right is not pressed", KEYJOIN_ALL, {{kLeft, kPress}, {kRight, kPress}}, 0},
      {"all: button 2 released", KEYJOIN_ALL, {{kLeft, kPress}, {kButton2, kRelease}}, 1},
      {"all: left is not released", KEYJOIN_ALL, {{kLeft, kRelease}}, 0},
      {"all: 'no button' is released while one is held", KEYJOIN_ALL, {{kNoButton, kRelease}}, 1},
      {"any: no line tested", KEYJOIN_ANY, {}, 0},
      {"any: one of two", KEYJOIN_ANY, {{kRight, kPress}, {kButton1, kPress}}, 1},
      {"any: none", KEYJOIN_ANY, {{kRight, kPress}, {kButton1, kRelease}}, 0},
      {"one: both hold", KEYJOIN_ONE, {{kLeft, kPress}, {kButton1, kPress}}, 0},
      {"one: one holds, one fails", KEYJOIN_ONE, {{kLeft, kPress}, {kUp, kPress}}, 1},
      {"one: none holds", KEYJOIN_ONE, {{kRight, kPress}}, 0},
      {"unknown mode", 3, {{kLeft, kPress}}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CheckKeyCondList(Player(), Cond(c.mode, c.lines)), c.expected) << c.name;
}

// Button 2 has a press run followed by a newer release run. Only the newer one is read, so the
// press one frame back no longer counts and the "no button" line is pressed.
TEST_F(KeyCondCheckTest, OnlyTheNewestRunCounts) {
  Frame({{SDL_SCANCODE_X, true}});
  Frame({{SDL_SCANCODE_X, false}});
  EXPECT_EQ(CheckKeyCondList(Player(), Cond(KEYJOIN_ALL, {{kButton2, kPress}})), 0) << "pressed a frame ago";
  EXPECT_EQ(CheckKeyCondList(Player(), Cond(KEYJOIN_ALL, {{kButton2, kRelease}})), 1);
  EXPECT_EQ(CheckKeyCondList(Player(), Cond(KEYJOIN_ALL, {{kNoButton, kPress}})), 1);
}

TEST_F(KeyCondCheckTest, DirectionIndexIsTheFirstHeldLine) {
  struct Case {
    const char* name;
    std::initializer_list<SDL_Scancode> keys;
    int expected;
  };
  const Case cases[] = {
      {"nothing held", {}, 0},
      {"left", {SDL_SCANCODE_LEFT}, 1},
      {"down", {SDL_SCANCODE_DOWN}, 4},
      {"up and left", {SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, 5},
      {"down and right", {SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, 8},
      {"left and right press the any-direction line only", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, kAny},
      {"three directions", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UP}, kAny},
  };
  for (const Case& c : cases) {
    // Keys stay down between cases unless released. The recorded history does carry over, which
    // does no harm because only the newest run is read.
    plat::ReleaseAllKeys();
    for (SDL_Scancode key : c.keys) Key(key, true);
    Poll();
    Player().RecordTransitions();
    EXPECT_EQ(GetInputDirIndex(Player()), c.expected) << c.name;
  }
}

TEST_F(KeyCondCheckTest, FreshRecordHoldsNoLine) {
  EXPECT_EQ(GetInputDirIndex(Player()), 0);
  EXPECT_EQ(CheckKeyCondList(Player(), Cond(KEYJOIN_ALL, {{0, kPress}})), 0) << "nothing recorded yet";
  EXPECT_EQ(CheckKeyCondList(Player(), Cond(KEYJOIN_ALL, {{kLeft, kRelease}, {kButton1, kRelease}})), 1);
}

}  // namespace
}  // namespace inputtest

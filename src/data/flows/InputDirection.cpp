// The direction code a held input direction stands for in a command's direction setting.
#include "data/flows/InputDirection.h"

#include <array>

namespace {

constexpr int kAnyDirection = 9;

constexpr std::array<MoveDir, 8> kHeldDirection = {DIR_LEFT,    DIR_RIGHT,     DIR_UP,       DIR_DOWN,
                                                   DIR_UP_LEFT, DIR_DOWN_LEFT, DIR_UP_RIGHT, DIR_DOWN_RIGHT};

// Replays keep the meaning "any direction" had when they were recorded.
int ReplayFrontFlag(int frontFlag, int replayVer) {
  if (replayVer == 0 || replayVer >= 780) return frontFlag;
  return replayVer <= 777 ? 1 : 0;
}

}  // namespace

MoveDir InputToDirection(int index, int frontFlag, int facing, int replayVer) {
  if (index >= 1 && index <= 8) return kHeldDirection[static_cast<std::size_t>(index - 1)];
  if (index == kAnyDirection && ReplayFrontFlag(frontFlag, replayVer)) return DIR_FRONT;
  // An index outside the table counts as no direction held.
  return facing != 0 ? DIR_RIGHT : DIR_LEFT;
}

// What a stage's build takes beyond its stage data: the seed, where a clear jump puts the hero and the status the play carries in.
#pragma once

#include <optional>
#include <vector>

// The HP and SP the play carries into the stage for one player; unset, the player's definition
// gives them.
struct CarriedStatus {
  std::optional<int> nHp;
  std::optional<int> nSp;
};

// A start cell of the hero other than the one the stage places him at (a clear jump's).
struct StartCell {
  int nCellX = 0;
  int nCellY = 0;
  int nFacing = 0;
};

struct cStageStart {
  int nSeed = 0;  // of the stage's random numbers
  std::optional<StartCell> jump;
  // Per player from the first; a player beyond the list keeps his definition's status.
  std::vector<CarriedStatus> vecCarried;
};

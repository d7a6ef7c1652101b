// The stage's state after every play step of a run, loop by loop (a loop begins where the stage is
// set up again), to put a replay's play-back beside its recording step by step.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/StageState.h"

class PlayTrace {
 public:
  using Loop = std::vector<StageState>;

  // After a frame: the stage's state is taken when a play step ran in it (its play-frame count
  // moved on); a count that went back means the stage was set up again and starts a new loop.
  // True when a state was taken.
  bool Take(const cStage& stage) {
    const int frames = stage.Clock().m_nPlayFrames;
    const bool setUpAgain = frames < m_nLastFrames;
    const bool stepped = frames > 0 && frames != m_nLastFrames;
    m_nLastFrames = frames;
    if (m_loops.empty() || (setUpAgain && !m_loops.back().empty())) m_loops.emplace_back();
    if (!stepped) return false;
    // The distance marks blink, and the objects count their frames, by the frames drawn, captions
    // included: a replay shows a caption of its own, so those counters are not the play's.
    m_loops.back().push_back(StageState(stage).Without("mark counter").Without("shown frame"));
    return true;
  }

  // The loops begun so far, the last one perhaps still running.
  const std::vector<Loop>& Loops() const { return m_loops; }

  // The first step at which the loop `played` differs from `recorded`, with the value that
  // differs, or "" when every step of both is the same.
  static std::string FirstDifference(const Loop& recorded, const Loop& played) {
    for (std::size_t step = 0; step < recorded.size() && step < played.size(); ++step) {
      const std::string difference = recorded[step].FirstDifference(played[step]);
      if (!difference.empty()) return "play step " + std::to_string(step + 1) + ": " + difference;
    }
    if (recorded.size() != played.size())
      return std::to_string(recorded.size()) + " play steps recorded, " + std::to_string(played.size()) + " played";
    return "";
  }

 private:
  std::vector<Loop> m_loops;
  int m_nLastFrames = 0;
};

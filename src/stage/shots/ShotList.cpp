// The live shot list and its lists by group, kept in step.
#include "stage/shots/ShotList.h"

#include <algorithm>

#include "shell/Checked.h"
#include "stage/Stage.h"
#include "stage/shots/Shot.h"

// Keeps the stage's shot list and its per-group pointer lists in step, filing each shot under its
// m_EdShot.m_cGroup.
cShot& cShotList::Add(const cShot& shot) {
  cShot& added = m_Stage.Shots().Append(shot);
  added.m_lpStage = &m_Stage;
  CheckedAt(m_Stage.ShotsByGroup(), added.m_EdShot.m_cGroup).push_back(&added);
  return added;
}

void cShotList::Remove(cShot& shot) {
  // The group must be unchanged since Add, or the search misses and the old list keeps the
  // pointer.
  ShotGroup& group = CheckedAt(m_Stage.ShotsByGroup(), shot.m_EdShot.m_cGroup);
  if (const auto it = std::find(group.begin(), group.end(), &shot); it != group.end()) group.erase(it);
  shot.ReleaseRefs();
  m_Stage.Shots().Remove(shot);
}

void cShotList::Clear() {
  // Pointers go first, so none outlives its shot.
  for (ShotGroup& group : m_Stage.ShotsByGroup()) group.clear();
  m_Stage.Shots().Clear();
}

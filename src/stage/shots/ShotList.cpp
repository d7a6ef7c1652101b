// The live shot list and its lists by group, kept in step.
#include "stage/shots/ShotList.h"

#include <algorithm>

#include "shell/Checked.h"
#include "stage/PlayScene.h"
#include "stage/shots/Shot.h"

cShot& cShotList::Add(const cShot& shot) {
  cShot& added = m_Scene.Shots().Append(shot);
  added.m_lpStage = &m_Scene;
  CheckedAt(m_Scene.ShotsByGroup(), added.m_EdShot.m_cGroup).push_back(&added);
  return added;
}

void cShotList::Remove(cShot& shot) {
  ShotGroup& group = CheckedAt(m_Scene.ShotsByGroup(), shot.m_EdShot.m_cGroup);
  if (const auto it = std::find(group.begin(), group.end(), &shot); it != group.end()) group.erase(it);
  shot.ReleaseRefs();
  m_Scene.Shots().Remove(shot);
}

void cShotList::Clear() {
  for (ShotGroup& group : m_Scene.ShotsByGroup()) group.clear();
  m_Scene.Shots().Clear();
}

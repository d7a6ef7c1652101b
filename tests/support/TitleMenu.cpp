// Choosing a title entry with keys in a whole game run.
#include "support/TitleMenu.h"

#include <SDL.h>

#include <algorithm>

#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "support/GameRun.h"

namespace {

// Null while there is no title scene, since the cast of a null pointer is null too; callers check
// before use.
cTitleScene* TitleShown() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }

}  // namespace

bool ChooseTitleEntry(GameRun& run, int entry) {
  if (!run.RunUntil([] { return TitleShown() && TitleShown()->m_nPhase == 1; })) return false;
  const cTitleScene* title = TitleShown();
  const int* end = title->m_anEntry + title->m_nEntryCount;
  // An entry that is not listed makes find return the end, so the row equals the entry count and
  // is refused below.
  const int row = static_cast<int>(std::find(title->m_anEntry, end, entry) - title->m_anEntry);
  if (row >= title->m_nEntryCount) return false;
  // The guard ends the loop if the cursor never reaches the row.
  for (int guard = 0; g_MenuCursor.Cur().nRow != row && guard < TITLE_ENTRY_COUNT; ++guard) run.Tap(SDL_SCANCODE_DOWN);
  if (g_MenuCursor.Cur().nRow != row) return false;
  run.Tap(SDL_SCANCODE_Z);
  return true;
}

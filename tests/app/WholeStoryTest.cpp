// The sample's whole story played with keys alone, as a person plays it at 60 frames a second:
// from the title a new game in slot 01, along the world map's road to each of its three stages,
// every stage cleared by a fixed script of held, pressed and released keys, the map and the saved
// slot checked after each clear, and at the road's end the story taken up again from its slot. No
// enemy is removed, no hero moved, nothing written: the test looks at what the game holds only to
// check it, never to choose a key. On the sample and on a copy at the kit's defaults.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "StoryRun.h"
#include "data/paths/ProjectPaths.h"
#include "data/records/WorldMapData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "data/user/StorySlot.h"
#include "scene/MapMenuScene.h"
#include "scene/MenuCursor.h"
#include "scene/SceneManager.h"
#include "scene/TitleScene.h"
#include "scene/WorldMapScene.h"
#include "scene/play/StageScene.h"
#include "stage/Stage.h"
#include "stage/objects/chara/Player.h"
#include "support/GameKeys.h"
#include "support/GameRun.h"
#include "support/PlaySessionReset.h"
#include "support/StageRun.h"

namespace wholestory {
namespace {

using namespace storyrun;

constexpr int kUp = SDL_SCANCODE_UP, kDown = SDL_SCANCODE_DOWN;
constexpr int kJump = kButton1, kDecide = kButton1, kMenu = kButton2, kShot = kButton3;
// A quick press: a tenth of a second down, as long up again.
constexpr int kPressFrames = 6;
// Shots fired while walking: the button down for two frames of every twelve.
constexpr int kShotFrames = 2, kShotEvery = 12;

// One line of the script: `keys` held together for `frames` frames, with the shot button tapped
// besides every `every` frames, then everything let go for `rest` frames; and what a person sees
// once it has been done, which the test checks.
struct Step {
  const char* what;
  std::vector<int> keys;
  int frames = 0;
  int rest = 0;
  int every = 0;
  const char* seen = nullptr;
  bool (*sees)() = nullptr;

  Step Sees(const char* sight, bool (*check)()) const {
    Step step = *this;
    step.seen = sight;
    step.sees = check;
    return step;
  }
};

Step Hold(const char* what, std::vector<int> keys, int frames) { return {what, std::move(keys), frames}; }
Step Press(const char* what, int key) { return {what, {key}, kPressFrames, kPressFrames}; }
Step Wait(const char* what, int frames) { return {what, {}, 0, frames}; }
Step Shooting(const char* what, int frames) { return {what, {kRight}, frames, 0, kShotEvery}; }

// A part of the story and its script.
struct Leg {
  const char* name;
  std::vector<Step> steps;
};

cTitleScene* TitleNow() { return dynamic_cast<cTitleScene*>(g_SceneManager.GetScene(SCENE_TITLE)); }
cMapMenuScene* MenuNow() { return dynamic_cast<cMapMenuScene*>(g_SceneManager.GetScene(SCENE_MAPMENU)); }
bool TitleTakesKeys() { return TitleNow() && TitleNow()->m_nPhase == 1; }
bool Asked() { return MapNow() && MapNow()->m_nPhase == kQuestionPhase; }
bool StageBegun() { return PlayNow() != nullptr; }
bool Cleared() { return PlayNow() && PlayNow()->m_nPhase == PLAYPHASE_RESULT; }
// The menu's cursor on the row of `entry`.
template <class Scene>
bool CursorOn(const Scene* scene, int entry) {
  if (!scene) return false;
  const int* end = scene->m_anEntry + scene->m_nEntryCount;
  return std::find(scene->m_anEntry, end, entry) - scene->m_anEntry == g_MenuCursor.Cur().nRow;
}

const Leg kTitleToMap = {"title to map",
                         {
                             Wait("the title fades in", 30).Sees("the title's menu", TitleTakesKeys),
                             Press("new game, the first entry", kDecide),
                             Wait("the save slots show", 30),
                             Press("slot 01, the first", kDecide),
                             Wait("the map fades in", 30).Sees("the map", MapTakesKeys),
                         }};

// The first stage on the road east of the start is asked for at once.
const Leg kMapToStage1 = {"map to stage 1",
                          {
                              Press("east", kRight),
                              Press("east", kRight),
                              Press("east", kRight),
                              Press("east onto stage 1", kRight),
                              Wait("the question", 20).Sees("the question", Asked),
                              Press("up to the challenge", kUp),
                              Press("take it", kDecide).Sees("the stage", StageBegun),
                          }};

// Shooting ahead clears the way, the walker behind the brick step let turn first; the sign read;
// the lift over the pit waited for on the crate before it; the bomb and the goal past it.
const Leg kStage1 = {"stage 1",
                     {
                         Wait("the stage fades in with its captions", 180),
                         Hold("walk up to the brick step", {kRight}, 30),
                         Wait("let the walker behind it turn back", 140),
                         Hold("jump over the step", {kRight, kJump}, 20),
                         Shooting("walk on past the gap's bridge and the feather, shooting ahead", 300),
                         Wait("the sign speaks", 10),
                         Press("read on", kDecide),
                         Wait("the sign says more", 10),
                         Press("done reading", kDecide),
                         Hold("walk on toward the crate", {kRight}, 16),
                         Wait("stop short of it", 10),
                         Hold("jump onto the crate", {kRight, kJump}, 19),
                         Wait("wait on the crate for the lift to come back", 340),
                         Hold("step onto the lift", {kRight}, 8),
                         Wait("ride over the pit", 220),
                         Hold("step off past the bomb", {kRight}, 60),
                         Wait("the bomb goes off", 40),
                         Hold("walk into the goal", {kRight}, 20).Sees("the stage cleared", Cleared),
                         Wait("read the result", 60),
                         Press("back to the map", kDecide),
                         Wait("the map fades in", 30).Sees("the map", MapTakesKeys),
                     }};

// Along the road to its bend, down to its second stretch and east to stage 2, which may be walked
// over: button 1 asks for it.
const Leg kMapToStage2 = {"map to stage 2",
                          {
                              Press("east", kRight),
                              Press("east", kRight),
                              Press("east to the bend", kRight),
                              Press("south", kDown),
                              Press("south", kDown),
                              Press("south", kDown),
                              Press("east", kRight),
                              Press("east", kRight),
                              Press("east onto stage 2", kRight),
                              Press("ask for it", kDecide),
                              Wait("the question", 20).Sees("the question", Asked),
                              Press("up to the challenge", kUp),
                              Press("take it", kDecide).Sees("the stage", StageBegun),
                          }};

// The narrator first; then a jump over each of the three gaps, shooting ahead between them.
const Leg kStage2 = {"stage 2",
                     {
                         Wait("the narrator speaks", 30),
                         Press("the narrator: the goal", kDecide),
                         Wait("the narrator's second message", 20),
                         Press("the narrator: the keys", kDecide),
                         Wait("the stage fades in with its captions", 180),
                         Shooting("walk on past the guard, shooting ahead", 140),
                         Hold("jump over the first gap", {kRight, kJump}, 20),
                         Shooting("walk on, shooting ahead", 160),
                         Hold("jump over the second gap", {kRight, kJump}, 20),
                         Shooting("walk on, shooting ahead", 160),
                         Hold("jump over the third gap", {kRight, kJump}, 20),
                         Shooting("walk on to the goal", 120).Sees("the stage cleared", Cleared),
                         Wait("read the result", 60),
                         Press("back to the map", kDecide),
                         Wait("the map fades in", 30).Sees("the map", MapTakesKeys),
                     }};

// The end of the road, east of stage 2: stage 3 asks for stage 2's clear and a total score, and
// is asked for at once.
const Leg kMapToStage3 = {"map to stage 3",
                          {
                              Press("east", kRight),
                              Press("east", kRight),
                              Press("east", kRight),
                              Press("east onto stage 3", kRight),
                              Wait("the question", 20).Sees("the question", Asked),
                              Press("up to the challenge", kUp),
                              Press("take it", kDecide).Sees("the stage", StageBegun),
                          }};

// Six gaps twelve cells apart, the last three under low platforms that a full jump would bump
// into: hops there. Shooting ahead between them.
const Leg kStage3 = {"stage 3",
                     {
                         Wait("the stage fades in with its captions", 180),
                         Shooting("walk on, shooting ahead", 88),
                         Hold("jump over the first gap", {kRight, kJump}, 20),
                         Shooting("walk on, shooting ahead", 108),
                         Hold("jump over the second gap", {kRight, kJump}, 20),
                         Shooting("walk on, shooting ahead", 108),
                         Hold("jump over the third gap", {kRight, kJump}, 20),
                         Shooting("walk on, shooting ahead", 108),
                         Hold("walk on under the low platform", {kRight}, 8),
                         Hold("hop over the fourth gap under it", {kRight, kJump}, 3),
                         Hold("land", {kRight}, 15),
                         Shooting("walk on, shooting ahead", 109),
                         Hold("hop over the fifth gap under the next platform", {kRight, kJump}, 3),
                         Hold("land", {kRight}, 15),
                         Shooting("walk on, shooting ahead", 110),
                         Hold("hop over the sixth gap", {kRight, kJump}, 3),
                         Hold("land", {kRight}, 15),
                         Shooting("walk on to the goal", 80).Sees("the stage cleared", Cleared),
                         Wait("read the result", 60),
                         Press("back to the map", kDecide),
                         Wait("the map fades in", 30).Sees("the map", MapTakesKeys),
                     }};

// The road ends at stage 3 and the story with it: a cleared stage without the replay flag is not
// offered again.
const Leg kRoadsEnd = {"the road's end",
                       {
                           Press("button 1 on stage 3", kDecide).Sees("the map, asking nothing", MapTakesKeys),
                       }};

// The game left from the map's menu and taken up again from its slot.
const Leg kTakenUpAgain = {
    "the story taken up again",
    {
        Press("the map's menu", kMenu),
        Wait("it fades in", 30),
        Press("down", kDown),
        Press("down", kDown),
        Press("down to the title", kDown)
            .Sees("the cursor on the way to the title", [] { return CursorOn(MenuNow(), MAPMENU_TITLE); }),
        Press("choose it", kDecide),
        Press("up to leaving", kUp),
        Press("leave", kDecide),
        Wait("the title fades in", 30).Sees("the title's menu", TitleTakesKeys),
        Press("down to continue", kDown)
            .Sees("the cursor on continue", [] { return CursorOn(TitleNow(), TITLE_CONTINUE); }),
        Press("continue", kDecide),
        Wait("the save slots show", 30),
        Press("slot 01", kDecide),
        Wait("the map fades in", 30).Sees("the map", MapTakesKeys),
    }};

// Plays the script, frame by frame, as a person who sees the screen but not inside the game.
class Story {
 public:
  explicit Story(GameRun& run) : m_run(run), m_nBoxes(run.Boxes().size()) {}

  // A hero who dies, a box that appears or a sight that does not come ends the story there.
  testing::AssertionResult Play(const Leg& leg) {
    for (const Step& step : leg.steps) {
      for (int key : step.keys) GameRun::Hold(key);
      for (int f = 0; f < step.frames; ++f) {
        if (step.every) (f % step.every < kShotFrames ? GameRun::Hold : GameRun::Release)(kShot);
        if (testing::AssertionResult fault = Frame(leg, step); !fault) return fault;
      }
      for (int key : step.keys) GameRun::Release(key);
      if (step.every) GameRun::Release(kShot);
      for (int f = 0; f < step.rest; ++f)
        if (testing::AssertionResult fault = Frame(leg, step); !fault) return fault;
      if (step.sees && !step.sees())
        return testing::AssertionFailure() << Where(leg, step) << ": " << step.seen << " should show by now";
    }
    return testing::AssertionSuccess();
  }

 private:
  testing::AssertionResult Frame(const Leg& leg, const Step& step) {
    m_run.Frames(1);
    ++m_nFrame;
    if (m_run.Boxes().size() > m_nBoxes)
      return testing::AssertionFailure() << Where(leg, step) << ": a box: " << m_run.Boxes().back();
    const cStageScene* play = PlayNow();
    const cPlayer* hero = play ? play->m_Stage.Hero() : nullptr;
    if (hero && hero->m_bDead)
      return testing::AssertionFailure() << Where(leg, step) << ": the hero died "
                                         << std::lround(hero->m_dX / kCell - kMargin) << " cells into the stage";
    return testing::AssertionSuccess();
  }

  std::string Where(const Leg& leg, const Step& step) const {
    return std::string(leg.name) + ", step \"" + step.what + "\", frame " + std::to_string(m_nFrame);
  }

  static constexpr double kCell = 32, kMargin = 10;  // the stage's margin of cells left of its map
  GameRun& m_run;
  std::size_t m_nBoxes;
  int m_nFrame = 0;
};

// Once stage k (from 1) is cleared and the map back: the hero on its node, its flag set, the next
// node open, and slot 01 auto-saved with both.
testing::AssertionResult ClearedAndSaved(int k) {
  const cWorldNode& node = g_WorldMap.m_vecNode.at(static_cast<std::size_t>(k - 1));
  const MENUCURSORSTATE& hero = g_MenuCursor.Cur();
  if (hero.nCol != node.m_nX || hero.nRow != node.m_nY)
    return testing::AssertionFailure() << "the hero stands at " << hero.nCol << "," << hero.nRow << ", not on stage "
                                       << k;
  if (GameSession().m_PlayData.m_MapProgress.at(static_cast<std::size_t>(k)) != 1)
    return testing::AssertionFailure() << "stage " << k << " not marked cleared";
  if (k < static_cast<int>(g_WorldMap.m_vecNode.size())) {
    const cStageEntry* next = cWorldMapScene::FindAvailableEntry(&g_WorldMap.m_vecNode.at(static_cast<std::size_t>(k)),
                                                                 GameSession().m_PlayData);
    if (!next || next->m_nKind != STAGEENTRY_STAGE)
      return testing::AssertionFailure() << "stage " << k + 1 << " closed";
  }
  cSaveData slot;
  if (!slot.LoadFromFile(MakeStorySlotPath(0).c_str())) return testing::AssertionFailure() << "slot 01 unreadable";
  if (slot.m_MapProgress.at(static_cast<std::size_t>(k)) != 1 || slot.m_nMapX != node.m_nX || slot.m_nMapY != node.m_nY)
    return testing::AssertionFailure() << "slot 01 not saved after stage " << k;
  return testing::AssertionSuccess();
}

struct Copy {
  const char* name;
  bool kitDefaults;
};

void PrintTo(const Copy& copy, std::ostream* os) { *os << copy.name; }

class WholeStory : public ::testing::TestWithParam<Copy> {};

TEST_P(WholeStory, ANewcomersKeysClearEveryStageFromTheTitle) {
  GameRun run([kitDefaults = GetParam().kitDefaults] {
    if (!kitDefaults) return;
    ASSERT_TRUE(LeaveAtKitDefaults());
  });
  ASSERT_TRUE(run.Started()) << run.Log();
  Story story(run);
  ASSERT_TRUE(story.Play(kTitleToMap));
  const struct {
    const Leg& way;
    const Leg& stage;
  } stages[] = {{kMapToStage1, kStage1}, {kMapToStage2, kStage2}, {kMapToStage3, kStage3}};
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(story.Play(stages[k - 1].way));
    ASSERT_TRUE(story.Play(stages[k - 1].stage));
    ASSERT_TRUE(ClearedAndSaved(k));
  }
  ASSERT_TRUE(story.Play(kRoadsEnd));
  // The kit's default map menu offers nothing but its save: its way out is the window's close.
  if (GetParam().kitDefaults) return;
  ASSERT_TRUE(story.Play(kTakenUpAgain));
  const cWorldNode& last = g_WorldMap.m_vecNode.back();
  EXPECT_EQ(g_MenuCursor.Cur().nCol, last.m_nX);
  EXPECT_EQ(g_MenuCursor.Cur().nRow, last.m_nY);
  for (int k = 1; k <= 3; ++k)
    EXPECT_EQ(GameSession().m_PlayData.m_MapProgress.at(static_cast<std::size_t>(k)), 1) << k;
}

INSTANTIATE_TEST_SUITE_P(Copies, WholeStory, ::testing::Values(Copy{"TheSample", false}, Copy{"KitDefaults", true}),
                         [](const ::testing::TestParamInfo<Copy>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wholestory

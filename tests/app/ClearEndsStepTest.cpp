// A clear that a character's flow asks for in the middle of a logic step, with the game's switch that lets a clear end the step at once off and on: what moved before it stays moved, and a character or a shot later in the step hurts or kills the hero only with the switch off.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "app/StageRunFixture.h"
#include "data/system/SystemData.h"
#include "stage/objects/chara/Player.h"
#include "stage/shots/ShotList.h"

namespace clearendsstep {
namespace {

constexpr int kLongTenths = 1000;  // longer than the play here
constexpr int kMoverSpeed = 50;    // tenths of a pixel a frame
constexpr int kKillingPower = 999;

// The placed characters, in list order: one that walks ahead, the goal that clears the stage
// with its first update, and whatever touches the hero.
enum : std::size_t { MOVER, GOAL, TOUCHER, PLACED };

enum Harm { HARM_BODY, HARM_SHOT };

// "ステージクリア" to the next stage.
cFlowCmd StageClear() {
  cFlowCmd cmd = FlowCommand(CMD_STAGE_CLEAR, 0);
  cmd.m_vecParam.assign(9, 0);
  return cmd;
}

// The sample's first stage, one logic step a frame, with only the hero and three characters of a
// walker's kind, each acting wherever it is and all of one group other than the hero's: the mover
// and the goal away from the hero, and the toucher, which walks slowly (so that it shows whether
// it was updated), on the hero with a body of `power`, or away from it too when `power` is 0.
void PlaceThree(cStageData& stage, int power) {
  stage.m_nHitLevel = 1;
  const cCharaData* walker = FirstPlacedWalker(stage);
  const int heroIndex = stage.FindHeroIndex();
  if (!walker || heroIndex < 0) return;
  const cCharaData kind = *walker;
  const cCharaData hero = stage.m_vecChara[static_cast<std::size_t>(heroIndex)];
  std::erase_if(stage.m_vecChara, [](const cCharaData& c) { return c.m_cOperatedBy != 0; });
  std::vector<cCharaData> placed(PLACED, kind);
  for (cCharaData& c : placed) {
    c.m_cActivityRange = 3;
    c.m_nBodyPower = 0;
    c.m_cBodyImpact = 0;
    c.m_cProbeKind = static_cast<std::int8_t>((hero.m_cProbeKind + 1) % cStage::kGroups);
    c.m_sCellX = static_cast<std::int16_t>(hero.m_sCellX + 6);
    c.m_sCellY = hero.m_sCellY;
  }
  placed[MOVER].m_vecFlow = {AlwaysFlow({StraightMove(DIR_RIGHT, kMoverSpeed, kLongTenths)})};
  placed[GOAL].m_vecFlow = {AlwaysFlow({StageClear()})};
  placed[TOUCHER].m_vecFlow = {AlwaysFlow({StraightMove(DIR_RIGHT, 1, kLongTenths)})};
  placed[TOUCHER].m_nBodyPower = power;
  if (power != 0) placed[TOUCHER].m_sCellX = hero.m_sCellX;
  stage.m_vecChara.insert(stage.m_vecChara.end(), placed.begin(), placed.end());
}

// A still shot over the whole stage, of the placed characters' group, that takes `power` from the hero.
void FireAtTheHero(cStage& stage, int power) {
  cPlayer& hero = *stage.Hero();
  cShot shot;
  shot.m_bIsShot = 1;
  shot.m_bFly = 1;  // without speed it holds still
  shot.m_EdShot.m_cGroup = static_cast<std::int8_t>((hero.m_nBlockKind + 1) % cStage::kGroups);
  shot.m_EdShot.m_nPower = power;
  shot.m_rcHit = {0, 0, 1e6, 1e6};
  shot.m_dX = hero.m_dX;
  shot.m_dY = hero.m_dY;
  shot.m_dRight = hero.m_dRight;
  shot.m_dBottom = hero.m_dBottom;
  cShotList(stage).Add(shot);
}

class ClearEndsStep : public StageRunTest {
 protected:
  long Heard(int sound) const { return std::count(run->SoundsPlayed().begin(), run->SoundsPlayed().end(), sound); }
  // The placed characters in list order.
  std::vector<cChara*> Placed() const {
    std::vector<cChara*> found;
    for (cChara& c : Stage().Charas()) found.push_back(&c);
    return found;
  }
};

TEST_F(ClearEndsStep, AClearEndsTheStepAtOnceOnlyWithTheSwitchOn) {
  const struct Case {
    const char* name;
    Harm harm;
    int power;
    int stops;  // the system data's switch
    // After the step: the hero's HP lost, its death sound, and the result shown.
    bool hurt, deathSound, result;
  } cases[] = {
      {"a later body kills, switch off", HARM_BODY, kKillingPower, 0, true, true, true},
      {"a later body kills, switch on", HARM_BODY, kKillingPower, 1, false, false, true},
      {"a shot hurts, switch off", HARM_SHOT, 1, 0, true, false, false},
      {"a shot hurts, switch on", HARM_SHOT, 1, 1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int bodyPower = c.harm == HARM_BODY ? c.power : 0;
    run.reset();  // one game at a time
    ASSERT_NO_FATAL_FAILURE(Start([bodyPower](cStageData& stage) { PlaceThree(stage, bodyPower); }));
    ASSERT_EQ(Steps(), 1);
    g_SystemData.m_bClearStopsStep = c.stops;
    const std::vector<cChara*> placed = Placed();
    ASSERT_EQ(placed.size(), static_cast<std::size_t>(PLACED));
    if (c.harm == HARM_SHOT) FireAtTheHero(Stage(), c.power);
    cPlayer& hero = run->Hero();
    const int hp = hero.m_nHp;
    const double moverX = placed[MOVER]->m_dX;

    run->Frames(1);
    EXPECT_GT(placed[MOVER]->m_dX, moverX) << "what moved before the clear stays moved";
    EXPECT_EQ(placed[TOUCHER]->m_vecFlowRun.at(0).m_bRunning, c.stops ? 0 : 1) << "the toucher updated";
    EXPECT_EQ(hero.m_nHp < hp, c.hurt);
    EXPECT_EQ(Heard(SE_HERO_DIES), c.deathSound ? 1 : 0);
    EXPECT_EQ(run->Phase() == PLAYPHASE_RESULT, c.result);
    if (!c.result) {
      // As ever: the clear comes with the hero's part of the next step.
      run->Frames(1);
      EXPECT_EQ(run->Phase(), PLAYPHASE_RESULT);
    }
  }
}

}  // namespace
}  // namespace clearendsstep

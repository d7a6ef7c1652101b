// Firing: volleys of clones with their steps, the set-up of each shot (facing, hit box, velocity, acceleration, lifetime, flight distance), references, serials, groups, summons and the sword's absence.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "FireStage.h"
#include "data/records/Database.h"
#include "data/records/PaletteData.h"
#include "shell/Report.h"
#include "stage/map/MapBlocks.h"
#include "stage/objects/Item.h"
#include "support/ScratchDir.h"

namespace {

using firetest::FireStage;

// Fires records through the shot and summon functions and checks every value the resulting objects
// receive. Most tests fill the shared record, place a shooter, call Fire and read the outcome from
// Shots, while others bypass the formations and set up a single shot through Made. Expected
// numbers follow one pattern: record speeds count tenths of a pixel per frame, and are divided by
// the steps per frame given to Physics. The tests replace global palettes and sword types, so the
// fixture keeps copies and puts them back.
class ShotFire : public FireStage {
 protected:
  // The copies are taken after the base set-up and before a test body or a derived fixture can
  // replace the tables.
  void SetUp() override {
    FireStage::SetUp();
    m_SavedChara = g_CommonPalette.m_vecChara;
    m_SavedItem = g_CommonPalette.m_vecItem;
    m_SavedBlock = g_CommonPalette.m_vecBlock;
    m_SavedSwordType = g_Database.m_vecSwordType;
    record.m_cFormation = kExplosion;  // one object at the shooter's centre per volley
  }
  // Runs in the reverse order of SetUp: the references of the shot go first, while its shooter
  // still exists, and the base tears the stage down last.
  void TearDown() override {
    made.ReleaseRefs();  // its shooter goes with the characters
    g_Database.m_vecSwordType = m_SavedSwordType;
    g_CommonPalette.m_vecChara = m_SavedChara;
    g_CommonPalette.m_vecItem = m_SavedItem;
    g_CommonPalette.m_vecBlock = m_SavedBlock;
    FireStage::TearDown();
  }

  // A shot set up directly, by a computer-operated shooter at (500, 84).
  cShot& Made(const ShotSpawn& spawn, int commandType = CMD_SHOT) {
    // A test that needs a special shooter places it first; otherwise the first call makes one and
    // later calls reuse it.
    if (!shooter) Shooter(500, 84);
    made.SetFromEdShot(7, *shooter, commandType, record, spawn);
    return made;
  }

  // One object serves every call of Made, so a reference returned earlier shows the values of the
  // latest set-up.
  cShot made;

 private:
  std::vector<cCharaData> m_SavedChara;
  std::vector<cItemData> m_SavedItem;
  std::vector<cBlockData> m_SavedBlock;
  std::vector<cSwordTypeData> m_SavedSwordType;
};

TEST_F(ShotFire, EveryCloneFiresAVolleyWithItsOwnSteps) {
  // 0 clones still means one volley, the original, so the count expected is clones + 1.
  for (const int clones : {0, 20}) {
    list.Clear();
    Physics(1.0, 2);
    Shooter(500, 84);
    record.m_cCloneNum = static_cast<std::int8_t>(clones);
    record.m_sSpeed = 20;
    record.m_sSpeedStep = 5;
    record.m_sAngle = 10;
    record.m_sAngleStep = 3;
    record.m_bRange = 1;
    record.m_sRange = 4;
    record.m_sRangeStep = 1;
    record.m_bLifetime = 1;
    record.m_sLifetime = 10;
    record.m_sLifetimeStep = 2;
    record.m_sOffsetX = 2;
    record.m_sOffsetXStep = 3;
    record.m_sOffsetY = -1;
    record.m_sOffsetYStep = 1;
    Fire();
    const std::vector<cShot*> shots = Shots();
    ASSERT_EQ(shots.size(), static_cast<std::size_t>(clones + 1));
    // 20 x 0.1 = 2 pixels per frame, growing by 5 x 0.1 for each clone. For clone 1 that is 2.5 at
    // 13 degrees, starting at (513, 92), with a lifetime of (10 + 2) x 6 x 2 = 144 steps.
    double speed = 2.0;
    for (int i = 0; i <= clones; ++i) {
      const cShot& shot = *shots[static_cast<std::size_t>(i)];
      const double rad = (10 + 3 * i) * kDeg;
      EXPECT_EQ(shot.m_sClone, i);
      EXPECT_DOUBLE_EQ(shot.m_dVelX, -speed * std::cos(rad) / 2) << i;
      EXPECT_DOUBLE_EQ(shot.m_dVelY, -speed * std::sin(rad) / 2) << i;
      EXPECT_EQ(shot.m_dX, 516 - 8 + 2 + 3 * i) << i;
      EXPECT_EQ(shot.m_dY, 100 - 8 - 1 + i) << i;
      EXPECT_EQ(shot.m_nLifeSteps, (10 + 2 * i) * 6 * 2) << i;
      // The range counts half blocks of 16 pixels, less the shot's own width. Clone 1 has 5 x 16 -
      // 16 = 64 pixels at 1.25 per step, 51.2, cut to 51 steps.
      const int d = (4 + i) * 16 - 16;
      EXPECT_EQ(shot.m_nRangeSteps, static_cast<int>(d / (speed / 2))) << i;
      speed += 0.5;
    }
  }
}

TEST_F(ShotFire, AMirroredAngleTurnsForAShooterFacingRight) {
  record.m_bMirrorAngle = 1;
  record.m_sAngle = 30;
  // A shooter facing right gets 360 - 30 = 330, and one facing left keeps the 30 of the record.
  for (const auto& [facing, angle] : {std::pair{1, 330.0}, std::pair{0, 30.0}}) {
    list.Clear();
    Shooter(500, 84, facing);
    Fire();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_NEAR(AngleOf(*Shots()[0]), angle, 1e-9) << facing;
  }
}

TEST_F(ShotFire, AShotFacesAlongItsHorizontalVelocityAndKeepsTheShootersFacingWithoutOne) {
  // Up and down have no horizontal part, so the shooter's facing stays. Left and right are paired
  // with a shooter facing the other way, to show that the velocity wins.
  struct Case {
    int dirKind, shooterFacing, facing;
  } cases[] = {
      {DIR_UP, 1, 1}, {DIR_UP, 0, 0}, {DIR_DOWN, 1, 1}, {DIR_LEFT, 1, 0}, {DIR_RIGHT, 0, 1},
  };
  record.m_cFormation = kStraightA;
  for (const Case& c : cases) {
    list.Clear();
    Shooter(500, 84, c.shooterFacing);
    record.m_cDirKind = static_cast<std::int8_t>(c.dirKind);
    Fire();
    ASSERT_EQ(Shots().size(), 1u);
    EXPECT_EQ(Shots()[0]->m_nDir, c.facing) << c.dirKind << " " << c.shooterFacing;
  }
}

// Two half blocks with a 32-pixel shot leave no distance: the shot lasts one frame of steps,
// moving when a frame's travel fits in its width and standing still otherwise.
TEST_F(ShotFire, AFlightDistanceNoLongerThanTheShotLastsOneFrame) {
  Physics(1.0, 2);
  record.m_cScale = 2;
  record.m_bRange = 1;
  record.m_sRange = 2;
  // The distance is 2 x 16 - 32 = 0 for both speeds. Speed 10 travels 1 pixel per frame, within
  // the width of 32, and keeps its 0.5 per step; speed 400 travels 40 and is stopped.
  for (const auto& [speed, velX] : {std::pair{10, -0.5}, std::pair{400, 0.0}}) {
    list.Clear();
    Shooter(500, 84);
    record.m_sSpeed = static_cast<std::int16_t>(speed);
    Fire();
    ASSERT_EQ(Shots().size(), 1u);
    const cShot& shot = *Shots()[0];
    EXPECT_EQ(shot.m_nWidth, 32);
    EXPECT_EQ(shot.m_nRangeSteps, 2) << speed;
    EXPECT_DOUBLE_EQ(shot.m_dVelX, velX) << speed;
  }
}

TEST_F(ShotFire, AShotWithoutVelocityStaysStillAndHugeStepCountsSaturate) {
  Physics(1.0, 2);
  record.m_bRange = 1;
  // The distances are 2 x 16 - 16 = 16 and 3 x 16 - 16 = 32 pixels, both short of the 40 travelled
  // in a frame, so each shot gets the two steps of one frame.
  for (const int range : {2, 3}) {
    ShotSpawn spawn;
    spawn.m_dSpeed = 40;  // one frame's travel passes the distance
    spawn.m_nRange = range;
    const cShot& shot = Made(spawn);
    EXPECT_EQ(shot.m_nRangeSteps, 2) << range;
    EXPECT_EQ(shot.m_dVelX, 0.0) << range;
    EXPECT_EQ(shot.m_dVelY, 0.0) << range;
  }
  ShotSpawn crawl;
  // 144 pixels at this speed need far more steps than an int can hold. Converting such a double to
  // int is undefined in C++, so the count has to be capped before the conversion.
  crawl.m_dSpeed = 1e-300;
  crawl.m_dVX = -1e-300;
  crawl.m_nRange = 10;
  EXPECT_EQ(Made(crawl).m_nRangeSteps, INT_MAX);
}

TEST_F(ShotFire, SetUpTakesGroupHitBoxScaleAnimationAndAcceleration) {
  Physics(1.0, 2);
  Data().m_nCharaBox2W = 10;
  Data().m_nCharaBox2H = 7;
  Data().m_nHeroBox2W = 4;
  Data().m_nHeroBox2H = 4;
  Shooter(500, 84);
  // With m_bGroupOfShooter set, this 5 must end up both as the shot's group and as its block kind.
  shooter->m_nBlockKind = 5;
  record.m_bGroupOfShooter = 1;
  record.m_cScale = 2;
  record.m_bAccel = 1;
  record.m_sAccel = 20;
  record.m_sAccelStep = 10;
  ShotSpawn spawn;
  // The set-up reads the clone number from the spawn, and here it decides how many acceleration
  // steps are added.
  spawn.m_nClone = 3;
  spawn.m_dVX = 0;
  spawn.m_dVY = 6;
  spawn.m_nX = 600;
  spawn.m_nY = 500;
  const cShot& shot = Made(spawn);
  EXPECT_EQ(shot.m_nId, 7);
  EXPECT_EQ(shot.m_bIsShot, 1);
  EXPECT_EQ(shot.m_EdShot.m_cGroup, 5);
  EXPECT_EQ(shot.m_nBlockKind, 5);
  // Centred in the 16-pixel cell by integer halves (8 - 5, 8 - 3), then doubled.
  EXPECT_EQ(shot.m_rcHitBase.nX, 3);
  EXPECT_EQ(shot.m_rcHitBase.nY, 5);
  // The scale of 2 doubles the offsets 3 and 5 as well as the box of 10 by 7, and the stage
  // rectangle then starts at 600 + 6.
  EXPECT_EQ(shot.m_rcHitOffset.nX, 6);
  EXPECT_EQ(shot.m_rcHitOffset.nY, 10);
  EXPECT_EQ(shot.m_rcHitOffset.nWidth, 20);
  EXPECT_EQ(shot.m_rcHitOffset.nHeight, 14);
  EXPECT_EQ(shot.m_nWidth, 32);
  EXPECT_EQ(shot.m_dX, 600);
  EXPECT_EQ(shot.m_dY, 500);
  EXPECT_EQ(shot.m_rcHit.dLeft, 606);
  // Shots loop patterns 0 and 1 for 8 ticks each.
  EXPECT_EQ(shot.m_Anime.m_nAnime, 1);
  EXPECT_EQ(shot.m_Anime.m_vecAnime.at(1), (FrameTable{{0, 8, 0}, {1, 8, 0}, {SEQ_LOOP, 0, 0}}));
  EXPECT_EQ(shot.m_Anime.m_vecAnime.at(0).back().m_nPattern, SEQ_END);
  // (20 + 3 x 10) x 0.1 / 2 per step, pointed down, per step again.
  const double accel = (20 + 3 * 10) * 0.1 / 2;
  EXPECT_DOUBLE_EQ(shot.m_dAccel, accel);
  EXPECT_EQ(shot.m_bAccelOn, 1);
  EXPECT_EQ(shot.m_dMoveSpeedX, 0.0);
  EXPECT_DOUBLE_EQ(shot.m_dMoveSpeedY, accel / 2 / 60);
  // The spawn's velocity is per frame: 6 / 2 steps = 3.
  EXPECT_EQ(shot.m_dVelY, 3.0);

  // A player's shot takes the hero's box.
  shooter->m_nOperation = 0;
  // The hero's box is 4 wide, so it starts at 8 - 2 = 6. This call overwrites the object that shot
  // refers to, so it has to come after the other checks.
  EXPECT_EQ(Made(spawn).m_rcHitBase.nX, 6);
}

TEST_F(ShotFire, ASwordTakesItsSizeAndHitBoxFromTheFirstStepOfItsType) {
  cSwordTypeData type;
  type.m_vecEntry.at(0).m_nWidth = 40;
  type.m_vecEntry.at(0).m_nHeight = 24;
  // The move kind of 1 set below picks the second type. The first is left at its defaults, so
  // reading the wrong entry would not give 40 by 24.
  g_Database.m_vecSwordType = {cSwordTypeData(), type};
  record.m_cMoveKind = 1;
  const cShot& sword = Made(ShotSpawn(), CMD_SWORD);
  EXPECT_EQ(sword.m_bIsShot, 0);
  EXPECT_EQ(sword.m_nWidth, 40);
  EXPECT_EQ(sword.m_nHeight, 24);
  // The hit box of a sword covers its whole size from offset 0, with no centring in a cell as for
  // shots.
  EXPECT_EQ(sword.m_rcHitOffset.nX, 0);
  EXPECT_EQ(sword.m_rcHitOffset.nWidth, 40);
  EXPECT_EQ(sword.m_rcHitOffset.nHeight, 24);
  EXPECT_EQ(sword.m_Anime.m_nAnime, 0);
  EXPECT_EQ(sword.m_nDir, shooter->m_nDir);
}

TEST_F(ShotFire, AccelerationPointsAlongTheGivenDirection) {
  Physics(1.0, 2);
  cShot shot;
  // The stage has to be set by hand, as this shot never goes through a set-up and the result
  // depends on the steps per frame.
  shot.m_lpStage = &Stage();
  shot.m_dAccel = 3.0;
  const double a = 3.0 / 2 / 60;
  // Only the direction of (dx, dy) counts, not its length: (3, -4) has length 5 and gives the
  // shares 0.6 and -0.8, while (5, 0) and (-7, 0) give the full amount.
  struct Case {
    double dx, dy, ax, ay;
  } cases[] = {
      {0, 0, 0, 0}, {0, -2, 0, -a}, {5, 0, a, 0}, {-7, 0, -a, 0}, {3, -4, 0.6 * 3.0 / 2 / 60, -0.8 * 3.0 / 2 / 60},
  };
  for (const Case& c : cases) {
    // Starting at 9 shows that a zero direction really writes 0 to both outputs instead of leaving
    // them alone.
    double ax = 9;
    double ay = 9;
    shot.SetAccel(&ax, &ay, c.dx, c.dy);
    EXPECT_DOUBLE_EQ(ax, c.ax) << c.dx << " " << c.dy;
    EXPECT_DOUBLE_EQ(ay, c.ay) << c.dx << " " << c.dy;
  }
}

TEST_F(ShotFire, OnlyAimingAndHomingShotsKeepAndEnterTheirTarget) {
  for (const auto& [kind, keeps] : {std::pair{1, false}, std::pair{3, true}, std::pair{6, true}}) {
    list.Clear();
    Shooter(500, 84);
    cChara& target = Target(700, 300);
    record.m_cMoveKind = static_cast<std::int8_t>(kind);
    Fire();
    ASSERT_EQ(Shots().size(), 1u);
    cShot* shot = Shots()[0];
    EXPECT_EQ(shot->m_lpTarget, keeps ? &target : nullptr) << kind;
    // The target lists the shot with the number 0 and the shooter lists it with 4. A kind that
    // keeps no target must leave no entry there, while the shooter's entry is made for all three
    // kinds.
    const std::vector<ShotRef> entered = keeps ? std::vector<ShotRef>{{shot, 0}} : std::vector<ShotRef>{};
    EXPECT_EQ(target.m_vecShotRef, entered) << kind;
    EXPECT_EQ(shooter->m_vecShotRef, (std::vector<ShotRef>{{shot, 4}})) << kind;
  }
}

TEST_F(ShotFire, ShotsTakeTheSerialAndEnterTheirGroupsList) {
  Shooter(500, 84);
  scene.Ids().m_nNextShotId = 7;
  record.m_cShotNum = 2;
  Fire();
  const std::vector<cShot*> shots = Shots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0]->m_nId, 7);
  EXPECT_EQ(shots[1]->m_nId, 8);
  // The counter holds the next free number, so two shots from 7 leave it at 9.
  EXPECT_EQ(scene.Ids().m_nNextShotId, 9);
  EXPECT_EQ(scene.ShotsByGroup()[2], ShotGroup(shots.begin(), shots.end()));
  EXPECT_EQ(shots[0]->m_nShooterId, 1);
}

TEST_F(ShotFire, BadSlotsAndGroupsGoThroughTheGuardedAccess) {
  ScratchDir dir;
  // The report must be open before Fire, since the messages about the bad indices are read back
  // from it at the end.
  ASSERT_TRUE(ReportOpen((dir.path() + "/Report_Game.txt").c_str()));
  Shooter(500, 84);
  cChara& target = Target(700, 300);
  record.m_cMoveKind = 6;
  // The slots run from 0 to 7, so 9 lies outside. The access reports it and falls back to slot 0,
  // where the target is.
  record.m_cMoveTargetSlot = 9;
  record.m_cGroup = 8;
  Fire();
  ASSERT_EQ(Shots().size(), 1u);
  EXPECT_EQ(Shots()[0]->m_lpTarget, &target) << "slot 0 stands in";
  EXPECT_EQ(std::vector<cShot*>(scene.ShotsByGroup()[0].begin(), scene.ShotsByGroup()[0].end()), Shots())
      << "group list 0 stands in";
  const std::string log = ScratchDir::Read("Report_Game.txt");
  EXPECT_NE(log.find("err V[9] ( 4 , 8 )"), std::string::npos) << log;
  EXPECT_NE(log.find("err V[8] ( 8 ,"), std::string::npos) << log;
}

TEST_F(ShotFire, ASwordCommandMakesNothingThroughTheFormations) {
  Shooter(500, 84);
  cmd.m_cType = CMD_SWORD;
  Fire();
  ShotSpawn spawn;
  // Calling the spawn directly as well shows that the sword is refused there too, not just by the
  // path through Fire. No serial is used up either.
  SpawnShot(&list, spawn, *shooter, run, record);
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(scene.Ids().m_nNextShotId, 0);
}

// Adds a character definition at palette index 1 and a shooter at (640, 640) for the summon
// commands, whose functions the tests call directly instead of Fire.
class SummonFire : public ShotFire {
 protected:
  void SetUp() override {
    // Must run first: it saves the palettes that the lines below replace.
    ShotFire::SetUp();
    Shooter(640, 640);
    summoned = def;
    summoned.m_cProbeKind = 4;
    summoned.m_cEnlarge = 1;
    g_CommonPalette.m_vecChara = {cCharaData(), summoned};
    record.m_sSummonIndex = 1;
    record.m_cSummonPalette = 0;
    cmd.m_cType = CMD_SUMMON_CHARA;
  }
  // Returns the first character that is not the shooter, or null, so it identifies a summon only
  // while there is at most one.
  cChara* Summoned() {
    for (cChara& chara : scene.Charas())
      if (&chara != shooter) return &chara;
    return nullptr;
  }
  cCharaData summoned;
};

TEST_F(SummonFire, ACharacterFacesAsItsSummonerOrFlippedInTheGroupAsked) {
  // The three group kinds lead to different numbers, 4, 3 and 6, so a mix-up of the sources shows.
  struct Case {
    int flip, groupKind, facing, group;
  } cases[] = {
      {0, 0, 1, 4},  // the definition's own group
      {1, 1, 0, 3},  // the shooter's
      {0, 2, 1, 6},  // the record's
  };
  shooter->m_nDir = 1;
  shooter->m_nBlockKind = 3;
  record.m_cGroup = 6;
  for (const Case& c : cases) {
    // Clears the summon of the previous case, asking again after each removal instead of keeping a
    // pointer to a removed character.
    for (cChara* other = Summoned(); other; other = Summoned()) scene.RemoveChara(*other);
    scene.Ids().m_nNextCharaId = 40;
    record.m_bSummonFlip = static_cast<std::int8_t>(c.flip);
    record.m_cSummonGroup = static_cast<std::int8_t>(c.groupKind);
    FireSummonChara(*shooter, nullptr, run, record);
    const cChara* chara = Summoned();
    ASSERT_NE(chara, nullptr) << c.groupKind;
    EXPECT_EQ(chara->m_nDir, c.facing) << c.groupKind;
    EXPECT_EQ(chara->m_nBlockKind, c.group) << c.groupKind;
    EXPECT_EQ(chara->m_nId, 40) << c.groupKind;
    EXPECT_EQ(chara->m_lpParent, shooter) << c.groupKind;
    EXPECT_EQ(chara->m_dX, 640) << "at the shooter's centre less half its 32 pixels";
    EXPECT_EQ(scene.Ids().m_nNextCharaId, 41) << c.groupKind;
  }
}

TEST_F(SummonFire, AnIndexPastTheListOrAPlayersDefinitionSummonsNothing) {
  // The palette has two entries, so 2 is the first index past its end.
  record.m_sSummonIndex = 2;
  FireSummonChara(*shooter, nullptr, run, record);
  EXPECT_EQ(Summoned(), nullptr);

  record.m_sSummonIndex = 1;
  // The index is valid again here; the value 0 marks the definition as a player's, and that alone
  // stops the summon.
  g_CommonPalette.m_vecChara[1].m_cOperatedBy = 0;
  FireSummonChara(*shooter, nullptr, run, record);
  EXPECT_EQ(Summoned(), nullptr);
  EXPECT_EQ(scene.Ids().m_nNextCharaId, 0);
}

TEST_F(SummonFire, AnItemComesFromThePaletteWithTheItemCounter) {
  cItemData item;
  item.m_sGraphic = 3;
  item.m_cEnlarge = 1;
  g_CommonPalette.m_vecItem = {cItemData(), item};
  cmd.m_cType = CMD_SUMMON_ITEM;
  scene.Ids().m_nNextItemId = 12;
  FireSummonItem(*shooter, nullptr, run, record);
  ASSERT_EQ(scene.Items().size(), 1u);
  EXPECT_EQ(scene.Items().begin()->m_nId, 12);
  EXPECT_EQ(scene.Ids().m_nNextItemId, 13);

  // The same firing with an index past the two entries adds no second item.
  record.m_sSummonIndex = 2;
  FireSummonItem(*shooter, nullptr, run, record);
  EXPECT_EQ(scene.Items().size(), 1u);
}

TEST_F(SummonFire, AToggleSummonForgetsTheCellsOfItsLastFiring) {
  cBlockData block;
  block.m_sGraphic = 9;
  g_CommonPalette.m_vecBlock = {cBlockData(), block};
  cmd.m_cType = CMD_SUMMON_BLOCK;
  // Mode 2 toggles cells and remembers those it has done. A new firing must start with that memory
  // empty, or the cell put in below would hold back the block with graphic 9.
  record.m_cBlockMode = 2;
  // The summon point (640, 640) lies in cell (20, 20); it was toggled by an earlier firing.
  scene.StepFlags().m_vecSummonedCell = {scene.MapCellIndex(20, 20)};
  FireSummonBlock(*shooter, nullptr, run, record);
  EXPECT_EQ(Cell(20, 20).m_sGraphic, 9);
}

}  // namespace

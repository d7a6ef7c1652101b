// A stage built in a test: its play scene, the stage data it plays set from a few options, the camera axes, the live map and the system data at defaults; all of it put back when the stage ends.
#pragma once

#include <optional>
#include <type_traits>

#include "data/stage/StageData.h"
#include "stage/Stage.h"
#include "stage/StageFlows.h"
#include "support/GameSession.h"

// What a test stage is made of; every setting not named here is a new stage's default, with
// no auto-scroll.
struct StageOptions {
  // The first and last stage cell the view may show along each axis.
  struct ScrollLimits {
    int left, right, top, bottom;
  };

  int width = 30;  // cells
  int height = 20;
  int hitLevel = 1;      // levels 1 to 10 are the logic steps per frame
  double gravity = 1.0;  // pixels per frame per frame
  // Every character's walking and flying map rectangle is this square; 0 keeps a new stage's.
  int charaBox = 0;
  // None: the view may show the whole stage.
  std::optional<ScrollLimits> scrollLimits = std::nullopt;
  // Where the view's top-left corner starts, in stage pixels.
  double cameraX = 0;
  double cameraY = 0;
  bool map = false;  // the live map is built, every cell empty
  // What runs the flows of the stage's characters: the player's flows in the flow subsystem's
  // tests. Left out, a stage the test makes runs none (NoFlows), and a scene keeps its own.
  const cStageFlows* flows = nullptr;
};

// 20 x 15 cells with gravity 0.4 and a live map. Horizontally the active area is 320..960 in a
// world of 1280 and the scroll limits keep the view inside 384..896; vertically 320..800 in 1120,
// the view inside 352..768. The view starts at the top-left corner of its limits.
constexpr StageOptions SmallStage(int hitLevel = 1) {
  return {.width = 20,
          .height = 15,
          .hitLevel = hitLevel,
          .gravity = 0.4,
          .scrollLimits = StageOptions::ScrollLimits{2, 17, 1, 13},
          .cameraX = 384,
          .cameraY = 352,
          .map = true};
}

// Flows for a stage below the flow subsystem: characters keep no flows, no trigger starts
// anything, item commands do nothing, loops stay as written and every block, character and item
// appears whatever its conditions.
class cNoFlows : public cStageFlows {
 public:
  void RunTrigger(cCharaBase&, int, cCharaBase*, int) const override {}
  int InstallFlows(cCharaBase&, const std::vector<cFlow>&, int, int) const override { return 0; }
  int StepFlows(cCharaBase&, int, bool) const override { return 0; }
  void FinishFlows(cCharaBase&, const std::vector<cFlowCmd>&) const override {}
  bool BlockAppears(cStage&, cBlockData&) const override { return true; }
  bool CharaAppears(cStage&, cChara&) const override { return true; }
  bool ItemAppears(cStage&, cItem&) const override { return true; }
  void ExpandLoops(std::vector<cFlowCmd>&) const override {}
  int RunItemCmd(cPlayer&, const cFlowCmd&) const override { return 0; }
};
const cStageFlows& NoFlows();

// Sets the stage data `stage` plays and the system data up and builds its camera axes and, when
// asked, its map; EndTestStage empties the stage's lists and puts both data back to defaults.
void BuildTestStage(cStage& stage, const StageOptions& options);
void EndTestStage(cStage& stage);

// The stage as a value: a test holds one, or a fixture derives from ::testing::Test and it.
// Scene is the play scene or one that notes what the stage asks of it, playing the test's own
// stage data; or a scene holding it as m_Stage (the scene layer's play scene), playing the
// loaded stage.
template <class Scene = cStage>
class BasicTestStage {
  static constexpr bool kOwnsData = std::is_base_of_v<cStage, Scene>;

  cStageData m_OwnData;  // before the scene, which keeps a reference to it

  Scene MakeScene(const StageOptions& options) {
    if constexpr (kOwnsData)
      return Scene(m_OwnData, options.flows ? *options.flows : NoFlows(), GameSession(), g_bCloseDecided);
    else
      return Scene(GameSession());
  }

 public:
  explicit BasicTestStage(const StageOptions& options = {}) : scene(MakeScene(options)) {
    BuildTestStage(Stage(), options);
  }
  ~BasicTestStage() { EndTestStage(Stage()); }
  BasicTestStage(const BasicTestStage&) = delete;
  BasicTestStage& operator=(const BasicTestStage&) = delete;

  // The stage data the stage plays; tests read and change it only through here.
  cStageData& Data() { return Stage().Data(); }
  // New physics: the gravity setting and the hit-check level with the per-step values they give.
  void Physics(double gravity, int hitLevel) {
    Data().m_dGravitySetting = gravity;
    Data().SetHitLevel(hitLevel);
  }

  // The stage itself: the scene, or the stage a scene of the scene layer plays.
  cStage& Stage() {
    if constexpr (kOwnsData)
      return scene;
    else
      return scene.m_Stage;
  }
  // The map cell at (column, row) of the world, border included, and its hit attribute.
  cMapBlock& Cell(int column, int row) { return Stage().GetMapCell(column, row); }
  void SetHit(int column, int row, int hit) { Cell(column, row).m_cHit = static_cast<std::int8_t>(hit); }

  Scene scene;
};

using TestStage = BasicTestStage<>;

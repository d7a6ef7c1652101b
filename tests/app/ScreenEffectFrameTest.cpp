// The screen effects and the screen colour on the play scene's whole frame, under Direct3D and DirectDraw at 32 bits:
// each effect of the sample at its first, middle and last frame. Moves, shakes and splits are checked against the
// composed stage picture of the same frame drawn again without the effect; the other kinds, and a tint, against
// golden crops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/flows/CmdType.h"
#include "data/flows/FlowCmd.h"
#include "data/flows/FlowEnums.h"
#include "data/records/Database.h"
#include "data/stage/StageData.h"
#include "gfx/device/Device.h"
#include "scene/play/StageScene.h"
#include "stage/StageFlows.h"
#include "stage/draw/ScrEffectGeometry.h"
#include "stage/objects/chara/Player.h"
#include "stage/objects/effects/ScrEffectRun.h"
#include "support/GoldenCrop.h"
#include "support/StageRun.h"

namespace screffectframetest {
namespace {

using namespace golden;

constexpr unsigned int kSeed = 1000;
constexpr int kMiddleFrame = 15;
constexpr int kClearColour = 16;
// Drawn after the screen effect, over whatever it made: the status bar, the time and the key hint.
const std::vector<Box> kDrawnAfter = {{0, 0, 640, 20}, {272, 24, 96, 32}, {232, 452, 176, 24}};

struct Point {
  int x, y;
};
// Where a pixel of the effect's frame comes from in the composed picture; none: the cleared screen.
using SourceOf = std::function<std::optional<Point>(int x, int y)>;

std::optional<Point> Inside(int x, int y) {
  if (x < 0 || y < 0 || x >= kScreenW || y >= kScreenH) return std::nullopt;
  return Point{x, y};
}

// The sample's screen-effect entry of a kind.
int EntryOf(int kind) {
  const auto& list = g_Database.m_vecScrEffect;
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i].m_nKind == kind) return static_cast<int>(i);
  return -1;
}

// What a frame showed and the state of the effect it showed.
struct Shot {
  std::string when;
  Image frame;
  Image composed;
  cScrEffect effect;
  int bVirtualBackBuffer = 0;
};

class ScreenEffectFrame : public ::testing::TestWithParam<golden::Mode> {
 protected:
  void SetUp() override {
    const int direct3D = GetParam().direct3D;
    run = std::make_unique<StageRun>(StageRun::Options{.prepare = [direct3D] {
      WriteWindowSystemIni(direct3D);
      // The hero alone, so that nothing hurts him while the effects run.
      ChangeStage([](cStageData& stage) {
        std::erase_if(stage.m_vecChara, [](const cCharaData& c) { return c.m_cOperatedBy != 0; });
      });
    }});
    ASSERT_TRUE(run->Started()) << run->Log();
    ASSERT_TRUE(run->ReachPlay()) << run->Log();
    run->Stage().Random().Seed(kSeed);
    ASSERT_EQ(lpDTCon != nullptr, direct3D != 0);
  }

  Image Screen() const { return ScreenImage(run->FramePixels()); }

  // The frame just shown, and the same frame drawn again without the effect; drawn once more with
  // it, the frame must come out as it was shown.
  Shot Take(const std::string& when) {
    cStage& stage = run->Stage();
    Shot shot{when, Screen(), {}, stage.Screen().m_ShownScrEffect, lpDTCon ? lpDTCon->bVirtualBackBuffer : 0};
    stage.Screen().m_ShownScrEffect.m_sIndex = 0;
    run->DrawAgain();
    shot.composed = Screen();
    stage.Screen().m_ShownScrEffect = shot.effect;
    run->DrawAgain();
    EXPECT_EQ(Screen().px, shot.frame.px) << when << ": drawn again the same";
    return shot;
  }

  // Starts the sample's effect of `kind` and takes its first, middle and last frames.
  std::vector<Shot> RunEffect(int kind) {
    const int entry = EntryOf(kind);
    EXPECT_GT(entry, 0) << "the sample has kind " << kind;
    run->Stage().Screen().m_ScrEffect.Start(entry, 0, 0);
    std::vector<Shot> shots;
    for (int n = 1; n <= 200; ++n) {
      run->Frames(1);
      const bool last = run->Stage().Screen().m_ScrEffect.m_sIndex == 0;
      if (n == 1 || n == kMiddleFrame || last) shots.push_back(Take(n == 1 ? "first" : last ? "last" : "middle"));
      if (last) break;
    }
    EXPECT_EQ(shots.size(), 3u);
    if (lpDTCon) {
      EXPECT_EQ(lpDTCon->bVirtualBackBuffer, 0) << "the end turns the virtual back buffer off";
      EXPECT_EQ(shots.front().bVirtualBackBuffer, ScrEffectRedraws(kind) ? 1 : 0) << "drawn through it while it runs";
    }
    return shots;
  }

  // The wrong pixels of the effect's frame against the composed picture moved as `source` says.
  int CheckTransform(const Shot& shot, const SourceOf& source, const std::string& name) {
    const std::uint32_t clear = StageRun::PaletteColour(kClearColour);
    FrameCheck frame(shot.frame);
    int wrong = 0, compared = 0;
    for (int y = 0; y < kScreenH; ++y)
      for (int x = 0; x < kScreenW; ++x) {
        if (InAny(kDrawnAfter, x, y)) continue;
        const std::optional<Point> from = source(x, y);
        if (from && InAny(kDrawnAfter, from->x, from->y)) continue;
        ++compared;
        if (!frame.Expect(x, y, from ? shot.composed.At(from->x, from->y) : clear)) ++wrong;
      }
    EXPECT_GT(compared, kScreenW * kScreenH / 2) << name;
    if (wrong) ADD_FAILURE() << "frame kept: " << frame.Keep(std::filesystem::current_path() / "golden-frames", name);
    return wrong;
  }

  // The transform of each frame of the effect of `kind`, made from the state the frame showed.
  void CheckKind(int kind, const std::function<SourceOf(const cScrEffect&, const ScrEffectValues&)>& transform) {
    for (const Shot& shot : RunEffect(kind)) {
      const std::string name =
          std::string("ScreenEffect_") + GetParam().name + "_" + std::to_string(kind) + "_" + shot.when;
      EXPECT_EQ(CheckTransform(shot, transform(shot.effect, ReadScrEffectValues(shot.effect)), name), 0) << name;
      if (shot.when == "middle") {
        EXPECT_NE(shot.frame.px, shot.composed.px) << name << ": the effect shows";
      }
    }
  }

  // Each frame of the effect of `kind` against its golden crops.
  void CheckGolden(int kind, const char* label, const Box& box) {
    bool shows = false;
    for (const Shot& shot : RunEffect(kind)) {
      FrameCheck frame(shot.frame);
      const std::string name = std::string("scr_") + label + "_" + shot.when;
      const GoldenCrop crop{name.c_str(), box, {}, {}};
      EXPECT_EQ(CheckCrop(frame, crop, GetParam().name), 0) << name;
      // A blink shows the stage plainly every other interval.
      shows = shows || shot.frame.px != shot.composed.px;
    }
    EXPECT_TRUE(shows) << label << ": the effect shows";
  }

  std::unique_ptr<StageRun> run;
};

SourceOf Shifted(int dx, int dy) {
  return [dx, dy](int x, int y) { return Inside(x - dx, y - dy); };
}

// Bands of the split: even ones moved by +offset across them, odd ones by -offset; past the last
// whole band nothing is drawn.
SourceOf Split(int offset, int strip, bool columns) {
  return [=](int x, int y) -> std::optional<Point> {
    const int along = columns ? x : y;
    const int band = along / strip;
    if (band >= (columns ? kScreenW : kScreenH) / strip) return std::nullopt;
    const int shift = band % 2 ? -offset : offset;
    return columns ? Inside(x, y - shift) : Inside(x - shift, y);
  };
}

TEST_P(ScreenEffectFrame, MovesShakesAndSplitsRedrawTheComposedPicture) {
  CheckKind(SCREFFECT_MOVE,
            [](const cScrEffect& e, const ScrEffectValues&) { return Shifted(e.m_nWork1, e.m_nWork2); });
  CheckKind(SCREFFECT_SHAKE_X,
            [](const cScrEffect& e, const ScrEffectValues&) { return Shifted(static_cast<int>(e.m_dValue2), 0); });
  CheckKind(SCREFFECT_SHAKE_Y,
            [](const cScrEffect& e, const ScrEffectValues&) { return Shifted(0, static_cast<int>(e.m_dValue2)); });
  CheckKind(SCREFFECT_SPLIT_X, [](const cScrEffect& e, const ScrEffectValues& v) {
    return Split(static_cast<int>(e.m_dValue), SplitStrip(kScreenH, v.nParam[EFP_EXTRA1]), false);
  });
  CheckKind(SCREFFECT_SPLIT_Y, [](const cScrEffect& e, const ScrEffectValues& v) {
    return Split(static_cast<int>(e.m_dValue), SplitStrip(kScreenW, v.nParam[EFP_EXTRA1]), true);
  });
}

TEST_P(ScreenEffectFrame, OtherKindsMatchTheirGoldenCrops) {
  struct Case {
    int kind;
    const char* label;
    Box box;
  };
  // Around the hero at the bottom left, or in the middle of the screen.
  const Box hero{16, 312, 128, 96}, middle{256, 192, 128, 96}, low{256, 312, 128, 96};
  const Case cases[] = {
      {SCREFFECT_WAVE_X, "wave_x", {16, 212, 128, 96}},
      {SCREFFECT_WAVE_Y, "wave_y", low},
      {SCREFFECT_BLINK, "blink", hero},
      {SCREFFECT_ROTATE, "rotate", middle},
      {SCREFFECT_CIRCLE, "circle", hero},
      {SCREFFECT_ZOOM, "zoom", hero},
      {SCREFFECT_LENS, "lens", hero},
      {SCREFFECT_MOSAIC, "mosaic", low},
  };
  for (const Case& c : cases) CheckGolden(c.kind, c.label, c.box);
  if (Updating()) GTEST_SKIP() << "golden crops written";
}

TEST_P(ScreenEffectFrame, ATintCoversTheFinishedFrameUnderDirect3DOnly) {
  cFlowCmd cmd;
  cmd.m_cType = CMD_CHANGE_SCREEN_COLOR;
  cmd.m_vecParam = {255, 0, 0, 50, 0, 0, 0, 0};  // half red at once
  run->Stage().Screen().m_ScreenColor.SetFromCmd(cmd);
  run->Frames(1);
  FrameCheck frame(Screen());
  const GoldenCrop crop{"tint", {0, 0, 160, 120}, {}, {}};
  EXPECT_EQ(CheckCrop(frame, crop, GetParam().name), 0);
  // The same frame without its tint.
  const Image tinted = frame.Frame();
  run->Stage().Screen().m_ScreenColor.m_Shown.bDraw = false;
  run->DrawAgain();
  EXPECT_EQ(Screen().px != tinted.px, lpDTCon != nullptr) << "tinted under Direct3D only";
  if (Updating()) GTEST_SKIP() << "golden crops written";
}

TEST_P(ScreenEffectFrame, FrozenFramesShowTheEffectAndTheTintWithoutMovingThem) {
  cStage& stage = run->Stage();
  stage.Screen().m_ScrEffect.Start(EntryOf(SCREFFECT_ROTATE), 0, 0);
  cFlowCmd flash;
  flash.m_cType = CMD_CHANGE_SCREEN_COLOR;
  flash.m_vecParam = {0, 0, 255, 80, 0, 2, 1, 4};
  stage.Screen().m_ScreenColor.SetFromCmd(flash);
  run->Frames(3);
  const double value = stage.Screen().m_ScrEffect.m_dValue;
  const int count = stage.Screen().m_ScreenColor.m_nCount;
  // The clouds' auto-scroll goes on in frozen frames; the effect and the tint stand.
  for (int i = 0; i < 3; ++i) {
    run->Scene()->ShowFrame(cStageScene::kFrozenFrameNoHint);
    EXPECT_DOUBLE_EQ(stage.Screen().m_ShownScrEffect.m_dValue, value) << i;
    EXPECT_EQ(stage.Screen().m_ScreenColor.m_Shown.bDraw, lpDTCon != nullptr) << i;
  }
  EXPECT_DOUBLE_EQ(stage.Screen().m_ScrEffect.m_dValue, value);
  EXPECT_EQ(stage.Screen().m_ScreenColor.m_nCount, count);
  run->Frames(1);
  EXPECT_GT(stage.Screen().m_ScrEffect.m_dValue, value) << "play moves it on";
}

TEST_P(ScreenEffectFrame, TheSampleHeroHurtFlashesTheScreenRed) {
  cPlayer& hero = run->Hero();
  run->Stage().Flows().RunTrigger(hero, TRIGGER_DAMAGED, nullptr, 0);
  run->Frames(1);
  const cScreenColor& colour = run->Stage().Screen().m_ScreenColor;
  // Under 32-bit DirectDraw the state ends as it steps: the colour asked for stays.
  EXPECT_EQ(colour.m_bActive, lpDTCon ? 1 : 0);
  EXPECT_EQ(colour.m_bChanged, 1);
  EXPECT_EQ((std::vector<int>{colour.m_cRed, colour.m_cGreen, colour.m_cBlue}), (std::vector<int>{255, 0, 0}));
  EXPECT_NE(colour.m_nOption, 0) << "a flash";
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenEffectFrame, ::testing::ValuesIn(golden::kModes), golden::ModeName);

}  // namespace
}  // namespace screffectframetest

// Characters drawn on a test surface under both back ends: the cell and its
// scaling, the mark, every draw effect kept to its area, the blinking kinds'
// rhythm, unseen and frozen frames, and the vanishing of dead characters.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "data/records/Database.h"
#include "data/records/PaletteRef.h"
#include "gfx/GfxMode.h"
#include "gfx/pictures/FixedSurfaces.h"
#include "stage/DrawTarget.h"
#include "stage/draw/CellRect.h"
#include "stage/draw/SurfaceSlot.h"
#include "stage/objects/RunTimeTables.h"
#include "support/TestStage.h"

namespace {

using drawtest::kBack;

constexpr int kCellColour = 10, kMarkColour = 20;
constexpr int kX = 200, kY = 160;  // where the character's cell shows
// The character sheet pair, their system-memory twins, the mark sheets and the
// work surfaces.
constexpr int kSlots[] = {4, 5, 22, 23, 43, 44, 68, 69, 70, 71};

enum Entry : int { BLINK = 1, HALF, WIDEN, SHORT_BURST, DAMAGED, KINDS };
constexpr int kDamaged = KINDS + CHARA_EFFECT_KIND_MAX;

cCharaEffectData EffectEntry(int kind, int runTime, int start, int end, int extra1 = 0, int extra2 = 0) {
  cCharaEffectData e;
  e.m_nKind = kind;
  const int params[EFFECT_PARAM_COUNT] = {runTime, start, end, extra1, extra2};
  for (int i = 0; i < EFFECT_PARAM_COUNT; ++i) e.m_nParam[i] = params[i];
  return e;
}

class CharaDraw : public ::testing::TestWithParam<GfxMode>, public TestStage {
 protected:
  void SetUp() override {
    m_Mode = std::make_unique<GfxModeScope>(GetParam());
    ASSERT_TRUE(m_Mode->Ok());
    ASSERT_TRUE(DDCreateSurface(&m_Target, 640, 480, 0, 1, DTMEMORYTYPE_SYSTEM, nullptr, 0));
    for (const int slot : kSlots) {
      const int size = slot >= 70 ? 1024 : slot >= 68 ? 640 : 512;
      ASSERT_TRUE(DDCreateSurface(&g_SurfaceTable[slot], size, 480, slot == 68 || slot == 70 ? 0 : 1, 1,
                                  DTMEMORYTYPE_SYSTEM, nullptr, 0));
      DDFillSurface(&g_SurfaceTable[slot], kBack);
    }
    // Character 0: a cell of one colour in every pattern column of its row,
    // framed by the sheet's key.
    for (const int slot : {4, 5, 22, 23}) DDFillRect(&g_SurfaceTable[slot], 0, 0, 64, 32, kCellColour);
    for (const int slot : {43, 44}) DDFillRect(&g_SurfaceTable[slot], 32, 32, 32, 32, kMarkColour);
    SelectEffectSurfaces(scene);
    DDFillSurface(&m_Target, kBack);

    g_Database.m_vecAnimeSet = {cAnimeSetData()};
    g_Database.m_vecCharaEffect = {EffectEntry(0, 0, 0, 0),  EffectEntry(6, 100, 3, 0), EffectEntry(14, 100, 3, 0),
                                   EffectEntry(11, 1, 0, 6), EffectEntry(1, 1, 0, 2),   EffectEntry(99, 100, 0, 0)};
    // One entry of every kind at its defaults, from KINDS on.
    for (int kind = 1; kind <= CHARA_EFFECT_KIND_MAX; ++kind) {
      const cParamDesc* p = g_CharaEffectParams[kind];
      g_Database.m_vecCharaEffect.push_back(
          EffectEntry(kind, 9999, p[1].m_sDefault, p[2].m_sDefault, p[3].m_sDefault, p[4].m_sDefault));
    }
    // Damaged entries from kDamaged on: a zoom to the int range's end, a split into 0 parts, a
    // wave of the largest counts.
    constexpr int kMax = std::numeric_limits<int>::max();
    g_Database.m_vecCharaEffect.push_back(EffectEntry(11, 1, 0, kMax));
    g_Database.m_vecCharaEffect.push_back(EffectEntry(2, 1, 0, 32, 0));
    g_Database.m_vecCharaEffect.push_back(EffectEntry(4, 1, 0, kMax, kMax, kMax));
    PrepareDatabaseTables();
  }
  void TearDown() override {
    for (const int slot : kSlots) DDReleaseSurface(&g_SurfaceTable[slot]);
    DDReleaseSurface(&m_Target);
    m_Mode.reset();
    g_Database.SetDefaults();
    g_Database.m_vecCharaEffectRev.clear();
    g_vecCharaEffectFwd.clear();
    g_vecCharaEffectRev.clear();
  }

  // A walking character of graphic 0 whose cell shows at (kX, kY), its
  // animation holding pattern 0.
  cChara& MakeChara(int enlarge = 1) {
    cChara& c = scene.NewChara();
    c.m_CharaData.m_cGraphicKind = GRAPH_CHARA;
    c.m_CharaData.m_cEnlarge = static_cast<std::int8_t>(enlarge);
    c.m_nOperation = 1;
    c.m_rcCellBase = RECT{0, 0, 32, 32};
    c.m_rcCell = RECT{0, 0, 32 * enlarge, 32 * enlarge};
    c.m_nWidth = c.m_nHeight = 32 * enlarge;
    c.m_dX = kX;
    c.m_dY = kY;
    const FrameTable frames[] = {{{0, 1000, 1}, {SEQ_LOOP, 0, 1}}};
    c.m_Anime.Build(frames);
    c.m_Anime.Set(0, 1);
    return c;
  }
  // A frame of a live character as the play scene shows it: its step, then its draw.
  void Frame(cCharaBase& c, int noAdvance) {
    c.Advance(noAdvance);
    c.Draw(&m_Target);
  }
  // A frame of a vanishing: its step, then its draw; 1 once the character may be removed.
  int Vanish(cCharaBase& c, int noAdvance) {
    const int done = c.AdvanceVanish(noAdvance);
    c.Draw(&m_Target);
    return done;
  }
  DWORD At(int x, int y) { return PixelAt(&m_Target, x, y); }
  bool CellShows(int colour, int size = 32) {
    for (const int x : {kX, kX + size / 2, kX + size - 1})
      for (const int y : {kY, kY + size / 2, kY + size - 1})
        if (At(x, y) != BlitValue(&m_Target, colour)) return false;
    return true;
  }
  // Whether anything was drawn, and whether anything was drawn outside the cell
  // grown by `margin`.
  struct Drawn {
    bool inside = false, outside = false;
  };
  Drawn Scan(int size, int margin) {
    Drawn d;
    const DWORD back = BlitValue(&m_Target, kBack);
    for (int y = 0; y < 480; y += 1)
      for (int x = 0; x < 640; x += 1) {
        if (At(x, y) == back) continue;
        const bool near = x >= kX - margin && x < kX + size + margin && y >= kY - margin && y < kY + size + margin;
        (near ? d.inside : d.outside) = true;
      }
    return d;
  }

  std::unique_ptr<GfxModeScope> m_Mode;
  DDSURFACEDATA m_Target;
};

TEST_P(CharaDraw, TheCellShowsAtItsSizeAndTheMarkOverItsCorner) {
  for (const int enlarge : {1, 2}) {
    DDFillSurface(&m_Target, kBack);
    cChara& c = MakeChara(enlarge);
    Frame(c, 0);
    EXPECT_TRUE(CellShows(kCellColour, 32 * enlarge)) << enlarge;
    EXPECT_EQ(At(kX + 32 * enlarge, kY), BlitValue(&m_Target, kBack));
    c.m_CharaData.m_cMark = 1;
    c.m_CharaData.m_sMarkNumber = 16;  // second column, second row of the mark sheet
    Frame(c, 0);
    EXPECT_TRUE(CellShows(kMarkColour, 32 * enlarge)) << enlarge;
    scene.Charas().Clear();
  }
}

// Interval 3 starts unseen: four frames, then three seen and three unseen in
// turn; the translucent kind is the other way round.
TEST_P(CharaDraw, BlinkingKindsKeepTheirRhythm) {
  const bool seen[] = {false, false, false, false, true, true, true, false, false, false, true};
  for (const int entry : {BLINK, HALF}) {
    cChara& c = MakeChara();
    c.m_CharaEffect.Start(entry, 0, 0);
    for (std::size_t frame = 0; frame < std::size(seen); ++frame) {
      DDFillSurface(&m_Target, kBack);
      Frame(c, 0);
      const DWORD centre = At(kX + 16, kY + 16);
      if (entry == BLINK) {
        EXPECT_EQ(centre == BlitValue(&m_Target, kCellColour), seen[frame]) << "frame " << frame + 1;
      } else {
        // Translucent where the blink shows nothing, nothing where it shows the
        // cell.
        const bool translucent = centre != BlitValue(&m_Target, kBack) && centre != BlitValue(&m_Target, kCellColour);
        EXPECT_EQ(translucent, !seen[frame]) << "frame " << frame + 1;
        EXPECT_EQ(centre == BlitValue(&m_Target, kBack), seen[frame]) << "frame " << frame + 1;
      }
    }
    scene.Charas().Clear();
  }
}

TEST_P(CharaDraw, EveryEffectKindDrawsInsideItsReachAtBothSizes) {
  // The magnifying and turning kinds reach beyond the cell; the rest stay near
  // it.
  for (const int enlarge : {1, 2}) {
    for (int kind = 0; kind <= CHARA_EFFECT_KIND_MAX; ++kind) {
      cChara& c = MakeChara(enlarge);
      if (kind) c.m_CharaEffect.Start(KINDS + kind - 1, 0, 0);
      Drawn all;
      for (int frame = 0; frame < 12; ++frame) {
        DDFillSurface(&m_Target, kBack);
        Frame(c, 0);
        const Drawn d = Scan(32 * enlarge, 40 * enlarge);
        all.inside = all.inside || d.inside;
        all.outside = all.outside || d.outside;
      }
      EXPECT_TRUE(all.inside) << "kind " << kind << " x" << enlarge;
      EXPECT_FALSE(all.outside) << "kind " << kind << " x" << enlarge;
      scene.Charas().Clear();
    }
  }
}

TEST_P(CharaDraw, ADamagedKindDrawsPlainlyAndAnEndedEffectLeaves) {
  cChara& c = MakeChara();
  c.m_CharaEffect.Start(DAMAGED, 0, 0);
  Frame(c, 0);
  EXPECT_TRUE(CellShows(kCellColour));
  c.m_CharaEffect.Start(SHORT_BURST, 0, 0);
  int frames = 0;
  while (c.m_CharaEffect.m_sIndex && frames < 100) {
    Frame(c, 0);
    ++frames;
  }
  EXPECT_EQ(c.m_CharaEffect.m_sIndex, 0);
  EXPECT_EQ(frames, 7);  // six frames of a third up to 2, then past it
}

// Parameters are held to their kind's ranges: the zoom grows by at most 320 dots (160 a side).
TEST_P(CharaDraw, DamagedParametersStayInTheirRanges) {
  for (const int enlarge : {1, 3}) {
    for (int entry = kDamaged; entry < kDamaged + 3; ++entry) {
      cChara& c = MakeChara(enlarge);
      c.m_CharaEffect.Start(entry, 0, 0);
      if (entry == kDamaged) c.m_CharaEffect.m_dValue = 1e12;  // far past any end
      DDFillSurface(&m_Target, kBack);
      Frame(c, 0);
      const Drawn d = Scan(32 * enlarge, 160 + 2);
      EXPECT_TRUE(d.inside) << "entry " << entry << " x" << enlarge;
      if (entry == kDamaged) {
        EXPECT_FALSE(d.outside) << "x" << enlarge;
      }
      scene.Charas().Clear();
    }
  }
}

TEST_P(CharaDraw, AnUnseenCharacterAdvancesAndAFrozenOneDoesNot) {
  cChara& c = MakeChara();
  c.m_CharaEffect.Start(WIDEN, 0, 0);
  c.m_CharaData.m_bTransparent = 1;
  Frame(c, 0);
  Frame(c, 0);
  EXPECT_TRUE(CellShows(kBack));
  EXPECT_EQ(c.m_Anime.m_nTick, 2);
  EXPECT_DOUBLE_EQ(c.m_CharaEffect.m_dValue, 2.0);

  c.m_CharaData.m_bTransparent = 0;
  Frame(c, 1);
  c.StepCharaEffect(1);
  EXPECT_EQ(c.m_Anime.m_nTick, 2);
  EXPECT_DOUBLE_EQ(c.m_CharaEffect.m_dValue, 2.0);
  EXPECT_FALSE(CellShows(kBack));
}

TEST_P(CharaDraw, DeadCharactersVanish) {
  Data().m_nFps = 3;
  cChara& computer = MakeChara();
  EXPECT_EQ(Vanish(computer, 0), 1);

  computer.m_CharaEffect.Start(SHORT_BURST, 0, 0);
  int frames = 1;
  while (Vanish(computer, 0) == 0 && frames < 100) ++frames;
  EXPECT_EQ(frames, 7);
  EXPECT_EQ(computer.m_CharaEffect.m_sIndex, 0);

  cChara& player = MakeChara();
  player.m_nOperation = 0;
  EXPECT_EQ(Vanish(player, 1), 0);
  EXPECT_EQ(player.m_nVanishCount, 0);
  int results[4];
  for (int& r : results) r = Vanish(player, 0);
  EXPECT_EQ(results[2], 0);
  EXPECT_EQ(results[3], 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, CharaDraw,
                         ::testing::Values(GfxMode{"D3D32Window", 1, 32, 1}, GfxMode{"DD32Window", 0, 32, 1}),
                         ModeName);

}  // namespace

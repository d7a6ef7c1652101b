// Block characters as moving solid blocks for every other character: stopping at their sides, head bumps, landing on and riding them, pushes, crushes between them.
#include <algorithm>
#include <array>

#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "stage/Stage.h"
#include "stage/hits/HitWalk.h"
#include "stage/objects/ObjectLists.h"
#include "stage/objects/chara/Chara.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Inclusive rectangle of stage pixels.
struct BcRect {
  double left, top, right, bottom;
};

BcRect BcBody(const cMover& m) { return {m.m_dX, m.m_dY, m.m_dRight, m.m_dBottom}; }
BcRect BcSaved(const PosBlock& p) { return {p.dX, p.dY, p.dRight, p.dBottom}; }
PosBlock BcPosOf(const cMover& m) { return {m.m_dX, m.m_dY, m.m_dRight, m.m_dBottom}; }

// Edges that meet count as touching.
bool BcTouch(const BcRect& a, const BcRect& b) {
  return BoxesTouch(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom);
}

// The extent of two touching spans, counting both end pixels; 0 when they do not meet.
double BcSpan(double a0, double a1, double b0, double b1) {
  const double lo = std::max(a0, b0);
  const double hi = std::min(a1, b1);
  return hi >= lo ? hi - lo + 1 : 0.0;
}

// A block character that takes part, seen from a character with the ID `selfId`.
bool BcCounts(const cChara& b, int selfId) {
  return b.m_CharaData.m_bBlockChara && !b.m_bDead && b.m_bExist && b.m_nId != selfId;
}

// The nearest place one block character offers along one side, with what gave it.
struct BcCandidate {
  bool set = false;
  double pos = 0.0;
  double speed = 0.0;  // the block character's speed along the axis
  int id = 0;
  double x = 0.0;  // the block character's left edge then
};

// Keeps the larger (a block before the character) or the smaller (a block after it) place.
void BcOffer(BcCandidate& c, double pos, double speed, const cChara& b, bool larger) {
  if (c.set && (larger ? pos <= c.pos : pos >= c.pos)) return;
  c = {true, pos, speed, b.m_nId, b.m_dX};
}

// One-pixel lines along the character's edges: the top and bottom ones without their corner
// pixels, the sides from top + 1 to bottom - 1.
BcRect BcTopLine(const BcRect& r) { return {r.left + 1, r.top, r.right - 1, r.top}; }
BcRect BcBottomLine(const BcRect& r) { return {r.left + 1, r.bottom, r.right - 1, r.bottom}; }
BcRect BcLeftLine(const BcRect& r) { return {r.left, r.top + 1, r.left, r.bottom - 1}; }
BcRect BcRightLine(const BcRect& r) { return {r.right, r.top + 1, r.right, r.bottom - 1}; }

// A block character `body` on the character's top or bottom edge line: the contact, and the
// place it offers above (the lowest) or below (the highest).
void BcOfferVertical(cCharaBase& chara, const cChara& b, const BcRect& me, const BcRect& body, BcCandidate& top,
                     BcCandidate& bottom) {
  if (BcTouch(BcTopLine(me), body)) {
    chara.SetContactTop(b);
    BcOffer(top, body.bottom + 1, b.m_dSpeedY, b, true);
  }
  if (BcTouch(BcBottomLine(me), body)) {
    chara.SetContactBottom(b);
    BcOffer(bottom, body.top - chara.m_nHeight, b.m_dSpeedY, b, false);
  }
}

// The same on the left and right edge lines.
void BcOfferHorizontal(cCharaBase& chara, const cChara& b, const BcRect& me, const BcRect& body, BcCandidate& left,
                       BcCandidate& right) {
  if (BcTouch(BcLeftLine(me), body)) {
    chara.SetContactLeft(b);
    BcOffer(left, body.right + 1, b.m_dSpeedX, b, true);
  }
  if (BcTouch(BcRightLine(me), body)) {
    chara.SetContactRight(b);
    BcOffer(right, body.left - chara.m_nWidth, b.m_dSpeedX, b, false);
  }
}

// The jump state a ceiling leaves: the rise is over and cannot start again at once.
void BcEndRise(cCharaBase& c) { c.m_bRiseEnded = c.m_bJumped = c.m_bJumpLock = 1; }

// The block character met from below or above stops the vertical move and lends its speed.
void BcHitHead(cCharaBase& c, double top, double speed) {
  BcEndRise(c);
  c.m_dMoveSpeedY = 0.0;
  if (!g_SystemData.KeepImpactOnBlockChara()) c.ClearImpactY();
  c.m_dSpeedY = speed;
  c.m_dY = top;
  c.FixPosY();
}

}  // namespace

void cStage::GatherBlockCharas() {
  m_vecBlockChara.clear();
  for (cChara& chara : m_lstChara)
    if (chara.m_CharaData.m_bBlockChara) m_vecBlockChara.push_back(&chara);
  m_nBlockCharasAt = m_lstChara.Changes();
}

int cStage::TouchesBlockCharaExcept(const cCharaBase& chara, int excludedId) {
  if (chara.m_bFly && chara.m_cFlyKind == 0) return 0;
  for (const cChara& other : BlockCharas())
    if (chara.IsRectOverlap(other.m_dX, other.m_dY, other.m_dRight, other.m_dBottom) && BcCounts(other, chara.m_nId) &&
        other.m_nId != excludedId)
      return 1;
  return 0;
}

int cStage::CarryRider(cCharaBase& chara) {
  if (!chara.m_bRiding || chara.m_bFly) return 0;
  for (cChara& b : BlockCharas()) {
    if (b.m_nId != chara.m_nRideCharaId || !BcCounts(b, chara.m_nId)) continue;
    chara.m_dSpeedX += b.m_dX - chara.m_RidePos.dX;
    if (b.m_bFly || !g_SystemData.RideHorizontalOnly() || b.m_bAirborne) chara.m_dSpeedY = b.m_dY - chara.m_RidePos.dY;
    if (chara.m_nOperation == 0) b.RunFlowByTrigger(TRIGGER_RIDDEN_BY_HERO, &chara, 0);
    b.RunFlowByTrigger(TRIGGER_RIDDEN_BY_CHARA, &chara, 0);
    break;
  }
  return 0;
}

int cStage::IsOnRiddenChara(const cCharaBase& chara) {
  BcRect feet = BcBody(chara);
  feet.bottom += 5;
  for (const cChara& b : BlockCharas())
    if (b.m_nId == chara.m_nRideCharaId && BcCounts(b, chara.m_nId) && BcTouch(feet, BcBody(b))) return 1;
  return 0;
}

cChara* cStage::FindBlockCharaUnderFeet(const cCharaBase& chara) {
  BcRect feet = BcBody(chara);
  feet.bottom += 5;
  for (cChara& b : BlockCharas())
    if (BcTouch(feet, BcBody(b)) && BcCounts(b, chara.m_nId)) return &b;
  return nullptr;
}

int cStage::IsEnclosedByBlockCharas(const cCharaBase& chara, const PosBlock& atStart) {
  // The side lines stop a pixel above the bottom so that the floor a character stands on does
  // not count as a wall.
  const double sideCut = g_SystemData.SimpleContact() ? 0.0 : 1.0;
  const auto lines = [sideCut](const BcRect& r) {
    return std::array<BcRect, 4>{BcRect{r.left, r.top, r.right, r.top}, BcRect{r.left, r.bottom, r.right, r.bottom},
                                 BcRect{r.left, r.top, r.left, r.bottom - sideCut},
                                 BcRect{r.right, r.top, r.right, r.bottom - sideCut}};
  };
  const std::array<BcRect, 4> now = lines(BcBody(chara));
  const std::array<BcRect, 4> before = lines(BcSaved(atStart));
  bool edge[4] = {false, false, false, false};
  const BcRect now0 = BcBody(chara);
  const BcRect around{std::min(now0.left, atStart.dX), std::min(now0.top, atStart.dY),
                      std::max(now0.right, atStart.dRight), std::max(now0.bottom, atStart.dBottom)};
  for (const cChara& b : BlockCharas()) {
    const BcRect body = BcBody(b);
    if (!BcTouch(around, body) || !BcCounts(b, chara.m_nId)) continue;
    for (std::size_t i = 0; i < 4; ++i) edge[i] = edge[i] || BcTouch(now[i], body) || BcTouch(before[i], body);
  }
  return edge[0] && edge[1] && edge[2] && edge[3] ? 1 : 0;
}

void cStage::PushByBlockCharas(cCharaBase& chara, bool vertical) {
  BcCandidate low, high;  // top and bottom, or left and right
  const BcRect me = BcBody(chara);
  for (const cChara& b : BlockCharas()) {
    const BcRect body = BcBody(b);
    if (!BcTouch(me, body) || !BcCounts(b, chara.m_nId)) continue;
    if (vertical)
      BcOfferVertical(chara, b, me, body, low, high);
    else
      BcOfferHorizontal(chara, b, me, body, low, high);
  }
  for (const BcCandidate* c : {&low, &high}) {
    if (!c->set) continue;
    if (vertical) {
      chara.m_dY = c->pos;
      chara.FixPosY();
    } else {
      chara.m_dX = c->pos;
      chara.FixPosX();
      if (!(chara.m_bRiding && c->id == chara.m_nRideCharaId)) chara.m_bPushedByBlockChara = 1;
    }
  }
}

namespace {

// A flyer that blocks stop: held at the block characters it meets, or sent around one that
// moves away from it; kind 2 dies at the first touch.
int BcCollideFlyer(cStage& scene, cCharaBase& chara) {
  BcCandidate left, right, top, bottom;
  bool touched = false;
  const BcRect me = BcBody(chara);
  for (const cChara& b : scene.BlockCharas()) {
    const BcRect body = BcBody(b);
    if (!BcTouch(me, body) || !BcCounts(b, chara.m_nId)) continue;
    touched = true;
    const double w = BcSpan(me.left, me.right, body.left, body.right);
    const double h = BcSpan(me.top, me.bottom, body.top, body.bottom);
    if (h < w)
      BcOfferVertical(chara, b, me, body, top, bottom);
    else
      BcOfferHorizontal(chara, b, me, body, left, right);
  }
  if (touched) chara.RunFlowByTriggerDefault(TRIGGER_HIT_BLOCKCHARA);
  if (chara.m_cFlyKind == 2) return left.set || right.set || top.set || bottom.set ? COLLIDE_DIE : COLLIDE_OK;

  // A block character moving away from a flyer that is not following it does not hold it on
  // that side; the flyer is only kept out of the block characters along the other axis.
  if (left.set) {
    chara.m_dMoveSpeedX = 0.0;
    if (left.speed >= 0.0 || chara.m_dSpeedX < 0.0) {
      chara.m_dX = left.pos;
      chara.m_bPushedByBlockChara = 1;
      chara.FixPosX();
    } else {
      chara.m_bBlockedLeft = 0;
      scene.PushByBlockCharas(chara, true);
    }
  }
  if (right.set) {
    chara.m_dMoveSpeedX = 0.0;
    if (right.speed <= 0.0 || chara.m_dSpeedX > 0.0) {
      chara.m_dX = right.pos;
      chara.m_bPushedByBlockChara = 1;
      chara.FixPosX();
    } else {
      chara.m_bBlockedRight = 0;
      scene.PushByBlockCharas(chara, true);
    }
  }
  if (top.set) {
    chara.m_dMoveSpeedY = 0.0;
    if (top.speed >= 0.0 || chara.m_dSpeedY < 0.0) {
      chara.m_dY = top.pos;
      chara.FixPosY();
    } else {
      chara.m_bBlockedAbove = 0;
      scene.PushByBlockCharas(chara, false);
    }
  }
  if (bottom.set) {
    chara.m_dMoveSpeedY = 0.0;
    if (bottom.speed <= 0.0 || chara.m_dSpeedY > 0.0) {
      chara.m_dY = bottom.pos;
      chara.FixPosY();
    } else {
      chara.m_bBlockedBelow = 0;
      scene.PushByBlockCharas(chara, false);
    }
  }
  return COLLIDE_OK;
}

// The character's place with only its top moved (cells and other edges as they are), made to
// be tested and thrown away: a trial copy takes no references apart when it goes.
struct BcTrial {
  explicit BcTrial(const cCharaBase& chara, double top) {
    copy.m_bTrialCopy = 1;
    copy.CopyChara(chara);
    copy.m_bTrialCopy = 1;
    copy.m_dY = top;
  }
  cCharaBase copy;
};

// What the contact search of a walking character found.
struct BcWalkerContacts {
  BcCandidate left, right, top, bottom;
  cChara* ride = nullptr;  // gives the bottom candidate
  bool touched = false;
};

void BcOfferFloor(cCharaBase& chara, cChara& b, BcWalkerContacts& found) {
  const double pos = b.m_dY - chara.m_nHeight;
  if (found.bottom.set && pos >= found.bottom.pos) return;
  found.bottom = {true, pos, b.m_dSpeedY, b.m_nId, b.m_dX};
  found.ride = &b;
  chara.m_nRideCharaId = b.m_nId;
  chara.m_RidePos = BcPosOf(b);
}

void BcOfferLeft(cCharaBase& chara, const cChara& b, BcWalkerContacts& found) {
  chara.SetContactLeft(b);
  BcOffer(found.left, b.m_dRight + 1.5, b.m_dSpeedX, b, true);
}

void BcOfferRight(cCharaBase& chara, const cChara& b, BcWalkerContacts& found) {
  chara.SetContactRight(b);
  BcOffer(found.right, b.m_dX - chara.m_nWidth - 0.5, b.m_dSpeedX, b, false);
}

// Which side, which floor, which ceiling each touching block character is for a walking
// character: below the waist only the feet land and the sides stop; above it the motion since
// the step's start tells a landing, a head bump and a side apart.
BcWalkerContacts BcSearchWalker(cStage& scene, cCharaBase& chara) {
  BcWalkerContacts found;
  const BcRect me = BcBody(chara);
  const int half = chara.m_nHeight / 2;
  const BcRect upper{me.left, me.top, me.right, me.top + half};
  const BcRect feet{me.left + 1, me.bottom - chara.m_nHeight / 3, me.right - 1, me.bottom};
  const BcRect saved = BcSaved(chara.m_PosSave);
  const BcRect savedSpan{saved.left, me.top, saved.right, me.bottom};
  const double divisor = scene.Data().m_dStepDivisor;
  const bool byPosition = g_SystemData.SideFromPosition();
  for (cChara& b : scene.BlockCharas()) {
    // The place first: it rules out nearly every character at the cost of one cache line.
    const BcRect body = BcBody(b);
    if (!BcTouch(me, body) || !BcCounts(b, chara.m_nId)) continue;
    found.touched = true;
    if (!BcTouch(upper, body)) {
      const double w = BcSpan(me.left, me.right, body.left, body.right);
      const double h = BcSpan(me.top, me.bottom, body.top, body.bottom);
      if (w + 1 < h + 1) {
        if (BcTouch({me.right, me.top, me.right, me.bottom}, body)) BcOfferRight(chara, b, found);
        if (BcTouch({me.left, me.top, me.left, me.bottom}, body)) BcOfferLeft(chara, b, found);
      } else if (BcTouch(feet, body)) {
        if (b.m_dSpeedY < 0.0) chara.SetContactBottom(b);
        BcOfferFloor(chara, b, found);
      }
      continue;
    }
    const BcRect bSaved = BcSaved(b.m_PosSave);
    const bool falling = chara.m_dSpeedY > 2.0 / divisor && BcTouch(savedSpan, bSaved) && saved.top < bSaved.top &&
                         (byPosition || saved.bottom < bSaved.bottom);
    if (falling) {
      if (b.m_dSpeedY < 0.0) chara.SetContactBottom(b);
      BcOfferFloor(chara, b, found);
      continue;
    }
    const double uw = BcSpan(upper.left, upper.right, body.left, body.right);
    const double uh = BcSpan(upper.top, upper.bottom, body.top, body.bottom);
    const bool bumpNow = uw - uh > 0.4 / divisor && me.bottom > body.bottom && (byPosition || me.top > body.top);
    const bool cameFromBelow = BcTouch(savedSpan, bSaved) && saved.top > bSaved.top && !BcTouch(saved, body);
    if (bumpNow || cameFromBelow) {
      if (b.m_dSpeedY > 0.0) chara.SetContactTop(b);
      BcOffer(found.top, body.bottom + 1, b.m_dSpeedY, b, true);
      if (chara.m_bRiding && chara.m_dSpeedY < 0.0) chara.SetContactBottom(b);
      continue;
    }
    const BcRect leftLine{me.left, me.top, me.left, me.top + half};
    const BcRect rightLine{me.right, me.top, me.right, me.top + half};
    if (chara.m_dSpeedX < 0.0) {
      if (BcTouch(leftLine, body))
        BcOfferLeft(chara, b, found);
      else if (BcTouch(rightLine, body))
        BcOfferRight(chara, b, found);
    } else {
      if (BcTouch(rightLine, body))
        BcOfferRight(chara, b, found);
      else if (BcTouch(leftLine, body))
        BcOfferLeft(chara, b, found);
    }
  }
  return found;
}

// Stopped at a side: pushed unless the block is the ridden one, and a character walking into a
// block character remembers it so that its ground-turn move turns back there.
void BcPlaceAtSides(cCharaBase& chara, const BcWalkerContacts& found) {
  for (const BcCandidate* c : {&found.left, &found.right}) {
    if (!c->set) continue;
    chara.m_dMoveSpeedX = 0.0;
    const bool ridden = chara.m_bRiding && c->id == chara.m_nRideCharaId;
    if (!ridden) {
      chara.m_bPushedByBlockChara = 1;
      const bool facing = (c == &found.left) == (chara.m_nDir == 0);
      if (facing) {
        chara.m_bWallTurn = 1;
        chara.m_nWallCharaId = c->id;
        chara.m_dWallCharaX = c->x;
      }
    }
    chara.m_dX = c->pos;
    chara.FixPosX();
  }
}

// A block character reaching into the upper half of the character as it was at entry pushes it
// down under itself; both side contacts are dropped. False when none does.
bool BcPushDown(cStage& scene, cCharaBase& chara, const BcRect& atEntry, bool contactTop) {
  const BcRect upper{atEntry.left, atEntry.top, atEntry.right, atEntry.top + chara.m_nHeight / 2};
  for (cChara& b : scene.BlockCharas()) {
    if (!BcTouch(upper, BcBody(b)) || !BcCounts(b, chara.m_nId)) continue;
    BcHitHead(chara, b.m_dBottom + 1, b.m_dSpeedY);
    chara.m_bBlockedLeft = chara.m_bBlockedRight = 0;
    if (contactTop && b.m_dSpeedY > 0.0) chara.SetContactTop(b);
    return true;
  }
  return false;
}

// Moves the character off map cells its corners entered, a tenth of a pixel at a time: each
// step moves it back along every side where something pressed it, at most fifteen steps.
void BcNudge(cCharaBase& chara, const BcWalkerContacts& found) {
  struct Rule {
    bool applies;
    bool vertical;
    double step;
  };
  const Rule rules[] = {
      {found.left.set, false, -0.1},
      {found.right.set, false, 0.1},
      {found.top.set, true, -0.1},
      {found.bottom.set, true, 0.1},
      {chara.m_bBlockedLeft != 0, false, -0.1},
      {chara.m_bBlockedRight != 0, false, 0.1},
      {chara.m_bBlockedAbove != 0, true, -0.1},
      {chara.m_bBlockedBelow != 0, true, 0.1},
  };
  bool any = false;
  for (const Rule& rule : rules) any = any || rule.applies;
  for (int i = 0; any && i < 15 && chara.HitBlockCorners(); ++i) {
    for (const Rule& rule : rules) {
      if (!rule.applies) continue;
      if (rule.vertical) {
        chara.m_dY += rule.step;
        chara.FixPosY();
      } else {
        chara.m_dX += rule.step;
        chara.FixPosX();
      }
    }
  }
}

}  // namespace

int cStage::CollideBlockCharas(cCharaBase& chara) {
  if (chara.m_bFly) return chara.m_cFlyKind == 0 ? COLLIDE_OK : BcCollideFlyer(*this, chara);

  const BcRect atEntry = BcBody(chara);
  BcWalkerContacts found = BcSearchWalker(*this, chara);
  bool landed = false;
  const bool bothSides = found.left.set && found.right.set;

  if (found.top.set && !found.bottom.set) {
    bool bump = true;
    if (found.top.speed < 0.0) {
      // A block rising away above: the head follows it only where the place under it is free.
      const BcTrial trial(chara, found.top.pos);
      bump = !trial.copy.HitBlockCorners() && !TouchesBlockCharaExcept(trial.copy, found.top.id);
    }
    if (bump) {
      BcHitHead(chara, found.top.pos, found.top.speed);
      CollideMapFloorCeiling(chara);
    }
    BcPlaceAtSides(chara, found);
    if (bothSides) {
      chara.m_dX = atEntry.left;
      chara.FixPosX();
      BcPushDown(*this, chara, atEntry, true);
    }
  } else if (bothSides && !found.bottom.set) {
    BcPushDown(*this, chara, atEntry, false);
    chara.m_bBlockedLeft = chara.m_bBlockedRight = 0;
    found.left.set = found.right.set = false;
  } else if (found.bottom.set && !bothSides) {
    bool land = true;
    if (found.bottom.speed > 0.0) {
      // A block falling away below: no landing on it while the place is walled in.
      const BcTrial trial(chara, found.bottom.pos);
      if (trial.copy.HitBlockCorners()) {
        chara.m_bRiding = 0;
        land = false;
      }
    }
    if (land) {
      chara.m_dMoveSpeedY = 0.0;
      if (!chara.m_bRiding) {
        chara.m_bRiding = 1;
        if (found.ride) {
          if (chara.m_nOperation == 0) found.ride->RunFlowByTrigger(TRIGGER_RIDDEN_BY_HERO, &chara, 0);
          found.ride->RunFlowByTrigger(TRIGGER_RIDDEN_BY_CHARA, &chara, 0);
        }
      }
      chara.m_dY = found.bottom.pos;
      chara.FixPosY();
      chara.m_dSpeedY = 0.0;
      chara.m_nAirSteps = 0;
      chara.m_bJumped = chara.m_bRiseEnded = 0;
      chara.m_bAirborne = chara.m_bImpacted = 0;
      if (chara.m_nOperation != 0) chara.m_bJumpLock = 0;
      if (!g_SystemData.KeepImpactOnBlockChara()) chara.ClearImpactY();
      landed = true;
    }
    BcPlaceAtSides(chara, found);
  } else {
    BcPlaceAtSides(chara, found);
  }

  if (found.touched || chara.m_bRiding) chara.RunFlowByTriggerDefault(TRIGGER_HIT_BLOCKCHARA);
  if (chara.m_bRiding) {
    chara.RunFlowByTriggerDefault(TRIGGER_ON_BLOCKCHARA);
    if (chara.m_nOperation == 0) chara.m_bAirborne = 0;
  }

  if ((chara.m_bBlockedLeft && chara.m_bBlockedRight) || (chara.m_bBlockedAbove && chara.m_bBlockedBelow) ||
      IsEnclosedByBlockCharas(chara, chara.m_PosSave))
    return COLLIDE_DIE;

  if (!g_SystemData.NoBlockCharaNudge()) BcNudge(chara, found);

  if (chara.m_bRiding && !landed) {
    if (chara.m_dImpactY < 0.0) {
      chara.StopRiding(1);
    } else if (IsOnRiddenChara(chara)) {
      for (const cChara& b : BlockCharas())
        if (b.m_nId == chara.m_nRideCharaId && BcCounts(b, chara.m_nId)) chara.m_RidePos = BcPosOf(b);
      chara.m_nAirSteps = 0;
      chara.m_bImpacted = 0;
    } else if (const cChara* under = FindBlockCharaUnderFeet(chara)) {
      chara.m_nRideCharaId = under->m_nId;
      chara.m_RidePos = BcPosOf(*under);
      chara.m_nAirSteps = 0;
      chara.m_bImpacted = 0;
    } else {
      chara.StopRiding(1);
    }
  }
  return COLLIDE_OK;
}

// The statuses and system values of the expression language: where each is stored, the range an assignment clamps it to and what the assignment also does.
#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <utility>

#include "data/flows/FlowEnums.h"
#include "data/stage/StageData.h"
#include "data/system/SystemData.h"
#include "data/user/SaveData.h"
#include "flow/code/CodeNames.h"
#include "flow/code/CodeToken.h"
#include "flow/code/StatusCoords.h"
#include "stage/Stage.h"
#include "stage/objects/StepSpeed.h"
#include "stage/objects/chara/CharaBase.h"

namespace {

// Y anchors of the coordinates: the cell centre, or the bottom centre while walking.
constexpr int kAnchorCentre = 0;
constexpr int kAnchorBottomWhenWalking = 2;

// A status of the language on a character status (StatusKind). Its width is that of the field
// FindStatusField gives: one byte for cid, z, sight, imp and impd, two for mark and stop, four
// for the others.
struct CodeStatus {
  int nKind;
  int nArg;  // the character variable's number, or the coordinate's CoordMode
  int nMin;
  int nMax;  // for HP and SP the character's maximum instead
};

constexpr int kMax = kCodeValueLimit;
constexpr int kCoord = kStatusCoordLimit;

// Indexed as g_CodeStatusNames.
constexpr std::array<CodeStatus, kCodeStatusCount> kCodeStatusTable = {{
    {STATUS_CHARA_VAR, 1, -kMax, kMax},
    {STATUS_CHARA_VAR, 2, -kMax, kMax},
    {STATUS_CHARA_VAR, 3, -kMax, kMax},
    {STATUS_CHARA_VAR, 4, -kMax, kMax},
    {STATUS_CHARA_VAR, 5, -kMax, kMax},
    {STATUS_CHARA_VAR, 6, -kMax, kMax},
    {STATUS_CHARA_VAR, 7, -kMax, kMax},
    {STATUS_CHARA_VAR, 8, -kMax, kMax},
    {STATUS_HP, 0, 0, 0},
    {STATUS_SP, 0, 0, 0},
    {STATUS_MAX_HP, 0, 1, kMax},
    {STATUS_MAX_SP, 0, 1, kMax},
    {STATUS_CHARA_ID, 0, 0, 99},
    {STATUS_X, COORD_REL, -kCoord, kCoord},
    {STATUS_X, COORD_ABS, -kCoord, kCoord},
    {STATUS_X, COORD_SCREEN, -kCoord, kCoord},
    {STATUS_Y, COORD_REL, -kCoord, kCoord},
    {STATUS_Y, COORD_ABS, -kCoord, kCoord},
    {STATUS_Y, COORD_SCREEN, -kCoord, kCoord},
    {STATUS_Z, 0, 0, 7},
    {STATUS_MARK, 0, 0, 119},
    {STATUS_SIGHT, 0, 0, 40},
    {STATUS_BODY_POWER, 0, -kMax, kMax},
    {STATUS_BODY_IMPACT, 0, -20, 20},
    {STATUS_DEFENSE, 0, 0, kMax},
    {STATUS_IMPACT_RESIST, 0, 0, 20},
    {STATUS_STOP, 0, 0, 200},
    {STATUS_KILL_SCORE, 0, -kMax, kMax},
}};

// Indexed as g_CodeSysNames (SysValueKind): time, the two auto-scroll speeds, score, lives.
constexpr std::array<std::pair<int, int>, kCodeSysCount> kCodeSystemRange = {{
    {0, 999},
    {-480, 480},
    {-480, 480},
    {0, kMax},
    {0, 99},
}};

const CodeStatus& StatusOf(const cCodeToken& token) {
  return kCodeStatusTable[static_cast<std::size_t>(token.m_nStatus)];
}

// The range of a status token now: HP and SP follow their character's maximum.
std::pair<int, int> StatusRange(const cCodeToken& token) {
  const CodeStatus& s = StatusOf(token);
  const cCharaData& data = token.m_pChara->m_CharaData;
  if (s.nKind == STATUS_HP) return {s.nMin, data.m_nMaxHp};
  if (s.nKind == STATUS_SP) return {s.nMin, data.m_nMaxSp};
  return {s.nMin, s.nMax};
}

std::int32_t* SystemField(int sysValue, cStage& stage) {
  switch (sysValue) {
    case SYSVAL_TIME: return &stage.TimeLimit().m_nTimeLeft;
    case SYSVAL_SCROLL_X: return &stage.Data().m_nAutoScrollSpeedX;
    case SYSVAL_SCROLL_Y: return &stage.Data().m_nAutoScrollSpeedY;
    case SYSVAL_SCORE: return &stage.PlayData().m_nScore;
    case SYSVAL_LIVES: return &stage.PlayData().m_nLives;
    default: return nullptr;
  }
}

void AfterStatus(const cCodeToken& token, int value, cStage& stage, const cCharaBase& self) {
  cCharaBase& chara = *token.m_pChara;
  cCharaData& data = chara.m_CharaData;
  const CodeStatus& s = StatusOf(token);
  switch (s.nKind) {
    case STATUS_HP:
      // The play step settles a death that another character's statement caused.
      if (&chara != &self && chara.m_nHp <= 0) stage.StepFlags().m_bHpChanged = 1;
      break;
    case STATUS_MAX_HP: chara.m_nHp = std::max(0, std::min(chara.m_nHp, data.m_nMaxHp)); break;
    case STATUS_MAX_SP: chara.m_nSp = std::max(0, std::min(chara.m_nSp, data.m_nMaxSp)); break;
    case STATUS_X: SetCoordX(value, chara, s.nArg); break;
    case STATUS_Y:
      SetCoordY(value, chara, s.nArg, g_SystemData.CodeYCenter() ? kAnchorCentre : kAnchorBottomWhenWalking);
      break;
    case STATUS_SIGHT:
      // Only the player's own sight is drawn as a mask.
      if (chara.m_nOperation != 0) break;
      chara.m_nSight = HblToDot(data.m_cSightRange);
      MakeSightMask(stage.Screen().m_Sight, chara.m_nSight, data.m_cSightShape);
      break;
    default: break;
  }
}

void AfterSystem(int sysValue, cStage& stage) {
  cStageData& data = stage.Data();
  if (sysValue == SYSVAL_SCROLL_X)
    stage.Camera().m_ScrollX.SetAutoSpeed(data.m_bAutoScrollX, data.m_nAutoScrollSpeedX, data.m_dStepDivisor);
  else if (sysValue == SYSVAL_SCROLL_Y)
    stage.Camera().m_ScrollY.SetAutoSpeed(data.m_bAutoScrollY, data.m_nAutoScrollSpeedY, data.m_dStepDivisor);
}

}  // namespace

bool MakeCodeStatusToken(cCodeToken& token, int status, cCharaBase& chara, cCharaBase& self) {
  token.m_nKind = TOKEN_STATUS;
  token.m_nStatus = status;
  token.m_pChara = &chara;
  const CodeStatus& s = StatusOf(token);
  // A coordinate is read from where the character stands; assigning it moves the character.
  if (s.nKind == STATUS_X) return GetCoordX(token.m_nValue, &chara, s.nArg, &self) != 0;
  if (s.nKind == STATUS_Y) return GetCoordY(token.m_nValue, &chara, s.nArg, kAnchorCentre, &self) != 0;
  token.m_pValue = FindStatusField(chara, s.nKind, s.nArg);
  token.m_nValue = token.m_pValue.Get();
  return true;
}

void MakeCodeSystemToken(cCodeToken& token, int sysValue, cStage& stage) {
  token.m_nKind = TOKEN_SYSTEM;
  token.m_nSysValue = sysValue;
  token.m_pValue.p32 = SystemField(sysValue, stage);
  token.m_nValue = token.m_pValue.Get();
  std::tie(token.m_nMin, token.m_nMax) = kCodeSystemRange[static_cast<std::size_t>(sysValue)];
  // Unlimited lives read as a number and stay unlimited whatever is assigned.
  if (sysValue == SYSVAL_LIVES && token.m_nValue == kUnlimitedLives) {
    token.m_nValue = g_SystemData.NoInfiniteLivesValue() ? 0 : kUnlimitedLivesRead;
    token.m_nMin = token.m_nMax = kUnlimitedLives;
  }
}

bool IsCodeAssignable(const cCodeToken& token) {
  return token.m_nKind == TOKEN_VAR || token.m_nKind == TOKEN_STATUS || token.m_nKind == TOKEN_SYSTEM;
}

int AssignCodeToken(const cCodeToken& token, int value, cStage& stage, const cCharaBase& self) {
  const auto [min, max] = token.m_nKind == TOKEN_STATUS ? StatusRange(token) : std::pair{token.m_nMin, token.m_nMax};
  // The minimum wins over a maximum below it: HP and SP never go below 0.
  value = std::max(std::min(value, max), min);
  token.m_pValue.Set(value);
  if (token.m_nKind == TOKEN_STATUS)
    AfterStatus(token, value, stage, self);
  else if (token.m_nKind == TOKEN_SYSTEM)
    AfterSystem(token.m_nSysValue, stage);
  return value;
}

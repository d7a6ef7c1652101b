// The sample characters' flows. Speeds are in tenths of a pixel per frame and times in tenths of
// a second, as the flow records keep them.
#include "SampleFlows.h"

#include <initializer_list>
#include <tuple>
#include <utility>

#include "SampleEffects.h"
#include "data/flows/CmdType.h"
#include "data/flows/EdShot.h"
#include "data/flows/FlowEnums.h"
#include "platform/SjisLiteral.h"

namespace {

// Lines of a key condition: 10 direction lines, each one exact combination, then the buttons.
enum KeyLine : int {
  KEYLINE_LEFT = 1,
  KEYLINE_RIGHT = 2,
  KEYLINE_UP = 3,
  KEYLINE_DOWN = 4,
  KEYLINE_UP_LEFT = 5,
  KEYLINE_DOWN_LEFT = 6,
  KEYLINE_UP_RIGHT = 7,
  KEYLINE_DOWN_RIGHT = 8,
  KEYLINE_BUTTON1 = 11,
  KEYLINE_BUTTON2 = 12,
  KEYLINE_BUTTON3 = 13,
  KEYLINE_BUTTON4 = 14,
};

// A walk command lasts a tenth and is restarted while its keys stay held: shorter commands would
// move the hero only once a frame, since a flow starts at most once a frame.
constexpr int kHeroWalkSpeed = 30;  // 3 pixels a frame
constexpr int kHeroFastWalkSpeed = 50;
constexpr int kHeroWalkTime = 1;
constexpr int kHeroJumpHbl = 8;  // four blocks when the button is held through the rise
constexpr int kEnemyWalkSpeed = 10;
constexpr int kEnemyWalkTime = 10;
constexpr int kFlyerSpeed = 10;
constexpr int kFlyerLegTime = 30;
constexpr int kChaserSpeed = 15;
constexpr int kChaserTime = 10;
constexpr int kHopperRestTime = 20;
constexpr int kHopperJumpHbl = 4;
constexpr int kJumpSound = 1;  // the sample's "ジャンプ" sound
constexpr int kJumpAttackPower = 3;
constexpr int kHeroShotSpeed = 60;  // 6 pixels a frame
constexpr int kHeroShotRange = 20;  // half blocks: ten cells
constexpr int kShooterRestTime = 20;
constexpr int kFanShots = 3;
constexpr int kFanAngle = 30;  // degrees between neighbouring shots
constexpr int kFanSpeed = 20;
constexpr int kFanTurnHbl = 4;     // the fan turns toward the hero two cells out
constexpr int kFanLifetime = 50;   // five seconds
constexpr int kMoveTolerance = 8;  // frames between the keys of the hero's special move
constexpr int kBigShotScale = 3;
constexpr int kBigShotPower = 3;
constexpr int kGuardRange = 6;  // half blocks: three cells on either side
constexpr int kGuardHopHbl = 3;
constexpr int kGuardHopRest = 8;
constexpr int kCounterRefresh = 30;  // frames
constexpr int kDefeatPause = 3;      // tenths of a second
constexpr int kDashHbl = 3;          // a dash jumps a block and a half ahead
constexpr int kEnemyGroup = 2;       // the enemies' "勢力"
constexpr int kBombZoom = 200;       // per cent
constexpr int kShakeEffect = 1;      // ScrEffect.dat "揺れ"
constexpr int kShuttleSpeed = 20;    // 2 pixels a frame: 12 pixels a tenth
constexpr int kShuttleRest = 15;     // time enough to step on or off at either end
static_assert(kShuttleCells * 32 % (kShuttleSpeed * 6 / 10) == 0, "a shuttle's leg lasts whole tenths");
constexpr int kShuttleLegTime = kShuttleCells * 32 / (kShuttleSpeed * 6 / 10);
constexpr int kCrateSpeed = 20;        // slower than the hero, who stays against it
constexpr int kCrateReach = 4;         // dots between the crate and the hero that still push it
constexpr int kSignReach = 128;        // dots from the signpost at which its board shows
constexpr int kSignRaise = -16;        // the board's post stands on the ground below the signpost's middle
constexpr int kSignpostMusicHbl = 8;   // half blocks: four cells on either side
constexpr int kSignpostMusic = 2;      // the sample's Ogg track
constexpr int kArrangeShotSpeed = 19;  // "速度" among the shot's arrangeable parameters
constexpr int kArrangeCharaVar = 2;    // the operand is a variable of the character
constexpr int kRainbowLayer = 2;       // the second stage's hidden background layer, from 1
constexpr int kHurtFlashPercent = 60;
constexpr int kHurtFlashTime = 1;  // tenths of a second for each rise
constexpr int kHurtFlashes = 2;
constexpr int kFireworkRest = 5;  // tenths of a second between sparks
constexpr int kSparkSpeed = 30;
constexpr int kSparkSpread = 40;    // degrees either side of straight up
constexpr int kSparkLifetime = 10;  // tenths: a second, by when it has left the top of the screen

enum ShotFormation : int { FORM_STRAIGHT_A = 0, FORM_SPREAD = 2 };
enum ShotMoveKind : int { SHOTMOVE_STRAIGHT = 0, SHOTMOVE_AIM_TARGET = 3 };
constexpr int kDirFront = 0;

enum JumpKind : int { JUMP_PLAIN = 0, JUMP_KEY_HEIGHT = 1 };

cFlow Flow(int id, int trigger, std::vector<cFlowCmd> commands) {
  cFlow flow;
  flow.m_cFlowId = static_cast<std::int8_t>(id);
  flow.m_cTrigger = static_cast<std::int8_t>(trigger);
  flow.m_cCondJoin = CONDJOIN_ALL;  // no start conditions: an empty list holds only for "all"
  flow.m_vecCmd = std::move(commands);
  return flow;
}

// Held now, for any number of frames, on any of `lines`; directions are as seen on screen.
cKeyCond KeysHeld(std::initializer_list<int> lines) {
  cKeyCond key;
  for (int line : lines) key.m_vecKeyState[static_cast<std::size_t>(line)] = 1;
  key.m_bAnyHold = 1;
  key.m_cMatchMode = KEYJOIN_ANY;
  key.m_bMirrorByFacing = 0;
  return key;
}

// A flow run while its keys are held; `continuous` 0 runs it once per press.
cFlow KeyFlow(int id, cKeyCond key, int continuous, std::vector<cFlowCmd> commands) {
  cFlow flow = Flow(id, TRIGGER_ALWAYS, std::move(commands));
  flow.m_vecKeyCond = {std::move(key)};
  flow.m_bKeyContinuous = static_cast<std::int8_t>(continuous);
  return flow;
}

// Pressed on every one of `lines` together, for any number of frames; the directions are those of
// a character facing right, mirrored for one facing left.
cKeyCond KeysTogether(std::initializer_list<int> lines) {
  cKeyCond key = KeysHeld(lines);
  key.m_cMatchMode = KEYJOIN_ALL;
  key.m_bMirrorByFacing = 1;
  return key;
}

cFlowCmd Command(int type, int useTime) {
  cFlowCmd cmd;
  cmd.m_cNumbering = CMDNUM_FLOW;
  cmd.m_cType = static_cast<std::int8_t>(type);
  cmd.m_sUseTime = static_cast<std::int16_t>(useTime);
  return cmd;
}

// A move at a speed given with its time; it shows the moving animation.
cFlowCmd Move(int type, int speed, int useTime) {
  cFlowCmd cmd = Command(type, useTime);
  CreateEdMove(cmd.m_pEdMove);
  cEdMove& move = *cmd.m_pEdMove;
  move.m_cMoveMode = 0;
  move.m_sAngle = 0;
  move.m_cPrepareMode = 0;
  move.m_sMoveValue1 = static_cast<std::int16_t>(speed);
  move.m_cMoveOption10 = 0;
  return cmd;
}

// A straight move toward an absolute side (DIR_LEFT, DIR_RIGHT), turning the mover that way.
cFlowCmd Straight(int dir, int speed, int useTime) {
  cFlowCmd cmd = Move(CMD_MOVE_STRAIGHT, speed, useTime);
  cmd.m_pEdMove->m_cMoveOption1 = static_cast<std::int8_t>(dir);
  return cmd;
}

// The height is in half blocks; the use time follows from it when the flow is installed.
cFlowCmd Jump(int kind, int hbl) {
  cFlowCmd cmd = Command(CMD_JUMP, 0);
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[CMD_JUMP].m_nParamCount), 0);
  cmd.m_vecParam[0] = kind;
  cmd.m_vecParam[2] = hbl;
  cmd.m_sSound = kJumpSound;
  return cmd;
}

// A command with a shot part of the defaults: one shot of scale 1 in the shooter's group that
// sparks where it hits.
cFlowCmd ShotCommand(int type, int useTime) {
  cFlowCmd cmd = Command(type, useTime);
  CreateEdShot(cmd.m_pEdShot);
  cmd.m_pEdShot->m_cShotNum = 1;
  cmd.m_pEdShot->m_cDirKind = kDirFront;
  cmd.m_pEdShot->m_nPower = 1;
  cmd.m_pEdShot->m_sEffect = EFFECT_HIT;
  return cmd;
}

// One shot straight ahead that flies ten cells.
cFlowCmd HeroShot() {
  cFlowCmd cmd = ShotCommand(CMD_SHOT, 0);
  cEdShot& shot = *cmd.m_pEdShot;
  shot.m_cFormation = FORM_STRAIGHT_A;
  shot.m_sSpeed = kHeroShotSpeed;
  shot.m_bRange = 1;
  shot.m_sRange = kHeroShotRange;
  return cmd;
}

// A swing of the sample's one sword type; its use time follows from the sword's steps. It passes
// through blocks: a sword that a block stops would vanish in the floor it sweeps. Its blows burst.
cFlowCmd HeroSword() {
  cFlowCmd cmd = ShotCommand(CMD_SWORD, 0);
  cmd.m_pEdShot->m_cMoveKind = 0;
  cmd.m_pEdShot->m_bThroughBlocks = 1;
  cmd.m_pEdShot->m_sEffect = EFFECT_EXPLOSION;
  return cmd;
}

// Three shots fanning out ahead that turn toward the shooter's first target once they are two
// cells out.
cFlowCmd AimedFan() {
  cFlowCmd cmd = ShotCommand(CMD_SHOT, 0);
  cEdShot& shot = *cmd.m_pEdShot;
  shot.m_cShotNum = kFanShots;
  shot.m_cFormation = FORM_SPREAD;
  shot.m_sFormParam[0] = kFanAngle;
  shot.m_sSpeed = kFanSpeed;
  shot.m_cMoveKind = SHOTMOVE_AIM_TARGET;
  shot.m_cMoveTargetSlot = 0;  // target 1, which the shooter sets to the hero
  shot.m_sMoveParam[0] = kFanTurnHbl;
  shot.m_bLifetime = 1;
  shot.m_sLifetime = kFanLifetime;
  return cmd;
}

// Three times the hero's shot, and three times as strong. It passes through blocks: at that size
// it reaches into the floor the hero stands on.
cFlowCmd BigShot() {
  cFlowCmd cmd = HeroShot();
  cmd.m_pEdShot->m_cScale = kBigShotScale;
  cmd.m_pEdShot->m_nPower = kBigShotPower;
  cmd.m_pEdShot->m_bThroughBlocks = 1;
  return cmd;
}

// A command of the type that acts at once, with its parameters at 0.
cFlowCmd Instant(int type) {
  cFlowCmd cmd = Command(type, 0);
  cmd.m_vecParam.assign(static_cast<std::size_t>(g_CmdTypeTable[static_cast<std::size_t>(type)].m_nParamCount), 0);
  cmd.m_bInstant = 1;
  return cmd;
}

// "コードの実行": one statement of the expression language.
cFlowCmd Code(const char* statement) {
  cFlowCmd cmd = Instant(CMD_EXEC_CODE);
  cmd.m_strText = statement;
  return cmd;
}

// "画面の色を変更": the screen flashes red, each flash rising over kHurtFlashTime and snapping back.
cFlowCmd HurtFlash() {
  cFlowCmd cmd = Instant(CMD_CHANGE_SCREEN_COLOR);
  cmd.m_vecParam = {255, 0, 0, kHurtFlashPercent, 0, kHurtFlashTime, 1, kHurtFlashes};
  return cmd;
}

// "キャラエフェクトの実行": the blink over the second of grace a hit leaves the hero (the stages'
// invincibility after a hit), so that the player sees how long he may walk through harm.
cFlowCmd HurtBlink() {
  cFlowCmd cmd = Instant(CMD_PLAY_CHARA_EFFECT);
  cmd.m_vecParam[0] = CHARAFX_BLINK;
  return cmd;
}

// "フローの操作" on the character's own flows of an ID.
cFlowCmd ControlFlows(int op, int id) {
  cFlowCmd cmd = Instant(CMD_FLOW_CONTROL);
  cmd.m_vecParam[0] = op;
  cmd.m_vecParam[1] = FLOWSEL_ID;
  cmd.m_vecParam[2] = id;
  return cmd;
}

enum MessageDisplay : int { MSGDISP_UNTIL_KEY = 0, MSGDISP_UNTIL_STAGE_END = 1 };
constexpr int kMsgPosScreenTopLeft = 7;
constexpr int kMsgUnitDots = 1;

// A message in the font's window at the screen's centre that halts play until button 1.
cFlowCmd KeyMessage(const char* text) {
  cFlowCmd cmd = Instant(CMD_MESSAGE);
  cmd.m_strText = text;
  cmd.m_vecParam[MSGP_DISP_MODE] = MSGDISP_UNTIL_KEY;
  cmd.m_vecParam[MSGP_HALT] = 1;
  cmd.m_vecParam[MSGP_WINDOW] = 1;
  return cmd;
}

// A window at a fixed place of the screen, under the status bar, until the stage ends; its
// variables are read again every `frames` frames.
cFlowCmd Counter(const char* text, int frames) {
  cFlowCmd cmd = Instant(CMD_MESSAGE);
  cmd.m_strText = text;
  cmd.m_vecParam[MSGP_POS_MODE] = kMsgPosScreenTopLeft;
  cmd.m_vecParam[MSGP_UNIT] = kMsgUnitDots;
  cmd.m_vecParam[MSGP_X] = 8;
  cmd.m_vecParam[MSGP_Y] = 28;
  cmd.m_vecParam[MSGP_DISP_MODE] = MSGDISP_UNTIL_STAGE_END;
  cmd.m_vecParam[MSGP_EXPAND] = 1;
  cmd.m_vecParam[MSGP_FIXED] = 1;
  cmd.m_vecParam[MSGP_REFRESH] = 1;
  cmd.m_vecParam[MSGP_REFRESH_FRAMES] = frames;
  cmd.m_vecParam[MSGP_WINDOW] = 1;
  return cmd;
}

// "ゲームウエイト" of `tenths` tenths of a second.
cFlowCmd GameWait(int tenths) {
  cFlowCmd cmd = Instant(CMD_GAME_WAIT);
  cmd.m_vecParam[0] = tenths;
  return cmd;
}

// "ワープ" straight ahead by a distance in half blocks: nothing in the way counts, only where it
// ends; a wall there or the stage's edge and the warp does not happen.
cFlowCmd WarpAhead(int hbl) {
  cFlowCmd cmd = Command(CMD_WARP, 0);
  cmd.m_bInstant = 1;
  CreateEdMove(cmd.m_pEdMove);
  cEdMove& move = *cmd.m_pEdMove;
  move.m_cMoveMode = 0;
  move.m_cMoveOption1 = DIR_FRONT;
  move.m_sDistance = static_cast<std::int16_t>(hbl);
  return cmd;
}

// "ターゲットの設定": target 1 := the hero.
cFlowCmd TargetTheHero() {
  cFlowCmd cmd = Instant(CMD_SET_TARGET);
  cmd.m_vecParam[0] = 0;  // target 1
  cmd.m_vecParam[1] = 0;  // 主人公
  return cmd;
}

// "距離条件": the hero within `range` half blocks to either side; inverted, further away. The
// range is not drawn.
cCond HeroWithin(int range, bool inverted) {
  cCond cond;
  cond.m_cKind = COND_DISTANCE;
  cond.m_cLeftSubject = SUBJ_SELF;  // the distance condition's "自分" is the hero
  cond.m_cCondOption2 = 0;          // along X, both sides
  cond.m_nConst = range;
  cond.m_cCompare = inverted ? 1 : 0;
  return cond;
}

enum DistanceMode : int { DISTANCE_FRONT = 1, DISTANCE_BACK = 2, DISTANCE_VERTICAL = 3 };

// "距離条件": the hero within `dots` of the character, on the side `mode` names.
cCond HeroWithinDots(int mode, int dots) {
  cCond cond;
  cond.m_cKind = COND_DISTANCE;
  cond.m_cLeftSubject = SUBJ_SELF;
  cond.m_cCondOption2 = static_cast<std::int8_t>(mode);
  cond.m_nConst = 0;
  cond.m_sRightVarIndex = static_cast<std::int16_t>(dots);
  cond.m_cCompare = 0;
  return cond;
}

// A straight move that leaves the mover facing as it was.
cFlowCmd Slide(int dir, int speed, int useTime) {
  cFlowCmd cmd = Straight(dir, speed, useTime);
  cmd.m_pEdMove->m_cFlag8 = 1;
  return cmd;
}

// "ステータスの操作": status := value on the character itself.
cFlowCmd SetOwnStatus(int status, int value) {
  cFlowCmd cmd = Instant(CMD_STATUS_OPERATION);
  cmd.m_vecParam[3] = SUBJ_SELF;
  cmd.m_vecParam[4] = status;
  cmd.m_vecParam[5] = CALCOP_SET;
  cmd.m_vecParam[6] = OPERAND_CONST;
  cmd.m_vecParam[7] = value;
  return cmd;
}

// "ステータスの操作2": the character's own "無敵" flag.
cFlowCmd SetOwnInvincible(int on) {
  constexpr int kInvincibleFlag = 4;
  cFlowCmd cmd = Instant(CMD_STATUS_OPERATION2);
  cmd.m_vecParam[0] = SUBJ_SELF;
  cmd.m_vecParam[1] = kInvincibleFlag;
  cmd.m_vecParam[2] = on;
  return cmd;
}

// "ステータス条件3" "ブロックに乗っている" on the character itself; inverted: in the air.
cCond Standing(bool inverted) {
  constexpr int kStandingKind = 2;
  cCond cond;
  cond.m_cKind = COND_STATUS3;
  cond.m_cLeftSubject = SUBJ_SELF;
  cond.m_cLeftStatus = kStandingKind;
  cond.m_cCompare = inverted ? 1 : 0;
  return cond;
}

// Button 2 in the air makes the hero a weapon: it cannot be hurt and its body hits hard until it
// stands again.
std::vector<cFlow> JumpAttackFlows() {
  cFlow attack = KeyFlow(4, KeysHeld({KEYLINE_BUTTON2}), 0,
                         {SetOwnInvincible(1), SetOwnStatus(STATUS_BODY_POWER, kJumpAttackPower)});
  attack.m_vecCond = {Standing(true)};
  cFlow calm = Flow(5, TRIGGER_ALWAYS, {SetOwnInvincible(0), SetOwnStatus(STATUS_BODY_POWER, 0)});
  calm.m_vecCond = {Standing(false)};
  return {attack, calm};
}

// Nothing calls the walk flows by ID but a flow change, which takes both at once.
std::vector<cFlow> HeroWalkFlows(int speed) {
  return {KeyFlow(kHeroWalkFlowId, KeysHeld({KEYLINE_LEFT, KEYLINE_UP_LEFT, KEYLINE_DOWN_LEFT}), 1,
                  {Straight(DIR_LEFT, speed, kHeroWalkTime)}),
          KeyFlow(kHeroWalkFlowId, KeysHeld({KEYLINE_RIGHT, KEYLINE_UP_RIGHT, KEYLINE_DOWN_RIGHT}), 1,
                  {Straight(DIR_RIGHT, speed, kHeroWalkTime)})};
}

// An item command runs the body of the command type its kind stands for.
cFlowCmd AsItemCmd(cFlowCmd cmd) {
  cmd.m_cNumbering = CMDNUM_ITEM;
  cmd.m_cType = static_cast<std::int8_t>(cmd.m_cType - ITEMCMD_TYPE_OFFSET);
  return cmd;
}

}  // namespace

std::vector<cFlow> HeroFlows() {
  std::vector<cFlow> flows = HeroWalkFlows(kHeroWalkSpeed);
  flows.push_back(KeyFlow(3, KeysHeld({KEYLINE_BUTTON1}), 0, {Jump(JUMP_KEY_HEIGHT, kHeroJumpHbl)}));
  for (cFlow& flow : JumpAttackFlows()) flows.push_back(std::move(flow));
  flows.push_back(KeyFlow(6, KeysHeld({KEYLINE_BUTTON3}), 0, {HeroShot()}));
  flows.push_back(KeyFlow(7, KeysHeld({KEYLINE_BUTTON4}), 0, {HeroSword()}));
  // Down, down-forward, then forward with button 3: the big shot, counted in the hero's first
  // variable.
  cFlow move = KeyFlow(8, KeysTogether({KEYLINE_DOWN}), 0, {BigShot(), Code("my.v1 = my.v1 + 1")});
  move.m_vecKeyCond = {KeysTogether({KEYLINE_DOWN}), KeysTogether({KEYLINE_DOWN_RIGHT}),
                       KeysTogether({KEYLINE_RIGHT, KEYLINE_BUTTON3})};
  move.m_cKeyTolerance = kMoveTolerance;
  flows.push_back(std::move(move));
  flows.push_back(Flow(9, TRIGGER_DAMAGED, {HurtFlash(), HurtBlink()}));
  // Up with button 3: a dash ahead.
  flows.push_back(KeyFlow(10, KeysTogether({KEYLINE_UP, KEYLINE_BUTTON3}), 0, {WarpAhead(kDashHbl)}));
  return flows;
}

std::vector<cFlow> WalkerFlows() {
  // A map block does not turn a ground walker by itself; a one-step move of speed 0 away from
  // the block does. Listed first, the turn is made before the walk of the same step.
  return {Flow(1, TRIGGER_BLOCK_LEFT, {Straight(DIR_RIGHT, 0, 0)}),
          Flow(2, TRIGGER_BLOCK_RIGHT, {Straight(DIR_LEFT, 0, 0)}),
          Flow(3, TRIGGER_ALWAYS, {Move(CMD_MOVE_GROUND_TURN, kEnemyWalkSpeed, kEnemyWalkTime)})};
}

std::vector<cFlow> FlyerFlows() {
  return {Flow(1, TRIGGER_ALWAYS,
               {Straight(DIR_LEFT, kFlyerSpeed, kFlyerLegTime), Straight(DIR_RIGHT, kFlyerSpeed, kFlyerLegTime)})};
}

std::vector<cFlow> ChaserFlows() {
  cFlowCmd chase = Move(CMD_MOVE_HOMING, kChaserSpeed, kChaserTime);
  cEdMove& move = *chase.m_pEdMove;
  move.m_cMoveOption11 = 0;  // target 1: the hero
  move.m_sHomingSlack = 0;   // heads for where the hero is now
  move.m_cFlag[6] = 1;       // stops on the hero instead of stepping past it each step
  return {Flow(1, TRIGGER_ALWAYS, {chase})};
}

std::vector<cFlow> ShooterFlows() {
  // It takes the hero for its target first: whatever took its target meanwhile, the fan aims at him.
  // Each volley flies faster than the one before: v1 grows by a pixel a frame and sets the speed.
  // Past four pixels a frame it starts again from one: volleys that only ever grew faster would
  // soon outrun every dodge, and a player held up before the shooter would have no way past.
  cFlowCmd faster = Instant(CMD_ARRANGE);
  faster.m_vecParam = {CMD_SHOT, kArrangeShotSpeed, CALCOP_SET, kArrangeCharaVar, 1};
  return {Flow(
      1, TRIGGER_ALWAYS,
      {TargetTheHero(), Command(CMD_WAIT, kShooterRestTime), Code("my.v1 = my.v1 % 40 + 10"), faster, AimedFan()})};
}

std::vector<cFlow> FireworkFlows() {
  // Power 0 and no hit effect: the spark is there to be seen, never to hurt.
  cFlowCmd spark = ShotCommand(CMD_SHOT, 0);
  cEdShot& shot = *spark.m_pEdShot;
  shot.m_cDirKind = DIR_UP;
  shot.m_cFormation = FORM_STRAIGHT_A;
  shot.m_sSpread = kSparkSpread;
  shot.m_sSpeed = kSparkSpeed;
  shot.m_bLifetime = 1;
  shot.m_sLifetime = kSparkLifetime;
  shot.m_nPower = 0;
  shot.m_sEffect = 0;
  return {Flow(1, TRIGGER_ALWAYS, {Command(CMD_WAIT, kFireworkRest), spark})};
}

std::vector<cFlow> HopperFlows() {
  std::vector<cFlow> flows = WalkerFlows();
  flows.push_back(Flow(4, TRIGGER_ALWAYS, {Command(CMD_WAIT, kHopperRestTime), Jump(JUMP_PLAIN, kHopperJumpHbl)}));
  return flows;
}

std::vector<cFlow> GuardFlows() {
  // The walk is flow 1 and the hop flow 2, which only a flow-control command starts.
  std::vector<cFlow> flows = {Flow(3, TRIGGER_BLOCK_LEFT, {Straight(DIR_RIGHT, 0, 0)}),
                              Flow(4, TRIGGER_BLOCK_RIGHT, {Straight(DIR_LEFT, 0, 0)}),
                              Flow(1, TRIGGER_ALWAYS, {Move(CMD_MOVE_GROUND_TURN, kEnemyWalkSpeed, kEnemyWalkTime)}),
                              Flow(2, TRIGGER_NONE, {Jump(JUMP_PLAIN, kGuardHopHbl)})};
  cFlow near = Flow(5, TRIGGER_ALWAYS,
                    {ControlFlows(FLOWOP_PAUSE, 1), ControlFlows(FLOWOP_START, 2), Command(CMD_WAIT, kGuardHopRest)});
  near.m_vecCond = {HeroWithin(kGuardRange, false)};
  cFlow away = Flow(6, TRIGGER_ALWAYS, {ControlFlows(FLOWOP_RESUME, 1)});
  away.m_vecCond = {HeroWithin(kGuardRange, true)};
  flows.push_back(near);
  flows.push_back(away);
  cFlowCmd rainbow = Instant(CMD_CHANGE_BACKGROUND);
  rainbow.m_vecParam = {kRainbowLayer, 0};
  flows.push_back(Flow(7, TRIGGER_DEAD, {Code("pl.hp = pl.hp + 1"), Code("C1 = C1 + 1"), rainbow}));
  return flows;
}

std::vector<cFlow> NarratorFlows() {
  return {Flow(1, TRIGGER_STAGE_START,
               {KeyMessage("ゴールをめざせ！"_sj),
                KeyMessage("←→ あるく　Z ジャンプ　X ジャンプこうげき\nC ショット　V けん"_sj),
                Counter("たおした数 #S1_2"_sj, kCounterRefresh)})};
}

std::vector<cFlow> CountedWalkerFlows() {
  std::vector<cFlow> flows = WalkerFlows();
  flows.push_back(Flow(5, TRIGGER_DEAD, {Code("S1 = S1 + 1"), GameWait(kDefeatPause)}));
  return flows;
}

std::vector<cFlow> ShuttleFlows() {
  return {Flow(1, TRIGGER_ALWAYS,
               {Slide(DIR_RIGHT, kShuttleSpeed, kShuttleLegTime), Command(CMD_WAIT, kShuttleRest),
                Slide(DIR_LEFT, kShuttleSpeed, kShuttleLegTime), Command(CMD_WAIT, kShuttleRest)})};
}

std::vector<cFlow> CrateFlows() {
  // The crate faces left and keeps that facing: its front is its left side. The hero counts only
  // level with it, not standing on it.
  std::vector<cFlow> flows;
  for (auto [side, keys, dir] :
       {std::tuple{DISTANCE_FRONT, KeysHeld({KEYLINE_RIGHT, KEYLINE_UP_RIGHT, KEYLINE_DOWN_RIGHT}), DIR_RIGHT},
        std::tuple{DISTANCE_BACK, KeysHeld({KEYLINE_LEFT, KEYLINE_UP_LEFT, KEYLINE_DOWN_LEFT}), DIR_LEFT}}) {
    cFlow push = KeyFlow(static_cast<int>(flows.size()) + 1, keys, 1, {Slide(dir, kCrateSpeed, kHeroWalkTime)});
    push.m_vecCond = {HeroWithinDots(side, kCrateReach), HeroWithinDots(DISTANCE_VERTICAL, 0)};
    flows.push_back(std::move(push));
  }
  return flows;
}

// "ピクチャーの表示": Picture.dat `number` under ID 1 over the character's centre for one frame,
// behind the stage's characters.
cFlowCmd ShowBoard(int number) {
  enum { kPosCharaCentre = 1, kOffsetY = 5, kPercent = 7, kDispMode = 8, kHasId = 12, kId = 13, kOneFrame = 14 };
  enum { kDispTime = 2 };
  cFlowCmd cmd = Instant(CMD_SHOW_PICTURE);
  cmd.m_vecParam[0] = number;
  cmd.m_vecParam[1] = kPosCharaCentre;
  cmd.m_vecParam[kOffsetY] = kSignRaise;
  cmd.m_vecParam[kPercent] = 100;
  cmd.m_vecParam[kDispMode] = kDispTime;
  cmd.m_vecParam[kHasId] = 1;
  cmd.m_vecParam[kId] = 1;
  cmd.m_vecParam[kOneFrame] = 1;
  return cmd;
}

std::vector<cFlow> SignpostFlows() {
  // The signpost faces left, toward the hero coming: its front is its left side.
  cFlow ahead = Flow(1, TRIGGER_ALWAYS, {ShowBoard(SAMPLEPICTURE_SIGN)});
  ahead.m_vecCond = {HeroWithinDots(DISTANCE_FRONT, kSignReach)};
  cFlow passed = Flow(2, TRIGGER_ALWAYS, {ShowBoard(SAMPLEPICTURE_ARROW)});
  passed.m_vecCond = {HeroWithinDots(DISTANCE_BACK, kSignReach)};
  cFlowCmd music = Instant(CMD_PLAY_BGM);
  music.m_vecParam = {kSignpostMusic, 1};
  cFlow goalMusic = Flow(3, TRIGGER_ALWAYS, {music, ControlFlows(FLOWOP_STOP_FOREVER, 3)});
  goalMusic.m_vecCond = {HeroWithin(kSignpostMusicHbl, false)};
  return {ahead, passed, goalMusic};
}

std::vector<cFlow> FastWalkFlows() { return HeroWalkFlows(kHeroFastWalkSpeed); }

cFlowCmd ItemKeyMessage(const char* text) { return AsItemCmd(KeyMessage(text)); }

std::vector<cFlowCmd> BombCommands() {
  enum { kHeroCentre = 2 };
  cFlowCmd shake = Instant(CMD_PLAY_SCREEN_EFFECT);
  shake.m_vecParam[0] = kShakeEffect;
  cFlowCmd blast = Instant(CMD_PLAY_EFFECT);
  blast.m_vecParam[0] = EFFECT_EXPLOSION;
  blast.m_vecParam[1] = kHeroCentre;
  blast.m_vecParam[6] = kBombZoom;
  blast.m_vecParam[7] = 1;  // play halts while it plays
  cFlowCmd clear = Instant(CMD_VANISH);
  clear.m_vecParam[0] = 0;  // characters
  clear.m_vecParam[1] = kEnemyGroup;
  clear.m_vecParam[2] = 0;  // in view
  return {AsItemCmd(shake), AsItemCmd(blast), AsItemCmd(clear)};
}

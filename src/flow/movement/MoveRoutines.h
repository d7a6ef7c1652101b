// What the movement commands share: the command's angle and offset, the velocities by direction,
// angle and target, the approach by axes and the velocity's hand-over to the character.
#pragma once

class cCharaBase;
class cCmdRun;
class cEdMove;
class cFlowRun;

// Facing requests of the velocity routines.
enum FaceReq : int { FACEREQ_NONE = 0, FACEREQ_LEFT = 1, FACEREQ_RIGHT = 2 };

// The movement part of the run's command; null for a command without one.
const cEdMove* MovePart(const cCmdRun& run);
// The handlers' common start: a screen position fixed by a warp is given up by any movement.
void ReleaseScreenFix(cCharaBase& chara);

// The command's angle for the character's clone value, mirrored for a right-facing placement
// when the part asks for it, brought below 360.
void CalcCmdAngle(const cCharaBase& chara, cCmdRun& run, const cEdMove& move);
// The command's target offset in pixels, negated per axis for a right-facing placement when the
// part asks for it.
void CalcCmdOffset(const cCharaBase& chara, cCmdRun& run, const cEdMove& move);

// The velocities write a facing request only for a character whose facing is not fixed.
void CalcDirVelocity(const cCharaBase& chara, const cFlowRun* flow, double& velX, double& velY, int& faceReq,
                     double speed, int dir);
void CalcAngleVelocity(const cCharaBase& chara, const cFlowRun* flow, double& velX, double& velY, int& faceReq,
                       double speed, int dir, int angle);
// Toward the part's target point; with the arrival flag remain becomes the steps to get there.
void CalcTargetVelocity(const cCharaBase& chara, double& velX, double& velY, int& faceReq, double speed, int offX,
                        int offY, const cEdMove& move, int& remain);
// The run's velocity toward (x, y) on the axes the part leaves free.
void MoveTowardByAxes(cCharaBase& chara, cCmdRun& run, const cEdMove& move, cCharaBase* target, int x, int y);

// Turns the character as requested (a fixed facing only with force) and adds the velocity to
// this step's displacement, or for an accelerating move to the move speed within the run's
// limit; then asks for the moving or standing animation as the part says.
void ApplyMoveVelocity(cCharaBase& chara, double velX, double velY, int faceReq, cCmdRun& run, const cEdMove& move,
                       int force);

// The flows of the sample game's characters: the hero's keys and the enemies' ways of moving.
#pragma once

#include <vector>

#include "data/flows/Flow.h"
#include "data/flows/FlowCmd.h"

// The ID the hero's two walk flows share ("W"), so that one flow change replaces them both.
inline constexpr int kHeroWalkFlowId = 23;

// Walks left or right while a direction with that side is held, facing the way it walks; button
// 1 jumps, higher the longer it is held; button 2 in the air is a jump attack (unhurt, body power
// 3) that lasts until the hero stands again; button 3 shoots ahead, button 4 swings the sword;
// down, down-forward, then forward with button 3, each within eight frames of the one before,
// fires a big shot; up with button 3 dashes a block and a half ahead, unless a wall stands there.
// Hurt, the screen flashes red twice and the hero blinks for a second.
std::vector<cFlow> HeroFlows();
// The hero's walk to either side on the same keys as in HeroFlows, under the same ID, at 5 pixels
// a frame instead of 3.
std::vector<cFlow> FastWalkFlows();
// Walks ahead, turning at the edge of its floor and at a block beside it.
std::vector<cFlow> WalkerFlows();
// Flies to the left and back to the right, facing the way it flies.
std::vector<cFlow> FlyerFlows();
// Walks after the hero (target 1, which every character gets at its set-up).
std::vector<cFlow> ChaserFlows();
// Takes the hero for its first target, then stands and fires every two seconds a fan of three
// shots that turn toward the hero, each volley a pixel a frame faster than the one before, from
// one pixel a frame up to four and then from one again.
std::vector<cFlow> ShooterFlows();
// Stands and every half second sends one spark straight up, turned by up to 40 degrees to either
// side at random (the stage's own random numbers), three pixels a frame for a second; the sparks
// neither hurt nor leave a hit effect.
std::vector<cFlow> FireworkFlows();
// Walks as the walker does and hops every little while.
std::vector<cFlow> HopperFlows();
// Walks as the walker does; while the hero is within three cells it stops and hops, and walks on
// once he has gone. Its defeat heals the hero by 1, counts in common variable 1 and shows the
// stage's second background layer.
std::vector<cFlow> GuardFlows();
// Stands unseen: when the stage starts it stops play for two messages in turn, each until button
// 1 ("ゴールをめざせ！", then the keys), then shows until the stage ends the number of enemies
// defeated (stage variable 1), read again every 30 frames.
std::vector<cFlow> NarratorFlows();
// The walker's flows; its defeat counts in stage variable 1 and holds the game for 0.3 seconds.
std::vector<cFlow> CountedWalkerFlows();
// Cells a shuttle flies each way.
inline constexpr int kShuttleCells = 9;
// Flies kShuttleCells cells to the right, rests, flies back and rests again, over and over,
// keeping its facing: a lift that carries whoever stands on it.
std::vector<cFlow> ShuttleFlows();
// Stands; slides right while the hero at its left side walks right into it and left while the
// hero at its right side walks left into it, so that the hero seems to push it.
std::vector<cFlow> CrateFlows();
// Unseen: while the hero is within four cells before it, the sign board stands over it (picture
// ID 1, shown again every step); once he has passed, the arrow board under the same ID. The
// first time he comes within four cells the music changes to the Ogg track.
std::vector<cFlow> SignpostFlows();
// The item form of the narrator's messages: shown in turn, each halting play until button 1.
cFlowCmd ItemKeyMessage(const char* text);
// The bomb's item commands: the screen shakes, an explosion twice its size over the hero holds
// play while it plays, then every character of the enemies' group in view vanishes.
std::vector<cFlowCmd> BombCommands();

// One playing animation of the effect database: a hit spark or an "エフェクトの実行", advanced and drawn by the play scene until its animation ends.
#pragma once

#include "stage/objects/AnimeSeq.h"

class cStage;
class cRandom;
struct DDSURFACEDATA;

// A box as left, top, right, bottom in stage pixels.
struct SparkBox {
  double dLeft = 0.0, dTop = 0.0, dRight = 0.0, dBottom = 0.0;
};

class cEffect {
 public:
  cEffect() = default;
  // The effect of entry `index` with its top-left corner at (x, y) in stage pixels, drawn at
  // width x height; alwaysAnimate: it advances in frozen frames too.
  cEffect(int index, double x, double y, int width, int height, int alwaysAnimate);
  // A hit spark on the overlap of two boxes, jittered; factor enlarges a scalable entry.
  void InitHitSpark(int index, const SparkBox& a, const SparkBox& b, int factor, cRandom& random);
  void Init(int index);
  // The frame's step: the animation moves on unless frozen (an always-animated effect moves in
  // frozen frames too); 1 when the effect has ended (the play scene removes it). An entry the
  // stage has no pictures for ends at once.
  int Advance(const cStage& stage, int frozen);
  // The pattern the step left, at the effect's place under the camera.
  void Draw(const cStage& stage, DDSURFACEDATA* surface) const;

  short m_sIndex = 0;
  double m_dX = 0.0;
  double m_dY = 0.0;
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_bScaled = 0;
  cAnimeSeq m_Anime;
  int m_bAlwaysAnimate = 0;
};

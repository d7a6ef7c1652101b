// A stage's state as named values, to compare two moments of one stage or two stages exactly.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "stage/Stage.h"

// The stage's counters, camera, random sequence, distance marks and, for each object in play,
// its place, animation, effect, vanishing, gauges and what its step readied to show.
class StageState {
 public:
  StageState() = default;
  explicit StageState(const cStage& stage) { AddStage(stage); }

  // The same values but those whose names end in `ending`: counters that only the drawing moves,
  // say, which captions of another length leave elsewhere.
  StageState Without(const std::string& ending) const {
    StageState kept;
    for (const auto& value : m_values)
      if (!value.first.ends_with(ending)) kept.m_values.push_back(value);
    return kept;
  }

  // The first value that differs from the other's, or "" when none does.
  std::string FirstDifference(const StageState& other) const {
    if (m_values.size() != other.m_values.size())
      return std::to_string(m_values.size()) + " values, then " + std::to_string(other.m_values.size());
    for (std::size_t i = 0; i < m_values.size(); ++i)
      if (m_values[i] != other.m_values[i])
        return m_values[i].first + " (value " + std::to_string(i) + "): " + std::to_string(m_values[i].second) +
               ", then " + std::to_string(other.m_values[i].second);
    return "";
  }

 protected:
  template <class T>
  void Add(const std::string& name, T value) {
    m_values.emplace_back(name, static_cast<double>(value));
  }

  // What a stage's play leaves in its session's play data: the score, the lives and the common
  // variables.
  void AddPlayData(const cSaveData& play) {
    Add("score", play.m_nScore);
    Add("lives", play.m_nLives);
    Add("common variables", play.m_CommonVar.size());
    for (std::size_t i = 0; i < play.m_CommonVar.size(); ++i) Add("C" + std::to_string(i), play.m_CommonVar[i]);
  }

  // The stage's own counters: its clock, time limit, camera and random sequence, which its step
  // alone moves, whether a scene shows the stage or not.
  void AddCounters(const cStage& stage) {
    const cStageClock& clock = stage.Clock();
    Add("frames", clock.m_nFrameCount);
    Add("play frames", clock.m_nPlayFrames);
    Add("play time", clock.m_nPlayTime);
    Add("steps", clock.m_nStepCount);
    Add("time left", stage.TimeLimit().m_nTimeLeft);
    Add("camera x", stage.Camera().m_ScrollX.m_dPos);
    Add("camera y", stage.Camera().m_ScrollY.m_dPos);
    cRandom random = stage.Random();
    Add("next random number", random.Next());
  }

  void AddStage(const cStage& stage) {
    AddCounters(stage);
    Add("mark counter", stage.Screen().m_nDistanceMarkCounter);
    for (const cPlayer& player : stage.Players()) {
      AddChara("player", player);
      for (const HitFrame& frame : player.m_vecHitFrame) {
        Add("hit frame counter", frame.nCounter);
        Add("hit frame colour", frame.nColour);
      }
    }
    for (const cChara& chara : stage.Charas()) {
      AddChara("character", chara);
      Add("icon timer", chara.m_nIconTimer);
      Add("icon shown", chara.m_bIconShown);
    }
    for (const cItem& item : stage.Items()) AddMover("item", item);
    for (const cShot& shot : stage.Shots()) AddMover("shot", shot);
    for (const cEffect& effect : stage.Effects()) AddAnime("effect", effect.m_Anime);
    for (const ShownPicture& shown : stage.ShownPictures()) {
      Add("picture time", shown.picture.m_nTime);
      Add("picture x", shown.picture.m_nShownX);
      Add("picture y", shown.picture.m_nShownY);
    }
  }

 private:
  void AddAnime(const std::string& name, const cAnimeSeq& anime) {
    Add(name + " animation", anime.m_nAnime);
    Add(name + " animation frame", anime.m_nFrame);
    Add(name + " animation tick", anime.m_nTick);
  }
  void AddMover(const std::string& name, const cMover& mover) {
    Add(name + " x", mover.m_dX);
    Add(name + " y", mover.m_dY);
    Add(name + " speed x", mover.m_dSpeedX);
    Add(name + " speed y", mover.m_dSpeedY);
    for (const auto edge :
         {mover.m_rcScreen.left, mover.m_rcScreen.top, mover.m_rcScreen.right, mover.m_rcScreen.bottom})
      Add(name + " screen edge", edge);
    AddAnime(name, mover.m_Anime);
    Add(name + " exists", mover.m_bExist);
    Add(name + " shown frame", mover.m_nShownFrame);
    Add(name + " latched", mover.m_bCondLatched);
  }
  void AddChara(const std::string& name, const cCharaBase& chara) {
    AddMover(name, chara);
    Add(name + " dead", chara.m_bDead);
    Add(name + " vanish count", chara.m_nVanishCount);
    Add(name + " hp", chara.m_nHp);
    for (const cAnimeRun& run : chara.m_lstAnimeRun) {
      AddAnime(name + " run", run.m_Seq);
      Add(name + " run remain", run.m_nRemain);
    }
    for (const cCharaEffect* effect : {&chara.m_CharaEffect, &chara.m_Shown.effect}) {
      Add(name + " effect", effect->m_sIndex);
      Add(name + " effect value", effect->m_dValue);
      Add(name + " effect time", effect->m_dTime);
      Add(name + " effect work 1", effect->m_nWork1);
      Add(name + " effect work 2", effect->m_nWork2);
    }
    for (const StatusGauge* gauge :
         {&chara.m_HpGauge, &chara.m_SpGauge, &chara.m_Shown.hpGauge, &chara.m_Shown.spGauge}) {
      Add(name + " gauge timer", gauge->nTimer);
      Add(name + " gauge change", gauge->dChange);
    }
    Add(name + " cell shown", chara.m_Shown.bCell);
    Add(name + " cell x", chara.m_Shown.cell.sx);
    Add(name + " cell y", chara.m_Shown.cell.sy);
    Add(name + " tint", chara.m_Shown.cell.dwTintColor);
  }

  std::vector<std::pair<std::string, double>> m_values;
};

// The play data of a stage's session alone, to tell whose play a step changed.
class PlayDataState : public StageState {
 public:
  explicit PlayDataState(const cSaveData& play) { AddPlayData(play); }
};

// A stage's state with its session's play data.
class SessionState : public StageState {
 public:
  explicit SessionState(const cStage& stage) : StageState(stage) { AddPlayData(stage.PlayData()); }
};

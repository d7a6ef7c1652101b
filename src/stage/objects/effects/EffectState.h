// Run-time states of a character effect and a screen effect, and their states prepared at start-up.
#pragma once

#include <vector>

class cCharaEffectData;
class cScrEffectData;

// The effect list a state's entry lives in. A state names its entry by list and index, never by
// pointer: the database reallocates its lists when they are read or copied again.
enum class EffectDataList { None, Loaded, WorkingCopy };

// What a character effect and a screen effect both keep while they run: the entry, how it runs,
// and the values a pass starts from.
class cEffectRun {
 public:
  short m_sIndex = 0;  // entry of the effect list; 0 = no effect
  EffectDataList m_DataList = EffectDataList::None;
  int m_nRunMode = 0;  // 0 normal, 1 reverse, 2 there and back
  int m_bLoop = 0;
  int m_bReversed = 0;
  int m_nDone = 0;
  double m_dValue = 0.0;
  double m_dStep = 0.0;
  double m_dTime = 0.0;  // elapsed tenths of a second while only time runs
  int m_nRunTime = 0;    // tenths of a second
  int m_nWork1 = 0;      // the screen effect's start point of a move, phase of a wave
  int m_nWork2 = 0;

 protected:
  // The prepared state's entry, values, timing and work values; index, run mode, loop and
  // direction stay.
  void CopyRunValues(const cEffectRun& prepared);
};

// One character effect as it runs on a character: a value moving from start to end over the run time.
class cCharaEffect : public cEffectRun {
 public:
  int m_nStart = 0;
  int m_nEnd = 0;

  void Clear();
  // Prepares this state from entry `index` of the loaded list, or with `reversed` of the working
  // copy, whose start and end it exchanges first. Start-up only, once per entry and direction.
  void Init(int index, int reversed);
  // Runs entry `index` from its prepared state: run mode 1 reversed, any other forward.
  void Start(int index, int runMode, int loop);
  // Takes a prepared state's entry, values, timing and work values; index, run mode, loop and
  // direction stay.
  void CopyState(const cCharaEffect& prepared);
  // From the start again; there and back turns round.
  void Restart();
  // One frame: 1 when the effect has finished.
  int Step();
  // The entry the state was prepared from; null after Clear or when its list no longer holds it.
  cCharaEffectData* Data() const;
};

// The screen effect the play scene runs.
class cScrEffect : public cEffectRun {
 public:
  double m_dValue2 = 0.0;  // second value of the shaking kinds
  int m_bFixed = 0;        // start equals end: only time runs

  // As cCharaEffect::Init, for the screen-effect list and its working copy.
  void Init(int index, int reversed);
  // As cCharaEffect's; Step moves the value by `step` from the handler's start toward its end.
  void Start(int index, int runMode, int loop);
  void CopyState(const cScrEffect& prepared);
  void Restart();
  int Step(int start, int end, double step);
  // As cCharaEffect::Data.
  cScrEffectData* Data() const;
};

// Prepared states, one per entry of the effect lists, forward and reversed (built at start-up from the database).
extern std::vector<cCharaEffect> g_vecCharaEffectFwd;
extern std::vector<cCharaEffect> g_vecCharaEffectRev;
extern std::vector<cScrEffect> g_vecScrEffectFwd;
extern std::vector<cScrEffect> g_vecScrEffectRev;

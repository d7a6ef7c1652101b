// Object lists changed while walked: removals and appends inside walks, nested walks, the stable player vector.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "stage/objects/ObjectLists.h"

namespace {

// Checks that cObjectList can be changed while it is being walked and that cStableVector keeps its
// elements in place. Removing an object takes it out of play at once, but its storage stays until
// Collect, so walks and references that still stand on it keep working. Each table row supplies a
// callback that changes the list in mid-walk, and the test compares the numbers visited and the
// numbers left, before and after Collect.
struct Obj {
  explicit Obj(int id) : m_nId(id) {}
  int m_nId;
};
using List = cObjectList<Obj>;

// This is a walk of its own, so a callback that calls it also nests one walk in another. A missing
// number fails the test without stopping it.
Obj& Find(List& list, int id) {
  for (Obj& o : list)
    if (o.m_nId == id) return o;
  ADD_FAILURE() << "no object " << id;
  return *list.begin();
}

std::vector<int> Ids(const List& list) {
  std::vector<int> ids;
  for (const Obj& o : list) ids.push_back(o.m_nId);
  return ids;
}

struct WalkCase {
  std::string name;
  std::function<void(List&, Obj&)> visit;  // called for every object the walk reaches
  std::vector<int> visited;
  std::vector<int> remaining;
};

class ObjectListWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(ObjectListWalk, VisitsAndKeepsAsTabled) {
  const WalkCase& c = GetParam();
  List list;
  for (int id = 1; id <= 4; ++id) list.Append(id);
  std::vector<int> visited;
  for (Obj& o : list) {
    visited.push_back(o.m_nId);
    c.visit(list, o);
  }
  EXPECT_EQ(visited, c.visited);
  EXPECT_EQ(Ids(list), c.remaining);
  // The size leaves out removed objects even while their storage is still held.
  EXPECT_EQ(list.size(), c.remaining.size());
  // The storage of the removed objects goes at the safe point; the list still reads the same.
  list.Collect();
  EXPECT_EQ(Ids(list), c.remaining);
  EXPECT_EQ(list.size(), c.remaining.size());
}

// The names become part of the test names, so they may hold only letters, digits and underscores
// and must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, ObjectListWalk,
                         testing::Values(WalkCase{"RemovesItself",
                                                  [](List& l, Obj& o) {
                                                    // The walk stands on the object being removed and
                                                    // must still find its way from 2 to 3.
                                                    if (o.m_nId == 2) l.Remove(o);
                                                  },
                                                  {1, 2, 3, 4},
                                                  {1, 3, 4}},
                                         WalkCase{"RemovesTheNext",
                                                  [](List& l, Obj& o) {
                                                    // Object 3 is removed before the walk gets there, so
                                                    // the step from 2 must pass over it to 4.
                                                    if (o.m_nId == 2) l.Remove(Find(l, 3));
                                                  },
                                                  {1, 2, 4},
                                                  {1, 2, 4}},
                                         WalkCase{"RemovesAVisitedOne",
                                                  [](List& l, Obj& o) {
                                                    if (o.m_nId == 3) l.Remove(Find(l, 1));
                                                  },
                                                  {1, 2, 3, 4},
                                                  {2, 3, 4}},
                                         WalkCase{"RemovesTheLastFromTheFirst",
                                                  [](List& l, Obj& o) {
                                                    // The walk has to end after 3, although the object
                                                    // that was last when it began is gone.
                                                    if (o.m_nId == 1) l.Remove(Find(l, 4));
                                                  },
                                                  {1, 2, 3},
                                                  {1, 2, 3}},
                                         WalkCase{"RemovesEveryOne",
                                                  [](List& l, Obj& o) {
                                                    if (o.m_nId != 1) return;
                                                    // The pointers are gathered first, so the removals
                                                    // run outside the inner walk. The outer walk then
                                                    // finds nothing in play after 1.
                                                    std::vector<Obj*> all;
                                                    for (Obj& x : l) all.push_back(&x);
                                                    for (Obj* x : all) l.Remove(*x);
                                                  },
                                                  {1},
                                                  {}},
                                         WalkCase{"AppendsAndReachesTheNewOne",
                                                  [](List& l, Obj& o) {
                                                    // The end of the walk is not fixed at its start, so
                                                    // 5 is still reached.
                                                    if (o.m_nId == 2) l.Append(5);
                                                  },
                                                  {1, 2, 3, 4, 5},
                                                  {1, 2, 3, 4, 5}},
                                         WalkCase{"LastRemovesItselfAndAppends",
                                                  [](List& l, Obj& o) {
                                                    if (o.m_nId != 4) return;
                                                    // When 4 is removed nothing follows it. The walk
                                                    // must still go on from the removed object to the 5
                                                    // appended after it.
                                                    l.Remove(o);
                                                    l.Append(5);
                                                  },
                                                  {1, 2, 3, 4, 5},
                                                  {1, 2, 3, 5}},
                                         WalkCase{"AppendedOneRemovesItself",
                                                  [](List& l, Obj& o) {
                                                    if (o.m_nId == 1) l.Append(5);
                                                    if (o.m_nId == 5) l.Remove(o);
                                                  },
                                                  {1, 2, 3, 4, 5},
                                                  {1, 2, 3, 4}}),
                         [](const testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST(ObjectList, InnerWalkRemovesTheOuterWalksObjects) {
  List list;
  for (int id = 1; id <= 4; ++id) list.Append(id);
  std::vector<int> outer;
  std::vector<int> inner;
  for (Obj& o : list) {
    outer.push_back(o.m_nId);
    if (o.m_nId != 2) continue;
    for (Obj& p : list) {
      inner.push_back(p.m_nId);
      // This removes both the object the outer walk stands on and the one it would visit next, so
      // the outer walk goes from 2 to 4.
      if (p.m_nId == 2 || p.m_nId == 3) list.Remove(p);
    }
    // The outer walk's object is out of play but its storage stays until the safe point.
    EXPECT_EQ(o.m_nId, 2);
  }
  EXPECT_EQ(outer, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(inner, (std::vector<int>{1, 2, 3, 4}));
  // Called only after both walks have ended, because it gives up the storage they may stand on.
  list.Collect();
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 4}));
}

TEST(ObjectList, RemovingTwiceOrAStrangerIsRefused) {
  List list;
  Obj& a = list.Append(1);
  Obj stranger(9);
  EXPECT_EQ(list.Remove(stranger), 0);
  EXPECT_EQ(list.Remove(a), 1);
  // The reference is still good because Collect has not run; the object is already out of play, so
  // the second removal returns 0.
  EXPECT_EQ(list.Remove(a), 0);
  EXPECT_TRUE(list.empty());
}

TEST(StableVector, NeverMovesItsElements) {
  cStableVector<Obj> vec(2);
  Obj* first = vec.Append(1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(vec.Append(2), nullptr);
  // Growing would move the first element away from the pointers that name it.
  EXPECT_EQ(vec.Append(3), nullptr);
  EXPECT_EQ(&vec[0], first);
  EXPECT_EQ(vec.size(), 2u);
  vec.Clear();
  // Clear keeps the storage, so the next element takes the first one's address. A pointer kept
  // from before Clear now names the new object.
  EXPECT_EQ(vec.Append(4), first);
}

}  // namespace

// The lists that hold a stage's objects: one that flows may change while it is walked, and one whose elements never move.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <utility>
#include <vector>

#include "shell/Report.h"

// A list of stage objects that flows may change while it is walked. Remove takes an object out
// of play at once (no walk reaches it again) but keeps its storage until Collect, so iterators
// and references held by walks further out stay valid; an appended object is reached by a walk
// that is still running, as in a plain list.
template <class T>
class cObjectList {
  struct Node {
    template <class... A>
    explicit Node(A&&... args) : obj(std::forward<A>(args)...) {}
    T obj;
    bool removed = false;
  };
  using Nodes = std::list<Node>;

  template <class N, class V>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = V*;
    using reference = V&;

    Iter() = default;
    Iter(N it, N end) : m_it(it), m_end(end) { Skip(); }
    reference operator*() const { return m_it->obj; }
    pointer operator->() const { return &m_it->obj; }
    Iter& operator++() {
      ++m_it;
      Skip();
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iter& o) const { return m_it == o.m_it; }

   private:
    void Skip() {
      while (m_it != m_end && m_it->removed) ++m_it;
    }
    N m_it{};
    N m_end{};
  };

 public:
  using iterator = Iter<typename Nodes::iterator, T>;
  using const_iterator = Iter<typename Nodes::const_iterator, const T>;

  cObjectList() = default;
  cObjectList(const cObjectList&) = delete;
  cObjectList& operator=(const cObjectList&) = delete;

  iterator begin() { return iterator(m_Nodes.begin(), m_Nodes.end()); }
  iterator end() { return iterator(m_Nodes.end(), m_Nodes.end()); }
  const_iterator begin() const { return const_iterator(m_Nodes.cbegin(), m_Nodes.cend()); }
  const_iterator end() const { return const_iterator(m_Nodes.cend(), m_Nodes.cend()); }

  // Objects in play.
  std::size_t size() const { return m_Nodes.size() - m_nRemoved; }
  // Counts every change of which objects are in play or held: a copy of the list taken at one
  // count is good while the count stays.
  std::uint64_t Changes() const { return m_nChanges; }
  bool empty() const { return size() == 0; }

  // A new object at the end of the list.
  template <class... A>
  T& Append(A&&... args) {
    ++m_nChanges;
    return m_Nodes.emplace_back(std::forward<A>(args)...).obj;
  }

  // Takes obj out of play; 0 (logged) when it is not in this list or was taken out already. The
  // search starts after the object taken out last, so a walk that takes out objects in list
  // order finds each at once.
  int Remove(const T& obj) {
    const auto matches = [&](const Node& node) { return &node.obj == &obj; };
    auto found = std::find_if(m_itNext, m_Nodes.end(), matches);
    if (found == m_Nodes.end()) {
      found = std::find_if(m_Nodes.begin(), m_itNext, matches);
      if (found == m_itNext) found = m_Nodes.end();
    }
    if (found == m_Nodes.end() || found->removed) {
      ReportPrintf("err RemoveObject ( %p )", static_cast<const void*>(&obj));
      return 0;
    }
    found->removed = true;
    ++m_nRemoved;
    ++m_nChanges;
    m_itNext = std::next(found);
    return 1;
  }

  // Calls f with every object whose storage is still held, in list order: those in play, and
  // those taken out of play since the last Collect (a frame's picture may still show them).
  template <class F>
  void ForEachHeld(F&& f) const {
    for (const Node& node : m_Nodes) f(node.obj);
  }

  // Frees the storage of the objects taken out of play. Only at a safe point of the frame,
  // where no walk of this list is running.
  void Collect() {
    if (m_nRemoved == 0) return;
    m_Nodes.remove_if([](const Node& node) { return node.removed; });
    m_nRemoved = 0;
    ++m_nChanges;
    m_itNext = m_Nodes.begin();
  }

  // Destroys every object (stage set-up and shutdown); no walk may be running.
  void Clear() {
    m_Nodes.clear();
    m_nRemoved = 0;
    ++m_nChanges;
    m_itNext = m_Nodes.begin();
  }

 private:
  Nodes m_Nodes;
  std::size_t m_nRemoved = 0;
  std::uint64_t m_nChanges = 0;
  typename Nodes::iterator m_itNext = m_Nodes.begin();  // where the next search for a removal starts
};

// Pointers to objects walked as the objects themselves.
template <class T>
class cPointeeView {
 public:
  class Iter {
   public:
    explicit Iter(typename std::vector<T*>::const_iterator it) : m_it(it) {}
    T& operator*() const { return **m_it; }
    Iter& operator++() {
      ++m_it;
      return *this;
    }
    bool operator==(const Iter& o) const { return m_it == o.m_it; }

   private:
    typename std::vector<T*>::const_iterator m_it;
  };

  explicit cPointeeView(const std::vector<T*>& pointers) : m_pointers(pointers) {}
  Iter begin() const { return Iter(m_pointers.begin()); }
  Iter end() const { return Iter(m_pointers.end()); }

 private:
  const std::vector<T*>& m_pointers;
};

// A vector whose storage is reserved once and never moves, so pointers to its elements stay
// valid while they live: the characters' targets and the shots' shooters point at the hero.
template <class T>
class cStableVector {
 public:
  explicit cStableVector(std::size_t capacity) { m_vec.reserve(capacity); }
  cStableVector(const cStableVector&) = delete;
  cStableVector& operator=(const cStableVector&) = delete;

  T& operator[](std::size_t i) { return m_vec[i]; }
  const T& operator[](std::size_t i) const { return m_vec[i]; }
  auto begin() { return m_vec.begin(); }
  auto end() { return m_vec.end(); }
  auto begin() const { return m_vec.begin(); }
  auto end() const { return m_vec.end(); }
  std::size_t size() const { return m_vec.size(); }
  std::size_t capacity() const { return m_vec.capacity(); }
  bool empty() const { return m_vec.empty(); }

  // A new element at the end; null (logged) when the reserved storage is full, which growing
  // would move and so leave every pointer to an element dangling.
  template <class... A>
  T* Append(A&&... args) {
    if (m_vec.size() == m_vec.capacity()) {
      ReportPrintf("err Append ( %d )", static_cast<int>(m_vec.size()));
      return nullptr;
    }
    return &m_vec.emplace_back(std::forward<A>(args)...);
  }
  void Clear() { m_vec.clear(); }

 private:
  std::vector<T> m_vec;
};

// The most player characters a stage holds.
constexpr std::size_t kMaxPlayers = 4;

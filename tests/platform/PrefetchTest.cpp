// Results made ahead on worker threads: each file once, handed to the thread that made the
// prefetch in whatever order it asks, and every failure left to that thread.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Prefetch.h"

namespace {

// Counts the decodes per file; "null" makes no result, "throw" and "nomem" throw.
struct Decoder {
  // Atomic because worker threads count at the same time; the map itself is filled before any of
  // them starts and only looked up afterwards, so it needs no lock.
  std::map<std::string, std::atomic<int>> calls;
  explicit Decoder(const std::vector<std::string>& files) {
    // Indexing alone inserts a counter at zero, and a name listed twice gets one entry.
    for (const std::string& f : files) calls[f];
  }
  std::shared_ptr<std::string> operator()(const std::string& file) {
    // Counted before the failures below, so a file that throws still shows its one call. A name
    // the constructor was not given makes at() throw std::out_of_range instead of adding an entry.
    ++calls.at(file);
    if (file == "null") return nullptr;
    if (file == "throw") throw std::runtime_error("unreadable");
    if (file == "nomem") throw std::bad_alloc();
    return std::make_shared<std::string>("decoded " + file);
  }
};

using StringPrefetch = plat::Prefetch<std::string>;

// The lambda holds the decoder by reference, so the decoder must be declared before the prefetch
// and outlive it. The result is built directly in the caller's variable, which lets tests compare
// Current() with that variable's address.
StringPrefetch Make(Decoder& decoder, const std::vector<std::string>& files) {
  return StringPrefetch(files, [&decoder](const std::string& file) { return decoder(file); });
}

TEST(Prefetch, EachFileIsMadeOnceAndReachesItsAskerInAnyOrder) {
  std::vector<std::string> files;
  // i = 3 and i = 23 both give "f3", so 40 entries name 20 files.
  for (int i = 0; i < 40; ++i) files.push_back("f" + std::to_string(i % 20));  // each twice
  Decoder decoder(files);
  {
    StringPrefetch prefetch = Make(decoder, files);
    for (int i = 19; i >= 0; --i) {
      const std::string file = "f" + std::to_string(i);
      const std::shared_ptr<std::string> first = prefetch.Share(file);
      ASSERT_TRUE(first) << file;
      EXPECT_EQ(*first, "decoded " + file);
      // Compares the pointers, not the texts: a second decode would give an equal string at
      // another address and fail here.
      EXPECT_EQ(prefetch.Share(file), first) << "kept for the next asker";
    }
  }
  for (const auto& [file, calls] : decoder.calls) EXPECT_EQ(calls.load(), 1) << file;
}

TEST(Prefetch, TakeHandsTheResultOverAndShareKeepsIt) {
  Decoder decoder({"a", "b"});
  StringPrefetch prefetch = Make(decoder, {"a", "b"});
  const std::shared_ptr<std::string> a = prefetch.Take("a");
  ASSERT_TRUE(a);
  // A count of 1 shows that the prefetch kept no reference of its own.
  EXPECT_EQ(a.use_count(), 1) << "the caller's alone, free to move from";
  EXPECT_FALSE(prefetch.Take("a")) << "a second asker reads the file itself";
  EXPECT_TRUE(prefetch.Share("b"));
  EXPECT_TRUE(prefetch.Take("b"));
  EXPECT_FALSE(prefetch.Share("b"));
}

TEST(Prefetch, FailuresAndFilesNotListedAreLeftToTheAsker) {
  const std::vector<std::string> files{"null", "throw", "nomem", "", "good"};
  // The empty name is listed for the prefetch but has no counter here, so decoding it would throw
  // as well.
  Decoder decoder({"null", "throw", "nomem", "good"});
  StringPrefetch prefetch = Make(decoder, files);
  for (const char* file : {"null", "throw", "nomem", "", "elsewhere"}) EXPECT_FALSE(prefetch.Share(file)) << file;
  ASSERT_TRUE(prefetch.Share("good"));
  EXPECT_EQ(decoder.calls.at("throw").load(), 1) << "a throwing file is not tried again";
}

TEST(Prefetch, OnlyTheMakingThreadFindsItAndAnInnerOneGivesWayToTheOuter) {
  Decoder decoder({"x"});
  EXPECT_EQ(StringPrefetch::Current(), nullptr);
  {
    StringPrefetch outer = Make(decoder, {"x"});
    EXPECT_EQ(StringPrefetch::Current(), &outer);
    // Starts non-null, so the null checked below can only come from the thread's own assignment.
    StringPrefetch* seen = &outer;
    std::thread([&] { seen = StringPrefetch::Current(); }).join();
    EXPECT_EQ(seen, nullptr);
    {
      StringPrefetch inner = Make(decoder, {});
      EXPECT_EQ(StringPrefetch::Current(), &inner);
      EXPECT_EQ(plat::Prefetch<int>::Current(), nullptr) << "each result type has its own";
    }
    EXPECT_EQ(StringPrefetch::Current(), &outer);
  }
  EXPECT_EQ(StringPrefetch::Current(), nullptr);
}

TEST(Prefetch, EndsWithResultsNobodyAskedFor) {
  std::vector<std::string> files;
  for (int i = 0; i < 200; ++i) files.push_back(std::to_string(i));
  // Nothing is asked for, so a file's count may end at 0 or 1.
  Decoder decoder(files);
  { StringPrefetch prefetch = Make(decoder, files); }
  // The workers stop soon after the end; none is left running on what it freed.
  for (const auto& [file, calls] : decoder.calls) EXPECT_LE(calls.load(), 1) << file;
}

}  // namespace

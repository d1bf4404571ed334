// The object registry: handles are issued once, resolve only while their
// object lives, and never name freed memory.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "host/object_registry.h"

namespace {

// These tests drive a process-wide registry through three free functions: RegistrarObjeto issues
// an int32 handle, ObjetoVivo turns it back into a pointer or null, and LiberarObjeto retires it.
// Thing adds nothing of its own, so whatever ties an object's destruction to its handles comes
// with TObject. Tests that register stack objects release the handles themselves, while the others
// leave that to destruction.
class Thing : public TObject {};

TEST(ObjectRegistry, HandleResolvesToItsObject) {
  Thing a, b;
  const int32_t ha = RegistrarObjeto(a);
  const int32_t hb = RegistrarObjeto(b);
  EXPECT_NE(ha, hb);
  EXPECT_EQ(ObjetoVivo(ha), &a);
  EXPECT_EQ(ObjetoVivo(hb), &b);
  LiberarObjeto(ha);
  LiberarObjeto(hb);
}

TEST(ObjectRegistry, ZeroMinusOneAndUnknownFindNothing) {
  Thing a;
  const int32_t handle = RegistrarObjeto(a);
  EXPECT_EQ(ObjetoVivo(0), nullptr);
  EXPECT_EQ(ObjetoVivo(-1), nullptr);
  // The offset is far larger than the roughly 4000 handles these tests register, so the sum should
  // name no live object.
  EXPECT_EQ(ObjetoVivo(handle + 1000000), nullptr);
  EXPECT_EQ(ObjetoVivo(INT32_MIN), nullptr);
  LiberarObjeto(handle);
}

TEST(ObjectRegistry, ReleasedHandleStaysRetired) {
  Thing a;
  const int32_t first = RegistrarObjeto(a);
  LiberarObjeto(first);
  EXPECT_EQ(ObjetoVivo(first), nullptr);
  // The same object at the same address must get a new number; otherwise a holder of the old
  // handle would reach it again.
  const int32_t second = RegistrarObjeto(a);
  EXPECT_NE(second, first);
  EXPECT_EQ(ObjetoVivo(first), nullptr);
  EXPECT_EQ(ObjetoVivo(second), &a);
  LiberarObjeto(second);
  LiberarObjeto(second);  // a second release is harmless
  LiberarObjeto(0);
}

TEST(ObjectRegistry, DestroyedObjectRetiresItsHandles) {
  auto thing = std::make_unique<Thing>();
  const int32_t h1 = RegistrarObjeto(*thing);
  const int32_t h2 = RegistrarObjeto(*thing);
  // Neither handle was released, so destruction alone must retire both handles of the one object.
  thing.reset();
  EXPECT_EQ(ObjetoVivo(h1), nullptr);
  EXPECT_EQ(ObjetoVivo(h2), nullptr);
}

TEST(ObjectRegistry, HandlesFromManyThreadsAreDistinct) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 500;
  // Sized before the threads start: each worker pushes only into its own element, so these vectors
  // need no lock.
  std::vector<std::vector<std::unique_ptr<Thing>>> things(kThreads);
  std::vector<std::vector<int32_t>> handles(kThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        things[static_cast<size_t>(t)].push_back(std::make_unique<Thing>());
        handles[static_cast<size_t>(t)].push_back(RegistrarObjeto(*things[static_cast<size_t>(t)].back()));
      }
    });
  }
  for (auto& w : workers) w.join();
  std::set<int32_t> seen;
  for (size_t t = 0; t < things.size(); ++t) {
    for (size_t i = 0; i < things[t].size(); ++i) {
      const int32_t h = handles[t][i];
      EXPECT_TRUE(h != 0 && h != -1);
      EXPECT_TRUE(seen.insert(h).second) << "handle issued twice: " << h;
      EXPECT_EQ(ObjetoVivo(h), things[t][i].get());
    }
  }
}

}  // namespace

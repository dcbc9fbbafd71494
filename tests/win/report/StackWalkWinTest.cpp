// Walking this thread's own stack: the return addresses of a known chain of calls come back in order.

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

#include "ZEStackWalkWin.h"

namespace {

struct TWalk {
  std::vector<std::uint64_t> Expected;  // where each call of the chain returns to, innermost first
  std::vector<std::uint64_t> Walked;
};

// The chain Outer -> Middle -> Inner; each records where it returns to, Inner walks the stack.
__attribute__((noinline)) void Inner(TWalk& walk) {
  walk.Expected.push_back(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
  CONTEXT context{};
  context.ContextFlags = CONTEXT_FULL;
  RtlCaptureContext(&context);
  walk.Walked.resize(64);
  walk.Walked.resize(WalkStack(context, walk.Walked));
  asm volatile("" ::: "memory");
}

__attribute__((noinline)) void Middle(TWalk& walk) {
  Inner(walk);
  walk.Expected.push_back(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
  asm volatile("" ::: "memory");
}

__attribute__((noinline)) void Outer(TWalk& walk) {
  Middle(walk);
  walk.Expected.push_back(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
  asm volatile("" ::: "memory");
}

TEST(StackWalkWin, ReturnAddressesOfAKnownChainInOrder) {
  TWalk walk;
  Outer(walk);
  ASSERT_EQ(walk.Expected.size(), 3u);
  ASSERT_GE(walk.Walked.size(), 4u);
  const TProcessMemoryWin memory;
  EXPECT_TRUE(memory.IsCode(walk.Walked[0])) << "the captured instruction";
  EXPECT_EQ(std::vector(walk.Walked.begin() + 1, walk.Walked.begin() + 4), walk.Expected);
  EXPECT_LE(walk.Walked.size(), 64u);
  std::uint64_t none[8] = {};
  EXPECT_EQ(WalkStack(CONTEXT{}, none), 0u) << "a context without a stack gives nothing";
}

TEST(StackWalkWin, StackTopAndCodeOfThisProcess) {
  int local = 0;
  const auto here = reinterpret_cast<std::uintptr_t>(&local);
  const std::uint64_t top = StackTopOf(here);
  EXPECT_GT(top, here);
  EXPECT_LT(top - here, 16u << 20);
  const TProcessMemoryWin memory;
  EXPECT_TRUE(memory.IsCode(reinterpret_cast<std::uintptr_t>(&Outer)));
  EXPECT_FALSE(memory.IsCode(here));
  EXPECT_FALSE(memory.IsCode(0));
  std::uint8_t byte = 0;
  EXPECT_FALSE(memory.Read(0, std::span(&byte, 1)));
}

}  // namespace

#pragma once
// A test drawing on the recording GDI+: at its end every GDI+ object it made must have been deleted, once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingGDIPlus.h"

using TCalls = std::vector<std::string>;

class RecordingTest : public testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(FGdip.Alive(), TCalls{}) << "objects left alive";
    EXPECT_EQ(FGdip.Faults(), TCalls{});
  }
  // The recorded calls whose name begins with one of `prefixes`.
  TCalls CallsStartingWith(std::initializer_list<std::string> prefixes) const {
    return CallsStartingWith(FGdip, prefixes);
  }
  static TCalls CallsStartingWith(const TRecordingGDIPlus& gdip,
                                  std::initializer_list<std::string> prefixes) {
    TCalls picked;
    for (const std::string& call : gdip.Calls())
      for (const std::string& prefix : prefixes)
        if (call.rfind(prefix, 0) == 0) {
          picked.push_back(call);
          break;
        }
    return picked;
  }

  TRecordingGDIPlus FGdip;
};

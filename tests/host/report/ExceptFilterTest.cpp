// Which filter an exception takes, by the names of its class and its ancestors, and what the filters of this
// program's settings decide.

#include <gtest/gtest.h>

#include <stdexcept>

#include "FakeSystem.h"
#include "ReportBuiltValues.h"
#include "ResourceBytes.h"
#include "ZEExceptFilter.h"
#include "ZEException.h"

// These classes are declared at global scope, and the names expected for them below carry no
// namespace prefix.
class EDBEditError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EMaskError : public EDBEditError {
 public:
  using EDBEditError::EDBEditError;
};
// A polymorphic second base. It gives ELoggedMaskError two direct bases.
struct TLogged {
  virtual ~TLogged() = default;
};
class ELoggedMaskError : public TLogged, public EMaskError {
 public:
  using EMaskError::EMaskError;
};

namespace {

using Names = std::vector<std::u16string>;

TEST(ExceptFilterTest, ClassNamesRunFromTheClassThroughItsAncestors) {
  EXPECT_EQ(ExceptionClassNames(typeid(EMaskError)),
            (Names{u"EMaskError", u"EDBEditError", u"std::runtime_error", u"std::exception"}));
  // With two bases the class comes first, then its first base TLogged, then EMaskError followed by
  // that base's own chain.
  EXPECT_EQ(ExceptionClassNames(std::make_exception_ptr(ELoggedMaskError("x"))),
            (Names{u"ELoggedMaskError", u"TLogged", u"EMaskError", u"EDBEditError", u"std::runtime_error",
                   u"std::exception"}));
  // A thrown non-class value yields only its type name, and an empty pointer yields no names at
  // all.
  EXPECT_EQ(ExceptionClassNames(std::make_exception_ptr(42)), (Names{u"int"}));
  EXPECT_EQ(ExceptionClassNames(std::exception_ptr()), Names{});
}

struct TFilterCase {
  const char* What;
  Names Classes;
  std::u16string Filter1;
  std::u16string Filter2;
  // 0 when filter 1 takes the exception, 1 when filter 2 does, 2 when neither does.
  int Index;
};

class FilterIndexTest : public ::testing::TestWithParam<TFilterCase> {};

TEST_P(FilterIndexTest, Index) {
  const TFilterCase& c = GetParam();
  // Filter 1 is tried before filter 2 (case 3). A filter is a comma-separated list, and a list
  // entry must equal a whole name in Classes, letter case and blanks included.
  EXPECT_EQ(FilterIndex(c.Classes, c.Filter1, c.Filter2), c.Index) << c.What;
}

// The chain of EMaskError as ExceptionClassNames reports it, shared by most cases.
const Names kMask{u"EMaskError", u"EDBEditError", u"std::runtime_error", u"std::exception"};

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterIndexTest,
    ::testing::Values(TFilterCase{"the class itself", {u"EDBEditError"}, u"EDBEditError", u"", 0},
                      TFilterCase{"an ancestor", kMask, u"EDBEditError", u"", 0},
                      TFilterCase{"one of a list", kMask, u"EFoo,EDBEditError,EBar", u"", 0},
                      TFilterCase{"filter 1 before filter 2", kMask, u"EMaskError", u"EDBEditError", 0},
                      TFilterCase{"filter 2", kMask, u"EFoo", u"std::runtime_error", 1},
                      TFilterCase{"letter case counts", kMask, u"edbediterror", u"", 2},
                      TFilterCase{"no part of a name", kMask, u"EDBEdit", u"EMask", 2},
                      TFilterCase{"spaces are part of a name", kMask, u"EFoo, EDBEditError", u"", 2},
                      TFilterCase{"empty lists", kMask, u"", u"", 2}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

class BuiltFilterTest : public ::testing::Test {
 protected:
  // The fake executable module carries the settings resource the program is built with, so the
  // filters tested are the shipped ones.
  BuiltFilterTest() { system.Modules[kExecutable].Resource = BuiltSettingsResource(); }

  // The class names are set before ApplyFilters, because the filters are matched against that
  // whole chain. The first name becomes the exception's class.
  std::shared_ptr<TIZEException> Exception(const Names& classes) {
    auto exception = TIZEException::Create(TIZESettings::CreateMain(system, registry), classes.front(), u"");
    exception->SetClassNames(classes);
    exception->ApplyFilters();
    return exception;
  }

  TFakeSystem system;
  std::shared_ptr<TZESettingsRegistry> registry = std::make_shared<TZESettingsRegistry>(system);
};

TEST_F(BuiltFilterTest, AnEditErrorGetsTheSimpleBoxAndNothingElse) {
  // kMask holds EDBEditError as an ancestor, and the built settings' first filter sends that to
  // the simple box with no report.
  const TZEExceptSwitches switches = Exception(kMask)->Switches();
  EXPECT_FALSE(switches.CreateBugReport);
  EXPECT_FALSE(switches.CreateScreenShot);
  EXPECT_FALSE(switches.AppendScreenShot);
  EXPECT_FALSE(switches.CallHandlers);
  EXPECT_FALSE(switches.SuspendThreads);
  EXPECT_EQ(switches.ShowSetting, TZEShowSetting::ssSimpleBox);
}

TEST_F(BuiltFilterTest, EveryOtherExceptionGetsAReportAScreenshotAndTheFullBox) {
  // This chain holds no EDBEditError, so no filter matches.
  const TZEExceptSwitches switches =
      Exception({u"EAccessViolation", u"EExternal", u"std::exception"})->Switches();
  EXPECT_TRUE(switches.CreateBugReport);
  EXPECT_TRUE(switches.CreateScreenShot);
  EXPECT_TRUE(switches.AppendScreenShot);
  EXPECT_TRUE(switches.CallHandlers);
  EXPECT_FALSE(switches.SuspendThreads);
  EXPECT_EQ(switches.ShowSetting, TZEShowSetting::ssFullBox);
}

TEST_F(BuiltFilterTest, AValueSetOnTheExceptionDecides) {
  auto exception = Exception(kMask);
  // F1Classes now names a class outside the chain, so filter 1 no longer takes the exception and
  // the full box comes back. GnNoBugRep, set on the exception itself, still keeps the report off.
  ASSERT_TRUE(exception->SetPropStr("F1Classes", u"ENothing"));
  ASSERT_TRUE(exception->SetPropBool("GnNoBugRep", true));
  exception->ApplyFilters();
  EXPECT_FALSE(exception->Switches().CreateBugReport);
  EXPECT_EQ(exception->Switches().ShowSetting, TZEShowSetting::ssFullBox);
}

}  // namespace

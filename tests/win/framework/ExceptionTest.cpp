// Exceptions that escape handlers of window messages go to the installed exception handler, never across the
// window system's frames; the framework's own handler turns their messages into text.

#include <gtest/gtest.h>

#include <stdexcept>

#include "ExceptionHandling.h"
#include "RecordingHandler.h"
#include "Registry.h"
#include "StdCtrls.h"
#include "TestControls.h"
#include "WinText.h"

namespace {

// Tests that exceptions thrown from a button's OnClick, from a windowless control's click and from
// Paint reach the fixture's recording handler, whose Handled list and Messages() are read after
// each message. They also cover how ExceptionMessage turns various exception kinds into UTF-16
// text, and how the default handler's RunThread and the SetExceptionHandler install and restore
// calls behave.
class HandlerTest : public ::testing::Test {
 protected:
  TRecordingHandler handler;
};

TEST_F(HandlerTest, ExceptionInAButtonsOnClickReachesTheHandler) {
  TStage stage(200, 100);
  auto* button = new TButton(&stage.Owner);
  button->SetParent(&stage.Form);
  // Counts clicks after the throwing handler is replaced, so a later click proves the button still
  // dispatches once an exception has passed through it.
  int later = 0;
  button->OnClick = [](TObject*) { throw std::runtime_error("Klick fehlgeschlagen: Größe"); };
  button->ClickButton();
  EXPECT_EQ(handler.Messages(), (std::vector<std::u16string>{u"Klick fehlgeschlagen: Größe"}));
  button->OnClick = [&](TObject*) { ++later; };
  button->ClickButton();
  EXPECT_EQ(later, 1) << "the window goes on working";
}

TEST_F(HandlerTest, ExceptionInAGraphicControlsClickNamesTheWindowedControl) {
  TStage stage(200, 100);
  auto* box = new TTestBox(&stage.Owner);
  box->SetBounds(10, 10, 50, 50);
  box->SetParent(&stage.Form);
  box->OnClick = [](TObject*) { throw std::logic_error("box"); };
  // (20,20) in form coordinates falls inside the box's bounds of 10..60, so the form's own window
  // receives the click and dispatches it to the box; that is why the recorded Sender is the form.
  SendMessageW(stage.Form.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam(20, 20));
  SendMessageW(stage.Form.Handle(), WM_LBUTTONUP, 0, PointToLParam(20, 20));
  ASSERT_EQ(handler.Handled.size(), 1u);
  EXPECT_EQ(handler.Handled[0].Sender, &stage.Form);
  EXPECT_EQ(handler.Handled[0].Message, u"box");
}

// A box whose painting fails.
class TFailingBox : public TGraphicControl {
 public:
  explicit TFailingBox(TComponent* owner) : TGraphicControl(owner) {}

 protected:
  void Paint() override { throw std::runtime_error("paint"); }
};

TEST_F(HandlerTest, FailedPaintIsReportedAndTheWindowIsStillValidated) {
  TStage stage(200, 100);
  auto* box = new TFailingBox(&stage.Owner);
  box->SetBounds(10, 10, 50, 50);
  box->SetParent(&stage.Form);
  // Drops anything recorded by earlier painting, so the check below counts only this Repaint.
  handler.Handled.clear();
  stage.Form.Repaint();
  EXPECT_EQ(handler.Messages(), (std::vector<std::u16string>{u"paint"}));
  // GetUpdateRect returning FALSE means the update region is empty, so the paint was validated
  // even though Paint threw.
  EXPECT_FALSE(GetUpdateRect(stage.Form.Handle(), nullptr, FALSE))
      << "EndPaint was skipped: it would paint forever";
}

struct TMessageCase {
  const char* What;
  std::exception_ptr Error;
  std::u16string Expected;
};

class ExceptionMessageTest : public ::testing::TestWithParam<TMessageCase> {};

TEST_P(ExceptionMessageTest, TextOfTheException) {
  EXPECT_EQ(ExceptionMessage(GetParam().Error), GetParam().Expected) << GetParam().What;
}

// The cases cover narrow what() text in UTF-8 and in the ANSI code page, UTF-16 messages, a thrown
// int and an empty exception_ptr. The ANSI expectation comes from AnsiToUnicode, so it follows the
// system code page. Tests are named by index because What contains spaces.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ExceptionMessageTest,
    ::testing::Values(
        TMessageCase{"UTF-8 what()", std::make_exception_ptr(std::runtime_error("Größe")), u"Größe"},
        TMessageCase{"ANSI what()",
                     std::make_exception_ptr(std::runtime_error("Gr\xF6\xDF"
                                                                "e")),
                     AnsiToUnicode("Gr\xF6\xDF"
                                   "e")},
        TMessageCase{"UTF-16 message", std::make_exception_ptr(EUnicodeException(u"Schl\u00FCssel \u263A")),
                     u"Schl\u00FCssel \u263A"},
        TMessageCase{"registry error",
                     std::make_exception_ptr(ERegistryException(u"Fehler beim Setzen der Daten für 'X'")),
                     u"Fehler beim Setzen der Daten für 'X'"},
        TMessageCase{"not an std::exception", std::make_exception_ptr(42), u"Unknown exception"},
        TMessageCase{"nothing", std::exception_ptr(), u"Unknown exception"}),
    [](const auto& testInfo) { return std::to_string(testInfo.index); });

TEST(DefaultHandlerTest, RunThreadReturnsTheExceptionThatEscapedTheRoutine) {
  // SetExceptionHandler returns the handler it replaces. The previous one is restored before the
  // first ASSERT, so a failing assertion cannot leave the handler uninstalled.
  IExceptionHandler* installed = SetExceptionHandler(nullptr);
  bool ran = false;
  const std::exception_ptr none = ExceptionHandler().RunThread(nullptr, [&] { ran = true; });
  const std::exception_ptr escaped =
      ExceptionHandler().RunThread(nullptr, [] { throw std::runtime_error("worker"); });
  SetExceptionHandler(installed);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(none);
  ASSERT_TRUE(escaped);
  EXPECT_EQ(ExceptionMessage(escaped), u"worker");
}

TEST(DefaultHandlerTest, InstallingAndRestoring) {
  // This handler is installed by hand, so both return values of SetExceptionHandler can be
  // checked.
  TRecordingHandler mine{TRecordingHandler::TNotInstalled{}};
  IExceptionHandler* before = SetExceptionHandler(&mine);
  EXPECT_EQ(&ExceptionHandler(), &mine);
  EXPECT_EQ(SetExceptionHandler(before), &mine);
  EXPECT_EQ(&ExceptionHandler(), before);
}

}  // namespace

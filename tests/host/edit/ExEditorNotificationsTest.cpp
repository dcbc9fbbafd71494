// Which operations raise OnChange and set Modified, with NotifyUserChangeOnly on and off.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "EditTestHost.h"

namespace {

// One row of the table. Each row runs on a fresh one-line fixture holding "one two" with the caret
// at 3, right after "one". The row gives the OnChange count expected under each
// NotifyUserChangeOnly setting.
struct TNotificationCase {
  const char* Operation;
  std::function<void(TEditFixture&)> Run;
  int ChangesUserOnly;  // with NotifyUserChangeOnly True
  int ChangesAll;       // with NotifyUserChangeOnly False
  // Modified afterwards; not given where the command around the operation decides it.
  std::optional<bool> Modified;
};

// Typing, backspace, delete and cut raise one Change under both settings, while changes made by
// code raise one only when every change is reported. Paste is the one operation that raises two
// Changes when every change is reported.
TEST(EditorNotifications, OperationsRaiseOnChangeAndSetModifiedAsTheTableSays) {
  const TNotificationCase cases[] = {
      {"typed text", [](TEditFixture& f) { f.Type(u"x"); }, 1, 1, true},
      {"backspace", [](TEditFixture& f) { f.Edit.Backspace(); }, 1, 1, true},
      {"delete", [](TEditFixture& f) { f.Edit.DeleteChar(); }, 1, 1, true},
      {"delete word before", [](TEditFixture& f) { f.Edit.DeleteWordBefore(); }, 0, 0, false},
      {"delete to next word", [](TEditFixture& f) { f.Edit.DeleteToNextWord(); }, 0, 0, false},
      {"cut",
       [](TEditFixture& f) {
         f.Select(0, 3);
         f.Edit.CutToClipboard();
       },
       1, 1, std::nullopt},
      {"paste",
       [](TEditFixture& f) {
         f.Host.Clipboard = u"pasted";
         f.Edit.PasteFromClipboard();
       },
       1, 2, std::nullopt},
      {"undo",
       [](TEditFixture& f) {
         f.Type(u"x");
         f.Host.Events.clear();
         f.Edit.Undo();
       },
       0, 1, false},
      {"Text set by code", [](TEditFixture& f) { f.Edit.SetText(u"new"); }, 0, 1, false},
      {"SelText set by code",
       [](TEditFixture& f) {
         f.Select(0, 3);
         f.Edit.SetSelText(u"new");
       },
       0, 1, false},
  };
  for (const TNotificationCase& c : cases) {
    // Each row runs twice, once per setting, on its own fixture, so one run leaves nothing behind
    // for the next.
    for (const bool userOnly : {true, false}) {
      TEditFixture fixture;
      fixture.Edit.SetNotifyUserChangeOnly(userOnly);
      fixture.Edit.SetText(u"one two");
      fixture.Edit.SetSelStart(3);
      // The setup calls above raise events of their own, so the log is cleared here and only the
      // operation's events are counted.
      fixture.Host.Events.clear();
      c.Run(fixture);
      const std::string name =
          std::string(c.Operation) + (userOnly ? ", user changes only" : ", all changes");
      EXPECT_EQ(fixture.Host.Count("Change"), userOnly ? c.ChangesUserOnly : c.ChangesAll) << name;
      // Cut and paste have no Modified value, because the command around them decides it.
      if (c.Modified) {
        EXPECT_EQ(fixture.Edit.GetModified(), *c.Modified) << name;
      }
    }
  }
}

TEST(EditorNotifications, ABackspaceThatShortensATextOverItsLimitStillReportsTheChange) {
  TEditFixture fixture;
  fixture.Edit.SetMaxLength(4);
  fixture.Edit.SetText(u"longer than four");  // code may set more than the limit
  // Column 16 is the end of the 16-character text, so the backspace removes the final "r".
  fixture.Edit.SetSelStart(16);
  fixture.Host.Events.clear();
  fixture.Edit.Backspace();
  EXPECT_EQ(fixture.Edit.GetText(), u"longer than fou");
  EXPECT_EQ(fixture.Host.Count("Change"), 1);
  EXPECT_TRUE(fixture.Edit.GetModified());

  // Nothing removed from a full text: nothing to report.
  fixture.Edit.SetText(u"four");
  // At column 0 there is nothing before the caret for the backspace to take.
  fixture.Edit.SetSelStart(0);
  // Modified is cleared first, so the check below shows that this backspace leaves it unset.
  fixture.Edit.SetModified(false);
  fixture.Host.Events.clear();
  fixture.Edit.Backspace();
  EXPECT_EQ(fixture.Host.Count("Change"), 0);
  EXPECT_FALSE(fixture.Edit.GetModified());
}

}  // namespace

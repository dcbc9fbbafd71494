// The controls' accessible objects inside one process, read as a client reads them (through WM_GETOBJECT): a
// label's links as elements, events that name the changed control, the edit box's protected and read-only
// states and the label that names it, and objects that outlive their control.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Accessible.h"
#include "ExEdits.h"
#include "ExHTMLLbl.h"
#include "ShownForm.h"
#include "StdCtrls.h"

namespace {

// Builds the VT_I4 child argument every IAccessible call takes; CHILDID_SELF (0) addresses the
// object itself, and 1 and up address its simple elements, such as a label's links.
VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// A released COM reference.
struct TReleaser {
  // The deleter of TObjectRef. The null check lets an empty TObjectRef, left by a failed lookup,
  // go out of scope without a call.
  void operator()(IUnknown* object) const {
    if (object)
      object->Release();
  }
};
using TObjectRef = std::unique_ptr<IAccessible, TReleaser>;

// Copies the BSTR by its stored length, so the text need not end at a null, and then frees it. A
// null BSTR gives an empty string. The cast relies on wchar_t being 16 bits, as on Windows.
std::u16string Take(BSTR text) {
  std::u16string taken(reinterpret_cast<const char16_t*>(text ? text : L""), text ? SysStringLen(text) : 0);
  SysFreeString(text);
  return taken;
}

// The result of get_accName goes unchecked, so a call that gives no name reads as an empty string;
// the password test depends on this when it expects u"".
std::u16string Name(IAccessible& object, long id = CHILDID_SELF) {
  BSTR name = nullptr;
  object.get_accName(Child(id), &name);
  return Take(name);
}

// Expects S_OK, so a value the object withholds has to be read with a direct call instead, as the
// password case does.
std::u16string Value(IAccessible& object, long id = CHILDID_SELF) {
  BSTR value = nullptr;
  EXPECT_EQ(object.get_accValue(Child(id), &value), S_OK);
  return Take(value);
}

// Returns lVal without checking vt; the EXPECT_EQ on S_OK is what flags a failed call.
long Role(IAccessible& object, long id = CHILDID_SELF) {
  VARIANT role;
  EXPECT_EQ(object.get_accRole(Child(id), &role), S_OK);
  return role.lVal;
}

long State(IAccessible& object, long id = CHILDID_SELF) {
  VARIANT state;
  EXPECT_EQ(object.get_accState(Child(id), &state), S_OK);
  return state.lVal;
}

// Child `id` of `object` as an object of its own.
TObjectRef ChildObject(IAccessible& object, long id) {
  IDispatch* child = nullptr;
  EXPECT_EQ(object.get_accChild(Child(id), &child), S_OK);
  IAccessible* accessible = nullptr;
  // A simple element has no object of its own, so child stays null and the result is empty. The
  // IDispatch reference is dropped after QueryInterface, which leaves TObjectRef holding the only
  // reference the test owns.
  if (child) {
    child->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible));
    child->Release();
  }
  return TObjectRef(accessible);
}

// The events a client hears from this process, kept while the test runs.
std::vector<std::pair<DWORD, std::u16string>>* HeardEvents = nullptr;

// The hook is out of context, so this runs on the test thread while it pumps messages. HeardEvents
// is null outside the listening window, so calls that come later record nothing. Each event is
// stored with the name of the object or element it names.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND wnd, LONG objectId, LONG childId, DWORD, DWORD) {
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  if (HeardEvents && SUCCEEDED(AccessibleObjectFromEvent(wnd, static_cast<DWORD>(objectId),
                                                         static_cast<DWORD>(childId), &object, &child))) {
    HeardEvents->emplace_back(event, Name(*object, child.lVal));
    object->Release();
  }
}

class AccessibleControls : public ShownFormTest {
 protected:
  // The accessible apartment is ensured before any accessible call. The caption "Form" is the name
  // the client object is expected to report.
  void SetUp() override {
    EnsureAccessibleApartment();
    FForm->SetCaption(u"Form");
  }

  // OBJID_CLIENT asks the form's window, through WM_GETOBJECT, for its client-area object. Its
  // children, numbered from 1, are the form's controls in the order they were added.
  TObjectRef FormObject() {
    IAccessible* object = nullptr;
    EXPECT_EQ(AccessibleObjectFromWindow(FForm->Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
              S_OK);
    return TObjectRef(object);
  }

  // With AutoSize off, the label keeps its 400×40 box, which the link test checks as labelWidth. A
  // fixed font and no theme keep the link layout the same from run to run.
  TExHTMLLabel* AddLabel(const char16_t* caption, int top) {
    auto* label = AddControl<TExHTMLLabel>();
    label->SetAutoSize(false);
    label->SetThemeMode(TThemeMode::ttmNone);
    label->GetFont()->SetName(u"Verdana");
    label->GetFont()->SetHeight(-13);
    label->SetBounds(20, top, 400, 40);
    label->SetCaption(caption);
    return label;
  }
};

TEST_F(AccessibleControls, LinksOfALabelAreElementsThatFollowTheirTarget) {
  TExHTMLLabel* label =
      AddLabel(u"Read <a href=\"https://a.example/\">the guide</a> or <a href=\"mailto:x\">write</a>.", 20);
  std::vector<std::u16string> followed;
  label->OnLinkClick = [&](TObject*, const std::u16string& href) { followed.push_back(href); };
  Show();
  TObjectRef form = FormObject();
  ASSERT_TRUE(form);
  EXPECT_EQ(Role(*form), ROLE_SYSTEM_CLIENT);
  EXPECT_EQ(Name(*form), u"Form");
  TObjectRef object = ChildObject(*form, 1);
  ASSERT_TRUE(object);
  EXPECT_EQ(Role(*object), ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(Name(*object), u"Read the guide or write.");

  long count = 0;
  ASSERT_EQ(object->get_accChildCount(&count), S_OK);
  ASSERT_EQ(count, 2);
  const struct {
    long Id;
    const char16_t* Name;
    const char16_t* Value;
  } links[] = {{1, u"the guide", u"https://a.example/"}, {2, u"write", u"mailto:x"}};
  // The label's own box; each link's box has to lie inside it horizontally.
  long labelLeft = 0, labelTop = 0, labelWidth = 0, labelHeight = 0;
  ASSERT_EQ(object->accLocation(&labelLeft, &labelTop, &labelWidth, &labelHeight, Child(CHILDID_SELF)), S_OK);
  EXPECT_EQ(labelWidth, 400);
  for (const auto& link : links) {
    SCOPED_TRACE(link.Id);
    EXPECT_EQ(Role(*object, link.Id), ROLE_SYSTEM_LINK);
    EXPECT_EQ(Name(*object, link.Id), link.Name);
    EXPECT_EQ(Value(*object, link.Id), link.Value);
    EXPECT_TRUE(State(*object, link.Id) & STATE_SYSTEM_LINKED);
    BSTR action = nullptr;
    EXPECT_EQ(object->get_accDefaultAction(Child(link.Id), &action), S_OK);
    EXPECT_EQ(Take(action), u"Click");
    // The link's box lies in the label, and a hit test in its middle finds it.
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(object->accLocation(&left, &top, &width, &height, Child(link.Id)), S_OK);
    EXPECT_GT(width, 0);
    EXPECT_GE(left, labelLeft);
    EXPECT_LE(left + width, labelLeft + labelWidth);
    VARIANT hit;
    // A hit test at a link's centre has to name the element by id (VT_I4), not return another
    // object.
    ASSERT_EQ(object->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, link.Id);
  }
  // Clicking 2 before 1 makes the order of `followed` prove that each id runs its own href, not
  // just that two clicks happened.
  EXPECT_EQ(object->accDoDefaultAction(Child(2)), S_OK);
  EXPECT_EQ(object->accDoDefaultAction(Child(1)), S_OK);
  EXPECT_EQ(followed, (std::vector<std::u16string>{u"mailto:x", u"https://a.example/"}));
  // Id 3 is past the two links, so it is refused with E_INVALIDARG.
  EXPECT_EQ(object->accDoDefaultAction(Child(3)), E_INVALIDARG);
}

// A non-HTML label becomes a link only when it has an OnClick handler. The second label has none,
// so it stays static text with no default action, and the '&' in the caption stays in the name as
// written.
TEST_F(AccessibleControls, APlainLabelWithAClickHandlerIsALinkThatClicks) {
  TExHTMLLabel* label = AddLabel(u"Sign up & go", 20);
  label->SetIsHTML(false);
  int clicks = 0;
  TExHTMLLabel* text = AddLabel(u"Just text", 80);
  text->SetIsHTML(false);
  label->OnClick = [&](TObject*) { ++clicks; };
  Show();
  TObjectRef form = FormObject();
  ASSERT_TRUE(form);
  TObjectRef link = ChildObject(*form, 1);
  TObjectRef plain = ChildObject(*form, 2);
  ASSERT_TRUE(link && plain);
  EXPECT_EQ(Role(*link), ROLE_SYSTEM_LINK);
  EXPECT_EQ(Name(*link), u"Sign up & go");
  EXPECT_EQ(link->accDoDefaultAction(Child(CHILDID_SELF)), S_OK);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Role(*plain), ROLE_SYSTEM_STATICTEXT);
  EXPECT_EQ(plain->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  // A disabled link does nothing.
  label->SetEnabled(false);
  EXPECT_TRUE(State(*link) & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(link->accDoDefaultAction(Child(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(clicks, 1);
}

TEST_F(AccessibleControls, EventsNameTheChangedControl) {
  AddLabel(u"First", 20);
  TExHTMLLabel* second = AddLabel(u"Second", 80);
  auto* edit = AddControl<TExEdit>();
  edit->SetBounds(20, 140, 200, 24);
  Show();
  std::vector<std::pair<DWORD, std::u16string>> heard;
  HeardEvents = &heard;
  // The range EVENT_OBJECT_FOCUS..EVENT_OBJECT_VALUECHANGE also covers the state and name changes.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_VALUECHANGE, nullptr, OnEvent,
                                       GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  second->SetCaption(u"Second, <b>renamed</b>");
  edit->SetFocus();
  edit->SetText(u"typed");
  const auto has = [&](DWORD event, const std::u16string& name) {
    return std::find(heard.begin(), heard.end(), std::make_pair(event, name)) != heard.end();
  };
  // The label above the edit box names it, by its text without markup.
  const std::u16string renamed = u"Second, renamed";
  // Events arrive only while messages are pumped. The label (bottom 120) sits above the edit box
  // (top 140), so the edit box's focus and value events carry the label's new name.
  const bool allHeard = PumpMessagesUntil([&] {
    return has(EVENT_OBJECT_NAMECHANGE, renamed) && has(EVENT_OBJECT_FOCUS, renamed) &&
           has(EVENT_OBJECT_VALUECHANGE, renamed);
  });
  UnhookWinEvent(hook);
  HeardEvents = nullptr;
  // Lists every event that was heard, as "event:name", for the failure message.
  std::string told;
  for (const auto& [event, name] : heard) {
    told += ' ';
    told += std::to_string(event);
    told += ':';
    told.append(name.begin(), name.end());
  }
  EXPECT_TRUE(allHeard) << "heard" << told;
}

// The caption, at x 300 and y 10, lies neither beside nor above the edit box at 20,140. The edit
// box is child 2 because the caption was added first.
TEST_F(AccessibleControls, TheEditBoxKeepsAPasswordAndARefusesValuesWhenReadOnly) {
  auto* caption = AddControl<TLabel>();
  caption->SetAutoSize(false);
  caption->SetBounds(300, 10, 100, 16);
  caption->SetCaption(u"&Password:");
  auto* edit = AddControl<TExEdit>();
  edit->SetBounds(20, 140, 200, 24);
  edit->SetText(u"secret");
  Show();
  TObjectRef form = FormObject();
  ASSERT_TRUE(form);
  TObjectRef object = ChildObject(*form, 2);
  ASSERT_TRUE(object);
  EXPECT_EQ(Role(*object), ROLE_SYSTEM_TEXT);
  // Neither beside nor above the box, the caption names it only when it says so.
  EXPECT_EQ(Name(*object), u"");
  caption->SetFocusControl(edit);
  // The mnemonic '&' is dropped from the name.
  EXPECT_EQ(Name(*object), u"Password:");

  EXPECT_EQ(Value(*object), u"secret");
  edit->SetPasswordChar(u"*");
  BSTR value = nullptr;
  // With a password character set, the value is withheld with E_ACCESSDENIED, no string is
  // returned, and the state adds STATE_SYSTEM_PROTECTED.
  EXPECT_EQ(object->get_accValue(Child(CHILDID_SELF), &value), E_ACCESSDENIED);
  EXPECT_EQ(value, nullptr);
  EXPECT_TRUE(State(*object) & STATE_SYSTEM_PROTECTED);

  edit->SetPasswordChar(u"");
  edit->SetReadOnly(true);
  EXPECT_TRUE(State(*object) & STATE_SYSTEM_READONLY);
  BSTR text = SysAllocString(L"changed");
  // While read-only, put_accValue is refused and the text stays "secret". The same BSTR then
  // succeeds once read-only is cleared, and it is freed after both calls.
  EXPECT_EQ(object->put_accValue(Child(CHILDID_SELF), text), DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(edit->GetText(), u"secret");
  edit->SetReadOnly(false);
  EXPECT_EQ(object->put_accValue(Child(CHILDID_SELF), text), S_OK);
  SysFreeString(text);
  EXPECT_EQ(edit->GetText(), u"changed");
}

TEST_F(AccessibleControls, AnObjectHeldAfterItsControlEndedAnswersDisconnected) {
  TExHTMLLabel* label = AddLabel(u"Going", 20);
  Show();
  TObjectRef form = FormObject();
  ASSERT_TRUE(form);
  TObjectRef object = ChildObject(*form, 1);
  ASSERT_TRUE(object);
  EXPECT_EQ(Name(*object), u"Going");
  // Deleting the label while a client still holds its object must not leave that object dangling:
  // calls answer RPC_E_DISCONNECTED, and the form no longer counts the label as a child.
  delete label;
  BSTR name = nullptr;
  EXPECT_EQ(object->get_accName(Child(CHILDID_SELF), &name), RPC_E_DISCONNECTED);
  long count = 0;
  EXPECT_EQ(form->get_accChildCount(&count), S_OK);
  EXPECT_EQ(count, 0);
}

}  // namespace

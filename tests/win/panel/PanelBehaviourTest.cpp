// How the panel answers the window system and its settings: hit codes of a resizable panel and of its grab
// handles, Enabled copied to its children, which settings repaint, the accelerator of its caption and the
// family's refresh message.

#include <gtest/gtest.h>

#include "ExPanel.h"
#include "ShownForm.h"

namespace {

// Each test builds its panel through Panel(), which places a 200x80 TExPanel at 20,30 with theming
// off and shows the form, so every coordinate below is relative to that 200x80 window. HitAt asks
// the panel's window for a hit code. Repaints measures whether a change leaves an update region.
// Tests drive the panel through setters and messages sent to its handle, then read hit codes,
// update regions, handles, focus or logs. TMoveRecordingPanel stands in for the panel where a
// window move would otherwise start.
class PanelBehaviour : public ShownFormTest {
 protected:
  TExPanel* Panel() {
    auto* panel = AddControl<TExPanel>();
    panel->SetBounds(20, 30, 200, 80);
    panel->SetThemeMode(TThemeMode::ttmNone);
    Show();
    return panel;
  }

  // The hit code the panel answers for a point of its window.
  static LRESULT HitAt(TExPanel& panel, int x, int y) {
    RECT window{};
    GetWindowRect(panel.Handle(), &window);
    // WM_NCHITTEST takes screen coordinates, so the window's top-left corner is added to the
    // window-relative point; for example x=199 is the last column of the 200-wide window.
    return SendMessageW(panel.Handle(), WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
  }

  // Whether the panel has something to paint again after `change`.
  static bool Repaints(TExPanel& panel, const std::function<void()>& change) {
    // Clearing the update region first means any region found after change() was caused by it.
    ValidateRect(panel.Handle(), nullptr);
    change();
    return GetUpdateRect(panel.Handle(), nullptr, FALSE) != 0;
  }
};

TEST_F(PanelBehaviour, ResizablePanelReportsItsEdgesAndCorners) {
  auto* panel = Panel();
  panel->SetBevelWidth(3);
  // Before SetResizable, even the outermost left column answers HTCLIENT.
  EXPECT_EQ(HitAt(*panel, 0, 40), HTCLIENT) << "not resizable";
  panel->SetResizable(true);
  struct TCase {
    int X, Y;
    LRESULT Hit;
  };
  // With a bevel width of 3, corners reach further than the edge bands: (198,9) is HTTOPRIGHT and
  // (195,79) is HTBOTTOMRIGHT, while (3,40), one column past a 3-pixel band, is client.
  for (const TCase& c :
       {TCase{0, 40, HTLEFT}, TCase{199, 40, HTRIGHT}, TCase{100, 1, HTTOP}, TCase{100, 78, HTBOTTOM},
        TCase{1, 1, HTTOPLEFT}, TCase{198, 9, HTTOPRIGHT}, TCase{2, 75, HTBOTTOMLEFT},
        TCase{195, 79, HTBOTTOMRIGHT}, TCase{100, 40, HTCLIENT}, TCase{3, 40, HTCLIENT}})
    EXPECT_EQ(HitAt(*panel, c.X, c.Y), c.Hit) << c.X << ", " << c.Y;
}

TEST_F(PanelBehaviour, SizeGripReportsTheBottomRightCorner) {
  auto* panel = Panel();
  panel->SetResizable(true);
  panel->SetSizeGrip(true);
  UpdateWindow(panel->Handle());
  const RECT grip = panel->SizeGripRect();
  ASSERT_FALSE(IsRectEmpty(&grip));
  // On the 200x80 window, the grip's right and bottom are the window's last column and row.
  EXPECT_EQ(grip.right, 199);
  EXPECT_EQ(grip.bottom, 79);
  EXPECT_EQ(HitAt(*panel, grip.left + 1, grip.top + 1), HTBOTTOMRIGHT);
}

TEST_F(PanelBehaviour, GrabHandlesShrinkTheChildAreaAndReportTheirKind) {
  auto* panel = Panel();
  panel->SetBevelOuter(TPanelBevelStyle::bvNone);
  auto* child = new TExPanel(panel);
  child->SetParent(panel);
  // An alClient child fills whatever client area is left, so its bounds show how much room the
  // enabled handle takes.
  child->SetAlign(TAlign::alClient);
  struct TCase {
    TExPanelGrabHandle* Handle;
    TExPanelGrabHandleKind Kind;
    POINT On;
    LRESULT Hit;
  };
  using K = TExPanelGrabHandleKind;
  // The top handle is tried with four kinds at the same point: resize answers HTTOP, move answers
  // HTCAPTION, and ghkMoveParent and ghkNone both answer HTCLIENT. How ghkMoveParent moves is
  // tested through mouse messages at the end of the file.
  const TCase cases[] = {
      {panel->GetLeftGrabHandle(), K::ghkResize, {2, 40}, HTLEFT},
      {panel->GetRightGrabHandle(), K::ghkResize, {197, 40}, HTRIGHT},
      {panel->GetTopGrabHandle(), K::ghkResize, {100, 2}, HTTOP},
      {panel->GetBottomGrabHandle(), K::ghkResize, {100, 77}, HTBOTTOM},
      {panel->GetTopGrabHandle(), K::ghkMove, {100, 2}, HTCAPTION},
      {panel->GetTopGrabHandle(), K::ghkMoveParent, {100, 2}, HTCLIENT},
      {panel->GetTopGrabHandle(), K::ghkNone, {100, 2}, HTCLIENT},
  };
  for (const TCase& c : cases) {
    c.Handle->SetKind(c.Kind);
    c.Handle->SetSize(5);
    c.Handle->SetVisible(true);
    EXPECT_EQ(HitAt(*panel, c.On.x, c.On.y), HTCLIENT) << "a handle that is only visible is not there";
    c.Handle->SetEnabled(true);
    EXPECT_EQ(HitAt(*panel, c.On.x, c.On.y), c.Hit) << c.On.x << ", " << c.On.y << " " << EnumName(c.Kind);
    RECT client = panel->ClientRect();
    RECT rest{};
    const RECT area = child->BoundsRect();
    // rest is the client area minus the child's bounds; the probe point lying in it shows the
    // child was laid out around the handle's 5-pixel strip.
    SubtractRect(&rest, &client, &area);
    EXPECT_EQ(PtInRect(&rest, c.On), TRUE) << "the child area leaves the handle's strip";
    // Each case turns its handle off again, so the next case sees only its own handle.
    c.Handle->SetEnabled(false);
    c.Handle->SetVisible(false);
  }
}

TEST_F(PanelBehaviour, ResizeRepaintsWhereTheOldEdgesWere) {
  auto* panel = Panel();
  ValidateRect(panel->Handle(), nullptr);
  // The window grows from 200x80 to 240x100, so x=199 and y=79, where the old right and bottom
  // bevels were drawn, now lie inside and must be repainted.
  panel->SetBounds(20, 30, 240, 100);
  const TRegionHandle update(CreateRectRgn(0, 0, 0, 0));
  GetUpdateRgn(panel->Handle(), update.Get(), FALSE);
  EXPECT_TRUE(PtInRegion(update.Get(), 199, 40)) << "the old right bevel";
  EXPECT_TRUE(PtInRegion(update.Get(), 100, 79)) << "the old bottom bevel";
}

TEST_F(PanelBehaviour, EnabledIsCopiedToEveryChild) {
  auto* panel = Panel();
  std::vector<TControl*> children;
  for (int i = 0; i < 3; ++i) {
    auto* child = new TExPanel(panel);
    child->SetParent(panel);
    children.push_back(child);
  }
  // Child 1 is disabled on its own beforehand; after the panel is enabled again it is enabled too,
  // so its earlier setting is not kept.
  children[1]->SetEnabled(false);
  panel->SetEnabled(false);
  for (TControl* child : children)
    EXPECT_FALSE(child->GetEnabled());
  panel->SetEnabled(true);
  for (TControl* child : children)
    EXPECT_TRUE(child->GetEnabled()) << "including the child disabled before";
}

TEST_F(PanelBehaviour, SettersRepaintOnlyWhereTheyShow) {
  auto* panel = Panel();
  using B = TPanelBevelStyle;
  struct TCase {
    const char* Name;
    std::function<void()> Change;
    bool Repaints;
  };
  // The cases run in order on one panel, so each depends on the earlier ones. Layout repaints only
  // after Caption has been set, and repeating tlBottom does not repaint.
  const TCase cases[] = {
      {"BevelOuter the framework knows", [&] { panel->SetBevelOuter(B::bvLowered); }, true},
      {"BevelOuter the framework does not know", [&] { panel->SetBevelOuter(B::bvFlat); }, false},
      {"BevelInner the same known value again", [&] { panel->SetBevelInner(B::bvNone); }, true},
      {"BevelWidth", [&] { panel->SetBevelWidth(2); }, true},
      {"Layout without a caption", [&] { panel->SetLayout(TTextLayout::tlTop); }, false},
      {"AlphaLevel while not Transparent", [&] { panel->SetAlphaLevel(100); }, false},
      {"BevelSpaceColor without a bvSpace bevel", [&] { panel->SetBevelSpaceColor(clRed); }, false},
      {"AlwaysPaintBackground without OwnerDraw", [&] { panel->SetAlwaysPaintBackground(true); }, false},
      {"GradientSteps", [&] { panel->SetGradientSteps(3); }, true},
      {"Caption", [&] { panel->SetCaption(u"Caption"); }, true},
      {"Layout with a caption", [&] { panel->SetLayout(TTextLayout::tlBottom); }, true},
      {"the same Layout again", [&] { panel->SetLayout(TTextLayout::tlBottom); }, false},
      {"BevelSpaceColor with a bvSpace bevel",
       [&] {
         panel->SetBevelInner(B::bvSpace);
         // Drops the repaint caused by switching BevelInner to bvSpace, so only the colour change
         // is measured.
         ValidateRect(panel->Handle(), nullptr);
         panel->SetBevelSpaceColor(clBlue);
       },
       true},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(Repaints(*panel, c.Change), c.Repaints) << c.Name;
}

TEST_F(PanelBehaviour, WindowSettingsMakeTheWindowAgain) {
  auto* panel = Panel();
  for (const auto& change : std::vector<std::function<void()>>{
           [&] { panel->SetBorderStyle(TBorderStyle::bsSingle); },
           [&] { panel->SetBorderSides(TExBorderSides{TExBorderSide::ebsLeft}); },
           [&] { panel->SetTransparent(true); }}) {
    // Each setting gives the panel a new window handle, which means the window was destroyed and
    // created again.
    const HWND before = panel->Handle();
    change();
    EXPECT_NE(panel->Handle(), before);
  }
  // The last change in the loop made the panel Transparent, which shows in the window's extended
  // style.
  EXPECT_TRUE(GetWindowLongPtrW(panel->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
  panel->SetTransparent(false);
  EXPECT_FALSE(GetWindowLongPtrW(panel->Handle(), GWL_EXSTYLE) & WS_EX_TRANSPARENT);
}

TEST_F(PanelBehaviour, AcceleratorOfTheCaptionFocusesThePanel) {
  auto* panel = Panel();
  panel->SetTabStop(true);
  panel->SetCaption(u"&Warten");
  auto* other = AddControl<TExPanel>();
  other->SetBounds(250, 30, 50, 50);
  other->SetTabStop(true);
  PumpMessages();
  other->SetFocus();
  // 'x' matches no accelerator, so focus stays; lowercase 'w' then matches the caption's &W.
  SendMessageW(other->Handle(), WM_SYSCHAR, 'x', 0);
  EXPECT_TRUE(other->Focused());
  SendMessageW(other->Handle(), WM_SYSCHAR, 'w', 0);
  EXPECT_TRUE(panel->Focused());
}

TEST_F(PanelBehaviour, RefreshFromAnotherControlRepaintsAndPassesOn) {
  auto* panel = Panel();
  auto* child = new TExPanel(panel);
  child->SetParent(panel);
  child->SetBounds(10, 10, 50, 30);
  PumpMessages();
  EXPECT_FALSE(Repaints(*panel, [&] {
    // The LPARAM names the control the refresh comes from; when that is the panel itself, nothing
    // is invalidated.
    SendMessageW(panel->Handle(), CM_EXREFRESHTRANSPARENT, 0, reinterpret_cast<LPARAM>(panel));
  })) << "its own refresh";
  // The child's window is validated first; the refresh reaches it only as a posted message, and
  // PM_NOREMOVE leaves that message in the queue.
  ValidateRect(child->Handle(), nullptr);
  EXPECT_TRUE(Repaints(*panel, [&] {
    SendMessageW(panel->Handle(), CM_EXREFRESHTRANSPARENT, 0, reinterpret_cast<LPARAM>(FForm.get()));
  }));
  // Posted on to the child, which repaints once the message arrives.
  MSG message{};
  EXPECT_TRUE(
      PeekMessageW(&message, child->Handle(), CM_EXREFRESHTRANSPARENT, CM_EXREFRESHTRANSPARENT, PM_NOREMOVE));
}

TEST_F(PanelBehaviour, OnMoveFollowsASizeMoveLoopThatMovedOrKeptTheSize) {
  auto* panel = Panel();
  int moves = 0;
  panel->OnMove = [&](TObject*) { ++moves; };
  struct TCase {
    const char* Name;
    RECT Bounds;
    int Moves;
  };
  // On one panel in order: the first case moves the origin from 20,30 to 40,50 at the same 200x80
  // size, giving one OnMove. The second keeps the origin and grows to 220x90, giving none. The
  // third repeats those bounds, giving one again.
  for (const TCase& c :
       {TCase{"moved", {40, 50, 240, 130}, 1}, TCase{"resized in place", {40, 50, 260, 140}, 0},
        TCase{"neither", {40, 50, 260, 140}, 1}}) {
    moves = 0;
    // The messages bracket SetBounds as a user's drag would, so the panel compares its bounds at
    // entry and exit.
    SendMessageW(panel->Handle(), WM_ENTERSIZEMOVE, 0, 0);
    panel->SetBounds(c.Bounds.left, c.Bounds.top, c.Bounds.right - c.Bounds.left,
                     c.Bounds.bottom - c.Bounds.top);
    SendMessageW(panel->Handle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(moves, c.Moves) << c.Name;
  }
}

// A panel that records the window moves asked of it instead of running the platform's move loop, which would
// wait for a real mouse.
class TMoveRecordingPanel : public TExPanel {
 public:
  explicit TMoveRecordingPanel(TComponent* owner) : TExPanel(owner) {}
  std::vector<std::string> Log;

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_SYSCOMMAND) {
      Log.push_back("move " + std::to_string(message.WParam));
      return;
    }
    // Key-downs are logged but still passed on, unlike the system command above.
    if (message.Msg == WM_KEYDOWN)
      Log.push_back("key " + std::to_string(message.WParam));
    TExPanel::WndProc(message);
  }
};

TEST_F(PanelBehaviour, FirstMouseMoveAfterAPressStartsTheWindowMove) {
  auto* parent = AddControl<TMoveRecordingPanel>();
  parent->SetBounds(0, 0, 300, 200);
  auto* panel = new TMoveRecordingPanel(parent);
  panel->SetParent(parent);
  panel->SetBounds(20, 20, 200, 80);
  panel->SetBevelOuter(TPanelBevelStyle::bvNone);
  TExPanelGrabHandle* handle = panel->GetTopGrabHandle();
  handle->SetKind(TExPanelGrabHandleKind::ghkMoveParent);
  handle->SetSize(6);
  handle->SetVisible(true);
  handle->SetEnabled(true);
  Show();
  const std::vector<std::string> moved{"move 61458", "key 32"};  // 0xF012, then a space key-down
  struct TCase {
    const char* Name;
    bool Movable;
    POINT At;
    std::vector<std::string> PanelLog, ParentLog;
  };
  // A fixed panel logs nothing. A movable panel pressed at (100,40) logs the move command and the
  // space key-down itself. A press at y=3, inside the 6-pixel ghkMoveParent handle, sends both to
  // the parent instead. Two mouse moves are sent but each log holds one move, so only the first
  // move starts it.
  for (const TCase& c :
       {TCase{"fixed panel", false, {100, 40}, {}, {}}, TCase{"movable panel", true, {100, 40}, moved, {}},
        TCase{"handle moving the parent", false, {100, 3}, {}, moved}}) {
    panel->Log.clear();
    parent->Log.clear();
    panel->SetMovable(c.Movable);
    // Sent to the panel's own window, so the points are in its client coordinates.
    SendMessageW(panel->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.At.x, c.At.y));
    SendMessageW(panel->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.At.x + 3, c.At.y));
    SendMessageW(panel->Handle(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(c.At.x + 6, c.At.y));
    SendMessageW(panel->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(c.At.x + 6, c.At.y));
    EXPECT_EQ(panel->Log, c.PanelLog) << c.Name;
    EXPECT_EQ(parent->Log, c.ParentLog) << c.Name;
  }
}

}  // namespace

// How the panel answers the window system and its settings: hit codes of a resizable panel and of its grab
// handles, Enabled copied to its children, which settings repaint, the accelerator of its caption and the
// family's refresh message.

#include <gtest/gtest.h>

#include "ExPanel.h"
#include "ShownForm.h"

namespace {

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
    return SendMessageW(panel.Handle(), WM_NCHITTEST, 0, MAKELPARAM(window.left + x, window.top + y));
  }

  // Whether the panel has something to paint again after `change`.
  static bool Repaints(TExPanel& panel, const std::function<void()>& change) {
    ValidateRect(panel.Handle(), nullptr);
    change();
    return GetUpdateRect(panel.Handle(), nullptr, FALSE) != 0;
  }
};

TEST_F(PanelBehaviour, ResizablePanelReportsItsEdgesAndCorners) {
  auto* panel = Panel();
  panel->SetBevelWidth(3);
  EXPECT_EQ(HitAt(*panel, 0, 40), HTCLIENT) << "not resizable";
  panel->SetResizable(true);
  struct TCase {
    int X, Y;
    LRESULT Hit;
  };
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
  EXPECT_EQ(grip.right, 199);
  EXPECT_EQ(grip.bottom, 79);
  EXPECT_EQ(HitAt(*panel, grip.left + 1, grip.top + 1), HTBOTTOMRIGHT);
}

TEST_F(PanelBehaviour, GrabHandlesShrinkTheChildAreaAndReportTheirKind) {
  auto* panel = Panel();
  panel->SetBevelOuter(TPanelBevelStyle::bvNone);
  auto* child = new TExPanel(panel);
  child->SetParent(panel);
  child->SetAlign(TAlign::alClient);
  struct TCase {
    TExPanelGrabHandle* Handle;
    TExPanelGrabHandleKind Kind;
    POINT On;
    LRESULT Hit;
  };
  using K = TExPanelGrabHandleKind;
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
    SubtractRect(&rest, &client, &area);
    EXPECT_EQ(PtInRect(&rest, c.On), TRUE) << "the child area leaves the handle's strip";
    c.Handle->SetEnabled(false);
    c.Handle->SetVisible(false);
  }
}

TEST_F(PanelBehaviour, EnabledIsCopiedToEveryChild) {
  auto* panel = Panel();
  std::vector<TControl*> children;
  for (int i = 0; i < 3; ++i) {
    auto* child = new TExPanel(panel);
    child->SetParent(panel);
    children.push_back(child);
  }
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
    const HWND before = panel->Handle();
    change();
    EXPECT_NE(panel->Handle(), before);
  }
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
    SendMessageW(panel->Handle(), CM_EXREFRESHTRANSPARENT, 0, reinterpret_cast<LPARAM>(panel));
  })) << "its own refresh";
  ValidateRect(child->Handle(), nullptr);
  EXPECT_TRUE(Repaints(*panel, [&] {
    SendMessageW(panel->Handle(), CM_EXREFRESHTRANSPARENT, 0, reinterpret_cast<LPARAM>(FForm.get()));
  }));
  // Posted on to the child, which repaints once the message arrives.
  MSG message{};
  EXPECT_TRUE(
      PeekMessageW(&message, child->Handle(), CM_EXREFRESHTRANSPARENT, CM_EXREFRESHTRANSPARENT, PM_NOREMOVE));
}

}  // namespace

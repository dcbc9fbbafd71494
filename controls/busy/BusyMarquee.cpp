/*
 * Implements the busy indicator. The bullet settings and the fill are owned objects, and every
 * change to them ends in Changed, which invalidates the control. A 10 ms timer advances the
 * train's position, wrapped to the control's width, on each tick. Painting runs through WndProc,
 * which decides whether the parent's background goes first, then PaintHandler, then Paint, which
 * draws the fill and then one GDI+ shape per bullet rectangle. RegisterBusyClasses starts the GDI+
 * session before registering the class, and the accessible object reports the indicator as an
 * animation that is busy while it shows.
 */
#include "BusyMarquee.h"

#include "Accessible.h"

#include "GDIPFlatWin.h"
#include "GDIPSession.h"
#include "Handles.h"
#include "MarqueeLayout.h"

const TClassInfo& TBusyMarqueeBullets::StaticClass() {
  using B = TBusyMarqueeBullets;
  // Built on the first call and shared afterwards; each stored name is read and written through
  // the getter and setter given beside it.
  static const TClassInfo info =
      TClassBuilder<B>("TBusyMarqueeBullets", &TPersistent::StaticClass())
          .Property<TColor>("Color", &B::GetColor, &B::SetColor)
          .Property<TColor>("BorderColor", &B::GetBorderColor, &B::SetBorderColor)
          .Property<std::uint8_t>("Opacity", &B::GetOpacity, &B::SetOpacity)
          .Property<std::uint8_t>("BorderOpacity", &B::GetBorderOpacity, &B::SetBorderOpacity)
          .Property<int>("Count", &B::GetCount, &B::SetCount)
          .Property<int>("Width", &B::GetWidth, &B::SetWidth)
          .Property<int>("Height", &B::GetHeight, &B::SetHeight)
          .Property<int>("Spacing", &B::GetSpacing, &B::SetSpacing)
          .Property<TBusyMarqueeBulletShape>("Shape", &B::GetShape, &B::SetShape)
          .Build();
  return info;
}

void TBusyMarqueeBullets::SetColor(TColor value) {
  FColor = value;
  Changed();
}

void TBusyMarqueeBullets::SetBorderColor(TColor value) {
  FBorderColor = value;
  Changed();
}

void TBusyMarqueeBullets::SetOpacity(std::uint8_t value) {
  FOpacity = value;
  Changed();
}

void TBusyMarqueeBullets::SetBorderOpacity(std::uint8_t value) {
  FBorderOpacity = value;
  Changed();
}

void TBusyMarqueeBullets::SetCount(int value) {
  FCount = value;
  Changed();
}

void TBusyMarqueeBullets::SetWidth(int value) {
  FWidth = value;
  Changed();
}

void TBusyMarqueeBullets::SetHeight(int value) {
  FHeight = value;
  Changed();
}

void TBusyMarqueeBullets::SetSpacing(int value) {
  FSpacing = value;
  Changed();
}

void TBusyMarqueeBullets::SetShape(TBusyMarqueeBulletShape value) {
  FShape = value;
  Changed();
}

void TBusyMarqueeBullets::Assign(const TPersistent& source) {
  const auto* other = dynamic_cast<const TBusyMarqueeBullets*>(&source);
  // A source of any other type leaves the settings as they are. A copy from other bullets requests
  // no repaint, so TBusyMarquee::SetBullets calls Changed itself.
  if (!other)
    return;
  FCount = other->FCount;
  FWidth = other->FWidth;
  FHeight = other->FHeight;
  FSpacing = other->FSpacing;
  FColor = other->FColor;
  FBorderColor = other->FBorderColor;
  FOpacity = other->FOpacity;
  FBorderOpacity = other->FBorderOpacity;
  FShape = other->FShape;
}

void TBusyMarqueeBullets::Changed() {
  // Every bullet setter ends here and invalidates the whole owner, so several setters in a row
  // merge into one pending repaint.
  FOwner.Changed();
}

const TClassInfo& TBusyMarquee::StaticClass() {
  using M = TBusyMarquee;
  // Fill and Bullets are stored as nested objects. KSVStyle is written and read as an int through
  // private accessors that set the field only and never reach SetComponentStyle.
  static const TClassInfo info =
      TClassBuilder<M>("TBusyMarquee", &TCustomControl::StaticClass())
          .Creatable()
          .Property<float>("AnimationStretchFactor", &M::GetAnimationStretchFactor,
                           &M::SetAnimationStretchFactor)
          .Property<bool>("Transparent", &M::GetTransparent, &M::SetTransparent)
          .Property<bool>("Animate", &M::GetAnimate, &M::SetAnimate)
          .Property<float>("AnimationFactor", &M::GetAnimationFactor, &M::SetAnimationFactor)
          .Property<float>("AnimationStep", &M::GetAnimationStep, &M::SetAnimationStep)
          .Object("Fill", &M::GetFill)
          .Object("Bullets", &M::GetBullets)
          .Event("OnCustomBulletShape", &M::OnCustomBulletShape)
          // The colour style is stored as a plain number; reading it applies no colours.
          .Property<int>("KSVStyle", &M::WrittenKSVStyle, &M::ReadKSVStyle)
          .Build();
  return info;
}

TBusyMarquee::TBusyMarquee(TComponent* owner) : TCustomControl(owner) {
  FAnimationStretchFactor = 1.7f;
  FTransparent = false;
  FAnimationFactor = 3.0f;
  FAnimationStep = 10.0f;
  FAnimate = true;
  FFill = std::make_unique<TGDIPFill>();
  // Any fill change that raises OnChange, from a setter or an Assign, repaints this control; the
  // lambda holds this.
  FFill->OnChange = [this](TObject*) { Changed(); };
  FBullets = std::make_unique<TBusyMarqueeBullets>(*this);
  // Every animation step repaints the whole control: buffered, the bullets never flicker.
  SetDoubleBuffered(true);
  SetBounds(GetLeft(), GetTop(), 400, 20);
  FAnimationTimer = std::make_unique<TTimer>(nullptr);
  FAnimationTimer->SetInterval(10);
  FAnimationTimer->OnTimer = [this](TObject* sender) { AnimationTimerTick(sender); };
  SetTabStop(true);
  FPosition = 0.0f;
  // Enabled last, once the position and every object that a tick reads exist.
  FAnimationTimer->SetEnabled(true);
}

TBusyMarquee::~TBusyMarquee() {
  // The timer goes first, so that no tick can reach SetPosition or GetTrainLength while the
  // bullets are being freed.
  FAnimationTimer.reset();
  FFill.reset();
  FBullets.reset();
}

void TBusyMarquee::SetAnimationStretchFactor(float value) {
  FAnimationStretchFactor = value;
  Changed();
}

void TBusyMarquee::SetTransparent(bool value) {
  FTransparent = value;
  Changed();
}

void TBusyMarquee::SetAnimate(bool value) {
  FAnimate = value;
  // With the timer off, the position stays put until SetPosition or Step moves it, which is how
  // the benchmark drives one frame at a time.
  FAnimationTimer->SetEnabled(value);
  Changed();
}

void TBusyMarquee::SetFill(const TGDIPFill& fill) {
  // No Changed here: the fill's Assign raises its OnChange, which repaints. Given the fill itself,
  // Assign returns early and nothing is repainted.
  FFill->Assign(fill);
}

void TBusyMarquee::SetBullets(const TBusyMarqueeBullets& bullets) {
  FBullets->Assign(bullets);
  Changed();
}

void TBusyMarquee::SetPosition(float value) {
  // Wrapping uses the width and train length of this moment, so a resize or a bullet change
  // affects the stored position only at the next write.
  FPosition = WrapMarqueePosition(value, GetWidth(), GetTrainLength());
  Changed();
}

float TBusyMarquee::GetTrainLength() const {
  return MarqueeTrainLength(TMarqueeTrain{FBullets->GetCount(), FBullets->GetWidth(), FBullets->GetHeight(),
                                          FBullets->GetSpacing()});
}

std::vector<TGPRectF> TBusyMarquee::GetBulletRects() const {
  return MarqueeBulletRects(FPosition, GetWidth(), GetHeight(), FAnimationStretchFactor,
                            TMarqueeTrain{FBullets->GetCount(), FBullets->GetWidth(), FBullets->GetHeight(),
                                          FBullets->GetSpacing()});
}

void TBusyMarquee::Assign(const TPersistent& source) {
  // A source of another type goes to the base class. From another indicator, only the bullets and
  // the fill are copied, not the animation settings, position or style.
  const auto* other = dynamic_cast<const TBusyMarquee*>(&source);
  if (!other) {
    TCustomControl::Assign(source);
    return;
  }
  FBullets->Assign(*other->FBullets);
  FFill->Assign(*other->FFill);
  Changed();
}

void TBusyMarquee::Changed() {
  Invalidate();
}

void TBusyMarquee::AnimationTimerTick(TObject*) {
  // An empty result leaves the position, and so the picture, unchanged for this tick.
  if (const auto next = NextMarqueePosition(FPosition, FAnimationStep, FAnimationFactor))
    SetPosition(*next);
}

void TBusyMarquee::SetComponentStyle(TKSVStyle style) {
  // The style is stored even when KSVStylePreset yields nothing; GetComponentStyle and the stored
  // description then keep it while the colours stay as they were.
  FKSVStyle = style;
  const auto preset = KSVStylePreset(style);
  if (!preset)
    return;
  FFill->SetColor(preset->FillColor);
  FFill->SetColorTo(preset->FillColorTo);
  FFill->SetColorMirror(preset->FillColorMirror);
  FFill->SetColorMirrorTo(preset->FillColorMirrorTo);
  FFill->SetBorderColor(preset->FillBorderColor);
  FBullets->SetBorderColor(preset->BulletsBorderColor);
  FBullets->SetColor(preset->BulletsColor);
  if (preset->GradientType)
    FFill->SetGradientType(*preset->GradientType);
  if (preset->GradientMirrorType)
    FFill->SetGradientMirrorType(*preset->GradientMirrorType);
}

void TBusyMarquee::SetColorTones(const TColorTones& tones) {
  // All four fill colours get the one background brush colour, so every gradient of the fill runs
  // between identical colours.
  FFill->SetColor(tones.Background.BrushColor);
  FFill->SetColorTo(tones.Background.BrushColor);
  FFill->SetColorMirror(tones.Background.BrushColor);
  FFill->SetColorMirrorTo(tones.Background.BrushColor);
  FFill->SetBorderColor(tones.Background.BorderColor);
  FBullets->SetBorderColor(tones.Background.BorderColor);
  FBullets->SetColor(tones.Selected.BrushColor);
}

void TBusyMarquee::WndProc(TMessage& message) {
  // Decided before the base class handles the message and calls PaintHandler. The parent's
  // background is drawn first when a DC arrives in WParam, as PaintParentBackground sends it, or
  // when the paint is buffered.
  if (message.Msg == WM_PAINT || message.Msg == WM_PRINTCLIENT)
    FPaintsParentBackground = message.WParam != 0 || PaintsBuffered();
  TCustomControl::WndProc(message);
}

// Buffered, this paints into the framework's one memory bitmap, already erased in the control's colour.
void TBusyMarquee::PaintHandler(HDC dc) {
  if (FPaintsParentBackground)
    PaintParentBackground(dc);
  TCustomControl::PaintHandler(dc);
}

void TBusyMarquee::PaintParentBackground(HDC dc) {
  TWinControl* parent = GetParent();
  if (!parent || !parent->HandleAllocated())
    return;
  const TSavedDCState saved(dc);
  // The control's client origin in the parent's client coordinates. For a control at 20, 30 in its
  // parent, the DC's window origin moves by 20, 30, so the parent's pixel 20, 30 lands at this
  // DC's 0, 0.
  POINT origin{0, 0};
  ::ClientToScreen(Handle(), &origin);
  ::ScreenToClient(parent->Handle(), &origin);
  POINT window{};
  GetWindowOrgEx(dc, &window);
  SetWindowOrgEx(dc, window.x + origin.x, window.y + origin.y, nullptr);
  const auto context = reinterpret_cast<WPARAM>(dc);
  SendMessageW(parent->Handle(), WM_ERASEBKGND, context, 0);
  SendMessageW(parent->Handle(), WM_PAINT, context, 0);
}

void TBusyMarquee::Paint() {
  const auto graphics = CreateGraphicsOnDC(Canvas().Handle());
  graphics->SetSmoothingMode(TGPSmoothingMode::AntiAlias);
  DrawBackground(*graphics);
  DrawBullets(*graphics);
}

void TBusyMarquee::DrawBackground(TGPGraphics& graphics) {
  DrawMarqueeBackground(graphics, *FFill, FTransparent, GetWidth(), GetHeight());
}

void TBusyMarquee::DrawBullets(TGPGraphics& graphics) {
  const TMarqueeBulletLook look{FBullets->GetColor(), FBullets->GetBorderColor(), FBullets->GetOpacity(),
                                FBullets->GetBorderOpacity(), FBullets->GetShape()};
  DrawMarqueeBullets(graphics, look, GetBulletRects(), this, OnCustomBulletShape);
}

void RegisterBusyClasses() {
  // The GDI+ session starts before the class is registered, so any indicator created after this
  // call can paint.
  StartGDIPSession();
  RegisteredClasses().Register(TBusyMarquee::StaticClass());
}

namespace {

// A screen reader tells the user to wait while the indicator is in view; hidden, it is only an animation.
class TBusyMarqueeAccessible : public TAccessible {
 public:
  explicit TBusyMarqueeAccessible(TBusyMarquee& marquee) : TAccessible(marquee) {}

 protected:
  long Role() const override { return ROLE_SYSTEM_ANIMATION; }
  DWORD State() const override {
    // The state is always read-only; busy is added only while the control is showing.
    const DWORD state = TAccessible::State() | STATE_SYSTEM_READONLY;
    return Control()->Showing() ? state | STATE_SYSTEM_BUSY : state;
  }
};

}  // namespace

TAccessible* TBusyMarquee::CreateAccessible() {
  return new TBusyMarqueeAccessible(*this);
}

// The shared part of the framework's accessible objects: reference counting, child ids, locations, hit tests,
// navigation among siblings and the hand-over to the system's objects for windows of system classes.

#include "Accessible.h"

#include <algorithm>
#include <vector>

#include "AccessibleLayout.h"
#include "Controls.h"
#include "WinText.h"

namespace {

// A BSTR for a text, or none (S_FALSE) for an empty one.
HRESULT ReturnText(const std::u16string& text, BSTR* out) {
  // The output is cleared before the empty check, so an empty text reaches the caller as S_FALSE
  // with a null BSTR, never as an empty string.
  if (!out)
    return E_POINTER;
  *out = nullptr;
  if (text.empty())
    return S_FALSE;
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  // SysAllocStringLen takes the length from the text, so embedded zero units are kept; a failed
  // allocation leaves *out null and answers E_OUTOFMEMORY.
  return *out ? S_OK : E_OUTOFMEMORY;
}

void ReturnLong(long value, VARIANT* out) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = value;
}

// The VARIANT takes over the reference `object` already carries (from ObjectOf or ChildObject), so
// no AddRef here; the client releases it.
void ReturnObject(IAccessible* object, VARIANT* out) {
  VariantInit(out);
  out->vt = VT_DISPATCH;
  out->pdispVal = object;  // the caller's reference
}

// A VT_I4 holding CHILDID_SELF, the child id a child object needs to describe itself when a call
// is forwarded to it.
VARIANT SelfVariant() {
  VARIANT self;
  ReturnLong(CHILDID_SELF, &self);
  return self;
}

// The child controls of `parent` in the order the parent's object lists them.
std::vector<TControl*> OrderedChildren(const TControl& parent) {
  // Only windowed controls have child controls; a graphic control yields an empty list.
  const auto* windowed = dynamic_cast<const TWinControl*>(&parent);
  if (!windowed)
    return {};
  // Box i is built from Controls(i), so each index ReadingOrder returns maps straight back to the
  // control at that index.
  std::vector<TAccessibleBox> boxes;
  for (int i = 0; i < windowed->ControlCount(); ++i) {
    const RECT r = windowed->Controls(i)->BoundsRect();
    boxes.push_back(TAccessibleBox{r.left, r.top, r.right, r.bottom});
  }
  std::vector<TControl*> children;
  for (std::size_t index : ReadingOrder(boxes))
    children.push_back(windowed->Controls(static_cast<int>(index)));
  return children;
}

// The object a client sees for `control`, with a reference: the framework's own, or the system's for a window
// of a system class.
IAccessible* ObjectOf(TControl& control) {
  // The framework's own object wins; the AddRef gives the caller its own reference, which it must
  // Release.
  if (TAccessible* own = control.Accessible()) {
    own->AddRef();
    return own;
  }
  auto* windowed = dynamic_cast<TWinControl*>(&control);
  // A window whose handle does not exist yet has no system object to ask for, so this gives none
  // rather than making the handle.
  if (!windowed || !windowed->HandleAllocated())
    return nullptr;
  IAccessible* system = nullptr;
  // AccessibleObjectFromWindow returns the system's client object already referenced; any failure
  // is reported as no object.
  if (FAILED(AccessibleObjectFromWindow(windowed->Handle(), static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), reinterpret_cast<void**>(&system))))
    return nullptr;
  return system;
}

// Half-open test: with r = {0, 0, 10, 10}, (9, 9) is inside and (10, 0) is not, matching how RECT
// right and bottom edges are exclusive.
bool Contains(const RECT& r, long x, long y) {
  return r.left <= x && x < r.right && r.top <= y && y < r.bottom;
}

// A plain container: a fixed role set at construction, the control's text as name, and the base
// class's handling of child controls for everything else.
class TContainerAccessible : public TAccessible {
 public:
  TContainerAccessible(TControl& control, long role) : TAccessible(control), FRole(role) {}

 protected:
  long Role() const override { return FRole; }
  std::u16string Name() const override { return Control()->GetText(); }

 private:
  long FRole;
};

}  // namespace

TAccessible* NewContainerAccessible(TControl& control, long role) {
  // The object starts with the one reference FReferences begins with, which belongs to the caller.
  return new TContainerAccessible(control, role);
}

void EnsureAccessibleApartment() {
  // A thread that already has an apartment of either kind keeps it; otherwise it joins one for good.
  thread_local const bool initialised = [] {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE (already initialised) counts as success through SUCCEEDED; RPC_E_CHANGED_MODE means
    // the thread already sits in a multithreaded apartment, which is kept.
    return SUCCEEDED(result) || result == RPC_E_CHANGED_MODE;
  }();
  (void)initialised;
}

TAccessible::TAccessible(TControl& control) : FControl(&control) {}

TAccessible::~TAccessible() = default;

long TAccessible::ChildIdOf(const TControl& parent, const TControl& child) {
  const std::vector<TControl*> children = OrderedChildren(parent);
  const auto it = std::find(children.begin(), children.end(), &child);
  // The id is the 1-based place in reading order: the third control read gives 3; a control not
  // found gives 0, the same value as CHILDID_SELF.
  return it == children.end() ? 0 : static_cast<long>(it - children.begin()) + 1;
}

// --- IUnknown and IDispatch ---

HRESULT TAccessible::QueryInterface(REFIID riid, void** object) {
  if (!object)
    return E_POINTER;
  // All three identities give the same pointer, since IAccessible derives from IDispatch, which
  // derives from IUnknown; each success adds a reference as COM requires.
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
      IsEqualIID(riid, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG TAccessible::AddRef() {
  // Interlocked, so references taken and dropped on different threads keep the count exact.
  return static_cast<ULONG>(InterlockedIncrement(&FReferences));
}

ULONG TAccessible::Release() {
  const LONG left = InterlockedDecrement(&FReferences);
  // The count is read from the local `left`, not the member, so returning it after the delete is
  // sound.
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left);
}

HRESULT TAccessible::GetTypeInfoCount(UINT* count) {
  // No type information: clients call the interface's methods directly, never through Invoke.
  if (count)
    *count = 0;
  return E_NOTIMPL;
}

HRESULT TAccessible::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info)
    *info = nullptr;
  return E_NOTIMPL;
}

HRESULT TAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
  return E_NOTIMPL;
}

HRESULT TAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

// --- Children ---

TAccessible::TTarget TAccessible::Resolve(const VARIANT& child, long& id) const {
  // Only VT_I4 child ids are accepted; any other variant type, and any negative id other than
  // CHILDID_SELF, is invalid.
  if (child.vt != VT_I4)
    return TTarget::Invalid;
  // `id` is written before any range check, so callers see it even when the result is Invalid.
  id = child.lVal;
  if (id == CHILDID_SELF)
    return TTarget::Self;
  if (id < 0)
    return TTarget::Invalid;
  // A control with elements exposes only them: ids 1 to ElementCount, and its child controls
  // cannot be reached by id at all.
  if (ElementCount() > 0)
    return id <= ElementCount() ? TTarget::Element : TTarget::Invalid;
  return id <= ChildCount() ? TTarget::Child : TTarget::Invalid;
}

long TAccessible::ChildCount() const {
  // Elements take precedence over child controls, matching the numbering Resolve applies.
  const long elements = ElementCount();
  if (elements > 0)
    return elements;
  const auto* windowed = dynamic_cast<const TWinControl*>(FControl);
  return windowed ? windowed->ControlCount() : 0;
}

IAccessible* TAccessible::ChildObject(long id) const {
  const std::vector<TControl*> children = OrderedChildren(*FControl);
  // The id is 1-based into the reading order; 0 or anything past the end gives no object.
  if (id < 1 || id > static_cast<long>(children.size()))
    return nullptr;
  return ObjectOf(*children[static_cast<std::size_t>(id - 1)]);
}

RECT TAccessible::ScreenBox() const {
  // The box starts at the client origin on the screen and spans the control's width and height.
  const POINT origin = FControl->ClientToScreen(POINT{0, 0});
  return RECT{origin.x, origin.y, origin.x + FControl->GetWidth(), origin.y + FControl->GetHeight()};
}

// Runs `call` on the child object `id` as its own object (child id 0).
#define OVANTA_FORWARD_TO_CHILD(id, call)   \
  do {                                      \
    IAccessible* object = ChildObject(id);  \
    if (!object)                            \
      return E_INVALIDARG;                  \
    const VARIANT self = SelfVariant();     \
    const HRESULT forwarded = object->call; \
    object->Release();                      \
    return forwarded;                       \
  } while (false)

// Fills *parent with a referenced object for the client, or leaves it null.
HRESULT TAccessible::get_accParent(IDispatch** parent) {
  if (!parent)
    return E_POINTER;
  *parent = nullptr;
  if (!FControl)
    return RPC_E_DISCONNECTED;
  // A windowed control's parent is the system's window object for its own handle (OBJID_WINDOW),
  // so the client walks the system's window tree.
  if (auto* windowed = dynamic_cast<TWinControl*>(FControl))
    return AccessibleObjectFromWindow(windowed->Handle(), static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
                                      reinterpret_cast<void**>(parent));
  // A graphic control's parent is the owning control's object, whose reference passes to the
  // caller.
  TWinControl* owner = FControl->GetParent();
  if (!owner)
    return S_FALSE;
  IAccessible* object = ObjectOf(*owner);
  if (!object)
    return S_FALSE;
  *parent = object;
  return S_OK;
}

HRESULT TAccessible::get_accChildCount(long* count) {
  if (!count)
    return E_POINTER;
  *count = 0;
  if (!FControl)
    return RPC_E_DISCONNECTED;
  *count = ChildCount();
  return S_OK;
}

HRESULT TAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (!object)
    return E_POINTER;
  *object = nullptr;
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self:
    // Self and elements have no separate object, so the answer is S_FALSE with a null pointer.
    case TTarget::Element:
      // Elements are no objects of their own: the client asks this object with their child id.
      return S_FALSE;
    case TTarget::Child:
      *object = ChildObject(id);
      return *object ? S_OK : S_FALSE;
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

// --- Properties ---

HRESULT TAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self:
      return ReturnText(Name(), name);
    case TTarget::Element:
      return ReturnText(ElementName(id), name);
    case TTarget::Child:
      // The macro returns on every path, so this case never falls through into Invalid.
      OVANTA_FORWARD_TO_CHILD(id, get_accName(self, name));
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

HRESULT TAccessible::get_accValue(VARIANT child, BSTR* value) {
  if (!value)
    return E_POINTER;
  *value = nullptr;
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  // The optional tells "no value" apart from an empty value.
  std::optional<std::u16string> text;
  switch (Resolve(child, id)) {
    case TTarget::Self:
      text = Value();
      break;
    case TTarget::Element:
      text = ElementValue(id);
      break;
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, get_accValue(self, value));
    case TTarget::Invalid:
      return E_INVALIDARG;
  }
  // No value at all is reported as the member not being there.
  if (!text)
    return DISP_E_MEMBERNOTFOUND;
  // An empty value is a value: an empty string, not none.
  *value = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text->data()), static_cast<UINT>(text->size()));
  return *value ? S_OK : E_OUTOFMEMORY;
}

HRESULT TAccessible::get_accDescription(VARIANT child, BSTR* description) {
  if (description)
    *description = nullptr;
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  // Only child objects (the system's, for instance) can have a description; self and elements have
  // none.
  if (Resolve(child, id) == TTarget::Child)
    OVANTA_FORWARD_TO_CHILD(id, get_accDescription(self, description));
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT TAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!role)
    return E_POINTER;
  // The output is set to VT_EMPTY first, so every failure below leaves it defined.
  VariantInit(role);
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self:
      ReturnLong(Role(), role);
      return S_OK;
    case TTarget::Element:
      ReturnLong(ElementRole(id), role);
      return S_OK;
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, get_accRole(self, role));
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

DWORD TAccessible::State() const {
  DWORD state = 0;
  // Example: a disabled windowed control with TabStop set and the focus gives INVISIBLE unset,
  // UNAVAILABLE | FOCUSABLE | FOCUSED.
  if (!FControl->Showing())
    state |= STATE_SYSTEM_INVISIBLE;
  if (!FControl->GetEnabled())
    state |= STATE_SYSTEM_UNAVAILABLE;
  if (auto* windowed = dynamic_cast<TWinControl*>(FControl); windowed && windowed->GetTabStop()) {
    state |= STATE_SYSTEM_FOCUSABLE;
    // GetFocus answers for the calling thread's message queue; a control with no handle yet can
    // never be focused.
    if (windowed->HandleAllocated() && GetFocus() == windowed->Handle())
      state |= STATE_SYSTEM_FOCUSED;
  }
  return state;
}

HRESULT TAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!state)
    return E_POINTER;
  VariantInit(state);
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self:
      ReturnLong(static_cast<long>(State()), state);
      return S_OK;
    case TTarget::Element:
      ReturnLong(static_cast<long>(ElementState(id)), state);
      return S_OK;
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, get_accState(self, state));
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

HRESULT TAccessible::get_accHelp(VARIANT, BSTR* help) {
  if (help)
    *help = nullptr;
  // Help is never offered; the only distinction is between a live and a disconnected object.
  return FControl ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT TAccessible::get_accHelpTopic(BSTR* helpFile, VARIANT, long* topic) {
  if (helpFile)
    *helpFile = nullptr;
  if (topic)
    *topic = 0;
  return FControl ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT TAccessible::get_accKeyboardShortcut(VARIANT, BSTR* shortcut) {
  if (shortcut)
    *shortcut = nullptr;
  return FControl ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT TAccessible::get_accFocus(VARIANT* child) {
  if (!child)
    return E_POINTER;
  VariantInit(child);
  if (!FControl)
    return RPC_E_DISCONNECTED;
  auto* windowed = dynamic_cast<TWinControl*>(FControl);
  HWND focus = GetFocus();
  // Focus held by no window, or a control with no handle or no window at all, gives S_FALSE and
  // VT_EMPTY.
  if (!windowed || !windowed->HandleAllocated() || !focus)
    return S_FALSE;
  if (focus == windowed->Handle()) {
    ReturnLong(CHILDID_SELF, child);
    return S_OK;
  }
  // Focus in a window outside this control's window tree is not this object's to report.
  if (!IsChild(windowed->Handle(), focus))
    return S_FALSE;
  // The child that holds the focus, itself or somewhere inside.
  const std::vector<TControl*> children = OrderedChildren(*FControl);
  for (std::size_t i = 0; i < children.size(); ++i) {
    auto* candidate = dynamic_cast<TWinControl*>(children[i]);
    // A child holds the focus when its own window has it or any window beneath it does; elements
    // are never reported as focused.
    if (candidate && candidate->HandleAllocated() &&
        (candidate->Handle() == focus || IsChild(candidate->Handle(), focus))) {
      if (IAccessible* object = ObjectOf(*candidate)) {
        ReturnObject(object, child);
        return S_OK;
      }
      // A focused child without any object is named by its child id i + 1, the same numbering
      // ChildObject uses.
      ReturnLong(static_cast<long>(i) + 1, child);
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT TAccessible::get_accSelection(VARIANT* children) {
  if (children)
    VariantInit(children);
  // No selection is kept, so the answer is always "not supported" on a live object.
  return FControl ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT TAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self:
      return ReturnText(DefaultAction(), action);
    case TTarget::Element:
      return ReturnText(ElementDefaultAction(id), action);
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, get_accDefaultAction(self, action));
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

// --- Actions ---

HRESULT TAccessible::accSelect(long flags, VARIANT child) {
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self: {
      auto* windowed = dynamic_cast<TWinControl*>(FControl);
      // Only SELFLAG_TAKEFOCUS on its own is handled: any other flag, or that flag combined with
      // others, is refused, as is a control that cannot take the focus.
      if (flags != SELFLAG_TAKEFOCUS || !windowed || !windowed->CanFocus())
        return DISP_E_MEMBERNOTFOUND;
      windowed->SetFocus();
      return S_OK;
    }
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, accSelect(flags, self));
    case TTarget::Element:
      return DISP_E_MEMBERNOTFOUND;
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

HRESULT TAccessible::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  if (!left || !top || !width || !height)
    return E_POINTER;
  *left = *top = *width = *height = 0;
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  RECT box{};
  switch (Resolve(child, id)) {
    case TTarget::Self:
      box = ScreenBox();
      break;
    case TTarget::Element: {
      // Element boxes are in client coordinates and are moved to the screen: with the client
      // origin at (100, 200), box {5, 5, 25, 15} gives left 105, top 205, width 20 and height 10.
      box = ElementBox(id);
      const POINT origin = FControl->ClientToScreen(POINT{0, 0});
      OffsetRect(&box, origin.x, origin.y);
      break;
    }
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, accLocation(left, top, width, height, self));
    case TTarget::Invalid:
      return E_INVALIDARG;
  }
  *left = box.left;
  *top = box.top;
  *width = box.right - box.left;
  *height = box.bottom - box.top;
  return S_OK;
}

HRESULT TAccessible::accNavigate(long direction, VARIANT start, VARIANT* end) {
  if (!end)
    return E_POINTER;
  VariantInit(end);
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  // The start may be self, an element or a child id; anything else is invalid.
  const TTarget target = Resolve(start, id);
  if (target == TTarget::Invalid)
    return E_INVALIDARG;
  const long count = ChildCount();
  long next = 0;
  if (target == TTarget::Self) {
    // First and last child are ids 1 and count; a control with no children answers S_FALSE.
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      if (count == 0)
        return S_FALSE;
      next = direction == NAVDIR_FIRSTCHILD ? 1 : count;
    } else if (direction == NAVDIR_NEXT || direction == NAVDIR_PREVIOUS) {
      // Siblings are the parent's business: in its reading order.
      TWinControl* parent = FControl->GetParent();
      if (!parent)
        return S_FALSE;
      // Sibling order comes from the parent's reading order, not from this control's children, so
      // next and previous agree with the parent's child ids.
      const std::vector<TControl*> siblings = OrderedChildren(*parent);
      const auto it = std::find(siblings.begin(), siblings.end(), FControl);
      if (it == siblings.end())
        return S_FALSE;
      // Stepping back from the first sibling gives place -1 and S_FALSE; stepping past the last
      // does the same.
      const auto place = it - siblings.begin() + (direction == NAVDIR_NEXT ? 1 : -1);
      if (place < 0 || place >= static_cast<long>(siblings.size()))
        return S_FALSE;
      IAccessible* sibling = ObjectOf(*siblings[static_cast<std::size_t>(place)]);
      if (!sibling)
        return S_FALSE;
      ReturnObject(sibling, end);
      return S_OK;
    } else {
      return DISP_E_MEMBERNOTFOUND;
    }
  } else {
    // From an element or a child only next and previous move, by one id: from id 3 of 3, NEXT
    // gives 4, past count, and S_FALSE.
    if (direction == NAVDIR_NEXT)
      next = id + 1;
    else if (direction == NAVDIR_PREVIOUS)
      next = id - 1;
    else
      return DISP_E_MEMBERNOTFOUND;
    if (next < 1 || next > count)
      return S_FALSE;
  }
  // With elements the result is a child id on this object; otherwise it is the child control's own
  // object, with its reference.
  if (ElementCount() > 0) {
    ReturnLong(next, end);
    return S_OK;
  }
  IAccessible* object = ChildObject(next);
  if (!object)
    return S_FALSE;
  ReturnObject(object, end);
  return S_OK;
}

HRESULT TAccessible::accHitTest(long left, long top, VARIANT* child) {
  if (!child)
    return E_POINTER;
  VariantInit(child);
  if (!FControl)
    return RPC_E_DISCONNECTED;
  // A point outside the control's own screen box gives S_FALSE and VT_EMPTY.
  if (!Contains(ScreenBox(), left, top))
    return S_FALSE;
  const POINT origin = FControl->ClientToScreen(POINT{0, 0});
  // Elements are tested in the control's client coordinates, and the lowest matching id wins when
  // boxes overlap.
  for (long id = 1; id <= ElementCount(); ++id)
    if (Contains(ElementBox(id), left - origin.x, top - origin.y)) {
      ReturnLong(id, child);
      return S_OK;
    }
  if (auto* windowed = dynamic_cast<TWinControl*>(FControl)) {
    // The topmost showing child control there.
    for (int i = windowed->ControlCount() - 1; i >= 0; --i) {
      TControl& candidate = *windowed->Controls(i);
      const RECT r = candidate.BoundsRect();
      const POINT p = windowed->ScreenToClient(POINT{left, top});
      if (candidate.GetVisible() && Contains(r, p.x, p.y))
        if (IAccessible* object = ObjectOf(candidate)) {
          ReturnObject(object, child);
          return S_OK;
        }
    }
  }
  // A point inside the control that hits no element or child object belongs to the control itself.
  ReturnLong(CHILDID_SELF, child);
  return S_OK;
}

HRESULT TAccessible::accDoDefaultAction(VARIANT child) {
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self:
      // The action's name doubles as the test for whether there is one: an empty name means no
      // action to run.
      if (DefaultAction().empty())
        return DISP_E_MEMBERNOTFOUND;
      DoDefaultAction();
      return S_OK;
    case TTarget::Element:
      if (ElementDefaultAction(id).empty())
        return DISP_E_MEMBERNOTFOUND;
      DoElementDefaultAction(id);
      return S_OK;
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, accDoDefaultAction(self));
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

HRESULT TAccessible::put_accName(VARIANT, BSTR) {
  // Names cannot be set: the answer is only "live" or "disconnected".
  return FControl ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT TAccessible::put_accValue(VARIANT child, BSTR value) {
  if (!FControl)
    return RPC_E_DISCONNECTED;
  long id = 0;
  switch (Resolve(child, id)) {
    case TTarget::Self: {
      // A null BSTR counts as an empty text; SysStringLen keeps embedded zeros, and the cast
      // relies on wchar_t and char16_t both being 16 bits on Windows.
      const std::u16string text(reinterpret_cast<const char16_t*>(value ? value : L""),
                                value ? SysStringLen(value) : 0);
      // SetValue returning false, as the base does, makes the value read-only.
      return SetValue(text) ? S_OK : DISP_E_MEMBERNOTFOUND;
    }
    case TTarget::Child:
      OVANTA_FORWARD_TO_CHILD(id, put_accValue(self, value));
    case TTarget::Element:
      // Element values cannot be set.
      return DISP_E_MEMBERNOTFOUND;
    case TTarget::Invalid:
      break;
  }
  return E_INVALIDARG;
}

// Controls and their accessible objects: making them, handing them out through WM_GETOBJECT, and the events
// that tell assistive technology what changed.

#include "Accessible.h"
#include "Controls.h"

TAccessible* TControl::Accessible() {
  // A control on its way out makes none; one made before is let go by the control's destructor.
  if (!FAccessible && !IsDestroying())
    FAccessible = CreateAccessible();
  return FAccessible;
}

void TControl::ReleaseAccessible() {
  if (!FAccessible)
    return;
  FAccessible->Disconnect();
  FAccessible->Release();
  FAccessible = nullptr;
}

void TControl::NotifyAccessibleEvent(DWORD event) {
  if (auto* windowed = dynamic_cast<TWinControl*>(this)) {
    if (windowed->HandleAllocated())
      NotifyWinEvent(event, windowed->Handle(), OBJID_CLIENT, CHILDID_SELF);
    return;
  }
  if (!FParent || !FParent->HandleAllocated())
    return;
  const long id = TAccessible::ChildIdOf(*FParent, *this);
  if (id > 0)
    NotifyWinEvent(event, FParent->Handle(), OBJID_CLIENT, id);
}

TAccessible* TWinControl::CreateAccessible() {
  if (FSubclassed)
    return nullptr;
  return NewContainerAccessible(*this, ROLE_SYSTEM_CLIENT);
}

bool TWinControl::AnswerGetObject(TMessage& message) {
  // Only the client area is the control's to present; the window's frame and the system's own classes are
  // the system's.
  if (FSubclassed || static_cast<LONG>(static_cast<DWORD>(message.LParam)) != OBJID_CLIENT)
    return false;
  TAccessible* object = Accessible();
  if (!object)
    return false;
  EnsureAccessibleApartment();
  message.Result = LresultFromObject(__uuidof(IAccessible), message.WParam, object);
  return true;
}

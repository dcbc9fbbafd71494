#pragma once
// TAccessible: what screen readers and UI automation tools (through their bridge to this interface) see of a
// control the framework draws itself. One object per control, made on first request and handed out through
// WM_GETOBJECT (windowed controls) or as a child of the parent's object (graphic controls). The control lets
// go of it when it ends; clients that still hold it then get RPC_E_DISCONNECTED.
//
// Child ids: 0 is the object itself. A control with elements of its own (the links of a label) numbers them
// from 1; otherwise the children are the control's child controls in reading order (AccessibleLayout.h),
// each a full object of its own, and a child id names the one at that place.

#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>
// The interface is named by __uuidof(IAccessible): MinGW's import library binds IID_IAccessible to
// oleacc.dll's export without a data import, so its address would be the import thunk, not the identifier.

#include <cstdint>
#include <optional>
#include <string>

class TControl;

// COM interfaces have no virtual destructor: objects end through Release, never by a delete of the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TAccessible : public IAccessible {
 public:
  explicit TAccessible(TControl& control);
  TAccessible(const TAccessible&) = delete;
  TAccessible& operator=(const TAccessible&) = delete;

  // The control is going: every later call fails.
  void Disconnect() { FControl = nullptr; }
  TControl* Control() const { return FControl; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // IDispatch: clients use the interface's methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argError) override;
  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

  // The child id under which `child` (a child control of `parent`) appears in the parent's object; 0 when it
  // is not there.
  static long ChildIdOf(const TControl& parent, const TControl& child);

 protected:
  virtual ~TAccessible();

  // The object itself (child id 0). The base gives the state every control shares: invisible while not
  // showing, unavailable while disabled, focusable and focused for windows that take the focus.
  virtual long Role() const = 0;
  virtual std::u16string Name() const { return {}; }
  // No value: the call answers that the object has none.
  virtual std::optional<std::u16string> Value() const { return std::nullopt; }
  // False when the value cannot be set.
  virtual bool SetValue(const std::u16string&) { return false; }
  virtual DWORD State() const;
  // Empty: no default action.
  virtual std::u16string DefaultAction() const { return {}; }
  virtual void DoDefaultAction() {}

  // Elements of the control's own (ids 1 to ElementCount), each with role, name, value, action and a box in
  // the control's client coordinates.
  virtual long ElementCount() const { return 0; }
  virtual long ElementRole(long) const { return ROLE_SYSTEM_LINK; }
  virtual std::u16string ElementName(long) const { return {}; }
  virtual std::optional<std::u16string> ElementValue(long) const { return std::nullopt; }
  virtual DWORD ElementState(long) const {
    return State() & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE);
  }
  virtual std::u16string ElementDefaultAction(long) const { return {}; }
  virtual void DoElementDefaultAction(long) {}
  virtual RECT ElementBox(long) const { return RECT{}; }

 private:
  enum class TTarget : std::uint8_t { Self, Element, Child, Invalid };
  TTarget Resolve(const VARIANT& child, long& id) const;
  // The object of child control `id`, with a reference for the caller; none when there is no such child.
  IAccessible* ChildObject(long id) const;
  long ChildCount() const;
  // The control's area on the screen.
  RECT ScreenBox() const;

  LONG FReferences = 1;
  TControl* FControl;
};
#pragma GCC diagnostic pop

// Makes sure the calling thread can hand objects to clients (a single-threaded COM apartment), once per
// thread.
void EnsureAccessibleApartment();

// An object for a control whose children are its child controls: role `role` (the client area of a form,
// the grouping of a panel), its text as name.
TAccessible* NewContainerAccessible(TControl& control, long role);

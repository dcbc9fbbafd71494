// Reads another program's window the way a screen reader does, through its accessible objects, for the
// end-to-end tests:
//   accprobe tree TITLE               prints the objects of the client area of the window titled TITLE, depth
//                                     first: "<path>|<role>|<name>|<value>|<state>|<default action>" with
//                                     role and state as numbers, "-" for a value that cannot be read, CR and
//                                     LF written as \r and \n; a path is the child numbers from the client
//                                     area down ("" for the client area itself, "3.1" for the first child of
//                                     the third)
//   accprobe do TITLE PATH            runs the default action of the object at PATH
//   accprobe setvalue TITLE PATH TEXT sets its value, then prints the value it reads back
//   accprobe focus TITLE PATH         gives it the keyboard focus (accSelect)
//   accprobe events TITLE SECONDS     listens to the focus, value, name, state, show and hide events of the
//                                     window's process; prints "ready", then per event
//                                     "<event>|<class of its window>|<role>|<name>|<value>|<state>" read
//                                     from the object the event names, until `accprobe stop` is run (exit
//                                     0) or SECONDS have passed (exit 3)
//   accprobe stop                     ends a running `accprobe events`
// Exit status 1 when the window or the object is not there or a call fails.

#include <windows.h>
// After windows.h, which they need.
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kStopEvent[] = L"OvantaAccProbeStop";

std::wstring Widen(const char* text) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, result.data(), length);
  return result;
}

std::string Narrow(const wchar_t* text, int size) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, size, result.data(), length, nullptr, nullptr);
  return result;
}

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '\r')
      escaped += "\\r";
    else if (c == '\n')
      escaped += "\\n";
    else if (c == '|')
      escaped += "\\|";
    else
      escaped += c;
  }
  return escaped;
}

// A BSTR answer as text; "-" when the call gave none.
template <class Call>
std::string Text(Call call) {
  BSTR text = nullptr;
  const HRESULT result = call(&text);
  if (FAILED(result) || (result == S_FALSE && !text))
    return result == S_FALSE ? "" : "-";
  std::string narrow = Narrow(text, static_cast<int>(SysStringLen(text)));
  SysFreeString(text);
  return Escaped(narrow);
}

VARIANT ChildVariant(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// One object as the tree and the events print it: "<role>|<name>|<value>|<state>|<default action>".
std::string Describe(IAccessible& object, long id) {
  const VARIANT child = ChildVariant(id);
  VARIANT role, state;
  VariantInit(&role);
  VariantInit(&state);
  object.get_accRole(child, &role);
  object.get_accState(child, &state);
  std::string line = std::to_string(role.vt == VT_I4 ? role.lVal : -1);
  line += '|';
  line += Text([&](BSTR* out) { return object.get_accName(child, out); });
  line += '|';
  line += Text([&](BSTR* out) { return object.get_accValue(child, out); });
  line += '|';
  line += std::to_string(state.vt == VT_I4 ? state.lVal : -1);
  line += '|';
  line += Text([&](BSTR* out) { return object.get_accDefaultAction(child, out); });
  VariantClear(&role);
  VariantClear(&state);
  return line;
}

// The object or element at `path` below `root`: the object (with a reference) and the child id to ask it
// with.
struct TFound {
  IAccessible* Object = nullptr;
  long Id = CHILDID_SELF;
};

std::vector<VARIANT> Children(IAccessible& object) {
  long count = 0;
  object.get_accChildCount(&count);
  std::vector<VARIANT> children(static_cast<std::size_t>(count));
  long obtained = 0;
  if (count > 0 && FAILED(AccessibleChildren(&object, 0, count, children.data(), &obtained)))
    obtained = 0;
  children.resize(static_cast<std::size_t>(obtained));
  return children;
}

void ClearAll(std::vector<VARIANT>& children) {
  for (VARIANT& child : children)
    VariantClear(&child);
}

// Takes the object the variant holds (a reference of its own) or names the element of `parent`.
bool Step(IAccessible& parent, VARIANT& child, TFound& found) {
  if (child.vt == VT_DISPATCH && child.pdispVal) {
    IAccessible* object = nullptr;
    if (FAILED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object))))
      return false;
    found = TFound{object, CHILDID_SELF};
    return true;
  }
  if (child.vt == VT_I4) {
    parent.AddRef();
    found = TFound{&parent, child.lVal};
    return true;
  }
  return false;
}

IAccessible* Root(const std::wstring& title) {
  HWND wnd = FindWindowW(nullptr, title.c_str());
  if (!wnd) {
    std::fprintf(stderr, "accprobe: no window titled so\n");
    return nullptr;
  }
  IAccessible* root = nullptr;
  const HRESULT result = AccessibleObjectFromWindow(wnd, static_cast<DWORD>(OBJID_CLIENT),
                                                    __uuidof(IAccessible), reinterpret_cast<void**>(&root));
  if (FAILED(result)) {
    std::fprintf(stderr, "accprobe: no accessible object for the window (0x%08lx)\n",
                 static_cast<unsigned long>(result));
    return nullptr;
  }
  return root;
}

TFound Find(const std::wstring& title, const std::string& path) {
  TFound found{Root(title), CHILDID_SELF};
  std::size_t at = 0;
  while (found.Object && at < path.size()) {
    const std::size_t dot = path.find('.', at);
    const long index =
        std::atol(path.substr(at, dot == std::string::npos ? std::string::npos : dot - at).c_str());
    at = dot == std::string::npos ? path.size() : dot + 1;
    if (found.Id != CHILDID_SELF) {
      found.Object->Release();
      return TFound{};
    }
    std::vector<VARIANT> children = Children(*found.Object);
    TFound next;
    if (index < 1 || index > static_cast<long>(children.size()) ||
        !Step(*found.Object, children[static_cast<std::size_t>(index - 1)], next))
      next = TFound{};
    ClearAll(children);
    found.Object->Release();
    found = next;
  }
  return found;
}

void PrintTree(IAccessible& object, long id, const std::string& path) {
  std::printf("%s|%s\n", path.c_str(), Describe(object, id).c_str());
  if (id != CHILDID_SELF)
    return;
  std::vector<VARIANT> children = Children(object);
  for (std::size_t i = 0; i < children.size(); ++i) {
    TFound child;
    if (!Step(object, children[i], child))
      continue;
    PrintTree(*child.Object, child.Id,
              path.empty() ? std::to_string(i + 1) : path + "." + std::to_string(i + 1));
    child.Object->Release();
  }
  ClearAll(children);
}

int Tree(const std::wstring& title) {
  IAccessible* root = Root(title);
  if (!root)
    return 1;
  PrintTree(*root, CHILDID_SELF, "");
  root->Release();
  return 0;
}

int Act(const std::wstring& title, const std::string& path, const std::string& what, const char* text) {
  TFound found = Find(title, path);
  if (!found.Object)
    return 1;
  const VARIANT child = ChildVariant(found.Id);
  HRESULT result = E_FAIL;
  if (what == "do") {
    result = found.Object->accDoDefaultAction(child);
  } else if (what == "focus") {
    result = found.Object->accSelect(SELFLAG_TAKEFOCUS, child);
  } else {
    BSTR value = SysAllocString(Widen(text).c_str());
    result = found.Object->put_accValue(child, value);
    SysFreeString(value);
    if (SUCCEEDED(result))
      std::printf("%s\n", Text([&](BSTR* out) { return found.Object->get_accValue(child, out); }).c_str());
  }
  found.Object->Release();
  if (FAILED(result))
    std::printf("failed 0x%08lx\n", static_cast<unsigned long>(result));
  return SUCCEEDED(result) ? 0 : 1;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND wnd, LONG objectId, LONG childId, DWORD, DWORD) {
  wchar_t className[128] = {};
  GetClassNameW(wnd, className, 128);
  std::string line = std::to_string(event) + "|" + Narrow(className, -1).c_str() + "|";
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  if (SUCCEEDED(AccessibleObjectFromEvent(wnd, static_cast<DWORD>(objectId), static_cast<DWORD>(childId),
                                          &object, &child)) &&
      object) {
    line += Describe(*object, child.vt == VT_I4 ? child.lVal : CHILDID_SELF);
    object->Release();
  } else {
    line += "-";
  }
  VariantClear(&child);
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int Events(const std::wstring& title, int seconds) {
  HWND wnd = FindWindowW(nullptr, title.c_str());
  if (!wnd)
    return 1;
  DWORD process = 0;
  GetWindowThreadProcessId(wnd, &process);
  HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, kStopEvent);
  const DWORD kinds[][2] = {{EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE},
                            {EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS},
                            {EVENT_OBJECT_STATECHANGE, EVENT_OBJECT_STATECHANGE},
                            {EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE},
                            {EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE}};
  std::vector<HWINEVENTHOOK> hooks;
  for (const auto& kind : kinds)
    hooks.push_back(SetWinEventHook(kind[0], kind[1], nullptr, OnEvent, process, 0, WINEVENT_OUTOFCONTEXT));
  std::printf("ready\n");
  std::fflush(stdout);
  // The watchdog: the test ends the listening; should it not, the probe gives up on its own.
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000;
  int code = 3;
  while (GetTickCount64() < deadline) {
    const DWORD left = static_cast<DWORD>(deadline - GetTickCount64());
    if (MsgWaitForMultipleObjects(1, &stop, FALSE, left, QS_ALLINPUT) == WAIT_OBJECT_0) {
      code = 0;
      break;
    }
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&message);
  }
  // Events already queued are still told.
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    DispatchMessageW(&message);
  for (HWINEVENTHOOK hook : hooks)
    UnhookWinEvent(hook);
  ResetEvent(stop);
  CloseHandle(stop);
  return code;
}

int Stop() {
  HANDLE stop = OpenEventW(EVENT_MODIFY_STATE, FALSE, kStopEvent);
  if (!stop)
    return 1;
  SetEvent(stop);
  CloseHandle(stop);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int code = 2;
  const std::string command = argc >= 2 ? argv[1] : "";
  if (argc >= 3 && command == "tree")
    code = Tree(Widen(argv[2]));
  else if (argc >= 4 && (command == "do" || command == "focus"))
    code = Act(Widen(argv[2]), argv[3], command, nullptr);
  else if (argc >= 5 && command == "setvalue")
    code = Act(Widen(argv[2]), argv[3], command, argv[4]);
  else if (argc >= 4 && command == "events")
    code = Events(Widen(argv[2]), std::atoi(argv[3]));
  else if (command == "stop")
    code = Stop();
  else
    std::fprintf(stderr,
                 "usage: accprobe tree TITLE | accprobe do TITLE PATH | accprobe setvalue TITLE PATH TEXT | "
                 "accprobe focus TITLE PATH | accprobe events TITLE SECONDS | accprobe stop\n");
  std::fflush(stdout);
  CoUninitialize();
  return code;
}

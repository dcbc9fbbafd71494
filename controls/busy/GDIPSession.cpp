/*
 * Keeps a single GDI+ start-up alive for the process in a function-local static, created on the
 * first StartGDIPSession call and shut down at exit. The constructor hands GDI+'s allocate and
 * free functions to SetGDIPMemory. When an allocation fails, Allocate starts GDI+ once more and
 * retries. Shutdown unhooks the notification hook if it was installed, then ends every token in
 * reverse order.
 */
#include "GDIPSession.h"

#include <objidl.h>
#include <windows.h>

#include <gdiplus.h>

#include <vector>

#include "GDIPObjects.h"

namespace {

class TGDIPSession {
 public:
  TGDIPSession() {
    // A failed start leaves FTokens empty, so the hook is not tried.
    Start();
    // Older systems want the notification hook called by whoever suppresses the background thread.
    if (FOutput.NotificationHook && SystemMajorVersion() <= 5 && !FTokens.empty())
      FHooked = FOutput.NotificationHook(&FHookToken) == Gdiplus::Ok;
    SetGDIPMemory({&Allocate, &Free});
  }
  ~TGDIPSession() {
    if (FHooked)
      FOutput.NotificationUnhook(FHookToken);
    // Reverse order ends the later start-ups before the first one.
    for (auto token = FTokens.rbegin(); token != FTokens.rend(); ++token)
      Gdiplus::GdiplusShutdown(*token);
  }
  TGDIPSession(const TGDIPSession&) = delete;
  TGDIPSession& operator=(const TGDIPSession&) = delete;

  // Another start-up, for when GDI+ refuses memory; its token is shut down with the first one.
  void Start() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    // The background thread is suppressed here, which is why the constructor may need to call the
    // notification hook itself.
    input.SuppressBackgroundThread = TRUE;
    input.SuppressExternalCodecs = FALSE;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupOutput output;
    if (Gdiplus::GdiplusStartup(&token, &input, &output) != Gdiplus::Ok)
      return;
    FTokens.push_back(token);
    // FOutput is kept from the first start whose hook pointer is set; later starts leave it alone,
    // so hook and unhook stay paired.
    if (!FOutput.NotificationHook)
      FOutput = output;
  }

 private:
  static DWORD SystemMajorVersion() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    GetVersionExW(&version);
#pragma GCC diagnostic pop
    return version.dwMajorVersion;
  }
  static void* Allocate(std::size_t size);
  static void Free(void* block) {
    Gdiplus::DllExports::GdipFree(block);
  }

  std::vector<ULONG_PTR> FTokens;
  Gdiplus::GdiplusStartupOutput FOutput;
  ULONG_PTR FHookToken = 0;
  bool FHooked = false;
};

TGDIPSession& Session() {
  static TGDIPSession session;
  return session;
}

void* TGDIPSession::Allocate(std::size_t size) {
  if (void* block = Gdiplus::DllExports::GdipAlloc(size))
    return block;
  // One fresh start-up and one retry; if that fails too, GdipAlloc's result is returned as is.
  Session().Start();
  return Gdiplus::DllExports::GdipAlloc(size);
}

}  // namespace

void StartGDIPSession() {
  Session();
}

/*
 * Restarts or ends the process and passes the exception-time history from the old instance to the
 * new one. RestartProcess starts a suspended copy with the same command line and directory.
 * HandOver then writes a TZERestartHandover into a section named after the new process's id and
 * duplicates the section's handle into it, and only after that is the copy resumed. In the new
 * process, PickUpRestartHandover opens that section by its own id, copies the record out, takes
 * over the duplicated handle and waits for the old process to end.
 */
#include "ZERestart.h"

#include <cstring>
#include <string>
#include <vector>

#include "Handles.h"
#include "WinText.h"
#include "ZESettingsBuffer.h"

namespace {

// Both sides derive the same name from the new process's id: the restarter from the id
// CreateProcessW returned, the new process from GetCurrentProcessId.
std::u16string HandoverName(DWORD processId) {
  return u"zefExceptRestart" + ProcessIdSuffix(processId);
}

// Access for everybody: the new instance may run under another token than the one that restarts it.
class TOpenSecurity {
 public:
  TOpenSecurity() {
    InitializeSecurityDescriptor(&FDescriptor, SECURITY_DESCRIPTOR_REVISION);
    // A DACL that is present but null lets any token open the section.
    SetSecurityDescriptorDacl(&FDescriptor, TRUE, nullptr, FALSE);
    FAttributes.nLength = sizeof FAttributes;
    FAttributes.lpSecurityDescriptor = &FDescriptor;
    FAttributes.bInheritHandle = FALSE;
  }
  SECURITY_ATTRIBUTES* Attributes() { return &FAttributes; }

 private:
  SECURITY_DESCRIPTOR FDescriptor{};
  SECURITY_ATTRIBUTES FAttributes{};
};

void HandOver(const PROCESS_INFORMATION& started, const TZEExceptionTimes& times) {
  TOpenSecurity security;
  const TKernelHandle section(CreateFileMappingW(INVALID_HANDLE_VALUE, security.Attributes(), PAGE_READWRITE,
                                                 0, sizeof(TZERestartHandover),
                                                 WideText(HandoverName(started.dwProcessId))));
  if (!section)
    return;
  const TMappedView view(MapViewOfFile(section.Get(), FILE_MAP_WRITE, 0, 0, sizeof(TZERestartHandover)));
  if (!view)
    return;
  // The new process holds the section from here on, so that it outlives this one.
  HANDLE duplicate = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), section.Get(), started.hProcess, &duplicate, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return;
  TZERestartHandover handover{};
  handover.OldProcessId = GetCurrentProcessId();
  handover.SectionHandle = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(duplicate));
  handover.Times = times.Entries();
  std::memcpy(view.Get(), &handover, sizeof handover);
}

}  // namespace

TZERestartPickUp PickUpRestartHandover() {
  TZERestartPickUp pickUp;
  const TKernelHandle section(
      OpenFileMappingW(FILE_MAP_READ, FALSE, WideText(HandoverName(GetCurrentProcessId()))));
  if (!section)
    return pickUp;
  const TMappedView view(MapViewOfFile(section.Get(), FILE_MAP_READ, 0, 0, sizeof(TZERestartHandover)));
  if (!view)
    return pickUp;
  TZERestartHandover handover;
  std::memcpy(&handover, view.Get(), sizeof handover);
  // The handle the old instance gave this process; the one opened above keeps the section until it is read.
  const TKernelHandle given(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(handover.SectionHandle)));
  pickUp.Restarted = true;
  pickUp.OldProcessId = handover.OldProcessId;
  pickUp.Times = TZEExceptionTimes(handover.Times);
  // OpenProcess fails when the old process has already ended, and then there is nothing to wait
  // for; otherwise this blocks until the old process exits.
  if (const TKernelHandle old{OpenProcess(SYNCHRONIZE, FALSE, handover.OldProcessId)})
    WaitForSingleObject(old.Get(), INFINITE);
  return pickUp;
}

void RestartProcess(const TZEExceptionTimes& times) {
  const std::wstring commandLineText = GetCommandLineW();
  // CreateProcessW may write into its command line, so it gets a modifiable, zero-terminated copy.
  std::vector<wchar_t> commandLine(commandLineText.begin(), commandLineText.end());
  commandLine.push_back(0);
  // The size call already counts the terminating zero, so the buffer has one spare character.
  std::vector<wchar_t> directory(GetCurrentDirectoryW(0, nullptr) + 1);
  GetCurrentDirectoryW(static_cast<DWORD>(directory.size()), directory.data());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  // Started suspended so the new process cannot look for the section before HandOver has created
  // and filled it.
  if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                     directory.data(), &startup, &started)) {
    const TKernelHandle process(started.hProcess);
    const TKernelHandle thread(started.hThread);
    HandOver(started, times);
    ResumeThread(thread.Get());
  }
  // The exit code is 2 whether or not the new process was started; ExitProcess is reached only if
  // TerminateProcess returns.
  TerminateProcess(GetCurrentProcess(), 2);
  ExitProcess(2);
}

void CloseProcess() {
  TerminateProcess(GetCurrentProcess(), 1);
  ExitProcess(1);
}

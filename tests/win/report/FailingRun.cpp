/*
 * Starts one case of a companion program as a child process, waits for it to end, and collects its
 * exit code and the lines it wrote to an output file of its own. The TFailingProcess constructor
 * builds that output path in a temporary working directory, deletes leftovers of earlier runs and
 * starts the program with the output path, kind and action as arguments. Finish then blocks under
 * a watchdog, reads the exit code and the lines, and can hand the run and the still-open process
 * handle to a callback before reading the file again. RunFailing chains both steps, and TRun
 * answers questions about the collected lines.
 */
#include "FailingRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "AnsiText.h"
#include "MessagePump.h"

// Each char16_t from Utf8ToUnicode is copied into a wchar_t, which is also 16 bits wide on
// Windows, so the UTF-16 text passes through unchanged.
std::wstring Wide(const std::string& text) {
  const std::u16string unicode = Utf8ToUnicode(text);
  return std::wstring(unicode.begin(), unicode.end());
}

std::string ReadFileBytes(const std::wstring& path) {
  // The file is opened with read and write sharing, so it can be read while another process still
  // holds it for writing.
  const TFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string text;
  if (!file)
    return text;
  char buffer[4096];
  DWORD read = 0;
  // The loop ends on a read error or on a zero-byte read at the end of the file.
  while (ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
    text.append(buffer, read);
  return text;
}

std::vector<std::string> ReadLines(const std::wstring& path) {
  std::vector<std::string> lines;
  // getline splits only on '\n', so a '\r' before it stays at the end of the line. A last line
  // without a newline is still kept, and an empty or unreadable file gives no lines.
  std::istringstream stream(ReadFileBytes(path));
  for (std::string line; std::getline(stream, line);)
    lines.push_back(line);
  return lines;
}

std::wstring FailingProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring program(path);
  // The result keeps the directory and its trailing separator, so "C:\t\tests.exe" gives
  // "C:\t\report_failing.exe". With no separator, npos + 1 wraps to 0 and only the bare name is
  // returned.
  return program.substr(0, program.find_last_of(L"\\/") + 1) + L"report_failing.exe";
}

std::wstring WorkingDirectory() {
  wchar_t path[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, path);
  // GetTempPathW ends its path with a backslash, so the name is appended directly. When the
  // directory already exists, CreateDirectoryW fails and that failure is ignored.
  std::wstring directory = std::wstring(path) + L"ovanta report cases";
  CreateDirectoryW(directory.c_str(), nullptr);
  return directory;
}

// rfind(prefix, 0) checks only position 0, so a line matches only when it begins with the prefix.
std::vector<std::string> TRun::Starting(const std::string& prefix) const {
  std::vector<std::string> found;
  for (const std::string& line : Lines)
    if (line.rfind(prefix, 0) == 0)
      found.push_back(line);
  return found;
}

bool TRun::Has(const std::string& line) const {
  return std::find(Lines.begin(), Lines.end(), line) != Lines.end();
}

std::string TRun::Text() const {
  std::string text;
  for (const std::string& line : Lines)
    text += line + "\n";
  return text;
}

TFailingProcess::TFailingProcess(const std::string& kind, const std::string& action,
                                 const std::wstring& program) {
  FRun.Directory = WorkingDirectory();
  // The program's directory, without a trailing separator, is hashed into a five-digit-or-shorter
  // tag.
  const std::wstring directory = program.substr(0, program.find_last_of(L"\\/"));
  // Programs in other directories may run the same case at the same time: each writes its own output.
  const std::wstring tag = std::to_wstring(std::hash<std::wstring>()(directory) % 100000);
  // For kind "cpp", action "continue" and tag 123, the output is "<dir>\cpp-continue-123.txt".
  FRun.Output = FRun.Directory + L"\\" + Wide(kind + "-" + action) + L"-" + tag + L".txt";
  // The old output and its ".report" companion are deleted first, so a run that writes nothing
  // cannot be read as stale content.
  DeleteFileW(FRun.Output.c_str());
  DeleteFileW((FRun.Output + L".report").c_str());
  // The program and output paths are quoted because the working directory's name contains spaces.
  FRun.CommandLine = L"\"" + program + L"\" \"" + FRun.Output + L"\" " + Wide(kind) + L" " + Wide(action);
  // CreateProcessW may write into its command-line argument, so it gets a writable copy that ends
  // in a null.
  std::vector<wchar_t> commandLine(FRun.CommandLine.begin(), FRun.CommandLine.end());
  commandLine.push_back(0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      FRun.Directory.c_str(), &startup, &started)) {
    // When the start fails, FProcess stays empty and Finish returns the run with no lines and exit
    // code 0.
    ADD_FAILURE() << "cannot start the failing program: " << GetLastError();
    return;
  }
  FProcess.Reset(started.hProcess);
  // The thread handle is wrapped only so that it is closed.
  const TKernelHandle thread(started.hThread);
  FRun.ProcessId = started.dwProcessId;
}

TRun TFailingProcess::Finish(const std::function<void(TRun&, HANDLE)>& afterEnd) {
  if (!FProcess)
    return FRun;
  {
    const TWatchdog watchdog("the failing program");
    WaitForSingleObject(FProcess.Get(), INFINITE);
  }
  GetExitCodeProcess(FProcess.Get(), &FRun.ExitCode);
  FRun.Lines = ReadLines(FRun.Output);
  // The lines are read again after the callback, because the callback may change the output file.
  if (afterEnd) {
    afterEnd(FRun, FProcess.Get());
    FRun.Lines = ReadLines(FRun.Output);
  }
  return FRun;
}

TRun RunFailing(const std::string& kind, const std::string& action,
                const std::function<void(TRun&, HANDLE)>& afterEnd, const std::wstring& program) {
  return TFailingProcess(kind, action, program).Finish(afterEnd);
}

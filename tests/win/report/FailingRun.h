#pragma once
// Running the failing program (FailingProgram.cpp) from a test: one case to its end, its output lines and
// exit code; several at once; and the places where its bug reports are written.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Handles.h"

std::wstring Wide(const std::string& text);
std::vector<std::string> ReadLines(const std::wstring& path);
// The whole file, or empty when it cannot be read.
std::string ReadFileBytes(const std::wstring& path);

// The failing program beside the test program.
std::wstring FailingProgram();
// The test's working directory for the program's output.
std::wstring WorkingDirectory();

struct TRun {
  DWORD ExitCode = 0;
  std::vector<std::string> Lines;
  std::wstring Output;  // the file the lines come from
  std::wstring CommandLine;
  std::wstring Directory;
  DWORD ProcessId = 0;

  std::vector<std::string> Starting(const std::string& prefix) const;
  bool Has(const std::string& line) const;
  std::string Text() const;
};

// A started case; Finish waits for its end.
class TFailingProcess {
 public:
  TFailingProcess(const std::string& kind, const std::string& action, const std::wstring& program);
  // `afterEnd` runs while the ended process is still held open.
  TRun Finish(const std::function<void(TRun&, HANDLE)>& afterEnd = nullptr);

 private:
  TRun FRun;
  TKernelHandle FProcess;
};

// Runs a case of the failing program to its end.
TRun RunFailing(const std::string& kind, const std::string& action,
                const std::function<void(TRun&, HANDLE)>& afterEnd = nullptr,
                const std::wstring& program = FailingProgram());

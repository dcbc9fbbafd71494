/*
 * Stands in for the installed exception handler while a test runs. Handled exceptions and
 * synchronize failures are appended to the public vectors as messages. Thread bodies run inside a
 * try block, so the exception that escapes them is returned to the caller. The destructor puts the
 * replaced handler back, but only if this one was installed.
 */
#include "RecordingHandler.h"

TRecordingHandler::TRecordingHandler() : FInstalled(true), FPrevious(SetExceptionHandler(this)) {}

TRecordingHandler::TRecordingHandler(TNotInstalled) noexcept : FInstalled(false), FPrevious(nullptr) {}

TRecordingHandler::~TRecordingHandler() {
  if (FInstalled)
    SetExceptionHandler(FPrevious);
}

void TRecordingHandler::HandleException(TObject* sender, std::exception_ptr error, const TExceptionDisplay&) {
  Handled.push_back({sender, ExceptionMessage(error)});
}

std::exception_ptr TRecordingHandler::RunThread(TObject*, const std::function<void()>& execute) {
  try {
    execute();
  } catch (...) {
    // The exception is returned, not rethrown, so the caller receives the failure as a value;
    // nullptr means execute finished.
    return std::current_exception();
  }
  return nullptr;
}

std::exception_ptr TRecordingHandler::SynchronizeFailed(TObject* thread, std::exception_ptr error) {
  SyncFailures.push_back({thread, ExceptionMessage(error), GetCurrentThreadId()});
  return error;
}

std::vector<std::u16string> TRecordingHandler::Messages() const {
  std::vector<std::u16string> messages;
  for (const THandled& handled : Handled)
    messages.push_back(handled.Message);
  return messages;
}

#pragma once
// Saving a bug report where the user chooses, from the box's save button.

#include <windows.h>

#include <functional>
#include <string>

#include "ZESettings.h"

// Asks for the file in the system's save dialog (owned by `owner`), then adds the report that `report` gives
// (it may wait for the complete one) to that file as the automatic save would. False when the process is
// blocked (it only beeps: no dialog can run), when the user cancels, or when the file cannot be written.
bool SaveBugReportInteractively(HWND owner, const TIZESettings& settings,
                                const std::function<std::u16string()>& report);

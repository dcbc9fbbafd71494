#pragma once
// The facts of a bug report's header as Windows gives them.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "ZEReportHeader.h"
#include "ZESystem.h"

// `exceptionTime` is when the exception object was made, `programStart` the GetTickCount64 value when the
// reporter started, `versionVariable` the program's version text when its settings name one.
std::unique_ptr<IZEHeaderFacts> WindowsHeaderFacts(const IZESystem& system, TZELocalTime exceptionTime,
                                                   ULONGLONG programStart,
                                                   std::optional<std::u16string> versionVariable);

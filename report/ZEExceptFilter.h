#pragma once
// The exception-class filters: an exception whose class, or one of whose ancestors, is named in F1Classes
// takes filter 1, else one named in F2Classes filter 2, else the general filter; the filter's settings decide
// what is done for the exception.

#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#include "ZESettings.h"

// The class of an exception object and its ancestors, most derived first, as the code names them
// ("EAccessViolation", "EExternal", ..., "std::exception"); a class reached twice is listed once.
std::vector<std::u16string> ExceptionClassNames(const std::type_info& type);
// The same for the object an exception pointer holds; none for an empty pointer.
std::vector<std::u16string> ExceptionClassNames(const std::exception_ptr& error);

// 0 for filter 1, 1 for filter 2, 2 for the general filter. A list is comma-separated; names compare exactly.
int FilterIndex(const std::vector<std::u16string>& classNames, std::u16string_view filter1Classes,
                std::u16string_view filter2Classes);

// What the filter decides for one exception.
struct TZEExceptSwitches {
  bool CreateBugReport = true;
  bool CreateScreenShot = true;
  bool SuspendThreads = false;
  bool CallHandlers = true;
  bool AppendScreenShot = true;
  TZEShowSetting ShowSetting = TZEShowSetting::ssFullBox;
  std::u16string ShowAssistant;
};

// The switches from the settings of filter `index` (the keys beginning with F1, F2 or Gn).
TZEExceptSwitches ReadFilterSwitches(const IZEModuleSettings& settings, int index);

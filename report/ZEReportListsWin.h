#pragma once
// The records of the bug report's lists as Windows gives them: the process's modules and the system's
// processes through Toolhelp and PSAPI, the present devices through SetupAPI.

#include <vector>

#include "ZEReportLists.h"

std::vector<TZEModuleRecord> ProcessModules();
std::vector<TZEProcessRecord> SystemProcesses();
std::vector<TZEDeviceRecord> PresentDevices();

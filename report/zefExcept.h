#pragma once
// The exception reporter: its settings, compiled into the program as the resource TZEFEXCEPT and read through
// IZESettings.

#include "ZEAssistant.h"
#include "ZEException.h"
#include "ZEExpand.h"
#include "ZESettings.h"
#include "ZESystem.h"

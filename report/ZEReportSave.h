#pragma once
// What the system's save dialog starts with when the user saves a bug report from the box: its title, the
// folder it shows and the file name it offers.

#include <string>

#include "ZESettings.h"
#include "ZESystem.h"

struct TZESaveDialogSetup {
  std::u16string Title;
  std::u16string InitialDirectory;  // ends with "\"
  std::u16string FileName;
};

// The desktop for a configured file name without a directory, else the directory of the file the automatic
// save writes; the configured file's name.
TZESaveDialogSetup SaveDialogSetup(const TIZESettings& settings, const IZESystem& system);

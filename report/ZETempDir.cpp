/*
 * Builds the reporter's temporary directory path, which always ends with a backslash. Emptying
 * deletes the plain files in it and then tries to remove the directory itself.
 */
#include "ZETempDir.h"

#include <windows.h>

#include "Handles.h"
#include "WinText.h"
#include "ZESystemWin.h"

std::u16string ReporterTempDirectory() {
  wchar_t path[MAX_PATH + 1] = {};
  std::u16string base;
  // GetTempPathW returns 0 on failure, and then application data is used instead. If both fail,
  // the result is a relative path such as "app.zefExcept\" for app.exe.
  if (GetTempPathW(MAX_PATH + 1, path) != 0) {
    base = FromWide(path);
  } else if (auto appData = WindowsSystem().SpecialFolder(TZESpecialFolder::UserAppData)) {
    base = *appData;
  }
  if (!base.empty() && base.back() != u'\\')
    base += u'\\';
  std::u16string name(FileNameOf(WindowsSystem().ModuleFileName(WindowsSystem().ExecutableModule())));
  if (const std::size_t dot = name.rfind(u'.'); dot != std::u16string::npos)
    name.erase(dot);
  return base + name + u".zefExcept\\";
}

void EmptyReporterTempDirectory() {
  const std::u16string directory = ReporterTempDirectory();
  WIN32_FIND_DATAW found{};
  if (const TFindHandle search{FindFirstFileW(WideText(directory + u"*"), &found)}) {
    do {
      if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        const std::u16string file = directory + FromWide(found.cFileName);
        // Clearing read-only and other attributes lets DeleteFileW remove the file; subdirectories
        // are skipped, so RemoveDirectoryW fails while any remain.
        SetFileAttributesW(WideText(file), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(WideText(file));
      }
    } while (FindNextFileW(search.Get(), &found));
  }
  RemoveDirectoryW(WideText(directory));
}

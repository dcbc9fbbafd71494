/*
 * Runs the system save dialog for the box's save button and writes the chosen file with the
 * automatic save's rules.
 */
#include "ZEReportSaveWin.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "WinText.h"
#include "ZEBlocked.h"
#include "ZEReportFileWin.h"
#include "ZEReportSave.h"
#include "ZESystemWin.h"

bool SaveBugReportInteractively(HWND owner, const TIZESettings& settings,
                                const std::function<std::u16string()>& report) {
  if (ProcessIsBlocked()) {
    MessageBeep(0);
    return false;
  }
  const TZESaveDialogSetup setup = SaveDialogSetup(settings, WindowsSystem());
  // The buffer is zero-filled and gets at most MAX_PATH - 1 characters, so a long name is cut and
  // still terminated.
  std::vector<wchar_t> file(MAX_PATH, L'\0');
  std::copy_n(setup.FileName.begin(), std::min<std::size_t>(setup.FileName.size(), MAX_PATH - 1),
              file.begin());
  // One file type whose description and pattern are both "*.txt".
  static const wchar_t kFilter[] = L"*.txt\0*.txt\0";
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = kFilter;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrInitialDir = WideText(setup.InitialDirectory);
  dialog.lpstrTitle = WideText(setup.Title);
  dialog.Flags = OFN_HIDEREADONLY | OFN_NOREADONLYRETURN;
  dialog.lpstrDefExt = L".txt";
  if (!GetSaveFileNameW(&dialog))
    return false;
  // Only the path of the automatic target changes, keeping its other settings. `report` is called
  // only now, after the user has confirmed, so any wait for the complete report happens then.
  TZEReportFileTarget target = AutomaticReportFile(settings, WindowsSystem());
  target.Path = FromWide(file.data());
  return WriteReportFile(target, report(), ReportFileRules(settings));
}

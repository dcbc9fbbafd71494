/*
 * Works out the save dialog's starting folder and file name from the configured report file and
 * the executable's location.
 */
#include "ZEReportSave.h"

#include "ZEReportFile.h"

TZESaveDialogSetup SaveDialogSetup(const TIZESettings& settings, const IZESystem& system) {
  TZESaveDialogSetup setup;
  setup.Title = settings.GetSaveBtnCaption();
  const std::u16string configured = settings.GetBugReportFile();
  setup.FileName = std::u16string(FileNameOf(configured));
  // A bare file name starts on the desktop; when no desktop is known, the initial directory stays
  // empty.
  if (configured.find(u'\\') == std::u16string::npos) {
    if (const auto desktop = system.SpecialFolder(TZESpecialFolder::Desktop))
      setup.InitialDirectory = *desktop + u'\\';
  } else {
    const std::u16string executable = system.ModuleFileName(system.ExecutableModule());
    const std::u16string path =
        AbsoluteReportPath(configured, std::u16string(DirectoryOf(executable)) + u'\\');
    setup.InitialDirectory = std::u16string(DirectoryOf(path)) + u'\\';
  }
  return setup;
}

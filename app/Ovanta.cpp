// Program entry. The exception reporter starts ahead of everything else and holds the outermost handler of
// the main thread.

#include <windows.h>

#include "UnitOvanta.h"
#include "ZEReporter.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return RunWithExceptionReporter([] {
    RegisterDialogClasses();
    TForm1* form1 = nullptr;
    Application()->Initialize();
    Application()->SetMainFormOnTaskBar(true);
    Application()->SetTitle(u"Ovanta");
    Application()->CreateForm(form1);
    Application()->Run();
    return 0;
  });
}

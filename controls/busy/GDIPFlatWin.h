#pragma once
// GDI+ on Windows: the flat functions of gdiplus.dll behind IGDIPFlat, and graphics on device contexts.

#include <windows.h>

#include <memory>

#include "GDIPObjects.h"

// The process's flat interface; the GDI+ session is running once it is returned.
IGDIPFlat& GDIPFlat();

// A graphics object drawing on `dc` (GdipCreateFromHDC); its handle is null when GDI+ refused.
std::unique_ptr<TGPGraphics> CreateGraphicsOnDC(HDC dc);

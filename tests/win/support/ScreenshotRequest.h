#pragma once
// A screenshot of a window, taken from the X display by the script that runs the test program
// (tests/win/report/box_screenshots.py): the program writes NAME.request (the window's left, top, width and
// height) into the directory that OVANTA_SCREENSHOT_REQUESTS names and waits for NAME.png. Run without the
// script, the program takes none.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MessagePump.h"

inline void Screenshot(HWND window, const char* name) {
  PumpMessagesFor(300);
  const char* requests = std::getenv("OVANTA_SCREENSHOT_REQUESTS");
  if (!requests)
    return;
  RECT rect{};
  GetWindowRect(window, &rect);
  const std::string base = std::string(requests) + "/" + name;
  const std::string partial = base + ".partial";
  FILE* file = std::fopen(partial.c_str(), "w");
  ASSERT_NE(file, nullptr) << partial;
  std::fprintf(file, "%ld %ld %ld %ld\n", static_cast<long>(rect.left), static_cast<long>(rect.top),
               static_cast<long>(rect.right - rect.left), static_cast<long>(rect.bottom - rect.top));
  std::fclose(file);
  const std::string png = base + ".png";
  DeleteFileA(png.c_str());
  ASSERT_TRUE(MoveFileA(partial.c_str(), (base + ".request").c_str()));
  EXPECT_TRUE(PumpMessagesUntil([&] { return GetFileAttributesA(png.c_str()) != INVALID_FILE_ATTRIBUTES; }))
      << "no screenshot " << png;
}

#pragma once
// The reporter's temporary directory: the system's temporary directory (or the user's application-data
// directory) + the executable's name without extension + ".zefExcept\". It receives attachment files and is
// emptied and removed at start-up and at the start of every report.

#include <string>

std::u16string ReporterTempDirectory();
// Deletes the files in the directory and the directory itself; what cannot be deleted stays.
void EmptyReporterTempDirectory();

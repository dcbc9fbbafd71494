#pragma once
// The bug report as one text: the header fields, one per line with their names padded to one width, then the
// sections, each after an empty line. Lines end in CR LF. An empty line always starts a new section, so lines
// inside a section are never empty.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "ZEFields.h"

std::u16string ComposeBugReport(const std::vector<TIZEFields::TItem>& header,
                                const std::vector<TIZEFields::TItem>& sections);

// The composed text, kept until the lists change. A text composed while a list changed is handed out but not
// kept, so that the next reader composes the lists as they are then.
class TZEReportTextCache {
 public:
  // Call on every change of either list.
  void Changed();
  // The kept text, or the text `compose` makes now.
  std::u16string Get(const std::function<std::u16string()>& compose);
  // Replaces the text until the next change.
  void Set(std::u16string text);

 private:
  std::mutex FLock;
  std::uint64_t FVersion = 0;
  bool FValid = false;
  std::u16string FText;
};

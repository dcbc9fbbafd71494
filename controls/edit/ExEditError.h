#pragma once
// The edit control's own error: a caret or display line outside the text store.

#include <stdexcept>

class EExEditorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

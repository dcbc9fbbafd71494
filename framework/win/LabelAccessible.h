#pragma once
// A label as assistive technology sees it: static text named by what it shows, read-only.

#include <string>

#include "Accessible.h"

class TCustomLabel;

class TLabelAccessible : public TAccessible {
 public:
  explicit TLabelAccessible(TCustomLabel& label);
  // The text a screen reader reads for the label, which also names the control the label stands for.
  std::u16string ReadText() const { return Name(); }

 protected:
  long Role() const override { return ROLE_SYSTEM_STATICTEXT; }
  // The caption as shown: an accelerator's "&" left out, "&&" read as "&".
  std::u16string Name() const override;
  DWORD State() const override { return TAccessible::State() | STATE_SYSTEM_READONLY; }
  TCustomLabel& Label() const;
};

// The caption as the label shows it when accelerator marks are in effect.
std::u16string WithoutAcceleratorMarks(const std::u16string& caption);

/*
 * Builds the accessible object that a label creates for itself; its name is the label's caption,
 * put through WithoutAcceleratorMarks only when the label shows accelerator characters.
 */
#include "LabelAccessible.h"

#include "StdCtrls.h"

std::u16string WithoutAcceleratorMarks(const std::u16string& caption) {
  std::u16string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // An "&" with a character after it is skipped and that character kept, so "A&&b" gives "A&b";
    // a final lone "&" is dropped.
    if (caption[i] == u'&' && i + 1 < caption.size())
      ++i;
    else if (caption[i] == u'&')
      continue;
    shown += caption[i];
  }
  return shown;
}

TLabelAccessible::TLabelAccessible(TCustomLabel& label) : TAccessible(label) {}

TCustomLabel& TLabelAccessible::Label() const {
  return static_cast<TCustomLabel&>(*Control());
}

std::u16string TLabelAccessible::Name() const {
  const std::u16string caption = Label().GetCaption();
  return Label().GetShowAccelChar() ? WithoutAcceleratorMarks(caption) : caption;
}

TAccessible* TCustomLabel::CreateAccessible() {
  return new TLabelAccessible(*this);
}

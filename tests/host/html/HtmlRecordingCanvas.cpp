/*
 * Turns each drawing call into one line of text appended to Calls, so a test can compare the paint
 * it expects with what the renderer asked for. SetFont, SetTextColor and SetTextBackground only
 * store formatted strings. Each later PaintText line carries whatever they last stored, or "?" if
 * nothing was set yet. Colour conversion goes through TFixedColors, whose system colours are
 * fixed, so the recorded output does not depend on the machine.
 */
#include "HtmlRecordingCanvas.h"

#include <cstdio>
#include <utility>

#include "HtmlTestSupport.h"

std::string HexColor(TColor Color) {
  char text[16];
  // "%08X" prints all 32 bits as eight upper-case hex digits, so a system colour keeps its high
  // byte. For example, 0x00F0F0F0 prints as "00F0F0F0". Sixteen chars leave room for the digits
  // and the terminator.
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(Color));
  return text;
}

TColor TFixedColors::ColorToRGB(TColor Color) const {
  if (!IsSystemColor(Color))
    return ColorValue(static_cast<std::uint32_t>(Color) & 0xFFFFFF);
  if (Color == clWindow || Color == clHighlightText)
    return clWhite;
  if (Color == clWindowText)
    return clBlack;
  if (Color == clGrayText)
    return ColorValue(0x6D6D6D);
  if (Color == clHighlight)
    return ColorValue(0xD77800);
  // Any other system colour becomes a grey whose three channels all equal its index. For example,
  // index 5 gives 0x050505.
  return ColorValue(static_cast<std::uint32_t>(SystemColorIndex(Color)) * 0x010101);
}

THtmlPoint TRecordingCanvas::BeginPaint(const THtmlRect& R, bool Buffered) {
  Calls.push_back("begin " + std::to_string(R.Left) + "," + std::to_string(R.Top) + "," +
                  std::to_string(R.Right) + "," + std::to_string(R.Bottom) + (Buffered ? " buffered" : ""));
  // A buffered paint hands back (0,0). An unbuffered one hands back the rectangle's top-left
  // corner.
  return Buffered ? THtmlPoint{} : THtmlPoint{R.Left, R.Top};
}

void TRecordingCanvas::EndPaint() {
  Calls.emplace_back("end");
}

void TRecordingCanvas::SetFont(const THtmlFontSpec& Font) {
  // Builds face, "/", then height, then the style letters in the fixed order b, i, u, s, then
  // "/cs" and the charset. For example, a bold italic Arial of height 12 with charset 0 records
  // "Arial/12bi/cs0".
  FFont = Utf8(std::u16string(Font.Face)) + "/" + std::to_string(Font.Height);
  const std::pair<TFontStyle, const char*> styles[] = {{TFontStyle::fsBold, "b"},
                                                       {TFontStyle::fsItalic, "i"},
                                                       {TFontStyle::fsUnderline, "u"},
                                                       {TFontStyle::fsStrikeOut, "s"}};
  for (auto [style, name] : styles)
    if (Font.Style.Contains(style))
      FFont += name;
  FFont += "/cs" + std::to_string(Font.Charset);
}

void TRecordingCanvas::SetTextColor(TColor Color) {
  FColor = HexColor(Color);
}

void TRecordingCanvas::SetTextBackground(TColor Color) {
  // clNone is recorded as "none" instead of its hex value, so a transparent background is easy to
  // read in the expected lines.
  FBackground = Color == clNone ? "none" : HexColor(Color);
}

void TRecordingCanvas::PaintText(int X, int Y, std::u16string_view Text) {
  Calls.push_back("text " + std::to_string(X) + "," + std::to_string(Y) + " '" + Utf8(std::u16string(Text)) +
                  "' " + FFont + " c=" + FColor + " bg=" + FBackground);
}

namespace {

std::string Box(const THtmlRect& R) {
  return std::to_string(R.Left) + "," + std::to_string(R.Top) + "," + std::to_string(R.Right) + "," +
         std::to_string(R.Bottom);
}

}  // namespace

void TRecordingCanvas::Frame3D(const THtmlRect& R, TColor TopLeft, TColor BottomRight) {
  Calls.push_back("frame3d " + Box(R) + " " + HexColor(TopLeft) + "/" + HexColor(BottomRight));
}

void TRecordingCanvas::FillEllipse(const THtmlRect& R, TColor Color) {
  Calls.push_back("ellipse " + Box(R) + " c=" + HexColor(Color));
}

void TRecordingCanvas::DrawPicture(const IHtmlPicture& Picture, const THtmlRect& Box_, bool Transparent) {
  const THtmlPictureSize size = Picture.Size();
  // Records the picture's own size, not the size of the box it is drawn into, plus whether it is
  // drawn transparent.
  Calls.push_back("picture " + Box(Box_) + " " + std::to_string(size.Width) + "x" +
                  std::to_string(size.Height) + (Transparent ? " transparent" : " stretched"));
}

void TRecordingCanvas::DrawButtonPart(THtmlButtonPart Part, const THtmlRect& R) {
  const auto part = static_cast<int>(Part);
  // Parts 0 to 3 are check boxes and 4 and up are radios. Bit 1 of the part means checked and bit
  // 0 means hot. For example, part 7 records "radio checked hot" and part 2 records "checkbox
  // checked".
  std::string text = "button " + Box(R) + (part >= 4 ? " radio" : " checkbox");
  if (part % 4 >= 2)
    text += " checked";
  if (part % 2 == 1)
    text += " hot";
  Calls.push_back(text);
}

void TRecordingCanvas::DrawFocusRect(const THtmlRect& R) {
  Calls.push_back("focus " + Box(R));
}

TColor TRecordingCanvas::ColorToRGB(TColor Color) const {
  // A fresh TFixedColors is used, so the canvas and tests that need only colour conversion resolve
  // colours the same way.
  return TFixedColors().ColorToRGB(Color);
}

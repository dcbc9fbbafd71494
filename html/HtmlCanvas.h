#pragma once
// The drawing surface the renderer paints a document on. A paint is bracketed by BeginPaint and EndPaint;
// in between, text is placed by its baseline. Rectangles exclude their right and bottom edges.

#include <string_view>

#include "HtmlAdjustColor.h"
#include "HtmlData.h"
#include "HtmlTextMetrics.h"

struct THtmlPictureSize {
  int Width = 0;
  int Height = 0;
};

// A picture supplied by the host for an "img" tag. The renderer needs only its size; the surface it is drawn
// on knows the kinds of picture it can draw.
class IHtmlPicture {
 public:
  virtual ~IHtmlPicture() = default;
  virtual THtmlPictureSize Size() const = 0;
};

class IHtmlCanvas : public IHtmlColorResolver {
 public:
  // Starts painting into R. Buffered: the drawing goes to an off-screen copy of R's pixels that EndPaint
  // copies back in one piece; otherwise straight onto the surface. Returns where R's top-left corner lies on
  // the surface drawn on: (0, 0) when buffered, (R.Left, R.Top) otherwise.
  virtual THtmlPoint BeginPaint(const THtmlRect& R, bool Buffered) = 0;
  // Ends the paint started last; the surface's text placement is as before BeginPaint.
  virtual void EndPaint() = 0;
  virtual void SetFont(const THtmlFontSpec& Font) = 0;
  virtual void SetTextColor(TColor Color) = 0;
  // The colour of the cell behind text drawn from now on; clNone leaves the pixels behind the text as they
  // are.
  virtual void SetTextBackground(TColor Color) = 0;
  // Draws Text with its baseline at Y and its left edge at X.
  virtual void PaintText(int X, int Y, std::u16string_view Text) = 0;
  // A one-pixel 3-D frame just inside R: its top and left edges in TopLeft, its bottom and right edges in
  // BottomRight.
  virtual void Frame3D(const THtmlRect& R, TColor TopLeft, TColor BottomRight) = 0;
  // An ellipse inside R, filled with Color and without an outline of another colour.
  virtual void FillEllipse(const THtmlRect& R, TColor Color) = 0;
  // Transparent: the picture's top-left pixels, as many as Box holds, at Box's top-left, leaving out the
  // colour of the picture's bottom-left pixel; otherwise the whole picture stretched into Box. A picture of
  // a kind the surface does not know draws nothing.
  virtual void DrawPicture(const IHtmlPicture& Picture, const THtmlRect& Box, bool Transparent) = 0;
  // A check box or radio button in the given look, filling R.
  virtual void DrawButtonPart(THtmlButtonPart Part, const THtmlRect& R) = 0;
  // The dotted focus rectangle along R's edges.
  virtual void DrawFocusRect(const THtmlRect& R) = 0;
};

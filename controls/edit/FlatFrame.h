#pragma once
// The family's self-drawn flat frame, shared by the edit control and the panel: one-pixel rings of the edge
// kinds in the control's own five colours in place of the system's 3-D colours, and the flat and line kinds
// in the control's colour and a line colour.

#include <windows.h>

#include "FlatBorderTypes.h"
#include "Types.h"

struct TFlatFrameColors {
  TColor DkShadow = cl3DDkShadow;
  TColor Face = clBtnFace;
  TColor Shadow = clBtnShadow;
  TColor Highlight = clBtnHighlight;
  TColor Window = clWindow;
};

// Everything a flat frame is drawn with besides its rectangle.
struct TFlatFrameStyle {
  TExFlatBorderType Kind = TExFlatBorderType::fbtSunken;
  TExBorderSides Sides = AllBorderSides;
  TFlatFrameColors Colors;
  // The colour of the line kinds; a control with an active and an inactive line colour passes the one of its
  // state.
  TColor LineColor = clBtnFace;
  // The control's background colour, which the flat kind and the colour line border show in the frame.
  TColor Color = clWindow;
  // A disabled control's line kinds are drawn in Colors.Shadow instead of the line colour.
  bool Enabled = true;
};

// One one-pixel ring of a 3-D frame on `rect`'s sides: the top and left lines in topLeft, the bottom and
// right ones in bottomRight; these own the corners they share with the top and left ones, as with the
// platform's edges. clNone draws nothing.
void DrawFrameRing(HDC dc, const RECT& rect, TColor topLeft, TColor bottomRight,
                   TExBorderSides sides = AllBorderSides);

// Draws the rings of style.Kind from the outside of `rect` inwards on style.Sides, each ring one pixel wide;
// the bottom and right lines of a ring own the corners they share with its top and left ones.
// - fbtSunken to fbtFramed: the edges of the platform's DrawEdge of that kind (sunken: sunken outer and inner
//   ring; raised: raised outer and inner; bump, big bump and framed: raised outer and sunken inner; etched:
//   sunken outer and raised inner). A sunken outer ring is Shadow at top and left and Highlight at bottom and
//   right, a sunken inner ring DkShadow and Face, a raised outer ring Face and DkShadow, a raised inner ring
//   Highlight and Shadow. fbtSunkenOuter then paints the ring inside its ring in Face and its own bottom and
//   right lines in Window.
// - fbtFlat: two rings in Color, so that the frame is flush with the background.
// - fbtLine: one ring in the line colour; fbtLineBorder: two; fbtColorLineBorder: one in Color with one in
//   the line colour inside it.
// - fbtNone: nothing.
void DrawFlatFrame(HDC dc, const RECT& rect, const TFlatFrameStyle& style);

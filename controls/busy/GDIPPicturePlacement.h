#pragma once
// Where a fill places a picture inside its rectangle.

#include "GDIPFill.h"

// The size that keeps the ratio of w x h inside targetWidth x targetHeight; with pmNormal a picture smaller
// than the target in both directions keeps its own size. 0 x 0 when any of the four is not positive.
TGPSizeF AspectFit(float w, float h, float targetWidth, float targetHeight, TPictureMode mode);

struct TPicturePlacement {
  TFillPicturePosition Position = TFillPicturePosition::ppTopLeft;
  int Left = 0;  // offset, or the absolute position for ppCustom
  int Top = 0;
  int Width = 0;  // the size to draw
  int Height = 0;
  bool AspectRatio = false;  // ppStretched keeps the ratio of Width x Height
  TPictureMode AspectMode = TPictureMode::pmStretch;
};

// The integer rectangle the picture is drawn into; for ppTiled the rectangle the tiles cover.
TGPRect PlacePicture(const TGPRectF& target, const TPicturePlacement& placement);

/*
 * Each enum below is paired with a TEnumNames specialisation whose Names array spells its values
 * in declaration order, so array index and underlying value coincide. An enumerator added, removed
 * or moved needs the same change in its Names array, and the array's size must change with it.
 * Each static_assert passes the enum's last enumerator together with the array.
 */
#pragma once
// The panel's vocabulary: background kinds, bevel styles and grab-handle kinds, as stored descriptions name
// them.

#include "Enumerations.h"

// Underlying values start at 0 in declaration order: bgtTileBitmap is 0 and
// bgtTopRightDiagonalGradient is 14. Reordering therefore changes which name a given number stands
// for.
enum class TPanelBackgroundType : std::uint8_t {
  bgtTileBitmap,
  bgtStretchBitmap,
  bgtColorFill,
  bgtCenterBitmap,
  bgtTopLeftBitmap,
  bgtHorzGradient,
  bgtVertGradient,
  bgtSquareGradient,
  bgtEllipticGradient,
  bgtTopLeftGradient,
  bgtTopRightGradient,
  bgtBottomLeftGradient,
  bgtBottomRightGradient,
  bgtTopLeftDiagonalGradient,
  bgtTopRightDiagonalGradient
};
template <>
struct TEnumNames<TPanelBackgroundType> {
  static constexpr std::array<std::string_view, 15> Names{
      "bgtTileBitmap",          "bgtStretchBitmap",           "bgtColorFill",
      "bgtCenterBitmap",        "bgtTopLeftBitmap",           "bgtHorzGradient",
      "bgtVertGradient",        "bgtSquareGradient",          "bgtEllipticGradient",
      "bgtTopLeftGradient",     "bgtTopRightGradient",        "bgtBottomLeftGradient",
      "bgtBottomRightGradient", "bgtTopLeftDiagonalGradient", "bgtTopRightDiagonalGradient"};
  static_assert(NamesEveryValue(Names, TPanelBackgroundType::bgtTopRightDiagonalGradient));
};

// Only bvNone, bvLowered, bvRaised and bvSpace have a framework counterpart in FrameworkBevelCut;
// the rest are drawn by the panel itself.
enum class TPanelBevelStyle : std::uint8_t {
  bvNone,
  bvLowered,
  bvRaised,
  bvFrameLowered,
  bvFrameRaised,
  bvNormal,
  bvShadow,
  bvSpace,
  bvFlat
};
template <>
struct TEnumNames<TPanelBevelStyle> {
  static constexpr std::array<std::string_view, 9> Names{"bvNone",         "bvLowered",     "bvRaised",
                                                         "bvFrameLowered", "bvFrameRaised", "bvNormal",
                                                         "bvShadow",       "bvSpace",       "bvFlat"};
  static_assert(NamesEveryValue(Names, TPanelBevelStyle::bvFlat));
};

// ghkMove and ghkResize are answered through hit codes by GrabHandleHit; ghkNone and ghkMoveParent
// get none.
enum class TExPanelGrabHandleKind : std::uint8_t { ghkNone, ghkMove, ghkResize, ghkMoveParent };
template <>
struct TEnumNames<TExPanelGrabHandleKind> {
  static constexpr std::array<std::string_view, 4> Names{"ghkNone", "ghkMove", "ghkResize", "ghkMoveParent"};
  static_assert(NamesEveryValue(Names, TExPanelGrabHandleKind::ghkMoveParent));
};

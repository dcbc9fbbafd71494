// The outline of a rounded rectangle: its lines and quarter arcs, in order, for every rounding type.

#include "GDIPRoundRect.h"
#include "RecordingTest.h"

namespace {

// Each case pairs a rounding type with the AddPath calls it should record, written without the
// path handle; the test splices the handle in.
struct TOutlineCase {
  TFillRoundingType Type;
  // With radius 4 the right edge is 10 + 100 = 110 and the bottom is 20 + 50 = 70. Each corner arc
  // lies in an 8 by 8 box, twice the radius, such as (102, 20, 8, 8) at the top right, and the
  // straight edge next to it starts or ends 4 in, at 106.
  TCalls Segments;  // for (10, 20, 100, 50) with radius 4
};

// Deriving from RecordingTest means TearDown also fails the case if the path is left alive or
// deleted twice.
class RoundRectPath : public RecordingTest, public testing::WithParamInterface<TOutlineCase> {};

TEST_P(RoundRectPath, SegmentsInOrder) {
  // The return value is not kept, yet the expected calls end with DeletePath, so the path is
  // already deleted by the time this statement ends.
  CreateRoundRectPath(FGdip, {10, 20, 100, 50}, 4, GetParam().Type);
  // The fixture's recorder is new for each case, so the first path made is always path1.
  TCalls expected{"CreatePath path1 Alternate"};
  // The handle goes between the call name and its arguments: "AddPathArc (10, 20, 8, 8) 180 90"
  // becomes "AddPathArc path1 (10, 20, 8, 8) 180 90". The second substr keeps the space, so the
  // spacing comes out right.
  for (const std::string& segment : GetParam().Segments)
    expected.push_back(segment.substr(0, segment.find(' ')) + " path1" + segment.substr(segment.find(' ')));
  expected.insert(expected.end(), {"ClosePathFigure path1", "DeletePath path1"});
  EXPECT_EQ(FGdip.Calls(), expected);
}

// The outline runs clockwise from the top left. An arc starting at 180 rounds the top left corner,
// 270 the top right, 0 the bottom right and 90 the bottom left, so each type lists only the
// corners it rounds.
INSTANTIATE_TEST_SUITE_P(
    Types, RoundRectPath,
    testing::Values(TOutlineCase{TFillRoundingType::rtNone,
                                 {"AddPathLine (10, 20)-(110, 20)", "AddPathLine (110, 20)-(110, 70)",
                                  "AddPathLine (110, 70)-(10, 70)", "AddPathLine (10, 70)-(10, 20)"}},
                    TOutlineCase{TFillRoundingType::rtTop,
                                 {"AddPathArc (10, 20, 8, 8) 180 90", "AddPathLine (14, 20)-(106, 20)",
                                  "AddPathArc (102, 20, 8, 8) 270 90", "AddPathLine (110, 24)-(110, 70)",
                                  "AddPathLine (110, 70)-(10, 70)", "AddPathLine (10, 70)-(10, 24)"}},
                    TOutlineCase{TFillRoundingType::rtBottom,
                                 {"AddPathLine (10, 20)-(110, 20)", "AddPathLine (110, 20)-(110, 66)",
                                  "AddPathArc (102, 62, 8, 8) 0 90", "AddPathLine (106, 70)-(14, 70)",
                                  "AddPathArc (10, 62, 8, 8) 90 90", "AddPathLine (10, 66)-(10, 20)"}},
                    TOutlineCase{TFillRoundingType::rtBoth,
                                 {"AddPathArc (10, 20, 8, 8) 180 90", "AddPathLine (14, 20)-(106, 20)",
                                  "AddPathArc (102, 20, 8, 8) 270 90", "AddPathLine (110, 24)-(110, 66)",
                                  "AddPathArc (102, 62, 8, 8) 0 90", "AddPathLine (106, 70)-(14, 70)",
                                  "AddPathArc (10, 62, 8, 8) 90 90", "AddPathLine (10, 66)-(10, 24)"}},
                    TOutlineCase{TFillRoundingType::rtLeft,
                                 {"AddPathArc (10, 20, 8, 8) 180 90", "AddPathLine (14, 20)-(106, 20)",
                                  "AddPathLine (110, 20)-(110, 70)", "AddPathLine (106, 70)-(14, 70)",
                                  "AddPathArc (10, 62, 8, 8) 90 90", "AddPathLine (10, 66)-(10, 24)"}},
                    TOutlineCase{TFillRoundingType::rtRight,
                                 {"AddPathLine (10, 20)-(106, 20)", "AddPathArc (102, 20, 8, 8) 270 90",
                                  "AddPathLine (110, 24)-(110, 66)", "AddPathArc (102, 62, 8, 8) 0 90",
                                  "AddPathLine (106, 70)-(10, 70)", "AddPathLine (10, 66)-(10, 24)"}}));

// The segments of the outline of (0, 0, 30, 20) with `radius`.
TCalls Segments(TFillRoundingType type, int radius) {
  // A recorder of its own: this is a plain TEST with no RecordingTest fixture, and each call needs
  // fresh handle numbers and an empty Alive list.
  TRecordingGDIPlus gdip;
  CreateRoundRectPath(gdip, {0, 0, 30, 20}, radius, type);
  TCalls segments;
  for (const std::string& call : gdip.Calls())
    if (call.rfind("AddPath", 0) == 0)
      segments.push_back(call);
  // No TearDown runs here, so every call checks for itself that its path was deleted.
  EXPECT_EQ(gdip.Alive(), TCalls{});
  return segments;
}

TEST(RoundRectPathRadius, ZeroOrLessGivesThePlainRectangleForEveryType) {
  // The rtNone outline with radius 0 is the reference: four plain lines.
  const TCalls square = Segments(TFillRoundingType::rtNone, 0);
  // An ASSERT, so that a wrong reference stops the test before every type is compared against it.
  ASSERT_EQ(square.size(), 4u);
  for (const TFillRoundingType type :
       {TFillRoundingType::rtTop, TFillRoundingType::rtBottom, TFillRoundingType::rtBoth,
        TFillRoundingType::rtLeft, TFillRoundingType::rtRight}) {
    EXPECT_EQ(Segments(type, 0), square) << static_cast<int>(type);
    // A negative radius must act like zero and give no arcs.
    EXPECT_EQ(Segments(type, -1), square) << static_cast<int>(type);
  }
}

}  // namespace

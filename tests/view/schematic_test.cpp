/*
 * Checks PaintMainWindow and its drawing helpers by painting into a RecordingCanvas and comparing
 * the recorded primitives with exact expected lines, boxes and circles. The fixture holds a layer
 * system, the per-layer and per-gap marks, a 1000 x 700 geometry and the canvas. paint() clears
 * the canvas and redraws everything, so each paint can be inspected on its own. Every paint starts
 * with the same three background boxes, which drawn() skips, and ofColour() picks out one colour's
 * strokes to isolate a symbol. Other tests drive DrawSlatArc, DrawFabricDashes, DrawArrow, ArcSin
 * and the canvas's segment and polyline calls directly.
 */
#include "app/editor_new.h"
#include "gas/mixture.h"
#include "model/defaults.h"
#include "view/recordingcanvas.h"
#include "view/schematic.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zid {
namespace {

// These two colours are passed as SchemeColours on every paint: the surface fill and the frame's
// inner border.
constexpr Rgb Background{240, 240, 240};
constexpr Rgb Border{180, 180, 180};
using Kind = Primitive::Kind;

// Builds an expected line primitive; Box() starts from it and then sets the kind and fill.
Primitive Line(int x1, int y1, int x2, int y2, Rgb colour, int width = 1,
               LineStyle style = LineStyle::Solid) {
    Primitive p;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.pen = Pen{colour, width, style};
    return p;
}

Primitive Box(int x1, int y1, int x2, int y2, Rgb outline, Rgb fill, int width = 1) {
    Primitive p = Line(x1, y1, x2, y2, outline, width);
    p.kind = Kind::Box;
    p.fill = fill;
    return p;
}

// The main window at 1000 x 700: band 144..518, centre 456, sun radius 25.
struct Fixture : ::testing::Test {
    LayerSystem sys;
    MainWindowMarks marks;
    MainGeometry geo = LayoutMainWindow(1000, 700);
    RecordingCanvas canvas{1000, 700};

    // The gas table is filled before any test calls NewSystem, and the marks start from the
    // background colour until a test sets a highlight.
    Fixture() {
        InitGasTable(sys);
        marks.reset(Background);
    }
    void paint() {
        canvas.clear();
        PaintMainWindow(canvas, sys, marks, geo, SchemeColours{Background, Border});
    }
    // One layer of the given kind and width in metres, alone in the system.
    Layer& single(const char* type, double Layer::*widthField, double width) {
        // Replaces whatever layer 1 held with a fresh Layer, so values from an earlier loop case
        // cannot carry over; only the type and the named width field are set.
        sys.LayerCount = 1;
        Layer& layer = sys.Layers[1];
        layer = Layer{};
        layer.Type = type;
        layer.*widthField = width;
        return layer;
    }
    // The primitives after the background's three boxes.
    std::vector<Primitive> drawn() const {
        const auto& all = canvas.items();
        // Every paint records the clearing box and both frame boxes first, so at least three items
        // are always present.
        return {all.begin() + 3, all.end()};
    }
    // Keeps paint order and matches both kind and pen colour, so a filled circle and a line of the
    // same colour are told apart.
    std::vector<Primitive> ofColour(Rgb colour, Kind kind = Kind::Line) const {
        std::vector<Primitive> out;
        for (const Primitive& p : drawn())
            if (p.kind == kind && p.pen.colour == colour)
                out.push_back(p);
        return out;
    }
};

// An empty system draws only the clearing box and the frame: a 2-pixel black box at 8..904 by
// 8..688, then a 2-pixel border box one pixel inside it.
TEST_F(Fixture, EmptySystemIsClearedSurfaceAndFrameOnly) {
    paint();
    const std::vector<Primitive> expected = {
        Box(0, 0, 1000, 700, Background, Background),
        Box(8, 8, 904, 688, Black, Background, 2),
        Box(9, 9, 903, 687, Border, Background, 2),
    };
    EXPECT_EQ(canvas.items(), expected);
}

TEST_F(Fixture, NewTwoLayerSystem) {
    // The 428 and 484 below match the edges computed in the layout test for the same default
    // system.
    ASSERT_TRUE(NewSystem(sys, 2));
    paint();
    EXPECT_EQ(marks.LayerLeftX[1], 428);
    EXPECT_EQ(marks.LayerRightX[2], 484);
    const auto d = drawn();
    // Each pane: blue outline, cyan inside; no low-emissivity marks.
    EXPECT_EQ(d[0], Box(428, 144, 437, 518, LayerBlue, Background));
    EXPECT_EQ(d[1], Box(429, 145, 436, 517, LayerCyan, LayerCyan));
    EXPECT_EQ(d[2], Box(475, 144, 484, 518, LayerBlue, Background));
    EXPECT_EQ(d[3], Box(476, 145, 483, 517, LayerCyan, LayerCyan));
    // Pure air: a solid green line over the middle half of the gap, halves
    // rounded to even (446.5 and 465.5).
    EXPECT_EQ(d[4], Line(446, 331, 466, 331, Green));
    EXPECT_TRUE(ofColour(Black).empty());
    // Then the sun: nine red circles.
    EXPECT_EQ(canvas.circles().size(), 9u);
    // Four pane boxes, one gap line and nine rings, and nothing else.
    EXPECT_EQ(d.size(), 5u + 9u);
}

TEST_F(Fixture, SunRingsInOrder) {
    ASSERT_TRUE(NewSystem(sys, 1));
    geo = LayoutMainWindow(1000, 260); // band top 56: sun radius R(64 / 6) = 11
    ASSERT_EQ(geo.SunRadius, 11);
    paint();
    const auto circles = canvas.circles();
    ASSERT_EQ(circles.size(), 9u);
    // Nine rings run from radius r + 4 down to r - 4, all centred at (SunCentre, SunCentre) with a
    // red pen. The outer three are filled white and the rest yellow, and the style goes dot, dash,
    // solid at r, then dash and dot again.
    const struct {
        int radius;
        Rgb fill;
        LineStyle style;
    } expected[] = {{15, White, LineStyle::Dot},    {14, White, LineStyle::Dot},
                    {13, White, LineStyle::Dash},   {12, Yellow, LineStyle::Dash},
                    {11, Yellow, LineStyle::Solid}, {10, Yellow, LineStyle::Dash},
                    {9, Yellow, LineStyle::Dash},   {8, Yellow, LineStyle::Dot},
                    {7, Yellow, LineStyle::Dot}};
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(circles[k].x1, geo.SunCentre);
        EXPECT_EQ(circles[k].y1, geo.SunCentre);
        EXPECT_EQ(circles[k].radius, expected[k].radius) << k;
        EXPECT_EQ(circles[k].fill, expected[k].fill) << k;
        EXPECT_EQ(circles[k].pen, (Pen{Red, 1, expected[k].style})) << k;
    }
}

TEST_F(Fixture, NoSunWhenRadiusIsTenOrLess) {
    ASSERT_TRUE(NewSystem(sys, 1));
    geo = LayoutMainWindow(1000, 250); // band top 54: R(62 / 6) = 10
    ASSERT_EQ(geo.SunRadius, 10);
    paint();
    // A radius of 10 draws no sun, while 11 in the previous test draws one, so the cut-off lies
    // between them.
    EXPECT_TRUE(canvas.circles().empty());
}

TEST_F(Fixture, LowEmissivityMarksOnlyAboveThreeTenths) {
    struct Case {
        double rhof, rhob;
        std::vector<int> xs; // dotted black lines expected
    };
    const Case cases[] = {
        {0.16, 0.16, {}},
        {0.3, 0.3, {}},
        {0.16, 0.9, {470 + 2}},
        {0.31, 0.16, {441 - 2}},
        {0.5, 0.5, {441 - 2, 470 + 2}},
    };
    for (const Case& c : cases) {
        // 0.0097 m is 29.1 pixels: 456 - 14.55 rounds to 441, and 441 + 29.1 rounds to 470.
        Layer& layer = single("GLZ", &Layer::Thickness, 0.0097); // 441..470
        layer.RhofLW = c.rhof;
        layer.RhobLW = c.rhob;
        paint();
        ASSERT_EQ(marks.LayerLeftX[1], 441);
        ASSERT_EQ(marks.LayerRightX[1], 470);
        const auto marksDrawn = ofColour(Black);
        ASSERT_EQ(marksDrawn.size(), c.xs.size()) << c.rhof << " " << c.rhob;
        for (size_t k = 0; k < c.xs.size(); ++k)
            EXPECT_EQ(marksDrawn[k], Line(c.xs[k], 144, c.xs[k], 518, Black, 1, LineStyle::Dot));
    }
}

TEST_F(Fixture, PickedGlazingIsGreenAndZeroWidthOneIsALine) {
    // A zero-width pane is a degenerate box at x 456; when picked, its highlight is a single green
    // line instead of a filled box.
    single("GLZ", &Layer::Thickness, 0.0);
    paint();
    EXPECT_EQ(drawn()[0], Box(456, 144, 456, 518, LayerBlue, Background));
    EXPECT_TRUE(ofColour(Green).empty());
    marks.LayerHighlightColour[1] = Green;
    paint();
    EXPECT_EQ(drawn()[1], Line(456, 144, 456, 518, Green));

    single("GLZ", &Layer::Thickness, 0.0097);
    paint();
    // A picked pane with width is filled green one pixel inside its outline, at 442..469.
    EXPECT_EQ(drawn()[1], Box(442, 145, 469, 517, Green, Green));
}

TEST_F(Fixture, VenetianBlindSlatCountAndPositions) {
    // 48 pixels wide, pitch R(48 * 12 / 16) = 36: eleven slats over the
    // 374-pixel band, the last 14 pixels above its bottom.
    Layer& layer = single("VBD", &Layer::SlatWidth, 0.016);
    layer.SlatSpacing = 0.012;
    layer.SlatWoverR = 0.1; // still straight
    paint();
    ASSERT_EQ(marks.LayerLeftX[1], 432);
    ASSERT_EQ(marks.LayerRightX[1], 480);
    // The blind first erases its area with a box in the background colour, then draws its slats
    // over it.
    EXPECT_EQ(drawn()[0], Box(432, 144, 480, 518, Background, Background));
    const auto slats = ofColour(Black);
    ASSERT_EQ(slats.size(), 11u);
    // t = 14, f = 48 / 50: hx = R(23.04) = 23, hy = R(6.72) = 7.
    for (int k = 0; k < 11; ++k) {
        const int yc = 144 + 36 * k + 7;
        // Each straight slat rises from left to right through its centre yc, which steps down by
        // the 36-pixel pitch.
        EXPECT_EQ(slats[k], Line(456 - 23, yc + 7, 456 + 23, yc - 7, Black)) << k;
    }
}

TEST_F(Fixture, CurvedSlatsAreFourteenSegmentsEach) {
    Layer& layer = single("VBD", &Layer::SlatWidth, 0.016);
    layer.SlatSpacing = 0.012;
    layer.SlatWoverR = 0.11;
    paint();
    const auto segments = ofColour(Black);
    // A curvature of 0.11 turns each slat into 14 chained segments, where 0.1 in the previous test
    // drew a single line.
    ASSERT_EQ(segments.size(), 11u * 14u);
    for (int k = 0; k < 11; ++k) {
        const Primitive& first = segments[14 * k];
        const Primitive& last = segments[14 * k + 13];
        const int yc = 151 + 36 * k;
        EXPECT_EQ(first.x1, 433);
        EXPECT_EQ(first.y1, yc + 7);
        // The curved end is computed along the arc, so it may land one pixel away from the
        // straight slat's end.
        EXPECT_NEAR(last.x2, 479, 1);
        EXPECT_NEAR(last.y2, yc - 7, 1);
        for (int s = 1; s < 14; ++s) {
            EXPECT_EQ(segments[14 * k + s].x1, segments[14 * k + s - 1].x2);
            EXPECT_EQ(segments[14 * k + s].y1, segments[14 * k + s - 1].y2);
        }
    }
}

TEST_F(Fixture, SlatArcBulgesUpwardsForARisingSlat) {
    RecordingCanvas c;
    // The chord runs from (0, 100) up to (100, 0). Its middle lies on x + y = 100, so a
    // seventh-segment end with x + y below 100 lies up and to the left on screen.
    DrawSlatArc(c, 0, 100, 100, 0, 1.0, Pen{Black});
    const auto segments = c.lines();
    ASSERT_EQ(segments.size(), 14u);
    EXPECT_EQ(segments.front().x1, 0);
    EXPECT_EQ(segments.front().y1, 100);
    EXPECT_EQ(segments.back().x2, 100);
    EXPECT_EQ(segments.back().y2, 0);
    // The middle of the arc lies above and left of the chord's middle.
    const Primitive& mid = segments[6];
    EXPECT_LT(mid.x2 + mid.y2, 100);
}

TEST_F(Fixture, SlatPitchOfZeroPixelsGives1001Slats) {
    Layer& layer = single("VBD", &Layer::SlatWidth, 0.016);
    layer.SlatSpacing = 0.0001; // R(0.3) = 0
    paint();
    // A zero pitch does not loop without end: the slat count stops at 1001, and curved slats
    // multiply that by 14 segments.
    EXPECT_EQ(ofColour(Black).size(), 1001u);
    layer.SlatWoverR = 0.5;
    paint();
    EXPECT_EQ(ofColour(Black).size(), 1001u * 14u);
}

TEST_F(Fixture, VenetianBlindWithoutSlatWidthIsItsBoxOnly) {
    Layer& layer = single("VBD", &Layer::SlatWidth, 0.0);
    layer.SlatSpacing = 0.012;
    layer.SlatWoverR = 0.5;
    paint();
    // Without slat width the box is zero-wide at 456 and no slat is drawn, whatever the spacing
    // and curvature.
    EXPECT_EQ(drawn()[0], Box(456, 144, 456, 518, Background, Background));
    EXPECT_TRUE(ofColour(Black).empty());
}

TEST_F(Fixture, DrapeOutlines) {
    single("DRP", &Layer::Drapet, 0.01); // 441..471
    paint();
    EXPECT_EQ(drawn()[0], Box(441, 144, 471, 518, Background, Background));
    const auto lines = ofColour(DrapeColour);
    // y5 = R(162.7) = 163, y10 = R(181.4) = 181, x10 = 444, x35 = R(451.5) = 452.
    const std::vector<Primitive> expected = {
        Line(441, 144, 452, 144, DrapeColour), Line(452, 144, 444, 163, DrapeColour),
        Line(444, 163, 441, 163, DrapeColour), Line(441, 163, 441, 144, DrapeColour),
        Line(441, 163, 444, 163, DrapeColour), Line(444, 163, 444, 181, DrapeColour),
        Line(444, 181, 441, 181, DrapeColour), Line(441, 181, 441, 163, DrapeColour),
        Line(441, 181, 444, 181, DrapeColour), Line(444, 181, 471, 518, DrapeColour),
        Line(471, 518, 441, 518, DrapeColour), Line(441, 518, 441, 181, DrapeColour),
    };
    EXPECT_EQ(lines, expected);

    marks.LayerHighlightColour[1] = Green;
    paint();
    EXPECT_EQ(drawn()[0].kind, Kind::Line); // no erasing box while picked
    // When picked, the same twelve lines are drawn in green.
    EXPECT_EQ(ofColour(Green).size(), 12u);
}

TEST_F(Fixture, RollerBlindRollAndFabricDashes) {
    Layer& layer = single("RLD", &Layer::Rollt, 0.001); // 454..457
    layer.RollDiameter = 0.02;                          // r = 30
    layer.TauSolBBroll = 0.1;
    paint();
    ASSERT_EQ(marks.LayerLeftX[1], 454);
    const auto d = drawn();
    EXPECT_EQ(d[0].kind, Kind::Circle);
    // The roll sits one radius right of the pane's left edge and one radius below the band top, at
    // (454 + 30, 144 + 30), drawn with a 2-pixel black pen and background fill.
    EXPECT_EQ(d[0].x1, 484);
    EXPECT_EQ(d[0].y1, 174);
    EXPECT_EQ(d[0].radius, 30);
    EXPECT_EQ(d[0].pen, (Pen{Black, 2, LineStyle::Solid}));
    EXPECT_EQ(d[0].fill, Background);
    // Pitch R(344 / 15) = 23, break R(2.3) = 2; the 16th dash starts below B.
    const auto dashes = ofColour(Black);
    // Dashes run from the roll's centre height 174 down to the band bottom. Each is the 23-pixel
    // pitch less the 2-pixel break, so the first is 174..195 and the fifteenth 496..517.
    ASSERT_EQ(dashes.size(), 15u);
    EXPECT_EQ(dashes[0], Line(454, 174, 454, 195, Black, 2));
    EXPECT_EQ(dashes[14], Line(454, 496, 454, 517, Black, 2));
}

TEST_F(Fixture, FabricDashesEndAtTheBottom) {
    RecordingCanvas c;
    // With no break, the 150-pixel run splits into fifteen dashes 10 pixels apart, and the last
    // reaches exactly 150.
    DrawFabricDashes(c, 5, 0, 150, 0.0, Pen{Black});
    const auto dashes = c.lines();
    ASSERT_EQ(dashes.size(), 15u);
    EXPECT_EQ(dashes[14], Line(5, 140, 5, 150, Black));
    c.clear();
    DrawFabricDashes(c, 5, 10, 10, 0.5, Pen{Black}); // nothing to draw
    EXPECT_TRUE(c.items().empty());
}

TEST_F(Fixture, InsectScreenIsTwoDottedLines) {
    // The lower-case type is still recognised; the screen is drawn as dotted lines on both edges
    // of its 30-pixel box.
    single("bug", &Layer::Wired, 0.01);
    paint();
    EXPECT_EQ(ofColour(Black),
              (std::vector<Primitive>{Line(441, 144, 441, 518, Black, 1, LineStyle::Dot),
                                      Line(471, 144, 471, 518, Black, 1, LineStyle::Dot)}));
}

TEST_F(Fixture, AirFractionDecidesSolidOrDottedLine) {
    ASSERT_TRUE(NewSystem(sys, 2));
    struct Case {
        double air, argon;
        LineStyle style;
    };
    // An air fraction of 0.995 or more keeps the gap line solid; 0.994 and below turn it dotted.
    for (const Case& c :
         {Case{0.996, 0.004, LineStyle::Solid}, Case{0.995, 0.005, LineStyle::Solid},
          Case{0.994, 0.006, LineStyle::Dot}, Case{0.0, 1.0, LineStyle::Dot}}) {
        sys.Gaps[1].MoleFraction[1] = c.air;
        sys.Gaps[1].MoleFraction[2] = c.argon;
        paint();
        EXPECT_EQ(ofColour(Green),
                  (std::vector<Primitive>{Line(446, 331, 466, 331, Green, 1, c.style)}))
            << c.air;
    }
}

TEST_F(Fixture, VentedGapsShowTheSameDoubleArrow) {
    ASSERT_TRUE(NewSystem(sys, 2));
    // "vout" and "VIND" differ in vent type and in case, yet both draw the same arrow.
    sys.Gaps[1].GapType = "vout";
    paint();
    const auto vout = ofColour(Green);
    // ya = R(274.9) = 275, yb = R(387.1) = 387; head bases 376 and 286,
    // half-widths R(1.65) = 2.
    const std::vector<Primitive> expected = {
        Line(456, 275, 456, 387, Green), Line(456, 387, 458, 376, Green),
        Line(456, 387, 454, 376, Green), Line(456, 387, 456, 275, Green),
        Line(456, 275, 454, 286, Green), Line(456, 275, 458, 286, Green),
    };
    EXPECT_EQ(vout, expected);
    sys.Gaps[1].GapType = "VIND";
    paint();
    EXPECT_EQ(ofColour(Green), expected);
}

TEST_F(Fixture, EvacuatedAndStagnantGapCircles) {
    ASSERT_TRUE(NewSystem(sys, 2));
    sys.Gaps[1].GapType = "evac";
    paint();
    // 38-pixel gap 437..475: R(461.7) - 456 = 6.
    auto circles = ofColour(Green, Kind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].x1, 456);
    EXPECT_EQ(circles[0].y1, 331);
    EXPECT_EQ(circles[0].radius, 6);
    EXPECT_EQ(circles[0].fill, Background);

    sys.Gaps[1].Spacing = 0.03; // 90 pixels: 13.5 -> at most 10
    sys.Gaps[1].GapType = "STAG";
    paint();
    circles = ofColour(Green, Kind::Circle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].radius, 10);
    // An evacuated gap draws a hollow circle and a stagnant one a filled circle; an open gap draws
    // no symbol at all.
    EXPECT_EQ(circles[0].fill, Green);

    sys.Gaps[1].GapType = "open";
    paint();
    EXPECT_TRUE(ofColour(Green, Kind::Circle).empty());
    EXPECT_TRUE(ofColour(Green).empty());
}

TEST_F(Fixture, PickedGapBoxUnderItsSymbolEvenWithSymbolsOff) {
    ASSERT_TRUE(NewSystem(sys, 2));
    marks.GapHighlightColour[1] = Yellow;
    paint();
    const auto d = drawn();
    // The picked gap is filled 3 pixels inside its panes (440..472) before the gap line, so the
    // symbol stays on top; with symbols off, the box is still drawn.
    EXPECT_EQ(d[4], Box(440, 144, 472, 518, Yellow, Yellow));
    EXPECT_EQ(d[5], Line(446, 331, 466, 331, Green));
    sys.ShowGapSymbols = false;
    paint();
    EXPECT_EQ(drawn()[4], Box(440, 144, 472, 518, Yellow, Yellow));
    EXPECT_TRUE(ofColour(Green).empty());
}

TEST(DrawArrow, HeadStrokesRoundHalvesToEven) {
    RecordingCanvas c;
    // The head reaches back 0.1 of the 100-pixel shaft (10 pixels) and out by 0.15 x 10 = 1.5 each
    // side. 1.5 and -1.5 round to 2 and -2, and all three strokes use the given pen.
    DrawArrow(c, 0, 0, 100, 0, 0.1, 0.15, Pen{Red, 2, LineStyle::Dash});
    const std::vector<Primitive> expected = {Line(0, 0, 100, 0, Red, 2, LineStyle::Dash),
                                             Line(100, 0, 90, -2, Red, 2, LineStyle::Dash),
                                             Line(100, 0, 90, 2, Red, 2, LineStyle::Dash)};
    EXPECT_EQ(c.items(), expected);
}

TEST(ArcSin, MatchesInverseSineAndHoldsAtTheEnds) {
    // Within -1..1 it agrees with asin; outside that range the argument is held at the end, so -3
    // gives -asin(1).
    for (double x : {-0.9, -0.5, 0.0, 0.05, 0.5, 0.99})
        EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-12) << x;
    EXPECT_DOUBLE_EQ(ArcSin(1.0), std::asin(1.0));
    EXPECT_DOUBLE_EQ(ArcSin(-3.0), -std::asin(1.0));
}

// Pathological systems: whatever is drawn, every primitive is whole pixels
// derived from finite values, and the work is bounded.
TEST_F(Fixture, PathologicalSystemsDrawWithoutFailing) {
    // Eight layers and seven gaps, each broken in a different way and all picked; the paint must
    // finish with bounded, non-negative, whole-pixel primitives.
    sys.LayerCount = 8;
    for (int j = 1; j <= 8; ++j)
        SetDefaultLayer(sys, j);
    for (int i = 1; i <= 7; ++i)
        SetDefaultGap(sys, i);
    Layer& noWidth = sys.Layers[1];
    noWidth.Type = "VBD";
    noWidth.SlatWidth = 0;
    noWidth.SlatSpacing = 0.01;
    noWidth.SlatWoverR = 0.5;
    Layer& zeroPitch = sys.Layers[2];
    zeroPitch.Type = "VBD";
    zeroPitch.SlatWidth = 0.016;
    zeroPitch.SlatSpacing = 0;
    zeroPitch.SlatWoverR = 5; // beyond a half circle
    Layer& thin = sys.Layers[3];
    thin.Type = "VBD";
    thin.SlatWidth = 1e-6; // zero pixels wide: slat ends share an x
    thin.SlatSpacing = 0.01;
    thin.SlatWoverR = 0.5;
    sys.Layers[4].Thickness = 0;
    sys.Layers[5].Type = "RLD";
    sys.Layers[5].Rollt = 0.001;
    sys.Layers[5].RollDiameter = 1e12;
    sys.Layers[6].Type = "DRP";
    sys.Layers[6].Drapet = -0.01;
    sys.Layers[7].Type = "XYZ";
    sys.Gaps[3].Spacing = 2.0; // far wider than the window
    sys.Gaps[4].GapType = "evac";
    sys.Gaps[4].Spacing = -0.01;
    sys.Gaps[5].Spacing = 1e300;
    sys.Gaps[6].MoleFraction[1] = std::numeric_limits<double>::quiet_NaN();
    for (int k = 1; k <= 8; ++k)
        marks.LayerHighlightColour[k] = Green;
    paint();
    const auto& items = canvas.items();
    EXPECT_GT(items.size(), 1000u);
    // Upper bound: three background boxes, at most 1001 x 14 segments per layer, six strokes per
    // gap and nine sun rings.
    EXPECT_LE(items.size(), 3u + 8u * 1001u * 14u + 7u * 6u + 9u);
    for (const Primitive& p : items) {
        for (int v : {p.x1, p.y1, p.x2, p.y2, p.radius})
            EXPECT_LE(std::abs(v), 2000000000);
        EXPECT_GE(p.radius, 0);
    }
}

TEST(DrawSlatArc, EndsSharingAnXStillDrawAnArc) {
    RecordingCanvas c;
    // A vertical chord from (10, 40) up to (10, 0) must still produce 14 segments that bow to one
    // side.
    DrawSlatArc(c, 10, 40, 10, 0, 0.5, Pen{Black});
    const auto segments = c.lines();
    ASSERT_EQ(segments.size(), 14u);
    EXPECT_EQ(segments.front().x1, 10);
    EXPECT_EQ(segments.front().y1, 40);
    EXPECT_NEAR(segments.back().x2, 10, 1);
    EXPECT_NEAR(segments.back().y2, 0, 1);
    // Travelling upwards, the arc bulges to the left.
    EXPECT_LT(segments[6].x2, 10);

    c.clear();
    DrawSlatArc(c, 10, 10, 10, 10, 0.5, Pen{Black}); // a slat of no length
    for (const Primitive& p : c.lines())
        EXPECT_EQ(p, Line(10, 10, 10, 10, Black));
}

// Lines handed over together are recorded one by one, as line() records them.
TEST(Canvas, SegmentsAndPolylinesRecordAsSingleLines) {
    // segments() and polyline() record each segment as its own line with the shared pen; a
    // polyline of one point or none, and an empty segment list, record nothing.
    RecordingCanvas c;
    const Pen pen{Red, 1, LineStyle::Dot};
    const Segment segments[] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    c.segments(segments, pen);
    const Point points[] = {{0, 0}, {10, 0}, {10, 10}};
    c.polyline(points, pen);
    const Point one[] = {{4, 4}};
    c.polyline(one, pen);
    c.polyline({}, pen);
    c.segments({}, pen);
    const std::vector<Primitive> expected = {
        Line(1, 2, 3, 4, Red, 1, LineStyle::Dot), Line(5, 6, 7, 8, Red, 1, LineStyle::Dot),
        Line(0, 0, 10, 0, Red, 1, LineStyle::Dot), Line(10, 0, 10, 10, Red, 1, LineStyle::Dot)};
    EXPECT_EQ(c.items(), expected);
}

} // namespace
} // namespace zid

#include "model/scrap.h"
#include "view/examiners.h"
#include "view/recordingcanvas.h"
#include "view/schematic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <utility>

namespace zid {
namespace {

using Kind = Primitive::Kind;
constexpr Rgb Face{236, 233, 216};
const ExaminerColours Colours{Face, SolarBeamColour};

std::vector<Primitive> LinesOf(const RecordingCanvas& c, Rgb colour) {
    return c.linesIn(colour);
}

// The tips of the arrows in a list of lines drawn by DrawArrow: every third
// line is a shaft.
std::vector<std::pair<int, int>> ShaftTips(const std::vector<Primitive>& lines) {
    std::vector<std::pair<int, int>> tips;
    for (size_t i = 0; i < lines.size(); i += 3)
        tips.emplace_back(lines[i].x2, lines[i].y2);
    return tips;
}

TEST(ExaminerPrimitives, ClearingIsOneBoxInTheButtonFaceColour) {
    RecordingCanvas c(300, 200);
    ClearExaminer(c, Colours);
    ASSERT_EQ(c.items().size(), 1u);
    const Primitive& b = c.items()[0];
    EXPECT_EQ(b.kind, Kind::Box);
    EXPECT_EQ(std::make_tuple(b.x1, b.y1, b.x2, b.y2), std::make_tuple(0, 0, 300, 200));
    EXPECT_EQ(b.pen, (Pen{Face, 1, LineStyle::Solid}));
    EXPECT_EQ(b.fill, Face);
}

TEST(ExaminerPrimitives, FanHasNineArrowsAtEighteenDegreeSteps) {
    RecordingCanvas c;
    const Pen pen{Rgb{255, 0, 0}, 1, LineStyle::Solid};
    DrawArrowFan(c, 100, 100, 200, 100, 0.1, 0.2, pen);
    const auto lines = c.lines();
    ASSERT_EQ(lines.size(), 30u); // ten arrows, the central one twice
    for (size_t i = 0; i < lines.size(); i += 3) {
        EXPECT_EQ(lines[i].x1, 100);
        EXPECT_EQ(lines[i].y1, 100);
        EXPECT_EQ(lines[i].pen, pen);
    }
    const std::vector<std::pair<int, int>> expected = {
        {200, 100}, {200, 100}, {195, 69},  {195, 131}, {181, 41},
        {181, 159}, {159, 19},  {159, 181}, {131, 5},   {131, 195}};
    EXPECT_EQ(ShaftTips(lines), expected);
    const auto tips = ShaftTips(lines);
    EXPECT_EQ(std::set(tips.begin(), tips.end()).size(), 9u);
    // Each arrow points 0, 18, 36, 54 or 72 degrees off the central one.
    for (size_t k = 0; k < tips.size(); ++k) {
        const double deg =
            std::atan2(std::abs(tips[k].second - 100), tips[k].first - 100) * 180 / M_PI;
        EXPECT_NEAR(deg, 18.0 * (k / 2), 1.0) << k;
    }
}

TEST(ExaminerPrimitives, FabricLineDashesFollowTheOpenness) {
    for (const auto& [openness, length] : {std::pair{0.0, 19}, std::pair{0.5, 9}}) {
        RecordingCanvas c;
        DrawFabricLine(c, 50, 100, 400, openness, 3); // pitch R(300 / 15) = 20
        const auto lines = c.lines();
        ASSERT_EQ(lines.size(), 15u);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(lines[i].x1, 50);
            EXPECT_EQ(lines[i].x2, 50);
            EXPECT_EQ(lines[i].y1, 100 + 20 * i);
            EXPECT_EQ(lines[i].y2, 100 + 20 * i + length) << "openness " << openness;
            EXPECT_EQ(lines[i].pen, (Pen{Black, 3, LineStyle::Solid}));
        }
    }
    RecordingCanvas open;
    DrawFabricLine(open, 50, 100, 400, 1.0, 2);
    EXPECT_EQ(open.lines()[0].y2, 99); // only a dot remains of each dash
}

TEST(ExaminerText, LengthsShowInMillimetresInTheGeneralForm) {
    EXPECT_EQ(MillimetreText("0.003"), "3");
    EXPECT_EQ(MillimetreText("0.0127"), "12.7");
    EXPECT_EQ(MillimetreText("0.00025"), "0.25");
    EXPECT_EQ(BoxValue("not a number"), 0.0);
}

// ---- Glazing ----

struct GlazingFixture : ::testing::Test {
    RecordingCanvas canvas{818, 500}; // R(0.5 W) = 409
    GlazingPicture pic;
    GlazingFixture() {
        pic.ThicknessMm = 3;
        pic.EmisfLW = pic.EmisbLW = 0.84;
    }
    void paint() {
        canvas.clear();
        PaintGlazingExaminer(canvas, pic, Colours);
    }
};

TEST_F(GlazingFixture, ThreeMillimetrePaneIsFifteenPixelsWideWithItsBeamsAtItsFaces) {
    paint();
    const auto& items = canvas.items();
    ASSERT_GE(items.size(), 2u);
    const Primitive& pane = items[1];
    EXPECT_EQ(pane.kind, Kind::Box);
    EXPECT_EQ(pane.x2 - pane.x1, 15);
    EXPECT_EQ(std::make_tuple(pane.x1, pane.y1, pane.x2, pane.y2),
              std::make_tuple(401, 25, 416, 400));
    EXPECT_EQ(pane.fill, GlassGreen);
    EXPECT_EQ(pane.pen.colour, Black);

    const auto beams = LinesOf(canvas, SolarBeamColour);
    ASSERT_EQ(beams.size(), 2u + 4 * 3);
    // A1 to A2, then B4 to B3.
    EXPECT_EQ(std::make_tuple(beams[0].x1, beams[0].y1, beams[0].x2, beams[0].y2),
              std::make_tuple(201, 175, 398, 175));
    EXPECT_EQ(std::make_tuple(beams[1].x1, beams[1].y1, beams[1].x2, beams[1].y2),
              std::make_tuple(619, 225, 420, 225));
    EXPECT_EQ(beams[0].pen.width, 3);
    // The front reflection from A2 to A5 = (R(0.75 * 201 + 0.25 * 398), 275).
    EXPECT_EQ(std::make_tuple(beams[2].x1, beams[2].y1, beams[2].x2, beams[2].y2),
              std::make_tuple(398, 175, 250, 275));
    // The back reflection from B3 to B6 = (R(0.75 * 619 + 0.25 * 420), 325).
    EXPECT_EQ(std::make_tuple(beams[5].x1, beams[5].y1, beams[5].x2, beams[5].y2),
              std::make_tuple(420, 225, 569, 325));
    // The transmittance: T7 to T8 and back.
    EXPECT_EQ(std::make_tuple(beams[8].x1, beams[8].y1, beams[8].x2, beams[8].y2),
              std::make_tuple(201, 125, 619, 125));
    EXPECT_EQ(std::make_tuple(beams[11].x1, beams[11].x2), std::make_tuple(619, 201));
    EXPECT_TRUE(LinesOf(canvas, LongwaveRed).empty());
}

TEST_F(GlazingFixture, CoatedFacesAreMarkedTwoPixelsOutsideTheirFaceInBothViews) {
    struct Case {
        double tau, ef, eb;
        std::vector<int> xs;
    };
    for (const Case& k :
         {Case{0, 0.84, 0.84, {}}, Case{0, 0.1, 0.84, {399}}, Case{0, 0.84, 0.1, {418}},
          Case{0.5, 0.1, 0.1, {399, 418}}, // 1 - 0.7 is a hair above 0.3 in double precision.
          Case{0, 0.7, 0.7, {399, 418}}, Case{0, 0.75, 0.75, {}}}) {
        for (GlazingView view : {GlazingView::Solar, GlazingView::Longwave}) {
            pic.TauLW = k.tau;
            pic.EmisfLW = k.ef;
            pic.EmisbLW = k.eb;
            pic.View = view;
            paint();
            std::vector<int> xs;
            for (const Primitive& l : LinesOf(canvas, DimensionBlue)) {
                EXPECT_EQ(l.pen.style, LineStyle::Dot);
                EXPECT_EQ(std::make_tuple(l.y1, l.y2), std::make_tuple(25, 400));
                xs.push_back(l.x1);
            }
            EXPECT_EQ(xs, k.xs) << k.ef << " " << k.eb;
        }
    }
}

TEST_F(GlazingFixture, LongwaveViewDrawsTwoFansAndTheTransmissionOnlyAboveOneTenThousandth) {
    pic.View = GlazingView::Longwave;
    for (const auto& [tau, arrows] :
         {std::pair{0.0, 20u}, std::pair{0.0001, 20u}, std::pair{0.0002, 22u}}) {
        pic.TauLW = tau;
        paint();
        const auto red = LinesOf(canvas, LongwaveRed);
        EXPECT_EQ(red.size(), arrows * 3) << tau;
        // Back face fan from E1 = (420, 175) towards (470, 175); front from
        // E3 = (398, 175) towards (348, 175).
        EXPECT_EQ(std::make_tuple(red[0].x1, red[0].y1, red[0].x2, red[0].y2),
                  std::make_tuple(420, 175, 470, 175));
        EXPECT_EQ(std::make_tuple(red[30].x1, red[30].y1, red[30].x2, red[30].y2),
                  std::make_tuple(398, 175, 348, 175));
        if (arrows == 22u) {
            EXPECT_EQ(std::make_tuple(red[60].x1, red[60].y1, red[60].x2, red[60].y2),
                      std::make_tuple(201, 300, 619, 300)); // T1 to T2
        }
        EXPECT_TRUE(LinesOf(canvas, SolarBeamColour).empty());
    }
}

TEST_F(GlazingFixture, PaneWiderThanThePictureCoversItAndStaysFinite) {
    for (double mm : {1e4, 1e12, 1e300, -5.0, 0.0}) {
        pic.ThicknessMm = mm;
        for (GlazingView view : {GlazingView::Solar, GlazingView::Longwave}) {
            pic.View = view;
            pic.TauLW = 0.5;
            paint();
            const Primitive& pane = canvas.items()[1];
            if (mm >= 1e4) {
                EXPECT_LE(pane.x1, 0);
                EXPECT_GE(pane.x2, 818);
            }
            for (const Primitive& p : canvas.items()) {
                EXPECT_LT(std::abs(static_cast<long long>(p.x1)), 2000000000LL);
                EXPECT_LT(std::abs(static_cast<long long>(p.x2)), 2000000000LL);
            }
        }
    }
}

// ---- Venetian blind ----

struct BlindFixture : ::testing::Test {
    RecordingCanvas canvas{816, 669}; // xa = 408, R(0.7 W) = 571, yb = 167
    BlindPicture pic;
    BlindFixture() {
        pic.WidthMm = 25;
        pic.SpacingMm = 20;
        pic.CrownMm = 1.5;
        pic.WoverR = 0;
    }
    void paint() {
        canvas.clear();
        PaintBlindExaminer(canvas, pic, Colours);
    }
    std::vector<Primitive> slatChords() const {
        std::vector<Primitive> out;
        for (const Primitive& p : canvas.lines())
            if (p.pen == Pen{Black, 2, LineStyle::Solid})
                out.push_back(p);
        return out;
    }
};

TEST_F(BlindFixture, TwentyFiveMillimetreSlatRunsFromXaMinus62ToXaPlus62) {
    paint();
    const auto chords = slatChords();
    ASSERT_EQ(chords.size(), 28u);
    EXPECT_EQ(std::make_tuple(chords[0].x1, chords[0].y1), std::make_tuple(346, 167));
    EXPECT_EQ(std::make_tuple(chords[13].x2, chords[13].y2), std::make_tuple(470, 167));
    // The lower slat: 20 mm of spacing at the scale of 124 pixels for 25 mm.
    EXPECT_EQ(std::make_tuple(chords[14].x1, chords[14].y1), std::make_tuple(346, 167 + 99));
    EXPECT_EQ(std::make_tuple(chords[27].x2, chords[27].y2), std::make_tuple(470, 266));
    // A flat slat has no centre ring.
    EXPECT_TRUE(canvas.circles().empty());
    // Width arrow at R(0.15 H) = 100 between the slat's ends.
    const auto blue = LinesOf(canvas, DimensionBlue);
    bool widthArrow = false;
    for (const Primitive& l : blue)
        widthArrow |= l.x1 == 346 && l.y1 == 100 && l.x2 == 470 && l.y2 == 100;
    EXPECT_TRUE(widthArrow);
}

TEST_F(BlindFixture, WideSlatIsDrawnNarrowerAndKeepsItsSpacingInDrawnWidths) {
    pic.WidthMm = 100; // xa + 250 passes R(0.7 W)
    pic.SpacingMm = 100;
    paint();
    const auto chords = slatChords();
    ASSERT_EQ(chords.size(), 28u);
    EXPECT_EQ(chords[0].x1, 318);  // R(0.39 W)
    EXPECT_EQ(chords[13].x2, 498); // R(0.61 W)
    EXPECT_EQ(chords[14].y1, 167 + 180);
}

TEST_F(BlindFixture, CurvedSlatBowsUpwardsAndMarksItsCentre) {
    pic.WoverR = 0.3;
    paint();
    const auto chords = slatChords();
    int highest = 167;
    for (int i = 0; i < 14; ++i)
        highest = std::min(highest, chords[i].y2);
    EXPECT_LT(highest, 167);
    ASSERT_EQ(canvas.circles().size(), 1u);
    const Primitive ring = canvas.circles()[0];
    EXPECT_EQ(ring.radius, 3);
    EXPECT_EQ(ring.fill, Face);
    // About 3.3 drawn widths below the lower slat.
    EXPECT_NEAR(ring.y1 - 266, 124 / 0.3 * std::cos(std::asin(0.15)), 1.0);
}

TEST_F(BlindFixture, SolarBeamsArriveAtChordsThreeSevenAndEleven) {
    pic.View = BlindView::Solar;
    pic.WoverR = 0.2;
    paint();
    const auto chords = slatChords();
    ASSERT_EQ(chords.size(), 14u);
    std::vector<Primitive> beams;
    for (const Primitive& l : LinesOf(canvas, SolarBeamColour))
        if (l.pen.width == 2)
            beams.push_back(l);
    ASSERT_EQ(beams.size(), 9u); // three arrows
    const int chordIndex[] = {2, 6, 10};
    for (int k = 0; k < 3; ++k) {
        const Primitive& ch = chords[chordIndex[k]];
        const Primitive& shaft = beams[3 * k];
        EXPECT_EQ(shaft.x1, R((ch.x1 + ch.x2) / 2.0));
        const double mid = (ch.y1 + ch.y2) / 2.0;
        EXPECT_EQ(shaft.y2, k == 0 ? R(2 + mid) : R(mid - 2));
        EXPECT_EQ(shaft.y1, k == 0 ? R(0.75 * 669) : R(0.15 * 669));
    }
}

TEST_F(BlindFixture, LongwaveFansStandOnChordsThreeSevenAndEleven) {
    pic.View = BlindView::Longwave;
    pic.WoverR = 0.2;
    paint();
    const auto chords = slatChords();
    ASSERT_EQ(chords.size(), 14u);
    const auto red = LinesOf(canvas, LongwaveRed);
    ASSERT_EQ(red.size(), 4u * 10 * 3); // four fans of ten arrows
    auto mid = [&](int n) {
        const Primitive& c = chords[n - 1];
        return std::pair{R((c.x1 + c.x2) / 2.0), R((c.y1 + c.y2) / 2.0)};
    };
    auto normal = [&](int n, double k) {
        const Primitive& c = chords[n - 1];
        return std::pair{R((c.x1 + c.x2) / 2.0 + k * (c.y2 - c.y1)),
                         R((c.y1 + c.y2) / 2.0 - k * (c.x2 - c.x1))};
    };
    // Each fan's first arrow points straight at its target.
    const std::vector<std::pair<std::pair<int, int>, std::pair<int, int>>> fans = {
        {mid(3), normal(3, -2)},
        {mid(7), normal(7, 2)},
        {normal(11, 2), mid(11)},
        {mid(11), normal(11, -2)}};
    for (size_t k = 0; k < fans.size(); ++k) {
        const Primitive& shaft = red[k * 30];
        EXPECT_EQ(std::pair(shaft.x1, shaft.y1), fans[k].first) << k;
        EXPECT_EQ(std::pair(shaft.x2, shaft.y2), fans[k].second) << k;
        EXPECT_EQ(shaft.pen.width, 1);
    }
}

TEST_F(BlindFixture, ThicknessAndCrownArrowsPointAtTheSlats) {
    paint();
    const auto chords = slatChords();
    const Primitive& first = chords[14]; // the lower slat's first chord
    const int mx = R((first.x1 + first.x2) / 2.0), my = R((first.y1 + first.y2) / 2.0);
    const auto tips = ShaftTips(LinesOf(canvas, DimensionBlue));
    // Thickness (two, at the lower slat's first chord), spacing (two), width
    // (two), crown (two).
    ASSERT_EQ(tips.size(), 8u);
    EXPECT_EQ(tips[0], std::pair(mx, my));
    EXPECT_EQ(tips[1], std::pair(mx, my));
    // Crown at xc = R(0.9 * 346) = 311: up to the chord line, then down to
    // the crown height R(1.5 * 5) = 8 pixels above it.
    EXPECT_EQ(tips[6], std::pair(311, 167));
    EXPECT_EQ(tips[7], std::pair(311, 167 - 8));
    const auto blue = LinesOf(canvas, DimensionBlue);
    const int yA = R((3.0 * 167 + 99) / 3);
    EXPECT_EQ(std::pair(blue[18].x1, blue[18].y1), std::pair(311, yA));
    EXPECT_EQ(blue[21].y1, 167 - 8 - (yA - 167));
}

TEST_F(BlindFixture, OddValuesStillDrawASlat) {
    struct Case {
        double ratio, width, spacing;
    };
    for (const Case& k :
         {Case{2, 25, 20}, Case{7, 25, 20}, Case{0.3, 0, 20}, Case{0.3, 0, 0}, Case{-1, -25, 20},
          Case{0.5, 1e300, 1e300}, Case{std::numeric_limits<double>::quiet_NaN(), 25, 20}}) {
        for (BlindView v : {BlindView::Geometry, BlindView::Solar, BlindView::Longwave}) {
            pic.WoverR = k.ratio;
            pic.WidthMm = k.width;
            pic.SpacingMm = k.spacing;
            pic.View = v;
            paint();
            EXPECT_FALSE(slatChords().empty());
        }
    }
    // A ratio of 2 or more is a half circle through both ends.
    pic = BlindPicture{};
    pic.View = BlindView::Geometry;
    pic.WidthMm = 25;
    pic.SpacingMm = 20;
    pic.WoverR = 5;
    paint();
    const auto chords = slatChords();
    EXPECT_EQ(std::make_tuple(chords[0].x1, chords[0].y1), std::make_tuple(346, 167));
    EXPECT_EQ(std::make_tuple(chords[13].x2, chords[13].y2), std::make_tuple(470, 167));
    EXPECT_EQ(chords[6].y2, 167 - 62); // the top of the half circle
    // A slat of no width lies at the centre, its spacing at 5 pixels a millimetre.
    pic.WidthMm = 0;
    pic.WoverR = 0.3;
    paint();
    const auto points = slatChords();
    EXPECT_EQ(std::make_tuple(points[0].x1, points[13].x2), std::make_tuple(408, 408));
    EXPECT_EQ(points[14].y1, 167 + 100);
}

// ---- Insect screen ----

TEST(ScreenExaminer, QuarterMillimetreWiresAtOneAndAHalfMillimetrePitchHaveRadiusSeven) {
    RecordingCanvas c(700, 615); // yT = 92, yB = 492: 400 pixels, a drawn pitch of 80
    ScreenPicture pic;
    pic.WireMm = 0.25;
    pic.PitchMm = 1.5;
    PaintScreenExaminer(c, pic, Colours);
    const auto wires = c.circles();
    ASSERT_EQ(wires.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(std::make_tuple(wires[i].x1, wires[i].y1, wires[i].radius),
                  std::make_tuple(350, 92 + 80 * i, 7));
        EXPECT_EQ(wires[i].fill, Black);
    }
    // Geometry: the diameter arrows end on the wire's outline, the pitch arrow
    // runs between the centres of wires 2 and 3.
    const auto tips = ShaftTips(c.linesIn(Black));
    const std::vector<std::pair<int, int>> expected = {
        {357, 332}, {343, 332}, {420, 172}, {420, 252}};
    EXPECT_EQ(tips, expected);
}

TEST(ScreenExaminer, SolarRowsPassBetweenTheWiresAndStopAtTheirFaces) {
    RecordingCanvas c(700, 615);
    ScreenPicture pic{0.25, 1.5, ScreenView::Solar};
    PaintScreenExaminer(c, pic, Colours);
    const auto beams = c.linesIn(SolarBeamColour);
    ASSERT_EQ(beams.size(), (2u + 4 + 4 * 10) * 3);
    // Row 1 between wires 1 and 2 both ways; row 2's fan from the back.
    EXPECT_EQ(std::make_tuple(beams[0].x1, beams[0].y1, beams[0].x2),
              std::make_tuple(490, 132, 210));
    EXPECT_EQ(std::make_tuple(beams[3].x1, beams[3].x2), std::make_tuple(210, 490));
    EXPECT_EQ(std::make_tuple(beams[9].x1, beams[9].y1, beams[9].x2),
              std::make_tuple(357, 212, 389));
    EXPECT_TRUE(c.linesIn(Black).empty());
}

TEST(ScreenExaminer, NoPitchDrawsTouchingWiresAndNoDiameterPoints) {
    EXPECT_EQ(WireRadius(80, 0.25, 0), 40);
    EXPECT_EQ(WireRadius(80, 0, 0), 0);
    EXPECT_EQ(WireRadius(80, 0, 1.5), 0);
    RecordingCanvas c(700, 615);
    for (ScreenView v : {ScreenView::Solar, ScreenView::Geometry, ScreenView::Longwave}) {
        c.clear();
        PaintScreenExaminer(c, ScreenPicture{1e300, 1e-300, v}, Colours);
        EXPECT_EQ(c.circles()[0].radius, 700 + 615);
    }
}

// ---- Roller blind and drape ----

TEST(RollerExaminer, HalfCentimetreRollIsTwentyFourPixelsInRadiusOnTheFabricTop) {
    RecordingCanvas c(713, 604); // x0 = 356, R(0.1 H) = 60
    PaintRollerExaminer(c, RollerPicture{0.1, 0.005}, Colours);
    ASSERT_EQ(c.circles().size(), 1u);
    const Primitive roll = c.circles()[0];
    EXPECT_EQ(std::make_tuple(roll.x1, roll.y1, roll.radius), std::make_tuple(356 + 24, 60, 24));
    EXPECT_EQ(roll.fill, Face);
    EXPECT_EQ(roll.pen, (Pen{Black, 2, LineStyle::Solid}));
    // The fabric: pitch R((513 - 60) / 15) = 30, gap 3.
    const auto dashes = c.linesIn(Black);
    ASSERT_EQ(dashes.size(), 15u);
    EXPECT_EQ(std::make_tuple(dashes[0].x1, dashes[0].y1, dashes[0].y2),
              std::make_tuple(356, 60, 86));
    EXPECT_EQ(dashes[0].pen.width, 2);
    PaintRollerExaminer(c, RollerPicture{0.1, 0}, Colours);
    EXPECT_EQ(c.circles()[1].radius, 0);
}

TEST(FabricExaminers, BeamRowsStandAtTheirHeights) {
    struct Case {
        bool roller;
        std::vector<int> ys;
    };
    for (const Case& k :
         {Case{true, {150, 210, 300, 390, 450}}, Case{false, {90, 180, 270, 390, 450}}}) {
        RecordingCanvas c(700, 600); // xL = 210, x0 = 350, xR = 490
        if (k.roller)
            PaintRollerExaminer(c, RollerPicture{0.1, 0.005}, Colours);
        else
            PaintDrapeExaminer(c, DrapePicture{0.1}, Colours);
        const auto beams = c.linesIn(SolarBeamColour);
        // Row order: beam, fan, beam, fan, two beams, beam, fan, beam, fan.
        ASSERT_EQ(beams.size(), (6u + 4 * 10) * 3);
        const std::vector<std::tuple<int, int, int>> shafts = {
            {210, 490, k.ys[0]}, {350, 397, k.ys[0]}, {490, 210, k.ys[1]}, {350, 303, k.ys[1]},
            {210, 490, k.ys[2]}, {490, 210, k.ys[2]}, {210, 348, k.ys[3]}, {348, 302, k.ys[3]},
            {490, 352, k.ys[4]}, {352, 398, k.ys[4]}};
        std::vector<std::tuple<int, int, int>> got;
        size_t i = 0;
        for (int row = 0; row < 5; ++row) {
            const int parts = row == 2 ? 2 : 1;
            for (int a = 0; a < parts; ++a, i += 3)
                got.emplace_back(beams[i].x1, beams[i].x2, beams[i].y1);
            if (row != 2) {
                got.emplace_back(beams[i].x1, beams[i].x2, beams[i].y1);
                i += 30;
            }
        }
        EXPECT_EQ(got, shafts) << (k.roller ? "roller" : "drape");
        EXPECT_EQ(c.linesIn(Black)[0].pen.width, k.roller ? 2 : 3);
    }
}

// ---- By record ----

TEST(ExaminerByRecord, PaintsEachKindInEachOfItsViewsAndRefusesOthers) {
    ScrapLayer scrap;
    scrap.Type = "glz";
    scrap.Thickness = "0.003";
    scrap.TauLW = "0";
    scrap.EmisfLW = scrap.EmisbLW = "0.84";
    RecordingCanvas c(818, 500);
    EXPECT_TRUE(PaintExaminerPicture(c, scrap, "", Colours));
    EXPECT_EQ(c.items()[1].x2 - c.items()[1].x1, 15);
    EXPECT_FALSE(c.linesIn(SolarBeamColour).empty());
    c.clear();
    EXPECT_TRUE(PaintExaminerPicture(c, scrap, "longwave", Colours));
    EXPECT_FALSE(c.linesIn(LongwaveRed).empty());
    c.clear();
    EXPECT_FALSE(PaintExaminerPicture(c, scrap, "geometry", Colours));
    EXPECT_TRUE(c.items().empty());
    scrap.Type = "DRP";
    EXPECT_FALSE(PaintExaminerPicture(c, scrap, "solar", Colours));
    EXPECT_TRUE(PaintExaminerPicture(c, scrap, "", Colours));
    scrap.Type = "XYZ";
    EXPECT_FALSE(PaintExaminerPicture(c, scrap, "", Colours));

    EXPECT_EQ(ExaminerViewNames(LayerKind::VenetianBlind),
              (std::vector<std::string>{"solar", "longwave", "geometry"}));
    EXPECT_EQ(ExaminerViewNames(LayerKind::InsectScreen),
              (std::vector<std::string>{"solar", "geometry", "longwave"}));
    EXPECT_TRUE(ExaminerViewNames(LayerKind::RollerBlind).empty());
    EXPECT_EQ(ExaminerPictureSize(LayerKind::Glazing).width, 824);
    EXPECT_EQ(ExaminerPictureSize(LayerKind::VenetianBlind).height, 669);
}

} // namespace
} // namespace zid

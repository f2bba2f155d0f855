/*
 * Checks the pure geometry of the main window with exact pixel values. LayoutMainWindow turns a
 * client size into button places, the frame, the drawing band, the centre line and the sun.
 * MinimumClientSize gives the smallest client that fits given caption sizes. ComputeLayerPositions
 * turns a layer system's widths in metres into whole-pixel pane edges around CentreX. Beyond the
 * 1000 x 700 reference case, the tests pin rounding rules and check that empty or absurd input
 * still yields finite whole numbers.
 */
#include "model/defaults.h"
#include "view/layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zid {
namespace {

TEST(LayoutMainWindow, PlacesButtonsFrameBandAndSun) {
    // At 1000 wide the button is 80 and its column 96, so the buttons stand at 1000 - 80 - 8 = 912
    // and the frame's right edge at 1000 - 96 = 904.
    const MainGeometry g = LayoutMainWindow(1000, 700);
    EXPECT_EQ(g.ButtonWidth, 80);
    EXPECT_EQ(g.ButtonColumnWidth, 96);
    // 48 is 0.6 x 80, just as 52.8 in the next test is 0.6 x 88.
    EXPECT_DOUBLE_EQ(g.ButtonHeight, 48.0);
    for (const ButtonPlace& b : g.Buttons) {
        EXPECT_EQ(b.Left, 912);
        EXPECT_EQ(b.Width, 80);
    }
    EXPECT_DOUBLE_EQ(g.button(MainButton::About).Top, 8);
    // Exit ends on the 12-pixel bottom margin: 700 - 12 - 48 = 640. Each button above stands 47
    // higher, so Setup is at 640 - 4 x 47 = 452.
    EXPECT_DOUBLE_EQ(g.button(MainButton::Exit).Top, 640);
    EXPECT_DOUBLE_EQ(g.button(MainButton::New).Top, 593);
    EXPECT_DOUBLE_EQ(g.button(MainButton::Save).Top, 546);
    EXPECT_DOUBLE_EQ(g.button(MainButton::LoadSystemFile).Top, 499);
    EXPECT_DOUBLE_EQ(g.button(MainButton::Setup).Top, 452);
    EXPECT_EQ(g.FrameLeft, 8);
    EXPECT_EQ(g.FrameTop, 8);
    EXPECT_EQ(g.FrameRight, 904);
    EXPECT_EQ(g.FrameBottom, 688);
    EXPECT_EQ(g.BandTop, 144);
    EXPECT_EQ(g.BandBottom, 518);
    EXPECT_EQ(g.CentreX, 456);
    // The sun's values fit BandTop + 8 = 152: centre 152 / 2 = 76, and radius 152 / 6 = 25.3
    // rounded to 25.
    EXPECT_EQ(g.SunCentre, 76);
    EXPECT_EQ(g.SunRadius, 25);
}

TEST(LayoutMainWindow, ButtonHeightIsNotRounded) {
    const MainGeometry g = LayoutMainWindow(1100, 700); // ButtonWidth 88
    EXPECT_EQ(g.ButtonWidth, 88);
    EXPECT_DOUBLE_EQ(g.ButtonHeight, 52.8);
    // Tops keep the fraction: buttons 52.8 high step upwards by 51.8, one pixel less than their
    // height.
    EXPECT_DOUBLE_EQ(g.button(MainButton::Exit).Top, 700 - 12 - 52.8);
    EXPECT_DOUBLE_EQ(g.button(MainButton::Setup).Top, 700 - 12 - 52.8 - 4 * 51.8);
}

TEST(LayoutMainWindow, ColumnButtonsOverlapByOnePixel) {
    // Setup down to Exit: each button's top stands H - 1 above the next
    // one's, so neighbours share one pixel row; Exit ends on the bottom
    // margin.
    for (int width : {640, 1000, 1100, 1919}) {
        const MainGeometry g = LayoutMainWindow(width, 700);
        const MainButton column[] = {MainButton::Setup, MainButton::LoadSystemFile,
                                     MainButton::Save, MainButton::New, MainButton::Exit};
        for (int k = 0; k + 1 < 5; ++k) {
            const ButtonPlace& upper = g.button(column[k]);
            const ButtonPlace& lower = g.button(column[k + 1]);
            // A difference of -1 between the lower top and the upper bottom means one shared pixel
            // row; the tolerance absorbs fractional heights.
            EXPECT_NEAR(lower.Top - (upper.Top + upper.Height), -1.0, 1e-9) << width << " " << k;
        }
        EXPECT_NEAR(g.button(MainButton::Exit).Top + g.ButtonHeight, 700 - 12, 1e-9) << width;
    }
}

TEST(MinimumClientSize, CaptionsFitTheColumnStandsClearAndTheSunLeavesRoom) {
    // The zero-size caption checks that the minimum size still leaves room for the column and the
    // sun when no caption needs room.
    for (auto [captionWidth, captionHeight] :
         {std::pair{40, 18}, std::pair{60, 22}, std::pair{100, 30}, std::pair{0, 0}}) {
        const ClientSize s = MinimumClientSize(captionWidth, captionHeight);
        const MainGeometry g = LayoutMainWindow(s.Width, s.Height);
        EXPECT_GE(g.ButtonWidth, captionWidth + 2 * ButtonPadding) << captionWidth;
        EXPECT_GE(g.ButtonHeight, captionHeight + 2 * ButtonPadding) << captionHeight;
        // About, a button's height free, then Setup.
        EXPECT_GE(g.button(MainButton::Setup).Top,
                  g.button(MainButton::About).Top + 2 * g.ButtonHeight)
            << captionWidth;
        // The sun's right side must stay left of CentreX - 28, where a new two-layer system's
        // first pane begins (428 at CentreX 456).
        EXPECT_LT(g.SunCentre + 2 * g.SunRadius, g.CentreX - 28) << captionWidth;
        // One pixel narrower, the widest caption no longer fits.
        if (captionWidth >= 60) {
            // Only the two widest captions are asserted to set the width exactly; for the smaller
            // ones the test checks only that they fit.
            EXPECT_LT(LayoutMainWindow(s.Width - 1, s.Height).ButtonWidth,
                      captionWidth + 2 * ButtonPadding);
        }
    }
}

TEST(LayoutMainWindow, CentreRoundsHalvesToEven) {
    // 456.5 and 457.5 are exact halves; rounding half up would give 457 and 458, while half to
    // even gives 456 and 458.
    EXPECT_EQ(LayoutMainWindow(1001, 700).CentreX, 456); // 456.5
    EXPECT_EQ(LayoutMainWindow(1003, 700).CentreX, 458); // 457.5
}

TEST(LayoutMainWindow, EmptyClientAreaGivesFiniteGeometry) {
    // At zero size the fixed margins go negative instead of failing: FrameRight is 0 - 16, and the
    // sun radius is (4 + 8) / 6 = 2.
    const MainGeometry g = LayoutMainWindow(0, 0);
    EXPECT_EQ(g.ButtonWidth, 0);
    EXPECT_EQ(g.FrameRight, -16);
    EXPECT_EQ(g.BandTop, 4);
    EXPECT_EQ(g.SunRadius, 2);
}

// Builds the default system of two layers and the one gap between them, indexed from 1.
LayerSystem NewTwoLayer() {
    LayerSystem sys;
    sys.LayerCount = 2;
    SetDefaultLayer(sys, 1);
    SetDefaultLayer(sys, 2);
    SetDefaultGap(sys, 1);
    return sys;
}

TEST(ComputeLayerPositions, NewTwoLayerSystemIs56PixelsWide) {
    const LayerSystem sys = NewTwoLayer();
    MainWindowMarks marks;
    ComputeLayerPositions(sys, LayoutMainWindow(1000, 700), marks);
    // The default system is 9 + 38.1 + 9 = 56.1 pixels wide, so it starts half of that left of
    // CentreX: 456 - 28.05 rounds to 428.
    EXPECT_EQ(marks.LayerLeftX[1], 428); // R(456 - 28.05)
    EXPECT_EQ(marks.LayerRightX[1], 437);
    EXPECT_EQ(marks.LayerLeftX[2], 475); // 38 for the gap, from 38.1
    EXPECT_EQ(marks.LayerRightX[2], 484);
    EXPECT_EQ(marks.LayerRightX[2] - marks.LayerLeftX[1], 56);
}

TEST(ComputeLayerPositions, RoundingErrorsAddUpFromLeftToRight) {
    // Every layer and gap is 1.2 pixels: each edge is one pixel beyond the
    // previous rounded edge, not the nearest pixel to the exact position.
    LayerSystem sys;
    // 0.0004 m is 1.2 pixels at the scale of the 0.01 m = 30 pixel case below, so the system is 6
    // pixels wide and starts at 456 - 3 = 453. Exact edges would be 453, 454.2, 455.4, 456.6,
    // 457.8 and 459, giving RightX[2] = 457 and RightX[3] = 459 if rounded one by one.
    sys.LayerCount = 3;
    for (int j = 1; j <= 3; ++j) {
        SetDefaultLayer(sys, j);
        sys.Layers[j].Thickness = 0.0004;
    }
    for (int i = 1; i <= 2; ++i) {
        SetDefaultGap(sys, i);
        sys.Gaps[i].Spacing = 0.0004;
    }
    MainWindowMarks marks;
    ComputeLayerPositions(sys, LayoutMainWindow(1000, 700), marks);
    EXPECT_EQ(marks.LayerLeftX[1], 453);
    EXPECT_EQ(marks.LayerRightX[1], 454);
    EXPECT_EQ(marks.LayerLeftX[2], 455);
    EXPECT_EQ(marks.LayerRightX[2], 456);
    EXPECT_EQ(marks.LayerLeftX[3], 457);
    EXPECT_EQ(marks.LayerRightX[3], 458);
}

TEST(ComputeLayerPositions, WidthFollowsTheLayerKind) {
    // Each layer kind takes its width from a different field. The type strings are mixed in case,
    // and every one is still recognised.
    struct Case {
        const char* type;
        double Layer::*field;
    };
    const Case cases[] = {{"glz", &Layer::Thickness},
                          {"VBD", &Layer::SlatWidth},
                          {"DRP", &Layer::Drapet},
                          {"rld", &Layer::Rollt},
                          {"BUG", &Layer::Wired}};
    for (const Case& c : cases) {
        LayerSystem sys;
        sys.LayerCount = 1;
        sys.Layers[1].Type = c.type;
        sys.Layers[1].*(c.field) = 0.01; // 30 pixels
        MainWindowMarks marks;
        ComputeLayerPositions(sys, LayoutMainWindow(1000, 700), marks);
        // 30 pixels centred on 456 gives 441..471.
        EXPECT_EQ(marks.LayerLeftX[1], 441) << c.type;
        EXPECT_EQ(marks.LayerRightX[1], 471) << c.type;
    }
}

TEST(ComputeLayerPositions, ThinLayerHasNoWidthAndWideSystemIsNotScaled) {
    LayerSystem sys = NewTwoLayer();
    // 0.3 pixels rounds to no width, and the system is placed unscaled, running off both sides of
    // the window.
    sys.Layers[1].Thickness = 0.0001; // 0.3 pixels
    sys.Gaps[1].Spacing = 1.0;        // 3000 pixels, wider than the window
    MainWindowMarks marks;
    ComputeLayerPositions(sys, LayoutMainWindow(1000, 700), marks);
    EXPECT_EQ(marks.LayerLeftX[1], marks.LayerRightX[1]);
    EXPECT_EQ(marks.LayerLeftX[2] - marks.LayerRightX[1], 3000);
    EXPECT_LT(marks.LayerLeftX[1], 0);
    EXPECT_GT(marks.LayerRightX[2], 1000);
}

TEST(ComputeLayerPositions, AbsurdSizesStayWithinWholePixels) {
    LayerSystem sys = NewTwoLayer();
    // Even with a 1e300 gap and a NaN thickness, every edge must come out as an integer within a
    // billion pixels of zero.
    sys.Gaps[1].Spacing = 1e300;
    sys.Layers[2].Thickness = std::numeric_limits<double>::quiet_NaN();
    MainWindowMarks marks;
    ComputeLayerPositions(sys, LayoutMainWindow(1000, 700), marks);
    for (int j = 1; j <= 2; ++j) {
        EXPECT_LE(std::abs(marks.LayerLeftX[j]), 1000000000);
        EXPECT_LE(std::abs(marks.LayerRightX[j]), 1000000000);
    }
}

} // namespace
} // namespace zid

#include "view/layout.h"

#include "view/canvas.h"

#include <algorithm>
#include <cmath>

namespace zid {

MainGeometry LayoutMainWindow(int clientWidth, int clientHeight) {
    MainGeometry g;
    const int sw = std::max(clientWidth, 0);
    const int sh = std::max(clientHeight, 0);
    g.ClientWidth = sw;
    g.ClientHeight = sh;

    g.ButtonWidth = R(0.08 * sw);
    g.ButtonColumnWidth = g.ButtonWidth + 2 * g.SideMargin;
    const double h = 0.6 * g.ButtonWidth;
    g.ButtonHeight = h;
    const int left = sw - g.ButtonWidth - g.SideMargin;
    const double exitTop = sh - g.BottomMargin - h;
    // From the bottom up: New at Exit's top minus (H - 1), Save minus
    // (2H - 2) and so on, so each button shares its bottom pixel row with the
    // top of the one below.
    const MainButton column[] = {MainButton::Exit, MainButton::New, MainButton::Save,
                                 MainButton::LoadSystemFile, MainButton::Setup};
    for (int k = 0; k < 5; ++k)
        g.Buttons[static_cast<int>(column[k])] = {left, exitTop - k * (h - 1), g.ButtonWidth, h};
    g.Buttons[static_cast<int>(MainButton::About)] = {left, double(g.TopMargin), g.ButtonWidth, h};

    g.FrameLeft = g.SideMargin;
    g.FrameTop = g.TopMargin;
    g.FrameRight = R(sw - g.ButtonColumnWidth);
    g.FrameBottom = R(sh - g.BottomMargin);
    const double frameHeight = g.FrameBottom - g.FrameTop;
    g.BandTop = R(g.FrameTop + 0.2 * frameHeight);
    g.BandBottom = R(g.FrameTop + 0.75 * frameHeight);
    g.CentreX = R((g.FrameRight + g.FrameLeft) / 2.0);
    g.SunCentre = R((g.FrameTop + g.BandTop) / 2.0);
    g.SunRadius = R((g.FrameTop + g.BandTop) / 6.0);
    return g;
}

ClientSize MinimumClientSize(int captionWidth, int captionHeight) {
    const int wideEnough = std::max(captionWidth, 0) + 2 * ButtonPadding;
    const double highEnough = std::max(captionHeight, 0) + 2.0 * ButtonPadding;
    // A new two-layer system is 56 pixels wide, centred on CentreX.
    constexpr int halfNewSystem = 28;
    ClientSize s;
    for (s.Width = 100; s.Width < 100000; ++s.Width) {
        const MainGeometry g = LayoutMainWindow(s.Width, 1000);
        if (g.ButtonWidth >= wideEnough && g.ButtonHeight >= highEnough)
            break;
    }
    const MainGeometry g = LayoutMainWindow(s.Width, 1000);
    const double h = g.ButtonHeight;
    // About, one button's height free, then the five buttons of the column
    // (sharing a pixel row each), between the margins.
    s.Height = static_cast<int>(std::ceil(g.TopMargin + 2 * h + 5 * h - 4 + g.BottomMargin));
    // The sun (with its rays, twice its radius) left of the system.
    auto sunClear = [&] {
        const MainGeometry t = LayoutMainWindow(s.Width, s.Height);
        return t.SunCentre + 2 * t.SunRadius < t.CentreX - halfNewSystem;
    };
    while (!sunClear())
        ++s.Width;
    return s;
}

void ComputeLayerPositions(const LayerSystem& sys, const MainGeometry& geo,
                           MainWindowMarks& marks) {
    const int n = std::clamp(sys.LayerCount, 0, MaxLayers);
    if (n == 0)
        return;
    double total = 0;
    for (int j = 1; j <= n; ++j)
        total += LayerWidth(sys.Layers[j]);
    for (int i = 1; i <= n - 1; ++i)
        total += sys.Gaps[i].Spacing;

    marks.LayerLeftX[1] = R(geo.CentreX - total * PixelsPerMetre / 2);
    marks.LayerRightX[1] = R(marks.LayerLeftX[1] + LayerWidth(sys.Layers[1]) * PixelsPerMetre);
    for (int j = 2; j <= n; ++j) {
        marks.LayerLeftX[j] =
            R(marks.LayerRightX[j - 1] + sys.Gaps[j - 1].Spacing * PixelsPerMetre);
        marks.LayerRightX[j] = R(marks.LayerLeftX[j] + LayerWidth(sys.Layers[j]) * PixelsPerMetre);
    }
}

} // namespace zid

// The glazing examiner's picture: the pane in cross-section with its coated
// faces marked, and either the solar beams or the longwave emission.
#include "view/examiners.h"
#include "view/schematic.h"

#include <algorithm>
#include <cmath>

namespace zid {

namespace {

// A pane wider than this covers the whole picture whatever its width; the
// limit keeps every coordinate well inside the integer range.
constexpr int MaxPanePixels = 1000000;

} // namespace

void PaintGlazingExaminer(Canvas& canvas, const GlazingPicture& p, const ExaminerColours& colours) {
    const double W = canvas.width(), H = canvas.height();
    ClearExaminer(canvas, colours);

    // The pane at 5 pixels per millimetre. Its edges may lie on half pixels;
    // they are drawn at the pixel to their left, which keeps the width t.
    const int t = std::clamp(R(5000 * p.ThicknessMm / 1000), -MaxPanePixels, MaxPanePixels);
    const double yTop = 0.05 * H, yBot = 0.8 * H;
    const double xL = R(0.5 * W) - t / 2.0;
    const double xR = xL + t;
    const int left = static_cast<int>(std::floor(xL));
    const int right = static_cast<int>(std::floor(xR));
    const Rgb glass = GlassGreen;
    canvas.box(left, R(yTop), right, R(yBot), Pen{Rgb{0, 0, 0}, 1, LineStyle::Solid}, &glass);

    // Coated faces: a longwave reflectance above 0.3.
    const Pen dotted{DimensionBlue, 1, LineStyle::Dot};
    if (1 - p.TauLW - p.EmisfLW > 0.3)
        canvas.line(left - 2, R(yTop), left - 2, R(yBot), dotted);
    if (1 - p.TauLW - p.EmisbLW > 0.3)
        canvas.line(right + 2, R(yTop), right + 2, R(yBot), dotted);

    if (p.View == GlazingView::Solar) {
        const Pen beam{colours.SolarBeam, 3, LineStyle::Solid};
        const int a1x = R(xL / 2), a1y = R(0.35 * H);
        const int a2x = R(xL - 3), a2y = a1y;
        const int b3x = R(xR + 3), b3y = R(0.45 * H);
        const int b4x = R((b3x + W) / 2), b4y = b3y;
        const int a5x = R(0.75 * a1x + 0.25 * a2x), a5y = R(0.55 * H);
        const int b6x = R(0.75 * b4x + 0.25 * b3x), b6y = R(0.65 * H);
        const int t7x = a1x, t7y = R(0.25 * H);
        const int t8x = b4x, t8y = t7y;
        canvas.line(a1x, a1y, a2x, a2y, beam);
        canvas.line(b4x, b4y, b3x, b3y, beam);
        DrawArrow(canvas, a2x, a2y, a5x, a5y, 0.15, 0.35, beam);
        DrawArrow(canvas, b3x, b3y, b6x, b6y, 0.15, 0.35, beam);
        DrawArrow(canvas, t7x, t7y, t8x, t8y, 0.08, 0.35, beam);
        DrawArrow(canvas, t8x, t8y, t7x, t7y, 0.08, 0.35, beam);
    } else {
        const Pen red{LongwaveRed, 1, LineStyle::Solid};
        const int e1x = R(xR + 3), e1y = R(0.35 * H);
        DrawArrowFan(canvas, e1x, e1y, e1x + 50, e1y, 0.15, 0.5, red);
        const int e3x = R(xL - 3), e3y = R(0.35 * H);
        DrawArrowFan(canvas, e3x, e3y, e3x - 50, e3y, 0.15, 0.5, red);
        if (p.TauLW > 0.0001) {
            const int t1x = R(xL / 2), t1y = R(0.6 * H);
            const int t2x = R((W + xR + 3) / 2), t2y = t1y;
            DrawArrow(canvas, t1x, t1y, t2x, t2y, 0.08, 0.35, red);
            DrawArrow(canvas, t2x, t2y, t1x, t1y, 0.08, 0.35, red);
        }
    }
}

} // namespace zid

// The venetian blind examiner's picture: two slats with their dimensions, or
// one tilted slat with its solar beams or its longwave emission.
#include "view/examiners.h"
#include "view/schematic.h"

#include <algorithm>
#include <cmath>

namespace zid {

namespace {

constexpr int SlatChords = 14;

Pen Solid(Rgb colour, int width) {
    return Pen{colour, width, LineStyle::Solid};
}

// A point k chord lengths off the chord's midpoint along its normal: above
// the slat for k > 0 when the chord runs to the right, below it for k < 0.
Point Normal(int px, int py, int qx, int qy, double k) {
    const double mx = (px + qx) / 2.0, my = (py + qy) / 2.0;
    return {R(mx + k * (qy - py)), R(my - k * (qx - px))};
}

} // namespace

void DrawSlat(Canvas& canvas, double x1, double y1, double x2, double y2, double ratio,
              const SlatDecorations& show, Rgb colour, const ExaminerColours& colours) {
    const double H = canvas.height();
    // Below 0.001 the slat is nearly straight; beyond 2 no circle passes
    // through both ends with that radius, and a half circle is the limit.
    if (!(ratio >= 0.001))
        ratio = 0.001;
    ratio = std::min(ratio, 2.0);
    const double xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;
    const double length = std::hypot(x2 - x1, y2 - y1);
    const double rho = length / ratio;
    const double theta = ArcSin(ratio / 2);
    const double tanTheta = std::tan(theta);
    const double cx = xm + 0.5 * (y1 - y2) / tanTheta;
    const double cy = ym + 0.5 * (x2 - x1) / tanTheta;

    if (show.Centre) {
        const Rgb face = colours.ButtonFace;
        canvas.circle(R(cx), R(cy), 3, Solid(DimensionBlue, 1), &face);
        DrawArrow(canvas, R(cx), R(cy), R(x2), R(y2), 0.08, 0.2, Solid(DimensionBlue, 1));
    }

    // A chord straight up or down has no slope; it is taken as pointing along
    // its direction of travel.
    double phi = 0;
    if (x2 != x1)
        phi = std::atan((y2 - y1) / (x2 - x1));
    else if (y2 != y1)
        phi = std::atan2(y2 - y1, 0.0);
    const double aStart = phi - theta, aEnd = phi + theta;

    const Pen slat = Solid(colour, 2);
    const Pen solarBeam = Solid(colours.SolarBeam, 2), solarFan = Solid(colours.SolarBeam, 1);
    const Pen red = Solid(LongwaveRed, 1), blue = Solid(DimensionBlue, 1);
    int px = R(x1), py = R(y1);
    for (int n = 1; n <= SlatChords; ++n) {
        const double a = aStart + (aEnd - aStart) * n / SlatChords;
        const int qx = R(cx + rho * std::sin(a)), qy = R(cy - rho * std::cos(a));
        canvas.line(px, py, qx, qy, slat);

        const Point m{R((px + qx) / 2.0), R((py + qy) / 2.0)};
        const double midY = (py + qy) / 2.0;
        auto up = [&](double k) { return Normal(px, py, qx, qy, k); };
        auto down = [&](double k) { return Normal(px, py, qx, qy, -k); };
        if (show.Solar) {
            if (n == 3) {
                DrawArrow(canvas, m.x, R(0.75 * H), m.x, R(2 + midY), 0.12, 0.2, solarBeam);
                const Point d3 = down(3);
                DrawArrowFan(canvas, m.x, m.y, d3.x, d3.y, 0.1, 0.3, solarFan);
            } else if (n == 7 || n == 11) {
                DrawArrow(canvas, m.x, R(0.15 * H), m.x, R(midY - 2), 0.12, 0.2, solarBeam);
                const Point to = n == 7 ? up(3) : down(3);
                DrawArrowFan(canvas, m.x, m.y, to.x, to.y, 0.1, 0.3, solarFan);
            }
        }
        if (show.Longwave) {
            if (n == 3) {
                const Point d2 = down(2);
                DrawArrowFan(canvas, m.x, m.y, d2.x, d2.y, 0.1, 0.3, red);
            } else if (n == 7) {
                const Point u2 = up(2);
                DrawArrowFan(canvas, m.x, m.y, u2.x, u2.y, 0.1, 0.3, red);
            } else if (n == 11) {
                const Point u2 = up(2), d2 = down(2);
                DrawArrowFan(canvas, u2.x, u2.y, m.x, m.y, 0.1, 0.3, red);
                DrawArrowFan(canvas, m.x, m.y, d2.x, d2.y, 0.1, 0.3, red);
            }
        }
        if (show.Thickness && n == 1) {
            const Point u6 = up(6), d6 = down(6);
            DrawArrow(canvas, u6.x, u6.y, m.x, m.y, 0.2, 0.3, blue);
            DrawArrow(canvas, d6.x, d6.y, m.x, m.y, 0.2, 0.3, blue);
        }
        px = qx;
        py = qy;
    }
}

void PaintBlindExaminer(Canvas& canvas, const BlindPicture& p, const ExaminerColours& colours) {
    const double W = canvas.width(), H = canvas.height();
    const double ratio = p.WoverR < 0.001 ? 0.001 : p.WoverR;
    ClearExaminer(canvas, colours);

    switch (p.View) {
    case BlindView::Geometry: {
        const int xa = R(0.5 * W), yb = R(0.25 * H);
        const double half = (p.WidthMm / 1000) * 5000 / 2;
        int xl = R(xa - double(R(half))), xr = R(xa + double(R(half)));
        if (xr > R(0.7 * W)) {
            xr = R(0.61 * W);
            xl = R(0.39 * W);
        }
        DrawSlat(canvas, xl, yb, xr, yb, ratio, {}, Black, colours);

        // The spacing at the scale of the drawn width; a slat of no width has
        // no such scale and its spacing is drawn at 5 pixels per millimetre.
        const int n = p.WidthMm != 0 ? R((double(xr) - xl) * p.SpacingMm / p.WidthMm)
                                     : R(p.SpacingMm / 1000 * 5000);
        const int yn = R(double(yb) + n);
        SlatDecorations lower;
        lower.Centre = p.WoverR >= 0.001;
        lower.Thickness = true;
        DrawSlat(canvas, xl, yn, xr, yn, ratio, lower, Black, colours);

        const Pen blue = Solid(DimensionBlue, 1);
        const int xs = R(0.85 * xr + (1 - 0.85) * W);
        DrawArrow(canvas, xs, yb, xs, yn, 0.08, 0.2, blue);
        DrawArrow(canvas, xs, yn, xs, yb, 0.08, 0.2, blue);
        const int yw = R(0.15 * H);
        DrawArrow(canvas, xl, yw, xr, yw, 0.08, 0.2, blue);
        DrawArrow(canvas, xr, yw, xl, yw, 0.08, 0.2, blue);

        const int xc = R(0.9 * xl);
        const int yA = R((3.0 * yb + n) / 3);
        DrawArrow(canvas, xc, yA, xc, yb, 0.2, 0.2, blue);
        const int c = R((p.CrownMm / 1000) * 5000);
        DrawArrow(canvas, xc, R(double(yb) - c - (double(yA) - yb)), xc, R(double(yb) - c), 0.2,
                  0.2, blue);
        break;
    }
    case BlindView::Solar: {
        SlatDecorations solar;
        solar.Solar = true;
        DrawSlat(canvas, R(0.3 * W), R(0.55 * H), R(0.7 * W), R(0.35 * H), ratio, solar, Black,
                 colours);
        break;
    }
    case BlindView::Longwave: {
        SlatDecorations longwave;
        longwave.Longwave = true;
        DrawSlat(canvas, R(0.3 * W), R(0.6 * H), R(0.7 * W), R(0.3 * H), ratio, longwave, Black,
                 colours);
        break;
    }
    }
}

} // namespace zid

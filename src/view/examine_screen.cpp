// The insect screen examiner's picture: six wires in cross-section, one
// drawn pitch apart, with the wire diameter and pitch, the solar beams
// between and at the wires, or the wires' longwave emission.
#include "view/examiners.h"
#include "view/schematic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zid {

int WireRadius(int step, double wireMm, double pitchMm) {
    // Without a pitch the wires stand shoulder to shoulder (or are points,
    // if they have no diameter either).
    if (pitchMm == 0)
        return wireMm != 0 ? R(step / 2.0) : 0;
    const double r = step * (wireMm / pitchMm) / 2;
    return std::isnan(r) ? 0 : R(std::clamp(r, -1e9, 1e9));
}

void PaintScreenExaminer(Canvas& canvas, const ScreenPicture& p, const ExaminerColours& colours) {
    const double W = canvas.width(), H = canvas.height();
    ClearExaminer(canvas, colours);

    const int yT = R(0.15 * H), yB = R(0.8 * H), xc = R(0.5 * W);
    const int step = R((yB - yT) / 5.0);
    // A wire wider than the picture covers it whatever its size; a negative
    // diameter is drawn as a point.
    const int r =
        std::clamp(WireRadius(step, p.WireMm, p.PitchMm), 0, canvas.width() + canvas.height());
    constexpr Rgb black{0, 0, 0};
    const Pen outline{black, 1, LineStyle::Solid};
    std::array<int, 7> y{}; // wire centres 1..6
    for (int i = 1; i <= 6; ++i) {
        y[i] = yT + (i - 1) * step;
        canvas.circle(xc, y[i], r, outline, &black);
    }

    switch (p.View) {
    case ScreenView::Solar: {
        const Pen beam{colours.SolarBeam, 1, LineStyle::Solid};
        auto mid = [&](int i) { return R((y[i] + y[i + 1]) / 2.0); };
        const int xL = R(0.3 * W), xR = R(0.7 * W);
        const int xF = R(0.5 * W - r), xB = R(0.5 * W + r);
        const int fanF = R(xF - 0.4 * step), fanB = R(xB + 0.4 * step);
        int yr = mid(1);
        DrawArrow(canvas, xR, yr, xL, yr, 0.1, 0.2, beam);
        DrawArrow(canvas, xL, yr, xR, yr, 0.1, 0.2, beam);
        yr = mid(2);
        DrawArrow(canvas, xL, yr, xR, yr, 0.1, 0.2, beam);
        DrawArrowFan(canvas, xB, yr, fanB, yr, 0.1, 0.2, beam);
        yr = mid(3);
        DrawArrow(canvas, xR, yr, xL, yr, 0.1, 0.2, beam);
        DrawArrowFan(canvas, xF, yr, fanF, yr, 0.1, 0.2, beam);
        yr = mid(4);
        DrawArrow(canvas, xL, yr, xF, yr, 0.1, 0.2, beam);
        DrawArrowFan(canvas, xF, yr, fanF, yr, 0.1, 0.2, beam);
        yr = mid(5);
        DrawArrow(canvas, xR, yr, xB, yr, 0.1, 0.2, beam);
        DrawArrowFan(canvas, xB, yr, fanB, yr, 0.1, 0.2, beam);
        break;
    }
    case ScreenView::Geometry: {
        const Pen pen{black, 1, LineStyle::Solid};
        DrawArrow(canvas, R(0.65 * W), y[4], xc + r, y[4], 0.15, 0.2, pen);
        DrawArrow(canvas, R(0.35 * W), y[4], xc - r, y[4], 0.15, 0.2, pen);
        const int xg = R(0.6 * W);
        DrawArrow(canvas, xg, y[3], xg, y[2], 0.15, 0.2, pen);
        DrawArrow(canvas, xg, y[2], xg, y[3], 0.15, 0.2, pen);
        break;
    }
    case ScreenView::Longwave: {
        const Pen red{LongwaveRed, 1, LineStyle::Solid};
        DrawArrowFan(canvas, R(0.5 * W - r), y[2], R(0.5 * W - r - step / 2.0), y[2], 0.1, 0.2,
                     red);
        DrawArrowFan(canvas, R(0.5 * W + r), y[2], R(0.5 * W + r + step / 2.0), y[2], 0.1, 0.2,
                     red);
        break;
    }
    }
}

} // namespace zid

// The roller blind and drape examiners' pictures: the fabric as a dashed
// line whose gaps show its openness, with five rows of solar beams; the
// roller blind also shows its roll.
#include "view/examiners.h"
#include "view/schematic.h"

#include <algorithm>

namespace zid {

namespace {

struct RowHeights {
    double frontThrough, backThrough, beamBeam, frontReflection, backReflection;
};

void DrawBeamRows(Canvas& canvas, const RowHeights& rows, const ExaminerColours& colours) {
    const double W = canvas.width(), H = canvas.height();
    const Pen beam{colours.SolarBeam, 2, LineStyle::Solid};
    const int x0 = R(0.5 * W), xL = R(0.3 * W), xR = R(0.7 * W);

    int y = R(rows.frontThrough * H);
    DrawArrow(canvas, xL, y, xR, y, 0.12, 0.2, beam);
    DrawArrowFan(canvas, x0, y, R((2.0 * x0 + xR) / 3), y, 0.08, 0.3, beam);

    y = R(rows.backThrough * H);
    DrawArrow(canvas, xR, y, xL, y, 0.12, 0.2, beam);
    DrawArrowFan(canvas, x0, y, R((xL + 2.0 * x0) / 3), y, 0.08, 0.3, beam);

    y = R(rows.beamBeam * H);
    DrawArrow(canvas, xL, y, xR, y, 0.12, 0.2, beam);
    DrawArrow(canvas, xR, y, xL, y, 0.12, 0.2, beam);

    y = R(rows.frontReflection * H);
    const int xf = R(0.5 * W - 2);
    DrawArrow(canvas, xL, y, xf, y, 0.2, 0.2, beam);
    DrawArrowFan(canvas, xf, y, R((xL + 2.0 * xf) / 3), y, 0.08, 0.3, beam);

    y = R(rows.backReflection * H);
    const int xb = R(0.5 * W + 2);
    DrawArrow(canvas, xR, y, xb, y, 0.2, 0.2, beam);
    DrawArrowFan(canvas, xb, y, R((xR + 2.0 * xb) / 3), y, 0.08, 0.3, beam);
}

} // namespace

void PaintRollerExaminer(Canvas& canvas, const RollerPicture& p, const ExaminerColours& colours) {
    const double W = canvas.width(), H = canvas.height();
    ClearExaminer(canvas, colours);
    const int x0 = R(0.5 * W);
    DrawFabricLine(canvas, x0, R(0.1 * H), R(0.85 * H), p.TauSolBB, 2);

    // The roll, its left edge on the fabric's top end. A roll larger than the
    // picture is drawn no larger than one that already fills its side, and a
    // negative diameter as a point.
    const int rr = std::clamp(R(3000 * p.RollDiameter / 2), 0, canvas.width() + canvas.height());
    const Rgb face = colours.ButtonFace;
    canvas.circle(x0 + 3 * rr, R(0.1 * H), 3 * rr, Pen{Rgb{0, 0, 0}, 2, LineStyle::Solid}, &face);

    DrawBeamRows(canvas, {0.25, 0.35, 0.5, 0.65, 0.75}, colours);
}

void PaintDrapeExaminer(Canvas& canvas, const DrapePicture& p, const ExaminerColours& colours) {
    const double W = canvas.width(), H = canvas.height();
    ClearExaminer(canvas, colours);
    DrawFabricLine(canvas, R(0.5 * W), R(0.1 * H), R(0.85 * H), p.TauSolBB, 3);
    DrawBeamRows(canvas, {0.15, 0.3, 0.45, 0.65, 0.75}, colours);
}

} // namespace zid

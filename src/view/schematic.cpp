/*
 * Paints the main window's schematic. The background and frame come first, then the layer edges
 * are computed into marks, then each layer is drawn by its kind, then the gap highlights and
 * symbols, and the sun last. The marks carry both the computed edges and the highlight colours
 * that decide which layer or gap is shown picked. Curved venetian slats share one SlatArcShape, so
 * the arc's trigonometry is worked out once per blind, not once per slat.
 */
#include "view/schematic.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zid {

namespace {

// The counting loop in DrawVenetianBlind stops at this many slats, however small the pitch.
constexpr int MaxSlats = 1001;

// The segments a curved slat is drawn in.
constexpr int SlatSegments = 14;

// What the slats of one chord share: whether they are curved and, if so, the
// arc's angles as offsets from its centre. Built from the chord's run dx and
// rise dy and the curvature c, as DrawSlatArc takes them.
struct SlatArcShape {
    SlatArcShape(double dx, double dy, double c);
    // The slat from (x1, y1) to (x2, y2) (whose chord is dx, dy) as whole
    // pixels: 2 points when straight, SlatSegments + 1 when curved.
    int points(double x1, double y1, double x2, double y2, Point (&out)[SlatSegments + 1]) const;

    // When false, the other fields stay zero and points draws a straight chord.
    bool curved = false;
    // tan of half the arc's angle, used to place the arc's centre off the chord's midpoint.
    double tanTheta = 0;
    double rhoSin[SlatSegments] = {}; // rho * sin(phi) of the points after the first
    double rhoCos[SlatSegments] = {};
};

Pen SolidPen(Rgb colour, int width = 1) {
    return Pen{colour, width, LineStyle::Solid};
}

// A layer counts as picked exactly when its highlight colour is Green.
bool IsPicked(const SchematicView& v, int j) {
    return v.Marks.LayerHighlightColour[j] == Green;
}

} // namespace

// Arcsine through the arctangent: 0.5 gives atan(0.5 / sqrt(0.75)) = pi/6. Inputs at or beyond ±1
// give ±pi/2 without taking the root of a negative or dividing by zero, and NaN passes through.
double ArcSin(double x) {
    if (std::isnan(x))
        return x;
    if (x >= 1)
        return std::numbers::pi / 2;
    if (x <= -1)
        return -std::numbers::pi / 2;
    return std::atan(x / std::sqrt(1 - x * x));
}

void PaintMainWindow(Canvas& canvas, const LayerSystem& sys, MainWindowMarks& marks,
                     const MainGeometry& geo, const SchemeColours& colours) {
    DrawBackground(canvas, geo, colours);
    // Clamping keeps the 1-based indexing of Layers and the marks in range; a system with no
    // layers shows the background only, not even the sun.
    const int n = std::clamp(sys.LayerCount, 0, MaxLayers);
    if (n == 0)
        return;
    // The edges must be in marks before any layer or gap is drawn, since every drawing function
    // reads them from there.
    ComputeLayerPositions(sys, geo, marks);
    const SchematicView view{sys, marks, geo, colours};
    for (int j = 1; j <= n; ++j) {
        switch (LayerKindOf(sys.Layers[j].Type)) {
        case LayerKind::Glazing:
            DrawGlazing(canvas, view, j);
            break;
        case LayerKind::VenetianBlind:
            DrawVenetianBlind(canvas, view, j);
            break;
        case LayerKind::Drape:
            DrawDrape(canvas, view, j);
            break;
        case LayerKind::RollerBlind:
            DrawRollerBlind(canvas, view, j);
            break;
        case LayerKind::InsectScreen:
            DrawInsectScreen(canvas, view, j);
            break;
        case LayerKind::Unknown:
            break;
        }
    }
    // Only gaps whose highlight colour is Yellow get a box.
    for (int i = 1; i <= n - 1; ++i)
        if (marks.GapHighlightColour[i] == Yellow)
            DrawGapHighlight(canvas, view, i);
    if (sys.ShowGapSymbols)
        for (int i = 1; i <= n - 1; ++i)
            DrawGapSymbol(canvas, view, i);
    DrawSun(canvas, geo);
}

void DrawBackground(Canvas& canvas, const MainGeometry& geo, const SchemeColours& colours) {
    const Rgb bg = colours.WindowBackground;
    // The whole surface is filled first; the frame is then drawn 2 pixels wide in black and again
    // one pixel inside in the border colour.
    canvas.box(0, 0, canvas.width(), canvas.height(), SolidPen(bg), &bg);
    canvas.box(geo.FrameLeft, geo.FrameTop, geo.FrameRight, geo.FrameBottom, SolidPen(Black, 2),
               &bg);
    canvas.box(geo.FrameLeft + 1, geo.FrameTop + 1, geo.FrameRight - 1, geo.FrameBottom - 1,
               SolidPen(colours.ActiveBorder, 2), &bg);
}

void DrawGlazing(Canvas& canvas, const SchematicView& v, int j) {
    const Layer& layer = v.System.Layers[j];
    const int xL = v.Marks.LayerLeftX[j], xR = v.Marks.LayerRightX[j];
    const int t = v.Geometry.BandTop, b = v.Geometry.BandBottom;
    const Rgb bg = v.Colours.WindowBackground;

    canvas.box(xL, t, xR, b, SolidPen(v.Marks.LayerColour[j]), &bg);

    const Pen dotted{Black, 1, LineStyle::Dot};
    if (layer.RhofLW > 0.3)
        canvas.line(R(xL - 2.0), t, R(xL - 2.0), b, dotted);
    if (layer.RhobLW > 0.3)
        canvas.line(R(xR + 2.0), t, R(xR + 2.0), b, dotted);

    // A pane drawn with no width cannot hold the inner box, so a picked one shows as a green line.
    if (xL == xR && IsPicked(v, j))
        canvas.line(xL, t, xL, b, SolidPen(Green));
    // The inner box needs the edges more than 2 pixels apart: xL 10 and xR 12 give 11 < 11, and no
    // box.
    if (double(xL) + 1 < double(xR) - 1) {
        const Rgb fill = v.Marks.LayerHighlightColour[j];
        canvas.box(xL + 1, t + 1, xR - 1, b - 1, SolidPen(fill), &fill);
    }
}

void DrawVenetianBlind(Canvas& canvas, const SchematicView& v, int j) {
    const Layer& layer = v.System.Layers[j];
    const int xL = v.Marks.LayerLeftX[j], xR = v.Marks.LayerRightX[j];
    const int top = v.Geometry.BandTop, bottom = v.Geometry.BandBottom;
    const Rgb boxColour = IsPicked(v, j) ? Green : v.Colours.WindowBackground;
    canvas.box(xL, top, xR, bottom, SolidPen(boxColour), &boxColour);

    // A blind without a slat width has no slat pitch: it shows as its box.
    if (layer.SlatWidth == 0)
        return;
    // The pitch in pixels is the drawn width scaled by spacing over slat width: 30 pixels with
    // spacing 0.02 and width 0.025 give 24.
    const double pitch = (double(xR) - xL) * layer.SlatSpacing / layer.SlatWidth;
    if (!std::isfinite(pitch))
        return;

    const double w = double(xR) - xL;
    const double xc = R((double(xL) + xR) / 2);
    const double s = R(pitch);

    // Count the slats: n of them, the last t above the bottom of the band.
    int n = 1;
    double t = double(bottom) - top;
    double y = top;
    while (n < MaxSlats) {
        y += s;
        if (y >= bottom)
            break;
        ++n;
        t -= s;
    }

    // The chord runs along the diagonal of the w-by-t rectangle, scaled by w/diagonal so that it
    // is as long as the layer is wide: w 30 and t 4 give a diagonal of 30, f 1, hx 15 and hy 2.
    const double diagonal = R(std::sqrt(t * t + w * w));
    // A zero diagonal gives f 0, so every slat shrinks to a point.
    const double f = diagonal != 0 ? w / diagonal : 0.0;
    const double hx = R(w / 2 * f);
    const double hy = R(t / 2 * f);
    // Every slat has the same chord, so the arc's angles are worked out
    // once; the slats go to the canvas together.
    const SlatArcShape shape(2 * hx, -2 * hy, layer.SlatWoverR);
    std::vector<Segment> slats;
    slats.reserve(static_cast<std::size_t>(n) * (shape.curved ? SlatSegments : 1));
    Point points[SlatSegments + 1];
    for (int k = 1; k <= n; ++k) {
        // The first slat's centre is t/2 below the band's top; each next one is s further down.
        const double yc = R(top + (k - 1) * s + t / 2);
        const int count = shape.points(xc - hx, yc + hy, xc + hx, yc - hy, points);
        for (int i = 1; i < count; ++i)
            slats.push_back({points[i - 1].x, points[i - 1].y, points[i].x, points[i].y});
    }
    canvas.segments(slats, SolidPen(Black));
}

SlatArcShape::SlatArcShape(double dx, double dy, double c) {
    // A curvature of 0.1 or less is drawn straight; a larger one is capped at 2, where theta is
    // pi/2.
    curved = c > 0.1;
    if (!curved)
        return;
    c = std::min(c, 2.0);
    const double length = std::sqrt(dx * dx + dy * dy);
    // theta is half the angle the arc subtends, since the chord is 2·rho·sin(theta) with rho =
    // length / c.
    const double theta = ArcSin(c / 2);
    // The chord's direction; a chord running straight up or down (or
    // leftwards) has no slope to take the arctangent of.
    double alpha;
    if (dx > 0)
        alpha = std::atan(dy / dx);
    else if (dx == 0 && dy == 0)
        alpha = 0;
    else
        alpha = std::atan2(dy, dx);
    tanTheta = std::tan(theta);
    const double rho = length / c;
    for (int k = 2; k <= SlatSegments + 1; ++k) {
        // phi steps evenly from 2·theta/14 past alpha - theta up to alpha + theta, giving the 14
        // points after the chord's start.
        const double phi = alpha - theta + 2 * theta * (k - 1) / SlatSegments;
        rhoSin[k - 2] = rho * std::sin(phi);
        rhoCos[k - 2] = rho * std::cos(phi);
    }
}

int SlatArcShape::points(double x1, double y1, double x2, double y2,
                         Point (&out)[SlatSegments + 1]) const {
    out[0] = {R(x1), R(y1)};
    if (!curved) {
        out[1] = {R(x2), R(y2)};
        return 2;
    }
    // The centre lies on the chord's perpendicular bisector, half the chord divided by tan(theta)
    // from its midpoint.
    const double cx = (x1 + x2) / 2 + (y1 - y2) / (2 * tanTheta);
    const double cy = (y1 + y2) / 2 + (x2 - x1) / (2 * tanTheta);
    for (int k = 1; k <= SlatSegments; ++k)
        out[k] = {R(cx + rhoSin[k - 1]), R(cy - rhoCos[k - 1])};
    return SlatSegments + 1;
}

void DrawSlatArc(Canvas& canvas, double x1, double y1, double x2, double y2, double c,
                 const Pen& pen) {
    const SlatArcShape shape(x2 - x1, y2 - y1, c);
    Point points[SlatSegments + 1];
    const int count = shape.points(x1, y1, x2, y2, points);
    // A straight slat is one line; a curved one is a polyline through 15 points.
    if (count == 2)
        canvas.line(points[0].x, points[0].y, points[1].x, points[1].y, pen);
    else
        canvas.polyline(std::span<const Point>(points, count), pen);
}

void DrawDrape(Canvas& canvas, const SchematicView& v, int j) {
    const int xL = v.Marks.LayerLeftX[j], xR = v.Marks.LayerRightX[j];
    const int t = v.Geometry.BandTop, b = v.Geometry.BandBottom;
    const bool picked = IsPicked(v, j);
    const Rgb bg = v.Colours.WindowBackground;
    // Only an unpicked drape clears its box; a picked one is drawn straight over what is there, in
    // green.
    if (!picked)
        canvas.box(xL, t, xR, b, SolidPen(bg), &bg);
    const Pen pen = SolidPen(picked ? Green : DrapeColour);

    // Outline fractions of the band: a heading in the top 5%, a gathering strip to 10% of the
    // height and 10% of the width, then the fabric flaring to the full width at the bottom.
    const int y5 = R(t + 0.05 * (double(b) - t));
    const int y10 = R(t + 0.1 * (double(b) - t));
    const int x10 = R(xL + 0.1 * (double(xR) - xL));
    const int x35 = R(xL + 0.35 * (double(xR) - xL));

    auto outline = [&](const int(&pts)[5][2]) {
        for (int k = 0; k < 4; ++k)
            canvas.line(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1], pen);
    };
    const int heading[5][2] = {{xL, t}, {x35, t}, {x10, y5}, {xL, y5}, {xL, t}};
    const int gathering[5][2] = {{xL, y5}, {x10, y5}, {x10, y10}, {xL, y10}, {xL, y5}};
    const int fabric[5][2] = {{xL, y10}, {x10, y10}, {xR, b}, {xL, b}, {xL, y10}};
    outline(heading);
    outline(gathering);
    outline(fabric);
}

void DrawRollerBlind(Canvas& canvas, const SchematicView& v, int j) {
    const Layer& layer = v.System.Layers[j];
    const int xL = v.Marks.LayerLeftX[j];
    const int t = v.Geometry.BandTop, b = v.Geometry.BandBottom;
    // A roll cannot have a negative size.
    const int r = std::max(R(PixelsPerMetre * layer.RollDiameter / 2), 0);
    const Pen pen = SolidPen(IsPicked(v, j) ? Green : Black, 2);
    const Rgb bg = v.Colours.WindowBackground;
    canvas.circle(R(double(xL) + r), R(double(t) + r), r, pen, &bg);
    DrawFabricDashes(canvas, xL, R(double(t) + r), b, layer.TauSolBBroll, pen);
}

void DrawFabricDashes(Canvas& canvas, int x, int yA, int yB, double tau, const Pen& pen) {
    // The span is cut into 15 pitches of a pixels, each ending in a gap of a·tau. With 157 pixels
    // and tau 0.2, a is 10 and b is 2; only 150 pixels are covered, so a 16th dash is drawn and
    // cut off at yB.
    const double a = R(std::abs(double(yB) - yA) / 15);
    const double b = R(a * tau);
    for (int k = 1; k <= 16; ++k) {
        const double yk = yA + a * (k - 1);
        if (yk < yB)
            canvas.line(x, R(yk), x, R(std::min(yk + a - b, double(yB))), pen);
    }
}

void DrawInsectScreen(Canvas& canvas, const SchematicView& v, int j) {
    const int xL = v.Marks.LayerLeftX[j], xR = v.Marks.LayerRightX[j];
    const int t = v.Geometry.BandTop, b = v.Geometry.BandBottom;
    const Pen pen{IsPicked(v, j) ? Green : Black, 1, LineStyle::Dot};
    canvas.line(xL, t, xL, b, pen);
    canvas.line(xR, t, xR, b, pen);
}

void DrawGapHighlight(Canvas& canvas, const SchematicView& v, int i) {
    const Rgb colour = v.Marks.GapHighlightColour[i];
    // The box stands 3 pixels clear of each neighbouring layer edge.
    canvas.box(R(v.Marks.LayerRightX[i] + 3.0), v.Geometry.BandTop,
               R(v.Marks.LayerLeftX[i + 1] - 3.0), v.Geometry.BandBottom, SolidPen(colour),
               &colour);
}

void DrawGapSymbol(Canvas& canvas, const SchematicView& v, int i) {
    const Gap& gap = v.System.Gaps[i];
    const double x1 = v.Marks.LayerRightX[i], x2 = v.Marks.LayerLeftX[i + 1];
    const double t = v.Geometry.BandTop, b = v.Geometry.BandBottom;
    const int xm = R(0.5 * x1 + 0.5 * x2);
    const int ym = R(0.5 * t + 0.5 * b);
    switch (GapKindOf(gap.GapType)) {
    case GapKind::Normal: {
        // The line covers the middle half of the gap; it is solid when the first mole fraction is
        // at least 0.995, otherwise dotted.
        const LineStyle style = gap.MoleFraction[1] >= 0.995 ? LineStyle::Solid : LineStyle::Dot;
        canvas.line(R(0.75 * x1 + 0.25 * x2), ym, R(0.25 * x1 + 0.75 * x2), ym,
                    Pen{Green, 1, style});
        break;
    }
    case GapKind::VentedIndoor:
    case GapKind::VentedOutdoor: {
        const int ya = R(0.65 * t + 0.35 * b);
        const int yb = R(0.35 * t + 0.65 * b);
        DrawArrow(canvas, xm, ya, xm, yb, 0.1, 0.15, SolidPen(Green));
        DrawArrow(canvas, xm, yb, xm, ya, 0.1, 0.15, SolidPen(Green));
        break;
    }
    case GapKind::Evacuated:
    case GapKind::Stagnant: {
        // The radius is 15% of the gap's width, kept between 0 and 10: edges at 100 and 140 give
        // 126 - 120 = 6. An evacuated gap is hollow and a stagnant one filled green.
        const int radius = std::clamp(R(0.35 * x1 + 0.65 * x2) - xm, 0, 10);
        const Rgb fill =
            GapKindOf(gap.GapType) == GapKind::Stagnant ? Green : v.Colours.WindowBackground;
        canvas.circle(xm, ym, radius, SolidPen(Green), &fill);
        break;
    }
    case GapKind::Unknown:
        break;
    }
}

void DrawArrow(Canvas& canvas, int x1, int y1, int x2, int y2, double f, double w, const Pen& pen) {
    // The arrowhead's base lies the fraction f back from the tip; the perpendicular offsets are
    // scaled by w. From (0, 0) to (100, 0) with f 0.1 and w 0.2, the barbs end at (90, -2) and
    // (90, 2).
    const double bx = R((1 - f) * x2 + f * x1);
    const double by = R((1 - f) * y2 + f * y1);
    const double px = R((y2 - by) * w);
    const double py = R((bx - x2) * w);
    canvas.line(x1, y1, x2, y2, pen);
    canvas.line(x2, y2, R(bx + px), R(by + py), pen);
    canvas.line(x2, y2, R(bx - px), R(by - py), pen);
}

void DrawSun(Canvas& canvas, const MainGeometry& geo) {
    const int r = geo.SunRadius;
    // No sun is drawn unless its radius is above 10.
    if (!(r > 10))
        return;
    struct Ring {
        int dr;
        Rgb fill;
        LineStyle style;
    };
    // Nine red rings from r + 4 down to r - 4, drawn largest first so each smaller fill covers the
    // middle of the one before; the outer three are filled white and the rest yellow, dotted at
    // the extremes and solid at r.
    const Ring rings[] = {
        {4, White, LineStyle::Dot},    {3, White, LineStyle::Dot},    {2, White, LineStyle::Dash},
        {1, Yellow, LineStyle::Dash},  {0, Yellow, LineStyle::Solid}, {-1, Yellow, LineStyle::Dash},
        {-2, Yellow, LineStyle::Dash}, {-3, Yellow, LineStyle::Dot},  {-4, Yellow, LineStyle::Dot},
    };
    for (const Ring& ring : rings)
        canvas.circle(geo.SunCentre, geo.SunCentre, r + ring.dr, Pen{Red, 1, ring.style},
                      &ring.fill);
}

} // namespace zid

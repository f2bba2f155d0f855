// The cross-section of the system in the main window: the frame, each
// layer as a symbol of its kind true to scale in width, the picked layer or
// gap in its highlight colour, the gap-type symbols and the sun. Everything
// is drawn anew from the model onto a Canvas; nothing is kept between paints.
#pragma once

#include "model/model.h"
#include "view/canvas.h"
#include "view/layout.h"

namespace zid {

// The two colours the schematic takes from the user's desktop scheme.
struct SchemeColours {
    Rgb WindowBackground{240, 240, 240};
    Rgb ActiveBorder{180, 180, 180};
};

// What a layer or gap symbol draws from. The layer positions in Marks are
// those of the latest ComputeLayerPositions.
struct SchematicView {
    const LayerSystem& System;
    const MainWindowMarks& Marks;
    const MainGeometry& Geometry;
    SchemeColours Colours;
};

inline constexpr Rgb Black{0, 0, 0};
inline constexpr Rgb White{255, 255, 255};
inline constexpr Rgb Red{255, 0, 0};
inline constexpr Rgb Green{0, 255, 0};
inline constexpr Rgb Yellow{255, 255, 0};

// The whole main window: background and frame, then, while a system exists,
// the layer positions (written into marks), the layers, the picked gap, the
// gap symbols (if shown) and the sun.
void PaintMainWindow(Canvas& canvas, const LayerSystem& sys, MainWindowMarks& marks,
                     const MainGeometry& geo, const SchemeColours& colours);

// Clears the client area and draws the empty frame.
void DrawBackground(Canvas& canvas, const MainGeometry& geo, const SchemeColours& colours);

// Layer symbols; j is a layer slot in use.
void DrawGlazing(Canvas& canvas, const SchematicView& view, int j);
void DrawVenetianBlind(Canvas& canvas, const SchematicView& view, int j);
void DrawDrape(Canvas& canvas, const SchematicView& view, int j);
void DrawRollerBlind(Canvas& canvas, const SchematicView& view, int j);
void DrawInsectScreen(Canvas& canvas, const SchematicView& view, int j);

// Gap marks; i is a gap slot in use.
void DrawGapHighlight(Canvas& canvas, const SchematicView& view, int i);
void DrawGapSymbol(Canvas& canvas, const SchematicView& view, int i);

// The sun in the upper left corner, drawn only while SunRadius > 10.
void DrawSun(Canvas& canvas, const MainGeometry& geo);

// One slat from (x1, y1) to (x2, y2): straight unless the curvature c (slat
// width over radius) exceeds 0.1, else an arc of 14 segments bulging to the
// left of the direction of travel (upwards for a slat rising to the right).
// Curvatures beyond 2 are drawn as 2, a half circle.
void DrawSlatArc(Canvas& canvas, double x1, double y1, double x2, double y2, double c,
                 const Pen& pen);

// A vertical line from yA down to yB broken into dashes; the breaks, the
// fraction tau of each pitch, stand for the fabric's openness.
void DrawFabricDashes(Canvas& canvas, int x, int yA, int yB, double tau, const Pen& pen);

// An arrow from the tail (x1, y1) to the head (x2, y2); the head is f times
// as long as the arrow and each stroke reaches out w times the head's length
// to the side. Drawn with the given pen's colour, width and style.
void DrawArrow(Canvas& canvas, int x1, int y1, int x2, int y2, double f, double w, const Pen& pen);

// Inverse sine as atan(x / sqrt(1 - x^2)); beyond |x| < 1 it gives +-pi/2.
double ArcSin(double x);

} // namespace zid

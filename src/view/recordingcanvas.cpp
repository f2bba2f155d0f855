/*
 * Each drawing call builds one Primitive from its arguments and appends it to items_, so the list
 * keeps the order of drawing. The query methods then walk that list and return copies of the
 * matching primitives, in the same order; clear empties it between pictures.
 */
#include "view/recordingcanvas.h"

namespace zid {

void RecordingCanvas::line(int x1, int y1, int x2, int y2, const Pen& pen) {
    Primitive p;
    p.kind = Primitive::Kind::Line;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.pen = pen;
    items_.push_back(p);
}

void RecordingCanvas::box(int x1, int y1, int x2, int y2, const Pen& outline, const Rgb* fill) {
    Primitive p;
    p.kind = Primitive::Kind::Box;
    p.x1 = x1;
    p.y1 = y1;
    p.x2 = x2;
    p.y2 = y2;
    p.pen = outline;
    // Without a fill the optional stays empty, so an unfilled shape never compares equal to one
    // filled in any colour.
    if (fill)
        p.fill = *fill;
    items_.push_back(p);
}

// The centre goes into both point pairs, so x2, y2 hold the same values as x1, y1.
void RecordingCanvas::circle(int cx, int cy, int radius, const Pen& outline, const Rgb* fill) {
    Primitive p;
    p.kind = Primitive::Kind::Circle;
    p.x1 = cx;
    p.y1 = cy;
    p.x2 = cx;
    p.y2 = cy;
    p.radius = radius;
    p.pen = outline;
    if (fill)
        p.fill = *fill;
    items_.push_back(p);
}

// Text has no outline; its colour is kept in the pen's colour and the position in both point
// pairs.
void RecordingCanvas::text(int x, int y, const std::string& s, Rgb colour, double pointSize) {
    Primitive p;
    p.kind = Primitive::Kind::Text;
    p.x1 = p.x2 = x;
    p.y1 = p.y2 = y;
    p.pen.colour = colour;
    p.text = s;
    p.pointSize = pointSize;
    items_.push_back(p);
}

std::vector<Primitive> RecordingCanvas::of(Primitive::Kind kind) const {
    std::vector<Primitive> out;
    for (const Primitive& p : items_)
        if (p.kind == kind)
            out.push_back(p);
    return out;
}

std::vector<Primitive> RecordingCanvas::linesIn(Rgb colour) const {
    std::vector<Primitive> out;
    for (const Primitive& p : items_)
        if (p.kind == Primitive::Kind::Line && p.pen.colour == colour)
            out.push_back(p);
    return out;
}

} // namespace zid

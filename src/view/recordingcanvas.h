// A Canvas that keeps what was drawn, in order, so that a picture can be
// checked primitive by primitive, down to the pixel.
#pragma once

#include "view/canvas.h"

#include <optional>
#include <string>
#include <vector>

namespace zid {

struct Primitive {
    enum class Kind { Line, Box, Circle, Text };
    Kind kind = Kind::Line;
    // Line: from (x1, y1) to (x2, y2). Box: corners (x1, y1) and (x2, y2).
    // Circle: centre (x1, y1) and radius. Text: top left corner (x1, y1).
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int radius = 0;
    Pen pen;                 // outline, or the text colour
    std::optional<Rgb> fill; // boxes and circles
    std::string text;
    double pointSize = 0;

    friend bool operator==(const Primitive&, const Primitive&) = default;
};

class RecordingCanvas : public Canvas {
  public:
    RecordingCanvas(int width = 800, int height = 600) : w_(width), h_(height) {}

    int width() const override { return w_; }
    int height() const override { return h_; }
    void line(int x1, int y1, int x2, int y2, const Pen& pen) override;
    void box(int x1, int y1, int x2, int y2, const Pen& outline, const Rgb* fill) override;
    void circle(int cx, int cy, int radius, const Pen& outline, const Rgb* fill) override;
    void text(int x, int y, const std::string& s, Rgb colour, double pointSize) override;

    const std::vector<Primitive>& items() const { return items_; }
    void clear() { items_.clear(); }

    // The primitives of one kind, in drawing order.
    std::vector<Primitive> of(Primitive::Kind kind) const;
    std::vector<Primitive> lines() const { return of(Primitive::Kind::Line); }
    std::vector<Primitive> boxes() const { return of(Primitive::Kind::Box); }
    std::vector<Primitive> circles() const { return of(Primitive::Kind::Circle); }
    // Lines in the given colour.
    std::vector<Primitive> linesIn(Rgb colour) const;

  private:
    int w_, h_;
    std::vector<Primitive> items_;
};

} // namespace zid

#include "gui/qpaintercanvas.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace zid {

QPainterCanvas::QPainterCanvas(QPainter& painter, int width, int height)
    : p_(painter), w_(width), h_(height) {}

QPen ToQPen(const Pen& pen) {
    QPen qp(ToQColor(pen.colour));
    qp.setWidth(std::clamp(pen.width, 1, 3));
    switch (pen.style) {
    case LineStyle::Solid:
        qp.setStyle(Qt::SolidLine);
        break;
    case LineStyle::Dash:
        qp.setStyle(Qt::DashLine);
        break;
    case LineStyle::Dot:
        qp.setStyle(Qt::DotLine);
        break;
    }
    return qp;
}

void QPainterCanvas::setPen(const Pen& pen) {
    p_.setPen(ToQPen(pen));
}

void QPainterCanvas::line(int x1, int y1, int x2, int y2, const Pen& pen) {
    setPen(pen);
    p_.drawLine(x1, y1, x2, y2);
}

void QPainterCanvas::box(int x1, int y1, int x2, int y2, const Pen& outline, const Rgb* fill) {
    setPen(outline);
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    const int w = std::abs(x2 - x1), h = std::abs(y2 - y1);
    if (fill)
        p_.setBrush(ToQColor(*fill));
    else
        p_.setBrush(Qt::NoBrush);
    p_.drawRect(left, top, w, h);
    p_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::circle(int cx, int cy, int radius, const Pen& outline, const Rgb* fill) {
    setPen(outline);
    if (fill)
        p_.setBrush(ToQColor(*fill));
    else
        p_.setBrush(Qt::NoBrush);
    p_.drawEllipse(QPoint(cx, cy), radius, radius);
    p_.setBrush(Qt::NoBrush);
}

void QPainterCanvas::text(int x, int y, const std::string& s, Rgb colour, double pointSize) {
    QFont f = p_.font();
    f.setPointSizeF(pointSize > 0 ? pointSize : 9.75);
    p_.setFont(f);
    p_.setPen(ToQColor(colour));
    const QString t = QString::fromStdString(s);
    p_.drawText(QPoint(x, y + p_.fontMetrics().ascent()), t);
}

} // namespace zid

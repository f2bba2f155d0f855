// render: the main window's schematic of a system file as a PNG picture,
// painted with the editor's own drawing onto a QImage (no display needed).
#include "cli/cli.h"
#include "cli/files.h"
#include "cli/render.h"

#include "files/textfile.h"
#include "gui/qpaintercanvas.h"
#include "view/layout.h"
#include "view/schematic.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

namespace zid::cli {

namespace {

// The window background and active-border colours of the editor's main
// window under Qt's own style (Fusion), which it uses unless the desktop
// brings another: QPalette::Base and QPalette::Mid.
constexpr SchemeColours EditorColours{{255, 255, 255}, {184, 184, 184}};

} // namespace

int RenderPng(const RenderJob& job) {
    LayerSystem sys;
    std::string error;
    if (!LoadSystem(job.input, sys, error))
        return Fail(BadInput, "render: " + error);
    sys.ShowGapSymbols = job.gapSymbols;

    const SchemeColours colours = EditorColours;
    const MainGeometry geometry = LayoutMainWindow(job.width, job.height);
    MainWindowMarks marks;
    marks.reset(colours.WindowBackground);
    QImage image(job.width, job.height, QImage::Format_RGB32);
    if (image.isNull())
        return Fail(BadInput, "render: no memory for a picture of " + std::to_string(job.width) +
                                  "x" + std::to_string(job.height) + " pixels");
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter, job.width, job.height);
        PaintMainWindow(canvas, sys, marks, geometry, colours);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return Fail(BadInput, "render: the picture cannot be made into a PNG");
    if (!WriteTextAtomically(job.output, std::string(png.constData(), png.size()), error))
        return Fail(BadInput, "render: " + error);
    return Success;
}

} // namespace zid::cli

// render: the main window's schematic of a system file as a PNG picture,
// painted with the editor's own drawing onto a QImage (no display needed).
#include "cli/cli.h"
#include "cli/files.h"

#include "files/textfile.h"
#include "gui/qpaintercanvas.h"
#include "view/layout.h"
#include "view/schematic.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <charconv>

namespace zid::cli {

namespace {

constexpr int MaxSide = 16384;

// The window background and active-border colours of the editor's main
// window under Qt's own style (Fusion), which it uses unless the desktop
// brings another: QPalette::Window and QPalette::Mid.
constexpr SchemeColours EditorColours{{239, 239, 239}, {184, 184, 184}};

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    auto whole = [](const std::string& s, int& v) {
        if (s.empty() || s.size() > 6)
            return false;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        return res.ec == std::errc{} && res.ptr == s.data() + s.size();
    };
    return whole(text.substr(0, x), w) && whole(text.substr(x + 1), h);
}

} // namespace

int RunRender(const std::vector<std::string>& args) {
    const Arguments a = ParseArguments(args, {"--size"}, {"--no-gap-symbols"});
    if (!a.error.empty())
        return Usage("render", a.error);
    if (a.help) {
        PrintHelp(RenderHelp);
        return Success;
    }
    if (a.positional.size() != 2)
        return Usage("render", "give the system file to read and the PNG file to write");
    int width = 1280, height = 720;
    if (auto it = a.values.find("--size"); it != a.values.end()) {
        if (!ParseSize(it->second, width, height))
            return Usage("render",
                         "the size is WIDTHxHEIGHT in pixels, not \"" + it->second + "\"");
        if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
            return Usage("render", "width and height must lie between 1 and " +
                                       std::to_string(MaxSide) + " pixels");
    }

    LayerSystem sys;
    std::string error;
    if (!LoadSystem(a.positional[0], sys, error))
        return Fail(BadInput, "render: " + error);
    sys.ShowGapSymbols = !a.has("--no-gap-symbols");

    const SchemeColours colours = EditorColours;
    const MainGeometry geometry = LayoutMainWindow(width, height);
    MainWindowMarks marks;
    marks.reset(colours.WindowBackground);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return Fail(BadInput, "render: no memory for a picture of " + std::to_string(width) + "x" +
                                  std::to_string(height) + " pixels");
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter, width, height);
        PaintMainWindow(canvas, sys, marks, geometry, colours);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return Fail(BadInput, "render: the picture cannot be made into a PNG");
    if (!WriteTextAtomically(a.positional[1], std::string(png.constData(), png.size()), error))
        return Fail(BadInput, "render: " + error);
    return Success;
}

} // namespace zid::cli

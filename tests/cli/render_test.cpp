// zidodez-cli render: a PNG of the frame's size with the layers where the
// schematic puts them.
#include "cli/run.h"

#include "files/systemfile.h"
#include "gas/mixture.h"
#include "model/scrap.h"
#include "view/examiners.h"
#include "view/layout.h"
#include "view/recordingcanvas.h"

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <algorithm>

namespace zid::test {
namespace {

const std::string Data = ZIDODEZ_TEST_DATA "/cli/data/";
const QRgb Background = qRgb(255, 255, 255);

LayerSystem Loaded(const std::string& path) {
    LayerSystem fresh;
    InitGasTable(fresh);
    SystemFileResult r = LoadSystemFile(path, fresh);
    EXPECT_TRUE(r.ok) << r.error;
    return r.system;
}

bool AnyNonBackground(const QImage& image, int x1, int x2, int y1, int y2) {
    for (int x = x1; x <= x2; ++x)
        for (int y = y1; y <= y2; ++y)
            if (image.pixel(x, y) != Background)
                return true;
    return false;
}

TEST(Render, PaintsEveryLayerWhereTheSchematicPutsIt) {
    TempFolder tmp;
    const std::string png = tmp.path("five.png");
    CliRun r = RunCli({"render", Data + "five-kinds.ZEL", png});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
    QImage image(QString::fromStdString(png), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1280);
    EXPECT_EQ(image.height(), 720);

    const LayerSystem sys = Loaded(Data + "five-kinds.ZEL");
    const MainGeometry geo = LayoutMainWindow(1280, 720);
    MainWindowMarks marks;
    ComputeLayerPositions(sys, geo, marks);
    for (int j = 1; j <= sys.LayerCount; ++j)
        EXPECT_TRUE(AnyNonBackground(image, marks.LayerLeftX[j], marks.LayerRightX[j], geo.BandTop,
                                     geo.BandBottom))
            << "layer " << j;
    // The glazing is filled cyan inside its blue outline.
    const int mid = (geo.BandTop + geo.BandBottom) / 2;
    EXPECT_EQ(image.pixel((marks.LayerLeftX[1] + marks.LayerRightX[1]) / 2, mid),
              qRgb(0, 255, 255));
    EXPECT_EQ(image.pixel(marks.LayerLeftX[1], mid), qRgb(0, 0, 255));
    // Nothing stands in the frame beyond the system, below the band.
    EXPECT_FALSE(AnyNonBackground(image, marks.LayerRightX[5] + 5, geo.FrameRight - 5,
                                  geo.BandBottom + 5, geo.FrameBottom - 5));
    // The stagnant gap 3 shows its filled green circle at the band's middle.
    const int xm = (marks.LayerRightX[3] + marks.LayerLeftX[4]) / 2;
    EXPECT_EQ(image.pixel(xm, (geo.BandTop + geo.BandBottom) / 2), qRgb(0, 255, 0));
}

TEST(Render, SizeAndGapSymbolsFollowTheOptions) {
    TempFolder tmp;
    const std::string with = tmp.path("with.png"), without = tmp.path("without.png");
    ASSERT_EQ(RunCli({"render", Data + "five-kinds.ZEL", with, "--size", "640x360"}).status, 0);
    ASSERT_EQ(
        RunCli({"render", "--no-gap-symbols", Data + "five-kinds.ZEL", without, "--size=640x360"})
            .status,
        0);
    QImage a(QString::fromStdString(with)), b(QString::fromStdString(without));
    ASSERT_EQ(a.size(), QSize(640, 360));
    ASSERT_EQ(b.size(), QSize(640, 360));

    const LayerSystem sys = Loaded(Data + "five-kinds.ZEL");
    const MainGeometry geo = LayoutMainWindow(640, 360);
    MainWindowMarks marks;
    ComputeLayerPositions(sys, geo, marks);
    const int xm = (marks.LayerRightX[3] + marks.LayerLeftX[4]) / 2;
    const int ym = (geo.BandTop + geo.BandBottom) / 2;
    EXPECT_EQ(a.pixel(xm, ym), qRgb(0, 255, 0));
    EXPECT_EQ(b.pixel(xm, ym), Background);
}

TEST(Render, RefusesBadInputAndBadSizes) {
    TempFolder tmp;
    const std::string png = tmp.path("x.png");
    CliRun bad = RunCli({"render", Data + "broken.ZEL", png});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("line 4"), std::string::npos) << bad.err;
    EXPECT_FALSE(QImage(QString::fromStdString(png)).width() > 0);

    // The system file itself as the picture, also by another name.
    const std::string zel = tmp.path("five.ZEL");
    WriteFile(zel, ReadFile(Data + "five-kinds.ZEL"));
    for (const std::string& out : {zel, tmp.path("./five.ZEL")}) {
        CliRun same = RunCli({"render", zel, out});
        EXPECT_EQ(same.status, 2) << out;
        EXPECT_NE(same.err.find("would replace the system file"), std::string::npos) << same.err;
        EXPECT_EQ(ReadFile(zel), ReadFile(Data + "five-kinds.ZEL"));
    }

    for (const char* size : {"800", "0x10", "10x-5", "axb", "100000x100000", "20x20x20"}) {
        CliRun r = RunCli({"render", Data + "five-kinds.ZEL", png, "--size", size});
        EXPECT_EQ(r.status, 2) << size;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    }
}

// The layers of five-kinds.ZEL, each with its views (none: a single picture).
struct LayerViews {
    int layer;
    LayerKind kind;
    std::vector<std::string> views;
};
const std::vector<LayerViews> FiveKindsViews = {
    {1, LayerKind::Glazing, {"solar", "longwave"}},
    {2, LayerKind::Drape, {""}},
    {3, LayerKind::VenetianBlind, {"solar", "longwave", "geometry"}},
    {4, LayerKind::RollerBlind, {""}},
    {5, LayerKind::InsectScreen, {"solar", "geometry", "longwave"}},
};

std::vector<std::string> LayerArgs(const std::string& out, int layer, const std::string& view) {
    std::vector<std::string> args = {"render", Data + "five-kinds.ZEL", out, "--layer",
                                     std::to_string(layer)};
    if (!view.empty()) {
        args.push_back("--view");
        args.push_back(view);
    }
    return args;
}

// The lines of an SVG picture as "x1,y1 x2,y2", in order; empty when the
// file is no well-formed XML.
std::vector<std::string> SvgLines(const std::string& path, QString& viewBox) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    std::vector<std::string> lines;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("svg"))
            viewBox = xml.attributes().value("viewBox").toString();
        if (xml.name() == QLatin1String("polyline"))
            lines.push_back(xml.attributes().value("points").toString().trimmed().toStdString());
    }
    if (xml.hasError()) {
        ADD_FAILURE() << xml.errorString().toStdString();
        return {};
    }
    return lines;
}

TEST(RenderLayer, EveryKindAndViewAsPngAtTheExaminersSize) {
    TempFolder tmp;
    for (const LayerViews& lv : FiveKindsViews) {
        for (const std::string& view : lv.views) {
            const std::string png = tmp.path("layer.png");
            CliRun r = RunCli(LayerArgs(png, lv.layer, view));
            ASSERT_EQ(r.status, 0) << r.err;
            QImage image(QString::fromStdString(png), "PNG");
            const PictureSize size = ExaminerPictureSize(lv.kind);
            ASSERT_EQ(image.size(), QSize(size.width, size.height)) << lv.layer << view;
            // The button face, and the picture's own colour somewhere on it.
            EXPECT_EQ(image.pixel(1, 1), qRgb(239, 239, 239));
            const QRgb expected = view == "longwave"   ? qRgb(255, 0, 0)
                                  : view == "geometry" ? qRgb(0, 0, 0)
                                                       : qRgb(255, 255, 0);
            bool found = false;
            for (int y = 0; y < image.height() && !found; ++y)
                for (int x = 0; x < image.width() && !found; ++x)
                    found = image.pixel(x, y) == expected;
            EXPECT_TRUE(found) << "layer " << lv.layer << " " << view;
        }
    }
    // With --size the picture takes that size instead.
    const std::string png = tmp.path("sized.png");
    ASSERT_EQ(RunCli({"render", Data + "five-kinds.ZEL", png, "--layer", "1", "--size", "400x300"})
                  .status,
              0);
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(400, 300));
}

TEST(RenderLayer, EveryKindAndViewAsSvgHoldingThePicturesLines) {
    TempFolder tmp;
    LayerSystem sys = Loaded(Data + "five-kinds.ZEL");
    for (const LayerViews& lv : FiveKindsViews) {
        for (const std::string& view : lv.views) {
            const std::string svg = tmp.path("layer.svg");
            CliRun r = RunCli(LayerArgs(svg, lv.layer, view));
            ASSERT_EQ(r.status, 0) << r.err;
            QString viewBox;
            const std::vector<std::string> got = SvgLines(svg, viewBox);
            const PictureSize size = ExaminerPictureSize(lv.kind);
            EXPECT_EQ(viewBox.toStdString(),
                      "0 0 " + std::to_string(size.width) + " " + std::to_string(size.height));

            ScrapLayer scrap;
            LayerToScrap(sys.Layers[lv.layer], scrap);
            RecordingCanvas canvas(size.width, size.height);
            ASSERT_TRUE(PaintExaminerPicture(canvas, scrap, view, ExaminerColours{}));
            std::vector<std::string> expected;
            for (const Primitive& l : canvas.lines())
                expected.push_back(std::to_string(l.x1) + "," + std::to_string(l.y1) + " " +
                                   std::to_string(l.x2) + "," + std::to_string(l.y2));
            ASSERT_FALSE(expected.empty());
            EXPECT_EQ(got, expected) << "layer " << lv.layer << " " << view;
        }
    }
}

TEST(RenderLayer, SchematicAsSvgToo) {
    TempFolder tmp;
    const std::string svg = tmp.path("five.SVG");
    CliRun r = RunCli({"render", Data + "five-kinds.ZEL", svg, "--size", "640x360"});
    ASSERT_EQ(r.status, 0) << r.err;
    QString viewBox;
    const std::vector<std::string> lines = SvgLines(svg, viewBox);
    EXPECT_EQ(viewBox, "0 0 640 360");
    EXPECT_GT(lines.size(), 20u);
    EXPECT_EQ(ReadFile(svg).rfind("<?xml", 0), 0u);
}

TEST(RenderLayer, RefusesLayersAndViewsThatAreNotThere) {
    TempFolder tmp;
    const std::string png = tmp.path("x.png");
    struct Case {
        std::vector<std::string> extra;
        int status;
        const char* says;
    };
    for (const Case& k :
         {Case{{"--layer", "6"}, 1, "has 5 layers"}, Case{{"--layer", "0"}, 2, "from 1 to 8"},
          Case{{"--layer", "two"}, 2, "from 1 to 8"},
          Case{{"--layer", "1", "--view", "geometry"}, 2, "solar or longwave"},
          Case{{"--layer", "2", "--view", "solar"}, 2, "single picture"},
          Case{{"--view", "solar"}, 2, "give --layer too"}}) {
        std::vector<std::string> args = {"render", Data + "five-kinds.ZEL", png};
        args.insert(args.end(), k.extra.begin(), k.extra.end());
        CliRun r = RunCli(args);
        EXPECT_EQ(r.status, k.status) << CommandLine(args);
        EXPECT_NE(r.err.find(k.says), std::string::npos) << r.err;
        EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
        EXPECT_TRUE(QImage(QString::fromStdString(png)).isNull());
    }
}

} // namespace
} // namespace zid::test

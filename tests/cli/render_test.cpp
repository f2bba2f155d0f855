// zidodez-cli render: a PNG of the frame's size with the layers where the
// schematic puts them.
#include "cli/run.h"

#include "files/systemfile.h"
#include "gas/mixture.h"
#include "view/layout.h"

#include <QImage>
#include <gtest/gtest.h>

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

} // namespace
} // namespace zid::test

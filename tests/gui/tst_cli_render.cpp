// zidodez-cli render paints what the main window shows: the same system in a
// window of the same client size gives the same pixels left of the buttons.
#include "files/systemfile.h"
#include "gui/mainwindow.h"
#include "view/layout.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace zid;

namespace {

const QString FiveKinds = QStringLiteral(ZIDODEZ_TEST_DATA "/cli/data/five-kinds.ZEL");

QImage Rendered(const QTemporaryDir& dir, int w, int h, bool gapSymbols) {
    const QString png = dir.filePath(QString("cli-%1x%2-%3.png").arg(w).arg(h).arg(gapSymbols));
    QStringList args = {"render", FiveKinds, png, "--size", QString("%1x%2").arg(w).arg(h)};
    if (!gapSymbols)
        args << "--no-gap-symbols";
    QProcess cli;
    cli.start(ZIDODEZ_CLI, args);
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0) {
        qWarning() << cli.readAllStandardError();
        return {};
    }
    return QImage(png);
}

QImage Shown(const QTemporaryDir& dir, int w, int h, bool gapSymbols) {
    MainWindow window(dir.path());
    std::string error;
    if (!LoadSystemFileInto(FiveKinds.toStdString(), window.editor().System, error)) {
        qWarning() << QString::fromStdString(error);
        return {};
    }
    window.editor().System.ShowGapSymbols = gapSymbols;
    window.resize(w, h);
    QImage image(window.size(), QImage::Format_RGB32);
    window.render(&image);
    return image;
}

} // namespace

class TestCliRender : public QObject {
    Q_OBJECT
  private slots:
    void samePixelsAsTheMainWindow_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("gapSymbols");
        QTest::newRow("1280x720") << 1280 << 720 << true;
        QTest::newRow("900x450 without gap symbols") << 900 << 450 << false;
    }
    void samePixelsAsTheMainWindow() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, gapSymbols);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QImage cli = Rendered(dir, w, h, gapSymbols);
        const QImage shown = Shown(dir, w, h, gapSymbols);
        QCOMPARE(cli.size(), QSize(w, h));
        QCOMPARE(shown.size(), QSize(w, h));
        const int buttons = LayoutMainWindow(w, h).button(MainButton::About).Left;
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < buttons; ++x)
                if (cli.pixel(x, y) != shown.pixel(x, y) && differing++ < 5)
                    qWarning("differs at %d, %d", x, y);
        QCOMPARE(differing, 0);
    }
};

QTEST_MAIN(TestCliRender)
#include "tst_cli_render.moc"

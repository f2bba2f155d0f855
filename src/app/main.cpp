// Starts the editor: finds the program folder, checks for a display, runs
// start-up and shows the maximised main window.
#include "gui/interaction.h"
#include "gui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void PrintUsage() {
    std::printf("Usage: zidodez [--folder DIR]\n"
                "  --folder DIR  use DIR as the program folder (data folders and Settings.txt)\n"
                "                instead of the folder that holds the program\n");
}

bool HaveDisplay() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform)
        return true;
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

} // namespace

int main(int argc, char** argv) {
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            PrintUsage();
            return 0;
        }
        if (std::strcmp(argv[i], "--folder") == 0) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "zidodez: --folder needs a folder\n");
                return 2;
            }
            folder = argv[++i];
        } else if (std::strncmp(argv[i], "--folder=", 9) == 0) {
            folder = argv[i] + 9;
        }
    }
    if (!HaveDisplay()) {
        std::fprintf(stderr, "zidodez: no display found; run it under xvfb-run or with "
                             "QT_QPA_PLATFORM=offscreen\n");
        return 1;
    }

    QApplication app(argc, argv);
    QString programFolder = folder.empty() ? QCoreApplication::applicationDirPath()
                                           : QDir(QString::fromLocal8Bit(folder)).absolutePath();
    if (!QFileInfo(programFolder).isDir()) {
        std::fprintf(stderr, "zidodez: the program folder \"%s\" does not exist\n",
                     programFolder.toLocal8Bit().constData());
        return 1;
    }

    zid::MainWindow window(programFolder);
    // Fill the screen even where no window manager honours the maximised state.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    for (const QString& m : window.startupMessages())
        zid::UI().message(&window, "ZIDodez", m);
    return app.exec();
}

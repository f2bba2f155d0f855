// The least a Qt Widgets program does to show a window: an empty widget,
// maximised, painted once, then the program ends. The start-up benchmark
// times the editor against it. With --buttons the window also holds six
// push buttons with captions in a 12-point font, as the editor's does, which
// is what Qt needs before it can paint any text.
#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace {

class QuitAfterFirstPaint : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // exit, not quit: quit would close the window first.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool painted_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    if (argc > 1 && std::strcmp(argv[1], "--buttons") == 0) {
        QFont f = window.font();
        f.setPointSize(12);
        window.setFont(f);
        const char* captions[] = {"&About", "Se&tup", "&Load", "&Save", "&New", "E&xit"};
        int y = 8;
        for (const char* caption : captions) {
            auto* b = new QPushButton(caption, &window);
            b->setFont(f);
            b->setGeometry(8, y, 120, 40);
            y += 48;
        }
    }
    QuitAfterFirstPaint quitter;
    window.installEventFilter(&quitter);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.resize(screen->availableGeometry().size());
    window.showMaximized();
    return app.exec();
}

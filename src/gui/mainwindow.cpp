#include "gui/mainwindow.h"

#include "gui/interaction.h"
#include "gui/qpaintercanvas.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

namespace zid {

MainWindow::MainWindow(const QString& programFolder, QWidget* parent) : QWidget(parent) {
    setObjectName("frmZIDodezMain");
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
    setAutoFillBackground(false);

    const Rgb background = ToRgb(palette().color(QPalette::Window));
    for (const auto& m : StartUp(editor_, programFolder.toStdString(), background))
        startupMessages_ << QString::fromStdString(m);

    cmdAbout_ = addButton("cmdAbout", "&About");
    cmdSetup_ = addButton("cmdSetup", "Se&tup");
    cmdLoadSystemFile_ = addButton("cmdLoadSystemFile", "&Load");
    cmdSave_ = addButton("cmdSave", "&Save");
    cmdNew_ = addButton("cmdNew", "&New");
    cmdExit_ = addButton("cmdExit", "E&xit");
    connect(cmdAbout_, &QPushButton::clicked, this, &MainWindow::onAbout);
    connect(cmdSetup_, &QPushButton::clicked, this, &MainWindow::onSetup);
    connect(cmdLoadSystemFile_, &QPushButton::clicked, this, &MainWindow::onLoad);
    connect(cmdSave_, &QPushButton::clicked, this, &MainWindow::onSave);
    connect(cmdNew_, &QPushButton::clicked, this, &MainWindow::onNew);
    connect(cmdExit_, &QPushButton::clicked, this, &MainWindow::onExit);

    cmdSave_->setEnabled(false);
    setWindowTitle(QString::fromStdString(StartupCaption(editor_.System.SystemName)));
    layoutMainWindow();
}

QPushButton* MainWindow::addButton(const char* objectName, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setFont(font());
    return b;
}

void MainWindow::updateCaption() {
    setWindowTitle(QString::fromStdString(Caption(editor_.System.SystemName)));
}

void MainWindow::updateSaveButton() {
    cmdSave_->setEnabled(editor_.System.LayerCount > 0);
}

void MainWindow::layoutMainWindow() {
    const int sw = width(), sh = height();
    const int side = 8, bottom = 12, top = 8;
    const int bw = R(0.08 * sw);
    const double h = 0.6 * bw;
    const int left = sw - bw - side;
    const double exitTop = sh - bottom - h;
    QPushButton* column[] = {cmdExit_, cmdNew_, cmdSave_, cmdLoadSystemFile_, cmdSetup_};
    for (int k = 0; k < 5; ++k)
        column[k]->setGeometry(left, R(exitTop - k * (h - 1)), bw, R(h));
    cmdAbout_->setGeometry(left, top, bw, R(h));
}

void MainWindow::paintMainWindow() {
    update();
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void MainWindow::resizeEvent(QResizeEvent*) {
    layoutMainWindow();
    paintMainWindow();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing is never refused and asks nothing; only the preferences are kept.
    if (!shutDown_) {
        shutDown_ = true;
        const std::string error = ShutDown(editor_);
        if (!error.empty())
            UI().message(this, "ZIDodez",
                         QString::fromStdString(error + " Your preferences were not saved."));
    }
    event->accept();
}

void MainWindow::onExit() {
    close();
}

void MainWindow::onAbout() {}
void MainWindow::onSetup() {}
void MainWindow::onLoad() {}
void MainWindow::onSave() {}
void MainWindow::onNew() {}

} // namespace zid

// The main window from start to exit: caption, buttons, and the preferences
// file written when it closes.
#include "gui/mainwindow.h"
#include "support/scripted_interaction.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace zid;

class TestStartup : public QObject {
    Q_OBJECT
  private slots:
    void startsEmptyWithSixButtons();
    void exitWritesPreferences();
    void unwritablePreferencesAreReportedAndTheWindowStillCloses();
    void malformedPreferencesAreReported();
};

void TestStartup::startsEmptyWithSixButtons() {
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    MainWindow w(dir.path());
    QCOMPARE(w.windowTitle(), QString("ZIDodez_VB_07   ()"));
    QCOMPARE(w.objectName(), QString("frmZIDodezMain"));
    const std::pair<const char*, const char*> buttons[] = {
        {"cmdAbout", "&About"}, {"cmdSetup", "Se&tup"}, {"cmdLoadSystemFile", "&Load"},
        {"cmdSave", "&Save"},   {"cmdNew", "&New"},     {"cmdExit", "E&xit"}};
    for (auto [name, caption] : buttons) {
        auto* b = w.findChild<QPushButton*>(name);
        QVERIFY2(b, name);
        QCOMPARE(b->text(), QString(caption));
    }
    QVERIFY(!w.findChild<QPushButton*>("cmdSave")->isEnabled());
    QCOMPARE(w.editor().System.LayerCount, 0);
    QVERIFY(w.startupMessages().isEmpty());
    QVERIFY(QFile::exists(dir.filePath("Settings.txt")));
}

void TestStartup::exitWritesPreferences() {
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    {
        MainWindow w(dir.path());
        w.show();
        w.editor().System.ShowGapSymbols = false;
        w.findChild<QPushButton*>("cmdExit")->click();
        QVERIFY(!w.isVisible());
    }
    QFile f(dir.filePath("Settings.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    QVERIFY(text.contains("\r\nFalse  <- True = drawgap symbols"));
    QVERIFY(ui.messages.isEmpty());
}

void TestStartup::unwritablePreferencesAreReportedAndTheWindowStillCloses() {
    QTemporaryDir dir;
    test::ScriptedInteraction ui;
    MainWindow w(dir.path());
    w.show();
    QVERIFY(QFile::remove(dir.filePath("Settings.txt")));
    QVERIFY(QDir(dir.path()).mkdir("Settings.txt")); // cannot be replaced
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(ui.messages.size(), 1);
    QVERIFY(ui.messages[0].contains("not saved"));
}

void TestStartup::malformedPreferencesAreReported() {
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("Settings.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("Settings\r\nESP-r  <- format\r\n");
    }
    test::ScriptedInteraction ui;
    MainWindow w(dir.path());
    QCOMPARE(w.startupMessages().size(), 1);
    QVERIFY(w.startupMessages()[0].contains("line"));
    QCOMPARE(w.editor().System.OutputFormat, 1);
    QVERIFY(w.editor().System.ShowGapSymbols);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"

// Presses on the schematic at computed coordinates, with scripted dialogs,
// and the question about unsaved work.
#include "app/editor_new.h"
#include "files/textfile.h"
#include "gui/interaction.h"
#include "gui/mainwindow.h"
#include "model/defaults.h"
#include "support/scripted_interaction.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace zid;

namespace {

template <typename T> T* Child(QObject& parent, const char* name) {
    T* w = parent.findChild<T*>(name);
    if (!w)
        qFatal("no control %s in %s", name, qPrintable(parent.objectName()));
    return w;
}

void Click(QObject& parent, const char* name) {
    Child<QPushButton>(parent, name)->click();
}

} // namespace

class TestMouseEditing : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<test::ScriptedInteraction> script_;
    std::unique_ptr<MainWindow> window_;

    Editor& editor() { return window_->editor(); }
    LayerSystem& sys() { return window_->editor().System; }
    const MainGeometry& geo() { return window_->geometry(); }
    int mid() { return (geo().BandTop + geo().BandBottom) / 2; }
    int left(int j) { return editor().Marks.LayerLeftX[j]; }
    int right(int j) { return editor().Marks.LayerRightX[j]; }
    bool saveEnabled() { return Child<QPushButton>(*window_, "cmdSave")->isEnabled(); }

    // New with n layers through the New button.
    void makeNew(int n) {
        script_->steps.push_back([n](QDialog& d) {
            Child<QScrollBar>(d, "hsbSetN")->setValue(n);
            Click(d, "OKButton");
        });
        Click(*window_, "cmdNew");
        QCOMPARE(sys().LayerCount, n);
        script_->dialogs.clear();
    }

    void press(Qt::MouseButton button, int x, int y) {
        QTest::mouseClick(window_.get(), button, {}, QPoint(x, y));
    }

    // A left press on layer j that presses one button of the layer editor,
    // checking the green mark while it is open.
    void editLayer(int j, const char* button) {
        script_->steps.push_back([this, j, button](QDialog& d) {
            QCOMPARE(d.objectName(), QString("dlgEditLayer"));
            QCOMPARE(editor().Marks.LayerHighlightColour[j], PickedGreen);
            Click(d, button);
        });
        press(Qt::LeftButton, left(j), mid());
        QVERIFY(script_->steps.empty());
        QCOMPARE(editor().Marks.LayerHighlightColour[j], LayerCyan);
    }

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(QDir(dir_->path()).mkdir("ZELsystems"));
        script_ = std::make_unique<test::ScriptedInteraction>();
        window_ = std::make_unique<MainWindow>(dir_->path());
        window_->resize(1000, 700);
        window_->layoutMainWindow();
        makeNew(3);
    }

    void cleanup() {
        window_.reset();
        script_.reset();
        dir_.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable("left open: " + w->objectName()));
    }

    void pressOneBeyondTheRightEdgePicksTheLayer() {
        const LayerSystem before = sys();
        for (int j = 1; j <= 3; ++j) {
            script_->steps.push_back([this, j](QDialog& d) {
                QCOMPARE(editor().Marks.LayerHighlightColour[j], PickedGreen);
                Click(d, "CancelButton");
            });
            press(Qt::LeftButton, right(j) + 1, mid());
            QCOMPARE(script_->dialogs, QStringList{"dlgEditLayer"});
            QCOMPARE(editor().Layer.SetReset, std::string("glz_used"));
            script_->dialogs.clear();
        }
        QVERIFY(sys() == before);
        QVERIFY(script_->messages.isEmpty());
        QVERIFY(!editor().Changed);
    }

    void pressesOnTheBandEdgesDoNothing() {
        const LayerSystem before = sys();
        for (int y : {geo().BandTop, geo().BandBottom, geo().BandTop - 1, geo().BandBottom + 1}) {
            for (int x : {left(2), 0, geo().FrameRight - 1}) {
                press(Qt::LeftButton, x, y);
                press(Qt::RightButton, x, y);
            }
        }
        QVERIFY(script_->dialogs.isEmpty());
        QVERIFY(script_->messages.isEmpty());
        QVERIFY(sys() == before);
    }

    void sideMessagesOncePerPress() {
        press(Qt::LeftButton, left(1) - 2, mid());
        QCOMPARE(script_->messages, QStringList{"outdoor side clicked"});
        script_->messages.clear();
        press(Qt::RightButton, right(3) + 2, mid());
        QCOMPARE(script_->messages, QStringList{"indoor side clicked"});
        script_->messages.clear();
        press(Qt::LeftButton, geo().FrameLeft + 1, geo().BandTop + 1);
        QCOMPARE(script_->messages, QStringList{"outdoor side clicked"});
        QVERIFY(script_->dialogs.isEmpty());
    }

    void rightPressOnALayerChangesNothing() {
        const LayerSystem before = sys();
        press(Qt::RightButton, left(2), mid());
        press(Qt::MiddleButton, left(2), mid());
        QVERIFY(script_->dialogs.isEmpty());
        QVERIFY(script_->messages.isEmpty());
        QVERIFY(sys() == before);
        QCOMPARE(editor().Marks.LayerHighlightColour[2], LayerCyan);
        QVERIFY(!editor().Changed);
    }

    void removeLayersDownToNone() {
        editLayer(2, "cmdRemove");
        QCOMPARE(sys().LayerCount, 2);
        QCOMPARE(sys().Gaps[1].Spacing, 0.0127);
        QVERIFY(saveEnabled());
        QVERIFY(editor().Changed);
        // The positions are those of the redraw after the deletion.
        QCOMPARE(right(2) - left(1), 9 + 38 + 9);
        editLayer(2, "cmdRemove");
        editLayer(1, "cmdRemove");
        QCOMPARE(sys().LayerCount, 0);
        QVERIFY(!saveEnabled());
        QCOMPARE(window_->windowTitle(), QString("ZIDodez   (New 3-Layer System)"));
        // Further presses do nothing; nothing is left to save, so nothing is asked.
        script_->dialogs.clear();
        press(Qt::LeftButton, geo().CentreX, mid());
        QVERIFY(script_->dialogs.isEmpty());
        QVERIFY(script_->messages.isEmpty());
        QVERIFY(window_->close());
        QVERIFY(script_->saveQuestions.isEmpty());
    }

    void flipAsksAboutUnsavedWorkAtExit() {
        sys().Layers[1].EmisbLW = 0.1;
        editLayer(1, "cmdFlipLayer");
        QCOMPARE(sys().Layers[1].EmisfLW, 0.1);
        QVERIFY(editor().Changed);
        const QString settings = dir_->filePath("Settings.txt");
        QVERIFY(QFile::remove(settings));

        // Cancel keeps the window and writes nothing.
        script_->saveAnswers = {SaveChoice::Cancel};
        QVERIFY(!window_->close());
        QCOMPARE(script_->saveQuestions, QStringList{"Save the changes to New 3-Layer System?"});
        QVERIFY(!QFile::exists(settings));

        // Save, but the file name dialog is cancelled: still open.
        script_->saveQuestions.clear();
        script_->dialogs.clear();
        script_->saveAnswers = {SaveChoice::Save};
        script_->answers = {true};
        Click(*window_, "cmdExit");
        QCOMPARE(script_->saveQuestions.size(), 1);
        QCOMPARE(script_->dialogs, QStringList{"dlgGetOuputFilename"});
        QVERIFY(!QFile::exists(settings));
        QVERIFY(editor().Changed);

        // Discard closes, and the preferences are written.
        script_->saveAnswers = {SaveChoice::Discard};
        QVERIFY(window_->close());
        QVERIFY(QFile::exists(settings));
    }

    void noQuestionAfterASave() {
        editLayer(3, "cmdFlipLayer");
        QVERIFY(editor().Changed);
        sys().ConfirmOnSave = 0;
        script_->steps.push_back([](QDialog& d) {
            Child<QLineEdit>(d, "txtOutputFileName")->setText("flipped");
            Click(d, "OKButton");
        });
        Click(*window_, "cmdSave");
        QVERIFY(QFile::exists(dir_->filePath("ZELsystems/flipped.ZEL")));
        QVERIFY(!editor().Changed);
        QVERIFY(window_->close());
        QVERIFY(script_->saveQuestions.isEmpty());
    }

    void newAndLoadAskFirst() {
        editLayer(1, "cmdFlipLayer");
        const LayerSystem before = sys();
        script_->dialogs.clear();
        // Cancel: no dialog opens and nothing changes.
        script_->saveAnswers = {SaveChoice::Cancel, SaveChoice::Cancel};
        Click(*window_, "cmdNew");
        Click(*window_, "cmdLoadSystemFile");
        QCOMPARE(script_->saveQuestions.size(), 2);
        QVERIFY(script_->dialogs.isEmpty());
        QVERIFY(sys() == before);
        // Save runs the ordinary Save flow first, then New goes on.
        sys().ConfirmOnSave = 0;
        script_->saveAnswers = {SaveChoice::Save};
        script_->steps.push_back([](QDialog& d) {
            Child<QLineEdit>(d, "txtOutputFileName")->setText("kept");
            Click(d, "OKButton");
        });
        script_->steps.push_back([](QDialog& d) {
            Child<QScrollBar>(d, "hsbSetN")->setValue(1);
            Click(d, "OKButton");
        });
        Click(*window_, "cmdNew");
        QCOMPARE(script_->dialogs, (QStringList{"dlgGetOuputFilename", "dlgSpecifyN"}));
        QVERIFY(QFile::exists(dir_->filePath("ZELsystems/kept.ZEL")));
        QCOMPARE(sys().LayerCount, 1);
        QVERIFY(!editor().Changed);
        // Nothing unsaved: nothing asked.
        script_->saveQuestions.clear();
        script_->steps.push_back([](QDialog& d) { d.reject(); });
        Click(*window_, "cmdLoadSystemFile");
        QVERIFY(script_->saveQuestions.isEmpty());
    }

    void cancelledEditorIsNoChange() {
        script_->steps.push_back([](QDialog& d) { Click(d, "CancelButton"); });
        press(Qt::LeftButton, left(1), mid());
        QVERIFY(!editor().Changed);
        QVERIFY(window_->close());
        QVERIFY(script_->saveQuestions.isEmpty());
    }
};

QTEST_MAIN(TestMouseEditing)
#include "tst_mouseediting.moc"

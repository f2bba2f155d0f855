// Setup and About of the main window.
#include "app/editor_setup.h"
#include "files/gasfile.h"
#include "gui/dlggetgasfile.h"
#include "gui/dlgoutfileform.h"
#include "gui/dlgsetup.h"
#include "gui/dlgtypesystemname.h"
#include "gui/frmabout.h"
#include "gui/interaction.h"
#include "gui/mainwindow.h"

namespace zid {

void MainWindow::onSetup() {
    LayerSystem& sys = editor_.System;
    DlgSetup::Choice choice = DlgSetup::Choice::Cancel;
    {
        DlgSetup setup(sys, this);
        UI().exec(setup);
        choice = setup.choice();
    }
    // The setup dialog is gone; now the chosen setting does its work.
    switch (choice) {
    case DlgSetup::Choice::UDGas: {
        DlgGetGasFile dialog(sys, editor_.folder(GasFolderName), this);
        UI().exec(dialog);
        break;
    }
    case DlgSetup::Choice::SystemName: {
        DlgTypeSystemName dialog(sys, this);
        UI().exec(dialog);
        break;
    }
    case DlgSetup::Choice::GapSymbols:
        ToggleGapSymbols(sys);
        break;
    case DlgSetup::Choice::OutFileForm: {
        DlgOutFileForm dialog(sys, this);
        UI().exec(dialog);
        break;
    }
    case DlgSetup::Choice::Cancel:
        break;
    }
    // Whatever was chosen, Cancel included.
    updateCaption();
    paintMainWindow();
}

void MainWindow::onAbout() {
    FrmAbout about(this);
    UI().exec(about);
}

} // namespace zid

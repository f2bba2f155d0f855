#include "gui/interaction.h"

#include <QDialog>
#include <QMessageBox>

namespace zid {

namespace {

class QtInteraction : public Interaction {
  public:
    void message(QWidget* parent, const QString& title, const QString& text) override {
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
    }
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override {
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    }
    SaveChoice askSaveDiscardCancel(QWidget* parent, const QString& title,
                                    const QString& text) override {
        switch (QMessageBox::question(
            parent, title, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
            QMessageBox::Save)) {
        case QMessageBox::Save:
            return SaveChoice::Save;
        case QMessageBox::Discard:
            return SaveChoice::Discard;
        default:
            return SaveChoice::Cancel;
        }
    }
    int exec(QDialog& dialog) override { return dialog.exec(); }
};

QtInteraction realInteraction;
Interaction* current = &realInteraction;

} // namespace

Interaction& UI() {
    return *current;
}

void SetInteraction(Interaction* interaction) {
    current = interaction ? interaction : &realInteraction;
}

} // namespace zid

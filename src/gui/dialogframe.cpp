#include "gui/dialogframe.h"

#include <QDialog>
#include <QScrollBar>

namespace zid {

QFont PointFont(const QFont& base, double points) {
    QFont f = base;
    f.setPointSizeF(points);
    return f;
}

void SetFixedDialogFrame(QDialog& dialog, int widthTwips, int heightTwips) {
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog.setModal(true);
    dialog.setFixedSize(Px(widthTwips), Px(heightTwips));
}

void SetUpScrollBar(QScrollBar& bar) {
    // A QScrollBar inverts its keys by default (Left raises, as in a scrolled
    // document); these bars choose a value, so they read like a slider.
    bar.setInvertedControls(false);
    bar.setFocusPolicy(Qt::StrongFocus);
}

} // namespace zid

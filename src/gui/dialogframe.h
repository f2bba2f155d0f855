// What every dialog of the program shares: positions in twips, point-sized
// fonts, a fixed frame with a title bar and no title-bar buttons, and scroll
// bars that answer the keyboard the way a slider does.
#pragma once

#include <QFont>

class QDialog;
class QScrollBar;

namespace zid {

// Twips to pixels, 15 twips to a pixel at 96 dots per inch.
constexpr int Px(int twips) {
    return twips / 15;
}

QFont PointFont(const QFont& base, double points);

// A fixed-size modal dialog of the given client size in twips, with a title
// and no minimise, maximise or close box: it ends only through its buttons.
void SetFixedDialogFrame(QDialog& dialog, int widthTwips, int heightTwips);

// Right and Up raise the value, Left and Down lower it, Page Up and Page
// Down move by the large step, and Tab reaches the bar.
void SetUpScrollBar(QScrollBar& bar);

} // namespace zid

// Finding a dialog's controls by their object names in GUI tests.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QWidget>
#include <QtGlobal>

namespace zid::test {

// The named control of the given type; the test stops if there is none.
template <typename T> T* Child(QObject& parent, const char* name) {
    T* w = parent.findChild<T*>(name);
    if (!w)
        qFatal("no control %s in %s", name, qPrintable(parent.objectName()));
    return w;
}

// The text of the named text box.
inline QString Text(QObject& dialog, const char* name) {
    return Child<QLineEdit>(dialog, name)->text();
}

// Whether the named control is shown as the dialog would show it.
inline bool Shown(QObject& dialog, const char* name) {
    return !Child<QWidget>(dialog, name)->isHidden();
}

} // namespace zid::test

#include "gui/examinelayer.h"

namespace zid {

// No examiner dialogs are built yet: the press opens nothing.
void ExamineLayer(QWidget*, const ScrapLayer&) {}

} // namespace zid

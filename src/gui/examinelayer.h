// Opens the read-only examiner of a layer's kind for the layer in the record.
#pragma once

#include "model/scrap.h"

class QWidget;

namespace zid {

// Runs the examiner of the record's kind (by its upper-case Type) as a modal
// dialog; a record of no layer kind opens nothing. The record is only read.
void ExamineLayer(QWidget* parent, const ScrapLayer& scrap);

} // namespace zid

// Editing an existing system with the mouse, without a window: what a press
// on the schematic hit, which dialog it opens, the marks shown while that
// dialog is open, and what is done with the transfer record once it has
// closed (take a layer or gap back, delete a layer, insert one). The main
// window only translates its mouse events and opens the dialog named here;
// zidodez-cli edit runs the same steps with the dialogs' actions in between.
#pragma once

#include "app/editor.h"
#include "gas/mixture.h"
#include "view/layout.h"

#include <string>
#include <vector>

namespace zid {

inline constexpr const char* OutdoorSideMessage = "outdoor side clicked";
inline constexpr const char* IndoorSideMessage = "indoor side clicked";

enum class MouseButton { Left, Right, Other };

enum class HitKind { Nothing, Layer, Gap, Sides };

struct SchematicHit {
    HitKind Kind = HitKind::Nothing;
    int Index = 0; // the layer or gap number
    // For Sides: which of the two messages the press gives (each at most once).
    bool OutdoorSide = false;
    bool IndoorSide = false;
};

// Finds what a press at (x, y) hit, from the layer positions of the latest
// redraw: nothing outside the band (BandTop and BandBottom themselves
// included) or without a system; else the first layer within one pixel of
// its edges; else the first gap between two layers; else the sides.
SchematicHit HitTest(const LayerSystem& sys, const MainWindowMarks& marks, const MainGeometry& geo,
                     int x, int y);

enum class EditDialog {
    None,
    LayerEditor,   // dlgEditLayer on ScrapLayer
    LayerExaminer, // the examiner of the layer's kind, on ScrapLayer
    GapEditor,     // dlgEditGap on ScrapGap
    GapExaminer,   // dlgExamineGap on ScrapGap
};

struct PressPlan {
    SchematicHit Target;
    MouseButton Button = MouseButton::Left;
    EditDialog Dialog = EditDialog::None;
    // The side messages to show, in order, each once.
    std::vector<std::string> Messages;
    // A layer or gap is marked and Finish must be run to clear the mark.
    bool Marked = false;
};

// What the editing did to the system.
struct EditOutcome {
    bool Changed = false; // an accepted edit: the system differs from the last New, Load or Save
    // A problem for a message box (a mixture the gas physics cannot compute,
    // a record that cannot be taken back); empty normally.
    std::string Message;
};

// The first half of a press: hit-test, copy the layer or gap into its
// transfer record and mark it (green layer, yellow gap). The caller redraws,
// shows the side messages and opens the dialog named, then calls FinishPress.
PressPlan BeginPress(Editor& editor, const MainGeometry& geo, MouseButton button, int x, int y);

// The second half, after the dialog has closed: clear the mark and act on the
// record's SetReset word. The caller then redraws and updates the Save button.
EditOutcome FinishPress(Editor& editor, const PressPlan& press);

// The steps of the two halves for one layer or gap, for callers that know
// what they press (zidodez-cli edit).
void BeginLayerEdit(Editor& editor, int j);
EditOutcome FinishLayerEdit(Editor& editor, int j);
void BeginGapEdit(Editor& editor, int i);
EditOutcome FinishGapEdit(Editor& editor, int i);

// What the layer editor's Flip Glazing Layer does to the record: front and
// back reflectances and emissivities change places and the word becomes
// "glz". A record that is no glazing is left as it is; returns false then.
bool FlipScrapLayer(ScrapLayer& scrap);

// Deletes layer j: the layers above move down one slot through the record,
// the gap between the deleted layer's neighbours starts as a default gap,
// and the mixtures of the remaining gaps are computed again. The only layer
// leaves LayerCount 0. Returns the first mixture problem met.
MixtureStatus DeleteLayer(LayerSystem& sys, ScrapLayer& layerRecord, ScrapGap& gapRecord, int j);

// Inserts a clear glazing into gap i with a default gap on each side of it;
// the layers and gaps above move up one slot. Refused (false, nothing
// changed) with eight layers already or a gap not in use.
bool InsertLayer(LayerSystem& sys, ScrapLayer& layerRecord, ScrapGap& gapRecord, int i,
                 MixtureStatus& status);

// "Save the changes to <SystemName>?", asked before unsaved work is lost.
std::string SaveChangesQuestion(const std::string& systemName);
// Whether closing, New or Load should ask that question: an edit was
// accepted since the last New, Load or Save and a system is left to save.
bool HasUnsavedChanges(const Editor& editor);

} // namespace zid

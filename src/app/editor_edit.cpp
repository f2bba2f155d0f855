#include "app/editor_edit.h"

#include "model/defaults.h"

#include <algorithm>
#include <utility>

namespace zid {

namespace {

int CountInUse(const LayerSystem& sys) {
    return std::clamp(sys.LayerCount, 0, MaxLayers);
}

// Moves a layer from one slot to another through the record. A layer of no
// known kind cannot pass the record whole, so it is copied directly.
void MoveLayer(LayerSystem& sys, ScrapLayer& record, int from, int to) {
    LayerToScrap(sys, from, record);
    if (!ScrapToLayer(record, sys, to))
        sys.Layers[to] = sys.Layers[from];
}

void MoveGap(LayerSystem& sys, ScrapGap& record, int from, int to) {
    GapToScrap(sys, from, record);
    if (!ScrapToGap(record, sys, to))
        sys.Gaps[to] = sys.Gaps[from];
}

MixtureStatus ComputeMixtures(LayerSystem& sys, int first, int last) {
    MixtureStatus status = MixtureStatus::Ok;
    for (int k = first; k <= last; ++k) {
        const MixtureStatus s = ComputeGapMixture(sys, k);
        if (status == MixtureStatus::Ok)
            status = s;
    }
    return status;
}

bool IsTakenLayerWord(const std::string& word) {
    // Library OK ("glz" ... "bug") and a flip ("glz"): the layer changes.
    return word == "glz" || word == "vbd" || word == "drp" || word == "rld" || word == "bug";
}

EditOutcome WithMixtureStatus(MixtureStatus status) {
    EditOutcome out;
    out.Changed = true;
    out.Message = MixtureStatusText(status);
    return out;
}

} // namespace

SchematicHit HitTest(const LayerSystem& sys, const MainWindowMarks& marks, const MainGeometry& geo,
                     int x, int y) {
    SchematicHit hit;
    const int n = CountInUse(sys);
    if (n == 0 || !(geo.BandTop < y && y < geo.BandBottom))
        return hit;
    for (int j = 1; j <= n; ++j) {
        if (marks.LayerLeftX[j] - 1 <= x && x <= marks.LayerRightX[j] + 1) {
            hit.Kind = HitKind::Layer;
            hit.Index = j;
            return hit;
        }
    }
    for (int i = 1; i <= n - 1; ++i) {
        if (marks.LayerRightX[i] <= x && x <= marks.LayerLeftX[i + 1]) {
            hit.Kind = HitKind::Gap;
            hit.Index = i;
            return hit;
        }
    }
    hit.OutdoorSide = x <= marks.LayerLeftX[1];
    hit.IndoorSide = x >= marks.LayerRightX[n];
    if (hit.OutdoorSide || hit.IndoorSide)
        hit.Kind = HitKind::Sides;
    return hit;
}

void BeginLayerEdit(Editor& editor, int j) {
    LayerToScrap(editor.System, j, editor.Layer);
    editor.Marks.LayerHighlightColour[j] = PickedGreen;
}

EditOutcome FinishLayerEdit(Editor& editor, int j) {
    LayerSystem& sys = editor.System;
    editor.Marks.LayerHighlightColour[j] = LayerCyan;
    EditOutcome out;
    if (editor.Layer.SetReset == "Delete") {
        out = WithMixtureStatus(DeleteLayer(sys, editor.Layer, editor.GapRecord, j));
    } else {
        const bool taken = IsTakenLayerWord(editor.Layer.SetReset);
        const bool stored = ScrapToLayer(editor.Layer, sys, j);
        out.Changed = taken && stored;
        if (taken && !stored)
            out.Message = "The layer could not be taken back: a value in it is not a number. "
                          "The layer is unchanged.";
    }
    if (out.Changed)
        editor.Changed = true;
    return out;
}

void BeginGapEdit(Editor& editor, int i) {
    editor.Marks.GapHighlightColour[i] = PickedYellow;
    GapToScrap(editor.System, i, editor.GapRecord);
}

EditOutcome FinishGapEdit(Editor& editor, int i) {
    LayerSystem& sys = editor.System;
    ScrapGap& record = editor.GapRecord;
    EditOutcome out;
    if (record.SetReset == "Insert") {
        MixtureStatus status = MixtureStatus::Ok;
        if (InsertLayer(sys, editor.Layer, record, i, status))
            out = WithMixtureStatus(status);
        else
            out.Message = "A system holds at most 8 layers; no layer was inserted.";
    } else if (LowerCase(record.SetReset) == "set") {
        const Gap before = sys.Gaps[i];
        if (!ScrapToGap(record, sys, i)) {
            out.Message = "The gap could not be taken back: a value in it is not a number. "
                          "The gap is unchanged.";
        } else if (const MixtureStatus s = ComputeGapMixture(sys, i); s != MixtureStatus::Ok) {
            // Keep the gap as it was rather than a fill without usable values.
            sys.Gaps[i] = before;
            out.Message = MixtureStatusText(s) + " The gap is unchanged.";
        } else {
            out.Changed = true;
        }
        GapToScrap(sys, i, record);
    }
    if (i >= 1 && i <= MaxGaps)
        editor.Marks.GapHighlightColour[i] = editor.WindowBackground;
    if (out.Changed)
        editor.Changed = true;
    return out;
}

PressPlan BeginPress(Editor& editor, const MainGeometry& geo, MouseButton button, int x, int y) {
    PressPlan press;
    press.Button = button;
    press.Target = HitTest(editor.System, editor.Marks, geo, x, y);
    const int index = press.Target.Index;
    switch (press.Target.Kind) {
    case HitKind::Nothing:
        break;
    case HitKind::Sides:
        if (press.Target.OutdoorSide)
            press.Messages.push_back(OutdoorSideMessage);
        if (press.Target.IndoorSide)
            press.Messages.push_back(IndoorSideMessage);
        break;
    case HitKind::Layer:
        if (button == MouseButton::Left) {
            BeginLayerEdit(editor, index);
            press.Dialog = EditDialog::LayerEditor;
            press.Marked = true;
        } else if (button == MouseButton::Right &&
                   LayerKindOf(editor.System.Layers[index].Type) != LayerKind::Unknown) {
            BeginLayerEdit(editor, index);
            press.Dialog = EditDialog::LayerExaminer;
            press.Marked = true;
        }
        break;
    case HitKind::Gap:
        editor.Marks.GapHighlightColour[index] = PickedYellow;
        press.Marked = true;
        if (button == MouseButton::Left) {
            BeginGapEdit(editor, index);
            press.Dialog = EditDialog::GapEditor;
        } else if (button == MouseButton::Right) {
            BeginGapEdit(editor, index);
            press.Dialog = EditDialog::GapExaminer;
        }
        break;
    }
    return press;
}

EditOutcome FinishPress(Editor& editor, const PressPlan& press) {
    if (!press.Marked)
        return {};
    const int index = press.Target.Index;
    switch (press.Dialog) {
    case EditDialog::LayerEditor:
        return FinishLayerEdit(editor, index);
    case EditDialog::GapEditor:
        return FinishGapEdit(editor, index);
    case EditDialog::LayerExaminer:
        editor.Marks.LayerHighlightColour[index] = LayerCyan;
        return {};
    case EditDialog::GapExaminer:
    case EditDialog::None:
        if (press.Target.Kind == HitKind::Gap)
            editor.Marks.GapHighlightColour[index] = editor.WindowBackground;
        return {};
    }
    return {};
}

bool FlipScrapLayer(ScrapLayer& scrap) {
    if (LayerKindOf(scrap.Type) != LayerKind::Glazing)
        return false;
    std::swap(scrap.RhofSol, scrap.RhobSol);
    std::swap(scrap.RhofVis, scrap.RhobVis);
    std::swap(scrap.EmisfLW, scrap.EmisbLW);
    scrap.SetReset = "glz";
    return true;
}

MixtureStatus DeleteLayer(LayerSystem& sys, ScrapLayer& layerRecord, ScrapGap& gapRecord, int j) {
    const int n = CountInUse(sys);
    if (j < 1 || j > n)
        return MixtureStatus::Ok;
    if (n == 1) {
        sys.LayerCount = 0;
        layerRecord.SetReset = "gone";
        return MixtureStatus::Ok;
    }
    if (j < n) {
        for (int k = j; k <= n - 1; ++k)
            MoveLayer(sys, layerRecord, k + 1, k);
        if (n > 2 && j > 1)
            SetDefaultGap(sys, j - 1);
        for (int k = j; k <= n - 2; ++k)
            MoveGap(sys, gapRecord, k + 1, k);
    }
    sys.LayerCount = n - 1;
    layerRecord.SetReset = "gone";
    return ComputeMixtures(sys, 1, sys.LayerCount - 1);
}

bool InsertLayer(LayerSystem& sys, ScrapLayer& layerRecord, ScrapGap& gapRecord, int i,
                 MixtureStatus& status) {
    status = MixtureStatus::Ok;
    const int n = sys.LayerCount;
    if (n >= MaxLayers || n < 2 || i < 1 || i > n - 1)
        return false;
    for (int k = n; k >= i; --k)
        MoveLayer(sys, layerRecord, k, k + 1);
    for (int k = n - 1; k >= i + 1; --k)
        MoveGap(sys, gapRecord, k, k + 1);
    SetDefaultGap(sys, i);
    SetDefaultGap(sys, i + 1);
    SetDefaultLayer(sys, i + 1);
    sys.LayerCount = n + 1;
    status = ComputeMixtures(sys, i, n);
    return true;
}

std::string SaveChangesQuestion(const std::string& systemName) {
    return "Save the changes to " + systemName + "?";
}

bool HasUnsavedChanges(const Editor& editor) {
    return editor.Changed && editor.System.LayerCount > 0;
}

} // namespace zid

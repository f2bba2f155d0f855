#include "app/editor_setup.h"

namespace zid {

SetupButtons SetupButtonStates(const LayerSystem& sys) {
    SetupButtons b;
    b.UDGasEnabled = LowerCase(sys.UDGasName) == "none";
    b.SystemNameCaption = sys.SystemName.empty() ? NameSystemCaption : RenameSystemCaption;
    b.SystemNameEnabled = sys.LayerCount > 0;
    b.GapSymbolsCaption = sys.ShowGapSymbols ? DisableGapSymbolsCaption : EnableGapSymbolsCaption;
    return b;
}

void ToggleGapSymbols(LayerSystem& sys) {
    sys.ShowGapSymbols = !sys.ShowGapSymbols;
}

OutputFormatChoice OutputFormatChoiceOf(const LayerSystem& sys) {
    OutputFormatChoice c;
    c.EspR = sys.OutputFormat == 2; // any other value shows the Toolkit
    c.Confirm = sys.ConfirmOnSave == 1;
    return c;
}

void ApplyOutputFormatChoice(LayerSystem& sys, const OutputFormatChoice& choice) {
    sys.OutputFormat = choice.EspR ? 2 : 1;
    sys.ConfirmOnSave = choice.Confirm ? 1 : 0;
}

} // namespace zid

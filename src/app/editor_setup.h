// The setup dialog without its window: how its four setting buttons read and
// which respond, given the system as it stands, and the one setting that
// acts at once.
#pragma once

#include "model/model.h"

#include <string>

namespace zid {

inline constexpr const char* SelectUDGasCaption = "Select User Defined Gas";
inline constexpr const char* NameSystemCaption = "Name Glazing/Shading Layer System";
inline constexpr const char* RenameSystemCaption = "Rename Glazing/Shading Layer System";
inline constexpr const char* EnableGapSymbolsCaption = "Enable Gap Symbols";
inline constexpr const char* DisableGapSymbolsCaption = "Disable Gap Symbols";
inline constexpr const char* OutputFileFormatCaption = "Output File Format";

// The system name dialog takes at most this many characters.
inline constexpr int SystemNameMaxLength = 50;

struct SetupButtons {
    bool UDGasEnabled = true;      // cmdUDGas
    std::string SystemNameCaption; // cmdSetSystemName
    bool SystemNameEnabled = false;
    std::string GapSymbolsCaption; // cmdGapSymbols
};

// A user-defined gas can be chosen only while UDGasName is "none" (in any
// letter case); a name needs a system.
SetupButtons SetupButtonStates(const LayerSystem& sys);

// The gap symbols button: shown symbols are hidden and hidden ones shown.
void ToggleGapSymbols(LayerSystem& sys);

// The output format dialog's opening and its OK.
struct OutputFormatChoice {
    bool EspR = false;    // optESP_r selected, else optToolkit
    bool Confirm = false; // chkConfirmOnOutput
};
OutputFormatChoice OutputFormatChoiceOf(const LayerSystem& sys);
void ApplyOutputFormatChoice(LayerSystem& sys, const OutputFormatChoice& choice);

} // namespace zid

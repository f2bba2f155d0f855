// The gap editor without its window: what the dialog holds in its controls
// (thickness in tenths of a millimetre, six whole percents, the chosen type,
// which controls respond) and the rules that change it. The dialog shows
// this state; zidodez-cli edit drives it directly.
#pragma once

#include "model/model.h"
#include "model/scrap.h"

#include <array>
#include <string>

namespace zid {

inline constexpr int SpacingTenthsMin = 40;   // 4.0 mm
inline constexpr int SpacingTenthsMax = 1000; // 100.0 mm
inline constexpr int DescriptorLength = 40;
inline constexpr int DescriptorNameLength = 11;

struct GapEditorState {
    int GapNumber = 0;
    int LayerCount = 0;
    int SpacingTenths = 127;         // hsbSpacing
    bool SpacingMoved = false;       // the user moved the thickness bar
    std::string OpenedSpacing;       // ScrapGap Spacing as it came in
    std::array<int, GasCount + 1> Percent{}; // 1..6, hsbAir .. hsbOtherGas
    GapKind Type = GapKind::Unknown; // Unknown: no option chosen
    std::array<bool, 6> TypeOffered{}; // by GapKind index (Normal .. Stagnant)
    bool GasFrameEnabled = true;
    std::string OtherGasCaption;     // cmdOtherGas; empty without a user-defined gas
    bool OtherGasEnabled = false;
    bool InsertEnabled = true;       // cmdInsertLayer
    bool SumAlarm = false;           // txtGasSum red on yellow after a refused OK

    int sum() const;
};

// The opening steps, from the record the main window filled.
GapEditorState OpenGapEditor(const ScrapGap& scrap, int layerCount);

// The handlers, exactly as a user's change runs them.
void ChooseGapType(GapEditorState& s, GapKind type);
void SetSpacingTenths(GapEditorState& s, int tenths);
void SetGasPercent(GapEditorState& s, int gas, int percent);
void PressGasButton(GapEditorState& s, int gas);

// "12.7 mm" for 127.
std::string SpacingText(int tenths);

// The 40-character descriptor: type code, six three-digit percents, and the
// user-defined gas name (cut to 11 characters) or "none", padded with spaces.
std::string GapDescriptor(const std::string& typeCode, const std::array<int, GasCount + 1>& percent,
                          const std::string& otherGasName);

enum class GapEditorOk {
    Accepted, // the record holds the edited gap and "set"
    NotHundred, // "Gas Components Must Total 100%"; SumAlarm set
    NoType,     // no gap type chosen
};

// OK: writes GapType, GapName, Spacing, the six fractions, UDGasName and
// "set" into the record, or refuses and writes nothing.
GapEditorOk AcceptGapEditor(GapEditorState& s, ScrapGap& scrap);

// Insert Layer: "Insert", nothing else written.
void InsertLayerFromGapEditor(ScrapGap& scrap);

} // namespace zid

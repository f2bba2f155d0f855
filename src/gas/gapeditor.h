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
    int SpacingTenths = 127;   // hsbSpacing
    bool SpacingMoved = false; // the user moved the thickness bar
    std::string OpenedSpacing; // ScrapGap Spacing as it came in
    // The opened Spacing lies outside what the bar shows (4 to 100 mm): OK
    // keeps OpenedSpacing unless the user moved the bar.
    bool SpacingOutsideBar = false;
    std::array<int, GasCount + 1> Percent{}; // 1..6, hsbAir .. hsbOtherGas
    GapKind Type = GapKind::Unknown;         // Unknown: no option chosen
    std::array<bool, 6> TypeOffered{};       // by GapKind index (Normal .. Stagnant)
    bool GasFrameEnabled = true;
    std::string OtherGasCaption; // cmdOtherGas; empty without a user-defined gas
    bool OtherGasEnabled = false;
    bool InsertEnabled = true; // cmdInsertLayer
    bool SumAlarm = false;     // txtGasSum red on yellow after a refused OK

    int sum() const;
};

// "norm", "vind", "vout", "evac", "stag"; empty for Unknown.
const char* GapTypeCode(GapKind type);

// The opening steps, from the record the main window filled.
GapEditorState OpenGapEditor(const ScrapGap& scrap, int layerCount);

// The handlers, exactly as a user's change runs them. Each returns false,
// and changes nothing, when the control it stands for does not respond: a
// type that is not offered, a gas scroll bar or button in a disabled gas
// frame, or the other gas's row without a user-defined gas. A percent is
// taken to 0..100 and a thickness to 40..1000, as the scroll bars hold them.
bool ChooseGapType(GapEditorState& s, GapKind type);
void SetSpacingTenths(GapEditorState& s, int tenths);
bool SetGasPercent(GapEditorState& s, int gas, int percent);
bool PressGasButton(GapEditorState& s, int gas);
bool GapTypeOffered(const GapEditorState& s, GapKind type);
bool GasRowUsable(const GapEditorState& s, int gas);

// "12.7 mm" for 127.
std::string SpacingText(int tenths);

// The 40-character descriptor: type code, six three-digit percents, and the
// user-defined gas name (cut to 11 characters) or "none", padded with spaces.
std::string GapDescriptor(const std::string& typeCode, const std::array<int, GasCount + 1>& percent,
                          const std::string& otherGasName);

enum class GapEditorOk {
    Accepted,   // the record holds the edited gap and "set"
    NotHundred, // "Gas Components Must Total 100%"; SumAlarm set
    NoType,     // no gap type chosen
};

// OK: writes GapType, GapName, Spacing, the six fractions, UDGasName and
// "set" into the record, or refuses and writes nothing.
GapEditorOk AcceptGapEditor(GapEditorState& s, ScrapGap& scrap);

// Insert Layer: "Insert", nothing else written.
void InsertLayerFromGapEditor(ScrapGap& scrap);
// The same, only while cmdInsertLayer is enabled; false writes nothing.
bool InsertLayerFromGapEditor(const GapEditorState& s, ScrapGap& scrap);

// The message OK shows when the percentages do not total 100, and the one it
// shows when no gap type is chosen.
inline constexpr const char* NotHundredMessage = "Gas Components Must Total 100%";
inline constexpr const char* NoTypeMessage = "Choose a Gap Type";

} // namespace zid

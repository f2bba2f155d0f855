#include "gas/gapeditor.h"

#include "model/numtext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <optional>

namespace zid {

namespace {

constexpr int Air = 1;

// The text as a number times scale, taken to the nearest whole number with
// halves to the even neighbour, as a scroll bar takes a value.
std::optional<long long> WholeOf(const std::string& text, double scale) {
    const std::optional<double> v = ParseNumber(text);
    if (!v)
        return std::nullopt;
    const double scaled = *v * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) > 1e15)
        return std::nullopt;
    return static_cast<long long>(std::nearbyint(scaled));
}

void FillAirOnly(GapEditorState& s) {
    s.Percent.fill(0);
    s.Percent[Air] = 100;
}

// The option handlers, also run by the opening steps for a type that is not
// offered but already the gap's.
void RunTypeHandler(GapEditorState& s, GapKind type) {
    switch (type) {
    case GapKind::Normal:
    case GapKind::Stagnant:
        if (s.sum() != 100)
            FillAirOnly(s);
        s.GasFrameEnabled = true;
        break;
    case GapKind::VentedIndoor:
    case GapKind::VentedOutdoor:
        FillAirOnly(s);
        s.GasFrameEnabled = false;
        break;
    case GapKind::Evacuated:
        s.Percent.fill(0);
        s.GasFrameEnabled = false;
        break;
    case GapKind::Unknown:
        return;
    }
    s.Type = type;
    s.InsertEnabled = false;
}

} // namespace

int GapEditorState::sum() const {
    return std::accumulate(Percent.begin() + 1, Percent.end(), 0);
}

const char* GapTypeCode(GapKind type) {
    switch (type) {
    case GapKind::Normal:
        return "norm";
    case GapKind::VentedIndoor:
        return "vind";
    case GapKind::VentedOutdoor:
        return "vout";
    case GapKind::Evacuated:
        return "evac";
    case GapKind::Stagnant:
        return "stag";
    case GapKind::Unknown:
        break;
    }
    return "";
}

GapEditorState OpenGapEditor(const ScrapGap& scrap, int layerCount) {
    GapEditorState s;
    s.LayerCount = layerCount;
    s.GapNumber = ParseInteger(scrap.GapNumber).value_or(0);
    FillAirOnly(s);

    // A user-defined gas gives the sixth row its name and makes it usable.
    const std::string udName = LowerCase(std::string(Trim(scrap.UDGasName)));
    if (!udName.empty() && udName != "none") {
        s.OtherGasCaption = scrap.UDGasName;
        s.OtherGasEnabled = true;
    }
    s.SumAlarm = false;

    s.TypeOffered.fill(true);
    s.TypeOffered[static_cast<int>(GapKind::Unknown)] = false;
    if (s.GapNumber != 1)
        s.TypeOffered[static_cast<int>(GapKind::VentedOutdoor)] = false;
    if (s.GapNumber != layerCount - 1)
        s.TypeOffered[static_cast<int>(GapKind::VentedIndoor)] = false;

    // The gap's own type is chosen even where it is not offered; a type that
    // matches no code chooses nothing.
    RunTypeHandler(s, GapKindOf(scrap.GapType));

    s.OpenedSpacing = scrap.Spacing;
    if (auto tenths = WholeOf(scrap.Spacing, 1000.0 * 10.0)) {
        s.SpacingOutsideBar = *tenths < SpacingTenthsMin || *tenths > SpacingTenthsMax;
        s.SpacingTenths =
            static_cast<int>(std::clamp<long long>(*tenths, SpacingTenthsMin, SpacingTenthsMax));
    }
    s.SpacingMoved = false;

    for (int gas = 1; gas <= GasCount; ++gas) {
        auto pct = WholeOf(scrap.MoleFraction[gas], 100.0);
        s.Percent[gas] = static_cast<int>(std::clamp<long long>(pct.value_or(0), 0, 100));
    }

    s.InsertEnabled = layerCount < MaxLayers;
    return s;
}

bool GapTypeOffered(const GapEditorState& s, GapKind type) {
    return s.TypeOffered[static_cast<int>(type)];
}

bool GasRowUsable(const GapEditorState& s, int gas) {
    if (gas < 1 || gas > GasCount || !s.GasFrameEnabled)
        return false;
    return gas != GasCount || s.OtherGasEnabled;
}

bool ChooseGapType(GapEditorState& s, GapKind type) {
    if (type == GapKind::Unknown || !GapTypeOffered(s, type))
        return false;
    RunTypeHandler(s, type);
    return true;
}

void SetSpacingTenths(GapEditorState& s, int tenths) {
    s.SpacingTenths = std::clamp(tenths, SpacingTenthsMin, SpacingTenthsMax);
    s.SpacingMoved = true;
    s.InsertEnabled = false;
}

bool SetGasPercent(GapEditorState& s, int gas, int percent) {
    if (!GasRowUsable(s, gas))
        return false;
    s.Percent[gas] = std::clamp(percent, 0, 100);
    s.InsertEnabled = false;
    return true;
}

bool PressGasButton(GapEditorState& s, int gas) {
    if (!GasRowUsable(s, gas))
        return false;
    s.Percent.fill(0);
    s.Percent[gas] = 100;
    s.InsertEnabled = false;
    return true;
}

std::string SpacingText(int tenths) {
    return GeneralNumber(tenths / 10.0) + " mm";
}

std::string GapDescriptor(const std::string& typeCode, const std::array<int, GasCount + 1>& percent,
                          const std::string& otherGasName) {
    std::string d = typeCode + "/";
    for (int gas = 1; gas <= GasCount; ++gas) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", std::clamp(percent[gas], 0, 999));
        d += digits;
        d += '/';
    }
    d += otherGasName.empty() ? std::string("none") : otherGasName.substr(0, DescriptorNameLength);
    d.resize(DescriptorLength, ' ');
    return d;
}

GapEditorOk AcceptGapEditor(GapEditorState& s, ScrapGap& scrap) {
    if (s.Type != GapKind::Evacuated && s.sum() != 100) {
        s.SumAlarm = true;
        return GapEditorOk::NotHundred;
    }
    if (s.Type == GapKind::Unknown)
        return GapEditorOk::NoType;

    const std::string code = GapTypeCode(s.Type);
    scrap.GapType = code;
    scrap.GapName = GapDescriptor(code, s.Percent, s.OtherGasCaption);
    // A thickness the bar cannot show stays as it came unless the bar moved.
    if (!(s.SpacingOutsideBar && !s.SpacingMoved))
        scrap.Spacing = GeneralNumber(s.SpacingTenths / 10.0 / 1000.0);
    for (int gas = 1; gas <= GasCount; ++gas)
        scrap.MoleFraction[gas] = GeneralNumber(s.Percent[gas] / 100.0);
    scrap.UDGasName = s.OtherGasCaption;
    scrap.SetReset = "set";
    return GapEditorOk::Accepted;
}

void InsertLayerFromGapEditor(ScrapGap& scrap) {
    scrap.SetReset = "Insert";
}

bool InsertLayerFromGapEditor(const GapEditorState& s, ScrapGap& scrap) {
    if (!s.InsertEnabled)
        return false;
    InsertLayerFromGapEditor(scrap);
    return true;
}

} // namespace zid

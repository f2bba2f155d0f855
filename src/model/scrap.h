// The two transfer records that carry one layer or one gap between the main
// window and the dialogs. Every field is text; numbers travel in the general
// number form. SetReset records the last step; "Delete", "Insert" and "set"
// are orders to the main window.
#pragma once

#include "model/model.h"

#include <array>
#include <string>
#include <vector>

namespace zid {

struct ScrapLayer {
    std::string SetReset;
    std::string Name, Number, Type;
    // Glazing
    std::string TauSol, RhofSol, RhobSol, TauVis, RhofVis, RhobVis, TauLW, EmisfLW, EmisbLW,
        Thickness, Conductivity;
    // Venetian blind
    std::string TauSolSlat, RhoSlatUp, RhoSlatDn, SlatWidth, SlatSpacing, SlatCrown, SlatWoverR,
        TauSlatLW, EpsSlatUp, EpsSlatDn, Slatt, Slatk;
    // Drape
    std::string TauSolBBfab, TauSolBTffab, TauSolBTbfab, RhoSffab, RhoSbfab, Drapet;
    // Roller blind
    std::string TauSolBBroll, TauSolBTfroll, TauSolBTbroll, RhoSfroll, RhoSbroll, Rollt,
        RollDiameter;
    // Insect screen
    std::string TauSolBBbug, TauSolBTfbug, TauSolBTbbug, RhoSfbug, RhoSbbug, Wired, Pitch,
        WireEmissivity;

    friend bool operator==(const ScrapLayer&, const ScrapLayer&) = default;
};

struct ScrapGap {
    std::string SetReset;
    std::string GapNumber;
    std::string GapType, GapName, Spacing;
    std::array<std::string, GasCount + 1> MoleFraction; // 1..6
    std::string MixMhat, MixAk, MixBk, MixAVisc, MixBVisc, MixACp, MixBCp;
    std::string UDGasName;

    friend bool operator==(const ScrapGap&, const ScrapGap&) = default;
};

// A pointer-to-member table of one kind's fields, in the order the record
// lists them; shared by the copies so that each field is named once.
struct LayerField {
    const char* name;
    std::string ScrapLayer::*text;
    double Layer::*value;
};
const std::vector<LayerField>& FieldsOfKind(LayerKind kind);

void LayerToScrap(const Layer& layer, ScrapLayer& scrap);
// Returns false, and changes nothing, when the record's Type is no layer
// kind or one of its fields holds no number.
bool ScrapToLayer(ScrapLayer& scrap, Layer& layer);
void GapToScrap(int gapIndex, const Gap& gap, const std::string& udGasName, ScrapGap& scrap);
// Returns false, and changes nothing, when a numeric field holds no number.
bool ScrapToGap(ScrapGap& scrap, Gap& gap);

// RhofLW = 1 - TauLW - EmisfLW and RhobLW = 1 - TauLW - EmisbLW.
void DeriveLongwaveReflectances(Layer& layer);

// Index forms used by the main window.
inline void LayerToScrap(LayerSystem& sys, int i, ScrapLayer& scrap) {
    LayerToScrap(sys.Layers[i], scrap);
}
inline bool ScrapToLayer(ScrapLayer& scrap, LayerSystem& sys, int i) {
    return ScrapToLayer(scrap, sys.Layers[i]);
}
inline void GapToScrap(const LayerSystem& sys, int i, ScrapGap& scrap) {
    GapToScrap(i, sys.Gaps[i], sys.UDGasName, scrap);
}
inline bool ScrapToGap(ScrapGap& scrap, LayerSystem& sys, int i) {
    return ScrapToGap(scrap, sys.Gaps[i]);
}

} // namespace zid

#include "model/scrap.h"

#include "model/numtext.h"

namespace zid {

#define ZID_FIELD(f)                                                                               \
    LayerField {                                                                                   \
#f, &ScrapLayer::f, &Layer::f                                                              \
    }

const std::vector<LayerField>& FieldsOfKind(LayerKind kind) {
    static const std::vector<LayerField> none;
    static const std::vector<LayerField> glz{
        ZID_FIELD(TauSol),  ZID_FIELD(RhofSol),   ZID_FIELD(RhobSol),     ZID_FIELD(TauVis),
        ZID_FIELD(RhofVis), ZID_FIELD(RhobVis),   ZID_FIELD(TauLW),       ZID_FIELD(EmisfLW),
        ZID_FIELD(EmisbLW), ZID_FIELD(Thickness), ZID_FIELD(Conductivity)};
    static const std::vector<LayerField> vbd{
        ZID_FIELD(TauSolSlat),  ZID_FIELD(RhoSlatUp), ZID_FIELD(RhoSlatDn),  ZID_FIELD(SlatWidth),
        ZID_FIELD(SlatSpacing), ZID_FIELD(SlatCrown), ZID_FIELD(SlatWoverR), ZID_FIELD(TauSlatLW),
        ZID_FIELD(EpsSlatUp),   ZID_FIELD(EpsSlatDn), ZID_FIELD(Slatt),      ZID_FIELD(Slatk)};
    static const std::vector<LayerField> drp{ZID_FIELD(TauSolBBfab),  ZID_FIELD(TauSolBTffab),
                                             ZID_FIELD(TauSolBTbfab), ZID_FIELD(RhoSffab),
                                             ZID_FIELD(RhoSbfab),     ZID_FIELD(Drapet)};
    static const std::vector<LayerField> rld{ZID_FIELD(TauSolBBroll),  ZID_FIELD(TauSolBTfroll),
                                             ZID_FIELD(TauSolBTbroll), ZID_FIELD(RhoSfroll),
                                             ZID_FIELD(RhoSbroll),     ZID_FIELD(Rollt),
                                             ZID_FIELD(RollDiameter)};
    static const std::vector<LayerField> bug{ZID_FIELD(TauSolBBbug),  ZID_FIELD(TauSolBTfbug),
                                             ZID_FIELD(TauSolBTbbug), ZID_FIELD(RhoSfbug),
                                             ZID_FIELD(RhoSbbug),     ZID_FIELD(Wired),
                                             ZID_FIELD(Pitch),        ZID_FIELD(WireEmissivity)};
    switch (kind) {
    case LayerKind::Glazing:
        return glz;
    case LayerKind::VenetianBlind:
        return vbd;
    case LayerKind::Drape:
        return drp;
    case LayerKind::RollerBlind:
        return rld;
    case LayerKind::InsectScreen:
        return bug;
    case LayerKind::Unknown:
        break;
    }
    return none;
}

#undef ZID_FIELD

void DeriveLongwaveReflectances(Layer& layer) {
    layer.RhofLW = 1 - layer.TauLW - layer.EmisfLW;
    layer.RhobLW = 1 - layer.TauLW - layer.EmisbLW;
}

void LayerToScrap(const Layer& layer, ScrapLayer& scrap) {
    scrap.Name = layer.Name;
    scrap.Number = layer.Number;
    scrap.Type = layer.Type;
    const LayerKind kind = LayerKindOf(layer.Type);
    if (kind == LayerKind::Unknown)
        return;
    for (const LayerField& f : FieldsOfKind(kind))
        scrap.*f.text = GeneralNumber(layer.*f.value);
    scrap.SetReset = UpperCase(layer.Type) + " loaded";
}

bool ScrapToLayer(ScrapLayer& scrap, Layer& layer) {
    const LayerKind kind = LayerKindOf(scrap.Type);
    if (kind == LayerKind::Unknown)
        return false;
    // Convert everything first, so that a field holding no number leaves the
    // layer whole instead of half replaced.
    Layer next = layer;
    for (const LayerField& f : FieldsOfKind(kind)) {
        auto v = ParseNumber(scrap.*f.text);
        if (!v)
            return false;
        next.*f.value = *v;
    }
    next.Name = scrap.Name;
    next.Number = scrap.Number;
    next.Type = scrap.Type;
    if (kind == LayerKind::Glazing)
        DeriveLongwaveReflectances(next);
    layer = next;
    scrap.SetReset = LowerCase(scrap.Type) + "_used";
    return true;
}

void GapToScrap(int gapIndex, const Gap& gap, const std::string& udGasName, ScrapGap& scrap) {
    scrap.SetReset = "reset";
    scrap.GapNumber = std::to_string(gapIndex);
    scrap.GapType = gap.GapType;
    scrap.GapName = gap.GapName;
    scrap.Spacing = GeneralNumber(gap.Spacing);
    for (int g = 1; g <= GasCount; ++g)
        scrap.MoleFraction[g] = GeneralNumber(gap.MoleFraction[g]);
    scrap.MixMhat = GeneralNumber(gap.MixMhat);
    scrap.MixAk = GeneralNumber(gap.MixAk);
    scrap.MixBk = GeneralNumber(gap.MixBk);
    scrap.MixAVisc = GeneralNumber(gap.MixAVisc);
    scrap.MixBVisc = GeneralNumber(gap.MixBVisc);
    scrap.MixACp = GeneralNumber(gap.MixACp);
    scrap.MixBCp = GeneralNumber(gap.MixBCp);
    scrap.UDGasName = udGasName;
}

bool ScrapToGap(ScrapGap& scrap, Gap& gap) {
    auto spacing = ParseNumber(scrap.Spacing);
    if (!spacing)
        return false;
    std::array<double, GasCount + 1> fractions{};
    for (int g = 1; g <= GasCount; ++g) {
        auto v = ParseNumber(scrap.MoleFraction[g]);
        if (!v)
            return false;
        fractions[g] = *v;
    }
    gap.Spacing = *spacing;
    gap.GapType = scrap.GapType;
    gap.GapName = scrap.GapName;
    gap.MoleFraction = fractions;
    scrap.SetReset = "used";
    return true;
}

} // namespace zid

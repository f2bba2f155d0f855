#include "model/defaults.h"
#include "model/numtext.h"
#include "model/scrap.h"

#include <gtest/gtest.h>

using namespace zid;

namespace {

Layer Blind(const char* type) {
    Layer l;
    l.Name = "Sample blind";
    l.Number = "00102";
    l.Type = type;
    l.TauSolSlat = 0;
    l.RhoSlatUp = 0.7;
    l.RhoSlatDn = 0.55;
    l.SlatWidth = 0.0254;
    l.SlatSpacing = 0.0212;
    l.SlatCrown = 0.0016;
    l.SlatWoverR = 0.5;
    l.TauSlatLW = 0;
    l.EpsSlatUp = 0.9;
    l.EpsSlatDn = 0.85;
    l.Slatt = 0.0002;
    l.Slatk = 160;
    return l;
}

} // namespace

TEST(ScrapLayer, RoundTripKeepsALayerAndSaysWhatHappened) {
    Layer glazing;
    SetDefaultLayer(glazing);
    glazing.TauSol = 1.0 / 3.0; // more than 15 significant digits
    glazing.RhofLW = 0.5;       // stale: derived again on the way back
    ScrapLayer scrap;
    LayerToScrap(glazing, scrap);
    EXPECT_EQ(scrap.SetReset, "GLZ loaded");
    EXPECT_EQ(scrap.TauSol, "0.333333333333333");
    EXPECT_EQ(scrap.Thickness, "0.003");
    Layer back = glazing;
    ASSERT_TRUE(ScrapToLayer(scrap, back));
    EXPECT_EQ(scrap.SetReset, "glz_used");
    EXPECT_EQ(back.TauSol, 0.333333333333333);
    EXPECT_DOUBLE_EQ(back.RhofLW, 0.16);
    EXPECT_DOUBLE_EQ(back.RhobLW, 0.16);
    back.TauSol = glazing.TauSol;
    back.RhofLW = glazing.RhofLW;
    EXPECT_EQ(back, glazing);
}

TEST(ScrapLayer, TypeIsComparedOnItsUpperCaseForm) {
    Layer blind = Blind("vbd");
    ScrapLayer scrap;
    LayerToScrap(blind, scrap);
    EXPECT_EQ(scrap.SetReset, "VBD loaded");
    EXPECT_EQ(scrap.SlatCrown, "0.0016");
    Layer back;
    ASSERT_TRUE(ScrapToLayer(scrap, back));
    EXPECT_EQ(scrap.SetReset, "vbd_used");
    EXPECT_EQ(back.Type, "vbd");
    EXPECT_EQ(back.Slatk, 160);
}

TEST(ScrapLayer, AnotherKindReplacesOnlyItsOwnFields) {
    Layer layer;
    SetDefaultLayer(layer);
    ScrapLayer scrap;
    LayerToScrap(layer, scrap);
    // What the library dialog does: a venetian blind into the same record.
    ScrapLayer fromLibrary;
    LayerToScrap(Blind("VBD"), fromLibrary);
    fromLibrary.SetReset = "vbd";
    ASSERT_TRUE(ScrapToLayer(fromLibrary, layer));
    EXPECT_EQ(layer.Type, "VBD");
    EXPECT_EQ(layer.Number, "00102");
    EXPECT_EQ(layer.SlatWidth, 0.0254);
    EXPECT_EQ(layer.TauSol, 0.837); // glazing fields keep their old values
    EXPECT_EQ(layer.Thickness, 0.003);
}

TEST(ScrapLayer, UnknownTypeOrBadNumberChangesNothing) {
    Layer layer;
    SetDefaultLayer(layer);
    const Layer before = layer;
    ScrapLayer scrap;
    LayerToScrap(layer, scrap);
    scrap.SetReset = "EscdEL";
    scrap.Type = "XYZ";
    EXPECT_FALSE(ScrapToLayer(scrap, layer));
    EXPECT_EQ(scrap.SetReset, "EscdEL");
    scrap.Type = "GLZ";
    scrap.EmisbLW = "not a number";
    EXPECT_FALSE(ScrapToLayer(scrap, layer));
    EXPECT_EQ(layer, before);
    EXPECT_EQ(scrap.SetReset, "EscdEL");
}

TEST(ScrapLayer, FlippedEmissivitiesGiveNewLongwaveReflectances) {
    Layer layer;
    SetDefaultLayer(layer);
    layer.EmisbLW = 0.04;
    ScrapLayer scrap;
    LayerToScrap(layer, scrap);
    std::swap(scrap.EmisfLW, scrap.EmisbLW);
    ASSERT_TRUE(ScrapToLayer(scrap, layer));
    EXPECT_DOUBLE_EQ(layer.RhofLW, 0.96);
    EXPECT_DOUBLE_EQ(layer.RhobLW, 0.16);
}

TEST(ScrapGap, CarriesTheGapAndLeavesMixtureValuesToTheCaller) {
    Gap gap;
    SetDefaultGap(gap);
    gap.MoleFraction[1] = 0.1;
    gap.MoleFraction[2] = 0.9;
    gap.MixAVisc = 3.5165e-6;
    ScrapGap scrap;
    GapToScrap(3, gap, "MyGas", scrap);
    EXPECT_EQ(scrap.SetReset, "reset");
    EXPECT_EQ(scrap.GapNumber, "3");
    EXPECT_EQ(scrap.Spacing, "0.0127");
    EXPECT_EQ(scrap.MoleFraction[2], "0.9");
    EXPECT_EQ(scrap.MixAVisc, "3.5165E-06");
    EXPECT_EQ(scrap.UDGasName, "MyGas");
    EXPECT_EQ(scrap.GapName, DefaultGapName);

    scrap.Spacing = "0.02";
    scrap.GapType = "evac";
    scrap.MixAVisc = "1";
    Gap target = gap;
    ASSERT_TRUE(ScrapToGap(scrap, target));
    EXPECT_EQ(scrap.SetReset, "used");
    EXPECT_EQ(target.Spacing, 0.02);
    EXPECT_EQ(target.GapType, "evac");
    EXPECT_EQ(target.MixAVisc, 3.5165e-6);

    scrap.MoleFraction[4] = "";
    scrap.SetReset = "set";
    const Gap before = target;
    EXPECT_FALSE(ScrapToGap(scrap, target));
    EXPECT_EQ(target, before);
    EXPECT_EQ(scrap.SetReset, "set");
}

TEST(Defaults, LayerAndGapHoldTheStatedValues) {
    LayerSystem sys;
    sys.Layers[2].SlatWidth = 0.5;
    SetDefaultLayer(sys, 2);
    const Layer& l = sys.Layers[2];
    EXPECT_EQ(l.Name, "CLEAR");
    EXPECT_EQ(l.Number, "0002");
    EXPECT_EQ(l.Type, "GLZ");
    EXPECT_DOUBLE_EQ(l.RhofLW, 0.16);
    EXPECT_EQ(l.Conductivity, 0.9);
    EXPECT_EQ(l.SlatWidth, 0.5);
    SetDefaultGap(sys, 7);
    const Gap& g = sys.Gaps[7];
    EXPECT_EQ(g.GapName.size(), 40u);
    EXPECT_EQ(g.GapType, "norm");
    EXPECT_EQ(g.MoleFraction[1], 1.0);
    EXPECT_DOUBLE_EQ(LayerWidth(l) + g.Spacing + LayerWidth(l), 0.0187);
}

TEST(Codes, AreComparedWithoutRegardToCase) {
    EXPECT_EQ(LayerKindOf("vbd"), LayerKind::VenetianBlind);
    EXPECT_EQ(LayerKindOf("Bug"), LayerKind::InsectScreen);
    EXPECT_EQ(LayerKindOf("GLZ "), LayerKind::Unknown);
    EXPECT_EQ(GapKindOf("NORM"), GapKind::Normal);
    EXPECT_EQ(GapKindOf("Vout"), GapKind::VentedOutdoor);
    EXPECT_TRUE(IsEvacuated("EVAC"));
}

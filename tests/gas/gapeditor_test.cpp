/*
 * Exercises the gap editor as a state machine. OpenGapEditor reads a ScrapGap record, whose fields
 * are all text, and the layer count into a GapEditorState. SetSpacingTenths, SetGasPercent,
 * PressGasButton and ChooseGapType then change only that state. AcceptGapEditor writes the state
 * back into the record, and it does so only when it returns Accepted. InsertLayerFromGapEditor is
 * the other way out: it touches nothing but SetReset, and only while nothing has been changed
 * since opening.
 */
#include "gas/gapeditor.h"

#include "model/defaults.h"
#include "model/scrap.h"

#include <gtest/gtest.h>

#include <string>

using namespace zid;

namespace {

// The record as the main window fills it for a default gap (12.7 mm of air).
ScrapGap DefaultScrap(int gapNumber, const std::string& udGasName = "none") {
    // SetDefaultGap followed by GapToScrap gives the record a freshly opened editor receives. A
    // name of "none" means the gap has no user-defined gas.
    Gap g;
    SetDefaultGap(g);
    ScrapGap scrap;
    GapToScrap(gapNumber, g, udGasName, scrap);
    return scrap;
}

// The six mole-fraction texts, indexed 1 to GasCount, are compared as strings, so the written form
// must match exactly: "0.1" and "1", with no padding digits.
void ExpectFractions(const ScrapGap& scrap, std::array<const char*, 6> expected) {
    for (int gas = 1; gas <= GasCount; ++gas)
        EXPECT_EQ(scrap.MoleFraction[gas], expected[gas - 1]) << "gas " << gas;
}

} // namespace

TEST(GapEditor, DefaultGapOpensAsNormalAirAndOkWritesItBack) {
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 3);
    EXPECT_EQ(SpacingText(s.SpacingTenths), "12.7 mm");
    EXPECT_EQ(s.Percent[1], 100);
    for (int gas = 2; gas <= GasCount; ++gas)
        EXPECT_EQ(s.Percent[gas], 0);
    EXPECT_EQ(s.sum(), 100);
    EXPECT_EQ(s.Type, GapKind::Normal);
    EXPECT_TRUE(s.GasFrameEnabled);
    EXPECT_TRUE(s.InsertEnabled);
    EXPECT_FALSE(s.OtherGasEnabled);
    EXPECT_EQ(s.OtherGasCaption, "");

    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.SetReset, "set");
    EXPECT_EQ(scrap.GapType, "norm");
    // The descriptor is the type code, then each gas's percent as three digits, then the user gas
    // name, padded with spaces to 40 characters. Here that is 29 characters up to the last slash,
    // 4 for "none" and 7 spaces.
    EXPECT_EQ(scrap.GapName, "norm/100/000/000/000/000/000/none       ");
    EXPECT_EQ(scrap.GapName.size(), 40u);
    // Spacing is written back in metres: 127 tenths is 12.7 mm, which is written as "0.0127".
    EXPECT_EQ(scrap.Spacing, "0.0127");
    ExpectFractions(scrap, {"1", "0", "0", "0", "0", "0"});
    // With no user-defined gas the name field is written empty, even though the descriptor shows
    // "none".
    EXPECT_EQ(scrap.UDGasName, "");
    EXPECT_EQ(scrap.GapNumber, "1");
}

// Tenths of a millimetre are shown without a trailing ".0": 40 gives "4 mm" and 41 gives "4.1 mm".
TEST(GapEditor, ThicknessTextIsTenthsOfAMillimetre) {
    const std::pair<int, const char*> cases[] = {
        {127, "12.7 mm"}, {40, "4 mm"}, {41, "4.1 mm"}, {1000, "100 mm"}, {999, "99.9 mm"}};
    for (auto [tenths, text] : cases)
        EXPECT_EQ(SpacingText(tenths), text) << tenths;
}

// SetSpacingTenths clamps to the bar's range of 40 to 1000 tenths. A move to 0 lands on 40 (4 mm,
// "0.004") and a move to 5000 lands on 1000 (100 mm, "0.1").
TEST(GapEditor, ThicknessBarEndsAreWrittenInMetres) {
    const struct {
        int moveTo;
        const char* shown;
        const char* spacing;
    } cases[] = {
        {40, "4 mm", "0.004"},   {0, "4 mm", "0.004"}, // the bar holds no value below its minimum
        {1000, "100 mm", "0.1"}, {5000, "100 mm", "0.1"}, {253, "25.3 mm", "0.0253"},
    };
    for (const auto& c : cases) {
        ScrapGap scrap = DefaultScrap(1);
        GapEditorState s = OpenGapEditor(scrap, 2);
        SetSpacingTenths(s, c.moveTo);
        EXPECT_EQ(SpacingText(s.SpacingTenths), c.shown) << c.moveTo;
        ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
        EXPECT_EQ(scrap.Spacing, c.spacing) << c.moveTo;
    }
}

// Air starts at 100, so the sum is briefly 190 after argon is set to 90. Only the sum at Accept
// time matters.
TEST(GapEditor, ArgonNinetyAirTenDescriptor) {
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 2);
    ASSERT_TRUE(SetGasPercent(s, 2, 90));
    ASSERT_TRUE(SetGasPercent(s, 1, 10));
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.GapName, "norm/010/090/000/000/000/000/none       ");
    ExpectFractions(scrap, {"0.1", "0.9", "0", "0", "0", "0"});
}

// SumAlarm is raised by a refused Accept, not by the edits themselves. Once raised, it stays on
// after the sum returns to 100 and even after a successful Accept.
TEST(GapEditor, OkRefusesASumOtherThanHundredAndTheAlarmStays) {
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 2);
    SetGasPercent(s, 1, 60);
    SetGasPercent(s, 2, 30);
    EXPECT_EQ(s.sum(), 90);
    EXPECT_FALSE(s.SumAlarm);

    const ScrapGap before = scrap;
    EXPECT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::NotHundred);
    EXPECT_TRUE(s.SumAlarm);
    // This relies on ScrapGap equality covering every field, so any partial write would fail the
    // check.
    EXPECT_EQ(scrap, before); // nothing written

    SetGasPercent(s, 2, 40);
    EXPECT_EQ(s.sum(), 100);
    EXPECT_TRUE(s.SumAlarm);
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_TRUE(s.SumAlarm);
    EXPECT_EQ(scrap.GapName, "norm/060/040/000/000/000/000/none       ");
}

TEST(GapEditor, OkRefusesAnOverfullMix) {
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 2);
    // Gas 3 added on top of air gives 100 + 50 = 150, which is refused just like a short sum.
    SetGasPercent(s, 3, 50); // air stays 100
    EXPECT_EQ(s.sum(), 150);
    EXPECT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::NotHundred);
    // A refused Accept leaves SetReset at "reset", the value the record was opened with.
    EXPECT_EQ(scrap.SetReset, "reset");
}

// Choosing Evacuated zeroes every percent and locks the gas frame, so later percent edits and gas
// buttons return false. Accept then takes a sum of 0 instead of requiring 100.
TEST(GapEditor, EvacuatedEmptiesTheGapAndIsAcceptedAtZero) {
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 3);
    SetGasPercent(s, 2, 30); // sum 130: evacuated needs no 100
    ASSERT_TRUE(ChooseGapType(s, GapKind::Evacuated));
    EXPECT_EQ(s.sum(), 0);
    EXPECT_FALSE(s.GasFrameEnabled);
    EXPECT_FALSE(SetGasPercent(s, 1, 100));
    EXPECT_FALSE(PressGasButton(s, 1));
    EXPECT_EQ(s.sum(), 0);

    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_FALSE(s.SumAlarm);
    EXPECT_EQ(scrap.GapType, "evac");
    EXPECT_EQ(scrap.GapName, "evac/000/000/000/000/000/000/none       ");
    ExpectFractions(scrap, {"0", "0", "0", "0", "0", "0"});
}

// Normal and Stagnant keep a mix that already sums to 100 but reset any other sum to pure air.
// Krypton at 100 survives the choice, while 60 krypton plus 30 air (90) is replaced by air at 100.
TEST(GapEditor, NormalAndStagnantKeepAHundredMixAndResetAnyOther) {
    for (GapKind type : {GapKind::Stagnant, GapKind::Normal}) {
        ScrapGap scrap = DefaultScrap(1);
        GapEditorState s = OpenGapEditor(scrap, 3);
        // The gas button sets that gas to 100 and every other gas to 0.
        PressGasButton(s, 3); // krypton 100
        ASSERT_TRUE(ChooseGapType(s, type));
        EXPECT_EQ(s.Percent[3], 100);
        EXPECT_EQ(s.Percent[1], 0);
        EXPECT_TRUE(s.GasFrameEnabled);

        SetGasPercent(s, 3, 60);
        SetGasPercent(s, 1, 30); // 90
        ASSERT_TRUE(ChooseGapType(s, type));
        EXPECT_EQ(s.Percent[1], 100);
        EXPECT_EQ(s.Percent[3], 0);
        EXPECT_EQ(s.sum(), 100);
    }
    // The chosen type survives Accept: gas 4 at 100 with Stagnant is written as "stag" and 100 in
    // the fourth slot.
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 3);
    PressGasButton(s, 4);
    ChooseGapType(s, GapKind::Stagnant);
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.GapName, "stag/000/000/000/100/000/000/none       ");
}

// Evacuated leaves a sum of 0, so Normal's reset rule applies: air goes to 100 and the frame is
// enabled again.
TEST(GapEditor, EvacuatedThenNormalForcesAir) {
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 3);
    ChooseGapType(s, GapKind::Evacuated);
    ChooseGapType(s, GapKind::Normal);
    EXPECT_EQ(s.Percent[1], 100);
    EXPECT_TRUE(s.GasFrameEnabled);
}

// Vented outdoor is offered only at gap 1, and vented indoor only at the last gap, number layers −
// 1. A two-layer system has a single gap that is both.
TEST(GapEditor, VentedTypesAreOfferedOnlyAtTheOutermostGaps) {
    const struct {
        int layers, gap;
        bool ventIn, ventOut;
    } cases[] = {
        {3, 1, false, true},  {3, 2, true, false}, {2, 1, true, true},
        {4, 2, false, false}, {8, 7, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.layers << " layers, gap " << c.gap);
        ScrapGap scrap = DefaultScrap(c.gap);
        GapEditorState s = OpenGapEditor(scrap, c.layers);
        EXPECT_EQ(GapTypeOffered(s, GapKind::VentedIndoor), c.ventIn);
        EXPECT_EQ(GapTypeOffered(s, GapKind::VentedOutdoor), c.ventOut);
        for (GapKind always : {GapKind::Normal, GapKind::Evacuated, GapKind::Stagnant})
            EXPECT_TRUE(GapTypeOffered(s, always));
        // An unoffered type makes ChooseGapType return false and leaves the type unchanged. The
        // final type is therefore the last vented choice that succeeded, or Normal as the default
        // gap opened.
        EXPECT_EQ(ChooseGapType(s, GapKind::VentedIndoor), c.ventIn);
        EXPECT_EQ(ChooseGapType(s, GapKind::VentedOutdoor), c.ventOut);
        EXPECT_EQ(s.Type, c.ventOut  ? GapKind::VentedOutdoor
                          : c.ventIn ? GapKind::VentedIndoor
                                     : GapKind::Normal);
    }
}

// A vented type forces pure air, which clears the argon, and it locks the gas frame as Evacuated
// does.
TEST(GapEditor, VentedForcesAirAndDisablesTheGasFrame) {
    ScrapGap scrap = DefaultScrap(1);
    GapEditorState s = OpenGapEditor(scrap, 2);
    PressGasButton(s, 2);
    ASSERT_TRUE(ChooseGapType(s, GapKind::VentedIndoor));
    EXPECT_EQ(s.Percent[1], 100);
    EXPECT_EQ(s.Percent[2], 0);
    EXPECT_FALSE(s.GasFrameEnabled);
    EXPECT_FALSE(SetGasPercent(s, 2, 50));
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.GapName, "vind/100/000/000/000/000/000/none       ");
}

// Opening takes the record's own type even where the editor would not offer it (gap 1 of 3 is not
// an indoor-vented position). The gas frame follows that type.
TEST(GapEditor, AGapOpensWithItsOwnTypeEvenWhereThatTypeIsNotOffered) {
    ScrapGap scrap = DefaultScrap(1);
    scrap.GapType = "VIND"; // compared in lower case
    GapEditorState s = OpenGapEditor(scrap, 3);
    EXPECT_EQ(s.Type, GapKind::VentedIndoor);
    EXPECT_FALSE(GapTypeOffered(s, GapKind::VentedIndoor));
    EXPECT_FALSE(s.GasFrameEnabled);
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.GapType, "vind");

    ScrapGap evac = DefaultScrap(2);
    evac.GapType = "evac";
    for (int gas = 1; gas <= GasCount; ++gas)
        evac.MoleFraction[gas] = "0";
    // An evacuated record with zero fractions opens with a sum of 0 and the frame locked, yet
    // Insert stays enabled.
    GapEditorState e = OpenGapEditor(evac, 3);
    EXPECT_EQ(e.Type, GapKind::Evacuated);
    EXPECT_EQ(e.sum(), 0);
    EXPECT_FALSE(e.GasFrameEnabled);
    EXPECT_TRUE(e.InsertEnabled); // the last opening step decides
}

// Opening converts metres to tenths (0.016 gives 160) and fractions to percent (0.1 gives 10).
// SpacingMoved stays false, so Accept writes the spacing text back unchanged.
TEST(GapEditor, OpeningReadsTheRecordsFractionsAndThickness) {
    ScrapGap scrap = DefaultScrap(2);
    scrap.Spacing = "0.016";
    scrap.MoleFraction[1] = "0.1";
    scrap.MoleFraction[2] = "0.9";
    GapEditorState s = OpenGapEditor(scrap, 3);
    EXPECT_EQ(s.GapNumber, 2);
    EXPECT_EQ(s.SpacingTenths, 160);
    EXPECT_EQ(s.Percent[1], 10);
    EXPECT_EQ(s.Percent[2], 90);
    EXPECT_FALSE(s.SpacingMoved);
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.Spacing, "0.016");
}

// Insert needs fewer than eight layers and no change since opening. When it is refused the record
// keeps "reset"; when it is allowed only SetReset becomes "Insert".
TEST(GapEditor, InsertLayerOnlyBeforeAnyChangeAndBelowEightLayers) {
    {
        ScrapGap scrap = DefaultScrap(3);
        GapEditorState s = OpenGapEditor(scrap, 8);
        EXPECT_FALSE(s.InsertEnabled);
        EXPECT_FALSE(InsertLayerFromGapEditor(s, scrap));
        EXPECT_EQ(scrap.SetReset, "reset");
    }
    {
        ScrapGap scrap = DefaultScrap(3);
        const ScrapGap before = scrap;
        GapEditorState s = OpenGapEditor(scrap, 7);
        ASSERT_TRUE(s.InsertEnabled);
        ASSERT_TRUE(InsertLayerFromGapEditor(s, scrap));
        EXPECT_EQ(scrap.SetReset, "Insert");
        ScrapGap expected = before;
        expected.SetReset = "Insert";
        EXPECT_EQ(scrap, expected); // nothing else written
    }
    using Change = void (*)(GapEditorState&);
    // Each lambda makes one kind of change. Moving the bar away and back still counts, so the
    // check tracks the act of changing, not the resulting value.
    const std::pair<const char*, Change> changes[] = {
        {"bar moved and back",
         [](GapEditorState& s) {
             SetSpacingTenths(s, 128);
             SetSpacingTenths(s, 127);
         }},
        {"gas percent", [](GapEditorState& s) { SetGasPercent(s, 2, 10); }},
        {"gas button", [](GapEditorState& s) { PressGasButton(s, 1); }},
        {"type chosen", [](GapEditorState& s) { ChooseGapType(s, GapKind::Stagnant); }},
    };
    for (auto [what, change] : changes) {
        ScrapGap scrap = DefaultScrap(2);
        GapEditorState s = OpenGapEditor(scrap, 3);
        change(s);
        EXPECT_FALSE(s.InsertEnabled) << what;
        EXPECT_FALSE(InsertLayerFromGapEditor(s, scrap)) << what;
        EXPECT_EQ(scrap.SetReset, "reset") << what;
    }
}

// The record's user gas name becomes the sixth row's caption and enables that row. Pressing row 6
// writes the fraction "1" and puts the name into the padded descriptor and into UDGasName.
TEST(GapEditor, UserDefinedGasNamesTheSixthRow) {
    ScrapGap scrap = DefaultScrap(1, "CO2");
    GapEditorState s = OpenGapEditor(scrap, 2);
    EXPECT_EQ(s.OtherGasCaption, "CO2");
    EXPECT_TRUE(s.OtherGasEnabled);
    ASSERT_TRUE(PressGasButton(s, 6));
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.GapName, "norm/000/000/000/000/000/100/CO2        ");
    EXPECT_EQ(scrap.GapName.size(), 40u);
    EXPECT_EQ(scrap.UDGasName, "CO2");
    ExpectFractions(scrap, {"0", "0", "0", "0", "0", "1"});
}

// "none" in any case, and the empty string, all mean no user gas. The row refuses edits, and
// because no change happened, Insert stays enabled.
TEST(GapEditor, WithoutAUserDefinedGasTheSixthRowDoesNotRespond) {
    for (const char* none : {"none", "NONE", ""}) {
        ScrapGap scrap = DefaultScrap(1, none);
        GapEditorState s = OpenGapEditor(scrap, 2);
        EXPECT_FALSE(s.OtherGasEnabled) << none;
        EXPECT_FALSE(SetGasPercent(s, 6, 20)) << none;
        EXPECT_FALSE(PressGasButton(s, 6)) << none;
        EXPECT_EQ(s.Percent[6], 0);
        EXPECT_TRUE(s.InsertEnabled);
    }
}

// The descriptor's name part is cut to 11 characters so that GapName stays at 40. "Hexafluoro-X12"
// becomes "Hexafluoro-" there, while UDGasName keeps the whole caption.
TEST(GapEditor, LongUserDefinedGasNameCutToElevenInTheDescriptor_Departure) {
    ScrapGap scrap = DefaultScrap(1, "Hexafluoro-X12");
    GapEditorState s = OpenGapEditor(scrap, 2);
    EXPECT_EQ(s.OtherGasCaption, "Hexafluoro-X12");
    SetGasPercent(s, 1, 50);
    SetGasPercent(s, 6, 50);
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.GapName, "norm/050/000/000/000/000/050/Hexafluoro-");
    EXPECT_EQ(scrap.GapName.size(), 40u);
    EXPECT_EQ(scrap.UDGasName, "Hexafluoro-X12"); // the caption, whole

    // An 11-character name fills the field exactly, so no padding follows it.
    EXPECT_EQ(GapDescriptor("norm", s.Percent, "12345678901"),
              "norm/050/000/000/000/000/050/12345678901");
}

// A record spacing outside 4 to 100 mm opens with the bar clamped to its nearer end and
// SpacingOutsideBar set. Accept keeps the original text unless the bar is moved; after a move to
// 200 tenths it writes "0.02".
TEST(GapEditor, ThicknessOutsideTheBarIsKeptUnlessTheBarMoves_Departure) {
    const struct {
        const char* spacing;
        int barAt;
    } cases[] = {{"0.003", 40}, {"0.15", 1000}, {"0.0001", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spacing);
        ScrapGap scrap = DefaultScrap(1);
        scrap.Spacing = c.spacing;
        GapEditorState s = OpenGapEditor(scrap, 2);
        EXPECT_EQ(s.SpacingTenths, c.barAt);
        EXPECT_TRUE(s.SpacingOutsideBar);
        SetGasPercent(s, 2, 0); // an unrelated change keeps the thickness
        ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
        EXPECT_EQ(scrap.Spacing, c.spacing);

        ScrapGap moved = DefaultScrap(1);
        moved.Spacing = c.spacing;
        GapEditorState m = OpenGapEditor(moved, 2);
        SetSpacingTenths(m, 200);
        ASSERT_EQ(AcceptGapEditor(m, moved), GapEditorOk::Accepted);
        EXPECT_EQ(moved.Spacing, "0.02");
    }
}

// An unrecognised type opens as Unknown with the gas frame enabled. Accept returns NoType and
// writes nothing until a type is chosen.
TEST(GapEditor, UnknownGapTypeChoosesNothingAndOkAsksForOne_Departure) {
    ScrapGap scrap = DefaultScrap(1);
    scrap.GapType = "xyz";
    GapEditorState s = OpenGapEditor(scrap, 2);
    EXPECT_EQ(s.Type, GapKind::Unknown);
    EXPECT_TRUE(s.GasFrameEnabled);
    EXPECT_EQ(s.sum(), 100);

    const ScrapGap before = scrap;
    EXPECT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::NoType);
    EXPECT_EQ(scrap, before);

    ASSERT_TRUE(ChooseGapType(s, GapKind::Stagnant));
    ASSERT_EQ(AcceptGapEditor(s, scrap), GapEditorOk::Accepted);
    EXPECT_EQ(scrap.GapType, "stag");
}

// Fractions read from the record are clamped to 0 to 100 percent, and text that does not parse
// opens as 0.
TEST(GapEditor, FractionsOutsideTheBarsAreTakenToTheirEnds_Departure) {
    ScrapGap scrap = DefaultScrap(1);
    scrap.MoleFraction[1] = "1.5";
    scrap.MoleFraction[2] = "-0.2";
    scrap.MoleFraction[3] = "junk";
    GapEditorState s = OpenGapEditor(scrap, 2);
    EXPECT_EQ(s.Percent[1], 100);
    EXPECT_EQ(s.Percent[2], 0);
    EXPECT_EQ(s.Percent[3], 0);
}

TEST(GapEditor, GapTypeCodes) {
    EXPECT_STREQ(GapTypeCode(GapKind::Normal), "norm");
    EXPECT_STREQ(GapTypeCode(GapKind::VentedIndoor), "vind");
    EXPECT_STREQ(GapTypeCode(GapKind::VentedOutdoor), "vout");
    EXPECT_STREQ(GapTypeCode(GapKind::Evacuated), "evac");
    EXPECT_STREQ(GapTypeCode(GapKind::Stagnant), "stag");
    // Unknown has an empty code, which is why Accept must refuse it rather than write a type.
    EXPECT_STREQ(GapTypeCode(GapKind::Unknown), "");
}

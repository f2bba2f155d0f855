#include "files/readercheck.h"

#include "files/systemfile.h"
#include "gas/mixture.h"
#include "model/defaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace zid;

namespace {

void SetBlind(Layer& l) {
    l.Name = "WHITE SLAT 25";
    l.Number = "00007";
    l.Type = "VBD";
    l.TauSolSlat = 0;
    l.RhoSlatUp = 0.7;
    l.RhoSlatDn = 0.7;
    l.SlatWidth = 0.0254;
    l.SlatSpacing = 0.0212;
    l.SlatCrown = 0.0016;
    l.SlatWoverR = 0.4961;
    l.TauSlatLW = 0;
    l.EpsSlatUp = 0.9;
    l.EpsSlatDn = 0.9;
    l.Slatt = 0.0003;
    l.Slatk = 160;
}

void SetScreen(Layer& l) {
    l.Name = "STEEL MESH";
    l.Number = "00031";
    l.Type = "BUG";
    l.TauSolBBbug = 0.6;
    l.TauSolBTfbug = 0.65;
    l.TauSolBTbbug = 0.65;
    l.RhoSfbug = 0.1;
    l.RhoSbbug = 0.1;
    l.Wired = 0.001;
    l.Pitch = 0.0025;
    l.WireEmissivity = 0.9;
}

void SetDrape(Layer& l) {
    l.Name = "LINEN DRAPE";
    l.Number = "00011";
    l.Type = "DRP";
    l.TauSolBBfab = 0.1;
    l.TauSolBTffab = 0.2;
    l.TauSolBTbfab = 0.2;
    l.RhoSffab = 0.5;
    l.RhoSbfab = 0.5;
    l.Drapet = 0.0127;
}

void SetRoller(Layer& l) {
    l.Name = "GREY ROLLER";
    l.Number = "00021";
    l.Type = "RLD";
    l.TauSolBBroll = 0.05;
    l.TauSolBTfroll = 0.1;
    l.TauSolBTbroll = 0.1;
    l.RhoSfroll = 0.3;
    l.RhoSbroll = 0.3;
    l.Rollt = 0.0008;
    l.RollDiameter = 0.005;
}

// A clear pane, 12.7 mm of air and a venetian blind: nothing for any reader.
LayerSystem Clean() {
    LayerSystem sys;
    InitGasTable(sys);
    sys.LayerCount = 2;
    sys.SystemName = "Clean";
    SetDefaultLayer(sys, 1);
    SetBlind(sys.Layers[2]);
    SetDefaultGap(sys, 1);
    EXPECT_EQ(ComputeGapMixture(sys, 1), MixtureStatus::Ok);
    return sys;
}

const std::string Reported = "; ESP-r reports a failure and uses it as written";
const std::string HashCut = "\"#\" in the layer's name or number; ESP-r cuts the line there "
                            "and takes this layer's values as 0 or as those left over from "
                            "the layer before";
const std::string Joined = "its \"-\" stands in the column that parts it from the value "
                           "before, so ESP-r reads the two as one and this layer's values "
                           "from there on are wrong";

struct Case {
    const char* name;
    std::function<void(LayerSystem&)> change;
    std::vector<std::string> espr; // the findings' lines for the ESP-r dialect
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"NoFinding", [](LayerSystem&) {}, {}},
        {"LowerCaseType",
         [](LayerSystem& s) { s.Layers[2].Type = "vbd"; },
         {"layer 2 (WHITE SLAT 25): refused: the layer type \"vbd\" is not in upper case; "
          "ESP-r refuses the file"}},
        {"OneLayer",
         [](LayerSystem& s) { s.LayerCount = 1; },
         {"layer 1 (CLEAR): refused: the system has only one layer; ESP-r refuses a file of "
          "one layer"}},
        {"HashInName",
         [](LayerSystem& s) { s.Layers[2].Name = "WHITE#SLAT"; },
         {"layer 2 (WHITE#SLAT): misread: " + HashCut}},
        {"HashInNumber",
         [](LayerSystem& s) { s.Layers[1].Number = "0#2"; },
         {"layer 1 (CLEAR): misread: " + HashCut}},
        {"HashFirstInName",
         [](LayerSystem& s) { s.Layers[1].Name = "#CLEAR"; },
         {"layer 1 (#CLEAR): misread: \"#\" begins the layer's line; ESP-r skips the whole "
          "line and reads every later layer one slot early"}},
        // The file keeps 13 characters of a Name and 5 of a Number.
        {"HashBeyondTheWrittenName",
         [](LayerSystem& s) {
             s.Layers[2].Name = "WHITE SLAT 25 #2";
             s.Layers[2].Number = "00007#";
         },
         {}},
        {"NegativeValue",
         [](LayerSystem& s) { s.Layers[2].SlatWoverR = -0.4961; },
         {"layer 2 (WHITE SLAT 25): misread: SlatWoverR is negative (-4.961e-001); " + Joined}},
        {"NegativeFirstValue",
         [](LayerSystem& s) { s.Layers[1].TauSol = -0.01; },
         {"layer 1 (CLEAR): misread: TauSol is negative (-1.000e-002); ESP-r reads the values "
          "from column 24, after its \"-\", and takes it without its sign",
          "layer 1 (CLEAR): reported: TauSol -0.01 is outside 0 to 1" + Reported}},
        {"NegativeDrapeThickness",
         [](LayerSystem& s) {
             SetDrape(s.Layers[2]);
             s.Layers[2].Drapet = -0.0127;
         },
         {"layer 2 (LINEN DRAPE): misread: Drapet is negative (-1.270e-002); " + Joined}},
        // Neither a roller blind's diameter nor a field of another kind is written.
        {"NegativeValuesNotWritten",
         [](LayerSystem& s) {
             SetRoller(s.Layers[2]);
             s.Layers[2].RollDiameter = -0.005;
             s.Layers[2].SlatWoverR = -1;
             s.Layers[1].RhofLW = -0.5;
             s.Layers[1].Wired = -1;
         },
         {}},
        {"SlatWidthBelowOneMillimetre",
         [](LayerSystem& s) { s.Layers[2].SlatWidth = 0.0005; },
         {"layer 2 (WHITE SLAT 25): reported: the slat width 0.5 mm is outside 1 to 300 mm" +
          Reported}},
        {"SlatSpacingAbove300Millimetres",
         [](LayerSystem& s) { s.Layers[2].SlatSpacing = 0.31; },
         {"layer 2 (WHITE SLAT 25): reported: the slat spacing 310 mm is outside 1 to 300 mm" +
          Reported}},
        // The file holds 1.000e-003 and 3.000e-001: the limits themselves are in range.
        {"SlatLimitsAsWritten",
         [](LayerSystem& s) {
             s.Layers[2].SlatWidth = 0.00099996;
             s.Layers[2].SlatSpacing = 0.3;
         },
         {}},
        {"SlatCrownAboveHalfTheSpacing",
         [](LayerSystem& s) { s.Layers[2].SlatCrown = 0.011; },
         {"layer 2 (WHITE SLAT 25): reported: the slat crown 11 mm is above half the slat "
          "spacing (10.6 mm)" +
          Reported}},
        {"WireDiameterBelowOneMillimetre",
         [](LayerSystem& s) {
             SetScreen(s.Layers[2]);
             s.Layers[2].Wired = 0.0003;
         },
         {"layer 2 (STEEL MESH): reported: the wire diameter 0.3 mm is outside 1 to 300 mm" +
          Reported}},
        {"WirePitchAbove300Millimetres",
         [](LayerSystem& s) {
             SetScreen(s.Layers[2]);
             s.Layers[2].Pitch = 0.4;
         },
         {"layer 2 (STEEL MESH): reported: the wire pitch 400 mm is outside 1 to 300 mm" +
          Reported}},
        {"OpticalValuesOutsideZeroToOne",
         [](LayerSystem& s) {
             s.Layers[1].EmisbLW = 1.01;
             s.Layers[2].RhoSlatUp = 1.2;
         },
         {"layer 1 (CLEAR): reported: EmisbLW 1.01 is outside 0 to 1" + Reported,
          "layer 2 (WHITE SLAT 25): reported: RhoSlatUp 1.2 is outside 0 to 1" + Reported}},
        {"WireEmissivityAboveOne",
         [](LayerSystem& s) {
             SetScreen(s.Layers[2]);
             s.Layers[2].WireEmissivity = 1.5;
         },
         {"layer 2 (STEEL MESH): reported: WireEmissivity 1.5 is outside 0 to 1" + Reported}},
        {"NegativeGasConductivity",
         [](LayerSystem& s) { s.Gaps[1].MixAk = -0.00054964; },
         {"gap 1: reported: the gas fill's conductivity coefficient a is negative "
          "(-5.496e-004); ESP-r warns and uses it"}},
        // The user-defined gas of the table is in no gap, and the reader never reads its block.
        {"UnusedGasWithNegativeConductivity",
         [](LayerSystem& s) { s.Gases.Gas[6].Ak = -0.001; },
         {}},
        // Findings come by layer, then by gap, whatever the order of the rules.
        {"SeveralPlaces",
         [](LayerSystem& s) {
             s.Gaps[1].MixAk = -0.001;
             s.Layers[2].Type = "Vbd";
             s.Layers[1].Name = "A#";
         },
         {"layer 1 (A#): misread: " + HashCut,
          "layer 2 (WHITE SLAT 25): refused: the layer type \"Vbd\" is not in upper case; "
          "ESP-r refuses the file",
          "gap 1: reported: the gas fill's conductivity coefficient a is negative "
          "(-1.000e-003); ESP-r warns and uses it"}},
    };
    return cases;
}

class ReaderCheckTable : public testing::TestWithParam<Case> {};

TEST_P(ReaderCheckTable, EachRuleFiresForItsDialectOnly) {
    LayerSystem sys = Clean();
    GetParam().change(sys);
    for (int format : {1, 2}) {
        std::vector<std::string> lines;
        for (const ReaderFinding& f : CheckForReader(sys, format))
            lines.push_back(FindingLine(f));
        // The "ASHRAE Toolkit" reader has no rule: nothing, whatever the system.
        EXPECT_EQ(lines, format == 2 ? GetParam().espr : std::vector<std::string>{})
            << "OutputFormat " << format;
    }
    // Any format but 2 writes the "ASHRAE Toolkit" dialect.
    EXPECT_TRUE(CheckForReader(sys, 0).empty());
}

INSTANTIATE_TEST_SUITE_P(Rules, ReaderCheckTable, testing::ValuesIn(Cases()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ReaderCheck, FindingsNameTheirPlaceAndKind) {
    LayerSystem sys = Clean();
    sys.Layers[2].Name = "A NAME LONGER THAN THIRTEEN";
    sys.Layers[2].Type = "vbd";
    sys.Gaps[1].MixAk = -0.001;
    const auto findings = CheckForReader(sys, 2);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].place, FindingPlace::Layer);
    EXPECT_EQ(findings[0].number, 2);
    EXPECT_EQ(findings[0].name, "A NAME LONGER"); // as the file holds it
    EXPECT_EQ(findings[0].kind, FindingKind::Refused);
    EXPECT_EQ(findings[1].place, FindingPlace::Gap);
    EXPECT_EQ(findings[1].number, 1);
    EXPECT_EQ(findings[1].name, "NORM/100/000/000/000/000/000/none");
    EXPECT_EQ(findings[1].kind, FindingKind::Reported);
    EXPECT_TRUE(AnyRefusedOrMisread(findings));
    EXPECT_FALSE(AnyRefusedOrMisread({findings[1]}));
    EXPECT_EQ(FindingKindName(FindingKind::Misread), "misread");
}

TEST(ReaderCheck, NoSystemNoFinding) {
    LayerSystem sys = Clean();
    sys.Layers[1].Type = "glz";
    sys.LayerCount = 0;
    EXPECT_TRUE(CheckForReader(sys, 2).empty());
    sys.LayerCount = 9;
    EXPECT_TRUE(CheckForReader(sys, 2).empty());
    // A value that is no number is no file: the save refuses it itself.
    sys.LayerCount = 2;
    sys.Layers[2].SlatWoverR = -std::numeric_limits<double>::infinity();
    ASSERT_FALSE(SystemWriteProblem(sys).empty());
    EXPECT_TRUE(CheckForReader(sys, 2).empty());
}

TEST(ReaderCheck, TheSaveQuestionListsOnlyWhatStopsTheReader) {
    LayerSystem sys = Clean();
    sys.Layers[2].SlatWoverR = -0.4961;
    sys.Layers[2].SlatWidth = 0.0005;
    sys.LayerCount = 2;
    sys.Layers[1].Type = "glz";
    const auto findings = CheckForReader(sys, 2);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(SaveAnywayQuestion(findings, 2),
              "ESP-r will refuse or misread this file:\n\n"
              "layer 1 (CLEAR): refused: the layer type \"glz\" is not in upper case; ESP-r "
              "refuses the file\n\n"
              "layer 2 (WHITE SLAT 25): misread: SlatWoverR is negative (-4.961e-001); " +
                  Joined + "\n\nSave anyway?");
    EXPECT_EQ(DialectName(1), "ASHRAE Toolkit");
    EXPECT_EQ(DialectName(2), "ESP-r");
}

} // namespace

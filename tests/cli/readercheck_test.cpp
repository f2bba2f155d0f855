// zidodez-cli check --for and convert: what the calculation program's reader
// of a dialect will refuse, misread or report.
#include "cli/run.h"

#include <gtest/gtest.h>

namespace zid::test {
namespace {

const std::string Data = ZIDODEZ_TEST_DATA "/cli/data/";

// The findings of reader-findings.ZEL for the ESP-r reader, after "FILE: ".
const std::vector<std::string> EspRFindings = {
    "layer 1 (CLEAR): refused: the layer type \"glz\" is not in upper case; ESP-r refuses the "
    "file",
    "layer 2 (WHITE#SLAT): misread: \"#\" in the layer's name or number; ESP-r cuts the line "
    "there and takes this layer's values as 0 or as those left over from the layer before",
    "layer 2 (WHITE#SLAT): misread: SlatWoverR is negative (-4.961e-001); its \"-\" stands in "
    "the column that parts it from the value before, so ESP-r reads the two as one and this "
    "layer's values from there on are wrong",
    "layer 2 (WHITE#SLAT): reported: the slat crown 12 mm is above half the slat spacing "
    "(10.6 mm); ESP-r reports a failure and uses it as written",
    "layer 3 (FIBREGLASS): reported: the wire diameter 0.3 mm is outside 1 to 300 mm; ESP-r "
    "reports a failure and uses it as written",
    "gap 2: reported: the gas fill's conductivity coefficient a is negative (-1.000e-003); "
    "ESP-r warns and uses it",
};

std::vector<std::string> Prefixed(const std::string& file, const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
        out.push_back(file + ": " + l);
    return out;
}

TEST(CheckFor, EspRPrintsEveryFindingAndKeepsStatusZero) {
    const std::string findings = Data + "reader-findings.ZEL", one = Data + "one-layer.ZEL",
                      clean = Data + "blind-espr.ZEL";
    CliRun r = RunCli({"check", "--for", "esp-r", findings, one, clean});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> expected = Prefixed(findings, EspRFindings);
    expected.push_back(one + ": layer 1 (CLEAR): refused: the system has only one layer; ESP-r "
                             "refuses a file of one layer");
    expected.push_back(clean + ": ok");
    EXPECT_EQ(Lines(r.out), expected);
}

TEST(CheckFor, TheToolkitReaderHasNoRule) {
    const std::string findings = Data + "reader-findings.ZEL", one = Data + "one-layer.ZEL";
    CliRun r = RunCli({"check", "--for=TOOLKIT", findings, one});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{findings + ": ok", one + ": ok"}));
}

TEST(CheckFor, AMalformedFileStillFails) {
    const std::string broken = Data + "broken.ZEL", one = Data + "one-layer.ZEL",
                      library = Data + "clear.glz";
    CliRun r = RunCli({"check", "--for", "esp-r", one, broken, library});
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 3u) << r.out;
    EXPECT_EQ(lines[0].rfind(one + ": layer 1 (CLEAR): refused: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[1].find("line 4"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2], library + ": ok"); // no reader rule concerns a library
}

TEST(CheckFor, AnUnknownDialectIsAUsageError) {
    CliRun r = RunCli({"check", "--for", "doe2", Data + "one-layer.ZEL"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("toolkit or esp-r"), std::string::npos) << r.err;
}

TEST(Convert, PrintsTheFindingsOfTheDialectItWritesAndStillWrites) {
    TempFolder tmp;
    const std::string in = Data + "reader-findings.ZEL", out = tmp.path("out.ZEL");
    CliRun espr = RunCli({"convert", in, out, "--dialect", "esp-r"});
    EXPECT_EQ(espr.status, 0) << espr.err;
    EXPECT_EQ(espr.out, "");
    EXPECT_EQ(Lines(espr.err), Prefixed(out, EspRFindings));
    EXPECT_EQ(ReadFile(out), ReadFile(in)); // the writer's own file, written as before

    const std::string toolkit = tmp.path("toolkit.ZEL");
    CliRun t = RunCli({"convert", in, toolkit});
    EXPECT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(t.err, "");
    EXPECT_EQ(ReadFile(toolkit).rfind("Reader findings\r\n3 ", 0), 0u);

    const std::string single = tmp.path("single.ZEL");
    CliRun one = RunCli({"convert", Data + "one-layer.ZEL", single, "--dialect", "esp-r"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err, single + ": layer 1 (CLEAR): refused: the system has only one layer; "
                                "ESP-r refuses a file of one layer\n");
    EXPECT_EQ(ReadFile(single).rfind("#One pane\r\n1 ", 0), 0u);
}

} // namespace
} // namespace zid::test

// zidodez-cli check, convert, list and show on system, library and gas files.
#include "cli/run.h"

#include "files/gasfile.h"
#include "files/library.h"
#include "files/systemfile.h"
#include "gas/mixture.h"

#include <gtest/gtest.h>

namespace zid::test {
namespace {

const std::string Data = ZIDODEZ_TEST_DATA "/cli/data/";

// What the editor says about a file, straight from the core.
std::string SystemMessage(const std::string& path) {
    LayerSystem fresh;
    InitGasTable(fresh);
    return LoadSystemFile(path, fresh).error;
}

TEST(Check, GoodFilesOfEveryKindAreOk) {
    const std::vector<std::string> files = {Data + "blind-espr.ZEL", Data + "five-kinds.ZEL",
                                            Data + "clear.glz",      Data + "slats.vbd",
                                            Data + "mesh.bug",       Data + "krypton.gas"};
    CliRun r = RunCli([&] {
        std::vector<std::string> args = {"check"};
        args.insert(args.end(), files.begin(), files.end());
        return args;
    }());
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(r.err.empty());
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), files.size()) << r.out;
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(lines[i], files[i] + ": ok");
}

TEST(Check, BadFilesGetTheEditorsMessageAndStatusOne) {
    const std::string zel = Data + "broken.ZEL", empty = Data + "empty.ZEL",
                      glz = Data + "broken.glz", gas = Data + "notanumber.gas",
                      good = Data + "clear.glz", other = Data + "../run.h",
                      missing = Data + "missing.gas";
    CliRun r = RunCli({"check", zel, good, empty, glz, gas, other, missing});
    EXPECT_EQ(r.status, 1);
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 7u) << r.out;

    EXPECT_EQ(lines[0], zel + ": " + SystemMessage(zel));
    EXPECT_NE(lines[0].find("line 4"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], good + ": ok");
    EXPECT_EQ(lines[2], empty + ": " + SystemMessage(empty));

    ScrapLayer scrap;
    std::string libraryMessage;
    ASSERT_FALSE(TakeLibraryLayer(LayerKind::Glazing, glz, 2, scrap, libraryMessage));
    EXPECT_EQ(lines[3], glz + ": " + libraryMessage);
    EXPECT_NE(lines[3].find("line 2"), std::string::npos) << lines[3];

    EXPECT_EQ(lines[4], gas + ": " + ReadGasFile(gas).error);
    EXPECT_NE(lines[4].find("line 5"), std::string::npos) << lines[4];
    EXPECT_NE(lines[5].find("not a system file (*.ZEL)"), std::string::npos) << lines[5];
    EXPECT_EQ(lines[6].rfind(missing + ": ", 0), 0u) << lines[6];
    EXPECT_GT(lines[6].size(), missing.size() + 2) << lines[6];
}

TEST(Convert, TheWritersOwnFileComesBackIdentical) {
    TempFolder tmp;
    const std::string espr = Data + "blind-espr.ZEL";
    const std::string toolkit = tmp.path("toolkit.ZEL"), back = tmp.path("back.ZEL");

    CliRun same = RunCli({"convert", espr, back, "--dialect", "esp-r"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(ReadFile(back), ReadFile(espr));

    CliRun toToolkit = RunCli({"convert", espr, toolkit}); // the default dialect
    ASSERT_EQ(toToolkit.status, 0) << toToolkit.err;
    const std::string t = ReadFile(toolkit);
    EXPECT_EQ(t.find('#'), std::string::npos);
    EXPECT_EQ(t.rfind("Test system\r\n2                        <-- number of layers\r\n", 0), 0u)
        << t;

    CliRun toEspr = RunCli({"convert", toolkit, back, "--dialect=ESP-R"});
    ASSERT_EQ(toEspr.status, 0) << toEspr.err;
    EXPECT_EQ(ReadFile(back), ReadFile(espr));
}

TEST(Convert, MixturesAreComputedAnewAndBothDialectsRoundTrip) {
    TempFolder tmp;
    const std::string t1 = tmp.path("t1.ZEL"), e = tmp.path("e.ZEL"), t2 = tmp.path("t2.ZEL");
    ASSERT_EQ(RunCli({"convert", Data + "five-kinds.ZEL", t1}).status, 0);
    ASSERT_EQ(RunCli({"convert", t1, e, "--dialect", "esp-r"}).status, 0);
    ASSERT_EQ(RunCli({"convert", e, t2, "--dialect", "toolkit"}).status, 0);
    EXPECT_EQ(ReadFile(t2), ReadFile(t1));

    // The file held zeros; gap 1 (90 % argon) now holds its mixture.
    const auto lines = Lines(ReadFile(t1));
    ASSERT_GT(lines.size(), 12u);
    EXPECT_EQ(lines[10].substr(0, 8), "038.8502");
    EXPECT_EQ(lines[11].substr(0, 23), "+2.453e-003 +5.344e-005");
    // The evacuated gap 2 keeps zeros.
    EXPECT_EQ(lines[15].substr(0, 8), "000.0000");
}

TEST(Convert, ABadInputLeavesTheOutputUntouched) {
    TempFolder tmp;
    const std::string out = tmp.path("out.ZEL");
    WriteFile(out, "precious\r\n");
    CliRun r = RunCli({"convert", Data + "broken.ZEL", out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(Lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find("line 4"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFile(out), "precious\r\n");

    CliRun noFolder = RunCli({"convert", Data + "blind-espr.ZEL", tmp.path("no/such/x.ZEL")});
    EXPECT_EQ(noFolder.status, 1);
    EXPECT_EQ(Lines(noFolder.err).size(), 1u) << noFolder.err;
}

TEST(List, PrintsTheDialogsLinesAndTheLabel) {
    CliRun glz = RunCli({"list", Data + "clear.glz"});
    ASSERT_EQ(glz.status, 0) << glz.err;
    EXPECT_EQ(glz.out, "GLASS A__________________________00102_____(5.7 mm), (e=0.84/0.84)\n"
                       "LOW-E B__________________________02011_____(6 mm), (e=0.84/0.1)\n"
                       "Choose a layer ... 2 available\n");
    CliRun bug = RunCli({"list", Data + "mesh.bug"});
    ASSERT_EQ(bug.status, 0) << bug.err;
    EXPECT_EQ(bug.out, "FIBREGLASS MESH_______00031\n"
                       "Choose an insect screen ... 1 available\n");
    // A malformed record is still listed, as the dialog lists it.
    CliRun broken = RunCli({"list", Data + "broken.glz"});
    EXPECT_EQ(broken.status, 0) << broken.err;
    EXPECT_EQ(Lines(broken.out).back(), "Choose a layer ... 2 available");
}

TEST(List, RefusesWhatIsNoReadableLibrary) {
    CliRun gas = RunCli({"list", Data + "krypton.gas"});
    EXPECT_EQ(gas.status, 1);
    EXPECT_NE(gas.err.find("is not a layer library"), std::string::npos) << gas.err;
    CliRun missing = RunCli({"list", Data + "missing.glz"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(Lines(missing.err).size(), 1u) << missing.err;
    EXPECT_TRUE(missing.out.empty());
}

TEST(Show, SummarisesLayersGapsThicknessAndGas) {
    CliRun r = RunCli({"show", Data + "five-kinds.ZEL"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "System: Five kinds\n"
                     "Layers: 5\n"
                     "  1  glazing        LOW-E GLASS   ID 103   6 mm\n"
                     "  2  drape          LINEN DRAPE   ID 00011 12.7 mm\n"
                     "  3  venetian blind WHITE SLAT 25 ID 00007 25.4 mm\n"
                     "  4  roller blind   GREY ROLLER   ID 00021 0.8 mm\n"
                     "  5  insect screen  FIBREGLASS    ID 00031 0.3 mm\n"
                     "Gaps: 4\n"
                     "  1  norm  12.7 mm   10 % air, 90 % argon\n"
                     "  2  evac  6 mm      evacuated\n"
                     "  3  stag  20 mm     50 % air, 50 % Kr88\n"
                     "  4  vind  50 mm     100 % air\n"
                     "Total thickness: 133.9 mm\n"
                     "User-defined gas: Kr88\n");
    CliRun bad = RunCli({"show", Data + "broken.ZEL"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.out.empty());
    EXPECT_NE(bad.err.find("line 4"), std::string::npos) << bad.err;
}

} // namespace
} // namespace zid::test

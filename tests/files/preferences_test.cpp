#include "app/editor.h"
#include "files/preferences.h"
#include "files/textfile.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zid;
namespace fs = std::filesystem;

namespace {

const char* DefaultFile = "Settings.txt file - used to store user preferences\r\n"
                          "1  <- output format, 1=ASHRAE Toolkit, 2=ESP-r\r\n"
                          "1  <- 1=output format confirmation triggered on save, 0=not\r\n"
                          "True  <- True = drawgap symbols to show sealed, open_in, etc.\r\n";

class TempFolder : public ::testing::Test {
  protected:
    std::string settings() const { return folder_.path("Settings.txt"); }
    std::string read() const {
        std::string e;
        return ReadWholeFile(settings(), e).value_or("<missing>");
    }
    void write(const std::string& text) const { folder_.put("Settings.txt", text); }
    test::TempFolder folder_{"zid_prefs"};
    const fs::path& dir = folder_.dir();
};

} // namespace

TEST_F(TempFolder, FirstRunCreatesTheDefaultFileByteForByte) {
    Editor ed;
    auto messages = StartUp(ed, dir.string(), Rgb{240, 240, 240});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(read(), DefaultFile);
    EXPECT_EQ(ed.System.prefs(), Preferences{});
    EXPECT_EQ(ed.System.LayerCount, 0);
    EXPECT_EQ(ed.System.UDGasName, "none");
    EXPECT_EQ(ed.Marks.LayerColour[8], LayerBlue);
    EXPECT_EQ(ed.Marks.LayerHighlightColour[1], LayerCyan);
    EXPECT_EQ(ed.Marks.GapHighlightColour[7], (Rgb{240, 240, 240}));
    EXPECT_EQ(StartupCaption(ed.System.SystemName), "ZIDodez_VB_07   ()");
}

TEST_F(TempFolder, ChangedPreferencesSurviveExitAndNextStart) {
    Editor ed;
    StartUp(ed, dir.string(), Rgb{});
    ed.System.ShowGapSymbols = false;
    ed.System.OutputFormat = 2;
    EXPECT_EQ(ShutDown(ed), "");
    EXPECT_EQ(read().substr(0, 200).find("2  <- output format"), 52u);
    EXPECT_NE(read().find("\r\nFalse  <- True = drawgap"), std::string::npos);
    Editor next;
    StartUp(next, dir.string(), Rgb{});
    EXPECT_EQ(next.System.OutputFormat, 2);
    EXPECT_FALSE(next.System.ShowGapSymbols);
}

TEST(ParsePreferences, ReadsValuesAsTheyStand) {
    struct Case {
        const char* text;
        Preferences expected;
    } cases[] = {
        {"x\n2  <- a\n0 <-b\nfalse <- c\n", {2, 0, false}},
        {"x\r\n 3 <\r\n1<\r\nTRUE<\r\n", {3, 1, true}}, // no range check
        {"x\n1 <- a\n1 <- b\n0 <- c\nextra\n", {1, 1, false}},
        {"x\n1 <- a\n1 <- b\n-1 <- c\n", {1, 1, true}}, // a number, non-zero is true
    };
    for (const auto& c : cases) {
        auto r = ParsePreferences(c.text, "Settings.txt");
        EXPECT_TRUE(r.ok) << c.text << r.error;
        EXPECT_EQ(r.prefs, c.expected) << c.text;
    }
}

TEST(ParsePreferences, MalformedFilesGiveTheDefaultsAndSayWhere) {
    struct Case {
        const char* text;
        const char* where;
    } cases[] = {
        {"", "line 1"},
        {"x\n2 <- a\n1 <- b\n", "line 4"},
        {"x\n2 a\n1 <- b\nTrue <- c\n", "line 2"},
        {"x\ntwo <- a\n1 <- b\nTrue <- c\n", "line 2"},
        {"x\n2 <- a\n<- b\nTrue <- c\n", "line 3"},
        {"x\n2 <- a\n1 <- b\nmaybe <- c\n", "line 4"},
        {"x\n2 <- a\n1 <- b\nTrue\n", "line 4"},
    };
    for (const auto& c : cases) {
        auto r = ParsePreferences(c.text, "/p/Settings.txt");
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_EQ(r.prefs, Preferences{}) << c.text;
        EXPECT_NE(r.error.find(c.where), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("/p/Settings.txt"), std::string::npos) << r.error;
    }
}

TEST_F(TempFolder, MalformedFileStartsWithDefaultsAndIsRewrittenAtExit) {
    write("garbage\n");
    Editor ed;
    auto messages = StartUp(ed, dir.string(), Rgb{});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(ed.System.prefs(), Preferences{});
    EXPECT_EQ(read(), "garbage\n"); // untouched until exit
    EXPECT_EQ(ShutDown(ed), "");
    EXPECT_EQ(read(), DefaultFile);
}

TEST_F(TempFolder, UnwritableFileIsReportedNotFatal) {
    // A folder where the file should be cannot be read or replaced, even by root.
    fs::create_directory(settings());
    Editor ed;
    auto messages = StartUp(ed, dir.string(), Rgb{});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Settings.txt"), std::string::npos) << messages[0];
    EXPECT_EQ(ed.System.prefs(), Preferences{});
    EXPECT_FALSE(ShutDown(ed).empty());
    EXPECT_TRUE(fs::is_directory(settings()));
}

TEST_F(TempFolder, MissingFolderIsReportedAtExit) {
    Editor ed;
    StartUp(ed, dir.string(), Rgb{});
    fs::remove_all(dir);
    const std::string error = ShutDown(ed);
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
}

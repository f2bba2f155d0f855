#include "app/core_programfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace zid {
namespace {

namespace fs = std::filesystem;

FolderFacts Installed() {
    FolderFacts f;
    f.executableFolder = "/usr/local/bin";
    f.installedSamples = "/usr/local/share/zidodez";
    f.home = "/home/ann";
    return f;
}

TEST(ProgramFolder, ABuildTreeUsesTheFolderOfTheProgram) {
    FolderFacts f = Installed();
    f.installedSamples.clear(); // no share/zidodez beside the build's program folder
    f.executableFolder = "/src/build/program";
    f.executableFolderHasData = true;
    f.executableFolderWritable = true;
    FolderChoice c = ChooseProgramFolder(f);
    EXPECT_EQ(c.folder, "/src/build/program");
    EXPECT_FALSE(c.perUser);
    EXPECT_TRUE(c.error.empty());
}

// A copy of the editor alone in an empty folder it may write keeps its
// Settings.txt and data there, beside itself.
TEST(ProgramFolder, ACopyAloneInAWritableFolderUsesThatFolder) {
    FolderFacts f = Installed();
    f.installedSamples.clear();
    f.executableFolder = "/home/ann/tools";
    f.executableFolderHasData = false;
    f.executableFolderWritable = true;
    FolderChoice c = ChooseProgramFolder(f);
    EXPECT_EQ(c.folder, "/home/ann/tools");
    EXPECT_FALSE(c.perUser);
    EXPECT_TRUE(c.error.empty());

    // The same copy in a folder it cannot write uses the user's own folder,
    // with no samples to copy.
    f.executableFolderWritable = false;
    c = ChooseProgramFolder(f);
    EXPECT_EQ(c.folder, "/home/ann/.local/share/ZIDodez");
    EXPECT_TRUE(c.perUser);
    EXPECT_EQ(c.samplesFrom, "");
}

TEST(ProgramFolder, AnInstalledProgramUsesTheUsersDataFolder) {
    FolderChoice c = ChooseProgramFolder(Installed());
    EXPECT_EQ(c.folder, "/home/ann/.local/share/ZIDodez");
    EXPECT_TRUE(c.perUser);
    EXPECT_EQ(c.samplesFrom, "/usr/local/share/zidodez");

    // Even where the user may write into the program's folder (a prefix of
    // their own), data folders do not go beside the executables.
    FolderFacts own = Installed();
    own.executableFolderWritable = true;
    EXPECT_EQ(ChooseProgramFolder(own).folder, "/home/ann/.local/share/ZIDodez");
}

TEST(ProgramFolder, XdgDataHomeWinsOverHomeWhenAbsolute) {
    FolderFacts f = Installed();
    f.xdgDataHome = "/data/ann";
    EXPECT_EQ(ChooseProgramFolder(f).folder, "/data/ann/ZIDodez");
    f.xdgDataHome = "relative/path"; // invalid, ignored
    EXPECT_EQ(ChooseProgramFolder(f).folder, "/home/ann/.local/share/ZIDodez");
}

TEST(ProgramFolder, AReadOnlyCopyBesideItsDataSeedsTheUsersFolderFromIt) {
    FolderFacts f = Installed();
    f.executableFolder = "/opt/zidodez";
    f.executableFolderHasData = true;
    f.executableFolderWritable = false;
    FolderChoice c = ChooseProgramFolder(f);
    EXPECT_TRUE(c.perUser);
    EXPECT_EQ(c.samplesFrom, "/opt/zidodez");
}

TEST(ProgramFolder, TheRequestedFolderAlwaysWins) {
    FolderFacts f = Installed();
    f.requested = "/tmp/glazing";
    FolderChoice c = ChooseProgramFolder(f);
    EXPECT_EQ(c.folder, "/tmp/glazing");
    EXPECT_FALSE(c.perUser);
}

TEST(ProgramFolder, NoHomeAtAllIsAnError) {
    FolderFacts f = Installed();
    f.home.clear();
    FolderChoice c = ChooseProgramFolder(f);
    EXPECT_FALSE(c.error.empty());
    EXPECT_NE(c.error.find("--folder"), std::string::npos);
}

class PrepareFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        root_ = fs::temp_directory_path() / ("zid_folder_" + std::to_string(rd()));
        fs::create_directories(root_ / "samples" / "GLZfiles");
        fs::create_directories(root_ / "samples" / "GASfiles");
        Write(root_ / "samples" / "GLZfiles" / "clear.glz", "sample glazing\r\n");
        Write(root_ / "samples" / "GASfiles" / "kr.gas", "sample gas\r\n");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path root_;
};

TEST_F(PrepareFolder, FirstStartCreatesEveryDataFolderWithTheSamples) {
    const fs::path user = root_ / "xdg" / "ZIDodez";
    PrepareResult r = PrepareProgramFolder(user.string(), (root_ / "samples").string());
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    for (const char* name : DataFolderNames)
        EXPECT_TRUE(fs::is_directory(user / name)) << name;
    EXPECT_EQ(Read(user / "GLZfiles" / "clear.glz"), "sample glazing\r\n");
    EXPECT_EQ(Read(user / "GASfiles" / "kr.gas"), "sample gas\r\n");
}

TEST_F(PrepareFolder, TheUsersFilesAreNeverOverwrittenOrBroughtBack) {
    const fs::path user = root_ / "ZIDodez";
    ASSERT_TRUE(PrepareProgramFolder(user.string(), (root_ / "samples").string()).ok);
    Write(user / "GLZfiles" / "clear.glz", "edited by the user\r\n");
    fs::remove(user / "GASfiles" / "kr.gas");
    fs::remove_all(user / "ZELsystems");

    PrepareResult again = PrepareProgramFolder(user.string(), (root_ / "samples").string());
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(Read(user / "GLZfiles" / "clear.glz"), "edited by the user\r\n");
    EXPECT_FALSE(fs::exists(user / "GASfiles" / "kr.gas"));
    EXPECT_TRUE(fs::is_directory(user / "ZELsystems")); // a missing folder is made again
}

TEST_F(PrepareFolder, AFolderThatCannotBeCreatedIsReported) {
    Write(root_ / "ZIDodez", "a file where the folder should be");
    PrepareResult r = PrepareProgramFolder((root_ / "ZIDodez").string(), "");
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_NE(r.messages[0].find("Cannot create"), std::string::npos);
}

TEST_F(PrepareFolder, GatheringFindsTheDataBesideTheProgramAndTheInstalledSamples) {
    fs::create_directories(root_ / "bin");
    fs::create_directories(root_ / "share" / "zidodez");
    FolderFacts f = GatherFolderFacts("", (root_ / "bin").string(), "../share/zidodez");
    EXPECT_FALSE(f.executableFolderHasData);
    EXPECT_EQ(fs::path(f.installedSamples), (root_ / "share" / "zidodez").lexically_normal());

    FolderFacts tree = GatherFolderFacts("", (root_ / "samples").string(), "../nowhere");
    EXPECT_TRUE(tree.executableFolderHasData);
    EXPECT_TRUE(tree.executableFolderWritable);
    EXPECT_TRUE(tree.installedSamples.empty());
}

} // namespace
} // namespace zid

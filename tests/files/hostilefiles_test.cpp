// Files that are no files, files too large for their format, saves killed
// half-way and numbers too large to show: every reader answers at once with
// a message, and the user's files stay as they were.
#include "app/editor.h"
#include "files/gasfile.h"
#include "files/library.h"
#include "files/preferences.h"
#include "files/systemfile.h"
#include "files/textfile.h"
#include "gas/mixture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zid {
namespace {

namespace fs = std::filesystem;

const std::string FiveKinds = ZIDODEZ_TEST_DATA "/cli/data/five-kinds.ZEL";

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A reader that waits on a pipe or reads an endless device would hold the
// test for ever; the alarm ends the test program instead, and the test fails.
class Watchdog : public ::testing::Test {
  protected:
    void SetUp() override { ::alarm(60); }
    void TearDown() override { ::alarm(0); }
};

struct Outcome {
    bool ok = false;
    std::string error;
};

struct Reader {
    const char* name;
    std::function<Outcome(const std::string& path)> read;
};

// Every reader of the program, as the path form the editor and the CLI use.
const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers{
        {"system file",
         [](const std::string& p) {
             LayerSystem fresh;
             InitGasTable(fresh);
             const SystemFileResult r = LoadSystemFile(p, fresh);
             return Outcome{r.ok, r.error};
         }},
        {"library count",
         [](const std::string& p) {
             int n = 0;
             std::string e;
             const bool ok = CountLibraryLines(p, n, e);
             return Outcome{ok, e};
         }},
        {"library listing",
         [](const std::string& p) {
             const LibraryListing r = ListLibraryFile(LayerKind::Glazing, p);
             return Outcome{r.ok, r.error};
         }},
        {"library layer",
         [](const std::string& p) {
             ScrapLayer scrap;
             std::string e;
             const bool ok = TakeLibraryLayer(LayerKind::Glazing, p, 1, scrap, e);
             return Outcome{ok, e};
         }},
        {"gas file",
         [](const std::string& p) {
             const GasFileResult r = ReadGasFile(p);
             return Outcome{r.ok, r.error};
         }},
        {"preferences",
         [](const std::string& p) {
             const PreferencesResult r = ReadPreferences(p);
             return Outcome{r.ok, r.error};
         }},
    };
    return readers;
}

TEST_F(Watchdog, APipeOrADeviceIsRefusedAtOnceByEveryReader) {
    test::TempFolder dir("zid_hostile");
    const std::string pipe = dir.path("pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::string>> files{
        {pipe, "is a pipe, not a file."},
        {"/dev/zero", "is a device, not a file."},
    };
    for (const Reader& reader : Readers()) {
        for (const auto& [path, says] : files) {
            const Outcome r = reader.read(path);
            EXPECT_FALSE(r.ok) << reader.name << " " << path;
            EXPECT_NE(r.error.find("\"" + path + "\" " + says), std::string::npos)
                << reader.name << ": " << r.error;
        }
    }
}

TEST_F(Watchdog, APipeNamedSettingsIsNeitherWaitedOnNorReplaced) {
    test::TempFolder dir("zid_hostile");
    const std::string settings = dir.path(PreferencesFileName);
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    Editor editor;
    const std::vector<std::string> messages = StartUp(editor, dir.dir().string(), Rgb{});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("is a pipe, not a file. The default preferences are used."),
              std::string::npos)
        << messages[0];
    EXPECT_EQ(editor.System.prefs().OutputFormat, 1);
    // Nobody reads the pipe: the write is refused rather than waited on.
    EXPECT_NE(ShutDown(editor), "");
    EXPECT_TRUE(fs::is_fifo(settings));
}

// A file of exactly `size` bytes in the format, valid apart from its size.
struct Limit {
    const char* name;
    std::size_t limit;
    std::function<std::string(std::size_t size)> file;
    std::function<Outcome(const std::string& path)> read;
};

std::string Line(std::string text, std::size_t bytes) {
    text.resize(bytes - 2, ' ');
    return text + "\r\n";
}

TEST(FileLimits, AFileAtItsLimitIsReadAndOneByteMoreIsRefused) {
    const std::string system = Slurp(FiveKinds);
    const std::string gasTail = "83.8\r\n20.925\r\n0\r\n0.00085514\r\n2.8628E-05\r\n"
                                "0.00234\r\n7.83e-5\r\n";
    const std::string prefsTail = "1  <- output format\r\n1  <- confirm\r\nTrue  <- symbols\r\n";
    const std::string record = "GLASS A                           102   " +
                               std::string("   0.771       0.07       0.07      0.884 ") +
                               "      0.08       0.08          0       0.84       0.84 " +
                               "       5.7          1 ";
    const std::vector<Limit> limits{
        // Lines after the system's last are not read; they fill it up.
        {"system file", MaxSystemFileBytes,
         [&](std::size_t size) { return system + Line("", size - system.size()); },
         Readers()[0].read},
        // 10001 lines of 1024 bytes, the first longer when the file is.
        {"library", MaxLibraryBytes,
         [&](std::size_t size) {
             std::string text = Line(record, 1024 + size - MaxLibraryBytes);
             for (int i = 2; i <= MaxLibraryLines; ++i)
                 text += Line(record, 1024);
             return text + record + "\r\n"; // line 10002 is never read
         },
         Readers()[2].read},
        {"gas file", GasFileBytes,
         [&](std::size_t size) {
             return Line("Kr88", size - gasTail.size()) + gasTail + "a ninth line\r\n";
         },
         Readers()[4].read},
        {"preferences", PreferencesBytes,
         [&](std::size_t size) {
             return Line("Settings.txt", size - prefsTail.size()) + prefsTail + "a fifth line\r\n";
         },
         Readers()[5].read},
    };
    test::TempFolder dir("zid_hostile");
    for (const Limit& l : limits) {
        const std::string at = dir.put("at", l.file(l.limit));
        const Outcome read = l.read(at);
        EXPECT_TRUE(read.ok) << l.name << ": " << read.error;
        const std::string over = dir.put("over", l.file(l.limit + 1));
        const Outcome refused = l.read(over);
        EXPECT_FALSE(refused.ok) << l.name;
        EXPECT_NE(refused.error.find("\"" + over + "\" is too large to be a"), std::string::npos)
            << l.name << ": " << refused.error;
    }
}

// The names in a folder that a save of `target` may have left.
std::vector<std::string> Leftovers(const fs::path& dir, const std::string& target) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name != target && name.starts_with(target + "."))
            names.push_back(name);
    }
    return names;
}

TEST(CrashSafeSave, ASaveKilledBeforeItsRenameLeavesTheOldFileAndTheNextSaveClearsUp) {
    test::TempFolder dir("zid_hostile");
    const std::string target = dir.put("a.ZEL", "old content");
    dir.put("b.ZEL.zidtmp-Xy12Z9", "another file's unfinished save");
    // The save is killed as it writes: the file size limit ends the process
    // when it writes past 4 bytes.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        const rlimit none{0, 0}, four{4, 4};
        ::setrlimit(RLIMIT_CORE, &none);
        ::setrlimit(RLIMIT_FSIZE, &four);
        std::string error;
        WriteTextAtomically(target, std::string(64, 'n'), error);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;

    EXPECT_EQ(dir.read("a.ZEL"), "old content");
    const std::vector<std::string> left = Leftovers(dir.dir(), "a.ZEL");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(IsTempFileName(left[0])) << left[0];
    EXPECT_EQ(ListLibraryFiles(dir.dir().string(), "*").names, (std::vector<std::string>{"a.ZEL"}));

    std::string error;
    ASSERT_TRUE(WriteTextAtomically(target, "new content", error)) << error;
    EXPECT_EQ(dir.read("a.ZEL"), "new content");
    EXPECT_TRUE(Leftovers(dir.dir(), "a.ZEL").empty());
    EXPECT_EQ(dir.read("b.ZEL.zidtmp-Xy12Z9"), "another file's unfinished save");
}

// The file dialogs list through ListLibraryFiles. Their patterns ("*.ZEL",
// "*.gas" ...) already miss a temporary name, which ends in its random part;
// the listing leaves such files out whatever the pattern.
TEST(CrashSafeSave, TheFileDialogsNeverListATemporaryFile) {
    test::TempFolder dir("zid_hostile");
    for (const char* name : {"x.ZEL", "x.ZEL.zidtmp-abc123", "x.ZEL.zidtmp-toolong1"})
        dir.put(name, "");
    EXPECT_EQ(ListLibraryFiles(dir.dir().string(), "*").names,
              (std::vector<std::string>{"x.ZEL", "x.ZEL.zidtmp-toolong1"}));
    EXPECT_EQ(ListLibraryFiles(dir.dir().string(), "*.ZEL").names,
              (std::vector<std::string>{"x.ZEL"}));
}

TEST(FileNumbers, NumbersTooLargeToShowAreRefusedWithTheFileAndLine) {
    const std::string system = Slurp(FiveKinds);
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    LayerSystem fresh;
    InitGasTable(fresh);
    const std::string gas = "Big\r\n1e301\r\n20.925\r\n0\r\n0.00085514\r\n2.8628E-05\r\n"
                            "0.00234\r\n7.83e-5\r\n";
    const struct {
        const char* what;
        std::function<std::string()> error;
        const char* where;
    } cases[] = {
        {"a gap of 1.7e308 m",
         [&] {
             return ParseSystemFile(replaced(system, "1.2700e-002    <-- name", "1.7000e+308    "),
                                    "big.ZEL", fresh)
                 .error;
         },
         "\"big.ZEL\", line 10: the thickness of gap 1 in columns 41 to 51: 1.7E+308 is too large"},
        {"a layer value of -1e301",
         [&] {
             return ParseSystemFile(replaced(system, " 6.000e-001", "-1.000e+301"), "big.ZEL",
                                    fresh)
                 .error;
         },
         "\"big.ZEL\", line 4: value 1 of layer 1 (GLZ TauSol) in columns 23 to 33: -1E+301 is "
         "too large"},
        {"a molecular mass of 1e301", [&] { return ParseGasFile(gas, "big.gas").error; },
         "\"big.gas\", line 2: the molecular mass in columns 1 to 15: 1E+301 is too large"},
        {"a library value of 1e301",
         [] {
             ScrapLayer scrap;
             std::string e;
             TakeLibraryLayerFromText(LayerKind::Drape,
                                      "Drape" + std::string(35, ' ') + "      1e301", "big.drp", 1,
                                      scrap, e);
             return e;
         },
         "line 1 of the library file \"big.drp\" cannot be used: value field 1 (TauSolBBfab, "
         "columns 41-51): 1E+301 is too large"},
    };
    for (const auto& c : cases) {
        const std::string error = c.error();
        EXPECT_NE(error.find(c.where), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(error.find("Infinity"), std::string::npos) << error;
    }
}

} // namespace
} // namespace zid

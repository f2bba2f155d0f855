// Library files of any content: listing and taking layers must not crash,
// the list must have one line per record line (at most 10 001), and every
// list line and every layer taken must be consistent with its record. A
// layer taken goes into a system that saves and loads again with the layer's
// values as the file's number forms keep them. The text stays in memory:
// nothing is written to the disk.
#include "files/library.h"
#include "files/textfile.h"
#include "fuzzcheck.h"
#include "model/numtext.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace zid;
using namespace zid::fuzz;

namespace {

std::string Padded(const std::string& line, std::size_t from, std::size_t width) {
    std::string s = from < line.size() ? line.substr(from, width) : std::string();
    s.resize(width, ' ');
    return s;
}

std::string Listed(const std::string& line, int field) {
    const std::size_t from = 40 + static_cast<std::size_t>(field - 1) * 11;
    const std::string text = from < line.size() ? line.substr(from, 11) : std::string();
    auto v = ParseNumber(text);
    return v ? GeneralNumber(*v) : "?";
}

void CheckListLine(LayerKind kind, const std::string& record, std::string_view listed) {
    std::string name = record.substr(0, 32);
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    const std::string id = Padded(record, 32, 5);
    std::string expected = name;
    if (kind == LayerKind::Glazing) {
        expected.append(33 - name.size(), '_');
        expected += NormalisedLayerId(id) + "_____(" + Listed(record, 10) +
                    " mm), (e=" + Listed(record, 8) + "/" + Listed(record, 9) + ")";
    } else {
        if (name.size() < 22)
            expected.append(22 - name.size(), '_');
        expected += kind == LayerKind::VenetianBlind ? NormalisedLayerId(id) : id;
    }
    Check(listed == expected, "list line differs from its record");
}

// Whether the record was taken.
bool CheckTake(LayerKind kind, const std::string& record, bool writeBack) {
    ScrapLayer scrap;
    scrap.SetReset = "notset";
    const ScrapLayer before = scrap;
    std::string error;
    if (!ReadLibraryRecord(kind, record, scrap, error)) {
        Check(scrap == before, "a refused record changed the record");
        Check(!error.empty(), "a refused record without a message");
        Check(record.size() < static_cast<std::size_t>(LibraryRecordLength(kind)) ||
                  error.rfind("the line has ", 0) != 0,
              "a whole record refused as too short");
        return false;
    }
    Check(record.size() >= static_cast<std::size_t>(LibraryRecordLength(kind)),
          "a short record was taken");
    Check(scrap.Name == record.substr(0, 32), "Name is not columns 1-32");
    Check(scrap.Number.size() == 5, "Number is not five characters");
    Check(LayerKindOf(scrap.Type) == kind, "Type is not the kind's");
    Check(scrap.SetReset == "notset", "SetReset changed");
    // Every field of the kind holds a number the main window can take.
    Layer layer;
    Check(ScrapToLayer(scrap, layer), "the main window cannot take the layer");
    if (writeBack) {
        static const LayerSystem startUp = StartUpSystem();
        LayerSystem sys = startUp;
        sys.LayerCount = 1;
        sys.Layers[1] = layer;
        CheckWritesBack(sys);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const auto& kinds = LibraryKinds();
    const LayerKind kind = kinds[data[0] % kinds.size()].kind;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string path = "fuzz.lib";

    const std::vector<std::string> lines = SplitLines(text);
    const std::size_t expected = lines.size() < MaxLibraryLines ? lines.size() : MaxLibraryLines;
    const bool fits = text.size() <= MaxLibraryBytes;
    int counted = 0;
    std::string error;
    Check(CountLibraryText(text, path, counted, error) == fits, "cannot count");
    if (!fits)
        return 0;
    Check(static_cast<std::size_t>(counted) == expected, "wrong line count");

    const LibraryListing listing = ListLibraryText(kind, text, path);
    Check(listing.ok, "cannot list");
    Check(listing.lines.size() == expected, "wrong number of list lines");
    int writtenBack = 0;
    for (std::size_t i = 0; i < expected; ++i) {
        CheckListLine(kind, lines[i], listing.lines[i]);
        // Saving is far slower than taking: one layer of a file is enough.
        if (CheckTake(kind, lines[i], writtenBack < 1))
            ++writtenBack;
    }
    const int last = static_cast<int>(expected);
    if (last > 0) {
        ScrapLayer a, b;
        std::string e1, e2;
        const bool took = TakeLibraryLayerFromText(kind, text, path, last, a, e1);
        Check(took == ReadLibraryRecord(kind, lines[expected - 1], b, e2),
              "taking from the file differs from reading the line");
        Check(a == b, "taking from the file gives another record");
        Check(took || e1.find("line " + std::to_string(last) + " of the library file \"" + path +
                              "\"") != std::string::npos,
              "a refused take does not name the line and the file");
    }
    for (int beyond : {0, last + 1}) {
        ScrapLayer untouched;
        std::string e;
        Check(!TakeLibraryLayerFromText(kind, text, path, beyond, untouched, e) && !e.empty() &&
                  untouched == ScrapLayer{},
              "a line the file does not have was taken");
    }
    return 0;
}

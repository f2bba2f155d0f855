// Reads any bytes as a system file; whatever loads must write back in both
// dialects, load again, and keep what was read (up to the rounding of the
// file's number forms and the documented trimming of names).
#include "files/numberforms.h"
#include "files/systemfile.h"
#include "gas/mixture.h"
#include "model/defaults.h"
#include "model/scrap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zid;

namespace {

void Require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "round trip broke: %s\n", what);
        std::abort();
    }
}

std::string TrimSpaces(const std::string& s) {
    const std::size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

LayerSystem Held() {
    LayerSystem sys;
    InitGasTable(sys);
    for (int i = 1; i <= MaxLayers; ++i)
        SetDefaultLayer(sys, i);
    return sys;
}

void CheckSurvives(const LayerSystem& a, const LayerSystem& b, int dialect) {
    Require(b.LayerCount == a.LayerCount, "layer count");
    std::string name = a.SystemName;
    if (dialect == 2)
        std::erase(name, '#');
    Require(b.SystemName == name, "system name");
    for (int i = 1; i <= a.LayerCount; ++i) {
        const Layer &x = a.Layers[i], &y = b.Layers[i];
        Require(y.Type == x.Type, "layer type");
        Require(y.Name == TrimSpaces(x.Name.substr(0, LayerNameLength)), "layer name");
        std::string number = x.Number.substr(0, 5);
        Require(y.Number == std::string(5 - number.size(), ' ') + number, "layer number");
        const LayerKind kind = LayerKindOf(x.Type);
        if (kind == LayerKind::Unknown) {
            Layer z = y;
            z.Name = x.Name;
            z.Number = x.Number;
            Require(z == x, "values of a layer of unknown type");
        }
        for (const LayerField& f : FieldsOfKind(kind))
            Require(FormE3(y.*f.value) == FormE3(x.*f.value), f.name);
    }
    for (int j = 1; j < a.LayerCount; ++j) {
        const Gap &x = a.Gaps[j], &y = b.Gaps[j];
        Require(y.GapName == x.GapName && y.GapType == x.GapType, "gap descriptor");
        Require(y.MoleFraction == x.MoleFraction, "mole fractions");
        Require(FormE4(y.Spacing) == FormE4(x.Spacing), "gap thickness");
        Require(y.MixMhat == x.MixMhat && y.MixAk == x.MixAk && y.MixBk == x.MixBk &&
                    y.MixAVisc == x.MixAVisc && y.MixBVisc == x.MixBVisc && y.MixACp == x.MixACp &&
                    y.MixBCp == x.MixBCp,
                "mixture values");
    }
    Require(b.UDGasName == a.UDGasName, "user-defined gas name");
    Require(b.Gases == a.Gases, "gas table");
    Require(b.prefs() == a.prefs(), "preferences");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const LayerSystem held = Held();
    const SystemFileResult first = ParseSystemFile(text, "fuzz.ZEL", held);
    if (!first.ok) {
        Require(!first.error.empty(), "a refused file gives a message");
        return 0;
    }
    Require(first.system.LayerCount >= 1 && first.system.LayerCount <= MaxLayers, "count");
    Require(SystemWriteProblem(first.system).empty(), "what loads can be saved");
    for (int dialect : {1, 2}) {
        const std::string written = SystemFileText(first.system, dialect);
        const SystemFileResult again = ParseSystemFile(written, "fuzz.ZEL", first.system);
        Require(again.ok, "a written file loads");
        CheckSurvives(first.system, again.system, dialect);
        // From the second load on, the file no longer changes.
        const std::string rewritten = SystemFileText(again.system, dialect);
        const SystemFileResult third = ParseSystemFile(rewritten, "fuzz.ZEL", again.system);
        Require(third.ok && SystemFileText(third.system, dialect) == rewritten, "fixed point");
    }
    return 0;
}

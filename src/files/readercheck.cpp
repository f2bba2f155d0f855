#include "files/readercheck.h"

#include "files/numberforms.h"
#include "files/systemfile.h"
#include "model/numtext.h"
#include "model/scrap.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace zid {

namespace {

enum class Dialect { Toolkit, EspR };

Dialect DialectOf(int outputFormat) {
    return outputFormat == 2 ? Dialect::EspR : Dialect::Toolkit;
}

// The system as the writer puts it into the file.
struct Written {
    const LayerSystem& sys;
    std::vector<std::string> lines; // the file's lines, without line ends
    int layerCount = 0;

    const Layer& layer(int i) const { return sys.Layers[i]; }
    const std::string& layerLine(int i) const { return lines[static_cast<std::size_t>(2 + i)]; }
    LayerKind kind(int i) const { return LayerKindOf(layer(i).Type); }
    // The layer's Name as the file holds it, without the padding.
    std::string name(int i) const {
        std::string n = layerLine(i).substr(0, LayerNameLength);
        n.erase(n.find_last_not_of(' ') + 1);
        return n;
    }
    // Value k (from 0) of layer i's line, as the 11 written characters.
    std::string valueText(int i, std::size_t k) const {
        const std::string& line = layerLine(i);
        return line.size() < LayerValueColumn(k) + 11 ? std::string()
                                                      : line.substr(LayerValueColumn(k), 11);
    }
    // The written value k of layer i, as the file holds it.
    std::optional<double> value(int i, std::size_t k) const { return ParseNumber(valueText(i, k)); }
    // The index in the line of the named field of layer i's kind.
    std::optional<std::size_t> indexOf(int i, const char* field) const {
        const std::vector<LayerField> fields = SystemFileFields(kind(i));
        for (std::size_t k = 0; k < fields.size(); ++k)
            if (std::strcmp(fields[k].name, field) == 0)
                return k;
        return std::nullopt;
    }
    std::optional<double> value(int i, const char* field) const {
        const auto k = indexOf(i, field);
        return k ? value(i, *k) : std::nullopt;
    }
};

using Findings = std::vector<ReaderFinding>;

void AddLayer(Findings& out, const Written& w, int i, FindingKind kind, std::string text) {
    out.push_back({FindingPlace::Layer, i, w.name(i), kind, std::move(text)});
}

void AddGap(Findings& out, const Written& w, int j, FindingKind kind, std::string text) {
    std::string name = w.sys.Gaps[j].GapName;
    name.erase(name.find_last_not_of(' ') + 1);
    out.push_back({FindingPlace::Gap, j, name, kind, std::move(text)});
}

std::string Millimetres(double metres) {
    return GeneralNumber(metres * 1000) + " mm";
}

// ---------------------------------------------------------------------------
// The rules of the ESP-r importer, as measured on it. Its reader splits the
// values of a layer line on spaces from column 24 and takes "#" as the start
// of a comment.

void EspRTypeCase(const Written& w, FindingKind kind, Findings& out) {
    for (int i = 1; i <= w.layerCount; ++i) {
        const std::string& type = w.layer(i).Type;
        if (type != UpperCase(type))
            AddLayer(out, w, i, kind,
                     "the layer type \"" + type +
                         "\" is not in upper case; ESP-r refuses the file");
    }
}

void EspROneLayer(const Written& w, FindingKind kind, Findings& out) {
    if (w.layerCount == 1)
        AddLayer(out, w, 1, kind,
                 "the system has only one layer; ESP-r refuses a file of one layer");
}

void EspRHash(const Written& w, FindingKind kind, Findings& out) {
    for (int i = 1; i <= w.layerCount; ++i) {
        // Name and Number as written: columns 1 to 19.
        const std::string head = w.layerLine(i).substr(0, 19);
        const std::size_t hash = head.find('#');
        if (hash == std::string::npos)
            continue;
        if (head.find_first_not_of(' ') == hash)
            AddLayer(out, w, i, kind,
                     "\"#\" begins the layer's line; ESP-r skips the whole line and reads "
                     "every later layer one slot early");
        else
            AddLayer(out, w, i, kind,
                     "\"#\" in the layer's name or number; ESP-r cuts the line there and takes "
                     "this layer's values as 0 or as those left over from the layer before");
    }
}

void EspRNegative(const Written& w, FindingKind kind, Findings& out) {
    for (int i = 1; i <= w.layerCount; ++i) {
        const std::vector<LayerField> fields = SystemFileFields(w.kind(i));
        for (std::size_t k = 0; k < fields.size(); ++k) {
            const std::string text = w.valueText(i, k);
            if (!text.starts_with('-'))
                continue;
            const std::string what = std::string(fields[k].name) + " is negative (" + text + "); ";
            if (k == 0)
                AddLayer(out, w, i, kind,
                         what + "ESP-r reads the values from column 24, after its \"-\", and "
                                "takes it without its sign");
            else
                AddLayer(out, w, i, kind,
                         what + "its \"-\" stands in the column that parts it from the value "
                                "before, so ESP-r reads the two as one and this layer's "
                                "values from there on are wrong");
        }
    }
}

const char* const UsesAsWritten = "; ESP-r reports a failure and uses it as written";

// A length of the layer in metres, outside 1 to 300 mm.
void EspRLengthRange(const Written& w, int i, const char* field, const char* what, FindingKind kind,
                     Findings& out) {
    const auto v = w.value(i, field);
    if (v && (*v < 0.001 || *v > 0.3))
        AddLayer(out, w, i, kind,
                 std::string(what) + " " + Millimetres(*v) + " is outside 1 to 300 mm" +
                     UsesAsWritten);
}

void EspRSlatRanges(const Written& w, FindingKind kind, Findings& out) {
    for (int i = 1; i <= w.layerCount; ++i) {
        if (w.kind(i) != LayerKind::VenetianBlind)
            continue;
        EspRLengthRange(w, i, "SlatWidth", "the slat width", kind, out);
        EspRLengthRange(w, i, "SlatSpacing", "the slat spacing", kind, out);
        const auto crown = w.value(i, "SlatCrown");
        const auto spacing = w.value(i, "SlatSpacing");
        if (crown && spacing && *crown > *spacing / 2)
            AddLayer(out, w, i, kind,
                     "the slat crown " + Millimetres(*crown) + " is above half the slat spacing (" +
                         Millimetres(*spacing / 2) + ")" + UsesAsWritten);
    }
}

void EspRWireRanges(const Written& w, FindingKind kind, Findings& out) {
    for (int i = 1; i <= w.layerCount; ++i) {
        if (w.kind(i) != LayerKind::InsectScreen)
            continue;
        EspRLengthRange(w, i, "Wired", "the wire diameter", kind, out);
        EspRLengthRange(w, i, "Pitch", "the wire pitch", kind, out);
    }
}

// The optical values (transmittances, reflectances, emissivities) each kind
// writes; lengths, conductivities and SlatWoverR are not among them.
bool IsOptical(std::string_view field) {
    return field.starts_with("Tau") || field.starts_with("Rho") || field.starts_with("Emis") ||
           field.starts_with("Eps") || field == "WireEmissivity";
}

void EspROpticalRange(const Written& w, FindingKind kind, Findings& out) {
    for (int i = 1; i <= w.layerCount; ++i) {
        const std::vector<LayerField> fields = SystemFileFields(w.kind(i));
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (!IsOptical(fields[k].name))
                continue;
            const auto v = w.value(i, k);
            if (v && (*v < 0 || *v > 1))
                AddLayer(out, w, i, kind,
                         std::string(fields[k].name) + " " + GeneralNumber(*v) +
                             " is outside 0 to 1" + UsesAsWritten);
        }
    }
}

void EspRGasConductivity(const Written& w, FindingKind kind, Findings& out) {
    for (int j = 1; j < w.layerCount; ++j) {
        const std::string a = FormS(w.sys.Gaps[j].MixAk); // as the gap block writes it
        if (a.starts_with('-'))
            AddGap(out, w, j, kind,
                   "the gas fill's conductivity coefficient a is negative (" + a +
                       "); ESP-r warns and uses it");
    }
}

struct ReaderRule {
    Dialect dialect;
    FindingKind kind;
    void (*check)(const Written&, FindingKind, Findings&);
};

// Every rule of every dialect's reader. The "ASHRAE Toolkit" reader has no
// measured rule yet.
const ReaderRule Rules[] = {
    // A Type such as "vbd" (from a hand-edited file): the importer knows upper case only.
    {Dialect::EspR, FindingKind::Refused, EspRTypeCase},
    // A single layer: the importer takes systems of two layers or more only.
    {Dialect::EspR, FindingKind::Refused, EspROneLayer},
    // "#" in a written Name or Number: the importer cuts the line, or skips it, there.
    {Dialect::EspR, FindingKind::Misread, EspRHash},
    // A negative written value: its "-" fills the space that parts it from the value before.
    {Dialect::EspR, FindingKind::Misread, EspRNegative},
    // Slat width or spacing outside 1-300 mm, crown above half the spacing: range checks.
    {Dialect::EspR, FindingKind::Reported, EspRSlatRanges},
    // Wire diameter or pitch outside 1-300 mm: the importer's range check.
    {Dialect::EspR, FindingKind::Reported, EspRWireRanges},
    // A transmittance, reflectance or emissivity outside 0-1: the importer's range check.
    {Dialect::EspR, FindingKind::Reported, EspROpticalRange},
    // A gap's gas with a negative conductivity coefficient a: the importer warns.
    {Dialect::EspR, FindingKind::Reported, EspRGasConductivity},
};

} // namespace

std::string DialectName(int outputFormat) {
    return DialectOf(outputFormat) == Dialect::EspR ? "ESP-r" : "ASHRAE Toolkit";
}

std::vector<ReaderFinding> CheckForReader(const LayerSystem& sys, int outputFormat) {
    Findings findings;
    if (!SystemWriteProblem(sys).empty()) // no file: the save says why
        return findings;
    const Dialect dialect = DialectOf(outputFormat);
    const Written w{sys, SystemFileLines(sys, outputFormat), sys.LayerCount};
    for (const ReaderRule& rule : Rules)
        if (rule.dialect == dialect)
            rule.check(w, rule.kind, findings);
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ReaderFinding& a, const ReaderFinding& b) {
                         if (a.place != b.place)
                             return a.place == FindingPlace::Layer;
                         return a.number < b.number;
                     });
    return findings;
}

std::string FindingKindName(FindingKind kind) {
    switch (kind) {
    case FindingKind::Refused:
        return "refused";
    case FindingKind::Misread:
        return "misread";
    case FindingKind::Reported:
        break;
    }
    return "reported";
}

std::string FindingLine(const ReaderFinding& f) {
    const std::string where = f.place == FindingPlace::Layer
                                  ? "layer " + std::to_string(f.number) + " (" + f.name + ")"
                                  : "gap " + std::to_string(f.number);
    return where + ": " + FindingKindName(f.kind) + ": " + f.text;
}

bool AnyRefusedOrMisread(const std::vector<ReaderFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(), [](const ReaderFinding& f) {
        return f.kind == FindingKind::Refused || f.kind == FindingKind::Misread;
    });
}

std::string SaveAnywayQuestion(const std::vector<ReaderFinding>& findings, int outputFormat) {
    std::string text = DialectName(outputFormat) + " will refuse or misread this file:\n\n";
    for (const ReaderFinding& f : findings)
        if (f.kind != FindingKind::Reported)
            text += FindingLine(f) + "\n\n"; // a paragraph each: a finding runs over lines
    return text + "Save anyway?";
}

} // namespace zid

#include "files/library.h"

#include "files/linereader.h"
#include "model/numtext.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <optional>

namespace zid {

namespace fs = std::filesystem;

namespace {

// Library records are never longer than this where they are read; anything
// beyond is ignored.
constexpr std::size_t KeptLineLength = 256;

struct ValueField {
    const char* name;
    std::string ScrapLayer::*text;
};

#define ZID_VALUE(f)                                                                               \
    ValueField {                                                                                   \
#f, &ScrapLayer::f                                                                         \
    }

// The value fields of each kind in file order. The glazing's field 10 is
// the thickness in millimetres; it becomes Thickness in metres.
const std::vector<ValueField>& ValueFieldsOf(LayerKind kind) {
    static const std::vector<ValueField> glz{
        ZID_VALUE(TauSol),      ZID_VALUE(RhofSol),
        ZID_VALUE(RhobSol),     ZID_VALUE(TauVis),
        ZID_VALUE(RhofVis),     ZID_VALUE(RhobVis),
        ZID_VALUE(TauLW),       ZID_VALUE(EmisfLW),
        ZID_VALUE(EmisbLW),     ValueField{"Thickness (mm)", &ScrapLayer::Thickness},
        ZID_VALUE(Conductivity)};
    static const std::vector<ValueField> vbd{
        ZID_VALUE(TauSolSlat),  ZID_VALUE(RhoSlatUp), ZID_VALUE(RhoSlatDn), ZID_VALUE(SlatWidth),
        ZID_VALUE(SlatSpacing), ZID_VALUE(SlatCrown), ZID_VALUE(TauSlatLW), ZID_VALUE(EpsSlatUp),
        ZID_VALUE(EpsSlatDn),   ZID_VALUE(Slatt),     ZID_VALUE(Slatk)};
    static const std::vector<ValueField> drp{ZID_VALUE(TauSolBBfab), ZID_VALUE(TauSolBTffab),
                                             ZID_VALUE(TauSolBTbfab), ZID_VALUE(RhoSffab),
                                             ZID_VALUE(RhoSbfab)};
    static const std::vector<ValueField> rld{ZID_VALUE(TauSolBBroll),  ZID_VALUE(TauSolBTfroll),
                                             ZID_VALUE(TauSolBTbroll), ZID_VALUE(RhoSfroll),
                                             ZID_VALUE(RhoSbroll),     ZID_VALUE(Rollt)};
    static const std::vector<ValueField> bug{ZID_VALUE(TauSolBBbug),  ZID_VALUE(TauSolBTfbug),
                                             ZID_VALUE(TauSolBTbbug), ZID_VALUE(RhoSfbug),
                                             ZID_VALUE(RhoSbbug),     ZID_VALUE(Wired),
                                             ZID_VALUE(Pitch),        ZID_VALUE(WireEmissivity)};
    switch (kind) {
    case LayerKind::VenetianBlind:
        return vbd;
    case LayerKind::Drape:
        return drp;
    case LayerKind::RollerBlind:
        return rld;
    case LayerKind::InsectScreen:
        return bug;
    case LayerKind::Glazing:
    case LayerKind::Unknown:
        break;
    }
    return glz;
}

#undef ZID_VALUE

// Columns [first, first + width) of a line (1-based); what lies beyond the
// line's end is missing, not padded.
std::string_view Columns(std::string_view line, int first, int width) {
    const std::size_t from = static_cast<std::size_t>(first - 1);
    if (from >= line.size())
        return {};
    return line.substr(from, static_cast<std::size_t>(width));
}

// The same, with missing columns as spaces.
std::string PaddedColumns(std::string_view line, int first, int width) {
    std::string s(Columns(line, first, width));
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
}

int ValueColumn(int field) {
    return LibraryFirstValueColumn + (field - 1) * LibraryValueColumns;
}

std::string_view ValueText(std::string_view line, int field) {
    return Columns(line, ValueColumn(field), LibraryValueColumns);
}

std::string_view NameWithoutTrailingSpaces(std::string_view line) {
    std::string_view p = Columns(line, 1, LibraryNameColumns);
    while (!p.empty() && p.back() == ' ')
        p.remove_suffix(1);
    return p;
}

// A value field in the general number form for the list; "?" when it holds
// no number.
void AppendListedValue(std::string& out, std::string_view line, int field) {
    if (auto v = ParseNumber(ValueText(line, field)))
        out += GeneralNumber(*v);
    else
        out += '?';
}

std::string FileNameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

} // namespace

const std::vector<LibraryKindInfo>& LibraryKinds() {
    static const std::vector<LibraryKindInfo> kinds{
        {LayerKind::Glazing, "GLZ", "GLZfiles", "*.glz",
         "Choose a Glazing Layer File (based on IGDB v16.3)", 11, "glz"},
        {LayerKind::VenetianBlind, "VBD", "VBDfiles", "*.vbd", "Choose a Venetian Blind File", 11,
         "vbd"},
        {LayerKind::RollerBlind, "RLD", "RLDfiles", "*.rld", "Choose a Roller Blind File", 6,
         "rld"},
        {LayerKind::Drape, "DRP", "DRPfiles", "*.drp", "Choose a Drape File", 5, "drp"},
        {LayerKind::InsectScreen, "BUG", "BUGfiles", "*.bug", "Choose a Insect Screen File", 8,
         "bug"},
    };
    return kinds;
}

const LibraryKindInfo& LibraryKindOf(LayerKind kind) {
    for (const LibraryKindInfo& k : LibraryKinds())
        if (k.kind == kind)
            return k;
    return LibraryKinds().front();
}

int LibraryRecordLength(LayerKind kind) {
    return ValueColumn(LibraryKindOf(kind).valueFields) + LibraryValueColumns - 1;
}

std::string NormalisedLayerId(std::string_view idColumns) {
    while (!idColumns.empty() && idColumns.front() == ' ')
        idColumns.remove_prefix(1);
    std::string id;
    if (idColumns.size() < LibraryIdColumns)
        id.assign(LibraryIdColumns - idColumns.size(), '0');
    id += idColumns;
    return id;
}

std::string LibraryListLine(LayerKind kind, std::string_view record) {
    const std::string_view name = NameWithoutTrailingSpaces(record);
    const std::string id = PaddedColumns(record, LibraryIdColumn, LibraryIdColumns);
    std::string out;
    out.reserve(80);
    out += name;
    if (kind == LayerKind::Glazing || kind == LayerKind::Unknown) {
        out.append(33 - name.size(), '_'); // the name has at most 32 characters
        out += NormalisedLayerId(id);
        out += "_____(";
        AppendListedValue(out, record, 10);
        out += " mm), (e=";
        AppendListedValue(out, record, 8);
        out += '/';
        AppendListedValue(out, record, 9);
        out += ')';
        return out;
    }
    if (name.size() < 22)
        out.append(22 - name.size(), '_');
    out += kind == LayerKind::VenetianBlind ? NormalisedLayerId(id) : id;
    return out;
}

std::string LayerListLabel(LayerKind kind, int available) {
    const char* lead =
        kind == LayerKind::InsectScreen ? "Choose an insect screen ... " : "Choose a layer ... ";
    return lead + std::to_string(available) + " available";
}

bool MatchesFilePattern(std::string_view name, std::string_view pattern) {
    // Greedy matching with one back-track point for the last "*".
    std::size_t n = 0, p = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

LibraryFolderListing ListLibraryFiles(const std::string& folder, const std::string& pattern) {
    LibraryFolderListing out;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        out.error = "The library folder \"" + folder + "\" does not exist.";
        return out;
    }
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc))
            continue;
        std::string name = it->path().filename().string();
        if (MatchesFilePattern(name, pattern))
            out.names.push_back(std::move(name));
    }
    if (ec) {
        out.names.clear();
        out.error = "Cannot read the library folder \"" + folder + "\": " + ec.message() + ".";
        return out;
    }
    std::sort(out.names.begin(), out.names.end(), [](const std::string& a, const std::string& b) {
        const bool less =
            std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                         [](char x, char y) { return Lower(x) < Lower(y); });
        const bool more =
            std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(),
                                         [](char x, char y) { return Lower(x) < Lower(y); });
        return less || (!more && a < b);
    });
    out.ok = true;
    return out;
}

bool CountLibraryLines(const std::string& path, int& count, std::string& error) {
    count = 0;
    LineReader reader(path, 0);
    if (!reader.isOpen()) {
        error = reader.error();
        return false;
    }
    while (count < MaxLibraryLines && reader.skip())
        ++count;
    if (reader.failed()) {
        error = reader.error();
        count = 0;
        return false;
    }
    return true;
}

LibraryListing ListLibraryFile(LayerKind kind, const std::string& path) {
    LibraryListing out;
    int n = 0;
    if (!CountLibraryLines(path, n, out.error))
        return out;
    out.lines.reserve(static_cast<std::size_t>(n));
    if (n > 0) {
        LineReader reader(path, KeptLineLength);
        std::string line;
        while (static_cast<int>(out.lines.size()) < n && reader.next(line))
            out.lines.push_back(LibraryListLine(kind, line));
        if (reader.failed() || !reader.isOpen()) {
            out.lines.clear();
            out.error = reader.error();
            return out;
        }
        // A file that shrank between the passes lists what is left of it.
    }
    out.ok = true;
    return out;
}

double SlatWidthOverRadius(double slatWidth, double slatCrown) {
    if (slatCrown == 0)
        return 0;
    const double w = slatWidth, c = slatCrown;
    return 2 * w * c / (c * c + (w / 2) * (w / 2));
}

bool ReadLibraryRecord(LayerKind kind, std::string_view record, ScrapLayer& scrap,
                       std::string& error) {
    const LibraryKindInfo& info = LibraryKindOf(kind);
    const std::vector<ValueField>& fields = ValueFieldsOf(info.kind);
    ScrapLayer next = scrap;
    std::vector<double> values(fields.size() + 1, 0.0); // 1-based
    for (int i = 1; i <= static_cast<int>(fields.size()); ++i) {
        const int first = ValueColumn(i), last = first + LibraryValueColumns - 1;
        const std::string where = "value field " + std::to_string(i) + " (" + fields[i - 1].name +
                                  ", columns " + std::to_string(first) + "-" +
                                  std::to_string(last) + ")";
        if (record.size() < static_cast<std::size_t>(last)) {
            error = "the line has " + std::to_string(record.size()) + " characters, too few for " +
                    where + ".";
            return false;
        }
        const std::string_view text = ValueText(record, i);
        auto v = ParseNumber(text);
        if (!v) {
            error = where + " holds \"" + std::string(Trim(text)) + "\", which is not a number.";
            return false;
        }
        values[static_cast<std::size_t>(i)] = *v;
        next.*fields[static_cast<std::size_t>(i - 1)].text = GeneralNumber(*v);
    }
    switch (info.kind) {
    case LayerKind::Glazing:
        next.Thickness = GeneralNumber(values[10] / 1000);
        break;
    case LayerKind::VenetianBlind: {
        const double woverr = SlatWidthOverRadius(values[4], values[6]);
        if (!std::isfinite(woverr)) {
            error = "the slat width and crown (value fields 4 and 6) give no slat curvature.";
            return false;
        }
        next.SlatWoverR = GeneralNumber(woverr);
        break;
    }
    case LayerKind::Drape:
        next.Drapet = "0.0127";
        break;
    case LayerKind::RollerBlind:
        next.RollDiameter = "0.0050";
        break;
    case LayerKind::InsectScreen:
    case LayerKind::Unknown:
        break;
    }
    next.Name = PaddedColumns(record, 1, LibraryNameColumns);
    const std::string id = PaddedColumns(record, LibraryIdColumn, LibraryIdColumns);
    next.Number = info.kind == LayerKind::VenetianBlind ? NormalisedLayerId(id) : id;
    next.Type = info.typeCode;
    scrap = std::move(next);
    return true;
}

bool TakeLibraryLayer(LayerKind kind, const std::string& path, int line, ScrapLayer& scrap,
                      std::string& error) {
    const std::string file = "\"" + FileNameOf(path) + "\"";
    LineReader reader(path, KeptLineLength);
    if (!reader.isOpen()) {
        error = reader.error();
        return false;
    }
    std::string record;
    bool found = line >= 1;
    for (int i = 1; found && i < line; ++i)
        found = reader.skip();
    found = found && reader.next(record);
    if (reader.failed()) {
        error = reader.error();
        return false;
    }
    if (!found) {
        error = "The library file " + file + " has no line " + std::to_string(line) + " any more.";
        return false;
    }
    std::string what;
    if (!ReadLibraryRecord(kind, record, scrap, what)) {
        error = "The layer on line " + std::to_string(line) + " of the library file " + file +
                " cannot be used: " + what;
        return false;
    }
    return true;
}

} // namespace zid

#include "cli/cli.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace zid::cli {

int Fail(int status, const std::string& message) {
    // One line, whatever the message holds.
    std::string line = message;
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    Print("zidodez-cli: " + line + "\n", stderr);
    return status;
}

std::string Visible(std::string_view text) {
    static const char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == 0) {
            out += "\\0";
        } else if ((u < 0x20 && c != '\t' && c != '\n') || u == 0x7f) {
            out += "\\x";
            out += Hex[u >> 4];
            out += Hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

void Print(std::string_view text, std::FILE* to) {
    const std::string shown = Visible(text);
    std::fwrite(shown.data(), 1, shown.size(), to);
}

int Usage(const std::string& command, const std::string& message) {
    return Fail(UsageError, command + ": " + message + " (see zidodez-cli " + command + " --help)");
}

int DialectFormat(const std::string& name) {
    std::string d = name;
    std::transform(d.begin(), d.end(), d.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (d == "toolkit")
        return 1;
    if (d == "esp-r")
        return 2;
    return 0;
}

std::string ShortestNumber(double value) {
    // to_chars without a precision writes the fewest digits that read back
    // as the same double, and never looks at the locale.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

bool Arguments::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

Arguments ParseArguments(const std::vector<std::string>& args,
                         const std::vector<std::string>& valueOptions,
                         const std::vector<std::string>& flagOptions) {
    Arguments a;
    auto isValueOption = [&](const std::string& name) {
        return std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end();
    };
    bool onlyPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyPositional || arg.size() < 2 || arg[0] != '-') {
            a.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyPositional = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            a.help = true;
            continue;
        }
        const auto eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        if (isValueOption(name)) {
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                a.error = name + " needs a value";
                return a;
            }
            if (a.values.count(name)) {
                a.error = name + " is given twice";
                return a;
            }
            a.values[name] = value;
        } else if (eq == std::string::npos &&
                   std::find(flagOptions.begin(), flagOptions.end(), name) != flagOptions.end()) {
            a.flags.push_back(name);
        } else {
            a.error = "unknown option " + arg;
            return a;
        }
    }
    return a;
}

void PrintHelp(const char* text) {
    std::fputs(text, stdout);
}

} // namespace zid::cli

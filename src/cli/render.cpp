// render: the arguments, and the command itself where the program is built
// without Qt (the picture is painted with Qt's QImage in render_qt.cpp).
#include "cli/render.h"
#include "cli/cli.h"

#include <charconv>
#include <filesystem>
#include <system_error>

namespace zid::cli {

const char* const RenderHelp =
    "Usage: zidodez-cli render IN.ZEL OUT.png [--size WIDTHxHEIGHT] [--no-gap-symbols]\n"
    "\n"
    "Reads a system file as the editor's Load does and paints the schematic\n"
    "exactly as the main window does for a client area of the given size\n"
    "(1280x720 unless --size says otherwise) into a PNG picture. No display is\n"
    "needed. --no-gap-symbols leaves out the gap-type symbols, as switching them\n"
    "off in the editor's setup does.\n"
    "\n"
    "Example:\n"
    "  zidodez-cli render double.ZEL double.png --size 800x450\n";

namespace {

constexpr int MaxSide = 16384;

bool ParseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    auto whole = [](const std::string& s, int& v) {
        if (s.empty() || s.size() > 6)
            return false;
        auto res = std::from_chars(s.data(), s.data() + s.size(), v);
        return res.ec == std::errc{} && res.ptr == s.data() + s.size();
    };
    return whole(text.substr(0, x), w) && whole(text.substr(x + 1), h);
}

} // namespace

int RunRender(const std::vector<std::string>& args) {
    const Arguments a = ParseArguments(args, {"--size"}, {"--no-gap-symbols"});
    if (!a.error.empty())
        return Usage("render", a.error);
    if (a.help) {
        PrintHelp(RenderHelp);
        return Success;
    }
    if (a.positional.size() != 2)
        return Usage("render", "give the system file to read and the PNG file to write");
    RenderJob job;
    job.input = a.positional[0];
    job.output = a.positional[1];
    job.gapSymbols = !a.has("--no-gap-symbols");
    // A picture in place of the system file it shows is a slip of the pen.
    std::error_code ec;
    if (std::filesystem::equivalent(job.input, job.output, ec))
        return Usage("render", "the picture would replace the system file \"" + job.input +
                                   "\" itself; give the PNG file another name");
    if (auto it = a.values.find("--size"); it != a.values.end()) {
        if (!ParseSize(it->second, job.width, job.height))
            return Usage("render",
                         "the size is WIDTHxHEIGHT in pixels, not \"" + it->second + "\"");
        if (job.width < 1 || job.height < 1 || job.width > MaxSide || job.height > MaxSide)
            return Usage("render", "width and height must lie between 1 and " +
                                       std::to_string(MaxSide) + " pixels");
    }
    return RenderPng(job);
}

#ifndef ZIDODEZ_CLI_RENDER
int RenderPng(const RenderJob&) {
    return Fail(BadInput, "render: this zidodez-cli was built without Qt and cannot paint");
}
#endif

} // namespace zid::cli

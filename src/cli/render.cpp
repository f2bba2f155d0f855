// render's help, and the command itself where the program is built without
// Qt (the picture is painted with Qt's QImage).
#include "cli/cli.h"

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

#ifndef ZIDODEZ_CLI_RENDER
int RunRender(const std::vector<std::string>& args) {
    const Arguments a = ParseArguments(args, {"--size"}, {"--no-gap-symbols"});
    if (a.help) {
        PrintHelp(RenderHelp);
        return Success;
    }
    return Fail(BadInput, "render: this zidodez-cli was built without Qt and cannot paint");
}
#endif

} // namespace zid::cli

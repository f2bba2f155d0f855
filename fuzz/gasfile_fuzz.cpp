// Gas files of any content: reading must not crash, a refused file must name
// the file and a line and give no gas, and a gas that was read must be one the
// mixture calculation can use on its own.
#include "files/gasfile.h"
#include "gas/mixture.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace zid;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "gasfile_fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const GasFileResult r = ParseGasFile(text, "fuzz.gas");
    if (!r.ok) {
        Check(r.error.rfind("\"fuzz.gas\", line ", 0) == 0, "error names no file and line");
        Check(r.name.empty() && r.gas == GasProps{}, "a refused file gives a gas");
        return 0;
    }
    Check(!r.name.empty() && r.name.size() <= GasFileColumns, "name outside 1 to 15 characters");
    Check(r.name.front() != ' ' && r.name.back() != ' ', "name keeps its spaces");
    Check(r.gas.Mhat > 0, "molecular mass not positive");
    Check(r.gas.AVisc + r.gas.BVisc * FitT1 > 0 && r.gas.AVisc + r.gas.BVisc * FitT2 > 0,
          "viscosity not positive at the fitting temperatures");

    LayerSystem sys;
    InitGasTable(sys);
    UseGasFile(sys, r);
    Check(sys.UDGasName == r.name && sys.Gases.Gas[6] == r.gas, "the pick did not take");
    Gap pure;
    pure.GapType = "norm";
    pure.MoleFraction[6] = 1;
    Check(ComputeGapMixture(pure, sys.Gases) == MixtureStatus::Ok, "the pure gas is unusable");
    Check(std::isfinite(pure.MixAk) && std::isfinite(pure.MixAVisc) && std::isfinite(pure.MixACp),
          "the pure gas gives values that are not finite");
    // Mixed with air the calculation may refuse extreme data, but never crash.
    Gap mixed = pure;
    mixed.MoleFraction[1] = 0.5;
    mixed.MoleFraction[6] = 0.5;
    (void)ComputeGapMixture(mixed, sys.Gases);
    return 0;
}

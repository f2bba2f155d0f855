// Gas files of any content: reading must not crash, a refused file must name
// the file and a line and give no gas, and a gas that was read must be one
// the mixture calculation can use on its own, with finite values at every
// temperature the program evaluates. Mixed with any built-in gas the
// calculation may refuse, but what it accepts is finite too. A system whose
// gap holds the gas saves and loads again, in the same session and in a new
// one (where only the file's digits of the gas are known).
#include "files/gasfile.h"
#include "fuzzcheck.h"
#include "gas/gapeditor.h"

#include <cstdint>
#include <string>

using namespace zid;
using namespace zid::fuzz;

namespace {

bool WritesAlike(const GasProps& a, const GasProps& b) {
    return FormF(a.Mhat) == FormF(b.Mhat) && FormS(a.Ak) == FormS(b.Ak) &&
           FormS(a.Bk) == FormS(b.Bk) && FormS(a.AVisc) == FormS(b.AVisc) &&
           FormS(a.BVisc) == FormS(b.BVisc) && FormS(a.ACp) == FormS(b.ACp) &&
           FormS(a.BCp) == FormS(b.BCp);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const LayerSystem startUp = StartUpSystem();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const GasFileResult r = ParseGasFile(text, "fuzz.gas");
    if (!r.ok) {
        Check(r.error.rfind("\"fuzz.gas\", line ", 0) == 0 ||
                  (r.error.rfind("\"fuzz.gas\" is too large", 0) == 0 && size > GasFileBytes),
              "error names no file and line");
        Check(r.name.empty() && r.gas == GasProps{}, "a refused file gives a gas");
        return 0;
    }
    Check(!r.name.empty() && r.name.size() <= GasFileColumns, "name outside 1 to 15 characters");
    Check(r.name.front() != ' ' && r.name.back() != ' ', "name keeps its spaces");
    Check(r.gas.Mhat > 0, "molecular mass not positive");
    Check(r.gas.AVisc + r.gas.BVisc * FitT1 > 0 && r.gas.AVisc + r.gas.BVisc * FitT2 > 0,
          "viscosity not positive at the fitting temperatures");

    LayerSystem sys = startUp;
    UseGasFile(sys, r);
    Check(sys.UDGasName == r.name && sys.Gases.Gas[6] == r.gas, "the pick did not take");

    Gap& gap = sys.Gaps[1];
    gap = Gap{};
    gap.GapType = "NORM";
    gap.GapName = GapDescriptor("NORM", {0, 0, 0, 0, 0, 0, 100}, r.name);
    gap.Spacing = 0.0127;
    gap.MoleFraction[6] = 1;
    Check(ComputeGapMixture(gap, sys.Gases) == MixtureStatus::Ok, "the pure gas is unusable");
    CheckGapFinite(gap);

    for (int other = 1; other <= 5; ++other) {
        for (double x : {0.5, 0.99}) {
            Gap mixed = gap;
            mixed.MoleFraction[other] = 1 - x;
            mixed.MoleFraction[6] = x;
            if (ComputeGapMixture(mixed, sys.Gases) == MixtureStatus::Ok)
                CheckGapFinite(mixed);
        }
    }

    // The gas lines are alike in both dialects: one of them is enough.
    sys.LayerCount = 2;
    Check(SystemWriteProblem(sys).empty(), "a system with the gas cannot be saved");
    const std::string written = SystemFileText(sys, 1);
    const SystemFileResult again = ParseSystemFile(written, "fuzz.ZEL", sys);
    Check(again.ok, "a saved system with the gas does not load");
    CheckSurvives(sys, again.system, 1);
    const SystemFileResult fresh = ParseSystemFile(written, "fuzz.ZEL", startUp);
    Check(fresh.ok, "a saved system with the gas does not load in a new session");
    Check(fresh.system.UDGasName == r.name, "the gas's name is not kept");
    Check(WritesAlike(fresh.system.Gases.Gas[6], r.gas), "the gas is not kept");
    CheckSystemGapsFinite(fresh.system);
    return 0;
}

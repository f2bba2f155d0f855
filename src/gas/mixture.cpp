#include "gas/mixture.h"

#include "gas/gapexaminer.h"

#include <cmath>

namespace zid {

namespace {

constexpr double Threshold = 1e-5; // a gas forms a term only above this fraction
constexpr double GasConstant = 8.3143;

struct Evaluation {
    double Mhat = 0, Cp = 0, Rho = 0, Visc = 0, k = 0;
};

bool Finite(const Evaluation& e) {
    return std::isfinite(e.Mhat) && std::isfinite(e.Cp) && std::isfinite(e.Rho) &&
           std::isfinite(e.Visc) && std::isfinite(e.k);
}

// The interaction factor shape shared by viscosity and conductivity:
// (1 + sqrt(a) * fourth_root(m))^2 / (sqrt(1 + Mi/Mj) * 2 * sqrt(2)).
double Phi(double ratio, double massRatioUnderRoot, double Mi, double Mj) {
    double s = 1 + std::sqrt(ratio) * std::sqrt(std::sqrt(massRatioUnderRoot));
    return s * s / (std::sqrt(1 + Mi / Mj) * 2 * std::sqrt(2.0));
}

MixtureStatus Evaluate(const Gap& gap, const GasTable& table, double T, Evaluation& out) {
    const auto& x = gap.MoleFraction;
    double M[GasCount + 1], mu[GasCount + 1], k[GasCount + 1], kt[GasCount + 1], ki[GasCount + 1];
    bool anyGas = false;
    for (int i = 1; i <= GasCount; ++i) {
        const GasProps& g = table.Gas[i];
        M[i] = g.Mhat;
        mu[i] = g.AVisc + g.BVisc * T;
        k[i] = g.Ak + g.Bk * T;
        kt[i] = 0;
        ki[i] = 0;
        if (!std::isfinite(x[i]))
            return MixtureStatus::NoGas;
        if (x[i] < 0)
            return MixtureStatus::NegativeFraction;
        if (x[i] > 0)
            anyGas = true;
    }
    if (!anyGas)
        return MixtureStatus::NoGas;

    Evaluation e;
    for (int i = 1; i <= GasCount; ++i)
        e.Mhat += x[i] * M[i];
    double cpSum = 0;
    for (int i = 1; i <= GasCount; ++i) {
        const GasProps& g = table.Gas[i];
        cpSum += x[i] * (g.ACp + g.BCp * T);
    }
    if (!(e.Mhat > 0))
        return MixtureStatus::BadGasData;
    e.Cp = 1000 * cpSum / e.Mhat;
    e.Rho = MixtureDensity(e.Mhat, T);

    // Every gas that takes part in a sum, as a term or in a denominator
    // (x > 0), must have a positive mass and viscosity. Gases that are absent
    // add nothing and are skipped, which gives the same sums.
    for (int i = 1; i <= GasCount; ++i) {
        if (x[i] > 0 && !(M[i] > 0 && mu[i] > 0))
            return MixtureStatus::BadGasData;
        if (x[i] > 0) {
            kt[i] = (15.0 / 4.0) * (GasConstant / M[i]) * mu[i];
            ki[i] = k[i] - kt[i];
            if (!(kt[i] > 0))
                return MixtureStatus::BadGasData;
        }
    }

    double viscSum = 0;
    for (int i = 1; i <= GasCount; ++i) {
        if (!(x[i] > Threshold))
            continue;
        double D = 0;
        for (int j = 1; j <= GasCount; ++j) {
            if (x[j] == 0)
                continue;
            double phi = (i == j) ? 1.0 : Phi(mu[i] / mu[j], M[j] / M[i], M[i], M[j]);
            D += phi * x[j] / x[i];
        }
        viscSum += mu[i] / D;
    }
    e.Visc = viscSum / 1000;

    double internalSum = 0, translationalSum = 0;
    for (int i = 1; i <= GasCount; ++i) {
        if (!(x[i] > Threshold))
            continue;
        double Dint = 0, Dtr = 0;
        for (int j = 1; j <= GasCount; ++j) {
            if (x[j] == 0)
                continue;
            double phi = 1.0, psi = 1.0;
            if (i != j) {
                phi = Phi(kt[i] / kt[j], M[i] / M[j], M[i], M[j]);
                psi = phi * (1 + 2.41 * (M[i] - M[j]) * (M[i] - 0.142 * M[j]) /
                                     ((M[i] + M[j]) * (M[i] + M[j])));
            }
            Dint += phi * x[j] / x[i];
            Dtr += psi * x[j] / x[i];
        }
        internalSum += ki[i] / Dint;
        translationalSum += kt[i] / Dtr;
    }
    e.k = internalSum + translationalSum;

    // A gas alone in the gap has exactly its own conductivity: its two
    // denominators are 1, but k'' + k' need not add back to k in floating
    // point (pure SF6 would get a conductivity slope of 4e-20).
    int present = 0, alone = 0;
    for (int i = 1; i <= GasCount; ++i)
        if (x[i] > 0) {
            ++present;
            alone = i;
        }
    if (present == 1 && x[alone] > Threshold)
        e.k = k[alone];

    if (!Finite(e))
        return MixtureStatus::NotFinite;
    out = e;
    return MixtureStatus::Ok;
}

} // namespace

void InitGasTable(GasTable& table) {
    table.Gas[1] = {28.97, 0.0023012, 7.987e-5, 0.0035165, 4.98e-5, 29.021, 0.00042493};
    table.Gas[2] = {39.948, 0.0024773, 5.0713e-5, 0.003618, 6.44e-5, 21, -0.00054964};
    table.Gas[3] = {83.8, 0.00085514, 2.8628e-5, 0.00234, 7.83e-5, 20.925, 0};
    table.Gas[4] = {131.3, 0.000462, 1.72e-5, 0.0007652, 7.4333e-5, 20.75, 0};
    table.Gas[5] = {146.1, 0.013, 0, 0.0007214, 4.928e-5, 61.157, 0};
    table.Gas[6] = table.Gas[1];
}

void InitGasTable(LayerSystem& sys) {
    InitGasTable(sys.Gases);
    sys.UDGasName = "none";
}

std::string MixtureStatusText(MixtureStatus status) {
    switch (status) {
    case MixtureStatus::Ok:
        return "";
    case MixtureStatus::NoGas:
        return "The gap holds no gas: its mole fractions are all zero or not usable.";
    case MixtureStatus::BadGasData:
        return "A gas in the gap has a molecular mass, viscosity or conductivity that is not "
               "positive.";
    case MixtureStatus::NotFinite:
        return "The gas data give no finite mixture properties.";
    case MixtureStatus::NegativeFraction:
        return "The gap's gas fill has a negative mole fraction; every fraction must be 0 or more.";
    }
    return "";
}

double MixtureDensity(double mixMhat, double T) {
    return 101.325 * mixMhat / (GasConstant * T);
}

MixtureStatus EvaluateMixtureAt(Gap& gap, const GasTable& table, double T) {
    if (IsEvacuated(gap.GapType)) {
        gap.MixMhat = gap.MixCp = gap.MixRho = gap.MixVisc = gap.Mixk = 0;
        return MixtureStatus::Ok;
    }
    Evaluation e;
    MixtureStatus st = Evaluate(gap, table, T, e);
    if (st != MixtureStatus::Ok)
        return st;
    gap.MixMhat = e.Mhat;
    gap.MixCp = e.Cp;
    gap.MixRho = e.Rho;
    gap.MixVisc = e.Visc;
    gap.Mixk = e.k;
    return MixtureStatus::Ok;
}

MixtureStatus ComputeGapMixture(Gap& gap, const GasTable& table) {
    if (IsEvacuated(gap.GapType)) {
        gap.MixMhat = gap.MixAk = gap.MixBk = gap.MixAVisc = gap.MixBVisc = gap.MixACp =
            gap.MixBCp = 0;
        return MixtureStatus::Ok;
    }
    Evaluation e1, e2;
    MixtureStatus st = Evaluate(gap, table, FitT1, e1);
    if (st != MixtureStatus::Ok)
        return st;
    st = Evaluate(gap, table, FitT2, e2);
    if (st != MixtureStatus::Ok)
        return st;
    const double dT = FitT2 - FitT1;
    const double Bk = (e2.k - e1.k) / dT;
    const double BCp = (e2.Cp - e1.Cp) / dT;
    const double BVisc = (e2.Visc - e1.Visc) / dT;
    const double Ak = e1.k - Bk * FitT1;
    const double ACp = e1.Cp - BCp * FitT1;
    const double AVisc = e1.Visc - BVisc * FitT1;
    // The fits must give finite values wherever the program evaluates them:
    // a straight line finite at both ends of the gap examiner's range is
    // finite between them.
    for (double t : {ExaminerTMin, ExaminerTMax}) {
        const double T = t + ZeroCelsius;
        for (double v :
             {Ak, Bk, ACp, BCp, AVisc, BVisc, Ak + Bk * T, ACp + BCp * T, AVisc + BVisc * T})
            if (!std::isfinite(v))
                return MixtureStatus::NotFinite;
    }
    gap.MixBk = Bk;
    gap.MixBCp = BCp;
    gap.MixBVisc = BVisc;
    gap.MixAk = Ak;
    gap.MixACp = ACp;
    gap.MixAVisc = AVisc;
    gap.MixMhat = e2.Mhat;
    gap.MixCp = e2.Cp;
    gap.MixRho = e2.Rho;
    gap.MixVisc = e2.Visc;
    gap.Mixk = e2.k;
    return MixtureStatus::Ok;
}

} // namespace zid

// Saturation of water and ice, and the enhancement factor of vapour in air.
#include "core/psy/PsyInternal.h"

#include <algorithm>
#include <cmath>

namespace psy {

namespace {

// IAPWS-IF97 (revised 2007), region 4, coefficients n1..n10 of eqs. 30 and 31.
// Checked digit by digit against IF97 Table 34; the test file holds the Table 35/36 values.
constexpr double kN[10] = {
    0.11670521452767e4, -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5, -0.32325550322333e7,
    0.14915108613530e2, -0.48232657361591e4, 0.40511340542057e6,  -0.23855557567849,  0.65017534844798e3,
};

constexpr double kCriticalT = 373.946; // °C
constexpr double kCriticalP = 22064.0; // kPa

// Hyland–Wexler over ice, ASHRAE Handbook—Fundamentals 2017 ch. 1 eq. 5: ln p[Pa] of T[K].
constexpr double kC1 = -5.6745359e3, kC2 = 6.3925247, kC3 = -9.6778430e-3, kC4 = 6.2215701e-7,
                 kC5 = 2.0747825e-9, kC6 = -9.4840240e-13, kC7 = 4.1635019;

/// IF97 eq. 30: β = (p / 1 MPa)^(1/4) at saturation of T (K), 273.15 K .. 647.096 K.
double if97Beta(double T)
{
    const double th = T + kN[8] / (T - kN[9]);
    const double a = th * th + kN[0] * th + kN[1];
    const double b = kN[2] * th * th + kN[3] * th + kN[4];
    const double c = kN[5] * th * th + kN[6] * th + kN[7];
    return 2 * c / (-b + std::sqrt(b * b - 4 * a * c));
}

/// IF97 eq. 30: saturation pressure (kPa) of T (K), 273.15 K .. 647.096 K.
double if97Pressure(double T)
{
    const double x = if97Beta(T);
    return x * x * x * x * 1000.0;
}

/// IF97 eq. 31: saturation temperature (K) of p (kPa), 0.611213 kPa .. 22064 kPa.
double if97Temperature(double p)
{
    const double beta = std::sqrt(std::sqrt(p * 0.001));
    const double e = beta * beta + kN[2] * beta + kN[5];
    const double f = kN[0] * beta * beta + kN[3] * beta + kN[6];
    const double g = kN[1] * beta * beta + kN[4] * beta + kN[7];
    const double d = 2 * g / (-f - std::sqrt(f * f - 4 * e * g));
    const double s = kN[9] + d;
    return (s - std::sqrt(s * s - 4 * (kN[8] + kN[9] * d))) / 2;
}

/// Slope d ln p / dT (1/K) of IF97's saturation pressure at T (K), given β = (p / 1 MPa)^(1/4)
/// there: eq. 29, A β² + B β + C = 0, differentiated; no root and no logarithm to take.
double if97Slope(double T, double beta)
{
    const double th = T + kN[8] / (T - kN[9]);
    const double a = th * th + kN[0] * th + kN[1];
    const double b = kN[2] * th * th + kN[3] * th + kN[4];
    const double da = 2 * th + kN[0], db = 2 * kN[2] * th + kN[3], dc = 2 * kN[5] * th + kN[6];
    const double dBeta = -(da * beta * beta + db * beta + dc) / (2 * a * beta + b);
    return 4 * dBeta / beta * (1 - kN[8] / ((T - kN[9]) * (T - kN[9])));
}

/// Hyland–Wexler's ln p[Pa] of T (K), with ln T given.
double hwLogPa(double T, double lnT)
{
    return kC1 / T + kC2 + T * (kC3 + T * (kC4 + T * (kC5 + T * kC6))) + kC7 * lnT;
}

double hwLogPa(double T)
{
    return hwLogPa(T, std::log(T));
}

/// d ln p / dT of Hyland–Wexler over ice, 1/K.
double hwSlope(double T)
{
    return -kC1 / (T * T) + kC3 + T * (2 * kC4 + T * (3 * kC5 + T * 4 * kC6)) + kC7 / T;
}

/// Inverse of Hyland–Wexler: Newton on ln p, started from a Magnus-type guess and kept
/// inside 100 K .. 273.15 K. ln p is smooth and convex enough there that 3-4 steps reach
/// 1e-12 K.
double hwTemperature(double p)
{
    const double target = std::log(p * 1000.0);
    const double lr = std::log(p / 0.6112);
    double T = 273.15 + 272.62 * lr / (22.46 - lr);
    T = std::clamp(T, 100.0, 273.15);
    for (int i = 0; i < 20; ++i) {
        const double step = (hwLogPa(T) - target) / hwSlope(T);
        T = std::clamp(T - step, 100.0, 273.15);
        if (std::fabs(step) < 1e-11) break;
    }
    return T;
}

// Effective enhancement factor f(t, p) = pv,sat / SaturationPressure(t), fitted by least
// squares to the saturated humidity ratios of IAPWS humid-air data (IAPWS-95 water, Lemmon
// air, IAPWS 2010 guideline for the mixture) at 80, 90 and 101.325 kPa, -60..90 °C
// (core/psy/tests/fit_enhancement.py). f - 1 = sum a_i tau^i + pi * sum b_i tau^i with
// tau = t / 100 and pi = p / 100 kPa; separate fits over ice and over water. Because the fit
// is made against our own saturation curve it also absorbs the +300 ppm of Hyland–Wexler
// against the IAPWS sublimation curve. Residual in Ws: 8 ppm over ice, 100 ppm to 80 °C,
// 460 ppm at 90 °C. Published real-gas factors fall with pressure much like this linear term.
constexpr double kIceA[4] = {4.8694093275e-04, 2.8908286285e-03, 3.2588421426e-03, 8.8547787922e-04};
constexpr double kIceB[3] = {3.6963107708e-03, -2.6797800323e-03, 4.6856602876e-03};
constexpr double kWaterA[6] = {4.3878974738e-04, 5.1763439111e-03, -1.0112196802e-02,
                               2.2156046058e-02, 1.1805984592e-02, -4.8243873673e-02};
constexpr double kWaterB[5] = {3.6886854265e-03, -6.5230074958e-03, 2.5554728336e-02, -5.8366861507e-02,
                               5.4356728425e-02};

/// The fit on one branch (ice below 0 °C, water at and above) at one pressure p (kPa):
/// f - 1 = sum c_i tau^i, evaluated in pairs of terms (Estrin) for a short dependency chain.
/// The factor is kept between 1 (ideal mixture) and 1.02; outside -60..90 °C the end values
/// are kept.
class TEnhancementFit
{
public:
    TEnhancementFit(bool ice, double p)
    {
        const double pi = std::clamp(p, 0.0, 200.0) * 0.01;
        if (ice)
            for (int i = 0; i < 4; ++i)
                m_c[i] = kIceA[i] + (i < 3 ? pi * kIceB[i] : 0.0);
        else
            for (int i = 0; i < 6; ++i)
                m_c[i] = kWaterA[i] + (i < 5 ? pi * kWaterB[i] : 0.0);
    }

    /// f at t (°C).
    double factor(double t) const
    {
        const double x = std::clamp(t, -60.0, 90.0) * 0.01;
        const double x2 = x * x;
        const double v = (m_c[0] + m_c[1] * x) + x2 * ((m_c[2] + m_c[3] * x) + x2 * (m_c[4] + m_c[5] * x));
        return std::clamp(1.0 + v, 1.0, 1.02);
    }

    /// df/dt (1/K) at t (°C) where the factor is f; 0 where an end value or a bound is kept.
    double slope(double t, double f) const
    {
        if (!(t > -60 && t < 90 && f > 1.0 && f < 1.02)) return 0.0;
        const double x = t * 0.01;
        const double x2 = x * x;
        return ((m_c[1] + 2 * m_c[2] * x) + x2 * ((3 * m_c[3] + 4 * m_c[4] * x) + x2 * 5 * m_c[5])) * 0.01;
    }

    /// f at 0 °C: the constant term.
    double atZero() const { return std::clamp(1.0 + m_c[0], 1.0, 1.02); }

private:
    double m_c[6] = {};
};

// IF97 eq. 30 at 273.15 K, kPa: the lower end of the water curve. A constant rather than a
// computed global so that no static initialisation order can catch it unset; the tests check
// it against the equation.
constexpr double kWaterPsAtZero = 0.61121267744434482;
// Hyland–Wexler at 273.15 K, kPa: the upper end of the ice curve (likewise checked).
constexpr double kIcePsAtZero = 0.61115357089076583;

/// After a Newton step of s kelvin on ln p, about s² / T is left (ln p bends like -B / T):
/// below 1e-5 K that is under 1e-12 K.
constexpr double kNewtonStop = 1e-5;

/// ln(1 + x). Near the root a Newton step needs the logarithm of a ratio within 1e-3 of 1:
/// there four terms of the series do (error below x⁵ / 5, 2e-16) at a fraction of the cost.
double logOnePlus(double x)
{
    return std::fabs(x) < 1e-3 ? x * (1.0 - x * (0.5 - x * (1.0 / 3.0 - x * 0.25))) : std::log1p(x);
}

/// Frost point, K, of vapour pressure pv (kPa), the ice fit at the air's pressure given: Newton
/// on ln(f ps) = ln pv with Hyland–Wexler's ln ps, from the Magnus-type guess that the inverse
/// of the ice curve uses (within 0.05 K from -70 to 0 °C, enhancement included), kept inside
/// 100 K .. 273.15 K. ln(f ps) rises and bends down, so after the first step the steps close
/// in from below: two steps over most of the range. ln T and ln f are carried from step to
/// step by the ratio of their change, which is within 1e-3 of 1 near the root.
double frostPoint(double pv, const TEnhancementFit& fit)
{
    const double lnPv = std::log(pv * 1000.0); // Pa, as Hyland–Wexler's ln p
    const double lr = lnPv - std::log(611.2) - (fit.factor(-20.0) - 1.0);
    double T = std::clamp(273.15 + 272.62 * lr / (22.46 - lr), 100.0, 273.15);
    double f = fit.factor(T - 273.15);
    double lnT = std::log(T), lnF = std::log(f);
    for (int i = 0; i < 20; ++i) {
        const double g = hwLogPa(T, lnT) + lnF - lnPv;
        const double next = std::clamp(T - g / (hwSlope(T) + fit.slope(T - 273.15, f) / f), 100.0, 273.15);
        const double step = next - T;
        if (std::fabs(step) < kNewtonStop) return next;
        const double fNext = fit.factor(next - 273.15);
        lnT += logOnePlus(step / T);
        lnF += logOnePlus((fNext - f) / f);
        T = next;
        f = fNext;
    }
    return T;
}

/// Dew point, K, of vapour pressure pv (kPa) over water, the water fit at the air's pressure
/// given: Newton on ln(f ps) = ln pv with IF97's ln ps, kept inside 273.15 K .. the critical
/// point. It starts at T0, the saturation temperature of pv / f(0 °C) (within 0.03 K of the
/// root). There ps(T0) f(0 °C) = pv holds by construction, so the first step needs only
/// ln(f(T0) / f(0 °C)) and IF97's slope at T0; one more step closes the rest.
double waterDewPoint(double pv, const TEnhancementFit& fit)
{
    const double TMax = kCriticalT + 273.15;
    const double f0 = fit.atZero();
    const double ps0 = std::min(pv / f0, kCriticalP);
    double T = if97Temperature(ps0);
    double f = fit.factor(T - 273.15);
    double step = -logOnePlus((f - f0) / f0) /
                  (if97Slope(T, std::sqrt(std::sqrt(ps0 * 0.001))) + fit.slope(T - 273.15, f) / f);
    T = std::clamp(T + step, 273.15, TMax);
    for (int i = 0; i < 20 && std::fabs(step) >= kNewtonStop; ++i) {
        f = fit.factor(T - 273.15);
        const double beta = if97Beta(T), b2 = beta * beta;
        const double g = logOnePlus(f * b2 * b2 * 1000.0 / pv - 1.0);
        const double next =
            std::clamp(T - g / (if97Slope(T, beta) + fit.slope(T - 273.15, f) / f), 273.15, TMax);
        step = next - T;
        T = next;
    }
    return T;
}

} // namespace

double SaturationPressure(double t) noexcept
{
    if (!(t > -273.15)) return 0.0;
    if (t > kCriticalT) return kCriticalP;
    if (t == 0) return kWaterPsAtZero; // the wet-bulb branch rule asks for it often
    const double T = t + 273.15;
    if (t >= 0) return if97Pressure(T);
    return std::exp(hwLogPa(T)) * 0.001;
}

double SaturationTemperature(double ps) noexcept
{
    if (!(ps > 0)) return -273.15;
    if (ps >= kCriticalP) return kCriticalT;
    if (ps >= kWaterPsAtZero) return std::max(0.0, if97Temperature(ps) - 273.15);
    if (ps >= kIcePsAtZero) return 0.0; // inside the step between ice and water at 0 °C
    return std::min(hwTemperature(ps) - 273.15, -1e-300);
}

double EnhancementFactor(double t, double p) noexcept
{
    return TEnhancementFit(t < 0, p).factor(t);
}

double SaturationHumidityRatio(double t, double p) noexcept
{
    const double pvs = EnhancedSaturation(t, p);
    if (!(pvs < p)) return -1.0;
    return kEpsilon * pvs / (p - pvs);
}

double EnhancedSaturation(double t, double p)
{
    return EnhancementFactor(t, p) * SaturationPressure(t);
}

double DewPointOfVapour(double pv, double p)
{
    if (!(pv > 0)) return -273.15;
    // Solve f(td, p) ps(td) = pv on the branch where pv lies; between the ice and the water
    // end of the curve at 0 °C the dew point is 0 °C.
    const TEnhancementFit water(false, p);
    if (pv >= water.atZero() * kWaterPsAtZero) {
        if (pv >= kCriticalP && pv >= water.factor(kCriticalT) * kCriticalP) return kCriticalT;
        return std::max(waterDewPoint(pv, water) - 273.15, 0.0);
    }
    const TEnhancementFit ice(true, p);
    if (pv >= ice.atZero() * kIcePsAtZero) return 0.0;
    return std::min(frostPoint(pv, ice) - 273.15, -1e-300);
}

} // namespace psy

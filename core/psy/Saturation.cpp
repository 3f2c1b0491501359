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

/// IF97 eq. 30: saturation pressure (kPa) of T (K), 273.15 K .. 647.096 K.
double if97Pressure(double T)
{
    const double th = T + kN[8] / (T - kN[9]);
    const double a = th * th + kN[0] * th + kN[1];
    const double b = kN[2] * th * th + kN[3] * th + kN[4];
    const double c = kN[5] * th * th + kN[6] * th + kN[7];
    const double x = 2 * c / (-b + std::sqrt(b * b - 4 * a * c));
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

double hwLogPa(double T)
{
    return kC1 / T + kC2 + T * (kC3 + T * (kC4 + T * (kC5 + T * kC6))) + kC7 * std::log(T);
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
        const double g = hwLogPa(T) - target;
        const double dg = -kC1 / (T * T) + kC3 + T * (2 * kC4 + T * (3 * kC5 + T * 4 * kC6)) + kC7 / T;
        const double step = g / dg;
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

template <int N> double poly(const double (&c)[N], double x)
{
    double s = c[N - 1];
    for (int i = N - 2; i >= 0; --i)
        s = s * x + c[i];
    return s;
}

// IF97 eq. 30 at 273.15 K, kPa: the lower end of the water curve. A constant rather than a
// computed global so that no static initialisation order can catch it unset; the tests check
// it against the equation.
constexpr double kWaterPsAtZero = 0.61121267744434482;

} // namespace

double SaturationPressure(double t) noexcept
{
    if (!(t > -273.15)) return 0.0;
    if (t > kCriticalT) return kCriticalP;
    const double T = t + 273.15;
    if (t >= 0) return if97Pressure(T);
    return std::exp(hwLogPa(T)) * 0.001;
}

double SaturationTemperature(double ps) noexcept
{
    if (!(ps > 0)) return -273.15;
    if (ps >= kCriticalP) return kCriticalT;
    if (ps >= kWaterPsAtZero) return std::max(0.0, if97Temperature(ps) - 273.15);
    const double iceAtZero = std::exp(hwLogPa(273.15)) * 0.001;
    if (ps >= iceAtZero) return 0.0; // inside the step between ice and water at 0 °C
    return std::min(hwTemperature(ps) - 273.15, -1e-300);
}

double EnhancementFactor(double t, double p) noexcept
{
    // The fit holds from -60 to 90 °C; outside it the end values are kept, and the factor
    // is kept between 1 (ideal mixture) and 1.02.
    const double tau = std::clamp(t, -60.0, 90.0) / 100.0;
    const double pi = std::clamp(p, 0.0, 200.0) / 100.0;
    const double f = t < 0 ? 1.0 + poly(kIceA, tau) + pi * poly(kIceB, tau)
                           : 1.0 + poly(kWaterA, tau) + pi * poly(kWaterB, tau);
    return std::clamp(f, 1.0, 1.02);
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
    // Solve f(td, p) * ps(td) = pv. f changes by about 1e-5 per K while ln ps changes by
    // 0.06..0.1 per K, so the fixed point t = Ts(pv / f(t)) contracts by ~1e-4 a step.
    const double waterAtZero = EnhancementFactor(0.0, p) * SaturationPressure(0.0);
    const double iceAtZero = EnhancementFactor(-1e-9, p) * SaturationPressure(-1e-9);
    if (pv < waterAtZero && pv >= iceAtZero) return 0.0;
    const bool water = pv >= waterAtZero;
    double t = water ? 0.0 : -1e-9;
    for (int i = 0; i < 8; ++i) {
        const double f = EnhancementFactor(t, p);
        double next = SaturationTemperature(pv / f);
        next = water ? std::max(next, 0.0) : std::min(next, -1e-300);
        const bool done = std::fabs(next - t) < 1e-11;
        t = next;
        if (done) break;
    }
    return t;
}

} // namespace psy

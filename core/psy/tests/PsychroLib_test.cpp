// Comparison with PsychroLib, an independent implementation of the same handbook equations
// with ideal-gas saturation (no enhancement factor). data/psychrolib-reference.csv is written
// by make_psychrolib_reference.js: 220 states at 70, 80, 90 and 101.325 kPa, dry bulbs -40 to
// 60 °C, 5 % to 100 % relative humidity.
//
// Where the two libraries share an equation (enthalpy, humidity ratio of a vapour pressure,
// specific volume, density) they must agree to round-off. Where saturation enters they differ
// by the enhancement factor f (1.003..1.006 here): each check below predicts that difference
// from f and allows for what f does not explain: the two saturation curves above 0 °C
// (PsychroLib uses Hyland–Wexler over water, we IAPWS-IF97: up to 225 ppm apart) and
// PsychroLib's iteration tolerance (wet bulb and dew point to about 0.001 K).
#include "core/psy/Psychro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TRef
{
    double p, db, rh, w, wb, dew, pv, h, v, rho;
};

std::vector<TRef> readReference()
{
    std::ifstream in(KV_SOURCE_DIR "/core/psy/tests/data/psychrolib-reference.csv");
    std::vector<TRef> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == 'p') continue;
        TRef r{};
        char c = 0;
        std::istringstream is(line);
        is.imbue(std::locale::classic());
        is >> r.p >> c >> r.db >> c >> r.rh >> c >> r.w >> c >> r.wb >> c >> r.dew >> c >> r.pv >> c >> r.h >>
            c >> r.v >> c >> r.rho;
        if (is) rows.push_back(r);
    }
    return rows;
}

/// Relative difference of the two saturation formulations that f does not explain.
constexpr double kSatSpread = 3e-4;

std::string where(const TRef& r)
{
    return "p=" + std::to_string(r.p) + " db=" + std::to_string(r.db) + " rh=" + std::to_string(r.rh);
}

TPsyState solve(double p, std::int32_t mode, double TPsyState::*a, double va, double TPsyState::*b, double vb)
{
    TPsyState in{};
    in.Pressure = p;
    in.*a = va;
    in.*b = vb;
    TPsyState out{};
    psy::AirState(out, in, mode);
    EXPECT_EQ(psy::PsyStatus(), 0);
    return out;
}

/// Humidity ratio on the wet-bulb line through wb at dry bulb db for a given saturation
/// humidity ratio at the wet bulb (ASHRAE 2017 eqs. 33 and 35).
double lineHumidity(double wsStar, double wb, double db)
{
    if (wb >= 0) return ((2501 - 2.326 * wb) * wsStar - 1.006 * (db - wb)) / (2501 + 1.86 * db - 4.186 * wb);
    return ((2830 - 0.24 * wb) * wsStar - 1.006 * (db - wb)) / (2830 + 1.86 * db - 2.1 * wb);
}

/// Saturation humidity ratio at t without enhancement (PsychroLib's model, our curve).
double idealWs(double t, double p)
{
    const double ps = psy::SaturationPressure(t);
    return 0.621945 * ps / (p - ps);
}

TEST(PsychroLib, ReferenceIsThere)
{
    EXPECT_EQ(readReference().size(), 220u);
}

TEST(PsychroLib, SharedEquationsAgreeToRoundOff)
{
    for (const TRef& r : readReference()) {
        SCOPED_TRACE(where(r));
        using S = TPsyState;
        TPsyState s = solve(r.p, 2, &S::DryBulb, r.db, &S::Humidity, r.w);
        EXPECT_NEAR(s.Enthalpy, r.h, 1e-8);
        EXPECT_NEAR(s.Extra2 / r.v, 1.0, 1e-10);
        EXPECT_NEAR(s.Density / r.rho, 1.0, 1e-10);
        EXPECT_NEAR(s.VapPressure / r.pv, 1.0, 1e-10);
        EXPECT_NEAR(solve(r.p, 1, &S::DryBulb, r.db, &S::Enthalpy, r.h).Humidity, r.w, 1e-11);
        EXPECT_NEAR(solve(r.p, 5, &S::DryBulb, r.db, &S::VapPressure, r.pv).Humidity / r.w, 1.0, 1e-10);
        EXPECT_NEAR(solve(r.p, 7, &S::DryBulb, r.db, &S::Density, r.rho).Humidity, r.w, 1e-10);
        EXPECT_NEAR(solve(r.p, 15, &S::Enthalpy, r.h, &S::Humidity, r.w).DryBulb, r.db, 1e-8);
    }
}

TEST(PsychroLib, SaturationDiffersByTheEnhancementFactor)
{
    for (const TRef& r : readReference()) {
        SCOPED_TRACE(where(r));
        using S = TPsyState;
        const double f = psy::EnhancementFactor(r.db, r.p);
        // Dry bulb + relative humidity: our vapour pressure is f times PsychroLib's.
        TPsyState s = solve(r.p, 3, &S::DryBulb, r.db, &S::RelHumidity, r.rh);
        EXPECT_NEAR(s.Humidity / r.w, f * (r.p - r.pv) / (r.p - f * r.pv), kSatSpread);
        EXPECT_NEAR(s.WetBulb, r.wb, 0.05);
        EXPECT_NEAR(s.DewPoint, r.dew, 0.05);

        // Dry bulb + humidity ratio: the same vapour is a fraction 1/f smaller of saturation;
        // wet bulb and dew point move by up to about 0.13 K.
        s = solve(r.p, 2, &S::DryBulb, r.db, &S::Humidity, r.w);
        EXPECT_NEAR(s.RelHumidity * f / r.rh, 1.0, kSatSpread);
        EXPECT_NEAR(s.WetBulb, r.wb, 0.15);
        EXPECT_NEAR(s.DewPoint, r.dew, 0.15);
        EXPECT_LE(s.DewPoint, r.dew + 0.002); // more vapour at saturation: a lower dew point

        // Dry bulb + dew point: enhanced saturation at the dew point.
        const double fd = psy::EnhancementFactor(r.dew, r.p);
        s = solve(r.p, 4, &S::DryBulb, r.db, &S::DewPoint, r.dew);
        EXPECT_NEAR(s.Humidity / r.w, fd * (r.p - r.pv) / (r.p - fd * r.pv), kSatSpread + 2e-4);

        // Dry bulb + wet bulb: the wet-bulb line starts from the enhanced Ws*.
        s = solve(r.p, 0, &S::DryBulb, r.db, &S::WetBulb, r.wb);
        const double wsIdeal = idealWs(r.wb, r.p);
        const double shift = lineHumidity(psy::SaturationHumidityRatio(r.wb, r.p), r.wb, r.db) -
                             lineHumidity(wsIdeal, r.wb, r.db);
        EXPECT_NEAR(s.Humidity - r.w, shift, kSatSpread * 1.1 * wsIdeal + 2e-6);

        // Wet bulb + humidity ratio: the dry bulb where the enhanced line meets W. The line is
        // steep (about 2500 K per unit of W), so 0.6 % in Ws* moves the dry bulb by up to 3 K
        // at 60 °C; predicted from the line and checked to what f leaves unexplained.
        s = solve(r.p, 9, &S::WetBulb, r.wb, &S::Humidity, r.w);
        const double a = r.wb >= 0 ? 2501 - 2.326 * r.wb : 2830 - 0.24 * r.wb;
        const double dbShift = a * (psy::SaturationHumidityRatio(r.wb, r.p) - wsIdeal) / (1.006 + 1.86 * r.w);
        EXPECT_NEAR(s.DryBulb - r.db, dbShift, a * kSatSpread * 1.1 * wsIdeal + 0.01);
    }
}

} // namespace

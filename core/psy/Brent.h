#pragma once
// Brent's root finder (inverse quadratic interpolation safeguarded by bisection), after
// R. P. Brent, "Algorithms for Minimization without Derivatives", ch. 4 (zeroin).
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace psy {

/// Iteration limit of every solve: Brent needs at most about 3 log2((b - a) / tol) steps.
constexpr int kMaxIter = 200;

template <class F> bool Brent(F&& f, double a, double b, double tol, double& root)
{
    double fa = f(a), fb = f(b);
    if (!std::isfinite(fa) || !std::isfinite(fb)) return false;
    if (fa == 0) {
        root = a;
        return true;
    }
    if ((fa > 0) == (fb > 0) && fb != 0) return false;
    double c = a, fc = fa, d = b - a, e = d;
    constexpr double eps = std::numeric_limits<double>::epsilon();
    for (int i = 0; i < kMaxIter; ++i) {
        if ((fb > 0) == (fc > 0) && fb != 0) {
            c = a;
            fc = fa;
            d = e = b - a;
        }
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        const double tol1 = 2 * eps * std::fabs(b) + 0.5 * tol;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol1 || fb == 0) {
            root = b;
            return true;
        }
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            double p, q;
            const double s = fb / fa;
            if (a == c) {
                p = 2 * m * s;
                q = 1 - s;
            } else {
                const double qa = fa / fc, r = fb / fc;
                p = s * (2 * m * qa * (qa - r) - (b - a) * (r - 1));
                q = (qa - 1) * (r - 1) * (s - 1);
            }
            if (p > 0)
                q = -q;
            else
                p = -p;
            if (2 * p < std::min(3 * m * q - std::fabs(tol1 * q), std::fabs(e * q))) {
                e = d;
                d = p / q;
            } else {
                d = m;
                e = d;
            }
        } else {
            d = m;
            e = d;
        }
        a = b;
        fa = fb;
        b += std::fabs(d) > tol1 ? d : (m > 0 ? tol1 : -tol1);
        fb = f(b);
        if (!std::isfinite(fb)) return false;
    }
    return false;
}

} // namespace psy

#include "core/CompositeDesign.h"

#include <cmath>

namespace kv {

namespace {

/// Depth of the centre of heat capacity from the inside face, mm; 0 without heat capacity.
double CapacityCentreDepth(const std::vector<CompositeLayer>& layers, double cw, double lo)
{
    if (cw == 0) return 0;
    double outside = 0; // thickness of the layers outside the current one, mm
    double moment = 0;  // sum of (depth of layer centre from the outside face) × capacity
    for (const CompositeLayer& layer : layers) {
        moment += (outside + layer.L / 2) * (layer.ro * layer.cp * layer.L / 3600);
        outside += layer.L;
    }
    return lo - moment / cw;
}

/// Resistance between the inside face and the depth `b` (mm from the inside face).
double InsideResistance(const std::vector<CompositeLayer>& layers, double b)
{
    double ri = 0;
    double h = 0; // thickness from the inside face up to and including the layer, mm
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        h += it->L;
        if (b > h)
            ri += it->R;
        else if (h - it->L <= b && b <= h)
            ri += it->L != 0 ? it->R * (b - (h - it->L)) / it->L : it->R / 2;
    }
    return ri;
}

} // namespace

double LayerResistance(double L, double k, double R)
{
    return k != 0 ? L * 0.001 / k : R;
}

CompositeResult ComputeComposite(std::vector<CompositeLayer>& layers)
{
    CompositeResult result;
    for (CompositeLayer& layer : layers) {
        layer.R = LayerResistance(layer.L, layer.k, layer.R);
        result.Rt += layer.R;
        // L in mm and cp in kJ/(kg·K): L·ro·cp/3600 is Wh per m² and K.
        result.Cw += layer.L * layer.ro * layer.cp / 3600;
        result.Lo += layer.L;
    }
    // Values far beyond any building material could overflow; a composite never shows infinity.
    if (!std::isfinite(result.Rt) || !std::isfinite(result.Cw) || !std::isfinite(result.Lo)) return {};
    const double b = CapacityCentreDepth(layers, result.Cw, result.Lo);
    if (result.Rt != 0) {
        result.Uo = 1 / result.Rt;
        result.Fraction = InsideResistance(layers, b) / result.Rt;
    }
    if (!std::isfinite(result.Fraction)) result.Fraction = 0;
    return result;
}

} // namespace kv

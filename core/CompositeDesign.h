#pragma once
// The arithmetic of a wall composite: layers of building materials, listed
// from the outside face to the inside face, give the overall heat transfer
// coefficient, the mean heat capacity, the overall thickness and the share of
// the resistance that lies between the inside face and the centre of the heat
// capacity (the resistance fraction used by the sol-air / thermal lag methods).
#include <string>
#include <vector>

namespace kv {

/// One layer of a composite, outside first.
struct CompositeLayer
{
    std::string Material; ///< name of the material in the materials file; empty for an unused row
    double L = 0;         ///< thickness, mm
    double R = 0;         ///< thermal resistance of the layer, m²·K/W
    double k = 0;         ///< thermal conductivity, W/(m·K); 0 when the material is given by R
    double ro = 0;        ///< density, kg/m³
    double cp = 0;        ///< specific heat, kJ/(kg·K)
};

/// What a composite's layers add up to.
struct CompositeResult
{
    double Rt = 0;       ///< total resistance, m²·K/W (no surface films added)
    double Uo = 0;       ///< overall heat transfer coefficient, W/(m²·K); 0 when Rt is 0
    double Cw = 0;       ///< mean heat capacity, Wh/(m²·K)
    double Lo = 0;       ///< overall thickness, mm
    double Fraction = 0; ///< inside resistance to the centre of heat capacity over Rt; 0 when Rt is 0
};

/// Resistance of a layer, m²·K/W: thickness `L` (mm) over conductivity `k` (W/(m·K)) when k is not
/// 0, otherwise the fixed resistance `R` of the material.
double LayerResistance(double L, double k, double R);

/// Sums up the layers (outside first). Each layer's R is first recomputed from its L and k and
/// stored back. The centre of heat capacity is the capacity-weighted mean depth of the layers'
/// centres; the inside resistance runs from the inside face to that depth, the layer that holds it
/// counted in proportion. Every result is finite for finite, non-negative layer values.
CompositeResult ComputeComposite(std::vector<CompositeLayer>& layers);

} // namespace kv

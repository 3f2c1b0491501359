#pragma once
// The library functions a formula may call, one class per function. Angles in radians.
// A function that needs more arguments than it was given throws EMathError (such as "pow(2)");
// further arguments are ignored ("sqr(3,5)" is 9).
#include "core/EvalNodes.h"

class TSqr : public TFuncDef
{
public:
    TSqr() : TFuncDef("sqr") {}
    double Call(const double* a, std::size_t n) const override;
};

class TSqrt : public TFuncDef
{
public:
    TSqrt() : TFuncDef("sqrt") {}
    double Call(const double* a, std::size_t n) const override;
};

class TSin : public TFuncDef
{
public:
    TSin() : TFuncDef("sin") {}
    double Call(const double* a, std::size_t n) const override;
};

class TCos : public TFuncDef
{
public:
    TCos() : TFuncDef("cos") {}
    double Call(const double* a, std::size_t n) const override;
};

class TTan : public TFuncDef
{
public:
    TTan() : TFuncDef("tan") {}
    double Call(const double* a, std::size_t n) const override;
};

class TCot : public TFuncDef
{
public:
    TCot() : TFuncDef("cot") {}
    double Call(const double* a, std::size_t n) const override;
};

class TSec : public TFuncDef
{
public:
    TSec() : TFuncDef("sec") {}
    double Call(const double* a, std::size_t n) const override;
};

class TArcSin : public TFuncDef
{
public:
    TArcSin() : TFuncDef("asin") {}
    double Call(const double* a, std::size_t n) const override;
};

class TArcCos : public TFuncDef
{
public:
    TArcCos() : TFuncDef("acos") {}
    double Call(const double* a, std::size_t n) const override;
};

class TArcTan : public TFuncDef
{
public:
    TArcTan() : TFuncDef("atan") {}
    double Call(const double* a, std::size_t n) const override;
};

class TLog : public TFuncDef
{
public:
    TLog() : TFuncDef("log") {}
    double Call(const double* a, std::size_t n) const override;
};

class TLog10 : public TFuncDef
{
public:
    TLog10() : TFuncDef("log10") {}
    double Call(const double* a, std::size_t n) const override;
};

class TExp : public TFuncDef
{
public:
    TExp() : TFuncDef("exp") {}
    double Call(const double* a, std::size_t n) const override;
};

class TPower : public TFuncDef
{
public:
    TPower() : TFuncDef("pow") {}
    double Call(const double* a, std::size_t n) const override;
};

class TLmtd : public TFuncDef
{
public:
    TLmtd() : TFuncDef("lmtd") {}
    double Call(const double* a, std::size_t n) const override;
};

class TSum : public TFuncDef
{
public:
    TSum() : TFuncDef("sum") {}
    double Call(const double* a, std::size_t n) const override;
};

class TMax : public TFuncDef
{
public:
    TMax() : TFuncDef("max") {}
    double Call(const double* a, std::size_t n) const override;
};

class TMin : public TFuncDef
{
public:
    TMin() : TFuncDef("min") {}
    double Call(const double* a, std::size_t n) const override;
};

class TSumSq : public TFuncDef
{
public:
    TSumSq() : TFuncDef("sumsq") {}
    double Call(const double* a, std::size_t n) const override;
};

class TAverage : public TFuncDef
{
public:
    TAverage() : TFuncDef("average") {}
    double Call(const double* a, std::size_t n) const override;
};

class TGeoMean : public TFuncDef
{
public:
    TGeoMean() : TFuncDef("geomean") {}
    double Call(const double* a, std::size_t n) const override;
};

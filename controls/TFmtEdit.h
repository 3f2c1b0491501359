#pragma once
// The two published names of the formatted edit; both behave exactly as TxCustomEdit.
#include "controls/TxCustomEdit.h"

class TFmtEdit : public TxCustomEdit
{
    Q_OBJECT
public:
    using TxCustomEdit::TxCustomEdit;
};

class TxFEdit : public TxCustomEdit
{
    Q_OBJECT
public:
    using TxCustomEdit::TxCustomEdit;
};

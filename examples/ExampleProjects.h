#pragma once
// The example projects shipped under examples/: a fruit chiller and a meat
// freezer, built through the model so that they always match the program.
#include "files/TProjectProperties.h"

#include <memory>

class CoreContext;
class TKelvista;

struct TExampleProject
{
    std::unique_ptr<TKelvista> Project;
    TProjectProperties Properties;
};

/// A chiller at 2 °C holding apples, with a corridor, a loft and the ground
/// beyond its fabric and an equipment breakdown.
TExampleProject MakeChillerExample(CoreContext& context);

/// A freezer at -20 °C holding beef carcasses that freeze in the room, with a
/// loading dock door and defrost set by time.
TExampleProject MakeFreezerExample(CoreContext& context);

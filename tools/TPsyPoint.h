#pragma once
// The items of an air-conditioning model that a tool window can show: an item
// has a name and a number and remembers where its window stood; a TPsyPoint is
// one moist-air state. Plain C++: the window bound to an item is only known as
// an opaque pointer.
#include "core/psy/Psychro.h"

#include <string>

namespace kv {
/// Window position that means "not set" (pixels).
constexpr int kUnsetFormPos = -99;
} // namespace kv

/// An item of an air-conditioning model.
class TAirconItem
{
public:
    virtual ~TAirconItem() = default;

    std::string ComponentName; ///< "Node" followed by the number
    std::string ItemName;      ///< shown to the user
    int Number = 1;
    void* Window = nullptr; ///< the window showing the item, or null
    int FormLeft = kv::kUnsetFormPos;
    int FormTop = kv::kUnsetFormPos;
};

/// One moist-air state.
class TPsyPoint : public TAirconItem
{
public:
    /// "Node<number>", item name "Moist Air", the state "25/17" at 101.325 kPa.
    explicit TPsyPoint(int number = 1);

    TPsyState State;
};

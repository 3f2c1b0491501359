#pragma once
// How a page reaches the open project. The main window owns the project and
// replaces it on New and Open; a page asks for it each time it needs it
// instead of keeping a pointer that would outlive the project it points to.
#include <functional>

class TKelvista;

/// The project a page works on at this moment; null (or an empty source) when there is none.
using TProjectSource = std::function<TKelvista*()>;

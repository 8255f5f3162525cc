#pragma once
// The one header a program includes to use the skin engine: the skin object
// with its 42 operations in slot order, the records its operations take, and
// the process-wide pointer to the one skin object.
#include "skin/core/skin_engine.h"
#include "skin/core/skin_state.h"

#pragma once
// Template fields of the UI scripts: the engine's shared field readers
// (engine/scene/Fields.h) plus rectangles, written [x, y, width, height].
#include "engine/scene/Fields.h"
#include "engine/ui/Rect.h"

namespace eng::fields {

Json Of(Rect r);

}  // namespace eng::fields

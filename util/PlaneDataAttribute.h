// Marks an editor-set field that is authored as plane data (a point and a normal). Nothing
// in the game reads it; it carries no behaviour.
#pragma once

namespace Quillon::PlaneData {

struct PlaneDataAttribute {};

}  // namespace Quillon::PlaneData

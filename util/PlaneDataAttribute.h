// Marks an editor-set field that authoring tools edit as plane data (a point and a normal
// drawn in the scene view). Read only by the authoring tools; it carries no behaviour in
// the running game.
#pragma once

namespace Quillon::PlaneData {

struct PlaneDataAttribute {};

}  // namespace Quillon::PlaneData

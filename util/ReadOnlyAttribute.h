// Marks an editor-set field that authoring tools show but do not let the author change.
// Read only by the authoring tools; it carries no behaviour in the running game.
#pragma once

struct ReadOnlyAttribute {};

// Marks an editor-set reference field whose target authoring tools may show folded out in
// place. Read only by the authoring tools; it carries no behaviour in the running game.
#pragma once

struct ExpandableAttribute {};

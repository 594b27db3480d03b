// Marks an editor-set reference field whose target may be shown folded out in place while
// authoring. Nothing in the game reads it; it carries no behaviour.
#pragma once

struct ExpandableAttribute {};

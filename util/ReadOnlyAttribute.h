// Marks an editor-set field that is shown but not changed while authoring. Nothing in the
// game reads it; it carries no behaviour.
#pragma once

struct ReadOnlyAttribute {};

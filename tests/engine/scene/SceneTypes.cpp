/*
 * Registers the components, the asset and the shapes, so scene files can name them by type.
 */
#include "SceneTypes.h"

GALE_REGISTER_TYPE(scenetest::Probe);
GALE_REGISTER_TYPE(scenetest::Limited);
GALE_REGISTER_TYPE(scenetest::Settings);
GALE_REGISTER_TYPE(scenetest::Twin);
GALE_REGISTER_TYPE(scenetest::Shape);
GALE_REGISTER_TYPE(scenetest::Circle);
GALE_REGISTER_TYPE(scenetest::Square);
GALE_REGISTER_TYPE(scenetest::other::Twin);

#include "SceneTypes.h"

GALE_REGISTER_TYPE(scenetest::Probe);
GALE_REGISTER_TYPE(scenetest::Settings);

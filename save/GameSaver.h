// The game's save manager: the save package's generic manager bound to SaveGame and
// BaseProfile. Static; the game reaches the live record through GameSaver::Save() and
// asks for a write of the whole record with GameSaver::SaveChanged().
#pragma once

#include "save/BaseProfile.h"
#include "save/GameSaverGeneric.h"
#include "save/SaveGame.h"

class GameSaver : public Quillon::GameSaver::GameSaverGeneric<SaveGame, BaseProfile> {};

#pragma once

#include "engine/core/runtime.h"

class SaveLoadDataManager;

// The start-up step that opens saving before the game scene loads, as a sign-in flow will
// once it exists: the save manager on a root object kept across scene loads, with the local
// file loaded. Reuses a manager that already exists. Call it before loading "1.Game", with
// the data folder configured.
SaveLoadDataManager& OpenSaving(engine::Runtime& runtime);

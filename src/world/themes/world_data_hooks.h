#pragma once

// Tells the core's data registry how to initialize the world's databases it holds but
// cannot see (the tile themes). The world's boot calls it once, before the registry's
// DataCachingStart.
void InstallWorldDataHooks();

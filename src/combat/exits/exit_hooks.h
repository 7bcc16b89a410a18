#pragma once

// Tells the world's exits and summoning circles how to read and move characters: who is a
// player, how a rider fades, how a summoned enemy comes into play. Called when the combat
// layer registers its component kinds; calling it again changes nothing.
void InstallExitCharacterHooks();

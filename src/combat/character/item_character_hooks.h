#pragma once

// Tells the items and the dropped items how to find and read characters (CharacterHooks).
// Called when the combat layer registers its component kinds; calling it again changes
// nothing.
void InstallItemCharacterHooks();

#pragma once

#include <string>
#include <vector>

#include "core/chapter_type_flag.h"
#include "core/data/room_type.h"
#include "world/themes/themed_object_type.h"

namespace engine {
class ObjectTemplate;
}

// The templates one theme offers for one ThemedObjectType; a tile asking for it gets one
// of them at random, so a floor can mix variants.
struct ThemePrefabSet {
    std::string name;
    std::vector<const engine::ObjectTemplate*> prefabs;

    // Null for an empty list; the only entry without a draw; otherwise a uniform pick with
    // the engine's global random source.
    const engine::ObjectTemplate* GetPrefab() const;
};

// A visual theme: one prefab set per ThemedObjectType, slot i holding type i.
class ThemeBase {
  public:
    virtual ~ThemeBase() = default;

    std::string themeName;
    std::vector<ThemePrefabSet> prefabSets;

    // Makes the array one slot per type: a shorter or longer one is resized to
    // kThemedObjectTypeCount, keeping the sets in their slots; new slots are empty.
    virtual void Initialize();
    // Null for a type outside the array or an empty slot.
    const engine::ObjectTemplate* GetPrefab(ThemedObjectType type) const;

  protected:
    ThemeBase() = default;
    ThemeBase(const ThemeBase&) = default;
    ThemeBase& operator=(const ThemeBase&) = default;
    ThemeBase(ThemeBase&&) = default;
    ThemeBase& operator=(ThemeBase&&) = default;
};

// The default dressing of the chapters it names.
class ChapterTheme : public ThemeBase {
  public:
    ChapterTypeWithFlag chapters = ChapterTypeWithFlag::None;
};

// The dressing of one kind of room, over the chapter's: the slots it fills win, the others
// fall back to the chapter theme.
class RoomTheme : public ThemeBase {
  public:
    RoomType roomType = RoomType::Empty;
};

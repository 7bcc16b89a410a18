#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class Character;

// How the layers below combat reach a character they know only by name: the dropped items
// find who touched them, and the items' pickups find where to show their feedback. The
// combat layer fills these when it registers its components; they are code, not state, set
// once and kept for the process. Every hook may be unset, and then answers null or false.
struct CharacterHooks {
    // The character an object belongs to (on the object or one of its parents), or null.
    Character* (*characterOf)(engine::GameObject& object) = nullptr;
    bool (*isPlayer)(const Character& character) = nullptr;
    engine::Transform* (*transformOf)(Character& character) = nullptr;
    // Where numbers and icons over the character's head appear: its damage-number anchor,
    // else its own transform.
    engine::Transform* (*headAnchorOf)(Character& character) = nullptr;

    static CharacterHooks& Get() {
        static CharacterHooks hooks;
        return hooks;
    }

    static Character* CharacterOf(engine::GameObject& object) {
        return Get().characterOf ? Get().characterOf(object) : nullptr;
    }
    static bool IsPlayer(const Character& character) {
        return Get().isPlayer && Get().isPlayer(character);
    }
    static engine::Transform* TransformOf(Character& character) {
        return Get().transformOf ? Get().transformOf(character) : nullptr;
    }
    static engine::Transform* HeadAnchorOf(Character& character) {
        return Get().headAnchorOf ? Get().headAnchorOf(character) : TransformOf(character);
    }
};

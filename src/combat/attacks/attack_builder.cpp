/*
 * Finds an attack object's visual and shadow by child order, 0 and 1, so reordering a template's
 * children changes what is cached.
 */
#include "combat/attacks/attack_builder.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"

void AttackBuilder::Awake() {
    engine::Transform& root = transform();
    if (root.childCount() > 0) {
        engine::GameObject& visual = root.GetChild(0)->gameObject();
        spriteRenderer = visual.GetComponent<engine::SpriteRenderer>();
        animator = visual.GetComponent<engine::Animator>();
    }
    if (root.childCount() > 1) shadow = &root.GetChild(1)->gameObject();
}

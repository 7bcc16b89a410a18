#include "app/demo_scene.h"

#include <array>
#include <string>

#include "engine/core/routine.h"
#include "engine/render/camera.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_draw_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/util/log.h"

namespace tessera {

namespace {

// The draw-order rule of the grid: lower rows in front, and within a row a smaller
// layer value in front.
int RowOrder(int layer, int row) {
    return 10000 - layer - 10 * row;
}

engine::SpriteRenderer& Sprite(const char* name, const std::string& sprite, engine::Vec3 at,
                               int order) {
    engine::GameObject& object = engine::CreateGameObject(name);
    object.transform().SetPosition(at);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

// Blinks the hit flash the way a character does after a hit, then rests, over and over.
class HitBlinker : public engine::Component {
  protected:
    void Start() override { StartRoutine(Blink()); }

  private:
    engine::Routine Blink() {
        auto* sprite = GetComponent<engine::SpriteRenderer>();
        if (!sprite) co_return;
        sprite->SetColor("_HitColor", engine::Color::Red());
        for (;;) {
            for (int i = 0; i < 6; ++i) {
                sprite->SetFloat("_Hit", i % 2 == 0 ? 1.0f : 0.0f);
                co_await engine::WaitForSeconds(0.1f);
            }
            sprite->SetFloat("_Hit", 0);
            co_await engine::WaitForSeconds(1.2f);
        }
    }
};

// Screen-space caption over the world pass.
class DemoCaption : public engine::Component {
  protected:
    void OnEnable() override {
        hook_ =
            engine::Runtime::Current().AddFrameHook(engine::FramePhase::Draw, [this] { Draw(); });
    }
    void OnDisable() override { engine::Runtime::Current().RemoveFrameHook(hook_); }

  private:
    void Draw() {
        engine::Renderer& r = engine::Runtime::Current().platform().GetRenderer();
        engine::Color dim = engine::Color::FromRgba8(170, 170, 190);
        r.FillRect({16, 16, 420, 64}, engine::Color(0, 0, 0, 0.55f));
        r.DrawText("tessera · sprite demo", {28, 22}, 24, engine::Color::White());
        r.DrawText("그리는 순서 (뒤부터): 바닥, 벽, 적, 플레이어, 라벨", {28, 52}, 18, dim);
    }

    engine::Runtime::HookId hook_ = 0;
};

void BuildDemo(engine::Scene&) {
    int floorLayer = engine::SortingLayers::Define("Floor", -10);

    engine::GameObject& cameraObject = engine::CreateGameObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetBackgroundColor(engine::Color::FromRgba8(16, 15, 20));

    // A room of 11 x 7 cells: floor everywhere, walls along the top and the sides.
    for (int row = -3; row <= 3; ++row) {
        for (int col = -5; col <= 5; ++col) {
            bool wall = row == 3 || col == -5 || col == 5;
            engine::Vec3 at{float(col), float(row), 0};
            if (wall) {
                Sprite("Wall", "Wall_Stone", at, RowOrder(8, row));
            } else {
                auto& floor = Sprite("Floor", "Floor_Stone", at, 0);
                floor.SetSortingLayerId(floorLayer);
                if ((row + col) % 2 == 0) floor.SetColor(engine::Color(0.92f, 0.92f, 0.92f));
            }
        }
    }

    // Three overlapping squares: the order numbers, not creation, put blue in front.
    const std::array<engine::Color, 3> tints = {engine::Color::FromRgba8(90, 160, 255),
                                                engine::Color::FromRgba8(90, 220, 120),
                                                engine::Color::FromRgba8(240, 90, 80)};
    for (int i = 0; i < 3; ++i) {
        auto& square =
            Sprite("Square", "Square", {-3.4f + 0.45f * float(i), 0.9f - 0.45f * float(i), 0},
                   RowOrder(7, 0) - i * 2);
        square.SetColor(tints[size_t(i)]);
    }

    // An enemy one row above the player and overlapping it: the player is in front.
    auto& slime = Sprite("Slime", "Enemy_Slime", {0.35f, 0.55f, 0}, RowOrder(6, 1));
    slime.SetColor("_LightingColor", engine::Color::FromRgba8(255, 60, 40));
    slime.gameObject().AddComponent<HitBlinker>();
    Sprite("Player", "Player_Knight", {0, 0, 0}, RowOrder(5, 0));
    auto& facingLeft = Sprite("Enemy", "Enemy_Bat", {2.5f, -1, 0}, RowOrder(6, -1));
    facingLeft.SetFlipX(true);
    Sprite("Item", "Item_Potion", {2.5f, 1, 0}, RowOrder(7, 1));
    Sprite("Marker", "Marker", {-2, -1.5f, 0}, RowOrder(9, -2));
    Sprite("Spark", "Effect_Spark", {-2, -1.5f, 0}, RowOrder(9, -2) + 1);
    Sprite("Unknown", "No_Such_Sprite", {3.6f, -2, 0}, RowOrder(8, -2));

    engine::GameObject& label = engine::CreateGameObject("Label");
    label.transform().SetPosition({0.35f, 1.25f, 0});
    auto& text = label.AddComponent<engine::TextRenderer>("슬라임 Lv.3");
    text.SetWorldHeight(0.32f);
    text.SetColor(engine::Color::FromRgba8(255, 230, 150));
    text.SetShadowColor(engine::Color::Black());
    text.SetSortingOrder(20000);

    engine::CreateGameObject("Caption").AddComponent<DemoCaption>();
}

}  // namespace

void RegisterDemoScene(engine::Runtime& runtime) {
    runtime.RegisterScene(kDemoSceneName, BuildDemo);
}

}  // namespace tessera

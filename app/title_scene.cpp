/*
 * Registers a scene holding one object whose component draws the title card each frame and asks
 * the runtime to quit on Escape. The component is connected to the runtime only while enabled:
 * enabling adds a draw hook and a key handler, disabling removes both.
 */
#include "app/title_scene.h"

namespace tessera {

namespace {

class TitleCard : public engine::Component {
  protected:
    void OnEnable() override {
        engine::Runtime& runtime = engine::Runtime::Current();
        // The hook captures this, so it must be removed before the component goes away; the key
        // handler captures nothing.
        drawHook_ = runtime.AddFrameHook(engine::FramePhase::Draw, [this] { Draw(); });
        keyHandler_ = runtime.onPlatformEvent.Add([](const engine::PlatformEvent& e) {
            if (e.type == engine::PlatformEvent::Type::KeyDown && e.key == engine::Key::Escape)
                engine::Runtime::Current().RequestQuit();
        });
    }
    void OnDisable() override {
        engine::Runtime& runtime = engine::Runtime::Current();
        runtime.RemoveFrameHook(drawHook_);
        runtime.onPlatformEvent.Remove(keyHandler_);
    }

  private:
    void Draw() {
        engine::Renderer& r = engine::Runtime::Current().platform().GetRenderer();
        engine::Int2 size = r.Size();
        // Positions are taken from the current size on every draw, so the card stays centred after
        // a resize. At 1280 x 720 the centre is (640, 360) and the 320 wide bar starts at (480,
        // 290).
        engine::Vec2 centre{size.x / 2.0f, size.y / 2.0f};
        r.FillRect({centre.x - 160, centre.y - 70, 320, 4}, engine::Color::FromRgba8(200, 160, 60));
        r.DrawText("tessera", {centre.x, centre.y - 50}, 48, engine::Color::White(),
                   engine::TextAlign::Center);
        r.DrawText("던전이 곧 열립니다 · the dungeon opens soon", {centre.x, centre.y + 20}, 20,
                   engine::Color::FromRgba8(170, 170, 190), engine::TextAlign::Center);
    }

    engine::Runtime::HookId drawHook_ = 0;
    engine::HandlerId keyHandler_{};
};

}  // namespace

void RegisterTitleScene(engine::Runtime& runtime) {
    runtime.RegisterScene(kTitleSceneName, [](engine::Scene&) {
        engine::CreateGameObject("Title").AddComponent<TitleCard>();
    });
}

}  // namespace tessera

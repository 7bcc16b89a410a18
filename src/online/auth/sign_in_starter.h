#pragma once

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace OutGame::Auth {

// What the login screen does with the sign-in when nobody is there to press a button: it
// stamps the title screen for the analytics durations, asks for the automatic sign-in and,
// once it succeeded, keeps the success for its visual delay (unscaled time) before asking
// for the scene change. A failed sign-in stays on the start scene.
class SignInStarter : public engine::Component {
  protected:
    void Start() override;

  private:
    engine::Routine Run();
};

}  // namespace OutGame::Auth

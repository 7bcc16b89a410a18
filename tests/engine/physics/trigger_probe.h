#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/trigger_listener2d.h"

namespace engine::physics_test {

// Writes "<own object> enter <other object>" lines (stay, exit likewise; a destroyed
// other reads "null") into a journal shared by a test, and runs an optional action on
// enter so tests can destroy or disable things from inside a callback.
class TriggerProbe : public Component, public TriggerListener2D {
  public:
    explicit TriggerProbe(std::vector<std::string>& journal, bool recordStays = false)
        : journal_(&journal), recordStays_(recordStays) {}

    std::function<void(Collider2D& other)> onEnter;
    int enters = 0, stays = 0, exits = 0;

    void OnTriggerEnter2D(Collider2D& other) override {
        ++enters;
        Note("enter", other.gameObject().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D& other) override {
        ++stays;
        if (recordStays_) Note("stay", other.gameObject().name());
    }
    void OnTriggerExit2D(Collider2D* other) override {
        ++exits;
        Note("exit", other ? other->gameObject().name() : "null");
    }

  private:
    void Note(const char* what, const std::string& other) {
        journal_->push_back(gameObject().name() + " " + what + " " + other);
    }

    std::vector<std::string>* journal_;
    bool recordStays_;
};

}  // namespace engine::physics_test

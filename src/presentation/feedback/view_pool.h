#pragma once

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

// Views made once and handed out again: a taken view is switched on and active until it is
// released, then switched off to wait for the next. A waiting view destroyed meanwhile (its
// scene unloaded) is passed over.
template <class View>
class ViewPool {
  public:
    void Add(View* view) { pooled_.emplace_back(view); }

    // A waiting view, else a new one from `make`.
    template <class Make>
    View* Take(Make&& make) {
        while (!pooled_.empty() && !pooled_.front())
            pooled_.pop_front();
        View* view = nullptr;
        if (pooled_.empty()) {
            view = make();
        } else {
            view = pooled_.front().get();
            pooled_.pop_front();
        }
        active_.emplace_back(view);
        view->gameObject().SetActive(true);
        return view;
    }

    // Nothing for a view that is not out.
    void Release(View* view) {
        if (!view) return;
        auto it = std::find(active_.begin(), active_.end(), engine::Ref(view));
        if (it == active_.end()) return;
        active_.erase(it);
        view->gameObject().SetActive(false);
        pooled_.emplace_back(view);
    }

    const std::vector<engine::Ref<View>>& active() const { return active_; }
    size_t pooledCount() const { return pooled_.size(); }

  private:
    std::deque<engine::Ref<View>> pooled_;
    std::vector<engine::Ref<View>> active_;
};

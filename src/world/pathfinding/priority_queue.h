#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

// Binary min-heap of (item, priority) pairs. Not stable: among equal priorities the order
// follows from the swap rules alone. An item may be present more than once.
template <class T>
class PriorityQueue {
  public:
    int Count() const { return static_cast<int>(heap_.size()); }
    // Empties the queue, keeping its storage for the next search.
    void Clear() { heap_.clear(); }

    void Enqueue(T item, int priority) {
        heap_.emplace_back(std::move(item), priority);
        size_t i = heap_.size() - 1;
        while (i > 0) {
            size_t parent = (i - 1) / 2;
            if (heap_[i].second >= heap_[parent].second) break;
            std::swap(heap_[i], heap_[parent]);
            i = parent;
        }
    }

    // Throws std::logic_error ("Queue is empty") on an empty queue.
    T Dequeue() {
        ThrowIfEmpty();
        T root = std::move(heap_.front().first);
        heap_.front() = std::move(heap_.back());
        heap_.pop_back();
        SiftDown();
        return root;
    }

    const T& Peek() const {
        ThrowIfEmpty();
        return heap_.front().first;
    }

  private:
    void ThrowIfEmpty() const {
        if (heap_.empty()) throw std::logic_error("Queue is empty");
    }

    void SiftDown() {
        size_t i = 0;
        const size_t n = heap_.size();
        while (true) {
            size_t chosen = i;
            size_t left = 2 * i + 1;
            size_t right = 2 * i + 2;
            if (left < n && heap_[left].second < heap_[chosen].second) chosen = left;
            if (right < n && heap_[right].second < heap_[chosen].second) chosen = right;
            if (chosen == i) return;
            std::swap(heap_[i], heap_[chosen]);
            i = chosen;
        }
    }

    std::vector<std::pair<T, int>> heap_;
};

#pragma once

#include <memory>
#include <utility>

// A list entry that the save document and the live run mirror hold together: copying the
// handle shares the record, so a change made through either side (a stack's quantity, a
// blessing's counter) is what the next write sees. Never empty: a default handle owns a
// freshly created record. Equality compares the records' values; SameRecord asks whether
// two handles share one.
//
// It reads and writes as the record itself, so a list of handles has the JSON form of a
// list of records.
template <class R>
class SharedRecord {
  public:
    SharedRecord() : record_(std::make_shared<R>()) {}
    // Implicit so that a list of handles can be written as a list of records.
    SharedRecord(R record) : record_(std::make_shared<R>(std::move(record))) {}

    // Handles hand out the record without deep constness, like shared_ptr: the record is
    // shared state, and the mirror changes it through a document it only reads.
    R& operator*() const { return *record_; }
    R* operator->() const { return record_.get(); }
    R* get() const { return record_.get(); }

    // A handle to a new record with the same values, shared with nobody.
    SharedRecord Clone() const { return SharedRecord(R(*record_)); }
    bool SameRecord(const SharedRecord& other) const { return record_ == other.record_; }

    friend bool operator==(const SharedRecord& a, const SharedRecord& b) {
        return *a.record_ == *b.record_;
    }

    template <class V>
    void Fields(V& visitor) {
        record_->Fields(visitor);
    }

  private:
    std::shared_ptr<R> record_;
};

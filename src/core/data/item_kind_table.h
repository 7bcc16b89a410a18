#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Item;

// The item kinds the items file may name with "kind", each with the code that makes an
// empty record of it. The core knows only "Item"; every layer whose items derive from Item
// adds its kinds when it registers its components, and every loader the data registry builds
// takes the whole table, so a reload of the databases builds every kind. Code, not state: a
// kind registered once stays for the process.
class ItemKindTable {
  public:
    using ItemMaker = std::function<std::shared_ptr<Item>()>;

    // The table the data registry hands its loaders.
    static ItemKindTable& Shared() {
        static ItemKindTable table;
        return table;
    }

    // A kind registered again takes the new maker.
    void Register(std::string kind, ItemMaker make) { makers_[std::move(kind)] = std::move(make); }
    const std::map<std::string, ItemMaker, std::less<>>& kinds() const { return makers_; }

  private:
    std::map<std::string, ItemMaker, std::less<>> makers_;
};

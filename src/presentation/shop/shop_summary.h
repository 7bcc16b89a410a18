#pragma once

#include "engine/util/json_record.h"

// The run summary's "shop": the shop's stock in slot order, each offer `{item, itemId, price,
// discount, sold}` (`item` the item asset's name, null with `itemId` 0 for a slot its pool
// left empty); an empty list before the first opening or after a reset; null without a shop
// popup.
engine::Json DescribeShop();

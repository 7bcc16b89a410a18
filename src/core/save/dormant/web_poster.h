#pragma once

#include <string>

#include "engine/core/task.h"

// Sends one web POST and answers whether the server took it (a 2xx answer). The game has no
// HTTP client yet; tests supply a fake.
class IWebPoster {
  public:
    virtual ~IWebPoster() = default;
    virtual engine::Task<bool> Post(const std::string& url, const std::string& contentType,
                                    const std::string& body) = 0;
};

/*
 * Logs each link and appends it to a list, repeats included.
 */
#include "engine/online/url_opener.h"

#include "engine/util/log.h"

namespace engine {

void LoggingUrlOpener::Open(const std::string& url) {
    Log::Info("[UrlOpener] not opened (no browser in this build): ", url);
    opened_.push_back(url);
}

}  // namespace engine

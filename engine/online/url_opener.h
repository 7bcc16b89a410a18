#pragma once

#include <string>
#include <vector>

namespace engine {

// Hands a link to the operating system. The stand-in of this build opens nothing: it logs
// the link and keeps it, so tests see what would have been opened.
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

class LoggingUrlOpener final : public UrlOpener {
  public:
    void Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

}  // namespace engine

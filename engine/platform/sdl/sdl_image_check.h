#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Whether the picture file decodes (PNG and the other formats the image library reads).
// Empty when it does; otherwise the problem, for a "file: problem" line. The file is read
// only when it is a regular file under a size limit, so a FIFO or a device
// named as an image never blocks.
std::string ImageDecodeProblem(const std::filesystem::path& file);

}  // namespace engine

#include "engine/platform/sdl/sdl_image_check.h"

#include <SDL_image.h>

#include "engine/util/read_file.h"

namespace engine {

namespace {
// Far above any tileset picture; a bigger file is a mistake, not art.
constexpr size_t kMaxImageBytes = 64u << 20;
}  // namespace

std::string ImageDecodeProblem(const std::filesystem::path& file) {
    Result<std::string> bytes = ReadRegularFile(file, kMaxImageBytes, "image");
    if (!bytes) return bytes.error().IsNotFound() ? "file not found" : bytes.error().message;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.value().data(), int(bytes.value().size()));
    if (!stream) return std::string("cannot be read: ") + SDL_GetError();
    SDL_Surface* image = IMG_Load_RW(stream, 1);
    if (!image) return std::string("does not decode as an image: ") + IMG_GetError();
    SDL_FreeSurface(image);
    return {};
}

}  // namespace engine

/*
 * Pairs an in-memory surface with an SDL software renderer and hands the drawing to an SdlRenderer
 * built on top of them. Create acquires the surface, then the renderer, and the destructor
 * releases everything in the reverse order.
 */
#include "engine/platform/sdl/sdl_offscreen_renderer.h"

#include "engine/util/log.h"

namespace engine {

std::unique_ptr<SdlOffscreenRenderer> SdlOffscreenRenderer::Create(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("[Renderer] Offscreen renderer not created: size ", width, "x", height,
                     " is not positive");
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Log::Warning("[Renderer] Offscreen renderer not created: no ", width, "x", height,
                     " surface: ", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Warning("[Renderer] Offscreen renderer not created: ", SDL_GetError());
        // The constructor has not taken the surface over yet, so this failure path must free it
        // itself.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<SdlOffscreenRenderer>(new SdlOffscreenRenderer(surface, renderer));
}

SdlOffscreenRenderer::SdlOffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : surface_(surface), renderer_(renderer), drawer_(std::make_unique<SdlRenderer>(renderer)) {}

SdlOffscreenRenderer::~SdlOffscreenRenderer() {
    // Cached text textures belong to the renderer, so they go first.
    drawer_.reset();
    // The software renderer draws into surface_ without owning it, so the surface has to outlive
    // it and be freed separately.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

std::unique_ptr<Renderer> MakeOffscreenRenderer(int width, int height) {
    return SdlOffscreenRenderer::Create(width, height);
}

}  // namespace engine

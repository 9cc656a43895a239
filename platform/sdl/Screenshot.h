#pragma once

#include <string>

#include <SDL.h>

namespace engine {

// Writes what the renderer holds now as a PNG: call after drawing and before presenting.
// False with `error` set when it could not be read or written.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);

}  // namespace engine

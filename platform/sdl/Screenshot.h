#pragma once

#include <string>

#include <SDL.h>

namespace engine {

// Writes what the renderer holds now as a PNG: call after drawing and before presenting.
// False with `error` set when it could not be read or written.
bool SaveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string* error = nullptr);

class Engine;

// Draws the engine's current frame offscreen (software renderer, `width`×`height` output
// pixels, no window or display needed) and writes it as a PNG: the driver's screenshot.
bool SaveFramePng(Engine& engine, const std::string& path, int width = 540, int height = 960,
                  std::string* error = nullptr);

}  // namespace engine

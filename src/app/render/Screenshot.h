#pragma once
// Reads the colour of the framebuffer being drawn into and writes it as an RGB PNG, top row first.
#include <string>

namespace app {

// Call after drawing and before the buffer swap. false + message on a bad size, a GL error or a write failure.
bool WriteFramebufferPng(const std::string& path, int pixelWidth, int pixelHeight, std::string* error);

}  // namespace app

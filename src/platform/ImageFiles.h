#pragma once

#include <filesystem>

#include "engine/graphics/Image.h"

namespace Orvane::Engine::Platform {

/// Decodes a PNG, JPEG or SVG; an SVG at `svgScale` times its own size. Nothing for a damaged file.
std::optional<Image> DecodeImage(std::string_view bytes, float svgScale = 1);

/// Throws std::runtime_error when the file cannot be written.
void SavePng(const Image& image, const std::filesystem::path& file);

} // namespace Orvane::Engine::Platform

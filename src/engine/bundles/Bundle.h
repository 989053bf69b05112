#pragma once

#include "engine/scene/Assets.h"

namespace Orvane::Engine {

/// A zip archive of content files, which can be mounted into the asset library. Copies share one archive.
class Bundle : public AssetSource {
public:
    /// Nothing unless the bytes are a sound archive, every entry of which stays inside it.
    static std::optional<Bundle> Open(std::string bytes);
    /// The hash by which a manifest knows a bundle: 128 bits of BLAKE2b, as 32 lower-case hexadecimal digits.
    static std::string HashOf(std::string_view bytes);

    std::vector<std::string> Files() const override;
    std::optional<std::string> Read(const std::string& file) const override;

private:
    struct Archive;

    explicit Bundle(std::shared_ptr<Archive> archive) : _archive(std::move(archive)) {}

    std::shared_ptr<Archive> _archive;
};

} // namespace Orvane::Engine

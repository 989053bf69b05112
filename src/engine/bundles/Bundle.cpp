/*
 * Opens a zip archive held in memory and reads files out of it. Open checks the archive and its
 * entry names once and lists the files, leaving out folders; Read then unpacks one file at a time.
 * Copies of a Bundle use the same handle and list, which last until the final copy is gone.
 */
#include "engine/bundles/Bundle.h"

#include "engine/base/Files.h"

#include <sodium.h>
#include <zip.h>

namespace Orvane::Engine {

struct Bundle::Archive {
    // Declared before zip so that it is destroyed after it: the zip source reads these bytes in
    // place and does not own them.
    std::string bytes;
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip{nullptr, &zip_discard};
    std::vector<std::string> files;
};

std::optional<Bundle> Bundle::Open(std::string bytes) {
    // The library takes no bytes at all for an archive that is yet to be written.
    if (bytes.empty())
        return std::nullopt;
    const auto archive = std::make_shared<Archive>();
    archive->bytes = std::move(bytes);
    zip_source_t* source = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, nullptr);
    archive->zip.reset(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr) : nullptr);
    if (!archive->zip) {
        // Only a successful open takes over the source, so here it still has to be freed.
        zip_source_free(source);
        return std::nullopt;
    }

    const zip_int64_t count = zip_get_num_entries(archive->zip.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char* name = zip_get_name(archive->zip.get(), index, 0);
        if (!name || !Files::IsContainedPath(name))
            return std::nullopt;
        if (!std::string_view(name).ends_with('/'))
            archive->files.emplace_back(name);
    }
    return Bundle(archive);
}

std::string Bundle::HashOf(std::string_view bytes) {
    std::array<unsigned char, 16> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

std::vector<std::string> Bundle::Files() const {
    return _archive->files;
}

std::optional<std::string> Bundle::Read(const std::string& file) const {
    constexpr size_t LARGEST_FILE = size_t{1} << 30;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen(_archive->zip.get(), file.c_str(), 0),
                                                                   &zip_fclose);
    if (!entry)
        return std::nullopt;
    // The size that the archive declares is not trusted with an allocation.
    std::string bytes;
    std::array<char, 1 << 16> chunk;
    // The limit is tested before each read, so a file of exactly 2^30 bytes still reaches the read
    // that reports its end, while one byte more gives nothing.
    while (bytes.size() <= LARGEST_FILE) {
        const zip_int64_t length = zip_fread(entry.get(), chunk.data(), chunk.size());
        if (length <= 0)
            return length == 0 ? std::optional(std::move(bytes)) : std::nullopt;
        bytes.append(chunk.data(), length);
    }
    return std::nullopt;
}

} // namespace Orvane::Engine

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace Orvane::Engine::Files {

/// Where saves, preferences and downloaded bundles are kept: "orvane" in the user's XDG data directory, unless set.
const std::filesystem::path& DataFolder();
void SetDataFolder(std::filesystem::path folder);

/// What came of taking the data folder for this process alone.
struct FolderClaim {
    enum class Result { Claimed, InUse, Unwritable };
    Result result = Result::Claimed;
    /// Why the folder cannot be written.
    std::error_code error;
};

/// Makes the data folder and keeps it for this process until it ends, so that a second game started on the same
/// folder finds it in use instead of writing over the first one's saves. Says so when nothing can be written there.
FolderClaim ClaimDataFolder();
/// Lets the folder go again, as when the process ends.
void ReleaseDataFolder();

/// The folder of the running program.
std::filesystem::path ProgramFolder();

/// The file's bytes; nothing when it cannot be read.
std::optional<std::string> Read(const std::filesystem::path& file);

/// Creates or replaces a file, and its folders. Whatever happens, the file holds either its old bytes or the new ones.
[[nodiscard]] std::error_code Replace(const std::filesystem::path& file, std::string_view bytes);
/// Deletes what Replace was still writing in the folder when its process died. Another process may be writing there
/// now, so only what is older than a minute goes.
void RemoveAbandonedWrites(const std::filesystem::path& folder);

/// Moves a damaged file to a name that is not in use yet, and returns that name.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file);

/// Whether the path stays inside the folder that it is joined to: not empty, not absolute, no ".." and no NUL.
bool IsContainedPath(std::string_view path);

} // namespace Orvane::Engine::Files

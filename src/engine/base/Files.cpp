/*
 * Finds and claims the data folder, and reads and replaces whole files. The chosen folder and the
 * descriptor of its lock live in function-local statics, one of each for the process.
 * ClaimDataFolder locks whatever DataFolder names at that moment, so SetDataFolder has to come
 * before it. Replace writes a temporary file beside the target and renames it over the target;
 * RemoveAbandonedWrites finds leftovers by the same name prefix.
 */
#include "engine/base/Files.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include "engine/base/ScopeExit.h"

namespace Orvane::Engine::Files {
namespace {

std::filesystem::path DefaultDataFolder() {
    // The XDG rules say to ignore a relative path.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::filesystem::path(data) / "orvane";
    // With HOME at /home/user this gives /home/user/.local/share/orvane; without HOME the path
    // starts at the current folder.
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/orvane";
}

std::filesystem::path& ChosenDataFolder() {
    // The environment is read once, on the first call, and later changes to it have no effect.
    static std::filesystem::path folder = DefaultDataFolder();
    return folder;
}

/// What a file being written by Replace is called until it is whole.
constexpr std::string_view WRITING_PREFIX = ".writing-";

std::error_code LastSystemError() {
    return {errno, std::generic_category()};
}

std::error_code WriteAndSync(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        // A write may take fewer bytes than asked, say 4096 of 10000, and the loop goes on with
        // the other 5904. An interrupted one returns -1, removes nothing and is tried again.
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            return LastSystemError();
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
    // Has to come before the rename, or a power cut could leave the new name on bytes that never
    // reached the disk.
    return fsync(descriptor) == 0 ? std::error_code() : LastSystemError();
}

/// Makes a rename survive a power cut. Not every file system can, and the file is whole either way.
void SyncFolder(const std::filesystem::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

/// The open lock of the claimed data folder; -1 while none is held.
int& ClaimDescriptor() {
    static int descriptor = -1;
    return descriptor;
}

} // namespace

FolderClaim ClaimDataFolder() {
    using enum FolderClaim::Result;
    // An flock belongs to the open file, so a lock still held here would make this process find
    // its own folder in use.
    ReleaseDataFolder();
    const std::filesystem::path& folder = DataFolder();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return {Unwritable, error};
    const int descriptor = open((folder / "in-use.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return {Unwritable, LastSystemError()};
    // Only this process's open lock counts, whichever process made the file.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const std::error_code held = LastSystemError();
        close(descriptor);
        return {held == std::errc::operation_would_block ? InUse : Unwritable, held};
    }
    // Stored before the access check, so the lock stays held after that check fails, until
    // ReleaseDataFolder.
    ClaimDescriptor() = descriptor;
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return {Unwritable, LastSystemError()};
    return {Claimed, {}};
}

void ReleaseDataFolder() {
    if (const int descriptor = std::exchange(ClaimDescriptor(), -1); descriptor >= 0)
        close(descriptor);
}

const std::filesystem::path& DataFolder() {
    return ChosenDataFolder();
}

void SetDataFolder(std::filesystem::path folder) {
    ChosenDataFolder() = std::move(folder);
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

std::optional<std::string> Read(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const ScopeExit closing = [descriptor] { close(descriptor); };
    std::string bytes;
    char block[16384];
    // Zero is the end of the file, so an empty file gives an empty string. A failure part-way
    // drops what was read, so no caller gets half a file.
    while (const ssize_t count = read(descriptor, block, sizeof block)) {
        if (count > 0)
            bytes.append(block, count);
        else if (errno != EINTR)
            return std::nullopt;
    }
    return bytes;
}

std::error_code Replace(const std::filesystem::path& file, std::string_view bytes) {
    // The temporary file goes into the target's own folder, because a rename cannot cross file
    // systems. A bare file name has no parent and uses the current folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return error;

    // A unique name, because two players on one machine may share a data folder.
    std::string temporary = (folder / fmt::format("{}XXXXXX", WRITING_PREFIX)).string();
    const int descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        return LastSystemError();
    error = WriteAndSync(descriptor, bytes);
    close(descriptor);
    if (!error)
        std::filesystem::rename(temporary, file, error);
    if (error)
        unlink(temporary.c_str());
    else
        SyncFolder(folder);
    return error;
}

void RemoveAbandonedWrites(const std::filesystem::path& folder) {
    constexpr std::chrono::minutes ABANDONED_AFTER{1};
    const auto now = std::filesystem::file_time_type::clock::now();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (entry.path().filename().string().starts_with(WRITING_PREFIX) &&
            now - entry.last_write_time(ignored) > ABANDONED_AFTER && !ignored)
            std::filesystem::remove(entry.path(), ignored);
    }
}

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file) {
    std::error_code error;
    // For save.dat the names tried are save.dat.damaged, save.dat.damaged2, save.dat.damaged3 and
    // so on.
    std::filesystem::path aside = file.string() + ".damaged";
    for (int number = 2; std::filesystem::exists(aside, error); ++number)
        aside = fmt::format("{}.damaged{}", file.string(), number);
    std::filesystem::rename(file, aside, error);
    return error ? std::nullopt : std::optional(aside);
}

bool IsContainedPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos)
        return false;
    const std::filesystem::path steps(path);
    // Compares whole steps: "a/../b" is refused even though it ends inside, while "a..b" passes.
    return std::find(steps.begin(), steps.end(), "..") == steps.end();
}

} // namespace Orvane::Engine::Files

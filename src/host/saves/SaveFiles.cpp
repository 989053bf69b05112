/*
 * Finds, writes and reads save files, remembering a small state for each path between calls. The
 * record versions only add Nrbf encoding or parsing around the byte versions, which do the real
 * work. A write is skipped when the same bytes were the last written, and a read forgets those
 * bytes so that the next write reaches the disk. A damaged file that could not be renamed blocks
 * writes to its path until it is read again or the state is reset.
 */
#include "host/saves/SaveFiles.h"

#include "core/localization/LanguageManager.h"
#include "core/presentation/IGlobalDialogs.h"
#include "engine/base/Files.h"

namespace Orvane::SaveFiles {
namespace {

constexpr std::string_view TAG = "SaveFiles";

struct FileState {
    /// Most autosaves change nothing, and then need not wait for the disk.
    std::string lastWritten;
    // Tells how the latest attempt to write ended; a success clears it, so a later failure is
    // reported anew.
    bool hasFailed = false;
    /// Damaged, and could not be moved out of the way.
    bool mustBeKept = false;
};

std::map<std::filesystem::path, FileState> fileStates;

void TellPlayer(const std::string& message) {
    Log::Write(Log::Level::Error, TAG, message);
    if (IGlobalDialogs::Current)
        IGlobalDialogs::Current->ShowNotice(LanguageManager::GetText(UITextKeys::UI_LABEL_ERROR), message);
}

// A missing file leaves the error clear. A file that cannot be examined counts as present, so
// reading goes on to report it instead of taking it for a missing one.
bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error) || error;
}

} // namespace

// The length 3 is needed because the set contains a null character, where a plain literal would
// end. Two dots are refused anywhere, so "a..b" fails as "../a" does.
std::optional<std::filesystem::path> PathOf(std::string_view name) {
    if (name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
        name.find("..") == std::string_view::npos)
        return Engine::Files::DataFolder() / fmt::format("{}{}", name, EXTENSION);
    Log::Error(TAG, "{:?} cannot be the name of a save file", name);
    return std::nullopt;
}

bool Write(const std::filesystem::path& file, const Nrbf::Record& root) {
    return WriteBytes(file, Nrbf::Write(root));
}

bool WriteBytes(const std::filesystem::path& file, std::string bytes) {
    FileState& state = fileStates[file];
    if (state.mustBeKept)
        return false;
    // The check on the disk matters when the file was deleted meanwhile: equal bytes are then
    // written again.
    if (bytes == state.lastWritten && Exists(file))
        return true;

    const std::error_code error = Engine::Files::Replace(file, bytes);
    if (error && !state.hasFailed) {
        const std::string message =
            fmt::format("Your progress could not be saved to {}: {}", file.string(), error.message());
        // A full disk fails every file in turn, and one dialog is enough.
        if (std::ranges::any_of(fileStates, [](const auto& other) { return other.second.hasFailed; }))
            Log::Write(Log::Level::Error, TAG, message);
        else
            TellPlayer(message);
    }
    // Set only after the search above, which must find other failed files and not this one. If A
    // fails, a dialog appears; if B then fails, it is only logged; if A fails again, nothing is
    // said.
    state.hasFailed = static_cast<bool>(error);
    // Forgotten after a failure, so that the same bytes are tried again next time.
    state.lastWritten = error ? "" : std::move(bytes);
    return !error;
}

bool Read(const std::filesystem::path& file, IfDamaged ifDamaged, const std::function<void(const Nrbf::Value&)>& load) {
    // Parsing happens inside the callback, so that its Nrbf::Error is caught by ReadBytes like one
    // from `load`.
    return ReadBytes(file, ifDamaged, [&](std::string_view bytes) { load(Nrbf::Read(bytes)); });
}

bool ReadBytes(const std::filesystem::path& file, IfDamaged ifDamaged,
               const std::function<void(std::string_view)>& load) {
    fileStates[file].lastWritten.clear();
    fileStates[file].mustBeKept = false;
    if (!Exists(file))
        return false;
    try {
        const std::optional<std::string> bytes = Engine::Files::Read(file);
        if (!bytes)
            throw Nrbf::Error("It cannot be opened");
        // This may throw after filling part of its target, which the caller has to clear when
        // false is returned.
        load(*bytes);
        return true;
    } catch (const Nrbf::Error& error) {
        const std::string damage =
            fmt::format("The save file {} is damaged. {}.", file.filename().string(), error.what());
        if (ifDamaged == IfDamaged::Leave) {
            Log::Write(Log::Level::Error, TAG, damage);
        } else if (const auto keptAs = Engine::Files::SetAside(file)) {
            TellPlayer(fmt::format("{} It has been kept as {}, and the game goes on without it.", damage,
                                   keptAs->filename().string()));
        } else {
            fileStates[file].mustBeKept = true;
            TellPlayer(damage + " The game goes on without it, and will not save over it.");
        }
        return false;
    }
}

void Reset() {
    fileStates.clear();
}

} // namespace Orvane::SaveFiles

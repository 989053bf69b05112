/*
 * Keeps typed key-value settings in memory and mirrors them to a JSON file. Getters and setters go
 * through TheStore, which reads the file on first use; setters only mark the store as changed.
 * Save requests a write and Update performs it once the interval has passed, while Close writes
 * without waiting and drops the store. The store has no lock, so calls must not overlap between
 * threads.
 */
#include "engine/base/Preferences.h"

#include <cmath>
#include <map>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Orvane::Engine::Preferences {
namespace {

constexpr double SECONDS_BETWEEN_WRITES = 1;

using Preference = std::variant<int32_t, float, std::string>;

// The transparent comparator std::less<> lets find and contains take a string_view without
// building a string.
struct Store {
    /// Fixed when it is read, so that a change of data folder cannot carry the values into another file.
    std::filesystem::path file = Files::DataFolder() / "preferences.json";
    std::map<std::string, Preference, std::less<>> values;
    bool hasChanges = false;
    bool isSaveWanted = false;
    // Empty until the first write, which therefore never waits.
    std::optional<double> lastWriteTime;
};

std::optional<Store> openStore;

void ReadStore(Store& store) {
    const std::optional<std::string> bytes = Files::Read(store.file);
    if (!bytes)
        return;
    // With exceptions turned off, malformed text parses to a discarded value, which is no object
    // and so takes the damaged path.
    const auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_object()) {
        Files::SetAside(store.file);
        Log::Warning("Preferences", "{} was damaged and has been set aside", store.file.string());
        return;
    }
    // Kinds other than these three, such as booleans and arrays, are skipped and so vanish from
    // the file at the next write.
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer())
            store.values.emplace(key, value.get<int32_t>());
        else if (value.is_number_float())
            store.values.emplace(key, value.get<float>());
        else if (value.is_string())
            store.values.emplace(key, value.get<std::string>());
    }
}

void WriteStore(Store& store) {
    auto json = nlohmann::json::object();
    for (const auto& entry : store.values)
        std::visit([&](const auto& value) { json[entry.first] = value; }, entry.second);
    const std::error_code error =
        Files::Replace(store.file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (error)
        Log::Error("Preferences", "Cannot write {}: {}", store.file.string(), error.message());
    // After a failure the changes stay marked but the request is cleared, so another Save is
    // needed to retry. The time is recorded either way, which spaces out failing attempts too.
    store.hasChanges = static_cast<bool>(error);
    store.isSaveWanted = false;
    store.lastWriteTime = Time::UnscaledNow();
}

Store& TheStore() {
    if (!openStore)
        ReadStore(openStore.emplace());
    return *openStore;
}

template <class Value>
Value GetOr(std::string_view key, Value fallback) {
    const auto found = TheStore().values.find(key);
    const Value* value = found == TheStore().values.end() ? nullptr : std::get_if<Value>(&found->second);
    return value ? *value : fallback;
}

void Put(std::string_view key, Preference value) {
    Store& store = TheStore();
    const auto found = store.values.find(key);
    // Variants compare by kind as well as value, so replacing the integer 1 with the float 1
    // counts as a change.
    if (found != store.values.end() && found->second == value)
        return;
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.hasChanges = true;
}

} // namespace

bool Has(std::string_view key) {
    return TheStore().values.contains(key);
}

int32_t GetInt(std::string_view key, int32_t fallback) {
    return GetOr(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return GetOr(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    // The fallback's type selects the variant's alternative, so it must be a std::string here.
    return GetOr(key, std::string(fallback));
}

void SetInt(std::string_view key, int32_t value) {
    Put(key, value);
}

void SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

void Remove(std::string_view key) {
    Store& store = TheStore();
    if (store.values.erase(std::string(key)) > 0)
        store.hasChanges = true;
}

void Save() {
    if (!openStore || !openStore->hasChanges)
        return;
    openStore->isSaveWanted = true;
    Update();
}

void Update() {
    if (!openStore || !openStore->isSaveWanted)
        return;
    // The clock may have been reset since the last write.
    const std::optional<double> last = openStore->lastWriteTime;
    // With the last write at 500 and a clock restarted at 2, the distance is 498 and the write
    // goes ahead. The signed difference would block writes until 501.
    if (!last || std::abs(Time::UnscaledNow() - *last) >= SECONDS_BETWEEN_WRITES)
        WriteStore(*openStore);
}

void Close() {
    if (openStore && openStore->hasChanges)
        WriteStore(*openStore);
    openStore.reset();
}

} // namespace Orvane::Engine::Preferences

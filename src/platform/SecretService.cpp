/*
 * Reads, stores and removes named secrets in the desktop's keyring through libsecret's blocking
 * calls. Connect finds out whether a keyring is there; Get and Set then pass the shared schema and
 * the name with each call and keep nothing in the object. Failed calls are logged and come back as
 * an empty string or false.
 */
#include "platform/SecretService.h"

#include "engine/base/Log.h"

#include <cstdlib>
#include <libsecret/secret.h>

namespace Orvane::Engine::Platform {
namespace {

constexpr std::string_view TAG = "SecretService";

// The entry with a null name ends the list of attributes.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "org.orvane.Secret",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Frees the error, so callers must not use it afterwards. Does nothing when there is none.
void Report(GError* error, std::string_view what) {
    if (error) {
        Log::Warning(TAG, "Could not {} a secret: {}", what, error->message);
        g_error_free(error);
    }
}

} // namespace

std::unique_ptr<SecretService> SecretService::Connect() {
    // Without a session bus the library would try to start one.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        return nullptr;
    }
    GError* error = nullptr;
    SecretService* service = nullptr;
    // The leading colons pick libsecret's type over this class of the same name.
    if (::SecretService* proxy = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error)) {
        // The service answers only if something owns its name on the bus.
        GDBusProxy* bus = G_DBUS_PROXY(proxy);
        gchar* owner = g_dbus_proxy_get_name_owner(bus);
        if (owner) {
            service = new SecretService();
            g_free(owner);
        }
        // The proxy served only for the test above. If nobody owns the name, the result is null
        // without a line in the log.
        g_object_unref(proxy);
    }
    if (error) {
        Log::Info(TAG, "No protected store on this desktop: {}", error->message);
        g_error_free(error);
    }
    return std::unique_ptr<SecretService>(service);
}

std::string SecretService::Get(std::string_view name) {
    const std::string key(name);
    GError* error = nullptr;
    gchar* value = secret_password_lookup_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
    Report(error, "read");
    // A name that was never stored gives null without an error, so it reads as empty just as a
    // failure does, but is not logged.
    if (!value) {
        return {};
    }
    std::string result(value);
    secret_password_free(value);
    return result;
}

bool SecretService::Set(std::string_view name, std::string_view value) {
    const std::string key(name);
    GError* error = nullptr;
    // An empty value removes the entry instead of storing an empty one.
    if (value.empty()) {
        secret_password_clear_sync(Schema(), nullptr, &error, "name", key.c_str(), nullptr);
        // Taken before Report frees the error. The error decides, not the call's own result, so
        // removing a name that has no entry counts as success.
        const bool cleared = !error;
        Report(error, "remove");
        return cleared;
    }
    const std::string secret(value);
    const std::string label = "Orvane " + key;
    const bool stored = secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                   nullptr, &error, "name", key.c_str(), nullptr);
    Report(error, "store");
    return stored;
}

} // namespace Orvane::Engine::Platform

/*
 * Keeps add-on handlers by hook name and runs those that fit a dispatch. Adding files a handler
 * under its scope; a dispatch looks up the hook, takes the handlers for the scope or the target's
 * class, and calls them in order. The table of hooks lasts for the process until Reset empties it.
 */
#include "core/DevExtUtils.h"

#include <deque>
#include <typeindex>

#include "core/StringMap.h"
#include "engine/base/Log.h"

namespace Orvane::DevExtUtils {
namespace {

/// The handlers of one hook name, whatever they join.
class Hook {
public:
    using Handlers = std::vector<const Detail::Handler*>;

    // The lists hold pointers into the deque, which stay valid because it only grows at its end.
    // The lists cached by class are dropped, since they could lack the new handler.
    void Add(std::string_view scope, Detail::Handler handler) {
        const Detail::Handler& added = _handlers.emplace_back(std::move(handler));
        _byScope[std::string(scope)].push_back(&added);
        _byClass.clear();
    }

    // Returns a copy, so a handler that adds another to the same hook does not disturb the loop
    // that is running; the new one joins from the next dispatch. An empty scope means an instance
    // hook.
    Handlers For(std::string_view scope, const Detail::Target& target) {
        if (!scope.empty())
            return InScope(scope);
        const auto [known, isNew] = _byClass.try_emplace(*target.type);
        if (isNew) {
            // The first dispatch for a class filters all instance handlers once, and later ones
            // reuse the result.
            known->second = InScope({});
            std::erase_if(known->second, [&](const Detail::Handler* handler) { return !handler->accepts(target); });
        }
        return known->second;
    }

private:
    Handlers InScope(std::string_view scope) const {
        const auto found = _byScope.find(scope);
        return found == _byScope.end() ? Handlers() : found->second;
    }

    /// A deque, so that a running handler stays in place while it adds another.
    std::deque<Detail::Handler> _handlers;
    StringMap<Handlers> _byScope;
    std::unordered_map<std::type_index, Handlers> _byClass;
};

StringMap<Hook>& TheHooks() {
    static StringMap<Hook> hooks;
    return hooks;
}

} // namespace

void Detail::Add(std::string_view scope, std::string_view hook, Handler handler) {
    TheHooks()[std::string(hook)].Add(scope, std::move(handler));
}

Detail::Target Detail::InvokeDevExtMethods(std::string_view scope, std::string_view hook, Target target,
                                           Arguments arguments, bool isChain) {
    const auto found = TheHooks().find(hook);
    if (found == TheHooks().end())
        return target;
    Engine::Log::Guard("DevExtUtils", [&] {
        for (const Handler* handler : found->second.For(scope, target)) {
            // The addresses are cast back without further checks, so the signatures must match
            // first. In a chain the previous handler may have chosen an object of another class,
            // so acceptance is tested again.
            if (*handler->signature != *arguments.signature || (isChain && !handler->accepts(target)))
                throw std::invalid_argument(
                    fmt::format("A handler of \"{}\" takes other values than it is given", hook));
            const Target next = handler->call(target, arguments.values);
            if (isChain)
                target = next;
        }
    });
    // After a handler throws, this is the last target reached before it.
    return target;
}

void Reset() {
    TheHooks().clear();
}

} // namespace Orvane::DevExtUtils

#pragma once

#include "gamedata/BaseGameData.h"
#include "gamedata/database/GameRegistries.h"

namespace Orvane {

namespace Detail {

using NamedAmounts = std::vector<std::pair<std::string, int32_t>>;

std::string WriteNamedAmounts(const NamedAmounts& amounts);
/// In the order of the text, and only the members whose name is wanted: the values of the others may be anything.
NamedAmounts ReadNamedAmounts(std::string_view json, const std::function<bool(const std::string&)>& isWanted);

} // namespace Detail

/// Turns amounts by definition into a JSON object of amounts by id, `{"sword": 3}`, and back through a registry.
template <std::derived_from<BaseGameData> T>
class GameDataIntDictJsonConverter {
public:
    using Amounts = OrderedMap<T*, int32_t>;

    /// The registry must outlive the converter.
    explicit GameDataIntDictJsonConverter(const Registry<T>& registry) : _registry(registry) {}

    template <class Other>
    static constexpr bool CanConvert() {
        return std::derived_from<Other, Amounts>;
    }

    std::string WriteJson(const Amounts& amounts) const {
        Detail::NamedAmounts named;
        for (const auto& [definition, amount] : amounts)
            named.emplace_back(definition ? definition->Id() : std::string(), amount);
        return Detail::WriteNamedAmounts(named);
    }

    /// Adds to `amounts`, and skips the ids that are not registered. It throws for text that is no JSON object, an
    /// empty id, a definition that has an amount already, and an amount that is no 32-bit number.
    Amounts ReadJson(std::string_view json, Amounts amounts = {}) const {
        const auto find = [&](const std::string& id) { return ValueOr(_registry, BaseGameData::MakeDataId(id)); };
        for (const auto& [id, amount] : Detail::ReadNamedAmounts(json, find)) {
            if (!amounts.emplace(find(id), amount).second)
                throw std::invalid_argument(fmt::format("'{}' has an amount already", id));
        }
        return amounts;
    }

private:
    const Registry<T>& _registry;
};

} // namespace Orvane

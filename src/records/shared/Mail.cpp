/*
 * Turns a mail's attached currencies and items into single lines of text and back, which is also
 * how Transfer puts them on the wire. Items are separated by ';', their parts by ':' and sockets
 * by '|'. Each reader replaces the list that the mail held and returns it.
 */
#include "records/shared/Mail.h"

#include "records/entries/NumberListText.h"

namespace Orvane {
namespace {

// Differs from ':' and ';', so that splitting a text into items and parts leaves the sockets
// whole.
constexpr char MAIL_SOCKET_SEPARATOR = '|';

/// Null when not even its data id can be read.
CharacterItemPtr ReadMailItem(std::string_view text) {
    constexpr size_t PART_COUNT = 9;
    std::vector<std::string> parts = Text::Split(text, ':');
    // Fills up missing parts with empty text and drops surplus ones, so each index below exists.
    // "5:3" becomes item 5 with amount 3 and level 1.
    parts.resize(PART_COUNT);
    const std::optional<int32_t> dataId = Text::ParseInt(parts[0]);
    if (!dataId)
        return nullptr;
    // Takes out the grouping commas before parsing: "1,234.50" is read as 1234.5.
    const auto groupedNumber = [](std::string_view part) {
        return Text::ParseFloat(Text::Replace(part, ",", "")).value_or(0);
    };
    auto item = std::make_shared<CharacterItem>();
    item->dataId = *dataId;
    item->amount = Text::ParseInt(parts[1]).value_or(1);
    item->level = Text::ParseInt(parts[2]).value_or(1);
    item->durability = groupedNumber(parts[3]);
    item->exp = Text::ParseInt(parts[4]).value_or(0);
    item->lockRemainsDuration = groupedNumber(parts[5]);
    item->expireTime = Text::ParseInt64(parts[6]).value_or(0);
    item->randomSeed = Text::ParseInt(parts[7]).value_or(0);
    item->ReadSockets(parts[8], MAIL_SOCKET_SEPARATOR);
    return item;
}

} // namespace

std::string Mail::WriteCurrencies() const {
    std::vector<std::pair<int32_t, int32_t>> pairs;
    for (const CharacterCurrencyPtr& currency : currencies)
        pairs.emplace_back(currency->dataId, currency->amount);
    return NumberListText::WritePairs(pairs);
}

const std::vector<CharacterCurrencyPtr>& Mail::ReadCurrencies(std::string_view text) {
    currencies.clear();
    for (const auto& [dataId, amount] : NumberListText::ReadPairs(text))
        currencies.push_back(CharacterCurrency::Create(dataId, amount));
    return currencies;
}

std::string Mail::WriteItems() const {
    std::string text;
    for (const CharacterItemPtr& item : items) {
        if (!item)
            continue;
        text +=
            fmt::format("{}:{}:{}:{}:{}:{}:{}:{}:{};", item->dataId, item->amount, item->level,
                        Text::Number(item->durability, "N2"), item->exp, Text::Number(item->lockRemainsDuration, "N2"),
                        item->expireTime, item->randomSeed, item->WriteSockets(MAIL_SOCKET_SEPARATOR));
    }
    return text;
}

const std::vector<CharacterItemPtr>& Mail::ReadItems(std::string_view text) {
    // Emptied before reading, so when a bad socket throws, the list holds just the items that came
    // before it.
    items.clear();
    for (const std::string& piece : Text::Split(text, ';')) {
        // A piece without a readable data id, such as an empty one, is skipped and does not end
        // the reading.
        if (CharacterItemPtr item = ReadMailItem(piece))
            items.push_back(std::move(item));
    }
    return items;
}

} // namespace Orvane

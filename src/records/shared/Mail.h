#pragma once

#include "records/entries/CharacterCurrency.h"
#include "records/entries/CharacterItem.h"

namespace Orvane {

/// One mail, with whatever is attached to it. The times are in Unix seconds.
struct Mail : Engine::WireRecord<Mail> {
    std::string id;
    std::string eventId;
    std::string senderId;
    std::string senderName;
    std::string receiverId;
    std::string title;
    std::string content;
    int32_t gold = 0;
    int32_t cash = 0;
    std::vector<CharacterCurrencyPtr> currencies;
    std::vector<CharacterItemPtr> items;
    bool isRead = false;
    int64_t readTimestamp = 0;
    bool isClaim = false;
    int64_t claimTimestamp = 0;
    bool isDelete = false;
    int64_t deleteTimestamp = 0;
    int64_t sentTimestamp = 0;

    bool HaveItemsToClaim() const { return gold != 0 || cash != 0 || !currencies.empty() || !items.empty(); }

    /// "dataId:amount;" for each.
    std::string WriteCurrencies() const;
    /// Throws WireError at a pair that is not two numbers.
    const std::vector<CharacterCurrencyPtr>& ReadCurrencies(std::string_view text);
    /// "dataId:amount:level:durability:exp:lock:expireTime:seed:socket|socket|;" for each.
    std::string WriteItems() const;
    /// A part that is missing or unreadable takes its default, but a bad socket throws WireError.
    const std::vector<CharacterItemPtr>& ReadItems(std::string_view text);

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("Id", id);
        json.Field("EventId", eventId);
        json.Field("SenderId", senderId);
        json.Field("SenderName", senderName);
        json.Field("ReceiverId", receiverId);
        json.Field("Title", title);
        json.Field("Content", content);
        json.Field("Gold", gold);
        json.Field("Cash", cash);
        json.Held("Currencies", currencies);
        json.Held("Items", items);
        json.Field("IsRead", isRead);
        json.Field("ReadTimestamp", readTimestamp);
        json.Field("IsClaim", isClaim);
        json.Field("ClaimTimestamp", claimTimestamp);
        json.Field("IsDelete", isDelete);
        json.Field("DeleteTimestamp", deleteTimestamp);
        json.Field("SentTimestamp", sentTimestamp);
    }

    void Transfer(auto& wire) {
        wire.Values(id, eventId, senderId, senderName, receiverId, title, content, gold, cash);
        if constexpr (Engine::IS_READING<decltype(wire)>) {
            ReadCurrencies(wire.template Read<std::string>());
            ReadItems(wire.template Read<std::string>());
        } else {
            wire.Values(WriteCurrencies(), WriteItems());
        }
        wire.Values(isRead, readTimestamp, isClaim, claimTimestamp, isDelete, deleteTimestamp, sentTimestamp);
    }
};

/// A mail as the inbox lists it.
struct MailListEntry : Engine::WireRecord<MailListEntry> {
    std::string id;
    std::string senderName;
    std::string title;
    bool isRead = false;
    bool isClaim = false;
    int64_t sentTimestamp = 0;

    /// Its keys in the JSON of web APIs.
    void JsonMembers(auto& json) {
        json.Field("Id", id);
        json.Field("SenderName", senderName);
        json.Field("Title", title);
        json.Field("IsRead", isRead);
        json.Field("IsClaim", isClaim);
        json.Field("SentTimestamp", sentTimestamp);
    }

    void Transfer(auto& wire) { wire.Values(id, senderName, title, isRead, isClaim, sentTimestamp); }
};

} // namespace Orvane

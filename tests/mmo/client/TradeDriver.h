#pragma once

#include "engine/net/messaging/NetClient.h"
#include "world/trade/PlayerCharacterDealingComponent.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orvane::MMO::Testing {

/// The numbers by which the map server knows the calls of a player character's trade, as the game's own character
/// has them: a scripted player sends and hears those calls without a character of its own.
struct DealingCalls {
    uint16_t sendRequest = 0;
    uint16_t accept = 0;
    uint16_t setItem = 0;
    uint16_t setGold = 0;
    uint16_t lock = 0;
    uint16_t confirm = 0;
    uint16_t cancel = 0;
    uint16_t receiveRequest = 0;
    uint16_t updateState = 0;
    uint16_t updateAnotherState = 0;
    uint16_t updateGold = 0;
    uint16_t updateItems = 0;

    /// Read off a copy of the game's player character, once the game's data has loaded.
    static DealingCalls OfTheGame();
};

/// What the map server told a player of its character's trade since the player last began one.
struct Dealt {
    /// The character that asked this one to trade.
    std::optional<uint32_t> askedBy;
    DealingState state = DealingState::None;
    DealingState otherState = DealingState::None;
    /// This side's offer as the server holds it.
    int32_t gold = 0;
    std::vector<std::string> itemIds;
    /// The notices of what came to the character by the trade: the sign that it was exchanged.
    int received = 0;
    /// Whether the trade ended, exchanged or called off.
    bool isOver = false;
};

/// A scripted player as its trades see it: its character on the map server, its connection there, what the server
/// told it of its trade, and the ledger of its trades.
struct TradeSide {
    std::string name;
    /// The character's object on the map server, once it is known.
    std::optional<uint32_t> objectId;
    /// The connection on which it trades, as TradeDriver::Listen last set it.
    Engine::NetClient* client = nullptr;
    /// Gold carried, as the requests that the servers acknowledged and the trades done leave it.
    int32_t gold = 0;
    Dealt dealt;
    int tradesDone = 0;
    /// Ended before both sides confirmed, or ended by the server without an exchange once they had: these changed
    /// nothing.
    int tradesCalledOff = 0;
    /// Cut off from their end after both confirmed: stored whole or not at all.
    int tradesInDoubt = 0;
    /// Of the player's gold, what the trades in doubt may have moved either way, all of each or none.
    int32_t tradeGoldInDoubt = 0;
};

/// Trades between two scripted players through their characters' own calls, as their games make them, sent as
/// element messages on their map connections: the request, its acceptance, each side's offer of gold, an item of its
/// bag or both, the locks and the confirms. What each side gave is what the server showed it of its own offer; a trade
/// is done when both were told of what came to them, called off when it ended otherwise, and in doubt when either
/// side was cut off from its end. The sides' ledgers keep the count, and the gold of the trades done.
class TradeDriver {
public:
    struct Offer {
        int32_t gold = 0;
        std::optional<std::string> itemId;
    };
    enum class Outcome { NotBegun, CalledOff, Done, InDoubt };
    struct Traded {
        Outcome outcome = Outcome::NotBegun;
        /// What the server showed each side of its own offer as both locked, the asker's first.
        std::array<int32_t, 2> gold{};
        std::array<std::vector<std::string>, 2> itemIds;
    };

    DealingCalls calls;
    /// How the test waits, keeping the connections going, until the condition holds or the seconds have passed:
    /// false when it did not hold.
    std::function<bool(double seconds, const std::function<bool()>& condition)> wait;
    /// Runs as soon as a trade's two sides have sent their confirms.
    std::function<void()> onConfirmed;

    /// From now on the side hears on this connection what the map server calls of its character's trade, and the
    /// notices of what came to it by one.
    void Listen(TradeSide& side, Engine::NetClient& client) const;

    /// So many kinds of item of the game's that none of the carried kinds are and that do not stack: each item of
    /// them is one instance, which a trade moves whole and which is found in one place. Fewer when the game has fewer.
    static std::vector<int32_t> KindsToTrade(const std::set<int32_t>& carried, size_t count);

    /// One trade that the asker proposes to the partner, each side offering its own of the two offers. None begins
    /// while either side's character is unknown or its connection down, or while either offers nothing.
    Traded Trade(TradeSide& asker, TradeSide& partner, const std::array<Offer, 2>& offers) const;
};

} // namespace Orvane::MMO::Testing

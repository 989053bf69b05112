/*
 * Moves gold between the player and the bank through the same dialogs a player uses, then compares
 * the player's record with the text on the screen.
 */
#include "records/IPlayerCharacterData.h"
#include "ui/social/SocialTest.h"

namespace Orvane::Testing {
namespace {

class Bank : public SocialTest {
protected:
    // The amount dialog must already be open, hence the Step after each click on a button that
    // opens it. Settle gives the server's answer time to arrive.
    void Enter(const std::string& amount) {
        Click("InputDialog/Field");
        Type(amount);
        Click("InputDialog/Confirm");
        Settle();
    }
};

TEST_F(Bank, GoldGoesIntoTheAccountAndComesBack) {
    Open("Bank");
    EXPECT_EQ(TextOf("Account/Amount"), "Gold: 0");
    Click("Account/Deposit");
    Step();
    EXPECT_EQ(TextOf("InputDialog/Description"), "Enter amount of gold");
    Enter("1200");
    EXPECT_EQ(player->UserGold(), 1200);
    // The player starts with 1,500, so 1,500 - 1,200 leaves 300 in hand.
    EXPECT_EQ(player->Gold(), 300);
    EXPECT_EQ(TextOf("Account/Amount"), "Gold: 1,200");
    Click("Account/Withdraw");
    Step();
    Enter("200");
    EXPECT_EQ(player->UserGold(), 1000);
    EXPECT_EQ(TextOf("Account/Amount"), "Gold: 1,000");
}

TEST_F(Bank, WithoutAGuildItsBankHoldsNothingAndTheServerRefuses) {
    Open("Bank");
    Click("Bank/GuildTab");
    Step();
    EXPECT_EQ(TextOf("GuildGold/Amount"), "Gold: 0");
    Click("GuildGold/Deposit");
    Step();
    Enter("10");
    // The full starting gold is still there, so the refused deposit took nothing.
    EXPECT_EQ(player->Gold(), 1500);
    // The refusal comes as a game message, not as a dialog.
    EXPECT_FALSE(IsShown("MessageDialog"));
}

} // namespace
} // namespace Orvane::Testing

/*
 * Shows the NPC dialog, the trade window and the world map in turn, and checks that each blocks
 * the hero's controls while shown and frees them when hidden.
 */
#include "ui/social/SocialTest.h"
#include "ui/social/npc/UINpcDialog.h"
#include "ui/social/trade/UIDealing.h"
#include "ui/social/worldmap/WorldmapManager.h"

namespace Orvane::Testing {
namespace {

using Hud = SocialTest;

TEST_F(Hud, TalkingTradingAndTravellingHoldTheHero) {
    const UISceneGameplay& gameplay = *hud->GetComponent<UISceneGameplay>();
    // Inactive children are included because a window that is not shown may be inactive. The
    // window type cannot be deduced, so callers pass it through operator().
    const auto inHud = [this]<class Window>() -> UIBase* {
        return hud->FindInChildren<Window>(Engine::Inactive::Include);
    };
    UIBase* windows[] = {inHud.operator()<UINpcDialog>(), inHud.operator()<UIDealing>(),
                         inHud.operator()<WorldmapManager>()};
    for (UIBase* window : windows) {
        SCOPED_TRACE(window->Owner().Name());
        EXPECT_FALSE(gameplay.IsBlockController());
        // A trade window without a partner closes at once.
        if (auto* trade = dynamic_cast<UIDealing*>(window))
            trade->SetData(player);
        window->Show();
        EXPECT_TRUE(gameplay.IsBlockController());
        window->Hide();
    }
    EXPECT_FALSE(gameplay.IsBlockController());
}

} // namespace
} // namespace Orvane::Testing

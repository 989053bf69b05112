#include "support/StarterGameTest.h"
#include "ui/UITypes.h"

namespace Orvane::Testing {
namespace {

/// The starter game with its screens and controllers.
class ClientContent : public StarterGameTest {
public:
    ClientContent() { RegisterUITypes(); }

    ~ClientContent() override {
        World::Reset();
        ResetUI();
    }
};

TEST_F(ClientContent, EveryAssetLoads) {
    LoadEveryAsset();
}

TEST_F(ClientContent, TheValeRunsQuietly) {
    Play("mage", "vale");
    StepSeconds(5);
}

TEST_F(ClientContent, TheHollowRunsQuietly) {
    Play("ranger", "hollow");
    StepSeconds(5);
}

} // namespace
} // namespace Orvane::Testing

/*
 * Serves as a peer process if the arguments ask for it, and otherwise runs the tests.
 */
#include <gmock/gmock.h>

#include "support/Peer.h"

int main(int count, char** arguments) {
    ::testing::InitGoogleMock(&count, arguments);
    const std::optional<int> served = Orvane::Testing::PeerProcess::ServeIfAsked({arguments, arguments + count});
    return served ? *served : RUN_ALL_TESTS();
}

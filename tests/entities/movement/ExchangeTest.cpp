/*
 * Checks how movement travels between a server, the client that owns an entity and a client that
 * watches it. The payload tests pin the exact bytes of the messages and when input is worth
 * sending. The Exchange tests then carry real payloads by hand: the owner writes a report, the
 * server reads it and writes its state, and both copies read that state. Every movement component
 * in the parameter list runs the same tests, so expectations allow for small differences between
 * them. Connect, or a test's own set-up, must fill the three entity pointers before anything is
 * played.
 */
#include "entities/movement/MovementFixture.h"

namespace Orvane::Testing {
namespace {

using enum MovementState;
using InputState = EntityMovementInputState;
using Bytes = std::vector<uint8_t>;

// The message is taken by value because Transfer serves both writing and reading and so needs an
// object that it may change.
template <class Message>
Bytes BytesOf(Message message, bool is2D) {
    Engine::WireWriter writer;
    message.Transfer(writer, is2D);
    return {writer.Data().begin(), writer.Data().end()};
}

// Halves go to the even neighbour: 2.5 thousandths become 2 and 3.5 become 4. Packing doubles a
// positive value first, so 90000 travels as 180000, which is 0x02BF20, lowest byte first after FA.
// An angle that rounds up to 360000 is not wrapped to 0.
TEST(MovementPayloads, YawIsAPackedThousandthOfADegreeRoundedHalfToEven) {
    const struct {
        float degrees;
        int32_t compressed;
        Bytes bytes;
    } yaws[] = {
        {0, 0, {0x00}},
        {90, 90000, {0xFA, 0x20, 0xBF, 0x02}},
        {359.9995f, 360000, {0xFA, 0x80, 0xFC, 0x0A}},
        {0.0025f, 2, {0x04}},
        {0.0035f, 4, {0x08}},
    };
    for (const auto& [degrees, compressed, bytes] : yaws) {
        EXPECT_EQ(GetCompressedAngle(degrees), compressed) << degrees;
        Engine::WireWriter writer;
        writer.Packed(GetCompressedAngle(degrees));
        EXPECT_EQ(Bytes(writer.Data().begin(), writer.Data().end()), bytes) << degrees;
    }
    EXPECT_FLOAT_EQ(GetDecompressedAngle(90000), 90);
}

TEST(MovementPayloads, CarryOnlyWhatTheirHeadAndDimensionCallFor) {
    const MovementMessage fields{Forward | IsGrounded,
                                 ExtraMovementState::IsCrouching,
                                 {1, 2, -2},
                                 90000,
                                 CompactDirection2D::From({0.707f, -1}),
                                 5};
    const auto input = [&](InputState head, bool is2D) { return BytesOf(MovementInputMessage{fields, head}, is2D); };

    // The time is a packed signed 64-bit value: its high half (0), then its low half (5, packed as 10).
    EXPECT_EQ(BytesOf(SyncTransformMessage{fields}, false),
              (Bytes{17, 3, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 0, 0, 0, 0xC0, 0xFA, 0x20, 0xBF, 0x02, 0, 10}));
    // In 2D the z coordinate is left out and two signed bytes of direction replace the yaw: 0.707
    // becomes 70, and -1 becomes -100, which is 156 as an unsigned byte.
    EXPECT_EQ(BytesOf(SyncTransformMessage{fields}, true),
              (Bytes{17, 3, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 70, 156, 0, 10}));
    // A plain stop carries neither stance nor position nor rotation, just its head, the movement
    // state and the time.
    EXPECT_EQ(input(InputState::IsStopped, false), (Bytes{8, 17, 0, 10}));
    EXPECT_EQ(input(InputState::RotationChanged, false), (Bytes{4, 17, 3, 0xFA, 0x20, 0xBF, 0x02, 0, 10}));
    EXPECT_EQ(input(InputState::PositionChanged | InputState::RotationChanged, true),
              (Bytes{6, 17, 3, 0, 0, 0x80, 0x3F, 0, 0, 0, 0x40, 70, 156, 0, 10}));
}

TEST(MovementPayloads, TimeTravelsWholeAndComesBackWhole) {
    // 2026-01-01 00:00 UTC: its high half 411 packs as 822 (F3 46), its low half 1,994,041,344 as 3,988,082,688 in
    // four bytes after FB.
    constexpr int64_t NEW_YEAR = 1'767'225'600'000;
    // The two bytes F3 46 give 240 + 256 * 2 + 70 = 822.
    const Bytes time{0xF3, 0x46, 0xFB, 0x00, 0x50, 0xB5, 0xED};
    const MovementMessage fields{.movementState = IsGrounded, .compressedYaw = 0, .timestamp = NEW_YEAR};
    // The state 16, then zeros: one for the stance, twelve for three floats and one for the packed
    // yaw.
    Bytes expected{16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    expected.insert(expected.end(), time.begin(), time.end());
    EXPECT_EQ(BytesOf(SyncTransformMessage{fields}, false), expected);

    for (const bool is2D : {false, true}) {
        MovementInputMessage sent{fields, InputState::PositionChanged | InputState::RotationChanged};
        sent.compressedYaw = 270000;
        Engine::WireWriter writer;
        sent.Transfer(writer, is2D);
        // Nothing in the payload tells its dimension, so reader and writer must be given the same
        // is2D. With a different one the fields would be read out of step.
        Engine::WireReader reader(writer.Data());
        MovementInputMessage read;
        read.Transfer(reader, is2D);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(read.timestamp, NEW_YEAR);
        // The 2D form carries a direction and no yaw, so the reader keeps its default of 0.
        EXPECT_EQ(read.compressedYaw, is2D ? 0 : 270000);
    }
}

TEST(MovementPayloads, InputIsSentOnlyWhenTheServerLearnsSomething) {
    using enum EntityMovementInputState;
    using Input = EntityMovementInput;
    const struct {
        // Empty when nothing has been sent yet; the first input then goes out with position and
        // rotation, whatever they are.
        PendingMovementInput before;
        Input now;
        // Empty when nothing is worth sending. Moves of 0.009 units and turns of 0.05 degrees are
        // too small, while 0.011 and 0.3 are sent. Held keys are sent again even when unchanged,
        // but a repeated stop is not, unless the position differs.
        std::optional<InputState> head;
    } cases[] = {
        {std::nullopt, {.isStopped = true}, PositionChanged | RotationChanged | IsStopped},
        {Input(), {.position = {0.009f, 0, 0}, .rotation = Math::Euler(0, 0.05f, 0)}, std::nullopt},
        {Input(), {.position = {0.011f, 0, 0}, .rotation = Math::Euler(0, 0.3f, 0)}, PositionChanged | RotationChanged},
        {Input{.isKeyMovement = true}, {.isKeyMovement = true}, IsKeyMovement},
        {Input{.extraMovementState = ExtraMovementState::IsWalking}, {}, Other},
        {Input(), {.movementState = IsJump}, Other},
        {Input{.isStopped = true}, {.isStopped = true}, std::nullopt},
        {Input{.isStopped = true}, {.isStopped = true, .position = {1, 0, 0}}, PositionChanged | IsStopped},
    };
    for (const auto& [before, now, head] : cases)
        EXPECT_EQ(DifferInputEnoughToSend(before, now), head);
}

struct MovementKind {
    const char* name;
    bool is2D = false;
    // Either empty or JSON members that end in a comma, since "movementSecure" is written straight
    // after them. The same holds for body, which the component's own name follows.
    const char* settings = "";
    /// The components that it moves, where it does not make its own.
    const char* body = "";
};

/// The copies share one world here, and would otherwise make way for each other.
constexpr MovementKind NAV_MESH_KIND{"NavMeshEntityMovement", false, R"("obstacleAvoidanceWhileMoving": "None",)"};

constexpr MovementKind RIGID_BODY_KIND{.name = "RigidBodyEntityMovement",
                                       .body = R"("CapsuleCollider": {"center": [0, 1, 0]},)"};

/// An entity on the server, on the client that owns it and on one that watches.
class Exchange : public MovementFixture, public testing::WithParamInterface<MovementKind> {
protected:
    void Connect(std::string_view mode, bool isHost = false) {
        Start(fmt::format(R"({}"{}": {{{} "movementSecure": "{}"}})", GetParam().body, GetParam().name,
                          GetParam().settings, mode),
              isHost);
        MovementPeer* player = Join();
        MovementPeer* bystander = Join();
        onServer = SpawnFor(*player);
        owned = CopyOn(*player, *onServer);
        watched = CopyOn(*bystander, *onServer);
        // The server takes the first two reports as they come.
        Play(0.3f);
    }

    /// Runs ticks of three frames, with every payload delivered.
    void Play(float seconds) {
        // A tick is 0.06 seconds, so a frame is 0.02 and 0.3 seconds make 5 ticks. The report
        // comes before the broadcast, so the state sent in a tick already reflects what the owner
        // said in it.
        for (int tick = 0; tick < Math::RoundToInt(seconds / 0.06f); ++tick) {
            Step(3);
            Report();
            Broadcast();
        }
    }

    /// Whether the owner had anything to say.
    bool Report() {
        Engine::WireWriter writer;
        // WriteClientState also sets wasReliable. Broadcast sets the same field, so a test must
        // read it before the other side writes.
        if (!owned->Movement()->WriteClientState(writer, wasReliable))
            return false;
        Engine::WireReader reader(writer.Data());
        onServer->Movement()->ReadClientStateAtServer(reader);
        EXPECT_TRUE(reader.AtEnd());
        return true;
    }

    void Broadcast() {
        Engine::WireWriter writer;
        EXPECT_TRUE(onServer->Movement()->WriteServerState(writer, wasReliable));
        for (Wanderer* copy : {owned, watched}) {
            // Reading uses up a reader, so each copy gets its own over the same bytes.
            Engine::WireReader reader(writer.Data());
            copy->Movement()->ReadServerStateAtClient(reader);
        }
    }

    // Makes a payload that can go to the server or to a client. The height is the server's own, so
    // that only x is in question, and clockOffset shifts the time in milliseconds from the owner's
    // idea of the server's clock.
    Bytes Forge(float x, int64_t clockOffset = 0, MovementState state = IsGrounded) const {
        const MovementMessage fields{.movementState = state,
                                     .position = {x, onServer->Position().y, 0},
                                     .timestamp = owned->ServerTimestamp() + clockOffset};
        return BytesOf(SyncTransformMessage{fields}, GetParam().is2D);
    }

    void TellServer(const Bytes& payload) {
        Engine::WireReader reader(payload);
        onServer->Movement()->ReadClientStateAtServer(reader);
    }

    static void Tell(Wanderer& copy, const Bytes& payload) {
        Engine::WireReader reader(payload);
        copy.Movement()->ReadServerStateAtClient(reader);
    }

    void ExpectEveryoneAt(float x, float tolerance = 0.15f) const {
        EXPECT_THAT(owned->Position(), IsAt(x, 0, 0, tolerance));
        EXPECT_THAT(onServer->Position(), IsAt(x, 0, 0, tolerance));
        EXPECT_THAT(watched->Position(), IsAt(x, 0, 0, tolerance));
    }

    void ExpectKeysAndClicksToReachEveryone() {
        owned->KeyMovement(Math::RIGHT, Forward);
        Play(1.2f);
        EXPECT_TRUE(Has(watched->GetMovementState(), Forward));
        owned->KeyMovement({}, None);
        Play(0.9f);
        // At a speed of 5, 1.2 seconds of held keys cover about 6 units.
        EXPECT_GT(owned->Position().x, 5);
        ExpectEveryoneAt(owned->Position().x);
        EXPECT_EQ(watched->GetMovementState(), IsGrounded);

        owned->PointClickMovement({-3, 0, 0});
        Play(3);
        ExpectEveryoneAt(-3, 0.25f);
        // A 2D entity faces along a direction and the others turn by yaw, where walking towards
        // negative x is 270 degrees.
        if (GetParam().is2D)
            EXPECT_EQ(watched->Direction2D(), Vector2(-1, 0));
        else
            EXPECT_NEAR(watched->Yaw(), 270, 1.1f);
    }

    Wanderer* onServer = nullptr;
    Wanderer* owned = nullptr;
    Wanderer* watched = nullptr;
    // Whether the last payload written, by either side, asked for reliable delivery.
    bool wasReliable = false;
};

INSTANTIATE_TEST_SUITE_P(Movement, Exchange,
                         testing::Values(MovementKind{"CharacterControllerEntityMovement"}, NAV_MESH_KIND,
                                         RIGID_BODY_KIND, MovementKind{"RigidBodyEntityMovement2D", true}),
                         [](const auto& info) { return info.param.name; });

TEST_P(Exchange, TrustedOwnerMovesEveryoneThroughADedicatedServer) {
    Connect("NotSecure");
    ExpectKeysAndClicksToReachEveryone();
}

TEST_P(Exchange, TrustedOwnerMovesEveryoneThroughAHost) {
    Connect("NotSecure", true);
    ExpectKeysAndClicksToReachEveryone();
}

TEST_P(Exchange, InputMovesEveryoneThroughAnAuthoritativeServer) {
    Connect("ServerAuthoritative");
    ExpectKeysAndClicksToReachEveryone();
    Step(3);
    // Once the owner stands still, its stop has been sent and is not repeated.
    EXPECT_FALSE(Report());
}

TEST_P(Exchange, StopReachesTheServerAndKeepsTheStance) {
    Connect("ServerAuthoritative");
    owned->SetExtraMovementState(ExtraMovementState::IsCrouching);
    owned->PointClickMovement({40, 0, 0});
    Play(0.6f);
    // One extra frame puts the stop between two ticks, so it has to wait for the next report.
    Step();
    owned->StopMove();
    Play(3);
    // 0.6 seconds at speed 5 make 3 units. Had the stop been lost, the 3 seconds after it would
    // have added about 15 more.
    EXPECT_NEAR(onServer->Position().x, 3, 0.5f);
    EXPECT_EQ(watched->GetExtraMovementState(), ExtraMovementState::IsCrouching);
}

TEST_P(Exchange, TheServerWritesWhereAnEntityStandsOnEveryTick) {
    Connect("ServerAuthoritative");
    owned->PointClickMovement({2, 0, 0});
    Play(1.2f);
    ASSERT_THAT(onServer->Position(), IsAt(2, 0, 0, 0.25f));
    // Standing still, it is written all the same, with the time of each tick.
    int64_t lastTime = 0;
    for (int tick = 0; tick < 10; ++tick) {
        Step(3);
        Engine::WireWriter writer;
        ASSERT_TRUE(onServer->Movement()->WriteServerState(writer, wasReliable));
        // Plain states need no reliable delivery, because the next tick brings a newer one.
        EXPECT_FALSE(wasReliable);
        Engine::WireReader reader(writer.Data());
        const SyncTransformMessage state =
            GetParam().is2D ? ReadSyncTransformMessage2D(reader) : ReadSyncTransformMessage3D(reader);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_THAT(state.position,
                    IsAt(onServer->Position().x, onServer->Position().y, onServer->Position().z, 0.0001f));
        EXPECT_EQ(state.timestamp, onServer->ServerTimestamp());
        EXPECT_GT(state.timestamp, lastTime);
        lastTime = state.timestamp;
    }
}

TEST_P(Exchange, ChangeOfGaitDoesNotEndTheWalk) {
    Connect("ServerAuthoritative");
    owned->PointClickMovement({40, 0, 0});
    Play(0.6f);
    owned->SetExtraMovementState(ExtraMovementState::IsSprinting);
    Play(1.2f);
    // About 3 units are walked before the change. At the same pace the rest would end near 9, so
    // 14 shows both that the walk went on and that it got faster.
    EXPECT_NEAR(onServer->Position().x, 14, 1.5f);
}

TEST_P(Exchange, SpeedingOwnerIsPulledBack) {
    Connect("NotSecure");
    owned->KeyMovement(Math::RIGHT, Forward);
    Play(0.6f);
    owned->KeyMovement({}, None);
    const float honest = onServer->Position().x;

    // This moves the owner's object directly, past its movement component, so the next report
    // claims 30 units in one tick.
    owned->Owner().SetPosition(owned->Position() + Math::RIGHT * 30.0f);
    Step(3);
    Report();
    // The server grants the distance that speed 5 covers in one tick plus the round trip, which is
    // given in milliseconds. With a round trip of 100 that is 5 * 0.16 = 0.8 units.
    const float allowed = 5 * (0.06f + onServer->RoundTripTime() * 0.001f);
    EXPECT_NEAR(onServer->Position().x, honest + allowed, 0.15f);
    Broadcast();
    // The correction must arrive, as the owner would otherwise stay far from where the server has
    // it.
    EXPECT_TRUE(wasReliable);
    Play(0.6f);
    ExpectEveryoneAt(honest + allowed);
}

TEST_P(Exchange, OwnerIsIgnoredUntilItConfirmsATeleport) {
    Connect("NotSecure");
    onServer->Teleport({20, 0, 0}, {});
    Step(3);
    // The owner has not heard of the teleport yet, so whatever it reports from the old place must
    // not move the server's entity.
    Report();
    EXPECT_THAT(onServer->Position(), IsAt(20, 0, 0, 0.02f));

    Broadcast();
    ExpectEveryoneAt(20, 0.02f);
    // This report is the confirmation and goes out reliably; from here on the owner's movement
    // counts again.
    Report();
    EXPECT_TRUE(wasReliable);
    owned->PointClickMovement({22, 0, 0});
    Play(1.2f);
    ExpectEveryoneAt(22);

    owned->Movement()->Teleport({}, {}, false);
    EXPECT_THAT(TakeWarnings(), testing::Contains(testing::HasSubstr("shouldn't be called at client [Wanderer")));
    ExpectEveryoneAt(22);
}

/// A navigation-mesh agent that is placed before it is spawned stops short of where it is sent next, a fault of its
/// own.
class PlacedExchange : public Exchange {};
INSTANTIATE_TEST_SUITE_P(Movement, PlacedExchange,
                         testing::Values(MovementKind{"CharacterControllerEntityMovement"}, NAV_MESH_KIND,
                                         RIGID_BODY_KIND, MovementKind{"RigidBodyEntityMovement2D", true}),
                         [](const auto& info) { return info.param.name; });

TEST_P(PlacedExchange, OwnerKeepsItsWalkWhenTheFirstWordAfterItsSpawningComesLate) {
    // A joining character is put in its place before it is spawned.
    Start(fmt::format(R"({}"{}": {{{} "movementSecure": "NotSecure"}})", GetParam().body, GetParam().name,
                      GetParam().settings),
          false);
    // Connect will not do here, because it spawns the entity without placing it first and already
    // exchanges states.
    MovementPeer* player = Join();
    MovementPeer* bystander = Join();
    onServer = SpawnFor(*player, {}, [](Wanderer& entity) { entity.Teleport({2, 0, 0}, {}, true); });
    owned = CopyOn(*player, *onServer);
    watched = CopyOn(*bystander, *onServer);
    ExpectEveryoneAt(2, 0.02f);

    // The server's first state is held back on a bad link, and newer ones overtake it.
    Engine::WireWriter first;
    onServer->Movement()->WriteServerState(first, wasReliable);
    owned->PointClickMovement({-3, 0, 0});
    Play(0.6f);
    // The held state is older than the ten broadcast since. If the copies obeyed it, they would be
    // thrown back to 2 and the owner could lose its walk.
    for (Wanderer* copy : {owned, watched})
        Tell(*copy, {first.Data().begin(), first.Data().end()});
    Play(2.4f);
    ExpectEveryoneAt(-3, 0.25f);
}

TEST_P(Exchange, TeleportedOwnerDoesNotSendTheServerBack) {
    Connect("ServerAuthoritative");
    Step();
    onServer->Teleport({20, 0, 0}, {});
    // The state goes out before the owner reports again. In the ticks that follow, input from
    // around the old position must not draw the server's entity back there.
    Broadcast();
    Play(1.2f);
    ExpectEveryoneAt(20, 0.02f);
}

TEST_P(Exchange, ServerDropsReportsThatAreStaleOrNotFinite) {
    Connect("NotSecure");
    // The difference between the two clocks. Forge counts from the owner's, so adding skew makes
    // an offset relative to the server's clock.
    const int64_t skew = onServer->ServerTimestamp() - owned->ServerTimestamp();
    for (const Bytes& payload : {Forge(0.1f, -1000), Forge(0.1f, skew + MovementProtocol::LAG_BUFFER + 1),
                                 Forge(std::nanf("")), Forge(Math::INFINITE, 0, IsTeleport)}) {
        TellServer(payload);
        EXPECT_EQ(onServer->Position().x, 0);
    }
    Tell(*watched, Forge(std::nanf(""), 0, IsTeleport));
    EXPECT_EQ(watched->Position().x, 0);
    // These three bytes end inside the position, and a payload that is cut short throws.
    EXPECT_THROW(TellServer({16, 0, 1}), Engine::WireError);

    // Exactly LAG_BUFFER ahead is still accepted, while one millisecond more was dropped above. It
    // also shows that a move to 0.1 is not refused for its distance.
    TellServer(Forge(0.1f, skew + MovementProtocol::LAG_BUFFER));
    EXPECT_FLOAT_EQ(onServer->Position().x, 0.1f);
}

TEST_P(Exchange, ClientGlidesToANearPositionAndSnapsToAFarOne) {
    Connect("ServerAuthoritative");
    for (Wanderer* copy : {owned, watched})
        Tell(*copy, Forge(4.9f, 1000));
    // Half a second at speed 5 takes the watcher about 2.5 units along. The owner trusts its own
    // position while the server's is less than about 5 units away, so 4.9 leaves it where it is.
    Step(25);
    EXPECT_NEAR(watched->Position().x, 2.4f, 0.7f);
    EXPECT_EQ(owned->Position().x, 0);

    for (Wanderer* copy : {owned, watched}) {
        Tell(*copy, Forge(-5.1f, 1000));
        // One millisecond older than the state just read, so it must be ignored although it
        // arrives later.
        Tell(*copy, Forge(50, 999));
    }
    Step(25);
    EXPECT_NEAR(watched->Position().x, -5.1f, 0.01f);
    EXPECT_NEAR(owned->Position().x, -5.1f, 0.01f);
}

/// For what only a body with gravity does.
class BodyExchange : public Exchange {};
INSTANTIATE_TEST_SUITE_P(Movement, BodyExchange,
                         testing::Values(MovementKind{"CharacterControllerEntityMovement"}, RIGID_BODY_KIND),
                         [](const auto& info) { return info.param.name; });

TEST_P(BodyExchange, JumpIsSentReliablyAndReplayedOnce) {
    Connect("ServerAuthoritative");
    owned->KeyMovement({}, IsJump);
    Step(2);
    Report();
    EXPECT_TRUE(wasReliable);
    Play(0.6f);
    EXPECT_GT(watched->Position().y, 1.5f);
    Play(1.8f);
    // The states broadcast after the jump must not trigger it again on any copy.
    EXPECT_EQ((std::array{owned->jumps, onServer->jumps, watched->jumps}), (std::array{1, 1, 1}));
}

TEST_P(BodyExchange, DedicatedServerLeavesWhatItsOwnerDrivesWhereItsOwnerPutIt) {
    Connect("NotSecure");
    const float floorY = onServer->Position().y;
    // Half in a wall, out of which the server's own step would push it, and in the air, from which it would drop it.
    PlaceBox({1.3f, floorY + 1, 0}, {0.4f, 2, 2});
    for (const Vector3& reported : {Vector3(1, floorY, 0), Vector3(-1, floorY + 1.5f, 0)}) {
        // The 0.6 seconds without a report earn the owner enough distance for the next one; sent
        // at once, it could be cut short as too fast.
        Step(30);
        const MovementMessage fields{
            .movementState = IsGrounded, .position = reported, .timestamp = owned->ServerTimestamp()};
        TellServer(BytesOf(SyncTransformMessage{fields}, false));
        EXPECT_THAT(onServer->Position(), IsAt(reported.x, reported.y, reported.z));
        // No report arrives during these frames, so any change would come from the server's own
        // simulation.
        Step(10);
        EXPECT_THAT(onServer->Position(), IsAt(reported.x, reported.y, reported.z));
    }
}

TEST_P(BodyExchange, RisingFasterThanAJumpIsPulledBack) {
    Connect("NotSecure");
    owned->Owner().SetPosition({0, 30, 0});
    Step(3);
    Report();
    // Rising has a limit of its own, 6.26 units a second, over one tick plus the round trip. With
    // a round trip of 100 milliseconds that allows about 1 unit of the 30 claimed.
    EXPECT_NEAR(onServer->Position().y, 6.26f * (0.06f + onServer->RoundTripTime() * 0.001f), 0.15f);
}

} // namespace
} // namespace Orvane::Testing

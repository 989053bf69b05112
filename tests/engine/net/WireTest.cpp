/*
 * Pins the wire format by comparing written bytes with literal ones. ExpectForm is the shared
 * path: it writes a value, then reads the literal bytes back, so a change made alike to writer and
 * reader still shows. Parcel is the sample message for strings, arrays and dictionaries. The later
 * tests cover lossy or failing cases and a writer that takes over a used buffer.
 */
#include "engine/base/Containers.h"
#include "engine/net/wire/WireRecord.h"

#include <gmock/gmock.h>

namespace Orvane::Engine {
namespace {

using Bytes = std::vector<uint8_t>;

// The deduced type picks the encoding, so int16_t{-1} and int64_t{-1} expect different bytes.
// AtEnd catches a reader that gets the value right but leaves bytes over.
template <class T>
void ExpectForm(const T& value, const Bytes& bytes) {
    EXPECT_EQ(ToWireBytes(value), bytes);
    WireReader reader(bytes);
    EXPECT_EQ(reader.Read<T>(), value);
    EXPECT_TRUE(reader.AtEnd());
}

struct Parcel : WireRecord<Parcel> {
    std::string label;
    std::vector<int32_t> weights;
    OrderedMap<std::string, uint8_t> stamps;

    // The same body writes and reads, so the order of these calls is the order of the fields on
    // the wire.
    void Transfer(auto& wire) {
        wire.String(label);
        wire.IntArray(weights);
        wire.Dictionary(stamps);
    }
    bool operator==(const Parcel&) const = default;
};

// Parcel's defaulted == also compares its WireRecord base. If a record without its own == could
// fall back on the base's, different records would pass as equal and ExpectForm would prove
// little.
static_assert(!std::equality_comparable<EmptyMessage>, "A record without its own == must not compare equal");

TEST(Wire, UnsignedIntegersTakeTheShortestForm) {
    // From 241 to 2287 the value is 240 + 256 * (first - 241) + second, so 300 leaves 60, or 0x3C.
    // After 0xF9 come two big-endian bytes counted from 2288. Longer forms hold the value itself,
    // lowest byte first.
    const std::pair<uint64_t, Bytes> cases[] = {
        {0, {0x00}},
        {240, {0xF0}},
        {241, {0xF1, 0x01}},
        {300, {0xF1, 0x3C}},
        {2287, {0xF8, 0xFF}},
        {2288, {0xF9, 0x00, 0x00}},
        {67823, {0xF9, 0xFF, 0xFF}},
        {67824, {0xFA, 0xF0, 0x08, 0x01}},
        {UINT32_MAX, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF}},
        {uint64_t{1} << 32, {0xFC, 0, 0, 0, 0, 1}},
        {UINT64_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& [value, bytes] : cases) {
        SCOPED_TRACE(value);
        ExpectForm(value, bytes);
    }
    // Reading into a narrower type keeps the low bits instead of failing.
    EXPECT_EQ(WireReader(ToWireBytes(0x12345u)).Read<uint16_t>(), 0x2345);
}

TEST(Wire, SignedIntegersFoldTheirSignIntoTheLowestBit) {
    ExpectForm(119, {0xEE});
    ExpectForm(-5000, {0xF9, 0x1E, 0x1F});
    ExpectForm(int16_t{-1}, {0x01});
    ExpectForm(INT32_MIN, {0xFB, 0xFF, 0xFF, 0xFF, 0xFF});
    // A signed 64-bit value goes as two signed 32-bit halves, high half first, each folded alone.
    // The halves of 0x180000000 are 1 and INT32_MIN, which fold to 2 and 0xFFFFFFFF.
    ExpectForm(int64_t{5}, {0x00, 0x0A});
    ExpectForm(int64_t{-1}, {0x01, 0x01});
    ExpectForm(int64_t{0x180000000}, {0x02, 0xFB, 0xFF, 0xFF, 0xFF, 0xFF});
}

TEST(Wire, PlainValuesAndCollections) {
    ExpectForm(1.0f, {0, 0, 0x80, 0x3F});
    ExpectForm(glm::quat(1, 0, 0, 0), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F});
    ExpectForm(std::vector{1, -1}, {2, 0, 0, 0, 2, 1});
    // The label's prefix is its length plus one in two bytes, hence 4 for "abc". IntArray has a
    // two-byte count and unfolded four-byte elements, while Dictionary has a four-byte count.
    ExpectForm(Parcel{.label = "abc", .weights = {1}, .stamps = {{"", 250}}},
               {4, 0, 'a', 'b', 'c', 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 250});
    EXPECT_FALSE(WireReader(Bytes{2}).Read<bool>());
    EXPECT_EQ(ToWireBytes(std::shared_ptr<Parcel>()), ToWireBytes(Parcel{}));
}

TEST(Wire, StringsHaveALimitAndAreAlwaysUtf8) {
    EXPECT_EQ(ToWireBytes(std::string(65534, 'x')).size(), 65536u);
    // Length plus one must fit in 16 bits. 65534 still does; one more character and nothing but a
    // zero prefix is written.
    EXPECT_EQ(ToWireBytes(std::string(65535, 'x')), (Bytes{0, 0}));
    EXPECT_EQ(WireReader(ToWireBytes("é\xFF")).Read<std::string>(), "é\uFFFD");
    EXPECT_EQ(WireReader(ToWireBytes("a\xE2\x82")).Read<std::string>(), "a\uFFFD");
    // One replacement for each longest start of a well-formed sequence, or for a byte that starts none.
    EXPECT_EQ(WireReader(ToWireBytes("\xE0\x80\x80z")).Read<std::string>(), "\uFFFD\uFFFD\uFFFDz");
    EXPECT_EQ(WireReader(ToWireBytes("\xC0\xAF")).Read<std::string>(), "\uFFFD\uFFFD");
    EXPECT_EQ(WireReader(ToWireBytes("\xF0\x9F\x98z")).Read<std::string>(), "\uFFFDz");
}

TEST(Wire, DirectionsAreTruncatedHundredths) {
    WireWriter writer;
    writer.Direction(glm::vec3(0.999f, -0.505f, INFINITY));
    writer.Direction(glm::vec2(2, NAN));
    // -0.505 becomes -50, stored as 206 and read back as signed. Values that are not finite become
    // 0.
    EXPECT_THAT(writer.Data(), testing::ElementsAre(99, 256 - 50, 0, 200, 0));
    glm::vec3 direction;
    WireReader(writer.Data()).Direction(direction);
    EXPECT_EQ(direction, glm::vec3(0.99f, -0.5f, 0));
}

TEST(Wire, ShortMessagesAndWildCountsFailTheRead) {
    const Bytes whole = ToWireBytes(Parcel{.label = "abc", .weights = {1, 2}, .stamps = {{"a", 1}}});
    for (size_t size = 0; size < whole.size(); ++size) {
        EXPECT_THROW(WireReader(ByteSpan(whole).first(size)).Read<Parcel>(), WireError) << size;
    }
    EXPECT_THROW(WireReader(Bytes{0xFF, 0xFF, 0xFF, 0x7F}).Read<std::vector<EmptyMessage>>(), WireError);
    // These bytes are a count of -1, which reads as an empty list, not as an error.
    EXPECT_TRUE(WireReader(Bytes{0xFF, 0xFF, 0xFF, 0xFF}).Read<std::vector<int32_t>>().empty());
}

TEST(Wire, AWriterThatAdoptsMemoryWritesIntoItAsIfCleared) {
    // A used packet: a little written, more room behind it, stale bytes in both.
    Bytes memory(100, 0xEE);
    memory.reserve(1000);
    memory.resize(10);
    const uint8_t* const block = memory.data();

    WireWriter writer;
    writer.Adopt(std::move(memory));
    EXPECT_EQ(writer.Size(), 0u);
    Bytes expected;
    for (int count = 0; count < 300; ++count) {
        writer.Fixed(static_cast<uint16_t>(count));
        expected.push_back(static_cast<uint8_t>(count));
        expected.push_back(static_cast<uint8_t>(count >> 8));
    }
    // 300 values of two bytes make 600, which fits in the 1000 reserved, so the block must not
    // have moved.
    EXPECT_EQ(Bytes(writer.Data().begin(), writer.Data().end()), expected);
    EXPECT_EQ(writer.Data().data(), block) << "the adopted memory had room for all of it";

    // Past the adopted room it grows as any writer does.
    const Bytes tail(1500, 0x42);
    writer.Bytes(tail);
    expected.insert(expected.end(), tail.begin(), tail.end());
    EXPECT_EQ(Bytes(writer.Data().begin(), writer.Data().end()), expected);
    EXPECT_EQ(writer.Release(), expected);
    EXPECT_EQ(writer.Size(), 0u);
}

} // namespace
} // namespace Orvane::Engine

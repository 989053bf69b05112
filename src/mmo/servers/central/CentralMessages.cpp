/*
 * Writes and reads the central server's messages that need more than a plain list of fields: the
 * character list, byte blocks behind their length, and the disconnect reason. Writer and reader
 * take the same fields in the same order, so a change to one must be made in the other.
 */
#include "mmo/servers/central/CentralMessages.h"

#include "records/rules/PlayerCharacterDataExtensions.h"

namespace Orvane::MMO {

void ResponseCharactersMessage::Serialize(WireWriter& writer) const {
    writer.Packed(message);
    // The count travels as one byte: 300 characters are cut to 255, where a plain conversion would
    // wrap to 44.
    const size_t count = std::min(characters.size(), MAX_CHARACTERS);
    writer.Byte(count);
    for (size_t i = 0; i < count; ++i) {
        // A missing entry still takes its place, as a blank character.
        const PlayerCharacterData blank;
        SerializeCharacterData(characters[i] ? *characters[i] : blank, writer, SECTIONS);
    }
}

void ResponseCharactersMessage::Deserialize(WireReader& reader) {
    reader.Packed(message);
    uint8_t count = 0;
    reader.Byte(count);
    characters.clear();
    for (int i = 0; i < count; ++i) {
        auto character = std::make_shared<PlayerCharacterData>();
        DeserializeCharacterData(*character, reader, SECTIONS);
        characters.push_back(std::move(character));
    }
}

void WriteByteBlock(WireWriter& writer, Engine::ByteSpan block) {
    writer.Packed(static_cast<uint32_t>(block.size()));
    writer.Bytes(block);
}

std::vector<uint8_t> ReadByteBlock(WireReader& reader) {
    uint32_t size = 0;
    reader.Packed(size);
    const Engine::ByteSpan bytes = reader.Take(size);
    // Copied out, so the result outlives the reader's buffer.
    return {bytes.begin(), bytes.end()};
}

UITextKeys ReadDisconnectReason(Engine::ByteSpan block) {
    if (block.empty()) {
        return UITextKeys::NONE;
    }
    try {
        WireReader reader(block);
        UITextKeys reason = UITextKeys::NONE;
        reader.Packed(reason);
        return reason;
    } catch (const WireError&) {
        // A malformed block reads as NONE, just like an empty one.
        return UITextKeys::NONE;
    }
}

std::vector<uint8_t> WriteDisconnectReason(UITextKeys reason) {
    WireWriter writer;
    writer.Packed(reason);
    return writer.Release();
}

} // namespace Orvane::MMO

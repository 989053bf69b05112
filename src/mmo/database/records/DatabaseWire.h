#pragma once

#include "engine/net/wire/WireRecord.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

/// How the database records put their fields on the wire, beyond what the reader and writer do for every message:
/// what must be sent is refused when it is missing or too big, instead of arriving blank.
namespace Orvane::MMO {

using Engine::EmptyMessage, Engine::WireError, Engine::WireReader, Engine::WireWriter;

/// A text. One longer than the wire can carry fails the writing: a name or a token must never arrive empty.
void WireText(auto& wire, std::string& text) {
    if constexpr (!Engine::IS_READING<decltype(wire)>) {
        if (text.size() > WireWriter::MAX_STRING_BYTES) {
            throw WireError("a text is too long to be sent");
        }
    }
    wire.String(text);
}

/// A record that is always there, with no flag: writing a missing one fails, and reading makes a new one.
template <class T>
void WireRequired(auto& wire, std::shared_ptr<T>& record) {
    if constexpr (Engine::IS_READING<decltype(wire)>) {
        record = std::make_shared<T>();
    } else if (!record) {
        throw WireError("a record that must be sent is missing");
    }
    wire.Record(*record);
}

/// A flag, then the record only when there is one.
template <class T>
void WireFlagged(auto& wire, std::shared_ptr<T>& record) {
    if constexpr (Engine::IS_READING<decltype(wire)>) {
        bool present = false;
        wire.Bool(present);
        record = present ? std::make_shared<T>() : nullptr;
        if (record) {
            wire.Record(*record);
        }
    } else {
        wire.Bool(record != nullptr);
        if (record) {
            wire.Record(*record);
        }
    }
}

/// A fixed 32-bit count, then each element by its own writer. Reading vets the count against the bytes left and makes
/// each element new; a count of 0 or below is an empty list. A missing element fails the writing.
template <class T>
void WireList(auto& wire, std::vector<T>& list) {
    if constexpr (!Engine::IS_READING<decltype(wire)>) {
        if (list.size() > INT32_MAX) {
            throw WireError("a list is too long to be sent");
        }
        if constexpr (Engine::WireSharedRecord<T>) {
            for (const T& element : list) {
                if (!element) {
                    throw WireError("a list holds a missing record");
                }
            }
        }
    }
    wire.List(list);
}

/// Reads a record that must take up the bytes exactly: a body cut short, or one with more after it, is not the record.
template <class T>
T ReadWholeRecord(Engine::ByteSpan bytes) {
    WireReader reader(bytes);
    T record{};
    reader.Record(record);
    if (!reader.AtEnd()) {
        throw WireError("bytes are left after the record");
    }
    return record;
}

} // namespace Orvane::MMO

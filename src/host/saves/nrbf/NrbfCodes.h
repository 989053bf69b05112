/*
 * Gives the reader and the writer one set of codes, each a single byte in the stream.
 */
#pragma once

#include <bit>
#include <cstdint>

/// The numbers that the format assigns.
namespace Orvane::Nrbf {

// Neither side swaps bytes, so a big-endian build has to stop here.
static_assert(std::endian::native == std::endian::little, "Numbers are copied to and from the stream as they are");

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// The values run from 0 to 7 in order of declaration, so moving an entry changes the stream. The
// reader rejects anything above PrimitiveArray.
enum class BinaryType : uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray
};

// The gap at 4 is deliberate numbering: the reader treats it, like None, as an unknown type.
enum class PrimitiveType : uint8_t {
    /// Not the format's: a value that is written as a record of its own.
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

} // namespace Orvane::Nrbf

#pragma once

#include "engine/net/wire/WireRecord.h"

#include <cstdint>
#include <string>

namespace Orvane::MMO {

/// How a database operation ended, as far as its sender can tell.
enum class DatabaseOutcome : uint8_t {
    /// The operation may or may not have been done: the request went out and no answer came back that tells (a
    /// timeout, the connection lost on the way, a failure of the store after its transaction may have begun, an answer
    /// that cannot be read). Send the same request again until it is Done or Refused; never undo on it.
    Unknown,
    /// The operation was done, and the response is its answer.
    Done,
    /// The operation was not done: a rule refused it, or it was never sent.
    Refused,
};

/// What a database operation answered, with the operation's response record. One left at its defaults is Unknown,
/// never Done.
template <class T>
struct DatabaseApiResultOf {
    DatabaseOutcome Outcome = DatabaseOutcome::Unknown;
    /// Read only when Done: otherwise it holds whatever came back with the answer.
    T Response{};
    /// Why it was not done, when there is something to say.
    std::string Error;

    bool IsDone() const { return Outcome == DatabaseOutcome::Done; }
    bool IsRefused() const { return Outcome == DatabaseOutcome::Refused; }
    bool IsUnknown() const { return Outcome == DatabaseOutcome::Unknown; }
};

/// What a database operation without a response record answered.
using DatabaseApiResult = DatabaseApiResultOf<Engine::EmptyMessage>;

} // namespace Orvane::MMO

#pragma once

#include "engine/net/wire/WireRecord.h"

#include <string>
#include <type_traits>

namespace Orvane::MMO {

/// How a database operation without an answer ended. One left at its defaults reports success.
struct DatabaseApiResult {
    bool IsError = false;
    /// May be empty also when the exchange failed: tell failure by IsError alone.
    std::string Error;
    /// Set with IsError when the request went out and no answer came back that tells how it ended (a timeout, the
    /// connection lost on the way, a failure of the server itself, an answer that cannot be read): the operation may
    /// have been done. Without it, a failure means that it was not.
    bool IsUnanswered = false;

    bool IsSuccess() const { return !IsError; }
};

/// How a database operation with an answer ended, and the answer. Read Response only on success: after a failure it
/// holds whatever came back with the acknowledgement.
template <class T>
struct DatabaseApiResultOf {
    bool IsError = false;
    std::string Error;
    T Response{};
    /// As in DatabaseApiResult: the request may have been done.
    bool IsUnanswered = false;

    bool IsSuccess() const { return !IsError; }
};

/// The result of an operation whose answer is the record, or nothing for the empty message.
template <class Response>
using DatabaseApiResultFor = std::conditional_t<std::is_same_v<Response, Engine::EmptyMessage>, DatabaseApiResult,
                                                DatabaseApiResultOf<Response>>;

} // namespace Orvane::MMO

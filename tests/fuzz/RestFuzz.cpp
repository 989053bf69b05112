// Answers of the database API as the REST database client reads them. The first byte of an input chooses the
// operation, the second how the exchange ended (an answer, an HTTP error or a broken connection), and the rest is the
// body. Whatever the body, the operation ends in a result; an answer that was read must write and read back to itself.
// The settings that the client reads from the server configuration file are one more "operation".

#include "mmo/database/records/DatabaseRecords.h"
#include "mmo/database/records/DatabaseRequestTable.h"
#include "mmo/database/rest/RestDatabaseClient.h"

#include <cstdlib>

namespace Orvane::MMO {
namespace {

using HttpRestClient::ReadJson, HttpRestClient::WriteJson, HttpRestClient::RestClient;

struct Exchange {
    int64_t status = 200;
    bool isHttpError = false;
    bool isNetworkError = false;
    std::string body;
};

[[noreturn]] void Fail(std::string_view what, std::string_view operation) {
    fmt::print(stderr, "The REST client {} for {}\n", what, operation);
    std::abort();
}

/// An answer that was read writes as the JSON that reads back to the same answer.
template <class T>
void CheckRoundTrip(const T& answer, std::string_view operation) {
    const std::string written = WriteJson(answer);
    T again;
    try {
        again = ReadJson<T>(written);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n{}\n", written, error.what());
        Fail("cannot read what it wrote", operation);
    }
    if (WriteJson(again) != written) {
        fmt::print(stderr, "{}\n{}\n", written, WriteJson(again));
        Fail("reads back another answer than it wrote", operation);
    }
}

template <class Response>
void Answer(std::string_view operation, const Exchange& exchange) {
    if constexpr (std::is_same_v<Response, Engine::EmptyMessage>) {
        const RestClient::Result result(exchange.status, exchange.isHttpError, exchange.isNetworkError, exchange.body,
                                        {});
        const DatabaseApiResult answer = RestDatabaseClient::AnswerOf(operation, result);
        if (!answer.IsDone() != (exchange.isHttpError || exchange.isNetworkError)) {
            Fail("misreports how the exchange ended", operation);
        }
    } else {
        const RestClient::ResultOf<Response> result(exchange.status, exchange.isHttpError, exchange.isNetworkError,
                                                    exchange.body, {});
        const DatabaseApiResultOf<Response> answer = RestDatabaseClient::AnswerOf(operation, result);
        if (exchange.isHttpError || exchange.isNetworkError) {
            if (answer.IsDone()) {
                Fail("takes a failed exchange for an answer", operation);
            }
        } else if (answer.IsDone()) {
            CheckRoundTrip(answer.Response, operation);
        } else if (answer.Error.empty()) {
            Fail("gives no reason for an unreadable answer", operation);
        }
    }
}

void ReadConfig(std::string_view, const Exchange& exchange) {
    try {
        CheckRoundTrip(ReadJson<RestDatabaseClient::Config>(exchange.body), "the configuration");
    } catch (const std::exception&) {
        // Not a configuration: the server stops with the reason.
    }
}

using Reader = void (*)(std::string_view, const Exchange&);

struct Operation {
    std::string_view name;
    Reader read;
};

constexpr Operation OPERATIONS[] = {
#define ORVANE_FUZZ_OPERATION(id, name, operation, RequestRecord, ResponseRecord) {#operation, &Answer<ResponseRecord>},
    ORVANE_DATABASE_CLIENT_REQUESTS(ORVANE_FUZZ_OPERATION)
#undef ORVANE_FUZZ_OPERATION
        {"LoadConfig", &ReadConfig},
};

} // namespace
} // namespace Orvane::MMO

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetTerminalLevel(Engine::Log::Level::Exception);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return -1;
    }
    const MMO::Operation& operation = MMO::OPERATIONS[data[0] % std::size(MMO::OPERATIONS)];
    MMO::Exchange exchange;
    switch (data[1] % 4) {
    case 2:
        exchange.status = 400 + data[1] / 4 % 200;
        exchange.isHttpError = true;
        break;
    case 3:
        exchange.status = 0;
        exchange.isNetworkError = true;
        break;
    default:
        break;
    }
    exchange.body.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    try {
        operation.read(operation.name, exchange);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        MMO::Fail("let an error out", operation.name);
    }
    return 0;
}

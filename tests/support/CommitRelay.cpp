/*
 * Stands between a database client and its server on loopback, passes bytes both ways, and can
 * break a connection once the server has reacted to a COMMIT, keeping that answer from the client.
 * A single thread runs Serve, which polls the sockets and reads the client's packets to collect
 * the statements of each transaction. Arm, Disarm and LastCut share the predicate, its callback
 * and the last cut text with that thread under _mutex. The first matching COMMIT uses up the
 * arming.
 */
#include "support/CommitRelay.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string_view>
#include <system_error>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Orvane::Testing {
namespace {

using Clock = std::chrono::steady_clock;

/// The command byte of a text statement, which the client sends whole in one packet.
constexpr uint8_t QUERY_COMMAND = 0x03;
/// How long a cut commit waits for the server's answer before it is cut all the same.
constexpr auto ANSWER_WAIT = std::chrono::seconds(5);

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

/// The statement without the blanks around it, in capitals, to tell COMMIT and ROLLBACK apart from the rest.
std::string Keyword(std::string_view text) {
    // The cast matters because isspace is undefined for negative values, which bytes beyond ASCII
    // can be in a plain char.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    // Strips blanks and semicolons in any mix, so " commit ; " gives "COMMIT". Serve compares the
    // whole result, so a statement that merely contains the word is not taken for a commit.
    while (!text.empty() && (std::isspace(static_cast<unsigned char>(text.back())) || text.back() == ';'))
        text.remove_suffix(1);
    std::string keyword(text);
    std::ranges::transform(keyword, keyword.begin(), [](unsigned char c) { return std::toupper(c); });
    return keyword;
}

bool SendAll(int socket, const char* bytes, size_t size) {
    while (size > 0) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return, where SIGPIPE would end the test process.
        const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        bytes += sent;
        size -= static_cast<size_t>(sent);
    }
    return true;
}

/// One client's connection and the relay's own to the server for it.
struct Link {
    int client = -1;
    int server = -1;
    /// What the client sent that does not make a whole packet yet.
    std::string pending;
    /// The statements since the last COMMIT or ROLLBACK.
    std::string transaction;
    /// Its COMMIT has passed on, and the server's answer to it is to be kept from the client.
    bool isCut = false;
    // Meaningful only while isCut is set; ANSWER_WAIT counts from here.
    Clock::time_point committedAt;
    std::function<void()> then;

    void Close() {
        if (client >= 0)
            close(client);
        if (server >= 0)
            close(server);
        // The -1 makes a second Close harmless and marks the link for removal at the end of the
        // round.
        client = server = -1;
    }
};

} // namespace

CommitRelay::CommitRelay(uint16_t port, uint16_t serverPort) : _port(port), _serverPort(serverPort) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = Loopback(port);
    if (_listener < 0 || bind(_listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 64) != 0 || pipe(_wake) != 0)
        throw std::system_error(errno, std::generic_category(), "the commit relay's socket");
    // Started last, since Serve needs the listener and the wake pipe, and no thread may be running
    // if the constructor throws.
    _thread = std::thread([this] { Serve(); });
}

CommitRelay::~CommitRelay() {
    // The flag is set before the byte that wakes poll, so the thread finds it on waking. The
    // descriptors are closed only after the join, when nothing polls them any more.
    _isStopping = true;
    (void)!write(_wake[1], "x", 1);
    _thread.join();
    close(_listener);
    close(_wake[0]);
    close(_wake[1]);
}

void CommitRelay::Arm(Match matches, std::function<void()> then) {
    const std::lock_guard lock(_mutex);
    _armed = std::move(matches);
    _then = std::move(then);
}

void CommitRelay::Disarm() {
    // An empty predicate lets later COMMITs pass. A link already marked as cut holds its own
    // callback and is still cut.
    Arm({});
}

CommitRelay::Match CommitRelay::Holding(std::string text, int times) {
    return [text = std::move(text), times](const std::string& statements) {
        int found = 0;
        // Counts without overlap: "aa" occurs twice in "aaaa", at 0 and 2.
        for (size_t at = statements.find(text); at != std::string::npos; at = statements.find(text, at + text.size()))
            ++found;
        return found >= times;
    };
}

std::string CommitRelay::LastCut() const {
    // The text is stored when the COMMIT matches, so it can be read here before the connection is
    // closed.
    const std::lock_guard lock(_mutex);
    return _lastCut;
}

void CommitRelay::Serve() {
    std::vector<Link> links;
    std::vector<char> buffer(64 * 1024);
    const auto cut = [this](Link& link) {
        // Runs on the relay's thread without _mutex, so it may call Arm again. The client's
        // connection is still open, so whatever the callback does comes before the client notices
        // the break.
        if (link.then)
            link.then();
        link.Close();
        ++_cuts;
    };
    // Reads the client's whole packets: a COMMIT of the armed text's transaction is cut once it is answered.
    const auto read = [this](Link& link) {
        while (link.pending.size() >= 4) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(link.pending.data());
            // The first three header bytes give the payload length, lowest byte first. A COMMIT
            // has the command byte and six letters: 7, 0, 0, so 4 + 7 = 11 bytes make the packet.
            const size_t size = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
            if (link.pending.size() < 4 + size)
                return;
            const std::string_view payload(link.pending.data() + 4, size);
            if (!payload.empty() && static_cast<uint8_t>(payload[0]) == QUERY_COMMAND) {
                const std::string_view statement = payload.substr(1);
                const std::string keyword = Keyword(statement);
                if (keyword == "COMMIT") {
                    const std::lock_guard lock(_mutex);
                    // The predicate is called with _mutex held, so it must not call Arm, Disarm or
                    // LastCut itself.
                    if (_armed && _armed(link.transaction)) {
                        link.isCut = true;
                        link.committedAt = Clock::now();
                        link.then = std::move(_then);
                        _lastCut = link.transaction;
                        _armed = {};
                        _then = {};
                    }
                    link.transaction.clear();
                } else if (keyword == "ROLLBACK") {
                    link.transaction.clear();
                } else {
                    // The line break keeps a searched text from matching across the seam of two
                    // statements.
                    link.transaction.append(statement).append("\n");
                }
            }
            // payload and statement point into pending, so the packet may be erased only after
            // their last use.
            link.pending.erase(0, 4 + size);
        }
    };
    while (!_isStopping) {
        std::vector<pollfd> polled{{.fd = _listener, .events = POLLIN}, {.fd = _wake[0], .events = POLLIN}};
        for (const Link& link : links) {
            polled.push_back({.fd = link.client, .events = POLLIN});
            polled.push_back({.fd = link.server, .events = POLLIN});
        }
        // The 100 ms limit lets a cut link's ANSWER_WAIT run out even when no socket stirs.
        if (poll(polled.data(), polled.size(), 100) < 0)
            continue;
        if (polled[0].revents & POLLIN) {
            const int client = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
            const int server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in address = Loopback(_serverPort);
            if (client >= 0 && server >= 0 &&
                connect(server, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
                const int on = 1;
                setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
                links.push_back({.client = client, .server = server});
            } else {
                Link{.client = client, .server = server}.Close();
            }
        }
        // The links as they were polled: new ones wait for the next round.
        for (size_t i = 0; i + 2 < polled.size(); i += 2) {
            // Entries 0 and 1 are the listener and the wake pipe, so link 1 (i = 2) has its client
            // at 4 and its server at 5.
            Link& link = links[i / 2];
            const short fromClient = polled[i + 2].revents;
            const short fromServer = polled[i + 3].revents;
            // Any event from the server counts, a hang-up included. The answer is left unread and
            // so cannot reach the client.
            if (link.isCut && (fromServer || Clock::now() - link.committedAt > ANSWER_WAIT)) {
                cut(link);
                continue;
            }
            if (fromClient) {
                const ssize_t got = recv(link.client, buffer.data(), buffer.size(), 0);
                // The bytes go to the server before they are parsed, so a COMMIT is already on its
                // way when the link is marked as cut.
                if (got <= 0 || !SendAll(link.server, buffer.data(), static_cast<size_t>(got))) {
                    link.Close();
                    continue;
                }
                link.pending.append(buffer.data(), static_cast<size_t>(got));
                read(link);
            }
            // isCut is tested again because read may have just set it in this same round.
            if (fromServer && !link.isCut) {
                const ssize_t got = recv(link.server, buffer.data(), buffer.size(), 0);
                if (got <= 0 || !SendAll(link.client, buffer.data(), static_cast<size_t>(got)))
                    link.Close();
            }
        }
        // Removal waits until the loop is over, as erasing earlier would shift the links against
        // their polled entries.
        std::erase_if(links, [](const Link& link) { return link.client < 0; });
    }
    // Links still waiting for a cut are closed here without their callback.
    for (Link& link : links)
        link.Close();
}

} // namespace Orvane::Testing

/*
 * Carries packets between peers as binary web socket messages over TCP, plain or through TLS, with
 * one class template for the server's end and the client's. No thread is started here: the
 * handlers of the sockets run inside Poll, Flush and Shutdown, on the caller's thread. What they
 * learn goes into one queue of events, which Poll hands out one at a time. Outgoing packets wait
 * in a queue for each peer until Flush starts the first write, and the end of each write starts
 * the next. A peer that is let go of leaves its slot at once, but its handlers keep it alive and
 * check a flag before they act.
 */
#include "engine/net/transport/WebSocketTransport.h"

#include "engine/base/Log.h"
#include "engine/net/messaging/ThrottledLog.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

namespace Orvane::Engine {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;
using SteadyClock = std::chrono::steady_clock;

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<beast::ssl_stream<beast::tcp_stream>>;

/// A disconnection's reason goes in the close frame, among the codes that the protocol leaves to applications.
constexpr uint16_t FIRST_REASON_CODE = 4000;
/// How often each end measures the round trip.
constexpr std::chrono::milliseconds PING_INTERVAL{1000};
/// A flood of arrivals must not keep one Poll from returning. A flush may take more, to hand every peer's packets to
/// its socket.
constexpr size_t MAX_HANDLERS_PER_RUN = 4096;
// Added to the budget of a flush for each slot, empty ones too: with 100 slots a flush may run
// 4096 + 32 * 100 = 7296 handlers.
constexpr size_t MAX_HANDLERS_PER_PEER_IN_FLUSH = 32;
/// How long a shutdown waits for its peers to take what is left for them.
constexpr std::chrono::milliseconds FAREWELL_WAIT{200};
// Together with the next limit this keeps the pool of spare buffers to 1024 * 64 KiB = 64 MiB at
// most.
constexpr size_t MAX_SPARE_BUFFERS = 1024;
// The same size decides when a peer's read buffer is given back after a large message.
constexpr size_t MAX_SPARE_BUFFER_BYTES = 64 << 10;
// What the client asks for in its upgrade request. The server's end does not look at it.
constexpr char TARGET[] = "/";

// The reverse of the sum in Advance: 4002 becomes the reason whose value is 2. A code outside the
// range, such as the protocol's own 1000, counts as an ordinary close by the other end.
// InvalidProtocol is the upper bound, so a reason with a higher value would arrive as
// RemoteConnectionClose.
DisconnectReason ReasonOfCloseCode(uint16_t code) {
    if (code >= FIRST_REASON_CODE &&
        code <= FIRST_REASON_CODE + static_cast<uint16_t>(DisconnectReason::InvalidProtocol)) {
        return static_cast<DisconnectReason>(code - FIRST_REASON_CODE);
    }
    return DisconnectReason::RemoteConnectionClose;
}

// Only numbers of the system's category are socket errors. Those of Beast or TLS have meanings of
// their own and would be misread as system codes, so they give the default value.
SocketError SocketErrorOf(const ErrorCode& error) {
    return error.category() == boost::system::system_category() ? static_cast<SocketError>(error.value())
                                                                : SocketError{};
}

/// What OpenSSL last complained of, or a general word.
std::string OpenSslError() {
    // Takes the earliest entry of this thread's error queue, which is usually the cause, and
    // clears the rest so that it is not blamed for a later failure.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) {
        return "the file is not what it should be";
    }
    // OpenSSL cuts the text to the size of the array and ends it with a null, so it can be
    // returned as a string.
    std::array<char, 256> text{};
    ERR_error_string_n(code, text.data(), text.size());
    return text.data();
}

/// Far more than any chain of certificates with its key.
constexpr std::uintmax_t MAX_CERTIFICATE_FILE_BYTES = 1 << 20;
/// A certificate that ends sooner is warned of when the server starts.
constexpr int EXPIRY_WARNING_DAYS = 14;
/// Only key exchanges that keep past sessions secret even if the key is stolen later. Those of TLS 1.3 all do.
constexpr char FORWARD_SECRET_CIPHERS[] = "ECDHE+AESGCM:ECDHE+CHACHA20";

/// The bytes of a certificate file, or why they cannot be had.
struct CertificateFile {
    // Counts only when failure is empty. An empty file also ends up here as no bytes at all, and
    // is refused later by the code that loads it.
    std::string bytes;
    std::string failure;
};

/// Takes only a regular file of a certificate's size: a folder or a device would never give one.
CertificateFile ReadCertificateFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) {
        return {.failure = "there is no such file"};
    }
    if (!std::filesystem::is_regular_file(status)) {
        return {.failure = "it is not a regular file"};
    }
    // The size is checked before the buffer is made, so a huge file costs no memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > MAX_CERTIFICATE_FILE_BYTES) {
        return {.failure = fmt::format("it is larger than {} KiB, which no certificate and key are",
                                       MAX_CERTIFICATE_FILE_BYTES >> 10)};
    }
    std::ifstream file(path, std::ios::binary);
    std::string bytes(size, '\0');
    // Reading fewer bytes than were measured counts as a failure, so a file that shrinks in
    // between does not pass with zeros at its end.
    if (!file || !file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return {.failure = "it cannot be read"};
    }
    return {.bytes = std::move(bytes)};
}

/// Warns of a certificate that has expired, or that will soon: every client refuses it then. Once for each file: a
/// server that is checked before it listens loads it twice.
void WarnOfExpiry(SSL_CTX* context, const std::string& path) {
    // Only files that were warned of are remembered. A certificate that is still good is examined
    // again at each load.
    static std::set<std::string> warned;
    if (warned.contains(path)) {
        return;
    }
    const X509* certificate = SSL_CTX_get0_certificate(context);
    const ASN1_TIME* notAfter = certificate ? X509_get0_notAfter(certificate) : nullptr;
    int days = 0;
    int seconds = 0;
    // A null start means the present time. The days and seconds that come back have the same sign,
    // negative once the end has passed.
    if (!notAfter || ASN1_TIME_diff(&days, &seconds, nullptr, notAfter) != 1) {
        return;
    }
    // The date is printed into memory that belongs to the BIO, so it has to be copied before the
    // BIO is freed. The question mark stays if it cannot be printed.
    BIO* text = BIO_new(BIO_s_mem());
    std::string end = "?";
    if (text && ASN1_TIME_print(text, notAfter) == 1) {
        char* data = nullptr;
        const long length = BIO_get_mem_data(text, &data);
        end.assign(data, static_cast<size_t>(std::max(length, 0L)));
    }
    BIO_free(text);
    // Days alone do not tell: a certificate that ended five hours ago gives 0 days and -18000
    // seconds. One with 13 days and 23 hours left gives 13 days and is warned of below, while one
    // with 14 full days is not.
    if (days < 0 || (days == 0 && seconds <= 0)) {
        Log::Warning("WebSocket", "The certificate in {} expired on {}: clients will refuse it", path, end);
        warned.insert(path);
    } else if (days < EXPIRY_WARNING_DAYS) {
        Log::Warning("WebSocket", "The certificate in {} expires on {}, in {} days: clients will refuse it then", path,
                     end, days);
        warned.insert(path);
    }
}

/// Puts the certificate chain and private key of a PKCS#12 file in the context.
bool UsePkcs12(SSL_CTX* context, const std::string& bytes, const std::string& password) {
    // The decoder moves the pointer that it is given past what it has read, hence a pointer of its
    // own.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    PKCS12* bundle = d2i_PKCS12(nullptr, &data, static_cast<long>(bytes.size()));
    if (!bundle) {
        return false;
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // This fails on a wrong password. The key, the certificate and the chain that come out belong
    // to this function, no longer to the bundle, which can be freed at once.
    const bool isParsed = PKCS12_parse(bundle, password.c_str(), &key, &certificate, &chain) == 1;
    PKCS12_free(bundle);
    // The context takes references of its own to the certificate and the key, so both are still
    // freed below. A bundle without either of them counts as a failure.
    bool isUsed = isParsed && key && certificate && SSL_CTX_use_certificate(context, certificate) == 1 &&
                  SSL_CTX_use_PrivateKey(context, key) == 1;
    for (int index = 0; isUsed && chain && index < sk_X509_num(chain); ++index) {
        // The context takes the certificate over.
        X509* link = X509_dup(sk_X509_value(chain, index));
        isUsed = SSL_CTX_add_extra_chain_cert(context, link) == 1;
        // Ownership passes only on success. The link is a copy because the whole chain is freed
        // below, and the context must keep its certificates.
        if (!isUsed) {
            X509_free(link);
        }
    }
    // Each of these accepts null, so a bundle that could not be parsed takes the same way out.
    EVP_PKEY_free(key);
    X509_free(certificate);
    sk_X509_pop_free(chain, X509_free);
    // A key that does not belong to the certificate counts as a failure to load, here rather than
    // at the first handshake.
    return isUsed && SSL_CTX_check_private_key(context) == 1;
}

// Builds the context that the server's peers share, or logs why it cannot and returns null. The
// kind of file is told from its content and not from its name, and everything has to come from
// that one file.
std::unique_ptr<asio::ssl::context> ServerTls(const WebSocketSecurity& security) {
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    SSL_CTX* context = tls->native_handle();
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // This list governs TLS 1.2. The suites of TLS 1.3 are set separately in OpenSSL and keep
    // their defaults.
    SSL_CTX_set_cipher_list(context, FORWARD_SECRET_CIPHERS);
    SSL_CTX_set_options(context, SSL_OP_CIPHER_SERVER_PREFERENCE);
    // Drops whatever earlier calls left in the queue, so that a failure to load is explained by
    // its own error.
    ERR_clear_error();
    if (security.certificatePath.empty()) {
        Log::Error("WebSocket", "A secure web-socket server needs the file of its certificate and key");
        return nullptr;
    }
    const CertificateFile file = ReadCertificateFile(security.certificatePath);
    if (!file.failure.empty()) {
        Log::Error("WebSocket", "Cannot read the certificate file {}: {}", security.certificatePath, file.failure);
        return nullptr;
    }
    const std::string* bytes = &file.bytes;
    bool isLoaded = false;
    // PEM is text with marked blocks, and the mark may come after other lines. Anything without it
    // is tried as PKCS#12.
    if (bytes->find("-----BEGIN") != std::string::npos) {
        ErrorCode error;
        // Has to be set before the key is read. Without a callback OpenSSL would ask for the
        // password of an encrypted key at the terminal, and the server would wait there.
        tls->set_password_callback([password = security.certificatePassword](
                                       size_t, asio::ssl::context::password_purpose) { return password; });
        // The first certificate in the file is taken as the server's own and those after it as its
        // chain, so their order matters. The key is then looked for in the same bytes.
        tls->use_certificate_chain(asio::buffer(*bytes), error);
        if (!error) {
            tls->use_private_key(asio::buffer(*bytes), asio::ssl::context::pem, error);
        }
        isLoaded = !error && SSL_CTX_check_private_key(context) == 1;
    } else {
        isLoaded = UsePkcs12(context, *bytes, security.certificatePassword);
    }
    if (!isLoaded) {
        Log::Error("WebSocket",
                   "Cannot load a certificate and its private key from {} ({}); a PKCS#12 file or an encrypted key "
                   "also needs the right password",
                   security.certificatePath, OpenSslError());
        return nullptr;
    }
    // An expired certificate still loads: the warning does not change the result.
    WarnOfExpiry(context, security.certificatePath);
    return tls;
}

// Builds the client's context, or returns null if the authorities cannot be read, in which case no
// connection is tried. It settles which authorities count; ShakeHands adds the name that the
// certificate must bear.
std::unique_ptr<asio::ssl::context> ClientTls(const WebSocketSecurity& security) {
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_client);
    SSL_CTX_set_min_proto_version(tls->native_handle(), TLS1_2_VERSION);
    // An OpenSSL client does not insist on a valid certificate by default. With this the handshake
    // itself fails on a bad one.
    tls->set_verify_mode(asio::ssl::verify_peer);
    ErrorCode error;
    // A file of authorities replaces the system's store and does not add to it.
    if (security.authorityPath.empty()) {
        tls->set_default_verify_paths(error);
    } else {
        tls->load_verify_file(security.authorityPath, error);
    }
    if (error) {
        Log::Error("WebSocket", "Cannot read the trusted authorities from {} ({})",
                   security.authorityPath.empty() ? "the system's store" : security.authorityPath, error.message());
        return nullptr;
    }
    return tls;
}

// One end of the transport: a server with a slot for each peer, or a client whose server is the
// single peer with handle 0. A peer begins in its slot while it shakes hands, then is open, then
// is let go of by Forget and ended by EndSocket. Handlers capture this and a shared pointer to
// their peer, so the object must stay where it is, and each handler that would report something
// first checks isForgotten.
template <class Stream>
class WebSocketTransport final : public Transport {
public:
    static constexpr bool IS_SECURE = std::is_same_v<Stream, SecureStream>;

    // A secure stream needs a context that is not null, since MakePeer dereferences it. The plain
    // one is given null.
    WebSocketTransport(const TransportLimits& limits, std::unique_ptr<asio::ssl::context> tls)
        : _tls(std::move(tls)), _limits(limits) {}
    WebSocketTransport(const WebSocketTransport&) = delete;

    // Says goodbye to the peers that are left, so it may take up to about the farewell wait. After
    // an earlier Shutdown it does nothing.
    ~WebSocketTransport() override { Shutdown(); }

    /// Why the port cannot be had, in the system's words; empty when it listens.
    std::string Listen(const std::string& address, uint16_t port, size_t maxPeers) {
        ErrorCode error;
        // An empty address means all interfaces of IPv4. A text that is no address is refused
        // before a socket is opened.
        const asio::ip::address host =
            address.empty() ? asio::ip::address(asio::ip::address_v4::any()) : asio::ip::make_address(address, error);
        if (error) {
            return fmt::format("{} is not an address", address);
        }
        _acceptor.emplace(_context);
        const tcp::endpoint endpoint(host, port);
        _acceptor->open(endpoint.protocol(), error);
        if (!error) {
            // Lets a restarted server have its port back while old connections linger in the
            // system. It must come before the bind to have an effect, and its own error is
            // overwritten by that of the bind, so a failure here does not stop the server.
            _acceptor->set_option(tcp::acceptor::reuse_address(true), error);
            _acceptor->bind(endpoint, error);
        }
        if (!error) {
            _acceptor->listen(asio::socket_base::max_listen_connections, error);
        }
        if (error) {
            return error.message();
        }
        // The slots grow with the peers: a server may allow far more than it will ever have.
        _maxPeers = maxPeers;
        // Read back from the socket, because a request for port 0 lets the system choose one.
        _port = _acceptor->local_endpoint().port();
        _isAccepting = false;
        return {};
    }

    uint16_t Port() const { return _port; }

    // Only starts the attempt and returns. Each later step begins in the handler of the one
    // before, as Poll or Flush runs them: find the host, connect, shake hands for TLS, upgrade.
    // The outcome comes from Poll as a Connected or a Disconnected event.
    void Connect(const std::string& host, uint16_t port, const std::string& from) {
        _host = host;
        _port = port;
        _from = from;
        _slots.resize(1);
        const std::shared_ptr<Peer> peer = MakePeer(_context.get_executor());
        _slots[0] = peer;
        _resolver.emplace(_context);
        _resolver->async_resolve(
            host, std::to_string(port), [this, peer](const ErrorCode& error, const tcp::resolver::results_type& found) {
                // The caller may have closed the handle while the name was looked up. The peer
                // then reports nothing more, and the attempt ends here.
                if (peer->isForgotten) {
                    return;
                }
                if (error) {
                    Log::Error("WebSocket", "Cannot find the server {}: {}", _host, error.message());
                    Lose(*peer, DisconnectReason::HostUnreachable);
                    return;
                }
                ReachServer(peer, found);
            });
    }

    // Hands out one event, or nothing if none is ready. The sockets are served only once the queue
    // is empty, so a caller that polls until nothing comes drains what has arrived and has the
    // sockets looked at on the way. The packet in the event is a view into this object and holds
    // until the next Poll.
    std::optional<TransportEvent> Poll() override {
        // The caller is done with the previous packet once it polls again, so its buffer goes back
        // to the pool first.
        Recycle(std::move(_polledBytes));
        _polledBytes = {};
        if (_events.empty() && !_isShutDown) {
            KeepAccepting();
            PingAll();
            Run();
        }
        if (_events.empty()) {
            return std::nullopt;
        }
        Arrival arrival = std::move(_events.front());
        _events.pop_front();
        // The bytes move to the member that outlives this call before the view is made. In the
        // queue an event waits without its view.
        _polledBytes = std::move(arrival.bytes);
        arrival.event.packet = _polledBytes;
        return arrival.event;
    }

    // Copies the packet into the peer's queue and sends nothing by itself. A packet for a peer
    // that is not open is dropped without a word. The route makes no difference, as TCP delivers
    // everything in order.
    void Send(PeerHandle handle, Route, ByteSpan packet) override {
        if (Peer* peer = OpenPeer(handle)) {
            std::vector<uint8_t> bytes = TakeSpare();
            bytes.assign(packet.begin(), packet.end());
            Queue(*peer, std::move(bytes));
        }
    }

    // Like Send without the copy: the queue takes the caller's buffer, and the caller gets an
    // empty spare in exchange, often with room already allocated. If the peer is not open, the
    // packet stays as it was.
    void Hand(PeerHandle handle, Route, std::vector<uint8_t>& packet) override {
        if (Peer* peer = OpenPeer(handle)) {
            Queue(*peer, std::exchange(packet, TakeSpare()));
        }
    }

    // Starts a write for each open peer that has packets and none on its way, then runs handlers
    // so that finished writes can start the next. Reads and accepts that are ready run here too,
    // so events may be queued for the next Poll.
    void Flush() override {
        if (_isShutDown) {
            return;
        }
        for (const std::shared_ptr<Peer>& peer : _slots) {
            if (peer && peer->isOpen) {
                Advance(peer);
            }
        }
        Run(MAX_HANDLERS_PER_RUN + MAX_HANDLERS_PER_PEER_IN_FLUSH * _slots.size());
    }

    // Frees the handle at once and brings no Disconnected event. An open peer still gets what is
    // queued for it and then a close frame with the reason, while later calls of Poll and Flush
    // run the handlers. One that is still shaking hands has no way to receive a reason and is cut
    // off.
    void Close(PeerHandle handle, DisconnectReason reason) override {
        if (handle >= _slots.size() || !_slots[handle]) {
            return;
        }
        const std::shared_ptr<Peer> peer = Forget(handle);
        if (peer->isOpen) {
            peer->farewell = reason;
            Advance(peer);
        } else {
            EndSocket(*peer);
        }
    }

    // Cuts the connection without sending what is queued and without a close frame, so there is
    // nothing to carry the reason to the other end.
    void Drop(PeerHandle handle, DisconnectReason) override {
        if (handle < _slots.size() && _slots[handle]) {
            EndSocket(*Forget(handle));
        }
    }

    // Stops new arrivals, says goodbye to each peer, waits a little for that, closes what is left
    // and then runs the cancelled handlers while the object is still whole. Events that nobody has
    // polled are discarded. A second call returns at once.
    void Shutdown() override {
        if (_isShutDown) {
            return;
        }
        ErrorCode ignored;
        if (_acceptor) {
            _acceptor->close(ignored);
        }
        if (_resolver) {
            _resolver->cancel();
        }
        for (PeerHandle handle = 0; handle < _slots.size(); ++handle) {
            if (_slots[handle]) {
                Close(handle, DisconnectReason::RemoteConnectionClose);
            }
        }
        // The close frames follow what was sent. Once they are on their way the sockets close, without waiting for
        // the peers' answers; a peer that does not take what it was sent in time is cut off.
        if (_context.stopped()) {
            _context.restart();
        }
        const auto deadline = SteadyClock::now() + FAREWELL_WAIT;
        // Enough has been said once the close has begun, which Advance does only after the last
        // queued packet has been written.
        const auto isSaid = [](const std::shared_ptr<Peer>& peer) { return peer->isClosing && !peer->isPinging; };
        while (!std::ranges::all_of(_leaving, isSaid) && SteadyClock::now() < deadline) {
            // Waits in steps of 200 / 10 = 20 ms, so that the deadline is looked at even when no
            // socket stirs. A stopped context has no work left, and more waiting would bring
            // nothing.
            if (_context.run_one_for(FAREWELL_WAIT / 10) == 0 && _context.stopped()) {
                break;
            }
        }
        // Gives handlers that are already due a last turn before the sockets are closed.
        Run();
        // Goes through a copy, because EndSocket takes the peer out of the list.
        for (const std::shared_ptr<Peer>& peer : std::vector(_leaving)) {
            EndSocket(*peer);
        }
        _isShutDown = true;
        // Closing the sockets has made their pending operations due with an error. Running those
        // handlers now releases the peers that they hold.
        _context.restart();
        _context.poll();
        _events.clear();
    }

    // Zero for an unknown handle and until the first answer to a ping. Whole milliseconds, so a
    // trip of 0.8 ms also gives 0.
    int64_t RoundTripMilliseconds(PeerHandle handle) const override {
        return handle < _slots.size() && _slots[handle] ? _slots[handle]->roundTripMilliseconds : 0;
    }

    // Includes the packet that is being written, which is subtracted only when its write has
    // succeeded.
    size_t QueuedBytes(PeerHandle handle) const override {
        return handle < _slots.size() && _slots[handle] ? _slots[handle]->queuedBytes : 0;
    }

    TransportCounters Counters() const override { return _counters; }

    std::string PeerAddress(PeerHandle handle) const override {
        if (handle >= _slots.size() || !_slots[handle]) {
            return {};
        }
        ErrorCode ignored;
        // If the socket is not connected, the endpoint comes back as its default value and is
        // printed as such. Only an unused handle gives an empty text.
        const tcp::endpoint from = beast::get_lowest_layer(_slots[handle]->stream).socket().remote_endpoint(ignored);
        return fmt::format("{}:{}", from.address().to_string(), from.port());
    }

private:
    // One connection with all that its pending operations point into. Every handler holds it
    // through a shared pointer, so the stream and the buffers outlive the operations even after
    // the slot is free.
    struct Peer {
        template <class... Arguments>
        explicit Peer(Arguments&&... arguments) : stream(std::forward<Arguments>(arguments)...) {}

        Stream stream;
        PeerHandle handle = 0;
        /// A server's peer's.
        asio::ip::address address;
        /// From the end of the handshake to the end of the connection.
        bool isOpen = false;
        /// The transport has let go of the peer, which reports nothing more.
        bool isForgotten = false;
        // The socket has been closed. Unlike a forgotten peer, an ended one may still be in its
        // slot, until its pending read fails and reports the loss.
        bool isEnded = false;
        // A web socket stream takes one write at a time, so the next waits until this is cleared.
        bool isWriting = false;
        bool isPinging = false;
        // Set when the close begins and not cleared again. No packet or ping may start after it.
        bool isClosing = false;
        /// Sent in a close frame once everything queued before it has gone.
        std::optional<DisconnectReason> farewell;
        // While isWriting is set, the front is the packet on its way and must stay in place.
        // Adding at the back does not disturb it.
        std::deque<std::vector<uint8_t>> outgoing;
        size_t queuedBytes = 0;
        beast::flat_buffer incoming;
        SteadyClock::time_point nextPingAt;
        SteadyClock::time_point pingSentAt;
        // The number in the latest ping, by which its answer is recognised.
        uint64_t pingNumber = 0;
        int64_t roundTripMilliseconds = 0;
    };

    // An event together with the bytes of its packet, since the event itself only holds a view of
    // them.
    struct Arrival {
        TransportEvent event;
        std::vector<uint8_t> bytes;
    };

    // A server passes the socket that it accepted and a client passes an executor, from which a
    // new socket is made. The secure stream takes the TLS context as a second argument.
    std::shared_ptr<Peer> MakePeer(auto&& socketOrExecutor) {
        if constexpr (IS_SECURE) {
            return std::make_shared<Peer>(std::forward<decltype(socketOrExecutor)>(socketOrExecutor), *_tls);
        } else {
            return std::make_shared<Peer>(std::forward<decltype(socketOrExecutor)>(socketOrExecutor));
        }
    }

    std::chrono::milliseconds Timeout() const { return std::chrono::milliseconds(_limits.timeoutMilliseconds); }

    // A handshake limit of 0 falls back to the general one: 0 and 10000 give ten seconds. If both
    // are 0 the result is 0, and Admit sets no deadline.
    std::chrono::milliseconds HandshakeTimeout() const {
        return std::chrono::milliseconds(_limits.handshakeMilliseconds != 0 ? _limits.handshakeMilliseconds
                                                                            : _limits.timeoutMilliseconds);
    }

    /// Whether the address has as many peers as it may still shaking hands. Those that are open are the server's to
    /// count.
    bool IsAddressFull(const asio::ip::address& address) const {
        // Zero means no limit. With a limit of 4, an address that has three peers shaking hands
        // may begin a fourth, and a fifth is refused until one of them opens or is gone.
        if (_limits.maxPeersPerAddress == 0) {
            return false;
        }
        const auto count = std::ranges::count_if(_slots, [&](const std::shared_ptr<Peer>& peer) {
            return peer && !peer->isOpen && peer->address == address;
        });
        return static_cast<size_t>(count) >= _limits.maxPeersPerAddress;
    }

    /// Until the web socket's own handshake, which has a time-out of its own.
    void LimitWait(Stream& stream) const {
        if (_limits.timeoutMilliseconds != 0) {
            beast::get_lowest_layer(stream).expires_after(Timeout());
        }
    }

    /// Runs what the sockets have made ready, without waiting.
    void Run(size_t maxHandlers = MAX_HANDLERS_PER_RUN) {
        // A context that ran out of work stops, and would run nothing more.
        if (_context.stopped()) {
            _context.restart();
        }
        for (size_t count = 0; count < maxHandlers && _context.poll_one() > 0; ++count) {
        }
    }

    // The server's side.

    void KeepAccepting() {
        // The exchange tests and sets the flag in one step, so no more than one accept is pending
        // however often Poll comes by. A client has no acceptor and leaves here.
        if (!_acceptor || std::exchange(_isAccepting, true)) {
            return;
        }
        _acceptor->async_accept([this](const ErrorCode& error, tcp::socket socket) {
            // On an error, such as too many open files, the next Poll tries again.
            _isAccepting = false;
            if (!error && !_isShutDown) {
                Admit(std::move(socket));
                KeepAccepting();
            }
        });
    }

    void Admit(tcp::socket socket) {
        ErrorCode ignored;
        const asio::ip::address from = socket.remote_endpoint(ignored).address();
        // The lowest free slot is used first: with 0 and 2 taken, a newcomer gets handle 1. So a
        // handle is used again after its peer has gone.
        auto free = std::ranges::find(_slots, nullptr);
        if (free == _slots.end() && _slots.size() < _maxPeers) {
            // Growing may move the slots in memory, so the iterator is taken anew from the call.
            // If the address is then refused, the new slot stays empty for the next peer.
            free = _slots.emplace(_slots.end());
        }
        if (free == _slots.end() || IsAddressFull(from)) {
            socket.close(ignored);
            return;
        }
        // Otherwise the system may hold back small packets until earlier ones are acknowledged,
        // which adds delay.
        socket.set_option(tcp::no_delay(true), ignored);
        const std::shared_ptr<Peer> peer = MakePeer(std::move(socket));
        // The handle is the index of the slot, which every lookup relies on.
        peer->handle = static_cast<PeerHandle>(free - _slots.begin());
        peer->address = from;
        *free = peer;
        // One deadline for the secure handshake and the upgrade together, which a peer that sends a byte now and then
        // cannot push back.
        if (HandshakeTimeout().count() != 0) {
            beast::get_lowest_layer(peer->stream).expires_after(HandshakeTimeout());
        }
        if constexpr (IS_SECURE) {
            peer->stream.next_layer().async_handshake(asio::ssl::stream_base::server,
                                                      [this, peer](const ErrorCode& error) {
                                                          if (peer->isForgotten) {
                                                              return;
                                                          }
                                                          if (error) {
                                                              Turn(*peer, "the secure handshake failed", error);
                                                              return;
                                                          }
                                                          AcceptUpgrade(peer);
                                                      });
        } else {
            AcceptUpgrade(peer);
        }
    }

    void AcceptUpgrade(const std::shared_ptr<Peer>& peer) {
        // Set before the upgrade starts, because the time-out for it is among these options.
        Configure(*peer, beast::role_type::server);
        peer->stream.async_accept([this, peer](const ErrorCode& error) {
            if (peer->isForgotten) {
                return;
            }
            if (error) {
                Turn(*peer, "it is not a web socket", error);
                return;
            }
            Establish(peer);
        });
    }

    /// Sends away somebody who could not begin a connection. A peer can provoke it, so the lines are few.
    void Turn(Peer& peer, std::string_view why, const ErrorCode& error) {
        ErrorCode ignored;
        const tcp::endpoint from = beast::get_lowest_layer(peer.stream).socket().remote_endpoint(ignored);
        _log.Write(Log::Level::Warning, "Turned away {}:{}: {} ({})", from.address().to_string(), from.port(), why,
                   error.message());
        // The peer was not announced by a Connected event, so it leaves without a Disconnected
        // one. The pointer that Forget returns keeps it alive until the socket is closed.
        EndSocket(*Forget(peer.handle));
    }

    // The client's side.

    void ReachServer(const std::shared_ptr<Peer>& peer, const tcp::resolver::results_type& found) {
        // One deadline for the TCP connection and the TLS handshake together: with a limit of ten
        // seconds, a connection that took four leaves six. Upgrade lifts it. Finding the host's
        // address came before and is not counted.
        LimitWait(peer->stream);
        // Shared by both ways of connecting below, whose handlers take different arguments.
        const auto reached = [this, peer](const ErrorCode& error) {
            if (peer->isForgotten) {
                return;
            }
            if (error) {
                Lose(*peer,
                     error == beast::error::timeout ? DisconnectReason::Timeout : DisconnectReason::ConnectionFailed,
                     SocketErrorOf(error));
                return;
            }
            ErrorCode ignored;
            beast::get_lowest_layer(peer->stream).socket().set_option(tcp::no_delay(true), ignored);
            if constexpr (IS_SECURE) {
                ShakeHands(peer);
            } else {
                Upgrade(peer);
            }
        };
        auto& stream = beast::get_lowest_layer(peer->stream);
        if (_from.empty()) {
            // Goes through the found addresses in turn until one answers, and leaves the local
            // address to the system.
            stream.async_connect(found, [reached](const ErrorCode& error, const tcp::endpoint&) { reached(error); });
            return;
        }
        // A socket bound to its own address tries only the server's first address of the same kind.
        ErrorCode error;
        const asio::ip::address from = asio::ip::make_address(_from, error);
        const auto to = std::find_if(found.begin(), found.end(), [&](const auto& entry) {
            return !error && entry.endpoint().address().is_v4() == from.is_v4();
        });
        // An address in _from that cannot be parsed has already set the error. It passes through
        // each of these steps untouched and is reported at their end.
        if (!error && to == found.end()) {
            error = asio::error::address_family_not_supported;
        }
        if (!error) {
            stream.socket().open(to->endpoint().protocol(), error);
        }
        if (!error) {
            // Port 0 lets the system pick the local port.
            stream.socket().bind(tcp::endpoint(from, 0), error);
        }
        if (error) {
            Log::Error("WebSocket", "Cannot connect from {}: {}", _from, error.message());
            Lose(*peer, DisconnectReason::ConnectionFailed, SocketErrorOf(error));
            return;
        }
        // Connects the socket that was just bound. The form that takes a list would close and open
        // it again for each address and lose the binding.
        stream.async_connect(to->endpoint(), reached);
    }

    /// Checks the server's certificate: a chain to a trusted authority, its dates, and the name or address that the
    /// client connected to.
    void ShakeHands(const std::shared_ptr<Peer>& peer) {
        SSL* ssl = peer->stream.next_layer().native_handle();
        ErrorCode notAnAddress;
        asio::ip::make_address(_host, notAnAddress);
        // A name is sent along, so that a server with several certificates can choose, and is then
        // required in the certificate. A numeric address cannot be sent that way and is compared
        // with the addresses that the certificate lists. Either must be set before the handshake,
        // which does the checking.
        if (notAnAddress) {
            SSL_set_tlsext_host_name(ssl, _host.c_str());
            SSL_set1_host(ssl, _host.c_str());
        } else {
            X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), _host.c_str());
        }
        peer->stream.next_layer().async_handshake(asio::ssl::stream_base::client, [this, peer](const ErrorCode& error) {
            if (peer->isForgotten) {
                return;
            }
            if (error) {
                // Tells a certificate that was refused from a connection that failed for another
                // reason, so that the log names the right cause.
                const long verdict = SSL_get_verify_result(peer->stream.next_layer().native_handle());
                if (verdict != X509_V_OK) {
                    Log::Error("WebSocket", "Refused the server {}:{}: its certificate is not valid for it ({})", _host,
                               _port, X509_verify_cert_error_string(verdict));
                } else {
                    Log::Error("WebSocket", "Cannot connect securely to {}:{} ({})", _host, _port, error.message());
                }
                Lose(*peer,
                     error == beast::error::timeout ? DisconnectReason::Timeout : DisconnectReason::ConnectionFailed);
                return;
            }
            Upgrade(peer);
        });
    }

    void Upgrade(const std::shared_ptr<Peer>& peer) {
        // The web socket stream keeps time itself from here. The deadline set in ReachServer would
        // otherwise run on and cut off the upgrade or the connection.
        beast::get_lowest_layer(peer->stream).expires_never();
        Configure(*peer, beast::role_type::client);
        peer->stream.async_handshake(fmt::format("{}:{}", _host, _port), TARGET, [this, peer](const ErrorCode& error) {
            if (peer->isForgotten) {
                return;
            }
            if (error) {
                Log::Error("WebSocket", "The server {}:{} does not take web sockets ({})", _host, _port,
                           error.message());
                Lose(*peer,
                     error == beast::error::timeout ? DisconnectReason::Timeout : DisconnectReason::ConnectionFailed);
                return;
            }
            Establish(peer);
        });
    }

    // Both sides.

    void Configure(Peer& peer, beast::role_type role) {
        Stream& stream = peer.stream;
        stream.binary(true);
        // Each packet leaves as one frame and is not split to the size of the write buffer.
        stream.auto_fragment(false);
        // A longer message makes the read fail, and Read then reports the peer as lost.
        stream.read_message_max(_limits.maxPacketBytes);
        // Beast's suggested times for the role stay in force when the limit is 0.
        websocket::stream_base::timeout timeout = websocket::stream_base::timeout::suggested(role);
        if (_limits.timeoutMilliseconds != 0) {
            timeout.handshake_timeout = Timeout();
            timeout.idle_timeout = Timeout();
        }
        // Any frame keeps a connection alive, pings and their answers too: after half the time-out in silence the
        // stream pings, and gives up if the other half passes as well. Without this only messages would count.
        timeout.keep_alive_pings = true;
        stream.set_option(timeout);
        // Called while a read is in progress, so round trips are measured as long as Read keeps
        // one pending. The reference to the peer holds because the peer owns the stream. Only the
        // answer to the latest ping counts: once ping 7 is out, a late answer to 6 is ignored, and
        // a 7 that comes 42 ms after sending gives 42.
        stream.control_callback([&peer](websocket::frame_type kind, beast::string_view payload) {
            if (kind == websocket::frame_type::pong && payload == std::to_string(peer.pingNumber)) {
                const auto trip = SteadyClock::now() - peer.pingSentAt;
                peer.roundTripMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(trip).count();
            }
        });
    }

    void Establish(const std::shared_ptr<Peer>& peer) {
        // From here on the web socket's own pings keep the time.
        beast::get_lowest_layer(peer->stream).expires_never();
        peer->isOpen = true;
        // Due at once, so the first round trip is measured as soon as PingAll comes by and not
        // after a full interval.
        peer->nextPingAt = SteadyClock::now();
        // Queued before the first read starts, so a peer's Connected event comes before its
        // packets.
        _events.push_back({{.kind = TransportEvent::Kind::Connected, .peer = peer->handle}});
        Read(peer);
    }

    void Read(const std::shared_ptr<Peer>& peer) {
        // One read is kept pending for as long as the peer is in its slot. It also takes in pings,
        // their answers and close frames, and its failure is how the end of an open connection is
        // noticed.
        peer->stream.async_read(peer->incoming, [this, peer](const ErrorCode& error, size_t) {
            if (peer->isForgotten) {
                return;
            }
            if (error) {
                Lose(*peer, ReasonOf(*peer, error), SocketErrorOf(error));
                return;
            }
            // The message is copied into a buffer from the pool, which travels with the event,
            // while the peer keeps its read buffer for the next message.
            std::vector<uint8_t> bytes = TakeSpare();
            const auto data = peer->incoming.cdata();
            const auto* begin = static_cast<const uint8_t*>(data.data());
            bytes.assign(begin, begin + data.size());
            peer->incoming.consume(data.size());
            // The buffer is empty by now, so shrinking gives its memory back. One large message
            // does not leave the peer holding that much from then on.
            if (peer->incoming.capacity() > MAX_SPARE_BUFFER_BYTES) {
                peer->incoming.shrink_to_fit();
            }
            _events.push_back({{.kind = TransportEvent::Kind::Packet, .peer = peer->handle}, std::move(bytes)});
            Read(peer);
        });
    }

    DisconnectReason ReasonOf(const Peer& peer, const ErrorCode& error) const {
        // Only after a close frame has come is there a code to read. A connection that breaks
        // without one has no reason to give.
        if (error == websocket::error::closed) {
            return ReasonOfCloseCode(peer.stream.reason().code);
        }
        return error == beast::error::timeout ? DisconnectReason::Timeout : DisconnectReason::RemoteConnectionClose;
    }

    void Queue(Peer& peer, std::vector<uint8_t> bytes) {
        peer.queuedBytes += bytes.size();
        peer.outgoing.push_back(std::move(bytes));
    }

    /// Starts the next write, or the close frame once nothing is left before it.
    void Advance(const std::shared_ptr<Peer>& peer) {
        // The only place where writes and closes begin, called whenever one of the conditions may
        // have changed. With a write on its way there is nothing to do, since its end calls this
        // again.
        if (peer->isEnded || peer->isWriting || peer->isClosing) {
            return;
        }
        if (!peer->outgoing.empty()) {
            peer->isWriting = true;
            // The buffer is not copied, so the packet stays at the front of the queue until the
            // handler runs.
            peer->stream.async_write(asio::buffer(peer->outgoing.front()),
                                     [this, peer](const ErrorCode& error, size_t bytes) {
                                         peer->isWriting = false;
                                         if (error) {
                                             // The read that waits on the same connection reports its end.
                                             EndSocket(*peer);
                                             return;
                                         }
                                         // A datagram here is one message, and the bytes are those
                                         // of its packet without the frame around it.
                                         ++_counters.datagramsSent;
                                         _counters.bytesSent += bytes;
                                         // The size has to be read before the buffer moves to the
                                         // pool on the next line.
                                         peer->queuedBytes -= peer->outgoing.front().size();
                                         Recycle(std::move(peer->outgoing.front()));
                                         peer->outgoing.pop_front();
                                         // Packets that were queued during the write follow now,
                                         // without waiting for the next Flush.
                                         Advance(peer);
                                     });
            return;
        }
        // A close may not begin while a ping is on its way; the ping's end comes back here.
        if (peer->farewell && !peer->isPinging) {
            peer->isClosing = true;
            // A reason with the value 3 goes out as 4003, which ReasonOfCloseCode turns back at
            // the other end.
            const auto code = static_cast<uint16_t>(FIRST_REASON_CODE + static_cast<uint16_t>(*peer->farewell));
            // Sends the close frame and waits for the other end's answer. The socket is closed
            // however that turns out.
            peer->stream.async_close(websocket::close_reason(code),
                                     [this, peer](const ErrorCode&) { EndSocket(*peer); });
        }
    }

    /// Measures each peer's round trip.
    void PingAll() {
        const auto now = SteadyClock::now();
        for (const std::shared_ptr<Peer>& peer : _slots) {
            // A ping that has not left yet blocks the next one, as the stream takes one at a time,
            // and after a close has begun none may follow.
            if (!peer || !peer->isOpen || peer->isPinging || peer->isClosing || now < peer->nextPingAt) {
                continue;
            }
            peer->isPinging = true;
            // Counted from now and not from the time that was due, so a long pause between polls
            // is not followed by a burst of pings.
            peer->nextPingAt = now + PING_INTERVAL;
            peer->pingSentAt = now;
            const std::string number = std::to_string(++peer->pingNumber);
            // This handler means that the ping has been sent, not answered; the answer goes to the
            // callback set in Configure. An error is left to the pending read to report.
            peer->stream.async_ping(websocket::ping_data(number.c_str()), [this, peer](const ErrorCode&) {
                peer->isPinging = false;
                // A farewell may have been waiting for this ping to leave.
                Advance(peer);
            });
        }
    }

    /// The peer's connection has ended, or never began.
    void Lose(Peer& peer, DisconnectReason reason, SocketError socketError = {}) {
        // A peer that is not open reports one of three reasons: unreachable, timed out or failed.
        // A server that hangs up during the handshake thus counts as ConnectionFailed.
        if (!peer.isOpen && reason != DisconnectReason::HostUnreachable && reason != DisconnectReason::Timeout) {
            reason = DisconnectReason::ConnectionFailed;
        }
        const PeerHandle handle = peer.handle;
        // The slot is free before the event is queued. A newcomer may get the same handle at once,
        // but its Connected event then stands behind this one in the queue.
        EndSocket(*Forget(handle));
        _events.push_back({{.kind = TransportEvent::Kind::Disconnected,
                            .peer = handle,
                            .reason = reason,
                            .socketError = socketError}});
    }

    /// Frees the peer's handle. A peer that still says goodbye is kept until it has.
    std::shared_ptr<Peer> Forget(PeerHandle handle) {
        // The slot must be occupied, which the callers see to. The caller gets the pointer because
        // the slot no longer keeps the peer alive.
        std::shared_ptr<Peer> peer = std::exchange(_slots[handle], nullptr);
        peer->isForgotten = true;
        // An ended peer has nothing left to say, and EndSocket, which takes peers out of this
        // list, would not do so a second time.
        if (!peer->isEnded) {
            _leaving.push_back(peer);
        }
        return peer;
    }

    void EndSocket(Peer& peer) {
        // Several handlers may come here for the same peer, and only the first call acts. The
        // caller must hold the peer itself, as the list below may have the last other pointer to
        // it.
        if (std::exchange(peer.isEnded, true)) {
            return;
        }
        peer.isOpen = false;
        ErrorCode ignored;
        beast::get_lowest_layer(peer.stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
        // Closing cancels what is pending on the socket. Those handlers still run later with an
        // error, which is why they check the flags.
        beast::get_lowest_layer(peer.stream).socket().close(ignored);
        std::erase_if(_leaving, [&](const std::shared_ptr<Peer>& leaving) { return leaving.get() == &peer; });
    }

    Peer* OpenPeer(PeerHandle handle) const {
        // Null for a handle out of range, an empty slot, a peer that is still shaking hands and
        // one that has ended, so Send and Hand treat them alike.
        if (handle >= _slots.size() || !_slots[handle] || !_slots[handle]->isOpen) {
            return nullptr;
        }
        return _slots[handle].get();
    }

    std::vector<uint8_t> TakeSpare() {
        if (_spares.empty()) {
            return {};
        }
        std::vector<uint8_t> spare = std::move(_spares.back());
        _spares.pop_back();
        // Drops the old content but keeps the memory, which is the point of the pool.
        spare.clear();
        return spare;
    }

    void Recycle(std::vector<uint8_t> bytes) {
        // A buffer without memory is not worth keeping, and a larger one than the limit is freed
        // here along with those that come when the pool is full.
        if (bytes.capacity() != 0 && bytes.capacity() <= MAX_SPARE_BUFFER_BYTES && _spares.size() < MAX_SPARE_BUFFERS) {
            _spares.push_back(std::move(bytes));
        }
    }

    // The context goes last, so that the handlers that it still holds end before it.
    asio::io_context _context{1};
    // Null for a plain transport.
    std::unique_ptr<asio::ssl::context> _tls;
    TransportLimits _limits;
    std::optional<tcp::acceptor> _acceptor;
    std::optional<tcp::resolver> _resolver;
    std::string _host;
    /// The client's own address to connect from; empty for the system's choice.
    std::string _from;
    // The port that a server listens on, or the one that a client connects to.
    uint16_t _port = 0;
    /// Each peer in the place of its handle.
    std::vector<std::shared_ptr<Peer>> _slots;
    size_t _maxPeers = 0;
    /// Peers that have been let go of and still say goodbye.
    std::vector<std::shared_ptr<Peer>> _leaving;
    std::deque<Arrival> _events;
    // The bytes behind the view in the event that Poll returned last.
    std::vector<uint8_t> _polledBytes;
    std::vector<std::vector<uint8_t>> _spares;
    TransportCounters _counters;
    ThrottledLog _log;
    // An accept is pending, and another must not be started.
    bool _isAccepting = false;
    // Set near the end of Shutdown. From then on Poll and Flush leave the sockets alone.
    bool _isShutDown = false;
};

// Makes the transport and binds it at once, so a port that cannot be had is reported here. The
// result then carries the reason and no transport.
template <class Stream>
WebSocketListener Listen(const std::string& address, uint16_t port, size_t maxPeers, const TransportLimits& limits,
                         std::unique_ptr<asio::ssl::context> tls) {
    auto transport = std::make_unique<WebSocketTransport<Stream>>(limits, std::move(tls));
    if (std::string failure = transport->Listen(address, port, maxPeers); !failure.empty()) {
        return {.failure = std::move(failure)};
    }
    // Read before the transport is moved into the result.
    const uint16_t bound = transport->Port();
    return {std::move(transport), bound};
}

// Returns before anything has been reached. A server that cannot be found or refuses shows itself
// later, as a Disconnected event from Poll.
template <class Stream>
std::unique_ptr<Transport> Connect(const std::string& address, uint16_t port, const TransportLimits& limits,
                                   std::unique_ptr<asio::ssl::context> tls, const std::string& from) {
    auto transport = std::make_unique<WebSocketTransport<Stream>>(limits, std::move(tls));
    transport->Connect(address, port, from);
    return transport;
}

} // namespace

// The choice between plain and secure is made here once and fixes the type of the stream. When the
// certificate does not load, the result has a general reason and the log has the exact one.
WebSocketListener ListenWebSocket(const std::string& address, uint16_t port, size_t maxPeers,
                                  const TransportLimits& limits, const WebSocketSecurity& security) {
    if (!security.isSecure) {
        return Listen<PlainStream>(address, port, maxPeers, limits, nullptr);
    }
    std::unique_ptr<asio::ssl::context> tls = ServerTls(security);
    return tls ? Listen<SecureStream>(address, port, maxPeers, limits, std::move(tls))
               : WebSocketListener{.failure = "its certificate cannot be loaded"};
}

// Loads everything as a server would and throws it away, so it also writes the same errors and the
// warning of expiry to the log.
bool CanLoadServerCertificate(const WebSocketSecurity& security) {
    return ServerTls(security) != nullptr;
}

// Null only when a secure connection is asked for and the trusted authorities cannot be read.
// Other failures arrive as events.
std::unique_ptr<Transport> ConnectWebSocket(const std::string& address, uint16_t port, const TransportLimits& limits,
                                            const WebSocketSecurity& security, const std::string& from) {
    if (!security.isSecure) {
        return Connect<PlainStream>(address, port, limits, nullptr, from);
    }
    std::unique_ptr<asio::ssl::context> tls = ClientTls(security);
    return tls ? Connect<SecureStream>(address, port, limits, std::move(tls), from) : nullptr;
}

// Looks nothing up: apart from this exact spelling of localhost, a name gives false even if it
// leads to this machine, and so does an empty text.
bool IsLoopbackAddress(const std::string& address) {
    if (address == "localhost") {
        return true;
    }
    ErrorCode error;
    const asio::ip::address parsed = asio::ip::make_address(address, error);
    return !error && parsed.is_loopback();
}

namespace {

// None of these is the beginning of another, so their order does not matter.
constexpr std::pair<std::string_view, TransportAddress::Kind> TRANSPORT_SCHEMES[] = {
    {"udp://", TransportAddress::Kind::Udp},
    {"ws://", TransportAddress::Kind::WebSocket},
    {"wss://", TransportAddress::Kind::SecureWebSocket},
};

} // namespace

// Cuts the scheme off and keeps the rest as it stands, with a port if there is one. Without a
// known scheme, in lower case, the whole text becomes the host and the kind keeps its default.
TransportAddress TransportAddress::Parse(std::string_view address) {
    for (const auto& [scheme, kind] : TRANSPORT_SCHEMES) {
        if (address.starts_with(scheme)) {
            return {.kind = kind, .host = std::string(address.substr(scheme.size()))};
        }
    }
    return {.host = std::string(address)};
}

} // namespace Orvane::Engine

/*
 * Tries the steps of opening a server socket in order, and reports the first that fails. Once a
 * step has set the error, the later ones are skipped, so its cause is not overwritten.
 */
#include "engine/net/transport/PortCheck.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Orvane::Engine {

std::string WhyCannotListen(const std::string& address, uint16_t port, bool isWebSocket) {
    sockaddr_in local{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {.s_addr = htonl(INADDR_ANY)}};
    // Takes numeric IPv4 only, so a host name ends here; an empty address keeps INADDR_ANY.
    if (!address.empty() && inet_pton(AF_INET, address.c_str(), &local.sin_addr) != 1) {
        return address + " is not an address";
    }
    const int socketOf = socket(AF_INET, (isWebSocket ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (socketOf < 0) {
        return std::strerror(errno);
    }
    int error = 0;
    // A web-socket server reuses the address, which lets it listen beside connections that are closing.
    const int reuse = 1;
    if (isWebSocket && setsockopt(socketOf, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse) != 0) {
        error = errno;
    }
    if (error == 0 && bind(socketOf, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        error = errno;
    }
    if (error == 0 && isWebSocket && listen(socketOf, 1) != 0) {
        error = errno;
    }
    // Each errno was copied beforehand, since close may change it.
    close(socketOf);
    return error == 0 ? std::string() : std::strerror(error);
}

} // namespace Orvane::Engine

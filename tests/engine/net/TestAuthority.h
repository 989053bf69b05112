#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Orvane::Testing {

/// A certificate authority of the tests' own, which signs servers' certificates. Its files lie in a folder of this
/// process under the build folder, which goes with it.
class TestAuthority {
public:
    enum class Form { Pem, Pkcs12 };

    struct Certificate {
        /// Names and addresses that the certificate is for, such as "DNS:localhost" and "IP:127.0.0.1".
        std::string subjectNames = "DNS:localhost,IP:127.0.0.1";
        /// From how many days ago to how many days ahead it is valid; negative for the past.
        int fromDay = -1;
        int untilDay = 30;
        Form form = Form::Pem;
        /// Encrypts the key, or the whole PKCS#12 file.
        std::string password;
        /// An RSA key in place of an elliptic-curve one, which allows key exchanges without forward secrecy too.
        bool isRsa = false;
    };

    /// Names the folder after what it is for.
    explicit TestAuthority(const std::string& name);
    TestAuthority(const TestAuthority&) = delete;
    ~TestAuthority();

    /// The authority's own certificate, for a client to trust.
    std::string AuthorityPath() const { return (_folder / "authority.pem").string(); }
    /// A server's certificate and its key in one file.
    std::string Issue(const std::string& fileName, const Certificate& certificate) const;

private:
    struct Keys;

    std::filesystem::path _folder;
    Keys* _keys = nullptr;
};

/// The one authority of this process, and a server certificate of its for loopback.
const TestAuthority& SharedAuthority();
const std::string& LoopbackCertificate();

} // namespace Orvane::Testing

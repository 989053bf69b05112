/*
 * Makes a certificate authority for tests with OpenSSL and issues server certificates from it, as
 * PEM or PKCS#12 files in a folder of its own. The constructor creates the key and the self-signed
 * certificate that Issue later signs with, and the destructor deletes the folder, so an issued
 * path is good only while its authority lives. Certificates are built in a fixed order: fields and
 * public key, then extensions, then the signature.
 */
#include "engine/net/TestAuthority.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509v3.h>

#include <unistd.h>

#include <functional>
#include <stdexcept>

namespace Orvane::Testing {
namespace {

constexpr long SECONDS_PER_DAY = 24 * 60 * 60;

void Check(bool isDone, const char* what) {
    if (!isDone) {
        throw std::runtime_error(std::string("Cannot make the test certificates: ") + what);
    }
}

// The caller owns the key and frees it with EVP_PKEY_free.
EVP_PKEY* NewKey(bool isRsa = false) {
    EVP_PKEY* key = isRsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
    Check(key, "no key");
    return key;
}

void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    // OpenSSL works out the values "hash" and "keyid" from these two certificates: the first from
    // the public key of the certificate, the second from the issuer's key identifier. Both must be
    // set beforehand.
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension && X509_add_ext(certificate, extension, -1) == 1, value);
    // X509_add_ext stores a copy, so this one is still ours to free.
    X509_EXTENSION_free(extension);
}

/// A certificate of the key, signed by the issuer's key; self-signed without an issuer.
X509* NewCertificate(EVP_PKEY* key, const char* commonName, long fromSeconds, long untilSeconds, X509* issuer,
                     EVP_PKEY* issuerKey) {
    X509* certificate = X509_new();
    // Versions count from zero, so 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(certificate, 2);
    unsigned char serial[16];
    RAND_bytes(serial, sizeof serial);
    // With the top bit clear the number stays positive in 16 bytes, without a leading zero byte: a
    // first byte of 0xC3 becomes 0x43.
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate));
    BN_free(number);
    X509_gmtime_adj(X509_getm_notBefore(certificate), fromSeconds);
    X509_gmtime_adj(X509_getm_notAfter(certificate), untilSeconds);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    // The name belongs to the certificate and was filled in place, so it must be complete before a
    // self-signed certificate copies it as its issuer.
    X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
    X509_set_pubkey(certificate, key);
    // Handed back without a signature, because the signature covers the extensions too: Sign has
    // to come after the last AddExtension.
    return certificate;
}

void Sign(X509* certificate, EVP_PKEY* key) {
    Check(X509_sign(certificate, key, EVP_sha256()) > 0, "no signature");
}

void WriteFile(const std::filesystem::path& path, const std::function<bool(BIO*)>& write) {
    BIO* file = BIO_new_file(path.c_str(), "wb");
    Check(file, "no file");
    const bool isWritten = write(file);
    // Closed before the check, which may throw, so the file is not left open when writing fails.
    BIO_free(file);
    Check(isWritten, "nothing written");
}

} // namespace

struct TestAuthority::Keys {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
};

// The process id keeps test processes that run side by side out of each other's folders. Within
// one process, authorities that live at the same time need different names.
TestAuthority::TestAuthority(const std::string& name)
    : _folder(std::filesystem::path(ORVANE_BUILD_FOLDER) / "test-certificates" / fmt::format("{}-{}", name, getpid())),
      _keys(new Keys) {
    std::filesystem::create_directories(_folder);
    _keys->key = NewKey();
    _keys->certificate =
        NewCertificate(_keys->key, "Orvane Test Authority", -SECONDS_PER_DAY, 30 * SECONDS_PER_DAY, nullptr, nullptr);
    AddExtension(_keys->certificate, _keys->certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(_keys->certificate, _keys->certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(_keys->certificate, _keys->certificate, NID_subject_key_identifier, "hash");
    Sign(_keys->certificate, _keys->key);
    // Only the certificate is written; the authority's key stays in memory.
    WriteFile(AuthorityPath(), [&](BIO* file) { return PEM_write_bio_X509(file, _keys->certificate) == 1; });
}

TestAuthority::~TestAuthority() {
    X509_free(_keys->certificate);
    EVP_PKEY_free(_keys->key);
    delete _keys;
    std::error_code ignored;
    // With an error code given, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(_folder, ignored);
}

std::string TestAuthority::Issue(const std::string& fileName, const Certificate& wanted) const {
    EVP_PKEY* key = NewKey(wanted.isRsa);
    // Days count from now: a fromDay of 1 becomes 86,400 seconds, a certificate that is not valid
    // until tomorrow.
    X509* certificate = NewCertificate(key, "Orvane Test Server", wanted.fromDay * SECONDS_PER_DAY,
                                       wanted.untilDay * SECONDS_PER_DAY, _keys->certificate, _keys->key);
    AddExtension(certificate, _keys->certificate, NID_basic_constraints, "critical,CA:FALSE");
    // An RSA key may also encrypt the key exchange in TLS up to 1.2, whereas an elliptic curve key
    // here only signs.
    AddExtension(certificate, _keys->certificate, NID_key_usage,
                 wanted.isRsa ? "critical,digitalSignature,keyEncipherment" : "critical,digitalSignature");
    AddExtension(certificate, _keys->certificate, NID_ext_key_usage, "serverAuth");
    AddExtension(certificate, _keys->certificate, NID_subject_alt_name, wanted.subjectNames.c_str());
    AddExtension(certificate, _keys->certificate, NID_authority_key_identifier, "keyid");
    Sign(certificate, _keys->key);

    const std::filesystem::path path = _folder / fileName;
    const std::string& password = wanted.password;
    if (wanted.form == Form::Pkcs12) {
        // The zeros leave the ciphers and iteration counts to OpenSSL's defaults.
        PKCS12* bundle = PKCS12_create(password.c_str(), "server", key, certificate, nullptr, 0, 0, 0, 0, 0);
        Check(bundle, "no PKCS#12 file");
        WriteFile(path, [&](BIO* file) { return i2d_PKCS12_bio(file, bundle) == 1; });
        PKCS12_free(bundle);
    } else {
        WriteFile(path, [&](BIO* file) {
            // Without a password there is no cipher, and the key is written unencrypted.
            // Certificate and key share the one file, in that order.
            const EVP_CIPHER* cipher = password.empty() ? nullptr : EVP_aes_256_cbc();
            auto* phrase = reinterpret_cast<unsigned char*>(const_cast<char*>(password.c_str()));
            return PEM_write_bio_X509(file, certificate) == 1 &&
                   PEM_write_bio_PrivateKey(file, key, cipher, cipher ? phrase : nullptr,
                                            static_cast<int>(password.size()), nullptr, nullptr) == 1;
        });
    }
    X509_free(certificate);
    EVP_PKEY_free(key);
    return path.string();
}

const TestAuthority& SharedAuthority() {
    // Created on the first call and destroyed when the process exits, which is when its folder
    // goes.
    static const TestAuthority authority("shared");
    return authority;
}

const std::string& LoopbackCertificate() {
    static const std::string path = SharedAuthority().Issue("loopback.pem", {});
    return path;
}

} // namespace Orvane::Testing

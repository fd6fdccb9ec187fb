/*
 * Makes a key and a self-signed certificate in memory, then gives one fixed body over TLS to
 * whoever completes the handshake. The constructor makes the certificate, opens the socket and
 * starts the thread, in that order, and a failure leaves `port_` at 0, which `ready()` reports as
 * false. The accept loop and the destructor share `stopping_`, which the loop reads between waits
 * of at most 20 ms.
 */
#include "tests/engine/net/TlsLoopbackServer.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/engine/net/LoopbackServer.h"

namespace testing_support {

struct TlsLoopbackServer::Tls {
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    SSL_CTX* context = nullptr;

    // The OpenSSL free functions accept null, so this also cleans up after a `make` that stopped
    // halfway.
    ~Tls() {
        SSL_CTX_free(context);
        X509_free(certificate);
        EVP_PKEY_free(key);
    }

    // A P-256 key and an hour-long certificate for 127.0.0.1, signed with that same key.
    bool make() {
        key = EVP_EC_gen("P-256");
        certificate = X509_new();
        if (!key || !certificate) return false;
        // The version field counts from zero: 2 means X.509 v3, the version that allows
        // extensions.
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
        X509_set_pubkey(certificate, key);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509V3_CTX extensions;
        X509V3_set_ctx_nodb(&extensions);
        // The certificate is passed as both issuer and subject, because it signs itself.
        X509V3_set_ctx(&extensions, certificate, certificate, nullptr, nullptr, 0);
        X509_EXTENSION* alternative =
            X509V3_EXT_conf_nid(nullptr, &extensions, NID_subject_alt_name, "IP:127.0.0.1");
        if (!alternative) return false;
        X509_add_ext(certificate, alternative, -1);
        // `X509_add_ext` stores a copy, so the original is still ours to free.
        X509_EXTENSION_free(alternative);
        // Signing comes after every field is set, since the signature covers them all.
        if (X509_sign(certificate, key, EVP_sha256()) == 0) return false;
        context = SSL_CTX_new(TLS_server_method());
        return context && SSL_CTX_use_certificate(context, certificate) == 1 &&
               SSL_CTX_use_PrivateKey(context, key) == 1;
    }
};

TlsLoopbackServer::TlsLoopbackServer(std::string body)
    : body_(std::move(body)), tls_(std::make_unique<Tls>()) {
    if (!tls_->make()) return;
    listener_ = listenOnLoopback(port_);
    if (listener_ < 0) {
        port_ = 0;
        return;
    }
    acceptor_ = std::thread([this] { acceptLoop(); });
}

TlsLoopbackServer::~TlsLoopbackServer() {
    stopping_ = true;
    // The thread was never started if the constructor returned early. The join comes before the
    // close because the loop still polls `listener_`.
    if (acceptor_.joinable()) acceptor_.join();
    if (listener_ >= 0) ::close(listener_);
}

std::string TlsLoopbackServer::address(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(port_) + path;
}

void TlsLoopbackServer::acceptLoop() {
    while (!stopping_) {
        const int connection = acceptWithin20ms(listener_);
        if (connection < 0) continue;
        // Counted before the handshake, so a client that refuses the certificate raises this count
        // but not `answers_`.
        ++connections_;
        serve(connection);
        ::close(connection);
    }
}

void TlsLoopbackServer::serve(int connection) {
    // A client that stops halfway must not hold the server, nor the test's end.
    timeval bound{2, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    SSL* session = SSL_new(tls_->context);
    SSL_set_fd(session, connection);
    if (SSL_accept(session) == 1) {
        char request[4096];
        // One read is enough: the request is not parsed, and every path gets the same answer.
        if (SSL_read(session, request, sizeof request) > 0) {
            const std::string answer =
                "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_.size()) +
                "\r\nConnection: close\r\n\r\n" + body_;
            if (SSL_write(session, answer.data(), static_cast<int>(answer.size())) > 0) ++answers_;
        }
        SSL_shutdown(session);
    }
    SSL_free(session);
}

}  // namespace testing_support

#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkRequest;

// What every request to a remote catalogue's server is held to.
struct NetworkOptions
{
    // The certificates a connection trusts; the system's when absent. TLS errors are
    // never ignored either way.
    std::optional<QSslConfiguration> tls;
    // A transfer that receives nothing for this long is abandoned.
    int stallTimeoutMs = 30'000;
};

namespace RemotePolicy {

// The largest catalogue file accepted: 64 MiB (a 2,000-pack catalogue with its
// licences is a few MiB).
inline constexpr qint64 kMaxCatalogueSize = qint64(64) << 20;
// An Ed25519 signature is 64 bytes; a longer answer is no signature.
inline constexpr qint64 kSignatureSize = 64;

// Whether the host is this machine: 127.0.0.0/8, ::1 or "localhost".
[[nodiscard]] bool isLoopback(const QUrl &url);
// Why the address may not be fetched, or nothing when it may: HTTPS anywhere,
// plain HTTP to this machine only, no user name or password in it.
[[nodiscard]] std::optional<QString> refusal(const QUrl &url);
// Why a redirect from `from` to `to` may not be followed: it must stay on the same
// host and port, must not leave HTTPS, and the target must be fetchable.
[[nodiscard]] std::optional<QString> redirectRefusal(const QUrl &from, const QUrl &to);
// Redirects checked by the caller (redirected() then redirectAllowed()), the
// stall timeout and the trusted certificates set on the request.
void prepare(QNetworkRequest &request, const NetworkOptions &options);

} // namespace RemotePolicy

/*
 * Decides which addresses and redirects a remote catalogue's requests may use, and sets up
 * requests to follow those rules. refusal and redirectRefusal return a readable reason, or nothing
 * when the address is allowed; prepare makes each redirect wait for the caller's check.
 */
#include "catalog/remote/remotepolicy.h"

#include <QHostAddress>
#include <QNetworkRequest>

namespace RemotePolicy {

// Matches "localhost" in any case, or a host that parses as a loopback IP address; any other name
// parses to a null address and is not loopback.
bool isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::optional<QString> refusal(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("not a web address: %1").arg(url.toDisplayString());
    if (!url.userInfo().isEmpty())
        return QStringLiteral("a web address with a user name or password is not accepted");
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return std::nullopt;
    if (scheme == QLatin1String("http") && isLoopback(url))
        return std::nullopt;
    if (scheme == QLatin1String("http"))
        return QStringLiteral("plain HTTP is accepted only from this computer; use HTTPS");
    return QStringLiteral("only HTTPS addresses are accepted, not %1").arg(scheme);
}

std::optional<QString> redirectRefusal(const QUrl &from, const QUrl &to)
{
    if (from.scheme().toLower() == QLatin1String("https") && to.scheme().toLower() != QLatin1String("https"))
        return QStringLiteral("redirected from HTTPS to %1, which is refused").arg(to.toDisplayString());
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0 || from.port() != to.port())
        return QStringLiteral("redirected to another server (%1), which is refused").arg(to.host());
    if (std::optional<QString> refused = refusal(to))
        return QStringLiteral("redirected: %1").arg(*refused);
    return std::nullopt;
}

void prepare(QNetworkRequest &request, const NetworkOptions &options)
{
    // With UserVerifiedRedirectPolicy each redirect waits for the caller's approval, and at most
    // five are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(options.stallTimeoutMs);
    if (options.tls)
        request.setSslConfiguration(*options.tls);
}

} // namespace RemotePolicy

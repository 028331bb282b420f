/*
 * Checks Ed25519 detached signatures with libsodium, and decodes a publisher's base64 public key
 * into the bytes that check needs.
 */
#include "catalog/remote/signature.h"

#include <sodium.h>

namespace Signature {

std::optional<QByteArray> decodePublicKey(const QString &base64)
{
    // Surrounding whitespace is trimmed first. Invalid base64, or a length other than
    // crypto_sign_PUBLICKEYBYTES, yields nothing.
    const QByteArray::FromBase64Result key =
        QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!key || key.decoded.size() != qsizetype(crypto_sign_PUBLICKEYBYTES))
        return std::nullopt;
    return key.decoded;
}

bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey)
{
    // Safe to call again and from any thread; negative only when it cannot start.
    if (sodium_init() < 0)
        return false;
    // Sizes are checked before the call, because libsodium reads fixed lengths from the signature
    // and key buffers.
    if (signature.size() != qsizetype(crypto_sign_BYTES) || publicKey.size() != qsizetype(crypto_sign_PUBLICKEYBYTES))
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       quint64(message.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData()))
           == 0;
}

} // namespace Signature

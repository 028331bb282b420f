#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Ed25519 detached signatures of a remote catalogue's bytes (libsodium).
namespace Signature {

// A public key as a catalogue's publisher gives it: 32 bytes in base64.
[[nodiscard]] std::optional<QByteArray> decodePublicKey(const QString &base64);
// Whether `signature` (64 bytes) signs `message` under `publicKey` (32 bytes).
[[nodiscard]] bool verify(const QByteArray &message, const QByteArray &signature, const QByteArray &publicKey);

} // namespace Signature

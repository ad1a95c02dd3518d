#pragma once
// Checks that a downloaded package was signed with the project's release key.

#include <QByteArray>

namespace varnook {

// The public half of the release key, PEM text.
QByteArray ReleasePublicKey();

// True when ASignature (the 64 raw bytes) is a valid Ed25519 signature of AData by the key in
// APublicKeyPem. Anything malformed is simply not valid.
bool VerifyEd25519(const QByteArray &AData, const QByteArray &ASignature, const QByteArray &APublicKeyPem);

} // namespace varnook

/*
 * Recognizes a stored secret by either of its two marks.
 */
#include "platform/SecretStore.h"

namespace varnook {

bool IsProtectedSecret(QStringView text)
{
    return text.startsWith(kSecretCipherMark) || text.startsWith(kSecretKeychainMark);
}

} // namespace varnook

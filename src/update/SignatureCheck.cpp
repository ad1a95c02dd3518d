/*
 * Checks an Ed25519 signature against a PEM public key with OpenSSL. The PEM text is read through
 * a memory BIO, and the key must be of type Ed25519. Verification uses the one-shot
 * EVP_DigestVerify with no separate digest, as Ed25519 requires. Each OpenSSL object is held in a
 * unique_ptr with its own free function, so every early return releases what was allocated.
 */
#include "update/SignatureCheck.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace varnook {

namespace {

// An Ed25519 signature is always 64 raw bytes; any other length is refused before OpenSSL is
// touched.
constexpr int kEd25519SignatureSize = 64;

// Only the public key lives in the program; the private key never enters the repository.
constexpr char kReleasePublicKey[] = "-----BEGIN PUBLIC KEY-----\n"
                                     "MCowBQYDK2VwAyEAhKIy3+uNOOfXP7Eo59qArY/iTRh8NsMa55vQBJEwNoQ=\n"
                                     "-----END PUBLIC KEY-----\n";

struct TBioFree
{
    void operator()(BIO *b) const { BIO_free(b); }
};
struct TKeyFree
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct TMdFree
{
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};

} // namespace

QByteArray ReleasePublicKey()
{
    return QByteArray(kReleasePublicKey);
}

bool VerifyEd25519(const QByteArray &AData, const QByteArray &ASignature, const QByteArray &APublicKeyPem)
{
    if (ASignature.size() != kEd25519SignatureSize || APublicKeyPem.isEmpty())
        return false;
    // A failed check leaves OpenSSL's error queue as it found it.
    struct TClearErrors
    {
        // Runs on every return, successful ones included, so no OpenSSL error from this check is
        // left queued.
        ~TClearErrors() { ERR_clear_error(); }
    } clearErrors;
    std::unique_ptr<BIO, TBioFree> bio(BIO_new_mem_buf(APublicKeyPem.constData(), int(APublicKeyPem.size())));
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, TKeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // A well-formed key of any other type is refused.
    if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, TMdFree> ctx(EVP_MD_CTX_new());
    // The digest is left null because Ed25519 signs the whole message itself.
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // EVP_DigestVerify returns 1 only for a valid signature; 0 or a negative result both give
    // false.
    return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(ASignature.constData()),
                            size_t(ASignature.size()),
                            reinterpret_cast<const unsigned char *>(AData.constData()),
                            size_t(AData.size())) == 1;
}

} // namespace varnook

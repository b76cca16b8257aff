/*
 * Hashes the bytes in one OpenSSL call and keeps only as many as the digest reports having
 * written.
 */
#include "libs/tessaly/src/shared/sha1.h"

#include <openssl/evp.h>

namespace tessaly {

QByteArray sha1(const QByteArray &data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.constData(), static_cast<size_t>(data.size()), out, &len, EVP_sha1(), nullptr);
    return QByteArray(reinterpret_cast<const char *>(out), static_cast<int>(len));
}

}  // namespace tessaly

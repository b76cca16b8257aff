#pragma once

#include <openssl/asn1.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace certstore {

// What "getCertificate" answers for a readable file: every value is text.
struct CertificateParts {
    std::string subject;              // last CN of the subject, UTF-8
    std::string rootCertBase64;       // PEM of the end-entity certificate
    std::string chainCertBase64;      // that PEM followed by every further certificate
    std::string privateKeyCertBase64; // unencrypted PKCS#8 PEM
    std::string expirationTime;       // not-after as local standard time, seconds, decimal
};

struct CertificateError {
    std::string code;
    std::string message;
};

using Pkcs12Result = std::variant<CertificateParts, CertificateError>;

// Opens a PKCS#12 file held in memory. The bytes never touch the disk.
Pkcs12Result readPkcs12(const std::vector<std::uint8_t> &bytes, const std::string &password);

// Seconds of the not-after fields read as local standard time; -1 when the
// fields are malformed or the C library cannot represent them.
std::int64_t notAfterToEpoch(const ASN1_TIME *time);

} // namespace certstore

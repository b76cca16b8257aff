/*
 * Opens a PKCS#12 file held in memory with OpenSSL and turns its contents into text: PEM blocks, a
 * common name and an expiry in seconds. readPkcs12 drives the work: it readies the providers,
 * decodes the container, unlocks it with the password and passes the certificate, key and further
 * certificates to the helpers that write the texts. Owners built on the small deleter structs
 * release the OpenSSL objects on every return path. Failures come back as a CertificateError
 * value, and the decoding steps empty OpenSSL's error queue behind them.
 */
#include "libs/ostrel/plugin/pkcs12_reader.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <cctype>
#include <climits>
#include <ctime>
#include <map>
#include <memory>

namespace certstore {
namespace {

// Many A1 files come from older tools that encrypt with RC2-40 or 3DES, which
// OpenSSL 3 keeps in its legacy provider. Loading one provider explicitly
// stops the default one from loading by itself, so both are loaded. They are
// unloaded at exit, before OpenSSL's own clean-up (which would otherwise free
// the library context under the references still held).
void loadProviders() {
    struct Providers {
        OSSL_PROVIDER *standard = OSSL_PROVIDER_load(nullptr, "default");
        // A provider that fails to load leaves a null handle and raises no error here, hence the
        // tests in the destructor.
        OSSL_PROVIDER *legacy = OSSL_PROVIDER_load(nullptr, "legacy");
        ~Providers() {
            if (legacy) OSSL_PROVIDER_unload(legacy);
            if (standard) OSSL_PROVIDER_unload(standard);
        }
    };
    // Built once, on the first call, even with several threads calling. Its destructor is
    // registered after the loads above have started OpenSSL, and exit work runs in reverse order,
    // so the unloads come first.
    static Providers providers;
}

struct BioFree { void operator()(BIO *b) const { BIO_free(b); } };
struct Pkcs12Free { void operator()(PKCS12 *p) const { PKCS12_free(p); } };
struct X509Free { void operator()(X509 *x) const { X509_free(x); } };
struct PkeyFree { void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); } };
// Frees the certificates as well as the stack; sk_X509_free would release only the stack itself.
struct StackFree { void operator()(STACK_OF(X509) *s) const { sk_X509_pop_free(s, X509_free); } };

std::string bioText(BIO *bio) {
    BUF_MEM *mem = nullptr;
    BIO_get_mem_ptr(bio, &mem);
    if (mem == nullptr || mem->data == nullptr)
        return {};
    // The BIO still owns mem, so the bytes are copied out before the caller frees it. The length
    // is passed because the buffer has no closing NUL.
    return std::string(mem->data, mem->length);
}

std::string certificatePem(X509 *cert) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio)
        return {};
    PEM_write_bio_X509(bio.get(), cert);
    return bioText(bio.get());
}

std::string privateKeyPem(EVP_PKEY *key) {
    // A file without a key is no error: its key text is just empty.
    if (key == nullptr)
        return {};
    // Secure memory: the buffer is wiped when the BIO is freed.
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_secmem()));
    if (!bio)
        return {};
    // With no cipher given, the key is written unencrypted and the password arguments play no
    // part.
    PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return bioText(bio.get());
}

std::string chainPem(X509 *cert, STACK_OF(X509) *others) {
    std::unique_ptr<BIO, BioFree> bio(BIO_new(BIO_s_mem()));
    if (!bio)
        return {};
    PEM_write_bio_X509(bio.get(), cert);
    if (others != nullptr) {
        for (int i = 0; i < sk_X509_num(others); ++i)
            PEM_write_bio_X509(bio.get(), sk_X509_value(others, i));
    }
    return bioText(bio.get());
}

std::string subjectCommonName(X509 *cert) {
    std::map<std::string, std::string> entries;
    X509_NAME *name = X509_get_subject_name(cert);
    const int count = X509_NAME_entry_count(name);
    for (int i = 0; i < count; ++i) {
        X509_NAME_ENTRY *entry = X509_NAME_get_entry(name, i);
        ASN1_STRING *data = X509_NAME_ENTRY_get_data(entry);
        const char *shortName = OBJ_nid2sn(OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry)));
        if (data == nullptr || shortName == nullptr)
            continue;
        std::string value;
        if (ASN1_STRING_type(data) == V_ASN1_UTF8STRING) {
            value.assign(reinterpret_cast<const char *>(ASN1_STRING_get0_data(data)),
                         static_cast<size_t>(ASN1_STRING_length(data)));
        } else {
            // ASN1_STRING_to_UTF8 allocates this buffer, so it must be released with OPENSSL_free
            // once copied.
            unsigned char *utf8 = nullptr;
            const int length = ASN1_STRING_to_UTF8(&utf8, data);
            if (length < 0)
                continue; // not convertible: the entry is left out
            value.assign(reinterpret_cast<const char *>(utf8), static_cast<size_t>(length));
            OPENSSL_free(utf8);
        }
        // A repeated name overwrites the earlier one: with CN=A followed by CN=B, B is returned.
        entries[shortName] = value;
    }
    auto cn = entries.find("CN");
    if (cn == entries.end())
        return {};
    // The value travels as a C string: it ends at its first NUL.
    return std::string(cn->second.c_str());
}

bool twoDigits(const unsigned char *p, int &out) {
    if (!std::isdigit(p[0]) || !std::isdigit(p[1]))
        return false;
    out = (p[0] - '0') * 10 + (p[1] - '0');
    return true;
}

} // namespace

std::int64_t notAfterToEpoch(const ASN1_TIME *time) {
    if (time == nullptr)
        return -1;
    const unsigned char *data = ASN1_STRING_get0_data(time);
    const int length = ASN1_STRING_length(time);
    if (data == nullptr)
        return -1;

    int year = 0;
    int offset = 0;
    if (ASN1_STRING_type(time) == V_ASN1_UTCTIME) {
        int yy = 0;
        // Twelve characters cover the year pair and the five pairs read below: 2 + 5 * 2. Without
        // this check the loop could read past the end of the data.
        if (length < 12 || !twoDigits(data, yy))
            return -1;
        year = yy < 70 ? 2000 + yy : 1900 + yy;
        offset = 2;
    } else if (ASN1_STRING_type(time) == V_ASN1_GENERALIZEDTIME) {
        int high = 0, low = 0;
        if (length < 14 || !twoDigits(data, high) || !twoDigits(data + 2, low))
            return -1;
        year = high * 100 + low;
        offset = 4;
    } else {
        return -1;
    }

    int fields[5] = {}; // month, day, hour, minute, second
    for (int i = 0; i < 5; ++i) {
        if (!twoDigits(data + offset + 2 * i, fields[i]))
            return -1;
    }

    std::tm tm{};
    tm.tm_sec = fields[4];
    tm.tm_min = fields[3];
    tm.tm_hour = fields[2];
    tm.tm_mday = fields[1];
    // std::tm counts months from 0 and years from 1900: May 2027 is stored as 4 and 127.
    tm.tm_mon = fields[0] - 1;
    tm.tm_year = year - 1900;
    tm.tm_isdst = 0; // local standard time
    tm.tm_wday = 0;
    tm.tm_yday = 0;
    const std::time_t seconds = std::mktime(&tm);
    return static_cast<std::int64_t>(seconds);
}

Pkcs12Result readPkcs12(const std::vector<std::uint8_t> &bytes, const std::string &password) {
    loadProviders();
    OPENSSL_init_crypto(OPENSSL_INIT_ADD_ALL_CIPHERS | OPENSSL_INIT_ADD_ALL_DIGESTS, nullptr);
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS, nullptr);

    std::unique_ptr<PKCS12, Pkcs12Free> p12;
    // BIO_new_mem_buf takes its length as an int, so a larger size could not be passed on intact.
    if (bytes.size() > static_cast<size_t>(INT_MAX))
        return CertificateError{"CERTIFICATE_ERROR", "Couldn't embed the certificate"};
    {
        // An empty argument still gets a (empty) buffer, so it reads as not PKCS#12.
        static const char empty = 0;
        const void *data = bytes.empty() ? static_cast<const void *>(&empty) : bytes.data();
        // The BIO reads the bytes in place without copying them; d2i_PKCS12_bio builds its own
        // structure, so the BIO can go at the end of this block.
        std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(data, static_cast<int>(bytes.size())));
        if (!bio) {
            ERR_clear_error();
            return CertificateError{"CERTIFICATE_ERROR", "Couldn't read the certificate file"};
        }
        p12.reset(d2i_PKCS12_bio(bio.get(), nullptr));
    }
    if (!p12) {
        ERR_clear_error();
        return CertificateError{"CERTIFICATE_ERROR", "Couldn't embed the certificate"};
    }

    EVP_PKEY *rawKey = nullptr;
    X509 *rawCert = nullptr;
    STACK_OF(X509) *rawOthers = nullptr;
    PKCS12_parse(p12.get(), password.c_str(), &rawKey, &rawCert, &rawOthers);
    // Ownership is taken at once, so the early return below frees whatever the parse handed over.
    std::unique_ptr<X509, X509Free> cert(rawCert);
    std::unique_ptr<EVP_PKEY, PkeyFree> key(rawKey);
    std::unique_ptr<STACK_OF(X509), StackFree> others(rawOthers);
    ERR_clear_error();
    // A wrong password leaves the certificate pointer null.
    if (!cert)
        return CertificateError{"BAD_PASSWORD", "Invalid password"};

    CertificateParts parts;
    parts.subject = subjectCommonName(cert.get());
    parts.rootCertBase64 = certificatePem(cert.get());
    parts.chainCertBase64 = chainPem(cert.get(), others.get());
    parts.privateKeyCertBase64 = privateKeyPem(key.get());
    // X509_getm_notAfter returns a pointer into cert, so it is not freed here.
    parts.expirationTime = std::to_string(notAfterToEpoch(X509_getm_notAfter(cert.get())));
    ERR_clear_error();
    return parts;
}

} // namespace certstore

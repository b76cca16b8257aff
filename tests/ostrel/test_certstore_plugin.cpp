#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/ostrel/plugin/pkcs12_reader.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "tests/ostrel/scoped_time_zone.h"
#include "tests/ostrel/test_certificates.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <ctime>
#include <map>

namespace {

struct Reply {
    bool success = false;
    bool notImplemented = false;
    std::map<std::string, std::string> values;
    std::string code;
    std::string message;
};

// One "getCertificate" call through the channel the plug-in registered.
Reply getCertificate(const QByteArray &file, const std::string &password, const std::string &method = "getCertificate") {
    const engine::MethodChannel channel(engine::Engine::instance().messenger(), "Ostrel");
    const engine::EncodableValue arguments(engine::EncodableMap{
        {engine::EncodableValue("certificate"), engine::EncodableValue(file)},
        {engine::EncodableValue("password"), engine::EncodableValue(password)},
    });
    const engine::MethodReply got = channel.invokeMethodSync(method, arguments);
    Reply reply;
    reply.success = got.isSuccess();
    reply.notImplemented = got.isNotImplemented();
    reply.code = got.errorCode;
    reply.message = got.errorMessage;
    if (const auto *map = got.value.getIf<engine::EncodableMap>()) {
        for (const auto &[key, value] : *map) {
            const auto *k = key.getIf<std::string>();
            const auto *v = value.getIf<std::string>();
            if (k != nullptr && v != nullptr)
                reply.values[*k] = *v;
            else
                reply.values["<not text>"] = "";
        }
    }
    return reply;
}

const TestCertificates &certs() { return TestCertificates::instance(); }

std::string fileText(const QString &name) { return certs().bytes(name).toStdString(); }

bool keyMatchesCertificate(const std::string &keyPem, const std::string &certPem) {
    BIO *keyBio = BIO_new_mem_buf(keyPem.data(), static_cast<int>(keyPem.size()));
    BIO *certBio = BIO_new_mem_buf(certPem.data(), static_cast<int>(certPem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    X509 *cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    const bool ok = key != nullptr && cert != nullptr && X509_check_private_key(cert, key) == 1;
    EVP_PKEY_free(key);
    X509_free(cert);
    BIO_free(keyBio);
    BIO_free(certBio);
    return ok;
}

void expectPemShape(const std::string &pem, const std::string &label) {
    EXPECT_EQ(pem.rfind("-----BEGIN " + label + "-----\n", 0), 0u) << pem;
    ASSERT_FALSE(pem.empty());
    EXPECT_EQ(pem.back(), '\n');
    for (const QString &line : QString::fromStdString(pem).split('\n'))
        EXPECT_LE(line.size(), 64);
}

class CertstorePlugin : public ::testing::Test {
protected:
    void SetUp() override { CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin")); }
    void TearDown() override { engine::Engine::instance().shutdown(); }
};

} // namespace

// Every encryption real A1 files come in opens, with the whole result.
TEST_F(CertstorePlugin, OpensA1FilesInEveryEncryption) {
    for (const char *name : {"aes.pfx", "legacy.pfx", "des3.pfx"}) {
        SCOPED_TRACE(name);
        const Reply reply = getCertificate(certs().bytes(name), TestCertificates::kPassword);
        ASSERT_TRUE(reply.success) << reply.code << " " << reply.message;
        EXPECT_EQ(reply.values.size(), 5u);
        EXPECT_EQ(reply.values.at("subject"), TestCertificates::kCommonName);
        EXPECT_EQ(reply.values.at("rootCertBase64"), fileText("ee.pem"));
        EXPECT_EQ(reply.values.at("chainCertBase64"), fileText("ee.pem") + fileText("ca.pem"));
        expectPemShape(reply.values.at("rootCertBase64"), "CERTIFICATE");
        expectPemShape(reply.values.at("privateKeyCertBase64"), "PRIVATE KEY");
        EXPECT_TRUE(keyMatchesCertificate(reply.values.at("privateKeyCertBase64"), reply.values.at("rootCertBase64")));
    }
}

TEST_F(CertstorePlugin, ChainOfASingleCertificateIsTheCertificate) {
    const Reply reply = getCertificate(certs().bytes("single.pfx"), TestCertificates::kPassword);
    ASSERT_TRUE(reply.success);
    EXPECT_EQ(reply.values.at("chainCertBase64"), reply.values.at("rootCertBase64"));
}

TEST_F(CertstorePlugin, SubjectIsTheLastCommonNameInUtf8) {
    const Reply two = getCertificate(certs().bytes("twocn.pfx"), TestCertificates::kPassword);
    ASSERT_TRUE(two.success);
    EXPECT_EQ(two.values.at("subject"), "CAFÉ SÃO JOÃO");
    const Reply none = getCertificate(certs().bytes("nocn.pfx"), TestCertificates::kPassword);
    ASSERT_TRUE(none.success);
    EXPECT_EQ(none.values.at("subject"), "");
}

TEST_F(CertstorePlugin, ErrorReplies) {
    struct Case {
        const char *what;
        QByteArray bytes;
        std::string password;
        std::string code;
        std::string message;
    };
    const Case cases[] = {
        {"wrong password", certs().bytes("aes.pfx"), "errada", "BAD_PASSWORD", "Invalid password"},
        {"wrong password, legacy", certs().bytes("legacy.pfx"), "errada", "BAD_PASSWORD", "Invalid password"},
        {"empty password on a protected file", certs().bytes("aes.pfx"), "", "BAD_PASSWORD", "Invalid password"},
        {"file without a key", certs().bytes("nokey.pfx"), TestCertificates::kPassword, "BAD_PASSWORD", "Invalid password"},
        {"not PKCS#12", QByteArray("isto nao e um certificado"), TestCertificates::kPassword, "CERTIFICATE_ERROR",
         "Couldn't embed the certificate"},
        {"a PEM certificate", certs().bytes("ee.pem"), "", "CERTIFICATE_ERROR", "Couldn't embed the certificate"},
        {"no bytes", QByteArray(), "", "CERTIFICATE_ERROR", "Couldn't embed the certificate"},
        {"truncated file", certs().bytes("aes.pfx").left(200), TestCertificates::kPassword, "CERTIFICATE_ERROR",
         "Couldn't embed the certificate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Reply reply = getCertificate(c.bytes, c.password);
        EXPECT_FALSE(reply.success);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_EQ(reply.message, c.message);
    }
    EXPECT_FALSE(QFile::exists("cert_temp.pfx"));
}

TEST_F(CertstorePlugin, OnlyTheExactMethodNameIsImplemented) {
    EXPECT_TRUE(getCertificate(certs().bytes("aes.pfx"), TestCertificates::kPassword, "getcertificate").notImplemented);
    const engine::MethodChannel channel(engine::Engine::instance().messenger(), "Ostrel");
    const engine::MethodReply noMap = channel.invokeMethodSync("getCertificate", engine::EncodableValue("x"));
    EXPECT_TRUE(noMap.isError());
    EXPECT_EQ(noMap.errorCode, "INVALID_ARGUMENTS");
}

TEST_F(CertstorePlugin, EmptyPasswordFileOpensWithEmptyPassword) {
    const Reply reply = getCertificate(certs().bytes("empty.pfx"), "");
    ASSERT_TRUE(reply.success) << reply.code;
    EXPECT_EQ(reply.values.at("subject"), TestCertificates::kCommonName);
}

// The not-after fields are read as local standard time: three hours behind
// UTC the count is three hours later than the UTC instant.
TEST_F(CertstorePlugin, ExpiryIsTheNotAfterFieldsAsLocalStandardTime) {
    ScopedTimeZone tz("<-03>3");
    const Reply reply = getCertificate(certs().bytes("aes.pfx"), TestCertificates::kPassword);
    ASSERT_TRUE(reply.success);
    // "notAfter=Dec 21 18:58:18 2027 GMT"
    QString end = QString::fromUtf8(certs().openssl({"x509", "-in", "ee.pem", "-noout", "-enddate"})).trimmed();
    end = end.mid(end.indexOf('=') + 1).remove(" GMT").simplified();
    const QDateTime utc = QLocale::c().toDateTime(end, QStringLiteral("MMM d HH:mm:ss yyyy"));
    ASSERT_TRUE(utc.isValid()) << end.toStdString();
    const qint64 utcSeconds = QDateTime(utc.date(), utc.time(), QTimeZone::utc()).toSecsSinceEpoch();
    EXPECT_EQ(reply.values.at("expirationTime"), std::to_string(utcSeconds + 3 * 3600));
}

TEST_F(CertstorePlugin, ExpiryConversionOfBothTimeTypes) {
    ScopedTimeZone tz("UTC0");
    struct Case {
        const char *asn1;
        int type;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"691231235959Z", V_ASN1_UTCTIME, 3155759999},    // 2069
        {"700101000000Z", V_ASN1_UTCTIME, 0},             // 1970
        {"20501231120000Z", V_ASN1_GENERALIZEDTIME, 2556100800},
        {"19500101000000Z", V_ASN1_GENERALIZEDTIME, -631152000},
        {"99991231235959Z", V_ASN1_GENERALIZEDTIME, 253402300799},
        {"2712", V_ASN1_UTCTIME, -1},                     // too short: never read past the data
        {"27ab21120000Z", V_ASN1_UTCTIME, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asn1);
        ASN1_STRING *time = ASN1_STRING_type_new(c.type);
        ASN1_STRING_set(time, c.asn1, -1);
        EXPECT_EQ(certstore::notAfterToEpoch(time), c.expected);
        ASN1_STRING_free(time);
    }
}

#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/ostrel/src/certificate.h"
#include "platform/engine/engine.h"
#include "platform/engine/method_channel.h"
#include "tests/ostrel/scoped_time_zone.h"
#include "tests/ostrel/test_certificates.h"

#include <QDateTime>
#include <QRegularExpression>

#include <gtest/gtest.h>

using ostrel::Certificate;
using ostrel::CertificateException;

namespace {

const TestCertificates &certs() { return TestCertificates::instance(); }

class CertificateClient : public ::testing::Test {
protected:
    void SetUp() override { CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin")); }
    void TearDown() override { engine::Engine::instance().shutdown(); }
};

// The plug-in's own reply to a certificate request, as the client receives it.
engine::MethodReply pedido(const QByteArray &bytes, const QString &password) {
    const engine::MethodChannel channel(engine::Engine::instance().messenger(), "Ostrel");
    return channel.invokeMethodSync("getCertificate", engine::EncodableValue(engine::EncodableMap{
                                                          {engine::EncodableValue("certificate"), engine::EncodableValue(bytes)},
                                                          {engine::EncodableValue("password"), engine::EncodableValue(password)},
                                                      }));
}

Certificate withPems(std::optional<QString> root, std::optional<QString> key) {
    return Certificate({}, {}, std::nullopt, std::move(root), std::nullopt, std::move(key), std::nullopt);
}

} // namespace

TEST_F(CertificateClient, LoadsTheCertificateThroughThePlugin) {
    ScopedTimeZone tz("<-03>3");
    const QByteArray file = certs().bytes("legacy.pfx");
    const Certificate certificate = Certificate::load(file, TestCertificates::kPassword);

    EXPECT_EQ(certificate.certificadoDigitalArquivo(), file);
    EXPECT_EQ(certificate.password(), TestCertificates::kPassword);
    EXPECT_EQ(certificate.subject(), QString(TestCertificates::kCommonName));
    const QString eePem = QString::fromUtf8(certs().bytes("ee.pem"));
    EXPECT_EQ(certificate.rootCertBase64(), eePem);
    EXPECT_EQ(certificate.chainCertBase64(), eePem + QString::fromUtf8(certs().bytes("ca.pem")));
    ASSERT_TRUE(certificate.privateKeyCertBase64());
    EXPECT_TRUE(certificate.privateKeyCertBase64()->startsWith("-----BEGIN PRIVATE KEY-----\n"));

    // The boundaries go, the line feeds stay: a line feed first, two at the end.
    const QString clean = *certificate.rootCertBase64Clean();
    EXPECT_FALSE(clean.contains("CERTIFICATE"));
    EXPECT_TRUE(clean.startsWith('\n'));
    EXPECT_TRUE(clean.endsWith("\n\n"));
    EXPECT_EQ(QString(clean).remove('\n'), QString(eePem).remove(QRegularExpression("-----[A-Z ]+-----")).remove('\n'));
    EXPECT_FALSE(certificate.privateKeyCertBase64Clean()->contains("PRIVATE KEY"));

    // Plug-in and client together give back the digits written in the certificate.
    QString end = QString::fromUtf8(certs().openssl({"x509", "-in", "ee.pem", "-noout", "-enddate"})).trimmed();
    end = end.mid(end.indexOf('=') + 1).remove(" GMT").simplified();
    const QDateTime written = QLocale::c().toDateTime(end, QStringLiteral("MMM d HH:mm:ss yyyy"));
    EXPECT_EQ(certificate.expirationTime(), written.toString("yyyy-MM-ddTHH:mm:ss.000"));
}

TEST_F(CertificateClient, PluginErrorsBecomePortugueseMessages) {
    struct Case {
        const char *what;
        QByteArray bytes;
        QString password;
        const char *code;
        QString message;
    };
    const Case cases[] = {
        {"wrong password", certs().bytes("aes.pfx"), "errada", "BAD_PASSWORD", "Senha inválida"},
        {"file without a key", certs().bytes("nokey.pfx"), TestCertificates::kPassword, "BAD_PASSWORD", "Senha inválida"},
        {"not PKCS#12", QByteArray("abc"), TestCertificates::kPassword, "CERTIFICATE_ERROR",
         "Erro ao ler o certificado: Couldn't embed the certificate"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const engine::MethodReply reply = pedido(c.bytes, c.password);
        ASSERT_TRUE(reply.isError());
        EXPECT_EQ(reply.errorCode, c.code);
        try {
            Certificate::load(c.bytes, c.password);
            ADD_FAILURE() << "no exception";
        } catch (const CertificateException &e) {
            EXPECT_EQ(e.message(), c.message);
        }
    }
}

TEST(CertificateException, OnPlatformByCode) {
    EXPECT_EQ(CertificateException::onPlatform("BAD_PASSWORD", "Invalid password").message(), "Senha inválida");
    EXPECT_EQ(CertificateException::onPlatform("CERTIFICATE_ERROR", "Couldn't read the certificate file").message(),
              "Erro ao ler o certificado: Couldn't read the certificate file");
    EXPECT_EQ(CertificateException::onPlatform("OTHER", "Mensagem qualquer").message(), "Mensagem qualquer");
}

TEST(CertificateClientWithoutPlugin, MissingPluginIsNotACertificateError) {
    engine::Engine::instance().shutdown();
    try {
        Certificate::load(QByteArray("x"), "y");
        ADD_FAILURE() << "no exception";
    } catch (const CertificateException &) {
        ADD_FAILURE() << "a missing plug-in must not read as a bad certificate";
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O leitor de certificados digitais não está disponível."));
    }
    // Nobody answers the channel: the reply says so, it is no error of a certificate.
    const engine::MethodReply reply = pedido(QByteArray("x"), "y");
    EXPECT_TRUE(reply.isNotImplemented());
    EXPECT_FALSE(reply.isError());
}

TEST(Certificate, ExpiryFromThePlatformAsLocalDateTime) {
    ScopedTimeZone tz("<-03>3");
    EXPECT_EQ(Certificate::convertDateTimeFromPlatformResult(std::nullopt), std::nullopt);
    EXPECT_EQ(Certificate::convertDateTimeFromPlatformResult(QString()), std::nullopt);
    EXPECT_EQ(Certificate::convertDateTimeFromPlatformResult(QString("0")), QString("1969-12-31T21:00:00.000"));
    EXPECT_EQ(Certificate::convertDateTimeFromPlatformResult(QString("1830000000")), QString("2027-12-28T10:20:00.000"));
    EXPECT_EQ(Certificate::convertDateTimeFromPlatformResult(QString("-1")), QString("1969-12-31T20:59:59.000"));
}

TEST(Certificate, CleanPemValues) {
    const Certificate oneLine = withPems(QString("-----BEGIN CERTIFICATE-----\nQUJD\n-----END CERTIFICATE-----\n"),
                                         QString("-----BEGIN PRIVATE KEY-----\nS0VZ\n-----END PRIVATE KEY-----\n"));
    EXPECT_EQ(oneLine.rootCertBase64Clean(), QString("\nQUJD\n\n"));
    EXPECT_EQ(oneLine.privateKeyCertBase64Clean(), QString("\nS0VZ\n\n"));
    const Certificate none = withPems(std::nullopt, std::nullopt);
    EXPECT_EQ(none.rootCertBase64Clean(), std::nullopt);
    EXPECT_EQ(none.privateKeyCertBase64Clean(), std::nullopt);
}

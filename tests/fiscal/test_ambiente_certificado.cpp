// The fiscal environment opens the company's certificate through the
// certificate plug-in once and serves the next notes from what it opened:
// another file or another password is opened again, and a wrong password
// fails even right after the right one.
#include "app/modules/nota_fiscal/services/nota_fiscal_ambiente.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "platform/engine/engine.h"
#include "tests/ostrel/test_certificates.h"

#include <gtest/gtest.h>

TEST(AmbienteFiscal, CertificateOpenedAgainWhenItsFileOrPasswordChanges) {
    CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
    const TestCertificates &certs = TestCertificates::instance();
    const QString senha = QString::fromLatin1(TestCertificates::kPassword);
    const NotaFiscalAmbiente ambiente({});
    const QByteArray aes = certs.bytes("aes.pfx"), dois = certs.bytes("twocn.pfx");
    EXPECT_EQ(ambiente.abrirCertificado(aes, senha).subject(), QString::fromLatin1(TestCertificates::kCommonName));
    EXPECT_EQ(ambiente.abrirCertificado(aes, senha).certificadoDigitalArquivo(), aes);
    EXPECT_EQ(ambiente.abrirCertificado(dois, senha).subject(), QStringLiteral("CAFÉ SÃO JOÃO"));
    EXPECT_THROW(ambiente.abrirCertificado(dois, QStringLiteral("errada")), ostrel::CertificateException);
    EXPECT_EQ(ambiente.abrirCertificado(aes, senha).subject(), QString::fromLatin1(TestCertificates::kCommonName));
    engine::Engine::instance().shutdown();
}

// The notes signed by the real signer: the verifier accepts the signature,
// the batch still passes the official schemas and reads back unchanged.
#include "libs/glavin/src/signature_helper.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "platform/engine/engine.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/support/esquemas_nfe.h"
#include "tests/tessaly/nfe_samples.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// How the sale service hands the certificate's signer to a note.
class CertificateSigner : public NFeSigner {
public:
    explicit CertificateSigner(glavin::SignatureHelper helper) : helper_(std::move(helper)) {}
    xml::Node sign(xmlNode *nfe) const override {
        // The helper returns a separate document held by this local pointer, so the signed root is
        // deep-copied out before the pointer goes out of scope.
        const glavin::XmlDocPtr doc = helper_.sign(nfe);
        return xml::Node(xmlDocCopyNode(xmlDocGetRootElement(doc.get()), nullptr, 1));
    }

private:
    glavin::SignatureHelper helper_;
};

int run(const QString &program, const QStringList &arguments, QString *log) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    *log = QString::fromUtf8(p.readAllStandardError());
    // A crashed tool has no meaningful exit code; -1 keeps it apart from the 0 that the tests take
    // for success.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace

TEST(Assinatura, SignedNfceVerifiesValidatesAndReadsBack) {
    CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
    const TestCertificates &certs = TestCertificates::instance();
    // Loaded after the plugin is registered and before the engine shuts down. The signing in the
    // loop comes later and works with the certificate already in hand.
    const ostrel::Certificate certificate = ostrel::Certificate::load(certs.bytes("aes.pfx"), TestCertificates::kPassword);
    engine::Engine::instance().shutdown();

    for (const QString &tpEmis : {QStringLiteral("1"), QStringLiteral("9")}) {
        EnviNFe envi;
        envi.versao = QStringLiteral("4.00");
        envi.idLote = QStringLiteral("123");
        envi.indSinc = QStringLiteral("1");
        envi.nfe.emplace_back(samples::infNfce(3, tpEmis), samples::supl(),
                              std::make_shared<CertificateSigner>(glavin::SignatureHelper(QStringLiteral("infNFe"), certificate, true)));
        // Built once: the same bytes are written to disk, checked by both tools, parsed, and
        // compared at the end.
        const QByteArray text = xml::toBytes(envi.build().get());
        const QString file = certs.path(QStringLiteral("envi.xml"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        // Closing flushes the file before the other processes open it.
        out.close();

        QString log;
        // Without a DTD, xmlsec1 has to be told that Id on infNFe is an identifier, or it can't
        // resolve the "#..." reference of the signature.
        EXPECT_EQ(run(QStringLiteral("xmlsec1"), {"--verify", "--trusted-pem", certs.path("ca.pem"), "--id-attr:Id", "infNFe", file}, &log), 0)
            << log.toStdString();
        ASSERT_TRUE(faltaEsquemasNFe().isEmpty()) << faltaEsquemasNFe().toStdString();
        EXPECT_EQ(run(QStringLiteral("xmllint"), {"--noout", "--nonet", "--schema", pastaEsquemasNFe() + "/enviNFe_v4.00.xsd", file}, &log), 0)
            << log.toStdString();

        // The QR code of a contingency note carries the digest the signer computed.
        xml::Document doc = xml::parse(text);
        const QString digest = xml::textContent(xml::findDescendant(xml::root(doc), "DigestValue"));
        // The code holds the hex of the digest's Base64 characters, not of its raw bytes, so a
        // digest starting with "A" begins with 41. For type 1 the search must come up empty.
        EXPECT_EQ(envi.nfe[0].infNFeSupl->qrCode().contains(QString::fromLatin1(digest.toLatin1().toHex().toUpper())), tpEmis == u"9");

        EXPECT_EQ(xml::toBytes(EnviNFe::parse(xml::root(doc)).build().get()), text);
    }
}

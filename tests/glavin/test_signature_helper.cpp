/*
 * Signs XML notes with a test certificate and lets outside tools judge the result: xmlsec1 for the
 * signature, xmllint for the schema. The suite shares one certificate, and its tests parse a
 * source, pass the root to SignatureHelper::sign and examine the text of the returned document.
 * sign also puts the Signature into the tree it was given, so tests look at that tree too, or
 * check that a refused signing left it as it was. Each verification overwrites the same file in
 * the certificate directory, so two can't run there at once. The last tests check the canonical
 * and the compact form alone, without a certificate.
 */
#include "libs/glavin/src/c14n.h"
#include "libs/glavin/src/compact_xml.h"
#include "libs/glavin/src/signature.h"
#include "libs/glavin/src/signature_helper.h"
#include "libs/glavin/src/xml_doc.h"
#include "libs/ostrel/plugin/certstore_plugin.h"
#include "libs/ostrel/src/certificate.h"
#include "platform/engine/engine.h"
#include "tests/ostrel/test_certificates.h"
#include "tests/support/esquemas_nfe.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using glavin::SignatureHelper;

namespace {

const TestCertificates &certs() { return TestCertificates::instance(); }

// Holds what compacting and canonicalising must cope with: line breaks between tags, a line break
// and runs of spaces inside texts, escaped characters, a quote in an attribute and an empty
// element.
constexpr const char *kNote =
    "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n"
    "  <infNFe versao=\"4.00\" Id=\"NFe35261212345678000195650010000000011000000019\">\n"
    "    <ide><cUF>35</cUF><natOp>VENDA  DE\n        MERCADORIA</natOp><mod>65</mod></ide>\n"
    "    <emit><CNPJ>12345678000195</CNPJ><xNome>EMPRESA TESTE &amp; FILHOS LTDA</xNome></emit>\n"
    "    <det nItem=\"1\"><prod><xProd>CERVEJA 350ML &gt; 5 UN</xProd><cEAN>SEM GTIN</cEAN></prod></det>\n"
    "    <infAdic><infCpl>  Obrigado   pela preferência </infCpl><obsCont xCampo=\"a&quot;b\"/></infAdic>\n"
    "  </infNFe>\n"
    "</NFe>\n";

// The note inside a batch that declares further namespaces and xml:lang: the
// verifier sees everything in scope, on the note and on the SignedInfo.
constexpr const char *kWrappedNote =
    "<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xml:lang=\"pt-BR\" versao=\"4.00\"><idLote>1</idLote><indSinc>1</indSinc>"
    "<NFe><infNFe Id=\"NFe1\" versao=\"4.00\"><ide><cUF>35</cUF></ide>"
    "<total><vNF>10.00</vNF></total></infNFe></NFe></enviNFe>";

class Signing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The certificate store plugin is registered before the certificate is loaded. Once it is
        // loaded the engine is shut down, so the signing tests run on the loaded object alone.
        CertstorePluginRegisterWithRegistrar(ZantrelEngineGetPluginRegistrar("CertstorePlugin"));
        certificate_ = new ostrel::Certificate(
            ostrel::Certificate::load(certs().bytes("aes.pfx"), TestCertificates::kPassword));
        engine::Engine::instance().shutdown();
    }
    // The suite owns the certificate: one load serves all its tests, and no test may keep a
    // reference beyond this point.
    static void TearDownTestSuite() { delete certificate_; }

    static const ostrel::Certificate &certificate() { return *certificate_; }

    // xmlsec1 checks the signature and the certificate against the test CA.
    static bool verifies(const std::string &xml, const QString &idNode, QString *log = nullptr) {
        const QString file = certs().path("signed.xml");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(xml.data(), static_cast<qint64>(xml.size()));
        out.close();
        // With the test CA as trusted root, xmlsec1 checks the certificate inside the signature as
        // well as the digest and the signature value.
        QStringList arguments = {"--verify", "--trusted-pem", certs().path("ca.pem")};
        // Without a DTD, xmlsec1 doesn't know that Id is an identifier. It must be told on which
        // element, or a Reference such as "#NFe1" can't be resolved. An empty idNode is for
        // signatures that refer to no Id.
        if (!idNode.isEmpty())
            arguments << "--id-attr:Id" << idNode;
        arguments << file;
        QProcess process;
        process.start("xmlsec1", arguments);
        process.waitForFinished(30000);
        if (log != nullptr)
            *log = QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    static std::string text(xmlDoc *doc) { return glavin::writeXml(xmlDocGetRootElement(doc)); }

    static ostrel::Certificate *certificate_;
};

ostrel::Certificate *Signing::certificate_ = nullptr;

xmlNode *root(const glavin::XmlDocPtr &doc) { return xmlDocGetRootElement(doc.get()); }


// Returns what stands between the first open and the next close after it, or an empty string when
// either is missing.
QString between(const std::string &xml, const QString &open, const QString &close) {
    const QString s = QString::fromStdString(xml);
    const int start = s.indexOf(open);
    const int end = s.indexOf(close, start);
    if (start < 0 || end < 0)
        return {};
    return s.mid(start + open.size(), end - start - open.size());
}

} // namespace

TEST_F(Signing, SignedNoteVerifiesWithAnIndependentVerifier) {
    // The same steps on a bare note and on one nested in a batch, where the namespaces and
    // xml:lang of the outer element are in scope and enter the canonical form.
    for (const char *source : {kNote, kWrappedNote}) {
        SCOPED_TRACE(source);
        glavin::XmlDocPtr doc = glavin::parseXml(source);
        const SignatureHelper signer("infNFe", certificate(), true);
        glavin::XmlDocPtr signedDoc = signer.sign(root(doc));
        const std::string xml = text(signedDoc.get());

        QString log;
        EXPECT_TRUE(verifies(xml, "infNFe", &log)) << log.toStdString() << "\n" << xml;
        // One character of the signed text changed: the digest no longer matches.
        std::string tampered = xml;
        const size_t at = tampered.find("<cUF>35<");
        ASSERT_NE(at, std::string::npos);
        // Offset 6 in "<cUF>35<" is the 5, so 35 becomes 36 and the XML stays well formed: a
        // failure then comes from the digest and not from parsing.
        tampered[at + 6] = '6';
        EXPECT_FALSE(verifies(tampered, "infNFe"));
    }
}

TEST_F(Signing, SignatureLayoutAndCompactDocument) {
    glavin::XmlDocPtr doc = glavin::parseXml(kNote);
    const SignatureHelper signer("infNFe", certificate(), true);
    glavin::XmlDocPtr signedDoc = signer.sign(root(doc));
    const std::string xml = text(signedDoc.get());

    // One line, nothing between tags, texts trimmed and their runs of spaces joined.
    EXPECT_EQ(xml.find('\n'), std::string::npos);
    // The ">" inside xProd is written as &gt;, so these two searches meet only the ends and starts
    // of tags.
    EXPECT_EQ(xml.find("> "), std::string::npos);
    EXPECT_EQ(xml.find(" <"), std::string::npos);
    EXPECT_NE(xml.find("<natOp>VENDA DE MERCADORIA</natOp>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<infCpl>Obrigado pela preferência</infCpl>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<obsCont xCampo=\"a&quot;b\"/>"), std::string::npos) << xml; // stays self-closing

    // The Signature follows infNFe as the last child of NFe.
    const xmlNode *nfe = root(signedDoc);
    const xmlNode *last = xmlGetLastChild(const_cast<xmlNode *>(nfe));
    ASSERT_NE(last, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char *>(last->name), "Signature");
    EXPECT_STREQ(reinterpret_cast<const char *>(last->ns->href), "http://www.w3.org/2000/09/xmldsig#");
    // The Reference is "#" followed by the Id of infNFe, which ties the signature to that element.
    EXPECT_NE(xml.find("<Reference URI=\"#NFe35261212345678000195650010000000011000000019\">"), std::string::npos);
    // Names inclusive Canonical XML 1.0. The verifier canonicalises by this name, so it has to
    // agree with what was actually digested.
    EXPECT_NE(xml.find("<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"),
              std::string::npos);

    // The certificate as one Base64 line: no spaces, no line breaks.
    const QString x509 = between(xml, "<X509Certificate>", "</X509Certificate>");
    // A PEM file is the Base64 of the certificate between two marker lines. Removing the markers
    // and line breaks leaves the one line the element must hold.
    const QString expected = QString::fromUtf8(certs().bytes("ee.pem"))
                                 .remove(QRegularExpression("-----[A-Z ]+-----"))
                                 .remove('\n');
    EXPECT_EQ(x509, expected);
    for (const char *tag : {"DigestValue", "SignatureValue"}) {
        const QString value = between(xml, QString("<%1>").arg(tag), QString("</%1>").arg(tag));
        // Only Base64 characters and at most two "=" at the end; a space or a line break inside
        // the value would fail the match.
        EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9+/]+={0,2}$").match(value).hasMatch()) << tag;
    }

    // The given tree got the Signature too.
    const xmlNode *givenLast = xmlGetLastChild(root(doc));
    EXPECT_STREQ(reinterpret_cast<const char *>(givenLast->name), "Signature");

    // The Signature element alone is valid for the national schema's XML-DSig part.
    const QString sigFile = certs().path("signature.xml");
    QFile out(sigFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(glavin::writeXml(last).c_str());
    out.close();
    // Stops here when schema files are lacking, so that this isn't mistaken for an invalid
    // Signature.
    ASSERT_TRUE(faltaEsquemasNFe().isEmpty()) << faltaEsquemasNFe().toStdString();
    QProcess lint;
    lint.start("xmllint", {"--noout", "--schema", pastaEsquemasNFe() + "/xmldsig-core-schema_v1.01.xsd",
                           sigFile});
    lint.waitForFinished(30000);
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

// Records build their elements outside any document; signing such a tree works the same.
TEST_F(Signing, ElementOutsideAnyDocument) {
    glavin::XmlDocPtr parsed = glavin::parseXml(kNote);
    // A deep copy with no owning document. No XmlDocPtr frees it, so the test must do it with
    // xmlFreeNode.
    xmlNode *loose = xmlDocCopyNode(root(parsed), nullptr, 1);
    glavin::XmlDocPtr signedDoc = SignatureHelper("infNFe", certificate(), true).sign(loose);
    EXPECT_STREQ(reinterpret_cast<const char *>(xmlGetLastChild(loose)->name), "Signature");
    // Freed before the verification: the returned document has to stand on its own, without nodes
    // borrowed from the given tree.
    xmlFreeNode(loose);
    QString log;
    EXPECT_TRUE(verifies(text(signedDoc.get()), "infNFe", &log)) << log.toStdString();
}

// A kept Signature written back in place of a new one still verifies.
TEST_F(Signing, StoredSignatureWrittenBackStillVerifies) {
    glavin::XmlDocPtr doc = glavin::parseXml(kNote);
    glavin::XmlDocPtr signedDoc = SignatureHelper("infNFe", certificate(), true).sign(root(doc));
    xmlNode *nfe = root(signedDoc);
    xmlNode *original = xmlGetLastChild(nfe);
    const std::string originalText = glavin::writeXml(original);

    const glavin::Signature kept = glavin::Signature::parse(nfe);
    // build makes the element for this parent but doesn't attach it; the text is compared first,
    // and only then does it take the old one's place.
    xmlNode *rebuilt = kept.build(nfe);
    EXPECT_EQ(glavin::writeXml(rebuilt), originalText);
    xmlReplaceNode(original, rebuilt);
    // xmlReplaceNode only unlinks the old node. It belongs to no tree after that and would leak
    // without this call.
    xmlFreeNode(original);
    QString log;
    EXPECT_TRUE(verifies(text(signedDoc.get()), "infNFe", &log)) << log.toStdString();
}

TEST_F(Signing, ElementSignedItselfWithoutId) {
    glavin::XmlDocPtr doc = glavin::parseXml("<menuFiscal><versao>01.00</versao><item>  A  </item></menuFiscal>");
    const SignatureHelper signer("menuFiscal", certificate(), false);
    glavin::XmlDocPtr signedDoc = signer.sign(root(doc));
    const std::string xml = text(signedDoc.get());
    // Without a required Id the Reference has no URI attribute: the signature covers the root
    // element itself, and verifies is called below without an Id node.
    EXPECT_NE(xml.find("<Reference><Transforms>"), std::string::npos) << xml;
    const xmlNode *last = xmlGetLastChild(root(signedDoc));
    EXPECT_STREQ(reinterpret_cast<const char *>(last->name), "Signature");
    QString log;
    EXPECT_TRUE(verifies(xml, {}, &log)) << log.toStdString() << "\n" << xml;
}

TEST_F(Signing, RefusalsLeaveTheTreeUnchanged) {
    struct Case {
        const char *what;
        const char *xml;
        const char *tag;
        bool requireId;
        QString message;
    };
    const Case cases[] = {
        {"no element", kNote, "infEvento", true, "Elemento raiz \"infEvento\" não foi encontrado"},
        {"no Id", "<evento xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infEvento><tpAmb>2</tpAmb></infEvento></evento>",
         "infEvento", true, "O atributo \"Id\" não foi encontrado."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        glavin::XmlDocPtr doc = glavin::parseXml(c.xml);
        // The text before the call is compared after the refusal: neither a Signature nor the
        // compacting may have reached the given tree.
        const std::string before = text(doc.get());
        try {
            SignatureHelper(c.tag, certificate(), c.requireId).sign(root(doc));
            ADD_FAILURE() << "no exception";
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), c.message);
        }
        EXPECT_EQ(text(doc.get()), before);
    }
}

TEST_F(Signing, CertificateWithoutUsableKeyPlacesNoSignature) {
    // Carries the real certificates but empty key data. The element and its Id are in order here,
    // so the refusal comes from the key, and no half-made Signature may stay behind.
    const ostrel::Certificate noKey(QByteArray(), QString(), QString("X"), certificate().rootCertBase64(),
                                    certificate().chainCertBase64(), std::nullopt, std::nullopt);
    glavin::XmlDocPtr doc = glavin::parseXml(kNote);
    const std::string before = text(doc.get());
    EXPECT_THROW(SignatureHelper("infNFe", noKey, true).sign(root(doc)), AppException);
    EXPECT_EQ(text(doc.get()), before);
}

// Real Canonical XML 1.0: inherited namespaces on the element, namespace
// declarations first, attributes by name, empty elements as start-end pairs,
// ">" escaped in text.
TEST(C14N, CanonicalFormOfTheReferencedElement) {
    glavin::XmlDocPtr doc = glavin::parseXml(
        "<NFe xmlns=\"urn:nfe\" xmlns:p=\"urn:p\"><infNFe b=\"2\" a=\"1\" Id=\"x\" xmlns=\"urn:nfe\">"
        "<vazio/><t>1 &gt; 0 &amp; 2 &lt; 3</t><!-- nota --><p:q/></infNFe></NFe>");
    // Id comes before a and b because names sort by character code, capitals first. The comment is
    // dropped, and the p namespace declared on NFe appears on infNFe because the output has to be
    // complete without its parent.
    EXPECT_EQ(glavin::C14N::canonalize(root(doc), "infNFe"),
              "<infNFe xmlns=\"urn:nfe\" xmlns:p=\"urn:p\" Id=\"x\" a=\"1\" b=\"2\">"
              "<vazio></vazio><t>1 &gt; 0 &amp; 2 &lt; 3</t><p:q></p:q></infNFe>");
    try {
        // A missing element gives the same message here as through SignatureHelper.
        glavin::C14N::canonalize(root(doc), "infEvento");
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), "Elemento raiz \"infEvento\" não foi encontrado");
    }
}

TEST(CompactXml, OneLineWithTrimmedTexts) {
    // Wider than ASCII blanks: the no-break space at the start of d is trimmed and the em space
    // inside becomes one plain space. The CDATA section turns into ordinary escaped text, and c
    // stays self-closing.
    glavin::XmlDocPtr doc = glavin::parseXml(
        "<a>\n  <b>  x \t\r\n y  </b>\n  <c/>\n  <d>\u00a0não\u2003é </d><e><![CDATA[ 1 < 2 ]]></e>\n</a>");
    EXPECT_EQ(glavin::compactXml(root(doc)), "<a><b>x y</b><c/><d>não é</d><e>1 &lt; 2</e></a>");
}

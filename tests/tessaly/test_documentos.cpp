/*
 * Tests whole documents: sample notes are built, signed with the fake signer, written as text and
 * validated with xmllint against the official schemas. Further tests recompute the QR code from
 * its parts, and parse text and write it again to show that nothing changes, both for the samples
 * and for notes from fixture files. The last ones feed the parser input it has to refuse, and
 * input whose encoding it has to work out. The helpers at the top carry this path from note to
 * batch, text and schema result.
 */
#include "app/shared/exceptions/app_exception.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "tests/support/esquemas_nfe.h"
#include "tests/tessaly/nfe_samples.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// Passed to supl explicitly, so the tests can recompute the QR hash and check that the CSC itself
// stays out of the XML.
const QString kCsc = QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123");

// xmllint against an official schema; returns its complaints (empty when valid).
QString schemaErrors(const QString &xmlText, const QString &schema) {
    // Missing schemas are returned as if they were a validation error, so a test fails with the
    // reason instead of passing unchecked.
    if (const QString falta = faltaEsquemasNFe(); !falta.isEmpty()) return falta;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.xml"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(xmlText.toUtf8());
    // Closed, and so flushed, before xmllint opens it. The directory and the file go away with dir
    // on return.
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                                        pastaEsquemasNFe() + QLatin1Char('/') + schema, path});
    p.waitForFinished(60000);
    if (p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardError());
}

EnviNFe lote(NFe nfe) {
    EnviNFe envi;
    envi.versao = QStringLiteral("4.00");
    // The number has to be read before the note is moved into the batch below. It makes idLote 123
    // for the NFC-e sample and 4567 for the model 55 one.
    envi.idLote = nfe.infNFe->ide->nNF;
    envi.indSinc = QStringLiteral("1");
    envi.nfe.push_back(std::move(nfe));
    return envi;
}

NFe nfce(const QString &tpEmis = QStringLiteral("1")) {
    // Three items, so that each kind of barcode in the sample occurs once.
    return NFe(samples::infNfce(3, tpEmis), samples::supl(kCsc), std::make_shared<samples::FakeSigner>());
}

QString reread(const QString &text) {
    xml::Document doc = xml::parse(text.toUtf8());
    return samples::text(EnviNFe::parse(xml::root(doc)));
}

QString compact(QString text) {
    // Matches whitespace that fills the whole gap between two tags. Indentation disappears and
    // spaces inside a text stay, but an element holding nothing but whitespace ends up empty.
    static const QRegularExpression between(QStringLiteral(">\\s+<"));
    return text.replace(between, QStringLiteral("><")).trimmed();
}

QString fixture(const char *name) {
    QFile f(QStringLiteral(TESSALY_FIXTURES_DIR "/") + QString::fromLatin1(name));
    f.open(QIODevice::ReadOnly);
    // A fixture that can't be opened comes back as empty text, which the calling test asserts
    // against.
    return QString::fromUtf8(f.readAll());
}

// Where two texts part, for a readable failure.
std::string firstDifference(const QString &a, const QString &b) {
    // Ends as the index of the first differing character, or as the shorter length when one text
    // is the beginning of the other.
    int i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // Shows up to 60 characters before the difference and 100 from it onwards. With i = 10 the
    // start would be -50; mid then begins at 0 and returns the first 110 characters. The first arg
    // call uses up %1, so the pair fills %2 and %3.
    return QStringLiteral("at %1:\n  got      %2\n  expected %3").arg(i).arg(a.mid(i - 60, 160), b.mid(i - 60, 160)).toStdString();
}

QString sha1Hex(const QString &text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

}  // namespace

TEST(Documentos, NfceValidatesAgainstTheOfficialSchemas) {
    const QString text = samples::text(lote(nfce()));
    EXPECT_FALSE(text.contains(u'\n'));
    EXPECT_TRUE(text.startsWith(QStringLiteral("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                               "<idLote>123</idLote><indSinc>1</indSinc><NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                               "<infNFe versao=\"4.00\" Id=\"NFe")))
        << text.left(200).toStdString();
    EXPECT_EQ(schemaErrors(text, QStringLiteral("enviNFe_v4.00.xsd")), QString());

    // Items: a real GTIN, none and a scale label (written as SEM GTIN); the e-mails keep "@".
    EXPECT_TRUE(text.contains(QStringLiteral("<cEAN>7891000100103</cEAN>")));
    // Three items: the second has no code and the third a scale label, so two of them lack a GTIN.
    // cEANTrib has a tag of its own and isn't counted here.
    EXPECT_EQ(text.count(QStringLiteral("<cEAN>SEM GTIN</cEAN>")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("<email>cliente.final@exemplo.com.br</email>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<email>fiscal@exemplo.com.br</email>")));
    // NFe holds infNFe, infNFeSupl, Signature in this order.
    const int inf = text.indexOf(QStringLiteral("</infNFe>")), supl = text.indexOf(QStringLiteral("<infNFeSupl>")),
              sig = text.indexOf(QStringLiteral("<Signature "));
    EXPECT_TRUE(inf < supl && supl < sig);
    // The CSC goes into the hash of the QR code and must not appear in the document.
    EXPECT_FALSE(text.contains(kCsc));
}

TEST(Documentos, NfeValidatesAgainstTheOfficialSchemas) {
    // A model 55 note gets no supplement, hence the nullopt and the check below that infNFeSupl is
    // absent.
    NFe nfe(samples::infNfe(), std::nullopt, std::make_shared<samples::FakeSigner>());
    const QString text = samples::text(nfe);
    EXPECT_EQ(schemaErrors(text, QStringLiteral("nfe_v4.00.xsd")), QString());
    // The sample sets this text with accents; the expected one has lost them.
    EXPECT_TRUE(text.contains(QStringLiteral("<natOp>Lancamento efetuado em decorrencia de emissao de NFC-e</natOp>")));
    EXPECT_TRUE(text.contains(QStringLiteral("</xJust>")) == false);
    EXPECT_TRUE(text.contains(QStringLiteral("<NFref><refNFe>35150300822602000124550010009923461099234656</refNFe></NFref></ide>")));
    EXPECT_TRUE(text.contains(QStringLiteral("</infNFe><Signature ")));
    EXPECT_FALSE(text.contains(QStringLiteral("infNFeSupl")));
    EXPECT_NE(nfe.signature(), nullptr);
}

TEST(Documentos, QrCodeOnlineAndContingency) {
    for (const QString &tpEmis : {QStringLiteral("1"), QStringLiteral("9")}) {
        NFe nfe = nfce(tpEmis);
        const QString text = samples::text(nfe);
        EXPECT_EQ(schemaErrors(text, QStringLiteral("nfe_v4.00.xsd")), QString()) << tpEmis.toStdString();

        const QString chave = nfe.infNFe->chaveAcesso();
        QString params = chave + QStringLiteral("|2|2");
        if (tpEmis == u"9") {
            xml::Document doc = xml::parse(text.toUtf8());
            const QString digest = xml::textContent(xml::findDescendant(xml::root(doc), "DigestValue"));
            // Contingency adds the day of emission, the note value of 3 x 9.00 = 27.00 and the
            // digest. The digest's 28 Base64 characters are themselves written as 56 hex digits.
            params += QStringLiteral("|31|27.00|") + QString::fromLatin1(digest.toLatin1().toHex().toUpper());
        }
        params += QStringLiteral("|2");
        // The hash covers the parameters with the CSC appended directly, without a "|" between
        // them. In the address itself the hash takes the place of the CSC.
        const QString expected = QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode?p=") + params + u'|' + sha1Hex(params + kCsc);
        EXPECT_EQ(nfe.infNFeSupl->qrCode(), expected);
        EXPECT_TRUE(text.contains(QStringLiteral("<qrCode><![CDATA[") + expected + QStringLiteral("]]></qrCode>")));
        // Online the bars come from 2 + 1 + 1 = 4; the three contingency fields bring them to 7.
        EXPECT_EQ(expected.count(u'|'), tpEmis == u"9" ? 7 : 4);

        // Another CSC changes only the hash.
        NFe outra(samples::infNfce(3, tpEmis), samples::supl(QStringLiteral("OUTRO-CSC")), std::make_shared<samples::FakeSigner>());
        // The text is dropped. The call is there so that the code is read after the note has been
        // written, as for the first note: in contingency the code contains the signer's digest.
        samples::text(outra);
        // Compares all fields but the last, which is the hash.
        EXPECT_EQ(outra.infNFeSupl->qrCode().section(u'|', 0, -2), expected.section(u'|', 0, -2));
        EXPECT_NE(outra.infNFeSupl->qrCode(), expected);
    }
}

TEST(Documentos, ReadBackWritesTheSameText) {
    const QString nfceText = samples::text(lote(nfce()));
    // Comparing inside EXPECT_TRUE keeps two complete documents out of the failure message;
    // firstDifference prints just the part around the change.
    EXPECT_TRUE(reread(nfceText) == nfceText) << firstDifference(reread(nfceText), nfceText);
    const QString contingencia = samples::text(lote(nfce(QStringLiteral("9"))));
    EXPECT_EQ(reread(contingencia), contingencia);
    const QString nfeText = samples::text(lote(NFe(samples::infNfe(), std::nullopt, std::make_shared<samples::FakeSigner>())));
    EXPECT_EQ(reread(nfeText), nfeText);
    // Unsigned, as a pending note is stored before it is signed.
    const QString unsignedText = samples::text(lote(NFe(samples::infNfce(2))));
    EXPECT_EQ(reread(unsignedText), unsignedText);

    // A parsed QR code is kept whatever the current settings are.
    xml::Document doc = xml::parse(nfceText.toUtf8());
    EnviNFe parsed = EnviNFe::parse(xml::root(doc));
    EXPECT_EQ(parsed.nfe[0].infNFeSupl->urlQrCode, QStringLiteral("https://www.fazenda.pr.gov.br/nfce/qrcode"));
    const QString qr = parsed.nfe[0].infNFeSupl->qrCode();
    // The environment is part of the QR parameters, so a code computed afresh would now differ.
    // The text written below must still contain the one that was read.
    parsed.nfe[0].infNFe->ide->tpAmb = QStringLiteral("1");
    EXPECT_TRUE(nfceText.contains(qr));
    EXPECT_TRUE(samples::text(parsed).contains(QStringLiteral("<![CDATA[") + qr + QStringLiteral("]]>")));
}

TEST(Documentos, NotesWrittenByOtherSystems) {
    for (const char *name : {"nfe_fornecedor.xml", "nfce_outro_sistema.xml"}) {
        const QString original = fixture(name);
        ASSERT_FALSE(original.isEmpty()) << name;
        // The fixture has to be valid itself before the rebuilt text can be blamed for an error.
        EXPECT_EQ(schemaErrors(original, QStringLiteral("nfe_v4.00.xsd")), QString()) << name;
        xml::Document doc = xml::parse(original.toUtf8());
        const NFe nfe = NFe::parse(xml::root(doc));
        const QString rebuilt = samples::text(nfe);
        QString expected = compact(original);
        // The builder writes the element without an XML declaration, so the declaration is taken
        // off the expected text too.
        expected.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>")));
        EXPECT_TRUE(rebuilt == expected) << name << " " << firstDifference(rebuilt, expected);
        EXPECT_EQ(schemaErrors(rebuilt, QStringLiteral("nfe_v4.00.xsd")), QString()) << name;
    }
}

TEST(Documentos, ReadingNeverFetchesOrExpandsEntities) {
    const char *hostile[] = {
        "<!DOCTYPE prod [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><prod><xProd>&x;</xProd></prod>",
        "<!DOCTYPE prod [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><prod><xProd>&c;</xProd></prod>",
        "<prod><xProd>sem fim",
    };
    // The second text nests its entities to 10 x 10 x 10 = 1,000 characters, and the third breaks
    // off inside an element. Each must end in an AppException and not in a partial document.
    for (const char *text : hostile) EXPECT_THROW(xml::parse(QByteArray(text)), AppException) << text;
}

// A document of another kind is never read, and then written back, as a note.
TEST(Documentos, RootOfAnotherKindIsRefused) {
    const QString real = samples::text(lote(nfce()));
    const QString ns = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
    struct Case {
        QString text;
        const char *message;
    } cases[] = {
        {QString(real).replace(ns, QStringLiteral("xmlns=\"urn:outro\"")), "encontrado o elemento enviNFe do namespace urn:outro"},
        {QString(real).replace(ns, QString()), "encontrado o elemento enviNFe sem namespace"},
        {QString(real).replace(QStringLiteral("enviNFe"), QStringLiteral("outroNFe")), "encontrado o elemento outroNFe"},
        {QStringLiteral("<enviNFe %1 versao=\"4.00\"><idLote>1</idLote></enviNFe>").arg(ns), "enviNFe sem nenhuma NFe"},
        {QStringLiteral("<enviNFe %1 versao=\"4.00\"><NFe/></enviNFe>").arg(ns), "NFe sem o grupo infNFe"},
    };
    // The first three cases alter a valid batch: replacing the namespace affects enviNFe and the
    // NFe inside it, and renaming the root covers both its tags. The last two have the right root
    // but lack the note or its infNFe.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        xml::Document doc = xml::parse(c.text.toUtf8());
        try {
            EnviNFe::parse(xml::root(doc));
            // Reached when parse accepts the document. The failure is recorded and the loop goes
            // on to the next case.
            ADD_FAILURE() << "aceito";
        } catch (const AppException &e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Documento fiscal inválido: "))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.what();
        }
    }
    // The same refusals apply when NFe itself is the root: first without infNFe, then without a
    // namespace.
    xml::Document nota = xml::parse(QStringLiteral("<NFe %1/>").arg(ns).toUtf8());
    EXPECT_THROW(NFe::parse(xml::root(nota)), AppException);
    xml::Document semNs = xml::parse(QStringLiteral("<NFe><infNFe versao=\"4.00\"/></NFe>").toUtf8());
    EXPECT_THROW(NFe::parse(xml::root(semNs)), AppException);
}

// Given no encoding (a reply without charset), the document's own declaration
// is read, and the size limits of a stored document hold.
TEST(Documentos, DocumentWithoutGivenEncodingReadsItsDeclarationAndKeepsTheLimits) {
    // E7 and E3 are "ç" and "ã" in ISO-8859-1 but not valid UTF-8 here, so the expected text comes
    // out only if the declaration is followed. The next document declares nothing and is read as
    // UTF-8, the XML default.
    xml::Document latin = xml::parse(QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><x>A\xE7\xE3o</x>"), nullptr);
    EXPECT_EQ(xml::textContent(xml::root(latin)), QStringLiteral("Ação"));
    xml::Document utf8 = xml::parse(QByteArray("<x>A\xC3\xA7\xC3\xA3o</x>"), nullptr);
    EXPECT_EQ(xml::textContent(xml::root(utf8)), QStringLiteral("Ação"));

    // A single text of 52,428,800 characters. It is refused with the default encoding as well as
    // with none given.
    const QByteArray enorme = "<x>" + QByteArray(50 * 1024 * 1024, 'a') + "</x>";
    EXPECT_THROW(xml::parse(enorme), AppException);
    EXPECT_THROW(xml::parse(enorme, nullptr), AppException);
}

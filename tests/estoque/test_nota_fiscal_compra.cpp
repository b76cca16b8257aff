// Purchase invoices as records: what a summary or a document must carry, and
// the stored archive that keeps the supplier's bytes (a signature still verifies).
#include "app/modules/estoque/submodules/nota_fiscal_compra/services/nota_fiscal_compra_service.h"
#include "app/modules/estoque/submodules/nota_fiscal_compra/stores/nota_fiscal_compra_store.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/estoque/estoque_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// An NF-e key of 44 digits that agrees with the data the tests expect. Counting from 0, characters
// 6 to 19 are the supplier's CNPJ, 22 to 24 the series (001, read as 1) and 25 to 33 the number
// (000098765, read as 98765).
const QString kChave = QStringLiteral("35240411222333000181550010000987651102030400");

// Result of one external program. The code starts at -1, so a value that was never filled in does
// not look like success.
struct Saida {
    int codigo = -1;
    QByteArray out, err;
};

Saida executar(const QString &programa, const QStringList &args) {
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    // After a crash QProcess has no valid exit code, so -1 is given in its place.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(), p.readAllStandardError()};
}

// A file that cannot be opened reads as empty bytes, which is why tests check that the result is
// not empty before relying on it.
QByteArray ler(const QString &path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this function, and the
// caller goes on. The file is flushed and closed when f goes out of scope.
void gravarArquivo(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file under the base folder (database, logs and temp files).
QStringList arquivos(const QString &raiz) {
    QStringList out;
    QDirIterator it(raiz, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << it.next();
    return out;
}

class NotasCompra : public EstoqueFixture {
public:
    // The supplier's note as another system writes it (indented, a group the
    // fiscal model does not know), inside its nfeProc, signed by xmlsec1 with a
    // test key.
    QByteArray documentoAssinado() {
        QString nfe = QString::fromUtf8(ler(QStringLiteral(ZANTREL_SOURCE_DIR "/tests/tessaly/fixtures/nfe_fornecedor.xml")));
        // The note is about to be placed inside nfeProc, and an XML declaration is allowed only at
        // the very start of a document.
        nfe.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
        // The old digest, signature value and key data are emptied so that the signature block
        // becomes a template, which xmlsec1 fills in when signing.
        nfe.replace(QRegularExpression(QStringLiteral("<DigestValue>[^<]*</DigestValue>")), QStringLiteral("<DigestValue/>"));
        nfe.replace(QRegularExpression(QStringLiteral("<SignatureValue>[^<]*</SignatureValue>")), QStringLiteral("<SignatureValue/>"));
        // KeyInfo may span several lines, and without this option the dot would stop at the first
        // line break. The empty X509Data asks xmlsec1 to write the certificate there.
        nfe.replace(QRegularExpression(QStringLiteral("<KeyInfo>.*</KeyInfo>"), QRegularExpression::DotMatchesEverythingOption),
                    QStringLiteral("<KeyInfo><X509Data/></KeyInfo>"));
        // Added before signing, so the signature covers the unknown group too. Losing or moving it
        // later would break the verification.
        nfe.replace(QStringLiteral("<infRespTec>"), QStringLiteral("<compra>\n      <xPed>PED-77</xPed>\n    </compra>\n    <infRespTec>"));
        // The call to arg binds to the last literal only, not to the whole sum, so a percent sign
        // followed by a digit inside the supplier's note is left alone.
        const QString proc = QStringLiteral(
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">\n") +
                             nfe +
                             QStringLiteral("\n<protNFe versao=\"4.00\">\n  <infProt>\n    <tpAmb>1</tpAmb>\n"
                                            "    <verAplic>SP_NFE_PL009</verAplic>\n    <chNFe>%1</chNFe>\n"
                                            "    <dhRecbto>2024-04-15T09:31:02-03:00</dhRecbto>\n"
                                            "    <nProt>135240000000001</nProt>\n    <digVal>x</digVal>\n"
                                            "    <cStat>100</cStat>\n    <xMotivo>Autorizado o uso da NF-e</xMotivo>\n"
                                            "  </infProt>\n</protNFe>\n</nfeProc>\n")
                                 .arg(kChave);
        gravarArquivo(pasta_.filePath(QStringLiteral("modelo.xml")), proc.toUtf8());
        // A self-signed certificate made for this run. It stays in pasta_ because verificar uses
        // it again as the trusted one.
        auto r = executar(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                                      "/CN=FORNECEDOR TESTE", "-keyout", pasta_.filePath("chave.pem"), "-out",
                                                      pasta_.filePath("cert.pem")});
        EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
        // The certificate is passed along with the key so that it can go into KeyInfo. The
        // signature refers to infNFe by its Id, and without a DTD xmlsec1 has to be told which
        // attribute is the identifier.
        r = executar(QStringLiteral("xmlsec1"),
                     {"--sign", "--privkey-pem", pasta_.filePath("chave.pem") + "," + pasta_.filePath("cert.pem"),
                      "--id-attr:Id", "infNFe", "--output", pasta_.filePath("assinado.xml"), pasta_.filePath("modelo.xml")});
        EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
        return ler(pasta_.filePath(QStringLiteral("assinado.xml")));
    }

    // Needs documentoAssinado to have run in the same test, since that is what creates cert.pem.
    Saida verificar(const QByteArray &documento) {
        gravarArquivo(pasta_.filePath(QStringLiteral("verificar.xml")), documento);
        return executar(QStringLiteral("xmlsec1"), {"--verify", "--trusted-pem", pasta_.filePath("cert.pem"), "--id-attr:Id",
                                                    "infNFe", pasta_.filePath("verificar.xml")});
    }

    QTemporaryDir pasta_;
    NotaFiscalCompraService service_{std::make_shared<NotaFiscalCompraRepositoryLocal>()};
};

TEST_F(NotasCompra, StoredDocumentKeepsTheSuppliersBytesAndSignature) {
    const QByteArray assinado = documentoAssinado();
    ASSERT_FALSE(assinado.isEmpty());
    ASSERT_EQ(verificar(assinado).codigo, 0) << "the test document verifies before it is stored";
    // One letter of the supplier's name, inside the signed part, is changed on a copy. It shows
    // that the verification can fail, without which the later successes would prove nothing.
    ASSERT_NE(verificar(QByteArray(assinado).replace("DISTRIBEX", "DISTRIBEY")).codigo, 0) << "and a changed one does not";

    tessaly::xml::Document doc = tessaly::xml::parse(assinado);
    // Takes both the parsed model and the original bytes: the fields are read from the first, and
    // the second is what gets stored. Writing the XML out again from the model would lose the
    // unknown group and the indentation.
    NotaFiscalCompraDto n = NotaFiscalCompraDto::fromNfeProc(tessaly::NFeProc::parse(tessaly::xml::root(doc)), assinado);
    // The trade name is preferred to the legal name, which is checked further down in the same
    // document.
    EXPECT_EQ(n.nomeFornecedor, QStringLiteral("DISTRIBEX"));
    EXPECT_EQ(n.cpfCnpjFornecedor, QStringLiteral("11222333000181"));
    EXPECT_EQ(n.chaveAcesso, kChave);
    EXPECT_EQ(n.serie, 1);
    EXPECT_EQ(n.numero, 98765);
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscalCompra::entradaPendente);
    EXPECT_TRUE(n.manifestacaoRealizada);
    // Turns the plain document into a zip in place, in the same field, so it has to run before the
    // save.
    service_.compactarXML(n);
    const NotaFiscalCompraDto salva = service_.saveOrUpdate(n);

    const NotaFiscalCompraDto lida = *service_.getById(salva.fields.id);
    ASSERT_TRUE(lida.xmlCompactado);
    const QString zip = pasta_.filePath(QStringLiteral("lida.zip"));
    // The archive is opened with unzip and not with the program's own reader, so an error made
    // alike in writing and reading would still show.
    gravarArquivo(zip, *lida.xmlCompactado);
    const Saida lista = executar(QStringLiteral("unzip"), {"-l", zip});
    EXPECT_EQ(lista.codigo, 0);
    EXPECT_TRUE(lista.out.contains(kChave.toLatin1() + ".xml"));
    EXPECT_TRUE(lista.out.contains("1 file")) << lista.out.toStdString();
    const Saida conteudo = executar(QStringLiteral("unzip"), {"-p", zip});
    // Compared inside EXPECT_TRUE, so a failure does not print two whole documents.
    EXPECT_TRUE(conteudo.out == assinado) << "the entry is the supplier's document, byte for byte";
    // unzip -v shows the method of each entry; "Defl" means that it was really compressed and not
    // just stored.
    EXPECT_TRUE(executar(QStringLiteral("unzip"), {"-v", zip}).out.contains("Defl"));

    const auto devolvido = lida.descompactarZipXml();
    ASSERT_TRUE(devolvido);
    EXPECT_TRUE(*devolvido == assinado);
    // The signature is checked again on the bytes that went through compression, the database and
    // extraction.
    const Saida verificacao = verificar(*devolvido);
    EXPECT_EQ(verificacao.codigo, 0) << verificacao.err.toStdString();

    // Read through the fiscal model, the unknown group is passed over.
    const auto nfe = lida.toNFe();
    ASSERT_TRUE(nfe && nfe->infNFe && nfe->infNFe->emit_);
    EXPECT_EQ(nfe->infNFe->emit_->xNome, QStringLiteral("DISTRIBUIDORA DE BEBIDAS EXEMPLO LTDA"));
    EXPECT_FALSE(nfe->infNFe->det.empty());

    // The stored invoice carries its archive into its store and back.
    const auto store = NotaFiscalCompraFactory::fromDto(lida);
    EXPECT_EQ(store->toDto().xmlCompactado, lida.xmlCompactado);
    // The first four bytes of the archive stand for its content: the store's text must not carry
    // it.
    EXPECT_FALSE(store->toString().contains(QString::fromLatin1(lida.xmlCompactado->left(4))));
}

TEST_F(NotasCompra, KeysThatAreNotFortyFourDigitsNameNoFile) {
    const QString raiz = dir_->path();
    const QStringList antes = arquivos(raiz);
    // The second and the fourth key have exactly 44 characters (3 + 41 and 40 + 4), so a check of
    // the length alone would let them through and their path parts would reach a file name.
    for (const QString &chave : {kChave.left(43), QStringLiteral("../") + kChave.left(41), QStringLiteral("../../etc/x"),
                                 kChave.left(40) + QStringLiteral("/../")}) {
        SCOPED_TRACE(chave.toStdString());
        NotaFiscalCompraDto n = NotaFiscalCompraDto::novo(generateUuidV1());
        n.chaveAcesso = chave;
        n.xmlCompactado = QByteArray("<nfeProc/>");
        EXPECT_EQ(falha([&] { service_.compactarXML(n); }), QStringLiteral("A chave de acesso deve ter 44 dígitos."));
        // A refusal must leave the document as it was, not emptied or half converted.
        EXPECT_EQ(n.xmlCompactado, QByteArray("<nfeProc/>"));
        EXPECT_EQ(falha([&] { n.descompactarZipXml(); }), QStringLiteral("A chave de acesso deve ter 44 dígitos."));
    }
    QStringList depois = arquivos(raiz);
    // What remains is what appeared during the loop. Database and log files are left out next,
    // because they can change without any key having been used as a file name.
    for (const QString &a : antes) depois.removeAll(a);
    depois.removeIf([](const QString &a) { return a.contains(QStringLiteral("/databases/")) || a.contains(QStringLiteral("/logs/")); });
    EXPECT_TRUE(depois.isEmpty()) << depois.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFile::exists(QDir(raiz).filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFile::exists(QDir(raiz).absoluteFilePath(QStringLiteral("../x.xml"))));

    // Without a document nothing is asked of the key; a summary has none to read.
    NotaFiscalCompraDto resumo = NotaFiscalCompraDto::novo(generateUuidV1());
    // The key is empty here as well, yet no error comes, because there is no document to compress.
    service_.compactarXML(resumo);
    EXPECT_FALSE(resumo.xmlCompactado);
    EXPECT_FALSE(resumo.toNFe());
}

TEST_F(NotasCompra, AnArchiveThatEscapesItsFolderIsRefused) {
    // A stored archive whose entry climbs out of the temporary folder.
    QTemporaryDir origem;
    // zip runs from inside this subfolder, so the file one level up is named "../fora.xml" and the
    // entry keeps that climbing path.
    QDir(origem.path()).mkpath(QStringLiteral("a"));
    gravarArquivo(origem.filePath(QStringLiteral("fora.xml")), "<nfeProc/>");
    const QString zip = origem.filePath(QStringLiteral("mau.zip"));
    QProcess p;
    p.setWorkingDirectory(origem.filePath(QStringLiteral("a")));
    p.start(QStringLiteral("zip"), {zip, QStringLiteral("../fora.xml")});
    p.waitForFinished();
    NotaFiscalCompraDto n = NotaFiscalCompraDto::novo(generateUuidV1());
    n.chaveAcesso = kChave;
    n.xmlCompactado = ler(zip);
    // Makes sure that the archive was created. With empty bytes the refusal below could have
    // another cause.
    ASSERT_FALSE(n.xmlCompactado->isEmpty());
    EXPECT_TRUE(falha([&] { n.descompactarZipXml(); }).contains(QStringLiteral("caminho inválido")));
    // The path is the one the entry would take if it were extracted from the temporary folder, so
    // a file there would mean that it was written before the refusal.
    EXPECT_FALSE(QFile::exists(getCustomTemporaryDirectory().absoluteFilePath(QStringLiteral("../fora.xml"))));
}

TEST_F(NotasCompra, SummariesAndDocumentsMustCarryWhatARowNeeds) {
    // A complete summary. Each case spoils one thing on a copy of it, so the message it expects
    // can only come from that change.
    tessaly::ResNfe base;
    base.chNFe = kChave;
    base.CNPJ = QStringLiteral("11222333000181");
    base.xNome = QStringLiteral("DISTRIBUIDORA LTDA");
    base.dhEmi = QStringLiteral("2024-04-15T09:30:00-03:00");
    base.vNF = QStringLiteral("150.75");
    // The order of the table is free, as no case depends on another. The series case replaces
    // characters 22 to 24 of the key and keeps its 44 characters, so it passes the length check
    // and fails only when the series is read.
    struct Caso {
        const char *nome;
        std::function<void(tessaly::ResNfe &)> mudar;
        QString mensagem;
    } casos[] = {
        {"no names", [](auto &r) { r.xNome.reset(); }, QStringLiteral("Não foi possível obter o nome do fornecedor.")},
        {"blank names", [](auto &r) { r.xNome = QStringLiteral(" "), r.xFant = QStringLiteral(""); },
         QStringLiteral("Não foi possível obter o nome do fornecedor.")},
        {"no document", [](auto &r) { r.CNPJ.reset(); }, QStringLiteral("Não foi possível obter o CPF/CNPJ do fornecedor.")},
        {"no key", [](auto &r) { r.chNFe.reset(); }, QStringLiteral("Não foi possível obter a chave de acesso.")},
        {"short key", [](auto &r) { r.chNFe = r.chNFe->left(43); }, QStringLiteral("A chave de acesso deve ter 44 caracteres.")},
        {"series not a number", [](auto &r) { r.chNFe = r.chNFe->left(22) + "ABC" + r.chNFe->mid(25); },
         QStringLiteral("Não foi possível obter a série.")},
        {"no emission", [](auto &r) { r.dhEmi.reset(); }, QStringLiteral("Não foi possível obter a data e hora de emissão.")},
        {"total not a number", [](auto &r) { r.vNF = QStringLiteral("abc"); }, QStringLiteral("Não foi possível obter o valor total.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        tessaly::ResNfe r = base;
        c.mudar(r);
        EXPECT_EQ(falha([&] { NotaFiscalCompraDto::fromResNfe(r); }), c.mensagem);
    }
    // The untouched summary is accepted, which shows that the refusals above came from the changes
    // and not from the base.
    const auto n = NotaFiscalCompraDto::fromResNfe(base);
    EXPECT_EQ(n.nomeFornecedor, QStringLiteral("DISTRIBUIDORA LTDA"));
    // The summary has no fields for series and number: both are taken from the key.
    EXPECT_EQ(n.serie, 1);
    EXPECT_EQ(n.numero, 98765);
    EXPECT_EQ(n.valorTotal, 150.75);
    // A summary comes without the document, so the invoice waits for it. One built from the full
    // document starts as entradaPendente.
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscalCompra::aguardandoXml);
    EXPECT_FALSE(n.xmlCompactado);
    tessaly::ResNfe fantasia = base;
    // With both names present the trade name wins. The legal name is used only when there is no
    // trade name, as in the base.
    fantasia.xFant = QStringLiteral("DISTRIBEX");
    EXPECT_EQ(NotaFiscalCompraDto::fromResNfe(fantasia).nomeFornecedor, QStringLiteral("DISTRIBEX"));
}

}  // namespace

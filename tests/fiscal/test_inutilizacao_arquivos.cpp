// Voiding numbers at the local tax authority, and the note's DANFE files.
#include "tests/fiscal/nota_fiscal_fixture.h"

#include <QDirIterator>
#include <QTimeZone>

namespace {

using Inutilizacao = NotaFiscalFixture;

// Builds a request for series 1 of the NFC-e model. The default justification has 35 characters,
// well above the 15 the table asks for, so a test passes its own text only when the length
// matters. The year of the date agrees with the <ano>26</ano> looked for below.
NotaFiscalInutilizacaoDto faixa(int inicial, int final, const QString &justificativa = QStringLiteral("Falha no sistema ao emitir as notas")) {
    NotaFiscalInutilizacaoDto d;
    d.numeracaoInicial = inicial;
    d.numeracaoFinal = final;
    d.serie = 1;
    d.modelo = EnumModelo::NFCe;
    d.justificativa = justificativa;
    d.dataInutilizacao = QDateTime(QDate(2026, 12, 20), QTime(10, 0));
    d.dispositivo = QStringLiteral("dispositivo-teste");
    return d;
}

// Joins the text of the files under base, subdirectories included, so no test depends on a log's
// name or place. The order of the files is not fixed and one that can't be opened is skipped: use
// the result for contains checks only.
QString lerLogs(const QString &base) {
    QString out;
    QDirIterator it(base, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly)) out += QString::fromUtf8(f.readAll());
    }
    return out;
}

TEST_F(Inutilizacao, Answer102CompletesTheRecordWhichIsThenStored) {
    // Longer than the 255 characters that go out in xJust: the XML carries the first 255, while
    // the record and the table keep all 300.
    const QString longa = QString(300, u'x');
    const NotaFiscalInutilizacaoDto r = inutilizacao->inutilizar(faixa(300, 300, longa));
    EXPECT_EQ(problemas(), "");  // schema of inutNFe and its signature accepted
    ASSERT_TRUE(r.autorizacao && r.autorizacao->xmlEnviado && r.autorizacao->xmlRetornado);
    EXPECT_EQ(r.autorizacao->protocolo, 141260000000009LL);
    // 13:15:30 UTC is 10:15:30 at the -03:00 offset, so the offset must be applied and not
    // dropped.
    EXPECT_EQ(r.dataRecebimento, QDateTime(QDate(2026, 12, 21), QTime(13, 15, 30), Qt::UTC));
    const QString enviado = QString::fromUtf8(*r.autorizacao->xmlEnviado);
    EXPECT_TRUE(enviado.contains(QStringLiteral("<ano>26</ano>")));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<xJust>") + QString(255, u'x') + QStringLiteral("</xJust>")));
    EXPECT_EQ(ws::signatureErrors(*r.autorizacao->xmlEnviado, QStringLiteral("infInut")), QString());
    EXPECT_EQ(ws::schemaErrors(*r.autorizacao->xmlRetornado, QStringLiteral("retInutNFe_v4.00.xsd")), QString());
    // inutilizar only completes the record; storing it is this separate call. Between the two the
    // range is voided at the authority with no row here.
    inutilizacao->saveOrUpdate(r);
    const auto lidas = inutilizacao->getAll();
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].justificativa, longa);
    EXPECT_EQ(lidas[0].autorizacao->protocolo, 141260000000009LL);
    EXPECT_EQ(lidas[0].dataRecebimento->toUTC(), r.dataRecebimento);
    // Read raw, past the repository, to pin the stored form: UTC text with milliseconds and a Z.
    EXPECT_EQ(scalar(QStringLiteral("SELECT data_recebimento FROM nota_fiscal_inutilizacao")).toString(),
              QStringLiteral("2026-12-21T13:15:30.000Z"));
}

TEST_F(Inutilizacao, RefusalsReachTheCallerAndNothingIsStored) {
    // Replaces the answer of one call only. The caller must get the code and the reason joined as
    // "563: ...".
    fake.responderUmaVez("NFeInutilizacao4",
                         R"(<retInutNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><infInut><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>563</cStat><xMotivo>Rejeição: Já existe pedido de inutilização com a mesma faixa de inutilização</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></infInut></retInutNFe>)");
    EXPECT_EQ(errorOf([&] { inutilizacao->inutilizar(faixa(310, 312)); }),
              QString::fromUtf8("563: Rejeição: Já existe pedido de inutilização com a mesma faixa de inutilização"));

    // An issuer registered by CPF cannot fill the 14-character CNPJ.
    empresa->set(QStringLiteral("PR"), 4106902, QStringLiteral("123.456.789-09"));
    EXPECT_TRUE(errorOf([&] { inutilizacao->inutilizar(faixa(320, 320)); }).contains(QStringLiteral("CNPJ do emitente")));

    // The issuer still has the CPF set above, so the exact message below also shows that the
    // connection is checked before the CNPJ.
    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_EQ(errorOf([&] { inutilizacao->inutilizar(faixa(330, 330)); }), QString::fromUtf8("Sem comunicação com a internet."));
    // Covers the three refusals together: the authority's, the issuer's and the missing
    // connection.
    EXPECT_TRUE(inutilizacao->getAll().empty());
}

TEST_F(Inutilizacao, ARangeVoidedButNotStorableIsLoggedAndSaidSo) {
    inutilizacao->saveOrUpdate(inutilizacao->inutilizar(faixa(340, 345)));
    // The same first number (a range voided earlier) breaks the table's key.
    const NotaFiscalInutilizacaoDto r = inutilizacao->inutilizar(faixa(340, 341));
    // Voiding 340 to 341 succeeded and only the save fails, on the first number 340 that the
    // stored range 340 to 345 already has. The message must say the numbers are voided, or the
    // user would take the whole operation as failed.
    const QString erro = errorOf([&] { inutilizacao->saveOrUpdate(r); });
    EXPECT_TRUE(erro.contains(QString::fromUtf8("foi inutilizada na SEFAZ"))) << erro.toStdString();
    // With no row written, the log is what keeps the record: it must hold the range sent and the
    // protocol received.
    const QString logs = lerLogs(dir_->path());
    EXPECT_TRUE(logs.contains(QStringLiteral("<nNFIni>340</nNFIni><nNFFin>341</nNFFin>")));
    EXPECT_TRUE(logs.contains(QStringLiteral("141260000000009")));
    EXPECT_EQ(inutilizacao->getAll().size(), 1u);
}

// ---- DANFE files

using Arquivos = NotaFiscalFixture;

TEST_F(Arquivos, AnOfflineNoteGivesOnlyThePdf) {
    NotaFiscalDto n = nota(400);
    n.offline = true;
    // The returned note is kept because it carries the id and the access key used below.
    n = service->emitir(n);
    const ArquivosNotaFiscal a = service->gerarArquivosDanfe(*n.fields.id, QStringLiteral("Mesa 4"), std::nullopt);
    ASSERT_EQ(a.files().size(), 1);
    EXPECT_TRUE(a.pdf->endsWith(QStringLiteral("/NFC-e 400 Serie 1.pdf")));
    QString texto;
    // The "-" makes pdftotext write to standard output, which lands in texto; the tool must be
    // installed.
    ASSERT_EQ(ws::run(QStringLiteral("pdftotext"), {*a.pdf, QStringLiteral("-")}, &texto), 0) << texto.toStdString();
    // The key is printed in groups of four digits.
    EXPECT_TRUE(QString(texto).remove(QLatin1Char(' ')).contains(n.chaveAcesso)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Mesa 4"))) << texto.toStdString();
    // An offline note has no answer from the authority yet, hence no protocol to print.
    EXPECT_FALSE(danfe->comProtocolo);
    // An unknown id gives an empty list of files and no error.
    EXPECT_TRUE(service->gerarArquivosDanfe(QStringLiteral("sem-nota"), std::nullopt, std::nullopt).files().isEmpty());
}

TEST_F(Arquivos, AnAuthorisedNoteAlsoGivesAValidDistributionXml) {
    const NotaFiscalDto n = service->emitir(nota(410));
    const ArquivosNotaFiscal a = service->gerarArquivosDanfe(*n.fields.id, std::nullopt, std::nullopt);
    ASSERT_EQ(a.files().size(), 2);
    ASSERT_TRUE(a.xml);
    EXPECT_TRUE(a.xml->endsWith(n.chaveAcesso + QStringLiteral(".xml")));
    QFile f(*a.xml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray proc = f.readAll();
    EXPECT_EQ(ws::schemaErrors(proc, QStringLiteral("procNFe_v4.00.xsd")), QString());
    EXPECT_EQ(ws::signatureErrors(proc, QStringLiteral("infNFe")), QString());
    // The signed note is embedded byte for byte as it was sent.
    const QByteArray enviado = *notas->getById(n.fields.id)->autorizacao.xmlEnviado;
    // The + 6 is the length of "</NFe>", so the slice runs from the opening tag through the whole
    // closing tag and leaves out the batch around the note.
    const qsizetype ini = enviado.indexOf("<NFe"), fim = enviado.indexOf("</NFe>") + 6;
    EXPECT_TRUE(proc.contains(enviado.mid(ini, fim - ini)));
    EXPECT_TRUE(danfe->comProtocolo);
    EXPECT_FALSE(danfe->mensagem);

    // Written again under the same name.
    EXPECT_EQ(service->gerarArquivosDanfe(*n.fields.id, std::nullopt, std::nullopt).xml, a.xml);
}

TEST_F(Arquivos, OnlyInMsTheAuthoritysMessageIsPrinted) {
    NotaFiscalDto n = nota(420);
    std::string prot = protocolo(n, "100", "Autorizado o uso da NF-e");
    // Both insertions go where the schema's element order wants them: nProt before digVal, cMsg
    // and xMsg last in infProt. A marker that is not found makes replace throw std::out_of_range.
    prot.replace(prot.find("<digVal>"), 0, "<nProt>141260000000420</nProt>");
    prot.replace(prot.find("</infProt>"), 0, "<cMsg>200</cMsg><xMsg>Mensagem da SEFAZ ao contribuinte</xMsg>");
    // 104 speaks for the batch alone; the note's own result is the 100 inside the protocol.
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado", prot));
    n = service->emitir(n);
    ASSERT_EQ(n.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(n.xMsg, QStringLiteral("Mensagem da SEFAZ ao contribuinte"));
    service->gerarArquivosDanfe(*n.fields.id, std::nullopt, std::nullopt);
    EXPECT_FALSE(danfe->mensagem);  // PR
    // Only the issuer's state changes. The same stored note, with the same xMsg, now prints the
    // message it left out for PR.
    empresa->set(QStringLiteral("MS"), 5002704);
    service->gerarArquivosDanfe(*n.fields.id, std::nullopt, std::nullopt);
    EXPECT_EQ(danfe->mensagem, QStringLiteral("Mensagem da SEFAZ ao contribuinte"));
}

TEST_F(Arquivos, ExportOpensThePdf) {
    const NotaFiscalDto n = service->emitir(nota(430));
    service->exportarDanfe(n, std::nullopt, std::nullopt);
    // ambiente records the paths it is asked to open, so no real reader is started.
    ASSERT_EQ(ambiente->abertos.size(), 1);
    EXPECT_TRUE(ambiente->abertos[0].endsWith(QStringLiteral("NFC-e 430 Serie 1.pdf")));
    ambiente->leitorInstalado = false;
    EXPECT_EQ(errorOf([&] { service->exportarDanfe(n, std::nullopt, std::nullopt); }),
              QString::fromUtf8("Nenhum aplicativo leitor de pdf instalado no aparelho."));
    // The reader is still missing here, yet the error is about the company: its data is needed
    // before there is a PDF to open.
    empresa->empresa.reset();
    EXPECT_EQ(errorOf([&] { service->exportarDanfe(n, std::nullopt, std::nullopt); }),
              QString::fromUtf8("Não foi possível carregar os dados da empresa."));
}

}  // namespace

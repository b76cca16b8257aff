// The distribution query and the recipient's manifestation against the local
// tax authority: what each answer stores, where the cursor goes, and that every
// message passes the official schemas and every event's signature verifies.
#include "tests/nota_compra/nota_compra_fixture.h"
#include "app/modules/administrativo/dados_empresa/repositories/dados_empresa_repository_local.h"
#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/services/restaurar_backup_service.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "tests/support/logs_do_dia.h"

#include <QDirIterator>

using namespace nota_compra;

namespace {

// Each test scripts the service's answers with fake_.responderUmaVez, which are consumed in the
// order they were queued, runs consultarDFe or manifestarDFe on service_, and then compares four
// traces of the run: the stored rows, the saved cursor, the requests the fake received and the log
// text. The answers must be queued before the call. Requests and log text pile up within a test,
// so a test that loops over cases has to count from a baseline.
class ConsultaDFe : public NotaCompraFixture {
public:
    // Turns the outcome of a call into text that can be compared. The DFeError handler comes first
    // because it alone fills `detalhes`; an AppException leaves that string as it was, and other
    // exception types pass through and fail the test. The literal "(sem erro)" keeps a call that
    // succeeded apart from one that threw an empty message.
    QString erroDe(const std::function<void()> &f, QString *detalhes = nullptr) {
        try {
            f();
        } catch (const DFeError &e) {
            if (detalhes) *detalhes = e.detalhes;
            return e.message();
        } catch (const AppException &e) {
            return e.message();
        }
        return QStringLiteral("(sem erro)");
    }
    // The text of today's DF-e log files.
    static QString logDfe() {
        QString out;
        // The whole path is matched, not just the file name, so a folder with "dfe" in its name
        // counts too. The files are joined in the order the iterator gives them, so callers can
        // look for a passage or count it, but should not rely on the order between two files.
        QDirIterator it(Logger::loadLogsPath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (f.contains(QStringLiteral("dfe"), Qt::CaseInsensitive)) out += QString::fromUtf8(ler(f));
        }
        return out;
    }
    // Rows with data_hora_deletado set are marked as deleted and left out of the count.
    int linhasNotas() { return linhas("nota_fiscal_compra", "data_hora_deletado IS NULL"); }
};

// The cursor starts at 0. The first answer reaches 5 of 7, so the run asks again from 5, and the
// second answer, 137, closes it at 7. That closing code reaches the caller as an error even though
// documents were stored, which is why the error is caught first and the stored invoice checked
// afterwards.
TEST_F(ConsultaDFe, ABatchStoresTheSuppliersDocumentAsInflatedAndTheNextQueryEndsWith137) {
    const QString chaveA = chave(1001), chaveB = chave(1002), chaveC = chave(1003);
    const QByteArray procA = documentoAssinado(pasta_.path(), {chaveA});
    Nota entrada{chaveC};
    entrada.tpNF = QStringLiteral("0");
    const QByteArray procC = documentoAssinado(pasta_.path(), entrada);
    ASSERT_FALSE(procA.isEmpty());
    // The generated note is verified before the service sees it, so a failure of the same check on
    // the stored bytes further down points at storage and not at the generator.
    ASSERT_EQ(verificarAssinatura(pasta_.path(), procA).codigo, 0);
    // Five documents for three keys: NSU 1 and 2 are the summary and the full note of chaveA, 3
    // and 4 the summary of chaveB and the event that cancels it, and 5 the full note of chaveC
    // with tpNF 0. Only chaveA should end up as a row.
    fake_.responderUmaVez("NFeDistribuicaoDFe",
                          retorno("138", "Documento localizado", 5, 7,
                                  docZip(1, "resNFe_v1.01.xsd", resNFe(chaveA)) + docZip(2, "procNFe_v4.00.xsd", procA) +
                                      docZip(3, "resNFe_v1.01.xsd", resNFe(chaveB)) +
                                      docZip(4, "resEvento_v1.01.xsd", resEvento(chaveB, QStringLiteral("110111"))) +
                                      docZip(5, "procNFe_v4.00.xsd", procC)));
    fake_.responderUmaVez("NFeDistribuicaoDFe", retorno("137", "Nenhum documento localizado", 7, 7));

    QString detalhes;
    EXPECT_EQ(erroDe([&] { service_->consultarDFe(); }, &detalhes), QStringLiteral("137 - Nenhum documento localizado"));
    // "UltNSU consultado" is the value the failing query sent, 5, while "UltNSU" is the one its
    // answer brought back, 7.
    EXPECT_EQ(detalhes, QStringLiteral("UltNSU consultado: 5\nMaxNSU: 7\nUltNSU: 7"));

    const auto consultas = pedidos("/NFeDistribuicaoDFe");
    ASSERT_EQ(consultas.size(), 2u);
    // The NSU travels as fifteen digits padded with zeros, so 0 and 5 are searched for in that
    // full form.
    EXPECT_NE(consultas[0].body.find("<ultNSU>000000000000000</ultNSU>"), std::string::npos);
    EXPECT_NE(consultas[1].body.find("<ultNSU>000000000000005</ultNSU>"), std::string::npos);
    EXPECT_NE(consultas[0].body.find("<CNPJ>12345678000195</CNPJ>"), std::string::npos);
    EXPECT_NE(consultas[0].body.find("<cUFAutor>41</cUFAutor>"), std::string::npos);
    EXPECT_EQ(problemas(), "");
    // Nothing waits for a manifestation: the full note counts as manifested.
    EXPECT_TRUE(pedidos("/RecepcaoEvento").empty());

    // One row: the summary and its note became one invoice ready for entry;
    // the cancelled summary and the purchase note of tpNF 0 left nothing.
    EXPECT_EQ(linhasNotas(), 1);
    const auto a = service_->getByChaveAcesso(chaveA);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->situacao, EnumSituacaoNotaFiscalCompra::entradaPendente);
    EXPECT_TRUE(a->manifestacaoRealizada);
    const auto bytes = a->descompactarZipXml();
    ASSERT_TRUE(bytes);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both documents, as EXPECT_EQ
    // would.
    EXPECT_TRUE(*bytes == procA) << "the stored document is the inflated one, byte for byte";
    const Saida verificacao = verificarAssinatura(pasta_.path(), *bytes);
    EXPECT_EQ(verificacao.codigo, 0) << verificacao.err.toStdString();
    // Its items read through the model, unknown groups passed over.
    const auto nfe = a->toNFe();
    ASSERT_TRUE(nfe && nfe->infNFe);
    EXPECT_EQ(nfe->infNFe->det.size(), 12u);

    const DfeConfigDto c = cursor();
    EXPECT_EQ(c.ultNSU, 7);
    EXPECT_EQ(c.maxNSU, 7);
    EXPECT_EQ(c.dataHoraProximaConsulta, agora_.addSecs(3600));
    const QString log = logDfe();
    EXPECT_TRUE(log.contains(QStringLiteral("DFeError: 137 - Nenhum documento localizado\nUltNSU consultado: 5")));
    EXPECT_TRUE(log.contains(QStringLiteral("Consultou na SEFAZ (2) vezes:")));
    // The log counts documents received, not invoices kept: the note of chaveC is one of the two
    // although it left no row.
    EXPECT_TRUE(log.contains(QStringLiteral("Documentos procNFeSchema: 2")));
    EXPECT_TRUE(log.contains(QStringLiteral("Nenhum documento localizado para o NSU informado")));
}

// Both codes raise an error and set the next query 3600 seconds ahead, but they treat the position
// differently. After 656 the cursor stays at 0 and not at the answered 40, while maxNSU does
// become 90. After 589 both answered values are taken, so maxNSU goes down from 90 to 30.
TEST_F(ConsultaDFe, AnswersThatEndTheRunMoveTheCursorAsTheirCodeSays) {
    const struct {
        std::string cStat, xMotivo;
        int ultNSU, maxNSU;
        qlonglong cursorUlt, cursorMax;
        const char *linha;
    } casos[] = {
        {"656", "Rejeicao: Consumo Indevido", 40, 90, 0, 90, "Rejeição: Consumo indevido"},
        {"589", "Rejeicao: NSU informado superior ao maior NSU", 12, 30, 12, 30, "Erro ao consultar DFe não tratado"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cStat);
        fake_.responderUmaVez("NFeDistribuicaoDFe", retorno(c.cStat, c.xMotivo, c.ultNSU, c.maxNSU));
        EXPECT_EQ(erroDe([&] { service_->consultarDFe(); }), QString::fromStdString(c.cStat + " - " + c.xMotivo));
        const DfeConfigDto d = cursor();
        EXPECT_EQ(d.ultNSU, c.cursorUlt);
        EXPECT_EQ(d.maxNSU, c.cursorMax);
        EXPECT_EQ(d.dataHoraProximaConsulta, agora_.addSecs(3600));
        EXPECT_TRUE(logDfe().contains(QString::fromUtf8(c.linha)));
        // Moving the clock two hours makes the next case expect a different time, so it cannot
        // pass on the dataHoraProximaConsulta left by the case before it.
        agora_ = agora_.addSecs(7200);
    }
}

// Seven documents, NSU 5 to 11, come in one answer whose ultNSU equals its maxNSU, so a single
// query ends the run without an error. NSU 5, 8 and 9 must become invoices; 6, 7, 10 and 11 must
// be set aside, each for a different reason, without stopping the ones after them.
TEST_F(ConsultaDFe, ADocumentThatCannotBeReadLeavesTheRestOfTheBatchAndItsNsu) {
    const QString boa = chave(2001), semNome = chave(2002), cpf = chave(2003), comRef = chave(2004);
    // Totals no invoice can carry, in a summary and in a whole note.
    const QString totalEnorme = chave(2005), totalNegativo = chave(2006);
    // QByteArray::replace does nothing when the text is not found. If the total written by resNFe
    // changes, this document turns into a good one and the checks that it was refused fail, so the
    // literal has to follow the helper.
    QByteArray enormeXml = resNFe(totalEnorme);
    enormeXml.replace("<vNF>1520.75</vNF>", "<vNF>1e308</vNF>");
    Nota negativa{totalNegativo};
    negativa.trocas = {{QStringLiteral("<vNF>1227.10</vNF>"), QStringLiteral("<vNF>-1227.10</vNF>")}};
    const QByteArray procNegativo = documentoAssinado(pasta_.path(), negativa);
    Nota pessoa{cpf};
    pessoa.cpfEmitente = QStringLiteral("12345678909");
    const QByteArray procCpf = documentoAssinado(pasta_.path(), pessoa);
    // A note that references a producer's paper note and a fiscal coupon.
    QByteArray procRef = documentoAssinado(pasta_.path(), {comRef});
    // The two NFref groups are inserted into the finished document, so the byte comparison further
    // down is made against this edited text. They bring in shapes a common invoice lacks, such as
    // a CPF issuer and the non-numeric model "2D".
    procRef.replace("<verProc>ERP Fornecedor 7.2</verProc>",
                    "<verProc>ERP Fornecedor 7.2</verProc>\n      <NFref>\n        <refNFP>\n          <cUF>35</cUF>\n"
                    "          <AAMM>2404</AAMM>\n          <CPF>12345678909</CPF>\n          <IE>ISENTO</IE>\n          <mod>04</mod>\n"
                    "          <serie>0</serie>\n          <nNF>12</nNF>\n        </refNFP>\n      </NFref>\n      <NFref>\n"
                    "        <refECF>\n          <mod>2D</mod>\n          <nECF>001</nECF>\n          <nCOO>000123</nCOO>\n"
                    "        </refECF>\n      </NFref>");
    QByteArray semNomeXml = resNFe(semNome);
    semNomeXml.replace("<xNome>DISTRIBUIDORA DE BEBIDAS EXEMPLO LTDA</xNome>", "");
    fake_.responderUmaVez("NFeDistribuicaoDFe",
                          retorno("138", "Documento localizado", 11, 11,
                                  docZip(5, "resNFe_v1.01.xsd", resNFe(boa)) +
                                      "<docZip NSU=\"000000000000006\" schema=\"procNFe_v4.00.xsd\">@@nao e base64@@</docZip>" +
                                      docZip(7, "resNFe_v1.01.xsd", semNomeXml) + docZip(8, "procNFe_v4.00.xsd", procCpf) +
                                      docZip(9, "procNFe_v4.00.xsd", procRef) + docZip(10, "resNFe_v1.01.xsd", enormeXml) +
                                      docZip(11, "procNFe_v4.00.xsd", procNegativo)));

    service_->consultarDFe();

    EXPECT_TRUE(service_->getByChaveAcesso(boa));
    EXPECT_FALSE(service_->getByChaveAcesso(semNome));
    const auto daPessoa = service_->getByChaveAcesso(cpf);
    ASSERT_TRUE(daPessoa) << "a note whose issuer is a person is read like any other";
    EXPECT_EQ(daPessoa->cpfCnpjFornecedor, QStringLiteral("12345678909"));
    EXPECT_EQ(daPessoa->situacao, EnumSituacaoNotaFiscalCompra::entradaPendente);
    const auto referenciada = service_->getByChaveAcesso(comRef);
    ASSERT_TRUE(referenciada) << "a note referencing other kinds of documents is read too";
    EXPECT_TRUE(*referenciada->descompactarZipXml() == procRef);
    EXPECT_FALSE(service_->getByChaveAcesso(totalEnorme));
    EXPECT_FALSE(service_->getByChaveAcesso(totalNegativo));
    // Looks at the whole table, deleted rows included, so an amount outside the range 0 to 1e13 is
    // caught under whatever key it was stored.
    EXPECT_EQ(linhas("nota_fiscal_compra", "valor_total < 0 OR valor_total >= 1e13"), 0);
    EXPECT_EQ(cursor().ultNSU, 11);
    // Each document passed over is kept with its NSU and, when some part of it
    // reads, its key (the one not even in Base64 has none).
    auto guardados = service_->documentosNaoLidos();
    // No order is assumed from documentosNaoLidos. Sorting the NSU as text gives the numeric order
    // because the values are padded to the same length: "000000000000007" comes before
    // "000000000000010", whereas a bare "7" would come after "10".
    std::sort(guardados.begin(), guardados.end(), [](const auto &a, const auto &b) { return a.nsu < b.nsu; });
    std::vector<std::pair<QString, std::optional<QString>>> vistos;
    for (const auto &d : guardados) {
        vistos.emplace_back(d.nsu, d.chaveAcesso);
        EXPECT_FALSE(d.motivo.isEmpty()) << d.nsu.toStdString();
    }
    const auto nsu = [](int n) { return QString::number(n).rightJustified(15, u'0'); };
    // NSU 8 and 9 are missing from the list because they were read. The pair for 7 shows that a
    // key is still recovered from a summary that lacks its issuer's name.
    EXPECT_EQ(vistos, (std::vector<std::pair<QString, std::optional<QString>>>{
                          {nsu(6), std::nullopt}, {nsu(7), semNome}, {nsu(10), totalEnorme}, {nsu(11), totalNegativo}}));
    const QString log = logDfe();
    EXPECT_TRUE(log.contains(QStringLiteral("Documento NSU 000000000000006 (procNFe_v4.00.xsd) não lido: ")) &&
                log.contains(QStringLiteral("Fim da consulta de DFe")))
        << "the run's log tells which documents were passed over";
}

// A batch of a good summary and one whose total no invoice can carry (1e308):
// the good one is stored, the other kept with its NSU, key and reason for the
// shop, one daily log entry is written for it, and the cursor moves past both.
// A cursor sent back to NSU 0 brings it again: refused again, logged again,
// but kept once.
TEST_F(ConsultaDFe, ARefusedDocumentIsKeptWithItsNsuKeyAndReasonAndTheCursorMovesPastIt) {
    const QString boa = chave(6001), enorme = chave(6002);
    QByteArray enormeXml = resNFe(enorme);
    enormeXml.replace("<vNF>1520.75</vNF>", "<vNF>1e308</vNF>");
    // The same answer serves both turns. Its ultNSU and maxNSU are both 2, so each turn makes one
    // query and returns normally, and the refused document is reported through the result rather
    // than through an exception.
    const std::string lote = retorno("138", "Documento localizado", 2, 2,
                                     docZip(1, "resNFe_v1.01.xsd", resNFe(boa)) + docZip(2, "resNFe_v1.01.xsd", enormeXml));
    const QString entradaDoLog = QStringLiteral("Documento da consulta DF-e não lido (NSU 000000000000002, chave %1): ").arg(enorme);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        fake_.responderUmaVez("NFeDistribuicaoDFe", lote);

        const ResultadoConsultaDFe resultado = service_->consultarDFe();

        ASSERT_EQ(resultado.naoLidos.size(), 1u) << "the screen is told of it";
        EXPECT_EQ(resultado.naoLidos[0].nsu, QStringLiteral("000000000000002"));
        EXPECT_TRUE(service_->getByChaveAcesso(boa));
        EXPECT_FALSE(service_->getByChaveAcesso(enorme));
        EXPECT_EQ(cursor().ultNSU, 2);
        EXPECT_EQ(cursor().maxNSU, 2);
        EXPECT_EQ(linhas("documento_dfe_nao_lido", "data_hora_deletado IS NULL"), 1);
        const auto guardados = service_->documentosNaoLidos();
        ASSERT_EQ(guardados.size(), 1u);
        EXPECT_EQ(guardados[0].nsu, QStringLiteral("000000000000002"));
        EXPECT_EQ(guardados[0].schema, QStringLiteral("resNFe_v1.01.xsd"));
        EXPECT_EQ(guardados[0].chaveAcesso, enorme);
        EXPECT_TRUE(guardados[0].motivo.contains(QStringLiteral("vNF: 1e308"))) << guardados[0].motivo.toStdString();
        // The prefix with NSU and key is joined to the stored reason, so the log and the table
        // must give the same reason. The count follows `vez`, 1 and then 2, while the table stays
        // at one row.
        EXPECT_EQ(logs_do_dia::entradasCom(entradaDoLog + guardados[0].motivo), vez) << logs_do_dia::tudo().toStdString();

        // Starts from the saved cursor so that only the two positions change and the remaining
        // fields keep their values. Without this step the second turn would ask from 2 and not
        // from 0.
        DfeConfigDto inicio = cursor();
        inicio.ultNSU = 0;
        inicio.maxNSU = 0;
        DfeConfigRepositoryLocal().update(inicio);
    }
    EXPECT_EQ(linhas("nota_fiscal_compra", "data_hora_deletado IS NULL"), 1);
    EXPECT_TRUE(nuvem_->chamadas.isEmpty()) << "kept on this terminal only";

    // Cleared by the shop, gone from the list; the invoice stays.
    service_->descartarDocumentosNaoLidos();
    EXPECT_TRUE(service_->documentosNaoLidos().empty());
    EXPECT_TRUE(service_->getByChaveAcesso(boa));
}

// A service that keeps saying there is more while its ultNSU stays put must
// not be asked again and again: the run stops at the second such answer,
// keeping what it stored (the tax authority blocks a certificate that asks
// too often).
TEST_F(ConsultaDFe, AnUltNsuThatDoesNotMoveStopsTheRunKeepingWhatWasStored) {
    const struct {
        std::string cStat, xMotivo;
        QString erro;
    } casos[] = {
        {"138", "Documento localizado", QString()},
        {"137", "Nenhum documento localizado", QStringLiteral("137 - Nenhum documento localizado")},
    };
    int numero = 4000, paradas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cStat);
        // The fake keeps the requests of the earlier case, so the two queries are counted as a
        // difference from this size.
        const size_t antes = pedidos("/NFeDistribuicaoDFe").size();
        const QString primeira = chave(++numero), segunda = chave(++numero);
        const bool comDocumentos = c.cStat == "138";
        // Answers that never move past NSU 5 though the service holds 9 (after
        // them the fake answers 137 with nothing more).
        fake_.responderUmaVez("NFeDistribuicaoDFe", retorno(c.cStat, c.xMotivo, 5, 9,
                                                             comDocumentos ? docZip(5, "resNFe_v1.01.xsd", resNFe(primeira)) : ""));
        // The second answer repeats NSU 5 but carries another key. Expecting both keys in the
        // table shows that the documents of the answer that did not move are stored before the run
        // stops.
        fake_.responderUmaVez("NFeDistribuicaoDFe", retorno(c.cStat, c.xMotivo, 5, 9,
                                                             comDocumentos ? docZip(5, "resNFe_v1.01.xsd", resNFe(segunda)) : ""));
        DfeConfigDto inicio = dfe_->getConfig();
        inicio.ultNSU = 0;
        inicio.maxNSU = 0;
        DfeConfigRepositoryLocal().update(inicio);

        QString erro = erroDe([&] { service_->consultarDFe(); });
        EXPECT_EQ(erro, c.erro.isEmpty() ? QStringLiteral("(sem erro)") : c.erro);
        const auto consultas = pedidos("/NFeDistribuicaoDFe");
        ASSERT_EQ(consultas.size() - antes, 2u) << "one query that moved, one that did not";
        EXPECT_NE(consultas.back().body.find("<ultNSU>000000000000005</ultNSU>"), std::string::npos);
        const DfeConfigDto d = cursor();
        EXPECT_EQ(d.ultNSU, 5);
        EXPECT_EQ(d.maxNSU, 9);
        EXPECT_EQ(d.dataHoraProximaConsulta, agora_.addSecs(3600));
        EXPECT_EQ(bool(service_->getByChaveAcesso(primeira)), comDocumentos);
        EXPECT_EQ(bool(service_->getByChaveAcesso(segunda)), comDocumentos);
        // The log still holds the earlier case's line, so the expected count grows by one per
        // case.
        EXPECT_EQ(logDfe().count(QStringLiteral("UltNSU 5 não avançou")), ++paradas) << logDfe().toStdString();
        agora_ = agora_.addSecs(7200);
    }
}

// An answer whose ultNSU cannot be read is refused with the service's own
// message: neither its documents nor any cursor value are taken.
TEST_F(ConsultaDFe, AnUnreadableUltNsuIsRefusedAndTheCursorStaysAsItWas) {
    // A cursor that is not zero lets the test tell "left alone" from "reset to 0". `antes` is read
    // back after the update, so the later comparison is between two cursors loaded the same way.
    DfeConfigDto inicio = dfe_->getConfig();
    inicio.ultNSU = 3;
    inicio.maxNSU = 3;
    DfeConfigRepositoryLocal().update(inicio);
    const DfeConfigDto antes = cursor();
    int numero = 4100;
    // Three ways of being unusable: not a number, empty, and a number below zero.
    for (const std::string lido : {"abc", "", "-1"}) {
        SCOPED_TRACE(lido);
        const QString chaveDoc = chave(++numero);
        std::string r = retorno("138", "Documento localizado", 5, 9, docZip(4, "resNFe_v1.01.xsd", resNFe(chaveDoc)));
        // 32 is the length of the text being replaced: 8 for the opening tag, 15 digits and 9 for
        // the closing tag. If retorno stopped writing that exact text, find would return npos and
        // replace would throw.
        r.replace(r.find("<ultNSU>000000000000005</ultNSU>"), 32, "<ultNSU>" + lido + "</ultNSU>");
        fake_.responderUmaVez("NFeDistribuicaoDFe", r);
        EXPECT_EQ(erroDe([&] { service_->consultarDFe(); }),
                  QStringLiteral("A SEFAZ respondeu sem um UltNSU válido (\"%1\"): 138 - Documento localizado")
                      .arg(QString::fromStdString(lido)));
        EXPECT_TRUE(cursor() == antes);
        EXPECT_FALSE(service_->getByChaveAcesso(chaveDoc));
    }
    // One query per value: a refused answer is not asked for again within the run.
    EXPECT_EQ(pedidos("/NFeDistribuicaoDFe").size(), 3u);
}

// A backup of a build that had no table for unread documents restores (the
// opening adds the table), and the next query keeps its unread document there.
TEST_F(ConsultaDFe, ABackupWithoutTheTableOfUnreadDocumentsRestoresAndKeepsTheNextOne) {
    db_->execute(QStringLiteral("INSERT INTO dados_empresa (id_dados_empresa, cpf_cnpj, nome) VALUES ('e1', '12345678000195', 'Loja')"));
    const QString arquivo = getCustomTemporaryDirectory().filePath(QStringLiteral("backup_anterior.db"));
    BackupController::copiarBanco(arquivo);
    {
        // The inner scope ends this connection before the file is handed to the restore.
        SqlConnection anterior(arquivo, false);
        anterior.execute(QStringLiteral("DROP TABLE documento_dfe_nao_lido"));
    }
    // The test lets go of its own handle to the database before the restore and takes a new one
    // afterwards. Until then db_ is null, and the FAIL in the handler leaves the test before
    // anything could use it.
    db_.reset();
    try {
        RestaurarBackupService(std::make_shared<DadosEmpresaRepositoryLocal>(), {}).restaurarBackup(QFileInfo(arquivo));
    } catch (const std::exception &e) {
        FAIL() << exceptionText(e).toStdString();
    }
    db_ = SQFLiteHelper::getDb();

    QByteArray semNome = resNFe(chave(6101));
    semNome.replace("<xNome>DISTRIBUIDORA DE BEBIDAS EXEMPLO LTDA</xNome>", "");
    fake_.responderUmaVez("NFeDistribuicaoDFe", retorno("138", "Documento localizado", 1, 1, docZip(1, "resNFe_v1.01.xsd", semNome)));
    EXPECT_EQ(service_->consultarDFe().naoLidos.size(), 1u);
    EXPECT_EQ(linhas("documento_dfe_nao_lido"), 1);
}

// 45 invoices in lots of at most 20 give 20, 20 and 5, so the last lot also covers one that is
// only partly filled.
TEST_F(ConsultaDFe, FortyFiveInvoicesAreManifestedInBatchesOfTwentySignedAndValid) {
    std::vector<NotaFiscalCompraDto> notas;
    for (int i = 0; i < 45; ++i) notas.push_back(resumoSalvo(chave(3000 + i)));
    service_->manifestarDFe(notas);

    const auto lotes = pedidos("/RecepcaoEvento");
    ASSERT_EQ(lotes.size(), 3u);
    std::vector<size_t> eventos;
    for (const auto &l : lotes) {
        size_t n = 0;
        // The space after the name makes the search match opening tags with attributes and not the
        // closing "</evento>", so each event counts once.
        for (size_t p = l.body.find("<evento "); p != std::string::npos; p = l.body.find("<evento ", p + 1)) ++n;
        eventos.push_back(n);
        EXPECT_NE(l.body.find("<tpEvento>210210</tpEvento>"), std::string::npos);
        EXPECT_NE(l.body.find("<descEvento>Ciencia da Operacao</descEvento>"), std::string::npos);
        EXPECT_NE(l.body.find("<cOrgao>91</cOrgao>"), std::string::npos);
    }
    EXPECT_EQ(eventos, (std::vector<size_t>{20, 20, 5}));
    EXPECT_EQ(problemas(), "") << "schemas and signatures checked by the fake";
    EXPECT_EQ(linhas("nota_fiscal_compra", "manifestacao_realizada = 1"), 45);
    EXPECT_TRUE(nuvem_->chamadas.isEmpty()) << "cloud sync off: nothing sent to the cloud";
}

// One event's answer scripted by its key, the others registered.
std::string respostaEventos(const std::vector<std::pair<QString, std::string>> &codigos) {
    // The lot's own status is fixed at 128, processed, so what varies is the code of each event.
    // Only the keys passed in get a retEvento.
    std::string out = R"(<retEnvEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><idLote>0</idLote><tpAmb>2</tpAmb><verAplic>T</verAplic><cOrgao>91</cOrgao><cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo>)";
    for (const auto &[chave, cStat] : codigos)
        out += R"(<retEvento versao="1.00"><infEvento><tpAmb>2</tpAmb><verAplic>T</verAplic><cOrgao>91</cOrgao><cStat>)" + cStat +
               "</cStat><xMotivo>x</xMotivo><chNFe>" + chave.toStdString() + "</chNFe></infEvento></retEvento>";
    return out + "</retEnvEvento>";
}

// The three invoices take three paths. A 596 is tried again in a second lot as event 210200, a 573
// counts as done at once and must be absent from that lot, and a second 596 ends the attempts with
// the flag still off.
TEST_F(ConsultaDFe, LateAcknowledgementsAreConfirmedAndDuplicatesCount) {
    const auto atrasada = resumoSalvo(chave(4001));
    const auto duplicada = resumoSalvo(chave(4002));
    const auto recusadaDuasVezes = resumoSalvo(chave(4003));
    fake_.responderUmaVez("RecepcaoEvento", respostaEventos({{atrasada.chaveAcesso, "596"},
                                                             {duplicada.chaveAcesso, "573"},
                                                             {recusadaDuasVezes.chaveAcesso, "596"}}));
    fake_.responderUmaVez("RecepcaoEvento", respostaEventos({{atrasada.chaveAcesso, "135"}, {recusadaDuasVezes.chaveAcesso, "596"}}));
    service_->manifestarDFe({atrasada, duplicada, recusadaDuasVezes});

    const auto lotes = pedidos("/RecepcaoEvento");
    ASSERT_EQ(lotes.size(), 2u);
    EXPECT_NE(lotes[1].body.find("<tpEvento>210200</tpEvento>"), std::string::npos);
    EXPECT_NE(lotes[1].body.find("<descEvento>Confirmacao da Operacao</descEvento>"), std::string::npos);
    EXPECT_EQ(lotes[1].body.find(duplicada.chaveAcesso.toStdString()), std::string::npos);
    EXPECT_EQ(problemas(), "");
    // Reads the row again by its id, because the local objects are const and still show the state
    // they had when saved.
    auto manifestada = [&](const NotaFiscalCompraDto &n) { return service_->getById(n.fields.id)->manifestacaoRealizada; };
    EXPECT_TRUE(manifestada(atrasada));
    EXPECT_TRUE(manifestada(duplicada));
    EXPECT_FALSE(manifestada(recusadaDuasVezes)) << "left for the next run";
}

TEST_F(ConsultaDFe, WithCloudSyncTheFlagsGoAsOnePatchAndWithoutACloudServiceNothingChanges) {
    setCloud(true);
    const auto a = resumoSalvo(chave(5001)), b = resumoSalvo(chave(5002));
    service_->manifestarDFe({a, b});
    // Two invoices make one cloud call, with two operations and two ids inside it, and the call
    // must happen outside a database transaction.
    ASSERT_EQ(nuvem_->chamadas, QStringList{QStringLiteral("PATCH notaFiscalCompra")});
    EXPECT_FALSE(nuvem_->dentroDeTransacao.front());
    const auto &doc = nuvem_->patches.front();
    ASSERT_EQ(doc["JsonPatchDocument"].size(), 2u) << doc.dump();
    EXPECT_EQ(doc["Ids"].size(), 2u);
    for (const auto &op : doc["JsonPatchDocument"]) {
        EXPECT_EQ(op["op"], "replace");
        EXPECT_NE(op["path"].get<std::string>().find("/ManifestacaoRealizada"), std::string::npos) << doc.dump();
        EXPECT_EQ(op["value"], true);
    }
    EXPECT_EQ(linhas("nota_fiscal_compra", "manifestacao_realizada = 1"), 2);

    const auto c = resumoSalvo(chave(5003));
    // Cloud sync is still on here, but this service has no cloud to write to. The call must fail
    // without setting the local flag, so the two sides do not drift apart; the same invoice is
    // then reused for the offline attempt.
    auto semNuvem = criarServico(nullptr);
    EXPECT_EQ(falha([&] { semNuvem->manifestarDFe({c}); }), GravacaoNuvemIndisponivelException().message());
    EXPECT_FALSE(semNuvem->getById(c.fields.id)->manifestacaoRealizada);

    ConnectivityUtils::setOnlineForTesting(false);
    EXPECT_EQ(falha([&] { service_->manifestarDFe({c}); }), QStringLiteral("Sem comunicação com a internet."));
    EXPECT_FALSE(service_->getById(c.fields.id)->manifestacaoRealizada);
}

// The conditions are broken from the last one checked to the first, and none is repaired in
// between. Each new message therefore shows that the condition just broken is tested before those
// already failing: company, then invoice settings, then DF-e settings, then certificate.
TEST_F(ConsultaDFe, PreconditionsComeInOrderAndLeaveTheCursorAlone) {
    const DfeConfigDto antes = dfe_->getConfig();
    comCertificado_ = false;
    EXPECT_EQ(falha([&] { service_->consultarDFe(); }), QStringLiteral("O certificado digital não foi selecionado."));
    db_->execute(QStringLiteral("UPDATE nfe_web_service SET uf = 'XX' WHERE uf = 'PR'"));
    EXPECT_EQ(falha([&] { service_->consultarDFe(); }), QStringLiteral("As configurações do DF-e não foram encontradas."));
    config_->config.reset();
    EXPECT_EQ(falha([&] { service_->consultarDFe(); }), QStringLiteral("As configurações da nota fiscal não foram cadastradas."));
    empresa_->empresa.reset();
    EXPECT_EQ(falha([&] { service_->consultarDFe(); }), QStringLiteral("Os dados da empresa não foram cadastrados."));
    EXPECT_TRUE(fake_.requests().empty());
    EXPECT_TRUE(cursor() == antes);
    // The company failure is the last one provoked, yet a start line follows it directly, so newer
    // text stands above older text in this log.
    EXPECT_TRUE(logDfe().contains(QStringLiteral("Os dados da empresa não foram cadastrados.\n------\nInicio da consulta de DFe")));
}

TEST_F(ConsultaDFe, ACompanyOfElevenDigitsAsksAsACpf) {
    empresa_->set(QStringLiteral("PR"), 4106902, QStringLiteral("12345678909"));
    // Both positions are 0, so the answer leaves nothing further to fetch and the run ends after
    // one query.
    fake_.responderUmaVez("NFeDistribuicaoDFe", retorno("137", "Nenhum documento localizado", 0, 0));
    EXPECT_EQ(erroDe([&] { service_->consultarDFe(); }), QStringLiteral("137 - Nenhum documento localizado"));
    const auto consultas = pedidos("/NFeDistribuicaoDFe");
    ASSERT_EQ(consultas.size(), 1u);
    EXPECT_NE(consultas[0].body.find("<CPF>12345678909</CPF>"), std::string::npos);
    EXPECT_EQ(problemas(), "");
}

}  // namespace

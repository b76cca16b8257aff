// Issuing and transmission against the local tax authority.
#include "libs/sondril/src/coleta_dados.h"
#include "tests/api/fake_http_server.h"
#include "tests/fiscal/nota_fiscal_fixture.h"

#include <map>

namespace {

using Emissao = NotaFiscalFixture;

// With no canned answer queued, the fake server authorises the note at once. The result is checked
// three ways: in the object emitir returns, in the row read back and in the number counter.
TEST_F(Emissao, Answer100StoresTheAuthorisedNoteAndItsNumber) {
    const NotaFiscalDto n = service->emitir(nota(120));
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(n.autorizacao.protocolo, 141260000000001LL);
    EXPECT_FALSE(n.pendente);
    EXPECT_EQ(problemas(), "");
    const auto lida = notas->getById(n.fields.id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->situacao, EnumSituacaoNotaFiscal::autorizada);
    // The stored answer must be a whole retEnviNFe document that passes the 4.00 schema. An empty
    // string from schemaErrors means nothing was found.
    EXPECT_EQ(ws::schemaErrors(*lida->autorizacao.xmlRetornado, QStringLiteral("retEnviNFe_v4.00.xsd")), QString());
    // A set counter takes the note's number, also when it was higher.
    EXPECT_EQ(ultimoNfce(), 120);
    // The settings held in memory have to move together with the stored ones, or the next note
    // would be numbered from an old counter.
    EXPECT_EQ(state->held->ultimoNumeroNfce, 120);
}

// The "0" passed to nota() takes the batch route: the authority answers 103 with a receipt number,
// and emitir itself waits and then asks for the result, so the caller still gets a final state.
TEST_F(Emissao, Answer103IsFollowedByOneReceiptQueryAfterThreeSeconds) {
    const NotaFiscalDto n = service->emitir(nota(121, QStringLiteral("0")));
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(n.nRec, QStringLiteral("411000000000100"));
    // An ASSERT because the next line indexes the list. It also fixes the count at one wait, so a
    // second polling round would fail here.
    ASSERT_EQ(ambiente->esperas.size(), 1u);
    EXPECT_EQ(ambiente->esperas[0], std::chrono::seconds(3));
    EXPECT_EQ(pedidos("/NFeRetAutorizacao4"), 1);
    EXPECT_EQ(problemas(), "");
    EXPECT_EQ(notas->getById(n.fields.id)->situacao, EnumSituacaoNotaFiscal::autorizada);
}

TEST_F(Emissao, ReceiptAnswer105LeavesTheBatchInProcess) {
    // Queued before emitir, because emitir makes the receipt query within the same call. The
    // answer serves one request only.
    fake.responderUmaVez("NFeRetAutorizacao4",
                         R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>105</cStat><xMotivo>Lote em processamento</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>)");
    NotaFiscalDto n = nota(122, QStringLiteral("0"));
    // The caller gets an error here although the note is kept. This differs from a rejection,
    // which leaves no row behind.
    EXPECT_EQ(errorOf([&] { service->emitir(n); }), QString::fromUtf8("Lote em processamento."));
    const auto lidas = notas->getAll();
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].situacao, EnumSituacaoNotaFiscal::loteEmProcessamento);
    // The receipt number must be stored with the note, since a later query for the batch result
    // has nothing else to ask by.
    EXPECT_EQ(lidas[0].nRec, QStringLiteral("411000000000100"));
}

// A batch the authority never found (106) deletes its note and gives its
// number back to the counter, but only while it is the last number given: a
// later note, or a number passed over because the authority holds it, keeps
// the counter past them, so that no number the authority holds is sent again.
TEST_F(Emissao, ReceiptAnswer106GivesTheNumberBackOnlyWhenNoneWasGivenAfterIt) {
    // The two receipts differ only in cStat and xMotivo: 105 keeps the batch open, 106 says it
    // does not exist.
    const std::string emProcessamento =
        R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>105</cStat><xMotivo>Lote em processamento</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>)";
    const std::string naoLocalizado =
        R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>106</cStat><xMotivo>Lote não localizado</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>)";
    // What happens to the counter between sending the batch and learning that it was not found:
    // nothing, a later note authorised, or a later number refused as already taken.
    enum class Depois { nada, outraNota, numeroPassado };
    struct Caso {
        const char *nome;
        int numero;  // of the note whose batch is not found; the counter before it is one less
        Depois depois;
        // Counter expected at the end. Note 130 starts from 129 and goes back to 129; note 140
        // starts from 139, but 141 was given meanwhile, so the counter stays at 141 and 140 is
        // left as a gap.
        int esperado;
    } casos[] = {
        {"the last number given", 130, Depois::nada, 129},
        {"a later note", 140, Depois::outraNota, 141},
        {"a later number the authority holds", 150, Depois::numeroPassado, 151},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Read afresh each round, because the previous round moved the counter. Setting it to one
        // less makes the note's number the next one due.
        NfeConfigDto cfg = *configRepo->getFirst();
        cfg.ultimoNumeroNfce = c.numero - 1;
        configRepo->update(cfg);
        NotaFiscalDto n = nota(c.numero, QStringLiteral("0"));
        // With nothing in between, emitir can receive the 106 directly. The other two cases need
        // 105 first, so that the note stays in process while the following number is used.
        if (c.depois == Depois::nada) {
            fake.responderUmaVez("NFeRetAutorizacao4", naoLocalizado);
            EXPECT_EQ(errorOf([&] { service->emitir(n); }), QString::fromUtf8("Lote não localizado."));
        } else {
            fake.responderUmaVez("NFeRetAutorizacao4", emProcessamento);
            EXPECT_EQ(errorOf([&] { service->emitir(n); }), QString::fromUtf8("Lote em processamento."));
            // Built without "0", so this note is answered at once and its batch does not mix with
            // the one still in process.
            NotaFiscalDto seguinte = nota(c.numero + 1);
            if (c.depois == Depois::outraNota) {
                EXPECT_EQ(service->emitir(seguinte).situacao, EnumSituacaoNotaFiscal::autorizada);
            } else {
                // The protocol is made from seguinte, so the note must exist before the answer is
                // queued. Code 539 means the authority holds that number under another key.
                fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado",
                                                                protocolo(seguinte, "539", "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso")));
                EXPECT_FALSE(errorOf([&] { service->emitir(seguinte); }).isEmpty());
            }
            // Both branches must reach the same counter, for example 151 after note 150, although
            // the refused note 151 was never authorised.
            EXPECT_EQ(configRepo->getFirst()->ultimoNumeroNfce, c.numero + 1);
            // Queued only now, after the 105 has been used up by emitir, so that consultarLoteNFe
            // is the call that receives it.
            fake.responderUmaVez("NFeRetAutorizacao4", naoLocalizado);
            // Exactly one is expected even in the last round, which also shows that the batch of
            // the round before no longer counts as in process.
            std::vector<NotaFiscalDto> pendentes = notas->getByFilters(std::nullopt, std::nullopt, {EnumSituacaoNotaFiscal::loteEmProcessamento});
            ASSERT_EQ(pendentes.size(), 1u);
            EXPECT_EQ(errorOf([&] { service->consultarLoteNFe(pendentes[0]); }), QString::fromUtf8("Lote não localizado."));
        }
        // Deletion is marked by a timestamp in data_hora_deletado, so the query counts undeleted
        // rows rather than rows in the table.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE numero = ? AND data_hora_deletado IS NULL"), {c.numero})
                      .toInt(),
                  0)
            << "the note of the batch not found is deleted";
        EXPECT_EQ(configRepo->getFirst()->ultimoNumeroNfce, c.esperado);
        EXPECT_EQ(state->held->ultimoNumeroNfce, c.esperado) << "the settings the program holds";
    }
}

// The order of the cases matters: the counter starts at 100 and the first two leave it there,
// while 539 moves it to 140. Placed earlier, 539 would break the 100 expected of the others.
TEST_F(Emissao, RejectionsAreNotStored) {
    struct Caso {
        std::string resposta;  // empty: a signature the authority cannot verify
        const char *mensagem;
        // Null marks the case that must arrive as ExcRejeicaoConsumoIndevido. The others must
        // arrive as ExcRejeicao carrying this code.
        const char *codigo;
        int ultimo;  // the counter after it: a number the authority holds is passed
    } casos[] = {
        {"", "Erro ao emitir nota fiscal.\nRejeição 297: Assinatura difere do calculado", "297", 100},
        {"656", "Consumo Indevido - 656 - Consumo indevido", nullptr, 100},
        {"539", "Erro ao emitir nota fiscal.\nRejeição 539: Duplicidade de NF-e com diferença na Chave de Acesso", "539", 140},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.resposta);
        // The first case queues no answer: the note is signed with FakeSigner and the fake server
        // refuses the signature itself with 297.
        NotaFiscalDto n = c.resposta.empty() ? nota(140, "1", std::make_shared<samples::FakeSigner>()) : nota(140);
        if (c.resposta == "656")
            fake.responderUmaVez("NFeAutorizacao4", retEnvi("656", "Rejeição: Consumo indevido"));
        if (c.resposta == "539")
            fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado",
                                                            protocolo(n, "539", "REJEIÇÃO: Duplicidade de NF-e com diferença na Chave de Acesso")));
        try {
            service->emitir(n);
            // Records the failure without leaving the loop, so the counter check below still runs
            // for this case.
            ADD_FAILURE() << "sem rejeição";
        } catch (const ExcRejeicaoConsumoIndevido &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
            // Ties the exception type to the case: a case with a code that landed in this handler
            // would fail here.
            EXPECT_FALSE(c.codigo);
        } catch (const ExcRejeicao &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.codigo, QString::fromLatin1(c.codigo));
            // The rejection carries the XML of the batch that was sent, since no stored note is
            // left to read it from.
            EXPECT_TRUE(e.xml && e.xml->startsWith("<enviNFe"));
        }
        EXPECT_EQ(ultimoNfce(), c.ultimo);
    }
    // Checked once after the loop, so it covers all three refusals together.
    EXPECT_EQ(quantidadeNotas(), 0);
    // Decides whether a refused note may go out offline instead: 539 may not, while 999 and a
    // rejection without a code may.
    EXPECT_FALSE(ExcRejeicao::podeEmitirOfflineByCodigo(QStringLiteral("539")));
    EXPECT_TRUE(ExcRejeicao::podeEmitirOfflineByCodigo(QStringLiteral("999")));
    EXPECT_TRUE(ExcRejeicao::podeEmitirOfflineByCodigo(QString()));
}

// A denial ends in an exception like a rejection does, yet the note must be stored, because the
// authority has registered the denial under a protocol.
TEST_F(Emissao, ADenialIsStoredWithItsProtocol) {
    NotaFiscalDto n = nota(150);
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado", protocolo(n, "110", "Uso Denegado")));
    try {
        service->emitir(n);
        ADD_FAILURE() << "sem denegação";
    } catch (const ExcNFeDenegada &e) {
        EXPECT_EQ(e.message(), QStringLiteral("110 - Uso Denegado"));
    }
    const auto lidas = notas->getAll();
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].situacao, EnumSituacaoNotaFiscal::denegada);
    // This number differs from the one ending in 001 that authorised notes get in these tests, so
    // it can only have come from the denial answer.
    EXPECT_EQ(lidas[0].autorizacao.protocolo, 141260000000077LL);
}

// A note the authority says it already received (204, an earlier sending
// whose answer was lost) is asked by its key: authorised there, it is stored
// authorised with that protocol, and no second authorisation is asked for.
TEST_F(Emissao, ANoteTheAuthorityAlreadyReceivedIsTakenAsItHoldsIt) {
    NotaFiscalDto n = nota(155);
    fake.responderUmaVez("NFeAutorizacao4",
                         retEnvi("104", "Lote processado", protocolo(n, "204", "Rejeição: Duplicidade de NF-e [nRec:411000000000001]")));
    // Prepares the answer to the query by key. Without it the fake server would not report this
    // note as authorised after the 204.
    fake.setSituacao(n.chaveAcesso, QStringLiteral("100"));
    const NotaFiscalDto r = service->emitir(n);
    EXPECT_EQ(r.situacao, EnumSituacaoNotaFiscal::autorizada);
    const auto lidas = notas->getAll();
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].situacao, EnumSituacaoNotaFiscal::autorizada);
    // The protocol comes from the query by key, not from the 204 answer, which is a refusal and
    // authorises nothing.
    EXPECT_EQ(lidas[0].autorizacao.protocolo, 141260000000001LL);
    EXPECT_EQ(pedidos("/NFeAutorizacao4"), 1);
    // The counter moves as for an ordinary issue, since the number now belongs to an authorised
    // note.
    EXPECT_EQ(ultimoNfce(), 155);
}

// When no answer arrives, nobody knows whether the authority took the note. It is therefore stored
// as indefinida and pending, neither deleted nor treated as refused.
TEST_F(Emissao, ADroppedConnectionOrAStallLeavesTheNotePending) {
    struct Caso {
        QString url;
        // Chooses apontarTudoPara with the stalling path; url is read only when this is false,
        // which is why the second row leaves it empty.
        bool todos;
        const char *mensagem;
    } casos[] = {
        // Refused at once: nothing was waited for, so no time-out is told.
        {portaFechada(), false, "Não foi possível conectar ao servidor da SEFAZ: a conexão foi recusada."},
        {QString(), true, "Não foi possível realizar uma comunicação estável com o servidor da SEFAZ."},
    };
    // Shortens the wait so that the stalled request gives up after 0.7 seconds.
    ambiente->tempoLimite = std::chrono::milliseconds(700);
    // Incremented before use: the two cases take 161 and 162, and the batch further down takes
    // 163.
    int numero = 160;
    for (const auto &c : casos) {
        if (c.todos) apontarTudoPara(fake.url(QStringLiteral("/stall")));
        else apontarPara(c.url);
        NotaFiscalDto n = nota(++numero);
        EXPECT_EQ(errorOf([&] { service->transmitir(n); }), QString::fromUtf8(c.mensagem));
        const auto lida = notas->getById(n.fields.id);
        ASSERT_TRUE(lida);
        EXPECT_EQ(lida->situacao, EnumSituacaoNotaFiscal::indefinida);
        EXPECT_TRUE(lida->pendente);
    }
    EXPECT_EQ(notas->getPendentes(QStringLiteral("dispositivo-teste"), std::nullopt, std::nullopt).size(), 2u);

    // A batch in processing asked for its result (its retransmission, or
    // "Consultar") when the server refuses the connection: told as refused too.
    apontarPara(fake.url(QString()));
    fake.responderUmaVez("NFeRetAutorizacao4",
                         R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>105</cStat><xMotivo>Lote em processamento</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>)");
    NotaFiscalDto lote = nota(++numero, QStringLiteral("0"));
    EXPECT_EQ(errorOf([&] { service->emitir(lote); }), QString::fromUtf8("Lote em processamento."));
    // The filter leaves out notes 161 and 162, which are indefinida, so only the batch just sent
    // comes back.
    std::vector<NotaFiscalDto> emProcessamento = notas->getByFilters(std::nullopt, std::nullopt, {EnumSituacaoNotaFiscal::loteEmProcessamento});
    ASSERT_EQ(emProcessamento.size(), 1u);
    apontarPara(portaFechada());
    // The query runs first and the retransmission second, on the same object. The first failure
    // must therefore leave the note in process, or the second would take another route.
    for (const bool retransmitir : {false, true})
        EXPECT_EQ(errorOf([&] {
                      if (retransmitir) service->transmitir(emProcessamento[0]);
                      else service->atualizarSituacaoBySefaz(emProcessamento[0]);
                  }),
                  QString::fromUtf8("Não foi possível conectar ao servidor da SEFAZ: a conexão foi recusada."));
    // A refused connection says nothing about the batch, so its state must not fall back to
    // indefinida or naoEnviada.
    EXPECT_EQ(notas->getById(emProcessamento[0].fields.id)->situacao, EnumSituacaoNotaFiscal::loteEmProcessamento);
}

TEST_F(Emissao, AnUndefinedNoteAlreadyAuthorisedIsNotSentAgain) {
    apontarPara(portaFechada());
    NotaFiscalDto n = nota(170);
    EXPECT_ANY_THROW(service->transmitir(n));
    // The state is read from the caller's own object: transmitir updates it even when it throws,
    // and the second call depends on that.
    ASSERT_EQ(n.situacao, EnumSituacaoNotaFiscal::indefinida);
    apontarPara(fake.url(QString()));
    // From here on the fake server holds the note as authorised, as if the first sending had
    // arrived and only its answer had been lost.
    fake.setSituacao(n.chaveAcesso, QStringLiteral("100"));
    const NotaFiscalDto r = service->transmitir(n);
    EXPECT_EQ(r.situacao, EnumSituacaoNotaFiscal::autorizada);
    // The first attempt went to a closed port and never reached the fake server, so both counts
    // describe the second call alone: one query by key and no new authorisation.
    EXPECT_EQ(pedidos("/NFeAutorizacao4"), 0);
    EXPECT_EQ(pedidos("/NFeConsultaProtocolo4"), 1);
    EXPECT_EQ(notas->getById(n.fields.id)->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(notas->getById(n.fields.id)->autorizacao.protocolo, 141260000000001LL);
}

TEST_F(Emissao, EachIssuedNoteSendsItsUsageEvent) {
    FakeHttpServer analytics;
    analytics.Post("/Main/Inserir", [](const httplib::Request &, httplib::Response &res) { res.status = 200; });
    analytics.start();
    // The address has to be set before the first emitir, as issuing the note is what sends the
    // event.
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", analytics.base());
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", QString(64, 'f'));
    sondril::TestFlag::overrideForTesting(false);

    service->emitir(nota(185));
    NotaFiscalDto offline = nota(186);
    offline.offline = true;
    // Gives the two notes different environments, so the event must take its value from the note
    // itself. Being offline, this one is not sent to the authority.
    offline.ambienteProducao = true;
    service->emitir(offline);
    // Events go out in the background, so the test waits for them before counting requests.
    sondril::Api::waitForPendingForTesting();
    const auto pedidos = analytics.waitFor(2);
    ASSERT_EQ(pedidos.size(), 2u);
    // Keyed by the offline flag, so the checks do not depend on which of the two events arrives
    // first.
    std::map<bool, nlohmann::ordered_json> detalhes;
    for (const auto &p : pedidos) {
        const auto corpo = nlohmann::ordered_json::parse(p.body);
        EXPECT_EQ(corpo["evento"], "NFC-e");
        detalhes[corpo["detalhe"]["offline"].get<bool>()] = corpo["detalhe"];
    }
    EXPECT_EQ(detalhes[false]["valorTotal"], 18.0);
    EXPECT_EQ(detalhes[false]["ambiente"], "homologação");
    EXPECT_EQ(detalhes[true]["ambiente"], "produção");
    EXPECT_EQ(detalhes[true]["nome"], "Zantrel");

    // An analytics service out of reach costs the note nothing.
    analytics.stop();
    EXPECT_EQ(service->emitir(nota(187)).situacao, EnumSituacaoNotaFiscal::autorizada);
    // The failing send must be over before the overrides below are taken back.
    sondril::Api::waitForPendingForTesting();
    sondril::TestFlag::overrideForTesting(std::nullopt);
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", QString());
}

TEST_F(Emissao, OfflineIssueNeedsNoNetworkAndAValidCertificate) {
    // Stays off for the whole test, so anything that succeeds here did so without a connection.
    ConnectivityUtils::setOnlineForTesting(false);
    NotaFiscalDto n = nota(180);
    n.offline = true;
    const NotaFiscalDto r = service->emitir(n);
    EXPECT_TRUE(r.pendente);
    EXPECT_EQ(r.situacao, EnumSituacaoNotaFiscal::naoEnviada);
    // No request at all may go out, not even a status query, when the note is marked offline.
    EXPECT_EQ(fake.requests().size(), 0u);
    EXPECT_EQ(notas->getQuantidadeNotasOfflines(QStringLiteral("dispositivo-teste")), 1);

    // Same conditions without the offline mark: the note is refused and is not turned into an
    // offline one on its own.
    NotaFiscalDto online = nota(181);
    EXPECT_EQ(errorOf([&] { service->emitir(online); }), QString::fromUtf8("Sem comunicação com a internet."));

    // An expiry date of yesterday must stop the offline note too; working without a network does
    // not lift the certificate check.
    NfeConfigDto c = *configRepo->getFirst();
    c.certificadoDigital->vencimento = QDateTime::currentDateTime().addDays(-1);
    configRepo->update(c);
    NotaFiscalDto vencida = nota(182);
    vencida.offline = true;
    EXPECT_EQ(errorOf([&] { service->emitir(vencida); }), QString::fromUtf8("Certificado digital está vencido."));
    NotaFiscalDto autorizada = nota(183);
    autorizada.situacao = EnumSituacaoNotaFiscal::autorizada;
    // The certificate is made valid again first, otherwise its error could hide the one about the
    // note's state.
    c.certificadoDigital->vencimento = QDateTime::currentDateTime().addDays(1);
    configRepo->update(c);
    EXPECT_EQ(errorOf([&] { service->validarEmissao(autorizada); }),
              QString::fromUtf8("Nota fiscal na situação \"Autorizada\" não pode ser emitida."));
}

// A contingency note already printed, sent in a batch answered later, whose
// receipt refuses it or does not find the batch: the note stays pending, never
// sent, to go out again in a new batch (deleted, the paper the customer holds
// would never be authorised). Refused because the authority holds its number
// for another note (539), that number is kept for the shop and the note takes
// another when sent again.
TEST_F(Emissao, AContingencyNoteWhoseBatchReceiptRefusesItOrIsNotFoundStaysToBeSentAgain) {
    // Access key of the note that already holds the number. In the standard 44-digit layout digits
    // 26 to 34 are the note number, here 000000300, the same as in the first case.
    const std::string dono = "41261211222333000181650010000003001123456780";
    // Left open on purpose: each case adds its own cStat, xMotivo and protocol before closing the
    // element.
    const std::string inicio =
        R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000300</nRec>)";
    const std::string fim = "<cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto>";
    struct Caso {
        const char *nome;
        int numero;
        // A function rather than a string, because the protocol is built from the note, which does
        // not exist until the loop runs.
        std::function<std::string(const NotaFiscalDto &)> recibo;
        const char *erro;
        // Whether a row is expected in nota_fiscal_numero_usado; only the refusal for a number
        // already held leaves one.
        bool numeroGuardado;
    } casos[] = {
        {"the authority holds its number", 300,
         [&](const NotaFiscalDto &n) {
             return inicio + "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>" + fim +
                    protocolo(n, "539", "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:" + dono + "]") +
                    "</retConsReciNFe>";
         },
         "Erro ao emitir nota fiscal.\nRejeição 539: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:", true},
        {"another refusal", 301,
         [&](const NotaFiscalDto &n) {
             return inicio + "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>" + fim +
                    protocolo(n, "225", "Rejeição: Falha no Schema XML") + "</retConsReciNFe>";
         },
         "Erro ao emitir nota fiscal.\nRejeição 225: Falha no Schema XML", false},
        {"the batch not found", 302,
         [&](const NotaFiscalDto &) { return inicio + "<cStat>106</cStat><xMotivo>Lote não localizado</xMotivo>" + fim + "</retConsReciNFe>"; },
         "Lote não localizado.", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        NotaFiscalDto n = nota(c.numero, QStringLiteral("0"));
        n.offline = true;
        // Issued offline first, which stores the note without sending it. This is what makes it a
        // contingency note in the steps that follow.
        n = service->emitir(n);
        fake.responderUmaVez("NFeAutorizacao4",
                             retEnvi("103", "Lote recebido com sucesso", "<infRec><nRec>411000000000300</nRec><tMed>1</tMed></infRec>"));
        // Here transmitir returns with the batch in process and does not throw. The receipt is
        // queued only afterwards, for atualizarSituacaoBySefaz to collect.
        EXPECT_EQ(service->transmitir(n).situacao, EnumSituacaoNotaFiscal::loteEmProcessamento);
        fake.responderUmaVez("NFeRetAutorizacao4", c.recibo(n));
        // Compared by its beginning, since the first case's message goes on with the access key.
        EXPECT_TRUE(errorOf([&] { service->atualizarSituacaoBySefaz(n); }).startsWith(QString::fromUtf8(c.erro)));
        EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::naoEnviada) << "the record the caller holds";
        const auto lida = notas->getById(n.fields.id);
        ASSERT_TRUE(lida) << "the printed note is kept";
        EXPECT_EQ(lida->situacao, EnumSituacaoNotaFiscal::naoEnviada);
        EXPECT_FALSE(lida->nRec) << "a later answer lost is not asked of the refused batch";
        EXPECT_TRUE(lida->pendente);
        // The key is taken out of the chNFe part of the refusal text, and the row links the
        // number, this note and that key. The count is 1 for note 300 and 0 for 301 and 302.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal_numero_usado WHERE numero = ? AND id_nota_fiscal = ? "
                                        "AND chave_acesso_sefaz = ?"),
                         {c.numero, *n.fields.id, QString::fromStdString(dono)})
                      .toInt(),
                  c.numeroGuardado ? 1 : 0);
        EXPECT_EQ(ultimoNfce(), c.numero) << "no number given back: the paper carries it";
    }
    // All three notes are still counted as offline ones waiting to be sent.
    EXPECT_EQ(notas->getQuantidadeNotasOfflines(QStringLiteral("dispositivo-teste")), 3);
}

// The same note whose first sending timed out: asked by its key first (not
// found there), then sent and refused for its number, it is left as never
// sent, so that the pending notes send it again under another number.
TEST_F(Emissao, AContingencyNoteWhoseFirstSendingTimedOutIsRefusedForItsNumberAndLeftToTakeAnother) {
    NotaFiscalDto n = nota(310);
    n.offline = true;
    n = service->emitir(n);
    ambiente->tempoLimite = std::chrono::milliseconds(700);
    apontarTudoPara(fake.url(QStringLiteral("/stall")));
    EXPECT_FALSE(errorOf([&] { service->transmitir(n); }).isEmpty());
    // The next call asks by key only because the note is in this state, so the test stops here if
    // the time-out did not produce it.
    ASSERT_EQ(notas->getById(n.fields.id)->situacao, EnumSituacaoNotaFiscal::indefinida);
    apontarPara(fake.url(QString()));
    // Only the authorisation answer is queued. No state was set for this key, so the query before
    // it does not find the note.
    fake.responderUmaVez("NFeAutorizacao4",
                         retEnvi("104", "Lote processado", protocolo(n, "539", "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso")));
    try {
        service->transmitir(n);
        ADD_FAILURE() << "sem recusa";
    } catch (const ExcRejeicao &r) {
        EXPECT_TRUE(r.numeroJaUsadoNaSefaz());
    }
    EXPECT_EQ(pedidos("/NFeConsultaProtocolo4"), 1) << "asked by its key before it was sent again";
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::naoEnviada);
    const auto lida = notas->getById(n.fields.id);
    ASSERT_TRUE(lida);
    EXPECT_EQ(lida->situacao, EnumSituacaoNotaFiscal::naoEnviada);
    // Joins both columns to check number and note in one value, 310 followed by the note's id. The
    // refusal names no other key this time, yet the number must still be recorded.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numero || '/' || id_nota_fiscal FROM nota_fiscal_numero_usado")).toString(),
              QStringLiteral("310/") + *n.fields.id);
}

// The prefix goes whatever its letter case, and so do the spaces around the rest: "REJEIÇÃO:
// Falha " becomes "Falha". A missing motive gives an empty string.
TEST_F(Emissao, MotiveCleaning) {
    EXPECT_EQ(NotaFiscalService::trataMotivo(QString::fromUtf8("Rejeição: Duplicidade")), QStringLiteral("Duplicidade"));
    EXPECT_EQ(NotaFiscalService::trataMotivo(QString::fromUtf8("REJEIÇÃO:  Falha ")), QStringLiteral("Falha"));
    EXPECT_EQ(NotaFiscalService::trataMotivo(std::nullopt), QString());
}

}  // namespace

namespace {

TEST_F(Emissao, ProductsWithoutNcmOrCestAreListed) {
    // nota() already fills in the XML to be sent, so a real document can be altered here without
    // issuing anything.
    const QByteArray base = *nota(190).autorizacao.xmlEnviado;
    // A replacement that finds nothing leaves the text as it was, and the cases expecting no error
    // would then pass for the wrong reason.
    ASSERT_TRUE(base.contains("<NCM>22021000</NCM>") && base.contains("<CEST>0300700</CEST>") && base.contains("<CRT>1</CRT>"));
    // QByteArray::replace by value changes every occurrence. This changes the first one only, so
    // one product can differ from the other.
    auto semPrimeiro = [](QByteArray x, const QByteArray &de, const QByteArray &para) {
        const qsizetype i = x.indexOf(de);
        return i < 0 ? x : x.replace(i, de.size(), para);
    };
    const QByteArray semNcm = QByteArray(base).replace("<NCM>22021000</NCM>", "<NCM></NCM>");
    // Both replacements hit the first product: it loses its CEST and gets CSOSN 500, the
    // combination that requires one.
    const QByteArray semCest500 =
        semPrimeiro(semPrimeiro(base, "<CEST>0300700</CEST>", ""), "<CSOSN>102</CSOSN>", "<CSOSN>500</CSOSN>");
    // The first case lacks both codes and reports only NCM, so that check comes first. CRT 4 lifts
    // the NCM requirement, and a missing CEST passes while the product keeps CSOSN 102.
    struct Caso {
        QByteArray xml;
        const char *mensagem;  // null: passes
    } casos[] = {
        {semPrimeiro(semNcm, "<CSOSN>102</CSOSN>", "<CSOSN>500</CSOSN>").replace("<CEST>0300700</CEST>", ""),
         "NCM não informado para os produtos: \n\t- Refrigerante lata 350ml n- 1\n\t- Refrigerante lata 350ml n- 2\n"},
        {QByteArray(semNcm).replace("<CRT>1</CRT>", "<CRT>4</CRT>"), nullptr},
        {semCest500, "CEST não informado para o produto: \n\t-Refrigerante lata 350ml n- 1\n"},
        {semPrimeiro(base, "<CEST>0300700</CEST>", ""), nullptr},
    };
    for (const auto &c : casos) {
        NotaFiscalDto n;
        n.autorizacao.xmlEnviado = c.xml;
        const QString erro = errorOf([&] { service->validarXmlNcmCest(n); });
        EXPECT_EQ(erro, c.mensagem ? QString::fromUtf8(c.mensagem) : QStringLiteral("(sem erro)"));
    }
}

}  // namespace

namespace {

TEST_F(Emissao, AnNfceWithoutTheStatesConsultationAddressesIsRefusedBeforeSending) {
    struct Caso {
        // Either address missing is enough to refuse the note, and issuing offline is no way round
        // it.
        const char *coluna;
        bool offline;
    } casos[] = {{"endereco_qrcode", false}, {"endereco_danfe", false}, {"endereco_qrcode", true}};
    const QString linha = QStringLiteral(" WHERE uf = 'PR' AND modelo = '65' AND ambiente = 2");
    for (const auto &c : casos) {
        const QString coluna = QString::fromLatin1(c.coluna);
        // The old value is kept and put back at the end of each round, so that each case has just
        // one blank address.
        const QVariant antes = scalar(QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM nfe_web_service") + linha);
        // A single space, so a value that only looks filled in must count as missing. The column
        // name is joined into the text because SQL parameters can stand for values only.
        db_->execute(QStringLiteral("UPDATE nfe_web_service SET ") + coluna + QStringLiteral(" = ' '") + linha);
        NotaFiscalDto n = nota(197);
        n.offline = c.offline;
        EXPECT_EQ(errorOf([&] { service->emitir(n); }),
                  QString::fromUtf8("Os endereços de consulta da NFC-e (QR Code e consulta pela chave de acesso) não estão "
                                    "configurados para Paraná (PR) no ambiente de homologação. A nota não foi enviada."))
            << c.coluna << c.offline;
        db_->execute(QStringLiteral("UPDATE nfe_web_service SET ") + coluna + QStringLiteral(" = ?") + linha, {antes});
    }
    // The refusal comes before any sending, storing or numbering, which is why number 197 can be
    // used in every round and again at the end.
    EXPECT_TRUE(fake.requests().empty());
    EXPECT_EQ(quantidadeNotas(), 0);
    EXPECT_EQ(ultimoNfce(), 100);
    // With both addresses back the same note goes.
    EXPECT_EQ(service->emitir(nota(197)).situacao, EnumSituacaoNotaFiscal::autorizada);
}

// Without the row there is no address to send to, and transmitir treats that like a lost
// connection: same message as a stall, with the note stored as indefinida for a later attempt.
TEST_F(Emissao, AMissingAddressRowIsAFailedExchangeNotARejection) {
    db_->execute(QStringLiteral("DELETE FROM nfe_web_service WHERE uf = 'PR' AND modelo = '65'"));
    NotaFiscalDto n = nota(195);
    EXPECT_EQ(errorOf([&] { service->transmitir(n); }),
              QString::fromUtf8("Não foi possível realizar uma comunicação estável com o servidor da SEFAZ."));
    EXPECT_EQ(notas->getById(n.fields.id)->situacao, EnumSituacaoNotaFiscal::indefinida);
    // A missing city is found earlier than a missing address row, before the exchange starts, so
    // it has its own message and leaves no stored note.
    empresa->empresa->endereco.cidade.reset();
    NotaFiscalDto semCidade = nota(196);
    EXPECT_EQ(errorOf([&] { service->transmitir(semCidade); }), QString::fromUtf8("Cidade da empresa não configurada"));
    EXPECT_FALSE(semCidade.fields.dataHoraCriado);  // failures before the exchange store nothing
}

}  // namespace

// Protocol queries, refreshes, cancellation and the resolution of undefined
// notes against the local tax authority.
#include "tests/fiscal/nota_fiscal_fixture.h"

namespace {

using Consulta = NotaFiscalFixture;

// Covers both outcomes of a query: an answer that says something about the note becomes a status,
// and one that says nothing about it becomes an error. 613 counts as not sent, because the key
// asked for is not the one the authority holds.
TEST_F(Consulta, TheProtocolQueryMapsTheAnswer) {
    const NotaFiscalDto n = nota(200);
    struct Caso {
        const char *situacaoFake;  // answered by the fake itself
        std::string roteiro;       // or a scripted cStat
        std::optional<EnumSituacaoNotaFiscal> situacao;
        const char *erro;
    } casos[] = {
        {"100", "", EnumSituacaoNotaFiscal::autorizada, nullptr},
        {"101", "", EnumSituacaoNotaFiscal::cancelada, nullptr},
        {"", "", EnumSituacaoNotaFiscal::naoEnviada, nullptr},  // 217
        {"", "110", EnumSituacaoNotaFiscal::denegada, nullptr},
        {"", "613", EnumSituacaoNotaFiscal::naoEnviada, nullptr},
        {"", "656", std::nullopt, "Consumo Indevido - 656 - Consumo indevido"},
        {"", "999", std::nullopt, "Retorno Consulta NFC-e - 999 - Rejeição: Erro não catalogado"},
    };
    for (const auto &c : casos) {
        // Set again on each pass so that the status of the previous case does not carry over. An
        // empty text means the authority does not know the key.
        fake.setSituacao(n.chaveAcesso, QString::fromLatin1(c.situacaoFake));
        // A scripted answer serves one request, and the query below uses it up in the same pass.
        // Cases with an empty script queue nothing and get the fake's own answer.
        if (c.roteiro == "110") fake.responderUmaVez("NFeConsultaProtocolo4", retConsSit(n, "110", "Uso Denegado"));
        if (c.roteiro == "613") fake.responderUmaVez("NFeConsultaProtocolo4", retConsSit(n, "613", "Chave de Acesso difere da existente"));
        if (c.roteiro == "656") fake.responderUmaVez("NFeConsultaProtocolo4", retConsSit(n, "656", "Consumo indevido"));
        if (c.roteiro == "999") fake.responderUmaVez("NFeConsultaProtocolo4", retConsSit(n, "999", "Rejeição: Erro não catalogado"));
        if (c.situacao) {
            EXPECT_EQ(service->consultar(n).situacao, *c.situacao) << c.situacaoFake << c.roteiro;
        } else {
            EXPECT_EQ(errorOf([&] { service->consultar(n); }), QString::fromUtf8(c.erro));
        }
    }
    EXPECT_EQ(problemas(), "");
}

// Losing the connection affects two notes differently. An authorised note has a final status, so
// the refresh raises an error and changes nothing, while a note that was still open becomes
// undefined and is returned normally.
TEST_F(Consulta, ARefreshWithTheAuthorityDownKeepsAFinalStatus) {
    NotaFiscalDto autorizada = service->emitir(nota(210));
    NotaFiscalDto aberta = nota(211);
    aberta = service->emitir(aberta);  // authorised too; made open below
    // The open status is written to the database as well, since the checks at the end read the
    // stored note and not just this object.
    aberta.situacao = EnumSituacaoNotaFiscal::naoEnviada;
    notas->update(aberta);
    apontarPara(portaFechada());

    EXPECT_TRUE(errorOf([&] { service->atualizarSituacaoBySefaz(autorizada); }).contains(QStringLiteral("\"Autorizada\"")));
    EXPECT_EQ(autorizada.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(notas->getById(autorizada.fields.id)->situacao, EnumSituacaoNotaFiscal::autorizada);
    // The search by status must still find it, and only it: the other note was stored as not sent.
    EXPECT_EQ(notas->getByFilters(std::nullopt, std::nullopt, {EnumSituacaoNotaFiscal::autorizada}).size(), 1u);

    // A note whose outcome was open becomes undefined, without error.
    const NotaFiscalDto r = service->atualizarSituacaoBySefaz(aberta);
    EXPECT_EQ(r.situacao, EnumSituacaoNotaFiscal::indefinida);
    EXPECT_EQ(notas->getById(aberta.fields.id)->situacao, EnumSituacaoNotaFiscal::indefinida);
}

// Notes decided through the batch path keep their receipt number; they are
// asked by their key, so no lost answer and no forgotten receipt reopens one,
// deletes it or gives its number back.
TEST_F(Consulta, ADecidedNoteIsAskedByItsKeyNeverByItsReceipt) {
    // The "0" selects batch sending, which leaves a receipt number on the note. The assertion on
    // `nRec` below confirms it; without a receipt the test would prove nothing about which
    // question is asked.
    NotaFiscalDto autorizada = service->emitir(nota(270, QStringLiteral("0")));
    NotaFiscalDto cancelada = service->emitir(nota(271, QStringLiteral("0")));
    cancelada = service->cancelar(cancelada);
    ASSERT_EQ(autorizada.situacao, EnumSituacaoNotaFiscal::autorizada);
    ASSERT_EQ(cancelada.situacao, EnumSituacaoNotaFiscal::cancelada);
    ASSERT_TRUE(autorizada.nRec && cancelada.nRec);
    const int contador = ultimoNfce();
    // Checks four things after each disturbance: the stored status, the status of the object in
    // memory, the number counter, and that the search by status still lists the note. A deleted
    // note would fail at the first assertion.
    auto intacta = [&](const NotaFiscalDto &n, EnumSituacaoNotaFiscal s, const std::string &caso) {
        const auto lida = notas->getById(n.fields.id);
        ASSERT_TRUE(lida) << caso;
        EXPECT_EQ(lida->situacao, s) << caso;
        EXPECT_EQ(n.situacao, s) << caso;
        EXPECT_EQ(ultimoNfce(), contador) << caso;
        bool listada = false;
        for (const auto &l : notas->getByFilters(std::nullopt, std::nullopt, {s})) listada = listada || l.fields.id == n.fields.id;
        EXPECT_TRUE(listada) << caso;
    };

    // The authority out of reach: the refresh fails and says so.
    apontarPara(portaFechada());
    // Pointers are used because the refresh may alter the note it is given. A loop over values
    // would work on copies and miss such a change in the originals.
    for (NotaFiscalDto *n : {&autorizada, &cancelada}) {
        const QString situacao = enumDescricao(*n->situacao);
        EXPECT_TRUE(errorOf([&] { service->atualizarSituacaoBySefaz(*n); }).contains(QStringLiteral("continua \"") + situacao))
            << situacao.toStdString();
        intacta(*n, *n->situacao, "sem resposta " + situacao.toStdString());
    }
    // A cancellation whose answer is lost, the authority out of reach.
    EXPECT_NE(errorOf([&] { service->cancelar(autorizada); }), QStringLiteral("(sem erro)"));
    intacta(autorizada, EnumSituacaoNotaFiscal::autorizada, "cancelamento sem resposta");

    // A receipt the authority no longer keeps (106) is never asked for.
    apontarPara(fake.url(QString()));
    // The answer is queued as a trap. If a refresh asked by receipt it would be told 106, and the
    // request count compared below would rise as well.
    fake.responderUmaVez("NFeRetAutorizacao4",
                         R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>106</cStat><xMotivo>Lote não localizado</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>)");
    const int recibos = pedidos("/NFeRetAutorizacao4");
    for (NotaFiscalDto *n : {&autorizada, &cancelada}) {
        EXPECT_EQ(errorOf([&] { service->atualizarSituacaoBySefaz(*n); }), QStringLiteral("(sem erro)"));
        intacta(*n, *n->situacao, "recibo esquecido " + enumDescricao(*n->situacao).toStdString());
    }
    EXPECT_EQ(pedidos("/NFeRetAutorizacao4"), recibos);
    // "Not in the base" does not undo the authorisation either.
    fake.setSituacao(autorizada.chaveAcesso, QString());
    // The authority answers 217 for this key, which contradicts the stored authorisation. The
    // refresh reports it as an error that carries the code, and leaves the note as it was.
    EXPECT_TRUE(errorOf([&] { service->atualizarSituacaoBySefaz(autorizada); }).contains(QStringLiteral("continua \"Autorizada\".\n217")));
    intacta(autorizada, EnumSituacaoNotaFiscal::autorizada, "chave desconhecida");

    // The cancellation reached the authority but its answer was lost: the
    // query by key finds it cancelled.
    fake.responderUmaVez("NFeRecepcaoEvento4", "");
    fake.setSituacao(autorizada.chaveAcesso, QStringLiteral("101"));
    // The call still ends in an error even though the follow-up query stored the note as
    // cancelled. A caller therefore has to read the note again to learn its status, and not
    // conclude from the error that it is still authorised.
    EXPECT_NE(errorOf([&] { service->cancelar(autorizada); }), QStringLiteral("(sem erro)"));
    EXPECT_EQ(notas->getById(autorizada.fields.id)->situacao, EnumSituacaoNotaFiscal::cancelada);
    EXPECT_EQ(problemas(), "");
}

// An open batch is still asked by its receipt, and the answer decides it.
TEST_F(Consulta, ABatchInProcessIsAskedByItsReceipt) {
    // Only the first receipt request is told 105. Emission then fails, but the note stays stored
    // as in process, which is what allows the later refresh to finish it.
    fake.responderUmaVez("NFeRetAutorizacao4",
                         R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>105</cStat><xMotivo>Lote em processamento</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>)");
    EXPECT_EQ(errorOf([&] { service->emitir(nota(280, QStringLiteral("0"))); }), QString::fromUtf8("Lote em processamento."));
    ASSERT_EQ(notas->getAll().size(), 1u);
    NotaFiscalDto lida = notas->getAll()[0];
    ASSERT_EQ(lida.situacao, EnumSituacaoNotaFiscal::loteEmProcessamento);
    const int consultas = pedidos("/NFeConsultaProtocolo4");
    const NotaFiscalDto r = service->atualizarSituacaoBySefaz(lida);
    EXPECT_EQ(r.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(r.autorizacao.protocolo, 141260000000001LL);
    // Two receipt requests in total: one during emission, answered with 105, and one from the
    // refresh, answered by the fake itself. The count of key queries must not move in between.
    EXPECT_EQ(pedidos("/NFeRetAutorizacao4"), 2);
    EXPECT_EQ(pedidos("/NFeConsultaProtocolo4"), consultas);
    EXPECT_EQ(notas->getById(lida.fields.id)->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(ultimoNfce(), 280);
}

TEST_F(Consulta, ARefreshStoresWhatTheAuthorityKnows) {
    NotaFiscalDto n = service->emitir(nota(220));
    fake.setSituacao(n.chaveAcesso, QStringLiteral("101"));
    service->atualizarSituacaoBySefaz(n);
    EXPECT_EQ(n.situacao, EnumSituacaoNotaFiscal::cancelada);
    EXPECT_EQ(notas->getById(n.fields.id)->cancelamento.protocolo, 141260000000001LL);
    // The same status again is not stored anew.
    const auto alteracao = notas->getById(n.fields.id)->fields.dataHoraUltimaAlteracao;
    service->atualizarSituacaoBySefaz(n);
    EXPECT_EQ(notas->getById(n.fields.id)->fields.dataHoraUltimaAlteracao, alteracao);
}

TEST_F(Consulta, CancellationWithEvent135) {
    NotaFiscalDto n = service->emitir(nota(230));
    const NotaFiscalDto r = service->cancelar(n);
    EXPECT_EQ(r.situacao, EnumSituacaoNotaFiscal::cancelada);
    EXPECT_EQ(r.cancelamento.protocolo, 141260000000001LL);
    EXPECT_EQ(problemas(), "");  // schema of envEventoCancNFe and signature accepted
    const auto lida = notas->getById(n.fields.id);
    EXPECT_EQ(lida->situacao, EnumSituacaoNotaFiscal::cancelada);
    ASSERT_TRUE(lida->cancelamento.xmlEnviado && lida->cancelamento.xmlRetornado);
    const QString enviado = QString::fromUtf8(*lida->cancelamento.xmlEnviado);
    // The batch id is the note's number filled with zeros to 15 digits, so note 230 gives twelve
    // zeros followed by 230.
    EXPECT_TRUE(enviado.contains(QStringLiteral("<idLote>000000000000230</idLote>")));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<tpEvento>110111</tpEvento>")));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<xJust>Venda cancelada a pedido do cliente</xJust>")));
    EXPECT_EQ(ws::schemaErrors(*lida->cancelamento.xmlRetornado, QStringLiteral("retEnvEvento_v1.00.xsd")), QString());
    EXPECT_EQ(lida->dispositivo, QStringLiteral("dispositivo-teste"));

    // Already cancelled at the authority: nothing is sent.
    NotaFiscalDto outra = service->emitir(nota(231));
    fake.setSituacao(outra.chaveAcesso, QStringLiteral("101"));
    outra.situacao = EnumSituacaoNotaFiscal::indefinida;
    const int eventos = pedidos("/NFeRecepcaoEvento4");
    EXPECT_EQ(service->cancelar(outra).situacao, EnumSituacaoNotaFiscal::cancelada);
    EXPECT_EQ(pedidos("/NFeRecepcaoEvento4"), eventos);
}

TEST_F(Consulta, CancellationBySubstitutionSendsTheSubstituteFirst) {
    NotaFiscalDto original = service->emitir(nota(240));
    NotaFiscalDto substituta = nota(241);
    // The substitute is first emitted as an offline copy, so it is stored without being
    // transmitted. The flag is then cleared and saved, which leaves a note that the cancellation
    // itself has to send.
    substituta = service->emitir([&] {
        NotaFiscalDto off = substituta;
        off.offline = true;
        return off;
    }());
    substituta.offline = false;  // stored offline; transmitted by the cancellation
    notas->update(substituta);
    // This link turns the cancellation into one by substitution: the event type becomes 110112
    // instead of 110111, and the substitute's key is quoted in the event. The substitute has to be
    // authorised for that, hence the check on its stored status.
    original.idNotaFiscalSubstituta = substituta.fields.id;
    const NotaFiscalDto r = service->cancelar(original);
    EXPECT_EQ(r.situacao, EnumSituacaoNotaFiscal::cancelada);
    EXPECT_EQ(notas->getById(substituta.fields.id)->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(problemas(), "");  // envEventoCancSubst accepted
    const QString enviado = QString::fromUtf8(*notas->getById(original.fields.id)->cancelamento.xmlEnviado);
    EXPECT_TRUE(enviado.contains(QStringLiteral("<tpEvento>110112</tpEvento>")));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<chNFeRef>") + substituta.chaveAcesso + QStringLiteral("</chNFeRef>")));
    EXPECT_TRUE(enviado.contains(QStringLiteral("<descEvento>Cancelamento por substituicao</descEvento>")));
}

TEST_F(Consulta, ACancellationRefusedOrLostLeavesTheNoteAuthorised) {
    NotaFiscalDto n = service->emitir(nota(250));
    // The reply has two levels. The batch was processed (128), but the event inside it was refused
    // (501), and the inner code decides. Reading only the outer one would take a refused
    // cancellation for a successful one.
    fake.responderUmaVez("NFeRecepcaoEvento4",
                         R"(<retEnvEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><idLote>1</idLote><tpAmb>2</tpAmb><verAplic>T</verAplic><cOrgao>41</cOrgao><cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo><retEvento versao="1.00"><infEvento><tpAmb>2</tpAmb><verAplic>T</verAplic><cOrgao>41</cOrgao><cStat>501</cStat><xMotivo>Rejeição: Prazo de cancelamento superior ao previsto</xMotivo></infEvento></retEvento></retEnvEvento>)");
    EXPECT_EQ(errorOf([&] { service->cancelar(n); }),
              QString::fromUtf8("Erro ao cancelar nota fiscal.\n501 - Rejeição: Prazo de cancelamento superior ao previsto"));
    EXPECT_EQ(notas->getById(n.fields.id)->situacao, EnumSituacaoNotaFiscal::autorizada);

    apontarPara(portaFechada());
    EXPECT_NE(errorOf([&] { service->cancelar(n); }), QStringLiteral("(sem erro)"));
    EXPECT_EQ(notas->getById(n.fields.id)->situacao, EnumSituacaoNotaFiscal::autorizada);
}

// The note is left pending by a transmission without an answer, and what happens next depends on
// what the authority knows. An unknown key leads to voiding the number and deleting the note; an
// authorised one leads to a cancellation.
TEST_F(Consulta, AnUndefinedNoteTheAuthorityNeverReceivedIsVoidedAndDeleted) {
    apontarPara(portaFechada());
    NotaFiscalDto n = nota(260);
    EXPECT_ANY_THROW(service->transmitir(n));
    ASSERT_TRUE(n.pendente);
    apontarPara(fake.url(QString()));
    // An empty result means that the note no longer exists. Its number is not lost silently: it is
    // recorded as a voided range that starts and ends at 260.
    EXPECT_FALSE(service->tratarNotaFiscalIndefinida(n));  // 217: never received
    EXPECT_EQ(quantidadeNotas(), 0);
    const auto faixas = inutilizacao->getAll();
    ASSERT_EQ(faixas.size(), 1u);
    EXPECT_EQ(faixas[0].numeracaoInicial, 260);
    EXPECT_EQ(faixas[0].numeracaoFinal, 260);
    EXPECT_EQ(faixas[0].justificativa, QStringLiteral("Faixa inutilizada devido a erro ao transmitir a NFC-e."));
    EXPECT_EQ(problemas(), "");

    // One the authority authorised is cancelled instead.
    apontarPara(portaFechada());
    NotaFiscalDto m = nota(261);
    EXPECT_ANY_THROW(service->transmitir(m));
    apontarPara(fake.url(QString()));
    // The same failed transmission as before, but now the authority reports 100. The note has to
    // be kept and is returned as cancelled, because an authorised number cannot be voided.
    fake.setSituacao(m.chaveAcesso, QStringLiteral("100"));
    const auto r = service->tratarNotaFiscalIndefinida(m);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->situacao, EnumSituacaoNotaFiscal::cancelada);
}

// An undefined note whose number the authority holds for another note (its
// key query answers 613) can be neither authorised nor voided with that
// number: it goes, the number is kept for the shop and the counter stays past
// it, so that the sale's next note takes a number never used.
TEST_F(Consulta, AnUndefinedNoteWhoseNumberTheAuthorityHoldsForAnotherKeyIsKeptForTheShopNotVoided) {
    apontarPara(portaFechada());
    NotaFiscalDto n = nota(262);
    EXPECT_ANY_THROW(service->transmitir(n));
    ASSERT_TRUE(n.pendente);
    apontarPara(fake.url(QString()));
    // An access key has 44 digits. The first 35 cover the issuer, model, series, number and
    // emission type; the last nine are replaced. The fake thus holds the same number 262 under
    // another key, which is what makes it answer 613.
    fake.guardarNumero(n.chaveAcesso.left(35) + QStringLiteral("876543210"));
    EXPECT_EQ(service->consultar(n).retorno.cStat.value_or(QString()), QStringLiteral("613"));
    EXPECT_FALSE(service->tratarNotaFiscalIndefinida(n));
    EXPECT_EQ(quantidadeNotas(), 0);
    EXPECT_EQ(pedidos("/NFeInutilizacao4"), 0) << "a number the authority holds cannot be voided";
    EXPECT_TRUE(inutilizacao->getAll().empty());
    // The three values are joined into one text: number 262, code 613, and 1 because the record
    // points to no note. The link has to be empty since the note itself has been deleted.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numero || ' ' || codigo || ' ' || (id_nota_fiscal IS NULL) FROM nota_fiscal_numero_usado "
                                    "WHERE data_hora_deletado IS NULL")).toString(),
              QStringLiteral("262 613 1"));
    // The counter may be past 262 but not below it; a lower value would hand out a number that the
    // authority already holds.
    EXPECT_GE(configRepo->getFirst()->ultimoNumeroNfce.value_or(0), 262);
    EXPECT_EQ(problemas(), "");
}

}  // namespace

/*
 * Drives the controllers behind the pending notes without any page, over a real database and a
 * local authority whose answers are set in advance. A case stores its notes, prepares the answers,
 * loads a controller and starts an action; the action runs on after the call returns, so the case
 * waits for its callback or for the rows to be idle before it checks results. Results are read
 * from the row stores, from the table itself and from the number of requests the authority
 * received. One-time answers are handed out in the order they were queued, so they must be queued
 * before the action and in the order the notes will go out.
 */
#include "tests/nota_fiscal_pendente/pendentes_support.h"

#include "app/modules/nota_fiscal_pendente/controllers/nota_fiscal_pendente_by_serie_controller.h"

#include <QTest>

namespace {

using Status = NotaFiscalStore::Status;

class Pendentes : public PendentesFixture {};

TEST_F(Pendentes, UpdateRefusesAnUnsavedNoteAndArchiveWritesTheRow) {
    // Built but not saved, unlike the note from offline() below, so there is no row that an update
    // could change.
    NotaFiscalDto solta = nota(10);
    EXPECT_EQ(errorOf([&] { pendentes->update(solta); }), QString::fromUtf8("Nota fiscal não está salva."));
    const NotaFiscalDto salva = offline(11);
    EXPECT_TRUE(pendentes->arquivarNotaFiscal(salva).arquivada);
    // Read straight from the column, so the check does not rest on the object the call returned.
    EXPECT_EQ(scalar(QStringLiteral("SELECT is_arquivada FROM nota_fiscal WHERE numero = 11")).toInt(), 1);
    // Reads the note again, because salva is the copy from before the archiving and does not carry
    // the new flag.
    EXPECT_FALSE(pendentes->desarquivarNotaFiscal(*pendentes->getById(*salva.fields.id)).arquivada);
    EXPECT_EQ(scalar(QStringLiteral("SELECT is_arquivada FROM nota_fiscal WHERE numero = 11")).toInt(), 0);
}

// A refusal of one note must not hold back the others. The refused note keeps its error on its own
// row, and can be sent again by itself afterwards.
TEST_F(Pendentes, BulkTransmitGoesOnPastARejectedNote) {
    const NotaFiscalDto a = offline(21), b = offline(22), c = offline(23);
    // The three answers are queued in the order of the list and each carries the protocol of its
    // own note, so the case also relies on the notes being sent one after the other. The outer 104
    // only says the batch was processed; the inner code decides about the note.
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado", protocolo(a, "100", "Autorizado o uso da NF-e")));
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado",
                                                    protocolo(b, "539", "Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso")));
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado", protocolo(c, "100", "Autorizado o uso da NF-e")));
    auto ctl = novoController();
    ASSERT_TRUE(carregar(*ctl));
    ASSERT_EQ(ctl->notasFiscaisOfflines.value().size(), 3u);
    ctl->selecionarDesselecionarTodos();
    EXPECT_TRUE(ctl->todosItensSelecionados.value());

    // Empty until the callback runs, so one variable tells both that the run has ended and how.
    std::optional<bool> ok;
    std::exception_ptr erro;
    ctl->transmitirNotasSelecionadas([&](bool r, std::exception_ptr e) {
        ok = r;
        erro = e;
    });
    ASSERT_TRUE(testing_ui::waitFor([&] { return ok.has_value(); }, 60000));
    // False because a row failed, yet without an exception: a refusal by the authority belongs to
    // the row and does not count as a failure of the run.
    EXPECT_FALSE(*ok);
    EXPECT_FALSE(erro);
    const auto rows = ctl->notasFiscaisOfflines.value();
    EXPECT_EQ(rows[0]->msgDisplay.value(), QStringLiteral("Transmitida com sucesso"));
    EXPECT_EQ(rows[1]->status.value(), Status::Erro);
    EXPECT_EQ(rows[1]->msgDisplay.value(), QStringLiteral("Toque para ver o erro"));
    // The row shows a short hint, and the authority's code has to be found in the full text kept
    // with the error.
    EXPECT_TRUE(rows[1]->exceptionText().contains(QStringLiteral("539")));
    EXPECT_EQ(rows[2]->msgDisplay.value(), QStringLiteral("Transmitida com sucesso"));
    EXPECT_EQ(rows[2]->situacao.value(), EnumSituacaoNotaFiscal::autorizada);
    // The list is not reloaded: the rows keep their place.
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(problemas(), "");

    // A second action clears the recorded error when it starts.
    fake.responderUmaVez("NFeAutorizacao4", retEnvi("104", "Lote processado", protocolo(b, "100", "Autorizado o uso da NF-e")));
    // The note failed before, so its XML is built anew before it is sent, and the builder needs
    // the sale for that.
    builder->comVenda = true;
    std::optional<bool> denovo;
    ctl->transmitirNotaFiscal(rows[1], [&](bool r, std::exception_ptr) { denovo = r; });
    ASSERT_TRUE(testing_ui::waitFor([&] { return denovo.has_value(); }, 60000));
    EXPECT_TRUE(*denovo);
    // One request in total: the first transmission of the three notes sent the XML they already
    // had.
    EXPECT_EQ(builder->pedidos.size(), 1);  // the failed offline note was rebuilt first
    EXPECT_FALSE(rows[1]->exception.value());
    EXPECT_EQ(rows[1]->msgDisplay.value(), QStringLiteral("Transmitida com sucesso"));
}

TEST_F(Pendentes, BulkQueryRunsSideBySideAndArchiveToggles) {
    const NotaFiscalDto a = offline(31), b = offline(32);
    // Only the first note is known to the authority as authorised. The second is there to show
    // that the queries overlap, and its own outcome is not checked.
    fake.setSituacao(a.chaveAcesso, QStringLiteral("100"));
    auto ctl = novoController();
    ASSERT_TRUE(carregar(*ctl));
    ctl->selecionarDesselecionarTodos();
    const auto rows = ctl->notasFiscaisOfflines.value();
    ctl->consultarNotasSelecionadas();
    // Both start at once.
    EXPECT_TRUE(rows[0]->executandoAcao.value());
    // Checked before the event loop turns again, so the second query cannot have waited for the
    // first to finish. Bulk transmission differs: there the notes go one by one.
    EXPECT_TRUE(rows[1]->executandoAcao.value());
    ASSERT_TRUE(ocioso(rows));
    EXPECT_EQ(rows[0]->situacao.value(), EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(rows[0]->msg.value(), QString());  // a query sets no message

    // One action for both directions: with no archived note selected it archives the selection,
    // and called again on archived notes it takes them out.
    ctl->arquivarDesarquivarNotasSelecionadas();
    ASSERT_TRUE(ocioso(rows));
    EXPECT_TRUE(rows[0]->isArquivada.value() && rows[1]->isArquivada.value());
    EXPECT_TRUE(ctl->temItensArquivadosSelecionados.value());
    EXPECT_FALSE(ctl->temItensNaoArquivadosSelecionados());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE is_arquivada = 1")).toInt(), 2);
    ctl->arquivarDesarquivarNotasSelecionadas();
    ASSERT_TRUE(ocioso(rows));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE is_arquivada = 1")).toInt(), 0);

    // Changing the archive choice alone does not reload.
    ctl->setFiltro(FiltroExibicaoNotas::SomenteArquivadas);
    EXPECT_EQ(ctl->notasFiscaisOfflines.value().size(), 2u);
    // The filter takes effect with the load. Both notes were taken out of the archive above, so a
    // list of archived notes only is empty.
    ASSERT_TRUE(carregar(*ctl));
    EXPECT_TRUE(ctl->nenhumRegistroEncontrado.value());
    (void)b;
}

// Three notes are pending but two are offline, and the selection works on those two. The
// indefinite note must not keep "all selected" from becoming true.
TEST_F(Pendentes, SelectionCountsOfflineNotesOnly) {
    offline(41);
    offline(42);
    indefinida(43);
    auto ctl = novoController();
    ASSERT_TRUE(carregar(*ctl));
    EXPECT_EQ(ctl->notasFiscaisPendentes.value().size(), 3u);
    EXPECT_EQ(ctl->notasFiscaisOfflines.value().size(), 2u);
    EXPECT_FALSE(ctl->temItensSelecionados.value());
    ctl->notasFiscaisOfflines.value()[0]->setSelecionado(true);
    EXPECT_TRUE(ctl->temItensSelecionados.value());
    EXPECT_FALSE(ctl->todosItensSelecionados.value());
    // With one of two selected, the toggle completes the selection; called again with both
    // selected, it clears it.
    ctl->selecionarDesselecionarTodos();
    EXPECT_TRUE(ctl->todosItensSelecionados.value());
    ctl->selecionarDesselecionarTodos();
    EXPECT_FALSE(ctl->temItensSelecionados.value());
    // A choice without a value counts as not selected.
    ctl->notasFiscaisOfflines.value()[1]->setSelecionado(std::nullopt);
    EXPECT_FALSE(ctl->notasFiscaisOfflines.value()[1]->selecionado.value());

    // A series filter of 0 lists series 0 only.
    ctl->filtroSerie.setValor(0);
    ASSERT_TRUE(carregar(*ctl));
    EXPECT_TRUE(ctl->nenhumRegistroEncontrado.value());
    EXPECT_TRUE(ctl->todosItensSelecionados.value());  // true for an empty list
    // Toggling with no rows has nothing to change and must simply return, even though the list
    // already counts as fully selected.
    ctl->selecionarDesselecionarTodos();
    EXPECT_TRUE(ctl->nenhumRegistroEncontrado.value());
}

// The treatment that follows the first load, case by case.
TEST_F(Pendentes, FirstLoadTreatsIndefiniteOnlineNotesOnce) {
    // The lists run in parallel, one entry per note. An authorised note ends up as "Cancelada",
    // one the authority never received as "Deletada", and a misuse answer stops the treatment with
    // the remaining notes untouched.
    struct Caso {
        const char *nome;
        std::vector<const char *> respostas;  // per note: "100" authorised, "217" never received, "656" misuse
        std::vector<QString> mensagens;
        std::vector<Status> status;
    } casos[] = {
        {"autorizada e cancelada", {"100"}, {QStringLiteral("Cancelada")}, {Status::Ocioso}},
        {"nunca enviada, inutilizada e deletada", {"217"}, {QStringLiteral("Deletada")}, {Status::Ocioso}},
        {"consumo indevido interrompe", {"656", "100", "100"}, {QString(), QString(), QString()}, {Status::Erro, Status::Ocioso, Status::Ocioso}},
    };
    // Goes on rising through the cases, because the authority is told about notes by access key
    // and a number used again could meet what was set for an earlier case.
    int numero = 500;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        db_->execute(QStringLiteral("DELETE FROM nota_fiscal"));
        std::vector<NotaFiscalDto> ns;
        for (const char *r : c.respostas) {
            ns.push_back(indefinida(++numero));
            // Nothing is set for "217": a note the authority was not told about gets that answer
            // by itself.
            if (std::string(r) == "100") fake.setSituacao(ns.back().chaveAcesso, QStringLiteral("100"));
        }
        if (std::string(c.respostas[0]) == "656")
            fake.responderUmaVez("NFeConsultaProtocolo4", retConsSit(ns[0], "656", "Rejeição: Consumo indevido"));
        auto ctl = novoController();
        QStringList mensagensCarga;
        // Set up before the load, since the messages pass by while it runs. The filter keeps those
        // of the treatment and drops any others.
        observable::Reaction r = observable::react(ctl->loadingMessage, [&](const QString &m) {
            if (m.startsWith(QStringLiteral("Tratando"))) mensagensCarga << m;
        });
        // The count of requests goes on through all the cases, so this case's share is the
        // difference from here.
        const size_t consultasAntes = size_t(pedidos("/NFeConsultaProtocolo4"));
        ASSERT_TRUE(carregar(*ctl));
        const auto stores = ctl->notasFiscaisPendentes.value();
        ASSERT_EQ(stores.size(), c.respostas.size());
        for (size_t i = 0; i < stores.size(); ++i) {
            EXPECT_EQ(stores[i]->msg.value(), c.mensagens[i]) << i;
            EXPECT_EQ(stores[i]->status.value(), c.status[i]) << i;
        }
        EXPECT_EQ(mensagensCarga.first(), QStringLiteral("Tratando notas pendentes\n 1 de ") + QString::number(c.respostas.size()));
        // Three notes occur only in the misuse case. One message and one query show that the
        // second and third were not asked about.
        if (c.respostas.size() == 3) {
            EXPECT_EQ(mensagensCarga.size(), 1);  // the loop stopped at the first note
            EXPECT_EQ(size_t(pedidos("/NFeConsultaProtocolo4")) - consultasAntes, 1u);
        }
        EXPECT_FALSE(ctl->isLoading.value());
        // The first load counts as done even when the treatment was cut short.
        EXPECT_FALSE(ctl->primeiroCarregamento());
        // A later load treats nothing.
        const int consultas = pedidos("/NFeConsultaProtocolo4");
        ASSERT_TRUE(carregar(*ctl));
        EXPECT_EQ(pedidos("/NFeConsultaProtocolo4"), consultas);
    }
}

// The treatment belongs to the first load that succeeds. If a failed one used it up, the
// indefinite notes would stay unresolved for as long as this controller lives.
TEST_F(Pendentes, AFailedFirstLoadLeavesTheTreatmentForTheNext) {
    indefinida(601);
    auto ctl = novoController();
    // With the table under another name the load's query fails; giving the name back makes the
    // next load work with the same row.
    db_->execute(QStringLiteral("ALTER TABLE nota_fiscal RENAME TO nota_fiscal_fora"));
    std::exception_ptr erro;
    ASSERT_TRUE(carregar(*ctl, &erro));
    EXPECT_TRUE(erro);
    EXPECT_FALSE(ctl->isLoading.value());
    EXPECT_TRUE(ctl->primeiroCarregamento());
    db_->execute(QStringLiteral("ALTER TABLE nota_fiscal_fora RENAME TO nota_fiscal"));
    ASSERT_TRUE(carregar(*ctl, &erro));
    EXPECT_FALSE(erro);
    EXPECT_FALSE(ctl->primeiroCarregamento());
    // The authority does not know the note, so the treatment ends in "Deletada", which proves that
    // it ran on the second load.
    EXPECT_EQ(ctl->notasFiscaisPendentes.value()[0]->msg.value(), QStringLiteral("Deletada"));
}

// The page closed while the authority is asked, by the treatment after its
// load or by a bulk transmission: the answer, when it comes, reaches the note
// and nothing of the page that is gone (no result reported, no loading state
// written, no further note sent).
TEST_F(Pendentes, APageClosedWhileTheAuthorityIsAskedIsLeftAlone) {
    // The two ways a request can be under way when the page goes: the treatment that follows a
    // load, and a bulk transmission.
    enum class Acao { tratar, transmitir };
    for (const Acao acao : {Acao::tratar, Acao::transmitir}) {
        SCOPED_TRACE(acao == Acao::tratar ? "treatment after the load" : "bulk transmission");
        db_->execute(QStringLiteral("DELETE FROM nota_fiscal"));
        // The round before left the addresses at /stall, so they are put back before the notes are
        // made and turned again afterwards.
        apontarPara(fake.url(QString()));
        if (acao == Acao::tratar) indefinida(611);
        else offline(612), offline(613);
        apontarTudoPara(fake.url(QStringLiteral("/stall")));
        auto ctl = novoController();
        bool concluida = false;
        const int antes = pedidos("/stall");
        if (acao == Acao::tratar) {
            // Started directly and not through carregar(), which would wait for the end; the case
            // needs to stop in the middle. The "Tratando" message shows that the list is loaded
            // and the treatment has begun.
            ctl->carregarNotasFiscais([&](std::exception_ptr) { concluida = true; });
            ASSERT_TRUE(testing_ui::waitFor([&] { return ctl->loadingMessage.value().startsWith(QStringLiteral("Tratando")); }, 60000));
        } else {
            // Can be waited for here: offline notes are not treated after a load, so no request is
            // held up yet.
            ASSERT_TRUE(carregar(*ctl));
            ctl->selecionarDesselecionarTodos();
            ctl->transmitirNotasSelecionadas([&](bool, std::exception_ptr) { concluida = true; });
        }
        // This copy shares the row stores, which therefore live on after the controller is gone
        // and can still be examined.
        const auto stores = ctl->notasFiscaisPendentes.value();
        ASSERT_FALSE(stores.empty());
        // Makes sure a request really is under way; without it the case would pass with nothing to
        // interrupt.
        ASSERT_TRUE(stores[0]->executandoAcao.value());
        // Stands for closing the page: the controller goes while its action is still waiting for
        // the authority.
        ctl.reset();
        ASSERT_TRUE(ocioso(stores));
        // Gives a late callback time to arrive, since a check made at once could pass merely by
        // being early.
        QTest::qWait(50);
        EXPECT_FALSE(concluida) << "the closed page's action was reported done";
        EXPECT_NE(stores[0]->status.value(), Status::Ativo) << "the note still took its answer";
        // In the bulk round two notes were selected, so a count of 1 shows that the second was not
        // sent once the page had gone.
        EXPECT_EQ(pedidos("/stall") - antes, 1) << "no further note went out";
    }
}

// A rebuilt XML must still be the same note: series, number, random code and issue time stay,
// while the batch around it is made anew with indSinc "1" and the note's number as its id.
TEST_F(Pendentes, NewXmlKeepsTheIdentificationAndAsksForSynchronousProcessing) {
    const NotaFiscalDto n = offline(70);
    auto ctl = novoController();
    ASSERT_TRUE(carregar(*ctl));
    const NotaFiscalStorePtr s = ctl->notasFiscaisOfflines.value()[0];
    // n is the copy from when the note was stored, so it still has the old XML however the store
    // changes later.
    const tessaly::xml::Document antes = tessaly::xml::parse(*n.autorizacao.xmlEnviado);
    const tessaly::Ide ideAntes = *tessaly::EnviNFe::parse(tessaly::xml::root(antes)).nfe[0].infNFe->ide;

    bool fim = false;
    std::exception_ptr erro;
    ctl->gerarNovoXml(s, [&](std::exception_ptr e) {
        erro = e;
        fim = true;
    });
    ASSERT_TRUE(testing_ui::waitFor([&] { return fim; }, 30000));
    ASSERT_FALSE(erro) << texto(erro).toStdString();
    const NotaFiscalDto gravada = *pendentes->getById(*n.fields.id);
    // The row in the database and the store on screen must carry the same new XML, or a later
    // transmission could send the old one.
    EXPECT_EQ(gravada.autorizacao.xmlEnviado, s->autorizacao().xmlEnviado);
    const tessaly::xml::Document depois = tessaly::xml::parse(*gravada.autorizacao.xmlEnviado);
    const tessaly::EnviNFe lote = tessaly::EnviNFe::parse(tessaly::xml::root(depois));
    EXPECT_EQ(lote.indSinc, QStringLiteral("1"));
    EXPECT_EQ(lote.versao, QStringLiteral("4.00"));
    const tessaly::Ide &ide = *lote.nfe[0].infNFe->ide;
    EXPECT_EQ(lote.idLote, ide.nNF);
    EXPECT_EQ(ide.serie, ideAntes.serie);
    EXPECT_EQ(ide.nNF, ideAntes.nNF);
    EXPECT_EQ(ide.cNF, ideAntes.cNF);
    // Compared as points in time and not as text, so the same moment written with another offset
    // is accepted.
    EXPECT_EQ(QDateTime::fromString(*ide.dhEmi, Qt::ISODate), QDateTime::fromString(*ideAntes.dhEmi, Qt::ISODate));
    EXPECT_EQ(builder->pedidos, QStringList{*n.fields.id});
}

// Each level puts its own prefix before the cause, so the user reads the failed action first, then
// the rebuild, then the reason.
TEST_F(Pendentes, RebuildFailuresNestTheirMessages) {
    struct Caso {
        const char *nome;
        bool comVenda;
        bool nfcHabilitada;
        QString contem;
    } casos[] = {
        {"sem venda", false, true, QString::fromUtf8("Venda da nota fiscal não encontrada.")},
        {"nfc-e desabilitada", true, false,
         QString::fromUtf8("As configurações da nota fiscal não foram cadastradas, ou a configuração está desabilitada.")},
    };
    // Stored once for both cases: the rebuild fails each time, so the note is still there offline
    // for the second.
    offline(80);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        builder->comVenda = c.comVenda;
        NfeConfigDto cfg = *configRepo->getFirst();
        cfg.isNfcHabilitada = c.nfcHabilitada;
        configRepo->update(cfg);
        auto ctl = novoController();
        ASSERT_TRUE(carregar(*ctl));
        const NotaFiscalStorePtr s = ctl->notasFiscaisOfflines.value()[0];
        // Set by hand because a note is rebuilt before sending when its last attempt failed;
        // otherwise the stored XML would be sent and the builder not asked.
        s->status = Status::Erro;  // its last attempt failed
        std::optional<bool> ok;
        std::exception_ptr erro;
        ctl->transmitirNotaFiscal(s, [&](bool r, std::exception_ptr e) {
            ok = r;
            erro = e;
        });
        ASSERT_TRUE(testing_ui::waitFor([&] { return ok.has_value(); }, 30000));
        const QString t = texto(erro);
        EXPECT_TRUE(t.startsWith(QStringLiteral("Erro ao transmitir a nota fiscal: Erro ao gerar novo XML: "))) << t.toStdString();
        EXPECT_TRUE(t.contains(c.contem)) << t.toStdString();
        // The rebuild comes before the transmission, so its failure keeps the request from going
        // out.
        EXPECT_EQ(pedidos("/NFeAutorizacao4"), 0);

        // The bulk transmission stops there with the same text.
        s->setSelecionado(true);
        // Emptied again, or the wait below would end at once on the result of the single
        // transmission.
        ok.reset();
        ctl->transmitirNotasSelecionadas([&](bool r, std::exception_ptr e) {
            ok = r;
            erro = e;
        });
        ASSERT_TRUE(testing_ui::waitFor([&] { return ok.has_value(); }, 30000));
        // Unlike a refusal by the authority, which stays on its row, this failure is handed to the
        // callback and ends the run.
        EXPECT_TRUE(texto(erro).startsWith(QStringLiteral("Erro ao transmitir a nota fiscal: Erro ao gerar novo XML: ")));
    }
}

// Bulk transmission takes its notes from the offline list. With the one note moved out of that
// state nothing is left to send, and the run reports true because nothing failed.
TEST_F(Pendentes, BulkTransmitOfIndefiniteNotesSendsNothing) {
    const NotaFiscalDto n = offline(90);
    db_->execute(QStringLiteral("UPDATE nota_fiscal SET situacao = 9"));
    auto ctl = novoController();
    ctl->setFiltro(FiltroExibicaoNotas::Todas);
    ASSERT_TRUE(carregar(*ctl));
    ctl->selecionarDesselecionarTodos();
    std::optional<bool> ok;
    ctl->transmitirNotasSelecionadas([&](bool r, std::exception_ptr) { ok = r; });
    ASSERT_TRUE(testing_ui::waitFor([&] { return ok.has_value(); }));
    EXPECT_TRUE(*ok);
    EXPECT_EQ(pedidos("/NFeAutorizacao4"), 0);
    (void)n;
}

// Series 1 has one note. Series 2 has three, of which 104 is archived, so it counts 2.
TEST_F(Pendentes, SeriesCountUnarchivedOfflineNotes) {
    offline(101, 1);
    offline(102, 2);
    offline(103, 2);
    const NotaFiscalDto arquivada = offline(104, 2);
    pendentes->arquivarNotaFiscal(arquivada);
    NotaFiscalPendenteBySerieController ctl(notas, [] { return QStringLiteral("dispositivo-teste"); });
    EXPECT_TRUE(ctl.nenhumRegistroEncontrado.value());
    bool fim = false;
    ctl.carregarSeries([&] { fim = true; });
    // The flag goes up within the call itself, before the counts have been read.
    EXPECT_TRUE(ctl.isLoading.value());
    ASSERT_TRUE(testing_ui::waitFor([&] { return fim; }));
    EXPECT_FALSE(ctl.isLoading.value());
    auto series = ctl.notaFiscalSeries.value();
    // Sorted here because the case makes no claim about the order in which the series arrive.
    std::sort(series.begin(), series.end(), [](const auto &a, const auto &b) { return a.serie < b.serie; });
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].quantidade, 1);
    EXPECT_EQ(series[1].quantidade, 2);

    // Opening a series and coming back reads the counts again.
    int aberta = -1;
    std::function<void()> voltar;
    // Plays the part of the page that would open: it notes the series and keeps the function to be
    // called on closing, so the case decides when the user comes back.
    ctl.setAbrirNotasPendentes([&](int serie, std::function<void()> fechada) {
        aberta = serie;
        voltar = std::move(fechada);
    });
    ctl.tratarSerie(2);
    EXPECT_EQ(aberta, 2);
    // While the series was "open" its notes became authorised, so series 2 has nothing left to
    // count.
    db_->execute(QStringLiteral("UPDATE nota_fiscal SET situacao = 1 WHERE serie = 2"));
    voltar();
    // The new count is not requested by the case: calling voltar() must start it. It runs in its
    // own time, hence the wait for series 1 to be left alone in the list.
    ASSERT_TRUE(testing_ui::waitFor([&] { return ctl.notaFiscalSeries.value().size() == 1; }));
}

}  // namespace

// The summary's fiscal notes of a sale on a real database, sent to the local
// tax authority: the NFC-e, the NF-e that references it, a batch left in
// processing, a customer rejection, the cancellation and the environment check.
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/step_nota_fiscal.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/controllers/pdv_venda_resumo_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "tests/pdv_listagem/resumo_notas_fixture.h"
#include "tests/support/pasta_saida.h"

#include <QPushButton>

namespace {

// The subclass is empty: it gives the suite its own name, while the sale v, the database, the fake
// authority and the recording lists are reached through the base. GoogleTest builds a new fixture
// object for each TEST_F, so a test starts by creating and loading its own controller.
class ResumoNotas : public ResumoNotasFixture {};

TEST_F(ResumoNotas, TheNfceIsAuthorisedLinkedAndOpensTheNfe) {
    auto c = controller();
    c->load(*v.base.id);
    EXPECT_TRUE(c->podeEmitirNFCe());
    // The NF-e has to reference an authorised NFC-e, so it stays closed until that one exists. The
    // last two expectations of this test check the same pair of flags the other way round.
    EXPECT_FALSE(c->podeEmitirNFe());
    c->emitirNFCe(nullptr);
    // A question is recorded as its text and its confirm button joined by a bar, so one comparison
    // covers both, and the one-element list also proves that nothing else was asked.
    EXPECT_EQ(confirmacoes, QStringList{QStringLiteral("Emitir NFC-e?|EMITIR")});
    ASSERT_EQ(passos.size(), 1);
    EXPECT_TRUE(passos[0]->statusSuccess()) << passos[0]->rawMessageError().toStdString();
    ASSERT_TRUE(c->nfce.value());
    EXPECT_EQ(c->nfce.value()->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(problemas(), "");
    // The link is checked twice: in the controller's copy of the sale and in the column of the
    // stored row. A link kept in memory alone would pass here and be lost at the next load, which
    // the following line would catch.
    EXPECT_EQ(c->venda.value().idNotaFiscal, c->nfce.value()->fields.id);
    EXPECT_EQ(coluna(QStringLiteral("id_nota_fiscal")).toString(), *c->nfce.value()->fields.id);
    EXPECT_TRUE(c->temNFCe());
    EXPECT_FALSE(c->podeEmitirNFCe());
    EXPECT_TRUE(c->podeEmitirNFe());
}

TEST_F(ResumoNotas, TheNfeReferencesTheNfceAndIsCancelledWith135) {
    // The helper hands over a controller whose sale already has its NFC-e. The size of 1 expected
    // below after one emission shows that passos holds no step left over from that earlier note.
    auto c = comNfce();
    c->clienteNFe = clienteCompleto();
    c->emitirNFe(nullptr);
    ASSERT_EQ(passos.size(), 1);
    ASSERT_TRUE(passos[0]->statusSuccess()) << passos[0]->rawMessageError().toStdString();
    ASSERT_TRUE(c->nfe.value());
    // A copy is taken because cancelling changes the note held by the controller, while the id and
    // the sent XML are still needed further down for comparison.
    const NotaFiscalDto nfe = *c->nfe.value();
    EXPECT_EQ(nfe.modelo, EnumModelo::NFe);
    EXPECT_EQ(nfe.situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_EQ(nfe.idNotaFiscalReferenciada, c->nfce.value()->fields.id);
    const QByteArray xml = *nfe.autorizacao.xmlEnviado;
    // The reference is read from the XML that was really sent, so it covers the message and not
    // just the field in the record. Model 55 is the NF-e; the NFC-e it points to is model 65.
    EXPECT_EQ(tag(xml, QStringLiteral("refNFe")), c->nfce.value()->chaveAcesso);
    EXPECT_EQ(tag(xml, QStringLiteral("mod")), QStringLiteral("55"));
    EXPECT_EQ(conferir(xml), QString());
    EXPECT_EQ(problemas(), "");
    EXPECT_TRUE(c->podeCancelarNFe());
    EXPECT_FALSE(c->podeEmitirNFe());
    // The same sale read again finds its NF-e through the NFC-e.
    auto outra = controller();
    // This controller knows nothing but the sale's id, and the sale's own link holds the NFC-e.
    // The NF-e can therefore be reached through the note id it references, which was checked
    // above.
    outra->load(*v.base.id);
    ASSERT_TRUE(outra->nfe.value());
    EXPECT_EQ(outra->nfe.value()->fields.id, nfe.fields.id);

    c->cancelarNFe();
    EXPECT_EQ(c->nfe.value()->situacao, EnumSituacaoNotaFiscal::cancelada);
    // At least one request to the event service must have gone out; the exact number is left open
    // on purpose by the comparison.
    EXPECT_GE(pedidos("/NFeRecepcaoEvento4"), 1);
    // Read back through the notes service, so the cancellation must have been stored and not
    // merely set on the controller's copy.
    EXPECT_EQ(notas->getById(nfe.fields.id)->situacao, EnumSituacaoNotaFiscal::cancelada);
    EXPECT_TRUE(c->nfeCancelada());
    // The cancelled NF-e is still held in c->nfe here, so the permission to issue depends on the
    // note's situation and not simply on whether a note is present.
    EXPECT_TRUE(c->podeEmitirNFe()) << "a cancelled NF-e may be issued again";
    EXPECT_FALSE(c->loading.value());
}

TEST_F(ResumoNotas, ABatchLeftInProcessingIsQueriedLater) {
    auto c = comNfce();
    c->clienteNFe = clienteCompleto();
    // The authority takes the batch (103) but the receipt answers it is still in processing.
    db_->execute(QStringLiteral("UPDATE nfe_web_service SET transmissao_sincrona = 0 WHERE uf = 'PR'"));
    // The reply is used for one request. It must be queued before the emission, whose receipt
    // query consumes it; the later consultarLoteNFe then meets the fake's ordinary answer and gets
    // the note authorised.
    fake.responderUmaVez("NFeRetAutorizacao4", retConsRecibo("105", "Lote em processamento"));
    c->emitirNFe(nullptr);
    ASSERT_TRUE(passos[0]->statusError());
    EXPECT_EQ(passos[0]->rawMessageError(), QStringLiteral("Lote em processamento."));
    // A note in processing has been delivered and may still be authorised, so it must be held
    // despite the failed step. Without it the sale would look free for a second NF-e, which the
    // next two flags rule out.
    ASSERT_TRUE(c->nfe.value()) << "kept at once although the step failed";
    EXPECT_TRUE(c->nfeLoteEmProcessamento());
    EXPECT_FALSE(c->podeEmitirNFe());
    // The receipt number is what the later query asks about. A note without one is refused by
    // consultarLoteNFe, as the screen tests show.
    EXPECT_EQ(c->nfe.value()->nRec, QStringLiteral("411000000000100"));

    // Offline the query is refused before any dialog.
    ConnectivityUtils::setOnlineForTesting(false);
    // The failed emission left its step in the list. Clearing it lets the empty check below, and
    // the size of 1 after the real query, speak about the query alone.
    passos.clear();
    EXPECT_EQ(errorOf([&] { c->consultarLoteNFe(nullptr); }), QStringLiteral("Sem comunicação com a internet."));
    EXPECT_TRUE(passos.isEmpty());
    // The override must be switched back before the same call is repeated, otherwise it would be
    // refused again for lack of a connection.
    ConnectivityUtils::setOnlineForTesting(true);

    c->consultarLoteNFe(nullptr);
    ASSERT_EQ(passos.size(), 1);
    EXPECT_EQ(passos[0]->label, QStringLiteral("Consultar lote NF-e"));
    EXPECT_EQ(passos[0]->labelSuccess, QStringLiteral("Lote consultado"));
    ASSERT_TRUE(passos[0]->statusSuccess()) << passos[0]->rawMessageError().toStdString();
    // The same note moves from batch in processing to authorised, which closes the query entry and
    // opens the cancellation.
    EXPECT_EQ(c->nfe.value()->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_FALSE(c->nfeLoteEmProcessamento());
    EXPECT_TRUE(c->podeCancelarNFe());
}

TEST_F(ResumoNotas, Rejection232OffersToEditTheCustomer) {
    auto c = comNfce();
    c->clienteNFe = clienteCompleto();
    // The lambda is called on the spot to build the reply. The batch itself is answered with 104,
    // processed, and the refusal 232 sits in the note's protocol inside it, so a processed batch
    // must not be taken for an authorised note.
    fake.responderUmaVez("NFeAutorizacao4", [] {
        NotaFiscalDto n;
        n.chaveAcesso = QStringLiteral("41000000000000000000000000000000000000000000");
        return retEnvi("104", "Lote processado", protocolo(n, "232", "Rejeição: IE do destinatário não informada"));
    }());
    c->emitirNFe(nullptr);
    ASSERT_TRUE(passos[0]->statusError());
    EXPECT_TRUE(passos[0]->rawMessageError().contains(QStringLiteral("232")));
    // Compare with the batch left in processing, which is kept: a rejected note leaves the sale
    // without an NF-e, so it can be sent again once the customer is corrected.
    EXPECT_FALSE(c->nfe.value()) << "a rejected NF-e is not kept";
    // The caller owns the widget that errorDetails builds, so the unique_ptr frees it at the end
    // of the test together with the button found inside it.
    std::unique_ptr<QWidget> detalhes(passos[0]->errorDetails());
    ASSERT_TRUE(detalhes);
    auto *editar = detalhes->findChild<QPushButton *>(QStringLiteral("Btn editar cliente"));
    ASSERT_TRUE(editar);
    EXPECT_EQ(editar->text(), QStringLiteral("EDITAR CLIENTE"));
}

TEST_F(ResumoNotas, RefusalsBeforeAnyDialogChangeNothing) {
    // An NFC-e of production while the application is in homologation.
    auto c = comNfce();
    // The update has no WHERE clause because the table holds a single note at this point. The copy
    // inside c is not touched by it, which is why a second controller loads the sale again.
    db_->execute(QStringLiteral("UPDATE nota_fiscal SET is_ambiente_producao = 1"));
    homologacao = true;
    auto d = controller();
    d->load(*v.base.id);
    // Questions asked while the NFC-e was being prepared would otherwise be counted, and the empty
    // check below must concern the refused NF-e alone.
    confirmacoes.clear();
    EXPECT_EQ(errorOf([&] { d->emitirNFe(nullptr); }),
              QStringLiteral("Ambiente de emissão da NF-e não pode ser diferente da NFC-e.\nNFC-e: Produção\nNF-e: Homologação."));
    EXPECT_TRUE(perguntas.isEmpty());
    EXPECT_TRUE(confirmacoes.isEmpty());
    EXPECT_FALSE(d->nfe.value());
    // No NFC-e at all.
    auto e = controller();
    // Loading an unknown id is not itself an error here: a throw would end the test at this line.
    // The refusal comes when the NF-e is asked for.
    e->load(QStringLiteral("nenhuma"));
    EXPECT_EQ(errorOf([&] { e->emitirNFe(nullptr); }), QStringLiteral("NFC-e não encontrada para esta venda."));
    // One note is the NFC-e made at the start, so neither of the two refusals wrote a row.
    EXPECT_EQ(quantidadeNotas(), 1);
}

}  // namespace

// ---- end to end: the list, a tap, the summary's NFC-e, back to the list ----

#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "tests/pdv_listagem/listagem_fakes.h"
#include "tests/support/guardado.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

// The search goes through all descendants and takes hidden labels too, so the result says what a
// card contains and not what is currently in sight.
QStringList textos(QWidget *w) {
    QStringList t;
    for (auto *l : w->findChildren<QLabel *>()) t << l->text();
    return t;
}

TEST_F(ResumoNotas, ListTapSummaryNfceAndBackShowsTheNoteOnTheCard) {
    auto app = std::make_shared<AppController>();
    // The list reads the sales through the same vendas object as the fixture, so the note issued
    // on the summary page is found when the list is read again.
    auto listagem = std::make_shared<PdvListagemController>(PdvListagemController::Dependencias{
        std::make_shared<PdvListagemVendaServiceLocal>(vendas), app, std::make_shared<ComprovantesPadrao>(), nullptr,
        [] { return std::optional<DadosEmpresaDto>(DadosEmpresaDto{}); }});
    // Both variables are captured by reference in the callback given to the list, so they are
    // declared before it and outlive it.
    std::unique_ptr<PdvVendaResumoPage> resumo;
    std::function<void()> voltar;
    // The test makes the controller itself and passes it to the page, so it can watch the state
    // behind the screen while it drives the buttons.
    auto controlador = controller();
    // Empty Telas replace the fixture's recorders. From here on the real confirmation opens, and
    // something has to answer it: the timer further down.
    controlador->setTelas(PdvVendaResumoController::Telas{});  // the application's dialogs
    PdvListagemPage::Dependencias d{listagem, app, std::make_shared<SemDispositivos>(), std::make_shared<SemMesas>(),
                                    [&](const QString &id, std::function<void()> aoVoltar) {
                                        resumo = std::make_unique<PdvVendaResumoPage>(id, std::nullopt,
                                                                                      PdvVendaResumoPage::Dependencias{controlador});
                                        // Wider than tall, so the page puts its menu in the side
                                        // panel, which is where painel() and its buttons are
                                        // looked up below.
                                        resumo->resize(1280, 800);
                                        resumo->show();
                                        voltar = std::move(aoVoltar);
                                    }};
    PdvListagemPage lista(QStringLiteral("Negociações"), std::move(d));
    lista.resize(1100, 700);
    lista.show();
    lista.init();
    // The list is read off the UI thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listagem->filtrando.value(); }, 10000));
    auto cartoes = lista.findChildren<QWidget *>(QStringLiteral("Cartao Venda"));
    ASSERT_EQ(cartoes.size(), 1u);
    // The starting point for the last check: without it, a card that mentioned the note from the
    // outset would pass at the end as well.
    EXPECT_FALSE(textos(cartoes[0]).join(QLatin1Char('|')).contains(QStringLiteral("NFC-e")));
    QTest::mouseClick(cartoes[0], Qt::LeftButton, {}, QPoint(20, 10));
    // The page is expected at once, so the list must call the opening callback while the click is
    // being handled.
    ASSERT_TRUE(resumo);
    QTest::qWait(50);
    EXPECT_EQ(controlador->venda.value().base.id, v.base.id);

    // "Emitir NFC-e?" answered by Enter; the step dialog closes itself after success.
    QTimer confirmar;
    // The code after the click may not run until the dialog is closed, whereas a timer still fires
    // inside the dialog's event loop. The isClosing test keeps a later tick from answering a
    // dialog that is already on its way out.
    QObject::connect(&confirmar, &QTimer::timeout, [] {
        for (auto *w : QApplication::topLevelWidgets())
            if (auto *c = qobject_cast<ConfirmDialog *>(w); c && c->isVisible() && !c->isClosing()) c->closeWith(true);
    });
    // The page lays its menu out once the sale is loaded; on a slow run that comes later.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // painel() can still be null while the sale loads, so the lookup is guarded and repeated
        // on each poll.
        QWidget *b = resumo->painel() ? resumo->painel()->botao(QStringLiteral("Emitir NFC-e")) : nullptr;
        return b && b->isVisible() && b->isEnabled();
    }, 20000));
    // Started before the click, since the click may wait for the very dialog this timer answers.
    confirmar.start(30);
    QTest::mouseClick(resumo->painel()->botao(QStringLiteral("Emitir NFC-e")), Qt::LeftButton);
    // The note is sent off the UI thread: on a slow run the click returns first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controlador->nfce.value().has_value(); }, 20000));
    // Stopped as soon as the note exists, so that it does not confirm a dialog nobody expected
    // later in the test.
    confirmar.stop();
    EXPECT_EQ(controlador->nfce.value()->situacao, EnumSituacaoNotaFiscal::autorizada);
    Guardado<QLabel> numero = nullptr;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        // The controller has the note before the screen is redrawn. The label is therefore looked
        // up afresh on each poll, and the wait ends when it exists and the emission button is
        // disabled.
        numero = resumo->findChild<QLabel *>(QStringLiteral("NFC-e numero"));
        return numero && !resumo->painel()->botao(QStringLiteral("Emitir NFC-e"))->isEnabled();
    }, 10000));
    ASSERT_TRUE(numero);
    EXPECT_EQ(numero->text(), QStringLiteral("101/1"));
    EXPECT_FALSE(resumo->painel()->botao(QStringLiteral("Emitir NFC-e"))->isEnabled());
    EXPECT_TRUE(resumo->painel()->botao(QStringLiteral("Emitir NF-e"))->isEnabled());
    resumo->grab().save(pastaDeSaida() + QStringLiteral("/resumo_nfce_emitida.png"));

    // Back: the list is read again and the card shows the note.
    resumo.reset();
    // The page is already destroyed. The callback still works because it was moved into the test's
    // own variable when the page was opened.
    voltar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !listagem->filtrando.value(); }, 10000));
    // The cards are searched again because the list has been read anew and the earlier pointers
    // may refer to widgets that are gone.
    cartoes = lista.findChildren<QWidget *>(QStringLiteral("Cartao Venda"));
    ASSERT_EQ(cartoes.size(), 1u);
    EXPECT_TRUE(textos(cartoes[0]).contains(QStringLiteral("NFC-e Núm/Série: 101/1"))) << textos(cartoes[0]).join('|').toStdString();
    QTest::qWait(50);
    lista.grab().save(pastaDeSaida() + QStringLiteral("/listagem_apos_nfce.png"));
}

}  // namespace

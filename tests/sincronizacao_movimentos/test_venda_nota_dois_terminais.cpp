// Two terminals on one fake cloud: a counter sale finished by keys with its
// NFC-e authorised by the local tax authority, and the till then closed from
// the counter's menu, on the first terminal; the second one pulls the sale with its items, payments
// and the link to its note, the note itself and the closed till.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/nota_fiscal/repositories/nota_fiscal_repository_local.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/submodules/fechamento_caixa/repositories/fechamento_caixa_repository_local.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/submodules/fechamento_caixa/pages/fechamento_caixa_page.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "platform/modular/modular.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/support/janela.h"
#include "tests/support/loja_emissora.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/tcp_printer.h"
#include "tests/tessaly_ws/fake_sefaz.h"
#include "tests/support/guardado.h"

#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// Must match the id of the product inserted into the first terminal's database.
const QString kRefri = QStringLiteral("refri");

// How long a step may take on a loaded machine (two suites side by side). A
// watcher must outlive the window it answers: a modal window that opens after
// its watcher gave up would hold the test for good.
constexpr int kEspera = 180000;

// Runs `acao` on the window of that name once it opens (inside its modal loop).
void quandoAbrir(const char *nome, std::function<void(QWidget *)> acao, bool *feito, int ms = kEspera) {
    // The flag is raised only after the action has returned, so a caller waiting on it knows that
    // the window was answered, not merely opened. The flag is held by pointer and must stay alive
    // until then.
    pela_janela::quando([nome] { return pela_janela::aberta(nome); }, [acao = std::move(acao), feito](QWidget *w) {
        acao(w);
        *feito = true;
    }, ms);
}

// Types on the keypad widget inside the dialog. A failed assertion leaves only this function, so
// the caller carries on and notices through its own waits.
void teclarNoTeclado(QWidget *dialogo, const QString &teclas) {
    QWidget *teclado = dialogo->findChild<NumericKeyboardWidget *>();
    ASSERT_TRUE(teclado);
    teclar(teclado, teclas);
}

// Saved under $ZANTREL_TELAS when set, to look at.
void foto(QWidget *w, const QString &nome) {
    // Does nothing when the variable is unset or empty. The whole window is captured, even when a
    // button inside it is passed.
    if (const QString pasta = qEnvironmentVariable("ZANTREL_TELAS"); !pasta.isEmpty())
        w->window()->grab().save(pasta + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// First value of the first row, for queries that select one column. Without rows the variant is
// invalid, which callers read as an empty string or as 0.
QVariant valor(const QString &sql) {
    const auto r = SQFLiteHelper::getDb()->query(sql);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// The counter opened on a closed till: its opening dialog takes 50,00.
PdvPage *abrirBalcao(Instalacao &t) {
    bool abriu = false, passos = false;
    // The watcher is set before the page is pushed, because the dialog runs a modal loop and
    // nothing after the push could answer it. The watcher for the progress window is nested for
    // the same reason: it has to be in place before the Enter that ends the amount.
    quandoAbrir("abertura caixa dialog", [&](Guardado<QWidget> d) {
        quandoAbrir("StepperLoadingDialog", [](QWidget *s) {
            const Guardado dialogo = qobject_cast<StepperLoadingDialog *>(s);
            (void)QTest::qWaitFor([&] { return dialogo->controller()->operacaoFinalizada.value(); }, kEspera);
            // Closed only once the operation has reported its end, which the wait above looks for.
            dialogo->closeButton()->click();
        }, &passos);
        // The keypad takes the amount in cents: 5000 is 50,00.
        teclarNoTeclado(d, QStringLiteral("5000\n"));
    }, &abriu);
    EXPECT_TRUE(t.widget->navigator().push(QStringLiteral("/pdv/")));
    Guardado<PdvPage> page = nullptr;
    // The current page is looked up again on each poll, because it changes while the route opens.
    // Both dialogs must have been answered and the opening one must be gone before the counter is
    // used.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        page = qobject_cast<PdvPage *>(t.widget->navigator().currentPage());
        return page && abriu && passos && !pela_janela::aberta("abertura caixa dialog");
    }, kEspera)) << abriu << passos;
    // May be null when the wait ran out, so the caller checks it before use.
    return page;
}

// One soda scanned, F9, D with 20,00 in cash, Enter; no buyer's document;
// the homologation question answered. Back on the counter when done.
void venderUmRefri(Instalacao &t, Guardado<PdvPage> page) {
    // The barcode is typed as plain keys, so the page needs the focus first; the line break ends
    // the code as Enter does.
    page->setFocus();
    teclar(page, QStringLiteral("7891000100103\n"));
    PdvController &c = page->controller();
    ASSERT_EQ(c.venda.value()->itens.value().size(), 1);
    QTest::keyClick(page, Qt::Key_F9);
    Guardado<PdvPagamentoPage> pagamento = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Being the current page is not enough: keys are sent only once the payment page also says
        // it is ready.
        pagamento = qobject_cast<PdvPagamentoPage *>(t.widget->navigator().currentPage());
        return pagamento && pagamento->pronto();
    }, kEspera));
    pagamento->setFocus();
    bool dinheiro = false;
    // Set before D is pressed, since that key brings up the dialog. 2000 is again in cents, 20,00.
    quandoAbrir("informar valor forma pagamento dialog", [](QWidget *d) { teclarNoTeclado(d, QStringLiteral("2000\n")); },
                &dinheiro);
    QTest::keyClick(pagamento, Qt::Key_D);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dinheiro; }, kEspera));
    // Finishing the sale brings up two questions, so both watchers are in place before Enter is
    // pressed. Their flags are checked at the end to show that neither question was skipped.
    bool documento = false, homologacao = false;
    // The key goes to the field that has the focus, or to the dialog itself when none has.
    quandoAbrir("InformarCpfCnpjNotaDialog", [](QWidget *d) { QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); },
                &documento);
    quandoAbrir("DialogConfirmarHomologacao", [](QWidget *d) { QTest::keyClick(d, Qt::Key_Return); }, &homologacao);
    QTest::keyClick(pagamento, Qt::Key_Return);
    // The comparison is with the same page object as before, so the counter must have been
    // returned to and not opened anew.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<PdvPage *>(t.widget->navigator().currentPage()) == page; }, kEspera));
    EXPECT_TRUE(documento);
    EXPECT_TRUE(homologacao);
}

// Index of the first request that starts with `prefixo` in `pedidos`, or -1.
long posicao(const std::vector<std::string> &pedidos, const std::string &prefixo) {
    // For requests "GET /a" and "POST /vendas", the prefix "POST /vendas" gives 1. A match counts
    // only at the start of the text.
    const auto it = std::find_if(pedidos.begin(), pedidos.end(), [&](const std::string &p) { return p.rfind(prefixo, 0) == 0; });
    return it == pedidos.end() ? -1 : long(it - pedidos.begin());
}

}  // namespace

TEST(VendaNotaDoisTerminais, ACounterSaleWithItsNfceAndTheClosedTillOfOneTerminalArriveOnTheOtherWithTheLink) {
    loja_emissora::preparar();
    SQFlitePontoDeRestauracao::setPausaMs(0, 0);
    FakeSefaz sefaz;
    TcpPrinter impressora;
    NuvemFalsa nuvem;
    nuvem.entidade("vendas", "venda");
    nuvem.entidade("NotasFiscais", "nota_fiscal");
    nuvem.entidade("FechamentosCaixas", "fechamento_caixa");
    nuvem.entidade("suprimentos", "suprimento");
    // The service is asked for at each call and not kept, because the terminals are opened and
    // closed in turn and a kept pointer could belong to one already closed.
    auto sinc = [] { return modular::Modular::get<ISincronizacaoService>(); };

    // Both terminals turn sync on before the sale: A uploads, B downloads.
    Instalacao a([&](Database &db) {
        EXPECT_TRUE(inserirProdutosLoja(db, QStringLiteral("Bebidas"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}}));
        db.execute(QStringLiteral("DELETE FROM impressora_config"));
        loja_emissora::apontarSefaz(db, sefaz.url(QString()));
    });
    a.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn ok dialog carga inicial concluida")});
    const QString dispositivoA = BaseCentralizadaRepositoryLocal().getFirst()->idDispositivo;
    // Sync is stopped before the terminal is closed. Only one terminal is open at a time, so the
    // second is created after this one is closed.
    sinc()->stop_sync();
    a.fechar();
    // The second terminal is seeded with nothing, so the sale, note and till found there at the
    // end must have come through the cloud.
    Instalacao b([](Database &) {});
    b.ligar({QStringLiteral("btn habilitar/desabilitar cloud"), QStringLiteral("btn confirmar")});
    // With equal device ids, the later checks that the records belong to the other terminal would
    // mean nothing.
    ASSERT_NE(BaseCentralizadaRepositoryLocal().getFirst()->idDispositivo, dispositivoA);
    sinc()->stop_sync();
    b.fechar();

    // A: the till opened, the sale with its NFC-e, the till closed, all on the counter.
    a.abrir();
    // Opening starts from a stopped sync, so the sale, the note and the till wait in the queue for
    // the one explicit pass whose request order is checked below.
    sinc()->stop_sync();
    loja_emissora::configurar(EnumAmbiente::homologacao, impressora.port());
    const Guardado<PdvPage> page = abrirBalcao(a);
    ASSERT_TRUE(page);
    venderUmRefri(a, page);
    if (qEnvironmentVariableIsSet("ZANTREL_TELAS")) {
        QTest::qWait(1500);
        foto(a.widget.get(), QStringLiteral("balcao_apos_venda_nfce"));
    }
    // Only one sale was made, so neither query needs to name it. An empty id means the sale was
    // not finished or has no note, and the test stops there.
    const QString idVenda = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL")).toString();
    const QString idNota = valor(QStringLiteral("SELECT id_nota_fiscal FROM venda")).toString();
    ASSERT_FALSE(idVenda.isEmpty());
    ASSERT_FALSE(idNota.isEmpty());
    // The restart kept the device the cloud registered.
    EXPECT_EQ(BaseCentralizadaRepositoryLocal().getFirst()->idDispositivo, dispositivoA);
    const auto notaA = NotaFiscalRepositoryLocal().getById(idNota);
    ASSERT_TRUE(notaA);
    ASSERT_EQ(notaA->situacao, EnumSituacaoNotaFiscal::autorizada);
    // The till closed from the counter's side menu, "Totais em caixa".
    bool naTela = false, confirmou = false, fechou = false;
    // Gives the button only when the till page is current and the button is visible with its
    // closing text, so it is not pressed while the page is still loading. Set before the menu is
    // used, like the other watchers.
    pela_janela::quando([&a]() -> QWidget * {
        auto *p = qobject_cast<FechamentoCaixaPage *>(a.widget->navigator().currentPage());
        auto *b = p ? p->findChild<QPushButton *>(QStringLiteral("Btn Acao Caixa")) : nullptr;
        return b && b->isVisible() && b->text() == QStringLiteral("Fechar caixa") ? b : nullptr;
    }, [&](Guardado<QWidget> botao) {
        naTela = true;
        if (qEnvironmentVariableIsSet("ZANTREL_TELAS")) {
            QTest::qWait(1500);
            foto(botao, QStringLiteral("totais_em_caixa"));
        }
        // Both watchers for what follows are set before the click at the end of this action,
        // because that click starts the modal windows.
        quandoAbrir("ConfirmDialog", [](Guardado<QWidget> d) {
            foto(d, QStringLiteral("confirmar_fechamento"));
            // The button is found by its text, ignoring case. Returning with the click ends the
            // search, as the dialog and its buttons may be gone once it has been pressed.
            for (auto *b : d->findChildren<QPushButton *>())
                if (b->text().compare(QStringLiteral("CONFIRMAR FECHAMENTO"), Qt::CaseInsensitive) == 0) return b->click();
        }, &confirmou);
        quandoAbrir("StepperLoadingDialog", [&a](QWidget *s) {
            const Guardado passos = qobject_cast<StepperLoadingDialog *>(s);
            (void)QTest::qWaitFor([&] { return passos->controller()->operacaoFinalizada.value(); }, kEspera);
            passos->closeButton()->click();
            // Leaving the page is posted to the event loop, so it happens after this action has
            // returned and not from inside the progress window. Tying it to the widget drops the
            // call if the widget is destroyed first.
            QTimer::singleShot(0, a.widget.get(), [&a] { a.widget->navigator().popPage(a.widget->navigator().currentPage()); });
        }, &fechou);
        QTest::mouseClick(botao, Qt::LeftButton);
    }, kEspera);
    QTest::mouseClick(page->botaoMenu(), Qt::LeftButton);
    // The menu does not exist until it has been opened, so its row can only be looked up after
    // this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->menuLateral() != nullptr; }, kEspera));
    QWidget *linhaTotais = page->menuLateral()->linha(QStringLiteral("Totais em caixa"));
    ASSERT_TRUE(linhaTotais);
    QTest::mouseClick(linhaTotais, Qt::LeftButton, {}, linhaTotais->rect().center());
    // Both conditions are needed: the flag goes up before the posted step has left the page. On
    // failure the three flags show how far the closing got.
    ASSERT_TRUE(QTest::qWaitFor([&] { return fechou && qobject_cast<PdvPage *>(a.widget->navigator().currentPage()) == page; }, kEspera))
        << naTela << confirmou << fechou;
    const auto caixaFechado = FechamentoCaixaRepositoryLocal().getById(
        valor(QStringLiteral("SELECT id_fechamento_caixa FROM fechamento_caixa WHERE data_fechamento IS NOT NULL")).toString());
    ASSERT_TRUE(caixaFechado);
    // Copied out here because it is compared with the second terminal's record after this one has
    // been closed.
    const FechamentoCaixaDto caixaA = *caixaFechado;
    EXPECT_FALSE(page->controller().temCaixaAberto.value());

    // One pass sends everything queued, the link after the records it joins.
    nuvem.esquecerPedidos();
    sinc()->sync();
    // Waits for both ends: the link present in the cloud record and the local queue empty. On
    // failure, the entities still queued are printed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The sale is in the cloud before its link: read only what is there.
        const auto r = nuvem.registro("vendas", idVenda.toStdString());
        // When the record is not there yet, the iterator is only a placeholder; the check of `r`
        // comes first in the condition, so it is never used.
        const auto nota = r ? r->find("idNotaFiscal") : nlohmann::ordered_json::const_iterator();
        return r && nota != r->end() && *nota == idNota.toStdString() &&
               valor(QStringLiteral("SELECT COUNT(*) FROM sincronizacao")).toInt() == 0;
    }, kEspera)) << valor(QStringLiteral("SELECT group_concat(nome_entidade) FROM sincronizacao")).toString().toStdString();
    const std::vector<std::string> pedidos = nuvem.pedidos();
    const long vinculo = posicao(pedidos, "POST /vincularVendaNotaFiscal");
    ASSERT_GE(vinculo, 0);
    for (const char *p : {"POST /vendas", "POST /NotasFiscais", "PUT /FechamentosCaixas"}) {
        // Needed beside the order check, because a request that was never sent has position -1 and
        // would pass as coming before the link.
        EXPECT_GE(posicao(pedidos, p), 0) << p;
        EXPECT_LT(posicao(pedidos, p), vinculo) << p;
    }
    EXPECT_EQ(nuvem.contar("POST", "/vincularVendaNotaFiscal"), 1u);
    EXPECT_TRUE(a.erros.erros().isEmpty()) << a.erros.erros().join('\n').toStdString();
    sinc()->stop_sync();
    a.fechar();

    // B pulls.
    b.abrir();
    sinc()->sync();
    std::optional<VendaDto> venda;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Polled until the sale has its note id and the till its closing time, because the sale
        // can be stored before either of them has arrived. The last sale read stays in `venda` for
        // the checks below.
        venda = VendaRepositoryLocal::criar()->getById(idVenda);
        const auto caixa = FechamentoCaixaRepositoryLocal().getById(*caixaA.fields.id);
        return venda && venda->idNotaFiscal && caixa && caixa->dataFechamento;
    }, kEspera));
    sinc()->stop_sync();
    EXPECT_EQ(venda->idNotaFiscal, idNota);
    EXPECT_EQ(venda->tipoVenda, EnumTipoVenda::negociacao);
    // The sale keeps the device that made it, not the one that pulled it.
    EXPECT_EQ(venda->idDispositivo, dispositivoA);
    EXPECT_TRUE(venda->dataHoraFinalizada);
    ASSERT_EQ(venda->itens.size(), 1u);
    EXPECT_EQ(venda->itens[0].idProduto, kRefri);
    EXPECT_DOUBLE_EQ(venda->itens[0].qtd, 1);
    EXPECT_DOUBLE_EQ(venda->itens[0].valorTotalLiquido, 12.5);
    EXPECT_DOUBLE_EQ(venda->valorTotal, 12.5);
    EXPECT_DOUBLE_EQ(venda->valorPago, 20);
    // One soda at 12.50 paid with 20.00 leaves 7.50 in change. The payment line holds the 20.00
    // handed over, not the price.
    EXPECT_DOUBLE_EQ(venda->valorTroco, 7.5);
    ASSERT_EQ(venda->pagamento.formasPagamento.size(), 1u);
    EXPECT_EQ(venda->pagamento.formasPagamento[0].formaPagamento, EnumFormaPagamento::dinheiro);
    EXPECT_DOUBLE_EQ(venda->pagamento.formasPagamento[0].valor, 20);

    // The note row, fetched before the sale was stored.
    const auto notaB = NotaFiscalRepositoryLocal().getById(idNota);
    ASSERT_TRUE(notaB);
    // Compared with the note read on the first terminal, which is still in memory though that
    // terminal is closed. An NFC-e access key has 44 digits.
    EXPECT_EQ(notaB->chaveAcesso, notaA->chaveAcesso);
    EXPECT_EQ(notaB->chaveAcesso.size(), 44);
    EXPECT_EQ(notaB->numero, 101);
    EXPECT_EQ(notaB->serie, notaA->serie);
    EXPECT_EQ(notaB->modelo, EnumModelo::NFCe);
    EXPECT_EQ(notaB->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_DOUBLE_EQ(notaB->valorTotal, 12.5);
    EXPECT_EQ(notaB->dispositivo, dispositivoA);
    EXPECT_EQ(notaB->autorizacao.protocolo, notaA->autorizacao.protocolo);
    // The XML that was sent must arrive character for character.
    EXPECT_EQ(notaB->autorizacao.xmlEnviado, notaA->autorizacao.xmlEnviado);

    // The closed till with its totals per payment kind.
    const auto caixaB = FechamentoCaixaRepositoryLocal().getById(*caixaA.fields.id);
    EXPECT_EQ(caixaB->idDispositivo, dispositivoA);
    EXPECT_EQ(caixaB->dataAbertura, caixaA.dataAbertura);
    EXPECT_EQ(caixaB->dataFechamento, caixaA.dataFechamento);
    // Adds up the values per payment kind, so neither the order of the lines nor a kind split over
    // several lines affects the comparison.
    auto totais = [](const FechamentoCaixaDto &c) {
        std::map<int, double> t;
        for (const auto &f : c.fechamentoCaixaFormaPagamentos) t[int(f.formaPagamento)] += f.valor;
        return t;
    };
    EXPECT_EQ(totais(*caixaB), totais(caixaA));
    EXPECT_DOUBLE_EQ(caixaB->valorTotal(), caixaA.valorTotal());
    // The cash is the opening 50.00 plus the 20.00 received less the 7.50 given back, 62.50 in
    // all.
    EXPECT_DOUBLE_EQ(totais(*caixaB)[int(EnumFormaPagamento::dinheiro)], 62.5);
    EXPECT_TRUE(b.erros.erros().isEmpty()) << b.erros.erros().join('\n').toStdString();
    loja_emissora::encerrar();
}

// The payment page in the program's own root, over the seeded shop, driven
// by clicks and keys through the program's window: what the cashier does
// while one of its dialogs is open, and where the page leaves to once a sale
// of each kind is finished.
#include "app/app_controller.h"
#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/configuracao/repositories/configuracao_ifood_repository_local.h"
#include "app/modules/integracoes/delivery/submodules/ifood/order/services/order_ifood_service.h"
#include "app/modules/pdv/submodules/venda/services/pedido_catalogo_online_service.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/modules/pdv/submodules/venda/stores/venda_pagamento_store.h"
#include "tests/navegacao/balcao_na_janela.h"
#include "tests/navegacao/loja_na_janela.h"
#include "tests/navegacao/roteiro.h"
#include "tests/api/fake_http_server.h"
#include "tests/delivery/pedidos_catalogo.h"
#include "tests/delivery_importacao/servico_importacao.h"
#include "tests/ifood/pedidos_ifood.h"
#include "tests/support/erro_de.h"
#include "tests/support/ifood_falso.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/guardado.h"
#include "tests/support/pasta_saida.h"

#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <map>

namespace {

class PagamentoNoPrograma : public LojaNaJanela {
protected:
    void TearDown() override {
        semDocumento_.reset();
        LojaNaJanela::TearDown();
    }

    // Tab 12 besides the shop's tables.
    void semearMais() override {
        ComandaConfigDto c;
        c.numero = 12;
        ComandaConfigRepositoryLocal().save(c);
        // Maria's home, for an order delivered by the shop.
        auto cidade = db_->query(QStringLiteral("SELECT id_cidade FROM cidade WHERE data_hora_deletado IS NULL LIMIT 1"));
        if (cidade.isEmpty())
            db_->execute(QStringLiteral("INSERT INTO cidade (id_cidade, codigo_cidade, descricao, sigla_estado) VALUES ('cid-1', 4106902, 'Curitiba', 'PR')"));
        db_->execute(QStringLiteral("INSERT INTO cliente_endereco (id_cliente_endereco, logradouro, numero, cep, bairro, id_cidade, id_cliente, principal, nome) "
                                    "VALUES ('end-1', 'Rua das Flores', '120', '80020-000', 'Centro', ?, 'cli', 1, 'Casa')"),
                     {cidade.isEmpty() ? QVariant(QStringLiteral("cid-1")) : cidade.first().value(QStringLiteral("id_cidade"))});
    }

    void abrirCaixa() {
        auto caixa = modular::Modular::get<IFechamentoCaixaService>();
        if (!caixa->temCaixaAberto(kDispositivo)) caixa->abrirCaixa(kDispositivo, 100, QDateTime::currentDateTime().addSecs(-60));
    }
    PdvPage *balcao() { return qobject_cast<PdvPage *>(pagina()); }
    MesasComandasPage *quadroMesas() {
        auto *q = qobject_cast<MesasComandasPage *>(pagina());
        return q && q->isVisible() && !QApplication::activeModalWidget() ? q : nullptr;
    }
    PdvPagamentoPage *pagamento() {
        auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
        return p && p->pronto() && !QApplication::activeModalWidget() ? p : nullptr;
    }
    // The counter for this table or tab, from a click on its card or its number typed on the board.
    PdvPage *atendimento(const QString &numero, bool porCartao) {
        abrirCaixa();
        if (!abrirMenu(QStringLiteral("/mesas_comandas/"))) return nullptr;
        if (!QTest::qWaitFor([&] { return quadroMesas() && !quadroMesas()->controller()->loading.value(); }, 20000)) return nullptr;
        if (porCartao) {
            Guardado<CardMesaComanda> c;
            if (!QTest::qWaitFor([&] {
                    MesasComandasPage *q = quadroMesas();
                    return q && (c = q->findChild<CardMesaComanda *>(QStringLiteral("MesaComanda") + numero)) && c->isVisible();
                }, 10000))
                return nullptr;
            pela_janela::clicar(c);
        } else {
            // Typed anywhere on the board, the digits go to its Identificador.
            pela_janela::digitar(janela(), numero + QStringLiteral("\n"));
        }
        PdvPage *pdv = nullptr;
        (void)QTest::qWaitFor([&] { return (pdv = balcao()) && pdv->isVisible() && pdv->controller().isAtendimento(); }, 20000);
        return pdv;
    }
    // One basket on the counter, then its payment page (F9), ready for keys.
    PdvPagamentoPage *irAoPagamento(QPointer<PdvPage> pdv) {
        if (!pdv || !QTest::qWaitFor([&] { return pdv && !pdv->controller().isLoading.value() && telhaDoProduto(pdv, QStringLiteral("Cesta básica")); }, 20000))
            return nullptr;
        const qsizetype antes = pdv->controller().venda.value()->itensNaoCancelados().size();
        clicarTelha(pdv, QStringLiteral("Cesta básica"));
        if (!QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == antes + 1; }, 10000))
            return nullptr;
        // F9 within 400 ms of an earlier accepted tap (Finalizar of the sale
        // before) is taken for a repeated tap and dropped: pressed again then.
        const QString rota = nav().currentPath();
        for (int i = 0; i < 3; ++i) {
            tecla(janela(), Qt::Key_F9);
            if (QTest::qWaitFor([&] { return QApplication::activeModalWidget() || nav().currentPath() != rota; }, 1000)) break;
        }
        PdvPagamentoPage *p = nullptr;
        (void)QTest::qWaitFor([&] { return (p = pagamento()) != nullptr; }, 20000);
        if (!p) foto(QStringLiteral("sem_pagamento"));
        return p;
    }
    // The sale the counter holds while its payment page is on top.
    VendaPtr balcaoDoPagamento() {
        auto c = modular::Modular::tryGet<PdvController>();
        return c ? c->venda.value() : nullptr;
    }
    int vendasFinalizadas() {
        return db_->query(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_finalizada IS NOT NULL AND data_hora_deletado IS NULL"))
            .first().first().toInt();
    }
    QVariantMap ultimaVenda() {
        const auto r = db_->query(QStringLiteral("SELECT * FROM venda WHERE data_hora_finalizada IS NOT NULL ORDER BY data_hora_finalizada DESC LIMIT 1"));
        return r.isEmpty() ? QVariantMap() : r.first();
    }
    // The open order's next-status button on the board's panel, at most every
    // 600 ms (the status saved meanwhile), clicked from the next turn of the
    // loop: what it opens waits inside.
    void proximoStatus(QWidget *quadro, QElapsedTimer &ultimo) {
        if (ultimo.isValid() && ultimo.elapsed() < 600) return;
        for (auto *b : quadro->findChildren<QWidget *>(QStringLiteral("btnProximoStatus")))
            if (b->isVisible() && aVista(b)) {
                ultimo.start();
                QTimer::singleShot(0, b, [b] { pela_janela::clicar(b); });
                return;
            }
    }
    void foto(const QString &nome) { janela()->grab().save(pastaDeSaida() + QStringLiteral("/pagamento_") + nome + QStringLiteral(".png")); }

    // Run inside the dialog of that name, once it opens: `responder`, then a
    // click on Finalizar before the dialog's loop has returned to its handler
    // (the cashier's F9 arriving with the dialog's Enter). Answers, once the
    // handler has ended, whether the dialog still existed at the click.
    std::shared_ptr<bool> finalizarDentroDo(const char *dialogo, std::function<void(QWidget *)> responder,
                                            QPointer<PdvPagamentoPage> pag) {
        auto noLaco = std::make_shared<bool>(false);
        pela_janela::quando([dialogo] { return pela_janela::aberta(dialogo); }, [noLaco, pag, responder](QWidget *d) {
            QPointer<QWidget> aberto(d);
            responder(d);
            // The answer's clicks may wait their turn behind the key that
            // opened the dialog: once they have acted the dialog is gone,
            // its loop not yet returned, and Finalizar is no longer behind it.
            EXPECT_TRUE(QTest::qWaitFor([&] { return aberto.isNull() || !aberto->isVisible(); }, espera(10000)));
            QWidget *fim = pag ? visivel(pag, QStringLiteral("btnFinalizarVenda")) : nullptr;
            ASSERT_TRUE(fim);
            pela_janela::clicar(fim);  // the sale is finished in there, its page popped
            *noLaco = !aberto.isNull();
        });
        return noLaco;
    }

    std::unique_ptr<SemDocumentoNaNota> semDocumento_ = std::make_unique<SemDocumentoNaNota>();
};

// The one form's kind switched by its key (the rows highlighted for 300 ms)
// and its row clicked at once: the value dialog opens, and the highlight ends
// inside it and draws the rows again. The row whose handler waits on the
// dialog, its closure and the form that closure holds stay until the handler
// has ended; CONFIRMAR then applies to that form and the sale is finished.
// On the counter and on a table, whose open sale must not be lost.
TEST_F(PagamentoNoPrograma, ARowClickedWhileItsKindIsHighlightedLivesThroughItsValueDialog) {
    const struct {
        const char *onde;
        bool mesa;
        std::vector<Qt::Key> antes;  // keys whose highlight is let end first
    } casos[] = {
        {"the counter", false, {}},
        {"table 1", true, {Qt::Key_P}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.onde);
        QPointer<PdvPage> pdv;
        if (caso.mesa) {
            // The table has an open sale in the file: a basket served and saved (Ctrl+S), then opened again.
            pdv = atendimento(QStringLiteral("1"), true);
            ASSERT_TRUE(pdv && QTest::qWaitFor([&] { return pdv && !pdv->controller().isLoading.value() && telhaDoProduto(pdv, QStringLiteral("Cesta básica")); }, 20000));
            clicarTelha(pdv, QStringLiteral("Cesta básica"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1; }, 10000));
            pela_janela::tecla(janela(), Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return quadroMesas() != nullptr; }, 20000)) << nav().currentPath().toStdString();
            pdv = atendimento(QStringLiteral("1"), true);
        } else {
            ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
            pdv = balcao();
        }
        ASSERT_TRUE(pdv);
        QPointer<PdvPagamentoPage> pag = irAoPagamento(pdv);
        ASSERT_TRUE(pag) << nav().currentPath().toStdString();
        const int antes = vendasFinalizadas();
        const QString idVenda = pdv->controller().venda.value()->base.value().id.value_or(QString());
        // A table's sale is in the file while it is open.
        auto aberta = [&] {
            return !db_->query(QStringLiteral("SELECT 1 FROM venda WHERE id_venda = ? AND data_hora_finalizada IS NULL AND data_hora_deletado IS NULL"),
                               {idVenda}).isEmpty();
        };
        if (caso.mesa) {
            ASSERT_TRUE(aberta()) << idVenda.toStdString();
        }

        // Shared with the steps that run inside the dialog, which may outlive a failed case.
        struct Estado {
            QPointer<PdvPagamentoPage> pag;
            QPointer<QWidget> linha;
            QElapsedTimer desdeOFim;
            bool redesenhou = false, viva = false, confirmou = false;
        };
        auto e = std::make_shared<Estado>();
        e->pag = pag;
        const QString foto = QStringLiteral("valor_") + QString::fromLatin1(caso.onde).replace(u' ', u'_');
        pela_janela::quando([] { return pela_janela::aberta("informar valor forma pagamento dialog"); }, [this, e, foto](QWidget *d) {
            QPointer<QWidget> dialogo(d);
            // Inside the dialog's loop: the highlight ends and the rows are drawn
            // again; the loop then runs a while, freeing what it was given.
            pela_janela::quando([e, dialogo]() -> QWidget * {
                if (!e->pag || !dialogo || e->pag->destacado()) return nullptr;
                if (!e->desdeOFim.isValid()) e->desdeOFim.start();
                return e->linha.isNull() || e->desdeOFim.elapsed() > 300 ? dialogo.data() : nullptr;
            }, [this, e, foto](QWidget *d) {
                e->redesenhou = e->linha.isNull() || !e->linha->isVisible();
                e->viva = !e->linha.isNull();
                // R$ 20,00 of the sale by this form.
                for (const char *k : {"2", "0", "0", "0"})
                    pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn teclado ") + QLatin1String(k)));
                this->foto(foto);
                pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("Btn Confirmar")));
                e->confirmou = true;
            });
        });
        for (Qt::Key k : caso.antes) {
            tecla(janela(), k);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !pag->destacado(); }, 5000));
        }
        // P and D switch the one form between Pix and cash: the row is clicked
        // while the switch is highlighted (a slow machine may need another go).
        EnumFormaPagamento forma = EnumFormaPagamento::dinheiro;
        bool clicada = false;
        for (int tentativa = 0; tentativa < 6 && !clicada; ++tentativa) {
            const bool pix = pdv->controller().venda.value()->pagamento.value()->formasPagamentos().first()->formaPagamento.value() !=
                             EnumFormaPagamento::pix;
            forma = pix ? EnumFormaPagamento::pix : EnumFormaPagamento::dinheiro;
            tecla(janela(), pix ? Qt::Key_P : Qt::Key_D);
            QWidget *linha = visivel(pag, QStringLiteral("forma ") + enumDescricao(forma));
            if (linha && pag->destacado()) {
                clicada = true;
                e->linha = linha;
                pela_janela::clicar(linha);  // returns once the row's handler has: the dialog ran inside
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return !pag->destacado(); }, 5000));
            }
        }
        ASSERT_TRUE(e->confirmou);
        EXPECT_TRUE(e->redesenhou) << "the rows were drawn again inside the dialog";
        EXPECT_TRUE(e->viva) << "the row whose handler waited on the dialog was freed inside it";

        // CONFIRMAR gave the clicked form its value, fixed; the table's sale is still in the file.
        ASSERT_TRUE(pdv);
        const auto formas = pdv->controller().venda.value()->pagamento.value()->formasPagamentos();
        ASSERT_EQ(formas.size(), 1);
        EXPECT_EQ(formas.first()->formaPagamento.value(), forma);
        const double total = pdv->controller().venda.value()->valorTotal();
        ASSERT_GT(total, 20);
        EXPECT_DOUBLE_EQ(formas.first()->valor.value(), 20);
        EXPECT_TRUE(formas.first()->fixada());
        if (caso.mesa) {
            EXPECT_TRUE(aberta()) << "the table's open sale left the file";
        }
        // The rest by the other kind (cash asks its value: what is due, confirmed), then F9.
        const EnumFormaPagamento outra = forma == EnumFormaPagamento::pix ? EnumFormaPagamento::dinheiro : EnumFormaPagamento::pix;
        ASSERT_TRUE(QTest::qWaitFor([&] { return pagamento() != nullptr && !pag->destacado(); }, 5000));
        if (outra == EnumFormaPagamento::dinheiro)
            pela_janela::quando([] { return pela_janela::aberta("informar valor forma pagamento dialog"); },
                                [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("Btn Confirmar"))); });
        tecla(janela(), outra == EnumFormaPagamento::pix ? Qt::Key_P : Qt::Key_D);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pagamento() != nullptr && pdv && pdv->controller().venda.value()->valorRestante() == 0; }, 10000));
        tecla(janela(), Qt::Key_F9);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vendasFinalizadas() == antes + 1; }, 30000))
            << nav().currentPath().toStdString() << " "
            << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : "")
            << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
        const QVariantMap v = ultimaVenda();
        EXPECT_DOUBLE_EQ(v.value(QStringLiteral("valor_total")).toDouble(), total);
        EXPECT_EQ(v.value(QStringLiteral("id_venda")).toString(), idVenda);
        const auto gravadas = db_->query(QStringLiteral("SELECT forma_pagamento, valor FROM venda_forma_pagamento WHERE id_venda = ?"),
                                         {v.value(QStringLiteral("id_venda"))});
        std::map<int, double> porForma;
        for (const auto &g : gravadas) porForma[g.value(QStringLiteral("forma_pagamento")).toInt()] += g.value(QStringLiteral("valor")).toDouble();
        EXPECT_EQ(porForma, (std::map<int, double>{{enumValor(forma), 20}, {enumValor(outra), total - 20}}));
        if (caso.mesa) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return quadroMesas() != nullptr; }, 20000)) << nav().currentPath().toStdString();
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return pagina() == pdv && pdv->isVisible(); }, 20000)) << nav().currentPath().toStdString();
        }
    }
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

// F6's discount confirmed, and Finalizar clicked before the discount dialog's
// loop has returned to its handler (the cashier's F9 arriving with the
// dialog's Enter): the sale is finished as it stood, and the discount answered
// for it is not given to the counter's next sale.
TEST_F(PagamentoNoPrograma, ADiscountAnsweredForASaleFinishedMeanwhileIsNotGivenToTheNextSale) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
    const QPointer<PdvPage> pdv = balcao();
    QPointer<PdvPagamentoPage> pag = irAoPagamento(pdv);
    ASSERT_TRUE(pag);
    const int antes = vendasFinalizadas();
    // R$ 5,00 off, confirmed.
    const auto noLaco = finalizarDentroDo("desconto dialog", [this](QWidget *d) {
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("opcao R")));
        for (const char *k : {"5", "0", "0"})
            pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("btn teclado ") + QLatin1String(k)));
        foto(QStringLiteral("desconto"));
        pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("Btn Confirmar")));
    }, pag);
    tecla(janela(), Qt::Key_F6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return vendasFinalizadas() == antes + 1 && pagina() == pdv; }, 30000))
        << nav().currentPath().toStdString();
    EXPECT_TRUE(*noLaco) << "Finalizar was clicked while the discount dialog's loop still ran";
    EXPECT_DOUBLE_EQ(ultimaVenda().value(QStringLiteral("valor_total")).toDouble(), 50) << "finished as it stood";
    ASSERT_TRUE(pdv);
    const auto seguinte = pdv->controller().venda.value();
    EXPECT_DOUBLE_EQ(seguinte->descontoPercentual.value(), 0);
    EXPECT_DOUBLE_EQ(seguinte->preco.descontoReaisTotal(), 0);
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

// The back request (Esc, or the back arrow) with a card already charged on a
// terminal asks whether to cancel the payments; NÃO, and Finalizar clicked
// before that question's loop has returned: the sale is finished and the
// payment page leaves. The back request then goes on for a page that is gone:
// it cancels nothing and closes nothing else, the counter stays.
TEST_F(PagamentoNoPrograma, TheBackRequestOfAPageThatLeftUnderItsQuestionClosesNothingElse) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/pdv/")));
    const QPointer<PdvPage> pdv = balcao();
    const struct {
        const char *como;
        std::function<void(PdvPagamentoPage *)> voltar;
    } casos[] = {
        {"Esc", [this](PdvPagamentoPage *) { tecla(janela(), Qt::Key_Escape); }},
        // The title bar's arrow (the page's own in portrait).
        {"the back arrow", [](PdvPagamentoPage *p) {
             QWidget *seta = visivel(p, QStringLiteral("app bar voltar"));
             if (!seta) seta = visivel(p, QStringLiteral("Btn Voltar"));
             ASSERT_TRUE(seta);
             pela_janela::clicar(seta);
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.como);
        QPointer<PdvPagamentoPage> pag = irAoPagamento(pdv);
        ASSERT_TRUE(pag) << nav().currentPath().toStdString() << " "
                         << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : "");
        const int antes = vendasFinalizadas();
        ASSERT_TRUE(pdv);
        // As a terminal leaves a card it charged.
        const auto forma = pdv->controller().venda.value()->pagamento.value()->formasPagamentos().first();
        forma->setFormaPagamento(EnumFormaPagamento::cartaoCredito);
        auto t = std::make_shared<VendaFormaPagamentoTransacaoStore>();
        t->modeloPos = EnumModeloPOS::fivserv;
        t->codigoAutorizacao = QStringLiteral("123456");
        t->dataHoraTransacao = QDateTime::currentDateTime();
        forma->transacao = t;
        const auto noLaco = finalizarDentroDo("cancelar pagamentos dialog", [](QWidget *d) {
            pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("Btn Nao")));
        }, pag);
        c.voltar(pag);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vendasFinalizadas() == antes + 1; }, 30000))
            << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(*noLaco) << "Finalizar was clicked while the question's loop still ran";
        ASSERT_TRUE(QTest::qWaitFor([&] { return pag.isNull() || nav().pageOf(pag) != pag; }, 10000));
        EXPECT_EQ(nav().currentPath().toStdString(), "/pdv/") << "the counter stays";
        EXPECT_EQ(pagina(), pdv);
        EXPECT_FALSE(t->cancelada()) << "the finished sale's payment stands";
    }
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

// Once a sale is finished the payment page leaves to where the sale came
// from, and the cashier's next key is taken there: the counter with a new
// sale, the tables board for a table or a tab.
TEST_F(PagamentoNoPrograma, AFinishedSaleLeavesThePaymentPageToWhereItCameFrom) {
    const struct {
        const char *venda;
        std::function<PdvPage *()> abrir;
        std::function<bool(PdvPage *)> chegou;
    } casos[] = {
        {"a counter sale", [this] { return abrirMenu(QStringLiteral("/pdv/")) ? balcao() : nullptr; },
         [this](PdvPage *pdv) { return pdv && pagina() == pdv && pdv->isVisible() && pdv->controller().venda.value()->itensNaoCancelados().isEmpty(); }},
        {"a table's sale", [this] { return atendimento(QStringLiteral("2"), true); }, [this](PdvPage *) { return quadroMesas() != nullptr; }},
        {"a tab's sale", [this] {
             // The service by tabs: the tab's number typed on the board.
             db_->execute(QStringLiteral("UPDATE config_mesas_comandas SET tipo_atendimento = ?"),
                          {enumValor(EnumTipoAtendimentoConfig::comandas)});
             auto app = modular::Modular::get<AppController>();
             auto config = app->configMesasComandas();
             config->tipoAtendimento = EnumTipoAtendimentoConfig::comandas;
             app->setConfigMesasComandasDto(config);
             return atendimento(QStringLiteral("12"), false);
         },
         [this](PdvPage *) { return quadroMesas() != nullptr; }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.venda);
        const QPointer<PdvPage> pdv = c.abrir();
        ASSERT_TRUE(pdv) << nav().currentPath().toStdString();
        QPointer<PdvPagamentoPage> pag = irAoPagamento(pdv);
        ASSERT_TRUE(pag) << nav().currentPath().toStdString();
        const int antes = vendasFinalizadas();
        // Paid by Pix (a table's sale comes with no form), then F9.
        tecla(janela(), Qt::Key_P);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->valorRestante() == 0; }, 5000));
        tecla(janela(), Qt::Key_F9);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vendasFinalizadas() == antes + 1; }, 30000))
            << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.chegou(pdv); }, 20000)) << "on " << nav().currentPath().toStdString();
        foto(QStringLiteral("depois_") + QString::fromLatin1(c.venda).replace(u' ', u'_').remove(u'\''));
        EXPECT_TRUE(pag.isNull() || nav().pageOf(pag) != pag) << "the payment page stayed";
    }
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

// A delivery order keyed in at the counter from the board's new-order
// button (its customer skipped), picked up: charged in advance, the payment
// page leaves for the board once finished; charged at pickup, it is saved to
// the board, moved on there until it is finished, and the payment page it
// opens then leaves for the board too. The board waits in a loop of its own
// under the new-order button all along, so the steps run from the event loop.
TEST_F(PagamentoNoPrograma, AFinishedDeliveryOrderLeavesThePaymentPageForTheBoard) {
    const struct {
        const char *pedido;
        const char *tipo;      // the delivery payment page's kind of delivery
        const char *cobranca;  // its charging line
        const char *metodo;    // the payment on delivery, when asked
        bool noQuadro;         // finished from the board, once saved there
    } casos[] = {
        {"picked up, charged in advance", "listTileRetirada", "listTileCobrancaAntecipada", nullptr, false},
        {"picked up, charged at pickup", "listTileRetirada", "listTileCobrancaEntregaOuRetirada", nullptr, true},
        {"delivered by the shop, charged in advance", "listTileEntrega", "listTileCobrancaAntecipada", nullptr, false},
        {"delivered by the shop, charged on delivery", "listTileEntrega", "listTileCobrancaEntregaOuRetirada", "listTilePix", true},
    };
    abrirCaixa();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/delivery/")));
        const Guardado<DeliveryPage> quadro = qobject_cast<DeliveryPage *>(pagina());
        ASSERT_TRUE(quadro);
        ASSERT_TRUE(QTest::qWaitFor([&] { return quadro && !quadro->controller()->isLoading.value(); }, 10000));
        const int antes = vendasFinalizadas();
        Roteiro r([this] { return arrumarAte(QStringLiteral("/delivery/")); });
        auto clicar = [](QWidget *w) { pela_janela::clicar(w); };
        auto naPagina = [this](const char *classe, const char *nome) {
            return [this, classe, nome]() -> QWidget * {
                QWidget *p = pagina();
                if (QApplication::activeModalWidget() || !p || !p->inherits(classe) || !p->isVisible()) return nullptr;
                return aVista(visivel(p, QString::fromUtf8(nome)));
            };
        };
        r.passo(QStringLiteral("the new order's button"), naPagina("DeliveryPage", "BtnNovoDelivery"), clicar);
        r.passo(QStringLiteral("PULAR"), naPagina("PdvClienteDeliveryWidget", "Btn pular"), clicar);
        r.passo(QStringLiteral("the counter's tile"), [this]() -> QWidget * {
            const QPointer<PdvPage> pdv = balcao();
            if (QApplication::activeModalWidget() || !pdv || !pdv->isVisible() || !pdv->controller().venda.value()->isDelivery() ||
                pdv->controller().isLoading.value())
                return nullptr;
            return telhaDoProduto(pdv, QStringLiteral("Cesta básica"));
        }, [this](QWidget *) { clicarTelha(balcao(), QStringLiteral("Cesta básica")); });
        r.passo(QStringLiteral("F9 with the basket in"), [this]() -> QWidget * {
            const QPointer<PdvPage> pdv = balcao();
            return pdv && !pdv->controller().venda.value()->itensNaoCancelados().isEmpty() ? janela() : nullptr;
        }, [this](QWidget *) { tecla(janela(), Qt::Key_F9); });
        r.passo(QString::fromUtf8(c.tipo), naPagina("PdvPagamentoDeliveryPage", c.tipo), clicar);
        r.passo(QString::fromUtf8(c.cobranca), naPagina("PdvPagamentoDeliveryPage", c.cobranca), clicar);
        if (c.metodo) r.passo(QString::fromUtf8(c.metodo), naPagina("PdvPagamentoDeliveryPage", c.metodo), clicar);
        // The customer: a name typed on the delivery customer page, and its check.
        r.passo(QStringLiteral("the customer's SELECIONAR"), naPagina("PdvPagamentoDeliveryPage", "Btn cliente"), clicar);
        if (QLatin1String(c.tipo) == QLatin1String("listTileEntrega")) {
            // Delivered: Maria, with her address, from the registered customers.
            r.passo(QStringLiteral("the customers' search"), naPagina("PdvClienteDeliveryWidget", "Btn search"), clicar);
            auto maria = std::make_shared<QModelIndex>();
            r.passo(QStringLiteral("Maria in the customer list"), [this, maria]() -> QWidget * {
                if (QApplication::activeModalWidget() || nav().currentPath() != QLatin1String("/cliente/buscar")) return nullptr;
                return listaCom(pagina(), QStringLiteral("Maria Souza"), maria.get());
            }, [maria](QWidget *w) {
                auto *v = static_cast<QListView *>(w);
                pela_janela::clicar(v->viewport(), v->visualRect(*maria).center());
            });
        } else {
            r.passo(QStringLiteral("the customer's name"), [naPagina]() -> QWidget * {
                QWidget *campo = naPagina("PdvClienteDeliveryWidget", "TextForm nome")();
                if (campo && !qobject_cast<QLineEdit *>(campo)) campo = campo->findChild<QLineEdit *>();
                return campo;
            }, [this](QWidget *campo) {
                pela_janela::clicar(campo);
                pela_janela::digitar(janela(), QStringLiteral("Bruna"));
            });
        }
        r.passo(QStringLiteral("the customer's check"), naPagina("PdvClienteDeliveryWidget", "Btn selecionar"), clicar);
        r.passo(QStringLiteral("Confirmar"), [this, naPagina]() -> QWidget * {
            auto v = balcaoDoPagamento();
            return v && v->cliente.value() ? naPagina("PdvPagamentoDeliveryPage", "btnConfirmarPedido")() : nullptr;
        }, clicar);
        if (c.noQuadro) {
            // The order saved, not finished: the board's card that is not the finished one's.
            r.passo(QStringLiteral("the order's card on the board"), [this, quadro]() -> QWidget * {
                if (QApplication::activeModalWidget() || pagina() != quadro) return nullptr;
                for (auto *card : quadro->findChildren<DeliveryPedidoItemWidget *>())
                    if (card->isVisible() && !card->pedido()->vendaFinalizada() && aVista(card)) return card;
                return nullptr;
            }, clicar);
            // The panel's next-status button, until finishing opens the payment page.
            auto ultimo = std::make_shared<QElapsedTimer>();
            r.passo(QStringLiteral("the order moved on until it is paid"), [this, quadro, ultimo]() -> QWidget * {
                if (pagamento()) return pagamento();
                if (QApplication::activeModalWidget() || pagina() != quadro) return nullptr;
                proximoStatus(quadro, *ultimo);
                return nullptr;
            }, [](QWidget *) {});
        }
        r.passo(QStringLiteral("Pix on the payment page"), [this] { return static_cast<QWidget *>(pagamento()); }, [this](QWidget *) {
            if (auto *p = pagamento(); p && balcaoDoPagamento() && balcaoDoPagamento()->valorRestante() > 0) tecla(janela(), Qt::Key_P);
        });
        r.passo(QStringLiteral("F9 with nothing due"), [this]() -> QWidget * {
            auto v = balcaoDoPagamento();
            return pagamento() && v && v->valorRestante() == 0 ? janela() : nullptr;
        }, [this](QWidget *) { tecla(janela(), Qt::Key_F9); });
        r.passo(QStringLiteral("back on the board"), [this, quadro]() -> QWidget * {
            return !QApplication::activeModalWidget() && pagina() == quadro && quadro->isVisible() ? quadro : nullptr;
        }, [](QWidget *) {});
        r.iniciar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.terminou(); }, 120000));
        EXPECT_EQ(r.falha().toStdString(), "") << "on " << nav().currentPath().toStdString();
        EXPECT_EQ(vendasFinalizadas(), antes + 1);
        EXPECT_EQ(nav().currentPath().toStdString(), "/delivery/");
        const QString id = ultimaVenda().value(QStringLiteral("id_venda")).toString();
        bool listado = false;
        for (const auto &pedido : quadro->controller()->pedidos.value()) listado |= pedido->base.value().id == id;
        EXPECT_TRUE(listado) << "the finished order is on the board";
        foto(QStringLiteral("quadro_") + QString::fromLatin1(c.pedido).replace(u' ', u'_').remove(u','));
        // The next board is a new one, with a controller of its own once this one is gone.
        const QPointer<QWidget> velho = quadro.data();
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return velho.isNull(); }, 10000));
    }
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

// Orders that come in through the online catalogue and iFood, beside the
// shop's own: the catalogue's service answers the next order, paid in advance
// or charged on delivery as the test sets; iFood's (the fake of its merchant
// API) takes the status changes the board tells it; the catalogue's import
// writes its order to the cloud base first, the fake one (the shop's sync
// otherwise off).
class PedidosDeFora : public PagamentoNoPrograma {
protected:
    PedidosDeFora() {
        catalogo_.Get(R"(/v1/integracoes/novosPedidos/lojadaana/ultimoPedidoImportado/(\d+))",
                      [this](const httplib::Request &req, httplib::Response &res) {
                          auto pedido = pedidos_catalogo::delivery(std::stoll(req.matches[1]) + 1);
                          if (catalogoAntecipado_) {
                              pedido["CobrancaAntecipada"] = true;
                              pedido["FormaPagamento"] = {{"Codigo", 2}, {"Nome", "Pix"}};
                          }
                          res.set_content(pedidos_catalogo::envelope({pedido}).dump(), "application/json");
                      });
        catalogo_.start();
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_URL", catalogo_.base());
        os::InstallationSettings::setForTesting("CATALOGO_ONLINE_API_KEY", QStringLiteral("chave"));
        ifood_.aceitarTokens("acesso-0", "renovacao-0");
        confiarEmTodos({caIFood_, caNuvem_}, cas_.filePath(QStringLiteral("ca.pem")));
    }
    ~PedidosDeFora() override {
        for (const char *k : {"CATALOGO_ONLINE_API_URL", "CATALOGO_ONLINE_API_KEY"}) os::InstallationSettings::setForTesting(k, std::nullopt);
        catalogo_.stop();
    }
    void semearMais() override {
        PagamentoNoPrograma::semearMais();
        // What the orders sell: the catalogue's "p1", iFood's burger.
        for (const auto &[id, descricao, preco, codigo] :
             {std::tuple{"p1", "Suco", 7.5, 3}, std::tuple{"lanche", "X-Burguer", 20.0, 4}})
            db_->execute(QStringLiteral("INSERT INTO produto (id_produto, data_hora_criado, descricao, id_prod_unidade, id_prod_subgrupo, "
                                        "id_prod_grupo, origem_mercadoria, codigo_produto, qtd_estoque, preco_venda, ncm, cst_icms, "
                                        "cst_pis_cofins) SELECT ?, '2026-01-01T08:00:00.000', ?, id_prod_unidade, id_prod_subgrupo, "
                                        "id_prod_grupo, 0, ?, 10, ?, '22021000', '102', '07' FROM produto WHERE id_produto = 'cesta'"),
                         {QString::fromLatin1(id), QString::fromUtf8(descricao), codigo, preco});
        // The catalogue's shop, its switch off: its poller stays still, each import is the test's.
        ConfiguracaoCatalogoDto c = importacao_catalogo::configuracaoDaLoja();
        c.catalogoHabilitado = false;
        c.enviarPedidoPeloWhatsapp = false;
        ConfiguracaoCatalogoRepositoryLocal().save(c);
        ConfiguracaoIFoodDto i;
        i.iFoodHabilitado = true;
        i.merchantId = QStringLiteral("loja-1");
        i.accessToken = QStringLiteral("acesso-0");
        i.refreshToken = QStringLiteral("renovacao-0");
        i.aceitarPedidoAutomaticamente = false;
        ConfiguracaoIFoodRepositoryLocal().save(i);
    }

    // The catalogue's next order, imported on a worker as its poller does: the sale's id.
    QString doCatalogo(bool antecipado) {
        catalogoAntecipado_ = antecipado;
        auto importacao = modular::Modular::get<IPedidoCatalogoOnlineMenuDigitalService>();
        QString falha;
        std::unique_ptr<QThread> t(QThread::create([&] { falha = erroDe([&] { importacao->obterNovosPedidos(); }); }));
        t->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return t->isFinished(); }, 20000));
        EXPECT_EQ(falha.toStdString(), "");
        // A refused order is kept as a failed import, with its message.
        const auto erro = db_->query(QStringLiteral("SELECT error FROM integracoes_pedido_error"));
        EXPECT_TRUE(erro.isEmpty()) << erro.value(0).value(QStringLiteral("error")).toString().toStdString();
        return ultimaVendaCriada();
    }
    // A new iFood order placed, on a worker as its poller places it: paid
    // online, or in cash to the courier.
    QString doIFood(bool pagoOnline) {
        const std::string id = "ifood-" + std::to_string(++pedidosIFood_);
        auto pedido = pedidos_ifood::delivery(id);
        if (!pagoOnline) pedido["payments"] = {{"methods", {{{"method", "CASH"}, {"type", "OFFLINE"}, {"value", 20.0}}}}};
        ifood_.adicionarPedido(id, pedido);
        auto pedidos = modular::Modular::get<IOrderIFoodService>();
        QString falha;
        std::unique_ptr<QThread> t(QThread::create([&] { falha = erroDe([&] { pedidos->placed(Order::fromJson(pedido)); }); }));
        t->start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return t->isFinished(); }, 20000));
        EXPECT_EQ(falha.toStdString(), "");
        return ultimaVendaCriada();
    }
    QString ultimaVendaCriada() {
        const auto r = db_->query(QStringLiteral("SELECT id_venda FROM venda ORDER BY rowid DESC LIMIT 1"));
        return r.isEmpty() ? QString() : r.first().first().toString();
    }
    QVariantMap venda(const QString &id) {
        const auto r = db_->query(QStringLiteral("SELECT COUNT(*) OVER () AS linhas, * FROM venda WHERE id_venda = ?"), {id});
        return r.isEmpty() ? QVariantMap() : r.first();
    }

    FakeHttpServer catalogo_;
    std::atomic<bool> catalogoAntecipado_{false};
    // Each fake sets its own test CA: both are trusted together.
    IFoodFalso ifood_;
    const QString caIFood_ = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE")).value_or(QString());
    NuvemFalsa nuvem_;
    const QString caNuvem_ = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE")).value_or(QString());
    QTemporaryDir cas_;
    int pedidosIFood_ = 0;
};

// A catalogue order and an iFood order, each paid in advance (online) and
// charged on delivery, brought in through their imports and moved on by the
// cashier on the board's panel until finished: those charged on delivery
// open the payment page at FINALIZAR and, paid there, leave it for the board;
// those paid in advance never reach it and stay on the board. Each sale is
// stored once, finished.
TEST_F(PedidosDeFora, AnOrderOfTheCatalogueOrOfIFoodFinishedFromTheBoardEndsOnTheBoard) {
    const struct {
        const char *pedido;
        std::function<QString()> importar;
        bool noPagamento;  // charged on delivery: paid on the payment page
    } casos[] = {
        {"the catalogue's, paid in advance", [this] { return doCatalogo(true); }, false},
        {"the catalogue's, charged on delivery", [this] { return doCatalogo(false); }, true},
        {"iFood's, paid online", [this] { return doIFood(true); }, false},
        {"iFood's, paid to the courier", [this] { return doIFood(false); }, true},
    };
    abrirCaixa();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido);
        const QString id = c.importar();
        ASSERT_FALSE(id.isEmpty());
        const int vendas = db_->query(QStringLiteral("SELECT COUNT(*) FROM venda")).first().first().toInt();
        ASSERT_TRUE(abrirMenu(QStringLiteral("/delivery/")));
        const QPointer<DeliveryPage> quadro = qobject_cast<DeliveryPage *>(pagina());
        ASSERT_TRUE(quadro);
        ASSERT_TRUE(QTest::qWaitFor([&] { return quadro && !quadro->controller()->isLoading.value(); }, 10000));
        bool pagou = false;
        Roteiro r([this] { return arrumarAte(QStringLiteral("/delivery/")); });
        r.passo(QStringLiteral("the order's card"), [this, quadro, id]() -> QWidget * {
            if (QApplication::activeModalWidget() || !quadro || pagina() != quadro) return nullptr;
            for (auto *card : quadro->findChildren<DeliveryPedidoItemWidget *>())
                if (card->isVisible() && card->pedido()->base.value().id == id && aVista(card)) return card;
            return nullptr;
        }, [](QWidget *card) { pela_janela::clicar(card); });
        // The panel's next-status button, until the order is finished (on the
        // payment page, for one charged on delivery).
        auto ultimo = std::make_shared<QElapsedTimer>();
        r.passo(QStringLiteral("the order moved on until it is finished"), [this, quadro, id, ultimo, &pagou]() -> QWidget * {
            if (pagamento()) {
                pagou = true;
                return pagamento();
            }
            if (QApplication::activeModalWidget() || !quadro || pagina() != quadro) return nullptr;
            if (!venda(id).value(QStringLiteral("data_hora_finalizada")).isNull() &&
                venda(id).value(QStringLiteral("delivery_status")).toInt() == enumValor(EnumDeliveryPedidoStatus::finalizado))
                return quadro;
            proximoStatus(quadro, *ultimo);
            return nullptr;
        }, [](QWidget *) {});
        if (c.noPagamento) {
            r.passo(QStringLiteral("Pix on the payment page, if anything is due"), [this] { return static_cast<QWidget *>(pagamento()); },
                    [this](QWidget *) {
                        if (balcaoDoPagamento() && balcaoDoPagamento()->valorRestante() > 0) tecla(janela(), Qt::Key_P);
                    });
            r.passo(QStringLiteral("F9 with nothing due"), [this]() -> QWidget * {
                auto v = balcaoDoPagamento();
                return pagamento() && v && v->valorRestante() == 0 ? janela() : nullptr;
            }, [this](QWidget *) { tecla(janela(), Qt::Key_F9); });
        }
        r.passo(QStringLiteral("back on the board, the order finished"), [this, quadro, id]() -> QWidget * {
            if (QApplication::activeModalWidget() || !quadro || pagina() != quadro || !quadro->isVisible()) return nullptr;
            return venda(id).value(QStringLiteral("delivery_status")).toInt() == enumValor(EnumDeliveryPedidoStatus::finalizado) ? quadro.data()
                                                                                                                             : nullptr;
        }, [](QWidget *) {});
        r.iniciar();
        ASSERT_TRUE(QTest::qWaitFor([&] { return r.terminou(); }, 120000));
        EXPECT_EQ(r.falha().toStdString(), "") << "on " << nav().currentPath().toStdString();
        foto(QStringLiteral("fora_") + QString::fromLatin1(c.pedido).replace(u' ', u'_').remove(u',').remove(u'\''));
        EXPECT_EQ(pagou, c.noPagamento) << "the payment page opened";
        EXPECT_EQ(nav().currentPath().toStdString(), "/delivery/");
        const QVariantMap v = venda(id);
        EXPECT_EQ(v.value(QStringLiteral("linhas")).toInt(), 1);
        EXPECT_FALSE(v.value(QStringLiteral("data_hora_finalizada")).isNull());
        EXPECT_TRUE(v.value(QStringLiteral("data_hora_deletado")).isNull());
        EXPECT_EQ(db_->query(QStringLiteral("SELECT COUNT(*) FROM venda")).first().first().toInt(), vendas) << "no other sale stored";
        bool listado = false;
        if (quadro)
            for (const auto &pedido : quadro->controller()->pedidos.value())
                listado |= pedido->base.value().id == id && pedido->vendaFinalizada();
        EXPECT_TRUE(listado) << "the finished order is on the board";
        const QPointer<QWidget> velho = quadro.data();
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return velho.isNull(); }, 10000));
    }
    EXPECT_EQ(fechaErros_->erros().join(QStringLiteral(" / ")).toStdString(), "");
}

}  // namespace

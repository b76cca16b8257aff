// The tables board and the counter with cloud sync switched on from the sync
// screen, against the fake cloud base, by clicks and keys: an item moved from
// table 1 to table 2 goes to the cloud with both sales before they are stored
// here; opening a table whose sale the cloud holds in a newer version (an item
// added on another terminal) takes that version. A move whose cloud answer was
// lost is settled against the cloud's copies, at once or at the next use of
// either table (after a restart too), and no stale copy of them is saved or
// moved again, on this terminal or on a second one over its own file.
#include "app/modules/administrativo/sincronizacao/services/sincronizacao_service.h"
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/ordem_pagamento/repositories/ordem_pagamento_config_repository_local.h"
#include "app/shared/api/ordem_pagamento_api.h"
#include "tests/api/fake_http_server.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/submodules/venda/services/transferencias_nao_confirmadas.h"
#include "app/shared/api/base_centralizada_api.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/database/sqflite_ponto_restauracao.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/encrypt.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"
#include "platform/modular/modular.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_movimentos/instalacao.h"
#include "tests/sincronizacao_movimentos/mesas_na_nuvem.h"
#include "tests/sincronizacao_movimentos/restaurante_na_nuvem.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/quadro_na_tela.h"
#include "tests/support/janela.h"
#include "tests/support/window_input.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <atomic>

#include <map>

namespace {

using Json = nlohmann::ordered_json;

void foto(Guardado<QWidget> w, const QString &nome) {
    QApplication::processEvents();
    w->window()->grab().save(pastaDeSaida() + QStringLiteral("/quadro_nuvem_") + nome + QStringLiteral(".png"));
}

QVariant valor(const QString &sql, const QVariantList &args = {}) {
    const auto r = SQFLiteHelper::getDb()->query(sql, args);
    return r.isEmpty() ? QVariant() : r.first().first();
}

// The open sale of a table of the board, here.
QString vendaDaMesa(int numero) {
    return valor(QStringLiteral("SELECT a.id_venda FROM venda_atendimento a JOIN venda v ON v.id_venda = a.id_venda "
                                "WHERE a.identificador = ? AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL"),
                 {QString::number(numero)})
        .toString();
}

// The products of the lines of a cloud sale that are neither deleted nor cancelled.
QStringList produtosAtivos(const Json &venda) {
    QStringList r;
    for (const Json &i : venda["vendaItens"])
        if (i["dataHoraDeletado"].is_null() && !(i["cancelado"].is_boolean() && i["cancelado"].get<bool>()))
            r << QString::fromStdString(i["idProduto"].get<std::string>());
    r.sort();
    return r;
}

// Answers the dialogs of a move one step at a time, as a waiter does: a step
// waits until the active modal dialog holds a visible, enabled control of
// that name (of that text, after "="), still there at the next look, and
// clicks it: a click on a button not enabled yet, or on a dialog still giving
// way to the one it opened, would be lost. A step "?name" waits until the
// condition of that name answers true (the dialog stays open meanwhile). The
// texts of every dialog met are kept.
struct RoteiroDoDialogo {
    QStringList passos;
    QStringList textos;
    std::map<QString, std::function<bool()>> condicoes;
    QTimer timer;
    explicit RoteiroDoDialogo(QStringList p, std::map<QString, std::function<bool()>> c = {})
        : passos(std::move(p)), condicoes(std::move(c)) {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (*clicando) return;  // the step before has still to act
            if (!passos.isEmpty() && passos.front().startsWith(QLatin1Char('?'))) {
                const auto condicao = condicoes.find(passos.front());
                if (condicao != condicoes.end() && condicao->second()) passos.pop_front();
                return;
            }
            QWidget *m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return;
            for (auto *l : m->findChildren<QLabel *>())
                if (!l->text().isEmpty() && !textos.contains(l->text())) textos << l->text();
            if (passos.isEmpty()) return;
            const QString nome = passos.front().section(QLatin1Char('='), 0, 0);
            const QString texto = passos.front().section(QLatin1Char('='), 1);
            QWidget *alvo = nullptr;
            for (auto *w : m->findChildren<QWidget *>(nome)) {
                const auto *botao = qobject_cast<QAbstractButton *>(w);
                if (w->isVisible() && w->isEnabled() && (texto.isEmpty() || (botao && botao->text() == texto))) {
                    alvo = w;
                    break;
                }
            }
            if (!alvo || alvo != visto) {
                visto = alvo;
                return;
            }
            visto = nullptr;
            passos.pop_front();
            // Outside this slot: the click may open the next dialog's own loop.
            window_input::clickLater(alvo, clicando);
        });
        timer.start();
    }
    bool feito() const { return passos.isEmpty() && !QApplication::activeModalWidget(); }
    QString texto() const { return textos.join(QLatin1Char('\n')); }
    QPointer<QWidget> visto;  // the control the next step found at the last look
    std::shared_ptr<bool> clicando = std::make_shared<bool>(false);
};

// A restaurant served by tables 1 and 2, cloud sync switched on from the
// sync screen (the first terminal of the company), its till opened.
class QuadroMesasNuvem : public ::testing::Test {
protected:
    void SetUp() override {
        prepararTerminais();
        nuvem = nuvemDasMesas();
        t = primeiroTerminalDasMesas();
        atual = t.get();
    }
    void TearDown() override {
        for (Instalacao *i : {t.get(), b.get(), c.get()}) {
            if (!i) continue;
            if (i->widget) sinc()->stop_sync();
            EXPECT_TRUE(i->erros.erros().isEmpty()) << i->erros.erros().join('\n').toStdString();
            i->fechar();
        }
        c.reset();
        b.reset();
        t.reset();
        nuvem.reset();
        TransferenciasNaoConfirmadas::setEsperaParaTeste(std::chrono::milliseconds(0));
        LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(0), std::chrono::milliseconds(0));
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        ErrorDialog::setBeeper({});
    }
    // The error dialogs met (and closed) so far, whichever terminal's watch
    // closed them, forgotten there.
    QStringList errosVistos() {
        QStringList r = t->erros.tomar();
        if (b) r << b->erros.tomar();
        if (c) r << c->erros.tomar();
        return r;
    }
    // A new shop and cloud for the next case of a table.
    void recomecar() {
        TearDown();
        SetUp();
    }
    static void abrirCaixa() { abrirCaixaDoTerminal(); }
    // The terminal on screen closed, another one joining the company on
    // screen: its first download when it has none yet, else started again
    // over its file.
    void para(std::unique_ptr<Instalacao> &outro) {
        atual->fechar();
        if (!outro) {
            outro = novoTerminal();
            abrirCaixa();
        } else {
            outro->abrir();
            sinc()->stop_sync();
        }
        atual = outro.get();
    }
    void paraB() { para(b); }
    void paraC() { para(c); }
    // The first terminal started again over its file (the one on screen closed).
    void paraA() {
        atual->fechar();
        t->abrir();
        sinc()->stop_sync();
        atual = t.get();
    }

    modular::Navigator &nav() { return atual->widget->navigator(); }
    template <class T>
    T *pagina(int ms = 20000) {
        return quadro_na_tela::pagina<T>(nav(), ms);
    }
    // The board on screen, its load done.
    MesasComandasPage *quadro() {
        auto *q = quadro_na_tela::quadro(nav(), 20000);
        QApplication::processEvents();
        return q;
    }
    MesasComandasPage *abrirQuadro() {
        EXPECT_TRUE(nav().push(QStringLiteral("/mesas_comandas/")));
        const Guardado<MesasComandasPage> q = quadro();
        if (q) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return q->controller()->mesasComandas.value().size() == 2; }, 20000));
        }
        return q;
    }
    static MesaComandaPtr card(MesasComandasPage *q, int numero) {
        for (const auto &c : q->controller()->mesasComandas.value())
            if (c->identificador.value() == QString::number(numero)) return c;
        return nullptr;
    }
    // The table's card on the board (not one a reload is taking away).
    static CardMesaComanda *cardNaTela(MesasComandasPage *q, int numero) {
        for (auto *c : q->findChildren<CardMesaComanda *>(QStringLiteral("MesaComanda") + QString::number(numero)))
            if (c->isVisible()) return c;
        return nullptr;
    }
    // A click on a card, through the window at its place: an opening that
    // fails reloads the board, so the release meets a new card there.
    static void tocar(CardMesaComanda *c) {
        QWindow *janela = window_input::windowOf(c);
        const QPoint ponto = window_input::inWindow(c, window_input::middle(c));
        QTest::mouseMove(janela, ponto);
        QTest::mousePress(janela, Qt::LeftButton, Qt::NoModifier, ponto);
        QTest::mouseRelease(janela, Qt::LeftButton, Qt::NoModifier, ponto);
    }
    // A click on the table's card opens the counter for it.
    PdvPage *abrirMesa(Guardado<MesasComandasPage> q, int numero) {
        CardMesaComanda *w = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (w = cardNaTela(q, numero)) != nullptr; }));
        if (!w) return nullptr;
        tocar(w);
        auto *pdv = pagina<PdvPage>();
        if (pdv) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return pdv->controller().isAtendimento() && pdv->isVisible(); }));
        }
        return pdv;
    }
    // At the counter: the codes scanned, Ctrl+S, back on the board.
    void servir(Guardado<PdvPage> pdv, const QString &codigos, double total) {
        ASSERT_TRUE(pdv);
        pdv->setFocus();
        teclar(pdv, codigos);
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(pdv->controller().venda.value()->valorTotal() - total) < 0.001; }))
            << pdv->controller().venda.value()->valorTotal();
        QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MesasComandasPage *>(nav().currentPage()) != nullptr; }, 20000))
            << nav().currentPath().toStdString();
    }
    // Table 1 served from the board and saved: its sale's id ("" on a failure).
    QString servirMesa1(const QString &codigos, double total) {
        MesasComandasPage *q = abrirQuadro();
        if (!q) return {};
        servir(abrirMesa(q, 1), codigos, total);
        const QString id = vendaDaMesa(1);
        EXPECT_TRUE(nuvem->registro("vendas", id.toStdString())) << "the table's sale is written to the cloud when it is saved";
        return HasFailure() ? QString() : id;
    }
    // Card 1's menu opened by a right click on the board, that entry chosen,
    // the dialogs it opens answered by `passos`.
    void menuDoCard(const QString &entrada, const QStringList &passos) {
        Guardado<MesasComandasPage> q = abrirQuadro();
        ASSERT_TRUE(q);
        CardMesaComanda *w = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (w = cardNaTela(q, 1)) != nullptr; }));
        RoteiroDoDialogo r(passos);
        bool escolhido = false;
        QTimer menu;
        menu.setInterval(20);
        QObject::connect(&menu, &QTimer::timeout, [&] {
            if (!escolhido) escolhido = pela_janela::clicarNoMenu(entrada);
        });
        menu.start();
        QWindow *janela = window_input::windowOf(w);
        const QPoint ponto = window_input::inWindow(w, window_input::middle(w));
        QTest::mouseMove(janela, ponto);
        QTest::mouseClick(janela, Qt::RightButton, Qt::NoModifier, ponto);
        ASSERT_TRUE(QTest::qWaitFor([&] { return escolhido && r.feito(); }, 30000))
            << r.passos.join(", ").toStdString() << "\n" << r.texto().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !card(q, 1)->loading.value().value_or(false) && r.feito(); }, 20000));
        QApplication::processEvents();
        foto(q, QStringLiteral("conta_") + entrada.section(QLatin1Char(' '), 0, 0).toLower());
    }
    // The counter's side menu opened by its button: its entry of that text, enabled.
    static QWidget *entradaDoMenu(Guardado<PdvPage> pdv, const QString &texto) {
        auto *botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvLandScape"));
        if (!botao) botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvPortrait"));
        if (!botao) return nullptr;
        window_input::click(botao);
        if (!QTest::qWaitFor([&] { return pdv->menuLateral() && pdv->menuLateral()->isVisible(); })) return nullptr;
        QWidget *entrada = pdv->menuLateral()->linha(texto);
        return entrada && entrada->isEnabled() ? entrada : nullptr;
    }
    static QWidget *entradaTransferir(Guardado<PdvPage> pdv) { return entradaDoMenu(pdv, QStringLiteral("Transferir produtos")); }
    // The side menu closed by its button again.
    static void fecharMenu(Guardado<PdvPage> pdv) {
        if (!pdv->menuLateral() || !pdv->menuLateral()->isVisible()) return;
        auto *botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvLandScape"));
        if (!botao) botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvPortrait"));
        ASSERT_TRUE(botao);
        window_input::click(botao);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pdv->menuLateral() || !pdv->menuLateral()->isVisible(); }));
    }
    // That entry of the side menu clicked, the dialogs it opens answered by
    // `passos`; the texts they showed.
    QString peloMenu(PdvPage *pdv, const QString &texto, const QStringList &passos) {
        QWidget *entrada = entradaDoMenu(pdv, texto);
        EXPECT_TRUE(entrada) << texto.toStdString();
        if (!entrada) return {};
        RoteiroDoDialogo r(passos);
        window_input::click(entrada);
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.feito(); }, 30000)) << r.passos.join(", ").toStdString() << "\n"
                                                                        << r.texto().toStdString();
        return r.texto();
    }
    // That entry of the side menu clicked; every dialog it opens is noted (its
    // object name) and closed unanswered, until one named in `nomes` was met.
    QStringList abrirEFechar(PdvPage *pdv, const QString &texto, const QStringList &nomes) {
        QStringList vistos;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto *m = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!m || !m->isVisible() || qobject_cast<LoadingDialog *>(m)) return;
            vistos << m->objectName();
            m->done(QDialog::Rejected);
        });
        vigia.start();
        QWidget *entrada = entradaDoMenu(pdv, texto);
        EXPECT_TRUE(entrada) << texto.toStdString();
        if (!entrada) return vistos;
        window_input::click(entrada);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            for (const QString &n : nomes)
                if (vistos.contains(n)) return true;
            return false;
        }, 20000)) << vistos.join(", ").toStdString();
        return vistos;
    }
    // The counter's line of that product tapped, "Deletar item" chosen in its
    // menu and confirmed.
    static void deletarNoBalcao(Guardado<PdvPage> pdv, const QString &descricao) {
        ResumoItemWidget *linha = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (auto *l : pdv->resumo()->linhas())
                if (l->isVisible() && !l->linhaCancelada() && l->item()->descricao.value() == descricao) linha = l;
            return linha != nullptr;
        }));
        RoteiroDoDialogo confirmar({QStringLiteral("Btn Deletar Item")});
        bool escolhido = false;
        QTimer menu;
        menu.setInterval(20);
        QObject::connect(&menu, &QTimer::timeout, [&] {
            if (!escolhido) escolhido = pela_janela::clicarNoMenu(QStringLiteral("Deletar item"));
        });
        menu.start();
        window_input::click(linha);
        ASSERT_TRUE(QTest::qWaitFor([&] { return escolhido && confirmar.feito(); }, 20000)) << confirmar.texto().toStdString();
    }
    // F9 at the counter, the whole in cash (typed as `digitos`), Enter: the
    // table's sale finished and the board back (unless `ateOQuadro` is false:
    // then once Enter is pressed).
    void pagarEmDinheiro(Guardado<PdvPage> pdv, const QString &digitos, bool ateOQuadro = true) {
        ASSERT_TRUE(pdv);
        pdv->setFocus();
        QTest::keyClick(pdv, Qt::Key_F9);
        Guardado<PdvPagamentoPage> pagamento = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage());
            return pagamento && pagamento->pronto();
        }, 20000));
        bool digitou = false;
        pela_janela::quando(
            [] {
                QWidget *m = QApplication::activeModalWidget();
                return m && m->isVisible() && m->objectName() == QLatin1String("informar valor forma pagamento dialog") ? m
                                                                                                                       : nullptr;
            },
            [&](QWidget *d) {
                QWidget *teclado = d->findChild<NumericKeyboardWidget *>();
                if (!teclado) teclado = d;
                for (QChar ch : digitos) QTest::keyClick(teclado, ch.toLatin1());
                QTest::keyClick(teclado, Qt::Key_Return);
                digitou = true;
            });
        pagamento->setFocus();
        QTest::keyClick(pagamento, Qt::Key_D);
        ASSERT_TRUE(QTest::qWaitFor([&] { return digitou; }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->valorRestante() <= 0; }))
            << pdv->controller().venda.value()->valorRestante();
        pagamento->setFocus();
        QTest::keyClick(pagamento, Qt::Key_Return);
        if (!ateOQuadro) return;
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MesasComandasPage *>(nav().currentPage()) != nullptr; }, 40000))
            << nav().currentPath().toStdString();
    }
    static QStringList descricoesNoBalcao(PdvPage *pdv) {
        QStringList r;
        if (!pdv) return r;
        for (const auto &i : pdv->controller().venda.value()->itensNaoCancelados()) r << i->descricao.value();
        return r;
    }

    // Esc on the counter, back to the board. A sale refreshed from the cloud
    // as it opened counts as changed there: its discarding is confirmed.
    void sairDoBalcao(PdvPage *pdv) {
        std::optional<Roteiro> confirmar;
        if (pdv->controller().venda.value()->alterada()) confirmar.emplace(QStringList{QStringLiteral("btn confirmar")});
        pdv->setFocus();
        QTest::keyClick(pdv, Qt::Key_Escape);
        if (confirmar) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return confirmar->feito(); }, 20000)) << confirmar->texto().toStdString();
        }
    }
    // The move dialog opened from the counter's side menu and answered by
    // `passos`; the texts it met.
    QString moverNoDialogo(PdvPage *pdv, const QStringList &passos, std::map<QString, std::function<bool()>> condicoes = {}) {
        QWidget *entrada = entradaTransferir(pdv);
        EXPECT_TRUE(entrada);
        if (!entrada) return {};
        RoteiroDoDialogo r(passos, std::move(condicoes));
        window_input::click(entrada);
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.feito(); }, 30000)) << r.passos.join(", ").toStdString() << "\n"
                                                                        << r.texto().toStdString();
        return r.texto();
    }
    // Table 1 served with a soda and a coffee (`origem`: its sale) and opened
    // at the counter, whose page is answered; the soda moved from there to
    // table 2: the cloud stores the move and its answer is lost on the way
    // back, and the check of the cloud's copies that follows fails too; the
    // dialog is then left (VOLTAR, CANCELAR).
    QPointer<PdvPage> mesa1ComMovimentoPerdido(QString &origem) {
        origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
        QPointer<PdvPage> pdv = origem.isEmpty() ? nullptr : abrirMesa(quadro(), 1);
        if (!pdv) return nullptr;
        nuvem->perderResposta("POST", "/vendaTransferencia");
        nuvem->forcar("GET", "/vendas/", 503);
        moverNoDialogo(pdv, {QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
                             QStringLiteral("BtnTransferirProdutos"), QStringLiteral("BtnVoltarTransferirProdutos=VOLTAR"),
                             QStringLiteral("BtnVoltarTransferirProdutos=CANCELAR")});
        nuvem->naoForcar();  // the cloud answers again from here on
        const QString erros = errosVistos().join('\n');
        EXPECT_TRUE(erros.contains(QStringLiteral("A nuvem não confirmou a transferência (código 504) e não foi possível conferir "
                                                  "se ela foi gravada. Ela será conferida com a nuvem antes do próximo uso de "
                                                  "Mesa 1 ou de Mesa 2.")))
            << erros.toStdString();
        EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u);
        return pdv;
    }
    std::vector<Json> abertasNaNuvem(int mesa) { return vendasAbertasDaMesaNaNuvem(*nuvem, mesa); }
    static int abertasAqui(int mesa) {
        return valor(QStringLiteral("SELECT COUNT(*) FROM venda_atendimento a JOIN venda v ON v.id_venda = a.id_venda WHERE "
                                    "a.identificador = ? AND v.data_hora_deletado IS NULL AND v.data_hora_finalizada IS NULL"),
                     {QString::number(mesa)})
            .toInt();
    }
    // Table 2 holds one open sale here and in the cloud, the same one, with
    // these products and `refri` units of soda; table 1's cloud sale holds
    // what is left there (nothing: deleted).
    void conferirMesas(const QStringList &naMesa2, double refri, const QStringList &naMesa1, const QString &origem) {
        const auto mesa2 = abertasNaNuvem(2);
        ASSERT_EQ(mesa2.size(), 1u) << "one open sale on table 2 in the cloud";
        EXPECT_EQ(abertasAqui(2), 1) << "one open sale on table 2 here";
        EXPECT_EQ(vendaDaMesa(2).toStdString(), mesa2[0]["id"].get<std::string>());
        EXPECT_EQ(produtosAtivos(mesa2[0]), naMesa2);
        EXPECT_EQ(unidadesNaNuvem(mesa2[0], "refri"), refri);
        const Json mesa1 = *nuvem->registro("vendas", origem.toStdString());
        if (naMesa1.isEmpty()) {
            EXPECT_FALSE(mesa1["dataHoraDeletado"].is_null()) << "table 1's emptied sale is deleted";
        } else {
            EXPECT_EQ(produtosAtivos(mesa1), naMesa1);
            EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {origem}).toLongLong(),
                      mesa1["versao"].get<long long>());
        }
        // Each moved line has one transfer record, here as in the cloud.
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item_transferencia")).toInt(),
                  int(nuvem->registros("VendaItensTransferencia").size()));
    }

    // The products of the lines of a sale here that are neither deleted nor cancelled.
    static QStringList produtosAqui(const QString &idVenda) {
        QStringList r;
        for (const auto &row : SQFLiteHelper::getDb()->query(
                 QStringLiteral("SELECT id_produto FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL AND cancelado = 0"),
                 {idVenda}))
            r << row.value(QStringLiteral("id_produto")).toString();
        r.sort();
        return r;
    }
    // The soda's line of a cloud sale is there, and named as gone from it.
    static bool sodaNomeadaFora(const Json &venda) {
        bool nomeada = false;
        for (const Json &i : venda["vendaItens"])
            if (i["idProduto"] == "refri") {
                nomeada = true;
                if (i["dataHoraDeletado"].is_null() && !(i["cancelado"].is_boolean() && i["cancelado"].get<bool>())) return false;
            }
        return nomeada;
    }

    std::unique_ptr<NuvemFalsa> nuvem;
    std::unique_ptr<Instalacao> t, b, c;
    Instalacao *atual = nullptr;  // the terminal on screen
};

TEST_F(QuadroMesasNuvem, AnItemMovedBetweenTablesGoesToTheCloudWithBothSalesFirst) {
    const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
    ASSERT_FALSE(origem.isEmpty());
    EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", origem.toStdString())), (QStringList{"cafe", "refri"}));
    Guardado<MesasComandasPage> q = quadro();
    ASSERT_TRUE(q);
    foto(q, QStringLiteral("01_mesa_1_ocupada"));

    // Table 1 again; the side menu's "Transferir produtos": the soda to table 2.
    const Guardado<PdvPage> pdv = abrirMesa(q, 1);
    ASSERT_TRUE(pdv);
    // The soda, scanned first, is the dialog's first row: its "mais" is the first one.
    ASSERT_EQ(descricoesNoBalcao(pdv).value(0), QStringLiteral("Refrigerante cola 2L")) << descricoesNoBalcao(pdv).join(", ").toStdString();
    Guardado<QWidget> entrada = entradaTransferir(pdv);
    ASSERT_TRUE(entrada);
    // The dialog's two pages: one unit of the soda, then table 2; the success notice.
    Roteiro r({QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
               QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    QTimer foto2;
    bool fotografado = false;
    foto2.setInterval(20);
    QObject::connect(&foto2, &QTimer::timeout, [&] {
        QWidget *m = QApplication::activeModalWidget();
        if (fotografado || !m || !m->findChild<QWidget *>(QStringLiteral("MesaComandaDestino2")) ||
            !m->findChild<QWidget *>(QStringLiteral("MesaComandaDestino2"))->isVisible())
            return;
        fotografado = true;
        foto(m, QStringLiteral("02_transferencia_destino"));
    });
    foto2.start();
    window_input::click(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.feito(); }, 30000)) << r.passos.join(", ").toStdString() << "\n"
                                                                    << r.texto().toStdString();
    EXPECT_TRUE(r.texto().contains(QStringLiteral("Transferência realizada com sucesso!"))) << r.texto().toStdString();
    EXPECT_FALSE(r.texto().contains(QStringLiteral("não está disponível"))) << r.texto().toStdString();

    // One call carried both sales; the cloud keeps the transfer record.
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u);
    const QString destino = vendaDaMesa(2);
    ASSERT_FALSE(destino.isEmpty()) << "table 2 holds a new sale";
    const auto transferencias = nuvem->registros("VendaItensTransferencia");
    ASSERT_EQ(transferencias.size(), 1u);
    const Json &registro = transferencias[0];
    EXPECT_EQ(registro["idVendaOriginal"], origem.toStdString());
    EXPECT_EQ(registro["qtd"], 1.0);
    EXPECT_EQ(registro["operacao"], 1);
    const QString itemNovo = QString::fromStdString(registro["idVendaItem"].get<std::string>());
    EXPECT_EQ(valor(QStringLiteral("SELECT id_venda FROM venda_item WHERE id_venda_item = ?"), {itemNovo}).toString(), destino);
    const auto origemNaNuvem = nuvem->registro("vendas", origem.toStdString());
    const auto destinoNaNuvem = nuvem->registro("vendas", destino.toStdString());
    ASSERT_TRUE(origemNaNuvem && destinoNaNuvem);
    EXPECT_EQ(produtosAtivos(*origemNaNuvem), QStringList{"cafe"});
    EXPECT_EQ(produtosAtivos(*destinoNaNuvem), QStringList{"refri"});
    // Stored here as the cloud answered them.
    EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {origem}).toLongLong(),
              (*origemNaNuvem)["versao"].get<long long>());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {destino})
                  .toInt(),
              1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item_transferencia WHERE id_venda_original = ?"), {origem}).toInt(), 1);
    // The counter shows what stayed on table 1 (the line that left is stored
    // deleted and is neither shown nor counted).
    ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(pdv) == QStringList{QStringLiteral("Cafe expresso")}; }))
        << descricoesNoBalcao(pdv).join(", ").toStdString();
    EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 20, 0.001);
    foto(pdv, QStringLiteral("03_balcao_mesa_1_depois"));

    // The coffee too, into table 2's sale: table 1 is left without a sale and
    // the counter goes back to the board.
    entrada = entradaTransferir(pdv);
    ASSERT_TRUE(entrada);
    Roteiro tudo({QStringLiteral("BtnSelecionarTodosProdutosTransferencia"), QStringLiteral("BtnTransferirProdutos"),
                  QStringLiteral("MesaComandaDestino2"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    window_input::click(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tudo.feito(); }, 30000)) << tudo.passos.join(", ").toStdString() << "\n"
                                                                       << tudo.texto().toStdString();
    q = quadro();
    ASSERT_TRUE(q);
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 2u);
    EXPECT_EQ(vendaDaMesa(2), destino) << "the coffee joined the open sale";
    EXPECT_TRUE(vendaDaMesa(1).isEmpty());
    EXPECT_EQ(nuvem->registros("VendaItensTransferencia").size(), 2u);
    EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", destino.toStdString())), (QStringList{"cafe", "refri"}));
    EXPECT_FALSE((*nuvem->registro("vendas", origem.toStdString()))["dataHoraDeletado"].is_null())
        << "the emptied sale is deleted in the cloud";
    EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {origem}).isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(q, 2) && card(q, 2)->venda.value() && card(q, 1) && !card(q, 1)->venda.value(); }));
    foto(q, QStringLiteral("04_mesa_2_ocupada"));
}

// The answer of the move of the soda is lost on the way back (504): the
// cloud is asked for both sales at once. When it stored the move, both are
// stored here as it holds them and the move is done; when it did not, the
// dialog says so in Portuguese and TRANSFERIR again moves it once.
TEST_F(QuadroMesasNuvem, AMoveWhoseAnswerIsLostIsSettledAtOnce) {
    struct Caso {
        const char *nome;
        bool gravadaNaNuvem;
    };
    for (const Caso caso : {Caso{"the cloud stored it", true}, Caso{"the cloud did not store it", false}}) {
        SCOPED_TRACE(caso.nome);
        if (!caso.gravadaNaNuvem) recomecar();  // a shop of its own
        const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
        ASSERT_FALSE(origem.isEmpty());
        QPointer<PdvPage> pdv = abrirMesa(quadro(), 1);
        ASSERT_TRUE(pdv);
        ASSERT_EQ(descricoesNoBalcao(pdv).value(0), QStringLiteral("Refrigerante cola 2L"));
        QStringList passos{QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
                           QStringLiteral("BtnTransferirProdutos")};
        if (caso.gravadaNaNuvem) {
            nuvem->perderResposta("POST", "/vendaTransferencia");
        } else {
            nuvem->forcar("POST", "/vendaTransferencia", 504);
            passos << QStringLiteral("BtnTransferirProdutos");  // again, after the error
        }
        passos << QStringLiteral("btn ok success");
        const QString textos = moverNoDialogo(pdv, passos);
        const QString erros = errosVistos().join('\n');
        EXPECT_TRUE(textos.contains(QStringLiteral("Transferência realizada com sucesso!"))) << textos.toStdString();
        if (caso.gravadaNaNuvem) {
            EXPECT_TRUE(erros.isEmpty()) << erros.toStdString();
        } else {
            EXPECT_EQ(erros.toStdString(), "Não foi possível confirmar a transferência na nuvem (código 504). Tente transferir novamente.");
        }
        EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), caso.gravadaNaNuvem ? 1u : 2u);
        conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
        EXPECT_EQ(nuvem->registros("VendaItensTransferencia").size(), 1u);
        EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_transferencia_pendente WHERE data_hora_deletado IS NULL")).toInt(), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(pdv) == QStringList{QStringLiteral("Cafe expresso")}; }))
            << descricoesNoBalcao(pdv).join(", ").toStdString();
    }
}

// The lost answer of the soda's move, and its check that failed: Ctrl+S on
// table 1 first settles the move (the cloud holds it) and, the counter's copy
// being stale, shows table 1 as the cloud holds it instead of writing it; the
// next Ctrl+S stores the coffee alone.
TEST_F(QuadroMesasNuvem, CtrlSAfterALostMoveDoesNotPutTheMovedLineBack) {
    QString origem;
    QPointer<PdvPage> pdv = mesa1ComMovimentoPerdido(origem);
    ASSERT_TRUE(pdv);
    ASSERT_EQ(descricoesNoBalcao(pdv).size(), 2);

    QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pdv || descricoesNoBalcao(pdv) == QStringList{QStringLiteral("Cafe expresso")}; }));
    ASSERT_TRUE(pdv) << "the stale copy is not saved";
    EXPECT_EQ(errosVistos().join('\n').toStdString(),
              "A transferência de itens entre Mesa 1 e Mesa 2 foi confirmada pela nuvem e este atendimento foi atualizado com os "
              "dados da nuvem. Confira os itens antes de salvar novamente.");
    EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 20, 0.001);
    conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
    foto(pdv, QStringLiteral("07_balcao_atualizado_da_nuvem"));

    QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
    const Guardado<MesasComandasPage> q = quadro();
    ASSERT_TRUE(q);
    conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(q, 2) && card(q, 2)->venda.value(); })) << "table 2 is taken on the board";
}

// The lost answer of the soda's move, and its check that failed; then the
// program is started again, or the counter left for the board: the board,
// drawn, asks the cloud and shows table 2 (free in this file) as taken before
// any tap; opening table 1 shows the coffee alone (R$ 20,00); the coffee then
// moved to table 2 joins the soda, which is there once.
TEST_F(QuadroMesasNuvem, AfterARestartOrANewPageTheLostMoveIsSettledAndNotPostedTwice) {
    for (const bool reiniciar : {true, false}) {
        SCOPED_TRACE(reiniciar ? "restart" : "new page");
        if (!reiniciar) recomecar();
        QString origem;
        QPointer<PdvPage> pdv = mesa1ComMovimentoPerdido(origem);
        ASSERT_TRUE(pdv);
        if (reiniciar) {
            paraA();
        } else {
            sairDoBalcao(pdv);
        }
        Guardado<MesasComandasPage> q = reiniciar ? abrirQuadro() : quadro();
        ASSERT_TRUE(q);
        EXPECT_TRUE(QTest::qWaitFor([&] { return card(q, 2) && card(q, 2)->venda.value(); }, 20000))
            << "table 2 shows as taken with no tap";
        foto(q, reiniciar ? QStringLiteral("12_quadro_reiniciado") : QStringLiteral("13_quadro_nova_pagina"));
        pdv = abrirMesa(q, 1);
        ASSERT_TRUE(pdv);
        EXPECT_EQ(descricoesNoBalcao(pdv), QStringList{QStringLiteral("Cafe expresso")});
        EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 20, 0.001);
        conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
        sairDoBalcao(pdv);
        q = quadro();
        ASSERT_TRUE(q);
        ASSERT_TRUE(QTest::qWaitFor([&] { return card(q, 2) && card(q, 2)->venda.value(); })) << "table 2 is taken on the board";
        foto(q, reiniciar ? QStringLiteral("08_quadro_apos_reinicio") : QStringLiteral("09_quadro_apos_nova_pagina"));

        pdv = abrirMesa(q, 1);
        ASSERT_TRUE(pdv);
        const QString textos =
            moverNoDialogo(pdv, {QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
                                 QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
        EXPECT_TRUE(textos.contains(QStringLiteral("Transferência realizada com sucesso!"))) << textos.toStdString();
        ASSERT_TRUE(quadro());
        EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 2u);
        conferirMesas({QStringLiteral("cafe"), QStringLiteral("refri")}, 1, {}, origem);
    }
}

// The lost answer of the soda's move, and its check that failed; back on the
// board (whose own look at the cloud fails too), table 1 is tapped while the
// cloud still cannot be asked: the waiter is told so in Portuguese and the
// board stays; once the cloud answers, the next tap opens table 1 with the
// coffee alone.
TEST_F(QuadroMesasNuvem, ATableOfAnUnsettledMoveOpensOnceTheCloudCanBeAsked) {
    QString origem;
    QPointer<PdvPage> pdv = mesa1ComMovimentoPerdido(origem);
    ASSERT_TRUE(pdv);
    nuvem->forcar("GET", "/vendas/", 503, 1000);
    sairDoBalcao(pdv);
    Guardado<MesasComandasPage> q = quadro();
    ASSERT_TRUE(q);

    ASSERT_TRUE(cardNaTela(q, 1));
    tocar(cardNaTela(q, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t->erros.erros().isEmpty(); }, 20000));
    EXPECT_EQ(errosVistos().join('\n').toStdString(),
              "A transferência de itens entre Mesa 1 e Mesa 2 ainda não foi confirmada pela nuvem e não foi possível consultá-la "
              "agora (código 503). Verifique a conexão com a internet e tente novamente.");
    q = quadro();
    ASSERT_TRUE(q) << "the board stays";
    foto(q, QStringLiteral("11_quadro_transferencia_nao_conferida"));
    EXPECT_EQ(abertasNaNuvem(2).size(), 1u);
    EXPECT_EQ(abertasAqui(2), 0) << "nothing stored here yet";
    nuvem->naoForcar();

    pdv = abrirMesa(q, 1);
    ASSERT_TRUE(pdv);
    EXPECT_EQ(descricoesNoBalcao(pdv), QStringList{QStringLiteral("Cafe expresso")});
    conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
}

// The lost answer of the soda's move, and its check that failed; then a pass
// of the sync pulls the move. Moving every line of the counter (still the
// copy from before) is refused as stale, in Portuguese, and reloads the
// dialog: the coffee then moves, and so does every move after it.
TEST_F(QuadroMesasNuvem, AfterThePullOfALostMoveMovesStillWork) {
    QString origem;
    QPointer<PdvPage> pdv = mesa1ComMovimentoPerdido(origem);
    ASSERT_TRUE(pdv);
    passar();
    EXPECT_EQ(abertasAqui(2), 1) << "the pull stored the move";

    const QString textos = moverNoDialogo(
        pdv, {QStringLiteral("BtnSelecionarTodosProdutosTransferencia"), QStringLiteral("BtnTransferirProdutos"),
              QStringLiteral("MesaComandaDestino2"), QStringLiteral("BtnTransferirProdutos"),
              QStringLiteral("BtnSelecionarTodosProdutosTransferencia"), QStringLiteral("BtnTransferirProdutos"),
              QStringLiteral("MesaComandaDestino2"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    const QString erros = errosVistos().join('\n');
    EXPECT_EQ(erros.toStdString(), "A transferência anterior entre Mesa 1 e Mesa 2 foi confirmada pela nuvem e já está gravada. "
                                   "Confira os itens e transfira novamente.");
    EXPECT_FALSE((erros + textos).contains(QStringLiteral("UNIQUE")));
    EXPECT_TRUE(textos.contains(QStringLiteral("Transferência realizada com sucesso!"))) << textos.toStdString();
    ASSERT_TRUE(quadro()) << "table 1 is left without lines";
    conferirMesas({QStringLiteral("cafe"), QStringLiteral("refri")}, 1, {}, origem);
    EXPECT_EQ(nuvem->registros("VendaItensTransferencia").size(), 2u);
}

// The lost answer of a move of 1 of 3 sodas, and its check that failed; then,
// on the same dialog, 2 sodas to the same table: the first move is settled
// (the cloud holds it), the second is refused over the stale lines and the
// dialog reloads them; 2 sodas moved then join table 2's one sale.
TEST_F(QuadroMesasNuvem, ARetryWithAnotherQuantityAfterALostMoveOpensNoSecondSale) {
    const QString origem = servirMesa1(QStringLiteral("3*7891000100103\n7896000000017\n"), 57.5);
    ASSERT_FALSE(origem.isEmpty());
    QPointer<PdvPage> pdv = abrirMesa(quadro(), 1);
    ASSERT_TRUE(pdv);
    nuvem->perderResposta("POST", "/vendaTransferencia");
    nuvem->forcar("GET", "/vendas/", 503);
    const QString mais = QStringLiteral("mais"), transferir = QStringLiteral("BtnTransferirProdutos"),
                  mesa2 = QStringLiteral("MesaComandaDestino2");
    const QString textos = moverNoDialogo(pdv, {mais, transferir, mesa2, transferir,                      // 1, lost
                                                QStringLiteral("BtnVoltarTransferirProdutos=VOLTAR"), mais, transferir, mesa2,
                                                transferir,                                               // 2, stale
                                                mais, mais, transferir, mesa2, transferir, QStringLiteral("btn ok success")});
    const QStringList erros = errosVistos();
    ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("A nuvem não confirmou a transferência (código 504)"))) << erros[0].toStdString();
    EXPECT_EQ(erros[1].toStdString(), "A transferência anterior entre Mesa 1 e Mesa 2 foi confirmada pela nuvem e já está gravada. "
                                      "Confira os itens e transfira novamente.");
    EXPECT_TRUE(textos.contains(QStringLiteral("Transferência realizada com sucesso!"))) << textos.toStdString();
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 2u);
    conferirMesas({QStringLiteral("refri"), QStringLiteral("refri")}, 3, {QStringLiteral("cafe")}, origem);
}

// B, a second terminal over its own file, downloaded table 1 before the soda
// was moved on A. Opening table 1 on B shows the coffee alone (R$ 20,00), and
// table 2, free on B's board, opens with the soda that is on it.
TEST_F(QuadroMesasNuvem, AnotherTerminalReopensTheTablesOfAMoveAsTheCloudHoldsThem) {
    const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
    ASSERT_FALSE(origem.isEmpty());
    paraB();
    paraA();
    QPointer<PdvPage> pdv = abrirMesa(abrirQuadro(), 1);
    ASSERT_TRUE(pdv);
    moverNoDialogo(pdv, {QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
                         QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);

    paraB();
    Guardado<MesasComandasPage> q = abrirQuadro();
    ASSERT_TRUE(q);
    pdv = abrirMesa(q, 1);
    ASSERT_TRUE(pdv);
    EXPECT_EQ(descricoesNoBalcao(pdv), QStringList{QStringLiteral("Cafe expresso")});
    EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 20, 0.001);
    sairDoBalcao(pdv);
    q = quadro();
    ASSERT_TRUE(q);
    pdv = abrirMesa(q, 2);
    ASSERT_TRUE(pdv);
    EXPECT_EQ(descricoesNoBalcao(pdv), QStringList{QStringLiteral("Refrigerante cola 2L")}) << "table 2's open sale, not a new one";
    EXPECT_EQ(pdv->controller().venda.value()->base.value().id.value_or(QString()).toStdString(),
              abertasNaNuvem(2).front()["id"].get<std::string>());
    foto(pdv, QStringLiteral("10_terminal_b_mesa_2"));
}

// B shows table 1 at its counter when the soda is moved on A (the cloud's
// copies change under B). The same move from B is refused as stale, in
// Portuguese: B shows table 1 as the cloud holds it, and the soda is on
// table 2 once.
TEST_F(QuadroMesasNuvem, TheSameMoveFromAnotherTerminalIsNotDoubled) {
    const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
    ASSERT_FALSE(origem.isEmpty());
    const Json antes = *nuvem->registro("vendas", origem.toStdString());
    // A's move, kept aside while B opens table 1, then put back in the cloud.
    QPointer<PdvPage> pdv = abrirMesa(quadro(), 1);
    ASSERT_TRUE(pdv);
    moverNoDialogo(pdv, {QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
                         QStringLiteral("BtnTransferirProdutos"), QStringLiteral("btn ok success")});
    const QString destino = vendaDaMesa(2);
    ASSERT_FALSE(destino.isEmpty());
    const Json origemMovida = *nuvem->registro("vendas", origem.toStdString());
    const Json destinoMovido = *nuvem->registro("vendas", destino.toStdString());
    const auto registros = nuvem->registros("VendaItensTransferencia");
    nuvem->gravar("vendas", antes);
    nuvem->apagar("vendas", destino.toStdString());
    for (const Json &r : registros) nuvem->apagar("VendaItensTransferencia", r["id"].get<std::string>());

    paraB();
    MesasComandasPage *q = abrirQuadro();
    ASSERT_TRUE(q);
    QPointer<PdvPage> naB = abrirMesa(q, 1);
    ASSERT_TRUE(naB);
    ASSERT_EQ(descricoesNoBalcao(naB).size(), 2);
    nuvem->gravar("vendas", origemMovida);
    nuvem->gravar("vendas", destinoMovido);
    for (const Json &r : registros) nuvem->gravar("VendaItensTransferencia", r);

    moverNoDialogo(naB, {QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
                         QStringLiteral("BtnTransferirProdutos"), QStringLiteral("BtnVoltarTransferirProdutos=CANCELAR")});
    EXPECT_EQ(errosVistos().join('\n').toStdString(),
              "Este atendimento foi alterado em outro dispositivo e foi atualizado com os dados da nuvem. Confira os itens e "
              "transfira novamente.");
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u) << "B sent no move";
    ASSERT_TRUE(naB);
    ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(naB) == QStringList{QStringLiteral("Cafe expresso")}; }))
        << descricoesNoBalcao(naB).join(", ").toStdString();
    const auto mesa2 = abertasNaNuvem(2);
    ASSERT_EQ(mesa2.size(), 1u);
    EXPECT_EQ(unidadesNaNuvem(mesa2[0], "refri"), 1);
    EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", origem.toStdString())), QStringList{"cafe"});
}

TEST_F(QuadroMesasNuvem, OpeningATableTakesTheCloudsNewerCopyOfItsSale) {
    const QString id = servirMesa1(QStringLiteral("7891000100103\n"), 12.5);
    ASSERT_FALSE(id.isEmpty());
    const auto naNuvem = nuvem->registro("vendas", id.toStdString());
    const long long versao = valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {id}).toLongLong();
    ASSERT_EQ((*naNuvem)["versao"].get<long long>(), versao);

    // Another terminal adds a coffee: the cloud holds the next version.
    Json nova = *naNuvem;
    Json cafe = nova["vendaItens"][0];
    cafe["id"] = "item-de-outro-terminal";
    cafe["idProduto"] = "cafe";
    cafe["descricao"] = "Cafe expresso";
    for (const char *k : {"valorUnitario", "valorTotalBruto", "valorTotalLiquido", "valorTotalOperacao"}) cafe[k] = 20.0;
    nova["vendaItens"].push_back(cafe);
    for (const char *k : {"valorTotalBrutoItens", "valorTotal", "valorTotalLiquido"})
        if (nova.contains(k) && nova[k].is_number()) nova[k] = nova[k].get<double>() + 20.0;
    nova["versao"] = versao + 1;
    nuvem->gravar("vendas", nova);

    const Guardado<MesasComandasPage> q = quadro();
    ASSERT_TRUE(q);
    foto(q, QStringLiteral("05_antes_de_abrir"));
    const Guardado<PdvPage> pdv = abrirMesa(q, 1);
    ASSERT_TRUE(pdv);
    EXPECT_EQ(nuvem->contar("GET", "/vendas/" + id.toStdString()), 1u) << "the newer copy is fetched";
    ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(pdv).size() == 2; }))
        << descricoesNoBalcao(pdv).join(", ").toStdString();
    EXPECT_TRUE(descricoesNoBalcao(pdv).contains(QStringLiteral("Cafe expresso")));
    EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 32.5, 0.001);
    bool naTela = false;
    for (auto *l : pdv->findChildren<QLabel *>())
        if (l->isVisible() && l->text().contains(QStringLiteral("Cafe expresso"))) naTela = true;
    EXPECT_TRUE(naTela) << "the added line is on the counter's screen";
    foto(pdv, QStringLiteral("06_balcao_com_item_da_nuvem"));
    EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"), {id}).toLongLong(), versao + 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id}).toInt(),
              2);
    EXPECT_EQ(valor(QStringLiteral("SELECT id_produto FROM venda_item WHERE id_venda_item = 'item-de-outro-terminal'")).toString(),
              QStringLiteral("cafe"));
}

}  // namespace

namespace {

// Table 1 = soda + coffee, saved on A and downloaded by B and C. On A the soda
// leaves it: moved to table 2 (the answer came; or it was lost, and Ctrl+S
// settled the move), or deleted at the counter; table 1 is opened again on A,
// a coffee added, Ctrl+S. The cloud's table 1 names the soda as gone; B after
// a sync pass holds and shows the coffees alone, its bill lists no soda, and
// one more coffee saved there keeps it off; C, which never pulled, shows the
// three coffees, its bill lists them, and its payment of table 1 finishes it
// without the soda.
TEST_F(QuadroMesasNuvem, ALineThatLeftTheOriginStaysOffItOnEveryTerminal) {
    enum class Saida { movida, movidaComRespostaPerdida, deletada };
    struct Caso {
        const char *nome;
        Saida saida;
    };
    const QString cafe = QStringLiteral("Cafe expresso");
    for (const Caso caso : {Caso{"moved", Saida::movida}, Caso{"moved, its answer lost", Saida::movidaComRespostaPerdida},
                            Caso{"deleted at the counter", Saida::deletada}}) {
        SCOPED_TRACE(caso.nome);
        if (caso.saida != Saida::movida) recomecar();
        const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
        ASSERT_FALSE(origem.isEmpty());
        paraB();
        paraC();
        paraA();
        QPointer<PdvPage> pdv = abrirMesa(abrirQuadro(), 1);
        ASSERT_TRUE(pdv);
        const QStringList moverSoda{QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"),
                                    QStringLiteral("MesaComandaDestino2"), QStringLiteral("BtnTransferirProdutos")};
        switch (caso.saida) {
        case Saida::movida:
            moverNoDialogo(pdv, moverSoda + QStringList{QStringLiteral("btn ok success")});
            break;
        case Saida::movidaComRespostaPerdida:
            nuvem->perderResposta("POST", "/vendaTransferencia");
            nuvem->forcar("GET", "/vendas/", 503);
            moverNoDialogo(pdv, moverSoda + QStringList{QStringLiteral("BtnVoltarTransferirProdutos=VOLTAR"),
                                                         QStringLiteral("BtnVoltarTransferirProdutos=CANCELAR")});
            nuvem->naoForcar();
            // Ctrl+S settles the move and shows table 1 as the cloud holds it.
            QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return pdv && descricoesNoBalcao(pdv) == QStringList{cafe}; }, 20000));
            break;
        case Saida::deletada:
            deletarNoBalcao(pdv, QStringLiteral("Refrigerante cola 2L"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return descricoesNoBalcao(pdv) == QStringList{cafe}; }));
            QTest::keyClick(pdv, Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(quadro());
            break;
        }
        errosVistos();
        ASSERT_TRUE(pdv || quadro());
        if (pdv && nav().currentPage() == pdv.data()) sairDoBalcao(pdv);
        servir(abrirMesa(quadro(), 1), QStringLiteral("7896000000017\n"), 40);
        if (HasFatalFailure()) return;
        Json mesa1 = *nuvem->registro("vendas", origem.toStdString());
        EXPECT_EQ(produtosAtivos(mesa1), (QStringList{"cafe", "cafe"}));
        EXPECT_TRUE(sodaNomeadaFora(mesa1)) << "the record of table 1 still names the soda, as gone: " << mesa1["vendaItens"].dump();
        if (caso.saida != Saida::deletada) {
            ASSERT_EQ(abertasNaNuvem(2).size(), 1u);
            EXPECT_EQ(unidadesNaNuvem(abertasNaNuvem(2)[0], "refri"), 1);
        }

        // B, after a sync pass: table 1 without the soda, here and at the counter.
        paraB();
        passar();
        EXPECT_EQ(produtosAqui(origem), (QStringList{"cafe", "cafe"})) << "B's file after the pull";
        Guardado<MesasComandasPage> q = abrirQuadro();
        ASSERT_TRUE(q);
        pdv = abrirMesa(q, 1);
        ASSERT_TRUE(pdv);
        EXPECT_EQ(descricoesNoBalcao(pdv), (QStringList{cafe, cafe}));
        EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 40, 0.001);
        const QString bill = peloMenu(pdv, QStringLiteral("Visualizar conferência"), {QStringLiteral("Btn Fechar")});
        EXPECT_TRUE(bill.contains(cafe)) << bill.toStdString();
        // (A deleted line stays on the bill as cancelled.)
        if (caso.saida != Saida::deletada) {
            EXPECT_FALSE(bill.contains(QStringLiteral("Refrigerante"))) << bill.toStdString();
        }
        servir(pdv, QStringLiteral("7896000000017\n"), 60);
        if (HasFatalFailure()) return;
        mesa1 = *nuvem->registro("vendas", origem.toStdString());
        EXPECT_EQ(produtosAtivos(mesa1), (QStringList{"cafe", "cafe", "cafe"}));
        EXPECT_NEAR(mesa1["valorTotal"].get<double>(), 60, 0.001);
        EXPECT_TRUE(sodaNomeadaFora(mesa1)) << mesa1["vendaItens"].dump();
        if (caso.saida != Saida::deletada) {
            EXPECT_EQ(unidadesNaNuvem(abertasNaNuvem(2)[0], "refri"), 1) << "the soda is on table 2 once";
        }

        // C, without a pass: the three coffees at the counter, and paid.
        paraC();
        q = abrirQuadro();
        ASSERT_TRUE(q);
        pdv = abrirMesa(q, 1);
        ASSERT_TRUE(pdv);
        EXPECT_EQ(descricoesNoBalcao(pdv), (QStringList{cafe, cafe, cafe}));
        EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 60, 0.001);
        EXPECT_EQ(produtosAqui(origem), (QStringList{"cafe", "cafe", "cafe"})) << "C's file after the refresh";
        const QString billC = peloMenu(pdv, QStringLiteral("Visualizar conferência"), {QStringLiteral("Btn Fechar")});
        EXPECT_TRUE(billC.contains(cafe) && billC.contains(ext::money(60))) << billC.toStdString();
        if (caso.saida != Saida::deletada) {
            EXPECT_FALSE(billC.contains(QStringLiteral("Refrigerante"))) << billC.toStdString();
        }
        pagarEmDinheiro(pdv, QStringLiteral("6000"));
        if (HasFatalFailure()) return;
        mesa1 = *nuvem->registro("vendas", origem.toStdString());
        EXPECT_FALSE(mesa1["dataHoraFinalizada"].is_null()) << "table 1 paid on C";
        EXPECT_EQ(produtosAtivos(mesa1), (QStringList{"cafe", "cafe", "cafe"}));
        EXPECT_NEAR(mesa1["valorTotal"].get<double>(), 60, 0.001);
        EXPECT_TRUE(sodaNomeadaFora(mesa1)) << mesa1["vendaItens"].dump();
        EXPECT_TRUE(errosVistos().isEmpty());
    }
}

// The lost answer of the soda's move, and its check that failed: the counter
// still shows table 1's stale copy (soda + coffee). Its bill is not shown nor
// printed from it: "Visualizar conferência" and "Imprimir" first settle the
// move and show table 1 as the cloud holds it, telling what happened; the
// bill then lists the coffee alone.
TEST_F(QuadroMesasNuvem, TheBillOfAStaleCopySettlesTheMoveFirst) {
    const QString cafe = QStringLiteral("Cafe expresso");
    for (const QString &entrada : {QStringLiteral("Visualizar conferência"), QStringLiteral("Imprimir")}) {
        SCOPED_TRACE(entrada.toStdString());
        if (entrada != QStringLiteral("Visualizar conferência")) recomecar();
        QString origem;
        QPointer<PdvPage> pdv = mesa1ComMovimentoPerdido(origem);
        ASSERT_TRUE(pdv);
        ASSERT_EQ(descricoesNoBalcao(pdv).size(), 2);
        peloMenu(pdv, entrada, {});
        ASSERT_TRUE(pdv);
        const QString antes = entrada == QStringLiteral("Imprimir") ? QStringLiteral("imprimir") : QStringLiteral("visualizar a conferência");
        EXPECT_EQ(errosVistos().join('\n'), QStringLiteral("A transferência de itens entre Mesa 1 e Mesa 2 foi confirmada pela nuvem e "
                                                           "este atendimento foi atualizado com os dados da nuvem. Confira os itens "
                                                           "antes de %1.")
                                                .arg(antes));
        EXPECT_EQ(descricoesNoBalcao(pdv), QStringList{cafe});
        EXPECT_NEAR(pdv->controller().venda.value()->valorTotal(), 20, 0.001);
        conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
        if (entrada == QStringLiteral("Visualizar conferência")) {
            const QString bill = peloMenu(pdv, entrada, {QStringLiteral("Btn Fechar")});
            EXPECT_TRUE(bill.contains(cafe)) << bill.toStdString();
            EXPECT_FALSE(bill.contains(QStringLiteral("Refrigerante"))) << bill.toStdString();
        }
    }
}

// A table refreshed from the cloud as it opens (another terminal's newer copy,
// or a lost move settled as it opens) is the cloud's copy, not a change: the
// counter offers "Transferir produtos", Esc leaves it asking nothing, and
// "Imprimir" is not refused as unsaved.
TEST_F(QuadroMesasNuvem, ATableRefreshedFromTheCloudIsNotAChange) {
    for (const bool movimento : {false, true}) {
        SCOPED_TRACE(movimento ? "a lost move settled" : "another terminal's newer copy");
        if (movimento) recomecar();
        QPointer<PdvPage> pdv;
        if (movimento) {
            QString origem;
            pdv = mesa1ComMovimentoPerdido(origem);
            ASSERT_TRUE(pdv);
            paraA();
        } else {
            const QString id = servirMesa1(QStringLiteral("7891000100103\n"), 12.5);
            ASSERT_FALSE(id.isEmpty());
            Json nova = *nuvem->registro("vendas", id.toStdString());
            nova["observacao"] = "sem gelo";
            nova["versao"] = nova["versao"].get<long long>() + 1;
            nuvem->gravar("vendas", nova);
        }
        Guardado<MesasComandasPage> q = movimento ? abrirQuadro() : quadro();
        ASSERT_TRUE(q);
        pdv = abrirMesa(q, 1);
        ASSERT_TRUE(pdv);
        if (!movimento) {
            ASSERT_EQ(pdv->controller().venda.value()->observacao.value().value_or(QString()), QStringLiteral("sem gelo"));
        }
        EXPECT_FALSE(pdv->controller().venda.value()->alterada());
        EXPECT_TRUE(entradaTransferir(pdv)) << "Transferir produtos is offered";
        fecharMenu(pdv);
        // Imprimir goes on to its printing (no printer here: its dialogs closed as they come).
        const QStringList vistos = abrirEFechar(pdv, QStringLiteral("Imprimir"),
                                                {QStringLiteral("ImpressaoComprovantesDialog"), QStringLiteral("printer settings dialog"),
                                                 QStringLiteral("impressora erro dialog")});
        const QString erros = errosVistos().join('\n');
        EXPECT_FALSE(erros.contains(QStringLiteral("deve estar salvo"))) << erros.toStdString() << vistos.join(", ").toStdString();
        // Esc: straight back to the board, no question asked.
        QStringList perguntas;
        QTimer vigia;
        vigia.setInterval(20);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            auto *m = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!m || !m->isVisible()) return;
            for (auto *l : m->findChildren<QLabel *>())
                if (!l->text().isEmpty()) perguntas << l->text();
            m->reject();
        });
        vigia.start();
        while (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        pdv->setFocus();
        QTest::keyClick(pdv, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MesasComandasPage *>(nav().currentPage()) != nullptr; }, 20000));
        EXPECT_TRUE(perguntas.isEmpty()) << perguntas.join('\n').toStdString();
    }
}

// A move the cloud refuses (a 4xx answer) is told with its code and the
// cloud's own reason, and nothing of it is kept to settle.
TEST_F(QuadroMesasNuvem, AMoveTheCloudRefusesIsToldWithItsReason) {
    const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
    ASSERT_FALSE(origem.isEmpty());
    QPointer<PdvPage> pdv = abrirMesa(quadro(), 1);
    ASSERT_TRUE(pdv);
    nuvem->forcar("POST", "/vendaTransferencia", 400, 1, Json{{"message", "A mesa de destino foi fechada na nuvem."}});
    moverNoDialogo(pdv, {QStringLiteral("mais"), QStringLiteral("BtnTransferirProdutos"), QStringLiteral("MesaComandaDestino2"),
                         QStringLiteral("BtnTransferirProdutos"), QStringLiteral("BtnVoltarTransferirProdutos=VOLTAR"),
                         QStringLiteral("BtnVoltarTransferirProdutos=CANCELAR")});
    EXPECT_EQ(errosVistos().join('\n').toStdString(),
              "A nuvem recusou a transferência: A mesa de destino foi fechada na nuvem.");
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_transferencia_pendente WHERE data_hora_deletado IS NULL")).toInt(), 0);
    EXPECT_EQ(descricoesNoBalcao(pdv).size(), 2);
}

// Table 1's whole bill (its every line, "selecionar todos") moved to the free
// table 2 when the cloud's answer goes wrong. A move the cloud stored is told
// done: table 1 is left with no sale, here and in the cloud, table 2 with
// both lines. A refusal reads in Portuguese and leaves both tables as they
// were; a move the cloud writes only after the terminal's limit is told as
// one it may still write, and asked again once written it is settled as
// done, posted once.
TEST_F(QuadroMesasNuvem, AWholeTablesMoveWhoseAnswerGoesWrongIsToldAsTheCloudHoldsIt) {
    enum class Fim { feita, recusada, atrasada };
    struct Caso {
        const char *nome;
        std::function<void()> falha;
        Fim fim;
        std::string mensagem;
    };
    const std::vector<Caso> casos = {
        {"the answer lost after the cloud stored it", [&] { nuvem->perderResposta("POST", "/vendaTransferencia"); }, Fim::feita, ""},
        {"the connection cut after the cloud stored it", [&] { nuvem->cortarResposta("POST", "/vendaTransferencia"); }, Fim::feita, ""},
        {"answered 2 s late", [&] { nuvem->demorar(2000, "POST", "/vendaTransferencia", 1); }, Fim::feita, ""},
        {"refused: the cloud failed (500)", [&] { nuvem->forcar("POST", "/vendaTransferencia", 500); }, Fim::recusada,
         "Não foi possível confirmar a transferência na nuvem (código 500). Tente transferir novamente."},
        {"refused: unprocessable (422)", [&] { nuvem->forcar("POST", "/vendaTransferencia", 422); }, Fim::recusada,
         "A nuvem recusou a transferência: O servidor recusou a requisição (código 422: dados recusados pelo "
         "servidor)."},
        {"answered 25 s late, past the limit", [&] { nuvem->demorar(25000, "POST", "/vendaTransferencia", 1); }, Fim::atrasada,
         "A nuvem não respondeu à transferência entre Mesa 1 e Mesa 2 e ainda pode gravá-la. Ela será conferida com a nuvem "
         "antes do próximo uso de Mesa 1 ou de Mesa 2."},
    };
    bool primeiro = true;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (!primeiro) recomecar();  // a shop of its own
        primeiro = false;
        const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
        ASSERT_FALSE(origem.isEmpty());
        QPointer<PdvPage> pdv = abrirMesa(quadro(), 1);
        ASSERT_TRUE(pdv);
        c.falha();
        const QString transferir = QStringLiteral("BtnTransferirProdutos");
        QStringList passos{QStringLiteral("BtnSelecionarTodosProdutosTransferencia"), transferir,
                           QStringLiteral("MesaComandaDestino2"), transferir};
        QStringList erros;
        const auto erro = [&] {
            if (t->erros.erros().isEmpty()) return false;
            erros << t->erros.tomar();
            return true;
        };
        if (c.fim == Fim::feita) passos << QStringLiteral("btn ok success");
        if (c.fim == Fim::recusada)
            passos << QStringLiteral("?erro") << QStringLiteral("BtnVoltarTransferirProdutos=VOLTAR")
                   << QStringLiteral("BtnVoltarTransferirProdutos=CANCELAR");
        // Asked again once the cloud has written it.
        if (c.fim == Fim::atrasada)
            passos << QStringLiteral("?erro") << QStringLiteral("?gravada") << transferir << QStringLiteral("btn ok success");
        const QString textos = moverNoDialogo(
            pdv, passos,
            {{QStringLiteral("?erro"), erro}, {QStringLiteral("?gravada"), [&] { return abertasNaNuvem(2).size() == 1; }}});
        nuvem->naoForcar();
        erros << errosVistos();
        EXPECT_EQ(erros.join('\n').toStdString(), c.mensagem);
        EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u) << "posted once";
        if (c.fim == Fim::recusada) {
            EXPECT_TRUE(abertasNaNuvem(2).empty());
            EXPECT_EQ(abertasAqui(2), 0);
            EXPECT_EQ(produtosAqui(origem), (QStringList{"cafe", "refri"}));
            EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", origem.toStdString())), (QStringList{"cafe", "refri"}));
            EXPECT_EQ(descricoesNoBalcao(pdv).size(), 2);
            sairDoBalcao(pdv);
            continue;
        }
        EXPECT_TRUE(textos.contains(QStringLiteral("Transferência realizada com sucesso!"))) << textos.toStdString();
        ASSERT_NO_FATAL_FAILURE(conferirMesas({QStringLiteral("cafe"), QStringLiteral("refri")}, 1, {}, origem));
        EXPECT_FALSE(valor(QStringLiteral("SELECT data_hora_deletado FROM venda WHERE id_venda = ?"), {origem}).isNull())
            << "table 1's emptied sale is deleted here";
        EXPECT_EQ(abertasAqui(1), 0);
        Guardado<MesasComandasPage> q = quadro();
        ASSERT_TRUE(q);
        ASSERT_TRUE(QTest::qWaitFor([&] { return card(q, 2) && card(q, 2)->venda.value() && card(q, 1) && !card(q, 1)->venda.value(); }));
    }
}

// The cloud answers the move only after the terminal stopped waiting, and
// writes it then. The check right after the time-out finds nothing yet: the
// move is kept and the waiter told so; TRANSFERIR again at once is refused
// (not posted a second time); once the cloud has written it, the same move
// asked again is settled as done, and the soda is on table 2 once.
TEST_F(QuadroMesasNuvem, AMoveTheCloudMayStillBeWritingIsNotForgottenNorPostedTwice) {
    const QString origem = servirMesa1(QStringLiteral("7891000100103\n7896000000017\n"), 32.5);
    ASSERT_FALSE(origem.isEmpty());
    QPointer<PdvPage> pdv = abrirMesa(quadro(), 1);
    ASSERT_TRUE(pdv);
    LimiteDeTempoNuvem::setParaTeste(std::chrono::milliseconds(espera(8000)), std::chrono::milliseconds(espera(1000)));
    nuvem->demorar(espera(4000), "POST", "/vendaTransferencia", 1);
    const QString transferir = QStringLiteral("BtnTransferirProdutos");
    QStringList erros;
    const auto erro = [&] {
        if (t->erros.erros().isEmpty()) return false;
        erros << t->erros.tomar();
        return true;
    };
    const QString textos = moverNoDialogo(
        pdv,
        {QStringLiteral("mais"), transferir, QStringLiteral("MesaComandaDestino2"), transferir, QStringLiteral("?erro"),
         transferir,  // at once again
         QStringLiteral("?erro"), QStringLiteral("?gravada"),
         transferir,  // once the cloud has written it
         QStringLiteral("btn ok success")},
        {{QStringLiteral("?erro"), erro}, {QStringLiteral("?gravada"), [&] { return abertasNaNuvem(2).size() == 1; }}});
    ASSERT_EQ(erros.size(), 2) << erros.join('\n').toStdString();
    EXPECT_EQ(erros[0].toStdString(),
              "A nuvem não respondeu à transferência entre Mesa 1 e Mesa 2 e ainda pode gravá-la. Ela será conferida com a nuvem "
              "antes do próximo uso de Mesa 1 ou de Mesa 2.");
    EXPECT_EQ(erros[1].toStdString(),
              "A transferência de itens entre Mesa 1 e Mesa 2 ainda pode estar sendo gravada pela nuvem. Aguarde alguns instantes e "
              "tente novamente.");
    EXPECT_TRUE(textos.contains(QStringLiteral("Transferência realizada com sucesso!"))) << textos.toStdString();
    EXPECT_TRUE(errosVistos().isEmpty());
    EXPECT_EQ(nuvem->contar("POST", "/vendaTransferencia"), 1u) << "posted once";
    conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
}

// The lost answer of the soda's move, and its check that failed; the counter
// still shows the stale copy: its payment is not written from it. It settles
// the move and shows table 1 as the cloud holds it, saying so.
TEST_F(QuadroMesasNuvem, ThePaymentOfAStaleCopySaysWhatHappened) {
    QString origem;
    QPointer<PdvPage> pdv = mesa1ComMovimentoPerdido(origem);
    ASSERT_TRUE(pdv);
    pagarEmDinheiro(pdv, QStringLiteral("3250"), false);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !t->erros.erros().isEmpty(); }, 20000));
    EXPECT_EQ(errosVistos().join('\n').toStdString(),
              "A transferência de itens entre Mesa 1 e Mesa 2 foi confirmada pela nuvem e este atendimento foi atualizado com os "
              "dados da nuvem. Confira os itens antes de salvar novamente.");
    ASSERT_TRUE(pdv);
    EXPECT_EQ(descricoesNoBalcao(pdv), QStringList{QStringLiteral("Cafe expresso")});
    EXPECT_TRUE((*nuvem->registro("vendas", origem.toStdString()))["dataHoraFinalizada"].is_null()) << "the stale copy is not paid";
    conferirMesas({QStringLiteral("refri")}, 1, {QStringLiteral("cafe")}, origem);
}

}  // namespace

// The bill of table 1 closed on the first terminal through the board's card
// menu, with a payment order sent to the shop's POS: the cloud keeps the
// service inside the sale it was sent in and takes the closing as a PATCH of
// it. The second terminal pulls it: table 1 shows in closing and its counter
// refuses an item. The first terminal reopens the bill (the order
// cancelled); after its next pull the second one adds the coffee.
TEST_F(QuadroMesasNuvem, ABillClosedOnOneTerminalRefusesItemsOnAnotherUntilItIsReopened) {
    FakeHttpServer ordens;
    std::atomic<int> enviadas{0}, canceladas{0};
    ordens.Post("/op/empresa/authenticate", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"token":"op-1"})", "application/json");
    });
    ordens.Post("/op/ordemPagamento", [&](const httplib::Request &req, httplib::Response &res) {
        Json o = Json::parse(req.body);
        o["id"] = 700 + ++enviadas;
        res.set_content(o.dump(), "application/json");
    });
    ordens.Delete(R"(/op/ordemPagamento/(\d+))", [&](const httplib::Request &, httplib::Response &res) {
        ++canceladas;
        res.set_content("{}", "application/json");
    });
    ordens.start();
    os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", ordens.base() + QStringLiteral("op/"));
    OrdemPagamentoApi::resetTokenForTesting();
    OrdemPagamentoConfigPosDto pos;
    pos.idPos = 9;
    pos.nome = QStringLiteral("POS do salão");
    pos.serial = QStringLiteral("SER-9");
    // The POS linked on this terminal, as its settings left it.
    OrdemPagamentoConfigPosRepositoryLocal().save(pos);

    const QString id = servirMesa1(QStringLiteral("7891000100103\n"), 12.5);
    ASSERT_FALSE(id.isEmpty());
    const std::string idAtendimento =
        valor(QStringLiteral("SELECT id_venda_atendimento FROM venda_atendimento WHERE id_venda = ?"), {id}).toString().toStdString();
    paraB();
    paraA();

    // ---- A: "Fechar conta" on card 1, confirmed, the POS chosen ----------------------
    menuDoCard(QStringLiteral("Fechar conta"), {QStringLiteral("btn confirmar"), QStringLiteral("POS POS do salão")});
    EXPECT_EQ(errosVistos().join('\n').toStdString(), "");
    EXPECT_EQ(enviadas.load(), 1) << "the payment order of the close was sent";
    const auto naNuvem = nuvem->registro("vendaAtendimento", idAtendimento);
    ASSERT_TRUE(naNuvem) << "the cloud keeps the service the sale carried: " << idAtendimento << " "
                         << (*nuvem->registro("vendas", id.toStdString()))["vendaAtendimento"].dump();
    EXPECT_TRUE((*naNuvem)["emFechamento"].get<bool>());
    EXPECT_TRUE((*nuvem->registro("vendas", id.toStdString()))["vendaAtendimento"]["emFechamento"].get<bool>());
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {id}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT versao FROM venda_atendimento WHERE id_venda = ?"), {id}).toLongLong(),
              (*naNuvem)["versao"].get<long long>());

    // ---- B: the pull shows table 1 in closing; an item is refused ---------------------
    paraB();
    passar();
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {id}).toInt(), 1);
    {
        Guardado<MesasComandasPage> q = abrirQuadro();
        ASSERT_TRUE(q);
        ASSERT_TRUE(QTest::qWaitFor([&] { return card(q, 1) && card(q, 1)->status.value() == EnumStatusMesaComanda::emFechamento; }));
        foto(q, QStringLiteral("conta_fechada_no_outro"));
        Guardado<PdvPage> pdv = abrirMesa(q, 1);
        ASSERT_TRUE(pdv);
        pdv->setFocus();
        teclar(pdv, QStringLiteral("7896000000017\n"));
        QStringList recusa;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            recusa << errosVistos();
            return !recusa.isEmpty();
        }, 20000));
        EXPECT_EQ(recusa.join('\n').toStdString(), "Operação não permitida enquanto o atendimento estiver em fechamento.");
        EXPECT_EQ(descricoesNoBalcao(pdv), QStringList{QStringLiteral("Refrigerante cola 2L")});
        sairDoBalcao(pdv);
        ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<MesasComandasPage *>(nav().currentPage()) != nullptr; }));
    }

    // ---- A: "Reabrir conta", both questions answered (the order cancelled) -------------
    paraA();
    menuDoCard(QStringLiteral("Reabrir conta"), {QStringLiteral("btn confirmar"), QStringLiteral("btn confirmar")});
    EXPECT_EQ(errosVistos().join('\n').toStdString(), "");
    EXPECT_EQ(canceladas.load(), 1);
    EXPECT_FALSE((*nuvem->registro("vendaAtendimento", idAtendimento))["emFechamento"].get<bool>());
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {id}).toInt(), 0);

    // ---- B: after its pull the coffee goes in -------------------------------------------
    paraB();
    passar();
    Guardado<MesasComandasPage> q = abrirQuadro();
    ASSERT_TRUE(q);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card(q, 1) && card(q, 1)->status.value() == EnumStatusMesaComanda::ocupada; }));
    servir(abrirMesa(q, 1), QStringLiteral("7896000000017\n"), 32.5);
    EXPECT_EQ(errosVistos().join('\n').toStdString(), "");
    EXPECT_EQ(produtosAtivos(*nuvem->registro("vendas", id.toStdString())), (QStringList{"cafe", "refri"}));
    os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", std::nullopt);
}

// While the close's payment order is on its way to the POS service (up to
// 15 s), the second terminal's coffee reaches table 1 in the cloud: the
// first terminal puts the order on the sale as it stands then, so the coffee
// stays, in the cloud and in the first terminal's file.
TEST_F(QuadroMesasNuvem, ALineAddedOnAnotherTerminalWhileTheClosesPaymentOrderIsSentStays) {
    FakeHttpServer ordens;
    std::function<void()> aoEnviar;
    ordens.Post("/op/empresa/authenticate", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"token":"op-1"})", "application/json");
    });
    ordens.Post("/op/ordemPagamento", [&](const httplib::Request &req, httplib::Response &res) {
        if (aoEnviar) aoEnviar();
        Json o = Json::parse(req.body);
        o["id"] = 801;
        res.set_content(o.dump(), "application/json");
    });
    ordens.start();
    os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", ordens.base() + QStringLiteral("op/"));
    OrdemPagamentoApi::resetTokenForTesting();
    OrdemPagamentoConfigPosDto pos;
    pos.idPos = 9;
    pos.nome = QStringLiteral("POS do salão");
    pos.serial = QStringLiteral("SER-9");
    OrdemPagamentoConfigPosRepositoryLocal().save(pos);

    const QString id = servirMesa1(QStringLiteral("7891000100103\n"), 12.5);
    ASSERT_FALSE(id.isEmpty());
    const std::string idAtendimento =
        valor(QStringLiteral("SELECT id_venda_atendimento FROM venda_atendimento WHERE id_venda = ?"), {id}).toString().toStdString();
    const Json vendaAntes = *nuvem->registro("vendas", id.toStdString());
    const Json atendimentoAntes = *nuvem->registro("vendaAtendimento", idAtendimento);

    // B serves the coffee; its copy is held back from the cloud until A waits on the order.
    paraB();
    {
        Guardado<MesasComandasPage> q = abrirQuadro();
        ASSERT_TRUE(q);
        servir(abrirMesa(q, 1), QStringLiteral("7896000000017\n"), 32.5);
    }
    const Json vendaDeB = *nuvem->registro("vendas", id.toStdString());
    const Json atendimentoDeB = *nuvem->registro("vendaAtendimento", idAtendimento);
    ASSERT_EQ(produtosAtivos(vendaDeB), (QStringList{"cafe", "refri"}));
    nuvem->gravar("vendas", vendaAntes);
    nuvem->gravar("vendaAtendimento", atendimentoAntes);

    paraA();
    aoEnviar = [&] {
        nuvem->gravar("vendas", vendaDeB);
        nuvem->gravar("vendaAtendimento", atendimentoDeB);
    };
    menuDoCard(QStringLiteral("Fechar conta"), {QStringLiteral("btn confirmar"), QStringLiteral("POS POS do salão")});
    aoEnviar = {};
    EXPECT_EQ(errosVistos().join('\n').toStdString(), "");
    const Json naNuvem = *nuvem->registro("vendas", id.toStdString());
    EXPECT_EQ(produtosAtivos(naNuvem), (QStringList{"cafe", "refri"})) << "the coffee stays in the cloud";
    ASSERT_EQ(naNuvem["ordensPagamento"].size(), 1u);
    EXPECT_EQ(naNuvem["ordensPagamento"][0]["idOrdemPagamento"], 801);
    EXPECT_TRUE(naNuvem["vendaAtendimento"]["emFechamento"].get<bool>());
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_item WHERE id_venda = ? AND data_hora_deletado IS NULL"), {id}).toInt(),
              2)
        << "and here";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM venda_ordem_pagamento WHERE id_venda = ? AND status = 0"), {id}).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT em_fechamento FROM venda_atendimento WHERE id_venda = ?"), {id}).toInt(), 1);
    os::InstallationSettings::setForTesting("ORDEM_PAGAMENTO_URL", std::nullopt);
}


// On a desktop (X server and window manager), driven by clicks and keys
// through the windows: the sale summary's NF-e is rejected for its customer
// (232) by the local tax authority and "EDITAR CLIENTE" opens the customer
// page. The page takes the keyboard while the step dialog waits; backing out
// sends nothing and leaves the step as it was; a saved customer sends the note
// once more, in the step dialog, which shows how it ended. What was sent is
// counted once the work the program started has run to its end.
#include "app/modules/cliente/cliente_module.h"
#include "app/modules/pdv/components/cliente_delivery/pdv_cliente_delivery_widget.h"
#include "app/modules/pdv/components/menu_lateral_resumo_venda/menu_lateral_resumo_venda_selecionada_widget.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/step_nota_fiscal.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/stepper_finalizar_negociacao_dialog.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_exceptions.h"
#include "app/shared/components/dialogs/stepper_loading/step_impressora.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/pop_scope_widget.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"
#include "tests/pdv_listagem/resumo_notas_fixture.h"
#include "tests/support/janela.h"
#include "tests/support/passos_pendentes.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/guardado.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>

namespace {

// The program's window over the page stack: Esc goes back, as the shell's does.
class Janela : public QStackedWidget {
public:
    modular::Navigator *nav = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override {
        e->ignore();
        if (e->key() != Qt::Key_Escape || e->isAutoRepeat() || !nav) return;
        QWidget *page = nav->currentPage();
        if (nav->canPop() && (!page || PopScopeWidget::mayPop(page))) nav->popPage(nav->currentPage());
    }
};

// Where the print step's "CONFIG. IMPRESSORA" leads: a page with a field.
class PaginaImpressora : public QWidget {
public:
    PaginaImpressora() : campo(new QLineEdit(this)) { setFocusProxy(campo); }
    QLineEdit *campo;
};

struct Configuracoes : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child(QStringLiteral("impressora_config"), [](const modular::RouteArgs &) { return new PaginaImpressora; });
    }
};

struct Raiz : modular::Module {
    void routes(modular::RouteTable &r) override {
        r.child(QStringLiteral("/"), [](const modular::RouteArgs &) { return new QWidget; });
        r.module(QStringLiteral("/cliente"), std::make_shared<ClienteModule>());
        r.module(QStringLiteral("/configuracoes"), std::make_shared<Configuracoes>());
    }
};

std::string rejeicao232() {
    NotaFiscalDto n;
    n.chaveAcesso = QStringLiteral("41000000000000000000000000000000000000000000");
    return NotaFiscalFixture::retEnvi("104", "Lote processado",
                                      NotaFiscalFixture::protocolo(n, "232", "Rejeição: IE do destinatário não informada"));
}

// Runs `acao` on what `achar` finds, once it finds something, looking again
// from posted events until then. When nothing comes within `ms` the test
// fails and `senao` runs: it closes what would hold the test for ever.
void quandoAberto(std::function<QWidget *()> achar, std::function<void(QWidget *)> acao, int ms = 30000,
                  std::function<void()> senao = {}) {
    auto relogio = std::make_shared<QElapsedTimer>();
    relogio->start();
    auto pendente = passos_pendentes::segurar();
    auto passo = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> fraco = passo;
    *passo = [=] {
        QWidget *w = achar();
        if (!w && relogio->elapsed() < ms) {
            QThread::usleep(500);
            if (auto p = fraco.lock()) QMetaObject::invokeMethod(qApp, [p] { (*p)(); }, Qt::QueuedConnection);
            return;
        }
        pendente->reset();
        if (w) return acao(w);
        ADD_FAILURE() << "nothing the step waited for opened within " << ms << " ms";
        if (senao) senao();
    };
    QMetaObject::invokeMethod(qApp, [passo] { (*passo)(); }, Qt::QueuedConnection);
}

// Lets the work the program started run to its end before anything it may
// have sent is counted: a send runs on a worker of the pool and hands its
// answer back to the window, so the count waits until no worker runs and a
// few rounds of the event loop (its timers included) start nothing new.
void ateOcioso() {
    QElapsedTimer relogio;
    relogio.start();
    int calmas = 0;
    while (calmas < 10 && relogio.elapsed() < 60000) {
        QTest::qWait(10);
        calmas = QThreadPool::globalInstance()->activeThreadCount() == 0 ? calmas + 1 : 0;
    }
    EXPECT_LT(relogio.elapsed(), 60000) << "the program's work never ended";
}

StepperLoadingDialog *dialogoDePassos() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<StepperLoadingDialog *>(w)) return d;
    return nullptr;
}

void fotoDaTela(const QString &nome) {
    QTest::qWait(80);
    QGuiApplication::primaryScreen()->grabWindow(0).save(pastaDeSaida() + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

// Clicks the entry of the popup menu that the next click opens (the menu runs
// its own event loop inside that click).
void escolherNoMenu(const QString &texto) {
    quandoAberto(
        [] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->isVisible() ? menu : nullptr;
        },
        [texto](QWidget *m) {
            const Guardado menu = static_cast<QMenu *>(m);
            for (QAction *a : menu->actions())
                if (a->text() == texto) return pela_janela::clicar(menu, menu->actionGeometry(a).center());
            ADD_FAILURE() << "no menu entry " << texto.toStdString();
            menu->close();
        });
}

// Clicks the customer named `nome` in the register's search page, once its
// list shows it; Esc leaves the page when it never does.
void escolherNaBusca(Guardado<QWidget> busca, const QString &nome) {
    Guardado<QListView> lista = nullptr;
    QModelIndex linha;
    EXPECT_TRUE(QTest::qWaitFor([&] {
        for (auto *l : busca->findChildren<QListView *>())
            for (int r = 0; l->isVisible() && l->model() && r < l->model()->rowCount(); ++r)
                if (l->model()->index(r, 0).data().toString() == nome) {
                    lista = l;
                    linha = l->model()->index(r, 0);
                }
        return lista != nullptr;
    }, 10000)) << "no " << nome.toStdString() << " in the search";
    if (lista) pela_janela::clicar(lista->viewport(), lista->visualRect(linha).center());
    else pela_janela::tecla(busca, Qt::Key_Escape);
}

class EditarClienteNFe : public ResumoNotasFixture {
public:
    void SetUp() override {
        ResumoNotasFixture::SetUp();
        // A customer complete for the note, as the counter stored it on the sale.
        VendaDto comCliente = venda({item(QStringLiteral("refri"), 2, 4.5)}, {forma(EnumFormaPagamento::dinheiro, 10, 9)});
        comCliente.cliente = clienteCompleto();
        comCliente.cliente->endereco->cidade->fields.id = QStringLiteral("cidade-curitiba");
        v = salvar(comCliente);
        host.setGeometry(40, 20, 1280, 720);
        app = std::make_unique<modular::ModularApp>(std::make_shared<Raiz>());
        nav = std::make_unique<modular::Navigator>(&host, app->root(), modular::Modular::injector());
        host.nav = nav.get();
        nav->navigate(QStringLiteral("/"));
    }
    void TearDown() override {
        host.nav = nullptr;
        nav.reset();
        app.reset();
        ResumoNotasFixture::TearDown();
    }
    bool mostrar() {
        host.show();
        host.activateWindow();
        return QTest::qWaitForWindowActive(&host, 5000);
    }
    // Closes a page left open without the keyboard, so that what waits for it goes on.
    std::function<void()> fecharPagina(int paginas) {
        return [this, paginas] {
            if (nav->routes().size() > paginas) nav->popPage(nav->currentPage());
        };
    }
    // The sale's summary on top, with the application's dialogs and pages (the
    // homologation question answered); its "Emitir NF-e" once it can be clicked.
    QPushButton *abrirResumo(const std::shared_ptr<PdvVendaResumoController> &c) {
        PdvVendaResumoController::Telas telas;
        telas.confirmarHomologacao = [](QWidget *) { return true; };
        c->setTelas(std::move(telas));
        auto *resumo = new PdvVendaResumoPage(*v.base.id, std::nullopt, PdvVendaResumoPage::Dependencias{c});
        nav->pushPage(resumo, QStringLiteral("pdv_venda_resumo"));
        if (!mostrar()) return nullptr;
        Guardado<QPushButton> emitir = nullptr;
        const bool pronto = QTest::qWaitFor([&] {
            emitir = resumo->painel() ? resumo->painel()->botao(QStringLiteral("Emitir NF-e")) : nullptr;
            return emitir && emitir->isVisible() && emitir->isEnabled();
        }, 20000);
        return pronto ? emitir : nullptr;
    }
    // "Emitir NF-e?" answered with its button when it opens.
    static void responderEmitir() {
        quandoAberto([] { return pela_janela::aberta("ConfirmDialog"); },
                     [](QWidget *d) {
                         for (auto *b : d->findChildren<QPushButton *>())
                             if (b->text() == QStringLiteral("EMITIR")) return pela_janela::clicar(b);
                         ADD_FAILURE() << "no EMITIR";
                     });
    }
    // The register's search page, once it is on top with the keyboard's window.
    std::function<QWidget *()> paginaDeBusca() {
        return [this]() -> QWidget * {
            QWidget *p = nav->currentPage();
            return p && nav->currentPath() == QStringLiteral("/cliente/buscar") && p->isVisible() &&
                           QApplication::activeWindow() == &host ? p : nullptr;
        };
    }
    // The page a step opened, once it is on top with the keyboard's window.
    template <class Pagina>
    std::function<QWidget *()> paginaAberta() {
        return [this]() -> QWidget * {
            auto *p = dynamic_cast<Pagina *>(nav->currentPage());
            return p && p->isVisible() && QApplication::activeWindow() == &host ? p : nullptr;
        };
    }
    Janela host;
    std::unique_ptr<modular::ModularApp> app;
    std::unique_ptr<modular::Navigator> nav;
};

enum class Saida { esc, descartar, selecionar };

// The user's part, run inside the step dialog once it opens (it holds the
// click that opened it until it closes). As the part returns or fails, `fim`
// is set and a dialog left open is closed, so that the click returns.
void noDialogoDePassos(bool &fim, std::function<void(StepperLoadingDialog *)> roteiro) {
    quandoAberto(
        [] { return dialogoDePassos(); },
        [&fim, roteiro](QWidget *) {
            struct Fim {
                bool &fim;
                ~Fim() {
                    fim = true;
                    if (StepperLoadingDialog *d = dialogoDePassos(); d && d->isVisible()) d->done(QDialog::Rejected);
                }
            } saida{fim};
            roteiro(dialogoDePassos());
        },
        60000);
}

// While a step's page is open: the step dialog stands aside and the page has the keyboard.
void conferirPaginaAtiva(StepperLoadingDialog *dialogo, Guardado<QWidget> pagina) {
    EXPECT_FALSE(dialogo->isVisible()) << "the step dialog stands aside";
    EXPECT_TRUE(QTest::qWaitFor([&] { return pagina->isAncestorOf(QApplication::focusWidget()); }, 5000))
        << "the page has the keyboard";
}

// "EDITAR CLIENTE" once the step failed and the dialog shows it; null (and a
// failure with the step's error) when it does not come.
QPushButton *botaoEditarCliente(Guardado<StepperLoadingDialog> dialogo, const StepPtr &passo) {
    Guardado<QPushButton> editar = nullptr;
    const bool veio = QTest::qWaitFor([&] {
        editar = dialogo->findChild<QPushButton *>(QStringLiteral("Btn editar cliente"));
        return dialogo->isVisible() && passo->statusError() && editar && editar->isVisible() && editar->isEnabled();
    }, 30000);
    if (veio) return editar;
    ADD_FAILURE() << passo->rawMessageError().toStdString();
    return nullptr;
}

// One use of "EDITAR CLIENTE" in the same step dialog, in this order.
struct Tentativa {
    const char *nome;
    QString ie;  // typed into the page's IE field; none when empty
    Saida saida;
    bool rejeitarDeNovo;  // the authority answers 232 once more
    int envios;           // NF-e batches the authority received by then
    bool emitida;
};

TEST_F(EditarClienteNFe, OnlyASavedCustomerSendsTheNoteAgainInTheShownStepDialog) {
    auto c = comNfce();
    ASSERT_TRUE(c->venda.value().cliente && c->venda.value().cliente->endereco);
    const Guardado<QPushButton> emitir = abrirResumo(c);
    ASSERT_TRUE(emitir);

    const Tentativa tentativas[] = {
        {"Esc with nothing typed", {}, Saida::esc, false, 1, false},
        {"typed, then discarded", QStringLiteral("9012345678"), Saida::descartar, false, 1, false},
        {"saved, rejected again", QStringLiteral("9012345678"), Saida::selecionar, true, 2, false},
        {"saved, authorised", QStringLiteral("1234567890"), Saida::selecionar, false, 3, true},
    };
    fake.responderUmaVez("NFeAutorizacao4", rejeicao232());
    bool fim = false;
    int antes = -1;  // batches (the NFC-e's) and notes before the NF-e
    noDialogoDePassos(fim, [&](Guardado<StepperLoadingDialog> dialogo) {
        int notas = 0;
        for (const Tentativa &t : tentativas) {
            SCOPED_TRACE(t.nome);
            const StepPtr passo = dialogo->controller()->stepCurrent.value();
            const Guardado<QPushButton> editar = botaoEditarCliente(dialogo, passo);
            ASSERT_TRUE(editar);
            if (antes < 0) {
                antes = pedidos("/NFeAutorizacao4") - 1;
                notas = quantidadeNotas();
            }
            if (t.rejeitarDeNovo) fake.responderUmaVez("NFeAutorizacao4", rejeicao232());

            // On the page, while the step waits for it.
            bool naPagina = false;
            quandoAberto(
                paginaAberta<PdvClienteDeliveryWidget>(),
                [&](QWidget *w) {
                    const Guardado pagina = static_cast<PdvClienteDeliveryWidget *>(w);
                    naPagina = true;
                    conferirPaginaAtiva(dialogo, pagina);
                    if (!t.ie.isEmpty()) {
                        const Guardado<QLineEdit> ie = pagina->ie()->edit();
                        pela_janela::clicar(ie);
                        EXPECT_TRUE(QTest::qWaitFor([&] { return ie->hasFocus(); }, 5000));
                        pela_janela::tecla(pagina, Qt::Key_A, Qt::ControlModifier);
                        pela_janela::digitar(pagina, t.ie);
                        EXPECT_EQ(ie->text(), t.ie) << "typed into the page";
                        if (t.saida == Saida::descartar) fotoDaTela(QStringLiteral("pagina_cliente_sobre_passos"));
                    }
                    switch (t.saida) {
                    case Saida::esc: pela_janela::tecla(pagina, Qt::Key_Escape); break;
                    case Saida::descartar:
                        quandoAberto([] { return pela_janela::aberta("BottomSheetDialog"); },
                                            [](QWidget *folha) {
                                                pela_janela::clicar(folha->findChild<QWidget *>(QStringLiteral("btn descartar sheet")));
                                            });
                        pela_janela::tecla(pagina, Qt::Key_Escape);
                        break;
                    case Saida::selecionar:
                        pela_janela::clicar(pagina->findChild<QWidget *>(QStringLiteral("Btn selecionar")));
                        break;
                    }
                },
                30000, fecharPagina(2));
            pela_janela::clicar(editar);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return naPagina && !qobject_cast<PdvClienteDeliveryWidget *>(nav->currentPage()) && dialogo->isVisible() &&
                       !passo->statusLoading() && !passo->statusPending() && pedidos("/NFeAutorizacao4") >= antes + t.envios;
            }, 30000));
            ateOcioso();
            EXPECT_EQ(pedidos("/NFeAutorizacao4") - antes, t.envios);
            EXPECT_TRUE(dialogo->isVisible());
            EXPECT_EQ(QApplication::activeWindow(), dialogo) << "the step dialog is back on top";
            if (t.emitida) {
                EXPECT_TRUE(passo->statusSuccess()) << passo->rawMessageError().toStdString();
                // The rows are drawn anew on each change: the old ones wait for their deletion.
                QString rotulo;
                for (QLabel *l : dialogo->findChildren<QLabel *>(QStringLiteral("step label 0")))
                    if (l->isVisibleTo(dialogo)) rotulo = l->text();
                EXPECT_EQ(rotulo, QStringLiteral("NF-e emitida"));
                dialogo->grab().save(pastaDeSaida() + QStringLiteral("/passo_nfe_emitida.png"));
                fotoDaTela(QStringLiteral("tela_nfe_emitida"));
            } else {
                EXPECT_TRUE(passo->statusError());
                EXPECT_TRUE(dialogo->messageShown(0).contains(QStringLiteral("232"))) << dialogo->messageShown(0).toStdString();
                EXPECT_FALSE(c->nfe.value()) << "a rejected note is not kept";
                if (t.saida == Saida::selecionar) dialogo->grab().save(pastaDeSaida() + QStringLiteral("/passo_nfe_rejeitada_de_novo.png"));
                else EXPECT_EQ(quantidadeNotas(), notas) << "backing out stores no note";
            }
            if (t.saida == Saida::selecionar) {
                const auto ultimo = fake.requests().back();
                EXPECT_NE(ultimo.body.find("<IE>" + t.ie.toStdString() + "</IE>"), std::string::npos) << "the saved IE is sent";
            }
        }
        // Closes itself after the note was authorised.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogo->isVisible(); }, 10000));
    });
    responderEmitir();
    pela_janela::clicar(emitir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim && !dialogoDePassos(); }, 240000));
    // Nor anything sent on its own later: the first send and one per saved customer.
    ateOcioso();
    EXPECT_EQ(pedidos("/NFeAutorizacao4") - antes, std::end(tentativas)[-1].envios);
    ASSERT_TRUE(c->nfe.value());
    EXPECT_EQ(c->nfe.value()->situacao, EnumSituacaoNotaFiscal::autorizada);
    EXPECT_TRUE(tags(*c->nfe.value()->autorizacao.xmlEnviado, QStringLiteral("IE")).contains(QStringLiteral("1234567890")));
    EXPECT_EQ(problemas(), "");
}

// The page in front of the keyboard once `pronta` holds for it.
std::function<QWidget *()> paginaCliente(modular::Navigator *nav, QWidget *host,
                                         std::function<bool(PdvClienteDeliveryWidget *)> pronta) {
    return [=]() -> QWidget * {
        auto *p = dynamic_cast<PdvClienteDeliveryWidget *>(nav->currentPage());
        if (!p || !p->isVisible() || !pronta(p)) return nullptr;
        // With no window manager, a dialog that closed leaves no window
        // active: the window beneath gets back the keys a desktop gives it.
        if (!QApplication::activeWindow() && !QApplication::activeModalWidget()) host->activateWindow();
        return QApplication::activeWindow() == host ? p : nullptr;
    };
}

// A sale without customer: "Venda sem cliente", INSERIR, the register's search
// picks a customer who has no IE, and the note is sent and rejected (232);
// the IE typed through "EDITAR CLIENTE" goes out with the note and into the
// register, so the customer's next note has it.
TEST_F(EditarClienteNFe, TheIeTypedForARegisteredCustomerChosenInTheSearchReachesTheRegister) {
    v = salvar(venda({item(QStringLiteral("refri"), 2, 4.5)}, {forma(EnumFormaPagamento::dinheiro, 10, 9)}));
    ClienteDto registrado;
    registrado.nome = QStringLiteral("Maria da Silva");
    registrado.cpf = QStringLiteral("111.444.777-35");
    registrado.fone = QStringLiteral("41999990000");
    // The customer's city is one of the register's.
    QString cidade = scalar("SELECT id_cidade FROM cidade WHERE codigo_cidade = 4106902 AND data_hora_deletado IS NULL").toString();
    if (cidade.isEmpty()) {
        cidade = QStringLiteral("cidade-curitiba");
        db_->execute(QStringLiteral("INSERT INTO cidade (id_cidade, codigo_cidade, descricao, sigla_estado) "
                                    "VALUES ('cidade-curitiba', 4106902, 'Curitiba', 'PR')"));
    }
    EnderecoDto endereco = *clienteCompleto().endereco;
    endereco.cidade = std::make_shared<CidadeDto>(*endereco.cidade);
    endereco.cidade->fields.id = cidade;
    registrado.clienteEnderecos.push_back(ClienteEnderecoDto(BaseDtoFields{}, endereco, true, std::nullopt, QStringLiteral("Principal")));
    const QString idCliente =
        *ClienteService(std::make_shared<ClienteRepositoryLocal>()).saveOrUpdate(registrado).fields.id;
    auto ieNoCadastro = [&] {
        return scalar("SELECT inscricao_estadual FROM cliente WHERE id_cliente = ?", {idCliente}).toString();
    };
    ASSERT_EQ(ieNoCadastro(), QString());

    auto c = comNfce();
    ASSERT_FALSE(c->venda.value().cliente);
    const Guardado<QPushButton> emitir = abrirResumo(c);
    ASSERT_TRUE(emitir);

    fake.responderUmaVez("NFeAutorizacao4", rejeicao232());
    FechaDialogosDeErro errosMostrados;
    const QString ie = QStringLiteral("9012345678");
    bool fim = false;
    int antes = -1;
    noDialogoDePassos(fim, [&](Guardado<StepperLoadingDialog> dialogo) {
        const StepPtr passo = dialogo->controller()->stepCurrent.value();
        const Guardado<QPushButton> editar = botaoEditarCliente(dialogo, passo);
        ASSERT_TRUE(editar);
        EXPECT_TRUE(dialogo->messageShown(0).contains(QStringLiteral("232"))) << dialogo->messageShown(0).toStdString();
        antes = pedidos("/NFeAutorizacao4");
        quandoAberto(
            paginaCliente(nav.get(), &host, [](PdvClienteDeliveryWidget *) { return true; }),
            [&](QWidget *w) {
                const Guardado pagina = static_cast<PdvClienteDeliveryWidget *>(w);
                EXPECT_EQ(pagina->nome()->text(), QStringLiteral("Maria da Silva"));
                const Guardado<QLineEdit> campo = pagina->ie()->edit();
                pela_janela::clicar(campo);
                EXPECT_TRUE(QTest::qWaitFor([&] { return campo->hasFocus(); }, 5000));
                pela_janela::digitar(pagina, ie);
                EXPECT_EQ(campo->text(), ie);
                pela_janela::clicar(pagina->findChild<QWidget *>(QStringLiteral("Btn selecionar")));
            },
            30000, fecharPagina(2));
        pela_janela::clicar(editar);
        ASSERT_TRUE(QTest::qWaitFor([&] { return passo->statusSuccess() || (pedidos("/NFeAutorizacao4") > antes && passo->statusError()); },
                                    30000));
        EXPECT_TRUE(passo->statusSuccess()) << passo->rawMessageError().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogo->isVisible(); }, 10000));
    });
    // The customer page of INSERIR: the search, then Select once the chosen customer is on it.
    quandoAberto(
        paginaCliente(nav.get(), &host, [](PdvClienteDeliveryWidget *p) { return p->nome()->text().isEmpty(); }),
        [&](Guardado<QWidget> w) {
            quandoAberto(
                paginaDeBusca(),
                [&](Guardado<QWidget> busca) {
                    quandoAberto(
                        paginaCliente(nav.get(), &host,
                                      [](PdvClienteDeliveryWidget *p) { return p->nome()->text() == QStringLiteral("Maria da Silva"); }),
                        [](QWidget *pagina) { pela_janela::clicar(pagina->findChild<QWidget *>(QStringLiteral("Btn selecionar"))); },
                        30000, fecharPagina(2));
                    escolherNaBusca(busca, QStringLiteral("Maria da Silva"));
                },
                30000, fecharPagina(3));
            pela_janela::clicar(w->findChild<QWidget *>(QStringLiteral("Btn search")));
        },
        30000, fecharPagina(2));
    quandoAberto([] { return pela_janela::aberta("dialogo cliente nfe"); },
                 [](QWidget *d) { pela_janela::clicar(d->findChild<QWidget *>(QStringLiteral("Btn inserir"))); });
    responderEmitir();
    pela_janela::clicar(emitir);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fim && !dialogoDePassos(); }, 240000));
    ateOcioso();
    ASSERT_TRUE(c->nfe.value());
    EXPECT_TRUE(tags(*c->nfe.value()->autorizacao.xmlEnviado, QStringLiteral("IE")).contains(ie)) << "the IE goes out with the note";
    EXPECT_EQ(ieNoCadastro(), ie) << "and into the register";
    EXPECT_EQ(errosMostrados.erros().join(QStringLiteral(" / ")).toStdString(), "");
    EXPECT_EQ(problemas(), "");
}

// The sale store of the repairs, counting what it is given; it can be made to
// fail, as a locked or full database file does.
struct VendasContadas : VendasDoBanco {
    using VendasDoBanco::VendasDoBanco;
    VendaDto saveOrUpdate(VendaDto v, std::vector<VendaDto> outras) override {
        ++gravacoes;
        if (falhar) throw AppException(QStringLiteral("Não foi possível gravar a venda."));
        gravada = v;
        return VendasDoBanco::saveOrUpdate(std::move(v), std::move(outras));
    }
    int gravacoes = 0;
    bool falhar = false;
    std::optional<VendaDto> gravada;
};

// The NFC-e step's repairs that open a customer page, from its menu: the page
// takes the keyboard while the step dialog stands aside, and only a customer
// saved or chosen there is written to the sale and runs the step again; backing
// out writes nothing and sends nothing, also when the sale could not be written.
TEST_F(EditarClienteNFe, TheNfceStepRunsAgainOnlyAfterTheCustomerPageAnswered) {
    enum class NaPagina { voltar, salvar, escolherJoao };
    struct Caso {
        const char *entrada;
        NaPagina acao;
        bool gravacaoFalha;  // the sale store refuses what it is given
        int execucoes;       // runs of the step by then
        int gravacoes;       // sales written by then
    };
    const Caso casos[] = {
        {"EDITAR CLIENTE", NaPagina::voltar, false, 1, 0},
        {"BUSCAR CLIENTE", NaPagina::voltar, false, 1, 0},
        {"BUSCAR CLIENTE", NaPagina::voltar, true, 1, 0},
        {"EDITAR CLIENTE", NaPagina::salvar, false, 2, 1},
        {"BUSCAR CLIENTE", NaPagina::escolherJoao, false, 3, 2},
    };
    db_->execute(QStringLiteral("INSERT INTO cliente (id_cliente, data_hora_criado, nome, fone) "
                               "VALUES ('joao', '2026-01-01T08:00:00.000', 'João Pereira', '41988887777')"));
    ASSERT_TRUE(mostrar());
    std::atomic<int> execucoes{0};
    const VendaDto venda = v;
    auto vendasDaTrilha = std::make_shared<VendasContadas>(vendas);
    auto trail = std::make_shared<StepNotaFiscalTrail>(
        &host, StepNotaFiscalTrail::Servicos{nullptr, vendasDaTrilha,
                                             std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>()),
                                             std::make_shared<CidadeService>(std::make_shared<CidadeRepositoryLocal>())});
    // The note goes through once the sale holds the customer chosen in the search.
    std::atomic<bool> comJoao{false};
    auto passo = std::make_shared<StepNotaFiscal>(
        [] {}, StepNotaFiscalHelper{},
        [&execucoes, &comJoao, venda](StepStore &, bool) {
            ++execucoes;
            if (!comJoao.load())
                throw ClienteVendaNotaFiscalException(venda, QStringLiteral("Cliente sem os dados da nota."), true, true);
        },
        trail);
    trail->onVendaSalva = [&comJoao](const VendaDto &salva) {
        comJoao = salva.cliente && salva.cliente->nomeCliente == QStringLiteral("João Pereira");
    };
    FechaDialogosDeErro errosMostrados;  // a repair's failure is read and closed
    bool fim = false;
    noDialogoDePassos(fim, [&](Guardado<StepperLoadingDialog> dialogo) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.entrada) + (c.acao == NaPagina::voltar ? ", backed out" : ", answered") +
                         (c.gravacaoFalha ? ", the sale cannot be written" : ""));
            vendasDaTrilha->falhar = c.gravacaoFalha;
            Guardado<QToolButton> opcoes = nullptr;
            ASSERT_TRUE(QTest::qWaitFor([&] {
                opcoes = dialogo->findChild<QToolButton *>(QStringLiteral("Btn opcoes nota fiscal"));
                return dialogo->isVisible() && passo->statusError() && opcoes && opcoes->isVisible();
            }, 30000));
            bool naPagina = false;
            auto naPaginaAberta = [&](Guardado<QWidget> pagina) {
                naPagina = true;
                conferirPaginaAtiva(dialogo, pagina);
                switch (c.acao) {
                case NaPagina::voltar: pela_janela::tecla(pagina, Qt::Key_Escape); break;
                case NaPagina::salvar: pela_janela::clicar(pagina->findChild<QWidget *>(QStringLiteral("Btn selecionar"))); break;
                case NaPagina::escolherJoao: escolherNaBusca(pagina, QStringLiteral("João Pereira")); break;
                }
            };
            if (QLatin1String(c.entrada) == QLatin1String("BUSCAR CLIENTE"))
                quandoAberto(paginaDeBusca(), naPaginaAberta, 30000, fecharPagina(1));
            else
                quandoAberto(paginaAberta<PdvClienteDeliveryWidget>(), naPaginaAberta, 30000, fecharPagina(1));
            escolherNoMenu(QString::fromLatin1(c.entrada));
            pela_janela::clicar(opcoes);
            const bool emitida = c.acao == NaPagina::escolherJoao;  // then the dialog closes by itself
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return naPagina && nav->routes().size() == 1 && (dialogo->isVisible() || passo->statusSuccess());
            }, 30000));
            ateOcioso();
            EXPECT_EQ(execucoes.load(), c.execucoes);
            EXPECT_EQ(vendasDaTrilha->gravacoes, c.gravacoes) << "sales written";
            EXPECT_EQ(errosMostrados.erros().join(QStringLiteral(" / ")).toStdString(), "");
            EXPECT_EQ(passo->statusSuccess(), emitida);
            if (emitida) break;
            EXPECT_EQ(QApplication::activeWindow(), dialogo) << "the step dialog is back on top";
            EXPECT_EQ(dialogo->messageShown(0), QStringLiteral("Cliente sem os dados da nota."));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialogo->isVisible(); }, 10000));
    });
    StepperFinalizarNegociacaoDialog::show(&host, {passo});
    EXPECT_TRUE(fim);
    ateOcioso();
    EXPECT_EQ(execucoes.load(), std::end(casos)[-1].execucoes) << "nothing ran on its own afterwards";
    ASSERT_TRUE(vendasDaTrilha->gravada && vendasDaTrilha->gravada->cliente);
    EXPECT_EQ(vendasDaTrilha->gravada->cliente->nomeCliente, QStringLiteral("João Pereira"));
}

// A page the print step opens by its route takes the keys while the step
// dialog stands aside; back from it, the dialog shows the failed step again
// and the user retries from there.
TEST_F(EditarClienteNFe, ThePrinterPageOpenedFromThePrintStepTakesTheKeys) {
    ASSERT_TRUE(mostrar());
    int impressoes = 0;
    auto passo = std::make_shared<StepImpressora>([&impressoes] {
        if (++impressoes == 1) throw AppException(QString::fromUtf8("Impressora não configurada."));
    });
    bool fim = false;
    QString digitado;
    noDialogoDePassos(fim, [&](Guardado<StepperLoadingDialog> dialogo) {
        Guardado<QPushButton> config = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            config = dialogo->findChild<QPushButton *>(QStringLiteral("btn config impressora"));
            return dialogo->isVisible() && passo->statusError() && config && config->isVisible();
        }, 30000));
        pela_janela::clicar(config);
        Guardado<QWidget> pagina = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (pagina = paginaAberta<PaginaImpressora>()()) != nullptr; }, 10000));
        conferirPaginaAtiva(dialogo, pagina);
        pela_janela::digitar(pagina, QStringLiteral("Elgin"));
        digitado = static_cast<PaginaImpressora *>(pagina.data())->campo->text();
        pela_janela::tecla(pagina, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return nav->routes().size() == 1 && dialogo->isVisible(); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialogo; }, 5000)) << "the step dialog is back on top";
        EXPECT_TRUE(passo->statusError());
        EXPECT_EQ(impressoes, 1) << "nothing runs on its own";
        pela_janela::clicar(dialogo->retryButton());
        EXPECT_TRUE(QTest::qWaitFor([&] { return passo->statusSuccess(); }, 10000));
        EXPECT_EQ(impressoes, 2);
    });
    StepperLoadingDialog::show(&host, {passo});
    EXPECT_TRUE(fim);
    EXPECT_EQ(digitado, QStringLiteral("Elgin"));
}

}  // namespace

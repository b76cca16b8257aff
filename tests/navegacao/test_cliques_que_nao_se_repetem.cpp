// Fast hands that are not a repeated press: each leaves what the same clicks
// made slowly leave. And presses repeated where a press opens a page or a
// dialog: they leave what one press leaves.
#include "tests/navegacao/cliques_na_janela.h"

#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/utils/shared_utils.h"

#include <QLabel>
#include <QStyleHints>

namespace {

class CliquesQueNaoSeRepetem : public CliquesNaJanela {
protected:
    // The whole window on the screen: the counter's buttons at its bottom in it.
    void SetUp() override {
        CliquesNaJanela::SetUp();
        if (HasFatalFailure()) return;
        janela_->resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitFor([&] { return janela()->windowHandle()->height() == 720; }, espera(5000)));
    }
    // Clicks at each point in turn, `ms` between them, begun past the
    // double click's interval since the last click.
    static void cliquesEm(const QList<QPoint> &pontos, int ms) {
        QTest::qWait(intervaloDuplo() + 50);
        QStringList xdo;
        for (const QPoint &p : pontos) {
            if (!xdo.isEmpty()) xdo << QStringLiteral("sleep") << QString::number(ms / 1000.0, 'f', 3);
            xdo << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y()) << QStringLiteral("click") << QStringLiteral("1");
        }
        xdotoolSemParar(xdo);
    }
    static QPoint centro(QWidget *w) { return w->mapToGlobal(w->rect().center()); }
    // The widget of that name in `dentro` (the page on top if none) once a click reaches it.
    QWidget *alcancavel(const char *nome, QWidget *dentro = nullptr) {
        QWidget *w = nullptr;
        if (!QTest::qWaitFor([&] {
                QWidget *onde = dentro ? dentro : pagina();
                w = onde ? onde->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
                const bool quieto = dentro ? teclas_adiantadas::assentada() : pela_janela::emRepouso(0);
                return w && quieto && pela_janela::alcancavel(w, w->rect().center());
            }, espera(20000))) {
            ADD_FAILURE() << nome << (w ? " not reachable" : " not found") << " on " << nav().currentPath().toStdString();
            return nullptr;
        }
        return w;
    }
    // Each target clicked once, then double clicked at 1, 80 and 250 ms and
    // triple clicked at 80 ms: each leaves what the one click left.
    struct Caso {
        const char *caso;
        std::function<QWidget *()> chegar;
    };
    void comoUmClique(std::initializer_list<Caso> casos) {
        for (const auto &caso : casos) {
            SCOPED_TRACE(caso.caso);
            QWidget *w = caso.chegar();
            ASSERT_TRUE(w);
            int bipes = bipes_;
            const std::string umClique = clicadoNoFim(centro(w), 1, 0, bipes);
            for (const Mao &m : kMaos) {
                SCOPED_TRACE(std::to_string(m.n) + " presses " + std::to_string(m.ms) + " ms apart");
                w = caso.chegar();
                ASSERT_TRUE(w);
                bipes = bipes_;
                EXPECT_EQ(clicadoNoFim(centro(w), m.n, m.ms, bipes), umClique);
            }
        }
    }

    static double quantidade(const QPointer<PdvPage> &pdv) {
        double n = 0;
        for (const auto &i : pdv->controller().venda.value()->itensNaoCancelados()) n += i->qtd.value();
        return n;
    }
    // The counter with a "Cesta básica" more on the sale.
    QPointer<PdvPage> umItem() {
        const QPointer<PdvPage> pdv = balcaoPronto();
        if (!pdv) return nullptr;
        const double antes = quantidade(pdv);
        clicarTelha(pdv, QStringLiteral("Cesta básica"));
        if (!QTest::qWaitFor([&] { return pdv && quantidade(pdv) > antes && pela_janela::emRepouso(0); },
                             espera(10000)))
            return nullptr;
        return pdv;
    }
    // The payment page of a sale of one item, reached by a click on F9.
    bool noPagamento() {
        if (!umItem()) return false;
        QWidget *f9 = alcancavel("pdv pagamento button");
        if (!f9) return false;
        cliques(centro(f9), 1, 0);
        return finalizarPronto().has_value();
    }
    // While the dialog that a click on `abrir` brings up is at rest, `dentro`
    // runs in its loop; then the dialog is closed.
    void noDialogo(QWidget *abrir, const std::function<void(QDialog *)> &dentro) {
        bool feito = false;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible() || !teclas_adiantadas::assentada()) return;
            t.stop();
            dentro(d);
            if (auto *dd = qobject_cast<DefaultDialog *>(d)) dd->closeWith({});
            else d->reject();
            feito = true;
        });
        t.start();
        cliques(centro(abrir), 1, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return feito; }, espera(30000))) << "no dialog came";
    }
};

// Two different products clicked 100 ms apart (and 1 and 250): both on the sale.
TEST_F(CliquesQueNaoSeRepetem, TwoProductsClickedFastAreBothAdded) {
    for (const int ms : {600, 1, 100, 250}) {
        SCOPED_TRACE(std::to_string(ms) + " ms apart");
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const qsizetype antes = pdv->controller().venda.value()->itensNaoCancelados().size();
        QRect a, b;
        ProdutosGridView *va = telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &a);
        ProdutosGridView *vb = telhaDoProduto(pdv, QStringLiteral("Refrigerante cola 2L"), &b);
        ASSERT_TRUE(va && vb);
        const int bipes = bipes_;
        cliquesEm({va->viewport()->mapToGlobal(a.center()), vb->viewport()->mapToGlobal(b.center())}, ms);
        EXPECT_EQ(deixadoNoFim(bipes), "/dashboard/ > /pdv/ | opened  | dialog none | lines " + std::to_string(antes + 2) + " | sounds 0 | errors ");
    }
}

// Presses repeated on what opens a page or a dialog on a press.
TEST_F(CliquesQueNaoSeRepetem, RepeatedPressesLeaveWhatOnePressLeaves) {
    comoUmClique({
        {"a table's card", [this]() -> QWidget * {
             caixaAberto();
             if (!abrirMenu(QStringLiteral("/mesas_comandas/"))) return nullptr;
             return alcancavel("MesaComanda1");
         }},
        {"the customers' +", [this]() -> QWidget * {
             if (!abrirMenu(QStringLiteral("/cliente/"))) return nullptr;
             return alcancavel("FAB");
         }},
        {"the counter's F9", [this]() -> QWidget * {
             if (!umItem()) return nullptr;
             return alcancavel("pdv pagamento button");
         }},
    });
}

// More of what opens a page or a dialog on a press: the board's menu and
// the "+" of the settings' lists, each pressed twice or thrice.
TEST_F(CliquesQueNaoSeRepetem, BoardButtonsAndTheSettingsPlusesActAsOnePress) {
    const auto nosAjustes = [this](const char *entrada) {
        return [this, entrada]() -> QWidget * {
            if (!abrirMenu(QStringLiteral("/configuracoes/"))) return nullptr;
            // Found once the page is at rest and the entry stands where it
            // stood a turn of the loop before: a person clicks what is drawn,
            // and what was just built is drawn once it is laid out.
            QPointer<QWidget> e;
            QPoint antes(-1, -1);
            if (!QTest::qWaitFor([&] {
                    if (!pela_janela::emRepouso(0)) return false;
                    e = entradaDoMenu(pagina(), QString::fromUtf8(entrada));
                    if (!e || !pela_janela::alcancavel(e, e->rect().center())) return false;
                    return std::exchange(antes, centro(e)) == centro(e);
                }, espera(10000)))
                return nullptr;
            const QPoint onde = centro(e);
            cliques(onde, 1, 0);
            if (!QTest::qWaitFor([&] { return nav().routes().size() == 3 && pela_janela::emRepouso(0); }, espera(20000))) return nullptr;
            return alcancavel("FAB");
        };
    };
    comoUmClique({
        {"the board's menu", [this]() -> QWidget * {
             caixaAberto();
             if (!abrirMenu(QStringLiteral("/mesas_comandas/"))) return nullptr;
             return alcancavel("btn menu");
         }},
        {"the suppliers' +", nosAjustes("Fornecedores")},
        {"the units' +", nosAjustes("Unidades")},
        {"the groups' +", nosAjustes("Grupos e subgrupos")},
        {"the delivery fees' +", nosAjustes("Taxas de entrega")},
        {"the users' +", nosAjustes("Usuários")},
    });
}

// The settings' entries come once the loads that decide which show and their
// marks are in (they run on the worker threads and answer on the loop): as
// the page is put on top none is on screen and the page is still opening;
// then the entry clicked opens its page. Shown before their loads, the
// entries moved under the pointer as each load came, and a click on
// "Fornecedores" opened another entry's page.
TEST_F(CliquesQueNaoSeRepetem, TheSettingsEntriesComeOnceTheirLoadsAreIn) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    ASSERT_TRUE(pela_janela::emRepouso());
    ASSERT_TRUE(nav().push(QStringLiteral("/configuracoes/")));
    ASSERT_EQ(nav().currentPath(), QStringLiteral("/configuracoes/"));
    EXPECT_EQ(entradaDoMenu(pagina(), QStringLiteral("Fornecedores")), nullptr) << "entries shown before their loads";
    EXPECT_FALSE(teclas_adiantadas::ociosa()) << "the page's opening not counted";
    QPointer<QWidget> e;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        if (!pela_janela::emRepouso(0)) return false;
        e = entradaDoMenu(pagina(), QStringLiteral("Fornecedores"));
        return e && pela_janela::alcancavel(e, e->rect().center());
    }, espera(10000)));
    cliques(centro(e), 1, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return nav().routes().size() == 3 && pela_janela::emRepouso(0); }, espera(20000)));
    EXPECT_TRUE(nav().currentPath().contains(QLatin1String("fornecedor"))) << nav().currentPath().toStdString();
}

// Where the widgets of those names stand on screen in the first frame the
// page (as `pagina` answers it) paints with all of them shown.
class PrimeiroDesenho : public QObject {
public:
    PrimeiroDesenho(std::function<QWidget *()> pagina, QStringList nomes) : pagina_(std::move(pagina)), nomes_(std::move(nomes)) {
        qApp->installEventFilter(this);
    }
    ~PrimeiroDesenho() override { qApp->removeEventFilter(this); }
    QMap<QString, QRect> onde;
    static QMap<QString, QRect> agora(QWidget *pagina, const QStringList &nomes) {
        QMap<QString, QRect> m;
        for (const QString &n : nomes)
            if (QWidget *w = pagina ? pagina->findChild<QWidget *>(n) : nullptr; w && w->isVisible())
                m[n] = QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        return m;
    }
    QMap<QString, QRect> agora() const { return agora(pagina_(), nomes_); }
    static std::string texto(const QMap<QString, QRect> &m) {
        QStringList l;
        for (auto it = m.begin(); it != m.end(); ++it)
            l << QStringLiteral("%1 %2,%3 %4x%5").arg(it.key()).arg(it->x()).arg(it->y()).arg(it->width()).arg(it->height());
        return l.join(QStringLiteral("; ")).toStdString();
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::Paint || !onde.isEmpty()) return false;
        QWidget *p = pagina_();
        auto *w = qobject_cast<QWidget *>(o);
        if (!p || !w || !(p == w || p->isAncestorOf(w))) return false;
        if (auto m = agora(p, nomes_); m.size() == nomes_.size()) onde = m;
        return false;
    }

private:
    std::function<QWidget *()> pagina_;
    QStringList nomes_;
};

// The dashboard a login opens and the tables' board its tile opens are drawn
// first where they stay, and a click on what the first frame showed acts on
// it. Drawn before their layouts had run, the dashboard's tiles stood a row
// higher for a few milliseconds, where the cloud's status card then came
// (a click on Clientes acted on that card), and the board's cards stood
// where its app bar then came, over its search band.
TEST_F(CliquesQueNaoSeRepetem, TheDashboardAndTheBoardAreFirstDrawnWhereTheyStay) {
    caixaAberto();
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    QWidget *operador = alcancavel("btnOperador");
    ASSERT_TRUE(operador);
    cliques(centro(operador), 1, 0);
    QWidget *senha = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        senha = visivel(pagina(), QStringLiteral("senha"));
        if (senha && senha->findChild<QLineEdit *>()) senha = senha->findChild<QLineEdit *>();
        return senha && pela_janela::emRepouso(0) && pela_janela::alcancavel(senha, senha->rect().center());
    }, espera(20000)));
    cliques(centro(senha), 1, 0);
    ASSERT_TRUE(pela_janela::emRepouso());
    const QStringList noPainel{QStringLiteral("BtnClientesCard"), QStringLiteral("BtnConfigCard"), QStringLiteral("TotalVendasHojeCard"),
                               QStringLiteral("TotalAReceberCard"), QStringLiteral("StatusSincronizacaoCloudCard")};
    {
        const PrimeiroDesenho painel([this]() -> QWidget * { return nav().currentPath() == QLatin1String("/dashboard/") ? pagina() : nullptr; },
                                     noPainel);
        digitar(QStringLiteral("1 2 3 4 Return"), 60);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !painel.onde.isEmpty() && pela_janela::emRepouso(0); }, espera(20000)));
        EXPECT_EQ(PrimeiroDesenho::texto(painel.agora()), PrimeiroDesenho::texto(painel.onde));
        const int bipes = bipes_;
        cliques(painel.onde.value(QStringLiteral("BtnClientesCard")).center(), 1, 0);
        EXPECT_EQ(deixadoNoFim(bipes), "/dashboard/ > /cliente/ | opened  | dialog none | sounds 0 | errors ");
    }
    ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
    QWidget *tile = alcancavel("BtnMesasComandasCard");
    ASSERT_TRUE(tile);
    const QStringList noQuadro{QStringLiteral("MesaComanda1"), QStringLiteral("MesaComanda2")};
    const PrimeiroDesenho quadro([this]() -> QWidget * { return nav().currentPath() == QLatin1String("/mesas_comandas/") ? pagina() : nullptr; },
                                 noQuadro);
    cliques(centro(tile), 1, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !quadro.onde.isEmpty() && pela_janela::emRepouso(0); }, espera(20000)));
    EXPECT_EQ(PrimeiroDesenho::texto(quadro.agora()), PrimeiroDesenho::texto(quadro.onde));
    // Near the top of table 1's card, as a hand may aim.
    const QRect mesa = quadro.onde.value(QStringLiteral("MesaComanda1"));
    const int bipes = bipes_;
    cliques(QPoint(mesa.center().x(), mesa.top() + mesa.height() / 4), 1, 0);
    EXPECT_EQ(deixadoNoFim(bipes), "/dashboard/ > /mesas_comandas/ > /pdv/ | opened  | dialog none | lines 0 | sounds 0 | errors ");
}

// The shop serving by tabs: an open tab's card on the board.
class CliquesNasComandas : public CliquesQueNaoSeRepetem {
protected:
    void semearMais() override { TecladoComComandas::semearMais(); }
};

// Tab 12 opened by its number typed on the board, a product added and
// saved; then its card, which opens its counter on a press, pressed twice or
// thrice: the later presses add nothing to it.
TEST_F(CliquesNasComandas, AnOpenTabsCardActsAsOnePress) {
    comoUmClique({{"tab 12's card", [this]() -> QWidget * {
        caixaAberto();
        if (!abrirMenu(QStringLiteral("/mesas_comandas/"))) return nullptr;
        if (!QTest::qWaitFor([&] { return noQuadro() && pela_janela::emRepouso(0); }, espera(20000))) return nullptr;
        if (!pagina()->findChild<QWidget *>(QStringLiteral("MesaComanda12"))) {
            janela_->activateWindow();
            if (x11::focusedWindowOnceItIs(janela()->winId()) != janela()->winId()) return nullptr;
            digitar(QStringLiteral("1 2 Return"), 60);
            QPointer<PdvPage> pdv;
            if (!QTest::qWaitFor([&] { return (pdv = balcao()) && telhaDoProduto(pdv, QStringLiteral("Cesta básica")) && pela_janela::emRepouso(0); }, espera(20000)))
                return nullptr;
            clicarTelha(pdv, QStringLiteral("Cesta básica"));
            if (!QTest::qWaitFor([&] { return pdv && quantidade(pdv) > 0 && pela_janela::emRepouso(0); }, espera(10000))) return nullptr;
            QWidget *salvar = alcancavel("pdv salvar button");
            if (!salvar) return nullptr;
            cliques(centro(salvar), 1, 0);
            if (!QTest::qWaitFor([&] { return noQuadro() && pela_janela::emRepouso(0); }, espera(20000))) return nullptr;
        }
        return alcancavel("MesaComanda12");
    }}});
}

// The Produtos tile clicked, Esc, then the Clientes tile, as fast as a hand
// goes and slower: made slowly they open Clientes; made while the list was
// coming, the second click may be refused with the sound (it was made while
// the page changed), but it never acts on the list nor is lost in silence.
TEST_F(CliquesQueNaoSeRepetem, AClickEscAndAClickAsThePageChangesActOnWhatStoodUnderThem) {
    caixaAberto();
    for (const int ms : {600, 0, 30, 100, 250}) {
        SCOPED_TRACE(std::to_string(ms) + " ms between them");
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        QWidget *produtos = alcancavel("BtnProdutosCard");
        QWidget *clientes = alcancavel("BtnClientesCard");
        ASSERT_TRUE(produtos && clientes);
        const QPoint a = centro(produtos), b = centro(clientes);
        const int bipes = bipes_;
        QTest::qWait(intervaloDuplo() + 50);
        const QString pausa = QString::number(ms / 1000.0, 'f', 3);
        xdotoolSemParar({QStringLiteral("mousemove"), QString::number(a.x()), QString::number(a.y()), QStringLiteral("click"), QStringLiteral("1"),
                         QStringLiteral("sleep"), pausa, QStringLiteral("key"), QStringLiteral("Escape"), QStringLiteral("sleep"), pausa,
                         QStringLiteral("mousemove"), QString::number(b.x()), QString::number(b.y()), QStringLiteral("click"), QStringLiteral("1")});
        const std::string deixado = deixadoNoFim(bipes);
        if (ms == 600) {
            EXPECT_EQ(deixado, "/dashboard/ > /cliente/ | opened  | dialog none | sounds 0 | errors ");
            continue;
        }
        EXPECT_TRUE(deixado == "/dashboard/ > /cliente/ | opened  | dialog none | sounds 0 | errors " ||
                    deixado == "/dashboard/ | opened  | dialog none | sounds 1 | errors ")
            << deixado;
    }
}

// A table's Salvar clicked once, twice or thrice at 1 ms (the later presses
// fall on the board the first brought back), then the table opened again by
// its card and a product's tile clicked: the tile adds the product each
// time, as it does after the one click, and nothing is refused.
TEST_F(CliquesQueNaoSeRepetem, ClicksAfterRepeatedPressesOnATablesSalvarAct) {
    caixaAberto();
    // The table's counter from its card on the board, ready.
    const auto mesa = [this]() -> QPointer<PdvPage> {
        if (!abrirMenu(QStringLiteral("/mesas_comandas/"))) return nullptr;
        QWidget *card = alcancavel("MesaComanda1");
        if (!card) return nullptr;
        cliques(centro(card), 1, 0);
        QPointer<PdvPage> pdv;
        if (!QTest::qWaitFor([&] { return (pdv = balcao()) && telhaDoProduto(pdv, QStringLiteral("Cesta básica")) && pela_janela::emRepouso(0); }, espera(20000)))
            return nullptr;
        return pdv;
    };
    // The product's tile clicked: what the sale holds then.
    const auto telha = [this](const QPointer<PdvPage> &pdv) {
        QRect r;
        ProdutosGridView *v = telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &r);
        if (!v) return -1.0;
        cliques(v->viewport()->mapToGlobal(r.center()), 1, 0);
        EXPECT_TRUE(pela_janela::emRepouso());
        return pdv ? quantidade(pdv) : -1.0;
    };
    for (const int n : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(n) + " presses on Salvar");
        QPointer<PdvPage> pdv = mesa();
        ASSERT_TRUE(pdv);
        double antes = quantidade(pdv);
        ASSERT_EQ(telha(pdv), antes + 1);
        QWidget *salvar = alcancavel("pdv salvar button");
        ASSERT_TRUE(salvar);
        const int bipes = bipes_;
        cliques(centro(salvar), n, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return noQuadro() && pela_janela::emRepouso(0); }, espera(20000))) << nav().currentPath().toStdString();
        pdv = mesa();
        ASSERT_TRUE(pdv);
        antes = quantidade(pdv);
        EXPECT_EQ(telha(pdv), antes + 1) << estado(pdv);
        EXPECT_EQ(bipes_ - bipes, 0);
    }
}

// The till closed: the Caixa tile asks for its opening, confirmed empty,
// its progress closed; then, once all is at rest, a product and F9 clicked:
// the guard of the tile has opened again, F9 opens the payment.
TEST_F(CliquesQueNaoSeRepetem, TheCountersButtonsActRightAfterTheTillsOpening) {
    auto caixa = modular::Modular::get<IFechamentoCaixaService>();
    {
        const bool emRepouso = true;
        if (caixa->temCaixaAberto(kDispositivo)) caixa->fecharCaixa(kDispositivo);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
        QWidget *tile = alcancavel("BtnCaixaCard");
        ASSERT_TRUE(tile);
        EXPECT_FALSE(performActionPending()) << "the guard closed before the tile";
        const int bipes = bipes_;
        bool fechado = false;
        pela_janela::quando([&]() -> QWidget * {
            // On screen with the keyboard: the counter opened it by itself, and
            // a key made before it was up is refused.
            QWidget *d = pela_janela::aberta("abertura caixa dialog");
            return d && d->isActiveWindow() && d->windowHandle() && d->windowHandle()->isExposed() && teclas_adiantadas::assentada() ? d : nullptr;
        }, [&](QWidget *) { digitarDepois(QStringLiteral("Return"), 0); }, 30000);
        pela_janela::quando([&]() -> QWidget * {
            auto *s = qobject_cast<StepperLoadingDialog *>(pela_janela::aberta("StepperLoadingDialog"));
            return s && s->controller()->operacaoFinalizada.value() ? s : nullptr;
        }, [&](QWidget *w) {
            pela_janela::clicar(static_cast<StepperLoadingDialog *>(w)->closeButton());
            fechado = true;
        }, 40000);
        cliques(centro(tile), 1, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return fechado && !QApplication::activeModalWidget(); }, espera(60000)));
        QPointer<PdvPage> pdv;
        QRect r;
        ProdutosGridView *v = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            pdv = balcao();
            return pdv && pdv->isVisible() && (v = telhaDoProduto(pdv, QStringLiteral("Cesta básica"), &r)) && (!emRepouso || pela_janela::emRepouso(0));
        }, espera(20000)));
        if (emRepouso) QTest::qWait(1000);
        QWidget *f9 = pdv->findChild<QWidget *>(QStringLiteral("pdv pagamento button"));
        ASSERT_TRUE(f9 && pela_janela::alcancavel(f9, f9->rect().center()));
        QStringList xdo{QStringLiteral("mousemove"), QString::number(v->viewport()->mapToGlobal(r.center()).x()),
                        QString::number(v->viewport()->mapToGlobal(r.center()).y()), QStringLiteral("click"), QStringLiteral("1"),
                        QStringLiteral("sleep"), QStringLiteral("0.6"), QStringLiteral("mousemove"), QString::number(centro(f9).x()),
                        QString::number(centro(f9).y()), QStringLiteral("click"), QStringLiteral("1")};
        xdotoolSemParar(xdo);
        EXPECT_TRUE(finalizarPronto()) << estado(pdv) << " | sounds " << bipes_ - bipes << " | guard " << (performActionPending() ? "closed" : "open")
                                       << " | waiting " << teclas_adiantadas::esperando();
        EXPECT_EQ(fechaErros_->tomar().join(QStringLiteral(" / ")).toStdString(), "");
    }
}

// A tile whose page has a long load (the products' list, the reports),
// the page left by Esc once it is up, then another tile clicked at once
// and once all is at rest: it opens its page.
TEST_F(CliquesQueNaoSeRepetem, ATileActsAfterAPageWithALongLoad) {
    caixaAberto();
    for (const char *lento : {"BtnProdutosCard", "BtnRelatoriosCard"})
        for (const bool emRepouso : {true, false}) {
            SCOPED_TRACE(std::string(lento) + (emRepouso ? ", once at rest" : ", at once"));
            ASSERT_TRUE(abrirMenu(QStringLiteral("/dashboard/")));
            QWidget *t = alcancavel(lento);
            ASSERT_TRUE(t);
            cliques(centro(t), 1, 0);
            ASSERT_TRUE(QTest::qWaitFor([&] { return nav().routes().size() == 2 && pela_janela::emRepouso(0); }, espera(20000)));
            const int bipes = bipes_;
            x11::key(QStringLiteral("Escape"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return naRota(QStringLiteral("/dashboard/"))() && (!emRepouso || pela_janela::emRepouso(0)); },
                                        espera(20000)));
            QWidget *clientes = pagina()->findChild<QWidget *>(QStringLiteral("BtnClientesCard"));
            ASSERT_TRUE(clientes);
            xdotoolSemParar({QStringLiteral("mousemove"), QString::number(centro(clientes).x()), QString::number(centro(clientes).y()),
                             QStringLiteral("click"), QStringLiteral("1")});
            EXPECT_EQ(deixadoNoFim(bipes), "/dashboard/ > /cliente/ | opened  | dialog none | sounds 0 | errors ");
        }
}

}  // namespace

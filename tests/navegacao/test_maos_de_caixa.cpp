// Hands at the counter that no other case makes: a press held on a tile
// while the scanner reads, and two quick presses on the payment page's
// buttons against the same two presses made slowly.
#include "tests/navegacao/teclado_na_janela.h"

#include <QListView>
#include <QScrollBar>
#include <QStyleHints>

namespace {

class MaosDeCaixa : public TecladoNaJanela {
protected:
    // Where the tile of that product stands on screen.
    std::optional<QPoint> telha(const QPointer<PdvPage> &pdv, const QString &descricao) {
        QRect r;
        ProdutosGridView *v = nullptr;
        if (!QTest::qWaitFor([&] { return pdv && (v = telhaDoProduto(pdv, descricao, &r)) && pela_janela::emRepouso(0); }, espera(20000)))
            return std::nullopt;
        return v->viewport()->mapToGlobal(r.center());
    }
    // The lines of the sale in progress, by product, in the order added.
    static QString linhas(const QPointer<PdvPage> &pdv) {
        QStringList l;
        if (pdv)
            for (const auto &i : pdv->controller().venda.value()->itensNaoCancelados()) l << i->idProduto;
        return l.join(u',');
    }
    QStringList abertos_;
    // The payment page of a sale of one "Cesta básica", ready, and where its button of that name stands.
    std::optional<QPoint> noPagamento(const char *botao) {
        const QPointer<PdvPage> pdv = balcaoPronto();
        if (!pdv) return std::nullopt;
        clicarTelha(pdv, QStringLiteral("Cesta básica"));
        if (!QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1 && pela_janela::emRepouso(0); }, espera(10000)))
            return std::nullopt;
        pela_janela::tecla(janela(), Qt::Key_F9);
        if (!finalizarPronto()) return std::nullopt;
        QWidget *w = nullptr;
        if (!QTest::qWaitFor([&] {
                w = pagina() ? pagina()->findChild<QWidget *>(QLatin1String(botao)) : nullptr;
                return w && pela_janela::emRepouso(0) && pela_janela::alcancavel(w, w->rect().center());
            }, espera(20000)))
            return std::nullopt;
        return w->mapToGlobal(w->rect().center());
    }
    void comoLentos(int lentos, std::initializer_list<const char *> botoes);
    // The payment page's forms shown.
    int formas() {
        int n = 0;
        if (QWidget *pg = pagina(); pg && pg->objectName() == QLatin1String("pdv pagamento page"))
            for (QWidget *w : pg->findChildren<QWidget *>())
                if (w->objectName().startsWith(QLatin1String("forma ")) && w->isVisible()) ++n;
        return n;
    }
};

// The pointer's button held down on the "Cesta básica" tile while a barcode
// is scanned, then let go: the scanned product and the tile's are both on
// the sale, as when the tile is clicked before the scan.
TEST_F(MaosDeCaixa, APressHeldOnATileWhileABarcodeIsScannedAddsTheTile) {
    const QStringList codigo = QStringLiteral("7 8 9 1 0 0 0 1 0 0 1 0 3 Return").split(u' ');
    const struct {
        const char *caso;
        bool segurando;
        const char *solta;  // where the press is let go: the tile of that product
        const char *linhas;
    } casos[] = {{"clicked, then scanned", false, nullptr, "cesta,refri"},
                 {"held while scanned", true, "Cesta básica", "refri,cesta"},
                 // Let go on another tile: no tap, as when dragged slowly.
                 {"dragged to another tile while scanned", true, "Refrigerante cola 2L", "refri"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QPointer<PdvPage> pdv = balcaoPronto();
        ASSERT_TRUE(pdv);
        const auto p = telha(pdv, QStringLiteral("Cesta básica"));
        ASSERT_TRUE(p);
        const auto solta = c.solta ? telha(pdv, QString::fromUtf8(c.solta)) : p;
        ASSERT_TRUE(solta);
        const Marca m = marca();
        const int bipes = bipes_;
        const QStringList ir{QStringLiteral("mousemove"), QString::number(p->x()), QString::number(p->y())};
        const QStringList teclas = QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("0")} + codigo;
        if (c.segurando)
            xdotoolSemParar(ir + QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2")} + teclas +
                            QStringList{QStringLiteral("sleep"), QStringLiteral("0.8"), QStringLiteral("mousemove"), QString::number(solta->x()),
                                        QString::number(solta->y()), QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("mouseup"), QStringLiteral("1")});
        else
            xdotoolSemParar(ir + QStringList{QStringLiteral("click"), QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.8")} + teclas);
        const std::string visto = deixado(pdv, m, bipes, [&] { return QStringLiteral("lines ") + linhas(pdv); });
        EXPECT_EQ(visto.substr(0, visto.find(" | sounds ")), "\nlines " + std::string(c.linhas) + "\n/pdv/ | dialog none | search \"\" | lines " +
                                                              std::to_string(QString::fromLatin1(c.linhas).split(u',').size()));
        EXPECT_NE(visto.find(" | sounds 0 | errors "), std::string::npos) << visto;
    }
}

// Two presses on each of those payment page's buttons leave what `lentos`
// presses made slowly (each past the double click's interval, on what is
// then on screen) leave: the sale stored or not, the forms and the dialogs
// opened. A dialog a press opens is answered (closed with nothing) once
// every press was made, so that a later press meets it on screen.
void MaosDeCaixa::comoLentos(int lentos, std::initializer_list<const char *> botoes) {
    const int lento = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 250;
    for (const char *botao : botoes) {
        SCOPED_TRACE(botao);
        std::string referencia;
        for (const int ms : {lento, 1, 80, 250}) {
            SCOPED_TRACE(std::to_string(ms) + " ms apart");
            const auto p = noPagamento(botao);
            ASSERT_TRUE(p);
            const Marca m = marca();
            const int bipes = bipes_;
            abertos_.clear();
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            // Slowly, each dialog is answered before the next press; quickly, once both are made.
            const int presses = ms == lento ? lentos : 2;
            auto feito = std::make_shared<int>(0);
            QTimer vigia;
            vigia.setInterval(20);
            QObject::connect(&vigia, &QTimer::timeout, [this, feito, presses, ms, lento] {
                auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!d || !d->isVisible() || !teclas_adiantadas::assentada() || (ms != lento && *feito < presses)) return;
                abertos_ << QString::fromLatin1(d->metaObject()->className());
                if (auto *dd = qobject_cast<DefaultDialog *>(d)) dd->closeWith({});
                else d->reject();
            });
            vigia.start();
            QStringList xdo{QStringLiteral("mousemove"), QString::number(p->x()), QString::number(p->y())};
            for (int i = 0; i < presses; ++i) {
                if (i > 0) xdo << QStringLiteral("sleep") << QString::number(ms / 1000.0, 'f', 3);
                xdo << QStringLiteral("click") << QStringLiteral("1");
            }
            QProcess x;
            QObject::connect(&x, &QProcess::finished, [feito, presses] { *feito = presses; });
            x.start(QStringLiteral("xdotool"), xdo);
            EXPECT_TRUE(QTest::qWaitFor([&] { return x.state() == QProcess::NotRunning; }, 60000));
            *feito = presses;
            EXPECT_TRUE(pela_janela::emRepouso());
            (void)pela_janela::emRepouso();
            QStringList rotas;
            for (const modular::Route &r : nav().routes()) rotas << r.name;
            const std::string visto = (vendasDepois(m).join(u'\n') + QStringLiteral("\n") + rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | forms ") +
                                       QString::number(formas()) + QStringLiteral(" | opened ") + abertos_.join(u',') + QStringLiteral(" | sounds ") +
                                       QString::number(bipes_ - bipes) + QStringLiteral(" | errors ") + fechaErros_->tomar().join(QStringLiteral(" / ")))
                                          .toStdString();
            if (ms == lento) referencia = visto;
            else EXPECT_EQ(visto, referencia);
        }
    }
}

// Finalizar pressed twice slowly finishes the sale and then presses on the
// counter that comes; pressed twice quickly, the same.
TEST_F(MaosDeCaixa, TwoQuickPressesOnFinalizarActAsTwoSlowOnes) { comoLentos(2, {"btnFinalizarVenda"}); }

// Dinheiro and Cartão open a dialog (the cash value, the card's kind) that
// the second press of a double click must not touch: two quick presses open
// it once and leave it up, as one press does.
TEST_F(MaosDeCaixa, TwoQuickPressesOnDinheiroOrCartaoOpenTheirDialogOnce) {
    comoLentos(1, {"Btn Dinheiro Pagamento", "Btn Cartao Pagamento"});
}

// A key held down while the X server repeats it leaves what one press of it
// leaves: a letter in the counter's search, Esc over the discount dialog and
// Esc as the Produtos list opens.
TEST_F(MaosDeCaixa, AKeyHeldDownActsAsOnePress) {
    const struct {
        const char *caso, *tecla;
        std::function<std::optional<QPoint>()> chegar;  // where the case starts; a point to click first, if any
        const char *antes = "";  // xdotool's keys before the key, if any
    } casos[] = {
        {"a letter in the search", "c", [this]() -> std::optional<QPoint> { return balcaoPronto() ? std::optional<QPoint>(QPoint()) : std::nullopt; }},
        // F6 opens the dialog; the key is made once it is up.
        {"Esc over the discount dialog", "Escape", [this]() -> std::optional<QPoint> {
             if (!noPagamento("btnFinalizarVenda")) return std::nullopt;
             return QPoint();
         }, "key F6 sleep 1.5"},
        {"Esc as the Produtos list opens", "Escape", [this]() -> std::optional<QPoint> {
             if (!abrirMenu(QStringLiteral("/dashboard/"))) return std::nullopt;
             QWidget *w = nullptr;
             if (!QTest::qWaitFor([&] { return pagina() && (w = pagina()->findChild<QWidget *>(QStringLiteral("BtnProdutosCard"))) && pela_janela::emRepouso(0) && pela_janela::alcancavel(w, w->rect().center()); }, espera(20000)))
                 return std::nullopt;
             return w->mapToGlobal(w->rect().center());
         }},
    };
    // The presses the program reads from the server, repeats among them.
    struct Contagem : QObject {
        int prensas = 0, repeticoes = 0;
        bool eventFilter(QObject *o, QEvent *e) override {
            if (e->type() == QEvent::KeyPress && o->isWindowType() && e->spontaneous()) {
                ++prensas;
                if (static_cast<QKeyEvent *>(e)->isAutoRepeat()) ++repeticoes;
            }
            return false;
        }
    } contagem;
    qApp->installEventFilter(&contagem);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        std::string visto[2];
        int repeticoes = 0;
        for (const bool segurada : {false, true}) {
            const auto p = c.chegar();
            ASSERT_TRUE(p);
            const int bipes = bipes_;
            contagem.prensas = contagem.repeticoes = 0;
            QStringList xdo;
            xdo << QString::fromLatin1(c.antes).split(u' ', Qt::SkipEmptyParts);
            if (!p->isNull()) xdo << QStringLiteral("mousemove") << QString::number(p->x()) << QString::number(p->y()) << QStringLiteral("click") << QStringLiteral("1");
            // Held 1.2 s: the server repeats it after its delay. The page and
            // the dialogs take a key's press, not its repeats: one press is
            // what a held key should leave.
            if (segurada) xdo << QStringLiteral("keydown") << QLatin1String(c.tecla) << QStringLiteral("sleep") << QStringLiteral("1.2") << QStringLiteral("keyup") << QLatin1String(c.tecla);
            else xdo << QStringLiteral("key") << QLatin1String(c.tecla);
            xdotoolSemParar(xdo);
            EXPECT_TRUE(pela_janela::emRepouso());
            (void)pela_janela::emRepouso();
            QStringList rotas;
            for (const modular::Route &r : nav().routes()) rotas << r.name;
            QWidget *m = QApplication::activeModalWidget();
            const QString busca = balcao() ? balcao()->controller().textoPesquisa.value() : QString();
            visto[segurada] = (rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | dialog ") + (m ? m->objectName() : QStringLiteral("none")) +
                               QStringLiteral(" | search \"") + busca + QStringLiteral("\" | sounds ") + QString::number(bipes_ - bipes) +
                               QStringLiteral(" | errors ") + fechaErros_->tomar().join(QStringLiteral(" / ")))
                                  .toStdString();
            std::fprintf(stderr, "HELD %s %s: %s (read %d presses, %d repeats)\n", c.caso, segurada ? "held" : "typed", visto[segurada].c_str(),
                         contagem.prensas, contagem.repeticoes);
            if (segurada) repeticoes = contagem.repeticoes;
            for (int i = 0; i < 5 && QApplication::activeModalWidget(); ++i) {
                QApplication::activeModalWidget()->close();
                QTest::qWait(50);
            }
        }
        EXPECT_EQ(visto[1], visto[0]);
        // The server did repeat it: the program read its repeats.
        EXPECT_GT(repeticoes, 0);
    }
}

class MaosComPrateleira : public MaosDeCaixa {
protected:
    void semearMais() override { inserirPrateleira(*db_); }
};

// The wheel turned over where the Produtos list will stand, right behind the
// tile's click (the list still opening), scrolls the list as the same steps
// turned once it is up: they wait for it, none is lost, none is refused.
TEST_F(MaosComPrateleira, TheWheelTurnedAsTheProdutosListOpensScrollsIt) {
    std::optional<QPoint> tile, lista;
    const auto chegar = [&]() -> bool {
        if (!abrirMenu(QStringLiteral("/dashboard/"))) return false;
        QWidget *w = nullptr;
        if (!QTest::qWaitFor([&] { return pagina() && (w = pagina()->findChild<QWidget *>(QStringLiteral("BtnProdutosCard"))) && pela_janela::emRepouso(0) && pela_janela::alcancavel(w, w->rect().center()); }, espera(20000)))
            return false;
        tile = w->mapToGlobal(w->rect().center());
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        return true;
    };
    const auto rolado = [&](QListView **v) {
        *v = nullptr;
        return QTest::qWaitFor([&] {
            *v = pagina() ? pagina()->findChild<QListView *>(QStringLiteral("list rows")) : nullptr;
            return *v && (*v)->isVisible() && (*v)->model()->rowCount() > 20 && pela_janela::emRepouso(0);
        }, espera(20000));
    };
    std::string visto[2];
    for (const bool depressa : {false, true}) {
        SCOPED_TRACE(depressa ? "right behind the click" : "once the list is up");
        ASSERT_TRUE(chegar());
        const int bipes = bipes_;
        QListView *v = nullptr;
        const auto roda = [&] {
            return QStringList{QStringLiteral("mousemove"), QString::number(lista ? lista->x() : 0), QString::number(lista ? lista->y() : 0), QStringLiteral("click"),
                               QStringLiteral("--repeat"), QStringLiteral("3"), QStringLiteral("--delay"), QStringLiteral("0"), QStringLiteral("5")};
        };
        const QStringList clique{QStringLiteral("mousemove"), QString::number(tile->x()), QString::number(tile->y()), QStringLiteral("click"), QStringLiteral("1")};
        if (!depressa) {
            xdotoolSemParar(clique);
            ASSERT_TRUE(rolado(&v));
            lista = v->viewport()->mapToGlobal(v->viewport()->rect().center());
            xdotoolSemParar(roda());
        } else {
            xdotoolSemParar(clique + roda());
        }
        EXPECT_TRUE(pela_janela::emRepouso());
        ASSERT_TRUE(rolado(&v));
        QStringList rotas;
        for (const modular::Route &r : nav().routes()) rotas << r.name;
        visto[depressa] = (rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | scrolled %1 | sounds %2").arg(v->verticalScrollBar()->value()).arg(bipes_ - bipes))
                              .toStdString();
    }
    // Slowly the steps scroll it: the case shows something.
    EXPECT_EQ(visto[0].find(" | scrolled 0 "), std::string::npos) << visto[0];
    EXPECT_EQ(visto[1], visto[0]);
}

}  // namespace

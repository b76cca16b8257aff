// Hands of the counter and of the back office made through the X server as
// one burst, against the same inputs made one by one on what each finds on
// screen: right and middle clicks where a left click acts, drags between
// tiles, clicks on a dialog's keypad and on the page beneath it, and the
// wheel turned over the settings as they open. The burst must leave what the
// slow hands left: the same pages, dialog, lines, sales and sounds.
#include "app/modules/configuracoes/configuracoes_page.h"
#include "tests/navegacao/teclado_na_janela.h"
#include "tests/support/barra_de_rolagem.h"

#include <QAbstractScrollArea>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStyleHints>

#include <cstdio>
#include <vector>

namespace {

class MaosDeBalcaoEEscritorio : public TecladoNaJanela {
protected:
    // One input of a hand: xdotool's action (a click, a press, a release,
    // wheel steps, keys), made with the pointer moved first to where `alvo`
    // finds its target at rest (no move when there is no `alvo`).
    struct Passo {
        std::function<std::optional<QPoint>()> alvo;
        QString acao;
    };
    static int intervaloDuplo() { return QGuiApplication::styleHints()->mouseDoubleClickInterval(); }

    // The widget of that name on the page on top (or in the dialog in front,
    // `noDialogo`), where it stands on screen once it is at rest and a click reaches it.
    std::function<std::optional<QPoint>()> em(const char *nome, bool noDialogo = false) {
        return [this, nome, noDialogo]() -> std::optional<QPoint> {
            QWidget *onde = noDialogo ? QApplication::activeModalWidget() : pagina();
            QWidget *w = onde ? onde->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
            if (!w || !pela_janela::alcancavel(w, w->rect().center())) return std::nullopt;
            return w->mapToGlobal(w->rect().center());
        };
    }
    // A product's tile on the counter.
    std::function<std::optional<QPoint>()> telha(const char *descricao) {
        return [this, descricao]() -> std::optional<QPoint> {
            QRect r;
            auto *pdv = balcao();
            ProdutosGridView *v = pdv ? telhaDoProduto(pdv, QString::fromUtf8(descricao), &r) : nullptr;
            if (!v) return std::nullopt;
            return v->viewport()->mapToGlobal(r.center());
        };
    }
    // A widget of the page on top beside the dialog in front (outside it): a
    // press there is one on the window beneath.
    std::function<std::optional<QPoint>()> aoLadoDoDialogo(const char *nome) {
        return [this, nome]() -> std::optional<QPoint> {
            QWidget *d = QApplication::activeModalWidget();
            QWidget *w = pagina() ? pagina()->findChild<QWidget *>(QLatin1String(nome)) : nullptr;
            if (!d || !w || !w->isVisible()) return std::nullopt;
            const QPoint p = w->mapToGlobal(w->rect().center());
            if (d->frameGeometry().contains(p)) return std::nullopt;
            return p;
        };
    }
    // The middle of the page on top, over its scroll area.
    std::function<std::optional<QPoint>()> meioDaPagina(const char *rota) {
        return [this, rota]() -> std::optional<QPoint> {
            QWidget *p = naRota(QString::fromLatin1(rota))();
            auto *area = p ? p->findChild<QAbstractScrollArea *>() : nullptr;
            if (!area || !area->isVisible()) return std::nullopt;
            return area->viewport()->mapToGlobal(area->viewport()->rect().center());
        };
    }

    // A point `f` of the way from where `de` finds its target to where
    // `para` finds its own: a step of the pointer on its way from one to the
    // other, as a hand drags it.
    static std::function<std::optional<QPoint>()> entre(std::function<std::optional<QPoint>()> de, std::function<std::optional<QPoint>()> para,
                                                        double f) {
        return [de = std::move(de), para = std::move(para), f]() -> std::optional<QPoint> {
            const std::optional<QPoint> a = de(), b = para();
            if (!a || !b) return std::nullopt;
            return *a + (*b - *a) * f;
        };
    }
    // A press on `de` dragged to `para` and let go there, the pointer moved
    // by steps on its way, as a hand moves it.
    static std::vector<Passo> arrastar(const std::function<std::optional<QPoint>()> &de, const std::function<std::optional<QPoint>()> &para) {
        std::vector<Passo> p{{de, QStringLiteral("mousedown 1")}};
        for (const double f : {0.25, 0.5, 0.75}) p.push_back({entre(de, para, f), QString()});
        p.push_back({para, QStringLiteral("mouseup 1")});
        return p;
    }

    // At rest for the hand's next input: all made so far has come, and
    // what it set off is done; with a dialog up (its handler waits in its
    // loop), what was handed on is on screen and nothing waits. Asked at
    // each tick of the hand's timer without turning the loop there: an
    // input handed on meanwhile may open a dialog, whose loop must run
    // where the timer's next tick still comes. A mark sent on one tick is
    // looked for on the next ones; once back, a round of the loop goes by
    // (the events read before it handed on) before the rest is read.
    struct Repouso {
        quint64 marca = 0;
        bool enviada = false, deVolta = false;
        QElapsedTimer desde;
    };
    static bool parado(Repouso &r) {
        if (!r.enviada || (!r.deVolta && r.desde.elapsed() > espera(5000))) {
            r = {os::marcarNoServidor(), true, false, {}};
            r.desde.start();
            return false;
        }
        if (!r.deVolta) {
            r.deVolta = os::marcaDeVolta(r.marca);
            return false;
        }
        r.enviada = false;
        if (!QApplication::activeModalWidget()) return teclas_adiantadas::ociosa();
        return teclas_adiantadas::esperando() == 0 && teclas_adiantadas::assentada();
    }

    // The lines of the sale in the counter (on top or beneath), by product.
    QString linhas() {
        QStringList l;
        if (auto *pdv = widget_->findChild<PdvPage *>())
            for (const auto &i : pdv->controller().venda.value()->itensNaoCancelados()) l << i->idProduto;
        return l.join(u',');
    }
    // Where the hand left the program: the pages, the dialog in front, the
    // counter's lines, the sales stored since `m`, what `mais` adds, the
    // sounds since `bipes` and the errors shown.
    std::string estadoDaMao(const Marca &m, int bipes, const std::function<QString()> &mais) {
        QStringList rotas;
        for (const modular::Route &r : nav().routes()) rotas << r.name;
        QWidget *d = QApplication::activeModalWidget();
        QWidget *menu = QApplication::activePopupWidget();
        return (rotas.join(QStringLiteral(" > ")) + QStringLiteral(" | dialog ") +
                (d ? d->objectName() + u'/' + QString::fromLatin1(d->metaObject()->className()) : QStringLiteral("none")) +
                (menu ? QStringLiteral(" | menu ") + QString::fromLatin1(menu->metaObject()->className()) : QString()) +
                QStringLiteral(" | lines ") + linhas() + (mais ? QStringLiteral(" | ") + mais() : QString()) + QStringLiteral(" | sales ") +
                vendasDepois(m).join(QStringLiteral(" ; ")) + QStringLiteral(" | sounds ") + QString::number(bipes_ - bipes) +
                QStringLiteral(" | errors ") + fechaErros_->tomar().join(QStringLiteral(" / ")))
            .toStdString();
    }

    // The hand made from `inicio`: slowly (`folga` < 0), each input once the
    // one before is at rest and past the double click's interval, on the
    // target then found (noted in `pontos`); else as one burst at those
    // points, `folga` ms between inputs. Run from the loop's timer, so that
    // it goes on inside a dialog's own loop; what it left is read at rest,
    // then the dialogs still up are closed.
    std::string feita(const std::function<bool()> &inicio, const std::vector<Passo> &passos, std::vector<std::optional<QPoint>> &pontos,
                      int folga, const std::function<QString()> &mais) {
        EXPECT_TRUE(inicio()) << "the hand's start not reached";
        if (::testing::Test::HasFailure() && !pela_janela::emRepouso()) return "not at rest at the start";
        const Marca m = marca();
        const int bipes = bipes_;
        const bool lento = folga < 0;
        pontos.resize(passos.size());
        size_t i = 0;
        bool fim = false, fechado = false;
        std::string visto;
        QProcess xdo;
        QElapsedTimer desde, procurando;
        desde.start();
        procurando.start();
        QObject::connect(&xdo, &QProcess::finished, [&] { desde.restart(); });
        // A dialog up waits on the hand's next input, not on the test.
        auto passo = passos_pendentes::segurar();
        Repouso repouso;
        QTimer t;
        t.setInterval(20);
        QObject::connect(&t, &QTimer::timeout, [&] {
            if (fechado || xdo.state() != QProcess::NotRunning) return;
            if (fim) {
                // Each dialog left up closed in turn, its loop then returning.
                if (QWidget *p = QApplication::activePopupWidget()) p->close();
                else if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    if (auto *dd = qobject_cast<DefaultDialog *>(d)) dd->closeWith({});
                    else d->reject();
                } else fechado = true;
                return;
            }
            if (!parado(repouso)) return;
            if (lento && i < passos.size()) {
                if (desde.elapsed() < intervaloDuplo() + 80) return;
                QStringList cmd;
                if (passos[i].alvo) {
                    pontos[i] = passos[i].alvo();
                    if (!pontos[i]) {
                        if (procurando.elapsed() < espera(15000)) return;
                        QWidget *d = QApplication::activeModalWidget();
                        ADD_FAILURE() << "input " << i << " in " << (d ? d->objectName().toStdString() : std::string("no dialog")) << " (" << passos[i].acao.toStdString() << ") found no target on " << nav().currentPath().toStdString();
                        fim = true;
                        return;
                    }
                    cmd << QStringLiteral("mousemove") << QString::number(pontos[i]->x()) << QString::number(pontos[i]->y());
                }
                cmd << passos[i].acao.split(u' ', Qt::SkipEmptyParts);
                ++i;
                procurando.restart();
                xdo.start(QStringLiteral("xdotool"), cmd);
                return;
            }
            if (!lento && i == 0) {
                QStringList cmd;
                for (size_t k = 0; k < passos.size(); ++k) {
                    if (k > 0 && folga > 0) cmd << QStringLiteral("sleep") << QString::number(folga / 1000.0, 'f', 3);
                    if (passos[k].alvo) {
                        if (!pontos[k]) {
                            ADD_FAILURE() << "input " << k << " had no target slowly";
                            fim = true;
                            return;
                        }
                        cmd << QStringLiteral("mousemove") << QString::number(pontos[k]->x()) << QString::number(pontos[k]->y());
                    }
                    cmd << passos[k].acao.split(u' ', Qt::SkipEmptyParts);
                }
                i = passos.size();
                xdo.start(QStringLiteral("xdotool"), cmd);
                return;
            }
            // Everything made has come and what it set off is done.
            visto = estadoDaMao(m, bipes, mais);
            fim = true;
        });
        t.start();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fechado; }, espera(120000))) << "the hand never came to rest: step " << i << ", waiting "
                                                                              << teclas_adiantadas::esperando() << " on " << nav().currentPath().toStdString();
        t.stop();
        passo->reset();
        if (xdo.state() != QProcess::NotRunning) {
            xdo.kill();
            xdo.waitForFinished();
        }
        return visto;
    }

    // Each hand made slowly, then as a burst with nothing and with 40 ms
    // between its inputs: the bursts leave what the slow hand left, and the
    // slow hand leaves `esperado` (its start, what only a working case shows).
    struct Mao {
        const char *caso;
        std::function<bool()> inicio;
        std::vector<Passo> passos;
        const char *esperado;
        std::function<QString()> mais = {};
        // A press of the burst made on the page before the dialog the key
        // ahead of it opens covered it: refused with the sound, where made
        // slowly on the dialog's window beneath it did nothing.
        bool somDoCoberto = false;
        // What the slow hand must not leave (the case would show nothing).
        const char *nunca = nullptr;
    };
    static std::string semSons(const std::string &s) {
        const auto i = s.find(" | sounds ");
        return i == std::string::npos ? s : s.substr(0, i) + s.substr(s.find(" | errors ", i));
    }
    void comoLentas(std::initializer_list<Mao> maos) {
        for (const Mao &mao : maos) {
            SCOPED_TRACE(mao.caso);
            std::vector<std::optional<QPoint>> pontos;
            const std::string lento = feita(mao.inicio, mao.passos, pontos, -1, mao.mais);
            std::fprintf(stderr, "HAND %s slowly: %s\n", mao.caso, lento.c_str());
            EXPECT_EQ(lento.substr(0, std::string(mao.esperado).size()), mao.esperado);
            if (mao.nunca) EXPECT_EQ(lento.find(mao.nunca), std::string::npos) << lento;
            for (const int folga : {0, 40}) {
                SCOPED_TRACE(std::to_string(folga) + " ms between inputs");
                QTest::qWait(intervaloDuplo() + 50);
                const std::string depressa = feita(mao.inicio, mao.passos, pontos, folga, mao.mais);
                std::fprintf(stderr, "HAND %s at %d ms: %s\n", mao.caso, folga, depressa.c_str());
                if (!mao.somDoCoberto) EXPECT_EQ(depressa, lento);
                else {
                    EXPECT_EQ(semSons(depressa), semSons(lento));
                    EXPECT_TRUE(depressa.find(" | sounds 0 |") != std::string::npos || depressa.find(" | sounds 1 |") != std::string::npos) << depressa;
                }
            }
        }
    }

    // The counter ready, a sale of one "Cesta básica" on its payment page.
    bool noPagamento() {
        const QPointer<PdvPage> pdv = balcaoPronto();
        if (!pdv) return false;
        clicarTelha(pdv, QStringLiteral("Cesta básica"));
        if (!QTest::qWaitFor([&] { return pdv && pdv->controller().venda.value()->itensNaoCancelados().size() == 1 && pela_janela::emRepouso(0); },
                             espera(10000)))
            return false;
        pela_janela::tecla(janela(), Qt::Key_F9);
        return finalizarPronto().has_value();
    }
    bool noQuadro() {
        if (!abrirMenu(QStringLiteral("/dashboard/"))) return false;
        janela_->activateWindow();
        return x11::focusedWindowOnceItIs(janela()->winId()) == janela()->winId() && pela_janela::emRepouso();
    }
    bool noBalcao() { return balcaoPronto() && pela_janela::emRepouso(); }
    // That page pushed from the dashboard, at rest with the keyboard in the window.
    std::function<bool()> naPagina(const char *rota) {
        return [this, rota] { return noQuadro() && abrirMenu(QString::fromLatin1(rota)) && pela_janela::emRepouso(); };
    }

    // Each key of `teclas` an input of its own.
    static std::vector<Passo> teclas(const char *teclas) {
        std::vector<Passo> v;
        for (const QString &t : QString::fromLatin1(teclas).split(u' ', Qt::SkipEmptyParts)) v.push_back({{}, QStringLiteral("key ") + t});
        return v;
    }
    static std::vector<Passo> juntos(std::initializer_list<std::vector<Passo>> partes) {
        std::vector<Passo> v;
        for (const auto &p : partes) v.insert(v.end(), p.begin(), p.end());
        return v;
    }
    // The rows of that name on the page on top (none for ""), each by the
    // texts it shows, the fields with text (of the dialog in front, else of
    // the page) and the widget with the focus.
    std::function<QString()> linhasEFields(const char *linha) {
        return [this, linha] {
            QStringList l;
            if (QWidget *p = *linha ? pagina() : nullptr)
                for (QWidget *w : p->findChildren<QWidget *>(QLatin1String(linha)))
                    if (w->isVisible()) {
                        QStringList t;
                        for (QLabel *r : w->findChildren<QLabel *>())
                            if (r->isVisible() && !r->text().isEmpty()) t << r->text();
                        l << t.join(u'/');
                    }
            QStringList campos;
            QWidget *m = QApplication::activeModalWidget();
            if (QWidget *p = m ? m : pagina())
                for (QLineEdit *e : p->findChildren<QLineEdit *>())
                    if (e->isVisible() && !e->text().isEmpty()) campos << e->objectName() + u'=' + e->text();
            QWidget *f = QApplication::focusWidget();
            return (*linha ? QStringLiteral("rows ") + l.join(QStringLiteral(" ; ")) + QStringLiteral(" | ") : QString()) + QStringLiteral("fields ") + campos.join(u',') +
                   QStringLiteral(" | focus ") + (f ? f->objectName() : QStringLiteral("none"));
        };
    }
};

// The right and the middle button where the left one acts (a tile of the
// counter, a tile of the board, a button of the payment page) act as slowly:
// only the left presses add, open or pay.
TEST_F(MaosDeBalcaoEEscritorio, RightAndMiddleClicksWhereALeftClickActsDoAsSlowly) {
    comoLentas({
        {"on the counter's tiles", [this] { return noBalcao(); },
         {{telha("Cesta básica"), QStringLiteral("click 3")},
          {telha("Cesta básica"), QStringLiteral("click 2")},
          {telha("Refrigerante cola 2L"), QStringLiteral("click 1")},
          {telha("Cesta básica"), QStringLiteral("click 3")},
          {telha("Cesta básica"), QStringLiteral("click 2")}},
         "/dashboard/ > /pdv/ | dialog none | lines refri | sales  |"},
        {"on the board's tiles", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 3")},
          {em("BtnClientesCard"), QStringLiteral("click 2")},
          {em("BtnEstoqueCard"), QStringLiteral("click 1")}},
         "/dashboard/ > /estoque/ | dialog none"},
        {"behind a left click that opens a page", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 1")},
          {em("FAB"), QStringLiteral("click 3")},
          {em("FAB"), QStringLiteral("click 2")}},
         "/dashboard/ > /produto/ | dialog none"},
        {"on the payment page's Dinheiro", [this] { return noPagamento(); },
         {{em("Btn Dinheiro Pagamento"), QStringLiteral("click 3")},
          {em("Btn Dinheiro Pagamento"), QStringLiteral("click 2")},
          {em("btnFinalizarVenda"), QStringLiteral("click 3")}},
         "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta | sales  |"},
    });
}

// A press on one tile dragged to another and let go there opens neither,
// made slowly or right behind the inputs before it; the left click after it
// acts. The window manager's grab holds each press of a burst until it lets
// it through, and the X server then gives the pointer's events held meanwhile
// where the pointer is by then: the burst ends away from the tile its drag
// began on, or the drag would be read as a click there.
TEST_F(MaosDeBalcaoEEscritorio, APressDraggedFromOneTileToAnotherActsAsSlowly) {
    const auto junto = [](std::vector<std::vector<Passo>> partes) {
        std::vector<Passo> r;
        for (auto &p : partes) r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    comoLentas({
        {"between the board's tiles", [this] { return noQuadro(); },
         junto({arrastar(em("BtnProdutosCard"), em("BtnClientesCard")), {{em("BtnRelatoriosCard"), QStringLiteral("click 1")}}}),
         "/dashboard/ > /relatorios/ | dialog none"},
        {"between the counter's tiles", [this] { return noBalcao(); },
         junto({{{telha("Refrigerante cola 2L"), QStringLiteral("click 1")}},
                arrastar(telha("Cesta básica"), telha("Refrigerante cola 2L")),
                {{telha("Refrigerante cola 2L"), QStringLiteral("click 1")}}}),
         "/dashboard/ > /pdv/ | dialog none | lines refri,refri | sales  |"},
    });
}

// The discount given by clicks on its dialog's keypad, then Finalizar
// pressed on the page beneath: the burst stores the sale the slow clicks
// store. And a press on the page beside the dialog, made before it is up,
// does nothing, as made slowly (the sound of its refusal aside), the
// dialog's own presses after it acting.
TEST_F(MaosDeBalcaoEEscritorio, ClicksOnTheDiscountsKeypadAndOnThePageBeneathActAsSlowly) {
    comoLentas({
        {"keypad, confirm, finish", [this] { return noPagamento(); },
         {{{}, QStringLiteral("key F6")},
          {em("opcao R", true), QStringLiteral("click 1")},
          {em("btn teclado 5", true), QStringLiteral("click 1")},
          {em("btn teclado 0", true), QStringLiteral("click 1")},
          {em("btn teclado 0", true), QStringLiteral("click 1")},
          {em("Btn Confirmar", true), QStringLiteral("click 1")},
          {em("btnFinalizarVenda"), QStringLiteral("click 1")}},
         "/dashboard/ > /pdv/ | dialog none | lines  | sales kind 1 | cesta x1 | discount 5.00 |"},
        {"the page beside the dialog, then the dialog", [this] { return noPagamento(); },
         {{{}, QStringLiteral("key F6")},
          {aoLadoDoDialogo("btnFinalizarVenda"), QStringLiteral("click 1")},
          {em("btn teclado 1", true), QStringLiteral("click 1")},
          {em("Btn Confirmar", true), QStringLiteral("click 1")}},
         "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta | sales  |", {}, true},
    });
}

// The settings opened by their tile, the wheel turned over them and a click
// where the pointer rests, as they open: the burst scrolls them and opens
// the entry the slow hand opened.
TEST_F(MaosDeBalcaoEEscritorio, TheSettingsScrolledAndClickedAsTheyOpenActAsSlowly) {
    // How far the settings were scrolled (they stay beneath the entry opened).
    const auto rolagem = [this] {
        auto *p = widget_->findChild<ConfiguracoesPage *>();
        auto *area = p ? p->findChild<QAbstractScrollArea *>() : nullptr;
        return QStringLiteral("scrolled ") + (area ? QString::number(area->verticalScrollBar()->value()) : QStringLiteral("-"));
    };
    // Where the middle of the settings stood at the hand's start.
    std::optional<QPoint> meio;
    const auto lembrado = [&meio] { return meio; };
    comoLentas({
        {"wheel then click", [this] { return noQuadro(); },
         {{em("BtnConfigCard"), QStringLiteral("click 1")},
          {meioDaPagina("/configuracoes/"), QStringLiteral("click --repeat 4 --delay 0 5")},
          {meioDaPagina("/configuracoes/"), QStringLiteral("click 1")}},
         "/dashboard/ > /configuracoes/ > ", rolagem, false, "scrolled 0 "},
        // The wheel alone: its steps are not lost.
        {"wheel only", [this] { return noQuadro(); },
         {{em("BtnConfigCard"), QStringLiteral("click 1")},
          {meioDaPagina("/configuracoes/"), QStringLiteral("click --repeat 4 --delay 0 5")}},
         "/dashboard/ > /configuracoes/ | dialog none | lines  | scrolled ", rolagem, false, "scrolled 0 "},
        // Turned right behind the Esc that closes an entry, over one of
        // the settings' labels: the steps held for the Esc scroll the
        // settings it leaves, as turned once they are back.
        {"wheel behind the Esc that closes an entry", [this, &meio] {
             if (!naPagina("/configuracoes/")()) return false;
             meio = meioDaPagina("/configuracoes/")();
             return meio.has_value();
         },
         {{lembrado, QStringLiteral("click 1")}, {{}, QStringLiteral("key Escape")}, {lembrado, QStringLiteral("click --repeat 4 --delay 0 5")}},
         "/dashboard/ > /configuracoes/ | dialog none | lines  | scrolled ", rolagem, false, "scrolled 0 "},
    });
}

// A barcode scanned right behind the click that opens a stock page (the
// manual entry, with its cost and quantity typed after it; the count, a
// quantity typed before the code with "*"): the rows stored, the fields
// left and the focus are the slow hand's.
TEST_F(MaosDeBalcaoEEscritorio, ABarcodeScannedAsAStockPageOpensActsAsSlowly) {
    comoLentas({
        {"the manual entry", naPagina("/estoque/entrada/entrada_manual/"),
         juntos({{{em("btn adicionar"), QStringLiteral("click 1")}}, teclas("7 8 9 1 0 0 0 1 0 0 1 0 3 Return 5 0 0 Return 2 Return")}),
         "/dashboard/ > /estoque/entrada/entrada_manual/ > /estoque/entrada/entrada_manual/adicionar | dialog none | lines  | "
         "rows Refrigerante cola 2L/Mercearia - Geral/2 UN x R$\u00a05,00/R$\u00a010,00 | fields campo custo=0,00,=0 | focus campo produto |",
         linhasEFields("item")},
        {"the stock count", naPagina("/estoque/balanco_estoque/"),
         juntos({{{em("btn adicionar"), QStringLiteral("click 1")}},
                 teclas("3 asterisk 7 8 9 1 0 0 0 1 0 0 1 0 3 Return 7 8 9 1 0 0 0 2 0 0 2 0 9 Return")}),
         "/dashboard/ > /estoque/balanco_estoque/ > /estoque/balanco_estoque/adicionar | dialog none | lines  | "
         "rows Refrigerante cola 2L/Mercearia - Geral/3 UN ; Cesta básica/Mercearia - Geral/1 UN | fields =1 | focus campo produto |",
         linhasEFields("item")},
    });
}

// Keys and clicks as one stream across pages: letters on one list, Esc, a
// tile, letters on the next; a customer searched and opened by Enter; a
// product's tile pressed three times (a triple click adds it thrice).
TEST_F(MaosDeBalcaoEEscritorio, KeysAndClicksAcrossListsAndTilesActAsSlowly) {
    comoLentas({
        {"two lists", [this] { return noQuadro(); },
         juntos({{{em("BtnProdutosCard"), QStringLiteral("click 1")}}, teclas("c e s Escape"), {{em("BtnClientesCard"), QStringLiteral("click 1")}},
                 teclas("a n a")}),
         "/dashboard/ > /cliente/ | dialog none | lines  | fields  | focus list rows |", linhasEFields("")},
        {"a customer searched and opened", naPagina("/cliente/"), teclas("a n a Down Return"),
         "/dashboard/ > /cliente/ > /cliente/atualizar | dialog none | lines  | fields Nome=Maria Souza,Telefone=41999990000 |",
         linhasEFields("")},
        {"a tile three times", [this] { return noBalcao(); },
         {{telha("Cesta básica"), QStringLiteral("click 1")}, {telha("Cesta básica"), QStringLiteral("click 1")}, {telha("Cesta básica"), QStringLiteral("click 1")}},
         "/dashboard/ > /pdv/ | dialog none | lines cesta,cesta,cesta | sales  | sounds 0 |"},
    });
}

// A key held down (the server repeating it) right behind what it acts on:
// F9 behind a tile's click opens the payment page once, finishing nothing;
// Enter held behind a code adds it once, at the counter and in a stock entry.
TEST_F(MaosDeBalcaoEEscritorio, AKeyHeldRightBehindWhatItActsOnActsOnce) {
    const QString segurado = QStringLiteral("sleep 1.5 keyup ");
    comoLentas({
        {"F9 behind a tile", [this] { return noBalcao(); },
         {{telha("Cesta básica"), QStringLiteral("click 1")}, {{}, QStringLiteral("keydown F9 ") + segurado + QStringLiteral("F9")}},
         "/dashboard/ > /pdv/ > /pdv/pdv_pagamento | dialog none | lines cesta | sales  | sounds 0 |"},
        {"Enter behind a code at the counter", [this] { return noBalcao(); },
         juntos({teclas("7 8 9 1 0 0 0 1 0 0 1 0 3"), {{{}, QStringLiteral("keydown Return ") + segurado + QStringLiteral("Return")}}}),
         "/dashboard/ > /pdv/ | dialog none | lines refri | sales  | sounds 0 |"},
        {"Enter behind a code in a stock entry", naPagina("/estoque/entrada/entrada_manual/adicionar"),
         juntos({teclas("7 8 9 1 0 0 0 1 0 0 1 0 3"), {{{}, QStringLiteral("keydown Return ") + segurado + QStringLiteral("Return")}}}),
         "/dashboard/ > /estoque/entrada/entrada_manual/adicionar | dialog none | lines  | rows  | fields campo produto=Refrigerante cola 2L,campo custo=0,00,=0 |",
         linhasEFields("item")},
    });
}

// Esc typed right behind the Enter that adds a scanned product to a new
// stock count (the field takes the focus back a moment later): as typed
// slowly, it asks whether to save the count; it is not refused for the
// moment the focus takes to come back.
TEST_F(MaosDeBalcaoEEscritorio, AnEscRightBehindTheCodeAStockCountAddsAsksAsSlowly) {
    comoLentas({{"a code and Esc", naPagina("/estoque/balanco_estoque/"),
                 juntos({{{em("btn adicionar"), QStringLiteral("click 1")}}, teclas("7 8 9 1 0 0 0 1 0 0 1 0 3 Return Escape")}),
                 "/dashboard/ > /estoque/balanco_estoque/ > /estoque/balanco_estoque/adicionar | dialog bottom sheet/BottomSheetDialog | lines  | "
                 "rows Refrigerante cola 2L/Mercearia - Geral/0 UN | fields  | focus bottom sheet | sales  | sounds 0 | errors ",
                 linhasEFields("item")}});
}

class MaosComPrateleira : public MaosDeBalcaoEEscritorio {
protected:
    void semearMais() override { inserirPrateleira(*db_); }
    QListView *lista() {
        QWidget *p = pagina();
        auto *v = p ? p->findChild<QListView *>(QStringLiteral("list rows")) : nullptr;
        return v && v->isVisible() && v->model()->rowCount() > 0 ? v : nullptr;
    }
    // Where the list's scroll bar's handle stands.
    std::function<std::optional<QPoint>()> alca() {
        return [this]() -> std::optional<QPoint> {
            QListView *v = lista();
            QScrollBar *b = v ? v->verticalScrollBar() : nullptr;
            if (!b || !b->isVisible()) return std::nullopt;
            return b->mapToGlobal(cursorDaBarra(b).center());
        };
    }
    // The list's current row and how far it is scrolled.
    std::function<QString()> naLista() {
        return [this] {
            QListView *v = lista();
            return QStringLiteral("row ") + (v ? QString::number(v->currentIndex().row()) : QStringLiteral("-")) + QStringLiteral(" scrolled ") +
                   (v ? QString::number(v->verticalScrollBar()->value()) : QStringLiteral("-"));
        };
    }
};

// The Produtos list's scroll bar dragged, and Down held, right behind the
// tile that opens it, and Down held on it at rest: the drag scrolls it and
// the held key walks its rows as slowly, with no sound.
TEST_F(MaosComPrateleira, TheProdutosListDraggedOrWalkedAsItOpensActsAsSlowly) {
    comoLentas({
        {"its scroll bar dragged", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 1")},
          {alca(), QStringLiteral("mousedown 1")},
          {{}, QStringLiteral("mousemove_relative 0 150")},
          {{}, QStringLiteral("mouseup 1")}},
         "/dashboard/ > /produto/ | dialog none | lines  | row 0 scrolled ", naLista(), false, "scrolled 0 "},
        {"Down held as it opens", [this] { return noQuadro(); },
         {{em("BtnProdutosCard"), QStringLiteral("click 1")}, {{}, QStringLiteral("keydown Down sleep 1.5 keyup Down")}},
         "/dashboard/ > /produto/ | dialog none | lines  | row ", naLista(), false, "row 0 "},
    });
}

}  // namespace

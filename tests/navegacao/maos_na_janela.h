#pragma once

// Hands made through the X server: each input made slowly, once the one
// before is at rest, on what it finds on screen then; or the same inputs as
// one burst at the points the slow hand found. What each hand left (pages,
// dialog, lines, sales, sounds) is read at the queue's rest.
#include "tests/navegacao/teclado_na_janela.h"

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

class MaosNaJanela : public TecladoNaJanela {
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

    // Each hand made slowly, then as a burst with each of `folgas` ms between
    // its inputs (nothing and 40 unless told): the bursts leave what the slow hand left, and the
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
    void comoLentas(std::initializer_list<Mao> maos, std::initializer_list<int> folgas = {0, 40}) {
        for (const Mao &mao : maos) {
            SCOPED_TRACE(mao.caso);
            std::vector<std::optional<QPoint>> pontos;
            const std::string lento = feita(mao.inicio, mao.passos, pontos, -1, mao.mais);
            std::fprintf(stderr, "HAND %s slowly: %s\n", mao.caso, lento.c_str());
            EXPECT_EQ(lento.substr(0, std::string(mao.esperado).size()), mao.esperado);
            if (mao.nunca) EXPECT_EQ(lento.find(mao.nunca), std::string::npos) << lento;
            for (const int folga : folgas) {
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

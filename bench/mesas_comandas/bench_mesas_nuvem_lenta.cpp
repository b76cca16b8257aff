// The tables' road with cloud sync on against a slow cloud (the fake one,
// every answer 2 s late), by clicks and keys sent to the program's window:
// the root module over its own folder, sync switched on from its screen.
// Each iteration runs the whole road and measures each step from its click
// or key to the screen that answers it:
// - abrir: the tap on table 1's card until the counter shows its sale (the
//   version check of the card);
// - salvar: a coffee scanned, Ctrl+S until the board is back (the check and
//   the sale's write);
// - transferir: the destination page's TRANSFERIR until "Transferência
//   realizada com sucesso!" (the checks of both services and the move);
// - conferencia: "Visualizar conferência" until the bill shows (the check);
// - fechar_conta: F7 on the table's payment page, confirmed, until the board
//   (the bill closed) or the cloud's refusal on screen (the check, the
//   question and the flag's write).
// Beside each: "<passo>_parado_ms", the longest stretch in which the window's
// loop did not turn (each ≤ 500 ms: the window never freezes), and
// "<passo>_progresso_ms", the click to the first painted progress dialog (0:
// none; ≤ 200 ms where one shows).
#include "app/modules/mesas_comandas/components/card_mesa_comanda.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "bench/support/telas_offscreen.h"
#include "tests/sincronizacao_movimentos/restaurante_na_nuvem.h"
#include "tests/support/janela.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPointer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kDemoraMs = 2000;

[[noreturn]] void falhar(const QString &motivo) { throw std::runtime_error(motivo.toStdString()); }

// How long the window's loop went without turning since the measure began,
// at the most, and when a progress dialog was first painted.
class Medida : public QObject {
public:
    Medida() {
        qApp->installEventFilter(this);
        pulso_.setTimerType(Qt::PreciseTimer);
        pulso_.setInterval(2);
        QObject::connect(&pulso_, &QTimer::timeout, [this] { girou(); });
        pulso_.start();
    }
    ~Medida() override { qApp->removeEventFilter(this); }
    void iniciar() {
        relogio_.start();
        ultimo_ = 0;
        parado_ = 0;
        progresso_.reset();
        fim_.reset();
    }
    void marcar() {
        if (fim_) return;
        girou();
        fim_ = relogio_.nsecsElapsed();
    }
    bool medindo() const { return relogio_.isValid() && !fim_; }
    double paradoMs() const { return double(parado_) / 1e6; }
    double progressoMs() const { return progresso_ ? double(*progresso_) / 1e6 : 0; }
    double totalMs() const { return fim_ ? double(*fim_) / 1e6 : 0; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Paint && qobject_cast<LoadingDialog *>(o) && medindo() && !progresso_)
            progresso_ = relogio_.nsecsElapsed();
        return QObject::eventFilter(o, e);
    }

private:
    void girou() {
        if (!medindo()) return;
        const qint64 agora = relogio_.nsecsElapsed();
        parado_ = std::max(parado_, agora - ultimo_);
        ultimo_ = agora;
    }
    QTimer pulso_;
    QElapsedTimer relogio_;
    qint64 ultimo_ = 0;
    qint64 parado_ = 0;
    std::optional<qint64> progresso_;
    std::optional<qint64> fim_;
};

// A restaurant with tables 1 and 2, sync switched on from its screen, the
// till open, the board on screen; the cloud answers late from then on.
struct Restaurante {
    std::unique_ptr<NuvemFalsa> nuvem;
    std::unique_ptr<Instalacao> terminal;

    Restaurante() {
        prepararTerminais();
        nuvem = nuvemDasMesas();
        terminal = primeiroTerminalDasMesas();
        if (!nav().push(QStringLiteral("/mesas_comandas/"))) falhar(QStringLiteral("o quadro não abriu"));
        quadro();
        nuvem->demorar(kDemoraMs);
    }
    ~Restaurante() {
        if (nuvem) nuvem->demorar(0);
        terminal.reset();
        nuvem.reset();
    }
    modular::Navigator &nav() { return terminal->widget->navigator(); }
    MesasComandasPage *quadro() {
        MesasComandasPage *q = nullptr;
        if (!QTest::qWaitFor([&] {
                q = qobject_cast<MesasComandasPage *>(nav().currentPage());
                return q && !q->controller()->loading.value() && !QApplication::activeModalWidget();
            }, 60000))
            falhar(QStringLiteral("o quadro não voltou"));
        return q;
    }
};

// The control of that name in the modal dialog on screen, visible and enabled.
QWidget *noDialogo(const QString &nome) {
    QWidget *m = QApplication::activeModalWidget();
    if (!m || !m->isVisible()) return nullptr;
    for (auto *w : m->findChildren<QWidget *>(nome))
        if (w->isVisible() && w->isEnabled() && pela_janela::alcancavel(w, w->rect().center())) return w;
    return nullptr;
}

// A click sent from the loop's next turn: whatever loop it opens does not run
// inside the step that sent it.
void clicarDepois(QWidget *w, std::function<void()> antes = {}) {
    QTimer::singleShot(0, w, [alvo = QPointer<QWidget>(w), antes] {
        if (antes) antes();
        if (alvo) pela_janela::clicar(alvo);
    });
}

// Runs its steps in order, each on every turn of whatever loop is running
// (the dialogs wait in loops of their own) until it answers true.
class Roteiro {
public:
    Roteiro() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (proximo_ < passos_.size() && passos_[proximo_].second()) {
                ++proximo_;
                desde_.start();
            }
            if (proximo_ == passos_.size()) timer_.stop();
        });
    }
    void passo(QString nome, std::function<bool()> f) { passos_.push_back({std::move(nome), std::move(f)}); }
    void rodar() {
        desde_.start();
        timer_.start();
        // A step waits at most a minute for its screen.
        if (!QTest::qWaitFor([&] { return proximo_ == passos_.size() || desde_.elapsed() > 60000; }, 600000) ||
            proximo_ < passos_.size())
            falhar(QStringLiteral("parou em ") + passos_[proximo_].first);
    }

private:
    std::vector<std::pair<QString, std::function<bool()>>> passos_;
    size_t proximo_ = 0;
    QTimer timer_;
    QElapsedTimer desde_;
};

std::unique_ptr<Restaurante> &restaurante() {
    static std::unique_ptr<Restaurante> r;
    return r;
}

void BM_MesasComNuvemLenta(benchmark::State &state) {
    if (!restaurante()) restaurante() = std::make_unique<Restaurante>();
    Restaurante &loja = *restaurante();
    Medida medida;
    std::map<std::string, double> parado, progresso;
    std::string medindo;
    const auto comecar = [&](const std::string &passo) {
        medindo = passo;
        medida.iniciar();
    };
    const auto terminar = [&] {
        medida.marcar();
        parado[medindo] = std::max(parado[medindo], medida.paradoMs());
        progresso[medindo] = std::max(progresso[medindo], medida.progressoMs());
    };
    const auto pagina = [&]() { return loja.nav().currentPage(); };
    const auto noQuadro = [&] {
        auto *q = qobject_cast<MesasComandasPage *>(pagina());
        return q && !q->controller()->loading.value() && !QApplication::activeModalWidget() ? q : nullptr;
    };
    const auto noBalcao = [&]() -> PdvPage * {
        auto *p = qobject_cast<PdvPage *>(pagina());
        return p && p->isVisible() && p->controller().isAtendimento() && !QApplication::activeModalWidget() ? p : nullptr;
    };
    const auto cardNaTela = [&](int numero) -> CardMesaComanda * {
        auto *q = noQuadro();
        if (!q) return nullptr;
        for (auto *c : q->findChildren<CardMesaComanda *>(QStringLiteral("MesaComanda") + QString::number(numero)))
            if (c->isVisible() && pela_janela::alcancavel(c, c->rect().center())) return c;
        return nullptr;
    };
    const auto tocar = [&](int numero, const std::string &medir = {}) {
        return [&, numero, medir] {
            CardMesaComanda *c = cardNaTela(numero);
            if (!c) return false;
            clicarDepois(c, [&, medir] {
                if (!medir.empty()) comecar(medir);
            });
            return true;
        };
    };
    const auto noDialogoClicar = [&](const QString &nome, const std::string &medir = {}) {
        return [&, nome, medir] {
            QWidget *w = noDialogo(nome);
            if (!w) return false;
            clicarDepois(w, [&, medir] {
                if (!medir.empty()) comecar(medir);
            });
            return true;
        };
    };
    const auto doMenu = [&](const QString &entrada, const std::string &medir = {}) {
        return [&, entrada, medir] {
            PdvPage *pdv = noBalcao();
            if (!pdv) return false;
            if (!pdv->menuLateral() || !pdv->menuLateral()->isVisible()) {
                QWidget *botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvLandScape"));
                if (!botao) botao = pdv->findChild<QWidget *>(QStringLiteral("BtnMenuPdvPortrait"));
                if (botao) clicarDepois(botao);
                return false;
            }
            QWidget *linha = pdv->menuLateral()->linha(entrada);
            if (!linha || !linha->isEnabled() || !pela_janela::alcancavel(linha, linha->rect().center())) return false;
            clicarDepois(linha, [&, medir] {
                if (!medir.empty()) comecar(medir);
            });
            return true;
        };
    };
    const auto teclas = [&](const QString &texto) {
        return [&, texto] {
            PdvPage *pdv = noBalcao();
            if (!pdv) return false;
            pdv->setFocus();
            teclar(pdv, texto);
            return true;
        };
    };
    const auto totalDe = [&](double total) {
        return [&, total] {
            PdvPage *pdv = noBalcao();
            return pdv && std::abs(pdv->controller().venda.value()->valorTotal() - total) < 0.001;
        };
    };
    const auto ctrlS = [&](const std::string &medir = {}) {
        return [&, medir] {
            PdvPage *pdv = noBalcao();
            if (!pdv) return false;
            QTimer::singleShot(0, pdv, [&, pdv, medir] {
                if (!medir.empty()) comecar(medir);
                pela_janela::tecla(pdv, Qt::Key_S, Qt::ControlModifier);
            });
            return true;
        };
    };
    for (auto _ : state) {
        QElapsedTimer volta;
        volta.start();
        Roteiro r;
        // Table 1 served with two sodas (the check of a free table too).
        r.passo(QStringLiteral("mesa 1 livre"), tocar(1));
        r.passo(QStringLiteral("sodas"), teclas(QStringLiteral("2*7891000100103\n")));
        r.passo(QStringLiteral("total 25"), totalDe(25));
        r.passo(QStringLiteral("salvar sodas"), ctrlS());
        r.passo(QStringLiteral("quadro"), [&] { return noQuadro() != nullptr; });
        // Measured: the tap on the card until the counter.
        r.passo(QStringLiteral("abrir"), tocar(1, "abrir"));
        r.passo(QStringLiteral("balcão"), [&] {
            if (!noBalcao()) return false;
            terminar();
            return true;
        });
        r.passo(QStringLiteral("café"), teclas(QStringLiteral("7896000000017\n")));
        r.passo(QStringLiteral("total 45"), totalDe(45));
        // Measured: Ctrl+S until the board.
        r.passo(QStringLiteral("salvar"), ctrlS("salvar"));
        r.passo(QStringLiteral("quadro depois de salvar"), [&] {
            if (!noQuadro()) return false;
            terminar();
            return true;
        });
        r.passo(QStringLiteral("mesa 1"), tocar(1));
        r.passo(QStringLiteral("Transferir produtos"), doMenu(QStringLiteral("Transferir produtos")));
        r.passo(QStringLiteral("mais"), noDialogoClicar(QStringLiteral("mais")));
        r.passo(QStringLiteral("TRANSFERIR (produtos)"), noDialogoClicar(QStringLiteral("BtnTransferirProdutos")));
        r.passo(QStringLiteral("mesa 2"), noDialogoClicar(QStringLiteral("MesaComandaDestino2")));
        // Measured: TRANSFERIR until the success notice.
        r.passo(QStringLiteral("TRANSFERIR"), [&] {
            QWidget *m = QApplication::activeModalWidget();
            QWidget *destino = noDialogo(QStringLiteral("MesaComandaDestino2"));
            QWidget *b = noDialogo(QStringLiteral("BtnTransferirProdutos"));
            if (!m || !destino || !b) return false;
            clicarDepois(b, [&] { comecar("transferir"); });
            return true;
        });
        r.passo(QStringLiteral("sucesso"), [&] {
            QWidget *ok = noDialogo(QStringLiteral("btn ok success"));
            if (!ok) return false;
            terminar();
            clicarDepois(ok);
            return true;
        });
        // The counter shows table 1 as the move stored it.
        r.passo(QStringLiteral("balcão relido"), [&] {
            PdvPage *pdv = noBalcao();
            if (!pdv) return false;
            const auto v = pdv->controller().venda.value();
            const auto guardada = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT versao FROM venda WHERE id_venda = ?"),
                                                                 {v->base.value().id.value_or(QString())});
            return !guardada.isEmpty() && guardada.first().first().toInt() == v->versao.value();
        });
        // Measured: "Visualizar conferência" until the bill.
        r.passo(QStringLiteral("Visualizar conferência"), doMenu(QStringLiteral("Visualizar conferência"), "conferencia"));
        r.passo(QStringLiteral("conferência"), [&] {
            QWidget *fechar = noDialogo(QStringLiteral("Btn Fechar"));
            if (!fechar) return false;
            terminar();
            clicarDepois(fechar);
            return true;
        });
        r.passo(QStringLiteral("F9"), [&] {
            PdvPage *pdv = noBalcao();
            if (!pdv) return false;
            QTimer::singleShot(0, pdv, [pdv] { pela_janela::tecla(pdv, Qt::Key_F9); });
            return true;
        });
        // Measured: F7 on the payment page, confirmed, until its end.
        r.passo(QStringLiteral("F7"), [&] {
            auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
            if (!p || !p->isVisible() || !p->pronto() || QApplication::activeModalWidget()) return false;
            QTimer::singleShot(0, p, [&, p] {
                comecar("fechar_conta");
                pela_janela::tecla(p, Qt::Key_F7);
            });
            return true;
        });
        r.passo(QStringLiteral("confirmar Fechar conta"), noDialogoClicar(QStringLiteral("btn confirmar")));
        bool recusada = false;
        r.passo(QStringLiteral("fim de Fechar conta"), [&] {
            if (noQuadro()) {
                terminar();
                return true;
            }
            QWidget *ok = noDialogo(QStringLiteral("BtnOkErrorDialog"));
            if (!ok) return false;
            terminar();
            recusada = true;
            clicarDepois(ok);
            return true;
        });
        // A refusal leaves the payment page: back to the counter, then the board.
        r.passo(QStringLiteral("Esc do pagamento"), [&] {
            if (!recusada || noQuadro()) return true;
            auto *p = qobject_cast<PdvPagamentoPage *>(pagina());
            if (!p || !p->isVisible() || QApplication::activeModalWidget()) return false;
            QTimer::singleShot(0, p, [p] { pela_janela::tecla(p, Qt::Key_Escape); });
            return true;
        });
        r.passo(QStringLiteral("Esc"), [&] {
            if (noQuadro()) return true;
            PdvPage *pdv = noBalcao();
            if (!pdv) return false;
            QTimer::singleShot(0, pdv, [pdv] { pela_janela::tecla(pdv, Qt::Key_Escape); });
            return true;
        });
        r.passo(QStringLiteral("quadro no fim"), [&] { return noQuadro() != nullptr; });
        r.rodar();
        // The tables emptied for the next road, here and in the cloud.
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE venda SET data_hora_deletado = data_hora_criado WHERE data_hora_deletado IS NULL"));
        for (const auto &v : loja.nuvem->registros("vendas")) {
            auto apagada = v;
            apagada["dataHoraDeletado"] = apagada["dataHoraCriado"];
            loja.nuvem->gravar("vendas", apagada);
        }
        loja.quadro()->controller()->load();
        state.SetIterationTime(double(volta.nsecsElapsed()) / 1e9);
    }
    for (const auto &[passo, ms] : parado) state.counters[passo + "_parado_ms"] = ms;
    for (const auto &[passo, ms] : progresso) state.counters[passo + "_progresso_ms"] = ms;
    std::printf("\n%-14s %16s %14s\n", "passo", "parado (<=500)", "progresso");
    for (const auto &[passo, ms] : parado)
        std::printf("%-14s %13.1f ms %11.1f ms %s\n", passo.c_str(), ms, progresso[passo], ms <= 500 ? "ok" : "ACIMA");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    telasOffscreen();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("BM_MesasComNuvemLenta", BM_MesasComNuvemLenta)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(2);
    int rc = 0;
    try {
        benchmark::RunSpecifiedBenchmarks();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    restaurante().reset();
    benchmark::Shutdown();
    return rc;
}

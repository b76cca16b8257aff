// A party order stored by the catalogue import, paid, edited and printed
// along the program's own road, by clicks and keys sent to its window: the
// root module over a database file, the order opened on the delivery board,
// at 2 000 lines and at the largest order the import takes (9 999: the sale's
// lines and add-ons). Two kinds of order: pizzas of two and three flavours,
// each with an add-on (per pizza a composition of a sale line per flavour,
// each flavour's share of the add-on a line of its own), and, in the
// benchmarks named "UmSabor", one-flavour pizzas (one sale line and
// composition per pizza). Each step is measured from the click to the screen
// that answers it:
// - BM_AbrirPagamento: FINALIZAR on the board until the payment page has
//   drawn its first lines;
// - BM_Finalizar: the payment page's "Enter ou F9 - Finalizar" until its
//   step reads "Negociação finalizada" (the sale stored);
// - BM_FecharResultado: the step dialog closing (its OK, or by itself once
//   done) until the board is back and drawn;
// - BM_Editar: EDITAR on the board until the counter has drawn the order's
//   own lines;
// - BM_SalvarEditado: with a pizza deleted at the counter by its menu, F9,
//   then "F9 - Confirmar pedido" until the step reads "Negociação salva";
// - BM_VoltarEditado: that step dialog closing until the board is back;
// - BM_ImprimirResumo: Imprimir in the side menu of the paid sale's summary
//   until the receipt has reached the printer.
// Each ≤ 500 ms at 2 000 lines and ≤ 2 s at 9 999, growing at most x6 from
// 2 000 to 9 999 (the lines grow x5); the run ends with a non-zero status
// when any of the bounds below is exceeded. Beside each time: "progresso_ms", the
// click to the first painted frame of the step or progress dialog it shows (0: none),
// "congelado_ms", the longest stretch of the step in which the window's loop
// did not turn and no painted progress was on screen (each ≤ 500 ms: the
// window never freezes longer without telling why),
// "rss_mb", the program's resident memory when the step has answered,
// "pico_mb", its peak while the step ran (at 9 999 at most 300 MB), and
// "heap_mb", what the program's heap holds then (the rest of what is resident
// is code, fonts and memory the allocator keeps for later).
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_button_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_rotas.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/shared/utils/encrypt.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_controller.h"
#include "bench/support/medida.h"
#include "bench/support/razoes.h"
#include "bench/support/telas_offscreen.h"
#include "platform/os/installation_settings.h"
#include "platform/os/process_environment.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "tests/comprovante/comprovante_fixtures.h"
#include "tests/delivery_screens/pedido_festa.h"
#include "tests/support/janela.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using S = EnumDeliveryPedidoStatus;

[[noreturn]] void falhar(const QString &porque) {
    std::fprintf(stderr, "bench_pagamento_pedido_grande: %s\n", qPrintable(porque));
    std::fflush(stderr);
    std::_Exit(1);
}

// The program's resident memory (VmRSS), or its peak since the last reset (VmHWM), in MB.
double memoriaMb(const char *campo) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(campo)) return linha.mid(int(qstrlen(campo))).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}
double rssMb() { return memoriaMb("VmRSS:"); }
// What the program holds in its heap now (the rest of its resident memory is
// code, fonts and what the allocator keeps for later).
double heapMb() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}
double picoMb() { return memoriaMb("VmHWM:"); }
// The peak starts again from what is resident now.
void zerarPico() {
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Everything a screen still had to do (layouts, deferred redraws) and its paint.
void desenhar(QWidget *w) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    w->repaint();
}

QAbstractButton *botaoVisivel(QWidget *onde, const QString &texto) {
    if (!onde) return nullptr;
    for (auto *b : onde->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && b->text() == texto) return b;
    return nullptr;
}

// A click or key sent to the window from the next turn of the loop, so that
// whatever loop it opens does not run inside the step that sent it.
void clicarDepois(QWidget *w, QPoint onde = QPoint(-1, -1)) {
    QTimer::singleShot(0, [alvo = QPointer<QWidget>(w), onde] {
        if (alvo) pela_janela::clicar(alvo, onde);
    });
}
void teclaDepois(QWidget *w, Qt::Key k) {
    QTimer::singleShot(0, [alvo = QPointer<QWidget>(w), k] {
        if (alvo) pela_janela::tecla(alvo, k);
    });
}

// The shop (its company, the till open, the pizza, a network printer) and
// the board open in the program's root.
struct Loja {
    ScopedBaseDir base;
    TcpPrinter impressora;
    std::unique_ptr<AppWidget> janela;
    std::unique_ptr<pedido_festa::Loja> pedidos;
    std::unique_ptr<FechaDialogosDeErro> fechaErros;
    DeliveryPage *quadro = nullptr;
    QStringList usados;
    // The kind of the orders made next, and the order opened last.
    bool umSabor = false;
    pedido_festa::PedidoSabores pedido;

    Loja() {
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dev-1', codigo_dispositivo = 3"));
        if (!inserirEmpresaLoja(*db, QStringLiteral("Pizzaria da Ana"))) falhar(QStringLiteral("sem a lista de cidades"));
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', 'dev-1')"));
        janela = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        janela->resize(1280, 740);
        janela->show();
        if (!QTest::qWaitFor([&] { return janela->navigator().currentPath() != QLatin1String("/"); }, 60000))
            falhar(QStringLiteral("o programa não saiu da primeira tela"));
        ImpressoraConfigDto i = comprovante_fixtures::impressoraRede(impressora.port(), 48);
        i.tamanhoBobinaImpressora = 80;
        modular::Modular::get<IImpressoraConfigService>()->saveOrUpdate(i);
        pedidos = std::make_unique<pedido_festa::Loja>();
        fechaErros = std::make_unique<FechaDialogosDeErro>();
        if (!janela->navigator().push(QStringLiteral("/delivery/"))) falhar(QStringLiteral("o quadro não abriu"));
        quadro = qobject_cast<DeliveryPage *>(janela->navigator().currentPage());
        if (!quadro || !QTest::qWaitFor([&] { return !quadro->controller()->isLoading.value(); }, 60000))
            falhar(QStringLiteral("o quadro não carregou"));
    }
    ~Loja() {
        fechaErros.reset();
        janela.reset();
        SQFLiteHelper::closeDb();
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, std::nullopt);
    }
    static std::unique_ptr<Loja> &unica() {
        static std::unique_ptr<Loja> l;
        return l;
    }
    static Loja &instancia() {
        if (!unica()) unica() = std::make_unique<Loja>();
        return *unica();
    }
    // Before the application goes: the window and the database with it.
    static void encerrar() { unica().reset(); }
    DeliveryController &controller() const { return *quadro->controller(); }

    // A new order of pizzas making that many lines at that status, alone on
    // the board (those of earlier runs leave it, so that the board holds what
    // it holds in a shop) and open in its panel.
    QString novo(int linhas, S status) {
        auto db = SQFLiteHelper::getDb();
        for (const QString &id : usados)
            db->execute(QStringLiteral("UPDATE venda SET data_hora_deletado = data_hora_criado WHERE id_venda = ?"), {id});
        QString id;
        if (umSabor) {
            id = *pedidos->importar(linhas, true).base.id;
            pedido = pedido_festa::PedidoSabores{{}, linhas, linhas, 30};
        } else {
            auto [venda, feito] = pedidos->importarSabores(linhas);
            pedido = std::move(feito);
            id = *venda.base.id;
        }
        usados << id;
        db->execute(QStringLiteral("UPDATE venda SET delivery_status = ? WHERE id_venda = ?"), {enumValor(status), id});
        controller().load();
        // Its card, clicked once it is there, opens it in the panel.
        DeliveryPedidoItemWidget *cartao = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    if (controller().isLoading.value()) return false;
                    for (auto *c : quadro->findChildren<DeliveryPedidoItemWidget *>())
                        if (c->isVisible() && c->pedido()->base.value().id == id) cartao = c;
                    return cartao != nullptr;
                },
                60000))
            falhar(QStringLiteral("o pedido não chegou ao quadro"));
        desenhar(quadro);
        pela_janela::clicar(cartao);
        if (!QTest::qWaitFor(
                [&] {
                    auto *painel = quadro->findChild<DeliveryPedidoWidget *>(QStringLiteral("DeliveryPedidoWidget"));
                    const auto m = painel ? painel->modelo() : DeliveryPedidoWidget::Modelo{};
                    return m.pedido && m.pedido->base.value().id == id && m.itens.size() == pedido.pizzas;
                },
                60000))
            falhar(QStringLiteral("o pedido não abriu no painel"));
        desenhar(quadro);
        return id;
    }
    QWidget *atual() const { return janela->navigator().currentPage(); }
    bool noQuadro() const { return atual() == quadro; }
    // A button of the open order's panel.
    QAbstractButton *doPainel(const QString &texto) const {
        return botaoVisivel(quadro->findChild<DeliveryPedidoWidget *>(QStringLiteral("DeliveryPedidoWidget")), texto);
    }
    // Back on the board, drawn: every loop the road opened has ended.
    void esperarQuadro(const QString &passo) {
        if (!QTest::qWaitFor([&] { return noQuadro() && !QApplication::activeModalWidget(); }, 120000))
            falhar(passo + QStringLiteral(": o quadro não voltou"));
        desenhar(quadro);
    }
};

// Runs its steps in order, each on every turn of whatever event loop is
// running (the board and the counter wait for their pages in loops of their
// own) until it answers true.
class Roteiro {
public:
    Roteiro() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (proximo_ < passos_.size() && passos_[proximo_].second()) ++proximo_;
            if (proximo_ == passos_.size()) timer_.stop();
        });
    }
    void passo(QString nome, std::function<bool()> f) { passos_.push_back({std::move(nome), std::move(f)}); }
    void iniciar() { timer_.start(); }
    // The step that never answered, if any.
    QString parado() const { return proximo_ < passos_.size() ? passos_[proximo_].first : QString(); }

private:
    std::vector<std::pair<QString, std::function<bool()>>> passos_;
    size_t proximo_ = 0;
    QTimer timer_;
};

// One measure: a clock from its start to its mark, the first frame painted
// of a window of the given class meanwhile, the longest freeze with no
// progress painted, and the memory when marked.
struct Medicao {
    QElapsedTimer relogio;
    std::optional<qint64> fim;
    std::optional<qint64> progresso;
    // Since when the window has neither turned its loop nor shown a painted progress.
    qint64 semResposta = 0;
    qint64 congelado = 0;
    double rss = 0;
    double pico = 0;
    double heap = 0;
    void iniciar() {
        zerarPico();
        fim.reset();
        progresso.reset();
        congelado = 0;
        relogio.start();
        semResposta = 0;
        Medida::iniciar();
    }
    bool medindo() const { return relogio.isValid() && !fim; }
    // The window answered (its loop turned, or a progress painted): the
    // stretch without an answer ends here, unless a painted progress was on
    // screen through it.
    void respondeu(bool coberto = false) {
        if (!medindo()) return;
        const qint64 agora = relogio.nsecsElapsed();
        if (!coberto) congelado = std::max(congelado, agora - semResposta);
        semResposta = agora;
    }
    void marcar() {
        if (fim || !relogio.isValid()) return;
        respondeu();
        fim = relogio.nsecsElapsed();
        Medida::parar();
        pico = picoMb();
        rss = rssMb();
        heap = heapMb();
    }
};

// The first paint of a step dialog, or of a progress dialog, while a measure
// runs; and how long the window goes without answering: a timer that fires
// at each turn of whatever loop runs, a progress painted and still on screen
// counting as an answer until it hides.
class PrimeiraPintura : public QObject {
public:
    explicit PrimeiraPintura(Medicao &m) : m_(m) {
        qApp->installEventFilter(this);
        pulso_.setTimerType(Qt::PreciseTimer);
        pulso_.setInterval(2);
        QObject::connect(&pulso_, &QTimer::timeout, [this] { m_.respondeu(coberto()); });
        pulso_.start();
    }
    ~PrimeiraPintura() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (!qobject_cast<StepperLoadingDialog *>(o) && !qobject_cast<LoadingDialog *>(o)) return QObject::eventFilter(o, e);
        auto *w = static_cast<QWidget *>(o);
        if (e->type() == QEvent::Paint) {
            if (!m_.progresso && m_.medindo()) m_.progresso = m_.relogio.nsecsElapsed();
            m_.respondeu(coberto());
            if (!pintados_.contains(w)) pintados_ << w;
        } else if (e->type() == QEvent::Hide && pintados_.contains(w)) {
            m_.respondeu(coberto());
            pintados_.removeAll(w);
        }
        return QObject::eventFilter(o, e);
    }

private:
    // A progress painted is still on screen.
    bool coberto() {
        pintados_.removeIf([](const QPointer<QWidget> &w) { return !w || !w->isVisible(); });
        return !pintados_.isEmpty();
    }
    Medicao &m_;
    QTimer pulso_;
    // The progress windows painted and not hidden since.
    QList<QPointer<QWidget>> pintados_;
};

// Whether the first step of the step dialog opened since has succeeded (the sale stored).
class PrimeiroPasso : public QObject {
public:
    PrimeiroPasso() { qApp->installEventFilter(this); }
    ~PrimeiroPasso() override { qApp->removeEventFilter(this); }
    bool feito() const { return feito_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Show)
            if (auto *d = qobject_cast<StepperLoadingDialog *>(o))
                if (const StepPtr passo = d->controller()->steps.value().value(0))
                    observador_ = passo->status.addNotifier([this, passo] { feito_ = feito_ || passo->statusSuccess(); });
        return QObject::eventFilter(o, e);
    }

private:
    bool feito_ = false;
    QPropertyNotifier observador_;
};

// The step dialog's closing: when it hides for good, the measure starts.
class FechamentoDosPassos : public QObject {
public:
    explicit FechamentoDosPassos(std::function<void()> aoFechar) : aoFechar_(std::move(aoFechar)) {
        qApp->installEventFilter(this);
    }
    ~FechamentoDosPassos() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() == QEvent::Hide)
            if (auto *d = qobject_cast<StepperLoadingDialog *>(o); d && d->controller()->operacaoFinalizada.value() && aoFechar_) {
                auto f = std::move(aoFechar_);
                aoFechar_ = {};
                f();
            }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> aoFechar_;
};

// The iteration's time is its measure's, once every step of the road has run.
void registrar(benchmark::State &state, const Roteiro &r, const Medicao &m, std::vector<Medicao> &medidas) {
    if (!r.parado().isEmpty()) falhar(QStringLiteral("parou em ") + r.parado());
    if (!m.fim) falhar(QStringLiteral("o passo medido não terminou"));
    state.SetIterationTime(double(*m.fim) / 1e9);
    medidas.push_back(m);
}

// Each benchmark's longest freeze without a painted progress, for the
// summary, and the benchmark that runs.
std::map<std::string, double> &congelamentos() {
    static std::map<std::string, double> m;
    return m;
}
// Each benchmark's peak of resident memory, for the summary.
std::map<std::string, double> &picos() {
    static std::map<std::string, double> m;
    return m;
}
std::string &emCurso() {
    static std::string nome;
    return nome;
}

void contadores(benchmark::State &state, int linhas, const std::vector<Medicao> &medidas) {
    double rss = 0, pico = 0, progresso = 0, heap = 0, congelado = 0;
    for (const Medicao &m : medidas) {
        congelado = std::max(congelado, double(m.congelado) / 1e6);
        rss = std::max(rss, m.rss);
        heap = std::max(heap, m.heap);
        pico = std::max(pico, m.pico);
        if (m.progresso) progresso = std::max(progresso, double(*m.progresso) / 1e6);
    }
    state.counters["linhas"] = double(linhas);
    state.counters["rss_mb"] = rss;
    state.counters["pico_mb"] = pico;
    state.counters["progresso_ms"] = progresso;
    state.counters["congelado_ms"] = congelado;
    congelamentos()[emCurso()] = congelado;
    picos()[emCurso()] = pico;
    state.counters["heap_mb"] = heap;
}

// ---- paying from the board -------------------------------------------------------------------

enum class PassoPagamento { abrir, finalizar, fechar };

// FINALIZAR on the board, "Finalizar" on the payment page, the step dialog
// closing by itself once done, back on the board; the step measured is one of these.
void pagar(benchmark::State &state, int linhas, PassoPagamento medido) {
    Loja &loja = Loja::instancia();
    std::vector<Medicao> medidas;
    for (auto _ : state) {
        const QString id = loja.novo(linhas, S::saiuParaEntrega);
        QAbstractButton *finalizar = loja.doPainel(QStringLiteral("FINALIZAR"));
        if (!finalizar) falhar(QStringLiteral("o quadro não oferece FINALIZAR"));
        Medicao m;
        PrimeiraPintura pintura(m);
        PrimeiroPasso salvo;
        FechamentoDosPassos fechou([&] {
            if (medido == PassoPagamento::fechar) m.iniciar();
        });
        Roteiro r;
        r.passo(QStringLiteral("pagamento"), [&] {
            auto *p = qobject_cast<PdvPagamentoPage *>(loja.atual());
            QWidget *b = p ? p->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda")) : nullptr;
            if (!b || !b->isVisible() || p->findChildren<ResumoItemWidget *>().isEmpty()) return false;
            desenhar(p);
            if (medido == PassoPagamento::abrir) m.marcar();
            return true;
        });
        r.passo(QStringLiteral("Finalizar"), [&] {
            auto *p = qobject_cast<PdvPagamentoPage *>(loja.atual());
            QWidget *b = p && p->pronto() ? p->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda")) : nullptr;
            if (!b || !pela_janela::alcancavel(b, b->rect().center())) return false;
            QTimer::singleShot(0, b, [&, b] {
                if (medido == PassoPagamento::finalizar) m.iniciar();
                pela_janela::clicar(b);
            });
            return true;
        });
        r.passo(QStringLiteral("Negociação finalizada"), [&] {
            if (!salvo.feito()) return false;
            if (medido == PassoPagamento::finalizar) m.marcar();
            return true;
        });
        r.iniciar();
        if (medido == PassoPagamento::abrir) m.iniciar();
        pela_janela::clicar(finalizar);
        loja.esperarQuadro(QStringLiteral("pagar"));
        if (medido == PassoPagamento::fechar) m.marcar();
        registrar(state, r, m, medidas);
        const auto venda = SQFLiteHelper::getDb()->query(
            QStringLiteral("SELECT data_hora_finalizada, valor_total FROM venda WHERE id_venda = ?"), {id});
        if (venda.isEmpty() || venda.first().value(QStringLiteral("data_hora_finalizada")).isNull() ||
            std::abs(venda.first().value(QStringLiteral("valor_total")).toDouble() - loja.pedido.total()) > 0.001)
            state.SkipWithError("a venda gravada não é a do pedido pago");
    }
    contadores(state, loja.pedido.linhas, medidas);
}

// ---- editing at the counter ----------------------------------------------------------------

enum class PassoEdicao { editar, salvar, voltar };

// EDITAR on the board; at the counter, once it shows this order's lines,
// the first one deleted by its menu (Deletar item, DELETAR ITEM); F9, then
// "F9 - Confirmar pedido"; the step dialog closing, back on the board.
void editar(benchmark::State &state, int linhas, PassoEdicao medido) {
    Loja &loja = Loja::instancia();
    std::vector<Medicao> medidas;
    for (auto _ : state) {
        const QString id = loja.novo(linhas, S::emPreparo);
        QAbstractButton *editarBotao = loja.doPainel(QStringLiteral("EDITAR"));
        if (!editarBotao) falhar(QStringLiteral("o quadro não oferece EDITAR"));
        Medicao m;
        PrimeiraPintura pintura(m);
        PrimeiroPasso salvo;
        FechamentoDosPassos fechou([&] {
            if (medido == PassoEdicao::voltar) m.iniciar();
        });
        const auto balcao = [&] { return qobject_cast<PdvPage *>(loja.atual()); };
        Roteiro r;
        r.passo(QStringLiteral("balcão"), [&] {
            PdvPage *pdv = balcao();
            auto *resumo = pdv && !pdv->controller().isLoading.value() ? pdv->findChild<PdvResumoWidget *>() : nullptr;
            if (!resumo || resumo->linhas().isEmpty() || pdv->controller().venda.value()->base.value().id != id) return false;
            ResumoItemWidget *linha = resumo->linhas().first();
            if (!pela_janela::alcancavel(linha, linha->rect().center())) return false;
            desenhar(pdv);
            if (medido == PassoEdicao::editar) m.marcar();
            clicarDepois(linha);
            return true;
        });
        r.passo(QStringLiteral("Deletar item"), [] { return pela_janela::clicarNoMenu(QStringLiteral("Deletar item")); });
        r.passo(QStringLiteral("DELETAR ITEM"), [&] {
            QAbstractButton *b = botaoVisivel(QApplication::activeModalWidget(), QStringLiteral("DELETAR ITEM"));
            if (!b) return false;
            clicarDepois(b);
            return true;
        });
        r.passo(QStringLiteral("F9"), [&] {
            PdvPage *pdv = balcao();
            if (!pdv || QApplication::activeModalWidget()) return false;
            if (std::abs(pdv->controller().venda.value()->valorTotal() - (loja.pedido.total() - loja.pedido.precoPizza)) > 0.001) return false;
            teclaDepois(pdv, Qt::Key_F9);
            return true;
        });
        r.passo(QStringLiteral("F9 - Confirmar pedido"), [&] {
            auto *entrega = qobject_cast<PdvPagamentoDeliveryPage *>(loja.atual());
            auto *b = entrega ? entrega->findChild<QPushButton *>(QStringLiteral("btnConfirmarPedido")) : nullptr;
            if (!b || !pela_janela::alcancavel(b, b->rect().center())) return false;
            desenhar(entrega);
            QTimer::singleShot(0, b, [&, b] {
                if (medido == PassoEdicao::salvar) m.iniciar();
                pela_janela::clicar(b);
            });
            return true;
        });
        r.passo(QStringLiteral("Negociação salva"), [&] {
            if (!salvo.feito()) return false;
            if (medido == PassoEdicao::salvar) m.marcar();
            return true;
        });
        r.iniciar();
        if (medido == PassoEdicao::editar) m.iniciar();
        pela_janela::clicar(editarBotao);
        loja.esperarQuadro(QStringLiteral("editar"));
        if (medido == PassoEdicao::voltar) m.marcar();
        registrar(state, r, m, medidas);
        const auto venda = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT valor_total FROM venda WHERE id_venda = ?"), {id});
        if (venda.isEmpty() || std::abs(venda.first().value(QStringLiteral("valor_total")).toDouble() - (loja.pedido.total() - loja.pedido.precoPizza)) > 0.001)
            state.SkipWithError("a venda gravada não é a do pedido editado");
    }
    contadores(state, loja.pedido.linhas, medidas);
}

// ---- printing from the sale's summary --------------------------------------------------------

// A paid order's summary (as the sales list opens it), its side menu's
// Imprimir until the receipt's bytes have reached the printer.
void imprimirResumo(benchmark::State &state, int linhas) {
    Loja &loja = Loja::instancia();
    std::vector<Medicao> medidas;
    for (auto _ : state) {
        const QString id = loja.novo(linhas, S::saiuParaEntrega);
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE venda SET data_hora_finalizada = data_hora_criado, delivery_status = ? WHERE id_venda = ?"),
            {enumValor(S::finalizado), id});
        if (!loja.janela->navigator().push(rotaVendaResumo(), QVariantMap{{QStringLiteral("idVenda"), id}}))
            falhar(QStringLiteral("o resumo não abriu"));
        PdvVendaResumoPage *resumo = nullptr;
        if (!QTest::qWaitFor(
                [&] {
                    resumo = qobject_cast<PdvVendaResumoPage *>(loja.atual());
                    return resumo && resumo->isVisible() && !resumo->controller().loading.value() &&
                           resumo->controller().venda.value().base.id == id;
                },
                60000))
            falhar(QStringLiteral("o resumo não carregou"));
        desenhar(resumo);
        QWidget *imprimir = botaoVisivel(resumo, QStringLiteral("Imprimir"));
        if (!imprimir) falhar(QStringLiteral("o resumo não oferece Imprimir"));
        const size_t antes = loja.impressora.jobs(0, std::chrono::milliseconds(0)).size();
        Medicao m;
        PrimeiraPintura pintura(m);
        m.iniciar();
        pela_janela::clicar(imprimir);
        if (!QTest::qWaitFor(
                [&] {
                    return loja.impressora.jobs(0, std::chrono::milliseconds(0)).size() > antes && !QApplication::activeModalWidget();
                },
                120000))
            falhar(QStringLiteral("nada chegou à impressora"));
        desenhar(resumo);
        m.marcar();
        state.SetIterationTime(double(*m.fim) / 1e9);
        medidas.push_back(m);
        loja.janela->navigator().popPage(loja.janela->navigator().currentPage());
        loja.esperarQuadro(QStringLiteral("imprimir"));
    }
    contadores(state, loja.pedido.linhas, medidas);
}

}  // namespace

int main(int argc, char **argv) {
    os::prepareProcessEnvironment();  // as the program does: the memory read is the program's
    telasOffscreen();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    using Passo = std::function<void(benchmark::State &, int)>;
    const std::pair<const char *, Passo> telas[] = {
        {"BM_AbrirPagamento", [](benchmark::State &s, int n) { pagar(s, n, PassoPagamento::abrir); }},
        {"BM_Finalizar", [](benchmark::State &s, int n) { pagar(s, n, PassoPagamento::finalizar); }},
        {"BM_FecharResultado", [](benchmark::State &s, int n) { pagar(s, n, PassoPagamento::fechar); }},
        {"BM_Editar", [](benchmark::State &s, int n) { editar(s, n, PassoEdicao::editar); }},
        {"BM_SalvarEditado", [](benchmark::State &s, int n) { editar(s, n, PassoEdicao::salvar); }},
        {"BM_VoltarEditado", [](benchmark::State &s, int n) { editar(s, n, PassoEdicao::voltar); }},
        {"BM_ImprimirResumo", imprimirResumo}};
    std::vector<razoes::Razao> metas;
    // The largest first: the memory read is the program's at its largest order.
    for (const bool umSabor : {false, true})
        for (const auto &[passo, f] : telas) {
            const std::string nome = std::string(passo) + (umSabor ? "_UmSabor" : "");
            for (int linhas : {9999, 2000}) {
                const std::string completo = nome + "_" + std::to_string(linhas);
                benchmark::RegisterBenchmark(completo.c_str(),
                                             [f, linhas, completo, umSabor](benchmark::State &s) {
                                                 emCurso() = completo;
                                                 Loja::instancia().umSabor = umSabor;
                                                 f(s, linhas);
                                             })
                    ->Unit(benchmark::kMillisecond)
                    ->UseManualTime()
                    ->Iterations(3);
            }
            metas.push_back({nome + "_2000", "", 500});
            metas.push_back({nome + "_9999", "", 2000});
            metas.push_back({nome + "_9999", nome + "_2000", 6});
        }
    bool dentro = razoes::rodar(metas);
    std::printf("\n%-44s %14s %8s\n", "sem resposta nem progresso pintado", "mais longo", "meta");
    for (const auto &[nome, ms] : congelamentos())
        std::printf("%-44s %11.1f ms %5.0f ms %s\n", nome.c_str(), ms, 500.0, razoes::veredito(ms <= 500, dentro));
    std::printf("\n%-44s %14s %8s\n", "memória residente no passo (pico)", "pico", "meta");
    for (const auto &[nome, mb] : picos())
        if (nome.ends_with("_9999"))
            std::printf("%-44s %11.1f MB %5.0f MB %s\n", nome.c_str(), mb, 300.0, razoes::veredito(mb <= 300, dentro));
    std::fflush(stdout);
    Loja::encerrar();
    benchmark::Shutdown();
    return dentro ? 0 : 1;
}

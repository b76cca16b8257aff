// A party order of one-flavour pizzas (one sale line and composition per
// pizza), stored by the catalogue import, paid and edited along the
// program's own road: the root module over a database file, the order on
// the delivery board, at 2 000 lines and at the largest order the import
// takes (9 999):
// - BM_AbrirPagamento: FINALIZAR on the board (the order read, handed to
//   the payment page) until the payment page has drawn it; the program's
//   resident memory then is the counter "rss_mb" (9 999: at most 300 MB);
// - BM_Finalizar: the payment page's "Enter ou F9 - Finalizar" clicked
//   until its step reads "Negociação finalizada" (the sale stored);
// - BM_SalvarEditado: EDITAR, a pizza deleted at the counter, F9 to the
//   delivery payment page, then its "F9 - Confirmar pedido" clicked until
//   the step reads "Negociação salva".
// Each ≤ 500 ms at 2 000 lines and ≤ 2 s at 9 999, growing at most x6 from
// 2 000 to 9 999 (the lines grow x5).
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/listagem/delivery_page.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/utils/encrypt.h"
#include "bench/support/marco_dos_passos.h"
#include "bench/support/medida.h"
#include "bench/support/razoes.h"
#include "bench/support/telas_offscreen.h"
#include "platform/os/installation_settings.h"
#include "tests/delivery_screens/pedido_festa.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

[[noreturn]] void falhar(const QString &porque) {
    std::fprintf(stderr, "bench_pagamento_pedido_grande: %s\n", qPrintable(porque));
    std::fflush(stderr);
    std::_Exit(1);
}

double rssMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:")) return linha.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Everything a screen still had to do (layouts, deferred redraws) and its paint.
void desenhar(QWidget *w) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    w->repaint();
}

// The shop (its company, the till open, the pizza) and the board open in the program's root.
struct Loja {
    ScopedBaseDir base;
    std::unique_ptr<AppWidget> janela;
    std::unique_ptr<pedido_festa::Loja> pedidos;
    std::unique_ptr<FechaDialogosDeErro> fechaErros;
    DeliveryPage *quadro = nullptr;
    QStringList usados;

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

    // A new order of that many pizzas, alone on the board (those of earlier
    // runs leave it, so that the board holds what it holds in a shop).
    QString novo(int linhas) {
        auto db = SQFLiteHelper::getDb();
        for (const QString &id : usados)
            db->execute(QStringLiteral("UPDATE venda SET data_hora_deletado = data_hora_criado WHERE id_venda = ?"), {id});
        const QString id = *pedidos->importar(linhas, true).base.id;
        usados << id;
        controller().load();
        if (!QTest::qWaitFor([&] { return !controller().isLoading.value() && controller().pedidos.value().size() == 1; }, 60000))
            falhar(QStringLiteral("o pedido não chegou ao quadro"));
        QApplication::processEvents();
        return id;
    }
    QWidget *atual() const { return janela->navigator().currentPage(); }
    bool noQuadro() const { return atual() == quadro; }
};

// Runs `passo` on every turn of whatever event loop is running (the board
// and the counter wait for their pages in loops of their own) until it answers true.
class Roteiro {
public:
    explicit Roteiro(std::function<bool()> passo) : passo_(std::move(passo)) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (passo_()) timer_.stop();
        });
        timer_.start();
    }

private:
    std::function<bool()> passo_;
    QTimer timer_;
};

void clicar(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

void abrirPagamento(benchmark::State &state, int linhas) {
    Loja &loja = Loja::instancia();
    double rss = 0;
    for (auto _ : state) {
        const QString id = loja.novo(linhas);
        QElapsedTimer relogio;
        std::optional<qint64> aberta;
        Roteiro r([&] {
            auto *p = qobject_cast<PdvPagamentoPage *>(loja.atual());
            if (!p || !p->isVisible() || !p->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda"))) return false;
            desenhar(p);
            aberta = relogio.nsecsElapsed();
            Medida::parar();
            if (rss == 0) rss = rssMb();
            if (p->findChildren<ResumoItemWidget *>().isEmpty()) falhar(QStringLiteral("a página não mostra os itens"));
            QTimer::singleShot(0, p, [p] { p->voltar(); });
            return true;
        });
        relogio.start();
        Medida::iniciar();
        loja.controller().finalizarVenda(id);
        if (!aberta || !QTest::qWaitFor([&] { return loja.noQuadro(); }, 60000)) falhar(QStringLiteral("o pagamento não abriu"));
        state.SetIterationTime(double(*aberta) / 1e9);
    }
    state.counters["linhas"] = double(linhas);
    state.counters["rss_mb"] = rss;
}

void finalizar(benchmark::State &state, int linhas) {
    Loja &loja = Loja::instancia();
    MarcoDosPassos salvo(MarcoDosPassos::Marco::primeiroPasso);
    for (auto _ : state) {
        const QString id = loja.novo(linhas);
        Roteiro r([&] {
            auto *p = qobject_cast<PdvPagamentoPage *>(loja.atual());
            auto *b = p && p->pronto() ? p->findChild<QPushButton *>(QStringLiteral("btnFinalizarVenda")) : nullptr;
            if (!b || !b->isVisible()) return false;
            desenhar(p);
            QTimer::singleShot(0, b, [&salvo, b] {
                salvo.iniciar();
                clicar(b);
            });
            return true;
        });
        loja.controller().finalizarVenda(id);
        if (!salvo.feito() || !QTest::qWaitFor([&] { return loja.noQuadro(); }, 60000)) falhar(QStringLiteral("não finalizou"));
        state.SetIterationTime(double(*salvo.feito()) / 1e9);
        const auto venda = SQFLiteHelper::getDb()->query(
            QStringLiteral("SELECT data_hora_finalizada, valor_total FROM venda WHERE id_venda = ?"), {id});
        if (venda.isEmpty() || venda.first().value(QStringLiteral("data_hora_finalizada")).isNull() ||
            std::abs(venda.first().value(QStringLiteral("valor_total")).toDouble() - (30.0 * linhas + 5)) > 0.001)
            state.SkipWithError("a venda gravada não é a do pedido pago");
    }
    state.counters["linhas"] = double(linhas);
}

void salvarEditado(benchmark::State &state, int linhas) {
    Loja &loja = Loja::instancia();
    MarcoDosPassos salvo(MarcoDosPassos::Marco::primeiroPasso);
    for (auto _ : state) {
        const QString id = loja.novo(linhas);
        bool apagou = false;
        Roteiro r([&] {
            if (!apagou) {
                auto *pdv = qobject_cast<PdvPage *>(loja.atual());
                auto *resumo = pdv ? pdv->findChild<PdvResumoWidget *>() : nullptr;
                if (!resumo || resumo->linhas().isEmpty()) return false;
                resumo->acaoDeletar(resumo->linhas().first()->item(), true);
                apagou = true;
                QTimer::singleShot(0, pdv, [pdv] { QTest::keyClick(pdv, Qt::Key_F9); });
                return false;
            }
            auto *entrega = qobject_cast<PdvPagamentoDeliveryPage *>(loja.atual());
            auto *b = entrega ? entrega->findChild<QPushButton *>(QStringLiteral("btnConfirmarPedido")) : nullptr;
            if (!b || !b->isVisible()) return false;
            desenhar(entrega);
            QTimer::singleShot(0, b, [&salvo, b] {
                salvo.iniciar();
                clicar(b);
            });
            return true;
        });
        loja.controller().editarPedido(id);
        if (!salvo.feito() || !QTest::qWaitFor([&] { return loja.noQuadro(); }, 60000)) falhar(QStringLiteral("não salvou"));
        state.SetIterationTime(double(*salvo.feito()) / 1e9);
        const auto venda = SQFLiteHelper::getDb()->query(QStringLiteral("SELECT valor_total FROM venda WHERE id_venda = ?"), {id});
        if (venda.isEmpty() || std::abs(venda.first().value(QStringLiteral("valor_total")).toDouble() - (30.0 * (linhas - 1) + 5)) > 0.001)
            state.SkipWithError("a venda gravada não é a do pedido editado");
    }
    state.counters["linhas"] = double(linhas);
}

}  // namespace

int main(int argc, char **argv) {
    telasOffscreen();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::pair<const char *, void (*)(benchmark::State &, int)> telas[] = {
        {"BM_AbrirPagamento", abrirPagamento}, {"BM_Finalizar", finalizar}, {"BM_SalvarEditado", salvarEditado}};
    std::vector<razoes::Razao> metas;
    // The largest first: the memory read on the payment page is the program's before any other run.
    for (const auto &[nome, f] : telas)
        for (int linhas : {9999, 2000})
            benchmark::RegisterBenchmark((std::string(nome) + "_" + std::to_string(linhas)).c_str(), f, linhas)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
    for (const auto &[nome, f] : telas) {
        metas.push_back({std::string(nome) + "_2000", "", 500});
        metas.push_back({std::string(nome) + "_9999", "", 2000});
        metas.push_back({std::string(nome) + "_9999", std::string(nome) + "_2000", 6});
    }
    razoes::rodar(metas);
    std::fflush(stdout);
    Loja::encerrar();
    benchmark::Shutdown();
    return 0;
}


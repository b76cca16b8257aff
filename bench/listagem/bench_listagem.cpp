// The counter's sales list "Negociações" at a busy shop's volume.
// - BM_ListarDiaDeVendas: a day of 2,000 sales with two payment lines each,
//   read as the list reads them (the query, then the payment line of every
//   sale). Target: under 200 ms.
// - BM_FiltrarMes<n>: a month of n sales (bench/support/mes_de_vendas.h) on
//   the page, "1M" chosen, from the click on "Filtrar" until the answer is
//   drawn in the window (old rows deleted, layouts done, the window painted).
//   Targets: 300 ms at 2,000 and 1.5 s at 10,000; the list grows linearly.
// - BM_LimparLista<n>: emptying a shown list of n rows of a screen, as every
//   screen rebuilt by limparLista does, until the window is painted again.
//   Near linear: what grows faster is Qt's own list of a parent's children,
//   moved up at each removal (a memmove, some 40 ms at 10,000).
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/linha_pagamento.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"
#include "app/modules/pdv/pages/pdv_listagem/services/pdv_listagem_venda_service.h"
#include "app/shared/components/widgets/button_widget.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/database/sqflite_helper.h"
#include "bench/support/medida.h"
#include "bench/support/mes_de_vendas.h"
#include "bench/support/razoes.h"
#include "platform/os/paths.h"
#include "platform/os/process_environment.h"
#include "tests/pdv_listagem/listagem_fakes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

constexpr int kVendasDoDia = 2000;
const QString kDispositivo = QStringLiteral("11111111-1111-1111-1111-111111111111");

// One database file per data set; switching reopens the shared connection on it.
class Bancos {
public:
    static void usar(int chave, const std::function<void()> &preencher) {
        static std::map<int, std::unique_ptr<QTemporaryDir>> pastas;
        static int atual = -1;
        if (chave == atual) return;
        SQFLiteHelper::closeDb();
        auto &pasta = pastas[chave];
        const bool nova = !pasta;
        if (nova) pasta = std::make_unique<QTemporaryDir>();
        os::Paths::setBaseDirForTesting(pasta->path());
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(kDispositivo); });
        atual = chave;
        if (nova) preencher();
    }
};

void diaDeVendas() {
    auto db = SQFLiteHelper::getDb();
    db->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    db->transaction([&](Transaction &t) {
        t.execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                      "INSERT INTO venda (id_venda, data_hora_criado, data_hora_finalizada, codigo_venda, codigo_dispositivo, "
                      "id_dispositivo, valor_total_bruto_itens, valor_total_complementos_itens, "
                      "valor_total_desconto_reais_itens, valor_total_liquido_itens, desconto_percentual, desconto_reais, "
                      "informado_desconto_percentual_ou_reais, valor_total_liquido, valor_total_liquido_recebimentos, "
                      "valor_total, valor_pago, valor_troco, nome_cliente, tipo_venda) "
                      "SELECT 'v' || i, strftime('%Y-%m-%dT%H:%M:%f', '2026-03-05', '+' || (i * 40) || ' seconds'), "
                      "strftime('%Y-%m-%dT%H:%M:%f', '2026-03-05', '+' || (i * 40 + 30) || ' seconds'), i, 1, ?, "
                      "80, 0, 0, 80, 0, 0, 0, 80, 0, 80, 100, 20, 'Cliente ' || i, 1 FROM n"),
                  {kVendasDoDia, kDispositivo});
        for (int linha = 0; linha < 2; ++linha)
            t.execute(QStringLiteral("INSERT INTO venda_forma_pagamento (id_venda_forma_pagamento, data_hora_criado, id_venda, "
                                     "forma_pagamento, valor) SELECT id_venda || '-%1', data_hora_criado, id_venda, %2, 50 "
                                     "FROM venda")
                          .arg(linha)
                          .arg(linha == 0 ? 0 : 1),
                      {});
    });
}

void BM_ListarDiaDeVendas(benchmark::State &state) {
    Bancos::usar(0, diaDeVendas);
    PdvListagemVendaServiceLocal service;
    const QDateTime inicio(QDate(2026, 3, 5), QTime(0, 0));
    const QDateTime fim(QDate(2026, 3, 5), QTime(23, 59, 59));
    size_t listadas = 0;
    for (auto _ : state) {
        const auto vendas = service.getVendasSimple(std::nullopt, inicio, fim, std::nullopt, EnumVendaSituacao::qualquer,
                                                    std::nullopt, std::nullopt, std::nullopt);
        QStringList linhas;
        for (const auto &v : vendas) linhas << LinhaPagamento::of(v).texto(QStringLiteral(" + "));
        listadas = vendas.size();
        benchmark::DoNotOptimize(linhas);
    }
    if (listadas != size_t(kVendasDoDia)) state.SkipWithError("vendas incompletas");
}
BENCHMARK(BM_ListarDiaDeVendas)->Unit(benchmark::kMillisecond);

// Everything the click left for the event loop, in its order: the events
// posted meanwhile, the rows it dropped, the layouts, the painting.
void ateDesenhar(QWidget *janela) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    janela->repaint();
}

void filtrarMes(benchmark::State &state, int vendas) {
    Bancos::usar(vendas, [vendas] { gravarMesDeVendas(vendas, kDispositivo); });
    auto app = std::make_shared<AppController>();
    auto controller = std::make_shared<PdvListagemController>(PdvListagemController::Dependencias{
        std::make_shared<PdvListagemVendaServiceLocal>(), app, std::make_shared<ComprovantesPadrao>(),
        std::make_shared<ReportExporter>(), {}});
    PdvListagemPage pagina(QStringLiteral("Negociações"),
                           {controller, app, std::make_shared<SemDispositivos>(), std::make_shared<SemMesas>(),
                            [](const QString &, std::function<void()>) {}});
    pagina.resize(1280, 720);
    pagina.show();
    pagina.init();
    while (controller->filtrando.value()) QCoreApplication::processEvents();
    ateDesenhar(&pagina);
    auto *painel = qobject_cast<FiltrosWidget *>(pagina.painelFiltros());
    auto *mes = pagina.findChild<QWidget *>(QStringLiteral("chip periodo 2"));
    if (!painel || !mes) {
        state.SkipWithError("sem o painel de filtros");
        return;
    }
    QTest::mouseClick(mes, Qt::LeftButton);
    for (auto _ : state) {
        Medida m;
        QTest::mouseClick(painel->filtrarButton(), Qt::LeftButton);
        while (controller->filtrando.value()) QCoreApplication::processEvents();
        ateDesenhar(&pagina);
    }
    if (controller->vendas.value().size() != size_t(vendas)) state.SkipWithError("vendas incompletas");
}

template <int N>
void BM_FiltrarMes(benchmark::State &state) {
    filtrarMes(state, N);
}
BENCHMARK(BM_FiltrarMes<2000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltrarMes<10000>)->Unit(benchmark::kMillisecond);

// A row as the screens list them: a line of text and a value.
QWidget *linhaDeLista(int i) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->addWidget(new QLabel(QStringLiteral("Linha %1").arg(i)));
    l->addStretch();
    l->addWidget(new QLabel(QStringLiteral("R$ %1,00").arg(i)));
    return w;
}

template <int N>
void BM_LimparLista(benchmark::State &state) {
    QWidget janela;
    auto *col = new QVBoxLayout(&janela);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *host = new QWidget;
    auto *lista = new QVBoxLayout(host);
    scroll->setWidget(host);
    col->addWidget(scroll);
    janela.resize(800, 600);
    janela.show();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < N; ++i) lista->addWidget(linhaDeLista(i));
        ateDesenhar(&janela);
        state.ResumeTiming();
        Medida m;
        limparLista(lista);
        ateDesenhar(&janela);
    }
}
BENCHMARK(BM_LimparLista<2000>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LimparLista<10000>)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    os::prepareProcessEnvironment();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool dentro = razoes::rodar({{"BM_ListarDiaDeVendas", "", 200},
                   {"BM_FiltrarMes<2000>", "", 300},
                   {"BM_FiltrarMes<10000>", "", 1500},
                   {"BM_FiltrarMes<10000>", "BM_FiltrarMes<2000>", 6},
                   {"BM_LimparLista<10000>", "BM_LimparLista<2000>", 8}});
    benchmark::Shutdown();
    SQFLiteHelper::closeDb();
    return dentro ? 0 : 1;
}

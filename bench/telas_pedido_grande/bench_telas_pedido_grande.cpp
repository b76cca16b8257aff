// The screens of a party order, over a real database file holding orders of
// one-flavour pizzas stored by the catalogue import (one sale line and
// composition per pizza), at 2 000 lines and at the largest order the import
// takes (9 999):
// - BM_PainelDoQuadro: a click on the order's card until the board's panel
//   (and the card) has drawn it, ≤ 500 ms at 2 000;
// - BM_EditarNoBalcao: EDITAR: the order read (as the board reads it,
//   within the cloud check's wait) until the counter has drawn it with its
//   lines, ≤ 500 ms at 2 000;
// - BM_UltimasNegociacoes: the customer's "Últimas negociações" opened
//   until drawn, the sale of that many lines among her last ones, ≤ 500 ms
//   at 2 000.
// Each figure should grow about as the lines do (x5 from 2 000 to 9 999).
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_item_widget.h"
#include "app/modules/integracoes/delivery/pages/components/delivery_pedido_widget.h"
#include "app/modules/integracoes/delivery/pages/listagem/controllers/delivery_controller.h"
#include "app/modules/integracoes/delivery/pages/pedido/controllers/delivery_pedido_controller.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_pedidos_cliente/pdv_listagem_pedidos_cliente_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/produto/services/produto_service.h"
#include "bench/support/medida.h"
#include "bench/support/razoes.h"
#include "tests/delivery_screens/pedido_festa.h"
#include "tests/pdv/pdv_fakes.h"
#include "tests/support/temp_dir.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLocale>

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Everything a screen still had to do (layouts, deferred redraws) and its paint.
void desenhar(QWidget *w) {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    w->repaint();
}

// The file with, for each size, an open order (the board's, the counter's)
// and a second one like it, finished, the customer "c1" its buyer.
struct Loja {
    ScopedBaseDir dir;
    std::unique_ptr<pedido_festa::Loja> loja;
    std::map<int, QString> abertos, fechados;
    Loja() {
        BaseDtoFields::setDeviceIdQuery([] { return std::optional<QString>(QStringLiteral("dev-1")); });
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dev-1', codigo_dispositivo = 3"));
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('cx', '2026-01-01T08:00:00.000', '2026-01-01T08:00:00.000', 'dev-1')"));
        db->execute(QStringLiteral("INSERT INTO cliente (id_cliente, data_hora_criado, nome) VALUES ('c1', '2026-01-01T08:00:00.000', "
                                   "'Ana')"));
        loja = std::make_unique<pedido_festa::Loja>();
        abertos[1] = *loja->importar(1, true).base.id;
        for (int itens : {2000, 9999}) {
            abertos[itens] = *loja->importar(itens, true).base.id;
            fechados[itens] = *loja->importar(itens, true).base.id;
            db->execute(QStringLiteral("UPDATE venda SET data_hora_finalizada = data_hora_criado WHERE id_venda = ?"),
                        {fechados[itens]});
        }
    }
    static Loja &instancia() {
        static Loja l;
        return l;
    }
    VendaDto aberto(int itens) const {
        return *VendaRepositoryLocal::criar()->getById(abertos.at(itens));
    }
};

// The board's two panes: the order's card on the left and the panel, which
// shows a one-pizza order until the click.
void painelDoQuadro(benchmark::State &state, int linhas) {
    Loja &loja = Loja::instancia();
    const VendaPtr pedido = VendaStoreFactory::fromDto(loja.aberto(linhas));
    const VendaPtr outro = VendaStoreFactory::fromDto(loja.aberto(1));
    auto pedidoController = std::make_shared<DeliveryPedidoController>();
    DeliveryController::Dependencias d;
    d.pedidoController = pedidoController;
    DeliveryController controller(d);
    QWidget janela;
    auto *l = new QHBoxLayout(&janela);
    auto *card = new DeliveryPedidoItemWidget(pedido, &controller);
    card->setFixedWidth(400);
    l->addWidget(card, 0, Qt::AlignTop);
    auto *painel = new DeliveryPedidoWidget(&controller, pedidoController.get());
    l->addWidget(painel, 1);
    janela.resize(1280, 740);
    janela.show();
    pedidoController->setPedido(outro);
    desenhar(&janela);
    for (auto _ : state) {
        {
            Medida m;
            pedidoController->setPedido(pedido);
            desenhar(&janela);
        }
        state.PauseTiming();
        if (painel->modelo().itens.size() != qsizetype(linhas)) state.SkipWithError("o painel não mostra o pedido");
        pedidoController->setPedido(outro);
        desenhar(&janela);
        state.ResumeTiming();
    }
    state.counters["linhas"] = double(linhas);
}

// EDITAR: the order read as the board reads it for the counter, then the
// counter page with it, until drawn.
void editarNoBalcao(benchmark::State &state, int linhas) {
    Loja &loja = Loja::instancia();
    PdvServicosFalsos servicos;
    const QString id = loja.abertos.at(linhas);
    for (auto _ : state) {
        std::unique_ptr<PdvPage> page;
        {
            Medida m;
            const VendaPtr venda = VendaStoreFactory::fromDto(*VendaRepositoryLocal::criar()->getById(id));
            auto controller = std::make_shared<PdvController>(servicos.dependencias());
            page = std::make_unique<PdvPage>(controller, EnumTipoVenda::delivery, std::nullopt, venda);
            page->resize(1280, 740);
            page->show();
            desenhar(page.get());
        }
        state.PauseTiming();
        const auto *resumo = page->findChild<PdvResumoWidget *>();
        if (!resumo || resumo->linhas().size() < 1) state.SkipWithError("o balcão não mostra as linhas");
        page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["linhas"] = double(linhas);
}

// The customer's last sales: read (hers and today's products) and drawn.
void ultimasNegociacoes(benchmark::State &state, int linhas) {
    Loja &loja = Loja::instancia();
    // Hers is the finished sale of this size only.
    SQFLiteHelper::getDb()->execute(
        QStringLiteral("UPDATE venda SET id_cliente = CASE WHEN id_venda = ? THEN 'c1' ELSE NULL END WHERE data_hora_finalizada IS NOT NULL"),
        {loja.fechados.at(linhas)});
    for (auto _ : state) {
        std::unique_ptr<PdvListagemPedidosClientePage> page;
        {
            Medida m;
            PdvListagemPedidosClienteController::Dependencias d;
            d.vendaService = std::make_shared<PdvListagemVendaServiceLocal>();
            d.produtoService =
                std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>());
            auto controller = std::make_shared<PdvListagemPedidosClienteController>(std::move(d));
            page = std::make_unique<PdvListagemPedidosClientePage>(QStringLiteral("c1"),
                                                                  PdvListagemPedidosClientePage::Dependencias{controller, {}, {}, {}});
            page->resize(1280, 740);
            page->show();
            page->load();
            desenhar(page.get());
        }
        state.PauseTiming();
        if (page->controller().vendas.value().size() != 1) state.SkipWithError("a venda da cliente não foi lida");
        page.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["linhas"] = double(linhas);
}

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const std::pair<const char *, void (*)(benchmark::State &, int)> telas[] = {
        {"BM_PainelDoQuadro", painelDoQuadro}, {"BM_EditarNoBalcao", editarNoBalcao}, {"BM_UltimasNegociacoes", ultimasNegociacoes}};
    std::vector<razoes::Razao> metas;
    for (const auto &[nome, f] : telas) {
        for (int linhas : {2000, 9999})
            benchmark::RegisterBenchmark((std::string(nome) + "_" + std::to_string(linhas)).c_str(), f, linhas)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
        // Each within its limit at 2 000; from 2 000 to 9 999 lines, about as the lines grow (x5).
        metas.push_back({std::string(nome) + "_2000", "", 500});
        metas.push_back({std::string(nome) + "_9999", std::string(nome) + "_2000", 6});
    }
    const bool dentro = razoes::rodar(metas);
    benchmark::Shutdown();
    return dentro ? 0 : 1;
}

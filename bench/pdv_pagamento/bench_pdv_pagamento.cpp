// Enter on the payment page of a counter sale of 50 items paid in cash, to
// the last step done: the page's finalisation, the counter controller's
// checks and stamping, the finalisation steps (answering at once) and the
// sale rebuilt from the saved record, then the counter's new sale.
// Target: under 300 ms.
#include "app/app_controller.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_controlador.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/modules/pdv/submodules/fechamento_caixa/services/i_fechamento_caixa_service.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

struct Dialogos : PdvDialogos {
    void erro(QWidget *, const QString &m) override { qFatal("%s", qPrintable(m)); }
    std::optional<double> informarQuantidade(QWidget *, double, int, QWidget *, std::function<void(double)>,
                                             std::function<void(double)>) override { return std::nullopt; }
    std::optional<double> confirmarQuantidade(QWidget *, double) override { return std::nullopt; }
    std::optional<double> informarPrecoVenda(QWidget *, const VendaItemPtr &) override { return std::nullopt; }
    bool informarComplementos(QWidget *, const VendaItemPtr &, const QList<ComplementoItemPtr> &) override { return false; }
    void informarMultissabor(QWidget *, const ProdutoDto &, const QList<VendaItemPtr> &) override {}
    std::optional<OperadorDto> selecionarAtendente(QWidget *) override { return std::nullopt; }
    std::optional<DescontoDto> desconto(QWidget *, const DescontoDto &) override { return std::nullopt; }
    std::optional<QString> observacao(QWidget *, const QString &, const std::optional<QString> &) override { return std::nullopt; }
    bool solicitarPermissaoAdmin(QWidget *, const QString &, const QString &, EnumTipoAutenticacao) override { return true; }
    double progresso(QWidget *, const QString &, std::function<double()> t) override { return t(); }
    RespostaFalhaBalanca falhaBalanca(QWidget *, const QString &) override { return RespostaFalhaBalanca::fechado; }
};

struct CaixaAberto : IFechamentoCaixaService {
    std::optional<FechamentoCaixaDto> getCurrent(const std::optional<QString> &) const override { return std::nullopt; }
    std::optional<FechamentoCaixaDto> getPrevious(const QString &, const std::optional<QString> &) const override { return {}; }
    std::optional<FechamentoCaixaDto> getNext(const QString &, const std::optional<QString> &) const override { return {}; }
    bool getPostDated(const std::optional<QString> &) const override { return false; }
    FechamentoCaixaDto abrirCaixa(const std::optional<QString> &, double, const QDateTime &) override { return {}; }
    FechamentoCaixaDto fecharCaixa(const std::optional<QString> &) override { return {}; }
    bool temCaixaAberto(const std::optional<QString> &) const override { return true; }
    void validarCaixaAberto() const override {}
    void compartilharFechamento(const DadosEmpresaDto &, const FechamentoCaixaDto &, const std::optional<QString> &) override {}
};

VendaPtr vendaDe50Itens() {
    std::vector<VendaItemDto> itens;
    for (int i = 0; i < 50; ++i) {
        VendaItemDto it;
        it.base.id = QStringLiteral("item-%1").arg(i);
        it.idProduto = QStringLiteral("p-%1").arg(i);
        it.descricao = QStringLiteral("Produto %1").arg(i);
        it.unidade = QStringLiteral("UN");
        it.valorUnitario = 1.5 + i;
        it.qtd = 1 + i % 3;
        itens.push_back(it);
    }
    VendaDto v(BaseDtoFields{}, std::move(itens), 1);
    return VendaStoreFactory::fromDto(v);
}

void BM_EnterAteOUltimoPasso(benchmark::State &state) {
    PdvController::Dependencias d;
    d.appController = std::make_shared<AppController>();
    d.fechamentoCaixaService = std::make_shared<CaixaAberto>();
    d.dialogos = std::make_shared<Dialogos>();
    auto controller = std::make_shared<PdvController>(std::move(d));
    auto ganchos = PdvPagamentoGanchos::padrao();
    ganchos->finalizacao = [](QWidget *, bool, bool, const VendaDto &dto) -> std::optional<VendaDto> { return dto; };
    ganchos->fecharPagina = [] {};
    // No usage event leaves the benchmark.
    ganchos->eventoVenda = {};
    controller->ganchosPagamento = ganchos;
    for (auto _ : state) {
        state.PauseTiming();
        controller->venda = vendaDe50Itens();
        pdv_pagamento::prepararPagamento(*controller->venda.value(), QStringLiteral("disp"));
        PdvPagamentoPage::Dependencias pd;
        pd.controlador = std::make_shared<PdvPagamentoControlador>(controller);
        auto page = std::make_unique<PdvPagamentoPage>(pd);
        page->resize(1000, 650);
        page->show();
        page->setPronto(true);
        state.ResumeTiming();
        QTest::keyClick(page.get(), Qt::Key_Return);
        if (controller->ultimaVendaStore.value() == nullptr || !controller->ultimaVendaStore.value()->temVenda())
            state.SkipWithError("a venda não foi finalizada");
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterAteOUltimoPasso)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

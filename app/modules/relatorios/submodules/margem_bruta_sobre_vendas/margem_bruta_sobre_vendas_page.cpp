/*
 * Shows the gross margin report: filters, a list with one entry per product, the total and the
 * export button. Applying the filters builds a FiltroMargemBruta and passes it to the controller;
 * when the controller stores new rows, the reaction set up in the constructor redraws the page.
 * Data thus flows one way, and the page reads rows and total back from the controller instead of
 * keeping its own copy as state.
 */
#include "app/modules/relatorios/submodules/margem_bruta_sobre_vendas/margem_bruta_sobre_vendas_page.h"

#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/extensions/number_extensions.h"

#include <QLabel>

// The base class is built before the members, so *controller is still valid there even though
// controller_ then takes the pointer over. The sort options carry the positions that the
// controller later turns into its ordering enum.
MargemBrutaSobreVendasPage::MargemBrutaSobreVendasPage(std::shared_ptr<MargemBrutaSobreVendasController> controller,
                                                       DependenciasVendasProduto d, QWidget *parent)
    : RelatorioPage(QStringLiteral("Margem bruta"), *controller, parent), controller_(std::move(controller)),
      filtros_(d.grupos, d.app, d.dispositivos, {{QStringLiteral("Descrição"), 0}, {QStringLiteral("Margem bruta"), 1}}) {
    setObjectName(QStringLiteral("margem bruta page"));
    // The period starts as today, so the filters have a value before the user touches them.
    filtros_.periodo.setHoje();
    lista_ = new ListaRelatorio(QStringLiteral("Produto"), QStringLiteral("Margem bruta"),
                                {QStringLiteral("* O custo considera o preço de custo mais o percentual de outros custos do produto."),
                                 QStringLiteral("* O valor total considera os descontos, acréscimos, complementos e taxas.")});
    totais_ = new CardTotalizadores(QString(), QString(), QStringLiteral("Margem bruta total"), QString());
    // The parameter has been moved from by now, so the pointer comes from the member.
    MargemBrutaSobreVendasController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    // Registered after the list, totals and export button exist, because atualizarConteudo uses
    // all three without a null check.
    reacoes_ << observable::react(controller_->vendasPorProdutoItems, [this] { atualizar(); });
    montar(lista_);
}

// Adds the cost choice to the filters shared with the sales per product report. filtros_ and
// custo_ are members, so the selection outlives the widget built here.
QWidget *MargemBrutaSobreVendasPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget(filtros_.campos({new FiltroOpcoesChipWidget(&custo_)}),
                             [this, aposAplicar] {
                                 // The callback is optional, and calling an empty std::function
                                 // would throw. It runs before the query is started.
                                 if (aposAplicar) aposAplicar();
                                 aplicarFiltros();
                             },
                             orientation);
}

void MargemBrutaSobreVendasPage::aplicarFiltros() {
    FiltroMargemBruta f;
    // filtros_ yields only the base part of the filter. Assigning through a base reference fills
    // that part and leaves custo, which is set next from the selected chip.
    static_cast<FiltroVendasPorProduto &>(f) = filtros_.valor();
    f.custo = enumNaPosicao(custo_.itemSelecionado.value(), MargemBrutaPorValorVendidoOuValorAtual::valorVendido);
    // The query may finish after the page is gone. QPointer turns null when the page is destroyed,
    // so the late result is then dropped instead of reaching a dead object.
    QPointer<MargemBrutaSobreVendasPage> pagina(this);
    controller_->filtrar(f, [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

// Redraws rows, total and export button together from the controller's current state.
void MargemBrutaSobreVendasPage::atualizarConteudo() {
    using namespace relatorio_linha;
    // A copy, captured by value below, so the row builder keeps indexing the same rows even if the
    // controller replaces its own while the list still holds the builder.
    const auto itens = controller_->vendasPorProdutoItems.value();
    lista_->setLinhas(int(itens.size()), [itens](int i) {
        const VendaPorProdutoDto &v = itens[size_t(i)];
        auto *descricao = texto(v.descricao);
        // Ignoring the text's width hint lets a long description shrink instead of pushing the
        // margin out of the row.
        descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *margem = texto(ext::money(MargemBrutaSobreVendasController::margemBruta(v)), false, Qt::AlignRight);
        margem->setObjectName(QStringLiteral("margem bruta"));
        // Three lines per product, pairing left and right: description with margin, stock with
        // total sold, quantity sold with cost. Stock and quantity each use their own number of
        // decimals.
        QWidget *w = linha({{descricao, margem},
                            {texto(QStringLiteral("Estoque: ") + ext::numberFormat(v.qtdEstoque, v.casasDecimaisEstoque()) +
                                       QStringLiteral(" ") + v.unidade,
                                   true),
                             texto(QStringLiteral("Total venda: ") + ext::money(v.totalVendido), true, Qt::AlignRight)},
                            {texto(QStringLiteral("Qtd. vendida: ") +
                                       ext::numberFormat(v.qtdVendida, v.casasDecimaisQtdVendida()) + QStringLiteral(" ") +
                                       v.unidade,
                                   true),
                             texto(QStringLiteral("Custo: ") + ext::money(v.custoTotal), true, Qt::AlignRight)}});
        w->setObjectName(QStringLiteral("linha margem"));
        return w;
    });
    // The total is summed unrounded and formatted once at the end, not added up from the texts
    // shown in the rows.
    totais_->setValores(QString(), ext::money(controller_->margemBrutaTotal()));
    // Hidden while a query runs or when there are no rows, so an export cannot start from an empty
    // or changing list.
    exportar_->setVisivel(!itens.empty() && !controller_->filtrando.value());
}

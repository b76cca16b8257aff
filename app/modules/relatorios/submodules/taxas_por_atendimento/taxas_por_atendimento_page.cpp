/*
 * Shows the charged service fees with a period and fee filter, a totals card and export buttons.
 * Applying the filters sends their current values to the controller, and a change of its rows
 * leads back to a refresh of the list, totals and export button. The page owns the filter stores
 * and shares ownership of the controller, while the query callback holds only a guarded pointer to
 * the page.
 */
#include "app/modules/relatorios/submodules/taxas_por_atendimento/taxas_por_atendimento_page.h"

#include "app/modules/pdv/submodules/venda/submodules/taxa/repositories/venda_taxa_servico_repository_local.h"
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

#include <QLabel>

TaxasPorAtendimentoPage::TaxasPorAtendimentoPage(std::shared_ptr<TaxasPorAtendimentoController> controller, QWidget *parent)
    : RelatorioPage(QStringLiteral("Taxas de serviço"), *controller, parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("taxas servico rel page"));
    // Presets the period to today, before a filter panel or query can read it.
    periodo_.setHoje();
    lista_ = new ListaRelatorio(QStringLiteral("Taxa"), QStringLiteral("Total"), {QStringLiteral("* Somente de vendas finalizadas.")});
    totais_ = new CardTotalizadores(QStringLiteral("Qtd."), QString(), QStringLiteral("Valor total"), QString());
    TaxasPorAtendimentoController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    // The list, totals and button must exist by now, because the refresh uses them without a null
    // test.
    reacoes_ << observable::react(controller_->taxasPorAtendimento, [this] { atualizar(); });
    montar(lista_);
}

QWidget *TaxasPorAtendimentoPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget({new FiltroPeriodoWidget(&periodo_), new TaxaServicoBuscaWidget(taxa_)},
                             [this, aposAplicar] {
                                 // The follow-up step is optional, so it is tested first; it runs
                                 // before the query is started.
                                 if (aposAplicar) aposAplicar();
                                 aplicarFiltros();
                             },
                             orientation);
}

void TaxasPorAtendimentoPage::aplicarFiltros() {
    // Filled by position: start, end, then the fee, in the order the struct declares them.
    FiltroTaxasPorAtendimento f{periodo_.dataHoraInicial.value(), periodo_.dataHoraFinal.value(), taxa_.taxaServico.value()};
    // The page may be closed before the query ends; the guarded pointer then turns null and the
    // error is not shown.
    QPointer<TaxasPorAtendimentoPage> pagina(this);
    controller_->filtrar(f, [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

void TaxasPorAtendimentoPage::atualizarConteudo() {
    using namespace relatorio_linha;
    const auto linhas = controller_->taxasPorAtendimento.value();
    // The lambda keeps its own copy of the rows, so building a line does not depend on what the
    // controller holds by then.
    lista_->setLinhas(int(linhas.size()), [linhas](int i) {
        const TaxasPorAtendimentoDto &t = linhas[size_t(i)];
        auto *nome = texto(t.vendaTaxaServico.nome);
        // The label's own width is ignored, so a long fee name cannot widen the line or push the
        // total out.
        nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *total = texto(ext::money(t.vendaTaxaServico.valorTotal), false, Qt::AlignRight);
        total->setObjectName(QStringLiteral("total taxa"));
        // The date on screen is the attendance's creation time, whereas the exported report shows
        // that of the fee itself. Missing data leaves the text empty.
        const auto aberto = t.vendaAtendimento.base ? t.vendaAtendimento.base->dataHoraCriado : std::nullopt;
        auto *venda = comIcone(AppIcon::description, QStringLiteral("Venda Nº: ") + t.numeroVenda + QStringLiteral(" (") +
                                                         t.identificadorAtendimento() + QStringLiteral(")"));
        venda->setObjectName(QStringLiteral("venda taxa"));
        QWidget *w = linha({{nome, total},
                            {comIcone(AppIcon::calendar, aberto ? ext::formatted(*aberto) : QString()),
                             texto(valorDisplay(t.vendaTaxaServico), true, Qt::AlignRight)},
                            {venda, nullptr}});
        w->setObjectName(QStringLiteral("linha taxa"));
        return w;
    });
    // The count is one per fee, not per sale: a sale with two fees counts as 2.
    totais_->setValores(QString::number(linhas.size()), ext::money(controller_->valorTotal.value()));
    // Hidden while a query is running or when there are no rows to export.
    exportar_->setVisivel(!linhas.empty() && !controller_->loading.value());
}

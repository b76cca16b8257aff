/*
 * Shows the commissions report: filters, one row per user, two totals and the export button.
 * Applying the filters collects the stores into a FiltroComissoesRel and hands it to the
 * controller. When the query succeeds, the controller replaces `comissoes`, and the reaction set
 * up in the constructor refreshes the page. Errors come back through the callback given to
 * filtrar.
 */
#include "app/modules/relatorios/submodules/comissoes/comissoes_rel_page.h"

#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/number_extensions.h"

#include <QLabel>

// Takes a snapshot of the filter stores, so later changes on the screen do not alter a query
// already started.
FiltroComissoesRel FiltrosComissoesRel::valor() const {
    FiltroComissoesRel f;
    f.inicio = periodoController.dataHoraInicial.value();
    f.fim = periodoController.dataHoraFinal.value();
    f.operador = operadorController.operador.value();
    // Positions become enum values here: 1 gives valorAtual, and a position without an entry falls
    // back to valorVendido. The ordering below works the same way with usuario as its fallback.
    f.tipoComissao = enumNaPosicao(opcaoComissaoController.itemSelecionado.value(), EnumTipoComissaoRel::valorVendido);
    f.ordenacao = enumNaPosicao(opcaoOrdenacaoController.itemSelecionado.value(), EnumOrdenacaoComissaoRel::usuario);
    f.taxaServico = taxaServicoBuscaWidgetController.taxaServico.value();
    f.ascendente = opcaoOrdenacaoController.ascendente.value();
    return f;
}

// The base receives *controller before the pointer is moved into controller_, since bases are
// initialised first. From there on only controller_ may be used; the parameter is empty.
ComissoesRelPage::ComissoesRelPage(std::shared_ptr<ComissoesRelController> controller, QWidget *parent)
    : RelatorioPage(QStringLiteral("Comissões"), *controller, parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("comissoes rel page"));
    filtros_.periodoController.setHoje();
    filtros_.operadorController.setOperadorAdmin(true);
    lista_ = new ListaRelatorio(QStringLiteral("Usuário"), QStringLiteral("Total comissão"),
                                {QStringLiteral("* O valor total considera os descontos, acréscimos e complementos."),
                                 QStringLiteral("* O valor total não considera taxas.")});
    totais_ = new CardTotalizadores(QStringLiteral("Qtd. vendas"), QString(), QStringLiteral("Valor total"), QString());
    // A plain pointer is enough for the export actions, because the page holds controller_ for as
    // long as it exists.
    ComissoesRelController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    // Watches only `comissoes`. The controller sets tipoComissao just before it, so the refresh
    // finds the rows and the kind of commission in step.
    reacoes_ << observable::react(controller_->comissoes, [this] { atualizar(); });
    montar(lista_);
}

// The widgets work on the stores in filtros_, not on values of their own, so a filter panel built
// again for another orientation starts from the same choices.
QWidget *ComissoesRelPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget({new FiltroPeriodoWidget(&filtros_.periodoController),
                              new TaxaServicoBuscaWidget(filtros_.taxaServicoBuscaWidgetController),
                              new OperadorBuscaWidget(filtros_.operadorController, QStringLiteral("Atendente")),
                              new FiltroOpcoesChipWidget(&filtros_.opcaoComissaoController, QStringLiteral("Comissão")),
                              new FiltroOrdenacaoWidget(&filtros_.opcaoOrdenacaoController)},
                             [this, aposAplicar] {
                                 // The caller's action is optional and runs before the query
                                 // starts.
                                 if (aposAplicar) aposAplicar();
                                 onAplicarFiltrosPressed();
                             },
                             orientation);
}

void ComissoesRelPage::onAplicarFiltrosPressed() {
    // The query may finish after the page is gone. QPointer turns null when the page is destroyed,
    // so a late error is dropped instead of reaching a deleted widget.
    QPointer<ComissoesRelPage> pagina(this);
    controller_->filtrar(filtros_.valor(), [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

// Redraws the list, the totals and the export button from the controller's state, not from the
// filter stores, which may already hold choices that were not applied.
void ComissoesRelPage::atualizarConteudo() {
    using namespace relatorio_linha;
    const auto linhas = controller_->comissoes.value();
    // Chooses the wording of the percentage: "Comissão média" for valorVendido, "Comissão atual"
    // for valorAtual.
    const bool media = controller_->tipoComissao.value() == EnumTipoComissaoRel::valorVendido;
    // The row builder captures its own copy of the rows, so index i stays within the count passed
    // beside it even if the controller replaces its list.
    lista_->setLinhas(int(linhas.size()), [linhas, media](int i) {
        const ComissaoRelDto &c = linhas[size_t(i)];
        auto *nome = texto(c.operador.nome);
        // With the Ignored policy the label's own width hint does not count, so a long name cannot
        // widen the row and push the commission aside.
        nome->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *comissao = texto(ext::money(c.valorTotalComissao()), false, Qt::AlignRight);
        comissao->setObjectName(QStringLiteral("comissao usuario"));
        auto *percentual = texto(QStringLiteral("Comissão ") + (media ? QStringLiteral("média") : QStringLiteral("atual")) +
                                     QStringLiteral(": ") + ext::moneyWithoutSymbol(c.comissaoPercentual) + QStringLiteral("%"),
                                 true, Qt::AlignRight);
        percentual->setObjectName(QStringLiteral("percentual usuario"));
        // Each inner pair is a left and a right cell; nullptr leaves the right one empty, as in
        // the last two lines.
        QWidget *w = linha({{nome, comissao},
                            {texto(QStringLiteral("Total: ") + ext::money(c.valorTotalAtendimentos), true), percentual},
                            {texto(QStringLiteral("Qtd. vendas: ") + QString::number(c.qtdAtendimentos), true), nullptr},
                            {texto(QStringLiteral("Ticket médio: ") + ext::money(c.ticketMedio()), true), nullptr}});
        w->setObjectName(QStringLiteral("linha comissao"));
        return w;
    });
    // The order follows the captions given to the card in the constructor: first the number of
    // sales, then the sum of the commissions.
    totais_->setValores(QString::number(controller_->qtdVendasTotal.value()), ext::money(controller_->comissaoTotal.value()));
    // Needs rows and no running query: with three rows still on the screen and `loading` true, the
    // button is hidden.
    exportar_->setVisivel(!linhas.empty() && !controller_->loading.value());
}

/*
 * Shows the stock-count differences with period and product filters, a list of rows, a card with
 * both totals and an export button. Applying the filters starts the controller's query; its new
 * rows trigger a reaction that leads to the redraw, while an error comes back through the
 * completion callback. The page computes no totals itself: it reads them from the controller,
 * which must set them before the rows.
 */
#include "app/modules/relatorios/submodules/estoque_balanco/estoque_balanco_page.h"

#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

#include <QLabel>

namespace {
const QString kVermelho = QStringLiteral("#D32F2F");
const QString kAzul = QStringLiteral("#1565C0");

// The quantity in medium weight over the value, both in the side's colour.
QString totalDisplay(double qtd, double valor, const QString &cor) {
    // The colour fills %1 in both spans. The three-argument form replaces all places in one pass,
    // so a percent sign inside a number's text is not taken for a place. The texts are escaped
    // because the result is read as HTML.
    return QStringLiteral("<span style=\"color:%1; font-weight:500\">%2</span><br><span style=\"color:%1; font-size:small\">%3</span>")
        .arg(cor, ext::formatted(qtd).toHtmlEscaped(), ext::money(valor).toHtmlEscaped());
}
}  // namespace

// The base is initialised first and takes the controller by reference; only then does the member
// take over the pointer. The dereference therefore happens before the move empties the parameter.
EstoqueBalancoPage::EstoqueBalancoPage(std::shared_ptr<EstoqueBalancoController> controller, QWidget *parent)
    : RelatorioPage(QStringLiteral("Balanço de estoque"), *controller, parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("estoque balanco page"));
    filtroPeriodoController_.setHoje();
    lista_ = new ListaRelatorio(QStringLiteral("Produto"), QStringLiteral("Diferença"),
                                {QStringLiteral("* Somente balanços de estoque finalizados são contabilizados.")});
    totais_ = new CardTotalizadores(QStringLiteral("Diferença negativa"), QString(), QStringLiteral("Diferença positiva"), QString());
    // Both value labels must read rich text, or the tags from totalDisplay would show as plain
    // characters.
    for (int lado : {0, 1}) totais_->valor(lado)->setTextFormat(Qt::RichText);
    EstoqueBalancoController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    // Watching the rows alone is enough, because the controller assigns them after the totals. The
    // list, card and button used by the redraw already exist at this point.
    reacoes_ << observable::react(controller_->balancosItens, [this] { atualizar(); });
    montar(lista_, true, {QStringLiteral("Carregando balanço"), QStringLiteral("Gerando relatório.")});
}

// The filter widgets are new on each call, but their controllers belong to the page, so a panel
// built again for another orientation still shows the chosen period and product.
QWidget *EstoqueBalancoPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget({new FiltroPeriodoWidget(&filtroPeriodoController_), new ProdutoSelectWidget(filtroProdutoSelectController_)},
                             [this, aposAplicar] {
                                 // The caller's step is optional and runs before the query starts,
                                 // so it can't depend on the result.
                                 if (aposAplicar) aposAplicar();
                                 aplicarFiltros();
                             },
                             orientation);
}

void EstoqueBalancoPage::aplicarFiltros() {
    // The completion may come after the page is gone. The guarded pointer then turns null and the
    // error is dropped instead of being shown on a destroyed page.
    QPointer<EstoqueBalancoPage> pagina(this);
    controller_->filtrar({filtroPeriodoController_.dataHoraInicial.value(), filtroPeriodoController_.dataHoraFinal.value(),
                          filtroProdutoSelectController_.produto.value()},
                         [pagina](std::exception_ptr erro) {
                             if (pagina) pagina->mostrarErro(erro);
                         });
}

// The number of decimals comes from the product's stock setting, and a unit without a description
// gives an empty unit text.
QString EstoqueBalancoPage::diferencaDisplay(const BalancoEstoqueItemStore &item) {
    return ext::quantidadeComUnidade(item.quebraEstoque(), item.produto->numeroCasasDecimaisEstoque.value(),
                                     item.produto->prodUnidade.value().descricao.value_or(QString()));
}

void EstoqueBalancoPage::atualizarConteudo() {
    using namespace relatorio_linha;
    const auto itens = controller_->balancosItens.value();
    // The row builder holds its own copy of the list, so its indexes stay valid even if the
    // controller replaces the rows before a row is built.
    lista_->setLinhas(int(itens.size()), [itens](int i) {
        const BalancoEstoqueItemStore &item = *itens[i];
        const auto &criado = item.base.dataHoraCriado;
        auto *descricao = texto(item.produto->descricao.value());
        descricao->setWordWrap(true);
        auto *valor = texto(ext::money(EstoqueBalancoController::valorLinha(item)), true, Qt::AlignRight);
        valor->setObjectName(QStringLiteral("valor linha"));
        auto *diferenca = texto(diferencaDisplay(item), false, Qt::AlignRight);
        diferenca->setObjectName(QStringLiteral("diferenca"));
        // A count without a date keeps its calendar line, with empty text beside the icon.
        QWidget *w = linha({{comIcone(AppIcon::calendar, criado ? ext::formatted(*criado) : QString()), nullptr},
                            {descricao, diferenca},
                            {texto(QStringLiteral("Preço de custo: ") + ext::money(item.produto->precoCusto.value()), true), valor}});
        w->setObjectName(QStringLiteral("linha balanco"));
        return w;
    });
    totais_->setValores(totalDisplay(controller_->qtdNegativa.value(), controller_->valorTotalNegativo.value(), kVermelho),
                        totalDisplay(controller_->qtdPositiva.value(), controller_->valorTotalPositivo.value(), kAzul));
    ajustarRotulos();
    // Export is offered only with rows to write and no query running.
    exportar_->setVisivel(!itens.isEmpty() && !controller_->isLoading.value());
}

void EstoqueBalancoPage::ajustarRotulos() {
    // The card's own width decides, not the page's: at 400 the labels are "Negativa" and
    // "Positiva", at 401 the full wording is used.
    const bool estreito = totais_->width() <= 400;
    totais_->setLabels(estreito ? QStringLiteral("Negativa") : QStringLiteral("Diferença negativa"),
                       estreito ? QStringLiteral("Positiva") : QStringLiteral("Diferença positiva"));
}

// The labels depend on width as well as on data, so a resize must check them even when no rows
// have changed.
void EstoqueBalancoPage::resizeEvent(QResizeEvent *e) {
    RelatorioPage::resizeEvent(e);
    ajustarRotulos();
}

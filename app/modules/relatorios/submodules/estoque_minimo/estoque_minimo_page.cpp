/*
 * Shows the minimum-stock products in three columns and opens the one that is clicked. The
 * constructor sets up the list, export button and reaction and then starts the first load; each
 * new product list leads to a redraw. Load errors arrive through a callback, while a product that
 * can't be opened raises an exception that is shown in a dialog.
 */
#include "app/modules/relatorios/submodules/estoque_minimo/estoque_minimo_page.h"

#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"

#include <QHBoxLayout>
#include <QLabel>

EstoqueMinimoPage::EstoqueMinimoPage(std::shared_ptr<EstoqueMinimoController> controller, QWidget *parent)
    : RelatorioPage(QStringLiteral("Estoque mínimo"), *controller, parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("estoque minimo page"));
    lista_ = new ListaRelatorio({{QStringLiteral("Produto"), 2, Qt::AlignLeft},
                                 {QStringLiteral("Est. mínimo"), 1, Qt::AlignHCenter},
                                 {QStringLiteral("Est. atual"), 1, Qt::AlignHCenter}});
    EstoqueMinimoController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    // No totals card here: the bar holds just the export button.
    lista_->setBarra(nullptr, exportar_);
    reacoes_ << observable::react(controller_->produtos, [this] { atualizar(); });
    montar(lista_, false, {QStringLiteral("Carregando produtos"), QStringLiteral("Gerando relatório.")});
    // Comes last because the load's result is drawn through the reaction, the list and the button,
    // which must all be in place by then.
    carregar();
}

void EstoqueMinimoPage::carregar() {
    // The guarded pointer turns null if the page is destroyed before the load ends, and the error
    // is then dropped.
    QPointer<EstoqueMinimoPage> pagina(this);
    controller_->carregarProdutosEstoqueMinimo([pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

QString EstoqueMinimoPage::estoqueMinimoDisplay(const ProdutoDto &p) {
    // The minimum uses the decimals of the product's unit, or none if the unit sets no number; the
    // current stock below asks the product itself. The two columns can therefore differ in
    // decimals.
    return ext::numberFormat(p.qtdEstoqueMinimo, p.prodUnidade.numeroCasasDecimais.value_or(0));
}

QString EstoqueMinimoPage::estoqueAtualDisplay(const ProdutoDto &p) {
    return ext::numberFormat(p.qtdEstoque, p.numeroCasasDecimaisEstoque());
}

void EstoqueMinimoPage::abrirProduto(int indice) {
    // A copy, so the product handed on stays valid even if the list is replaced during the call.
    const auto produtos = controller_->produtos.value();
    // The list may have shrunk since the row was drawn. The negative test must come before the
    // cast, which would turn -1 into a huge index.
    if (indice < 0 || size_t(indice) >= produtos.size()) return;
    QPointer<EstoqueMinimoPage> pagina(this);
    // Two error paths meet here: a product without an id throws at once and is caught below, while
    // a failed reload after the register closes reaches the callback.
    try {
        controller_->toProdutoRoute(produtos[size_t(indice)], [pagina](std::exception_ptr erro) {
            if (pagina) pagina->mostrarErro(erro);
        });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void EstoqueMinimoPage::atualizarConteudo() {
    using namespace relatorio_linha;
    const auto itens = controller_->produtos.value();
    lista_->setLinhas(int(itens.size()), [this, itens](int i) {
        const ProdutoDto &p = itens[size_t(i)];
        auto *conteudo = new QWidget;
        auto *l = new QHBoxLayout(conteudo);
        l->setContentsMargins(0, 10, 0, 10);
        auto *descricao = texto(p.descricao);
        // The description's own width is ignored, so a long name can't push the numbers aside. The
        // stretches 2, 1 and 1 repeat the headings' proportions: 400 free pixels split into 200,
        // 100 and 100.
        descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto *minimo = texto(estoqueMinimoDisplay(p), false, Qt::AlignHCenter);
        minimo->setObjectName(QStringLiteral("estoque minimo"));
        auto *atual = texto(estoqueAtualDisplay(p), false, Qt::AlignHCenter);
        atual->setObjectName(QStringLiteral("estoque atual"));
        l->addWidget(descricao, 2);
        l->addWidget(minimo, 1);
        l->addWidget(atual, 1);
        // The row keeps its index, not the product, so a click opens whatever the controller holds
        // at that position then.
        QWidget *w = clicavel(conteudo, [this, i] { abrirProduto(i); });
        w->setObjectName(QStringLiteral("linha estoque minimo"));
        return w;
    });
    // Hidden with an empty list or while a load is running.
    exportar_->setVisivel(!itens.empty() && !controller_->isLoading.value());
}

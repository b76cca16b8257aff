/*
 * Shows the stock rows with their totals and passes the filter choices to the controller.
 * aplicarFiltros gathers the choices and starts the query; when the controller replaces produtos,
 * the reaction set up in the constructor calls atualizar. atualizarConteudo fills the list, the
 * totals and the export button from the controller's state and keeps no figures of its own.
 */
#include "app/modules/relatorios/submodules/estoque/estoque_rel_page.h"

#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/modules/relatorios/submodules/estoque/components/filtro_produtos_sem_estoque_widget.h"
#include "app/shared/extensions/number_extensions.h"

#include <QLabel>

// The base class is initialised before the members, so *controller is read while the parameter
// still holds the pointer, and only then is it moved into controller_.
EstoqueRelPage::EstoqueRelPage(std::shared_ptr<EstoqueRelController> controller, std::shared_ptr<ProdGrupoService> grupos,
                               QWidget *parent)
    : RelatorioPage(QStringLiteral("Estoque de produtos"), *controller, parent), controller_(std::move(controller)),
      produto_(std::move(grupos)) {
    setObjectName(QStringLiteral("estoque rel page"));
    lista_ = new ListaRelatorio(QStringLiteral("Produto"), QStringLiteral("Totais"));
    totais_ = new CardTotalizadores(QStringLiteral("Custo total"), QString(), QStringLiteral("Estoque total"), QString());
    // The export callbacks use a plain pointer, which stays valid while the page holds its
    // shared_ptr.
    EstoqueRelController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    // The reaction and montar come after the list, the totals and the export button are created,
    // because atualizarConteudo dereferences all three.
    reacoes_ << observable::react(controller_->produtos, [this] { atualizar(); });
    montar(lista_);
}

// The new widgets work on produto_ and ordenacao_, which belong to the page, so the choices
// persist when the panel is created again. aposAplicar may be empty; when set, it runs before the
// query starts.
QWidget *EstoqueRelPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget({new ProdutoBuscaWidget(produto_), new FiltroProdutosSemEstoqueWidget(*controller_),
                              new FiltroOrdenacaoWidget(&ordenacao_)},
                             [this, aposAplicar] {
                                 if (aposAplicar) aposAplicar();
                                 aplicarFiltros();
                             },
                             orientation);
}

void EstoqueRelPage::aplicarFiltros() {
    // The option for products without stock is not filled in here, since filtrar reads it from the
    // controller.
    FiltroEstoqueRel f;
    f.grupo = produto_.grupo.value();
    f.subgrupo = produto_.subgrupo.value();
    f.ordenacao = ordenacao_.itemSelecionado.value();
    f.ascendente = ordenacao_.ascendente.value();
    // The query may finish after the page is gone; the QPointer is null by then and the error is
    // dropped instead of reaching a deleted page.
    QPointer<EstoqueRelPage> pagina(this);
    controller_->filtrar(f, [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

void EstoqueRelPage::atualizarConteudo() {
    using namespace relatorio_linha;
    // The row builder captures this copy, so its indexes stay valid even if the controller
    // replaces its rows later.
    const auto itens = controller_->produtos.value();
    lista_->setLinhas(int(itens.size()), [itens](int i) {
        const ProdutoEstoqueRelDto &p = itens[size_t(i)];
        auto *descricao = texto(p.descricao);
        // Ignored width lets a long description be squeezed instead of widening the row and
        // pushing the stock figure out.
        descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        QWidget *w = linha({{descricao, texto(p.estoqueDisplay(), false, Qt::AlignRight)},
                            {texto(QStringLiteral("P. custo: ") + ext::money(p.precoCusto), true),
                             texto(QStringLiteral("Custo: ") + ext::money(p.custoTotal()), true, Qt::AlignRight)},
                            {texto(QStringLiteral("P. venda: ") + ext::money(p.precoVenda), true),
                             texto(QStringLiteral("Venda: ") + ext::money(p.vendaTotal()), true, Qt::AlignRight)}});
        w->setObjectName(QStringLiteral("linha estoque"));
        return w;
    });
    totais_->setValores(ext::money(controller_->custoTotalProdutos.value()), ext::formatted(controller_->qtdTotalProdutos.value()));
    // Export is offered just when there are rows and no query is running.
    exportar_->setVisivel(!itens.empty() && !controller_->loading.value());
}

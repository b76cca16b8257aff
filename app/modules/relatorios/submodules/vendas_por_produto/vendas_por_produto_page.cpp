/*
 * Builds the sales per product page: its filter stores are read into one query, the controller
 * runs it, and a reaction to the new rows refreshes the list, totals and export button. The period
 * starts as today, but the constructor starts no query itself. The filter fields are made by the
 * stores' own structure, which lets a caller add further fields.
 */
#include "app/modules/relatorios/submodules/vendas_por_produto/vendas_por_produto_page.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/number_extensions.h"

#include <QLabel>

// The group and subgroup are copied as shared pointers, so the query's filters refer to the same
// stores as the panel and not to copies of them.
FiltroVendasPorProduto FiltrosVendasProduto::valor() const {
    FiltroVendasPorProduto f;
    f.inicio = periodo.dataHoraInicial.value();
    f.fim = periodo.dataHoraFinal.value();
    f.grupo = produto.grupo.value();
    f.subgrupo = produto.subgrupo.value();
    f.cliente = cliente.cliente.value();
    f.usuario = usuario.operador.value();
    f.dispositivo = dispositivo.dispositivo.value();
    // Sent as the chip's plain number; the controller turns it into the enum.
    f.ordenacao = ordenacao.itemSelecionado.value();
    f.ascendente = ordenacao.ascendente.value();
    return f;
}

// Creates new widgets on each call, tied to these stores, so the stores must outlive them. The
// extra fields go after the device and before the ordering, which stays last.
QList<QWidget *> FiltrosVendasProduto::campos(QList<QWidget *> extras) {
    QList<QWidget *> c{new FiltroPeriodoWidget(&periodo), new ProdutoBuscaWidget(produto), new ClienteBuscaWidget(cliente),
                       new OperadorBuscaWidget(usuario, QStringLiteral("Usuário")), new DispositivoBuscaWidget(dispositivo)};
    c << extras << new FiltroOrdenacaoWidget(&ordenacao);
    return c;
}

// The base takes its reference before the parameter is moved into controller_. The chip numbers
// must follow the order of VendasPorProdutoOrdenacao, because the controller reads them as
// positions: chip 1, "Valor R$", has to select Valor.
VendasPorProdutoPage::VendasPorProdutoPage(std::shared_ptr<VendasPorProdutoController> controller,
                                           DependenciasVendasProduto d, QWidget *parent)
    : RelatorioPage(QStringLiteral("Vendas por produto"), *controller, parent), controller_(std::move(controller)), app_(d.app),
      filtros_(d.grupos, d.app, d.dispositivos,
               {{QStringLiteral("Descrição"), 0}, {QStringLiteral("Valor R$"), 1}, {QStringLiteral("Qtd."), 2}}) {
    setObjectName(QStringLiteral("vendas por produto page"));
    filtros_.periodo.setHoje();
    lista_ = new ListaRelatorio(QStringLiteral("Produto"), QStringLiteral("Total venda"),
                                {QStringLiteral("* O valor total considera os descontos, acréscimos, complementos e taxas.")});
    totais_ = new CardTotalizadores(QStringLiteral("Qtd. total"), QString(), QStringLiteral("Valor total"), QString());
    VendasPorProdutoController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    // Each new set of rows refreshes the page, so aplicarFiltros needs to handle only errors.
    reacoes_ << observable::react(controller_->vendasPorProdutoItems, [this] { atualizar(); });
    montar(lista_);
}

// Leaving this report ends any direct opening a card asked for.
VendasPorProdutoPage::~VendasPorProdutoPage() {
    // The app controller is optional for this page, hence the test.
    if (app_) app_->abrirRelatorioDireto = false;
}

QWidget *VendasPorProdutoPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget(filtros_.campos(),
                             [this, aposAplicar] {
                                 // Here aposAplicar runs before the query, so the values are read
                                 // from the stores after it has finished.
                                 if (aposAplicar) aposAplicar();
                                 aplicarFiltros();
                             },
                             orientation);
}

void VendasPorProdutoPage::aplicarFiltros() {
    // The query may end after the page has been deleted; the QPointer is then null and the error
    // is dropped.
    QPointer<VendasPorProdutoPage> pagina(this);
    controller_->filtrar(filtros_.valor(), [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

void VendasPorProdutoPage::atualizarConteudo() {
    using namespace relatorio_linha;
    const auto itens = controller_->vendasPorProdutoItems.value();
    // The builder holds its own copy of the rows and does not depend on the controller's list
    // staying unchanged.
    lista_->setLinhas(int(itens.size()), [itens](int i) {
        const VendaPorProdutoDto &v = itens[size_t(i)];
        auto *descricao = texto(v.descricao);
        descricao->setWordWrap(true);
        // The first line pairs the description with the value sold, the second the stock with the
        // quantity sold. Stock and quantity each use their own number of decimal places.
        QWidget *w = linha({{descricao, texto(ext::money(v.totalVendido), false, Qt::AlignRight)},
                            {texto(QStringLiteral("Estoque: ") + ext::quantidadeComUnidade(v.qtdEstoque, v.casasDecimaisEstoque(), v.unidade),
                                   true),
                             texto(QStringLiteral("Qtd.: ") + ext::quantidadeComUnidade(v.qtdVendida, v.casasDecimaisQtdVendida(), v.unidade),
                                   true, Qt::AlignRight)}});
        w->setObjectName(QStringLiteral("linha produto"));
        return w;
    });
    // The totals come from the controller's bindings over these same rows, so they are not summed
    // again here.
    totais_->setValores(ext::formatted(controller_->qtdTotalVendas.value()), ext::money(controller_->valorTotalVendas.value()));
    exportar_->setVisivel(!itens.empty() && !controller_->filtrando.value());
}

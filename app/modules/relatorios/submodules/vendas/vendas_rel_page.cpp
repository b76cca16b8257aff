/*
 * Builds the sales statement page: it gathers the filter stores into one query, starts it through
 * the controller, and redraws the rows, the totals and the export button when the controller's
 * sales change. A query starts either from the filter panel or, when the app's direct opening flag
 * is set, from the constructor itself. Completion callbacks can run after the page is gone, so
 * they reach it through a guarded pointer.
 */
#include "app/modules/relatorios/submodules/vendas/vendas_rel_page.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const QString kVermelho = QStringLiteral("#d32f2f");

// Red and struck through: a sale cancelled by the user.
void cancelado(QLabel *l) {
    // Only a copy of the label's font can be changed, so it is altered and set back. The style
    // sheet sets nothing but the colour and leaves the strike-out to the font.
    QFont f = l->font();
    f.setStrikeOut(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(kVermelho));
}
}  // namespace

// Takes a snapshot of the stores, so later edits in the panel do not change a query already
// started.
FiltroVendasRel FiltrosVendasRel::valor() const {
    FiltroVendasRel f;
    f.inicio = periodo.dataHoraInicial.value();
    f.fim = periodo.dataHoraFinal.value();
    f.cliente = cliente.cliente.value();
    f.usuario = usuario.operador.value();
    f.dispositivo = dispositivo.dispositivo.value();
    // The chip's number is used directly as a position in the enum, with qualquer as the fallback.
    f.tipoVendaFiltro = enumNaPosicao(tipo.itemSelecionado.value(), EnumTipoVendaFiltro::qualquer);
    f.situacao = situacaoDoChip(situacao.itemSelecionado.value());
    return f;
}

// These numbers are the chips' own and need this mapping, unlike those of the sale type. The page
// starts on chip 2, which gives ativa; chip 1 and unknown numbers fall to qualquer.
EnumVendaSituacao FiltrosVendasRel::situacaoDoChip(int numero) {
    switch (numero) {
    case 2: return EnumVendaSituacao::ativa;
    case 3: return EnumVendaSituacao::cancelada;
    case 4: return EnumVendaSituacao::desvinculada;
    default: return EnumVendaSituacao::qualquer;
    }
}

// The initialiser order matters: the base takes its reference from the parameter before that is
// moved into controller_, and filtros_ then reads the app from controller_, which must therefore
// stay declared before filtros_.
VendasRelPage::VendasRelPage(std::shared_ptr<VendasRelController> controller,
                             std::shared_ptr<IDispositivoClienteService> dispositivos, const QVariant &argumento, QWidget *parent)
    : RelatorioPage(QStringLiteral("Vendas"), *controller, parent), controller_(std::move(controller)),
      filtros_(controller_->app(), std::move(dispositivos)) {
    setObjectName(QStringLiteral("vendas rel page"));
    // Must come before the direct query below, which reads its period from this store.
    filtros_.periodo.applyRouteArgument(argumento);
    const std::shared_ptr<AppController> app = controller_->app();
    // Keeps the flag as it was on opening. The query's callback clears the one in the app, while
    // aoAbrir still needs to know how this page was opened.
    direto_ = app && app->abrirRelatorioDireto;

    lista_ = new ListaRelatorio(QStringLiteral("Venda"), QStringLiteral("Total"));
    totais_ = new CardTotalizadores(QStringLiteral("Qtd. de vendas"), QString(), QStringLiteral("Valor total"), QString());
    VendasRelController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    reacoes_ << observable::react(controller_->vendas, [this] { atualizar(); });
    montar(lista_);

    if (direto_) {
        // The dashboard's card: today's active sales of any type, at once.
        FiltroVendasRel f;
        f.inicio = filtros_.periodo.dataHoraInicial.value();
        f.fim = filtros_.periodo.dataHoraFinal.value();
        f.tipoVendaFiltro = EnumTipoVendaFiltro::qualquer;
        f.situacao = EnumVendaSituacao::ativa;
        // The weak pointer keeps a pending query from prolonging the app controller's life, and
        // the QPointer turns null if the page is deleted first. The flag is cleared whatever the
        // result and even without the page, so that the next opening is not taken for a direct
        // one.
        std::weak_ptr<AppController> fraco = app;
        QPointer<VendasRelPage> pagina(this);
        controller_->filtrar(f, [pagina, fraco](std::exception_ptr erro) {
            if (auto a = fraco.lock()) a->abrirRelatorioDireto = false;
            if (pagina) pagina->mostrarErro(erro);
        });
    }
}

// A direct opening skips the base's opening step, because the constructor has already started the
// query.
void VendasRelPage::aoAbrir() {
    if (!direto_) RelatorioPage::aoAbrir();
}

// The fields edit the stores in filtros_, which belong to the page, and it is from there that
// aplicarFiltros reads the values.
QWidget *VendasRelPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    return new FiltrosWidget({new FiltroPeriodoWidget(&filtros_.periodo), new ClienteBuscaWidget(filtros_.cliente),
                              new OperadorBuscaWidget(filtros_.usuario, QStringLiteral("Usuário")),
                              new DispositivoBuscaWidget(filtros_.dispositivo),
                              new FiltroOpcoesChipWidget(&filtros_.tipo, QStringLiteral("Tipo de venda")),
                              new FiltroOpcoesChipWidget(&filtros_.situacao, QStringLiteral("Situação"))},
                             [this, aposAplicar] {
                                 // The query takes its values from the stores before aposAplicar
                                 // runs.
                                 aplicarFiltros();
                                 if (aposAplicar) aposAplicar();
                             },
                             orientation);
}

void VendasRelPage::aplicarFiltros() {
    QPointer<VendasRelPage> pagina(this);
    controller_->filtrar(filtros_.valor(), [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

void VendasRelPage::atualizarConteudo() {
    const auto vendas = controller_->vendas.value();
    // The row builder captures its own copy of the sales, so its indexes stay valid even if the
    // controller replaces the list before a row is built.
    lista_->setLinhas(int(vendas.size()), [this, vendas](int i) { return criarLinha(vendas[size_t(i)]); });
    totais_->setValores(QString::number(controller_->qtdVendas.value()), ext::money(controller_->valorTotalVendas.value()));
    // Export is offered only when there are rows and no query is running at the time of this
    // refresh.
    exportar_->setVisivel(!vendas.empty() && !controller_->loading.value());
}

// Lays out one sale: number, type and badge on the left with the total on the right, then the
// creation time, then the customer if there is one. A cancelled sale has its number and total
// struck through.
QWidget *VendasRelPage::criarLinha(const VendaSimpleDto &v) const {
    using namespace relatorio_linha;
    const bool cancelada = v.canceladaPeloUsuario;
    auto *titulo = new QWidget;
    auto *tl = new QHBoxLayout(titulo);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(6);
    auto *numero = texto(QStringLiteral("Nº ") + v.codigoVendaDisplay());
    numero->setObjectName(QStringLiteral("numero venda"));
    QFont negrito = numero->font();
    negrito.setWeight(QFont::Medium);
    numero->setFont(negrito);
    if (cancelada) cancelado(numero);
    tl->addWidget(numero);
    QString tipo;
    // Other types, such as a counter sale, get no label. A delivery with a non-empty iFood id
    // shows "(iFood)"; one whose id is absent or empty shows the enum's description in lower case
    // within parentheses.
    if (v.tipoVenda == EnumTipoVenda::atendimento) tipo = v.tipoVendaDisplay();
    else if (v.tipoVenda == EnumTipoVenda::delivery)
        tipo = v.idIFood && !v.idIFood->isEmpty() ? QStringLiteral("(iFood)")
                                                  : QStringLiteral("(") + enumDescricao(EnumTipoVenda::delivery).toLower() +
                                                        QStringLiteral(")");
    if (!tipo.isEmpty()) {
        auto *t = texto(tipo);
        t->setObjectName(QStringLiteral("tipo venda"));
        QFont f = t->font();
        f.setPixelSize(12);
        t->setFont(f);
        // Only the delivery tag is struck through; the label of an atendimento sale stays plain.
        if (cancelada && v.tipoVenda == EnumTipoVenda::delivery) cancelado(t);
        tl->addWidget(t);
    }
    if (cancelada) {
        auto *badge = new QLabel(QStringLiteral("Cancelada"));
        badge->setObjectName(QStringLiteral("badge cancelada"));
        badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: #fdecea; border-radius: 8px; padding: 1px 8px; "
                                            "font-size: 11px; }")
                                 .arg(kVermelho));
        tl->addWidget(badge);
    }
    tl->addStretch(1);
    // A sale without a net total is shown as zero.
    auto *total = texto(ext::money(v.valorTotalLiquido.value_or(0)), false, Qt::AlignRight);
    total->setObjectName(QStringLiteral("total venda"));
    if (cancelada) cancelado(total);
    // Each pair is the left and right part of one line, with null where there is no right part. A
    // missing creation time leaves an empty text beside the icon.
    std::vector<std::pair<QWidget *, QWidget *>> partes{
        {titulo, total},
        {comIcone(AppIcon::calendar, v.base.dataHoraCriado ? ext::formatted(*v.base.dataHoraCriado) : QString()), nullptr}};
    // A blank name, even one made only of spaces, adds no line.
    if (ext::notIsNullOrWhiteSpace(v.nomeCliente.value_or(QString())))
        partes.push_back({comIcone(AppIcon::person, v.clienteDisplay()), nullptr});
    QWidget *w = linha(partes);
    w->setObjectName(QStringLiteral("linha venda"));
    return w;
}

/*
 * Shows the fiscal notes report: filters on one side, a list of notes with totals and export
 * buttons on the other. Applying the filters converts the stores to a query filter and passes it
 * to the controller; when the controller's rows change, the page refreshes its list, totals and
 * export button from them. A page opened with a period argument while the app's flag is set starts
 * its query from the constructor instead, and then skips the base class's opening step.
 */
#include "app/modules/relatorios/submodules/notas_fiscais/notas_fiscais_rel_page.h"

#include "app/app_controller.h"
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"

#include <QHBoxLayout>
#include <QLabel>

FiltroNotasFiscaisRel FiltrosNotasFiscaisRel::valor() const {
    FiltroNotasFiscaisRel f;
    f.inicio = periodo.dataHoraInicial.value();
    f.fim = periodo.dataHoraFinal.value();
    // The "any" choice, 1000, relies on these lookups giving no value for a number outside their
    // enum, which leaves the filter field empty.
    f.situacao = enumGetByValue<EnumSituacaoNotaFiscal>(situacao.itemSelecionado.value());
    f.modelo = modeloGetByValue(modelo.itemSelecionado.value());
    // The ordering store holds a position, not an enum value, so the order of its options must
    // match the enum's; porData is the fallback.
    f.ordenacao = enumNaPosicao(ordenacao.itemSelecionado.value(), EnumNotasFiscaisOrdenacao::porData);
    f.ascendente = ordenacao.ascendente.value();
    return f;
}

NotasFiscaisRelPage::NotasFiscaisRelPage(std::shared_ptr<NotasFiscaisRelController> controller, const QVariant &argumento,
                                         QWidget *parent)
    : RelatorioPage(QStringLiteral("Notas fiscais de vendas"), *controller, parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("notas fiscais rel page"));
    // Must come before filtros_.valor() is read below, or the direct query would miss the period
    // from the route.
    filtros_.periodo.applyRouteArgument(argumento);
    const std::shared_ptr<AppController> app = controller_->app();
    // Only a page opened with a period argument lists at once.
    const bool comArgumento = argumento.toMap().contains(QStringLiteral("filtro_periodo"));
    // A default argument converts to an empty map, so a page opened without one never takes the
    // direct path, even with the flag set.
    direto_ = comArgumento && app && app->abrirRelatorioDireto;

    lista_ = new ListaRelatorio(QString(), QStringLiteral("Valor"));
    totais_ = new CardTotalizadores(QStringLiteral("Qtd. de notas"), QString(), QStringLiteral("Valor total"), QString());
    // The export lambdas use a plain pointer; controller_ keeps the controller alive for as long
    // as the page holds it.
    NotasFiscaisRelController *c = controller_.get();
    exportar_ = new ExportarButtonWidget(false, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
    lista_->setBarra(totais_, exportar_);
    // Registered after the list, totals and button exist, because atualizarConteudo dereferences
    // all three and the header gives them no initial value.
    reacoes_ << observable::react(controller_->notasFiscais, [this] { atualizar(); });
    montar(lista_);

    if (direto_) {
        // Any situation and model, in the ordering filter's order.
        FiltroNotasFiscaisRel f = filtros_.valor();
        // Only the copy is changed; the page's own situation and model stores keep their
        // selection.
        f.situacao.reset();
        f.modelo.reset();
        // The callback may run after the page or the app controller is gone, so it holds neither
        // alive and checks each one separately.
        std::weak_ptr<AppController> fraco = app;
        QPointer<NotasFiscaisRelPage> pagina(this);
        controller_->filtrar(f, [pagina, fraco](std::exception_ptr erro) {
            // The flag serves one opening: it is cleared whether the query worked or not, and even
            // if the page has closed meanwhile.
            if (auto a = fraco.lock()) a->abrirRelatorioDireto = false;
            if (pagina) pagina->mostrarErro(erro);
        });
    }
}

void NotasFiscaisRelPage::aoAbrir() {
    // The constructor has already started the query in the direct case, so the base's opening step
    // is left out.
    if (!direto_) RelatorioPage::aoAbrir();
}

QWidget *NotasFiscaisRelPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    // The widgets edit the page's stores through pointers, so filter panels built for different
    // orientations share one selection.
    return new FiltrosWidget({new FiltroPeriodoWidget(&filtros_.periodo),
                              new FiltroOpcoesChipWidget(&filtros_.situacao, QStringLiteral("Situação")),
                              new FiltroOpcoesChipWidget(&filtros_.modelo, QStringLiteral("Modelo")),
                              new FiltroOrdenacaoWidget(&filtros_.ordenacao)},
                             [this, aposAplicar] {
                                 onAplicarFiltrosPressed();
                                 if (aposAplicar) aposAplicar();
                             },
                             orientation);
}

void NotasFiscaisRelPage::onAplicarFiltrosPressed() {
    QPointer<NotasFiscaisRelPage> pagina(this);
    controller_->filtrar(filtros_.valor(), [pagina](std::exception_ptr erro) {
        if (pagina) pagina->mostrarErro(erro);
    });
}

void NotasFiscaisRelPage::atualizarConteudo() {
    // A copy of the rows goes into the row builder, so the indexes it is given stay valid even
    // after the controller's rows are replaced.
    const auto notas = controller_->notasFiscais.value();
    lista_->setLinhas(int(notas.size()), [this, notas](int i) { return criarLinha(notas[size_t(i)]); });
    totais_->setValores(QString::number(controller_->qtdNotasFiscais.value()),
                        ext::money(controller_->valorTotalNotasFiscais.value()));
    // Export is offered only for a finished, non-empty result.
    exportar_->setVisivel(!notas.empty() && !controller_->loading.value());
}

// The label is returned without a parent, so the caller must place it in a widget that takes
// ownership. A null result means no tag, and criarLinha passes it on as an empty cell.
QWidget *NotasFiscaisRelPage::situacaoNotaFiscalWidget(const std::optional<EnumSituacaoNotaFiscal> &situacao) {
    if (!situacao) return nullptr;
    QString fundo, cor;
    switch (*situacao) {
    case EnumSituacaoNotaFiscal::autorizada: fundo = QStringLiteral("#e8f5e9"), cor = QStringLiteral("#2e7d32"); break;
    case EnumSituacaoNotaFiscal::cancelada: fundo = QStringLiteral("#fdecea"), cor = QStringLiteral("#d32f2f"); break;
    case EnumSituacaoNotaFiscal::naoEnviada: fundo = QStringLiteral("#fff3e0"), cor = QStringLiteral("#ef6c00"); break;
    case EnumSituacaoNotaFiscal::denegada: fundo = QStringLiteral("#fffde7"), cor = QStringLiteral("#f9a825"); break;
    case EnumSituacaoNotaFiscal::indefinida: fundo = QStringLiteral("#eeeeee"), cor = QStringLiteral("#616161"); break;
    default: return nullptr;
    }
    auto *tag = new QLabel(enumDescricao(*situacao));
    tag->setObjectName(QStringLiteral("situacao nota"));
    // The two-argument arg fills %1 with the text colour and %2 with the background: autorizada
    // gives #2e7d32 on #e8f5e9.
    tag->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 8px; padding: 1px 8px; font-size: 11px; }")
                           .arg(cor, fundo));
    return tag;
}

QWidget *NotasFiscaisRelPage::criarLinha(const NotaFiscalDto &n) const {
    using namespace relatorio_linha;
    const QString emissao = n.dataHoraEmissao.isValid() ? ext::formatted(n.dataHoraEmissao) : QString();
    auto *valor = texto(ext::money(n.valorTotal), false, Qt::AlignRight);
    valor->setObjectName(QStringLiteral("valor nota"));
    // An empty optional compares unequal, so a note without a situation keeps the normal colour.
    // The red is only a display hint: the amount still counts in the total.
    if (n.situacao == EnumSituacaoNotaFiscal::cancelada) valor->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    auto *descricao = texto(modeloDescricao(n.modelo) + QStringLiteral(" Núm/Série: ") + QString::number(n.numero) +
                            QLatin1Char('/') + QString::number(n.serie));
    descricao->setObjectName(QStringLiteral("descricao nota"));
    QWidget *w = linha({{comIcone(AppIcon::calendar, emissao), situacaoNotaFiscalWidget(n.situacao)}, {descricao, valor}});
    w->setObjectName(QStringLiteral("linha nota fiscal"));
    return w;
}

/*
 * Shows the totals by payment form and, on a second page, the operations behind one of them.
 * Applying the filters sends the page's period and device to the controller; when its rows change,
 * a reaction refreshes the list, the total and the export button. Opening a row packs it into a
 * map with the period and device of its query, and the second page unpacks that map into its own
 * controller. The keys of the map must therefore match on both sides.
 */
#include "app/modules/relatorios/submodules/totais_por_forma_pagamento/totais_por_forma_pagamento_rel_page.h"

#include "app/modules/pdv/submodules/fechamento_caixa/widgets/operacao_forma_pagamento_widget.h"
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/total_por_forma_pagamento_list_tile.h"
#include "app/modules/relatorios/components/card_totalizadores.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/filtros/filtro_periodo_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Absolute path of the operations route, made of the module's path and the child path registered
// in its routes().
const QString kOperacoes = QStringLiteral("/relatorios/totais_por_forma_pagamento/totais_por_forma_pagamento_operacoes");

// Runs while the base class is being constructed, before the controller has its row, so it reads
// the raw argument. A missing or foreign value gives an empty title.
QString titulo(const QVariant &argumento) {
    const auto total = argumento.toMap().value(QStringLiteral("totalPorFormaPagamento"));
    return total.canConvert<TotalPorFormaPagamentoRelDto>() ? enumDescricao(total.value<TotalPorFormaPagamentoRelDto>().formaPagamento)
                                                            : QString();
}

// A missing key, a null value and something that is not a date all become nullopt, which stands
// for an open end of the period.
std::optional<QDateTime> dataArgumento(const QVariantMap &m, const QString &chave) {
    const QVariant v = m.value(chave);
    return v.isValid() && !v.isNull() && v.toDateTime().isValid() ? std::optional<QDateTime>(v.toDateTime()) : std::nullopt;
}
}  // namespace

// The base class is initialised before the members, so `*controller` is read before the pointer is
// moved into controller_.
TotaisPorFormaPagamentoRelPage::TotaisPorFormaPagamentoRelPage(std::shared_ptr<TotaisPorFormaPagamentoRelController> controller,
                                                               std::shared_ptr<AppController> app,
                                                               std::shared_ptr<IDispositivoClienteService> dispositivos, Abrir abrir,
                                                               QWidget *parent)
    : RelatorioPage(QStringLiteral("Totais por forma de pagamento"), *controller, parent), controller_(std::move(controller)),
      dispositivo_(std::move(app), std::move(dispositivos)), abrir_(std::move(abrir)) {
    setObjectName(QStringLiteral("totais forma pagamento rel page"));
    // A caller may pass its own opener; the navigator is used only when none was given.
    if (!abrir_) abrir_ = [](const QString &path, const QVariant &a) { modular::Modular::to().push(path, a); };
    // Only presets the filter to today; no query is started here.
    periodo_.setHoje();
    lista_ = new ListaRelatorio(QStringLiteral("Forma de pagamento"), QStringLiteral("Total"));
    totais_ = new CardTotalizadores(QString(), QString(), QStringLiteral("Total"), QString());
    exportar_ = new QPushButton(QStringLiteral("Exportar para PDF"));
    exportar_->setObjectName(QStringLiteral("exportar pdf totais"));
    exportar_->setCursor(Qt::PointingHandCursor);
    app_icons::setButtonIcon(exportar_, AppIcon::pictureAsPdf, 20);
    // exportarReceiptPdf() rethrows its failures, and an exception must not escape from a Qt slot,
    // so it is caught and shown here.
    connect(exportar_, &QPushButton::clicked, this, [this] {
        try {
            controller_->exportarReceiptPdf();
        } catch (...) {
            mostrarErro(std::current_exception());
        }
    });
    lista_->setBarra(totais_, exportar_);
    // The reaction is kept in reacoes_ together with the page, as its callback uses `this`.
    reacoes_ << observable::react(controller_->totaisPorFormaPagamento, [this] { atualizar(); });
    montar(lista_);
}

QWidget *TotaisPorFormaPagamentoRelPage::criarFiltros(FiltrosOrientation orientation, std::function<void()> aposAplicar) {
    // Both widgets work on the page's own filter controllers, which is where filtrar() reads the
    // values from.
    return new FiltrosWidget({new FiltroPeriodoWidget(&periodo_), new DispositivoBuscaWidget(dispositivo_)},
                             [this, aposAplicar] {
                                 // The caller's follow-up runs before the query starts. It may be
                                 // empty, and calling an empty std::function throws, hence the
                                 // test.
                                 if (aposAplicar) aposAplicar();
                                 filtrar();
                             },
                             orientation);
}

// Passes on the filter values as they are at this moment; later edits do not touch a query already
// started.
void TotaisPorFormaPagamentoRelPage::filtrar() {
    // The page may be closed before the query ends. QPointer then turns null and the result is
    // dropped instead of reaching a deleted widget.
    QPointer<TotaisPorFormaPagamentoRelPage> pagina(this);
    controller_->filtrar(periodo_.dataHoraInicial.value(), periodo_.dataHoraFinal.value(), dispositivo_.dispositivo.value(),
                         [pagina](std::exception_ptr erro) {
                             if (pagina) pagina->mostrarErro(erro);
                         });
}

void TotaisPorFormaPagamentoRelPage::visualizarConferenciaOperacao(const TotalPorFormaPagamentoRelDto &row) {
    // The rows answer the query that made them, not what the filter holds now.
    const PeriodoTotaisPorFormaPagamento p = controller_->periodo().value_or(PeriodoTotaisPorFormaPagamento{});
    // An open end or a missing device travels as an invalid QVariant, which the operations page
    // reads back as nullopt. The row can be stored in a QVariant because its type is declared as a
    // metatype in the controller's header.
    QVariantMap argumento{{QStringLiteral("totalPorFormaPagamento"), QVariant::fromValue(row)},
                          {QStringLiteral("dataHoraInicial"), p.inicio ? QVariant(*p.inicio) : QVariant()},
                          {QStringLiteral("dataHoraFinal"), p.fim ? QVariant(*p.fim) : QVariant()},
                          {QStringLiteral("dispositivo"), p.dispositivo ? QVariant(*p.dispositivo) : QVariant()}};
    try {
        abrir_(kOperacoes, argumento);
    } catch (...) {
        mostrarErro(std::current_exception());
    }
}

void TotaisPorFormaPagamentoRelPage::atualizarConteudo() {
    const auto linhas = controller_->totaisPorFormaPagamento.value();
    // The list builder owns a copy of the rows, so a tile can be built even after the controller
    // has replaced its own.
    lista_->setLinhas(int(linhas.size()), [this, linhas](int i) -> QWidget * {
        const TotalPorFormaPagamentoRelDto &row = linhas[size_t(i)];
        std::vector<TotalPorOperacaoFormaPagamentoListTile> resumo;
        // Only cash and credit card get a breakdown under their total: cash by kind of operation,
        // credit by card type. The other forms pass an empty summary.
        if (row.formaPagamento == EnumFormaPagamento::dinheiro) {
            for (const auto &l : row.operacoesEmDinheiroSomadas()) resumo.push_back({enumDescricao(l.tipo), l.valor, false});
        } else if (row.formaPagamento == EnumFormaPagamento::cartaoCredito) {
            const auto credito = row.operacoesCartaoCreditoSomadas();
            double soma = 0;
            for (const auto &l : credito) soma += l.valor;
            // With a credit sum of 0 the whole breakdown is left out. Otherwise known types are
            // listed even at 0, while the undefined type appears only with an amount: 80, 0 and
            // undefined 0 give two lines, 80 and 0.
            if (soma > 0)
                for (const auto &l : credito) {
                    const bool indefinido = l.tipoCartaoCredito == EnumFormaPagamentoCartaoCredito::indefinido;
                    if (indefinido && l.valor == 0) continue;
                    resumo.push_back({enumDescricao(*l.tipoCartaoCredito), l.valor, indefinido});
                }
        }
        // `row` is captured by value, so the click handler has its own copy and does not depend on
        // the list builder.
        auto *tile = new TotalPorFormaPagamentoListTile(row.formaPagamento, row.valorTotal(), resumo,
                                                        [this, row] { visualizarConferenciaOperacao(row); });
        tile->setObjectName(QStringLiteral("total forma ") + enumDescricao(row.formaPagamento));
        return tile;
    });
    totais_->setValores(QString(), ext::money(controller_->valorTotal.value()));
    // There is nothing to print without rows, and during a query the rows held are about to be
    // replaced.
    exportar_->setVisible(!linhas.empty() && !controller_->loading.value());
}

// ---- operations ----------------------------------------------------------------------------

OperacoesPorFormaPagamentoRelPage::OperacoesPorFormaPagamentoRelPage(
    std::shared_ptr<OperacoesPorFormaPagamentoRelController> controller, const QVariant &argumento, QWidget *parent)
    : RelatorioPage(titulo(argumento), *controller, parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("operacoes forma pagamento rel page"));
    const QVariantMap m = argumento.toMap();
    const QVariant total = m.value(QStringLiteral("totalPorFormaPagamento"));
    // Without a usable row init() is skipped, the controller stays empty and the page shows the
    // "no operation" message below.
    if (total.canConvert<TotalPorFormaPagamentoRelDto>()) {
        const QVariant dispositivo = m.value(QStringLiteral("dispositivo"));
        controller_->init(total.value<TotalPorFormaPagamentoRelDto>(),
                          {dataArgumento(m, QStringLiteral("dataHoraInicial")), dataArgumento(m, QStringLiteral("dataHoraFinal")),
                           dispositivo.isNull() || !dispositivo.isValid() ? std::nullopt : std::optional<QString>(dispositivo.toString())});
    }
    const auto &row = controller_->totalPorFormaPagamento();
    QWidget *conteudo;
    // In this branch lista_ and exportar_ stay null, so users of the accessors have to check them.
    if (!row || row->operacoes.empty()) {
        conteudo = new NenhumRegistroWidget(QStringLiteral("Nenhuma operação realizada com a forma de pagamento selecionada."));
    } else {
        lista_ = new ListaRelatorio(QStringLiteral("Operação"), QStringLiteral("Valor"));
        // Copied for the builder, which then does not refer to the controller's row.
        const auto operacoes = row->operacoes;
        lista_->setLinhas(int(operacoes.size()), [operacoes](int i) { return new OperacaoFormaPagamentoWidget(operacoes[size_t(i)]); });
        auto *card = new CardTotalizadores(QString(), QString(), QStringLiteral("Total"), ext::money(row->valorTotal()));
        // A plain pointer is enough for the button's callbacks, as controller_ keeps the object
        // alive for as long as the page exists.
        OperacoesPorFormaPagamentoRelController *c = controller_.get();
        exportar_ = new ExportarButtonWidget(true, [c] { c->exportarParaPdf(); }, [c, this] { c->exportarParaCsv(this); });
        lista_->setBarra(card, exportar_);
        conteudo = lista_;
    }
    montar(conteudo, false);
}

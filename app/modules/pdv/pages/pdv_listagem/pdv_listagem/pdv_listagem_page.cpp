/*
 * Lays out the sales list with its total bar, filters and busy overlay, and keeps them in step
 * with the controller. refiltrar() starts a query; a change of vendas then runs redesenharLista(),
 * which sets up the cards again, while the two busy flags run only atualizarEstado(). A tapped
 * card opens the sale's summary, and coming back queries again and restores the place held in
 * voltarPara_. The side panel and the drawer work on the same filtros_, and the window's width
 * decides which of them is offered.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/pdv_listagem_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/shared/components/widgets/tap_filter.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem/controllers/linha_pagamento.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_listagem_rotas.h"
#include "app/modules/pdv/pages/pdv_listagem/widgets/icones_listagem.h"
#include "app/modules/pdv/submodules/fechamento_caixa/widgets/lista_helpers.h"
#include "app/modules/relatorios/components/exportar_button_widget.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/responsive/layout_manager.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/date_extensions.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/stack_trace.h"
#include "platform/modular/modular.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNegociacoes = QStringLiteral("Negociações");
const QString kVermelho = QStringLiteral("#d32f2f");

QLabel *pequeno(const QString &texto, const QString &objeto = {}) {
    auto *l = new QLabel(texto);
    l->setStyleSheet(QStringLiteral("font-size: 11px; color: #616161;"));
    if (!objeto.isEmpty()) l->setObjectName(objeto);
    return l;
}

// An icon and a text: one line of a card's left column.
QWidget *linhaComIcone(IconeListagem icone, const QString &texto, const QString &objeto) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    auto *i = new QLabel;
    i->setPixmap(pixmapIconeListagem(icone, 14));
    // The fixed size makes the texts of all lines start at the same distance from the edge.
    i->setFixedSize(14, 14);
    auto *t = new QLabel(texto);
    t->setObjectName(objeto);
    t->setWordWrap(true);
    // Aligned to the top, the icon stays beside the first line when the text wraps.
    l->addWidget(i, 0, Qt::AlignTop);
    l->addWidget(t, 1);
    return w;
}

// One listed sale; a tap opens its summary.
class CartaoVenda : public QWidget {
public:
    // Everything shown is turned into labels here and v is not kept, so the card does not depend
    // on the sale's lifetime; only onTap is held.
    CartaoVenda(const VendaSimpleDto &v, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("Cartao Venda"));
        setCursor(Qt::PointingHandCursor);
        const bool cancelada = v.canceladaPeloUsuario;
        auto *col = new QVBoxLayout(this);
        col->setContentsMargins(12, 8, 12, 8);
        col->setSpacing(4);

        auto *topo = new QHBoxLayout;
        topo->setSpacing(6);
        auto *numero = new QLabel(QStringLiteral("Nº ") + v.codigoVendaDisplay());
        numero->setObjectName(QStringLiteral("numero"));
        // This font serves both the number and the value, so a cancelled sale has both struck out.
        QFont f = numero->font();
        f.setBold(true);
        f.setStrikeOut(cancelada);
        numero->setFont(f);
        topo->addWidget(numero);
        if (v.tipoVenda == EnumTipoVenda::delivery) {
            // A delivery with a non-blank idIFood is labelled with that platform; any other
            // delivery takes the lower-case description of its kind.
            const QString tipo = v.idIFood && !v.idIFood->trimmed().isEmpty() ? QStringLiteral("iFood")
                                                                              : enumDescricao(v.tipoVenda).toLower();
            topo->addWidget(pequeno(QStringLiteral("(") + tipo + QStringLiteral(")"), QStringLiteral("tipo")));
        } else if (v.tipoVenda == EnumTipoVenda::atendimento) {
            topo->addWidget(pequeno(v.tipoVendaDisplay(), QStringLiteral("tipo")));
        }
        if (cancelada) {
            auto *rotulo = new QLabel(QStringLiteral("Cancelada"));
            rotulo->setObjectName(QStringLiteral("Cancelada"));
            rotulo->setStyleSheet(QStringLiteral("color: %1; background: #fdecea; border-radius: 4px; padding: 1px 6px; "
                                                 "font-size: 10px;")
                                      .arg(kVermelho));
            topo->addWidget(rotulo);
        }
        topo->addStretch();
        auto *valor = new QLabel(ext::money(v.valorTotal.value_or(0)));
        valor->setObjectName(QStringLiteral("valor"));
        valor->setFont(f);
        topo->addWidget(valor);
        // The strike-out already comes with the font; the style sheet adds only the red.
        if (cancelada)
            for (auto *l : {numero, valor}) l->setStyleSheet(QStringLiteral("color: %1;").arg(kVermelho));
        col->addLayout(topo);

        auto *grade = new QGridLayout;
        grade->setContentsMargins(0, 0, 0, 0);
        grade->setHorizontalSpacing(16);
        grade->setVerticalSpacing(2);
        // Lines that do not apply are never added to this list, so the grid rows numbered from it
        // have no gaps.
        QList<QWidget *> esquerda;
        esquerda << linhaComIcone(IconeListagem::calendario,
                                  v.base.dataHoraCriado ? ext::formatted(*v.base.dataHoraCriado) : QString(),
                                  QStringLiteral("data"));
        if (!v.nomeCliente.value_or(QString()).isEmpty())
            esquerda << linhaComIcone(IconeListagem::pessoa, v.clienteDisplay(), QStringLiteral("cliente"));
        if (v.observacao && !v.observacao->isEmpty())
            esquerda << linhaComIcone(IconeListagem::nota, *v.observacao, QStringLiteral("observacao"));
        esquerda << linhaComIcone(IconeListagem::dinheiro, LinhaPagamento::of(v).texto(QStringLiteral(" + ")),
                                  QStringLiteral("pagamento"));
        // A missing number counts as 0 and gives no line. Number 15 without a series reads "15/0".
        if (v.numeroNFCe.value_or(0) > 0)
            esquerda << linhaComIcone(IconeListagem::recibo,
                                      QStringLiteral("NFC-e Núm/Série: ") + QString::number(*v.numeroNFCe) +
                                          QStringLiteral("/") + QString::number(v.serieNFCe.value_or(0)),
                                      QStringLiteral("nfce"));
        if (v.numeroNFe.value_or(0) > 0)
            esquerda << linhaComIcone(IconeListagem::recibo,
                                      QStringLiteral("NF-e Núm/Série: ") + QString::number(*v.numeroNFe) +
                                          QStringLiteral("/") + QString::number(v.serieNFe.value_or(0)),
                                      QStringLiteral("nfe"));
        // Both labels are present on every card; a missing amount leaves the caption alone, which
        // differs from a shown amount of zero.
        const QList<QLabel *> direita{
            pequeno(QStringLiteral("Recebimentos: ") +
                        (v.valorTotalLiquidoRecebimentos ? ext::money(*v.valorTotalLiquidoRecebimentos) : QString()),
                    QStringLiteral("recebimentos")),
            pequeno(QStringLiteral("Venda: ") + (v.valorTotalLiquido ? ext::money(*v.valorTotalLiquido) : QString()),
                    QStringLiteral("venda")),
        };
        // The left column has at least the date and the payment, so the two labels on the right
        // never need a row of their own.
        for (int i = 0; i < esquerda.size(); ++i) grade->addWidget(esquerda[i], i, 0);
        for (int i = 0; i < direita.size(); ++i) grade->addWidget(direita[i], i, 1, Qt::AlignRight | Qt::AlignTop);
        grade->setColumnStretch(0, 1);
        col->addLayout(grade);
        TapFilter::install(this, [this] {
            // Calling an empty std::function throws, hence the test for a card built without an
            // action.
            if (onTap_) onTap_();
        });
    }

private:
    std::function<void()> onTap_;
};

// The bottom bar fades from the page's colour into the list above it.
class BarraInferior : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        // The gradient runs from the bottom edge up. In a bar 100 pixels high the lowest 70 are
        // solid and the 30 above them fade out.
        QLinearGradient g(0, height(), 0, 0);
        QColor base = palette().color(QPalette::Window);
        g.setColorAt(0, base);
        g.setColorAt(0.7, base);
        // The end colour is the same one with alpha 0, so the fade takes on no other tint on its
        // way.
        base.setAlpha(0);
        g.setColorAt(1, base);
        p.fillRect(rect(), g);
    }
};

}  // namespace

// filtros_ is built from d_, not from the parameter that was moved from, so d_ must be declared
// before filtros_ in the class.
PdvListagemPage::PdvListagemPage(const QString &titulo, Dependencias dependencias, QWidget *parent)
    : QWidget(parent), d_(std::move(dependencias)),
      filtros_(d_.app, d_.dispositivoClienteService, d_.configMesasComandasService) {
    // Without an opener of the caller's own, the summary route is pushed with the sale's id;
    // whatever it answers is ignored, and aoVoltar just runs.
    if (!d_.abrirResumo) {
        d_.abrirResumo = [](const QString &id, std::function<void()> aoVoltar) {
            QVariantMap args{{QStringLiteral("idVenda"), id}};
            modular::Modular::to().push(rotaVendaResumo(), args, [aoVoltar](const QVariant &) { aoVoltar(); });
        };
    }
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    botaoFiltros_ = new QPushButton(QStringLiteral("Filtros"));
    botaoFiltros_->setObjectName(QStringLiteral("Btn Filtros"));
    botaoFiltros_->setIcon(QIcon(pixmapIconeListagem(IconeListagem::filtro, 18)));
    connect(botaoFiltros_, &QPushButton::clicked, this, [this] { abrirFiltros(); });
    root->addWidget(new AppBarWidget(titulo, {botaoFiltros_}));

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(0);
    auto *esquerda = new QWidget;
    auto *pilha = new QGridLayout(esquerda);
    pilha->setContentsMargins(0, 0, 0, 0);
    lista_ = new ListaSobDemanda;
    lista_->setObjectName(QStringLiteral("Lista Vendas"));
    lista_->setDivisor([] { return divisorLista(); });
    // Room below the last card for the bar laid over the list.
    lista_->setFolgaFinal(90);
    vazio_ = new NenhumRegistroWidget(QStringLiteral("Nenhum registro encontrado."));
    // The list, the empty notice and the bar share one grid cell and so lie over each other.
    // atualizarEstado() shows either the list or the notice.
    pilha->addWidget(lista_, 0, 0);
    pilha->addWidget(vazio_, 0, 0);

    auto *barra = new BarraInferior;
    barra->setObjectName(QStringLiteral("Barra Total"));
    auto *bl = new QHBoxLayout(barra);
    bl->setContentsMargins(12, 16, 12, 8);
    auto *cartao = new QFrame;
    cartao->setObjectName(QStringLiteral("Cartao Total"));
    // The selector limits the border to this frame, so the labels inside do not get one as well;
    // the space in the object name has to be escaped.
    cartao->setStyleSheet(QStringLiteral("#Cartao\\ Total { background: white; border: 1px solid #e0e0e0; border-radius: 8px; }"));
    auto *cl = new QVBoxLayout(cartao);
    cl->addWidget(new QLabel(QStringLiteral("Total das ") + kNegociacoes.toLower() + QStringLiteral(" filtradas")));
    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("Total"));
    QFont f = total_->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    total_->setFont(f);
    cl->addWidget(total_);
    bl->addWidget(cartao);
    bl->addStretch();
    exportar_ = new ExportarButtonWidget(false, [this] { d_.controller->exportarParaPdf(); },
                                         [this] { d_.controller->exportarParaCsv(this); });
    bl->addWidget(exportar_, 0, Qt::AlignBottom);
    // Added last, the bar is stacked above the list; the bottom alignment keeps it to its own
    // height instead of filling the cell.
    pilha->addWidget(barra, 0, 0, Qt::AlignBottom);
    corpo->addWidget(esquerda, 1);

    auto *lateral = new FiltrosVendasWidget(filtros_, *d_.controller, FiltrosOrientation::landscape);
    lateral->setObjectName(QStringLiteral("Filtros Vendas"));
    lateral->setFixedWidth(340);
    painel_ = lateral;
    corpo->addWidget(painel_);
    root->addLayout(corpo, 1);

    // The list follows the answers only; the busy flags move the overlay.
    auto estado = [this] { atualizarEstado(); };
    // A notifier works only as long as its object lives, so these are stored with the page;
    // dropping them would end the updates.
    for (auto *p : {&d_.controller->filtrando, &d_.controller->gerandoRelatorio}) notifiers_.push_back(p->addNotifier(estado));
    notifiers_.push_back(d_.controller->vendas.addNotifier([this] { redesenharLista(); }));
    // Notifiers report later changes only, so the first state has to be drawn by hand.
    ajustarLayout();
    redesenharLista();
}

// The first load is queued, letting this event finish before the query starts. iniciado_ is tested
// again inside the queued call, because init() may have run in between or a second show may have
// queued another call.
void PdvListagemPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (carregando_) carregando_->setGeometry(rect());
    // The first load runs once, unless it was already run by hand.
    if (!iniciado_) QMetaObject::invokeMethod(this, [this] { if (!iniciado_) init(); }, Qt::QueuedConnection);
}

void PdvListagemPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ajustarLayout();
    // The overlay belongs to no layout, so it has to be resized by hand to go on covering the
    // page.
    if (carregando_) carregando_->setGeometry(rect());
}

void PdvListagemPage::ajustarLayout() {
    // A page shown on its own is its window; inside the shell the window decides.
    const bool grande = LayoutManager::telaGrande(isWindow() ? double(width()) : double(window()->width()));
    // The button and the side panel exclude each other: a large window shows the panel, a smaller
    // one the button that opens the drawer.
    botaoFiltros_->setVisible(!grande);
    painel_->setVisible(grande);
    // A drawer left open while the window grows would stand beside a panel with the same filters.
    if (grande) fecharFiltros();
    // The drawer sits at the right edge and is at most 360 wide. A page 800 wide puts it at x =
    // 440; a page 300 wide gives x = 0 and the full 300.
    if (gaveta_) gaveta_->setGeometry(std::max(0, width() - 360), 0, std::min(width(), 360), height());
}

void PdvListagemPage::init() {
    // Set first, so a call still queued by showEvent() finds the load already started and does
    // nothing.
    iniciado_ = true;
    if (d_.app && !d_.app->operadorAdmin()) {
        // Such an operator sees only their own sales.
        filtros_.operador.setOperador(d_.app->operador.value());
        filtros_.operador.setOperadorAdmin(false);
    }
    filtros_.periodo.setHoje();
    // The query comes last because it takes the filters as they stand, including the operator and
    // today's period set above.
    refiltrar();
}

void PdvListagemPage::refiltrar() {
    // The answer may come after the page is gone, so the callback holds a QPointer and not this.
    filtros_.filtrar(*d_.controller, [pagina = QPointer<PdvListagemPage>(this)](std::exception_ptr erro) {
        if (!pagina) return;
        // A failed query brings no new list to use the place up; if kept, it would move the list
        // after some later, unrelated query.
        pagina->voltarPara_.reset();
        if (erro) ErrorDialog::show(pagina, currentExceptionText(erro), captureStackTrace());
    });
}

// The id recognises a sale across queries, where its index may change. The index is not checked
// here and must lie within the current list; a sale without an id gives an empty key.
QString PdvListagemPage::chaveVenda(int indice) const {
    return d_.controller->vendas.value()[size_t(indice)].base.id.value_or(QString());
}

void PdvListagemPage::abrirResumo(int indice) {
    const auto &vendas = d_.controller->vendas.value();
    // A card keeps the index it was built with, so it is checked against the list held now.
    if (indice < 0 || size_t(indice) >= vendas.size()) return;
    const QString id = vendas[size_t(indice)].base.id.value_or(QString());
    // Back from the summary the list stands where it stood, the sale in sight.
    const auto lugar = lista_->lugar([this](int i) { return chaveVenda(i); });
    // This catches only a failure to open the summary; a failure of the query made on the way back
    // is reported by refiltrar().
    try {
        d_.abrirResumo(id, [this, lugar] {
            // The place must be set before the query, because redesenharLista() looks for it when
            // the answer arrives.
            voltarPara_ = lugar;
            refiltrar();
        });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void PdvListagemPage::abrirFiltros() {
    // The drawer is built on first use and afterwards only hidden, so later openings show the same
    // widget again.
    if (gaveta_) {
        gaveta_->show();
        gaveta_->raise();
        return;
    }
    // The callback leaves the hiding to the event loop, so the drawer's code that calls it can
    // finish first.
    auto *gaveta = new FiltrosVendasWidget(filtros_, *d_.controller, FiltrosOrientation::portrait,
                                           [this] { QMetaObject::invokeMethod(this, [this] { fecharFiltros(); }, Qt::QueuedConnection); },
                                           this);
    gaveta->setObjectName(QStringLiteral("Gaveta Filtros"));
    // A plain child widget does not fill its background, and the list would show through.
    gaveta->setAutoFillBackground(true);
    connect(gaveta, &FiltrosWidget::closeRequested, this, [this] { fecharFiltros(); });
    painel_lateral::fecharAoVoltar(gaveta, [this] { fecharFiltros(); });
    // Assigned before ajustarLayout(), which places the drawer only when gaveta_ is set.
    gaveta_ = gaveta;
    ajustarLayout();
    gaveta_->show();
    gaveta_->raise();
}

void PdvListagemPage::fecharFiltros() {
    // Before the first opening there is no drawer, yet ajustarLayout() already calls this during
    // construction.
    if (gaveta_) gaveta_->hide();
}

void PdvListagemPage::redesenharLista() {
    auto &c = *d_.controller;
    const auto &vendas = c.vendas.value();
    // The builder reads vendas when it is called, not here, so definir() must run again after
    // every change of vendas to keep the count and the cards in agreement.
    auto cartao = [this](int i) {
        return new CartaoVenda(d_.controller->vendas.value()[size_t(i)], [this, i] { abrirResumo(i); });
    };
    if (voltarPara_) {
        lista_->definir(int(vendas.size()), cartao, *voltarPara_, [this](int i) { return chaveVenda(i); });
        // The place serves one redraw only; the next change of filters must not return to it.
        voltarPara_.reset();
    } else {
        lista_->definir(int(vendas.size()), cartao);
    }
    total_->setText(ext::money(c.valorTotalNegociacoes.value()));
    exportar_->setVisivel(!vendas.empty());
    // A new list also decides between the cards and the empty notice, which the busy flags alone
    // would not update.
    atualizarEstado();
}

void PdvListagemPage::atualizarEstado() {
    auto &c = *d_.controller;
    // While a query runs, an empty list is not yet its answer, so the notice waits until filtrando
    // falls.
    const bool vazio = c.vendas.value().empty() && !c.filtrando.value();
    lista_->setVisible(!vazio);
    vazio_->setVisible(vazio);
    const bool ocupado = c.filtrando.value() || c.gerandoRelatorio.value();
    // When both flags are up, the report's text wins.
    const QString texto = c.gerandoRelatorio.value() ? QStringLiteral("Gerando relatório")
                                                     : QStringLiteral("Buscando ") + kNegociacoes.toLower();
    // The overlay is made on the first call, which comes from the constructor; the resize and show
    // handlers test for it because they share no fixed order with that call.
    if (!carregando_) {
        carregando_ = new LoadWidget(ocupado, texto, false, this);
        carregando_->setObjectName(QStringLiteral("Carregando"));
        carregando_->setGeometry(rect());
    }
    carregando_->setText(texto);
    carregando_->setLoading(ocupado);
    // Raised each time it becomes busy, so that it also covers a drawer that was raised later than
    // the overlay.
    if (ocupado) carregando_->raise();
}

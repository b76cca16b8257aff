/*
 * Builds the read-only summary page of one sale and rebuilds it when the sale or its notes change.
 * The first show queues init, which loads through the controller; the property notifiers then call
 * agendar, which folds several changes into one queued redesenhar. That method discards the app
 * bar and the body and makes them anew from the controller's values, in one column or two by the
 * shape of the body, so the open cards are remembered in abertos_. The side menu and the loading
 * overlay stay outside this cycle, in the care of ajustarMenu and atualizarCarregando.
 */
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"

#include "app/shared/components/layout/painel_lateral.h"
#include "app/modules/conta_pagar_receber/submodule/recebimento_pagamento/widgets/recebimento_pagamento_widget.h"
#include "app/modules/pdv/components/resumo/resumo_widgets.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/widgets/resumo_forma_pagamento_widget.h"
#include "app/modules/pdv/submodules/venda/stores/venda_auxiliares_store.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/expansion_tile_default.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/lista_sob_demanda.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "platform/modular/modular.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kVermelho = QStringLiteral("#d32f2f");

QFrame *cartao(const QString &nome) {
    auto *c = new QFrame;
    c->setObjectName(nome);
    c->setStyleSheet(QStringLiteral("#%1 { background: white; border: 1px solid #e0e0e0; border-radius: 8px; }")
                         .arg(QString(nome).replace(QLatin1Char(' '), QStringLiteral("\\ "))));
    return c;
}

QLabel *rotulo(const QString &texto, bool negrito = false, const QString &cor = {}, bool riscado = false) {
    auto *l = new QLabel(texto);
    QFont f = l->font();
    f.setBold(negrito);
    f.setStrikeOut(riscado);
    l->setFont(f);
    if (!cor.isEmpty()) l->setStyleSheet(QStringLiteral("color: %1;").arg(cor));
    return l;
}

QWidget *divisor() {
    auto *d = new QFrame;
    d->setObjectName(QStringLiteral("Divisor resumo"));
    d->setFrameShape(QFrame::HLine);
    d->setStyleSheet(QStringLiteral("color: #e0e0e0;"));
    return d;
}

// A label and its value on one line of the summary card.
QWidget *linhaValor(const QString &rotuloTexto, const QString &valor, const QString &cor = {}) {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("Linha ") + rotuloTexto);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 2, 0, 2);
    l->addWidget(rotulo(rotuloTexto), 1);
    l->addWidget(rotulo(valor, false, cor));
    return w;
}

QWidget *chaveAcesso(const std::optional<NotaFiscalDto> &nota) {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(rotulo(QStringLiteral("Chave de acesso:")));
    auto *chave = rotulo(ext::wordWrap(nota ? nota->chaveAcesso : QString()), true);
    chave->setObjectName(QStringLiteral("Chave de acesso"));
    chave->setAlignment(Qt::AlignCenter);
    chave->setWordWrap(true);
    chave->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->addWidget(chave);
    return w;
}

// Number 152 with series 1 gives "152/1"; without a note only the slash is left.
QString numeroSerie(const std::optional<NotaFiscalDto> &n) {
    return (n ? QString::number(n->numero) : QString()) + QStringLiteral("/") + (n ? QString::number(n->serie) : QString());
}

// A scrolling column without a frame.
QScrollArea *rolagem(QWidget *conteudo, const QString &nome) {
    auto *s = new QScrollArea;
    s->setObjectName(nome);
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidget(conteudo);
    return s;
}

// The veil behind the open drawer: a tap on it closes the drawer.
class Veu : public QWidget {
public:
    Veu(std::function<void()> tocar, QWidget *parent) : QWidget(parent), tocar_(std::move(tocar)) {
        setObjectName(QStringLiteral("Veu drawer"));
        // A QWidget subclass paints the background of its sheet only with this attribute; without
        // it the veil would not be seen.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 90);"));
    }

protected:
    // The base handler is not called, so the press stays accepted and does not pass on to the
    // widgets beneath.
    void mousePressEvent(QMouseEvent *) override { tocar_(); }

private:
    std::function<void()> tocar_;
};

}  // namespace

// Builds the fixed frame, subscribes to the controller and draws once by hand, since addNotifier
// calls its function only on later changes. The sale is loaded in init, not here. The controller
// is required, while an empty fechar, erro or acoesMenu.fechar gets a default.
PdvVendaResumoPage::PdvVendaResumoPage(QString idVenda, std::optional<bool> podeExibirMenu, Dependencias dependencias, QWidget *parent)
    : QWidget(parent), idVenda_(std::move(idVenda)), podeExibirMenu_(podeExibirMenu), d_(std::move(dependencias)) {
    setObjectName(QStringLiteral("PdvVendaResumoPage"));
    // The defaults go in before ajustarMenu runs, because it passes acoesMenu to the menus it
    // builds.
    if (!d_.fechar) d_.fechar = [this] { modular::Modular::popPage(this); };
    if (!d_.erro) d_.erro = [](QWidget *ctx, const QString &mensagem) { ErrorDialog::show(ctx, mensagem); };
    // The drawer's close button closes the drawer itself.
    if (!d_.acoesMenu.fechar) d_.acoesMenu.fechar = [this] { fecharDrawer(); };

    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    scaffold_ = new QWidget;
    scaffold_->setObjectName(QStringLiteral("Scaffold resumo"));
    scaffoldLayout_ = new QVBoxLayout(scaffold_);
    scaffoldLayout_->setContentsMargins(0, 0, 0, 0);
    scaffoldLayout_->setSpacing(0);
    corpo_ = new QWidget;
    corpo_->setObjectName(QStringLiteral("Corpo resumo"));
    corpoLayout_ = new QVBoxLayout(corpo_);
    corpoLayout_->setContentsMargins(15, 0, 15, 15);
    scaffoldLayout_->addWidget(corpo_, 1);
    root->addWidget(scaffold_, 1);

    // A subscription lasts as long as its QPropertyNotifier, so all of them are kept in
    // notifiers_; dropping one would silently stop its updates.
    auto redraw = [this] { agendar(); };
    notifiers_.push_back(d_.controller->venda.addNotifier(redraw));
    notifiers_.push_back(d_.controller->nfce.addNotifier(redraw));
    notifiers_.push_back(d_.controller->nfe.addNotifier(redraw));
    auto carregando = [this] { atualizarCarregando(); };
    notifiers_.push_back(d_.controller->loading.addNotifier(carregando));
    notifiers_.push_back(d_.controller->loadingMensagem.addNotifier(carregando));
    // The order matters: ajustarMenu decides whether a drawer exists, and redesenhar shows or
    // hides the menu button by that.
    ajustarMenu();
    redesenhar();
    atualizarCarregando();
}

// A missing or null "podeExibirMenu" stays without a value, which lets the shape of the window
// choose the menu, while false turns off both the panel and the drawer.
QWidget *PdvVendaResumoPage::daRota(const modular::RouteArgs &args) {
    const QVariantMap m = args.data.toMap();
    const QVariant id = m.value(QStringLiteral("idVenda"));
    // Only a text id is taken; one of another type becomes an empty string and goes to load as
    // such.
    const QString idVenda = id.typeId() == QMetaType::QString ? id.toString() : QString();
    std::optional<bool> menu;
    const QVariant p = m.value(QStringLiteral("podeExibirMenu"));
    if (p.isValid() && !p.isNull()) menu = p.toBool();
    return paginaComControlador<PdvVendaResumoController>(
        [idVenda, menu](auto c) { return new PdvVendaResumoPage(idVenda, menu, Dependencias{std::move(c)}); });
}

// The two try blocks tell failures apart: a removed customer ends in the inner one and the page
// stays open, while a failed load, or another standard exception from the customer step, reaches
// the outer one and closes the page.
void PdvVendaResumoPage::init() {
    // Set before loading, so that a show event during the load does not start a second one.
    iniciado_ = true;
    try {
        d_.controller->load(idVenda_);
        try {
            d_.controller->carregarClienteDoCadastro();
        } catch (const ClienteVendaExcluidoException &) {
            // The sale keeps the customer it was made with: it can still be
            // reprinted, shared or deleted; only the NF-e is refused.
        }
    } catch (const std::exception &e) {
        d_.erro(this, exceptionText(e));
        d_.fechar();
    }
}

void PdvVendaResumoPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // Queued so that the show event ends before loading begins. The flag is tested again inside
    // because a second show, or a direct call of init, can come before the queued call does.
    if (!iniciado_) QMetaObject::invokeMethod(this, [this] { if (!iniciado_) init(); }, Qt::QueuedConnection);
}

void PdvVendaResumoPage::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    ajustarMenu();
    // Only a change of shape asks for a rebuild; other resizes are left to the layouts. When the
    // body goes from 800 by 600 to 500 by 600, retrato turns from false to true and two columns
    // become one.
    const bool retrato = corpo_->height() > corpo_->width();
    if (retrato != retrato_) agendar();
    // The overlay is in no layout, so its size has to follow the page by hand.
    if (carregando_) carregando_->setGeometry(rect());
}

// Makes or discards the two forms of the menu, and can be called repeatedly because a form is
// touched only when its presence has to change. With podeExibirMenu_ true both exist, with false
// neither. Without a value a window of 1200 by 800 gets the panel, and one of 800 by 1200, or a
// square one, gets the drawer.
void PdvVendaResumoPage::ajustarMenu() {
    // A page shown on its own is its window; inside the shell the window decides.
    const QWidget *janela = isWindow() ? this : window();
    const bool largo = janela->width() > janela->height();
    const bool comPainel = podeExibirMenu_ ? *podeExibirMenu_ : largo;
    const bool comDrawer = podeExibirMenu_ ? *podeExibirMenu_ : !largo;
    if (comPainel && !painel_) {
        painel_ = new MenuLateraResumoVendaSelecionadaWidget(d_.controller, false, d_.acoesMenu);
        painel_->setFixedWidth(kLarguraMenu);
        painel_->setStyleSheet(QStringLiteral("#Menu\\ painel { border-left: 1px solid #e0e0e0; }"));
        layout()->addWidget(painel_);
    } else if (!comPainel && painel_) {
        modular::Modular::discard(painel_);
        painel_ = nullptr;
    }
    if (comDrawer && !drawer_) {
        // Veil and drawer are children of the scaffold but not in its layout, so they can cover
        // the app bar and the body. They are made and discarded as a pair: a drawer_ that is set
        // means a veu_ that is set.
        veu_ = new Veu([this] { fecharDrawer(); }, scaffold_);
        veu_->hide();
        drawer_ = new MenuLateraResumoVendaSelecionadaWidget(d_.controller, true, d_.acoesMenu, scaffold_);
        drawer_->hide();
        painel_lateral::fecharAoVoltar(drawer_, [this] { fecharDrawer(); });
    } else if (!comDrawer && drawer_) {
        modular::Modular::discard(drawer_);
        modular::Modular::discard(veu_);
        drawer_ = nullptr;
        veu_ = nullptr;
    }
    // Still null in the constructor's call, which comes before the first redesenhar.
    if (botaoMenu_) botaoMenu_->setVisible(drawer_ != nullptr);
    if (drawer_) {
        // The drawer keeps to the right edge and is at most as wide as the scaffold: at a width of
        // 800 it starts at 496, at 280 it starts at 0 and fills it.
        const int w = std::min(kLarguraMenu, scaffold_->width());
        drawer_->setGeometry(scaffold_->width() - w, 0, w, scaffold_->height());
        veu_->setGeometry(scaffold_->rect());
    }
}

void PdvVendaResumoPage::abrirDrawer() {
    if (!drawer_) return;
    // Brings the geometry up to date before showing. The veil is raised first; the other way round
    // it would cover the drawer and take its clicks.
    ajustarMenu();
    veu_->show();
    veu_->raise();
    drawer_->show();
    drawer_->raise();
}

void PdvVendaResumoPage::fecharDrawer() {
    if (!drawer_) return;
    drawer_->hide();
    veu_->hide();
}

// isVisible also depends on the parents, so this is false on a hidden page even after abrirDrawer.
bool PdvVendaResumoPage::drawerAberto() const { return drawer_ && drawer_->isVisible(); }

QWidget *PdvVendaResumoPage::overlay() const { return carregando_; }

// Swaps the overlay for a new one at each change of loading or of its message, because LoadWidget
// gets both in its constructor. The content beneath is not rebuilt.
void PdvVendaResumoPage::atualizarCarregando() {
    const bool ocupado = d_.controller->loading.value();
    modular::Modular::discard(carregando_);
    carregando_ = new LoadWidget(ocupado, d_.controller->loadingMensagem.value(), false, this);
    carregando_->setObjectName(QStringLiteral("Carregando resumo"));
    carregando_->setGeometry(rect());
    carregando_->setVisible(ocupado);
    if (ocupado) carregando_->raise();
}

// Folds changes into one redraw: if venda, nfce and nfe change in a row, the first queues
// redesenhar and the other two return at the flag. Queuing also keeps a rebuild from discarding an
// expansion tile that is still inside its own callback.
void PdvVendaResumoPage::agendar() {
    if (agendado_) return;
    agendado_ = true;
    QMetaObject::invokeMethod(this, [this] { redesenhar(); }, Qt::QueuedConnection);
}

// The name is the key in abertos_, so it has to differ from card to card and stay the same across
// rebuilds; that is how an open card is made open again.
QWidget *PdvVendaResumoPage::cartaoExpansivel(const QString &nome, QWidget *titulo, QList<QWidget *> corpo) {
    auto *c = cartao(nome);
    auto *l = new QVBoxLayout(c);
    l->setContentsMargins(4, 4, 4, 4);
    ExpansionTileDefault::Options o;
    o.initiallyExpanded = abertos_.count(nome) > 0;
    o.onExpansionChanged = [this, nome](bool aberto) {
        if (aberto) abertos_.insert(nome);
        else abertos_.erase(nome);
        agendar();
    };
    auto *tile = new ExpansionTileDefault(titulo, std::move(corpo), o);
    tile->setObjectName(nome + QStringLiteral(" tile"));
    l->addWidget(tile);
    return c;
}

// Returns null when there is nothing to show, as the other optional blocks do; _portrait and
// _landscape skip the nulls. A flag without a value counts as not cancelled.
QWidget *PdvVendaResumoPage::_vendaCanceladaWidget() {
    if (!d_.controller->venda.value().vendaCancelada.value_or(false)) return nullptr;
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 5, 0, 0);
    auto *badge = new QLabel(QStringLiteral("Cancelada"));
    badge->setObjectName(QStringLiteral("Badge cancelada"));
    badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 8px; padding: 2px 8px;").arg(kVermelho));
    l->addWidget(badge);
    l->addStretch(1);
    return w;
}

// Needs a customer name or a document given for the note. The second line takes the customer's
// CPF, else the CNPJ, else the note's document: a sale with no customer but with such a document
// shows "Cliente sem cadastro" above "CPF/CNPJ: " and the document.
QWidget *PdvVendaResumoPage::_clienteWidget() {
    const VendaDto &v = d_.controller->venda.value();
    const bool temNome = v.cliente && !v.cliente->nomeCliente.isEmpty();
    const bool temDocNota = v.cpfCnpjNotaFiscal && !v.cpfCnpjNotaFiscal->isEmpty();
    if (!temNome && !temDocNota) return nullptr;
    auto *c = cartao(QStringLiteral("Card Cliente"));
    auto *l = new QVBoxLayout(c);
    auto *nome = rotulo(v.cliente ? v.cliente->nomeCliente : QStringLiteral("Cliente sem cadastro"), true);
    nome->setObjectName(QStringLiteral("Cliente nome"));
    l->addWidget(nome);
    QString sub;
    if (v.cliente && v.cliente->cpfCliente && !v.cliente->cpfCliente->isEmpty()) sub = QStringLiteral("CPF: ") + *v.cliente->cpfCliente;
    else if (v.cliente && v.cliente->cnpjCliente && !v.cliente->cnpjCliente->isEmpty())
        sub = QStringLiteral("CNPJ: ") + *v.cliente->cnpjCliente;
    else if (temDocNota) sub = QStringLiteral("CPF/CNPJ: ") + *v.cpfCnpjNotaFiscal;
    if (!sub.isEmpty()) {
        auto *s = rotulo(sub);
        s->setObjectName(QStringLiteral("Cliente documento"));
        l->addWidget(s);
    }
    return c;
}

// The card depends on the note id in the sale and not on the loaded note, so it can appear while
// nfce is still empty, with "/" as its number; the notifier on nfce then redraws it.
QWidget *PdvVendaResumoPage::_nfceWidget() {
    const auto &c = *d_.controller;
    if (!c.venda.value().idNotaFiscal) return nullptr;
    const bool cancelada = c.nfceCancelada();
    const QString cor = cancelada ? kVermelho : QString();
    auto *titulo = new QWidget;
    auto *tl = new QHBoxLayout(titulo);
    tl->setContentsMargins(8, 8, 8, 8);
    auto *t = rotulo(QStringLiteral("NFC-e  Núm/Série"), false, cor, cancelada);
    t->setObjectName(QStringLiteral("NFC-e titulo"));
    tl->addWidget(t);
    tl->addStretch(1);
    auto *n = rotulo(numeroSerie(c.nfce.value()), true, cor, cancelada);
    n->setObjectName(QStringLiteral("NFC-e numero"));
    tl->addWidget(n);
    return cartaoExpansivel(QStringLiteral("Card nota fiscal"), titulo, {chaveAcesso(c.nfce.value())});
}

QWidget *PdvVendaResumoPage::_nfeWidget() {
    const auto &c = *d_.controller;
    if (!c.temNFe()) return nullptr;
    const bool cancelada = c.nfeCancelada();
    const QString cor = cancelada ? kVermelho : QString();
    auto *titulo = new QWidget;
    auto *tl = new QHBoxLayout(titulo);
    tl->setContentsMargins(8, 8, 8, 8);
    auto *t = rotulo(QStringLiteral("NF-e Núm/Série"), false, cor, cancelada);
    t->setObjectName(QStringLiteral("NF-e titulo"));
    tl->addWidget(t);
    // The badge comes before the stretch, so it stays beside the title while the number keeps to
    // the right edge.
    if (c.nfeLoteEmProcessamento()) {
        auto *badge = new QLabel(QStringLiteral("Lote em processamento"));
        badge->setObjectName(QStringLiteral("Badge lote"));
        badge->setToolTip(QStringLiteral("Use a opção \"Consultar Lote NF-e\" no menu lateral."));
        badge->setStyleSheet(QStringLiteral("background: #9e9e9e; color: white; border-radius: 8px; padding: 2px 8px;"));
        tl->addWidget(badge);
    }
    tl->addStretch(1);
    auto *n = rotulo(numeroSerie(c.nfe.value()), true, cor, cancelada);
    n->setObjectName(QStringLiteral("NF-e numero"));
    tl->addWidget(n);
    return cartaoExpansivel(QStringLiteral("Card nfe"), titulo, {chaveAcesso(c.nfe.value())});
}

// Shows the amounts stored in the sale and adds nothing up itself. The title, seen also when the
// card is closed, holds the total and the counts; the body holds the breakdown. Optional amounts
// without a value count as 0.
QWidget *PdvVendaResumoPage::_resumoWidget() {
    const auto &c = *d_.controller;
    const VendaDto &v = c.venda.value();
    auto *titulo = new QWidget;
    auto *tl = new QHBoxLayout(titulo);
    tl->setContentsMargins(8, 8, 8, 8);
    auto *esquerda = new QVBoxLayout;
    esquerda->setSpacing(0);
    esquerda->addWidget(rotulo(QStringLiteral("Total")));
    if (c.qtdItens() > 0) {
        auto *i = rotulo(QStringLiteral("Itens: ") + QString::number(c.qtdItens()));
        i->setObjectName(QStringLiteral("Resumo itens"));
        esquerda->addWidget(i);
    }
    if (!v.recebimentosPagamentos.empty()) {
        auto *r = rotulo(QStringLiteral("Recebimentos: ") + QString::number(v.recebimentosPagamentos.size()));
        r->setObjectName(QStringLiteral("Resumo recebimentos"));
        esquerda->addWidget(r);
    }
    tl->addLayout(esquerda, 1);
    auto *total = rotulo(ext::money(v.valorTotal), true);
    total->setObjectName(QStringLiteral("Resumo total"));
    tl->addWidget(total);

    const double descontoItens = v.valorTotalDescontoReaisItens.value_or(0);
    const double complementos = v.valorTotalComplementosItens.value_or(0);
    const double taxas = v.valorTotalTaxasServico.value_or(0);
    const bool temTaxaEntrega = v.delivery && v.delivery->taxaEntrega;
    QList<QWidget *> corpo;
    // Gross item value is listed only when a discount or fee follows from it. Gross 100 with a
    // sale discount of 10 gives "Valor itens:" and later "Desconto venda:" with a minus sign;
    // gross 100 with no discount and no fee leaves the line out. A delivery fee counts by its
    // presence, even at 0.
    if ((v.valorTotalBrutoItens > 0 && (descontoItens > 0 || v.descontoReais > 0)) || temTaxaEntrega || taxas > 0)
        corpo << linhaValor(QStringLiteral("Valor itens:"), ext::money(v.valorTotalBrutoItens));
    if (complementos > 0) corpo << linhaValor(QStringLiteral("Valor complementos:"), ext::money(complementos));
    if (descontoItens > 0)
        corpo << linhaValor(QStringLiteral("Desconto itens venda:"), QStringLiteral("-") + ext::money(descontoItens), kVermelho);
    if (v.descontoReais > 0)
        corpo << linhaValor(QStringLiteral("Desconto venda:"), QStringLiteral("-") + ext::money(v.descontoReais), kVermelho);
    if (taxas > 0) corpo << linhaValor(QStringLiteral("Taxas de serviço:"), ext::money(taxas));
    if (temTaxaEntrega) corpo << linhaValor(QStringLiteral("Taxa de entrega:"), ext::money(v.delivery->taxaEntrega->valor));
    corpo << linhaValor(QStringLiteral("Valor venda:"), ext::money(v.valorTotalLiquido));
    if (v.valorTotalLiquidoRecebimentos > 0)
        corpo << linhaValor(QStringLiteral("Valor recebimentos:"), ext::money(v.valorTotalLiquidoRecebimentos));
    // The total line needs both parts: a sale of 80 with no receipts goes without it, while 80
    // with receipts of 20 shows valorTotal.
    if (v.valorTotalLiquido > 0 && v.valorTotalLiquidoRecebimentos > 0)
        corpo << linhaValor(QStringLiteral("Valor total:"), ext::money(v.valorTotal));
    corpo << divisor();
    // Every stored sale has a payment record; one without forms says so.
    const bool vendaAtiva = !(v.vendaCancelada.value_or(false) && v.base.dataHoraDeletado.has_value());
    if (v.pagamento.formasPagamento.empty()) {
        auto *nenhuma = rotulo(QStringLiteral("Nenhuma forma de pagamento."));
        nenhuma->setObjectName(QStringLiteral("Nenhuma forma"));
        nenhuma->setAlignment(Qt::AlignCenter);
        QFont f = nenhuma->font();
        f.setPointSizeF(f.pointSizeF() * 0.9);
        nenhuma->setFont(f);
        corpo << nenhuma;
    } else {
        // vendaAtiva is false only for a sale that is both cancelled and deleted. There a deleted
        // form is struck only if the user cancelled it; in other sales being deleted is enough.
        for (const auto &f : v.pagamento.formasPagamento) corpo << new ResumoFormaPagamentoWidget(f, vendaAtiva);
    }
    corpo << divisor();
    corpo << linhaValor(QStringLiteral("Total pago:"), ext::money(v.valorPago));
    if (v.valorTroco > 0) corpo << linhaValor(QStringLiteral("Troco:"), ext::money(v.valorTroco));
    auto *conteudo = new QWidget;
    conteudo->setObjectName(QStringLiteral("Resumo corpo"));
    auto *cl = new QVBoxLayout(conteudo);
    cl->setContentsMargins(8, 0, 8, 8);
    cl->setSpacing(2);
    // The collected widgets have no parent until addWidget hands them to conteudo.
    for (auto *w : corpo) cl->addWidget(w);
    return cartaoExpansivel(QStringLiteral("Card resumo"), titulo, {conteudo});
}

QWidget *PdvVendaResumoPage::_itensWidget() {
    const VendaDto &v = d_.controller->venda.value();
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("Bloco itens"));
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    if (v.numeroAtendimento) {
        auto *n = rotulo(QStringLiteral("Número de atendimento: ") + QString::number(*v.numeroAtendimento));
        QFont f = n->font();
        f.setWeight(QFont::DemiBold);
        n->setFont(f);
        l->addWidget(n);
    }
    // Each pass over the list starts from a fresh live sale.
    vendaViva_ = VendaStoreFactory::fromDto(v);
    const bool atendimento = v.isAtendimento();
    // Only the lines in sight are widgets: a sale of thousands of lines opens as one of ten.
    auto *lista = new LinhasSobDemanda(0);
    lista->setObjectName(QStringLiteral("Lista de itens"));
    l->addWidget(lista);
    const QList<LinhaResumoVenda> linhas = linhasResumoVenda(*vendaViva_);
    // The builder owns a copy of linhas, so its indexes stay valid when the controller's sale
    // changes. A line with a receipt becomes a receipt widget, and the rest are taken as items.
    lista->definir(int(linhas.size()), [linhas, atendimento](int i) -> QWidget * {
        const LinhaResumoVenda &e = linhas[i];
        if (e.recebimento) return new RecebimentoPagamentoWidget(e.recebimento, false);
        return new ResumoItemWidget(e.item, false, false, atendimento, e.sabores);
    });
    return w;
}

QWidget *PdvVendaResumoPage::_observacaoWidget() {
    const VendaDto &v = d_.controller->venda.value();
    if (!v.observacao) return nullptr;
    auto *titulo = rotulo(QStringLiteral("Observação"));
    titulo->setContentsMargins(8, 8, 8, 8);
    auto *texto = rotulo(*v.observacao);
    texto->setObjectName(QStringLiteral("Observacao texto"));
    texto->setWordWrap(true);
    texto->setContentsMargins(8, 0, 8, 8);
    QFont f = texto->font();
    f.setPointSizeF(f.pointSizeF() * 1.1);
    texto->setFont(f);
    return cartaoExpansivel(QStringLiteral("Card observacao"), titulo, {texto});
}

// One scroll area holds everything, with the items between the totals and the observation. A
// braced list runs its calls from left to right, which is also the order on the screen.
QWidget *PdvVendaResumoPage::_portrait() {
    auto *coluna = new QWidget;
    auto *l = new QVBoxLayout(coluna);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(8);
    for (QWidget *w : {_vendaCanceladaWidget(), _clienteWidget(), _nfceWidget(), _nfeWidget(), _resumoWidget(), _itensWidget(),
                       _observacaoWidget()})
        if (w) l->addWidget(w);
    l->addStretch(1);
    return rolagem(coluna, QStringLiteral("Rolagem resumo"));
}

// Two scroll areas with equal stretch, so a long list of items does not push the customer, notes
// and totals out of sight.
QWidget *PdvVendaResumoPage::_landscape() {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(15);
    auto *itens = new QWidget;
    auto *il = new QVBoxLayout(itens);
    il->setContentsMargins(0, 0, 0, 0);
    il->addWidget(_itensWidget());
    il->addStretch(1);
    l->addWidget(rolagem(itens, QStringLiteral("Rolagem itens")), 1, Qt::AlignTop);
    auto *direita = new QWidget;
    auto *dl = new QVBoxLayout(direita);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(8);
    for (QWidget *x : {_vendaCanceladaWidget(), _clienteWidget(), _nfceWidget(), _nfeWidget(), _resumoWidget(), _observacaoWidget()})
        if (x) dl->addWidget(x);
    dl->addStretch(1);
    l->addWidget(rolagem(direita, QStringLiteral("Rolagem resumo")), 1);
    return w;
}

// Discarding the app bar also takes its menu button, so appBar_ and botaoMenu_ are both set again
// here before later code uses them.
void PdvVendaResumoPage::redesenhar() {
    // Cleared first, so that a change arriving during the rebuild queues another one instead of
    // being lost.
    agendado_ = false;
    const VendaDto &v = d_.controller->venda.value();
    if (appBar_) {
        scaffoldLayout_->removeWidget(appBar_);
        modular::Modular::discard(appBar_);
    }
    botaoMenu_ = new QToolButton;
    botaoMenu_->setObjectName(QStringLiteral("Btn menu"));
    app_icons::setButtonIcon(botaoMenu_, AppIcon::menu);
    botaoMenu_->setAutoRaise(true);
    connect(botaoMenu_, &QToolButton::clicked, this, [this] { abrirDrawer(); });
    appBar_ = new AppBarWidget(QStringLiteral("Negociação") + QStringLiteral(" Nº ") + v.codigoVendaDisplay() + QStringLiteral(" ") +
                                   v.tipoVendaDisplay(),
                               {botaoMenu_});
    appBar_->setObjectName(QStringLiteral("AppBar resumo"));
    scaffoldLayout_->insertWidget(0, appBar_);
    botaoMenu_->setVisible(drawer_ != nullptr);

    limparLista(corpoLayout_);
    // Records the shape this content is built for; resizeEvent compares the new shape with it.
    retrato_ = corpo_->height() > corpo_->width();
    corpoLayout_->addWidget(retrato_ ? _portrait() : _landscape());
    // The new app bar is the youngest child of the scaffold and would lie above an open drawer, so
    // the veil and then the drawer are raised again.
    if (drawer_ && drawer_->isVisible()) {
        veu_->raise();
        drawer_->raise();
    }
    if (carregando_ && carregando_->isVisible()) carregando_->raise();
}

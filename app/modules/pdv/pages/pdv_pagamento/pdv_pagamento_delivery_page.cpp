/*
 * Collects what a delivery order needs before it is confirmed: status, delivery type, customer,
 * fee, time of charge and method of payment. The choices are written straight into the sale's
 * delivery store, and reconstruir() then redraws the groups from that store; change amount and
 * card brand stay in two long-lived fields until confirmation. Confirming checks the order with
 * podeFinalizar(), writes the fields, and either goes on to the payment step or finishes the sale
 * and hands it to the delivery board. User actions mostly run through executar(), which turns an
 * exception into an error dialog.
 */
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_delivery_page.h"

#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"
#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr double kTrocoMaximo = 999999999999.0;

// Only digits and "," reach the money mask.
class DigitosVirgulaFormatter : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue &antigo, const TextEditValue &novo) override {
        static const QRegularExpression invalido(QStringLiteral("[^0-9,]"));
        // One foreign character refuses the whole edit, pasted text included: with "12" in the
        // field, "12a" leaves "12" instead of being filtered down to its valid characters.
        if (novo.text.contains(invalido)) return antigo;
        return novo;
    }
};

QLabel *texto(const QString &t, TextStyle estilo, QWidget *parent) {
    auto *l = new QLabel(t, parent);
    l->setFont(AppTheme::font(estilo));
    l->setWordWrap(true);
    return l;
}

}  // namespace

// The controller must be set and hold a sale, since both are dereferenced without a check. The two
// fields and the layout are created before the first reconstruir(), which moves the fields, and
// the fees are fetched before it because the fee group depends on their number.
PdvPagamentoDeliveryPage::PdvPagamentoDeliveryPage(Dependencias d, QWidget *parent) : QWidget(parent), d_(std::move(d)) {
    setObjectName(QStringLiteral("PdvPagamentoDeliveryPage"));
    setFocusPolicy(Qt::StrongFocus);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(new AppBarWidget(QStringLiteral("Delivery")));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *conteudo = new QWidget(scroll);
    grupos_ = new QVBoxLayout(conteudo);
    grupos_->setContentsMargins(24, 16, 24, 16);
    grupos_->setSpacing(16);
    scroll->setWidget(conteudo);
    raiz->addWidget(scroll, 1);

    FormTextField::Options ot;
    ot.label = QStringLiteral("Troco para quanto?");
    ot.objectName = QStringLiteral("Troco para quanto");
    ot.formatters = {std::make_shared<DigitosVirgulaFormatter>(), std::make_shared<CurrencyInputFormatter>()};
    // A blank amount passes; an amount over kTrocoMaximo gives the validator's message; text that
    // makes the check throw is reported as invalid, so the exception does not escape from the
    // validator.
    ot.validator = [](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty()) return std::nullopt;  // optional
        const ValorMaximoValidator maximo(kTrocoMaximo);
        try {
            if (maximo.hasError(t)) return maximo.getMessage();
        } catch (const std::exception &) {
            return QStringLiteral("Valor inválido.");
        }
        return std::nullopt;
    };
    troco_ = new FormTextField(ot, this);
    troco_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    {
        // The "R$" in front of the amount.
        QPixmap prefixo(28, 20);
        prefixo.fill(Qt::transparent);
        QPainter p(&prefixo);
        p.setFont(AppTheme::font(TextStyle::bodyMedium));
        p.setPen(AppTheme::fontColor());
        p.drawText(prefixo.rect(), Qt::AlignCenter, QStringLiteral("R$"));
        // Painting has to end before the pixmap is copied into the icon, as a pixmap should not be
        // shared while a painter is active on it.
        p.end();
        troco_->edit()->addAction(QIcon(prefixo), QLineEdit::LeadingPosition);
    }
    troco_->hide();
    FormTextField::Options ob;
    ob.label = QStringLiteral("Bandeira");
    ob.objectName = QStringLiteral("Bandeira");
    bandeira_ = new FormTextField(ob, this);
    bandeira_->hide();

    // F9 is just text in this label; the key itself is handled in _handleKeyEvent().
    confirmar_ = new QPushButton(ShortcutText{QStringLiteral("Confirmar pedido"), QStringLiteral("F9")}.value(), this);
    confirmar_->setObjectName(QStringLiteral("btnConfirmarPedido"));
    confirmar_->setMinimumHeight(48);
    confirmar_->setCursor(Qt::PointingHandCursor);
    confirmar_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 6px;"
                                             " padding: 0 24px; font-weight: 600; }")
                                  .arg(AppTheme::css(AppTheme::primary())));
    connect(confirmar_, &QPushButton::clicked, this, [this] { confirmar(); });
    auto *rodape = new QHBoxLayout;
    rodape->setContentsMargins(24, 8, 24, 16);
    rodape->addStretch();
    rodape->addWidget(confirmar_);
    raiz->addLayout(rodape);

    // Opening: the fee list, then the two texts from the stored payment.
    executar([this] {
        // With no delivery controller, or when the fetch fails, the page still opens, with the fee
        // list empty.
        if (auto dc = deliveryController()) taxas_ = dc->buscarTaxaDelivery();
    });
    if (const auto p = pagamento()) {
        // The stored values fill the fields once, on opening. reconstruir() does not touch the
        // texts, so what the operator has typed survives a redraw.
        troco_->setText(ext::moneyWithoutSymbol(p->troco.value()));
        bandeira_->setText(p->bandeiraCartao.value().value_or(QString()));
    }
    // Kept to tell on confirmation whether the status was changed on this page; if so, the order's
    // status time is set anew.
    if (auto *d = delivery()) statusAoAbrir_ = d->status.value();
    connect(d_.controller.get(), &PdvController::vendaAlterada, this, [this] { reconstruir(); });
    reconstruir();
}

std::shared_ptr<IDeliveryPedidos> PdvPagamentoDeliveryPage::deliveryController() const {
    return d_.deliveryController ? d_.deliveryController() : nullptr;
}

// Looked up again on each use, because the controller may hold another sale by then. The raw
// pointer is owned by the sale; null means the sale has no delivery part.
VendaDeliveryStore *PdvPagamentoDeliveryPage::delivery() const { return d_.controller->venda.value()->delivery.value().get(); }

// Null both when the sale has no delivery part and when that part has no payment yet.
std::shared_ptr<VendaDeliveryPagamentoStore> PdvPagamentoDeliveryPage::pagamento() const {
    auto *d = delivery();
    return d ? d->pagamento.value() : nullptr;
}

// An exception ends f where it was thrown, so what f had already written stays; steps that must
// not be half done need their checks first.
void PdvPagamentoDeliveryPage::executar(const std::function<void()> &f) {
    try {
        f();
    } catch (const std::exception &e) {
        d_.controller->dialogos().erro(this, exceptionText(e));
    }
}

// Returns true or throws, never false, so the callers ignore the result. The checks run in a fixed
// order and the first gap is the one reported. A customer whose name is blank counts as missing.
bool PdvPagamentoDeliveryPage::podeFinalizar() const {
    auto *d = delivery();
    const auto tipo = d ? d->tipoEntrega.value() : std::nullopt;
    if (!tipo) throw AppException(QStringLiteral("Informe o tipo de entrega."));
    const auto &cliente = d_.controller->venda.value()->cliente.value();
    if (!cliente || cliente->nome.value().trimmed().isEmpty()) throw AppException(QStringLiteral("Informe o cliente."));
    const auto p = pagamento();
    const auto momento = p ? p->momentoCobranca.value() : std::nullopt;
    if (!momento) throw AppException(QStringLiteral("Informe o momento da cobrança."));
    const bool endereco = *tipo == EnumDeliveryTipoEntrega::entregaNoEndereco;
    // The method matters only when the courier collects: an order picked up on site or charged in
    // advance passes without one.
    if (endereco && *momento == EnumDeliveryMomentoCobranca::cobrancaNaEntrega && !p->formaPagamentoEntrega.value())
        throw AppException(QStringLiteral("Informe o método de pagamento na Entrega."));
    if (!endereco) return true;
    // A fee is demanded only when there is a choice to make. With one fee escolherEntrega()
    // assigns it, with none there is nothing to select; with three fees and none chosen the method
    // falls through to the exception.
    if (taxas_.size() < 2) return true;
    if (d->taxaEntrega.value()) return true;
    throw AppException(QStringLiteral("Informe a taxa de entrega"));
}

// Throws when a choice is missing, so it has to run inside executar(). After podeFinalizar() the
// delivery part, its type, the payment and its time of charge are known to exist, which is why d
// and p are used below without null checks.
void PdvPagamentoDeliveryPage::_onConfirmarPressed() {
    podeFinalizar();
    // confirmar() has validated already, but the F9 path arrives here without that.
    if (!troco_->validate()) return;
    troco_->save();
    bandeira_->save();
    auto *d = delivery();
    auto p = pagamento();
    const bool endereco = d->tipoEntrega.value() == EnumDeliveryTipoEntrega::entregaNoEndereco;
    const auto momento = p->momentoCobranca.value();
    if (endereco && momento == EnumDeliveryMomentoCobranca::cobrancaNaEntrega) {
        // podeFinalizar() has insisted on a method for this case, so the pix fallback only
        // satisfies the optional. Just the field belonging to the chosen method is stored.
        switch (p->formaPagamentoEntrega.value().value_or(EnumDeliveryFormaPagamentoEntrega::pix)) {
        case EnumDeliveryFormaPagamentoEntrega::cartao: p->bandeiraCartao = bandeira_->text(); break;
        case EnumDeliveryFormaPagamentoEntrega::dinheiro:
            // A blank field is stored as 0.0 and does not go through the text conversion.
            p->troco = troco_->text().trimmed().isEmpty() ? 0.0 : ext::convertToDouble(troco_->text());
            break;
        case EnumDeliveryFormaPagamentoEntrega::pix: break;  // earlier values stay
        }
    }
    // The order enters its status now: the board counts the time from here.
    if (!d->statusDataHora.value() || d->status.value() != statusAoAbrir_) d->setStatusDataHora(QDateTime::currentDateTime());
    auto &c = *d_.controller;
    // A prepaid order is not finished here: the flag is set first, then the controller's payment
    // step takes over, and the return skips the finishing and the hand-over to the board below.
    if (momento == EnumDeliveryMomentoCobranca::cobrancaAntecipada) {
        d->emitirNFCeDelivery = true;
        c.pagamento(this, true, true);
        return;
    }
    // Set explicitly because an earlier confirmation of the same sale with advance charging may
    // have left it true.
    d->emitirNFCeDelivery = false;
    if (!c.finalizarVenda(this, false)) return;
    // The last-sale store is read after finalizarVenda(), and its sale is handed over before
    // reset() is called on it. Without a delivery controller the order is not passed on, but the
    // reset and the return still happen.
    const auto u = c.ultimaVendaStore.value();
    if (auto dc = deliveryController(); dc && u) dc->adicionarNovoPedido(u->venda.value());
    if (u) u->reset();
    if (d_.voltarAoDelivery) d_.voltarAoDelivery();
}

void PdvPagamentoDeliveryPage::confirmar() {
    // An invalid change amount stops here, before any missing choice is reported.
    if (!troco_->validate()) return;
    executar([this] { _onConfirmarPressed(); });
}

// True means the key was consumed, which holds for F9 even when the confirmation failed with a
// dialog.
bool PdvPagamentoDeliveryPage::_handleKeyEvent(QKeyEvent *e) {
    if (e->key() != Qt::Key_F9) return false;
    executar([this] {
        podeFinalizar();
        _onConfirmarPressed();
    });
    return true;
}

void PdvPagamentoDeliveryPage::keyPressEvent(QKeyEvent *e) {
    if (!_handleKeyEvent(e)) QWidget::keyPressEvent(e);
}

void PdvPagamentoDeliveryPage::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    // The page takes the focus itself, so that F9 reaches keyPressEvent() without the operator
    // clicking into the page first.
    setFocus();
}

// ---- choices ----------------------------------------------------------------------------

void PdvPagamentoDeliveryPage::escolherRetirada() {
    auto *d = delivery();
    if (!d) return;
    const auto s = d->status.value();
    if (s == EnumDeliveryPedidoStatus::prontoParaEntregar || s == EnumDeliveryPedidoStatus::saiuParaEntrega)
        d->setStatus(EnumDeliveryPedidoStatus::prontoParaRetirar);
    // Read before the type is overwritten below, since the clearing of the payment fields also
    // depends on it.
    const bool eraEntrega = d->tipoEntrega.value() == EnumDeliveryTipoEntrega::entregaNoEndereco;
    if (eraEntrega && d->taxaEntrega.value()) {
        if (!d_.controller->ganchos().confirmar(this, QStringLiteral("Atenção"),
                                                QStringLiteral("Ao fazer isso o sistema irá remover a taxa de entrega."),
                                                QStringLiteral("CONFIRMAR"), std::nullopt)) {
            // The click has already toggled the checkable row, so the redraw puts the mark back on
            // the stored type.
            reconstruir();
            return;
        }
        d->setTaxaEntrega(nullptr);
    }
    d->setTipoEntrega(EnumDeliveryTipoEntrega::retiradaNoLocal);
    // What the courier was to collect (method, change, card brand) does not
    // follow the order to the counter.
    if (auto p = eraEntrega ? pagamento() : nullptr) {
        p->formaPagamentoEntrega = std::nullopt;
        p->troco = 0.0;
        p->bandeiraCartao = std::nullopt;
        // The fields are emptied along with the store; otherwise a switch back to delivery would
        // bring the old texts back and confirmation could write them again.
        troco_->setText(QString());
        bandeira_->setText(QString());
    }
    reconstruir();
}

void PdvPagamentoDeliveryPage::escolherEntrega() {
    auto *d = delivery();
    if (!d) return;
    // Counterpart of the change in escolherRetirada(): an order ready for pickup becomes ready for
    // delivery, other statuses stay.
    if (d->status.value() == EnumDeliveryPedidoStatus::prontoParaRetirar) d->setStatus(EnumDeliveryPedidoStatus::prontoParaEntregar);
    d->setTipoEntrega(EnumDeliveryTipoEntrega::entregaNoEndereco);
    // A single fee leaves nothing to choose and is set at once; with two or more the operator
    // picks one in the fee group.
    if (taxas_.size() == 1) d->setTaxaEntrega(VendaDeliveryTaxaEntregaStoreFactory::fromTaxaEntregaDto(taxas_.front()));
    reconstruir();
}

// A new order has no payment-on-delivery part yet: the first choice makes it.
std::shared_ptr<VendaDeliveryPagamentoStore> PdvPagamentoDeliveryPage::garantirPagamento() {
    auto *d = delivery();
    if (!d) return nullptr;
    if (!d->pagamento.value()) d->pagamento = std::make_shared<VendaDeliveryPagamentoStore>();
    return d->pagamento.value();
}

void PdvPagamentoDeliveryPage::escolherMomento(EnumDeliveryMomentoCobranca m) {
    if (auto p = garantirPagamento()) p->momentoCobranca = m;
    reconstruir();
}

void PdvPagamentoDeliveryPage::escolherFormaPagamento(EnumDeliveryFormaPagamentoEntrega f) {
    if (auto p = garantirPagamento()) p->formaPagamentoEntrega = f;
    reconstruir();
}

void PdvPagamentoDeliveryPage::limparCliente() {
    d_.controller->venda.value()->setCliente(nullptr);
    reconstruir();
}

void PdvPagamentoDeliveryPage::limparTaxa() {
    if (auto *d = delivery()) d->setTaxaEntrega(nullptr);
    reconstruir();
}

// ---- drawing ----------------------------------------------------------------------------

QPushButton *PdvPagamentoDeliveryPage::acao(const QString &t, std::function<void()> f, const QString &key) {
    auto *b = new QPushButton(t);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { color: %1; font-weight: 600; border: none; padding: 4px 8px; }")
                         .arg(AppTheme::css(AppTheme::primary())));
    if (!key.isEmpty()) b->setObjectName(key);
    // Wrapped in executar() so that an exception from the action becomes a dialog and does not
    // leave the slot.
    connect(b, &QPushButton::clicked, this, [this, f = std::move(f)] { executar(f); });
    return b;
}

QWidget *PdvPagamentoDeliveryPage::_title(const QString &t, bool isRequired, const QList<QPushButton *> &actions) {
    auto *w = new QWidget;
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // The star, as in "* Cliente", is only a mark for the operator; nothing is checked here.
    auto *rotulo = texto((isRequired ? QStringLiteral("* ") : QString()) + t, TextStyle::titleMedium, w);
    rotulo->setWordWrap(false);
    l->addWidget(rotulo);
    for (auto *a : actions) {
        a->setParent(w);
        l->addWidget(a);
    }
    l->addStretch();
    return w;
}

QWidget *PdvPagamentoDeliveryPage::_selectableItem(const QIcon &icon, const QString &t, std::function<void()> action,
                                                   bool selected, const QString &key) {
    auto *b = new QPushButton(icon, t);
    if (!key.isEmpty()) b->setObjectName(key);
    b->setCheckable(true);
    b->setChecked(selected);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(40);
    const QString cor = selected ? AppTheme::css(AppTheme::primary()) : AppTheme::css(AppTheme::fontColor());
    b->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 6px 8px; color: %1; %2 }"
                                    "QPushButton:hover { background: #f0f1f5; }")
                         .arg(cor, selected ? QStringLiteral("font-weight: 500;") : QString()));
    if (selected) {
        auto *marca = new QLabel(b);
        marca->setPixmap(app_icons::pixmap(AppIcon::check, 20, AppTheme::primary()));
        auto *l = new QHBoxLayout(b);
        l->setContentsMargins(0, 0, 8, 0);
        l->addStretch();
        l->addWidget(marca);
    }
    connect(b, &QPushButton::clicked, this, [this, action = std::move(action)] { executar(action); });
    return b;
}

QWidget *PdvPagamentoDeliveryPage::grupoStatus() {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *d = delivery();
    const auto status = d ? d->status.value() : std::nullopt;
    QPushButton *botao = acao(status ? QStringLiteral("ALTERAR") : QStringLiteral("SELECIONAR"), {}, QStringLiteral("Btn status"));
    // acao() connected an empty function, whose call would throw std::bad_function_call and end in
    // an error dialog. That connection is removed before the button gets its own handler, which
    // needs the button pointer to place the menu.
    botao->disconnect(this);
    connect(botao, &QPushButton::clicked, this, [this, botao] {
        _tapPosition = botao->mapTo(this, botao->rect().bottomLeft());
        d_.controller->statusDeliveryOptionMenu(this, _tapPosition);
        reconstruir();
    });
    l->addWidget(_title(QStringLiteral("Status"), true, {botao}));
    l->addWidget(texto(QStringLiteral("Status do pedido: ") + (status ? enumDescricao(*status) : QString()), TextStyle::bodyMedium, w));
    return w;
}

QWidget *PdvPagamentoDeliveryPage::grupoTipoEntrega() {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *d = delivery();
    const auto tipo = d ? d->tipoEntrega.value() : std::nullopt;
    l->addWidget(_title(QStringLiteral("Tipo de entrega"), true));
    l->addWidget(_selectableItem(QIcon(), QStringLiteral("Entrega"), [this] { escolherEntrega(); },
                                 tipo == EnumDeliveryTipoEntrega::entregaNoEndereco, QStringLiteral("listTileEntrega")));
    l->addWidget(_selectableItem(QIcon(), QStringLiteral("Retirada"), [this] { escolherRetirada(); },
                                 tipo == EnumDeliveryTipoEntrega::retiradaNoLocal, QStringLiteral("listTileRetirada")));
    return w;
}

QWidget *PdvPagamentoDeliveryPage::grupoCliente() {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const auto cliente = d_.controller->venda.value()->cliente.value();
    QList<QPushButton *> acoes{acao(cliente ? QStringLiteral("ALTERAR") : QStringLiteral("SELECIONAR"),
                                    [this] {
                                        d_.controller->selecionarCliente(this);
                                        reconstruir();
                                    },
                                    QStringLiteral("Btn cliente"))};
    if (cliente) acoes << acao(QStringLiteral("LIMPAR"), [this] { limparCliente(); }, QStringLiteral("Btn limpar cliente"));
    l->addWidget(_title(QStringLiteral("Cliente"), true, acoes));
    if (!cliente) {
        l->addWidget(texto(QStringLiteral("Nenhum endereço informado"), TextStyle::bodySmall, w));
        return w;
    }
    l->addWidget(texto(cliente->nome.value(), TextStyle::bodyMedium, w));
    if (const auto fone = cliente->fone.value(); fone && !fone->trimmed().isEmpty())
        l->addWidget(texto(*fone, TextStyle::bodyMedium, w));
    if (const auto e = cliente->endereco.value()) {
        const QString completo = e->enderecoCompleto();
        if (!completo.trimmed().isEmpty()) l->addWidget(texto(completo, TextStyle::bodyMedium, w));
    }
    return w;
}

QWidget *PdvPagamentoDeliveryPage::grupoTaxaEntrega() {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *d = delivery();
    const auto taxa = d ? d->taxaEntrega.value() : nullptr;
    QList<QPushButton *> acoes{acao(taxa ? QStringLiteral("ALTERAR") : QStringLiteral("SELECIONAR"),
                                    [this] {
                                        d_.controller->selecionarTaxaDelivery(this);
                                        reconstruir();
                                    },
                                    QStringLiteral("Btn taxa entrega"))};
    // With exactly one fee there is no clear button, matching escolherEntrega(), which sets that
    // fee without asking.
    if (taxa && taxas_.size() != 1) acoes << acao(QStringLiteral("LIMPAR"), [this] { limparTaxa(); }, QStringLiteral("Btn limpar taxa"));
    // The star follows the limit in podeFinalizar(): from two fees on a choice is required. Both
    // must change together.
    l->addWidget(_title(QStringLiteral("Taxa de entrega"), taxas_.size() >= 2, acoes));
    if (taxa)
        l->addWidget(texto(taxa->nome.value() + QStringLiteral(" (") + ext::money(taxa->valor.value()) + QStringLiteral(")"),
                           TextStyle::bodyMedium, w));
    else
        l->addWidget(texto(taxas_.empty() ? QStringLiteral("Nenhuma taxa de entrega informada")
                                          : QStringLiteral("Selecione uma taxa de entrega"),
                           TextStyle::bodySmall, w));
    return w;
}

QWidget *PdvPagamentoDeliveryPage::grupoMomentoCobranca() {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    auto *d = delivery();
    const auto tipo = d ? d->tipoEntrega.value() : std::nullopt;
    const auto p = pagamento();
    const auto momento = p ? p->momentoCobranca.value() : std::nullopt;
    // The label follows the type, so pickup reads "Cobrar na retirada" and an unset type "Cobrar
    // na entrega/retirada"; the stored value is cobrancaNaEntrega in all three cases.
    const QString onde = tipo == EnumDeliveryTipoEntrega::entregaNoEndereco ? QStringLiteral("entrega")
                         : tipo == EnumDeliveryTipoEntrega::retiradaNoLocal ? QStringLiteral("retirada")
                                                                            : QStringLiteral("entrega/retirada");
    l->addWidget(_title(QStringLiteral("Momento da cobrança"), true));
    l->addWidget(_selectableItem(QIcon(), QStringLiteral("Cobrar na ") + onde,
                                 [this] { escolherMomento(EnumDeliveryMomentoCobranca::cobrancaNaEntrega); },
                                 momento == EnumDeliveryMomentoCobranca::cobrancaNaEntrega,
                                 QStringLiteral("listTileCobrancaEntregaOuRetirada")));
    l->addWidget(_selectableItem(QIcon(), QStringLiteral("Cobrar antecipado"),
                                 [this] { escolherMomento(EnumDeliveryMomentoCobranca::cobrancaAntecipada); },
                                 momento == EnumDeliveryMomentoCobranca::cobrancaAntecipada,
                                 QStringLiteral("listTileCobrancaAntecipada")));
    return w;
}

QWidget *PdvPagamentoDeliveryPage::grupoFormaPagamento() {
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    const auto p = pagamento();
    const auto forma = p ? p->formaPagamentoEntrega.value() : std::nullopt;
    l->addWidget(_title(QStringLiteral("Método de pagamento na ") + QStringLiteral("entrega"), true));
    const std::vector<std::pair<QString, EnumDeliveryFormaPagamentoEntrega>> formas{
        {QStringLiteral("Cartão"), EnumDeliveryFormaPagamentoEntrega::cartao},
        {QStringLiteral("Dinheiro"), EnumDeliveryFormaPagamentoEntrega::dinheiro},
        {QStringLiteral("Pix"), EnumDeliveryFormaPagamentoEntrega::pix}};
    // The object name is built from the label, giving for instance listTilePix, so a changed label
    // also changes the name. f is copied into the lambda by an init capture because C++17 does not
    // allow a structured binding to be captured directly.
    for (const auto &[t, f] : formas)
        l->addWidget(_selectableItem(QIcon(), t, [this, f = f] { escolherFormaPagamento(f); }, forma == f,
                                     QStringLiteral("listTile") + t));
    if (forma == EnumDeliveryFormaPagamentoEntrega::dinheiro) {
        // setParent() hides a widget, so show() has to follow it. The field is only lent to this
        // group; reconstruir() takes it back before the group is removed.
        troco_->setParent(w);
        troco_->show();
        l->addWidget(troco_);
        auto *dica = texto(QStringLiteral("O valor total do pedido é de ") + ext::money(d_.controller->venda.value()->valorTotal()) +
                               QStringLiteral(".\nDigite quanto o cliente irá pagar, em dinheiro, para que o entregador leve o troco."),
                           TextStyle::bodySmall, w);
        l->addWidget(dica);
    } else if (forma == EnumDeliveryFormaPagamentoEntrega::cartao) {
        bandeira_->setParent(w);
        bandeira_->show();
        l->addWidget(bandeira_);
    }
    return w;
}

// Runs after the choices made here and whenever the controller emits vendaAlterada. The groups are
// thrown away and built again from the store, so no group has to follow changes itself.
void PdvPagamentoDeliveryPage::reconstruir() {
    // The two text fields outlive the groups: their texts are written only on confirmation.
    for (auto *f : {static_cast<QWidget *>(troco_), static_cast<QWidget *>(bandeira_)}) {
        // Taking the fields out must come before limparLista(), or they would be cleared away with
        // the old group that is their parent.
        f->hide();
        f->setParent(this);
    }
    limparLista(grupos_);
    auto *d = delivery();
    const auto tipo = d ? d->tipoEntrega.value() : std::nullopt;
    const auto p = pagamento();
    grupos_->addWidget(grupoStatus());
    grupos_->addWidget(grupoTipoEntrega());
    grupos_->addWidget(grupoCliente());
    if (tipo == EnumDeliveryTipoEntrega::entregaNoEndereco) grupos_->addWidget(grupoTaxaEntrega());
    grupos_->addWidget(grupoMomentoCobranca());
    // Same condition under which podeFinalizar() demands a method and _onConfirmarPressed() stores
    // a field.
    if (tipo == EnumDeliveryTipoEntrega::entregaNoEndereco && p &&
        p->momentoCobranca.value() == EnumDeliveryMomentoCobranca::cobrancaNaEntrega)
        grupos_->addWidget(grupoFormaPagamento());
    grupos_->addStretch();
}

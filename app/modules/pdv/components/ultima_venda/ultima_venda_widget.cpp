/*
 * Shows the total, paid amount and change of the last sale on a card with print and share buttons.
 * When the store's animation flag is set, a success banner slides up from behind the card, stays
 * for a while and slides back. The constructor builds everything, starts that sequence and clears
 * the flag, so a widget built later from the same store does not repeat it. The banner normally
 * lives in the card's parent, so move and resize events have to reposition it, and the destructor
 * has to delete it.
 */
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/values/styles/app_theme.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Milliseconds shared by all instances. They are read when a widget starts its animation, and
// gDeslizar once more when the banner goes back, so setTempos should be called before the widget
// is built.
int gDeslizar = 400;
int gExibir = 5000;
const QColor kVermelho(0xC6, 0x28, 0x28);
}  // namespace

void UltimaVendaWidget::setTempos(int deslizarMs, int exibirMs) {
    gDeslizar = deslizarMs;
    gExibir = exibirMs;
}

UltimaVendaWidget::UltimaVendaWidget(std::shared_ptr<UltimaVendaStore> store, bool vendaEmAndamentoDelivery, Acoes acoes,
                                     bool flutuante, QWidget *parent)
    : QWidget(parent), store_(std::move(store)), acoes_(std::move(acoes)) {
    setObjectName(QStringLiteral("ultima venda"));
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, flutuante ? 0 : 8);

    // The banner sits behind the card, in the card's parent so that it may
    // rise above the card, and slides up out of it.
    banner_ = new QWidget(parentWidget() ? parentWidget() : this);
    banner_->setObjectName(QStringLiteral("banner"));
    banner_->setAttribute(Qt::WA_StyledBackground);
    banner_->setStyleSheet(QStringLiteral("QWidget#banner { background: white; border-radius: 20px; }"));
    auto *bl = new QVBoxLayout(banner_);
    bl->setContentsMargins(16, 12, 16, 12);
    auto *icone = new QLabel;
    icone->setPixmap(app_icons::pixmap(AppIcon::checkCircle, 36, QColor(0x2e, 0x7d, 0x32)));
    icone->setAlignment(Qt::AlignCenter);
    bl->addWidget(icone);
    auto *texto = new QLabel(QStringLiteral("Negociação realizada com sucesso."));
    texto->setObjectName(QStringLiteral("sucesso"));
    texto->setAlignment(Qt::AlignCenter);
    texto->setWordWrap(true);
    texto->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium));
    bl->addWidget(texto);
    // Decided once, at construction: a pending matter that arises later adds no label to this
    // banner.
    if (store_->finalizadaComPendencia()) {
        auto *pendencia = new QLabel(store_->mensagemFinalizadaComPendencia().value_or(QString()));
        pendencia->setObjectName(QStringLiteral("pendencia"));
        pendencia->setStyleSheet(QStringLiteral("background: #eeeeee; color: #424242; border-radius: 8px; padding: 6px; "
                                                "font-size: 13px; font-weight: 500;"));
        bl->addWidget(pendencia);
    }
    banner_->hide();

    cartao_ = new QWidget;
    cartao_->setObjectName(QStringLiteral("cartao"));
    cartao_->setAttribute(Qt::WA_StyledBackground);
    cartao_->setStyleSheet(QStringLiteral("QWidget#cartao { background: white; border-radius: 20px; }"));
    if (flutuante) {
        auto *sombra = new QGraphicsDropShadowEffect(cartao_);
        sombra->setBlurRadius(12);
        sombra->setOffset(0, 4);
        cartao_->setGraphicsEffect(sombra);
    }
    auto *linha = new QHBoxLayout(cartao_);
    linha->setContentsMargins(16, 12, 8, 12);
    auto *valores = new QVBoxLayout;
    // Hands the value label back through valor so that atualizar can fill it. The caption is
    // returned only on request, which the change row makes because its caption is coloured along
    // with the amount.
    auto linhaValor = [&](const QString &rotulo, QLabel *&valor, QLabel **rot = nullptr) {
        auto *h = new QHBoxLayout;
        auto *r = new QLabel(rotulo);
        r->setFont(AppTheme::font(TextStyle::bodyLarge));
        h->addWidget(r, 1);
        valor = new QLabel;
        valor->setObjectName(rotulo);
        valor->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Bold));
        h->addWidget(valor);
        valores->addLayout(h);
        if (rot) *rot = r;
    };
    linhaValor(QStringLiteral("Total"), total_);
    linhaValor(QStringLiteral("Pago"), pago_);
    linhaValor(QStringLiteral("Troco"), troco_, &rotuloTroco_);
    linha->addLayout(valores, 85);
    auto *botoes = new QVBoxLayout;
    auto botao = [&](const QString &dica, const QIcon &icon, std::function<void()> acao) {
        auto *b = new QToolButton;
        b->setObjectName(dica);
        b->setToolTip(dica);
        b->setIcon(icon);
        b->setIconSize(QSize(24, 24));
        b->setFixedSize(35, 35);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [acao] { acao(); });
        botoes->addWidget(b);
    };
    botao(QStringLiteral("Imprimir"), app_icons::icon(AppIcon::print, AppTheme::primary(), 24), [this] {
        if (acoes_.reimprimir) acoes_.reimprimir(this);
    });
    botao(QStringLiteral("Compartilhar"), app_icons::icon(AppIcon::share, AppTheme::primary(), 24), [this] { compartilhar(); });
    linha->addLayout(botoes, 15);
    raiz->addWidget(cartao_);
    // Fills the labels once; the constructor does not subscribe to the sale, so a later change
    // shows only after another call.
    atualizar();

    // Only a sale finished from the payment page shows the banner, once.
    if (store_->animation.value() && !vendaEmAndamentoDelivery) {
        // Lets moveEvent and resizeEvent place the banner; it stays true until the banner is
        // hidden again.
        animando_ = true;
        banner_->show();
        // Above the panel's other children (the item list over the card),
        // below the card itself, which it slides out from.
        if (banner_->parentWidget() != this) {
            banner_->raise();
            raise();
        }
        // The property name is empty, so the animation writes to no property of the widget. It
        // only supplies a progress from 0 to 1, which valueChanged passes to posicionarBanner.
        auto *anim = new QPropertyAnimation(this, QByteArray(), this);
        animacao_ = anim;
        anim->setDuration(gDeslizar);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { posicionarBanner(v.toDouble()); });
        anim->start();
        QPointer<UltimaVendaWidget> self(this);
        // Counted from the start of the slide: with the defaults the banner is up after 400 ms,
        // starts back at 5400 ms and is hidden at 5800 ms.
        QTimer::singleShot(gDeslizar + gExibir, this, [self] {
            if (!self || !self->animando_ || !self->animacao_) return;
            // Running the same animation backward takes the progress from 1 to 0, so the same
            // handler lowers the banner behind the card.
            self->animacao_->setDirection(QAbstractAnimation::Backward);
            self->animacao_->start();
            QTimer::singleShot(gDeslizar, self, [self] {
                if (!self) return;
                self->animando_ = false;
                self->banner_->hide();
            });
        });
    }
    // Cleared even when a delivery sale in progress suppressed the banner, so it does not turn up
    // later for an old sale.
    store_->setAnimation(false);
}

UltimaVendaWidget::~UltimaVendaWidget() {
    animando_ = false;
    // A banner placed in the parent is not a child of this widget and would outlive it there. When
    // it is a child, Qt deletes it.
    if (banner_ && banner_->parentWidget() != this) delete banner_;
}

// At progress 0 the bottom edges of banner and card coincide. With a card at y 300 and height 100
// and a banner 80 high, the top starts at 320. At progress 1 it rises 1.25 × 80 = 100 to 220,
// ending just at the card's top edge. With a pending matter it rises 0.8 × 80 = 64 to 256, so its
// lowest 36 pixels stay behind the card.
void UltimaVendaWidget::posicionarBanner(double progresso) {
    const int altura = banner_->sizeHint().height();
    const double alvo = store_->finalizadaComPendencia() ? 0.8 : 1.25;
    // The card's position is relative to this widget, so it is mapped when the banner lives in the
    // parent's coordinates.
    const QPoint origem = banner_->parentWidget() == this ? cartao_->pos() : mapToParent(cartao_->pos());
    banner_->setGeometry(origem.x(), int(origem.y() + cartao_->height() - altura - progresso * alvo * altura),
                         cartao_->width(), altura);
}

void UltimaVendaWidget::moveEvent(QMoveEvent *e) {
    QWidget::moveEvent(e);
    // The banner does not move along with this widget, so it is placed again at the current
    // progress, or fully raised when there is no animation object.
    if (animando_) posicionarBanner(animacao_ ? animacao_->currentValue().toDouble() : 1.0);
}

void UltimaVendaWidget::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    // Also renews the width, which the banner takes from the card.
    if (animando_) posicionarBanner(animacao_ ? animacao_->currentValue().toDouble() : 1.0);
}

void UltimaVendaWidget::atualizar() {
    // Without a sale the three amounts are shown as zero.
    const auto v = store_->venda.value();
    total_->setText(ext::money(v ? v->valorTotal() : 0));
    pago_->setText(ext::money(v ? v->valorPago() : 0));
    const double troco = v ? v->valorTroco() : 0;
    troco_->setText(ext::money(troco));
    // Only a change above zero is red. The empty style otherwise removes the red left by an
    // earlier sale.
    const QString cor = troco > 0 ? QStringLiteral("color: %1;").arg(AppTheme::css(kVermelho)) : QString();
    troco_->setStyleSheet(cor);
    rotuloTroco_->setStyleSheet(cor);
}

void UltimaVendaWidget::compartilhar() {
    try {
        const auto v = store_->venda.value();
        // A missing sale and a sale without a note id both take the non-fiscal route.
        if (!v || !v->idNotaFiscal.value()) {
            if (acoes_.compartilharVendaNaoFiscal) acoes_.compartilharVendaNaoFiscal(this);
        } else if (acoes_.compartilharNFCe) {
            acoes_.compartilharNFCe(this);
        }
    } catch (const std::exception &e) {
        // Caught here because this runs from a click handler, and exceptions must not pass through
        // Qt's event loop.
        ErrorDialog::show(this, exceptionText(e));
    }
}

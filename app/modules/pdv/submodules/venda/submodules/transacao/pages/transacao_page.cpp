/*
 * Shows a running terminal payment and turns its outcome into the page's result. The constructor
 * builds the view, binds it to the controller's status and deeplink properties and queues iniciar
 * on the event loop. iniciar makes the charge; a failure opens the retry dialog, which leads
 * either to another charge or to closing with false. voltar is the other way out and closes with
 * an empty result once the user confirms and the terminal allows it. Two small painted widgets
 * supply the pulsing card and the error icon.
 */
#include "app/modules/pdv/submodules/venda/submodules/transacao/pages/transacao_page.h"

#include "app/modules/pdv/submodules/venda/submodules/pagamento_integrado/widgets/info_parcela.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <iostream>

namespace {

// The card picture inside a 250 x 250 circle whose glow repeats every second.
class CartaoPulsante : public QWidget {
public:
    explicit CartaoPulsante(QWidget *parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("cartao pulsante"));
        setFixedSize(250, 250);
        anim_ = new QVariantAnimation(this);
        anim_->setStartValue(0.0);
        anim_->setEndValue(1.0);
        anim_->setDuration(1000);
        // -1 repeats without end; the animation stops when its parent widget destroys it.
        anim_->setLoopCount(-1);
        connect(anim_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        anim_->start();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = anim_->currentValue().toDouble();
        const QPointF centro = rect().center();
        QColor brilho = AppTheme::primary();
        // The glow fades while it grows: t = 0 gives opacity 0.35 and radius 95, t = 0.5 gives
        // 0.175 and 110, t = 1 gives 0 and 125, half the widget's side. The ring has therefore
        // vanished before the loop jumps back to the start.
        brilho.setAlphaF(0.35 * (1.0 - t));
        p.setPen(Qt::NoPen);
        p.setBrush(brilho);
        p.drawEllipse(centro, 95 + 30 * t, 95 + 30 * t);
        QColor fundo = AppTheme::primary();
        fundo.setAlphaF(0.12);
        p.setBrush(fundo);
        p.drawEllipse(centro, 95, 95);
        const QPixmap cartao = app_icons::pixmap(AppIcon::creditCard, 110, AppTheme::primary());
        // 55 is half of the 110 requested above, which centres the picture in the circle.
        p.drawPixmap(QPointF(centro.x() - 55, centro.y() - 55), cartao);
    }

private:
    QVariantAnimation *anim_;
};

// An icon that scales in with an elastic curve over one second.
class IconeElastico : public QWidget {
public:
    IconeElastico(QPixmap pixmap, QWidget *parent = nullptr) : QWidget(parent), pixmap_(std::move(pixmap)) {
        setObjectName(QStringLiteral("icone erro"));
        // Pixmap sizes are in device pixels: 120 at ratio 2 is 60 on the widget, giving a height
        // of 64. Only the height is fixed; the width comes from the layout.
        setFixedHeight(pixmap_.height() / pixmap_.devicePixelRatio() + 4);
        auto *anim = new QVariantAnimation(this);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setDuration(1000);
        // OutElastic swings past 1 before it settles, so escala_ is above full size for moments.
        anim->setEasingCurve(QEasingCurve::OutElastic);
        connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            escala_ = v.toDouble();
            update();
        });
        // Runs once and frees itself, which is why no member keeps a pointer to it.
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The target is in widget units while the source rectangle below stays in device pixels,
        // so the full resolution is used on scaled screens. The corner is worked out again from
        // the current size, which keeps the icon centred as it grows.
        const QSizeF tamanho = QSizeF(pixmap_.size()) / pixmap_.devicePixelRatio() * escala_;
        const QPointF canto = QPointF(width() - tamanho.width(), height() - tamanho.height()) / 2;
        p.drawPixmap(QRectF(canto, tamanho), pixmap_, QRectF(pixmap_.rect()));
    }

private:
    QPixmap pixmap_;
    double escala_ = 0;
};

}  // namespace

// controller and forma must not be null: both are dereferenced while the page is being built.
TransacaoPage::TransacaoPage(std::shared_ptr<TransacaoController> controller, std::shared_ptr<VendaFormaPagamentoStore> forma,
                             const QString &info, std::function<void(bool)> manterTela, Fechar fechar, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)), forma_(std::move(forma)), manterTela_(std::move(manterTela)),
      fechar_(std::move(fechar)) {
    if (!fechar_) fechar_ = [this](const QVariant &resultado) { modular::Modular::popPage(this, resultado); };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new AppBarWidget(QStringLiteral("Pagamento")));
    layout->addWidget(new InfoParcela(*forma_, info));
    layout->addStretch();
    auto *cartao = new CartaoPulsante;
    layout->addWidget(cartao, 0, Qt::AlignHCenter);
    // A notifier runs on changes only, so the visibility is also set by hand just below. deeplink
    // starts as true, which hides the card until iniciarPagamento clears it. Both notifiers are
    // members and die before the QWidget base deletes the children, so their callbacks cannot
    // reach a destroyed widget.
    nDeeplink_ = controller_->deeplink.addNotifier([this, cartao] { cartao->setVisible(!controller_->deeplink.value()); });
    cartao->setVisible(!controller_->deeplink.value());
    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("status"));
    status_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium, 18));
    status_->setAlignment(Qt::AlignCenter);
    layout->addWidget(status_);
    layout->addStretch();
    n_ = controller_->status.addNotifier([this] { status_->setText(controller_->status.value()); });
    status_->setText(controller_->status.value());
    if (manterTela_) manterTela_(true);
    // Deferred to the event loop so that the constructor and its caller finish before the charge
    // starts. With this as the context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { iniciar(); });
}

TransacaoPage::~TransacaoPage() {
    // Undoes the constructor's manterTela_(true) whichever way the page was closed.
    if (manterTela_) manterTela_(false);
}

void TransacaoPage::iniciar() {
    try {
        controller_->iniciarPagamento(*forma_);
        fechar_(true);
    } catch (const std::exception &e) {
        // An AppException carries its own message; for other exceptions what() is read as UTF-8.
        const QString erro = dynamic_cast<const AppException *>(&e) ? static_cast<const AppException &>(e).message()
                                                                    : QString::fromUtf8(e.what());
        // A retry is a nested call, and this level returns right after it, so it does not go on to
        // close the page with false.
        if (TentarPagamentoNovamenteDialog::show(this, erro, captureStackTrace())) return iniciar();
        fechar_(false);
    }
}

void TransacaoPage::voltar() {
    if (!AbortarPagamentoDialog::show(this)) return;
    // Asked after the confirmation, because the payment may have moved on while the dialog was
    // open. A refusal leaves the page open and shows the current status.
    if (!controller_->podeAbortarPagamento()) {
        ConfirmDialog::ok(this, QStringLiteral("Não foi possível abortar o pagamento. ") + controller_->status.value(),
                          QStringLiteral("Atenção"));
        return;
    }
    controller_->abortarPagamento();
    fechar_(QVariant());
}

bool AbortarPagamentoDialog::show(QWidget *ctx) {
    return ConfirmDialog::confirm(ctx, QStringLiteral("Abortar pagamento"),
                                  QStringLiteral("Deseja abortar o pagamento? A sua operação não será finalizada."),
                                  QStringLiteral("ABORTAR"), QStringLiteral("CANCELAR"));
}

QString TentarPagamentoNovamenteDialog::texto(const QString &erro) {
    QString t = erro;
    // The marker is 11 characters long and is matched anywhere, not just at the start: "Erro:
    // Exception: falha" becomes "Erro: falha.". An empty text becomes ".".
    const int i = t.indexOf(QStringLiteral("Exception: "));
    if (i >= 0) t.remove(i, 11);
    if (!t.endsWith(QLatin1Char('.'))) t += QLatin1Char('.');
    return t;
}

bool TentarPagamentoNovamenteDialog::show(QWidget *ctx, const QString &erro, const QString &stackTrace) {
    ErrorDialog::beep();
    // The log gets the error as received, before texto trims it for display.
    Logger::saveLogFile(erro, stackTrace, true);
    std::cerr << stackTrace.toStdString() << '\n';
    auto *conteudo = new QWidget;
    auto *col = new QVBoxLayout(conteudo);
    col->addWidget(new IconeElastico(app_icons::pixmap(AppIcon::error, 60, AppTheme::errorColor())));
    auto *label = new QLabel(texto(erro));
    label->setObjectName(QStringLiteral("erro"));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    col->addWidget(label);
    // The buttons go in through the options, so they are created before the dialog they have to
    // close. They share this slot, which is filled once d exists and before runModal lets anyone
    // press them.
    auto alvo = std::make_shared<DefaultDialog *>(nullptr);
    DefaultDialogOptions o;
    o.showCancelButton = false;
    o.width = 350;
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("Cancelar"), [alvo] { (*alvo)->closeWith(false); }, QStringLiteral("Btn Cancelar")),
        DialogAction::text(QStringLiteral("Tentar novamente"), [alvo] { (*alvo)->closeWith(true); },
                           QStringLiteral("Btn Tentar novamente"))};
    DefaultDialog d(conteudo, o, DefaultDialog::hostFor(ctx));
    *alvo = &d;
    DefaultDialog::runModal(&d);
    // An answer that holds no value converts to false and so counts as cancelling.
    return d.answer().toBool();
}

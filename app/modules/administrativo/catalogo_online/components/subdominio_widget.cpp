/*
 * Shows an address made of a subdomain and a configured domain, with buttons to open and to copy
 * it. Copying swaps the copy button for a check mark and a timer swaps them back; mostrarCopiado()
 * does both swaps and starts the animation, whose steps reach escalar(). copiado_ tells escalar()
 * which of the two icons to resize, so it has to be set before the animation runs.
 */
#include "app/modules/administrativo/catalogo_online/components/subdominio_widget.h"

#include "app/modules/administrativo/config_mesas_comandas/utils/qr_code_mesas_comandas_utils.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/services/export_utils.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/os/installation_settings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <QToolButton>

SubdominioWidget::SubdominioWidget(QString subdominio, bool isCatalogoOnline, QWidget *parent)
    : QWidget(parent), subdominio_(std::move(subdominio)), isCatalogoOnline_(isCatalogoOnline) {
    setObjectName(QStringLiteral("SubdominioWidget"));
    auto *linha = new QHBoxLayout(this);
    linha->setContentsMargins(12, 6, 6, 6);
    endereco_ = new QLabel(QStringLiteral("https://<b>%1</b>.%2").arg(subdominio_.toHtmlEscaped(), dominio(isCatalogoOnline_).toHtmlEscaped()));
    endereco_->setObjectName(QStringLiteral("endereco"));
    endereco_->setTextFormat(Qt::RichText);
    linha->addWidget(endereco_, 1);
    abrir_ = new QToolButton;
    abrir_->setObjectName(QStringLiteral("Abrir"));
    abrir_->setToolTip(QStringLiteral("Abrir"));
    abrir_->setAutoRaise(true);
    app_icons::setButtonIcon(abrir_, AppIcon::openInNew, 20);
    connect(abrir_, &QToolButton::clicked, this, [this] { abrirNoNavegador(); });
    linha->addWidget(abrir_);
    copiar_ = new QToolButton;
    copiar_->setObjectName(QStringLiteral("Copiar"));
    copiar_->setToolTip(QStringLiteral("Copiar"));
    copiar_->setAutoRaise(true);
    app_icons::setButtonIcon(copiar_, AppIcon::copy, 20);
    connect(copiar_, &QToolButton::clicked, this, [this] { copiarSubdominio(); });
    linha->addWidget(copiar_);
    check_ = new QLabel;
    check_->setObjectName(QStringLiteral("copiado"));
    check_->setPixmap(app_icons::pixmap(AppIcon::check, 20, QColor(0x2e, 0x7d, 0x32)));
    // Both get the size of the copy button, measured while its icon is at full size, so the
    // address beside them doesn't shift during a swap.
    copiar_->setFixedSize(copiar_->sizeHint());
    check_->setFixedSize(copiar_->sizeHint());
    check_->setAlignment(Qt::AlignCenter);
    linha->addWidget(check_);
    // The two icons replace each other growing from nothing.
    troca_ = new QVariantAnimation(this);
    troca_->setDuration(200);
    troca_->setStartValue(0.0);
    troca_->setEndValue(1.0);
    troca_->setEasingCurve(QEasingCurve::InOutQuad);
    connect(troca_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { escalar(v.toDouble()); });
    // Sets the initial visibility, but also starts the animation. It is stopped and the scale set
    // to 1 right after, so that the widget appears with a full-size icon instead of a growing one.
    mostrarCopiado(false);
    troca_->stop();
    escalar(1.0);
}

void SubdominioWidget::escalar(double escala) {
    escala_ = escala;
    // The side in pixels of a 20-pixel icon: 0.5 gives 10, and 0.0 is raised to 1 so the size is
    // never empty.
    const int lado = std::max(1, int(20 * escala));
    // Scaled from a fresh pixmap at each step; scaling the label's current one would blur it, as
    // it has already been shrunk.
    if (copiado_) check_->setPixmap(app_icons::pixmap(AppIcon::check, 20, QColor(0x2e, 0x7d, 0x32)).scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else copiar_->setIconSize(QSize(lado, lado));
}

QString SubdominioWidget::chaveDominio(bool isCatalogoOnline) {
    return isCatalogoOnline ? QStringLiteral("CATALOGO_ONLINE_DOMINIO") : QRCodeMesasComandasUtils::chaveDominio();
}

// Read from the settings on each call, with surrounding spaces removed. A missing entry gives an
// empty string, which leaves the address ending in the dot.
QString SubdominioWidget::dominio(bool isCatalogoOnline) {
    return os::InstallationSettings::value(chaveDominio(isCatalogoOnline), QString()).trimmed();
}

// Plain text without the HTML escaping used for the label, because it goes to the browser and the
// clipboard.
QString SubdominioWidget::subdominioCompleto() const {
    return QStringLiteral("https://") + subdominio_ + QLatin1Char('.') + dominio(isCatalogoOnline_);
}

void SubdominioWidget::abrirNoNavegador() { OpenUrlUtils::open(subdominioCompleto()); }

void SubdominioWidget::copiarSubdominio() {
    QGuiApplication::clipboard()->setText(subdominioCompleto());
    mostrarCopiado(true);
    // The copy button is hidden while the check mark shows, so another click can't start a second
    // timer in those three seconds. With `this` as context the timer does nothing once the widget
    // is destroyed.
    QTimer::singleShot(3000, this, [this] { mostrarCopiado(false); });
}

void SubdominioWidget::mostrarCopiado(bool copiado) {
    copiado_ = copiado;
    copiar_->setVisible(!copiado);
    check_->setVisible(copiado);
    // Any running swap is stopped first, and the newly shown icon is shrunk before the start, so
    // it isn't seen at full size for a moment.
    troca_->stop();
    escalar(0.0);
    troca_->start();
}

void SubdominioWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::primary().lighter(185));
    // One pixel less in width and height keeps the rounded edge inside the widget. The labels and
    // buttons are children and are painted over this background.
    p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 8, 8);
}

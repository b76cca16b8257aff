/*
 * Draws the state of cloud synchronisation as a picture, a tappable card and a card counting
 * unsent data. The status picture holds one child at a time, picked from the status and from
 * whether there is a press action, and replaces it when the status or colour changes, except
 * between the two synchronising statuses. While synchronising, that child is an animation that
 * redraws the glyph at each new angle. The status card keeps its own copy of the status for
 * painting and passes changes on to its picture, so both must change together through the card's
 * setStatus.
 */
#include "app/modules/administrativo/base_centralizada/components/status_sincronizacao_cloud.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

namespace {

// Duration of one full turn; the angle grows evenly, so a quarter of it, 375 ms, is 90 degrees.
constexpr int kVoltaMs = 1500;

// The glyph turned by `angulo` degrees and mirrored left to right.
QPixmap girado(const QColor &color, int size, qreal angulo) {
    const QPixmap base = app_icons::pixmap(AppIcon::sync, size, color);
    // The canvas takes the glyph's size in device pixels and then its ratio, so the painter works
    // in logical units: a 48x48 base with ratio 2 is drawn as 24x24 and its centre is at (12, 12).
    // Without the ratio the turn would be off centre on dense screens.
    QPixmap out(base.size());
    out.setDevicePixelRatio(base.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Painter transforms reach the glyph in reverse order: centre to the origin, mirror, rotate,
    // move back. Mirroring before the rotation keeps the turn clockwise. With size 24 and 90
    // degrees, the point (24, 12) becomes (12, 0), then (-12, 0), then (0, -12), and ends at (12,
    // 0), the top middle.
    p.translate(size / 2.0, size / 2.0);
    p.rotate(angulo);
    p.scale(-1, 1);
    p.translate(-size / 2.0, -size / 2.0);
    p.drawPixmap(0, 0, base);
    return out;
}

QToolButton *botao(QWidget *parent, int size, const std::function<void()> &onPressed) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("StatusSincronizacaoCloudIcon"));
    b->setAutoRaise(true);
    b->setIconSize(QSize(size, size));
    b->setCursor(Qt::PointingHandCursor);
    // The lambda holds its own copy of the action, and the button is the connection's context, so
    // the connection ends with the button.
    QObject::connect(b, &QToolButton::clicked, b, [onPressed] {
        if (onPressed) onPressed();
    });
    return b;
}

}  // namespace

AppIcon iconeStatusCloud(EnumStatusCloud status) {
    switch (status) {
    case EnumStatusCloud::sincronizado: return AppIcon::cloudDone;
    case EnumStatusCloud::erro: return AppIcon::syncProblem;
    case EnumStatusCloud::desabilitado: return AppIcon::cloudOff;
    // Both leave the switch for the sync picture below, which is also the answer for a value
    // without a case.
    case EnumStatusCloud::sincronizandoEnviandoDados:
    case EnumStatusCloud::sincronizandoBaixandoDados: break;
    }
    return AppIcon::sync;
}

// ---- the turning picture ------------------------------------------------------------

StatusSincronizandoCloudAnimationIcon::StatusSincronizandoCloudAnimationIcon(std::function<void()> onPressed,
                                                                             const QColor &color, int size, QWidget *parent)
    : QWidget(parent), onPressed_(std::move(onPressed)), color_(color), size_(size), animacao_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("StatusSincronizandoCloudAnimationIcon"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *filho = nullptr;
    // The member is tested, not the parameter, which was already moved from. The choice is made
    // once: the child stays a button or a label for the life of the widget.
    if (onPressed_) filho = botao(this, size_, onPressed_);
    else {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("imagemStatusSincronizacao"));
        l->setFixedSize(size_, size_);
        filho = l;
    }
    layout->addWidget(filho);
    animacao_->setStartValue(0.0);
    // 360 degrees looks the same as 0, so the endless loop shows no jump where it starts again.
    animacao_->setEndValue(360.0);
    animacao_->setDuration(kVoltaMs);
    animacao_->setLoopCount(-1);
    // The child is one of the two types made above, so whatever is not a QToolButton is the QLabel
    // and the static cast holds. A third kind of child would need its own branch here.
    auto desenhar = [this, filho](const QVariant &v) {
        angulo_ = v.toDouble();
        const QPixmap p = girado(color_, size_, angulo_);
        if (auto *b = qobject_cast<QToolButton *>(filho)) b->setIcon(QIcon(p));
        else static_cast<QLabel *>(filho)->setPixmap(p);
    };
    connect(animacao_, &QVariantAnimation::valueChanged, this, desenhar);
    // Draws the first frame at once, so the child has a picture before the animation reports a
    // value.
    desenhar(0.0);
    // Starts with the picture and ends with it: the animation is a child.
    animacao_->start();
}

bool StatusSincronizandoCloudAnimationIcon::rodando() const { return animacao_->state() == QAbstractAnimation::Running; }


// ---- the status picture ------------------------------------------------------------------

StatusSincronizacaoCloudIcon::StatusSincronizacaoCloudIcon(EnumStatusCloud status, std::optional<QColor> color,
                                                           std::function<void()> onPressed, int size, QWidget *parent)
    : QWidget(parent), status_(status), color_(color), onPressed_(std::move(onPressed)), size_(size) {
    setObjectName(QStringLiteral("StatusSincronizacaoCloudIcon"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    reconstruir();
}

void StatusSincronizacaoCloudIcon::setStatus(EnumStatusCloud status, std::optional<QColor> color) {
    // Repeating the current status and colour changes nothing, so a periodic refresh does not
    // rebuild the child or restart a turn.
    if (status == status_ && color == color_) return;
    // Must be read before status_ is overwritten, as the test below compares the old status with
    // the new one.
    const bool girava = statusCloudSincronizando(status_);
    status_ = status;
    color_ = color;
    // A turning picture keeps turning from where it was between the two
    // synchronising statuses.
    if (girava && statusCloudSincronizando(status) && !color) return;
    reconstruir();
}

void StatusSincronizacaoCloudIcon::setToolTip(const QString &text) {
    // Kept apart from the child because reconstruir replaces the child and has to give the text to
    // the new one.
    toolTip_ = text;
    QWidget::setToolTip(text);
    if (atual_) atual_->setToolTip(text);
}

void StatusSincronizacaoCloudIcon::reconstruir() {
    // Null on the first call, from the constructor. Later the old child must go first, or it would
    // stay in the layout beside the new one.
    if (atual_) {
        modular::Modular::discard(atual_);
    }
    // A colour given by the caller wins over the status's own.
    const QColor cor = color_.value_or(corStatusCloud(status_));
    if (statusCloudSincronizando(status_)) {
        atual_ = new StatusSincronizandoCloudAnimationIcon(onPressed_, cor, size_, this);
    } else if (onPressed_) {
        auto *b = botao(this, size_, onPressed_);
        b->setIcon(app_icons::icon(iconeStatusCloud(status_), cor, size_));
        atual_ = b;
    } else {
        auto *l = new QLabel(this);
        l->setObjectName(QStringLiteral("imagemStatusSincronizacao"));
        l->setPixmap(app_icons::pixmap(iconeStatusCloud(status_), size_, cor));
        atual_ = l;
    }
    atual_->setToolTip(toolTip_);
    layout()->addWidget(atual_);
}

// ---- the status card ----------------------------------------------------------------------

StatusSincronizacaoCloudCard::StatusSincronizacaoCloudCard(EnumStatusCloud status, std::function<void()> onTap,
                                                           std::optional<QString> subtitle, QWidget *trailing, QWidget *parent)
    : QWidget(parent), status_(status), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("StatusSincronizacaoCloudCard"));
    // Makes Qt repaint the card when the pointer enters or leaves, which the hover tint in
    // paintEvent depends on.
    setAttribute(Qt::WA_Hover);
    if (onTap_) setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 12, 10);
    row->setSpacing(0);
    // The empty action makes this a plain picture: a button here would take the click that is
    // meant for the card.
    icone_ = new StatusSincronizacaoCloudIcon(status, std::nullopt, {}, 24, this);
    row->addWidget(icone_);
    row->addSpacing(12);
    auto *col = new QVBoxLayout;
    col->setSpacing(0);
    titulo_ = new QLabel(this);
    titulo_->setObjectName(QStringLiteral("tituloStatusSincronizacao"));
    titulo_->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold));
    subtitulo_ = new QLabel(this);
    subtitulo_->setObjectName(QStringLiteral("subtituloStatusSincronizacao"));
    subtitulo_->setFont(AppTheme::font(TextStyle::bodySmall));
    col->addWidget(titulo_);
    col->addWidget(subtitulo_);
    row->addLayout(col, 1);
    if (trailing) {
        // The card becomes the parent of the control and so deletes it with itself.
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    // Fills the texts and colours. The picture already has this status, so its own setStatus
    // returns early.
    setStatus(status, subtitle);
}

void StatusSincronizacaoCloudCard::setStatus(EnumStatusCloud status, const std::optional<QString> &subtitle) {
    status_ = status;
    const QColor cor = corStatusCloud(status);
    const QString estilo = QStringLiteral("color: %1;").arg(cor.name());
    titulo_->setText(descricaoStatusCloud(status));
    titulo_->setStyleSheet(estilo);
    // Trimming serves the test only: "   " counts as no subtitle, while " ok " is shown with its
    // spaces.
    const bool temSubtitulo = subtitle && !subtitle->trimmed().isEmpty();
    subtitulo_->setText(temSubtitulo ? *subtitle : QString());
    subtitulo_->setStyleSheet(estilo);
    // A hidden label takes no room in the column, so the title is centred alone. The label already
    // has the card as parent, so showing it opens no window of its own.
    subtitulo_->setVisible(temSubtitulo);
    icone_->setStatus(status);
    // The card's key: the status's description.
    setProperty("key", descricaoStatusCloud(status));
    setAccessibleName(descricaoStatusCloud(status));
    update();
}

void StatusSincronizacaoCloudCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half pixel inset keeps the smoothed edge inside the widget's rectangle.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    QColor tinta = corStatusCloud(status_);
    // Pressed wins over hover, and hover counts only when there is a tap action: 0.24, 0.16,
    // otherwise 0.10.
    tinta.setAlphaF(pressionado_ ? 0.24 : (underMouse() && onTap_ ? 0.16 : 0.10));
    p.fillPath(path, tinta);
}

void StatusSincronizacaoCloudCard::mousePressEvent(QMouseEvent *e) {
    if (e->button() == Qt::LeftButton && onTap_) {
        pressionado_ = true;
        update();
    }
    QWidget::mousePressEvent(e);
}

void StatusSincronizacaoCloudCard::mouseReleaseEvent(QMouseEvent *e) {
    // The press is remembered and cleared before the action runs. A tap needs a left press on the
    // card and a left release inside it: pressing, dragging out and releasing runs nothing but
    // still removes the pressed tint.
    const bool era = pressionado_;
    pressionado_ = false;
    update();
    if (e->button() == Qt::LeftButton && onTap_ && era && rect().contains(e->position().toPoint())) onTap_();
    QWidget::mouseReleaseEvent(e);
}

// ---- data waiting to be sent ------------------------------------------------------------------

DadosPendentesEnvioCloudCard::DadosPendentesEnvioCloudCard(int qtdDados, QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DadosPendentesEnvioCloudCard"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);
    auto *icone = new QLabel(this);
    icone->setPixmap(app_icons::pixmap(AppIcon::info, 24, QColor::fromRgba(0xFF616161)));
    row->addWidget(icone);
    texto_ = new QLabel(this);
    texto_->setObjectName(QStringLiteral("textoDadosPendentes"));
    texto_->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold));
    texto_->setStyleSheet(QStringLiteral("color: #616161;"));
    row->addWidget(texto_, 1);
    setQtdDados(qtdDados);
}

// Zero and negative counts share the "none" text, 1 has its singular, and 7 gives "Existem 7 dados
// pendentes para envio".
QString DadosPendentesEnvioCloudCard::texto(int qtdDados) {
    if (qtdDados <= 0) return QStringLiteral("Nenhum dado pendente para envio");
    if (qtdDados == 1) return QStringLiteral("Existe 1 dado pendente para envio");
    return QStringLiteral("Existem ") + QString::number(qtdDados) + QStringLiteral(" dados pendentes para envio");
}

void DadosPendentesEnvioCloudCard::setQtdDados(int qtdDados) { texto_->setText(texto(qtdDados)); }

void DadosPendentesEnvioCloudCard::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    // Alpha 40 of 255 is about 16% grey over whatever lies behind the card.
    p.fillPath(path, QColor(0x9E, 0x9E, 0x9E, 40));
}

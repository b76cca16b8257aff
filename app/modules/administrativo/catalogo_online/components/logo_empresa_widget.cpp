/*
 * Draws the company logo, or a hint in its place, and lets the user replace or remove it from a
 * popup menu. A click leads to abrirMenu(), which either clears the logo or goes on to galeria();
 * that opens the image page and takes its answer in a callback. User changes go through setLogo()
 * first and are then reported to aoAlterar_, so the owner hears of them after the widget holds the
 * new state.
 */
#include "app/modules/administrativo/catalogo_online/components/logo_empresa_widget.h"

#include "app/shared/components/camera/crop_image_widget.h"
#include "app/shared/components/camera/image_cropper.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

// One opener shared by all instances. While it is empty, galeria() uses abrirCropImage(); once
// set, it stays until replaced.
LogoEmpresaWidget::AbrirGaleria &abrirGaleria() {
    static LogoEmpresaWidget::AbrirGaleria f;
    return f;
}

// The image page on top of the navigator; its answer comes back when it closes.
void abrirCropImage(QWidget *, std::function<void(std::optional<QList<QByteArray>>)> resposta) {
    modular::Navigator *nav = modular::Modular::navigator();
    // The exception is caught in galeria(), which shows its text in an error dialog.
    if (!nav) throw AppException(QStringLiteral("Não foi possível abrir a galeria."));
    auto *page = new CropImageWidget(std::make_shared<CropImageController>(), {}, false);
    // The page reports its end by signal, and popPage carries the result on to the callback given
    // to pushPage. Leaving without images travels as an empty QVariant.
    QObject::connect(page, &CropImageWidget::finished, page, [nav, page](const std::optional<QList<QByteArray>> &r) {
        nav->popPage(page, r ? QVariant::fromValue(*r) : QVariant());
    });
    // An empty QVariant cannot be converted to the list, so it turns back into nullopt here.
    nav->pushPage(page, QStringLiteral("crop_image"), [resposta](const QVariant &r) {
        resposta(r.canConvert<QList<QByteArray>>() ? std::optional<QList<QByteArray>>(r.value<QList<QByteArray>>()) : std::nullopt);
    });
    // Started last, when both the signal and the result callback are in place, so that an early
    // answer is not lost.
    page->start();
}

}  // namespace

void LogoEmpresaWidget::setAbrirGaleriaForTesting(AbrirGaleria abrir) { abrirGaleria() = std::move(abrir); }

LogoEmpresaWidget::LogoEmpresaWidget(std::optional<QByteArray> logo, AoAlterar aoAlterar, QWidget *parent)
    : QWidget(parent), aoAlterar_(std::move(aoAlterar)) {
    setObjectName(QStringLiteral("logo empresa"));
    setFixedHeight(100);
    setCursor(Qt::PointingHandCursor);
    setLogo(std::move(logo));
}

// Doesn't call aoAlterar_, so the owner can set a logo without hearing its own change back. Bytes
// that can't be decoded leave imagem_ null: the hint is painted, yet logo_ still has a value and
// the menu still offers to remove it.
void LogoEmpresaWidget::setLogo(std::optional<QByteArray> logo) {
    logo_ = std::move(logo);
    imagem_ = QImage();
    if (logo_) imagem_.loadFromData(*logo_);
    update();
}

void LogoEmpresaWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QColor fundo(Qt::gray);
    fundo.setAlphaF(0.3);
    p.fillRect(rect(), fundo);
    if (!imagem_.isNull()) {
        // Fitted whole and centred, small images being enlarged: a 400x400 logo in a 300x100
        // widget is drawn as 100x100 at x = 100, y = 0.
        const QImage img = imagem_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QPoint((width() - img.width()) / 2, (height() - img.height()) / 2), img);
        return;
    }
    // The hint's fixed positions rely on the height of 100 set in the constructor: icon from 14 to
    // 46, title from 50 to 70, instruction from 70 to 90.
    const QPixmap icone = app_icons::pixmap(AppIcon::empty, 32, AppTheme::fontColor());
    p.drawPixmap((width() - 32) / 2, 14, icone);
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 50, width(), 20), Qt::AlignCenter, QStringLiteral("Logo da empresa"));
    p.setFont(font());
    p.drawText(QRect(0, 70, width(), 20), Qt::AlignCenter, QStringLiteral("Clique sobre a imagem para editá-la"));
}

void LogoEmpresaWidget::mousePressEvent(QMouseEvent *e) { pressionado_ = e->globalPosition().toPoint(); }

// Releasing outside the widget cancels the click. The menu opens where the button went down, not
// where it came up.
void LogoEmpresaWidget::mouseReleaseEvent(QMouseEvent *e) {
    if (rect().contains(e->position().toPoint())) abrirMenu(pressionado_);
}

void LogoEmpresaWidget::abrirMenu(const QPoint &global) {
    QList<DefaultPopupMenuItem> itens;
    itens << DefaultPopupMenuItem{.icon = app_icons::icon(AppIcon::share, AppTheme::fontColor()),
                                  .child = QStringLiteral("Galeria"),
                                  .onTap = [] { return QVariant(1); }};
    if (logo_)
        itens << DefaultPopupMenuItem{.icon = app_icons::icon(AppIcon::deleteIcon, AppTheme::fontColor()),
                                      .child = QStringLiteral("Remover Imagem"),
                                      .onTap = [] { return QVariant(2); }};
    // The entries answer 1 or 2; an empty QVariant gives 0, which matches neither and changes
    // nothing.
    const int escolha = showPopupMenu(this, itens, global).toInt();
    if (escolha == 1) return galeria();
    if (escolha == 2) {
        setLogo(std::nullopt);
        if (aoAlterar_) aoAlterar_(std::nullopt);
    }
}

void LogoEmpresaWidget::galeria() {
    // The answer may come after the widget has been destroyed, so the callback checks a QPointer
    // instead of using `this`.
    QPointer<LogoEmpresaWidget> self(this);
    auto resposta = [self](std::optional<QList<QByteArray>> imagens) {
        // No answer and an empty list both mean that the current logo stays. Of several images
        // only the first is used.
        if (!self || !imagens || imagens->isEmpty()) return;
        self->setLogo(imagens->first());
        if (self->aoAlterar_) self->aoAlterar_(imagens->first());
    };
    try {
        if (abrirGaleria()) abrirGaleria()(this, resposta);
        else abrirCropImage(this, resposta);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

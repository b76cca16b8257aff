/*
 * Shows modal sheets along the bottom edge of the host window and hands the chosen option back as
 * a return value. BottomSheetDialog supplies the frame, the position and the stored answer, while
 * the other classes fill it with buttons that call closeWith(). Each static show() blocks in
 * execAnswer() until the sheet closes, which lets its handlers refer to local variables.
 * Dismissing a sheet leaves an invalid answer, which the callers read as false or as no choice.
 */
#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/widgets/tap_filter.h"

#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/dialogs/dialog_placement.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/dialogs/rounded_window.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

BottomSheetDialog::BottomSheetDialog(QWidget *content, QWidget *parent, int cornerRadius)
    : QDialog(DefaultDialog::hostFor(parent)) {
    setObjectName(QStringLiteral("bottom sheet"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    rounded_window::install(this, [radius = cornerRadius](const QRectF &r) { return rounded_window::roundedTop(r, radius); });
    setModal(true);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(content);
}

// Any valid value counts as accepted, even false, so the dialog's result code does not tell which
// choice was made; only the stored answer does.
void BottomSheetDialog::closeWith(const QVariant &value) {
    answer_ = value;
    done(value.isValid() ? Accepted : Rejected);
}

// Esc arrives here, and clearing the answer keeps a value from an earlier run from being returned.
// closeWith() goes through done(), which does not call reject(), so its answer survives.
void BottomSheetDialog::reject() {
    answer_ = QVariant();
    QDialog::reject();
}

QVariant BottomSheetDialog::execAnswer() {
    DefaultDialog::runModal(this);
    return answer_;
}

void BottomSheetDialog::anchor() {
    const QRect area = dialog_placement::hostArea(parentWidget());
    if (area.isEmpty()) return;
    // The height comes from the content, so the content has to be in the layout before the sheet
    // is shown.
    const int h = sizeHint().height();
    // QRect::bottom() is the last row inside the area, hence the + 1. In an area with top 0 and
    // height 800, bottom is 799, and a sheet 200 high starts at 799 - 200 + 1 = 600.
    setGeometry(area.left(), area.bottom() - h + 1, area.width(), h);
}

void BottomSheetDialog::showEvent(QShowEvent *e) {
    anchor();
    // The sheet keeps to the window's bottom edge when the window is resized or moved.
    if (host_) host_->removeEventFilter(this);
    // The host is looked up again at each show, after the filter on the previous one has been
    // removed.
    host_ = dialog_placement::host(parentWidget());
    // A sheet that is its own host is not watched, as each move made by anchor() would call
    // anchor() again.
    if (host_ && host_ != this) host_->installEventFilter(this);
    QDialog::showEvent(e);
    setFocus(Qt::OtherFocusReason);
    dialog_placement::takeKeyboard(this);
}

void BottomSheetDialog::hideEvent(QHideEvent *e) {
    // A hidden sheet stops following the host; the next showEvent() installs the filter again.
    if (host_) host_->removeEventFilter(this);
    host_ = nullptr;
    QDialog::hideEvent(e);
}

bool BottomSheetDialog::eventFilter(QObject *o, QEvent *e) {
    if (o == host_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move) && isVisible()) anchor();
    return QDialog::eventFilter(o, e);
}

void BottomSheetDialog::paintEvent(QPaintEvent *) {
    QPainter p(this);
    rounded_window::paint(this, p);
}

// The value is copied into the handler, so the choice stays valid after the caller's variable is
// gone.
SheetChoice SheetChoice::closing(const QString &label, const QVariant &value, const QString &objectName) {
    return {label, [value](BottomSheetDialog &s) { s.closeWith(value); }, objectName};
}

QWidget *ModalBottomSheetConfiguration::body(BottomSheetDialog *sheet, const QString &title,
                                             const QList<SheetChoice> &choices) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(22, 22, 22, 12);
    col->setSpacing(0);
    auto *t = new QLabel(title);
    t->setObjectName(QStringLiteral("sheet title"));
    t->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::Medium, 16));
    col->addWidget(t);
    col->addSpacing(15);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    for (int i = 0; i < choices.size(); ++i) {
        // The button's handler captures this copy, so it does not depend on the caller's list.
        const SheetChoice c = choices[i];
        auto *b = new TextButton(c.label, [sheet, c] {
            if (c.onPressed) c.onPressed(*sheet);
        }, nullptr, false);
        b->setFont(AppTheme::font(TextStyle::labelLarge));
        if (!c.objectName.isEmpty()) b->setObjectName(c.objectName);
        // Equal stretch gives the buttons equal shares of the spare width, whatever their labels.
        row->addWidget(b, 1);
        // Separators go only between buttons: three choices get two, a single choice gets none.
        if (i + 1 < choices.size()) {
            auto *sep = new QWidget;
            sep->setObjectName(QStringLiteral("sheet separator"));
            sep->setFixedSize(1, 20);
            sep->setStyleSheet(QStringLiteral("background:%1;").arg(AppTheme::css(grey::shade(300))));
            row->addWidget(sep, 0, Qt::AlignVCenter);
        }
    }
    col->addLayout(row);
    return w;
}

QVariant ModalBottomSheetConfiguration::show(QWidget *ctx, const QList<SheetChoice> &choices, const QString &title) {
    // The sheet wants its content when constructed, while the buttons in that content need the
    // sheet. An empty holder breaks the circle and is filled before the sheet opens.
    auto *holder = new QWidget;
    auto *l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    BottomSheetDialog sheet(holder, ctx);
    l->addWidget(body(&sheet, title, choices));
    return sheet.execAnswer();
}

// Returns true only when the changes are discarded. Cancelling, saving and dismissing the sheet
// all return false, so a caller that must tell them apart has to do so through the callbacks.
bool FormConfirmationWidget::show(QWidget *ctx, std::function<void()> onSave, std::function<void()> onDiscard,
                                  std::function<void()> onCancel) {
    bool answer = false;
    QList<SheetChoice> choices{
        {QStringLiteral("Cancelar"),
         [&](BottomSheetDialog &s) {
             answer = false;
             if (onCancel) onCancel();
             s.closeWith(false);
         },
         QStringLiteral("btn cancelar sheet")},
        {QStringLiteral("Descartar"),
         [&](BottomSheetDialog &s) {
             answer = true;
             if (onDiscard) onDiscard();
             s.closeWith(true);
         },
         QStringLiteral("btn descartar sheet")},
        {QStringLiteral("Salvar"),
         [&](BottomSheetDialog &s) {
             answer = false;
             try {
                 // The sheet is the parent of the progress dialog and stays open underneath while
                 // the save runs. It closes only after onSave() has returned without throwing.
                 LoadingDialog::inProgressOnUi<void>(&s, QStringLiteral("Salvando..."),
                                                     [&](LoadingDialogController &) { onSave(); });
             } catch (...) {
                 return;  // the save reports its own errors; the sheet stays
             }
             s.closeWith(false);
         },
         QStringLiteral("btn salvar sheet")},
    };
    ModalBottomSheetConfiguration::show(ctx, choices, QStringLiteral("Suas alterações não foram salvas."));
    return answer;
}

bool DeleteConfirmationWidget::show(QWidget *ctx) {
    // Dismissing the sheet gives an invalid QVariant, whose toBool() is false, so only the delete
    // button confirms.
    return ModalBottomSheetConfiguration::show(ctx,
                                               {SheetChoice::closing(QStringLiteral("Cancelar"), false,
                                                                     QStringLiteral("btn cancelar sheet")),
                                                SheetChoice::closing(QStringLiteral("Deletar"), true,
                                                                     QStringLiteral("btn deletar sheet"))},
                                               QStringLiteral("Deletar cadastro?"))
        .toBool();
}

bool DiscardConfirmationWidget::show(QWidget *ctx) {
    // As with deletion, dismissal reads as false and keeps the user editing.
    return ModalBottomSheetConfiguration::show(ctx,
                                               {SheetChoice::closing(QStringLiteral("Continuar editando"), false,
                                                                     QStringLiteral("btn continuar sheet")),
                                                SheetChoice::closing(QStringLiteral("Descartar"), true,
                                                                     QStringLiteral("btn descartar sheet"))},
                                               QStringLiteral("Descartar alterações?"))
        .toBool();
}

// The text includes the enum's type name, so it is not a label for display. Any mode other than SO
// yields the AWS text.
QString toString(EnumSharingMode mode) {
    return mode == EnumSharingMode::SO ? QStringLiteral("EnumSharingMode.SO") : QStringLiteral("EnumSharingMode.AWS");
}

DefaultBottomSheet::DefaultBottomSheet(QList<QWidget *> children, QWidget *parent) : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(32, 38, 32, 38);
    col->setAlignment(Qt::AlignHCenter);
    for (QWidget *c : children) col->addWidget(c, 0, Qt::AlignHCenter);
}

void DefaultBottomSheet::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(grey::shade(500));
    // Draws the centred grab handle inside the top margin of 38. At a width of 400 it spans x 184
    // to 216, and a radius of 2 on a height of 4 makes the ends fully round.
    p.drawRoundedRect(QRectF(width() / 2.0 - 16, 16, 32, 4), 2, 2);
}

namespace {
class ShareChoice : public QWidget {
public:
    ShareChoice(AppIcon icon, const QString &label, std::function<void()> onTap) : onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        auto *col = new QVBoxLayout(this);
        col->setSpacing(4);
        auto *i = new QLabel;
        i->setPixmap(app_icons::pixmap(icon, 32, AppTheme::fontColor()));
        i->setAlignment(Qt::AlignCenter);
        col->addWidget(i);
        auto *t = new QLabel(label);
        t->setAlignment(Qt::AlignCenter);
        col->addWidget(t);
        // A plain QWidget has no clicked signal, so taps are picked up by a filter.
        TapFilter::install(this, [this] { onTap_(); });
    }

private:
    std::function<void()> onTap_;
};
}  // namespace

std::optional<EnumSharingMode> ChooseShareDialog::show(QWidget *ctx) {
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setSpacing(16);
    // The row goes into the sheet while still empty, because the choices capture the sheet and can
    // only be created after it.
    auto *holder = new DefaultBottomSheet({row});
    BottomSheetDialog sheet(holder, ctx, 28);
    auto *so = new ShareChoice(AppIcon::share, QStringLiteral("Compartilhar"),
                               [&] { sheet.closeWith(int(EnumSharingMode::SO)); });
    so->setObjectName(QStringLiteral("share so"));
    auto *aws = new ShareChoice(AppIcon::qrCode, QStringLiteral("Link de download"),
                                [&] { sheet.closeWith(int(EnumSharingMode::AWS)); });
    aws->setObjectName(QStringLiteral("share aws"));
    l->addWidget(so);
    l->addWidget(aws);
    const QVariant v = sheet.execAnswer();
    // Validity is tested before the conversion because toInt() turns an invalid answer into 0,
    // which could pass for a real mode.
    if (!v.isValid()) return std::nullopt;
    return static_cast<EnumSharingMode>(v.toInt());
}

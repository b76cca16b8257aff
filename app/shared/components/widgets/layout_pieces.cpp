#include "app/shared/components/widgets/layout_pieces.h"
#include "app/shared/components/widgets/tap_filter.h"

#include "app/shared/components/widgets/app_icons.h"

#include "app/shared/extensions/string_extensions.h"
#include "app/shared/values/styles/app_theme.h"
#include "platform/modular/modular.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QHBoxLayout>
#include <QLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

TitleGroupWidget::TitleGroupWidget(QWidget *header, QWidget *content, QWidget *parent) : QWidget(parent) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(header);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(32, 0, 0, 0);
    row->setSpacing(16);
    auto *line = new QFrame;
    line->setFixedWidth(1);
    line->setStyleSheet(QStringLiteral("background:#ff9e9e9e;"));
    row->addWidget(line);
    row->addWidget(content, 1);
    col->addLayout(row);
}

SubtitleItem::SubtitleItem(const QIcon &icon, const QString &text, std::optional<int> maxLines,
                           Qt::Alignment alignment, QWidget *parent)
    : QWidget(parent) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->setAlignment(alignment | Qt::AlignTop);
    if (!icon.isNull()) {
        auto *i = new QLabel;
        i->setPixmap(icon.pixmap(12, 12));
        i->setContentsMargins(0, 3, 0, 0);  // nudged down to sit on the text line
        row->addWidget(i, 0, Qt::AlignTop);
    }
    auto *label = new QLabel;
    label->setFont(AppTheme::font(TextStyle::bodySmall));
    label->setStyleSheet(QStringLiteral("color:%1;").arg(AppTheme::css(AppTheme::textColor(TextStyle::bodySmall))));
    const int lines = maxLines.value_or(1);
    if (lines > 1 || text.contains('\n')) {
        label->setWordWrap(true);
        label->setText(text);
        label->setMaximumHeight(QFontMetrics(label->font()).lineSpacing() * qMax(lines, int(text.count('\n')) + 1));
    } else {
        label->setText(text);
        label->setToolTip(text);
    }
    row->addWidget(label, 0, Qt::AlignTop);
}

QString ShortcutText::value() const {
    if (shortcut && ext::notIsNullOrWhiteSpace(*shortcut)) return *shortcut + QStringLiteral(" - ") + text;
    return text;
}

IconActionButton::IconActionButton(const QString &title, const QString &subtitle, const QIcon &icon,
                                   std::function<void()> onTap, const QColor &hoverColor, const QColor &iconColor,
                                   QWidget *parent)
    : QWidget(parent), onTap_(std::move(onTap)), hover_(hoverColor) {
    setObjectName(QStringLiteral("icon action button"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(3 + 12, 3 + 10, 3 + 12, 3 + 10);
    row->setSpacing(16);
    auto *i = new QLabel;
    i->setObjectName(QStringLiteral("icon action button icon"));
    i->setPixmap(app_icons::tinted(icon, 35, iconColor));
    row->addWidget(i);
    auto *col = new QVBoxLayout;
    auto *t = new QLabel(title);
    t->setFont(AppTheme::font(TextStyle::bodyLarge, QFont::DemiBold));
    auto *s = new QLabel(subtitle);
    s->setFont(AppTheme::font(TextStyle::bodySmall));
    s->setWordWrap(true);
    col->addWidget(t);
    col->addWidget(s);
    row->addLayout(col, 1);
    TapFilter::install(this, [this] {
        if (onTap_) {
            onTap_();
            return;
        }
        if (auto *d = qobject_cast<QDialog *>(window())) d->reject();
        else window()->close();
    });
}

void IconActionButton::enterEvent(QEnterEvent *) {
    hovered_ = true;
    update();
}

void IconActionButton::leaveEvent(QEvent *) {
    hovered_ = false;
    update();
}

void IconActionButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 10, 10);
    if (hovered_) {
        QColor c = hover_;
        c.setAlphaF(0.2);
        p.fillPath(path, c);
    }
    p.setPen(QPen(QColor::fromRgba(0xFF9E9E9E), 0.3));
    p.drawPath(path);
}

OrdemPagamentoIconWidget::OrdemPagamentoIconWidget(int height, bool outline, QWidget *parent)
    : QWidget(parent), height_(height), outline_(outline) {
    setFixedSize(height, height);
}

void OrdemPagamentoIconWidget::paintEvent(QPaintEvent *) {
    // The payment order's picture: a bill with its price, in the secondary
    // colour when outlined, else in the primary colour.
    QPainter p(this);
    p.drawPixmap(0, 0, app_icons::pixmap(AppIcon::requestQuote, height_, outline_ ? AppTheme::secondary() : AppTheme::primary()));
}

QList<QWidget *> PaddingList::all(const QList<QWidget *> &widgets) {
    QList<QWidget *> out;
    for (QWidget *w : widgets) {
        auto *box = new QWidget;
        auto *l = new QHBoxLayout(box);
        l->setContentsMargins(16, 0, 16, 0);
        l->addWidget(w);
        out << box;
    }
    return out;
}

namespace {

void tirarDoLayout(QLayout *layout, QList<QWidget *> &widgets) {
    // From the front: the item lists drop their first entry without moving the rest.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) widgets << w;
        if (QLayout *filho = item->layout()) {
            tirarDoLayout(filho, widgets);
            // A nested layout is its own item.
            delete filho;
            continue;
        }
        delete item;
    }
}

}  // namespace

void limparLista(QLayout *layout) {
    QList<QWidget *> widgets;
    tirarDoLayout(layout, widgets);
    descartarWidgets(widgets);
}

void descartarWidgets(const QList<QWidget *> &widgets) {
    // Each parent gets one hidden holder: moved into it the widgets stay in the
    // same window, so no focus walk; the holder then leaves the window once,
    // as anything discarded does.
    QHash<QWidget *, QWidget *> covas;
    QList<QWidget *> suspensos;
    for (QWidget *w : widgets) {
        QWidget *pai = w->parentWidget();
        // A parent being destroyed keeps them where they are.
        if (!pai || modular::NestedLoops::dismantling(pai)) {
            modular::Modular::discard(w);
            continue;
        }
        QWidget *&cova = covas[pai];
        if (!cova) {
            if (pai->updatesEnabled()) {
                pai->setUpdatesEnabled(false);
                suspensos << pai;
            }
            cova = new QWidget(pai);
            cova->hide();
        }
        w->hide();
        w->setParent(cova);
    }
    for (QWidget *cova : std::as_const(covas)) modular::Modular::discard(cova);
    for (QWidget *pai : std::as_const(suspensos)) pai->setUpdatesEnabled(true);
}

namespace {
// Whether `w` is an item of `l`, or of a layout inside it.
bool naDisposicao(const QLayout *l, const QWidget *w) {
    for (int i = 0; l && i < l->count(); ++i) {
        QLayoutItem *item = l->itemAt(i);
        if (item->widget() == w || naDisposicao(item->layout(), w)) return true;
    }
    return false;
}
}  // namespace

void disporJa(QWidget *raiz) {
    // A widget put into the layout of one on screen is shown by Qt a round
    // of the loop later, and left out of the layout until then: shown now,
    // parents first, so that what is laid out here is what is drawn (inputs
    // read before that round met a list that was not there yet).
    for (QWidget *w : raiz->findChildren<QWidget *>())
        if (!w->isWindow() && w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->parentWidget()->isVisible() &&
            naDisposicao(w->parentWidget()->layout(), w))
            w->show();
    QList<QWidget *> widgets{raiz};
    for (QWidget *w : raiz->findChildren<QWidget *>())
        if (!w->isWindow()) widgets << w;
    const auto fundura = [raiz](QWidget *w) {
        int n = 0;
        for (; w != raiz; w = w->parentWidget()) ++n;
        return n;
    };
    std::stable_sort(widgets.begin(), widgets.end(), [&](QWidget *a, QWidget *b) { return fundura(a) > fundura(b); });
    // A widget sized by its parent may ask for another size (a height for
    // its new width): its parent's layout is then redone in the next pass.
    for (int passo = 0; passo < 8; ++passo) {
        bool refeito = false;
        for (QWidget *w : widgets) {
            if (w->layout() && w->layout()->activate()) refeito = true;
            // The area sizes its content (when it follows the area) and its
            // scroll range on this request.
            if (auto *area = qobject_cast<QScrollArea *>(w)) {
                QEvent pedido(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(area, &pedido);
            }
        }
        if (!refeito) break;
    }
}

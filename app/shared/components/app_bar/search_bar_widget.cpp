/*
 * Switches a title bar between a closed page and an open search field, with the channel holding
 * which of the two applies. Opening and clearing send a value on the channel, and apply() answers
 * by changing the page and the field. Typing travels the other way, from the field to the search
 * callback and then onto the channel. The callback receives text while the field is in use and an
 * absent value when the search is cleared.
 */
#include "app/shared/components/app_bar/search_bar_widget.h"

#include "app/shared/components/app_bar/app_bar_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>

namespace {
QToolButton *iconButton(AppIcon icon, const QColor &color, const QString &tooltip, const QString &name) {
    auto *b = new QToolButton;
    b->setIcon(app_icons::icon(icon, color));
    b->setIconSize(QSize(24, 24));
    b->setToolTip(tooltip);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(24 + 30, 48);
    return b;
}
}  // namespace

SearchAppBar::SearchAppBar(AppBarWidget *appBar, AppBarController *channel, SearchFunction onSearch,
                           const QString &hint, const QColor &color, const QColor &backgroundColor, QWidget *parent)
    : QWidget(parent), channel_(channel), onSearch_(std::move(onSearch)) {
    setFixedHeight(60);
    stack_ = new QStackedLayout(this);
    // The closed bar must be added first: apply() returns to it by index 0.
    stack_->addWidget(appBar);

    openBar_ = new QWidget;
    openBar_->setObjectName(QStringLiteral("search open bar"));
    openBar_->setAutoFillBackground(true);
    QPalette pal = openBar_->palette();
    pal.setColor(QPalette::Window, backgroundColor);
    openBar_->setPalette(pal);
    auto *row = new QHBoxLayout(openBar_);
    row->setContentsMargins(4, 0, 16, 0);
    auto *close = iconButton(AppIcon::close, color, QStringLiteral("Limpar"), QStringLiteral("Btn limpar"));
    connect(close, &QToolButton::clicked, this, &SearchAppBar::clearPressed);
    row->addWidget(close);
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("search field"));
    field_->setPlaceholderText(hint);
    field_->setFrame(false);
    QFont f = AppTheme::font(TextStyle::bodyLarge, QFont::Normal, 20);
    field_->setFont(f);
    QColor faded = color;
    faded.setAlpha(100);
    field_->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;color:%1;}").arg(AppTheme::css(color)));
    QPalette fp = field_->palette();
    fp.setColor(QPalette::PlaceholderText, faded);
    fp.setColor(QPalette::Text, color);
    field_->setPalette(fp);
    field_->addAction(app_icons::icon(AppIcon::search, faded), QLineEdit::TrailingPosition);
    row->addWidget(field_, 1);
    stack_->addWidget(openBar_);

    connect(field_, &QLineEdit::textChanged, this, [this](const QString &text) {
        textJustChanged_ = true;
        // The cursor signal that follows an edit normally lowers the flag. An edit that leaves the
        // cursor in place, such as the Delete key, sends no such signal, so the timer lowers it
        // before the next real cursor move.
        QTimer::singleShot(0, this, [this] { textJustChanged_ = false; });
        notify();
        // Sending only a differing text ends the loop in which send() calls apply(), which sets
        // the field, which comes back here.
        if (channel_ && (!channel_->lastValue() || *channel_->lastValue() != text)) channel_->send(text);
    });
    connect(field_, &QLineEdit::cursorPositionChanged, this, [this] {
        // One keystroke moves the cursor as well: count it once.
        if (textJustChanged_) {
            textJustChanged_ = false;
            return;
        }
        notify();
    });
    if (channel_) {
        connect(channel_, &AppBarController::valueSent, this, &SearchAppBar::apply);
        // The channel may have received a value before this bar existed, so its last one is
        // applied by hand.
        const auto &last = channel_->lastValue();
        apply(last.has_value(), last.value_or(QString()));
    }
}

bool SearchAppBar::isOpen() const { return stack_->currentWidget() == openBar_; }

void SearchAppBar::notify() {
    if (onSearch_) onSearch_(field_->text());
}

void SearchAppBar::apply(bool open, const QString &text) {
    // Text the user just typed comes back through the channel already equal. Setting it again
    // would throw the cursor to the end during an edit in the middle of a word.
    if (open && text != field_->text()) {
        field_->setText(text);
        field_->setCursorPosition(text.size());
    }
    if (!open) {
        stack_->setCurrentWidget(stack_->widget(0));
        return;
    }
    stack_->setCurrentWidget(openBar_);
    if (!field_->hasFocus()) field_->setFocus(Qt::OtherFocusReason);
}

void SearchAppBar::showEvent(QShowEvent *e) {
    QWidget::showEvent(e);
    if (isOpen()) field_->setFocus(Qt::OtherFocusReason);
}

void SearchAppBar::clearPressed() {
    // The field is emptied before the channel closes, because its change signal sends an empty
    // text, which would reopen a closed search. Clearing "abc" therefore calls onSearch with ""
    // and then with an absent value.
    field_->clear();
    if (channel_) channel_->send(std::nullopt);
    if (onSearch_) onSearch_(std::nullopt);
}

SearchBarWidget::SearchBarWidget(const QString &title, const QString &hint, SearchFunction onSearch,
                                 QList<QWidget *> actions, AppBarController *appBarController, QWidget *parent)
    : QWidget(parent), channel_(appBarController ? appBarController : new AppBarController(this)) {
    // Taking over as parent ties a channel handed in by the page to this bar's lifetime, so it
    // must be a heap object that nothing else deletes.
    if (channel_->parent() != this) channel_->setParent(this);
    const ThemeColors colors = AppTheme::colors();
    auto *search = iconButton(AppIcon::search, colors.font, QStringLiteral("Buscar"), QStringLiteral("Btn buscar"));
    QList<QWidget *> all{search};
    all << actions;
    auto *closed = new AppBarWidget(title, all);
    bar_ = new SearchAppBar(closed, channel_, std::move(onSearch), hint, colors.font, AppTheme::backgroundColor());
    connect(search, &QToolButton::clicked, this, [this] {
        // An empty text is still a present value, so this opens the search, and apply() replaces
        // whatever the field held before.
        channel_->send(QString(""));
        bar_->field()->setFocus(Qt::OtherFocusReason);
    });
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(bar_);
}

// Runs before the child widgets are destroyed, so anything they still send during teardown is
// ignored.
SearchBarWidget::~SearchBarWidget() { channel_->dispose(); }

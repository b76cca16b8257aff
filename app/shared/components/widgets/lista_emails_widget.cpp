/*
 * Offers a scrolling strip of domain chips that rewrite the text of a line edit. A click goes to
 * press(), which has apply() work out the new text, writes it to the field and then runs the
 * callback. apply() uses nothing but its arguments and domains(), so it needs no widget.
 */
#include "app/shared/components/widgets/lista_emails_widget.h"

#include "app/shared/values/styles/app_theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

const QStringList &ListaEmailsWidget::domains() {
    // The order matters: apply() keeps the last match, so a domain that extends another must come
    // after it. The chips stand in this order too.
    static const QStringList list = {"@gmail.com", "@hotmail.com", "@icloud.com",  "@live.com",
                                     "@outlook.com", "@yahoo.com", "@yahoo.com.br"};
    return list;
}

QString ListaEmailsWidget::apply(const QString &text, const QString &domain) {
    QString found;
    for (const QString &d : domains())
        if (text.contains(d)) found = d;  // the last one: of two where one extends the other, the longer
    if (found.isEmpty()) return text + domain;
    QString out = text;
    out.replace(out.indexOf(found), found.size(), domain);
    return out;
}

ListaEmailsWidget::ListaEmailsWidget(QLineEdit *controller, std::function<void()> onAfterPressed, QWidget *parent)
    : QWidget(parent), controller_(controller), onAfterPressed_(std::move(onAfterPressed)) {
    setObjectName(QStringLiteral("lista emails"));
    setFixedHeight(50);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    // Transparent, so that the background and shadow drawn by paintEvent() show through behind the
    // chips.
    scroll->setStyleSheet(QStringLiteral("QScrollArea,QScrollArea>QWidget>QWidget{background:transparent;}"));
    auto *strip = new QWidget;
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(10, 0, 0, 0);
    row->setSpacing(5);
    for (const QString &d : domains()) {
        auto *chip = new QPushButton(d);
        chip->setObjectName(QStringLiteral("chip ") + d);
        chip->setFont(AppTheme::font(TextStyle::bodySmall));
        // A click leaves the keyboard focus where it was, so typing can go on in the field.
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(QStringLiteral("QPushButton{background:white;border:none;border-radius:8px;padding:6px 10px;}"));
        connect(chip, &QPushButton::clicked, this, [this, d] { press(d); });
        row->addWidget(chip);
    }
    // The strip is stretched to the width of the view; this takes the spare room and keeps the
    // chips together at the left.
    row->addStretch(1);
    scroll->setWidget(strip);
    outer->addWidget(scroll);
}

void ListaEmailsWidget::press(const QString &domain) {
    // Without a field the callback still runs.
    if (controller_) {
        const QString text = apply(controller_->text(), domain);
        controller_->setText(text);
        controller_->setCursorPosition(text.size());
    }
    if (onAfterPressed_) onAfterPressed_();
}

void ListaEmailsWidget::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), AppTheme::backgroundColor());
    // Soft shadow along the top edge.
    for (int i = 0; i < 4; ++i) {
        // The opacity falls by 15 a line: 60, 45, 30, 15.
        p.setPen(QColor(158, 158, 158, 60 - i * 15));
        p.drawLine(0, i, width(), i);
    }
}

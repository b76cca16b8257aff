#include "app/shared/components/dialogs/ativacao_dialog.h"

#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/values/styles/app_theme.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

QString AtivacaoDialog::linkLabel(const QString &link) {
    QString out = link;
    const int q = out.indexOf(QLatin1Char('?'));
    if (q >= 0) out = out.left(q);
    out.remove(QLatin1Char('?'));
    return out;
}

namespace {
QLabel *centred(const QString &text) {
    auto *l = new QLabel(text);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}
}  // namespace

AtivacaoDialog::AtivacaoDialog(Fields fields, QWidget *parent)
    : DefaultDialog(new QWidget,
                    [&] {
                        DefaultDialogOptions o;
                        o.title = fields.title;
                        o.width = 600;
                        o.objectName = QStringLiteral("ativacao dialog");
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONCLUIR"), fields.onFinish, QStringLiteral("btn concluir"),
                            bool(fields.onFinish))};
                        return o;
                    }(),
                    parent),
      fields_(std::move(fields)) {
    auto *col = new QVBoxLayout(content());
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(15);
    if (fields_.panel) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("ativacao panel"));
        box->setAttribute(Qt::WA_StyledBackground);
        box->setStyleSheet(QStringLiteral("#ativacao\\ panel{background:%1;}").arg(AppTheme::css(grey::shade(100))));
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(15, 15, 15, 15);
        l->addWidget(fields_.panel);
        col->addWidget(box);
    }
    col->addWidget(centred(fields_.firstText));
    link_ = new QPushButton(fields_.link ? linkLabel(*fields_.link) : QString());
    link_->setObjectName(QStringLiteral("btn link"));
    link_->setFlat(true);
    link_->setAutoDefault(false);
    link_->setCursor(Qt::PointingHandCursor);
    link_->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;padding:6px;}")
                             .arg(AppTheme::css(AppTheme::primary())));
    link_->setEnabled(fields_.link.has_value());
    if (fields_.link) {
        const QString full = *fields_.link;
        connect(link_, &QPushButton::clicked, this, [full] { QDesktopServices::openUrl(QUrl(full)); });
    }
    col->addWidget(link_, 0, Qt::AlignHCenter);
    col->addWidget(centred(fields_.secondText));

    auto *label = new QLabel(QStringLiteral("* Código de ativação"));
    label->setFont(AppTheme::font(TextStyle::bodySmall));
    auto *fieldBox = new QVBoxLayout;
    fieldBox->setSpacing(2);
    fieldBox->addWidget(label);
    auto *row = new QHBoxLayout;
    QLineEdit *field = fields_.codeController ? fields_.codeController : new QLineEdit;
    field->setObjectName(QStringLiteral("codigo ativacao"));
    if (!fields_.inputFormatters.isEmpty()) {
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString &text) {
            QString t = text;
            for (const auto &f : fields_.inputFormatters) t = f(t);
            if (t != text) field->setText(t);
        });
    }
    row->addWidget(field, 1);
    auto *paste = new QPushButton(QStringLiteral("COLAR"));
    paste->setObjectName(QStringLiteral("btn colar"));
    paste->setIcon(app_icons::icon(AppIcon::paste, AppTheme::primary(), 16));
    paste->setFlat(true);
    paste->setAutoDefault(false);
    paste->setFont(AppTheme::font(TextStyle::bodyMedium, QFont::DemiBold));
    paste->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;padding:6px;}")
                             .arg(AppTheme::css(AppTheme::primary())));
    connect(paste, &QPushButton::clicked, this, &AtivacaoDialog::paste);
    row->addWidget(paste);
    fieldBox->addLayout(row);
    col->addLayout(fieldBox);
    fields_.codeController = field;
}

void AtivacaoDialog::paste() {
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty()) return;
    for (const auto &f : fields_.inputFormatters) text = f(text);
    fields_.codeController->setText(text);
}

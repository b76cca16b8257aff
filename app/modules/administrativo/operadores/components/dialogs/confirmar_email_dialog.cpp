#include "app/modules/administrativo/operadores/components/dialogs/confirmar_email_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/plugins/fullscreen/fullscreen_plugin.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

QString ConfirmarEmailDialog::mascararEmail(const QString &email) {
    const int arroba = email.indexOf(QLatin1Char('@'));
    const QString nome = arroba < 0 ? email : email.left(arroba);
    if (nome.size() <= 2) return email;
    const QString mascarado = nome.left(2) + QString(std::max(0, int(nome.size()) - 4), QLatin1Char('*'));
    return mascarado + (arroba < 0 ? QString() : email.mid(arroba));
}

namespace {
QWidget *corpoVazio(QWidget **form) {
    *form = new QWidget;
    auto *col = new QVBoxLayout(*form);
    col->setContentsMargins(0, 0, 0, 0);
    return *form;
}

DefaultDialogOptions opcoes(std::function<void()> confirmar) {
    DefaultDialogOptions o;
    o.title = QStringLiteral("Verifique seu e-mail!");
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("CONFIRMAR"), std::move(confirmar), QStringLiteral("confirmar"))};
    o.width = 300;
    o.scrollable = false;  // a short form: the frame fits it
    return o;
}
}  // namespace

ConfirmarEmailDialog::ConfirmarEmailDialog(QString codigo, const QString &email, Reenviar reenviar, QWidget *parent)
    : DefaultDialog(corpoVazio(&form_), opcoes([this] { confirmar(); }), parent),
      esperado_(std::move(codigo)),
      reenviar_(std::move(reenviar)) {
    form_ = content();
    auto *col = qobject_cast<QVBoxLayout *>(form_->layout());
    auto *texto = new QLabel(QStringLiteral("Digite o código de verificação que enviamos para o e-mail ") + mascararEmail(email));
    texto->setObjectName(QStringLiteral("textoEmail"));
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    col->addWidget(texto);
    auto *reenviarBtn = new QPushButton(QStringLiteral("REENVIAR E-MAIL"));
    reenviarBtn->setObjectName(QStringLiteral("reenviarEmail"));
    reenviarBtn->setFlat(true);
    connect(reenviarBtn, &QPushButton::clicked, this, [this] { this->reenviar(); });
    col->addWidget(reenviarBtn, 0, Qt::AlignHCenter);
    FormTextField::Options o;
    o.label = QStringLiteral("Código");
    o.required = true;
    o.objectName = QStringLiteral("codigo");
    o.validator = [this](const QString &t) -> std::optional<QString> {
        if (t.trimmed().isEmpty()) return QStringLiteral("Campo obrigatório");
        if (t != esperado_) return QStringLiteral("Código inválido.");
        return std::nullopt;
    };
    codigo_ = new FormTextField(o);
    codigo_->edit()->setMaxLength(4);
    codigo_->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), codigo_));
    connect(codigo_->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
    col->addWidget(codigo_);
    setInitialFocus(codigo_->edit());
    // The wrapped text's height at the dialog's width, or the frame sizes it for one line.
    texto->setMinimumHeight(texto->heightForWidth(300 - 48));
}

void ConfirmarEmailDialog::confirmar() {
    if (!codigo_->validate()) return;
    closeWith(true);
}

void ConfirmarEmailDialog::reenviar() {
    try {
        auto enviar = reenviar_;
        // The new code comes from the account service, off the screen's thread.
        esperado_ = LoadingDialog::inProgress<QString>(this, QStringLiteral("Verificando e-mail..."),
                                                          [enviar](LoadingDialogController &) { return enviar(); });
        Toast::show(QStringLiteral("E-mail enviado"));
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

bool ConfirmarEmailDialog::show(QWidget *ctx, const QString &codigo, const QString &email, Reenviar reenviar) {
    ConfirmarEmailDialog d(codigo, email, std::move(reenviar), DefaultDialog::hostFor(ctx));
    return d.execAnswer().toBool();
}

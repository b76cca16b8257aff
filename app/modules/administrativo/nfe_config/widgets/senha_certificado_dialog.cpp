#include "app/modules/administrativo/nfe_config/widgets/senha_certificado_dialog.h"

#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace {
QWidget *conteudo() {
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("form senha certificado"));
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    SenhaFormFieldWidget::Params p;
    p.label = QStringLiteral("Senha");
    p.required = true;
    p.validator = [](const QString &v) { return InputValidator::required(v); };
    p.showToggle = false;
    auto *senha = new SenhaFormFieldWidget(p, w);
    senha->setObjectName(QStringLiteral("senha"));
    senha->edit()->setObjectName(QStringLiteral("senha edit"));
    col->addWidget(senha);
    return w;
}
}  // namespace

SenhaCertificadoDialog::SenhaCertificadoDialog(QWidget *parent)
    : DefaultDialog(conteudo(),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("Senha do certificado");
                        o.width = 400;
                        o.textCancelButton = QStringLiteral("CANCELAR");
                        o.actions = QList<DialogAction>{DialogAction::text(
                            QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("btn confirmar"))};
                        return o;
                    }(),
                    parent) {
    form_ = content();
    senha_ = form_->findChild<SenhaFormFieldWidget *>(QStringLiteral("senha"));
    connect(senha_->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
    setInitialFocus(senha_->edit());
}

void SenhaCertificadoDialog::confirmar() {
    try {
        if (!form::validate(form_)) {
            form::setValidateAlways(form_, true);
            return;
        }
        closeWith(senha_->edit()->text());
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
    }
}

std::optional<QString> SenhaCertificadoDialog::show(QWidget *ctx) {
    SenhaCertificadoDialog d(DefaultDialog::hostFor(ctx));
    const QVariant v = d.execAnswer();
    if (!v.isValid() || v.typeId() != QMetaType::QString) return std::nullopt;
    return v.toString();
}

/*
 * Edits the document printed on the sale's note through an ICpfCnpjNotaAcoes, which supplies the
 * current value and applies the new one. The field is optional, so a blank text can be confirmed,
 * subject to the value limit. confirmar() closes the dialog after the rules accept the text; a
 * refusal is shown as an error and the dialog stays open for another try.
 */
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_nota_dialog.h"

#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/utils/stack_trace.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QWidget *conteudo(const QString &inicial) {
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(cpf_cnpj::campo(false, inicial));
    return w;
}

}  // namespace

// The current document is read from acoes while the base class is built. That is sound because
// bases are initialised before members, so acoes is moved into acoes_ afterwards. The button and
// key lambdas capture this but run later, when the members exist.
InformarCpfCnpjNotaDialog::InformarCpfCnpjNotaDialog(std::shared_ptr<ICpfCnpjNotaAcoes> acoes, const std::optional<QString> &textoConfirmar,
                                                     const std::optional<QString> &textoCancelar, QWidget *parent)
    : DefaultDialog(conteudo(acoes->cpfCnpjNotaFiscal().value_or(QString())),
                    [&] {
                        DefaultDialogOptions o;
                        o.title = QStringLiteral("CPF/CNPJ na nota");
                        o.width = 420;
                        if (textoCancelar) o.textCancelButton = *textoCancelar;
                        o.actions = QList<DialogAction>{DialogAction::text(
                            textoConfirmar.value_or(QStringLiteral("CONFIRMAR")), [this] { confirmar(); }, QStringLiteral("Btn Confirmar"))};
                        o.onKey = [this](QKeyEvent *e) {
                            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) confirmar();
                            else if (e->key() == Qt::Key_Escape) reject();
                        };
                        return o;
                    }(),
                    parent),
      acoes_(std::move(acoes)) {
    // The field comes from conteudo(), a free function, so the member is found by searching the
    // dialog's children.
    campo_ = findChild<FormTextField *>();
    limpar_ = new QToolButton;
    limpar_->setObjectName(QStringLiteral("Btn limpar"));
    limpar_->setToolTip(QStringLiteral("Limpar"));
    app_icons::setButtonIcon(limpar_, AppIcon::close);
    limpar_->setAutoRaise(true);
    limpar_->setStyleSheet(QStringLiteral("color: grey;"));
    campo_->addTrailing(limpar_);
    connect(limpar_, &QToolButton::clicked, this, [this] { limpar(); });
    // textChanged also fires for setText(), so the button hides itself when limpar() empties the
    // field.
    connect(campo_->edit(), &QLineEdit::textChanged, this, [this] { atualizarLimpar(); });
    // The initial text was set before the connection above, so the first visibility has to be
    // worked out by hand.
    atualizarLimpar();
    setInitialFocus(campo_->edit());
}

void InformarCpfCnpjNotaDialog::atualizarLimpar() { limpar_->setVisible(!campo_->text().isEmpty()); }

void InformarCpfCnpjNotaDialog::limpar() {
    // A fresh formatter: the next digits start over in the CPF mask.
    campo_->edit()->setFormatters({InputMasked::cnpjCpf()});
    campo_->setText(QString());
    campo_->edit()->setFocus();
}

void InformarCpfCnpjNotaDialog::confirmar() {
    // A blank text passes here because the field was created as not required.
    if (!campo_->validate()) return;
    const QString texto = campo_->text();
    try {
        // The limit matters when the sale would be left without a document. It is checked before
        // adicionarCpfCnpjNota(), so a refusal leaves the sale's present document untouched.
        if (texto.trimmed().isEmpty()) acoes_->verificarValorLimiteCpf();
        acoes_->adicionarCpfCnpjNota(texto);
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e), captureStackTrace());
        return;
    }
    closeWith(true);
}

std::optional<bool> InformarCpfCnpjNotaDialog::show(QWidget *ctx, std::shared_ptr<ICpfCnpjNotaAcoes> acoes,
                                                    const std::optional<QString> &textoConfirmar,
                                                    const std::optional<QString> &textoCancelar) {
    InformarCpfCnpjNotaDialog d(std::move(acoes), textoConfirmar, textoCancelar, hostFor(ctx));
    const QVariant r = d.execAnswer();
    // An invalid answer means the dialog was dismissed, which is kept apart from a true reply.
    if (!r.isValid()) return std::nullopt;
    return r.toBool();
}

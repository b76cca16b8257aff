/*
 * Edits the subdomain with a live preview of the full address and a status text. Every user edit
 * goes through alterado(), which tells the owner at once and arranges a delayed check; the answer
 * is stored in erro_, and redesenhar() derives both labels from the field's text and erro_. The
 * result of the check is only displayed and does not stop the form from being saved.
 */
#include "app/modules/administrativo/catalogo_online/components/subdominio_text_field.h"

#include "app/modules/administrativo/catalogo_online/components/subdominio_widget.h"
#include "app/shared/components/form/form_field.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Every typed letter in lower case.
class Minusculas : public InputFormatter {
public:
    TextEditValue formatEditUpdate(const TextEditValue &, const TextEditValue &novo) override {
        // The selection is passed on unchanged, so the cursor doesn't jump when a letter is typed
        // in the middle.
        return {novo.text.toLower(), novo.selectionStart, novo.selectionEnd};
    }
};
}  // namespace

SubdominioTextField::SubdominioTextField(QString subdominio, Validador validator, bool isCatalogoOnline,
                                         std::function<void(const QString &)> onSaved,
                                         std::function<void(const QString &)> onChanged, QWidget *parent)
    : QWidget(parent), validator_(std::move(validator)), isCatalogoOnline_(isCatalogoOnline), onChanged_(std::move(onChanged)) {
    setObjectName(QStringLiteral("SubdominioTextField"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    FormTextField::Options o;
    o.label = QStringLiteral("Subdomínio");
    o.required = true;
    // Shown, never blocking: the form itself always passes.
    o.validator = [](const QString &) { return std::optional<QString>(); };
    o.onSaved = std::move(onSaved);
    o.formatters = {std::make_shared<Minusculas>()};
    o.objectName = QStringLiteral("subdominio");
    o.initialText = subdominio;
    campo_ = new FormTextField(o);
    campo_->edit()->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhPreferLowercase | Qt::ImhNoAutoUppercase);
    col->addWidget(campo_);
    // textEdited fires for the user's edits but not for setText(), so filling the field from code
    // starts no check.
    connect(campo_->edit(), &QLineEdit::textEdited, this, [this] { alterado(campo_->text()); });

    auto *linha = new QHBoxLayout;
    endereco_ = new QLabel;
    endereco_->setObjectName(QStringLiteral("endereco"));
    endereco_->setTextFormat(Qt::RichText);
    endereco_->setWordWrap(true);
    linha->addWidget(endereco_, 1);
    situacao_ = new QLabel;
    situacao_->setObjectName(QStringLiteral("situacao"));
    situacao_->setWordWrap(true);
    linha->addWidget(situacao_);
    col->addLayout(linha);
    // Needs the field and both labels to exist. No check runs for the initial text: erro_ is
    // empty, so a filled-in subdomain is shown as available from the start.
    redesenhar();
}

// An empty text gets its error immediately, without a check and without a call to onChanged_.
void SubdominioTextField::alterado(const QString &texto) {
    if (texto.isEmpty()) {
        erro_ = QStringLiteral("Campo obrigatório");
        redesenhar();
        return;
    }
    if (onChanged_) onChanged_(texto);
    // One check a second after the last keystroke; an answer already on its
    // way still lands, the last one to arrive wins.
    QTimer::singleShot(1000, this, [this, texto] {
        // Timers are not cancelled; each compares the text it was started for with the current
        // one. If "lo" becomes "loja" within the second, the timer for "lo" stops here and only
        // the one for "loja" asks the validator.
        if (campo_->text() != texto || !validator_) return;
        // The validator answers later, when the field may already be gone.
        QPointer<SubdominioTextField> self(this);
        validator_(texto, [self](std::optional<QString> erro) {
            if (!self) return;
            self->erro_ = std::move(erro);
            self->redesenhar();
        });
    });
    // The address follows each keystroke, while the status keeps showing the last result until a
    // new answer arrives.
    redesenhar();
}

void SubdominioTextField::redesenhar() {
    const QString texto = campo_->text();
    // The label renders rich text, so both parts are escaped, or a typed "<" would be read as
    // markup. The two-argument arg() replaces both places in one pass, so a typed "%2" stays as it
    // is.
    endereco_->setText(QStringLiteral("https://<b>%1</b>.%2")
                           .arg(texto.toHtmlEscaped(), SubdominioWidget::dominio(isCatalogoOnline_).toHtmlEscaped()));
    if (erro_) {
        situacao_->setText(*erro_);
        situacao_->setStyleSheet(QStringLiteral("color: #d32f2f;"));
    } else {
        // Without an error an empty field shows no status, since there is nothing that could be
        // available.
        situacao_->setText(texto.isEmpty() ? QString() : QStringLiteral("Disponível"));
        situacao_->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    }
}

/*
 * Collects the name and type of a complement group, or the description and price of one of its
 * items, and passes them to the controller. Both dialogs work in two steps: confirmar() validates
 * the fields, stores the edit as a function in aplicar and closes, then show() runs that function.
 * A null store pointer means a new entry, any other the entry to change. Because the edit runs
 * after the dialog has closed, an exception from the controller is shown over the parent and the
 * typed values are not offered again.
 */
#include "app/modules/produto/components/complemento_dialogs.h"

#include "app/modules/produto/pages/cadastro/produto_cadastro_controller.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/stack_trace.h"
#include "app/shared/utils/validators.h"

#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Used inside base-class initialisers: the confirmar lambda passed in captures a dialog still
// under construction, so it is stored here and must not be called.
DefaultDialogOptions opcoes(const QString &titulo, std::function<void()> confirmar, const QString &nome) {
    DefaultDialogOptions o;
    o.title = titulo;
    o.actions = QList<DialogAction>{DialogAction::text(QStringLiteral("CONFIRMAR"), std::move(confirmar), QStringLiteral("CONFIRMAR"))};
    o.objectName = nome;
    return o;
}

// The dialog is already closed: a refusal shows over the form.
void aplicarDepois(QWidget *parent, const std::function<void()> &aplicar) {
    // aplicar is empty when the dialog was closed without a confirm, and then nothing changes.
    if (!aplicar) return;
    try {
        aplicar();
    } catch (const std::exception &e) {
        ErrorDialog::show(parent, exceptionText(e), captureStackTrace());
    }
}

// The order matters: the constructor adds one radio button per entry, and tipo() and confirmar()
// pair tipos_[i] with kTipos[i]. Both loop to a fixed 3, so a new type needs those bounds changed
// too.
const EnumTipoComplemento kTipos[] = {EnumTipoComplemento::outro, EnumTipoComplemento::borda, EnumTipoComplemento::massa};
}  // namespace

AdicionarComplementoDialog::AdicionarComplementoDialog(ProdutoCadastroController &controller,
                                                       std::shared_ptr<ProdComplementoStore> complemento, QWidget *parent)
    : DefaultDialog(new QWidget, opcoes(QStringLiteral("Complemento"), [this] { confirmar(); }, QStringLiteral("AdicionarComplementoDialog")),
                    parent),
      controller_(controller),
      complemento_(std::move(complemento)) {
    auto *col = new QVBoxLayout(content());
    // A group being edited starts with its present name, a new one or one without a name with an
    // empty field.
    nome_ = new FormTextField({.label = QStringLiteral("Descrição"),
                               .required = true,
                               .objectName = QStringLiteral("Descrição"),
                               .initialText = complemento_ ? complemento_->nome.value().value_or(QString()) : QString()});
    connect(nome_->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
    col->addWidget(nome_);
    col->addWidget(new QLabel(QStringLiteral("Este complemento é um(a):")));
    // A new group starts as outro; an existing one has its own type checked.
    const EnumTipoComplemento atual = complemento_ ? complemento_->tipoComplemento.value() : EnumTipoComplemento::outro;
    for (EnumTipoComplemento t : kTipos) {
        auto *r = new QRadioButton(enumDescricao(t));
        r->setObjectName(enumDescricao(t));
        r->setChecked(t == atual);
        tipos_ << r;
        col->addWidget(r);
    }
    setInitialFocus(nome_->edit());
}

QRadioButton *AdicionarComplementoDialog::tipo(EnumTipoComplemento t) const {
    for (int i = 0; i < 3; ++i)
        if (kTipos[i] == t) return tipos_[i];
    // A type that is not in kTipos has no button, so callers have to expect null.
    return nullptr;
}

void AdicionarComplementoDialog::confirmar() {
    // An invalid field keeps the dialog open and leaves aplicar empty, so nothing can be applied
    // from a refused confirm.
    if (!form::validate(content())) {
        form::setValidateAlways(content(), true);
        return;
    }
    // Stays outro if no button is checked, which is the case when the edited group's type is not
    // in kTipos and the user picked none.
    EnumTipoComplemento tipo = EnumTipoComplemento::outro;
    for (int i = 0; i < 3; ++i)
        if (tipos_[i]->isChecked()) tipo = kTipos[i];
    const QString nome = nome_->text();
    // Name and type are copied at this moment, but the controller and the group are reached
    // through this, so the dialog object must still exist when the function runs.
    aplicar = [this, nome, tipo] {
        if (complemento_) controller_.alterarComplemento(complemento_, nome, tipo);
        else controller_.adicionarComplemento(nome, tipo);
    };
    closeWith(nome.trimmed());
}

void AdicionarComplementoDialog::show(QWidget *parent, ProdutoCadastroController &controller,
                                      std::shared_ptr<ProdComplementoStore> complemento) {
    // The dialog lives on the stack until this function returns. That keeps it alive, though
    // already closed, while aplicarDepois runs the function that points into it.
    AdicionarComplementoDialog d(controller, std::move(complemento), parent);
    runModal(&d);
    aplicarDepois(parent, d.aplicar);
}

AdicionarItemComplementoDialog::AdicionarItemComplementoDialog(ProdutoCadastroController &controller,
                                                               std::shared_ptr<ProdComplementoItemStore> item, QWidget *parent)
    : DefaultDialog(new QWidget,
                    opcoes(QStringLiteral("Item complemento"), [this] { confirmar(); }, QStringLiteral("AdicionarItemComplementoDialog")),
                    parent),
      controller_(controller),
      item_(std::move(item)) {
    auto *col = new QVBoxLayout(content());
    descricao_ = new FormTextField({.label = QStringLiteral("Descrição"),
                                    .required = true,
                                    .objectName = QStringLiteral("Descrição"),
                                    .initialText = item_ ? item_->descricao.value().value_or(QString()) : QString()});
    // The same string goes to the currency mask and to the field, so both start from one value. A
    // new item, or one without a price, starts from zero.
    const QString precoInicial = ext::moneyWithoutSymbol(item_ ? item_->preco.value().value_or(0) : 0);
    preco_ = new FormTextField(
        {.label = QStringLiteral("Preço"),
         .required = true,
         .validator = InputValidator({std::make_shared<ValorMaximoValidator>(999999999999.0)}, true).callback(),
         .formatters = {InputMasked::currency(precoInicial)},
         .objectName = QStringLiteral("Preço"),
         .initialText = precoInicial});
    preco_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    // Enter in either field confirms the whole dialog, not just the field it was pressed in.
    for (auto *f : {descricao_, preco_}) {
        connect(f->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
        col->addWidget(f);
    }
    setInitialFocus(descricao_->edit());
}

void AdicionarItemComplementoDialog::confirmar() {
    if (!form::validate(content())) {
        form::setValidateAlways(content(), true);
        return;
    }
    const QString descricao = descricao_->text();
    // Turns the formatted price text back into a number here, so the stored edit carries the value
    // and does not read the field later.
    const double preco = ext::convertToDouble(preco_->text());
    // Holds the new values by copy and reaches the item through the dialog, as in the group dialog
    // above. An item that was passed in is changed, otherwise one is added.
    aplicar = [this, descricao, preco] {
        if (item_) controller_.alterarItemComplemento(item_, descricao, preco);
        else controller_.adicionarItemComplemento(descricao, preco);
    };
    closeWith(true);
}

void AdicionarItemComplementoDialog::show(QWidget *parent, ProdutoCadastroController &controller,
                                          std::shared_ptr<ProdComplementoItemStore> item) {
    AdicionarItemComplementoDialog d(controller, std::move(item), parent);
    runModal(&d);
    // Runs after the modal loop has ended but before d is destroyed, which the captured dialog
    // pointer requires.
    aplicarDepois(parent, d.aplicar);
}

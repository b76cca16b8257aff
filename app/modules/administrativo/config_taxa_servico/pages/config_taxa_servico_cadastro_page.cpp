/*
 * Builds the edit form of a service fee and ties its fields to the controller's store. The radio
 * buttons and the checkbox write to the store at once and mark the form as changed, while the two
 * text fields write in their onSaved callbacks. ScaffoldForm works through the controller, and
 * after a save or a deletion the page clears the changed flag and closes itself.
 */
#include "app/modules/administrativo/config_taxa_servico/pages/config_taxa_servico_cadastro_page.h"

#include "app/shared/components/bottom_sheet/bottom_sheet_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Blank reads as 0; a text that is no number is caught by the validator first.
double lerNumero(const QString &text) {
    if (text.trimmed().isEmpty()) return 0;
    try {
        return ext::convertToDouble(text);
    } catch (...) {
        // If the conversion throws, the result is 0, which the repository's validate refuses
        // because it wants a value above zero.
        return 0;
    }
}

// Closes the page without an answer value; the list learns of the change from the controller's
// notice instead.
void fecharSeAtual(QWidget *page) {
    modular::Modular::popPage(page);
}
}  // namespace

// The number check stands ahead of the upper limit, which makes sense just for a number. The rule
// that the value must exceed zero is kept in the repository's validate.
std::optional<QString> ConfigTaxaServicoCadastroPage::validarValor(const QString &text) {
    return InputValidator({std::make_shared<DoubleValidator>(), std::make_shared<ValorMaximoValidator>(999999999999.0)}, true)
        .validate(text);
}

ConfigTaxaServicoCadastroPage::ConfigTaxaServicoCadastroPage(std::shared_ptr<ConfigTaxaServicoCadastroController> controller,
                                                             std::optional<TaxaServicoDto> taxa, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // This must come before the fields are built, because they take their initial text and checked
    // state from the store.
    if (taxa) controller_->setTaxaFromDto(*taxa);
    // The callbacks below use this plain pointer, and controller_ keeps its target alive. They
    // read c->taxa anew on each call, so they reach the current store even after a save has
    // replaced it.
    auto *c = controller_.get();

    FormTextField::Options no;
    no.label = QStringLiteral("Nome");
    no.required = true;
    no.objectName = QStringLiteral("nome");
    no.initialText = c->taxa->nome.value().value_or(QString());
    no.onSaved = [c](const QString &t) { c->taxa->setNome(t.trimmed()); };
    nome_ = new FormTextField(no);
    // First letter of each sentence in capitals, as typed.
    connect(nome_->edit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        // Looks at the first character of the text alone: "taxa da mesa" becomes "Taxa da mesa".
        // setText doesn't emit textEdited, so this handler doesn't call itself again.
        if (!t.isEmpty() && t.front().isLower()) {
            // setText moves the cursor to the end, so its position is saved and put back.
            // Otherwise a letter typed at the front of an existing name would throw the cursor
            // behind the last one.
            const int pos = nome_->edit()->cursorPosition();
            nome_->edit()->setText(t.front().toUpper() + t.mid(1));
            nome_->edit()->setCursorPosition(pos);
        }
    });

    auto *tipoLabel = new QLabel(QStringLiteral("<b>Tipo de cobrança</b>"));
    percentual_ = new QRadioButton(QStringLiteral("(%) Percentual"));
    percentual_->setObjectName(QStringLiteral("radio percentual"));
    monetario_ = new QRadioButton(QStringLiteral("(R$) Valor monetário"));
    monetario_->setObjectName(QStringLiteral("radio valor"));
    (c->taxa->tipo.value() == EnumTipoTaxaServico::percentual ? percentual_ : monetario_)->setChecked(true);
    auto escolher = [this, c](EnumTipoTaxaServico tipo) {
        // The store is set first because mostrarPrefixo reads the kind from it.
        c->taxa->setTipo(tipo);
        c->formChanged = true;
        mostrarPrefixo();
    };
    // clicked fires on a user's click but not on setChecked, so the initial selection above
    // doesn't mark the form as changed.
    connect(percentual_, &QRadioButton::clicked, this, [escolher] { escolher(EnumTipoTaxaServico::percentual); });
    connect(monetario_, &QRadioButton::clicked, this, [escolher] { escolher(EnumTipoTaxaServico::valor); });
    auto *tipo = new QWidget;
    auto *tl = new QVBoxLayout(tipo);
    tl->setContentsMargins(0, 8, 0, 8);
    tl->addWidget(tipoLabel);
    tl->addWidget(percentual_);
    tl->addWidget(monetario_);

    FormTextField::Options vo;
    vo.label = QStringLiteral("Valor");
    vo.required = true;
    vo.objectName = QStringLiteral("valor");
    vo.validator = &ConfigTaxaServicoCadastroPage::validarValor;
    // This text must be set before the next line, which gives the same text to the currency mask.
    vo.initialText = ext::moneyWithoutSymbol(c->taxa->valor.value().value_or(0));
    vo.formatters = {InputMasked::currency(vo.initialText)};
    vo.onSaved = [c](const QString &t) { c->taxa->setValor(lerNumero(t)); };
    valor_ = new FormTextField(vo);
    prefixo_ = new QLabel;
    prefixo_->setObjectName(QStringLiteral("prefixoValor"));
    // The prefix belongs at the left of the input, so the code looks for a horizontal row as the
    // second item of the field's column and inserts the label at its start. If the layout has
    // another shape, the label is added as a trailing widget and is still shown.
    auto *coluna = qobject_cast<QVBoxLayout *>(valor_->layout());
    auto *linha = coluna && coluna->count() > 1 ? qobject_cast<QHBoxLayout *>(coluna->itemAt(1)->layout()) : nullptr;
    if (linha) linha->insertWidget(0, prefixo_);
    else valor_->addTrailing(prefixo_);
    // Called once here so that the label matches the initial kind; later calls come from the radio
    // buttons.
    mostrarPrefixo();

    obrigatoria_ = new QCheckBox(QStringLiteral("Taxa obrigatória"));
    obrigatoria_->setObjectName(QStringLiteral("obrigatoria"));
    obrigatoria_->setChecked(c->taxa->obrigatoria.value());
    // Connected after setChecked on purpose of order: toggled also fires on changes made by code,
    // so an earlier connection would mark a mandatory fee as changed on opening.
    connect(obrigatoria_, &QCheckBox::toggled, this, [c](bool v) {
        c->taxa->setObrigatoria(v);
        c->formChanged = true;
    });
    auto *explicacao = new QLabel(QStringLiteral(
        "Para solicitar autenticação ao remover a taxa do atendimento quando o usuário não for Administrador"));
    explicacao->setWordWrap(true);
    explicacao->setStyleSheet(QStringLiteral("color: palette(mid);"));

    ScaffoldForm::Options so;
    so.afterSave = [this] {
        // The flag is cleared before the page closes, so the form no longer counts as having
        // unsaved changes at that moment.
        controller_->formChanged = false;
        fecharSeAtual(this);
    };
    // This copies the callback, so it must follow the assignment of afterSave.
    so.afterDelete = so.afterSave;
    scaffold_ = new ScaffoldForm(QStringLiteral("Taxa de serviço"), c, {nome_, tipo, valor_, obrigatoria_, explicacao}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
}

// The kind comes from the store and not from the buttons, so call this after each change of tipo.
void ConfigTaxaServicoCadastroPage::mostrarPrefixo() {
    prefixo_->setText(controller_->taxa->tipo.value() == EnumTipoTaxaServico::percentual ? QStringLiteral("% ")
                                                                                         : QStringLiteral("R$ "));
}

/*
 * Builds the form that edits the store-credit settings and moves values between its fields and the
 * controller. After a load, preencher copies the controller's row into the fields. On saving, each
 * field's onSaved callback puts its value into that row, and the form's onSave then writes the
 * row, puts the stored version back in the controller and closes the page. The field callbacks
 * have to run before onSave, which reads the row from the controller and not from the fields.
 */
#include "app/modules/administrativo/financeiro_config/pages/financeiro_config_page.h"

#include "app/shared/api/gravacao_na_nuvem.h"

#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"
#include "app/shared/routing/pagina_com_controlador.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr double kMaximo = 999999999999.0;

// Blank reads as 0; other text in pt_BR form.
double lerPercentual(const QString &text) {
    if (text.trimmed().isEmpty()) return 0;
    try {
        return ext::convertToDouble(text);
    } catch (...) {
        // Text that cannot be converted counts as 0, so no exception leaves the field's onSaved
        // callback.
        return 0;
    }
}

FormTextField *campoPercentual(const QString &label, const QString &nome, std::function<void(double)> salvar) {
    FormTextField::Options o;
    o.label = label;
    o.objectName = nome;
    o.validator = &FinanceiroConfigPage::validarMaximo;
    o.formatters = {InputMasked::decimal(2)};
    o.onSaved = [salvar = std::move(salvar)](const QString &t) { salvar(lerPercentual(t)); };
    auto *f = new FormTextField(o);
    f->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    auto *prefixo = new QLabel(QStringLiteral("%"));
    f->addTrailing(prefixo);
    return f;
}
}  // namespace

std::optional<QString> FinanceiroConfigPage::validarMaximo(const QString &text) {
    // Blank passes because lerPercentual reads it as 0.
    if (text.trimmed().isEmpty()) return std::nullopt;
    return InputValidator({std::make_shared<ValorMaximoValidator>(kMaximo)}).validate(text);
}

FinanceiroConfigPage::FinanceiroConfigPage(std::shared_ptr<FinanceiroConfigController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("financeiro config page"));
    // The field callbacks hold this bare pointer, while ownership stays with controller_, so they
    // may run only while the page exists.
    auto *c = controller_.get();
    QList<DropDownButtonWidget::Entry> itens;
    for (EnumTipoJuros t : {EnumTipoJuros::simples, EnumTipoJuros::composto})
        itens << DropDownButtonWidget::Entry{enumValor(t), enumDescricao(t)};
    DropDownButtonWidget::Options to;
    to.decoration.label = QStringLiteral("Tipo de juros");
    to.objectName = QStringLiteral("tipo juros");
    to.onSaved = [c](const QVariant &v) {
        // A value that matches no interest type is stored as simple interest.
        c->setTipoJuros(enumGetByValue<EnumTipoJuros>(v.toInt()).value_or(EnumTipoJuros::simples));
    };
    tipo_ = new DropDownButtonWidget(itens, 0, to);
    juros_ = campoPercentual(QStringLiteral("Juros"), QStringLiteral("juros"), [c](double v) { c->setJurosPercentual(v); });
    multa_ = campoPercentual(QStringLiteral("Multa"), QStringLiteral("multa"), [c](double v) { c->setMultaPercentual(v); });
    NumericUpDownFormFieldWidget::Options co;
    co.label = QStringLiteral("Dias de carência");
    co.minimum = 0;
    co.initialValue = 0;
    co.validator = &FinanceiroConfigPage::validarMaximo;
    co.onSaved = [c](double v) { c->setDiasCarencia(static_cast<int>(v)); };
    carencia_ = new NumericUpDownFormFieldWidget(co);
    carencia_->setObjectName(QStringLiteral("carencia"));

    ScaffoldForm::Options so;
    so.afterLoad = [this] { preencher(); };
    so.onSave = [this] {
        if (const auto registro = controller_->financeiroConfig.value()) {
            // Copied into the callback below, so the controller stays alive for as long as the
            // write holds it, whatever happens to the page.
            const auto c = controller_;
            // If the write throws, the lines below are skipped: formChanged keeps its value and
            // the page is not popped.
            controller_->aplicar(gravacao_na_nuvem::salvar(this, *registro, [c](const FinanceiroConfigDto &r) { return c->gravar(r); }));
        }
        controller_->formChanged = false;
        modular::Modular::popPage(this);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Crediário"), c, {tipo_, juros_, multa_, carencia_}, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
}

void FinanceiroConfigPage::preencher() {
    const auto &c = *controller_;
    tipo_->setValue(enumValor(c.tipoJuros()));
    juros_->setText(ext::numberFormat(c.jurosPercentual(), 2));
    multa_->setText(ext::numberFormat(c.multaPercentual(), 2));
    carencia_->setValue(c.diasCarencia());
    // Comes last, so that filling the fields above does not count as an edit by the user.
    controller_->formChanged = false;
}

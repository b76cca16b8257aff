/*
 * Builds the restrictions form and ties its widgets to the controller. A toggled box writes to the
 * controller at once, while the discount limit is written when the form runs the field's onSaved.
 * After a load, afterLoad copies the controller's values back into the widgets without counting
 * that as an edit. After a save, the change mark is cleared and the page is popped.
 */
#include "app/modules/administrativo/operadores/submodules/permissoes/pages/permissoes_page.h"

#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "platform/modular/modular.h"
#include "platform/modular/navigator.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Tells blank text from bad text: blank gives no value with ok true, unreadable text gives no
// value with ok false. The locale is fixed to pt_BR whatever the system uses, so "12,50" gives
// 12.5.
std::optional<double> numeroPtBr(const QString &text, bool *ok) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        *ok = true;
        return std::nullopt;
    }
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, ok);
    if (!*ok) return std::nullopt;
    return v;
}

}  // namespace

std::optional<QString> PermissoesPage::validarLimite(const QString &text) {
    bool ok = false;
    const auto v = numeroPtBr(text, &ok);
    if (!ok) return QStringLiteral("Formato inválido");
    // Blank text ends here too, with the same message as a number that is too high. "100" passes,
    // "100,01" does not.
    if (!v || *v > 100) return QStringLiteral("O valor deve ser menor ou igual a 100");
    return std::nullopt;
}

PermissoesPage::PermissoesPage(std::shared_ptr<PermissoesController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    // A raw pointer is enough for the callbacks below, because controller_ keeps the controller
    // alive as long as the page.
    auto *c = controller_.get();
    struct Caixa {
        const char *nome;
        const char *texto;
        std::function<bool()> valor;
        std::function<void(bool)> set;
    };
    // The order matters: afterLoad fills the boxes by position from its own list, so a box added
    // or moved here needs the same change there.
    const std::vector<Caixa> caixas{
        {"cancelamentos", "Cancelamento de itens, vendas e pagamentos", [c] { return c->validarCancelamentos(); },
         [c](bool v) { c->setValidarCancelamentos(v); }},
        {"reimpressaoTicket", "Reimpressão de tickets", [c] { return c->validarReimpressaoTicket(); },
         [c](bool v) { c->setValidarReimpressaoTicket(v); }},
        {"transferenciaItens", "Transferência de produtos entre mesas", [c] { return c->validarTransferenciaItensAtendimento(); },
         [c](bool v) { c->setValidarTransferenciaItensAtendimento(v); }},
        {"cadastrarItemComplemento", "Cadastrar itens de complemento na venda",
         [c] { return c->validarCadastrarItemComplemento(); }, [c](bool v) { c->setvalidarCadastrarItemComplemento(v); }},
        {"desconto", "Aplicar descontos", [c] { return c->validarDesconto(); }, [this, c](bool v) {
             c->setValidarDesconto(v);
             // limite_ is created further down; this works because the callback reads the member
             // when the box is toggled, after construction.
             limite_->setEnabledField(v);
         }},
    };
    QList<QWidget *> fields;
    for (const auto &caixa : caixas) {
        auto *box = new QCheckBox(QString::fromUtf8(caixa.texto));
        box->setObjectName(QString::fromLatin1(caixa.nome));
        // Copies the setter into the connection, since caixas is gone once the constructor
        // returns.
        connect(box, &QCheckBox::toggled, this, [set = caixa.set](bool v) { set(v); });
        boxes_ << box;
        fields << box;
    }
    FormTextField::Options o;
    o.label = QStringLiteral("Limite de desconto permitido ao usuário.");
    o.validator = &PermissoesPage::validarLimite;
    o.formatters = {InputMasked::decimal(2)};
    o.objectName = QStringLiteral("limiteDesconto");
    o.enabled = false;
    o.onSaved = [c](const QString &text) {
        bool ok = false;
        // Blank text is stored as a limit of 0.
        c->setValorMaximoDesconto(numeroPtBr(text, &ok).value_or(0));
    };
    limite_ = new FormTextField(o);
    // The "%" goes before the number, in the field's own row.
    auto *prefixo = new QLabel(QStringLiteral("% "));
    prefixo->setObjectName(QStringLiteral("prefixoPercentual"));
    auto *coluna = qobject_cast<QVBoxLayout *>(limite_->layout());
    // Relies on the field's second layout item being its input row. If the field is laid out
    // differently, linha is null and the sign goes at the end instead.
    auto *linha = coluna && coluna->count() > 1 ? qobject_cast<QHBoxLayout *>(coluna->itemAt(1)->layout()) : nullptr;
    if (linha) linha->insertWidget(0, prefixo);
    else limite_->addTrailing(prefixo);
    fields << limite_;

    ScaffoldForm::Options so;
    so.afterLoad = [this] { afterLoad(); };
    so.afterSave = [this] {
        controller_->formChanged = false;
        modular::Modular::popPage(this);
    };
    scaffold_ = new ScaffoldForm(QStringLiteral("Restrições de acesso"), controller_.get(), fields, so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
}

// Finds a box by the short name given in caixas, such as "desconto"; null when no box has it.
QCheckBox *PermissoesPage::checkBox(const QString &objectName) const {
    for (auto *b : boxes_)
        if (b->objectName() == objectName) return b;
    return nullptr;
}

void PermissoesPage::afterLoad() {
    // Same order as caixas in the constructor; index 4 is the discount flag.
    const std::vector<bool> valores{controller_->validarCancelamentos(), controller_->validarReimpressaoTicket(),
                                    controller_->validarTransferenciaItensAtendimento(),
                                    controller_->validarCadastrarItemComplemento(), controller_->validarDesconto()};
    for (int i = 0; i < boxes_.size(); ++i) {
        // Without the blocker, setChecked would emit toggled and run the setters, marking the form
        // as changed.
        QSignalBlocker block(boxes_[i]);
        boxes_[i]->setChecked(valores[size_t(i)]);
    }
    // The blocked signal also skips the discount box's callback, so the limit field is enabled or
    // disabled here.
    limite_->setEnabledField(controller_->validarDesconto());
    limite_->setText(ext::moneyWithoutSymbol(controller_->valorMaximoDesconto()));
    // Comes last, so that filling in the widgets leaves no change mark behind.
    controller_->formChanged = false;
}

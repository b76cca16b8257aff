/*
 * Builds the form for the shop's static PIX key and keeps it in step with the controller's store.
 * The switches, the key type and the key write to the store as they change, while holder, city and
 * description get there through their onSaved callbacks. The two switches drive the controller's
 * `enabled` property, whose notifier relaxes or restores the field rules. A load ends in
 * preencher(), which copies the store back into the widgets and clears the change flags. Turning
 * the catalogue on may first detour through the digital-account page.
 */
#include "app/modules/administrativo/pix_config/pages/pix_config_page.h"

#include "app/modules/administrativo/pix_config/components/pix_habilitado_conta_digital_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/extensions/string_extensions.h"
#include "app/shared/routing/pagina_com_controlador.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"
#include "platform/modular/modular.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Text made only of spaces counts as blank, so it does not satisfy a required field.
bool branco(const QString &t) { return t.trimmed().isEmpty(); }
// Strips the mask before lengths are compared: "(11) 98765-4321" becomes "11987654321", 11 digits.
QString digitos(const QString &t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

// A maxLength of 0 sets no limit, as for the description. The required check installed here is a
// first one only: aplicarHabilitado() replaces it for holder and city with one that depends on the
// switches.
FormTextField *campo(const QString &label, bool required, const QString &nome, int maxLength, const std::optional<QString> &texto,
                     std::function<void(const QString &)> onSaved) {
    FormTextField::Options o;
    o.label = label;
    o.required = required;
    o.objectName = nome;
    o.initialText = texto.value_or(QString());
    if (required) o.validator = [](const QString &t) -> std::optional<QString> {
        if (branco(t)) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    o.onSaved = std::move(onSaved);
    auto *f = new FormTextField(o);
    if (maxLength > 0) f->edit()->setMaxLength(maxLength);
    return f;
}
}  // namespace

// Returns the message to show, or none when the key is accepted. The blank test comes first, so it
// applies to each type, `outro` included, which has no further rule.
std::optional<QString> PixConfigPage::validarChave(EnumTipoChave tipo, const QString &text) {
    if (branco(text)) return QStringLiteral("Campo obrigatório");
    const QString d = digitos(text);
    switch (tipo) {
    case EnumTipoChave::cpfOuCnpj: {
        // The digit count picks the document: up to 11 digits are checked as a CPF, 12 or more as
        // a CNPJ. The mask does not count, so "000.000.000-00" has 11 digits and goes to the CPF
        // check.
        const bool valido = d.size() < 12 ? !CpfValidator().hasError(text) : !CnpjValidator().hasError(text);
        if (!valido) return QStringLiteral("CPF/CNPJ inválido");
        break;
    }
    case EnumTipoChave::telefone:
        // Nine digits or fewer are refused and ten pass: "(11) 98765" has 7 digits and fails,
        // "(11) 987654321" has 11 and is accepted.
        if (!d.isEmpty() && d.size() <= 9) return QStringLiteral("Telefone inválido");
        break;
    case EnumTipoChave::email:
        if (EmailValidator().hasError(text)) return QStringLiteral("E-mail inválido");
        break;
    case EnumTipoChave::outro:
        break;
    }
    return std::nullopt;
}

PixConfigPage::PixConfigPage(std::shared_ptr<PixConfigController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    setObjectName(QStringLiteral("pix config page"));
    auto *c = controller_.get();
    auto *store = c->pixConfigStore.get();

    auto *switches = new QWidget;
    auto *sl = new QVBoxLayout(switches);
    sl->setContentsMargins(0, 0, 0, 0);
    auto *titulo = new QLabel(QStringLiteral("<b>QR Code Pix</b>"));
    auto *texto = new QLabel(
        QStringLiteral("Quando habilitado, o sistema apresentará o QR Code da chave Pix na finalização da compra."));
    texto->setWordWrap(true);
    caixa_ = new QCheckBox(QStringLiteral("Caixa"));
    caixa_->setObjectName(QStringLiteral("switch caixa"));
    catalogo_ = new QCheckBox(QStringLiteral("Catálogo Online"));
    catalogo_->setObjectName(QStringLiteral("switch catalogo"));
    contaDigital_ = new QLabel(QStringLiteral("Habilitado na Conta Digital."));
    contaDigital_->setObjectName(QStringLiteral("habilitado conta digital"));
    contaDigital_->setStyleSheet(QStringLiteral("color: red; font-size: 11px;"));
    contaDigital_->setVisible(c->pixHabilitadoContaDigital());
    for (QWidget *w : QList<QWidget *>{titulo, texto, caixa_, catalogo_, contaDigital_}) sl->addWidget(w);
    // Writing the store is enough to update the fields: `enabled` is bound to both switch values,
    // and its notifier calls aplicarHabilitado().
    connect(caixa_, &QCheckBox::toggled, this, [c, store](bool v) {
        store->setCaixaHabilitado(v);
        c->alterado = true;
        c->formChanged = true;
    });
    connect(catalogo_, &QCheckBox::toggled, this, [this, c, store](bool v) {
        if (v && c->pixHabilitadoContaDigital()) {
            // The digital account takes PIX in the catalogue already: not both ways.
            {
                // Without the blocker, unchecking here would enter this same handler again with
                // false, and would write the store and mark the form as changed although nothing
                // was accepted.
                QSignalBlocker b(catalogo_);
                catalogo_->setChecked(false);
            }
            // The question waits for the event loop, so it opens after the checkbox has finished
            // its own toggle. With `this` as context, the call is dropped if the page is destroyed
            // first.
            QTimer::singleShot(0, this, [this] { pedirContaDigital(); });
            return;
        }
        store->setCatalogoHabilitado(v);
        c->alterado = true;
        c->formChanged = true;
    });

    auto *banner = new QLabel(
        QStringLiteral("A confirmação de pagamento deve ser feita por ferramenta própria da sua instituição financeira."));
    banner->setWordWrap(true);
    banner->setObjectName(QStringLiteral("banner pix"));

    QList<DropDownButtonWidget::Entry> tipos;
    // Each entry carries the enum's stored code, which onChanged turns back into the enum: picking
    // "E-mail" delivers 2.
    for (EnumTipoChave t : {EnumTipoChave::cpfOuCnpj, EnumTipoChave::telefone, EnumTipoChave::email, EnumTipoChave::outro})
        tipos << DropDownButtonWidget::Entry{enumValor(t), enumDescricao(t)};
    DropDownButtonWidget::Options to;
    to.decoration.label = QStringLiteral("Tipo de chave");
    to.objectName = QStringLiteral("tipo chave");
    to.onChanged = [this, c, store](const QVariant &v) {
        const auto tipo = enumGetByValue<EnumTipoChave>(v.toInt());
        // Choosing the type already in force must not go on, since the next step would erase the
        // key that was typed.
        if (tipo == store->tipoChave.value()) return;
        // A key of one type makes no sense under another, so it is dropped. Key and type both have
        // to be in the store before montarChave(), which reads them to build the new field.
        store->setChavePix(QString());
        store->setTipoChave(tipo);
        c->alterado = true;
        c->formChanged = true;
        montarChave();
    };
    tipo_ = new DropDownButtonWidget(tipos, enumValor(c->tipoChave()), to);

    auto *chaveBox = new QWidget;
    chaveArea_ = new QVBoxLayout(chaveBox);
    chaveArea_->setContentsMargins(0, 0, 0, 0);

    // The limits of 25 and 15 characters are the ones PixConfigRepositoryLocal::validate()
    // enforces on save, so the operator is stopped while typing.
    titular_ = campo(QStringLiteral("Nome do beneficiário"), true, QStringLiteral("titular"), 25, std::nullopt,
                     [store](const QString &t) { store->setTitular(t); });
    cidade_ = campo(QStringLiteral("Cidade do beneficiário"), true, QStringLiteral("cidade"), 15, std::nullopt,
                    [store](const QString &t) { store->setCidade(t); });
    descricao_ = campo(QStringLiteral("Informação adicional"), false, QStringLiteral("descricao"), 0, std::nullopt,
                       [store](const QString &t) { store->setDescricao(t); });
    // Has to come after tipo_, titular_ and cidade_ are created: it ends in aplicarHabilitado(),
    // which uses these three without a null check.
    montarChave();

    ScaffoldForm::Options so;
    so.afterLoad = [this] { preencher(); };
    // The form is marked unchanged and closed only after emEtapas() returns; an exception from it
    // skips both steps, so the page stays open with its changes still flagged. `fechar` is looked
    // up at that moment, so a replacement set after construction is honoured.
    so.onSave = [this] {
        LoadingDialog::emEtapas(this, QStringLiteral("Salvando configuração do pix..."), controller_->gravacaoEmEtapas());
        controller_->formChanged = false;
        fechar(controller_->pixConfigStore);
    };
    // The opener receives the store itself as the page's result.
    fechar = [this](const std::shared_ptr<PixConfigStore> &salvo) { modular::Modular::popPage(this, QVariant::fromValue(salvo)); };
    perguntarContaDigital = [](QWidget *ctx, PixConfigController &c) { return PixHabilitadoContaDigitalDialog::show(ctx, c); };
    scaffold_ = new ScaffoldForm(QStringLiteral("Pix"), c, {switches, banner, tipo_, chaveBox, titular_, cidade_, descricao_},
                                 so, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scaffold_);
    // The returned notifier must be kept in a member: once it is destroyed, the page no longer
    // hears about changes.
    enabledNotifier_ = c->enabled.addNotifier([this] { aplicarHabilitado(); });
    // The notifier reports later changes only, so the present state is applied by hand once.
    aplicarHabilitado();
}

// Reached when the catalogue switch was turned on while the digital account already takes PIX. The
// switch is already back off by then, so a refusal needs no undoing.
void PixConfigPage::pedirContaDigital() {
    auto *c = controller_.get();
    if (!perguntarContaDigital(this, *c)) return;
    // The page can be destroyed before the callback runs, so the callback holds a guarded pointer
    // and gives up when it is null.
    QPointer<PixConfigPage> self(this);
    c->goToConfigContaDigital([self] {
        if (!self) return;
        auto *c = self->controller_.get();
        self->contaDigital_->setVisible(c->pixHabilitadoContaDigital());
        // If the digital account still takes PIX after the visit, the catalogue switch stays off;
        // only when it was turned off there does the operator's first wish go through.
        if (c->pixHabilitadoContaDigital()) return;
        c->pixConfigStore->setCatalogoHabilitado(true);
        c->alterado = true;
        c->formChanged = true;
        // Store and flags were set just above, so the toggled handler is kept out and only the
        // checkbox's look changes.
        QSignalBlocker b(self->catalogo_);
        self->catalogo_->setChecked(true);
    });
}

// Builds the key field anew instead of adapting it, because mask, length limit and validator all
// depend on the key type. It runs at construction, after each change of type and after a load.
void PixConfigPage::montarChave() {
    auto *c = controller_.get();
    auto *store = c->pixConfigStore.get();
    // A store with no type gets CPF/CNPJ written into it, so that what is saved matches what the
    // field and controller_->tipoChave() assume.
    if (!store->tipoChave.value()) store->setTipoChave(EnumTipoChave::cpfOuCnpj);
    if (chave_) {
        modular::Modular::discard(chave_);
    }
    const EnumTipoChave tipo = c->tipoChave();
    FormTextField::Options o;
    o.label = QStringLiteral("Chave pix");
    o.required = true;
    o.objectName = QStringLiteral("chave pix");
    o.initialText = store->chavePix.value().value_or(QString());
    // The type is captured by value, which holds because a new type brings a new field. `enabled`
    // is read at validation time instead: with both switches off, even an empty key passes.
    o.validator = [this, tipo](const QString &t) -> std::optional<QString> {
        if (!controller_->enabled.value()) return std::nullopt;
        return validarChave(tipo, t);
    };
    if (tipo == EnumTipoChave::cpfOuCnpj) o.formatters = {InputMasked::cnpjCpf(o.initialText)};
    if (tipo == EnumTipoChave::telefone) o.formatters = {InputMasked::custom(QStringLiteral("(##) #########"), o.initialText)};
    o.onChanged = [c, store](const QString &t) {
        store->setChavePix(t);
        c->alterado = true;
    };
    chave_ = new FormTextField(o);
    if (tipo == EnumTipoChave::email) chave_->edit()->setMaxLength(60);
    chaveArea_->addWidget(chave_);
    chave_->show();
    // The new field knows nothing of the switches yet, so their state is applied again.
    aplicarHabilitado();
}

// Puts the fields in the state that `enabled` asks for. It may be called repeatedly, and must be
// called whenever the key field is rebuilt.
void PixConfigPage::aplicarHabilitado() {
    const bool on = controller_->enabled.value();
    tipo_->setEnabled(on);
    for (FormTextField *f : {chave_, titular_, cidade_, descricao_}) {
        if (!f) continue;
        f->setEnabledField(on);
    }
    // Limits and required marks hold only while a switch is on.
    titular_->edit()->setMaxLength(on ? 25 : 32767);
    cidade_->edit()->setMaxLength(on ? 15 : 32767);
    // Tests `enabled` each time the form is validated, not when installed, so the answer follows
    // the switches.
    auto obrigatorio = [this](const QString &t) -> std::optional<QString> {
        if (controller_->enabled.value() && branco(t)) return QStringLiteral("Campo obrigatório");
        return std::nullopt;
    };
    titular_->setValidator(obrigatorio);
    cidade_->setValidator(obrigatorio);
}

void PixConfigPage::preencher() {
    auto *store = controller_->pixConfigStore.get();
    {
        // Filling in loaded values is not an edit: with signals on, the catalogue handler could
        // even open the digital-account question during a load.
        QSignalBlocker a(caixa_), b(catalogo_);
        caixa_->setChecked(store->caixaHabilitado.value());
        catalogo_->setChecked(store->catalogoHabilitado.value());
    }
    tipo_->setValue(enumValor(controller_->tipoChave()));
    // Rebuilt after the load because the loaded type may need another mask and the key comes from
    // the store.
    montarChave();
    titular_->setText(store->titular.value().value_or(QString()));
    cidade_->setText(store->cidade.value().value_or(QString()));
    descricao_->setText(store->descricao.value().value_or(QString()));
    contaDigital_->setVisible(controller_->pixHabilitadoContaDigital());
    // Cleared last, so that nothing done while filling the widgets leaves the form marked as
    // changed.
    controller_->alterado = false;
    controller_->formChanged = false;
}

/*
 * Edits one CPF/CNPJ in a modal dialog and hands it to the settings controller. The constructor
 * builds a single field from the given store, or from a new one, and confirmar runs the whole
 * acceptance path: field validation, writing the text into the store, the duplicate check, then
 * alterar or adicionar on the controller. An exception from the last two steps goes to mostrarErro
 * and leaves the dialog open, so the text can be corrected.
 */
#include "app/modules/administrativo/autorizacao_obter_xml/widgets/autorizacao_obter_xml_dialog.h"

#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"
#include "app/shared/components/dialogs/dialog_action.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/input_masked.h"
#include "app/shared/utils/validators.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Strips the mask so that the length tells the two documents apart: "000.000.000-00" leaves 11
// digits, "00.000.000/0000-00" leaves 14.
QString digitos(const QString &t) {
    QString d;
    for (const QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

FormTextField *novoCampo(const AutorizacaoObterXmlStore &store) {
    FormTextField::Options o;
    o.label = QStringLiteral("CPF/CNPJ");
    o.required = true;
    o.objectName = QStringLiteral("cpf cnpj");
    o.initialText = store.cpfCnpj.value().value_or(QString());
    o.formatters = {InputMasked::cnpjCpf(o.initialText)};
    o.validator = InputValidator({std::make_shared<CnpjCpfValidator>()}, true).callback();
    auto *campo = new FormTextField(o);
    campo->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    return campo;
}
}  // namespace

DefaultDialogOptions AutorizacaoObterXmlDialog::opcoes() {
    DefaultDialogOptions o;
    o.title = QStringLiteral("CPF/CNPJ autorizado");
    o.width = 420;
    o.objectName = QStringLiteral("dialog cpf cnpj autorizado");
    o.actions = QList<DialogAction>{
        DialogAction::text(QStringLiteral("CONFIRMAR"), [this] { confirmar(); }, QStringLiteral("btn confirmar"))};
    return o;
}

// The base class is initialised first, so novoCampo reads store before the initialiser of store_
// moves it away. With a null store, two new ones are made: one only supplies the empty initial
// text, the other becomes store_.
AutorizacaoObterXmlDialog::AutorizacaoObterXmlDialog(NfeConfigController &controller,
                                                     std::shared_ptr<AutorizacaoObterXmlStore> store, QWidget *parent)
    : DefaultDialog(novoCampo(store ? *store : *AutorizacaoObterXmlStoreFactory::novo()), opcoes(), parent),
      controller_(controller),
      store_(store ? std::move(store) : AutorizacaoObterXmlStoreFactory::novo()) {
    mostrarErro = [](QWidget *ctx, const QString &m) { ErrorDialog::show(ctx, m); };
    // The field went straight to the base class, so it is fetched back here; the cast relies on
    // the content being that FormTextField.
    campo_ = qobject_cast<FormTextField *>(content());
    // Errors wait for the first failed confirmation, where confirmar turns this on.
    form::setValidateAlways(campo_, false);

    limpar_ = new QToolButton;
    limpar_->setObjectName(QStringLiteral("limpar"));
    app_icons::setButtonIcon(limpar_, AppIcon::close);
    limpar_->setToolTip(QStringLiteral("Limpar"));
    limpar_->setAutoRaise(true);
    limpar_->setCursor(Qt::PointingHandCursor);
    campo_->addTrailing(limpar_);
    const auto mostrarLimpar = [this] { limpar_->setVisible(!campo_->edit()->text().isEmpty()); };
    connect(campo_->edit(), &QLineEdit::textChanged, this, mostrarLimpar);
    connect(limpar_, &QToolButton::clicked, this, [this] {
        campo_->setText(QString());
        campo_->edit()->setFocus();
    });
    // textChanged does not fire for text set before the connection, so the first visibility is
    // worked out by hand.
    mostrarLimpar();
    connect(campo_->edit(), &QLineEdit::returnPressed, this, [this] { confirmar(); });
    setInitialFocus(campo_->edit());
}

void AutorizacaoObterXmlDialog::show(QWidget *ctx, NfeConfigController &controller,
                                     std::shared_ptr<AutorizacaoObterXmlStore> store) {
    AutorizacaoObterXmlDialog d(controller, std::move(store), DefaultDialog::hostFor(ctx));
    d.execAnswer();
}

void AutorizacaoObterXmlDialog::verificarDuplicado(const NfeConfigController &controller,
                                                   const AutorizacaoObterXmlStore &store) {
    const QString texto = store.cpfCnpj.value().value_or(QString());
    for (const auto &a : controller.instituicoesAutorizadas.value()) {
        // Skipping the entry's own id lets an unchanged edit be confirmed; skipping deleted
        // entries lets a removed number be added again.
        if (a->base.id == store.base.id || a->base.isDeleted()) continue;
        if (a->cpfCnpj.value().value_or(QString()) != texto) continue;
        throw AppException(digitos(texto).size() == 11 ? QStringLiteral("Já foi adicionado esse CPF.")
                                                       : QStringLiteral("Já foi adicionado esse CNPJ."));
    }
}

bool AutorizacaoObterXmlDialog::confirmar() {
    if (!form::validate(campo_)) {
        form::setValidateAlways(campo_, true);
        return false;
    }
    // Must come before the duplicate check, which reads the store. After a refusal the store keeps
    // this text until the next confirmation overwrites it.
    store_->setCpfCnpj(campo_->text());
    try {
        verificarDuplicado(controller_, *store_);
        // Presence in the list decides: an id already there is a change, any other an addition.
        bool existe = false;
        for (const auto &a : controller_.instituicoesAutorizadas.value())
            if (a->base.id == store_->base.id) existe = true;
        if (existe) controller_.alterarCpfCnpjAutorizadoObterXml(store_);
        else controller_.adicionarCpfCnpjAutorizadoObterXml(store_);
    } catch (const std::exception &e) {
        mostrarErro(this, QString::fromUtf8(e.what()));
        return false;
    }
    closeWith(true);
    return true;
}

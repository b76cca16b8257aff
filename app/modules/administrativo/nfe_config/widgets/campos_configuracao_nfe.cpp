/*
 * Builds the form for the fiscal settings and moves values between its fields and the controller's
 * store. Filling runs from store to fields under the preenchendo_ flag, which keeps the change
 * handlers from treating filled values as typed ones. In the other direction Id CSC and CSC reach
 * the store as they are typed, while the series, numbers, check boxes and free texts reach it when
 * the form is saved. Turning NFC-e on changes the store first, and a reaction to that value then
 * enables the fields. The same switch, and opening the form with NFC-e already on, starts the
 * search for a newer digital certificate.
 */
#include "app/modules/administrativo/nfe_config/widgets/campos_configuracao_nfe.h"

#include "app/app_controller.h"
#include "app/modules/administrativo/nfe_config/widgets/autorizacao_obter_xml_expanded.h"
#include "app/modules/administrativo/nfe_config/widgets/instituicao_financeira_pos_expanded.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/dialogs/loading_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/utils/certificado_digital_utils.h"
#include "app/shared/utils/logger.h"
#include "app/shared/utils/validators.h"
#include "libs/ostrel/src/certificate.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// Shown when the store has no certificate, and also when it has one without a subject.
const QString kSemCertificado = QStringLiteral("Nenhum certificado selecionado");

// Puts two fields side by side with stretch 8 to 10: of 180 pixels to share, the left gets about
// 80 and the right 100, as far as their minimum sizes allow. The layout makes both children of the
// returned widget, which the caller must place in a layout of its own.
QWidget *linha(QWidget *esquerda, QWidget *direita) {
    auto *w = new QWidget;
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(esquerda, 8);
    h->addWidget(direita, 10);
    return w;
}
}  // namespace

// Listens to clicked and not to toggled, because setChecked from code does not emit clicked.
// Filling the box from the store therefore does not count as a change made by the user.
CampoMarcacao::CampoMarcacao(const QString &titulo, std::function<void(bool)> onSaved, QWidget *parent)
    : FormFieldWidget(parent), onSaved_(std::move(onSaved)) {
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    box_ = new QCheckBox(titulo, this);
    row->addWidget(box_);
    connect(box_, &QCheckBox::clicked, this, [this] { didChange(); });
}

CamposConfiguracaoNfe::CamposConfiguracaoNfe(std::shared_ptr<NfeConfigController> controller, QWidget *parent)
    : QWidget(parent), controller_(std::move(controller)) {
    NfeConfigStore &s = *controller_->nfeConfigStore;
    // A missing value becomes false before any field is built, so the switch starts as off. This
    // happens before the reaction below is registered.
    if (!s.isNfcHabilitada.value()) s.isNfcHabilitada = std::optional<bool>(false);
    // Reads the store on each call instead of keeping the value, so the validators follow the
    // switch after the form is built.
    auto nfcOn = [this] { return controller_->nfeConfigStore->isNfcHabilitada.value() == true; };
    // While NFC-e is off there is no error whatever the text, so a form with an empty CSC can
    // still be saved; once it is on, the same empty field is checked as required.
    auto obrigatorio = [nfcOn](const QString &v) -> std::optional<QString> {
        if (!nfcOn()) return std::nullopt;
        return InputValidator::required(v);
    };

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);

    switch_ = new QCheckBox(QStringLiteral("Habilitar NFC-e"));
    switch_->setObjectName(QStringLiteral("switch nfce"));
    // Only a click by the user gets here. The setChecked calls in atualizarValores and
    // atualizarHabilitados do not emit clicked, so they cannot toggle NFC-e a second time.
    connect(switch_, &QCheckBox::clicked, this, [this] { alternarNfce(); });
    col->addWidget(switch_);

    BuscaWidget::Params bp;
    bp.label = QStringLiteral("Certificado digital (arquivo .pfx)");
    bp.required = true;
    bp.validator = obrigatorio;
    bp.onTap = [this] { escolherCertificado(); };
    bp.clearVisible = false;
    certificado_ = new BuscaWidget(bp);
    certificado_->setObjectName(QStringLiteral("certificado"));
    col->addWidget(certificado_);

    FormTextField::Options io;
    io.label = QStringLiteral("Id CSC");
    io.required = true;
    io.validator = obrigatorio;
    io.formatters = {std::make_shared<DigitsOnlyFormatter>()};
    io.objectName = QStringLiteral("id csc");
    // Typed text goes to the store at once: "12" is stored as 12 and an emptied field as no value.
    // Text set while filling is skipped, since it came from the store.
    io.onChanged = [this](const QString &t) {
        if (preenchendo_) return;
        controller_->nfeConfigStore->setIdCsc(t.isEmpty() ? std::nullopt : std::optional<int>(t.toInt()));
    };
    // Works without the preenchendo_ check because it runs on save. It also stores the "1" that
    // setCertificateCallback displays for a missing id, which until then exists only on the
    // screen.
    io.onSaved = [this](const QString &t) {
        controller_->nfeConfigStore->setIdCsc(t.isEmpty() ? std::nullopt : std::optional<int>(t.toInt()));
    };
    idCsc_ = new FormTextField(io);
    FormTextField::Options co;
    co.label = QStringLiteral("CSC");
    co.required = true;
    co.validator = obrigatorio;
    co.objectName = QStringLiteral("csc");
    // CSC has no save handler, so this is the one place where the form hands it to the store.
    co.onChanged = [this](const QString &t) {
        if (!preenchendo_) controller_->nfeConfigStore->setCsc(t);
    };
    csc_ = new FormTextField(co);
    col->addWidget(linha(idCsc_, csc_));

    using Setter = std::optional<int> (NfeConfigStore::*)(std::optional<int>);
    // Builds the four numeric fields, which differ in label, limit, object name and the store
    // method that receives the value. The helper captures by reference and must stay inside the
    // constructor, but the save handler copies this and setter, so it remains valid afterwards.
    auto numerico = [&](const QString &label, double maximo, const QString &nome, Setter setter) {
        NumericUpDownFormFieldWidget::Options o;
        o.onSaved = [this, setter](double v) { (controller_->nfeConfigStore.get()->*setter)(static_cast<int>(v)); };
        o.label = label;
        o.required = true;
        o.maximum = maximo;
        o.initialValue = 0;
        o.validator = obrigatorio;
        auto *w = new NumericUpDownFormFieldWidget(o);
        w->setObjectName(nome);
        return w;
    };
    tituloNfce_ = new QLabel(QStringLiteral("Série/Número NFC-e (Utilize uma configuração única para cada dispositivo)"));
    tituloNfce_->setWordWrap(true);
    col->addWidget(tituloNfce_);
    // A series stops at 999, while the last number next to it has no upper limit.
    serieNfce_ = numerico(QStringLiteral("Série NFC-e"), 999, QStringLiteral("serie nfce"), &NfeConfigStore::setSerieNfce);
    ultimoNfce_ = numerico(QStringLiteral("Último número NFC-e"), std::numeric_limits<double>::infinity(),
                           QStringLiteral("ultimo numero nfce"), &NfeConfigStore::setUltimoNumeroNfce);
    col->addWidget(linha(serieNfce_, ultimoNfce_));
    tituloNfe_ = new QLabel(QStringLiteral("Série/Número NF-e (Utilize uma configuração única para cada dispositivo)"));
    tituloNfe_->setWordWrap(true);
    col->addWidget(tituloNfe_);
    serieNfe_ = numerico(QStringLiteral("Série NF-e"), 999, QStringLiteral("serie nfe"), &NfeConfigStore::setSerieNfe);
    ultimoNfe_ = numerico(QStringLiteral("Último número NF-e"), std::numeric_limits<double>::infinity(),
                          QStringLiteral("ultimo numero nfe"), &NfeConfigStore::setUltimoNumeroNfe);
    col->addWidget(linha(serieNfe_, ultimoNfe_));

    QList<DropDownButtonWidget::Entry> regimes;
    for (const auto &e : EnumInfo<EnumTipoCrtNotaFiscal>::entradas)
        regimes << DropDownButtonWidget::Entry{QVariant(e.valor), QString::fromUtf8(e.descricao)};
    // The first choice comes from the settings held by the application, not from the store, and
    // falls back to value 1 when none are held. atualizarValores does not touch this field.
    const auto &held = controller_->app().nfeConfigDto();
    const int valorRegime = held ? enumValor(held->codigoRegimeTributario) : 1;
    DropDownButtonWidget::Options ro;
    ro.decoration.label = QStringLiteral("* Regime Tributário");
    ro.objectName = QStringLiteral("regime");
    ro.onChanged = [this](const QVariant &v) { controller_->nfeConfigStore->setCodigoRegimeTributario(tipoCrtGetByValue(v.toInt())); };
    // Saving with no valid choice stores simplesNacional, so the regime is not left without a
    // value.
    ro.onSaved = [this](const QVariant &v) {
        controller_->nfeConfigStore->setCodigoRegimeTributario(v.isValid() ? tipoCrtGetByValue(v.toInt())
                                                                           : EnumTipoCrtNotaFiscal::simplesNacional);
    };
    regime_ = new DropDownButtonWidget(regimes, QVariant(valorRegime), ro);
    col->addWidget(regime_);

    auto *div = new QFrame;
    div->setFrameShape(QFrame::HLine);
    col->addWidget(div);

    // On save the application mode needs both the box and NFC-e, while the stored environment
    // follows the box alone. With the box marked and NFC-e off, the application leaves
    // homologation mode but the store still receives homologacao.
    homologacao_ = new CampoMarcacao(QStringLiteral("Ambiente de homologação"),
                                         [this, nfcOn](bool marcado) {
                                             controller_->app().setModoHomologacao(nfcOn() && marcado);
                                             controller_->nfeConfigStore->setAmbiente(
                                                 marcado ? EnumAmbiente::homologacao : EnumAmbiente::producao);
                                         });
    homologacao_->setObjectName(QStringLiteral("homologacao"));
    col->addWidget(homologacao_);
    naoFiscal_ = new CampoMarcacao(QStringLiteral("Imprimir comprovante não fiscal após a DANFE"), [this](bool v) {
        controller_->nfeConfigStore->setImprimirComprovanteNaoFiscal(v);
    });
    naoFiscal_->setObjectName(QStringLiteral("comprovante nao fiscal"));
    col->addWidget(naoFiscal_);

    FormTextField::Options mo;
    mo.label = QStringLiteral("Motivo de cancelamento");
    mo.required = false;
    mo.validator = obrigatorio;
    mo.objectName = QStringLiteral("motivo cancelamento");
    mo.onSaved = [this](const QString &t) { controller_->nfeConfigStore->setMotivoCancelamentoNfce(t); };
    motivo_ = new FormTextField(mo);
    col->addWidget(motivo_);
    FormTextField::Options ao;
    ao.label = QStringLiteral("Informações adicionais");
    ao.objectName = QStringLiteral("informacoes adicionais");
    // An emptied text is stored as no value, not as an empty string.
    ao.onSaved = [this](const QString &t) {
        controller_->nfeConfigStore->setInformacoesAdicionais(t.isEmpty() ? std::nullopt : std::optional<QString>(t));
    };
    informacoes_ = new FormTextField(ao);
    col->addWidget(informacoes_);
    // This panel and the POS one below get the same controller and follow the NFC-e switch by
    // themselves, which is why atualizarHabilitados leaves them out.
    autorizadas_ = new AutorizacaoObterXmlExpanded(controller_);
    col->addWidget(autorizadas_);
    pos_ = new InstituicaoFinanceiraPOSExpanded(controller_);
    col->addWidget(pos_);
    col->addStretch(1);

    // Series: suggest the last number already issued in the new series.
    NumericUpDownFormFieldWidget *series[] = {serieNfce_, serieNfe_};
    // textChanged also fires when code sets the text, so the flag is tested here; otherwise
    // filling the form would start a search for the last number of each series.
    for (auto *w : series) {
        const bool nfce = w == serieNfce_;
        connect(w->edit(), &QLineEdit::textChanged, this, [this, w, nfce] {
            if (!preenchendo_) sugerirUltimoNumero(nfce, static_cast<int>(w->value()));
        });
    }

    atualizarValores();
    // Assigning replaces the callback set before, so a controller refreshes just the form that was
    // built last on it.
    controller_->onConfigCarregada = [this](NfeConfigStore &st) {
        setCertificateCallback(&st);
        atualizarValores();
    };
    // Registered after all the fields exist, because the handler touches nearly every one of them.
    // The direct call that follows sets the initial state without waiting for a change.
    reacoes_ << observable::react(s.isNfcHabilitada, [this] { atualizarHabilitados(); });
    atualizarHabilitados();
    // May open a loading dialog and a question while the constructor is still running, so it must
    // stay last, when the form is complete.
    if (nfcOn()) verificarNovoCertificadoDigital();
}

// Copies the store into the fields. Missing numbers show as 0, missing flags as unmarked and
// missing texts as empty, without writing these substitutes back to the store.
void CamposConfiguracaoNfe::atualizarValores() {
    preenchendo_ = true;
    const NfeConfigStore &s = *controller_->nfeConfigStore;
    // Runs inside the guarded section and must leave the flag set for the lines after it.
    setCertificateCallback();
    serieNfce_->setValue(s.serieNfce.value().value_or(0));
    ultimoNfce_->setValue(s.ultimoNumeroNfce.value().value_or(0));
    serieNfe_->setValue(s.serieNfe.value().value_or(0));
    ultimoNfe_->setValue(s.ultimoNumeroNfe.value().value_or(0));
    homologacao_->box()->setChecked(s.isAmbienteHomologacao.value());
    naoFiscal_->box()->setChecked(s.imprimirComprovanteNaoFiscal.value().value_or(false));
    motivo_->setText(s.motivoCancelamentoNfce.value().value_or(QString()));
    informacoes_->setText(s.informacoesAdicionais.value_or(QString()));
    switch_->setChecked(s.isNfcHabilitada.value() == true);
    preenchendo_ = false;
}

void CamposConfiguracaoNfe::setCertificateCallback(NfeConfigStore *store) {
    NfeConfigStore &s = store ? *store : *controller_->nfeConfigStore;
    // The earlier flag is kept and put back instead of being cleared. Called from atualizarValores
    // it stays true, so the series set afterwards do not start a search; called alone it returns
    // to false.
    const bool antes = preenchendo_;
    preenchendo_ = true;
    const auto cert = s.certificadoDigital.value();
    certificado_->setText(cert && cert->sujeito.value() ? *cert->sujeito.value() : kSemCertificado);
    // Displays 1 when there is no id. The guard keeps it out of the store until the form is saved.
    idCsc_->setText(s.idCsc.value() ? QString::number(*s.idCsc.value()) : QStringLiteral("1"));
    csc_->setText(s.csc.value().value_or(QString()));
    preenchendo_ = antes;
}

// Runs on each change of the NFC-e value. It disables fields without clearing them, so their
// contents are still there when NFC-e is turned on again.
void CamposConfiguracaoNfe::atualizarHabilitados() {
    const bool on = controller_->nfeConfigStore->isNfcHabilitada.value() == true;
    switch_->setChecked(on);
    certificado_->setEnabledPicker(on);
    for (FormTextField *f : {idCsc_, csc_, motivo_, informacoes_}) f->setEnabledField(on);
    // The casts give the list a single element type; a braced list of different pointer types
    // would not compile in this loop.
    for (QWidget *w : {static_cast<QWidget *>(serieNfce_), static_cast<QWidget *>(ultimoNfce_),
                       static_cast<QWidget *>(serieNfe_), static_cast<QWidget *>(ultimoNfe_),
                       static_cast<QWidget *>(regime_), static_cast<QWidget *>(homologacao_),
                       static_cast<QWidget *>(naoFiscal_), static_cast<QWidget *>(tituloNfce_),
                       static_cast<QWidget *>(tituloNfe_)})
        w->setEnabled(on);
}

void CamposConfiguracaoNfe::alternarNfce() {
    // The box state is not passed on: the controller changes the value, and the result is read
    // back from the store below. Turning NFC-e off ends there, with the settings marked as
    // changed.
    controller_->setNfceHabilitada();
    controller_->marcarAlterado();
    NfeConfigStore &s = *controller_->nfeConfigStore;
    if (s.isNfcHabilitada.value() != true) return;
    // Settings without a creation date take the latest certificate directly, with no question. A
    // failure is only logged, so NFC-e stays on even if the service cannot be reached.
    if (!s.base.dataHoraCriado) {
        try {
            if (const auto busca = controller_->buscaCertificado()) {
                // The account service is asked off the screen's thread.
                const auto c = LoadingDialog::inProgress<std::optional<CertificadoDigitalApiContract>>(
                    this, QStringLiteral("Buscando certificado digital..."),
                    [b = *busca](LoadingDialogController &) { return b.ultimo(); });
                if (c) controller_->aplicarCertificadoDigital(*c);
            }
            if (s.uuidCertificadoDigital) setCertificateCallback();
        } catch (const std::exception &e) {
            Logger::saveLogFile(e, std::nullopt);
        }
    }
    verificarNovoCertificadoDigital();
}

// Asks first only for the identifier of the latest certificate, and loads the certificate itself
// once the user agrees to replace the current one. Without a search object it ends silently.
void CamposConfiguracaoNfe::verificarNovoCertificadoDigital() {
    if (controller_->nfeConfigStore->isNfcHabilitada.value() != true) return;
    const auto busca = controller_->buscaCertificado();
    if (!busca) return;
    bool novo = false;
    try {
        novo = controller_->certificadoNovo(LoadingDialog::inProgress<std::optional<QString>>(
            this, QStringLiteral("Buscando certificado digital..."),
            [b = *busca](LoadingDialogController &) { return b.uuidUltimo(); }));
    } catch (const std::exception &e) {
        // The user did not ask for this check, so its failure goes to the log and not to the
        // screen. A failure after the user confirms is shown in a dialog.
        Logger::saveLogFile(e, std::nullopt);
        return;
    }
    if (!novo) return;
    if (!ConfirmDialog::confirm(this, QStringLiteral("Certificado Digital"),
                                QStringLiteral("Novo certificado digital disponível.\nDeseja atualizá-lo?"),
                                QStringLiteral("ATUALIZAR"), QStringLiteral("CANCELAR")))
        return;
    try {
        const auto c = LoadingDialog::inProgress<std::optional<CertificadoDigitalApiContract>>(
            this, QStringLiteral("Carregando certificado..."),
            [b = *busca](LoadingDialogController &) { return b.ultimo(); });
        // The service may have no certificate to give; the current one then stays and no success
        // message appears.
        if (!c) return;
        controller_->aplicarCertificadoDigital(*c);
        SuccessDialog::ok(this, QStringLiteral("Certificado digital atualizado."));
        setCertificateCallback();
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
    }
}

void CamposConfiguracaoNfe::escolherCertificado() {
    std::optional<ostrel::Certificate> cert;
    try {
        // Selecting the certificate uses this widget as parent, so it has to run on the interface
        // thread, unlike the service searches above.
        cert = LoadingDialog::inProgressOnUi<std::optional<ostrel::Certificate>>(
            this, QStringLiteral("Carregando arquivo de certificado..."), [this](LoadingDialogController &loader) {
                return CertificadoDigitalUtils::selecionarCertificadoDigital(
                    this, controller_->dadosEmpresaService().get(), &loader);
            });
    } catch (const std::exception &e) {
        ErrorDialog::show(this, exceptionText(e));
        return;
    }
    // With no certificate returned nothing changes, and the settings are not marked as changed.
    if (!cert) return;
    controller_->setCertificado(*cert);
    controller_->marcarAlterado();
    // Updates this field alone, leaving Id CSC and CSC as they are on the screen.
    certificado_->setText(cert->subject().value_or(QString()));
}

// Proposes the last number for the series now in the field. The proposal only fills the field; the
// store receives it on save.
void CamposConfiguracaoNfe::sugerirUltimoNumero(bool nfce, int novaSerie) {
    NfeConfigStore &s = *controller_->nfeConfigStore;
    // The store still has the series from the last load or save, since the series field writes
    // only on save. Going back to that series is thus recognised as no change.
    const int serieAtual = (nfce ? s.serieNfce.value() : s.serieNfe.value()).value_or(0);
    const int ultimoAtual = (nfce ? s.ultimoNumeroNfce.value() : s.ultimoNumeroNfe.value()).value_or(0);
    int maior = 0;
    try {
        maior = nfce ? controller_->getUltimoNumeroNfce(novaSerie) : controller_->getUltimoNumeroNfe(novaSerie);
    } catch (const std::exception &e) {
        Logger::saveLogFile(e, std::nullopt);
    }
    // With series 1 and number 50 in the store, a highest issued number of 42 keeps 50 and one of
    // 60 gives 60. For series 2 with 7 issued the proposal is 7, though it is lower. After a
    // failed search maior is 0, so the stored series keeps its number and another one starts from
    // 0.
    const int sugestao = novaSerie == serieAtual ? std::max(maior, ultimoAtual) : maior;
    (nfce ? ultimoNfce_ : ultimoNfe_)->setValue(sugestao);
}

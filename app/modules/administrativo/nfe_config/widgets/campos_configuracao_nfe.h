#pragma once

#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"
#include "platform/observable/observable.h"

#include <QWidget>

#include "app/shared/components/form/form_field.h"

#include <QCheckBox>

class AutorizacaoObterXmlExpanded;
class BuscaWidget;
class InstituicaoFinanceiraPOSExpanded;

// A checkbox of the form whose value the owner may set after building it;
// the form's save hands over the box's state.
class CampoMarcacao : public FormFieldWidget {
    Q_OBJECT
public:
    CampoMarcacao(const QString &titulo, std::function<void(bool)> onSaved, QWidget *parent = nullptr);
    QCheckBox *box() const { return box_; }
    std::optional<bool> value() const { return box_->isChecked(); }
    bool validate() override { return true; }
    void save() override {
        if (onSaved_) onSaved_(box_->isChecked());
    }

private:
    QCheckBox *box_;
    std::function<void(bool)> onSaved_;
};

class DropDownButtonWidget;
class FormTextField;
class NumericUpDownFormFieldWidget;
class QCheckBox;
class QLabel;

// The fiscal settings fields shared by the settings page and the first-steps
// page. Every field but the NFC-e switch is enabled only while NFC-e is on.
class CamposConfiguracaoNfe : public QWidget {
    Q_OBJECT
public:
    CamposConfiguracaoNfe(std::shared_ptr<NfeConfigController> controller, QWidget *parent = nullptr);

    // The texts of the certificate, Id CSC and CSC from the store.
    void setCertificateCallback(NfeConfigStore *store = nullptr);
    // Tap on the certificate field.
    void escolherCertificado();
    // The switch.
    void alternarNfce();

    QCheckBox *switchNfce() const { return switch_; }
    BuscaWidget *certificado() const { return certificado_; }
    FormTextField *idCsc() const { return idCsc_; }
    FormTextField *csc() const { return csc_; }
    NumericUpDownFormFieldWidget *serieNfce() const { return serieNfce_; }
    NumericUpDownFormFieldWidget *ultimoNumeroNfce() const { return ultimoNfce_; }
    NumericUpDownFormFieldWidget *serieNfe() const { return serieNfe_; }
    NumericUpDownFormFieldWidget *ultimoNumeroNfe() const { return ultimoNfe_; }
    DropDownButtonWidget *regime() const { return regime_; }
    CampoMarcacao *homologacao() const { return homologacao_; }
    CampoMarcacao *comprovanteNaoFiscal() const { return naoFiscal_; }
    FormTextField *motivoCancelamento() const { return motivo_; }
    FormTextField *informacoesAdicionais() const { return informacoes_; }
    AutorizacaoObterXmlExpanded *autorizadas() const { return autorizadas_; }
    InstituicaoFinanceiraPOSExpanded *pos() const { return pos_; }

private:
    void atualizarHabilitados();
    void sugerirUltimoNumero(bool nfce, int novaSerie);
    void verificarNovoCertificadoDigital();
    void atualizarValores();

    std::shared_ptr<NfeConfigController> controller_;
    QCheckBox *switch_ = nullptr;
    BuscaWidget *certificado_ = nullptr;
    FormTextField *idCsc_ = nullptr;
    FormTextField *csc_ = nullptr;
    QLabel *tituloNfce_ = nullptr;
    QLabel *tituloNfe_ = nullptr;
    NumericUpDownFormFieldWidget *serieNfce_ = nullptr;
    NumericUpDownFormFieldWidget *ultimoNfce_ = nullptr;
    NumericUpDownFormFieldWidget *serieNfe_ = nullptr;
    NumericUpDownFormFieldWidget *ultimoNfe_ = nullptr;
    DropDownButtonWidget *regime_ = nullptr;
    CampoMarcacao *homologacao_ = nullptr;
    CampoMarcacao *naoFiscal_ = nullptr;
    FormTextField *motivo_ = nullptr;
    FormTextField *informacoes_ = nullptr;
    AutorizacaoObterXmlExpanded *autorizadas_ = nullptr;
    InstituicaoFinanceiraPOSExpanded *pos_ = nullptr;
    bool preenchendo_ = false;
    observable::Reactions reacoes_;
};

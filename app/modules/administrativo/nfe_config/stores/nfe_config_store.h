/*
 * Keeps the fiscal settings as observable properties while they are edited, apart from the record
 * that gets stored. Widgets write through the setters and react to the properties; fromDto and
 * toDto are the way in and out. Most settings are optional, so "not filled in" stays distinct from
 * zero or false. The object cannot be copied and is handed around by shared pointer, which keeps
 * each observer on the same instance.
 */
#pragma once

#include "app/modules/administrativo/nfe_config/dtos/nfe_config_dto.h"
#include "app/modules/administrativo/nfe_config/stores/certificado_digital_store.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// The fiscal settings being edited. Validates nothing: the rules apply when
// the record is written.
class NfeConfigStore {
public:
    // The settings a caller may give at construction. The others start from their member
    // initialisers, the constructor's defaults or empty.
    struct Args {
        std::optional<EnumAmbiente> ambiente{};
        std::optional<QString> csc{};
        std::optional<int> idCsc{};
        std::optional<int> serieNfce{};
        std::optional<int> serieNfe{};
        std::optional<int> ultimoNumeroNfce{};
        std::optional<int> ultimoNumeroNfe{};
    };
    // Delegates with empty arguments, so the default texts, the nested certificate store and the
    // derived property are set up on this path too.
    NfeConfigStore() : NfeConfigStore(Args{}) {}
    explicit NfeConfigStore(const Args &args);
    NfeConfigStore(const NfeConfigStore &) = delete;
    NfeConfigStore &operator=(const NfeConfigStore &) = delete;

    static constexpr const char *kMotivoCancelamentoPadrao = "Operação cancelada pelo cliente";
    static constexpr const char *kJustificativaContingenciaPadrao = "Problemas técnicos ao transmitir NFC-e";

    BaseStoreFields base;
    // The constructor fills it. Observing this property tells of a different certificate store,
    // not of changes inside it: for those, observe the properties of the nested store.
    QProperty<std::shared_ptr<CertificadoDigitalStore>> certificadoDigital;
    QProperty<std::optional<int>> idCsc;
    QProperty<std::optional<QString>> csc;
    QProperty<std::optional<QString>> motivoCancelamentoNfce;
    QProperty<std::optional<EnumTipoEmissaoNfce>> tipoEmissaoNfce;
    QProperty<std::optional<QString>> justificativaContingenciaNfce;
    QProperty<std::optional<int>> serieNfce;
    QProperty<std::optional<int>> serieNfe;
    QProperty<std::optional<int>> ultimoNumeroNfce;
    QProperty<std::optional<int>> ultimoNumeroNfe;
    QProperty<std::optional<QDateTime>> dataHoraEntradaEmContingencia;
    QProperty<std::optional<EnumAmbiente>> ambiente;
    QProperty<std::optional<bool>> isNfcHabilitada;
    // Not optional, unlike the three obligatory-field flags after it: it is either on or off, and
    // starts off.
    QProperty<bool> informacoesPosHabilitado{false};
    QProperty<std::optional<bool>> obrigatorioInformarInstituicaoFinanceira;
    QProperty<std::optional<bool>> obrigatorioInformarBandeiraCartao;
    QProperty<std::optional<bool>> obrigatorioInformarNumeroAutorizacao;
    // A plain member, as informacoesAdicionais is: it travels through fromDto and toDto, but a
    // change to it notifies no one.
    std::optional<QString> uuidCertificadoDigital;
    QProperty<std::optional<bool>> imprimirComprovanteNaoFiscal;
    std::optional<QString> informacoesAdicionais;
    QProperty<EnumTipoCrtNotaFiscal> codigoRegimeTributario{EnumTipoCrtNotaFiscal::simplesNacional};

    // Derived from ambiente by the constructor. Change ambiente to change it; a direct assignment
    // would set it apart from its source.
    QProperty<bool> isAmbienteHomologacao;

    // Shared body of most setters: stores the value and hands the same value back, so the caller
    // can show what was taken. For instance, setSerieNfce(3) leaves serieNfce at 3 and returns 3.
    template <class T>
    static T definir(QProperty<T> &p, T v) {
        p = v;
        return v;
    }
    std::optional<EnumAmbiente> setAmbiente(std::optional<EnumAmbiente> v) { return definir(ambiente, v); }
    EnumTipoCrtNotaFiscal setCodigoRegimeTributario(EnumTipoCrtNotaFiscal v) { return definir(codigoRegimeTributario, v); }
    std::optional<QString> setCsc(std::optional<QString> v) { return definir(csc, v); }
    std::optional<int> setIdCsc(std::optional<int> v) { return definir(idCsc, v); }
    std::optional<int> setSerieNfce(std::optional<int> v) { return definir(serieNfce, v); }
    std::optional<int> setSerieNfe(std::optional<int> v) { return definir(serieNfe, v); }
    std::optional<int> setUltimoNumeroNfce(std::optional<int> v) { return definir(ultimoNumeroNfce, v); }
    std::optional<int> setUltimoNumeroNfe(std::optional<int> v) { return definir(ultimoNumeroNfe, v); }
    bool setInformacoesPosHabilitado(bool v) { return definir(informacoesPosHabilitado, v); }
    std::optional<bool> setObrigatorioInformarInstituicaoFinanceira(std::optional<bool> v) {
        return definir(obrigatorioInformarInstituicaoFinanceira, v);
    }
    std::optional<bool> setObrigatorioInformarBandeiraCartao(std::optional<bool> v) {
        return definir(obrigatorioInformarBandeiraCartao, v);
    }
    std::optional<bool> setObrigatorioInformarNumeroAutorizacao(std::optional<bool> v) {
        return definir(obrigatorioInformarNumeroAutorizacao, v);
    }
    std::optional<QString> setMotivoCancelamentoNfce(std::optional<QString> v) { return definir(motivoCancelamentoNfce, v); }
    // An empty choice counts as "do not print".
    bool setImprimirComprovanteNaoFiscal(std::optional<bool> v) {
        // The property always gets a filled optional from here: none is stored as false and
        // returned as false. Only fromDto can leave it empty, when the record has no value.
        imprimirComprovanteNaoFiscal = std::optional<bool>(v.value_or(false));
        return v.value_or(false);
    }
    // Leaves the offline contingency (nothing when already normal).
    void setTipoEmissaoNfce();
    void setInformacoesAdicionais(std::optional<QString> v) { informacoesAdicionais = std::move(v); }

    // Call it before binding edits that must survive, since it overwrites the properties; with no
    // record it does nothing.
    void fromDto(const std::optional<NfeConfigDto> &dto);
    NfeConfigDto toDto() const;
    // CSC and certificate are masked: the text goes to logs.
    QString toString() const;
};

// Creates the store for a first configuration, with starting numbers and environment already
// filled, where the default constructor would leave them empty.
struct NfeConfigStoreFactory {
    static std::shared_ptr<NfeConfigStore> novo();
};

/*
 * Declares the editable state of one printer: source properties written through the setters or
 * fromDto, and derived flags that the constructor binds to them. A screen reads both kinds alike
 * but writes only the first. toDto gives back a record to save or to test with.
 */
#pragma once

#include "app/modules/administrativo/impressora_config/dtos/impressora_config_dto.h"
#include "app/modules/administrativo/impressora_config/enums/enum_tamanho_bobina_impressora.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

// The printer settings being edited (also one per device found).
class ImpressoraConfigStore {
public:
    explicit ImpressoraConfigStore(BaseStoreFields base = BaseStoreFields());
    // The bindings made in the constructor hold this, so a copy would have flags following the
    // other object. Deleting the copy operations also leaves the class without move operations.
    ImpressoraConfigStore(const ImpressoraConfigStore &) = delete;
    ImpressoraConfigStore &operator=(const ImpressoraConfigStore &) = delete;

    // The record's shared base fields, carried unchanged from fromDto to toDto unless someone
    // replaces them.
    BaseStoreFields base;
    QProperty<std::optional<EnumPrinterType>> tipoComunicacaoImpressora;
    QProperty<std::optional<QString>> nomeImpressora;
    QProperty<std::optional<QString>> serialImpressora;
    QProperty<std::optional<QString>> portaComunicacao;
    QProperty<std::optional<QString>> ipComunicacao;
    // A new store starts on 58 mm paper with 32 columns. The two are independent properties:
    // changing one here does not adjust the other.
    QProperty<std::optional<EnumTamanhoBobinaImpressora>> tamanhoBobinaImpressora{EnumTamanhoBobinaImpressora::bobina58MM};
    QProperty<std::optional<int>> numeroColunas{32};
    QProperty<std::optional<EnumPrinterMode>> configuracao{EnumPrinterMode::desabilitado};
    QProperty<std::optional<bool>> aumentarFonteImpressao{false};
    QProperty<bool> isElginMiniPdv{false};
    QProperty<std::optional<QString>> gavetaComandoAbertura;
    // Because of this initial value, isGavetaModeloImpressoraPersonalizado is true in a new store.
    QProperty<std::optional<EnumGavetaDinheiroImpressora>> gavetaModeloImpressora{EnumGavetaDinheiroImpressora::personalizado};
    // Absent until the controller's load decides it.
    QProperty<std::optional<bool>> impressoraHabilitada;
    QProperty<bool> gavetaDinheiroHabilitado{false};

    // From here on the properties are derived. Assigning to one directly would drop its binding,
    // and it would stop following its sources.
    QProperty<bool> isBluetooth;
    QProperty<bool> isUSB;
    QProperty<bool> isRede;
    QProperty<bool> isSDK;
    QProperty<bool> isGavetaModeloImpressoraPersonalizado;
    // Combines the enabled mark, the connection type and the field that type needs.
    QProperty<bool> impressoraProntaParaImprimir;

    // Changes only the type; name, port and IP stay, so switching back finds them as they were.
    void setTipoComunicacaoImpressora(std::optional<EnumPrinterType> v) { tipoComunicacaoImpressora = v; }
    void setImpressoraHabilitada(std::optional<bool> v) { impressoraHabilitada = v; }
    void setPortaComunicacao(std::optional<QString> v) { portaComunicacao = std::move(v); }
    void setIpComunicacao(std::optional<QString> v) { ipComunicacao = std::move(v); }
    void setTamanhoBobinaImpressora(std::optional<EnumTamanhoBobinaImpressora> v) { tamanhoBobinaImpressora = v; }
    // Takes a plain int, so the column count can be replaced through here but not made absent.
    void setQtdNumeroColunas(int v) { numeroColunas = v; }
    void setConfiguracao(std::optional<EnumPrinterMode> v) { configuracao = v; }
    void setAumentarFonteImpressao(std::optional<bool> v) { aumentarFonteImpressao = v; }
    void setGavetaDinheiroHabilitado(bool v) { gavetaDinheiroHabilitado = v; }
    void setGavetaModeloImpressora(std::optional<EnumGavetaDinheiroImpressora> v) { gavetaModeloImpressora = v; }
    void setGavetaComandoAbertura(std::optional<QString> v) { gavetaComandoAbertura = std::move(v); }

    // Copies a record in; nothing given keeps the defaults.
    void fromDto(const std::optional<ImpressoraConfigDto> &dto);
    ImpressoraConfigDto toDto() const;
    QString toString() const;
};

/*
 * Holds the settings being edited as QProperty values, so bindings and observers can follow each
 * change. The factories build a store from the defaults declared here or from a DTO, and toDto
 * turns the edited values back into one.
 */
#pragma once

#include "app/modules/administrativo/balanca_etiquetadora_config/dtos/config_balanca_etiquetadora_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

class ConfigBalancaEtiquetadoraStore {
public:
    BaseStoreFields base;
    QProperty<EnumModoUtilizacaoBalancaEtiquetadora> modoUtilizacao{EnumModoUtilizacaoBalancaEtiquetadora::Valor};
    QProperty<EnumModeloBalancaEtiquetadora> modeloBalancaEtiquetadora{EnumModeloBalancaEtiquetadora::filizola};
    QProperty<bool> habilitadoBalancaEtiquetadora{false};
    // Follows the mode when that is set through setModoUtilizacao: 3 for weight, 2 otherwise.
    QProperty<int> casasDecimais{2};
    QProperty<bool> gerandoArquivo{false};
    QProperty<std::optional<int>> toledoVersao{6};  // not stored: each visit starts at MGV6

    static constexpr int tamanhoCodigo = 6;
    static constexpr int inicioDigito = 2;
    // Computed from the model on each call, so it needs no update of its own.
    bool isToledo() const { return modeloBalancaEtiquetadora.value() == EnumModeloBalancaEtiquetadora::toledo; }

    // Off also puts the labels back to value mode.
    void setHabilitadoBalancaEtiquetadora(bool v);
    void setModoUtilizacao(EnumModoUtilizacaoBalancaEtiquetadora v);
    void setModeloBalancaEtiquetadora(EnumModeloBalancaEtiquetadora v) { modeloBalancaEtiquetadora = v; }
    void setToledoVersao(std::optional<int> v) { toledoVersao = v; }
    void setGerandoArquivo(bool v) { gerandoArquivo = v; }

    ConfigBalancaEtiquetadoraDto toDto() const;
    QString toString() const;
};

class ConfigBalancaEtiquetadoraStoreFactory {
public:
    static std::shared_ptr<ConfigBalancaEtiquetadoraStore> padrao();
    static std::shared_ptr<ConfigBalancaEtiquetadoraStore> fromDto(const ConfigBalancaEtiquetadoraDto &dto);
};

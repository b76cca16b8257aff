/*
 * Declares the observable form of a printing point that is being edited and the factory functions
 * that create it. Stores are handed out as shared pointers because they can be neither copied nor
 * moved.
 */
#pragma once

#include "app/modules/administrativo/ponto_impressao_config/dtos/ponto_impressao_config_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// A printing point being edited.
class PontoImpressaoConfigStore {
public:
    PontoImpressaoConfigStore();
    // The binding made in the constructor refers to this very object, so a copied binding would go
    // on reading the source store.
    PontoImpressaoConfigStore(const PontoImpressaoConfigStore &) = delete;
    PontoImpressaoConfigStore &operator=(const PontoImpressaoConfigStore &) = delete;

    PontoImpressaoConfigDto toDto() const;
    QString toString() const;

    BaseStoreFields base;
    QProperty<std::optional<QString>> descricao;
    QProperty<std::optional<QString>> servidor;
    QProperty<std::optional<QString>> porta;
    QProperty<EnumTamanhoBobinaImpressora> tamanhoBobinaImpressora;
    QProperty<bool> aumentarFonteImpressao;
    QProperty<std::optional<int>> numeroColunas;
    QProperty<bool> impressaoHabilitada;
    QProperty<bool> monitorKdsHabilitado;
    // nullopt means that no display is linked.
    QProperty<std::optional<QString>> monitorKdsIdVinculacao;
    // Derived from monitorKdsIdVinculacao. Do not assign it: setting a bound QProperty removes its
    // binding.
    QProperty<bool> possuiMonitorKdsVinculado;
};

namespace PontoImpressaoConfigStoreFactory {
// A new point: empty texts, 80 mm, 48 columns, printing off, not linked.
std::shared_ptr<PontoImpressaoConfigStore> novo();
std::shared_ptr<PontoImpressaoConfigStore> fromDto(const PontoImpressaoConfigDto &dto);
}  // namespace PontoImpressaoConfigStoreFactory

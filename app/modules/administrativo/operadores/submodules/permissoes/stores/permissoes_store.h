#pragma once

#include "app/modules/administrativo/operadores/submodules/permissoes/dtos/permissoes_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// The restrictions being edited on their page.
class PermissoesStore {
public:
    PermissoesStore() = default;
    PermissoesStore(const PermissoesStore &) = delete;
    PermissoesStore &operator=(const PermissoesStore &) = delete;

    std::optional<BaseStoreFields> base;  // none until made from a record
    QProperty<bool> validarCancelamentos{false};
    QProperty<bool> validarReimpressaoTicket{false};
    QProperty<bool> validarCadastrarItemComplemento{false};
    QProperty<bool> validarDesconto{false};
    QProperty<double> valorMaximoDesconto{0};
    QProperty<bool> validarTransferenciaItensAtendimento{false};

    // A record of the store; a new id when the store has no base.
    PermissoesDto toDto() const;
    QString toString() const;
};

struct PermissoesStoreFactory {
    static std::shared_ptr<PermissoesStore> fromDto(const PermissoesDto &dto);
};

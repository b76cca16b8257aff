/*
 * Holds a linked POS app as observable state, so that views can follow changes to its name and
 * serial. A store is built from a DTO, edited through its properties and turned back into a DTO
 * for saving.
 */
#pragma once

#include "app/modules/pagamento_integrado/dtos/pagamento_integrado_pos_dto.h"
#include "app/shared/stores/base_store_fields.h"

#include <QProperty>

#include <memory>

// A linked payment app being shown or named.
class PagamentoIntegradoPOSStore {
public:
    PagamentoIntegradoPOSStore(BaseStoreFields base, QString nome, QString serial, bool possuiPix)
        : base(std::move(base)), nome(std::move(nome)), serial(std::move(serial)), possuiPix(possuiPix) {}
    // QProperty cannot be copied, so a store is shared through the pointer that fromDto returns.
    PagamentoIntegradoPOSStore(const PagamentoIntegradoPOSStore &) = delete;
    PagamentoIntegradoPOSStore &operator=(const PagamentoIntegradoPOSStore &) = delete;

    static std::shared_ptr<PagamentoIntegradoPOSStore> fromDto(const PagamentoIntegradoPOSDto &dto) {
        return std::make_shared<PagamentoIntegradoPOSStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), dto.nome, dto.serial,
                                                            dto.possuiPix);
    }
    // Takes a snapshot: later edits to the store do not reach the returned DTO.
    PagamentoIntegradoPOSDto toDto() const {
        PagamentoIntegradoPOSDto dto;
        dto.fields = base.toBaseDtoFields();
        dto.nome = nome.value();
        dto.serial = serial.value();
        dto.possuiPix = possuiPix;
        return dto;
    }
    QString toString() const { return QStringLiteral("nome: %1,\nserial: %2").arg(nome.value(), serial.value()); }

    BaseStoreFields base;
    QProperty<QString> nome;
    QProperty<QString> serial;
    // A plain value, so changing it notifies no observer.
    bool possuiPix = false;
};

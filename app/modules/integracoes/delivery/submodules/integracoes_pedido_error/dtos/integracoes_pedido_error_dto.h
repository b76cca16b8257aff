#pragma once

#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/dtos/i_integracoes_pedido.h"
#include "app/modules/integracoes/delivery/submodules/integracoes_pedido_error/enums/enum_integrador.h"
#include "app/shared/dtos/base_dto_fields.h"

#include <memory>

// An order that could not be turned into a sale, kept with its error until
// the user retries or removes it.
struct IntegracoesPedidoErrorDto : IBaseDto {
    BaseDtoFields fields;
    QString idPedido;
    EnumIntegrador integrador = EnumIntegrador::catalogoOnline;
    std::shared_ptr<const IIntegracoesPedido> pedido;
    QString error;

    // The record without its order's content.
    QString toString() const {
        return QStringLiteral("IntegracoesPedidoErrorDto(id: %1, idPedido: %2, integrador: %3, error: %4)")
            .arg(fields.id.value_or(QStringLiteral("null")), idPedido, QString::fromStdString(enumTexto(integrador)), error);
    }

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

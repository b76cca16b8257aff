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

    BaseDtoFields &base() override { return fields; }
    const BaseDtoFields &base() const override { return fields; }
};

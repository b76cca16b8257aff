/*
 * Decides whether a pending save would leave the online catalogue with no payment method. It loads
 * the stored methods, replaces the part owned by each record being saved, and throws when the
 * merged result has none left.
 */
#include "app/modules/administrativo/catalogo_online/services/configuracao_catalogo_formas_pagamento_service.h"

#include "app/modules/administrativo/config_conta_digital/dtos/conta_digital_config_dto.h"
#include "app/modules/administrativo/pix_config/dtos/pix_config_dto.h"

void ConfiguracaoCatalogoFormasPagamentoService::validarFormasPagamento(const ConfiguracaoCatalogoDto *catalogoDto,
                                                                        const ContaDigitalConfigDto *contaDigitalDto,
                                                                        const PixConfigDto *pixConfigDto) const {
    // A catalogue being saved as disabled needs no payment method, so the stored ones are not even
    // read.
    if (catalogoDto && !catalogoDto->catalogoHabilitado) return;
    ConfiguracaoCatalogoFormasPagamentoDto formas = repository_->getConfigCatalogoFormasPagamento();
    // With the catalogue off, the PIX and digital-account saves are never refused.
    if (!formas.catalogoOnlineHabilitado && !catalogoDto) return;
    if (catalogoDto) formas.formasPagamentoCatalogo = catalogoDto->formasPagamentoEntregaRetirada;
    // The list is replaced even by an empty one, so switching PIX off counts at once, before its
    // row is written.
    if (pixConfigDto)
        formas.formasPagamentoPix = pixConfigDto->catalogoHabilitado ? std::vector{EnumCatalogoFormaPagamento::pix}
                                                                     : std::vector<EnumCatalogoFormaPagamento>{};
    if (contaDigitalDto)
        formas.formasPagamentoContaDigital =
            contaDigitalDto->habilitado ? contaDigitalDto->catalogoFormasPagamento : std::vector<EnumCatalogoFormaPagamento>{};
    if (formas.nenhumaFormaPagamentoHabilitada()) throw NenhumaFormaPagamentoCatalogoOnlineException();
}

/*
 * Runs the payment-method check on top of the local catalogue repository, asking it again at each
 * check instead of keeping a copy of the methods here.
 */
#pragma once

#include "app/modules/administrativo/catalogo_online/repositories/configuracao_catalogo_repository_local.h"
#include "app/modules/administrativo/catalogo_online/services/i_configuracao_catalogo_formas_pagamento_service.h"

#include <memory>

// The payment-method check behind the catalogue, PIX and digital-account saves.
class ConfiguracaoCatalogoFormasPagamentoService : public IConfiguracaoCatalogoFormasPagamentoService {
public:
    explicit ConfiguracaoCatalogoFormasPagamentoService(std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> repository)
        : repository_(std::move(repository)) {}

    using IConfiguracaoCatalogoFormasPagamentoService::validarFormasPagamento;
    // The interface's one-record overloads arrive here with the other two pointers null.
    void validarFormasPagamento(const ConfiguracaoCatalogoDto *catalogoDto, const ContaDigitalConfigDto *contaDigitalDto,
                                const PixConfigDto *pixConfigDto) const override;

private:
    // Used without a null test, so the constructor must receive a repository.
    std::shared_ptr<ConfiguracaoCatalogoRepositoryLocal> repository_;
};

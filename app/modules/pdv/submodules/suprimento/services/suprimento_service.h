/*
 * Offers saving, soft deletion and filtered listing of SuprimentoDto records behind an abstract
 * interface, while the work is done by the shared MovimentacaoCaixaService base; a caller that
 * holds an ISuprimentoService needs to know neither that template nor its repository.
 */
#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/services/movimentacao_caixa_service.h"
#include "app/modules/pdv/submodules/suprimento/repositories/suprimento_repository_local.h"

class ISuprimentoService {
public:
    virtual ~ISuprimentoService() = default;
    virtual SuprimentoDto saveOrUpdate(SuprimentoDto record) = 0;
    // Soft delete; the record's reason is stored with it.
    virtual void deleteRecord(SuprimentoDto record) = 0;
    virtual std::vector<SuprimentoDto> getSuprimentosByDate(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                const std::optional<QString> &idDispositivo,
                                                const std::optional<QString> &idOperador,
                                                EnumStatusOperacoesFiltradas status) const = 0;
};

class SuprimentoService : public MovimentacaoCaixaService<SuprimentoDto, SuprimentoRepositoryLocal>, public ISuprimentoService {
public:
    using MovimentacaoCaixaService::MovimentacaoCaixaService;

    // The BaseService:: qualifier is essential: an unqualified saveOrUpdate would pick this same
    // override and recurse without end.
    SuprimentoDto saveOrUpdate(SuprimentoDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
    // The reason must already be in the record, as nothing else is handed to excluir.
    void deleteRecord(SuprimentoDto record) override { excluir(record); }
    std::vector<SuprimentoDto> getSuprimentosByDate(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                        const std::optional<QString> &idDispositivo, const std::optional<QString> &idOperador,
                                        EnumStatusOperacoesFiltradas status) const override {
        // Empty optionals are passed on as they are, so the meaning of an absent filter is settled
        // in getByDate.
        return getByDate(inicio, fim, idDispositivo, idOperador, status);
    }
};

/*
 * Offers withdrawals behind an interface whose methods forward to the shared movement service:
 * saving goes to the base save, deleting to the local soft delete and date queries to the
 * repository.
 */
#pragma once

#include "app/modules/pdv/submodules/fechamento_caixa/services/movimentacao_caixa_service.h"
#include "app/modules/pdv/submodules/sangria/repositories/sangria_repository_local.h"

class ISangriaService {
public:
    virtual ~ISangriaService() = default;
    virtual SangriaDto saveOrUpdate(SangriaDto record) = 0;
    // Soft delete; the record's reason is stored with it.
    virtual void deleteRecord(SangriaDto record) = 0;
    virtual std::vector<SangriaDto> getSangriasByDate(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                                const std::optional<QString> &idDispositivo,
                                                const std::optional<QString> &idOperador,
                                                EnumStatusOperacoesFiltradas status) const = 0;
};

// The two bases are unrelated, so a method inherited from the template does not implement the
// interface's pure virtual one; each needs an explicit override.
class SangriaService : public MovimentacaoCaixaService<SangriaDto, SangriaRepositoryLocal>, public ISangriaService {
public:
    using MovimentacaoCaixaService::MovimentacaoCaixaService;

    // The BaseService qualifier is required: an unqualified call would find this override again
    // and recurse without end.
    SangriaDto saveOrUpdate(SangriaDto record) override { return BaseService::saveOrUpdate(std::move(record)); }
    void deleteRecord(SangriaDto record) override { excluir(record); }
    // The filters pass through unchanged, empty ones included, so the repository query decides
    // what they mean.
    std::vector<SangriaDto> getSangriasByDate(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                        const std::optional<QString> &idDispositivo, const std::optional<QString> &idOperador,
                                        EnumStatusOperacoesFiltradas status) const override {
        return getByDate(inicio, fim, idDispositivo, idOperador, status);
    }
};

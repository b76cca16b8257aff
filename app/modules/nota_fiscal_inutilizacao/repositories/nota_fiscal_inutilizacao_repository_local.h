#pragma once

#include "app/modules/nota_fiscal_inutilizacao/dtos/nota_fiscal_inutilizacao_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class INotaFiscalInutilizacaoRepositoryLocal {
public:
    virtual ~INotaFiscalInutilizacaoRepositoryLocal() = default;
    // Live ranges voided between the two times, both included.
    virtual std::vector<NotaFiscalInutilizacaoDto> getByFilters(const QDateTime &inicio, const QDateTime &fim) const = 0;
    // Numbers from `primeiro` to `ultimo` of the series that no note of the
    // environment used and no voided range covers, ascending.
    virtual std::vector<int> numeracoesNaoUtilizadas(EnumModelo modelo, int serie, int primeiro, int ultimo, bool producao) const = 0;
};

// `nota_fiscal_inutilizacao`: no two ranges of a series and model share a
// first or a last number.
class NotaFiscalInutilizacaoRepositoryLocal : public SingleTableRepositoryLocal<NotaFiscalInutilizacaoDto>,
                                              public INotaFiscalInutilizacaoRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("nota_fiscal_inutilizacao"); }
    QVariantMap toMap(const NotaFiscalInutilizacaoDto &record) const override;
    NotaFiscalInutilizacaoDto fromMap(const QVariantMap &row) const override;
    void validate(const NotaFiscalInutilizacaoDto &record, bool isCargaInicial = false) const override;
    std::vector<NotaFiscalInutilizacaoDto> getByFilters(const QDateTime &inicio, const QDateTime &fim) const override;
    std::vector<int> numeracoesNaoUtilizadas(EnumModelo modelo, int serie, int primeiro, int ultimo, bool producao) const override;

    static void create(Batch &batch);
};

/*
 * Declares the queries over stored notes as an abstract interface, together with the single-table
 * class that implements them for local storage. Code holding the interface can list notes, find
 * the last number of a series and link a note to its substitute without knowing the table. The
 * concrete class joins that interface to the generic repository base, which takes the table name
 * and the two row conversions from the overrides here.
 */
#pragma once

#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

enum class OrdenacaoNotaFiscal { dataHoraEmissao, serieNumero, nenhuma };

class INotaFiscalRepositoryLocal {
public:
    virtual ~INotaFiscalRepositoryLocal() = default;
    // Default arguments follow the static type of the caller's pointer, not the object behind it,
    // so the defaults here and in the override below must stay equal or the same call would filter
    // differently through each.
    virtual std::vector<NotaFiscalDto> getByFilters(const std::optional<QDateTime> &inicio,
                                                    const std::optional<QDateTime> &fim,
                                                    const std::vector<EnumSituacaoNotaFiscal> &situacoes,
                                                    bool ascendente = false, std::optional<EnumModelo> modelo = std::nullopt,
                                                    OrdenacaoNotaFiscal ordenacao = OrdenacaoNotaFiscal::dataHoraEmissao) const = 0;
    // The period comes as end first, then start, the reverse of getByFilters. Both are optional
    // QDateTime values, so swapped arguments still compile.
    virtual std::vector<NotaFiscalDto> getPendentes(const QString &idDispositivo, const std::optional<QDateTime> &fim,
                                                    const std::optional<QDateTime> &inicio,
                                                    std::optional<bool> arquivada = std::nullopt,
                                                    std::optional<int> serie = std::nullopt) const = 0;
    virtual std::vector<NotaFiscalSerieDto> getSeriesComNotasPendentes(const QString &idDispositivo) const = 0;
    virtual std::vector<NotaFiscalSerieDto> getSeriesComNotasEmitidas() const = 0;
    // INotaFiscalService::proximoNumero adds 1 to the greater of this value and the counter in the
    // settings, so an answer that is too low could hand out a number again.
    virtual int getUltimoNumeroBySerieModelo(int serie, EnumModelo modelo) const = 0;
    virtual int getQuantidadeNotasOfflines(const QString &idDispositivo) const = 0;
    virtual std::optional<NotaFiscalDto> getByIdNotaFiscalReferenciada(const QString &idNotaFiscal) const = 0;
    virtual void vincularNotaSubstituta(const QString &idNotaFiscal, const QString &idNotaFiscalSubstituta) = 0;
};

// `nota_fiscal`, change-queued for cloud sync.
class NotaFiscalRepositoryLocal : public SingleTableRepositoryLocal<NotaFiscalDto>, public INotaFiscalRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("nota_fiscal"); }
    // toMap and fromMap mirror each other: a field handled in only one of them is lost when a note
    // is read and written back.
    QVariantMap toMap(const NotaFiscalDto &record) const override;
    NotaFiscalDto fromMap(const QVariantMap &row) const override;

    std::vector<NotaFiscalDto> getByFilters(const std::optional<QDateTime> &inicio, const std::optional<QDateTime> &fim,
                                            const std::vector<EnumSituacaoNotaFiscal> &situacoes, bool ascendente = false,
                                            std::optional<EnumModelo> modelo = std::nullopt,
                                            OrdenacaoNotaFiscal ordenacao = OrdenacaoNotaFiscal::dataHoraEmissao) const override;
    std::vector<NotaFiscalDto> getPendentes(const QString &idDispositivo, const std::optional<QDateTime> &fim,
                                            const std::optional<QDateTime> &inicio, std::optional<bool> arquivada = std::nullopt,
                                            std::optional<int> serie = std::nullopt) const override;
    std::vector<NotaFiscalSerieDto> getSeriesComNotasPendentes(const QString &idDispositivo) const override;
    std::vector<NotaFiscalSerieDto> getSeriesComNotasEmitidas() const override;
    int getUltimoNumeroBySerieModelo(int serie, EnumModelo modelo) const override;
    int getQuantidadeNotasOfflines(const QString &idDispositivo) const override;
    std::optional<NotaFiscalDto> getByIdNotaFiscalReferenciada(const QString &idNotaFiscal) const override;
    void vincularNotaSubstituta(const QString &idNotaFiscal, const QString &idNotaFiscalSubstituta) override;

    // Static, so the table can be queued on a batch before a repository object exists.
    static void create(Batch &batch);
};

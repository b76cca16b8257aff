#pragma once

#include "app/modules/nota_fiscal/dtos/nota_fiscal_numero_usado_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class INotaFiscalNumeroUsadoRepository {
public:
    virtual ~INotaFiscalNumeroUsadoRepository() = default;
    // Keeps the number unless it is kept already and not yet dealt with;
    // answers the new record (none: it was kept already).
    virtual std::optional<NotaFiscalNumeroUsadoDto> registrar(NotaFiscalNumeroUsadoDto registro, Transaction &txn) = 0;
    // Not dealt with yet, by model, series and number; a number whose note
    // the file now holds (from another terminal) is left out.
    virtual std::vector<NotaFiscalNumeroUsadoDto> pendentes() const = 0;
    virtual int quantidadePendentes() const = 0;
    // Every record (dealt with or not) of a note of this file, by number.
    virtual std::vector<NotaFiscalNumeroUsadoDto> daNota(const QString &idNotaFiscal) const = 0;
    virtual void marcarResolvidos(const std::vector<NotaFiscalNumeroUsadoDto> &registros) = 0;
};

// `nota_fiscal_numero_usado`: this terminal's own account of what it passed
// over, not sent to the cloud.
class NotaFiscalNumeroUsadoRepositoryLocal : public SingleTableRepositoryLocal<NotaFiscalNumeroUsadoDto>,
                                             public INotaFiscalNumeroUsadoRepository {
public:
    QString getTableName() const override { return QStringLiteral("nota_fiscal_numero_usado"); }
    QVariantMap toMap(const NotaFiscalNumeroUsadoDto &record) const override;
    NotaFiscalNumeroUsadoDto fromMap(const QVariantMap &row) const override;

    std::optional<NotaFiscalNumeroUsadoDto> registrar(NotaFiscalNumeroUsadoDto registro, Transaction &txn) override;
    std::vector<NotaFiscalNumeroUsadoDto> pendentes() const override;
    int quantidadePendentes() const override;
    std::vector<NotaFiscalNumeroUsadoDto> daNota(const QString &idNotaFiscal) const override;
    void marcarResolvidos(const std::vector<NotaFiscalNumeroUsadoDto> &registros) override;

    static void create(Batch &batch);
};

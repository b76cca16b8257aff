/*
 * Gives the rest of the program its reads of stored service fees through a small interface. The
 * concrete repository supplies the table name, row mapping, validation and ordering to the generic
 * single-table base.
 */
#pragma once

#include "app/modules/administrativo/config_taxa_servico/dtos/taxa_servico_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class ITaxaServicoRepositoryLocal {
public:
    // Virtual, so that deleting through the interface destroys the concrete repository.
    virtual ~ITaxaServicoRepositoryLocal() = default;
    virtual std::vector<TaxaServicoDto> getAllTaxas() const = 0;
    // The first fee in name order whose name is exactly `descricao`.
    virtual std::optional<TaxaServicoDto> getByDescription(const QString &descricao, bool deleted = false) const = 0;
};

// The register of service fees (table taxa_servico), always in name order.
class TaxaServicoRepositoryLocal : public SingleTableRepositoryLocal<TaxaServicoDto>, public ITaxaServicoRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("taxa_servico"); }
    QVariantMap toMap(const TaxaServicoDto &record) const override;
    TaxaServicoDto fromMap(const QVariantMap &row) const override;
    // Throws AppException when a rule is broken and returns normally otherwise. isCargaInicial
    // makes no difference for fees.
    void validate(const TaxaServicoDto &record, bool isCargaInicial = false) const override;
    std::vector<TaxaServicoDto> getFull(const QueryOptions<TaxaServicoDto> &options = {}) const override;

    // Answers the interface through the base's getAll.
    std::vector<TaxaServicoDto> getAllTaxas() const override { return getAll(); }
    std::optional<TaxaServicoDto> getByDescription(const QString &descricao, bool deleted = false) const override;

    // Static, so its address can be registered before a repository object exists.
    static void create(Batch &batch);
};

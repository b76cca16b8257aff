#pragma once

#include "app/shared/dtos/cidade_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class ICidadeRepositoryLocal {
public:
    virtual ~ICidadeRepositoryLocal() = default;
    virtual std::optional<CidadeDto> getByCodigoCidade(int codigo) const = 0;
    // Live cities whose IBGE code contains the digits of `codigo`.
    virtual std::vector<CidadeDto> getContainsCodigoCidade(int codigo) const = 0;
    // Live cities by exact name and state; an empty condition is left out.
    virtual std::vector<CidadeDto> getByFilters(const QString &descricao, const QString &siglaEstado) const = 0;
    // The first live city whose name matches with accents, apostrophes and
    // case ignored; restricted to the state when one is given.
    virtual std::optional<CidadeDto> getByDescription(const QString &descricao, const QString &siglaEstado) const = 0;
    // The row of that id inside an open transaction, deleted or not;
    // "Cidade não encontrada" when there is none.
    virtual CidadeDto getByIdInTransaction(const CidadeDto &cidade, SqlExecutor &txn) const = 0;
};

// The city register's table `cidade` (the whole IBGE list is loaded when the
// database is created) with its validation triggers and the look-up by IBGE
// code.
class CidadeRepositoryLocal : public SingleTableRepositoryLocal<CidadeDto>, public ICidadeRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("cidade"); }
    QVariantMap toMap(const CidadeDto &record) const override;
    CidadeDto fromMap(const QVariantMap &row) const override;
    void validate(const CidadeDto &record, bool isCargaInicial = false) const override;

    std::optional<CidadeDto> getByCodigoCidade(int codigo) const override;
    std::vector<CidadeDto> getContainsCodigoCidade(int codigo) const override;
    std::vector<CidadeDto> getByFilters(const QString &descricao, const QString &siglaEstado) const override;
    std::optional<CidadeDto> getByDescription(const QString &descricao, const QString &siglaEstado) const override;
    CidadeDto getByIdInTransaction(const CidadeDto &cidade, SqlExecutor &txn) const override;
    // The form in which names are compared by getByDescription.
    static QString normalizarDescricao(const QString &descricao);

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

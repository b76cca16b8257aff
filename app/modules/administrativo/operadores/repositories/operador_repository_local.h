#pragma once

#include "app/modules/administrativo/operadores/dtos/operador_dto.h"
#include "app/shared/repositories/single_table_repository_local.h"

class IOperadorRepositoryLocal {
public:
    virtual ~IOperadorRepositoryLocal() = default;
    virtual std::optional<OperadorDto> getByLoginAndSenha(const QString &login, const QString &senha) const = 0;
    virtual std::optional<OperadorDto> getByLogin(const QString &login) const = 0;
    virtual void redefinirSenha(OperadorDto record) = 0;
};

// The users of the system (table operador). The password is stored in the
// shared reversible cipher's form, the one every terminal and the cloud
// record use, and logins are matched by comparing stored forms.
class OperadorRepositoryLocal : public SingleTableRepositoryLocal<OperadorDto>, public IOperadorRepositoryLocal {
public:
    QString getTableName() const override { return QStringLiteral("operador"); }
    QVariantMap toMap(const OperadorDto &record) const override;
    OperadorDto fromMap(const QVariantMap &row) const override;
    void validate(const OperadorDto &record, bool isCargaInicial = false) const override;
    // Ordered by name whatever order the caller asks for.
    std::vector<OperadorDto> getFull(const QueryOptions<OperadorDto> &options = {}) const override;

    std::optional<OperadorDto> getByLoginAndSenha(const QString &login, const QString &senha) const override;
    std::optional<OperadorDto> getByLogin(const QString &login) const override;
    // Stores the record in a transaction of its own and, while sync is on,
    // queues it for the cloud in that same transaction.
    void redefinirSenha(OperadorDto record) override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

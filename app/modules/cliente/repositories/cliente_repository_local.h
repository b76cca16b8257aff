#pragma once

#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/shared/repositories/parent_table_repository_local.h"

// A customer's delivery addresses (table cliente_endereco), written by the
// customer's repository in the customer's transaction.
class ClienteEnderecoRepository : public ChildTableRepositoryLocal<ClienteEnderecoDto, ClienteDto> {
public:
    QString getTableName() const override { return QStringLiteral("cliente_endereco"); }
    QVariantMap toMap(const ClienteEnderecoDto &record) const override;
    // Reads the "cliente_endereco_" and "cidade_" columns of a joined customer row.
    ClienteEnderecoDto fromMap(const QVariantMap &row) const override;
    std::vector<ClienteEnderecoDto *> getItens(ClienteDto &parent) const override;

    static void create(Batch &batch);
};

class IClienteRepositoryLocal {
public:
    virtual ~IClienteRepositoryLocal() = default;
    // Live customers whose telephone, without brackets, dashes and blanks,
    // holds the digits of the text (at most 200).
    virtual std::vector<ClienteDto> getByTelefone(const QString &telefone) const = 0;
};

// The customer register (table cliente) with its addresses and their cities
// read in one joined query.
class ClienteRepositoryLocal : public ParentTableRepositoryLocal<ClienteDto>, public IClienteRepositoryLocal {
public:
    ClienteRepositoryLocal();

    QString getTableName() const override { return QStringLiteral("cliente"); }
    QVariantMap toMap(const ClienteDto &record) const override;
    // Reads the "cliente_" columns of a joined row; addresses come separately.
    ClienteDto fromMap(const QVariantMap &row) const override;
    void validate(const ClienteDto &record, bool isCargaInicial = false) const override;

    // Customers (a limit counts customers, not rows) with their live
    // addresses and cities, by name, main address first.
    std::vector<ClienteDto> getFull(const QueryOptions<ClienteDto> &options = {}) const override;
    std::vector<ClienteDto> getByTelefone(const QString &telefone) const override;

    static void create(Batch &batch);
    static void createTrigger(Batch &batch);
};

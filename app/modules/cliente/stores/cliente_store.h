#pragma once

#include "app/modules/cliente/dtos/cliente_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"
#include "app/shared/stores/base_store_fields.h"
#include "app/shared/stores/endereco_store.h"

#include <QList>
#include <QProperty>

#include <memory>
#include <string>

// One delivery address of a customer being edited or chosen: the postal
// address plus the main, selected and deleted marks the cards work with.
class ClienteEnderecoStore {
public:
    ClienteEnderecoStore(BaseStoreFields base, std::shared_ptr<EnderecoStore> endereco, std::optional<QString> idCliente,
                         QString nome, bool principal);
    ClienteEnderecoStore(const ClienteEnderecoStore &) = delete;
    ClienteEnderecoStore &operator=(const ClienteEnderecoStore &) = delete;

    QProperty<BaseStoreFields> base;
    QProperty<std::shared_ptr<EnderecoStore>> endereco;
    QProperty<std::optional<QString>> idCliente;
    QProperty<QString> nome;
    QProperty<bool> principal;

    bool deletado() const { return deletado_.value(); }
    bool selecionado() const { return selecionado_.value(); }
    std::shared_ptr<CidadeStore> cidade() const { return endereco.value()->cidade.value(); }
    QString enderecoCompleto() const { return endereco.value()->enderecoCompleto(); }

    bool setSelecionado(bool value);
    std::shared_ptr<CidadeStore> setCidade(std::shared_ptr<CidadeStore> cidade);
    // Marked deleted at that time; nothing clears it again.
    void setDeletado(const QDateTime &quando);
    // Takes name and postal fields of another store (the city store itself);
    // key, owner and marks stay.
    void atualizarInstanciaEndereco(const ClienteEnderecoStore &outro);

    ClienteEnderecoDto toDto() const;
    std::string toString() const;

private:
    QProperty<bool> deletado_{false};
    QProperty<bool> selecionado_{false};
};

using ClienteEnderecoPtr = std::shared_ptr<ClienteEnderecoStore>;

struct ClienteEnderecoStoreFactory {
    static ClienteEnderecoPtr fromDto(const ClienteEnderecoDto &dto);
};

// The customer being edited (registration form, delivery panel) or registered
// from a sale.
class ClienteStore {
public:
    ClienteStore() = default;
    ClienteStore(const ClienteStore &) = delete;
    ClienteStore &operator=(const ClienteStore &) = delete;

    BaseStoreFields base;
    QProperty<std::optional<QString>> nome;
    QProperty<std::optional<QString>> email;
    QProperty<std::optional<QString>> cnpjOuCpf;  // as typed, with its mask
    QProperty<std::optional<QString>> inscricaoEstadual;
    QProperty<std::optional<QString>> rg;
    QProperty<std::optional<QString>> fone;
    // Every address, deleted ones included (their deletion is written on save).
    QProperty<QList<ClienteEnderecoPtr>> todosEnderecos;
    // Moves when an address is marked deleted (the list itself stays the same).
    QProperty<int> revisao{0};

    // The addresses not marked deleted, in order (a new list).
    QList<ClienteEnderecoPtr> enderecos() const;
    ClienteEnderecoPtr enderecoClienteSelecionado() const;
    // Fewer than 12 digits in the CPF/CNPJ (also none): a person.
    bool isPessoaFisica() const;

    std::optional<QString> setNome(std::optional<QString> v) { nome = v; return v; }
    std::optional<QString> setEmail(std::optional<QString> v) { email = v; return v; }
    std::optional<QString> setCnpjOuCpf(std::optional<QString> v) { cnpjOuCpf = v; return v; }
    std::optional<QString> setInscricaoEstadual(std::optional<QString> v) { inscricaoEstadual = v; return v; }
    std::optional<QString> setRg(std::optional<QString> v) { rg = v; return v; }
    std::optional<QString> setFone(std::optional<QString> v) { fone = v; return v; }

    void fromDto(const std::optional<ClienteDto> &dto);
    ClienteDto toDto() const;
    // The customer typed on a sale, to register it.
    void fromNovoVendaClienteStore(const VendaClienteStore *venda);
    void adicionarEndereco(ClienteEnderecoPtr endereco);
    // A never-stored address leaves the list, a stored one is marked deleted;
    // the main (and selected) mark moves to the first remaining address.
    void deleteEndereco(const ClienteEnderecoPtr &endereco);

    std::string toString() const;
};

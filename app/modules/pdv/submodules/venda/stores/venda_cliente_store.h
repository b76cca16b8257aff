#pragma once

#include "app/modules/pdv/submodules/venda/dtos/venda_cliente_dto.h"
#include "app/modules/pdv/submodules/venda/stores/texto_store.h"
#include "app/modules/cliente/dtos/cliente_dto.h"

// The customer snapshot of the live sale; values are kept as they come.
class VendaClienteStore {
public:
    VENDA_NAO_COPIAVEL(VendaClienteStore);
    VendaClienteStore() = default;

    VendaClienteDto toDto() const;

    void setEndereco(std::shared_ptr<EnderecoStore> e, std::optional<QString> idEndereco) {
        observable::Action acao;
        endereco = std::move(e);
        idEnderecoSelecionado = std::move(idEndereco);
    }
    void appendTexto(std::string &s) const;
    std::string toString() const {
        std::string s;
        appendTexto(s);
        return s;
    }

    std::optional<QString> id;
    QProperty<std::optional<QString>> cpf;
    QProperty<std::optional<QString>> cnpj;
    QProperty<std::optional<QString>> inscricaoEstadual;
    QProperty<QString> nome;
    QProperty<std::optional<QString>> idEnderecoSelecionado;
    QProperty<std::shared_ptr<EnderecoStore>> endereco;
    QProperty<std::optional<QString>> fone;
    QProperty<std::optional<QString>> email;
};

struct VendaClienteStoreFactory {
    static std::shared_ptr<VendaClienteStore> fromDto(const std::optional<VendaClienteDto> &dto);
    // Snapshot of a registered customer: the address with that id (deleted or
    // not), else the first live main address, else none. A customer without a
    // name raises AppException.
    static std::shared_ptr<VendaClienteStore> fromClienteDto(const ClienteDto &cliente,
                                                             std::optional<QString> idEndereco = std::nullopt);
};

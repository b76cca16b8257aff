/*
 * Builds the customer data held by a sale, either from the sale's saved DTO or from the customer
 * register, and writes it back to a DTO. Register data is copied at that moment together with one
 * chosen address, so later changes to the register do not reach the store.
 */
#include "app/modules/pdv/submodules/venda/stores/venda_cliente_store.h"


std::shared_ptr<VendaClienteStore> VendaClienteStoreFactory::fromDto(const std::optional<VendaClienteDto> &dto) {
    // A sale without a customer is a null pointer, not an empty store.
    if (!dto) return nullptr;
    auto s = std::make_shared<VendaClienteStore>();
    if (dto->endereco) {
        auto e = std::make_shared<EnderecoStore>();
        e->fromDto(dto->endereco);
        s->endereco = e;
    }
    s->id = dto->idCliente;
    s->cpf = dto->cpfCliente;
    s->cnpj = dto->cnpjCliente;
    s->inscricaoEstadual = dto->inscricaoEstadualCliente;
    s->nome = dto->nomeCliente;
    s->fone = dto->foneCliente;
    s->email = dto->emailCliente;
    s->idEnderecoSelecionado = dto->idClienteEndereco;
    return s;
}

std::shared_ptr<VendaClienteStore> VendaClienteStoreFactory::fromClienteDto(const ClienteDto &cliente,
                                                                          std::optional<QString> idEndereco) {
    // The store's name is not optional, so this check is what allows the dereference below. An
    // empty name passes.
    if (!cliente.nome) throw AppException(QStringLiteral("O cliente selecionado não possui nome."));
    const ClienteEnderecoDto *escolhido = nullptr;
    // Without this test, an absent id would compare equal to an address that has no id itself.
    if (idEndereco) {
        for (const auto &e : cliente.clienteEnderecos)
            if (e.fields.id == idEndereco) {
                escolhido = &e;
                break;
            }
    }
    // Also reached when an id was given but no address carries it. The pointer refers into the
    // caller's list and is used only before returning.
    if (!escolhido) {
        for (const auto &e : cliente.clienteEnderecos)
            if (e.principal && !e.fields.isDeleted()) {
                escolhido = &e;
                break;
            }
    }
    auto s = std::make_shared<VendaClienteStore>();
    s->id = cliente.fields.id;
    s->nome = *cliente.nome;
    s->cpf = cliente.cpf;
    s->cnpj = cliente.cnpj;
    s->inscricaoEstadual = cliente.inscricaoEstadual;
    s->fone = cliente.fone;
    s->email = cliente.email;
    if (escolhido) {
        auto e = std::make_shared<EnderecoStore>();
        e->fromDto(escolhido->endereco());
        s->endereco = e;
        s->idEnderecoSelecionado = escolhido->fields.id;
    }
    return s;
}

VendaClienteDto VendaClienteStore::toDto() const {
    VendaClienteDto d;
    d.idCliente = id;
    d.cpfCliente = cpf.value();
    d.cnpjCliente = cnpj.value();
    d.inscricaoEstadualCliente = inscricaoEstadual.value();
    d.nomeCliente = nome.value();
    // Without an address store the DTO's address stays unset, which fromDto turns back into a null
    // pointer.
    if (auto e = endereco.value()) d.endereco = e->toDto();
    d.foneCliente = fone.value();
    d.emailCliente = email.value();
    d.idClienteEndereco = idEnderecoSelecionado.value();
    return d;
}

void VendaClienteStore::appendTexto(std::string &s) const {
    texto_store::Texto t(s);
    t.add("cpf", cpf)
        .add("cnpj", cnpj)
        .add("inscricaoEstadual", inscricaoEstadual)
        .add("nome", nome)
        .add("idEnderecoSelecionado", idEnderecoSelecionado)
        .add("endereco", endereco)
        .add("fone", fone)
        .add("email", email);
    t.fim();
}

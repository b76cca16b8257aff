#include "app/modules/cliente/services/cliente_service.h"

#include "app/shared/extensions/string_extensions.h"

ClienteDto ClienteService::saveOrUpdate(ClienteDto record) {
    for (const auto &e : record.clienteEnderecos)
        if (!e.fields.dataHoraDeletado && !(e.cidade && e.cidade->fields.id))
            throw AppException(
                QStringLiteral("Não foi possível salvar o registro de Endereços do cliente: o campo id_cidade é obrigatório."));
    return BaseService::saveOrUpdate(std::move(record));
}

std::optional<ClienteDto> ClienteService::getByCpfCnpj(const QString &cpfCnpj) const {
    // Filtered by SQL rather than over the whole register in memory: the
    // same first match in name order, without reading every customer. The
    // keys are picked first so the address join reads the few matches only.
    auto lista = repository().getAll(QueryOptions<ClienteDto>().withWhere(
        QStringLiteral("id_cliente IN (SELECT id_cliente FROM cliente WHERE cpf = ? OR cnpj = ?)"), {cpfCnpj, cpfCnpj}));
    if (lista.empty()) return std::nullopt;
    return std::move(lista.front());
}

std::shared_ptr<VendaClienteStore> ClienteService::atualizarCnpjCpfCliente(const QString &cpfCnpj,
                                                                           std::shared_ptr<VendaClienteStore> clienteVenda) {
    const bool isCpf = ext::extractNumbers(cpfCnpj).size() < 14;
    if (!clienteVenda->id) {
        if (isCpf)
            clienteVenda->cpf = cpfCnpj;
        else
            clienteVenda->cnpj = cpfCnpj;
        return clienteVenda;
    }
    auto cliente = getById(clienteVenda->id);
    if (!cliente) throw AppException(QStringLiteral("Cliente não encontrado."));
    if (isCpf)
        cliente->cpf = cpfCnpj;
    else
        cliente->cnpj = cpfCnpj;
    saveOrUpdate(cliente->clone());
    return VendaClienteStoreFactory::fromClienteDto(*cliente, clienteVenda->idEnderecoSelecionado.value());
}

namespace {
ClienteDto comBaseDaNuvem(ClienteDto record, const ClienteDto &resposta) {
    record.fields = resposta.fields;
    return record;
}
}  // namespace

// Without a cloud side bound, sinc() refuses: nothing is written locally
// while sync is on and the cloud was never reached.
ClienteDto ClienteService::onPostBaseCentralizada(ClienteDto record) {
    const ClienteDto resposta = sinc().post(record);
    return comBaseDaNuvem(std::move(record), resposta);
}

ClienteDto ClienteService::onPutBaseCentralizada(ClienteDto record) {
    const ClienteDto resposta = sinc().put(record);
    return comBaseDaNuvem(std::move(record), resposta);
}

ClienteDto ClienteService::onDeleteBaseCentralizada(ClienteDto record) {
    for (auto &e : record.clienteEnderecos) e.fields.dataHoraDeletado = record.fields.dataHoraDeletado;
    return onPutBaseCentralizada(std::move(record));
}

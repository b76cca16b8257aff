#include "app/modules/cliente/stores/cliente_store.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"
#include "platform/observable/observable.h"

namespace {
std::string opt(const std::optional<QString> &v) { return v ? v->toStdString() : std::string("null"); }
}  // namespace

ClienteEnderecoStore::ClienteEnderecoStore(BaseStoreFields b, std::shared_ptr<EnderecoStore> e,
                                           std::optional<QString> id, QString n, bool p)
    : base(std::move(b)), endereco(e ? std::move(e) : std::make_shared<EnderecoStore>()), idCliente(std::move(id)),
      nome(std::move(n)), principal(p) {}

bool ClienteEnderecoStore::setSelecionado(bool value) {
    selecionado_ = value;
    return value;
}

std::shared_ptr<CidadeStore> ClienteEnderecoStore::setCidade(std::shared_ptr<CidadeStore> cidade) {
    endereco.value()->setCidade(cidade);
    return cidade;
}

void ClienteEnderecoStore::setDeletado(const QDateTime &quando) {
    observable::Action batch;
    deletado_ = true;
    BaseStoreFields b = base.value();
    b.dataHoraDeletado = quando;
    base = b;
}

void ClienteEnderecoStore::atualizarInstanciaEndereco(const ClienteEnderecoStore &outro) {
    observable::Action batch;
    nome = outro.nome.value();
    const auto &de = *outro.endereco.value();
    auto &para = *endereco.value();
    para.setLogradouro(de.logradouro.value());
    para.setBairro(de.bairro.value());
    para.setCep(de.cep.value());
    para.setCidade(de.cidade.value());
    para.setComplemento(de.complemento.value());
    para.setPontoReferencia(de.pontoReferencia.value());
    para.setNumero(de.numero.value());
}

ClienteEnderecoDto ClienteEnderecoStore::toDto() const {
    return ClienteEnderecoDto(base.value().toBaseDtoFields(), endereco.value()->toDto(), principal.value(),
                              idCliente.value(), nome.value());
}

std::string ClienteEnderecoStore::toString() const {
    return "nome: " + nome.value().toStdString() + "\nprincipal: " + (principal.value() ? "true" : "false") +
           "\nselecionado: " + (selecionado() ? "true" : "false") + "\ndeletado: " + (deletado() ? "true" : "false") +
           "\nenderecoCompleto: " + enderecoCompleto().toStdString();
}

ClienteEnderecoPtr ClienteEnderecoStoreFactory::fromDto(const ClienteEnderecoDto &dto) {
    auto e = std::make_shared<EnderecoStore>();
    e->fromDto(dto.endereco());
    auto s = std::make_shared<ClienteEnderecoStore>(BaseStoreFields::fromBaseDtoFields(dto.fields), e, dto.idCliente,
                                                    dto.nome, dto.principal);
    if (dto.fields.dataHoraDeletado) s->setDeletado(*dto.fields.dataHoraDeletado);
    return s;
}

QList<ClienteEnderecoPtr> ClienteStore::enderecos() const {
    QList<ClienteEnderecoPtr> out;
    for (const auto &e : todosEnderecos.value())
        if (!e->deletado()) out << e;
    return out;
}

ClienteEnderecoPtr ClienteStore::enderecoClienteSelecionado() const {
    for (const auto &e : enderecos())
        if (e->selecionado()) return e;
    return nullptr;
}

bool ClienteStore::isPessoaFisica() const { return ext::extractNumbers(cnpjOuCpf.value().value_or(QString())).size() < 12; }

void ClienteStore::fromDto(const std::optional<ClienteDto> &dto) {
    if (!dto) return;
    observable::Action batch;
    base = BaseStoreFields::fromBaseDtoFields(dto->fields);
    nome = dto->nome;
    email = dto->email;
    inscricaoEstadual = dto->inscricaoEstadual;
    rg = dto->rg;
    fone = dto->fone;
    cnpjOuCpf = ext::isNullOrWhiteSpace(dto->cnpj.value_or(QString())) ? dto->cpf : dto->cnpj;
    QList<ClienteEnderecoPtr> lista;
    for (const auto &e : dto->clienteEnderecos) lista << ClienteEnderecoStoreFactory::fromDto(e);
    todosEnderecos = lista;
}

ClienteDto ClienteStore::toDto() const {
    ClienteDto d;
    d.fields = base.toBaseDtoFields();
    d.nome = nome.value();
    d.email = email.value();
    d.inscricaoEstadual = inscricaoEstadual.value();
    d.rg = rg.value();
    d.fone = fone.value();
    // By the count of digits, so a number received without its mask is kept;
    // it is stored masked, the form every look-up uses.
    const QString digitos = ext::extractNumbers(cnpjOuCpf.value().value_or(QString()));
    if (digitos.size() == 14) d.cnpj = ext::formatCpfCnpj(digitos);
    if (digitos.size() == 11) d.cpf = ext::formatCpfCnpj(digitos);
    for (const auto &e : todosEnderecos.value()) d.clienteEnderecos.push_back(e->toDto());
    return d;
}

void ClienteStore::fromNovoVendaClienteStore(const VendaClienteStore *venda) {
    if (!venda) return;
    if (venda->id) throw AppException(QStringLiteral("Operação inválida para cliente já cadastrado."));
    observable::Action batch;
    const auto cnpj = venda->cnpj.value();
    cnpjOuCpf = ext::isNullOrWhiteSpace(cnpj.value_or(QString())) ? venda->cpf.value() : cnpj;
    nome = venda->nome.value();
    QList<ClienteEnderecoPtr> lista;
    if (auto endereco = venda->endereco.value())
        lista << std::make_shared<ClienteEnderecoStore>(BaseStoreFields(), endereco, base.id, QStringLiteral("Principal"),
                                                        true);
    todosEnderecos = lista;
    fone = venda->fone.value();
    email = venda->email.value();
    inscricaoEstadual = venda->inscricaoEstadual.value();
}

void ClienteStore::adicionarEndereco(ClienteEnderecoPtr endereco) {
    auto lista = todosEnderecos.value();
    lista << std::move(endereco);
    todosEnderecos = lista;
}

void ClienteStore::deleteEndereco(const ClienteEnderecoPtr &endereco) {
    observable::Action batch;
    if (!endereco->base.value().dataHoraCriado) {
        auto lista = todosEnderecos.value();
        lista.removeAll(endereco);
        todosEnderecos = lista;
    } else {
        endereco->setDeletado(QDateTime::currentDateTime());
        revisao = revisao.value() + 1;
    }
    const auto visiveis = enderecos();
    if (!visiveis.isEmpty() && endereco->principal.value()) {
        visiveis.first()->principal = true;
        if (endereco->selecionado()) visiveis.first()->setSelecionado(true);
    }
    endereco->principal = false;
}

std::string ClienteStore::toString() const {
    return "nome: " + opt(nome.value()) + "\nemail: " + opt(email.value()) + "\ncnpjOuCpf: " + opt(cnpjOuCpf.value()) +
           "\ninscricaoEstadual: " + opt(inscricaoEstadual.value()) + "\nrg: " + opt(rg.value()) +
           "\nfone: " + opt(fone.value()) + "\nenderecos: " + std::to_string(enderecos().size()) +
           "\nisPessoaFisica: " + (isPessoaFisica() ? "true" : "false");
}

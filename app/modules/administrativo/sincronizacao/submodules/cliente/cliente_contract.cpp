#include "app/modules/administrativo/sincronizacao/submodules/cliente/cliente_contract.h"

using namespace contrato;

ClienteContract::Json ClienteContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ClienteDto *r = registro();
    j["nome"] = texto(r ? r->nome : std::nullopt);
    j["email"] = texto(r ? r->email : std::nullopt);
    j["cpf"] = texto(r ? r->cpf : std::nullopt);
    j["cnpj"] = texto(r ? r->cnpj : std::nullopt);
    j["inscricaoEstadual"] = texto(r ? r->inscricaoEstadual : std::nullopt);
    j["rg"] = texto(r ? r->rg : std::nullopt);
    j["fone"] = texto(r ? r->fone : std::nullopt);
    j["clienteEnderecos"] = r ? lista<ClienteEnderecoContract>(r->clienteEnderecos, idDispositivo) : Json::array();
    return j;
}

void ClienteContract::fromJson(const Json &json) {
    Leitor l(json);
    ClienteDto r;
    r.fields = l.base();
    r.nome = l.texto("nome");
    r.email = l.texto("email");
    r.cpf = l.texto("cpf");
    r.cnpj = l.texto("cnpj");
    r.inscricaoEstadual = l.texto("inscricaoEstadual");
    r.rg = l.texto("rg");
    r.fone = l.texto("fone");
    for (const Json &e : l.elementos("clienteEnderecos")) {
        ClienteEnderecoContract c = ClienteEnderecoContract::novo();
        c.fromJson(e);
        r.clienteEnderecos.push_back(std::move(*c.dto));
    }
    dto = r;
    idDispositivo = l.idDispositivo();
}

ClienteEnderecoContract::Json ClienteEnderecoContract::toJson() const {
    Json j = base(campos(), idDispositivo, {UltimaAlteracao::aposDeletado, false});
    const ClienteEnderecoDto *r = registro();
    j["idCliente"] = texto(r ? r->idCliente : std::nullopt);
    j["logradouro"] = texto(r ? r->logradouro : std::nullopt);
    j["numero"] = texto(r ? r->numero : std::nullopt);
    j["cep"] = texto(r ? r->cep : std::nullopt);
    j["complemento"] = texto(r ? r->complemento : std::nullopt);
    j["bairro"] = texto(r ? r->bairro : std::nullopt);
    j["idCidade"] = texto(r && r->cidade ? r->cidade->fields.id : std::nullopt);
    j["pontoReferencia"] = texto(r ? r->pontoReferencia : std::nullopt);
    j["principal"] = se([](const ClienteEnderecoDto &x) { return x.principal; });
    j["nome"] = r ? texto(r->nome) : Json(nullptr);
    j["idDispositivo"] = contrato::idDispositivo(idDispositivo);
    return j;
}

void ClienteEnderecoContract::fromJson(const Json &json) {
    Leitor l(json);
    ClienteEnderecoDto r;
    r.fields = l.base();
    r.idCliente = l.textoObrigatorio("idCliente");
    r.logradouro = l.texto("logradouro");
    r.numero = l.texto("numero");
    r.cep = l.texto("cep");
    r.complemento = l.texto("complemento");
    r.bairro = l.texto("bairro");
    if (const Json *c = l.valor("idCidade")) {
        r.cidade = std::make_shared<CidadeDto>();
        r.cidade->fields.id = QString::fromStdString(c->is_string() ? c->get<std::string>() : c->dump());
    }
    r.pontoReferencia = l.texto("pontoReferencia");
    r.principal = l.booleanoObrigatorio("principal");
    r.nome = l.textoObrigatorio("nome");
    dto = r;
    idDispositivo = l.idDispositivo();
}

#include "app/modules/administrativo/sincronizacao/submodules/fornecedor/fornecedor_contract.h"

using namespace contrato;

FornecedorContract::Json FornecedorContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const FornecedorDto *r = registro();
    const EnderecoDto *e = r && r->endereco ? &*r->endereco : nullptr;
    j["razaoSocial"] = r ? texto(r->razaoSocial) : Json(nullptr);
    j["nomeFantasia"] = r ? texto(r->nomeFantasia) : Json(nullptr);
    j["cpfCnpj"] = r ? texto(r->cpfCnpj) : Json(nullptr);
    j["inscricaoEstadual"] = texto(r ? r->inscricaoEstadual : std::nullopt);
    j["fone"] = texto(r ? r->fone : std::nullopt);
    j["logradouro"] = texto(e ? e->logradouro : std::nullopt);
    j["numero"] = texto(e ? e->numero : std::nullopt);
    j["complemento"] = texto(e ? e->complemento : std::nullopt);
    j["bairro"] = texto(e ? e->bairro : std::nullopt);
    j["cep"] = texto(e ? e->cep : std::nullopt);
    j["idCidade"] = texto(e && e->cidade ? e->cidade->fields.id : std::nullopt);
    return j;
}

void FornecedorContract::fromJson(const Json &json) {
    Leitor l(json);
    FornecedorDto r;
    r.fields = l.base();
    r.razaoSocial = l.textoObrigatorio("razaoSocial");
    r.nomeFantasia = l.textoObrigatorio("nomeFantasia");
    r.cpfCnpj = l.textoObrigatorio("cpfCnpj");
    r.inscricaoEstadual = l.texto("inscricaoEstadual");
    r.fone = l.texto("fone");
    EnderecoDto e;
    e.logradouro = l.texto("logradouro");
    e.numero = l.texto("numero");
    e.complemento = l.texto("complemento");
    e.bairro = l.texto("bairro");
    e.cep = l.texto("cep");
    if (auto c = l.texto("idCidade")) {
        e.cidade = std::make_shared<CidadeDto>();
        e.cidade->fields.id = c;
    }
    r.endereco = e;
    dto = r;
    idDispositivo = l.idDispositivo();
}

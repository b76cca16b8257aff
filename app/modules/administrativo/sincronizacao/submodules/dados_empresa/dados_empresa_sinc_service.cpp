/*
 * Turns the company record into one flat JSON object and back. Writing starts from the shared base
 * keys and appends the record's own keys in order, as the JSON type keeps insertion order; without
 * a record those keys are null. Reading fills a local record through the strict reader and sets
 * the contract's members last, so a key that fails leaves the contract unchanged.
 */
#include "app/modules/administrativo/sincronizacao/submodules/dados_empresa/dados_empresa_sinc_service.h"

using namespace contrato;

DadosEmpresaContract::Json DadosEmpresaContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const DadosEmpresaDto *r = registro();
    const EnderecoDto *e = r ? &r->endereco : nullptr;
    j["razaoSocial"] = texto(r ? r->razaoSocial : std::nullopt);
    j["nome"] = texto(r ? r->nome : std::nullopt);
    j["cpfCnpj"] = texto(r ? r->cpfCnpj : std::nullopt);
    j["inscricaoEstadual"] = texto(r ? r->inscricaoEstadual : std::nullopt);
    j["contato"] = texto(r ? r->contato : std::nullopt);
    j["fone"] = texto(r ? r->fone : std::nullopt);
    j["logradouro"] = texto(e ? e->logradouro : std::nullopt);
    j["numero"] = texto(e ? e->numero : std::nullopt);
    j["complemento"] = texto(e ? e->complemento : std::nullopt);
    j["bairro"] = texto(e ? e->bairro : std::nullopt);
    j["cep"] = texto(e ? e->cep : std::nullopt);
    j["email"] = texto(r ? r->email : std::nullopt);
    // Null both for a company without a city and for a city without an id.
    j["idCidade"] = texto(e && e->cidade ? e->cidade->fields.id : std::nullopt);
    if (r && r->logoEmpresa) {
        Json logo = Json::array();
        // The cast keeps each value in 0 to 255: where char is signed, byte 0xFF would otherwise
        // go out as -1.
        for (const char b : *r->logoEmpresa) logo.push_back(static_cast<unsigned char>(b));
        j["logoEmpresa"] = logo;
    } else {
        j["logoEmpresa"] = nullptr;
    }
    return j;
}

void DadosEmpresaContract::fromJson(const Json &json) {
    Leitor l(json);
    DadosEmpresaDto r;
    r.fields = l.base();
    r.razaoSocial = l.texto("razaoSocial");
    r.nome = l.texto("nome");
    r.cpfCnpj = l.texto("cpfCnpj");
    r.inscricaoEstadual = l.texto("inscricaoEstadual");
    r.contato = l.texto("contato");
    r.fone = l.texto("fone");
    r.endereco.logradouro = l.texto("logradouro");
    r.endereco.numero = l.texto("numero");
    r.endereco.complemento = l.texto("complemento");
    r.endereco.bairro = l.texto("bairro");
    r.endereco.cep = l.texto("cep");
    r.email = l.texto("email");
    // The company always has a city reference, with or without its id.
    r.endereco.cidade = std::make_shared<CidadeDto>();
    r.endereco.cidade->fields.id = l.texto("idCidade");
    r.logoEmpresa = l.bytes("logoEmpresa");
    // Read into a local because a missing sender throws, before either member is touched.
    const QString dispositivo = l.idDispositivo(true);
    dto = r;
    idDispositivo = dispositivo;
}

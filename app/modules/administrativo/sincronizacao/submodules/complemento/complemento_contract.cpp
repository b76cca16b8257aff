#include "app/modules/administrativo/sincronizacao/submodules/complemento/complemento_contract.h"

#include "app/modules/administrativo/sincronizacao/submodules/complemento_item/complemento_item_contract.h"

using namespace contrato;

namespace {
// Zero in any form is 0.0; any other value must be a decimal.
double limite(const Leitor &l, const char *chave) {
    const Json *v = l.valor(chave);
    if (v && v->is_number() && v->get<double>() == 0) return 0.0;
    return l.decimalObrigatorio(chave);
}
}  // namespace

ComplementoContract::Json ComplementoContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdComplementoDto *r = registro();
    j["nome"] = texto(r ? r->nome : std::nullopt);
    j["limiteMinimo"] = se([](const ProdComplementoDto &x) { return decimal(x.limiteMinimo); });
    j["limiteMaximo"] = se([](const ProdComplementoDto &x) { return decimal(x.limiteMaximo); });
    j["idSubgrupo"] = texto(r ? r->idProdSubgrupo : std::nullopt);
    j["itens"] = r ? lista<ComplementoItemContract>(r->itens, idDispositivo) : Json::array();
    j["idComplementoIFood"] = texto(r ? r->idProdComplementoIFood : std::nullopt);
    j["tipoComplemento"] = se([](const ProdComplementoDto &x) { return enumValor(x.tipoComplemento); });
    return j;
}

void ComplementoContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdComplementoDto r;
    r.fields = l.base();
    r.nome = l.texto("nome");
    r.limiteMaximo = limite(l, "limiteMaximo");
    r.limiteMinimo = limite(l, "limiteMinimo");
    r.idProdSubgrupo = l.texto("idSubgrupo");
    r.itens = l.lista<ComplementoItemContract>("itens");
    r.idProdComplementoIFood = l.texto("idComplementoIFood");
    std::optional<int> codigo;
    if (auto c = l.inteiro("tipoComplemento")) codigo = int(*c);
    r.tipoComplemento = enumGetByValue<EnumTipoComplemento>(codigo).value_or(EnumTipoComplemento::outro);
    dto = r;
    idDispositivo = l.idDispositivo();
}

#include "app/modules/administrativo/sincronizacao/submodules/prod_ajuste_estoque/prod_ajuste_estoque_contract.h"

#include <cmath>

using namespace contrato;

ProdAjusteEstoqueContract::Json ProdAjusteEstoqueContract::toJson() const {
    Json j = base(campos(), idDispositivo);
    const ProdAjusteEstoqueDto *r = registro();
    j["idProduto"] = r ? texto(r->idProduto) : Json(nullptr);
    // Float dust of a rewritten quantity goes up as zero.
    double qtd = r ? r->qtdAjuste : 0.0;
    if (std::isfinite(qtd) && qtd > -0.001 && qtd < 0.001) qtd = 0.0;
    j["qtdAjuste"] = decimal(qtd);
    j["idEntrada"] = texto(r ? r->idEntrada : std::nullopt);
    return j;
}

void ProdAjusteEstoqueContract::fromJson(const Json &json) {
    Leitor l(json);
    ProdAjusteEstoqueDto r;
    r.fields = l.base();
    r.idProduto = l.textoObrigatorio("idProduto");
    r.idDispositivo = l.textoObrigatorio("idDispositivo");
    // Taken as a decimal whatever its form: 3 is 3.0, "2.5" is 2.5.
    const Json *q = l.valor("qtdAjuste");
    if (!q) falhar("qtdAjuste", "decimal obrigatório");
    if (q->is_number()) {
        r.qtdAjuste = q->get<double>();
    } else {
        bool ok = false;
        const QString t = q->is_string() ? QString::fromStdString(q->get<std::string>()) : QString::fromStdString(q->dump());
        r.qtdAjuste = t.trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(r.qtdAjuste)) falhar("qtdAjuste", "número esperado");
    }
    r.idEntrada = l.texto("idEntrada");
    dto = r;
    idDispositivo = r.idDispositivo;
}

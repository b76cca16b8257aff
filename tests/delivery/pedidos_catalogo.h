#pragma once

// Orders of the catalogue service as its new-orders reply carries them.
#include <nlohmann/json.hpp>

#include <string>

namespace pedidos_catalogo {

using Json = nlohmann::ordered_json;

// A delivery order charged on delivery, in cash, of product "p1".
inline Json delivery(long long id) {
    return Json::parse(R"({
        "Codigo": "C)" + std::to_string(id) + R"(",
        "DataHoraCriadoTz": "2026-03-01T12:00:00-03:00",
        "Status": "Novo",
        "Itens": [{"IdCarrinhoItem": "ci1", "Produto": {"Id": "p1", "Codigo": "1", "Nome": "Suco", "Preco": 7.5,
                   "Unidade": {"Nome": "UN", "NumeroCasasDecimais": 0}}, "Quantidade": 2, "Observacao": "sem gelo",
                   "Total": 15}],
        "Cliente": {"Nome": "Ana", "Telefone": "11999990000", "CpfCnpj": null, "Logradouro": "Rua A", "Numero": "10",
                    "Complemento": null, "Bairro": "Centro", "Cidade": "Campinas", "Cep": "13000000",
                    "PontoReferencia": null, "CodigoCidade": 3509502, "Uf": "SP"},
        "FormaEntrega": {"Codigo": 0, "Nome": "Entrega"},
        "FormaPagamento": {"Codigo": 1, "Nome": "Dinheiro"},
        "CobrancaAntecipada": false,
        "Total": 20, "Troco": 50,
        "Id": )" + std::to_string(id) + R"(,
        "TaxaDelivery": {"Nome": "Centro", "Valor": 5},
        "Observacao": "portão azul"})");
}

// A digital-menu order for table `mesa`.
inline Json mesa(long long id, int mesa) {
    Json j = delivery(id);
    j.erase("Cliente");
    j.erase("FormaEntrega");
    j.erase("TaxaDelivery");
    j["MesaComanda"] = {{"Id", "m" + std::to_string(mesa)}, {"Numero", mesa}, {"IsMesa", true}};
    j["Total"] = 15;
    return j;
}

// The reply envelope: each order as the JSON text of its "Pedido".
inline Json envelope(std::initializer_list<Json> pedidos) {
    Json a = Json::array();
    for (const Json &p : pedidos) a.push_back({{"Pedido", p.dump()}});
    return a;
}

}  // namespace pedidos_catalogo

/*
 * Turns the filters of a product sales query into the labelled lines printed on its report, in a
 * fixed order and leaving out those not set.
 */
#include "app/modules/relatorios/submodules/vendas_por_produto/controllers/filtro_vendas_produto.h"

#include "app/modules/pdv/submodules/fechamento_caixa/controllers/conferencia_fechamento_caixa_controller.h"

std::vector<ReportFilter> FiltroVendasPorProduto::linhas(bool comUsuario) const {
    std::vector<ReportFilter> lista;
    if (auto p = filtroPeriodo(inicio, fim)) lista.push_back(*p);
    // A group needs both a store and a description to get a line, whereas a chosen customer or
    // device without a name still gets one, with an empty value.
    if (grupo && grupo->descricao.value()) lista.push_back({QStringLiteral("Grupo: "), *grupo->descricao.value()});
    if (subgrupo && subgrupo->descricao.value()) lista.push_back({QStringLiteral("Subgrupo: "), *subgrupo->descricao.value()});
    if (cliente) lista.push_back({QStringLiteral("Cliente: "), cliente->nome.value_or(QString())});
    if (comUsuario && usuario) lista.push_back({QStringLiteral("Usuário: "), usuario->nome});
    if (dispositivo) lista.push_back({QStringLiteral("Dispositivo: "), dispositivo->nome.value_or(QString())});
    return lista;
}

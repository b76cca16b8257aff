/*
 * Holds the fixed origin table and answers lookups by code from it.
 */
#include "app/modules/produto/dtos/origem_mercadoria_dto.h"

#include "app/shared/exceptions/app_exception.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<OrigemMercadoriaDto> &OrigemMercadoriaDto::tabela() {
    static const std::vector<OrigemMercadoriaDto> rows{
        {0, QStringLiteral("Nacional, exceto as indicadas nos códigos 3, 4, 5 e 8")},
        {1, QStringLiteral("Estrangeira - Importação direta, exceto a indicada no código 6")},
        {2, QStringLiteral("Estrangeira - Adquirida no mercado interno, exceto a indicada no código 7")},
        {3, QStringLiteral("Nacional, mercadoria ou bem com Conteúdo de Importação superior a 40% e inferior ou igual a 70%")},
        {4, QStringLiteral("Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de "
                           "que tratam as legislações citadas nos Ajustes")},
        {5, QStringLiteral("Nacional, mercadoria ou bem com Conteúdo de Importação inferior ou igual a 40%")},
        {6, QStringLiteral("Estrangeira - Importação direta, sem similar nacional, constante em lista da CAMEX e gás natural")},
        {7, QStringLiteral("Estrangeira - Adquirida no mercado interno, sem similar nacional, constante lista CAMEX e gás natural")},
        {8, QStringLiteral("Nacional, mercadoria ou bem com Conteúdo de Importação superior a 70%")},
    };
    return rows;
}

// A missing code is a normal answer, an unknown one is an error: no code gives nothing, 0 gives
// the first row, 9 matches no row and throws. The row is returned as a copy.
std::optional<OrigemMercadoriaDto> OrigemMercadoriaDto::getByCodigo(std::optional<int> codigo) {
    if (!codigo) return std::nullopt;
    for (const auto &o : tabela())
        if (o.codigo == *codigo) return o;
    throw AppException(QStringLiteral("Nenhuma origem da mercadoria encontrada com o código %1.").arg(*codigo));
}

// Depends on the code alone, so codes 1, 2, 6 and 7 answer false. A default-constructed origin has
// code 0 and therefore counts as national.
bool OrigemMercadoriaDto::isNacional() const {
    return codigo == 0 || codigo == 3 || codigo == 4 || codigo == 5 || codigo == 8;
}

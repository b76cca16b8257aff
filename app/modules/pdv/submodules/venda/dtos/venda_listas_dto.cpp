/*
 * Builds the display texts and the quantity precision of list and report rows from the fields of
 * the row alone.
 */
#include "app/modules/pdv/submodules/venda/dtos/venda_listas_dto.h"

#include <algorithm>

// A tab is tested before a table, and tipoVenda is not consulted. Identificador 12 with only
// idMesa set gives "(mesa 12)".
QString VendaSimpleDto::tipoVendaDisplay() const {
    const QString id = identificador.value_or(QString());
    if (id == QStringLiteral("Finalização de atendimentos")) return {};
    const QString tipo = idComanda ? QStringLiteral("comanda") : idMesa ? QStringLiteral("mesa") : QStringLiteral("avulso");
    return QStringLiteral("(") + tipo + QStringLiteral(" ") + id + QStringLiteral(")");
}

QString VendaSimpleDto::codigoVendaDisplay() const {
    return QString::number(codigoDispositivo).rightJustified(3, QLatin1Char('0')) + QStringLiteral(".") +
           QString::number(codigoVenda);
}

std::optional<QString> VendaSimpleDto::cnpjOuCpfCliente() const {
    // An empty CNPJ counts as absent and lets the CPF through, which is returned as stored and may
    // be unset.
    if (cnpjCliente && !cnpjCliente->isEmpty()) return cnpjCliente;
    return cpfCliente;
}

QString VendaSimpleDto::clienteDisplay() const {
    if (!nomeCliente || nomeCliente->isEmpty()) return QStringLiteral("Cliente não informado");
    const auto documento = cnpjOuCpfCliente();
    return *nomeCliente + QStringLiteral(" ") + (documento ? QStringLiteral("(") + *documento + QStringLiteral(")") : QString());
}

namespace {
// The larger of the two counts, capped at 4: a value with 3 decimals in a unit of 0 gives 3, and
// one with 6 gives 4. The cap limits the unit's own setting as well.
int casasDecimais(double valor, int casasUnidade) { return std::min(4, std::max(ext::getQtdDecimals(valor), casasUnidade)); }
}  // namespace

int VendaPorProdutoDto::casasDecimaisQtdVendida() const { return casasDecimais(qtdVendida, casasDecimaisUnidade); }

int VendaPorProdutoDto::casasDecimaisEstoque() const { return casasDecimais(qtdEstoque, casasDecimaisUnidade); }

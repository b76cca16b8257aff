#include "app/modules/pdv/submodules/venda/services/venda_nfe_da_nota.h"

#include "app/shared/database/sqflite_helper.h"

std::optional<tessaly::NFe> VendaNFeDaNota::montarNFeDaNota(const QString &idNotaFiscal, const tessaly::Ide &ideReutilizado) const {
    const auto rows = SQFLiteHelper::getDb()->query(
        QStringLiteral("SELECT id_venda FROM venda WHERE id_nota_fiscal = ? ORDER BY data_hora_criado LIMIT 1"), {idNotaFiscal});
    if (rows.isEmpty()) return std::nullopt;
    const auto venda = vendas_->getById(rows.first().value(QStringLiteral("id_venda")).toString(), true);
    if (!venda) return std::nullopt;
    return builder_->montarNFe(*venda, EnumModelo::NFCe, true, std::nullopt, ideReutilizado);
}

/*
 * Finds the sale by its note and hands it to the builder as an offline NFC-e; no such sale gives
 * nullopt, not an exception.
 */
#include "app/modules/pdv/submodules/venda/services/venda_nfe_da_nota.h"

std::optional<tessaly::NFe> VendaNFeDaNota::montarNFeDaNota(const QString &idNotaFiscal, const tessaly::Ide &ideReutilizado) const {
    const auto id = vendas_->getIdVendaPorNotaFiscal(idNotaFiscal);
    if (!id) return std::nullopt;
    const auto venda = vendas_->getById(*id, true);
    if (!venda) return std::nullopt;
    return builder_->montarNFe(*venda, EnumModelo::NFCe, true, std::nullopt, ideReutilizado);
}

#pragma once

#include "app/modules/nota_fiscal_pendente/services/i_nota_fiscal_venda_nfe_builder.h"
#include "app/modules/pdv/submodules/venda/repositories/venda_repository_local.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_builder.h"

#include <memory>

// The pending-notes screen's rebuild of an offline NFC-e: the sale that holds
// the note, built again with the identification the note was issued with.
class VendaNFeDaNota : public INotaFiscalVendaNFeBuilder {
public:
    VendaNFeDaNota(std::shared_ptr<VendaNotaFiscalBuilder> builder, std::shared_ptr<VendaRepositoryLocal> vendas)
        : builder_(std::move(builder)), vendas_(std::move(vendas)) {}

    std::optional<tessaly::NFe> montarNFeDaNota(const QString &idNotaFiscal, const tessaly::Ide &ideReutilizado) const override;

private:
    std::shared_ptr<VendaNotaFiscalBuilder> builder_;
    std::shared_ptr<VendaRepositoryLocal> vendas_;
};

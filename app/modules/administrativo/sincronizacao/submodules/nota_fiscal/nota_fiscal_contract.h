#pragma once

#include "app/modules/administrativo/sincronizacao/submodules/contrato/contrato_json.h"
#include "app/modules/nota_fiscal/dtos/nota_fiscal_dto.h"

// An NF-e or NFC-e on the cloud wire with its two exchanges with the tax
// authority: each XML as text, each protocol as the text of its number.
class NotaFiscalContract : public contrato::Contrato<NotaFiscalDto> {
public:
    using Contrato::Contrato;
    Json toJson() const override;
    void fromJson(const Json &json) override;
};

namespace contrato {
// The bytes of an XML as text; bytes that are not UTF-8 fail.
Json xml(const std::optional<QByteArray> &bytes, const char *chave);
std::optional<QByteArray> xml(const Leitor &l, const char *chave);
Json protocolo(const std::optional<qlonglong> &numero);
// The text of an integer; `textoNuloVazio` lets the text "null" stand for none.
std::optional<qlonglong> protocolo(const Leitor &l, const char *chave, bool textoNuloVazio);
}  // namespace contrato

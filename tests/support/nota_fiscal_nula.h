/*
 * Gives tests an INotaFiscalService that does no work: a note handed in comes back as it stood,
 * lookups by id find nothing, and the rest return empty values. It holds no state, so the order of
 * calls does not matter, and a derived fake starts from these quiet answers.
 */
#pragma once

#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"

// A note service that does nothing: each call gives back the note it was
// given, or nothing. Test fakes derive from it and override what they check.
class NotaFiscalServiceNulo : public INotaFiscalService {
public:
    NotaFiscalDto emitir(NotaFiscalDto n) override { return n; }
    NotaFiscalDto transmitir(NotaFiscalDto &n) override { return n; }
    NotaFiscalDto consultarLoteNFe(NotaFiscalDto &n) override { return n; }
    // Returning normally is the whole answer of a void check, so an incomplete note passes too.
    void validarEmissao(const NotaFiscalDto &) const override {}
    void validarXmlNcmCest(const NotaFiscalDto &) const override {}
    NotaFiscalDto verificaCStat(NotaFiscalDto &n) const override { return n; }
    ResultadoConsultaNotaFiscal consultar(const NotaFiscalDto &) const override { return {}; }
    NotaFiscalDto atualizarSituacaoBySefaz(NotaFiscalDto &n) override { return n; }
    NotaFiscalDto cancelar(NotaFiscalDto &n) override { return n; }
    // The optional comes back filled, unlike the two lookups by id.
    std::optional<NotaFiscalDto> tratarNotaFiscalIndefinida(NotaFiscalDto n) override { return n; }
    void vincularNotaSubstituta(const QString &, const QString &) override {}
    std::optional<NotaFiscalDto> getById(const QString &) const override { return std::nullopt; }
    std::optional<NotaFiscalDto> getByIdNotaFiscalReferenciada(const QString &) const override { return std::nullopt; }
    // Zero for any series and model, so a caller that adds one starts at note 1.
    int getUltimoNumeroBySerieModelo(int, EnumModelo) const override { return 0; }
    ArquivosNotaFiscal gerarArquivosDanfe(const QString &, const std::optional<QString> &,
                                          const std::optional<QString> &) override {
        return {};
    }
    void exportarDanfe(const NotaFiscalDto &, const std::optional<QString> &, const std::optional<QString> &) override {}
};

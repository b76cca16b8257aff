#pragma once

#include "app/shared/exceptions/app_exception.h"

struct ConfiguracaoCatalogoDto;
struct ContaDigitalConfigDto;
struct PixConfigDto;

// At least one payment method must stay for the online catalogue.
class CatalogoFormasPagamentoException : public AppException {
public:
    CatalogoFormasPagamentoException() : AppException(texto()) {}
    static QString texto() {
        return QStringLiteral("É necessário configurar no mínimo uma forma de pagamento para o Catálogo Online.");
    }
    QString toString() const override { return texto(); }
};

class NenhumaFormaPagamentoCatalogoOnlineException : public CatalogoFormasPagamentoException {};

// The check that a save of the catalogue, PIX or digital-account settings
// leaves the catalogue some payment method. Each record given is the one about
// to be saved and stands in for the stored one; none of them means the stored
// one counts. Fails with NenhumaFormaPagamentoCatalogoOnlineException.
class IConfiguracaoCatalogoFormasPagamentoService {
public:
    virtual ~IConfiguracaoCatalogoFormasPagamentoService() = default;
    virtual void validarFormasPagamento(const ConfiguracaoCatalogoDto * /*catalogoDto*/,
                                        const ContaDigitalConfigDto * /*contaDigitalDto*/,
                                        const PixConfigDto * /*pixConfigDto*/) const {}
    // The digital-account save's check.
    void validarFormasPagamento(const ContaDigitalConfigDto &contaDigital) const {
        validarFormasPagamento(nullptr, &contaDigital, nullptr);
    }
    // The PIX save's check.
    virtual void verificarFormasPagamento(const PixConfigDto &pix) const { validarFormasPagamento(nullptr, nullptr, &pix); }
};

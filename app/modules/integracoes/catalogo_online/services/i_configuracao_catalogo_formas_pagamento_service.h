#pragma once

#include <optional>

struct ContaDigitalConfigDto;
struct PixConfigDto;

// The catalogue's checks that it keeps at least one payment method, given the
// digital-account or PIX settings about to be saved. Each fails with the
// user's message ("É necessário configurar no mínimo uma forma de pagamento
// para o Catálogo Online."); the catalogue settings implement them.
class IConfiguracaoCatalogoFormasPagamentoService {
public:
    virtual ~IConfiguracaoCatalogoFormasPagamentoService() = default;
    virtual void validarFormasPagamento(const std::optional<ContaDigitalConfigDto> &) const {}
    virtual void verificarFormasPagamento(const PixConfigDto &) const {}
};

// Until the online catalogue exists it is never enabled, so nothing is refused.
class ConfiguracaoCatalogoFormasPagamentoServiceVazio : public IConfiguracaoCatalogoFormasPagamentoService {
public:
    void validarFormasPagamento(const std::optional<ContaDigitalConfigDto> &) const override {}
};

#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/pdv/submodules/venda/stores/venda_store.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class IClienteService;
class FormTextField;
class QWidget;

// What the "CPF/CNPJ na nota" dialog asks of the counter: the sale's document,
// the device limit above which it is compulsory, and attaching a new one.
class ICpfCnpjNotaAcoes {
public:
    virtual ~ICpfCnpjNotaAcoes() = default;
    virtual std::optional<QString> cpfCnpjNotaFiscal() const = 0;
    // Fails with the limit message when the sale is above the device limit.
    virtual void verificarValorLimiteCpf() = 0;
    // Blank clears the sale's document; a registered customer's document makes
    // that customer the sale's; any other becomes the note's document.
    virtual void adicionarCpfCnpjNota(const QString &cpfCnpj) = 0;
};

// The counter's rules over its live sale.
class CpfCnpjNotaAcoes : public ICpfCnpjNotaAcoes {
public:
    struct Dependencias {
        std::shared_ptr<VendaStore> venda;
        std::shared_ptr<IClienteService> clientes;
        std::function<std::optional<DadosEmpresaDto>()> dadosEmpresa;
        std::function<bool()> definirLimiteCpf = [] { return false; };
        std::function<double()> valorLimiteCpf = [] { return 0.0; };
        // The sale's total; by default the live sale's.
        std::function<double()> valorTotal;
    };
    explicit CpfCnpjNotaAcoes(Dependencias d) : d_(std::move(d)) {}

    std::optional<QString> cpfCnpjNotaFiscal() const override { return d_.venda->cpfCnpjNotaFiscal.value(); }
    void verificarValorLimiteCpf() override;
    void adicionarCpfCnpjNota(const QString &cpfCnpj) override;

    // Refuses the issuing company's own CPF or CNPJ, whatever the punctuation.
    static void validarEmitenteEDestinatario(const QString &cpfCnpj, const std::optional<DadosEmpresaDto> &empresa,
                                             const VendaDto &venda);

private:
    Dependencias d_;
};

namespace cpf_cnpj {
// The digits of a text.
QString digitos(const QString &texto);
// The "CPF/CNPJ" field of the document dialogs: CPF mask up to 11 digits,
// CNPJ mask from the 12th, the CPF/CNPJ check.
FormTextField *campo(bool obrigatorio, const QString &inicial, QWidget *parent = nullptr);
}  // namespace cpf_cnpj

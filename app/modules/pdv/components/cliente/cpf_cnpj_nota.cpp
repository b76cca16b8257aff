/*
 * Applies the rules for the document on a sale's note and builds the field in which it is typed. A
 * blank document clears the one on the sale; any other is first compared with the issuing
 * company's, then looked up among the registered customers, and is stored as plain text when
 * nobody matches. Refusals are thrown as exceptions, so callers must be ready to show them.
 */
#include "app/modules/pdv/components/cliente/cpf_cnpj_nota.h"

#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pdv/submodules/venda/services/venda_nota_fiscal_exceptions.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/validators.h"

namespace cpf_cnpj {

QString digitos(const QString &texto) {
    QString r;
    for (const QChar ch : texto)
        if (ch.isDigit()) r += ch;
    return r;
}

FormTextField *campo(bool obrigatorio, const QString &inicial, QWidget *parent) {
    FormTextField::Options o;
    o.label = QStringLiteral("CPF/CNPJ");
    o.required = obrigatorio;
    // The required flag goes to the validator as well as to the options, and the mask is seeded
    // with the same text the field starts with.
    o.validator = InputValidator({std::make_shared<CnpjCpfValidator>()}, obrigatorio).callback();
    o.formatters = {InputMasked::cnpjCpf(inicial)};
    o.objectName = QStringLiteral("TextForm CPF/CNPJ");
    o.initialText = inicial;
    auto *f = new FormTextField(o, parent);
    f->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    return f;
}

}  // namespace cpf_cnpj

void CpfCnpjNotaAcoes::validarEmitenteEDestinatario(const QString &cpfCnpj, const std::optional<DadosEmpresaDto> &empresa,
                                                    const VendaDto &venda) {
    // Digits are compared so that "111.222.333-44" equals "11122233344". A company without a
    // document yields an empty string, which ends the check without refusing anything.
    const QString daEmpresa = empresa && empresa->cpfCnpj ? cpf_cnpj::digitos(*empresa->cpfCnpj) : QString();
    if (daEmpresa.isEmpty() || daEmpresa != cpf_cnpj::digitos(cpfCnpj)) return;
    throw DestinatarioMesmoDoEmitenteNotaFiscalException(
        venda, QString::fromUtf8("Destinatário da nota fiscal não pode ser o mesmo do emitente.\nPor favor selecione outro cliente"));
}

void CpfCnpjNotaAcoes::verificarValorLimiteCpf() {
    const double limite = d_.valorLimiteCpf();
    const double total = d_.valorTotal ? d_.valorTotal() : d_.venda->valorTotal();
    // The total is rounded to cents before comparing, and equality passes: with a limit of 1000, a
    // total of 1000.004 is accepted and 1000.01 is refused.
    if (d_.definirLimiteCpf() && toRound(total, 2) > limite)
        throw AppException(QString::fromUtf8("O CPF/CNPJ é obrigatório para vendas acima de ") + money(limite) + QStringLiteral("."));
}

void CpfCnpjNotaAcoes::adicionarCpfCnpjNota(const QString &cpfCnpj) {
    if (cpfCnpj.trimmed().isEmpty()) {
        d_.venda->setCpfCnpjNotaFiscal(std::nullopt);
        return;
    }
    // Checked before the customer look-up, so the issuer's document is refused even when it
    // belongs to a registered customer.
    validarEmitenteEDestinatario(cpfCnpj, d_.dadosEmpresa ? d_.dadosEmpresa() : std::nullopt, d_.venda->toDto());
    if (d_.clientes) {
        if (const auto cliente = d_.clientes->getByCpfCnpj(cpfCnpj)) {
            d_.venda->setCliente(VendaClienteStoreFactory::fromClienteDto(*cliente));
            return;
        }
    }
    d_.venda->setCpfCnpjNotaFiscal(cpfCnpj);
}

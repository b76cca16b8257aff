/*
 * Adds the company header to a receipt supplied by reference, in printing order, and returns that
 * same receipt for chaining. The fiscal form returns early, so the phone and the notices belong to
 * the other form only. Each build call appends the header again.
 */
#include "libs/marquel/src/cabecalho_bloco.h"

#include <algorithm>

// Counting digits ignores punctuation: "00.000.000/0000-00" has 14 and counts as a company, while
// an 11-digit CPF does not.
bool DadosCabecalho::isPessoaJuridica() const {
    return std::count_if(cpfCnpj.begin(), cpfCnpj.end(), [](QChar c) { return c.isDigit(); }) == 14;
}

IComprovante &CabecalhoBloco::build() {
    const TextOptions centro{.alignment = ComprovanteAlignment::center};
    const TextOptions enderecoCentro{.alignment = ComprovanteAlignment::center, .quebrarEntrePartes = true};
    const bool comLogo = !logo_.isEmpty() && logoHabilitada_;
    const bool pj = dados_.isPessoaJuridica();
    // Without a logo this is the title line of the non-fiscal form; with one it accompanies the
    // image.
    const QString nome = pj ? dados_.razaoSocial : dados_.nomeFantasia;
    if (fiscal_) {
        if (comLogo) comprovante_.addImage(logo_, nome);
        else comprovante_.text(dados_.razaoSocial, centro);
        comprovante_.text(QStringLiteral("CNPJ: ") + dados_.cpfCnpj, centro);
        comprovante_.text(dados_.endereco, enderecoCentro);
        return comprovante_;
    }
    if (comLogo) comprovante_.addImage(logo_, nome);
    else comprovante_.text(nome, centro);
    if (pj) comprovante_.text(QStringLiteral("CNPJ: ") + dados_.cpfCnpj, centro);
    comprovante_.text(dados_.endereco, enderecoCentro);
    comprovante_.text(dados_.fone, centro);
    const TextOptions avisoCentro{.alignment = ComprovanteAlignment::center, .quebrarEntrePalavras = true};
    comprovante_.text(QStringLiteral("NÃO É DOCUMENTO FISCAL"), avisoCentro);
    if (aguardeEmissao_) comprovante_.text(QStringLiteral("AGUARDE A EMISSÃO DO DOCUMENTO FISCAL"), avisoCentro);
    return comprovante_;
}

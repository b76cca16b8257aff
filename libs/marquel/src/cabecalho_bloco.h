#pragma once

#include "libs/marquel/src/i_comprovante.h"

// The company data a receipt header prints (empty texts where missing).
struct DadosCabecalho {
    QString razaoSocial;
    QString nomeFantasia;
    QString cpfCnpj;
    QString fone;
    QString endereco;
    // Exactly 14 digits (formatting ignored).
    bool isPessoaJuridica() const;
};

// Company header: logo or name, document, address; fiscal or not.
class CabecalhoBloco {
public:
    CabecalhoBloco(IComprovante &comprovante, DadosCabecalho dados, QByteArray logo, bool fiscal, bool logoHabilitada,
                   bool aguardeEmissao)
        : comprovante_(comprovante), dados_(std::move(dados)), logo_(std::move(logo)), fiscal_(fiscal),
          logoHabilitada_(logoHabilitada), aguardeEmissao_(aguardeEmissao) {}

    IComprovante &build();

private:
    IComprovante &comprovante_;
    DadosCabecalho dados_;
    QByteArray logo_;
    bool fiscal_, logoHabilitada_, aguardeEmissao_;
};

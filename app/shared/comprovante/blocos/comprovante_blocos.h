#pragma once

// Blocks several receipts share; each writes its lines into the builder in
// reading order and answers it.
#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_cliente_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_dto.h"
#include "libs/marquel/src/cabecalho_bloco.h"

// The company header of a non-fiscal receipt.
class ComprovanteCabecalhoBloco {
public:
    ComprovanteCabecalhoBloco(IComprovante &c, const DadosEmpresaDto &empresa, bool logoHabilitada, bool aguardeEmissao)
        : c_(c), empresa_(empresa), logoHabilitada_(logoHabilitada), aguardeEmissao_(aguardeEmissao) {}
    IComprovante &build();
    static DadosCabecalho dadosCabecalho(const DadosEmpresaDto &empresa);

private:
    IComprovante &c_;
    const DadosEmpresaDto &empresa_;
    bool logoHabilitada_, aguardeEmissao_;
};

// Only the logo, or the company name.
class ComprovanteCabecalhoSimplificadoNaoFiscalBloco {
public:
    ComprovanteCabecalhoSimplificadoNaoFiscalBloco(IComprovante &c, const DadosEmpresaDto &empresa, bool logoHabilitada)
        : c_(c), empresa_(empresa), logoHabilitada_(logoHabilitada) {}
    IComprovante &build();

private:
    IComprovante &c_;
    const DadosEmpresaDto &empresa_;
    bool logoHabilitada_;
};

// Document, name and address of the sale's customer; nothing when none is known.
class ComprovanteClienteBloco {
public:
    ComprovanteClienteBloco(IComprovante &c, const VendaClienteDto &cliente) : c_(c), cliente_(cliente) {}
    IComprovante &build();

private:
    IComprovante &c_;
    const VendaClienteDto &cliente_;
};

// "NÃO É DOCUMENTO FISCAL", the time, the observation, the cut.
class ComprovanteRodapeBloco {
public:
    ComprovanteRodapeBloco(IComprovante &c, bool teste, QString observacao = {}, bool dobroAltura = false)
        : c_(c), teste_(teste), observacao_(std::move(observacao)), dobroAltura_(dobroAltura) {}
    IComprovante &build();

private:
    IComprovante &c_;
    bool teste_;
    QString observacao_;
    bool dobroAltura_;
};

// Origin and code of a delivery order, its delivery type and charging moment.
class ComprovanteInfoEntregaBloco {
public:
    ComprovanteInfoEntregaBloco(IComprovante &c, const VendaDto &venda) : c_(c), venda_(venda) {}
    IComprovante &build();

private:
    IComprovante &c_;
    const VendaDto &venda_;
};

#pragma once

#include "libs/marquel/src/cabecalho_bloco.h"
#include "libs/marquel/src/i_comprovante.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace tessaly {

// The printed DANFE NFC-e: the consumer's fiscal receipt as wide as the
// printer's line, written into a receipt builder and then printed.
class ComprovanteDanfe {
public:
    struct Entrada {
        DadosCabecalho cabecalho{};
        QByteArray logo{};
        bool logoHabilitada = false;
        QString protocolo{};
        QDateTime dataAutorizacao{};
        // Which copy of a contingency receipt this is.
        bool viaConsumidor = false;
        QString mensagemSefaz{};
        QString observacao{};
        std::optional<QString> numeroAtendimento{};
        QString fonte{};
        // Paper under 48 columns: each item on two lines, with its code.
        bool compacto = false;
        // What "now" is when the note has no issue time.
        QDateTime agora{};
    };

    ComprovanteDanfe(IComprovante &comprovante, const NFe &nfe, Entrada entrada, std::function<void()> imprimir)
        : c_(comprovante), nfe_(nfe), e_(std::move(entrada)), imprimir_(std::move(imprimir)) {}

    // Every section in reading order, the cut, then the print.
    IComprovante &build();
    bool isContingenciaOffline() const;

private:
    void itens();
    void totais();
    void pagamentos();
    void consulta();
    void identificacao();
    void rodape();

    IComprovante &c_;
    const NFe &nfe_;
    Entrada e_;
    std::function<void()> imprimir_;
};

// The consumer: document with its label, then name and address.
class ConsumidorNFeBloco {
public:
    ConsumidorNFeBloco(IComprovante &comprovante, const Dest &dest) : c_(comprovante), dest_(dest) {}
    IComprovante &build();
    // The non-empty parts of the address joined with ", ".
    QString endereco() const;

private:
    IComprovante &c_;
    const Dest &dest_;
};

// "EMITIDA EM CONTINGÊNCIA", under the copy line when a copy is named.
class ContingenciaBloco {
public:
    explicit ContingenciaBloco(IComprovante &comprovante, std::optional<bool> viaConsumidor = std::nullopt)
        : c_(comprovante), viaConsumidor_(viaConsumidor) {}
    IComprovante &build();

private:
    IComprovante &c_;
    std::optional<bool> viaConsumidor_;
};

}  // namespace tessaly

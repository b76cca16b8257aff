#pragma once

#include "libs/tessaly/src/danfe/pdf/pdf_canvas.h"
#include "libs/tessaly/src/nfe_builder/env_nfe/nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_env_nfe/ret_env_nfe.h"

#include <QDateTime>
#include <QFileInfo>

#include <memory>
#include <optional>
#include <vector>

namespace tessaly {

// The DANFE of one note: the PDF of the NFC-e (model 65, one tall page) or of
// the NF-e (model 55, A4 pages).
class Danfe {
public:
    Danfe(NFe nfe, std::optional<InfProt> protocolo = std::nullopt, QString fonte = {},
          std::optional<QString> observacao = std::nullopt, std::optional<QString> mensagemSefaz = std::nullopt,
          std::optional<QString> numeroAtendimento = std::nullopt);

    // Writes "NFe<key>-via-consumidor.pdf" in the temporary folder, replacing it,
    // and answers the file. Throws AppException "Modelo não implementado." for a
    // model other than 55 or 65, before anything is written.
    QFileInfo generate() const;
    // The document's bytes, unwritten.
    QByteArray pdf() const;

    NFe nfe;
    std::optional<InfProt> protocolo;
    QString fonte;
    std::optional<QString> observacao;
    std::optional<QString> mensagemSefaz;
    std::optional<QString> numeroAtendimento;

    // The portal address printed in the A4 key block (installation setting).
    static QString portalNacional();

private:
    QByteArray _modelo65() const;
    QByteArray _modelo55() const;
};

namespace DanfeFormat {
// pt_BR, two decimals, led by a no-break space: " 1.234,50".
QString money(double value);
// dd/MM/yyyy, with " HH:mm:ss" when timestamp.
QString date(const QDateTime &value, bool timestamp = true);
}  // namespace DanfeFormat

namespace Mask {
QString keepNumber(const QString &text);
QString format(const QString &text, const QString &mask);
QString cnpjOrCpf(const QString &text);
QString cnpj(const QString &text);
QString cpf(const QString &text);
}  // namespace Mask

// One item of the note, as both layouts read it.
class _Item {
public:
    explicit _Item(const Det &det) : prod(det.prod), infAdProd(det.infAdProd), imposto(det.imposto) {}
    std::optional<Prod> prod;
    Texto infAdProd;
    std::optional<Imposto> imposto;

    QString codigo() const;
    QString descricao() const;
    QString un() const;
    QString qtd() const;
    double valorUnitario() const;
    double valorTotalBruto() const;
    double desconto() const;
    double frete() const;
    double acrescimo() const;
    double valorTotalLiquido() const;
};

// Where a section draws: the canvas and the last line of the page body.
struct DanfePage {
    pdf::Canvas &canvas;
    double bodyBottom = 1e12;
};
using DanfePiece = std::function<void(DanfePage &)>;

// One of the five parts every layout is made of.
class IDanfeComponente {
public:
    virtual ~IDanfeComponente() = default;
    // The section's drawing pieces, in order, for the note's model.
    virtual std::vector<DanfePiece> build() const = 0;
};

class DanfeCabecalho : public IDanfeComponente {
public:
    DanfeCabecalho(const Danfe &danfe, const int *paginas = nullptr) : danfe(danfe), paginas(paginas) {}
    std::vector<DanfePiece> build() const override;
    // The emitter's address on one line.
    QString endereco() const;
    QString enderecoDestinatario() const;
    bool offline() const;
    const Danfe &danfe;
    const int *paginas;  // total pages, known once the document is laid out

private:
    std::vector<DanfePiece> _modelo65() const;
    std::vector<DanfePiece> _modelo55() const;
};

class DanfeItens : public IDanfeComponente {
public:
    explicit DanfeItens(const Danfe &danfe) : danfe(danfe) {}
    std::vector<DanfePiece> build() const override;
    const Danfe &danfe;

private:
    std::vector<DanfePiece> _modelo65() const;
    std::vector<DanfePiece> _modelo55() const;
};

class DanfeTotais : public IDanfeComponente {
public:
    explicit DanfeTotais(const Danfe &danfe) : danfe(danfe) {}
    std::vector<DanfePiece> build() const override;
    // A full-width totals row: label (with an optional second line) and value.
    static DanfePiece inline_(const QString &label, const QString &value, bool bold = false,
                              const std::optional<QString> &segundaLinha = std::nullopt);
    const Danfe &danfe;
};

class DanfeInformacoesDocumento : public IDanfeComponente {
public:
    explicit DanfeInformacoesDocumento(const Danfe &danfe) : danfe(danfe) {}
    std::vector<DanfePiece> build() const override;
    const Danfe &danfe;
};

class DanfeRodape : public IDanfeComponente {
public:
    explicit DanfeRodape(const Danfe &danfe) : danfe(danfe) {}
    std::vector<DanfePiece> build() const override;
    bool homologacao() const;
    // Additional information of the A4 footer on one line.
    QString dadosAdicionais() const;
    const Danfe &danfe;

private:
    std::vector<DanfePiece> _modelo65() const;
    std::vector<DanfePiece> _modelo55() const;
};

// The consumer of an NFC-e.
class _Consumidor {
public:
    explicit _Consumidor(const std::optional<Dest> &dest) : dest(dest) {}
    std::vector<pdf::Span> build(double size) const;
    QString endereco() const;
    const std::optional<Dest> &dest;
};

// Payment-line texts of a detPag.
namespace FormaPagamento {
QString descricao(const DetPag &pag);
QString valor(const DetPag &pag);
std::optional<QString> bandeira(const DetPag &pag);
}  // namespace FormaPagamento

namespace danfe_detail {
QString modelo(const NFe &nfe);
[[noreturn]] void modeloNaoImplementado();
double number(const Texto &text);
QString str(const Texto &text);
// The present, non-empty parts joined with ", ".
QString juntaPartes(std::initializer_list<Texto> partes);
const InfNFe &inf(const NFe &nfe);
QString totalText(const NFe &nfe, const char *tag);
double total(const NFe &nfe, const char *tag);
}  // namespace danfe_detail

}  // namespace tessaly

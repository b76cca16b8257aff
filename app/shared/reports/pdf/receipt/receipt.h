#pragma once

#include "app/modules/administrativo/dados_empresa/dtos/dados_empresa_dto.h"
#include "app/modules/pdv/submodules/venda/dtos/venda_cliente_dto.h"
#include "libs/tessaly/src/danfe/pdf/pdf_canvas.h"

#include <QFileInfo>

// Where the pieces of a receipt draw: one A4-wide page as tall as its content.
using ReceiptPage = pdf::Canvas;

// Drawing pieces shared by the PDF receipts; each draws at page.y and moves it on.
namespace ReceiptDraw {
constexpr double kDefault = 18;
QFont font(double size = kDefault, bool bold = false);
void centred(ReceiptPage &page, const QString &text, double size = kDefault, bool bold = false);
void left(ReceiptPage &page, const QString &text, double size = kDefault, bool bold = false);
void rule(ReceiptPage &page);
void space(ReceiptPage &page, double points);
// A label (with a second line of size 10 under it) at the left and a value at the right end.
void spacedRow(ReceiptPage &page, const QString &label, const std::optional<QString> &second, const QString &value,
               bool bold = false, bool small = false);
}  // namespace ReceiptDraw

struct ReceiptHeader {
    const DadosEmpresaDto &empresa;
    void build(ReceiptPage &page) const;
    QString enderecoLinha() const;
};

struct ReceiptFooter {
    QString observacao;
    void build(ReceiptPage &page) const;
};

struct ReceiptTitle {
    QString text;
    void build(ReceiptPage &page) const;
};

struct ReceiptClienteBloco {
    const VendaClienteDto &cliente;
    bool mostrarEndereco;
    void build(ReceiptPage &page) const;
};

// Base of the PDF receipts: header, the receipt's body and footer on one page.
class Receipt {
public:
    explicit Receipt(DadosEmpresaDto empresa) : empresa_(std::move(empresa)) {}
    virtual ~Receipt() = default;
    // Writes the receipt to its file in the temporary folder, replacing it.
    QFileInfo generate() const;
    // The document's bytes, unwritten.
    QByteArray document() const;

    static constexpr double pageWidth = 595.28;
    static constexpr double margin = 32;

protected:
    virtual void body(ReceiptPage &page) const = 0;
    virtual QString observacao() const { return {}; }
    // "/name.pdf" under the temporary folder.
    virtual QString fileName() const = 0;
    // yyyyMMdd, hh on the 12-hour clock, a blank, mmss.
    static QString timeStamp();
    // A value from outside (a sale id) made safe for a file name: letters, digits and "-".
    static QString safeName(const QString &value);
    DadosEmpresaDto empresa_;
};

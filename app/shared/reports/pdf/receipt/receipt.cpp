/*
 * Draws the parts common to the PDF receipts and assembles them into a document. Everything shares
 * the canvas and its y position: a piece draws at y and moves it down by the height used, so the
 * order of calls is the order on paper. The base class draws the header, lets the derived class
 * draw its body, adds the footer and only then turns the canvas into bytes, because the page
 * height depends on what was drawn.
 */
#include "app/shared/reports/pdf/receipt/receipt.h"

#include "app/shared/reports/report.h"
#include "app/shared/utils/custom_temp_folder_utils.h"

#include <QDateTime>

namespace ReceiptDraw {

QFont font(double size, bool bold) { return pdf::helvetica(size, bold); }

void centred(ReceiptPage &page, const QString &text, double size, bool bold) {
    page.y += page.rich(0, page.y, page.width(), {{text, font(size, bold)}}, Qt::AlignHCenter);
}

void left(ReceiptPage &page, const QString &text, double size, bool bold) {
    page.y += page.rich(0, page.y, page.width(), {{text, font(size, bold)}}, Qt::AlignLeft);
}

// Takes 7 points of height: 3 above the line and 4 below its position.
void rule(ReceiptPage &page) {
    page.y += 3;
    page.line(QPointF(0, page.y), QPointF(page.width(), page.y), 1);
    page.y += 4;
}

void space(ReceiptPage &page, double points) { page.y += points; }

// The value is measured first and the label wraps in what is left, less a gap of 10. On a page
// 531.28 wide, a value of 60 leaves 461.28 for the label. The row is as tall as its taller side.
void spacedRow(ReceiptPage &page, const QString &label, const std::optional<QString> &second, const QString &value,
               bool bold, bool small) {
    const QFont f = font(small ? 14 : 17, bold);
    const double vw = pdf::textWidth(f, value);
    const double lw = page.width() - vw - 10;
    double h = page.rich(0, page.y, lw, {{label, f}});
    h += page.rich(0, page.y + h, lw, {{second.value_or(QString()), font(10)}});
    const double hv = page.rich(page.width() - vw - 1, page.y, vw + 1, {{value, f}});
    page.y += std::max(h, hv);
}

}  // namespace ReceiptDraw

// Each part brings its own separator, so absent parts leave no stray comma between the others.
// Street "Rua A", number "10" and district "Centro" give "RUA A,  10,  CENTRO, ", followed by a
// blank and the phone. The city name keeps its case, unlike the other address parts.
QString ReceiptHeader::enderecoLinha() const {
    const auto &e = empresa.endereco;
    QString out;
    if (e.logradouro) out += e.logradouro->toUpper() + QStringLiteral(", ");
    if (e.numero) out += QStringLiteral(" ") + e.numero->toUpper() + QStringLiteral(", ");
    if (e.complemento) out += e.complemento->toUpper();
    if (e.bairro) out += QStringLiteral(" ") + e.bairro->toUpper() + QStringLiteral(", ");
    if (e.cidade && e.cidade->descricao) out += *e.cidade->descricao + QStringLiteral("-");
    if (e.cidade && e.cidade->siglaEstado) out += e.cidade->siglaEstado->toUpper() + QStringLiteral(" ");
    if (e.cep) out += e.cep->toUpper() + QStringLiteral(", ");
    return out + QStringLiteral(" ") + empresa.fone.value_or(QString());
}

void ReceiptHeader::build(ReceiptPage &page) const {
    using namespace ReceiptDraw;
    const bool pj = empresa.isPessoaJuridica();
    centred(page, (pj ? empresa.razaoSocial : empresa.nome).value_or(QString()), 17);
    QString linha;
    if (pj)
        linha = (empresa.cpfCnpj ? QStringLiteral("CNPJ: ") + empresa.cpfCnpj->toUpper() : QString()) + QStringLiteral(" ") +
                (empresa.inscricaoEstadual ? QStringLiteral("IE: ") + empresa.inscricaoEstadual->toUpper() : QString());
    // Both lines side by side when they fit, one under the other otherwise.
    const QString endereco = enderecoLinha();
    // Measured with the same size 17 used for drawing, otherwise the joined line could wrap. Only
    // a legal entity has the CNPJ and IE line.
    if (pj && pdf::textWidth(font(17), linha + QStringLiteral("  ") + endereco) <= page.width()) {
        centred(page, linha + QStringLiteral("  ") + endereco, 17);
    } else {
        if (pj) centred(page, linha, 17);
        centred(page, endereco, 17);
    }
    centred(page, QStringLiteral("NÃO É UM DOCUMENTO FISCAL"));
    rule(page);
}

void ReceiptFooter::build(ReceiptPage &page) const {
    using namespace ReceiptDraw;
    rule(page);
    centred(page, QStringLiteral("NÃO É UM DOCUMENTO FISCAL"));
    centred(page, QStringLiteral("Data/Hora: ") + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    space(page, 14);
    centred(page, observacao);
}

void ReceiptTitle::build(ReceiptPage &page) const {
    ReceiptDraw::centred(page, text);
    ReceiptDraw::rule(page);
}

void ReceiptClienteBloco::build(ReceiptPage &page) const {
    using namespace ReceiptDraw;
    // A text of blanks alone counts as absent, so no label is printed without a value.
    auto filled = [](const std::optional<QString> &t) { return t && !t->trimmed().isEmpty(); };
    if (filled(cliente.cpfCliente)) left(page, QStringLiteral("CPF: ") + *cliente.cpfCliente);
    if (!cliente.nomeCliente.trimmed().isEmpty()) left(page, QStringLiteral("Cliente: ") + cliente.nomeCliente);
    if (mostrarEndereco && cliente.endereco) {
        const QString completo = cliente.endereco->enderecoCompleto();
        if (!completo.trimmed().isEmpty()) left(page, QStringLiteral("Endereço: ") + completo);
    }
    if (filled(cliente.foneCliente)) left(page, QStringLiteral("Fone: ") + *cliente.foneCliente);
}

QString Receipt::timeStamp() { return twelveHourStamp(QDateTime::currentDateTime(), QStringLiteral(" ")); }

// Drops other characters instead of replacing them: "12/../A-3" gives "12A-3". Different values
// can therefore end up equal, and a value with nothing to keep gives an empty text.
QString Receipt::safeName(const QString &value) {
    QString out;
    for (const QChar c : value)
        if (c.isLetterOrNumber() || c == u'-') out += c;
    return out;
}

QByteArray Receipt::document() const {
    // The canvas is the page less both margins: 595.28 - 64 = 531.28 points. writeTall puts the
    // margins back around it.
    ReceiptPage page(pageWidth - 2 * margin);
    ReceiptHeader{empresa_}.build(page);
    body(page);
    ReceiptFooter{observacao()}.build(page);
    return page.writeTall(pageWidth, QMarginsF(margin, margin, margin, margin));
}

QFileInfo Receipt::generate() const {
    const QByteArray bytes = document();
    // fileName() must start with "/", since nothing is put between it and the folder.
    const QString path = getCustomTemporaryDirectory().path() + fileName();
    pdf::writeFile(path, bytes);
    return QFileInfo(path);
}

// The NFC-e DANFE: one A4-wide page as tall as its content, shaped like a till receipt.
#include "libs/tessaly/src/danfe/pdf/danfe_pdf.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

namespace tessaly {

using namespace danfe_detail;

namespace {

constexpr double kPageWidth = 595.275590551181;
const QMarginsF kMargins(25, 30, 25, 30);
constexpr double kBase = 18;

QFont H(double size = kBase, bool bold = false) { return pdf::helvetica(size, bold); }

// The piece helpers return closures that draw nothing yet. Danfe::_modelo65 runs them once the
// sections are built, each starting at the canvas.y the one before it left, so a piece must
// advance y by what it used and capture its data by value.
DanfePiece gap(double points) {
    return [points](DanfePage &p) { p.canvas.y += points; };
}

DanfePiece centred(const std::vector<pdf::Span> &spans) {
    return [spans](DanfePage &p) { p.canvas.y += p.canvas.rich(0, p.canvas.y, p.canvas.width(), spans, Qt::AlignHCenter); };
}
DanfePiece centred(const QString &text, double size = kBase, bool bold = false) { return centred({{text, H(size, bold)}}); }

DanfePiece atStart(const QString &text, double size = kBase, bool bold = false) {
    return [text, size, bold](DanfePage &p) {
        p.canvas.y += p.canvas.rich(0, p.canvas.y, p.canvas.width(), {{text, H(size, bold)}}, Qt::AlignLeft);
    };
}

// Right-hand texts of a row separated by gaps of 10; answers their total width.
double rightWidth(const std::vector<pdf::Span> &parts) {
    double w = 0;
    for (const auto &s : parts) w += pdf::textWidth(s.font, s.text);
    // n texts have n - 1 gaps, so four texts add 30. The test for an empty list matters: size() is
    // unsigned, and 0 - 1 would wrap to a huge number.
    return w + 10.0 * double(parts.size() ? parts.size() - 1 : 0);
}

// Starts far enough left for the last text to end at the right edge. It returns the tallest height
// and leaves c.y alone, so the caller can draw the left part at the same top and then advance by
// the larger of the two.
double drawRight(pdf::Canvas &c, double top, const std::vector<pdf::Span> &parts) {
    double x = c.width() - rightWidth(parts), h = 0;
    for (const auto &s : parts) {
        const double w = pdf::textWidth(s.font, s.text);
        h = std::max(h, c.rich(x, top, w + 1, {s}));
        x += w + 10;
    }
    return h;
}

// A full-width row of a text on the left and one on the right.
DanfePiece fullRow(const QString &left, const QString &right, const QFont &font) {
    return [left, right, font](DanfePage &p) {
        auto &c = p.canvas;
        const double rw = pdf::textWidth(font, right);
        // The left text wraps in what the right one leaves, less a gap of 10. Neither call moves
        // c.y, so the unspecified order in which the arguments of max are evaluated doesn't
        // matter.
        const double h = std::max(c.rich(0, c.y, c.width() - rw - 10, {{left, font}}), drawRight(c, c.y, {{right, font}}));
        c.y += h;
    };
}

// Falls back to the current time when the text is missing, empty or unreadable, so a caller that
// wants a blank must test first. localTime of the model 55 layout returns an invalid time instead.
QDateTime noteTime(const Texto &text) {
    if (!text || text->isEmpty()) return QDateTime::currentDateTime();
    const QDateTime t = QDateTime::fromString(*text, Qt::ISODate);
    return t.isValid() ? t.toLocalTime() : QDateTime::currentDateTime();
}

bool isBlank(const std::optional<QString> &t) { return !t || t->trimmed().isEmpty(); }

}  // namespace

std::vector<DanfePiece> DanfeCabecalho::_modelo65() const {
    const auto &i = inf(danfe.nfe);
    const QString cnpj = i.emit_ ? str(i.emit_->CNPJ) : QString();
    std::vector<DanfePiece> out = {
        centred({{QStringLiteral("CNPJ: ") + (cnpj.isEmpty() ? QString() : Mask::cnpj(cnpj)) + QStringLiteral(" "), H()},
                 {i.emit_ ? str(i.emit_->xNome) : QString(), H(kBase, true)}}),
        centred(endereco()),
        centred(QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica")),
    };
    // A note issued offline says so twice on the receipt: here and beside the QR code in
    // DanfeInformacoesDocumento.
    if (offline()) {
        out.push_back(gap(20));
        out.push_back(centred(QStringLiteral("EMITIDA EM CONTINGÊNCIA"), 25, true));
        out.push_back(centred(QStringLiteral("Pendente de autorização"), 20, true));
    }
    return out;
}

std::vector<DanfePiece> DanfeItens::_modelo65() const {
    std::vector<DanfePiece> out = {gap(20)};
    out.push_back([](DanfePage &p) {
        auto &c = p.canvas;
        const QFont b = H(kBase, true);
        const std::vector<pdf::Span> right = {{"Qtde", b}, {"UN", b}, {"Vl Unit", b}, {"Vl Total", b}};
        // Titles and item rows share this scheme but measure their own texts, so the columns
        // follow each row's content and aren't held to a fixed grid. The 20 taken off below is two
        // gaps of 10, one on each side of the description.
        const double rw = rightWidth(right);
        const double cw = pdf::textWidth(b, QStringLiteral("Código"));
        double h = c.rich(0, c.y, cw + 1, {{QStringLiteral("Código"), b}});
        h = std::max(h, c.rich(cw + 10, c.y, c.width() - rw - cw - 20, {{QStringLiteral("Descrição"), b}}));
        c.y += std::max(h, drawRight(c, c.y, right));
    });
    for (const Det &det : inf(danfe.nfe).det) {
        const _Item item(det);
        // item is copied into the closure because the loop's own one is gone when the piece runs.
        out.push_back([item](DanfePage &p) {
            auto &c = p.canvas;
            const QFont f = H();
            const std::vector<pdf::Span> right = {{ext::formatted(item.qtd().toDouble()), f},
                                                  {item.un(), f},
                                                  {DanfeFormat::money(item.valorUnitario()), f},
                                                  {DanfeFormat::money(item.valorTotalBruto()), f}};
            const double rw = rightWidth(right);
            const double cw = pdf::textWidth(f, item.codigo());
            double h = c.rich(0, c.y, cw + 1, {{item.codigo(), f}});
            // A long code or wide amounts could leave no room; the description then still gets 10
            // points.
            h = std::max(h, c.rich(cw + 10, c.y, std::max(10.0, c.width() - rw - cw - 20), {{item.descricao(), f}},
                                   Qt::AlignLeft, 2));
            c.y += std::max(h, drawRight(c, c.y, right));
        });
        // "A | B" prints as two lines under the item; empty parts are skipped.
        if (item.infAdProd && !item.infAdProd->isEmpty())
            for (const QString &piece : item.infAdProd->split(QStringLiteral(" | ")))
                if (!piece.isEmpty()) out.push_back(atStart(piece, 16));
        // The row above shows the gross total, so a discount gets a line of its own, and only when
        // above zero.
        if (item.desconto() > 0)
            out.push_back(fullRow(QStringLiteral("    Desconto"), DanfeFormat::money(item.desconto()), H(16)));
    }
    return out;
}

// The value stands level with the first line of the label; segundaLinha goes under the label in
// size 10. Both left-hand texts stay within lw, which keeps 10 points free before the value.
DanfePiece DanfeTotais::inline_(const QString &label, const QString &value, bool bold,
                                const std::optional<QString> &segundaLinha) {
    return [=](DanfePage &p) {
        auto &c = p.canvas;
        const QFont f = H(kBase, bold);
        const double rw = pdf::textWidth(f, value);
        const double lw = c.width() - rw - 10;
        double h = c.rich(0, c.y, lw, {{label, f}});
        h += c.rich(0, c.y + h, lw, {{segundaLinha.value_or(QString()), H(10)}});
        c.y += std::max(h, drawRight(c, c.y, {{value, f}}));
    };
}

// Model 55 gets no pieces here, since its header prints the totals itself. Discount, surcharge and
// freight are added up from the items, while the product and final amounts are read from the note
// under vProd and vNF.
std::vector<DanfePiece> DanfeTotais::build() const {
    const QString mod = modelo(danfe.nfe);
    if (mod == u"55") return {};
    if (mod != u"65") modeloNaoImplementado();
    const auto &i = inf(danfe.nfe);
    double desconto = 0, acrescimo = 0, frete = 0;
    for (const Det &det : i.det) {
        const _Item item(det);
        desconto += item.desconto(), acrescimo += item.acrescimo(), frete += item.frete();
    }
    // The item count is the number of det entries, not the sum of their quantities: two lines of 3
    // units each print 2.
    std::vector<DanfePiece> out = {
        gap(10),
        inline_(QStringLiteral("Qtde. total de itens"), QString::number(i.det.size())),
        inline_(QStringLiteral("Valor total R$"), DanfeFormat::money(total(danfe.nfe, "vProd"))),
    };
    if (desconto > 0) out.push_back(inline_(QStringLiteral("Desconto total R$"), DanfeFormat::money(desconto)));
    if (acrescimo > 0) out.push_back(inline_(QStringLiteral("Acréscimo total R$"), DanfeFormat::money(acrescimo)));
    if (frete > 0) out.push_back(inline_(QStringLiteral("Frete total R$"), DanfeFormat::money(frete)));
    out.push_back(inline_(QStringLiteral("Valor a Pagar R$"), DanfeFormat::money(total(danfe.nfe, "vNF")), true));
    out.push_back(gap(10));
    out.push_back(inline_(QStringLiteral("FORMA PAGAMENTO"), QStringLiteral("VALOR PAGO R$")));
    if (i.pag) {
        for (const DetPag &pag : i.pag->detPag)
            out.push_back(inline_(FormaPagamento::descricao(pag), FormaPagamento::valor(pag), false, FormaPagamento::bandeira(pag)));
        if (number(i.pag->vTroco) > 0) out.push_back(inline_(QStringLiteral("Troco R$"), DanfeFormat::money(number(i.pag->vTroco))));
    }
    return out;
}

std::vector<pdf::Span> _Consumidor::build(double size) const {
    if (!dest) return {{QStringLiteral("Consumidor não identificado"), H(size)}};
    QString label, documento;
    // The first filled document wins, in the order CPF, CNPJ, idEstrangeiro; the first two are
    // masked, the last prints as it is.
    if (!str(dest->CPF).isEmpty()) label = QStringLiteral("CPF"), documento = Mask::cpf(str(dest->CPF));
    else if (!str(dest->CNPJ).isEmpty()) label = QStringLiteral("CNPJ"), documento = Mask::cnpj(str(dest->CNPJ));
    else if (!str(dest->idEstrangeiro).isEmpty()) label = QStringLiteral("Id. Estrangeiro"), documento = str(dest->idEstrangeiro);
    std::vector<pdf::Span> out = {{QStringLiteral("CONSUMIDOR - ") + label + QStringLiteral(": ") + documento, H(size, true)}};
    if (!str(dest->xNome).isEmpty()) {
        // The leading line break puts the name under the document inside the same block of spans;
        // the address follows only when xLgr is filled.
        QString linha = QStringLiteral("\n") + str(dest->xNome) + QStringLiteral(" ");
        if (dest->enderDest && !str(dest->enderDest->xLgr).isEmpty()) linha += QStringLiteral(" - ") + endereco();
        out.push_back({linha, H(size)});
    }
    return out;
}

QString _Consumidor::endereco() const {
    if (!dest || !dest->enderDest) return {};
    const auto &a = *dest->enderDest;
    return juntaPartes({a.xLgr, a.nro, a.xBairro, a.xMun, a.UF});
}

std::vector<DanfePiece> DanfeInformacoesDocumento::build() const {
    const QString mod = modelo(danfe.nfe);
    if (mod == u"55") return {};
    if (mod != u"65") modeloNaoImplementado();
    const auto &i = inf(danfe.nfe);
    const QString qrCode = danfe.nfe.infNFeSupl ? danfe.nfe.infNFeSupl->qrCode() : QString();
    // The address to print is the part of the QR text before the first "?": "base?p=1" gives
    // "base". A text without "?" is printed whole.
    const QString endereco = danfe.nfe.infNFeSupl ? qrCode.section(QLatin1Char('?'), 0, 0) : QString();
    const bool offline = DanfeCabecalho(danfe).offline();
    const QString numero = QStringLiteral("NFC-e nº ") + str(i.ide ? i.ide->nNF : Texto()).rightJustified(9, QLatin1Char('0')) +
                           QStringLiteral("   Série ") + str(i.ide ? i.ide->serie : Texto()) + QStringLiteral("   ") +
                           DanfeFormat::date(noteTime(i.ide ? i.ide->dhEmi : Texto()));
    const std::vector<pdf::Span> consumidor = _Consumidor(i.dest).build(kBase);
    const QString nProt = danfe.protocolo ? str(danfe.protocolo->nProt) : QString();
    // The date is tested before noteTime is called, because noteTime would give the current time
    // for a missing one.
    const QString dataAutorizacao = danfe.protocolo && danfe.protocolo->dhRecbto && !danfe.protocolo->dhRecbto->isEmpty()
                                        ? DanfeFormat::date(noteTime(danfe.protocolo->dhRecbto))
                                        : QString();
    return {
        gap(20),
        centred(QStringLiteral("Consulte pela Chave de Acesso em"), kBase, true),
        centred(endereco),
        centred(ext::wordWrap(i.chaveAcesso())),
        gap(20),
        [=](DanfePage &p) {
            auto &c = p.canvas;
            // The QR code takes 200 x 200 points on the left; the texts start at 215, a gap of 15,
            // and get 545.28 - 215 = 330.28 in width. y runs down the right side while c.y stays
            // at top.
            const double top = c.y, x = 215, w = c.width() - x;
            c.add([qrCode, top](QPainter &painter) { pdf::drawQrCode(painter, QRectF(0, top, 200, 200), qrCode); });
            double y = top + c.rich(x, top, w, consumidor) + 10;
            y += c.rich(x, y, w, {{numero, H(kBase, true)}});
            if (offline) {
                y += c.rich(x, y, w, {{QStringLiteral("Via consumidor"), H(kBase, true)}}) + 10;
                y += c.rich(x, y, w, {{QStringLiteral("EMITIDA EM CONTINGÊNCIA"), H(20, true)}});
                y += c.rich(x, y, w, {{QStringLiteral("Pendente de autorização"), H(20)}});
            } else {
                y += c.rich(x, y, w, {{QStringLiteral("Protocolo de autorização: "), H(kBase, true)}, {nProt, H()}}, Qt::AlignHCenter);
                y += c.rich(x, y, w, {{QStringLiteral("Data de autorização "), H(kBase, true)}, {dataAutorizacao, H()}}, Qt::AlignHCenter);
            }
            // The block ends at the lower of its two sides: texts that stop at top + 150 still
            // advance to top + 200, so what follows doesn't run into the code.
            c.y = std::max(top + 200, y);
        },
    };
}

std::vector<DanfePiece> DanfeRodape::_modelo65() const {
    const auto &i = inf(danfe.nfe);
    std::vector<DanfePiece> out = {gap(20)};
    if (homologacao()) out.push_back(centred(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")));
    out.push_back(gap(30));
    if (!isBlank(danfe.mensagemSefaz)) out.push_back(centred(*danfe.mensagemSefaz)), out.push_back(gap(30));
    out.push_back(centred(QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012): ") +
                          ext::money(total(danfe.nfe, "vTotTrib")).trimmed()));
    out.push_back(centred(QStringLiteral("Fonte: ") + danfe.fonte));
    QString infCpl = i.infAdic ? str(i.infAdic->infCpl) : QString();
    // Sets off the text from the first "#" on with a blank line: "abc#x" becomes "abc", two line
    // breaks, "#x". Later "#" signs are left alone, and without one the text is unchanged.
    if (const qsizetype hash = infCpl.indexOf(QLatin1Char('#')); hash >= 0) infCpl.insert(hash, QStringLiteral("\n\n"));
    out.push_back(centred(infCpl, 15));
    out.push_back(gap(20));
    out.push_back(centred(QStringLiteral("Obrigado, volte sempre!")));
    if (!isBlank(danfe.observacao)) out.push_back(atStart(QStringLiteral("Obs.: ") + *danfe.observacao));
    if (danfe.numeroAtendimento) out.push_back(atStart(QStringLiteral("Nro. atendimento: ") + *danfe.numeroAtendimento));
    return out;
}

// Builds the sections first, then runs their pieces in order on one canvas. There are no page
// breaks: writeTall is given only the width and the margins, so the height follows from the
// content.
QByteArray Danfe::_modelo65() const {
    pdf::Canvas canvas(kPageWidth - kMargins.left() - kMargins.right());
    DanfePage page{canvas};
    const int paginas = 1;
    std::vector<std::vector<DanfePiece>> sections = {DanfeCabecalho(*this, &paginas).build(), {gap(20)},
                                                     DanfeItens(*this).build(),               {gap(10)},
                                                     DanfeTotais(*this).build(),              {gap(20)},
                                                     DanfeInformacoesDocumento(*this).build(), {gap(20)},
                                                     DanfeRodape(*this).build()};
    for (const auto &section : sections)
        for (const auto &piece : section) piece(page);
    return canvas.writeTall(kPageWidth, kMargins);
}

}  // namespace tessaly

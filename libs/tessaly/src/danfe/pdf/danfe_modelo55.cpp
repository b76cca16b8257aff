// The NF-e DANFE on A4 pages: header and footer on page 1, the products table
// flowing over as many pages as it needs.
#include "libs/tessaly/src/danfe/pdf/danfe_pdf.h"

#include "app/shared/extensions/number_extensions.h"
#include "app/shared/extensions/string_extensions.h"

#include <QPageSize>

namespace tessaly {

using namespace danfe_detail;

namespace {

// A4 in points: 210 mm / 25.4 * 72 = 595.28 wide, and 297 mm likewise 841.89 high. A margin of 20
// on each side leaves 555.28 by 801.89 to draw in, and positions below count from inside the
// margins.
constexpr double kPageWidth = 595.275590551181;
constexpr double kPageHeight = 841.8897637795275;
constexpr double kMargin = 20;
constexpr double kBase = 6;
constexpr double kBorder = 0.6;
// Padding comes on top of the inner height passed to quadro: a field of height 15 takes 15 + 2 + 2
// = 19 points on the page.
constexpr double kPad = 2;

QFont normal(double size = kBase) { return pdf::times(size); }
QFont bold(double size = kBase) { return pdf::helvetica(size, true); }

// Converts to the time zone of the machine, so an offset in the note's text can shift the printed
// day or hour. A missing, empty or unreadable text gives an invalid QDateTime, which callers test
// before formatting.
QDateTime localTime(const Texto &text) {
    if (!text || text->isEmpty()) return {};
    const QDateTime t = QDateTime::fromString(*text, Qt::ISODate);
    return t.isValid() ? t.toLocalTime() : QDateTime();
}

// Absent times print nothing: the DANFE shows what the note holds.
QString shortDate(const QDateTime &t) { return t.isValid() ? DanfeFormat::date(t, false) : QString(); }

QString money(const QString &amount) { return DanfeFormat::money(amount.isEmpty() ? 0.0 : amount.toDouble()); }

// Two contracts live here: the quadro functions take explicit coordinates, leave c.y alone and
// return the height used, so boxes can stand side by side; tituloSeparador works at c.y and
// advances it itself.
struct DanfeVisual {
    // A bordered box around a space of the given height plus its padding; answers the box's height.
    static double quadro(pdf::Canvas &c, double x, double y, double w, double h, QMarginsF pad = {kPad, kPad, kPad, kPad}) {
        const double total = h + pad.top() + pad.bottom();
        c.rect(QRectF(x, y, w, total), kBorder);
        return total;
    }
    // h is the height inside the padding and holds title and content together. The box doesn't
    // grow: content too long for it is cut by the clip rectangle.
    static double quadroComTituloEconteudo(pdf::Canvas &c, double x, double y, double w, const QString &titulo,
                                           const QString &conteudo, double h, Qt::Alignment alignmentConteudo = Qt::AlignLeft,
                                           bool fontWeightConteudo = false, double padding = kPad) {
        const double total = quadro(c, x, y, w, h, {padding, padding, padding, padding});
        const double inner = w - 2 * padding;
        const double th = c.rich(x + padding, y + padding, inner, {{titulo, normal(4)}});
        const QFont f = fontWeightConteudo ? bold() : normal();
        // The content gets what the title leaves, less a gap of 1; max keeps the height from going
        // negative when the title alone fills h.
        const QRectF box(x + padding, y + padding + th + 1, inner, std::max(0.0, h - th - 1));
        // The lambda runs when the canvas is painted, after this call's arguments are gone, so it
        // holds copies and no references.
        c.add([box, f, conteudo, alignmentConteudo](QPainter &p) {
            p.save();
            p.setClipRect(box.adjusted(0, 0, 0, 1));
            p.setFont(f);
            p.setPen(Qt::black);
            p.drawText(box, int(alignmentConteudo | Qt::AlignTop | Qt::TextWordWrap), conteudo);
            p.restore();
        });
        return total;
    }
    static void tituloSeparador(pdf::Canvas &c, const QString &titulo) {
        c.y += 8;
        c.y += c.rich(0, c.y, c.width(), {{titulo, normal()}});
        c.y += 2;
    }
};

struct Campo {
    QString titulo;
    QString conteudo;
    int peso = 1;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool negrito = false;
};

// A row of titled fields of height 15 sharing the width by weight.
void linhaDeCampos(pdf::Canvas &c, const std::vector<Campo> &campos, double x0 = 0, double width = -1) {
    if (width < 0) width = c.width();
    int pesos = 0;
    for (const auto &f : campos) pesos += f.peso;
    double x = x0, h = 0;
    for (const auto &f : campos) {
        // Weights 1 and 3 over the stub's 462.73 points give 462.73 * 1 / 4 = 115.68 and 347.05.
        // width is a double and comes first, so no integer division occurs.
        const double w = width * f.peso / pesos;
        // The boxes of a row all have the height 15 + 4 = 19, so keeping the last h is enough. c.y
        // moves only after the loop, which keeps the row level.
        h = DanfeVisual::quadroComTituloEconteudo(c, x, c.y, w, f.titulo, f.conteudo, 15, f.alinhamento, f.negrito);
        x += w;
    }
    c.y += h;
}

QString documento(const Texto &cnpj, const Texto &cpf) {
    if (cnpj && !cnpj->isEmpty()) return Mask::cnpjOrCpf(*cnpj);
    if (cpf && !cpf->isEmpty()) return Mask::cnpjOrCpf(*cpf);
    return {};
}

// Prints the code with its name, such as "9 - Sem Frete" for "9". A code not in the map, or an
// empty one, comes back unchanged.
QString modalidadeFrete(const QString &mod) {
    static const std::map<QString, QString> nomes = {
        {"0", "Emitente"}, {"1", "Destinatário"}, {"2", "Terceiros"},
        {"3", "Próprio Remetente"}, {"4", "Próprio Destinatário"}, {"9", "Sem Frete"}};
    const auto it = nomes.find(mod);
    return it == nomes.end() ? mod : mod + QStringLiteral(" - ") + it->second;
}

// One cell of a products table row. peso is its share of the row's sum; alturaLinha and
// desenhaLinha both take the font size from tamanho, so measuring and drawing agree.
struct DanfeColuna {
    QString valor;
    int peso;
    Qt::Alignment alinhamento = Qt::AlignHCenter;
    double tamanho = kBase;
};
using DanfeLinha = std::vector<DanfeColuna>;

// One ruled row of the products table, vertically centred cells.
double alturaLinha(const DanfeLinha &linha, double width) {
    int pesos = 0;
    for (const auto &col : linha) pesos += col.peso;
    double h = 0;
    for (const auto &col : linha)
        h = std::max(h, pdf::textHeight(normal(col.tamanho), width * col.peso / pesos - 2 * kPad, col.valor));
    // The tallest cell sets the row. Text is measured at the column width less the padding, the
    // same width desenhaLinha draws in, so the two formulas must change together.
    return h + 2 * kPad;
}

void desenhaLinha(pdf::Canvas &c, const DanfeLinha &linha, double h) {
    int pesos = 0;
    for (const auto &col : linha) pesos += col.peso;
    double x = 0;
    for (const auto &col : linha) {
        const double w = c.width() * col.peso / pesos;
        c.rect(QRectF(x, c.y, w, h), kBorder);
        c.text(QRectF(x + kPad, c.y + kPad, w - 2 * kPad, h - 2 * kPad), normal(col.tamanho), col.valor,
               int(col.alinhamento | Qt::AlignVCenter | Qt::TextWordWrap));
        x += w;
    }
    c.y += h;
}

// Looks up one tag in the item's ICMS group. When the group is missing the result is an empty
// text, which money then prints as zero.
QString icmsItem(const Det &det, const char *tag) {
    if (!det.imposto || !det.imposto->ICMS || !det.imposto->ICMS->icmsItem) return {};
    return str(det.imposto->ICMS->icmsItem->value(tag));
}

}  // namespace

// Joins the texts for the complementary information box with spaces, in the order infAdFisco,
// infCpl, then the obsCont texts. obsFisco is left out because _modelo55 prints it in the box
// beside this one.
QString DanfeRodape::dadosAdicionais() const {
    const auto &i = inf(danfe.nfe);
    if (!i.infAdic) return {};
    QStringList textos;
    auto limpo = [](QString t) {
        t.remove(QLatin1Char('\n')).remove(QLatin1Char('\r')).remove(QLatin1Char('\t'));
        return t.trimmed();
    };
    for (const Texto &t : {i.infAdic->infAdFisco, i.infAdic->infCpl})
        if (t && !t->isEmpty()) textos << limpo(*t);
    for (const auto &obs : i.infAdic->obsCont)
        if (obs.xTexto && !obs.xTexto->isEmpty()) textos << limpo(*obs.xTexto);
    return textos.join(QLatin1Char(' '));
}

// Draws the page 1 header as one piece, from the receipt stub down to the carrier and volumes.
// Blocks that sit side by side use fixed coordinates, and c.y is set by hand after them; the plain
// rows advance it through linhaDeCampos.
std::vector<DanfePiece> DanfeCabecalho::_modelo55() const {
    const Danfe &d = danfe;
    const int *paginas = this->paginas;
    // The addresses are worked out now because the temporary DanfeCabecalho made in
    // Danfe::_modelo55 can already be gone when the lambda runs, so it must not capture this. It
    // reads d by reference, so that Danfe has to outlive the pieces.
    const QString endereco = this->endereco(), enderecoDest = enderecoDestinatario();
    return {[&d, paginas, endereco, enderecoDest](DanfePage &page) {
        auto &c = page.canvas;
        const auto &i = inf(d.nfe);
        const Ide *ide = i.ide ? &*i.ide : nullptr;
        const Emit *emit_ = i.emit_ ? &*i.emit_ : nullptr;
        const Dest *dest = i.dest ? &*i.dest : nullptr;
        const QString nNF = str(ide ? ide->nNF : Texto()).rightJustified(9, QLatin1Char('0'));
        const QString serie = str(ide ? ide->serie : Texto());
        const QDateTime emissao = localTime(ide ? ide->dhEmi : Texto());
        const double W = c.width();

        // Receipt stub.
        const double wl = W * 5 / 6, top = c.y;
        DanfeVisual::quadro(c, 0, top, wl, 15);
        c.text(QRectF(kPad, top + kPad, wl - 2 * kPad, 15), normal(),
               QStringLiteral("RECEBEMOS DE ") + str(emit_ ? emit_->xNome : Texto()) +
                   QStringLiteral(" OS PRODUTOS/SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADA AO LADO\nEMISSÃO: ") +
                   shortDate(emissao) + QStringLiteral(" DESTINATÁRIO: ") + str(dest ? dest->xNome : Texto()) +
                   QStringLiteral(" TOTAL: R$ ") + money(totalText(d.nfe, "vProd")),
               Qt::AlignLeft | Qt::TextWordWrap);
        c.y = top + 15 + 2 * kPad;
        linhaDeCampos(c, {{QStringLiteral("DATA DE RECEBIMENTO"), {}, 1}, {QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), {}, 3}}, 0, wl);
        // Two rows of 19 put stubBottom 38 below top. The number box gets 38 - 4 = 34 as inner
        // height and quadro adds the padding back, so both sides end on the same line.
        const double stubBottom = c.y;
        DanfeVisual::quadroComTituloEconteudo(c, wl, top, W - wl, QStringLiteral("NF-e"),
                                              QStringLiteral("\nNº ") + nNF + QStringLiteral("\nSÉRIE: ") + serie,
                                              stubBottom - top - 2 * kPad);
        c.y = stubBottom + 4;
        c.add([y = c.y, W](QPainter &p) {
            QPen pen(Qt::black, 1);
            pen.setDashPattern({2, 2});
            p.setPen(pen);
            p.drawLine(QPointF(0, y), QPointF(W, y));
        });
        c.y += 4;

        // Emitter, DANFE block and key block.
        const double unit = W / 13, r1 = c.y, h1 = 64 + 2 * kPad;
        DanfeVisual::quadro(c, 0, r1, 5 * unit, h1 - 2 * kPad);
        double ey = r1 + kPad + c.rich(kPad, r1 + kPad, 5 * unit - 2 * kPad, {{str(emit_ ? emit_->xNome : Texto()), bold(10)}});
        const auto *ender = emit_ && emit_->enderEmit ? &*emit_->enderEmit : nullptr;
        // The address starts at r1 + 30, or lower when a long name has wrapped past that point.
        c.rich(kPad, std::max(ey, r1 + 30), 5 * unit - 2 * kPad,
               {{endereco + QStringLiteral(" - CEP: ") + str(ender ? ender->CEP : Texto()) + QStringLiteral(" - Fone: ") +
                     str(ender ? ender->fone : Texto()),
                 normal()}});
        const double bx = 5 * unit, bw = 3 * unit;
        double by = r1 + kPad;
        by += c.rich(bx, by, bw, {{QStringLiteral("DANFE"), bold()}}, Qt::AlignHCenter);
        by += c.rich(bx, by, bw, {{QStringLiteral("DOCUMENTO AUXILIAR DA NOTA FISCAL ELETRÔNICA"), normal()}}, Qt::AlignHCenter) + 1;
        const QString es = QStringLiteral("0 - ENTRADA\n1 - SAÍDA");
        const double esw = std::max(pdf::textWidth(normal(), QStringLiteral("0 - ENTRADA")), pdf::textWidth(normal(), QStringLiteral("1 - SAÍDA")));
        const QString tpNF = str(ide ? ide->tpNF : Texto());
        const double tw = pdf::textWidth(bold(), tpNF) + 8;
        const double rowW = esw + 1 + 1 + tw, rx = bx + (bw - rowW) / 2;
        const double esh = c.rich(rx, by, esw + 1, {{es, normal()}});
        const double qh = pdf::textHeight(bold(), 100, QStringLiteral("1")) + 4;
        c.rect(QRectF(rx + esw + 2, by + (esh - qh) / 2, tw, qh), kBorder);
        c.text(QRectF(rx + esw + 2, by + (esh - qh) / 2, tw, qh), bold(), tpNF, Qt::AlignCenter);
        by += esh;
        by += c.rich(bx, by, bw, {{QStringLiteral("Nº ") + nNF, bold()}}, Qt::AlignHCenter);
        by += c.rich(bx, by, bw, {{QStringLiteral("SÉRIE: ") + serie, bold()}}, Qt::AlignHCenter);
        // The page total isn't known while the header is laid out. The lambda keeps the pointer
        // and reads it when painting, after Danfe::_modelo55 has stored the count; reading
        // *paginas outside the lambda would give 1.
        c.add([bx, bw, by, paginas](QPainter &p) {
            p.setFont(bold());
            p.setPen(Qt::black);
            p.drawText(QRectF(bx, by, bw, 10), Qt::AlignHCenter | Qt::AlignTop,
                       QStringLiteral("PÁGINA 1 de ") + QString::number(paginas ? *paginas : 1));
        });
        const double kx = 8 * unit, kw = 5 * unit;
        DanfeVisual::quadro(c, kx, r1, kw, h1 - 2 * kPad);
        double ky = r1 + kPad;
        ky += c.rich(kx + kPad, ky, kw - 2 * kPad, {{QStringLiteral("CONTROLE DO FISCO"), normal()}});
        const QString chave = i.chaveAcesso();
        c.add([r = QRectF(kx + kPad + 4, ky + 2, kw - 2 * kPad - 8, 15), chave](QPainter &p) { pdf::drawCode128C(p, r, chave); });
        ky += 19;
        ky += DanfeVisual::quadroComTituloEconteudo(c, kx + kPad, ky, kw - 2 * kPad, QStringLiteral("CHAVE DE ACESSO"),
                                                    ext::wordWrap(chave), 15, Qt::AlignHCenter, true);
        c.rich(kx + kPad, ky, kw - 2 * kPad,
               {{QStringLiteral("Consulta de autenticidade no portal nacional da NF-e ") + Danfe::portalNacional() +
                     QStringLiteral(" ou no site da Sefaz Autorizadora"),
                 normal()}});
        // The three blocks were drawn at fixed places without moving c.y, so it jumps past them
        // here.
        c.y = r1 + h1;

        // Nature of the operation and protocol: as the note and its protocol hold them.
        QString protocolo;
        if (d.protocolo) {
            protocolo = str(d.protocolo->nProt);
            const QDateTime recebido = localTime(d.protocolo->dhRecbto);
            if (recebido.isValid()) protocolo += QStringLiteral(" ") + recebido.toString(QStringLiteral("dd/MM/yy HH:mm:ss"));
        }
        linhaDeCampos(c, {{QStringLiteral("NATUREZA DA OPERAÇÃO"), str(ide ? ide->natOp : Texto()), 6},
                          {QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"), protocolo, 4, Qt::AlignHCenter}});
        linhaDeCampos(c, {{QStringLiteral("INSCRIÇÃO ESTADUAL"), str(emit_ ? emit_->IE : Texto())},
                          {QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBS. TRIB"), str(emit_ ? emit_->IEST : Texto())},
                          {QStringLiteral("CNPJ/CPF"), emit_ ? documento(emit_->CNPJ, emit_->CPF) : QString()}});

        DanfeVisual::tituloSeparador(c, QStringLiteral("DESTINATÁRIO/REMETENTE"));
        const auto *ed = dest && dest->enderDest ? &*dest->enderDest : nullptr;
        const QDateTime saida = localTime(ide ? ide->dhSaiEnt : Texto());
        linhaDeCampos(c, {{QStringLiteral("NOME/RAZÃO SOCIAL"), str(dest ? dest->xNome : Texto()), 6},
                          {QStringLiteral("CNPJ/CPF"), dest ? documento(dest->CNPJ, dest->CPF) : QString(), 2},
                          {QStringLiteral("DATA DA EMISSÃO"), shortDate(emissao), 2}});
        linhaDeCampos(c, {{QStringLiteral("ENDEREÇO"), enderecoDest, 4},
                          {QStringLiteral("BAIRRO/DISTRITO"), str(ed ? ed->xBairro : Texto()), 2},
                          {QStringLiteral("CEP"), str(ed ? ed->CEP : Texto()), 2},
                          {QStringLiteral("DATA DE ENTRADA/SAÍDA"), shortDate(saida), 2}});
        linhaDeCampos(c, {{QStringLiteral("MUNICÍPIO"), str(ed ? ed->xMun : Texto()), 4},
                          {QStringLiteral("FONE/FAX"), str(ed ? ed->fone : Texto()), 2},
                          {QStringLiteral("UF"), str(ed ? ed->UF : Texto()), 1},
                          {QStringLiteral("INSCRIÇÃO ESTADUAL"), str(dest ? dest->IE : Texto()), 2},
                          {QStringLiteral("HORA DE ENTRADA/SAÍDA"), saida.isValid() ? saida.toString(QStringLiteral("HH:mm:ss")) : QString(), 2}});

        DanfeVisual::tituloSeparador(c, QStringLiteral("CÁLCULO DO IMPOSTO"));
        auto t = [&d](const char *tag) { return money(totalText(d.nfe, tag)); };
        linhaDeCampos(c, {{QStringLiteral("BASE CÁLCULO DO ICMS"), t("vBC")}, {QStringLiteral("VALOR DO ICMS"), t("vICMS")},
                          {QStringLiteral("BASE CÁLCULO DO ICMS ST"), t("vBCST")}, {QStringLiteral("VALOR DO ICMS ST"), t("vST")},
                          {QStringLiteral("VALOR FCP ST"), t("vFCPST")}, {QStringLiteral("VALOR TOTAL DOS PRODUTOS"), t("vProd")}});
        linhaDeCampos(c, {{QStringLiteral("VALOR DO FRETE"), t("vFrete")}, {QStringLiteral("VALOR DO SEGURO"), t("vSeg")},
                          {QStringLiteral("DESCONTO"), t("vDesc")}, {QStringLiteral("OUTRAS DESPESAS ACESSÓRIAS"), t("vOutro")},
                          {QStringLiteral("VALOR DO IPI"), t("vIPI")}, {QStringLiteral("VALOR TOTAL DA NOTA"), t("vNF")}});

        DanfeVisual::tituloSeparador(c, QStringLiteral("TRANSPORTADOR/VOLUMES TRANSPORTADOS"));
        const Transp *tr = i.transp ? &*i.transp : nullptr;
        const Transporta *ta = tr && tr->transporta ? &*tr->transporta : nullptr;
        // Only the first vol is printed; quantities and weights of further ones are neither shown
        // nor added up. Without volumes the row is drawn with blank fields.
        const Vol *vol = tr && !tr->vol.empty() ? &tr->vol.front() : nullptr;
        auto v = [](const Texto &x) { return str(x); };
        linhaDeCampos(c, {{QStringLiteral("RAZÃO SOCIAL"), ta ? v(ta->xNome) : QString(), 6},
                          {QStringLiteral("FRETE POR CONTA"), tr ? modalidadeFrete(str(tr->modFrete)) : QString(), 2},
                          {QStringLiteral("CÓDIGO ANTT"), {}, 2},
                          {QStringLiteral("PLACA DO VEÍCULO"), {}, 2},
                          {QStringLiteral("UF"), {}, 1},
                          {QStringLiteral("CNPJ/CPF"), ta ? documento(ta->CNPJ, ta->CPF) : QString(), 3}});
        linhaDeCampos(c, {{QStringLiteral("ENDEREÇO"), ta ? v(ta->xEnder) : QString(), 6},
                          {QStringLiteral("MUNICÍPIO"), ta ? v(ta->xMun) : QString(), 6},
                          {QStringLiteral("UF"), ta ? v(ta->UF) : QString(), 1},
                          {QStringLiteral("INSCRIÇÃO ESTADUAL"), ta ? v(ta->IE) : QString(), 3}});
        linhaDeCampos(c, {{QStringLiteral("QUANTIDADE"), vol ? v(vol->qVol) : QString()}, {QStringLiteral("ESPÉCIE"), vol ? v(vol->esp) : QString()},
                          {QStringLiteral("MARCA"), vol ? v(vol->marca) : QString()}, {QStringLiteral("NUMERAÇÃO"), vol ? v(vol->nVol) : QString()},
                          {QStringLiteral("PESO BRUTO"), vol ? v(vol->pesoB) : QString()}, {QStringLiteral("PESO LÍQUIDO"), vol ? v(vol->pesoL) : QString()}});
        c.y += 2 + 2;
    }};
}

// Lays out the products table and opens new pages as it needs them. It relies on what came before:
// the table starts at the c.y the header left, and page 1 ends at the page.bodyBottom set in
// Danfe::_modelo55.
std::vector<DanfePiece> DanfeItens::_modelo55() const {
    const Danfe &d = danfe;
    return {[&d](DanfePage &page) {
        auto &c = page.canvas;
        DanfeVisual::tituloSeparador(c, QStringLiteral("DADOS DOS PRODUTOS/SERVIÇOS"));
        // The 14 weights add up to 47 and must match the rows below, entry by entry, or titles and
        // values no longer line up. One unit is 555.28 / 47 = 11.81 points, so the description
        // gets 177.2.
        const DanfeLinha cabecalho = {
            {"CÓDIGO", 2, Qt::AlignHCenter, 4}, {"DESCRIÇÃO DOS PRODUTOS/SERVIÇOS", 15, Qt::AlignHCenter, 4},
            {"NCM/SH", 3, Qt::AlignHCenter, 4}, {"CSOSN", 2, Qt::AlignHCenter, 4}, {"CFOP", 2, Qt::AlignHCenter, 4},
            {"UNID.", 2, Qt::AlignHCenter, 4}, {"QTD.", 2, Qt::AlignHCenter, 4}, {"VLR.\nUNIT.", 3, Qt::AlignHCenter, 4},
            {"VLR.\nTOT. BRUT.", 3, Qt::AlignHCenter, 4}, {"DESC.", 3, Qt::AlignHCenter, 4},
            {"VLR.\nTOT. LIQ.", 3, Qt::AlignHCenter, 4}, {"BC ICMS.", 3, Qt::AlignHCenter, 4},
            {"VLR.\nICMS", 2, Qt::AlignHCenter, 4}, {"ALÍQ.\nICMS", 2, Qt::AlignHCenter, 4}};
        desenhaLinha(c, cabecalho, alturaLinha(cabecalho, c.width()));
        for (const Det &det : inf(d.nfe).det) {
            const _Item item(det);
            const Qt::Alignment R = Qt::AlignRight;
            const QString csosn = det.imposto && det.imposto->ICMS && det.imposto->ICMS->icmsItem
                                      ? str(det.imposto->ICMS->icmsItem->CsosnCst())
                                      : QString();
            // The item's own ICMS figures when its group carries them.
            auto icms = [&det](const char *tag) { return money(icmsItem(det, tag)); };
            const DanfeLinha linha = {{item.codigo(), 2},
                                      {item.descricao(), 15, Qt::AlignLeft},
                                      {item.prod ? str(item.prod->NCM) : QString(), 3},
                                      {csosn, 2},
                                      {item.prod ? str(item.prod->CFOP) : QString(), 2},
                                      {item.un(), 2},
                                      {ext::formatted(item.qtd().toDouble()), 2, R},
                                      {DanfeFormat::money(item.valorUnitario()), 3, R},
                                      {DanfeFormat::money(item.valorTotalBruto()), 3, R},
                                      {DanfeFormat::money(item.desconto()), 3, R},
                                      {DanfeFormat::money(item.valorTotalLiquido()), 3, R},
                                      {icms("vBC"), 3, R},
                                      {icms("vICMS"), 2, R},
                                      {icms("pICMS"), 2, R}};
            const double h = alturaLinha(linha, c.width());
            // On page 1 bodyBottom is 697.89, which leaves room for the footer: a row of 20 at c.y
            // = 680 would end at 700, so it moves whole to a new page.
            if (c.y + h > page.bodyBottom) {
                c.newPage();
                // Later pages carry no footer, so rows may use the full 801.89. The new limit
                // stays in page for the rest of the table.
                page.bodyBottom = kPageHeight - 2 * kMargin;
            }
            desenhaLinha(c, linha, h);
        }
    }};
}

std::vector<DanfePiece> DanfeRodape::_modelo55() const {
    const QString dados = dadosAdicionais();
    QStringList fisco;
    if (const auto &adic = inf(danfe.nfe).infAdic)
        for (const auto &obs : adic->obsFisco)
            if (obs.xTexto && !obs.xTexto->isEmpty()) fisco << *obs.xTexto;
    return {[dados, fisco = fisco.join(QLatin1Char(' '))](DanfePage &page) {
        auto &c = page.canvas;
        // This gap of 10 and the box height of 90 are counted again as rodape in Danfe::_modelo55;
        // they must change together.
        c.y += 10;
        const double w = c.width() / 2;
        // The first box's height is dropped so that the second starts at the same y; the second
        // then advances c.y for both.
        DanfeVisual::quadroComTituloEconteudo(c, 0, c.y, w, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), dados, 90);
        c.y += DanfeVisual::quadroComTituloEconteudo(c, w, c.y, w, QStringLiteral("RESERVADO AO FISCO"), fisco, 90);
    }};
}

QByteArray Danfe::_modelo55() const {
    const double bodyHeight = kPageHeight - 2 * kMargin;
    pdf::Canvas canvas(kPageWidth - 2 * kMargin);
    // The header gets the address of this variable and reads it during write, so it must still be
    // alive and hold the final count by then.
    int paginas = 1;
    // The footer's height, to keep its place at the foot of page 1.
    const double rodape = 10 + 90 + 2 * kPad;
    DanfePage page{canvas, bodyHeight - rodape};
    for (const auto &piece : DanfeCabecalho(*this, &paginas).build()) piece(page);
    for (const auto &piece : DanfeItens(*this).build()) piece(page);
    // The table may have ended at any height, while the footer has a fixed place; the table's
    // position is kept here and put back afterwards.
    const double fim = canvas.y;
    canvas.y = bodyHeight - rodape;
    for (const auto &piece : DanfeRodape(*this).build()) {
        // Drawn on page 1 whatever page the table ended on.
        pdf::Canvas primeira(canvas.width());
        // The scratch canvas has the same width and starts at the footer's height, so positions
        // recorded on it hold on page 1 too. canvas.y isn't advanced between pieces, so a second
        // footer piece would start level with the first.
        primeira.y = canvas.y;
        DanfePage p1{primeira};
        piece(p1);
        // Index 0 is page 1. ops is a copy, since primeira is destroyed at the end of each turn
        // while the replay happens later.
        canvas.addTo(0, [ops = primeira](QPainter &p) { ops.replay(p); });
    }
    canvas.y = fim;
    // The count is final only once the table is laid out, and the header's lambda needs it in
    // write, so this line belongs between the two.
    paginas = canvas.pageCount();
    return canvas.write(QSizeF(kPageWidth, kPageHeight), QMarginsF(kMargin, kMargin, kMargin, kMargin));
}

}  // namespace tessaly

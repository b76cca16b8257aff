/*
 * Reads the values of one invoice item out of its parsed XML, and checks that its numbers fit the
 * layout. The getters are lenient and turn a missing or unreadable number into 0, so they cannot
 * reveal a bad value. That is why exigirNumerosNoLimite examines the raw text instead, passing
 * each field to numeroNotaForaDoLimite. The invoice builder uses the same test for the totals.
 */
#include "app/modules/estoque/submodules/nota_fiscal_compra/dtos/nota_fiscal_compra_produto_dto.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/string_extensions.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <vector>

QString NotaFiscalCompraProdutoDto::eanTrib() const {
    const QString ean = texto(det.prod ? det.prod->cEANTrib : std::nullopt);
    return ean.toUpper() == QStringLiteral("SEM GTIN") ? QString() : ean;
}

QString NotaFiscalCompraProdutoDto::eanTribDisplay() const {
    const QString ean = eanTrib();
    return ext::isNullOrWhiteSpace(ean) ? QStringLiteral("Não informado") : ean;
}

// A parsed NaN or infinity also becomes 0, otherwise it would spread through the sum in
// precoCusto.
double NotaFiscalCompraProdutoDto::numero(const tessaly::Texto &t) {
    if (!t) return 0;
    bool ok = false;
    const double v = t->trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// Ten places are written and the trailing zeros cut: 2.5 becomes "2.5000000000", then "2.5",
// giving 1. For 10 the cut stops at the point, leaving "10." and giving 0, so zeros of the integer
// part are never lost.
int NotaFiscalCompraProdutoDto::qtdCasasDecimais() const {
    QString t = QString::number(qtd(), 'f', 10);
    while (t.endsWith(u'0')) t.chop(1);
    const qsizetype ponto = t.indexOf(u'.');
    return ponto < 0 ? 0 : int(t.size() - ponto - 1);
}

QString NotaFiscalCompraProdutoDto::qtdDisplay() const {
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(qtd(), 'f', qtdCasasDecimais()) + QStringLiteral(" ") + unidade();
}

// Unreadable text gives none, not 0, because 0 is itself a valid origin code.
std::optional<int> NotaFiscalCompraProdutoDto::origemMercadoria() const {
    if (!det.imposto || !det.imposto->ICMS || !det.imposto->ICMS->icmsItem) return std::nullopt;
    const auto orig = det.imposto->ICMS->icmsItem->value("orig");
    if (!orig) return std::nullopt;
    bool ok = false;
    const int v = orig->trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

double NotaFiscalCompraProdutoDto::valorIPI() const {
    if (!det.imposto || !det.imposto->IPI || !det.imposto->IPI->IPITrib) return 0;
    return det.imposto->IPI->IPITrib->valorIPI();
}

double NotaFiscalCompraProdutoDto::valorICMSST() const {
    if (!det.imposto || !det.imposto->ICMS || !det.imposto->ICMS->icmsItem) return 0;
    return det.imposto->ICMS->icmsItem->valorICMSST();
}

// Goods 100, freight 10, IPI 5 and discount 15 give 100. Absent parts count as 0.
double NotaFiscalCompraProdutoDto::precoCusto() const {
    return valorProduto() + valorFrete() + valorSeguro() + valorOutrasDespesas() + valorICMSST() + valorIPI() - valorDesconto();
}

void NotaFiscalCompraProdutoDto::exigirNumerosNoLimite() const {
    constexpr double kQuantidade = 1e11, kValor = 1e13;
    struct Campo {
        const char *tag;
        tessaly::Texto texto;
        double limite;
    };
    // Groups missing from the item add no entry, so an item without tax groups is checked on its
    // product fields alone.
    std::vector<Campo> campos;
    if (const auto &p = det.prod)
        campos = {{"qCom", p->qCom, kQuantidade},   {"vUnCom", p->vUnCom, kQuantidade}, {"vProd", p->vProd, kValor},
                  {"qTrib", p->qTrib, kQuantidade}, {"vUnTrib", p->vUnTrib, kQuantidade}, {"vFrete", p->vFrete, kValor},
                  {"vSeg", p->vSeg, kValor},        {"vDesc", p->vDesc, kValor},          {"vOutro", p->vOutro, kValor}};
    if (det.imposto && det.imposto->IPI && det.imposto->IPI->IPITrib)
        campos.push_back({"vIPI", det.imposto->IPI->IPITrib->value("vIPI"), kValor});
    if (det.imposto && det.imposto->ICMS && det.imposto->ICMS->icmsItem)
        campos.push_back({"vICMSST", det.imposto->ICMS->icmsItem->value("vICMSST"), kValor});
    // The first offending field in list order ends the check; later ones are not reported.
    for (const Campo &c : campos) {
        if (!c.texto || !numeroNotaForaDoLimite(*c.texto, c.limite)) continue;
        throw AppException(QStringLiteral("O item %1 da nota fiscal (%2) traz um número inválido ou fora do limite em %3: %4.")
                               .arg(texto(det.nItem), descricao(), QString::fromLatin1(c.tag), c.texto->trimmed().left(40)));
    }
}

bool numeroNotaForaDoLimite(const QString &texto, double limite) {
    const QString t = texto.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok && !std::isinf(v)) {
        // Qt reads "inf" and "nan" but not "Infinity": the layout's reader would.
        const QByteArray b = t.toLatin1();
        const char *inicio = b.constData(), *fim = inicio + b.size();
        // from_chars does not accept a leading plus sign.
        if (inicio != fim && *inicio == '+') ++inicio;
        const auto [onde, erro] = std::from_chars(inicio, fim, v);
        // "12abc" stops before the end and "abc" is an error, so neither counts as a number;
        // "Infinity" is read whole and goes on to be refused.
        if (erro != std::errc() || onde != fim || std::isfinite(v)) return false;  // no number at all
    }
    // Written as a negation so that NaN, which fails every comparison, counts as outside. The
    // limit is exclusive: with 1e13, 0 is accepted, while -1 and 1e13 itself are not.
    return !(std::isfinite(v) && v >= 0 && v < limite);
}

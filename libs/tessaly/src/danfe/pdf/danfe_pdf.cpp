/*
 * Picks the model 65 or model 55 layout for a note and turns the note's optional fields into the
 * texts and amounts those layouts print. Danfe::pdf and the build methods here branch on modelo()
 * and end in modeloNaoImplementado() for other values; generate() stores the bytes that pdf()
 * returned. Absent fields read through str() and number() become empty text or zero, but inf()
 * throws when the note has no infNFe. The section classes keep a reference to the Danfe, so it has
 * to outlive them.
 */
#include "libs/tessaly/src/danfe/pdf/danfe_pdf.h"

#include "app/shared/exceptions/app_exception.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/utils/custom_temp_folder_utils.h"
#include "platform/os/installation_settings.h"

#include <map>

namespace tessaly {

namespace danfe_detail {

QString str(const Texto &text) { return text.value_or(QString()); }

QString juntaPartes(std::initializer_list<Texto> partes) {
    QStringList out;
    for (const Texto &t : partes)
        if (t && !t->isEmpty()) out << *t;
    return out.join(QStringLiteral(", "));
}

double number(const Texto &text) { return text ? text->toDouble() : 0.0; }

// The reference points into the given note, so it is valid only as long as that note lives.
const InfNFe &inf(const NFe &nfe) {
    if (!nfe.infNFe) modeloNaoImplementado();
    return *nfe.infNFe;
}

// Answers an empty text instead of throwing when infNFe or ide is absent; the callers' model
// checks then fall through to the exception.
QString modelo(const NFe &nfe) { return nfe.infNFe && nfe.infNFe->ide ? str(nfe.infNFe->ide->mod) : QString(); }

void modeloNaoImplementado() { throw AppException(QStringLiteral("Modelo não implementado.")); }

// A missing total block, a missing icmsTot and an empty tag all look the same here, and total()
// turns them into 0.0. Use this text form where absent must differ from zero.
QString totalText(const NFe &nfe, const char *tag) {
    const auto &i = inf(nfe);
    if (!i.total || !i.total->icmsTot) return {};
    return str(i.total->icmsTot->value(tag));
}

double total(const NFe &nfe, const char *tag) {
    const QString t = totalText(nfe, tag);
    return t.isEmpty() ? 0.0 : t.toDouble();
}

}  // namespace danfe_detail

using namespace danfe_detail;

Danfe::Danfe(NFe nfe, std::optional<InfProt> protocolo, QString fonte, std::optional<QString> observacao,
             std::optional<QString> mensagemSefaz, std::optional<QString> numeroAtendimento)
    : nfe(std::move(nfe)), protocolo(std::move(protocolo)), fonte(std::move(fonte)), observacao(std::move(observacao)),
      mensagemSefaz(std::move(mensagemSefaz)), numeroAtendimento(std::move(numeroAtendimento)) {}

QString Danfe::portalNacional() {
    return os::InstallationSettings::value(QStringLiteral("NFE_PORTAL_NACIONAL_URL"), QString());
}

QByteArray Danfe::pdf() const {
    const QString mod = modelo(nfe);
    if (mod == u"65") return _modelo65();
    if (mod == u"55") return _modelo55();
    // No return follows because this function is declared [[noreturn]]; the build methods below
    // rely on the same.
    modeloNaoImplementado();
}

QFileInfo Danfe::generate() const {
    // Built before the path so that an exception in the layout leaves an earlier file untouched.
    // It also means infNFe is present when the key is read below.
    const QByteArray bytes = pdf();
    const QString path = getCustomTemporaryDirectory().path() + QStringLiteral("/NFe") + inf(nfe).chaveAcesso() +
                         QStringLiteral("-via-consumidor.pdf");
    pdf::writeFile(path, bytes);
    return QFileInfo(path);
}

namespace DanfeFormat {

QString money(double value) { return QString(QChar(0x00A0)) + ext::numberFormat(value, 2); }

QString date(const QDateTime &value, bool timestamp) {
    return value.toString(timestamp ? QStringLiteral("dd/MM/yyyy HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
}

}  // namespace DanfeFormat

namespace Mask {

// Compares with '0' to '9' rather than using QChar::isDigit, which would also let through digits
// of other scripts.
QString keepNumber(const QString &text) {
    QString out;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9') out += c;
    return out;
}

// Each '#' takes the next digit and other mask characters are copied, so "12345678000195" with the
// CNPJ mask gives "12.345.678/0001-95". Punctuation already in the text is dropped first, which
// makes masking a masked text harmless. Digits beyond the mask are left out.
QString format(const QString &text, const QString &mask) {
    const QString digits = keepNumber(text);
    QString out;
    qsizetype next = 0;
    for (const QChar c : mask) {
        if (c != u'#') out += c;
        else if (next < digits.size()) out += digits[next++];
    }
    return out;
}

QString cnpj(const QString &text) { return format(text, QStringLiteral("##.###.###/####-##")); }
QString cpf(const QString &text) { return format(text, QStringLiteral("###.###.###-##")); }
// Only exactly 14 digits, counted without punctuation, select the CNPJ mask; any other length uses
// the CPF one.
QString cnpjOrCpf(const QString &text) { return keepNumber(text).size() == 14 ? cnpj(text) : cpf(text); }

}  // namespace Mask

QString _Item::codigo() const { return prod ? str(prod->cProd) : QString(); }
QString _Item::descricao() const { return prod ? str(prod->xProd) : QString(); }
QString _Item::un() const { return prod ? str(prod->uCom) : QString(); }
QString _Item::qtd() const { return prod ? str(prod->qCom) : QString(); }
double _Item::valorUnitario() const { return prod ? number(prod->vUnCom) : 0; }
// Computed from unit price and quantity, without rounding; money() rounds when the amount is
// printed.
double _Item::valorTotalBruto() const { return valorUnitario() * (prod ? number(prod->qCom) : 0); }
double _Item::desconto() const { return prod ? number(prod->vDesc) : 0; }
double _Item::frete() const { return prod ? number(prod->vFrete) : 0; }
double _Item::acrescimo() const { return prod ? number(prod->vOutro) : 0; }
// With quantity 2, unit price 10.50, discount 1.00, freight 3.00 and other charges 0.50: 21.00 -
// 1.00 + 3.00 + 0.50 = 23.50.
double _Item::valorTotalLiquido() const { return valorTotalBruto() - desconto() + frete() + acrescimo(); }

namespace FormaPagamento {

QString descricao(const DetPag &pag) {
    static const std::map<QString, QString> nomes = {
        {"01", "Dinheiro"}, {"02", "Cheque"}, {"03", "Cartão de Crédito"}, {"04", "Cartão de Débito"},
        {"05", "Cartão da Loja (Priv. Label)"}, {"10", "Vale Alimentação"}, {"11", "Vale Refeição"},
        {"12", "Vale Presente"}, {"13", "Vale Combustível"}, {"15", "Boleto Bancário"}, {"17", "PIX - Dinâmico"},
        {"20", "PIX - Estático"}, {"90", "Sem Pagamento"}};
    const auto it = nomes.find(str(pag.tPag));
    // An absent tPag is looked up as empty text and so ends up as "Outros" too.
    return it == nomes.end() ? QStringLiteral("Outros") : it->second;
}

QString valor(const DetPag &pag) { return DanfeFormat::money(number(pag.vPag)); }

// Unlike descricao(), an unlisted code gives no value instead of "Outros", which is kept for code
// "99"; a payment without a card block gives no value either.
std::optional<QString> bandeira(const DetPag &pag) {
    static const std::map<QString, QString> nomes = {
        {"01", "Visa"}, {"02", "Mastercard"}, {"03", "American Express"}, {"04", "Sorocred"}, {"05", "Diners Club"},
        {"06", "Elo"}, {"07", "Hipercard"}, {"08", "Aura"}, {"09", "Cabal"}, {"10", "Alelo"}, {"11", "Banes Card"},
        {"12", "CalCard"}, {"13", "Credz"}, {"14", "Discover"}, {"15", "GoodCard"}, {"16", "GreenCard"},
        {"17", "Hiper"}, {"18", "JcB"}, {"19", "Mais"}, {"20", "MaxVan"}, {"21", "Policard"}, {"22", "RedeCompras"},
        {"23", "Sodexo"}, {"24", "ValeCard"}, {"25", "Verocheque"}, {"26", "VR"}, {"27", "Ticket"}, {"99", "Outros"}};
    if (!pag.card) return std::nullopt;
    const auto it = nomes.find(str(pag.card->tBand));
    if (it == nomes.end()) return std::nullopt;
    return it->second;
}

}  // namespace FormaPagamento

QString DanfeCabecalho::endereco() const {
    const auto &e = inf(danfe.nfe).emit_;
    if (!e || !e->enderEmit) return {};
    const auto &a = *e->enderEmit;
    // Absent parts leave no stray comma: "Rua A", "10", no xBairro, "Recife" and "PE" give "Rua A,
    // 10, Recife, PE".
    return juntaPartes({a.xLgr, a.nro, a.xBairro, a.xMun, a.UF});
}

QString DanfeCabecalho::enderecoDestinatario() const {
    const auto &d = inf(danfe.nfe).dest;
    if (!d || !d->enderDest) return {};
    return juntaPartes({d->enderDest->xLgr, d->enderDest->nro, d->enderDest->xCpl});
}

// Without an ide block this answers false, but without infNFe it throws, as homologacao() does.
bool DanfeCabecalho::offline() const { return inf(danfe.nfe).ide && str(inf(danfe.nfe).ide->tpEmis) == u"9"; }
bool DanfeRodape::homologacao() const { return inf(danfe.nfe).ide && str(inf(danfe.nfe).ide->tpAmb) == u"2"; }

// The pieces returned are functions that draw only when called with a DanfePage, so building a
// section puts nothing on a canvas yet.
std::vector<DanfePiece> DanfeCabecalho::build() const {
    const QString mod = modelo(danfe.nfe);
    if (mod == u"65") return _modelo65();
    if (mod == u"55") return _modelo55();
    modeloNaoImplementado();
}

std::vector<DanfePiece> DanfeItens::build() const {
    const QString mod = modelo(danfe.nfe);
    if (mod == u"65") return _modelo65();
    if (mod == u"55") return _modelo55();
    modeloNaoImplementado();
}

std::vector<DanfePiece> DanfeRodape::build() const {
    const QString mod = modelo(danfe.nfe);
    if (mod == u"65") return _modelo65();
    if (mod == u"55") return _modelo55();
    modeloNaoImplementado();
}

}  // namespace tessaly

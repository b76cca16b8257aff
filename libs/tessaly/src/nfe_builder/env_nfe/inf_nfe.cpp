/*
 * Builds the infNFe body of a note, reads it back from XML and derives its access key. The
 * constructor moves the groups in, forms the first 43 digits from ide and the emitter's CNPJ, and
 * stores the check digit in ide's cDV. The key and the Id are not stored but formed from the
 * groups on each call, so they follow later changes to those fields. A parsed note keeps the cDV
 * it was read with.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_nfe.h"

#include "app/shared/exceptions/app_exception.h"

namespace tessaly {
namespace {

// Zeros on the left; a longer value stays longer.
QString part(const Texto &value, int width, const char *name) {
    // Only an absent value throws. With width 3, a serie of "1" becomes "001".
    if (!value)
        throw AppException(QStringLiteral("Não foi possível formar a chave de acesso: %1 não informado.").arg(QString::fromUtf8(name)));
    return value->rightJustified(width, u'0');
}

}  // namespace

// cobr and infRespTec start empty, as InfNFeInput has no such fields.
InfNFe::InfNFe(InfNFeInput in)
    : versao(QStringLiteral("4.00")),
      ide(std::move(in.ide)),
      emit_(std::move(in.emit_)),
      dest(std::move(in.dest)),
      autXML(std::move(in.autXML)),
      det(std::move(in.det)),
      total(std::move(in.total)),
      transp(std::move(in.transp)),
      pag(std::move(in.pag)),
      infIntermed(std::move(in.infIntermed)),
      infAdic(std::move(in.infAdic)) {
    // Works on the members, since the groups of the input have been moved out. A missing ide
    // throws here, before the next line dereferences it.
    const int dv = calculaDigitoVerificador(chaveAcessoSemDigitoVerificador());
    ide->cDV = QString::number(dv);
}

QString InfNFe::chaveAcessoSemDigitoVerificador() const {
    if (!ide || !ide->dhEmi || ide->dhEmi->size() < 7)
        throw AppException(QStringLiteral("Não foi possível formar a chave de acesso: data de emissão não informada."));
    // Seven characters are needed to reach the month: "2024-05" gives "24" and "05", so aamm is
    // "2405".
    const QString aamm = ide->dhEmi->mid(2, 2) + ide->dhEmi->mid(5, 2);
    // The widths 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 make 43, tpEmis being the single digit. The order
    // is that of the access key and must not change.
    return part(ide->cUF, 2, "cUF") + aamm.rightJustified(4, u'0') + part(emit_ ? emit_->CNPJ : std::nullopt, 14, "CNPJ do emitente") +
           part(ide->mod, 2, "mod") + part(ide->serie, 3, "serie") + part(ide->nNF, 9, "nNF") +
           ide->tpEmis.value_or(QStringLiteral("0")) + part(ide->cNF, 8, "cNF");
}

// For "123" the sum is 3*2 + 2*3 + 1*4 = 16, 16 % 11 is 5 and the digit is 11 - 5 = 6.
int InfNFe::calculaDigitoVerificador(const QString &chave) {
    int sum = 0;
    int weight = 2;
    for (int i = chave.size() - 1; i >= 0; --i) {
        const QChar c = chave[i];
        if (c < u'0' || c > u'9')
            throw AppException(QStringLiteral("Chave de acesso inválida: \"%1\" contém caracteres que não são números.").arg(chave));
        sum += (c.unicode() - u'0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int r = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return r <= 1 ? 0 : 11 - r;
}

QString InfNFe::chaveAcesso() const {
    return chaveAcessoSemDigitoVerificador() + (ide->cDV ? *ide->cDV : QStringLiteral("0"));
}

QString InfNFe::id() const { return QStringLiteral("NFe") + chaveAcesso(); }

// The Id attribute is not read; build forms it again from the parsed groups.
InfNFe InfNFe::parse(const xmlNode *e) {
    InfNFe r;
    r.versao = xml::attribute(e, "versao");
    if (const xmlNode *g = xml::firstChild(e, "ide")) r.ide = Ide::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "emit")) r.emit_ = Emit::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "dest")) r.dest = Dest::parse(g);
    for (const xmlNode *g : xml::children(e, "autXML")) r.autXML.push_back(AutXML::parse(g));
    for (const xmlNode *g : xml::children(e, "det")) r.det.push_back(Det::parse(g));
    if (const xmlNode *g = xml::firstChild(e, "total")) r.total = Total::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "transp")) r.transp = Transp::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "cobr")) r.cobr = Cobr::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "pag")) r.pag = Pag::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "infIntermed")) r.infIntermed = InfIntermed::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "infAdic")) r.infAdic = InfAdic::parse(g);
    if (const xmlNode *g = xml::firstChild(e, "infRespTec")) r.infRespTec = InfRespTec::parse(g);
    return r;
}

xml::Node InfNFe::build(const xmlNode *) const {
    xml::Node e = xml::element("infNFe");
    xmlNode *p = e.get();
    xml::setAttribute(p, "versao", versao);
    // Forms the whole key, so a note lacking, say, nNF or the emitter's CNPJ throws here instead
    // of yielding partial XML.
    xml::setAttribute(p, "Id", id());
    if (ide) xml::append(p, ide->build(p));
    if (emit_) xml::append(p, emit_->build(p));
    if (dest) xml::append(p, dest->build(p));
    for (const AutXML &a : autXML) xml::append(p, a.build(p));
    for (const Det &d : det) xml::append(p, d.build(p));
    if (total) xml::append(p, total->build(p));
    if (transp) xml::append(p, transp->build(p));
    if (cobr) xml::append(p, cobr->build(p));
    if (pag) xml::append(p, pag->build(p));
    if (infIntermed) xml::append(p, infIntermed->build(p));
    if (infAdic) xml::append(p, infAdic->build(p));
    if (infRespTec) xml::append(p, infRespTec->build(p));
    return e;
}

}  // namespace tessaly

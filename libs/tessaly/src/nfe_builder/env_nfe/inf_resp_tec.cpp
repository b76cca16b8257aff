/*
 * Builds two closing groups of a note: infIntermed for the intermediary and infRespTec for the
 * technical responsible. For the second, infRespTecPara is the entry point: csrtPara picks a code
 * from csrtTable by state and environment, hashCSRT combines it with the access key, and the
 * constructor adds the contact data from the settings. The access key must therefore be final
 * before infRespTecPara is called.
 */
#include "libs/tessaly/src/nfe_builder/env_nfe/inf_resp_tec.h"

#include "platform/os/installation_settings.h"

#include "libs/tessaly/src/shared/sha1.h"

namespace tessaly {
namespace {

Texto setting(const char *key) { return os::InstallationSettings::value(QString::fromLatin1(key)); }

}  // namespace

// The intermediary's CNPJ is fixed here; the caller supplies only the identifier registered with
// it.
InfIntermed::InfIntermed(const Texto &idCadIntTran_)
    : CNPJ(toNFe(QStringLiteral("14380200000121"), Tipo::N, true, 14, 14, QStringLiteral("CNPJ do intermediador da transação"))),
      idCadIntTran(toNFeIfPresent(idCadIntTran_, Tipo::C, true, 2, 60, QStringLiteral("Identificador cadastrado no intermediador"))) {}

InfIntermed InfIntermed::parse(const xmlNode *e) {
    InfIntermed r;
    r.CNPJ = xml::childText(e, "CNPJ");
    r.idCadIntTran = xml::childText(e, "idCadIntTran");
    return r;
}

xml::Node InfIntermed::build(const xmlNode *) const {
    xml::Node e = xml::element("infIntermed");
    xml::appendText(e.get(), "CNPJ", CNPJ);
    xml::appendText(e.get(), "idCadIntTran", idCadIntTran);
    return e;
}

// Reads the four contact settings at construction, so an existing object does not follow later
// changes to them. parse does not consult the settings and keeps what the XML holds.
InfRespTec::InfRespTec(const Texto &hashCSRT_, const Texto &idCSRT_) {
    CNPJ = toNFe(setting("nfe_resp_tec_cnpj"), Tipo::N, true, 14, 14, QStringLiteral("CNPJ do responsável técnico"));
    xContato = toNFe(setting("nfe_resp_tec_contato"), Tipo::C, true, 2, 60, QStringLiteral("Nome do responsável técnico"));
    // An address keeps its "@".
    email = toNFe(setting("nfe_resp_tec_email"), Tipo::E, true, 6, 60, QStringLiteral("E-mail do responsável técnico"));
    fone = toNFe(setting("nfe_resp_tec_fone"), Tipo::N, true, 6, 14, QStringLiteral("Telefone do responsável técnico"));
    idCSRT = toNFeIfPresent(idCSRT_, Tipo::N, false, 2, 2, QStringLiteral("Identificador do CSRT"));
    // Stored as given, without toNFe: it is already the finished Base64 text.
    hashCSRT = hashCSRT_;
}

InfRespTec InfRespTec::parse(const xmlNode *e) {
    InfRespTec r;
    r.CNPJ = xml::childText(e, "CNPJ");
    r.xContato = xml::childText(e, "xContato");
    r.email = xml::childText(e, "email");
    r.fone = xml::childText(e, "fone");
    r.idCSRT = xml::childText(e, "idCSRT");
    r.hashCSRT = xml::childText(e, "hashCSRT");
    return r;
}

xml::Node InfRespTec::build(const xmlNode *) const {
    xml::Node e = xml::element("infRespTec");
    xmlNode *p = e.get();
    xml::appendText(p, "CNPJ", CNPJ);
    xml::appendText(p, "xContato", xContato);
    xml::appendText(p, "email", email);
    xml::appendText(p, "fone", fone);
    xml::appendText(p, "idCSRT", idCSRT);
    xml::appendText(p, "hashCSRT", hashCSRT);
    return e;
}

// Rebuilt from the settings on each call. The state is stored in capitals, which the comparison in
// csrtPara relies on.
std::vector<CSRT> csrtTable() {
    std::vector<CSRT> table;
    auto add = [&](const char *id, const char *key, EnumAmbiente amb) {
        const Texto code = setting(key);
        // A code of blanks counts as unset. The trimmed form is kept, because a stray space would
        // change the hash.
        if (code && !code->trimmed().isEmpty()) table.push_back({QString::fromLatin1(id), code->trimmed(), QStringLiteral("PR"), amb});
    };
    add("01", "nfe_csrt_pr_homologacao", EnumAmbiente::homologacao);
    add("02", "nfe_csrt_pr_producao", EnumAmbiente::producao);
    return table;
}

// Only the argument is put in capitals, so "pr" finds the "PR" record. The match is returned as a
// copy, as the table lives only for the loop.
std::optional<CSRT> csrtPara(const QString &uf, EnumAmbiente ambiente) {
    const QString upper = uf.toUpper();
    for (const CSRT &c : csrtTable())
        if (c.uf == upper && c.ambiente == ambiente) return c;
    return std::nullopt;
}

// The order matters: the code comes first and the key follows with no separator. The 20 bytes of
// the SHA-1 give 28 Base64 characters.
QString hashCSRT(const QString &codigo, const QString &chaveAcesso) {
    return QString::fromLatin1(sha1((codigo + chaveAcesso).toLatin1()).toBase64());
}

InfRespTec infRespTecPara(const QString &ufEmitente, EnumAmbiente ambiente, const QString &chaveAcesso) {
    if (const auto csrt = csrtPara(ufEmitente, ambiente))
        return InfRespTec(hashCSRT(csrt->codigo, chaveAcesso), csrt->idCSRT);
    // With no record for the state and environment, the group still carries the contact data but
    // neither idCSRT nor hashCSRT.
    return InfRespTec(std::nullopt, std::nullopt);
}

}  // namespace tessaly

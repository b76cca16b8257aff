// The messages the system sends pass the official schemas and carry a
// signature xmlsec1 accepts; the replies read back as the services keep them.
#include "libs/tessaly/src/inut/inut_nfe.h"
#include "libs/tessaly/src/nfe_builder/cons_reci_nfe/cons_reci_nfe.h"
#include "libs/tessaly/src/nfe_builder/cons_sit_nfe/cons_sit_nfe.h"
#include "libs/tessaly/src/nfe_builder/dist_dfe_int/dist_dfe_int.h"
#include "libs/tessaly/src/nfe_builder/proc_evento_nfe/proc_evento_nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_cons_sit_nfe/ret_cons_sit_nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_dist_dfe_int/ret_dist_dfe_int.h"
#include "libs/tessaly/src/shared/campo_exceptions.h"
#include "libs/tessaly/src/shared/chave_acesso_nfe.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "libs/tessaly/src/shared/gzip_utils.h"
#include "tests/tessaly/nfe_samples.h"
#include "tests/tessaly_ws/ws_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tessaly;

namespace {

// Reads as 41, 2612, 12345678000195, 65, 001, 000000005, 1, 00000005 and 8: the note has series 1
// and number 5. Event Ids embed all 44 characters, so its length matters to the Id checks below.
const QString kChave = QStringLiteral("41261212345678000195650010000000051000000058");

// Every call builds the tree anew, so an object that has a signer signs again each time. Take the
// text once where several checks must look at the same bytes.
QByteArray bytes(const XmlObjectBuilder &r) { return xml::toBytes(r.build().get()); }

// `tag` names the element that gets signed: infNFe, infEvento or infInut here. It must match both
// the message being built and the name later given to `ws::signatureErrors`. Signing happens in
// `build()`, not when the signer is handed over.
std::shared_ptr<const NFeSigner> signer(const char *tag) {
    return std::make_shared<ws::CertificateSigner>(QString::fromLatin1(tag));
}

// A complete cancellation for a test to alter before it constructs `InfEvento`. The issuer is left
// to the caller, so that either document, both or neither can be tried. nSeqEvento and verEvento
// stay unset, which leaves their defaults to the constructor.
InfEventoInput cancelamento(Texto cnpj, Texto cpf = std::nullopt) {
    InfEventoInput in;
    in.CNPJ = std::move(cnpj);
    in.CPF = std::move(cpf);
    in.cOrgao = QStringLiteral("41");
    in.tpAmb = QStringLiteral("2");
    in.chNFe = kChave;
    in.dhEvento = QDateTime(QDate(2026, 12, 21), QTime(10, 0, 0));
    // The Id is 8 characters of prefix and event type, 44 of key and 2 of sequence, 54 in all. It
    // is not derived from the other fields, so a test that changes tpEvento or chNFe must change
    // it too.
    in.id = QStringLiteral("ID110111") + kChave + QStringLiteral("01");
    in.tpEvento = QStringLiteral("110111");
    in.detEvento = DetEvento({QStringLiteral("Cancelamento"), {}, {}, QStringLiteral("141260000000001"), {}, {},
                              QStringLiteral("Venda cancelada a pedido do cliente")});
    return in;
}

// Voids numbers 5 to 7 of series 1. There is no Id to fill in here: `InfInut` composes it from
// these fields, so changing one of them changes the Id as well.
InfInutInput inutilizacao() {
    InfInutInput in;
    in.CNPJ = QStringLiteral("12345678000195");
    in.ano = QStringLiteral("24");
    in.cUF = QStringLiteral("35");
    in.mod = QStringLiteral("65");
    in.serie = QStringLiteral("1");
    in.nNFIni = QStringLiteral("5");
    in.nNFFin = QStringLiteral("7");
    in.tpAmb = QStringLiteral("2");
    in.xJust = QStringLiteral("Numeracao pulada por falha do sistema");
    return in;
}

// Passes only when `f` throws `CampoInvalidoException` for exactly this field, so a refusal for
// some other reason is not mistaken for the expected one. An exception of another type is left to
// escape and fails the whole test.
void expectCampo(const std::function<void()> &f, const QString &label) {
    try {
        f();
        ADD_FAILURE() << "sem erro para " << label.toStdString();
    } catch (const CampoInvalidoException &e) {
        EXPECT_EQ(e.campo(), label);
    }
}

}  // namespace

TEST(Consultas, RequestsAreFixedToTheLayoutAndPassTheSchemas) {
    // No version is given here, yet the text must say 4.00.
    ConsReciNFe reci(std::nullopt, QStringLiteral("2"), QStringLiteral("411000000000123"));
    EXPECT_EQ(bytes(reci), QByteArray(R"(<consReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><nRec>411000000000123</nRec></consReciNFe>)"));
    EXPECT_EQ(ws::schemaErrors(bytes(reci), "consReciNFe_v4.00.xsd"), QString());

    // The version 3.10 and the service OUTRA are passed on purpose: neither may reach the message,
    // which must still say 4.00 and CONSULTAR.
    ConsSitNFe sit(QStringLiteral("3.10"), QStringLiteral("2"), QStringLiteral("OUTRA"), kChave);
    EXPECT_EQ(bytes(sit), QByteArray(R"(<consSitNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><xServ>CONSULTAR</xServ><chNFe>)") + kChave.toLatin1() + "</chNFe></consSitNFe>");
    EXPECT_EQ(ws::schemaErrors(bytes(sit), "consSitNFe_v4.00.xsd"), QString());
}

TEST(Retornos, ReceiptQueryReturnIsKeptAsAuthorisationReturnWithItsFirstProtocol) {
    // Holds more than the record keeps: nRec, cMsg, xMsg, the Id of infProt and a second protocol
    // with status 999. Its digVal also comes before nProt, the reverse of the order in which the
    // record writes them.
    const QByteArray reply = R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>2</tpAmb><verAplic>PR-v4</verAplic><nRec>411</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:00:00-03:00</dhRecbto><cMsg>1</cMsg><xMsg>x</xMsg>)"
                             R"(<protNFe versao="4.00"><infProt Id="ID1"><tpAmb>2</tpAmb><verAplic>PR-v4</verAplic><chNFe>1</chNFe><dhRecbto>d</dhRecbto><digVal>DV</digVal><nProt>141</nProt><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe>)"
                             R"(<protNFe versao="4.00"><infProt><cStat>999</cStat></infProt></protNFe></retConsReciNFe>)";
    const xml::Document doc = xml::parse(reply);
    const RetEnviNFe ret = RetEnviNFe::parse(xml::root(doc));
    // Compares the whole text, so a dropped field that came back, a changed order or the second
    // protocol would each fail. The root is now retEnviNFe and carries no namespace of its own.
    EXPECT_EQ(bytes(ret), QByteArray(R"(<retEnviNFe versao="4.00"><tpAmb>2</tpAmb><verAplic>PR-v4</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:00:00-03:00</dhRecbto>)"
                                     R"(<protNFe versao="4.00"><infProt><tpAmb>2</tpAmb><verAplic>PR-v4</verAplic><chNFe>1</chNFe><dhRecbto>d</dhRecbto><nProt>141</nProt><digVal>DV</digVal><cStat>100</cStat><xMotivo>Autorizado</xMotivo></infProt></protNFe></retEnviNFe>)"));

    // The protocol query's return becomes the same record.
    const xml::Document sitDoc = xml::parse(QByteArray(reply).replace("retConsReciNFe", "retConsSitNFe"));
    // Only the root's name differs between the two replies, in its opening and closing tags. The
    // replacement works on a copy because it changes the array in place.
    const RetEnviNFe fromSit = RetConsSitNFe::parse(xml::root(sitDoc)).toRetEnviNFe();
    EXPECT_EQ(bytes(fromSit), bytes(ret));

    // Prefixed children are not the fields; a protocol without infProt spoils the reply.
    const xml::Document prefixed = xml::parse(R"(<retEnviNFe xmlns:n="urn:x"><n:cStat>100</n:cStat></retEnviNFe>)");
    // Matching on the local name alone would read 100 here and take a foreign element for the
    // authority's status.
    EXPECT_FALSE(RetEnviNFe::parse(xml::root(prefixed)).cStat);
    const xml::Document broken = xml::parse(R"(<retEnviNFe><protNFe/></retEnviNFe>)");
    EXPECT_THROW(RetEnviNFe::parse(xml::root(broken)), AppException);
    // Fields that are not set leave no trace: no empty elements and no versao attribute.
    EXPECT_EQ(bytes(RetEnviNFe(RetEnviNFeInput{})), QByteArray("<retEnviNFe/>"));
}

TEST(NFeProcTest, JoinsSignedNoteAndProtocolAndChecksItsParts) {
    NFe nfe(samples::infNfce(2), samples::supl(), signer("infNFe"));
    InfProt inf;
    inf.tpAmb = QStringLiteral("2");
    inf.verAplic = QStringLiteral("PR-v4");
    // The protocol takes its key from the note itself, so the joined document speaks of a single
    // note.
    inf.chNFe = nfe.infNFe->chaveAcesso();
    inf.dhRecbto = QStringLiteral("2026-12-21T10:00:00-03:00");
    inf.nProt = QStringLiteral("141260000000001");
    inf.digVal = QStringLiteral("ZGlnZXN0ZGlnZXN0ZGlnZXN0ZGk=");
    inf.cStat = QStringLiteral("100");
    inf.xMotivo = QStringLiteral("Autorizado o uso da NF-e");
    const NFeProc proc(QStringLiteral("4.00"), nfe, ProtNFe(QStringLiteral("4.00"), inf));
    // The schema, the signature and both round trips are checked against this one text.
    const QByteArray text = bytes(proc);
    EXPECT_EQ(ws::schemaErrors(text, "procNFe_v4.00.xsd"), QString());
    EXPECT_EQ(ws::signatureErrors(text, "infNFe"), QString());
    const xml::Document doc = xml::parse(text);
    // `parse` is given no signer, so equal bytes mean that the signature read from the text is
    // written back as it was.
    EXPECT_EQ(bytes(NFeProc::parse(xml::root(doc))), text);

    // The same document as the distribution service hands it over.
    const xml::Document zip = xml::parse("<docZip NSU=\"000000000000007\" schema=\"procNFe_v4.00.xsd\">" +
                                         GZipUtils::gzip(text).toBase64() + "</docZip>");
    // The content travels as Base64 over gzip, and the schema attribute decides which member of
    // the entry is filled.
    const DocZip entry = DocZip::parse(xml::root(zip));
    // Fatal on failure, because the next line dereferences the member.
    ASSERT_TRUE(entry.procNFe);
    EXPECT_EQ(bytes(*entry.procNFe), text);

    // Each case lacks one part more than the check before it allows, which also fixes the order:
    // version first, then the note, then the protocol. The first case lacks all three and must
    // still report the version.
    const struct {
        const char *xml;
        const char *message;
    } cases[] = {{"<nfeProc/>", "Versão não informada."},
                 {R"(<nfeProc versao="4.00"><protNFe/></nfeProc>)", "NFe não informada."},
                 {R"(<nfeProc versao="4.00"><NFe/></nfeProc>)", "ProtNFe não informada."}};
    for (const auto &c : cases) {
        const xml::Document d = xml::parse(c.xml);
        try {
            NFeProc::parse(xml::root(d));
            ADD_FAILURE() << c.xml;
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
    }
}

TEST(Eventos, FieldRulesOfTheRequest) {
    // Punctuated CNPJ, an Id one character too long and a seven-digit cOrgao: all three are put
    // right by the constructor instead of being refused.
    InfEventoInput in = cancelamento(QStringLiteral("12.345.678/0001-95"));
    in.id = *in.id + QStringLiteral("X");
    in.cOrgao = QStringLiteral("4106902");
    const InfEvento ok(in);
    // The Id went in with 55 characters and loses the last one.
    EXPECT_EQ(ok.Id->size(), 54);
    // Of 4106902 only the first two digits are kept.
    EXPECT_EQ(ok.cOrgao, QStringLiteral("41"));
    EXPECT_EQ(ok.CNPJ, QStringLiteral("12345678000195"));
    // Neither this nor verEvento was set by `cancelamento`; both values are the constructor's
    // defaults.
    EXPECT_EQ(ok.nSeqEvento, QStringLiteral("1"));
    EXPECT_EQ(ok.verEvento, QStringLiteral("1.00"));

    InfEventoInput curto = cancelamento(QStringLiteral("12345678000195"));
    // One character short of 54. An Id that is too long is cut, but one that is too short can't be
    // completed and is refused.
    curto.id = curto.id->left(53);
    expectCampo([&] { InfEvento e(curto); }, QStringLiteral("Identificador do evento"));
    // A CPF made of one blank counts as missing. With no CNPJ either, the event has no author, and
    // the error names the two documents as one field.
    expectCampo([&] { InfEvento e(cancelamento(std::nullopt, QStringLiteral(" "))); }, QStringLiteral("CPF/CNPJ do autor do evento"));
    // The text is exactly 14 characters long, full stop included, and is refused for its length.
    expectCampo([] { DetEvento d({QStringLiteral("Cancelamento"), {}, {}, {}, {}, {}, QStringLiteral("14 caracteres.")}); },
                QStringLiteral("Justificativa"));
    // Too long is not an error: 300 characters are cut to 255.
    const DetEvento longa({QStringLiteral("Cancelamento"), {}, {}, {}, {}, {}, QString(300, u'a')});
    EXPECT_EQ(longa.xJust->size(), 255);

    // Both documents: only the CNPJ is written.
    const InfEvento ambos(cancelamento(QStringLiteral("12345678000195"), QStringLiteral("12345678909")));
    const QString t = xml::toString(ambos.build().get());
    EXPECT_TRUE(t.contains(u"<CNPJ>12345678000195</CNPJ>"));
    EXPECT_FALSE(t.contains(u"<CPF>"));
}

TEST(Eventos, SignedEventsPassTheirSchemasForCnpjAndCpfIssuers) {
    // Cancellation by a company and by an issuer identified by CPF.
    for (const auto &[cnpj, cpf] : {std::pair<Texto, Texto>{QStringLiteral("12345678000195"), std::nullopt},
                                    std::pair<Texto, Texto>{std::nullopt, QStringLiteral("123.456.789-09")}}) {
        const EnvEvento env(QStringLiteral("1.00"), QStringLiteral("000000000000005"),
                            {Evento(QStringLiteral("1.00"), InfEvento(cancelamento(cnpj, cpf)), signer("infEvento"))});
        const QByteArray text = bytes(env);
        EXPECT_EQ(ws::schemaErrors(text, "envEventoCancNFe_v1.00.xsd"), QString()) << text.toStdString();
        EXPECT_EQ(ws::signatureErrors(text, "infEvento"), QString());
        // The CPF element must be there in the second pass and absent in the first, where `cpf` is
        // empty.
        EXPECT_EQ(text.contains("<CPF>12345678909</CPF>"), bool(cpf));
        // Read back and written again unchanged (no signing again).
        const xml::Document doc = xml::parse(text);
        EXPECT_EQ(bytes(EnvEvento::parse(xml::root(doc))), text);
    }

    // Cancellation by substitution.
    InfEventoInput subst = cancelamento(QStringLiteral("12345678000195"));
    // The event type, the Id's prefix and the description have to change together, since none of
    // them is worked out from the others.
    subst.tpEvento = QStringLiteral("110112");
    subst.id = QStringLiteral("ID110112") + kChave + QStringLiteral("01");
    // The arguments are positional. The third is the key of another note, number 6 of the same
    // issuer and series, while chNFe still names number 5, the note being cancelled. The middle
    // fields that a plain cancellation leaves empty are all filled here.
    subst.detEvento = DetEvento({QStringLiteral("Cancelamento por substituicao"), QStringLiteral("41"),
                                 QStringLiteral("41261212345678000195650010000000061000000063"), QStringLiteral("141260000000001"),
                                 QStringLiteral("1"), QStringLiteral("1.00"), QStringLiteral("Emitida em substituicao a esta nota")});
    const EnvEvento envSubst(QStringLiteral("1.00"), QStringLiteral("000000000000005"),
                             {Evento(QStringLiteral("1.00"), InfEvento(subst), signer("infEvento"))});
    EXPECT_EQ(ws::schemaErrors(bytes(envSubst), "envEventoCancSubst_v1.00.xsd"), QString());

    // The recipient's manifestation, one event per purchase note.
    std::vector<Evento> eventos;
    for (const QString &chave : {QStringLiteral("41261211222333000181550010000012341000012345"),
                                 QStringLiteral("41261211222333000181550010000012351000012350")}) {
        InfEventoInput m;
        // The author is the recipient, not the company whose CNPJ is inside the keys, so this
        // can't be checked against the key.
        m.CNPJ = QStringLiteral("12345678000195");
        // The keys begin with 41 but the event goes out with 91: cOrgao must be taken as given and
        // not derived from the key.
        m.cOrgao = QStringLiteral("91");
        m.tpAmb = QStringLiteral("2");
        m.chNFe = chave;
        m.dhEvento = QDateTime(QDate(2026, 12, 21), QTime(9, 0));
        m.id = QStringLiteral("ID210210") + chave + QStringLiteral("01");
        m.tpEvento = QStringLiteral("210210");
        // Only the description is set. A missing justification is accepted for this event, whereas
        // one that is present but too short is refused.
        DetEventoInput det;
        det.descEvento = QStringLiteral("Ciencia da Operacao");
        m.detEvento = DetEvento(det);
        // Every event gets its own signature, made when the batch is built.
        eventos.emplace_back(QStringLiteral("1.00"), InfEvento(m), signer("infEvento"));
    }
    const EnvEvento manifestacao(QStringLiteral("1.00"), QStringLiteral("000000000000000"), eventos);
    EXPECT_EQ(ws::schemaErrors(bytes(manifestacao), "envConfRecebto_v1.00.xsd"), QString());
}

TEST(Eventos, SigningFailureIsRaisedByEveryBuildAndSignedBuildsRepeat) {
    InfEventoInput in = cancelamento(QStringLiteral("12345678000195"));
    // Constructed with a valid Id first, because the constructor refuses a bad one. The Id is then
    // removed from the finished object so that the failure arises in signing.
    InfEvento semId(in);
    semId.Id.reset();  // the signer refuses an element without Id
    const Evento falho(QStringLiteral("1.00"), semId, signer("infEvento"));
    // Asked twice because the first failure must leave nothing behind that would let a second
    // build return an unsigned event.
    EXPECT_THROW(falho.build(), AppException);
    EXPECT_THROW(falho.build(), AppException);

    const Evento assinado(QStringLiteral("1.00"), InfEvento(in), signer("infEvento"));
    // Two builds must give identical bytes, signature included; other tests here build the same
    // object once per check and rely on this.
    EXPECT_EQ(bytes(assinado), bytes(assinado));
}

TEST(Eventos, ReturnAndDistributionDocument) {
    // The second event's return carries nothing but a status, so absent fields must not make the
    // batch unreadable.
    const QByteArray reply = R"(<retEnvEvento xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><idLote>5</idLote><tpAmb>2</tpAmb><verAplic>PR</verAplic><cOrgao>41</cOrgao><cStat>128</cStat><xMotivo>Lote de evento processado</xMotivo>)"
                             R"(<retEvento versao="1.00"><infEvento Id="ID141260000000002"><tpAmb>2</tpAmb><verAplic>PR</verAplic><cOrgao>41</cOrgao><cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>)" +
                             kChave.toLatin1() +
                             R"(</chNFe><tpEvento>110111</tpEvento><xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>2026-12-21T10:00:00-03:00</dhRegEvento><nProt>141260000000002</nProt></infEvento></retEvento>)"
                             R"(<retEvento versao="1.00"><infEvento><cStat>573</cStat></infEvento></retEvento></retEnvEvento>)";
    const xml::Document doc = xml::parse(reply);
    const RetEnvEvento ret = RetEnvEvento::parse(xml::root(doc));
    ASSERT_EQ(ret.retEvento.size(), 2u);
    EXPECT_EQ(ret.retEvento[0].infEvento->Id, QStringLiteral("ID141260000000002"));
    const QByteArray written = bytes(ret);
    EXPECT_TRUE(written.startsWith(R"(<retEnvEvento versao="1.00"><idLote>5</idLote>)"));
    // The batch's own fields have to come before the returns of its events. The search text
    // includes the start of the reason because each event may hold an xMotivo too.
    EXPECT_LT(written.indexOf("<xMotivo>Lote"), written.indexOf("<retEvento"));
    EXPECT_EQ(written.count("<retEvento "), 2);

    // The cancelled note's distribution document passes its schema.
    const EnvEvento env(QStringLiteral("1.00"), QStringLiteral("5"),
                        {Evento(QStringLiteral("1.00"), InfEvento(cancelamento(QStringLiteral("12345678000195"))), signer("infEvento"))});
    const xml::Document sent = xml::parse(bytes(env));
    // The event is taken from the text that was sent, so it arrives with its signature already
    // made, and that same signature goes into the distribution document.
    const EnvEvento stored = EnvEvento::parse(xml::root(sent));
    const ProcEventoNFe proc(QStringLiteral("1.00"), stored.evento[0], ret.retEvento[0]);
    EXPECT_EQ(ws::schemaErrors(bytes(proc), "procEventoCancNFe_v1.00.xsd"), QString());
    // The signed element has moved from envEvento to procEventoNFe; the signature must still hold
    // under its new parent.
    EXPECT_EQ(ws::signatureErrors(bytes(proc), "infEvento"), QString());

    const xml::Document empty = xml::parse("<procEventoNFe/>");
    // An empty document is read without an error and written with an empty versao and both of its
    // parts present but bare.
    EXPECT_EQ(QString::fromUtf8(bytes(ProcEventoNFe::parse(xml::root(empty)))),
              QStringLiteral(R"(<procEventoNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao=""><evento xmlns="http://www.portalfiscal.inf.br/nfe"/><retEvento/></procEventoNFe>)"));
    const xml::Document noInf = xml::parse("<retEnvEvento><retEvento/></retEnvEvento>");
    // Stricter than the case above: a return without infEvento has no result to report, so the
    // entire reply is refused.
    EXPECT_THROW(RetEnvEvento::parse(xml::root(noInf)), AppException);
}

TEST(Inutilizacao, RequestIdChildrenAndFieldRules) {
    const InfInut inf(inutilizacao());
    const QByteArray text = bytes(inf);
    // The Id is ID followed by 35 (cUF), 24 (ano), the 14-digit CNPJ, 65 (mod), 001 (serie),
    // 000000005 (nNFIni) and 000000007 (nNFFin). Series and numbers are padded with zeros to 3 and
    // 9 digits.
    EXPECT_TRUE(text.startsWith(R"(<infInut Id="ID35241234567800019565001000000005000000007"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>)"));
    // The padding belongs to the Id alone; the children keep the numbers as they were given.
    EXPECT_TRUE(text.contains("<nNFIni>5</nNFIni><nNFFin>7</nNFFin>"));

    InfInutInput semAmb = inutilizacao();
    semAmb.tpAmb.reset();
    // A missing tpAmb is written as an empty element and not left out, unlike the absent fields of
    // the authorisation return.
    EXPECT_TRUE(bytes(InfInut(semAmb)).contains("<tpAmb></tpAmb>"));

    InfInutInput just = inutilizacao();
    // 15 characters is the shortest justification accepted. 300 are cut to 255, and 14 are
    // refused.
    just.xJust = QString(15, u'j');
    EXPECT_EQ(InfInut(just).xJust->size(), 15);
    just.xJust = QString(300, u'j');
    EXPECT_EQ(InfInut(just).xJust->size(), 255);
    just.xJust = QString(14, u'j');
    expectCampo([&] { InfInut i(just); }, QStringLiteral("Informar a justificativa do pedido de inutilização"));
    InfInutInput semAno = inutilizacao();
    // ano is part of the Id, and leaving it out is reported under its own label.
    semAno.ano.reset();
    expectCampo([&] { InfInut i(semAno); }, QStringLiteral("Ano de inutilização da numeração"));
}

TEST(Inutilizacao, SignedRequestsAndVoidingDocumentPassTheSchemas) {
    const InutNFe pedido(QStringLiteral("4.00"), InfInut(inutilizacao()), signer("infInut"));
    const QByteArray text = bytes(pedido);
    EXPECT_EQ(ws::schemaErrors(text, "inutNFe_v4.00.xsd"), QString());
    EXPECT_EQ(ws::signatureErrors(text, "infInut"), QString());

    // Read back from the stored text and written again: same Id, children and signature.
    const xml::Document doc = xml::parse(text);
    const InutNFe lido = InutNFe::parse(xml::root(doc));
    // No signer is given to `parse`, so this comparison fails if the Id is composed differently or
    // the stored signature is lost.
    EXPECT_EQ(bytes(lido), text);

    const xml::Document retDoc = xml::parse(
        R"(<retInutNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><infInut Id="ID141"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo><cUF>35</cUF><ano>24</ano><CNPJ>12345678000195</CNPJ><mod>65</mod><serie>1</serie><nNFIni>5</nNFIni><nNFFin>7</nNFFin><dhRecbto>2026-12-21T10:00:00-03:00</dhRecbto><nProt>135260000000001</nProt></infInut></retInutNFe>)");
    const RetInutNFe ret = RetInutNFe::parse(xml::root(retDoc));
    EXPECT_EQ(ws::schemaErrors(bytes(ret), "retInutNFe_v4.00.xsd"), QString());

    // No version is passed, yet the document must come out as 4.00. It is built from the request
    // that was read back, which is the form a stored request has, so its signature is carried over
    // and not made again.
    const ProcInutNFe proc(std::nullopt, lido, ret);
    const QByteArray procText = bytes(proc);
    // The root begins with a capital P, unlike nfeProc and procEventoNFe.
    EXPECT_TRUE(procText.startsWith(R"(<ProcInutNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><inutNFe )"));
    EXPECT_EQ(ws::schemaErrors(procText, "procInutNFe_v4.00.xsd"), QString());
    EXPECT_EQ(ws::signatureErrors(procText, "infInut"), QString());

    // The version is present, so the missing Id is what gets refused. When reading, the Id is
    // taken from the document and not composed from the fields.
    const xml::Document semId = xml::parse(R"(<inutNFe versao="4.00"><infInut/></inutNFe>)");
    EXPECT_THROW(InutNFe::parse(xml::root(semId)), AppException);
}

TEST(Inutilizacao, IssuerIdentifiedByCpfVoidsWithItsCpf) {
    InfInutInput in = inutilizacao();
    // The CNPJ must go, or the request would identify a company.
    in.CNPJ.reset();
    in.CPF = QStringLiteral("123.456.789-09");
    in.cUF = QStringLiteral("51");
    in.mod = QStringLiteral("55");
    const InutNFe pedido(QStringLiteral("4.00"), InfInut(in), signer("infInut"));
    const QByteArray text = bytes(pedido);
    // The Id reserves 14 digits for the issuer, so the 11 digits of the CPF are filled up on the
    // left: 12345678909 becomes 00012345678909 between 5124 and 55.
    EXPECT_TRUE(text.contains(R"(Id="ID51240001234567890955001000000005000000007")")) << text.toStdString();
    // Inside the body the CPF keeps its 11 digits and stands where the CNPJ would be, between ano
    // and mod.
    EXPECT_TRUE(text.contains("<ano>24</ano><CPF>12345678909</CPF><mod>55</mod>"));
    // The layout that accepts a CPF issuer.
    EXPECT_EQ(ws::schemaErrors(text, "MT_inutNFe_v4.00.xsd"), QString());
    EXPECT_EQ(ws::signatureErrors(text, "infInut"), QString());
}

TEST(Distribuicao, QueryForCnpjAndCpfPassesTheSchema) {
    const DistDFeInt cnpj(QStringLiteral("2"), QStringLiteral("41"), QStringLiteral("12345678000195"), std::nullopt,
                          QStringLiteral("000000000000000"));
    // The namespace and version 1.01 are not arguments; the class supplies them.
    EXPECT_EQ(bytes(cnpj), QByteArray(R"(<distDFeInt xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.01"><tpAmb>2</tpAmb><cUFAutor>41</cUFAutor><CNPJ>12345678000195</CNPJ><distNSU><ultNSU>000000000000000</ultNSU></distNSU></distDFeInt>)"));
    EXPECT_EQ(ws::schemaErrors(bytes(cnpj), "distDFeInt_v1.01.xsd"), QString());

    const DistDFeInt cpf(QStringLiteral("2"), QStringLiteral("41"), std::nullopt, QStringLiteral("12345678909"),
                         QStringLiteral("000000000000123"));
    EXPECT_TRUE(bytes(cpf).contains("<cUFAutor>41</cUFAutor><CPF>12345678909</CPF><distNSU>"));
    EXPECT_EQ(ws::schemaErrors(bytes(cpf), "distDFeInt_v1.01.xsd"), QString());
    // With neither document there is nobody to query for. Construction and build are wrapped
    // together, so the test does not settle which of them throws.
    EXPECT_THROW(DistDFeInt(QStringLiteral("2"), QStringLiteral("41"), std::nullopt, std::nullopt, QStringLiteral("0")).build(),
                 AppException);
}

TEST(Distribuicao, BatchDecodesSummariesSkipsOtherSchemasAndRefusesBadContent) {
    // Makes the content of a docZip the way the service delivers it: gzip first, then Base64.
    auto pack = [](const QByteArray &doc) { return QString::fromLatin1(GZipUtils::gzip(doc).toBase64()); };
    const QString resNFe = pack(R"(<resNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.01"><chNFe>41261211222333000181550010000012341000012345</chNFe><CPF>12345678909</CPF><xNome>José Açaí</xNome><IE>1</IE><dhEmi>2026-12-20T09:30:00-03:00</dhEmi><tpNF>1</tpNF><vNF>10.50</vNF><digVal>x</digVal><dhRecbto>d</dhRecbto><nProt>1</nProt><cSitNFe>1</cSitNFe></resNFe>)");
    // The evento in it is nearly empty, which is enough because this entry is checked only for its
    // schema and for not being taken as another kind.
    const QString procEvento = pack(R"(<procEventoNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="1.00"><evento versao="1.00"/><retEvento versao="1.00"><infEvento><cStat>135</cStat></infEvento></retEvento></procEventoNFe>)");
    // The third entry's content is not valid Base64. It passes only if an unknown schema is
    // recognised before anything is decoded.
    const QString reply = QStringLiteral("<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>138</cStat><xMotivo>Documento localizado</xMotivo><ultNSU>000000000000003</ultNSU><maxNSU>000000000000009</maxNSU><loteDistDFeInt>"
                                         "<docZip NSU=\"1\" schema=\"resNFe_v1.01.xsd\">%1</docZip>"
                                         "<docZip NSU=\"2\" schema=\"procEventoNFe_v1.00.xsd\">%2</docZip>"
                                         "<docZip NSU=\"3\" schema=\"outro_v1.00.xsd\">isto nao e base64</docZip>"
                                         "</loteDistDFeInt></retDistDFeInt>").arg(resNFe, procEvento);
    const xml::Document doc = xml::parse(reply.toUtf8());
    const RetDistDFeInt ret = RetDistDFeInt::parse(xml::root(doc));
    EXPECT_EQ(ret.cStat, QStringLiteral("138"));
    EXPECT_EQ(ret.maxNSU, QStringLiteral("000000000000009"));
    // All three entries are kept, the unknown one included, so its NSU is not lost from the batch.
    ASSERT_EQ(ret.loteDistDFeInt.docZip.size(), 3u);
    const DocZip &r = ret.loteDistDFeInt.docZip[0];
    // The name is cut before the version: resNFe_v1.01.xsd gives resNFe, and outro_v1.00.xsd gives
    // outro.
    EXPECT_EQ(r.schemaSemVersao(), QStringLiteral("resNFe"));
    ASSERT_TRUE(r.resNFe);
    EXPECT_EQ(r.resNFe->CPF, QStringLiteral("12345678909"));
    EXPECT_EQ(r.resNFe->xNome, QStringLiteral("José Açaí"));
    EXPECT_EQ(r.resNFe->vNF, QStringLiteral("10.50"));
    EXPECT_EQ(ret.loteDistDFeInt.docZip[1].schema, QStringLiteral("procEventoNFe_v1.00.xsd"));
    // An event document must not be mistaken for an event summary or an authorised note.
    EXPECT_FALSE(ret.loteDistDFeInt.docZip[1].resEvento || ret.loteDistDFeInt.docZip[1].procNFe);
    EXPECT_EQ(ret.loteDistDFeInt.docZip[2].schemaSemVersao(), QStringLiteral("outro"));

    const xml::Document vazio = xml::parse("<retDistDFeInt><cStat>137</cStat></retDistDFeInt>");
    // A reply without loteDistDFeInt is an ordinary empty result, not an error.
    EXPECT_TRUE(RetDistDFeInt::parse(xml::root(vazio)).loteDistDFeInt.docZip.empty());

    // Damaged content, and a small stream that would inflate past the cap.
    const QByteArray bomb = GZipUtils::gzip(QByteArray(GZipUtils::kMaxInflatedSize + 1024, '<'));
    // Shows that the compressed size gives no warning: the limit has to be applied to the output
    // while inflating.
    EXPECT_LT(bomb.size(), 100 * 1024);
    // Each one is refused alone; in a batch it stays with its reason and
    // the documents after it are still read.
    for (const QString &content : {QStringLiteral("@@@"), QString::fromLatin1(QByteArray("nao gzip").toBase64()),
                                   QString::fromLatin1(bomb.toBase64())}) {
        const QString docZip = QStringLiteral("<docZip NSU=\"4\" schema=\"resNFe_v1.01.xsd\">%1</docZip>").arg(content);
        const xml::Document sozinho = xml::parse(docZip.toUtf8());
        EXPECT_THROW(DocZip::parse(xml::root(sozinho)), AppException);
        // The bad entry is placed first, so a parser that stopped at it would never reach NSU 5.
        const xml::Document bad = xml::parse(QStringLiteral("<retDistDFeInt><loteDistDFeInt>%1<docZip NSU=\"5\" schema=\"resNFe_v1.01.xsd\">%2</docZip></loteDistDFeInt></retDistDFeInt>").arg(docZip, resNFe).toUtf8());
        const RetDistDFeInt lote = RetDistDFeInt::parse(xml::root(bad));
        ASSERT_EQ(lote.loteDistDFeInt.docZip.size(), 2u);
        EXPECT_TRUE(lote.loteDistDFeInt.docZip[0].erro);
        // The NSU survives the failure, so the caller can still tell which document could not be
        // read.
        EXPECT_EQ(lote.loteDistDFeInt.docZip[0].NSU, QStringLiteral("4"));
        EXPECT_FALSE(lote.loteDistDFeInt.docZip[0].resNFe);
        ASSERT_TRUE(lote.loteDistDFeInt.docZip[1].resNFe);
        EXPECT_FALSE(lote.loteDistDFeInt.docZip[1].erro);
    }
}

TEST(Utilitarios, AccessKeySplitAndRelayPasswordEncryption) {
    const ChaveAcessoNFe c = ChaveAcessoNFe::extract(QStringLiteral("41261211222333000181550010000012341000012345"));
    // The parts keep their leading zeros: the key reads 41, 2612, 11222333000181, 55, 001,
    // 000001234, 1, 00001234, 5. Compare them as text or convert them first.
    EXPECT_EQ(c.serie, QStringLiteral("001"));
    EXPECT_EQ(c.nNF, QStringLiteral("000001234"));
    try {
        // One digit short. The length is checked before the key is split, since the fields are cut
        // by position.
        ChaveAcessoNFe::extract(QString(43, u'1'));
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("A chave de acesso deve ter 44 caracteres."));
    }

    const QByteArray key = "0123456789abcdef0123456789abcdef", iv = "fedcba9876543210";
    // An empty text still yields one whole block of padding: 16 bytes, which are 24 characters in
    // Base64.
    EXPECT_EQ(CryptUtils::encryptAES(QString(), key, iv).size(), 24);
    // The same bytes the openssl command line makes.
    const QByteArray expected = TestCertificates::instance().openssl(
        {"enc", "-aes-256-cbc", "-K", QString::fromLatin1(key.toHex()), "-iv", QString::fromLatin1(iv.toHex()), "-base64", "-A"},
        QStringLiteral("senha123çã").toUtf8());
    // The accented letters show that the text is encrypted as UTF-8: its 10 characters are 12
    // bytes.
    EXPECT_EQ(CryptUtils::encryptAES(QStringLiteral("senha123çã"), key, iv), QString::fromLatin1(expected.trimmed()));
    // A key of 5 bytes is refused and not padded to the 32 that AES-256 needs.
    EXPECT_THROW(CryptUtils::encryptAES(QStringLiteral("x"), "curta", iv), AppException);
}

// The transport against a local tax authority over HTTPS with client
// certificates: the documented answers, the relay, the failures.
#include "libs/tessaly/src/inut/inut_nfe.h"
#include "libs/tessaly/src/nfe_builder/cons_reci_nfe/cons_reci_nfe.h"
#include "libs/tessaly/src/nfe_builder/cons_sit_nfe/cons_sit_nfe.h"
#include "libs/tessaly/src/nfe_builder/dist_dfe_int/dist_dfe_int.h"
#include "libs/tessaly/src/nfe_builder/env_evento/env_evento.h"
#include "libs/tessaly/src/nfe_builder/ret_cons_sit_nfe/ret_cons_sit_nfe.h"
#include "libs/tessaly/src/nfe_builder/ret_dist_dfe_int/ret_dist_dfe_int.h"
#include "libs/tessaly/src/nfe_builder/ret_env_evento/ret_env_evento.h"
#include "libs/tessaly/src/nfe_web_service/nfe_web_service.h"
#include "libs/tessaly/src/nfe_web_service/soap_envelope.h"
#include "libs/tessaly/src/shared/crypt_utils.h"
#include "libs/tessaly/src/shared/tessaly_connection_exception.h"
#include "app/shared/utils/logger.h"
#include "platform/os/installation_settings.h"
#include "tests/tessaly/nfe_samples.h"
#include "tests/tessaly_ws/fake_sefaz.h"
#include "tests/tessaly_ws/ws_support.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace tessaly;
using os::InstallationSettings;
using namespace std::chrono_literals;

namespace {

// Fifty-seven identical characters, a value easy to spot. SetUp installs it as the relay key, the
// relay test expects it in the "chave" header, and the secrets test looks for its first 12
// characters in failure texts.
const QString kRelayKey = QString(57, u'K');

// Gives each service its own path, so a logged path shows which address a call used. The prefix
// goes before the service name and picks a variant of the fake's behaviour: "/latin1" makes the
// query address end in "/latin1/NFeConsultaProtocolo4". The relay address is not filled in, so
// calls with this row go direct unless a test sets proxy_api.
NFeWebServiceConfigurationDto row(const FakeSefaz &fake, const QString &prefix = QString()) {
    NFeWebServiceConfigurationDto r;
    r.endereco_nfe_autorizacao = fake.url(prefix + "/NFeAutorizacao4");
    r.endereco_nfe_ret_autorizacao = fake.url(prefix + "/NFeRetAutorizacao4");
    r.endereco_nfe_consulta = fake.url(prefix + "/NFeConsultaProtocolo4");
    r.endereco_nfe_recepcao_evento = fake.url(prefix + "/NFeRecepcaoEvento4");
    r.endereco_nfe_inutilizacao = fake.url(prefix + "/NFeInutilizacao4");
    r.endereco_dfe_consulta = fake.url(prefix + "/NFeDistribuicaoDFe");
    r.endereco_dfe_recepcao = fake.url(prefix + "/RecepcaoEvento");
    return r;
}

// Sends every service to one path, so the path alone decides the reply whatever method is called.
// The failure tests depend on this when they hand one message to different services.
NFeWebServiceConfigurationDto allTo(const FakeSefaz &fake, const QString &path) {
    NFeWebServiceConfigurationDto r;
    r.endereco_nfe_autorizacao = r.endereco_nfe_ret_autorizacao = r.endereco_nfe_consulta =
        r.endereco_nfe_recepcao_evento = r.endereco_nfe_inutilizacao = r.endereco_dfe_consulta =
            r.endereco_dfe_recepcao = fake.url(path);
    return r;
}

// Builds a batch with one signed note. With indSinc "1" the fake answers at once with the note's
// protocol; with "0" it answers 103 and a receipt that has to be queried. The signer is a
// parameter so that a test can pass one whose signature will be refused.
xml::Node envi(const QString &indSinc, std::shared_ptr<const NFeSigner> signer) {
    EnviNFe e;
    e.versao = QStringLiteral("4.00");
    e.idLote = QStringLiteral("3");
    e.indSinc = indSinc;
    e.nfe.emplace_back(samples::infNfce(2), samples::supl(), std::move(signer));
    return e.build();
}

// The tag is the element the signature refers to, and it has to fit the message: infNFe for a
// note, infEvento for an event, infInut for a voiding.
std::shared_ptr<const NFeSigner> signer(const char *tag) {
    return std::make_shared<ws::CertificateSigner>(QString::fromLatin1(tag));
}

// Builds an event batch holding one signed cancellation for the given key. The event time is the
// current time, so two calls with the same key need not give equal bytes; a test that compares
// bytes must keep the node it sent.
xml::Node cancelamento(const QString &chave) {
    InfEventoInput in;
    in.CNPJ = QStringLiteral("12345678000195");
    in.cOrgao = QStringLiteral("41");
    in.tpAmb = QStringLiteral("2");
    in.chNFe = chave;
    in.dhEvento = QDateTime::currentDateTime();
    // The Id repeats the event type and the key and ends in a two-digit sequence: 2 letters + 6 +
    // 44 + 2 digits make 54 characters. Its 110111 must stay equal to tpEvento below.
    in.id = QStringLiteral("ID110111") + chave + QStringLiteral("01");
    in.tpEvento = QStringLiteral("110111");
    in.detEvento = DetEvento({QStringLiteral("Cancelamento"), {}, {}, QStringLiteral("141260000000001"), {}, {},
                              QStringLiteral("Venda cancelada a pedido do cliente")});
    return EnvEvento(QStringLiteral("1.00"), QStringLiteral("000000000000003"),
                     {Evento(QStringLiteral("1.00"), InfEvento(in), signer("infEvento"))})
        .build();
}

// Asks for the documents that come after ultNSU. The fake holds two, so all zeros brings both and
// a value ending in 2 brings none.
xml::Node distribuicao(const QString &ultNSU) {
    return DistDFeInt(QStringLiteral("2"), QStringLiteral("41"), QStringLiteral("12345678000195"), std::nullopt, ultNSU).build();
}

// Turns a service's reply into its typed form. The check is EXPECT and not ASSERT because a fatal
// assertion returns void, which a function that returns a value cannot do.
template <class T>
T read(const xml::Node &node) {
    EXPECT_TRUE(node);
    return T::parse(node.get());
}

// Gives the text a person would read for a failure, which can differ from the exception's own
// message(); tests that need the logged text catch the exception themselves.
QString errorOf(const std::function<void()> &f) {
    try {
        f();
    } catch (const std::exception &e) {
        return exceptionText(e);
    }
    // A marker instead of an empty string, so that a call which wrongly succeeds shows up plainly
    // in the failed comparison.
    return QStringLiteral("(sem erro)");
}

// GoogleTest makes a new fixture for each test, so each one gets its own fake with an empty
// request log and no keys registered. The settings are different: they are set through static
// calls and outlive the fixture, which is why SetUp writes them again every time.
class Transporte : public ::testing::Test {
protected:
    void SetUp() override {
        // The fake's certificate is issued by the test CA. Without this setting, every HTTPS call
        // to it would fail verification before a request was sent.
        InstallationSettings::setForTesting(NFeRepository::kCaFileSetting, TestCertificates::instance().path("ca.pem"));
        InstallationSettings::setForTesting(NFeRepository::kProxyKeySetting, kRelayKey);
        // The relay path encrypts the certificate's password with this 32-character key and
        // 16-character IV. Fixed values let the tests call encryptAES themselves and compare the
        // result.
        InstallationSettings::setForTesting(CryptUtils::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        InstallationSettings::setForTesting(CryptUtils::kIvSetting, QStringLiteral("fedcba9876543210"));
    }
    // Makes a new service for each call, with the test client certificate. The 5 s default is
    // ample for a local server; the stalled reply lowers it to 300 ms and the oversized reply
    // raises it to 30 s.
    NFeWebService service(const NFeWebServiceConfigurationDto &r, std::chrono::milliseconds timeout = 5s) {
        return NFeWebService(ws::certificate(), r, timeout);
    }
    FakeSefaz fake;
};

}  // namespace

TEST_F(Transporte, SynchronousAuthorisationAnswers100) {
    const xml::Node message = envi(QStringLiteral("1"), signer("infNFe"));
    const RetEnviNFe ret = read<RetEnviNFe>(service(row(fake)).transmitir(message.get()));
    // Two levels of answer: 104 says the batch was processed, while the note's own result, 100, is
    // inside protNFe. A caller that looks only at the outer code cannot tell an authorised note
    // from a rejected one.
    EXPECT_EQ(ret.cStat, QStringLiteral("104"));
    ASSERT_TRUE(ret.protNFe);
    EXPECT_EQ(ret.protNFe->infProt.cStat, QStringLiteral("100"));
    // The Id is "NFe" followed by the 44-digit key, so mid(3) leaves the key alone. Comparing it
    // with the protocol proves that the answer is about the note that was sent.
    EXPECT_EQ(ret.protNFe->infProt.chNFe, xml::attribute(xml::findDescendant(message.get(), "infNFe"), "Id")->mid(3));

    const auto requests = fake.requests();
    // Fatal, because the lines below index the first entry. A count of one also shows that the
    // call was not sent twice.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].problems, "");  // schema and signature accepted by the authority
    EXPECT_EQ(requests[0].path, "/NFeAutorizacao4");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/soap+xml; charset=utf-8");
    EXPECT_EQ(requests[0].headers.at("soapaction"), "NFeAutorizacao4");
    // Byte equality matters because the message is signed: any rewriting between building and
    // sending could make the signature fail.
    EXPECT_EQ(QByteArray::fromStdString(requests[0].body), soap::envelope(message.get(), QStringLiteral("NFeAutorizacao4")));
    // The comparison above uses the same envelope function as the transport and would still pass
    // if that function changed. This literal pins the declaration, the namespaces and their order
    // independently.
    EXPECT_TRUE(QByteArray::fromStdString(requests[0].body)
                    .startsWith(R"(<?xml version="1.0" encoding="utf-8"?><soap12:Envelope xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:soap12="http://www.w3.org/2003/05/soap-envelope"><soap12:Body><nfeDadosMsg xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4"><enviNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">)"));
}

TEST_F(Transporte, AsynchronousAuthorisationAnswers103ThenTheReceiptQueryGives100) {
    const NFeWebServiceConfigurationDto r = row(fake);
    const RetEnviNFe recebido = read<RetEnviNFe>(service(r).transmitir(envi(QStringLiteral("0"), signer("infNFe")).get()));
    EXPECT_EQ(recebido.cStat, QStringLiteral("103"));
    // Both levels are optional and both are dereferenced below, so the test has to stop here if
    // either is absent.
    ASSERT_TRUE(recebido.infRec && recebido.infRec->nRec);

    const xml::Node consulta = ConsReciNFe(QStringLiteral("4.00"), recebido.tpAmb, recebido.infRec->nRec).build();
    // The receipt query replies with a retConsReciNFe element, yet it is read through the same
    // type as the authorisation reply, so callers handle one structure for both ways of
    // authorising.
    const RetEnviNFe processado = read<RetEnviNFe>(service(r).consultarRetorno(consulta.get()));
    EXPECT_EQ(processado.cStat, QStringLiteral("104"));
    ASSERT_TRUE(processado.protNFe);
    EXPECT_EQ(processado.protNFe->infProt.cStat, QStringLiteral("100"));
    // The receipt belongs only to the first answer; once the batch is processed, the protocol
    // takes its place.
    EXPECT_FALSE(processado.infRec);

    const auto requests = fake.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].problems, "");
    // The receipt query has its own envelope form: the message element carries the ns1 prefix,
    // declared on the envelope, where authorisation declares a default namespace on the message
    // itself. The expected text is written out here, with only the inner message taken from the
    // node that was sent.
    EXPECT_EQ(QByteArray::fromStdString(requests[1].body),
              QByteArray(R"(<?xml version="1.0" encoding="utf-8"?><soap12:Envelope xmlns:soap12="http://www.w3.org/2003/05/soap-envelope" xmlns:ns1="http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4"><soap12:Body><ns1:nfeDadosMsg>)") +
                  xml::toBytes(consulta.get()) + "</ns1:nfeDadosMsg></soap12:Body></soap12:Envelope>");
}

TEST_F(Transporte, RejectionArrivesAsAnOrdinaryReturnAndAUtf8ReplyWithoutCharsetReadsRight) {
    // A signature the authority cannot verify; the reply names no charset.
    const xml::Node message = envi(QStringLiteral("1"), std::make_shared<samples::FakeSigner>());
    // The call returns normally: a rejection is an answer of the authority and not a transport
    // failure, so callers must read cStat and cannot rely on an exception.
    const RetEnviNFe ret = read<RetEnviNFe>(service(row(fake, "/nocharset")).transmitir(message.get()));
    ASSERT_TRUE(ret.protNFe);
    EXPECT_EQ(ret.protNFe->infProt.cStat, QStringLiteral("297"));
    // The accents are the point of this check. Read as Latin-1, the UTF-8 bytes of "ç" and "ã"
    // would come out as "Ã§" and "Ã£", and the comparison would fail.
    EXPECT_EQ(ret.protNFe->infProt.xMotivo, QStringLiteral("Rejeição: Assinatura difere do calculado"));
    // The fake logs what it found wrong with each request. Here the complaint must concern the
    // signature, which shows that the rejection has the intended cause and not, say, a schema
    // error.
    EXPECT_NE(fake.requests().at(0).problems.find("assinatura"), std::string::npos);
}

TEST_F(Transporte, ProtocolQueryAnswers100_101And217) {
    const QString autorizada = QStringLiteral("41261212345678000195650010000000051000000058");
    const QString cancelada = QStringLiteral("41261212345678000195650010000000061000000063");
    // Only these two keys are registered with the fake. The third key in the table is left out on
    // purpose, and that is what brings the 217 answer.
    fake.setSituacao(autorizada, QStringLiteral("100"));
    fake.setSituacao(cancelada, QStringLiteral("101"));
    const struct {
        QString chave, prefixo, cStat, xMotivo;
    } cases[] = {
        {autorizada, QString(), QStringLiteral("100"), QStringLiteral("Autorizado o uso da NF-e")},
        {cancelada, QString(), QStringLiteral("101"), QStringLiteral("Cancelamento de NF-e homologado")},
        // In ISO-8859-1, as that charset is named.
        {QStringLiteral("41261212345678000195650010000000071000000069"), QStringLiteral("/latin1"), QStringLiteral("217"),
         QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ")},
    };
    for (const auto &c : cases) {
        const xml::Node consulta = ConsSitNFe(QStringLiteral("4.00"), QStringLiteral("2"), QStringLiteral("CONSULTAR"), c.chave).build();
        const RetConsSitNFe ret = read<RetConsSitNFe>(service(row(fake, c.prefixo)).consultar(consulta.get()));
        EXPECT_EQ(ret.cStat, c.cStat);
        EXPECT_EQ(ret.xMotivo, c.xMotivo);
        // A cancelled note still comes back with its authorisation protocol; only the unknown key
        // has none. Callers therefore cannot take the presence of protNFe to mean that the note is
        // in force.
        EXPECT_EQ(bool(ret.protNFe), c.cStat != u"217");
    }
    for (const auto &r : fake.requests()) EXPECT_EQ(r.problems, "");
}

// What the local authority answers, as the real one does, passes the
// official schema of its answer: an authorisation (100), the same note again
// (204), another note of a number it holds (539), a batch for processing (103)
// and its receipt (104) or an unknown one (106), the key queries (100, 101,
// 217 and, for a number held under another key, 613), a voiding (102) and a
// range with a used number (241), a cancellation event (135).
TEST_F(Transporte, EveryDocumentedAnswerPassesItsSchema) {
    // One row and one fake serve the whole test, so what an earlier request registered is there
    // for the later ones.
    const NFeWebServiceConfigurationDto r = row(fake);
    const xml::Node nota = envi(QStringLiteral("1"), signer("infNFe"));
    const QString chave = xml::attribute(xml::findDescendant(nota.get(), "infNFe"), "Id")->mid(3);
    // Builds a signed voiding request for the numbers from ini to fim, both included, in the
    // series of the note above, so that a range can be made to overlap that note's number.
    const auto inutilizacao = [&](const char *ini, const char *fim) {
        InfInutInput in;
        in.CNPJ = QStringLiteral("12345678000195");
        in.ano = QStringLiteral("26");
        in.cUF = QStringLiteral("41");
        in.mod = QStringLiteral("65");
        // Characters 22 to 24 of the key hold the series, padded with zeros. Going through toInt
        // drops the padding, "001" becoming "1", since the schema does not accept leading zeros
        // here.
        in.serie = QString::number(chave.mid(22, 3).toInt());
        in.nNFIni = QString::fromLatin1(ini);
        in.nNFFin = QString::fromLatin1(fim);
        in.tpAmb = QStringLiteral("2");
        in.xJust = QStringLiteral("Numeracao pulada por falha do sistema");
        return InutNFe(QStringLiteral("4.00"), InfInut(in), signer("infInut")).build();
    };
    const auto consulta = [](const QString &ch) {
        return ConsSitNFe(QStringLiteral("4.00"), QStringLiteral("2"), QStringLiteral("CONSULTAR"), ch).build();
    };
    // Characters 25 to 33 hold the note's number: "000000005" gives "5". The refused voiding runs
    // from 1 up to this number, so it is certain to include the one in use.
    const QString numero = QString::number(chave.mid(25, 9).toInt());
    // The expected code may sit at any level of the reply: the first case expects the note's 100
    // from its protocol, the cancellation expects the batch's 128.
    struct Caso {
        const char *nome, *esquema, *cStat;
        // A function and not a finished reply, so that each request goes out when the loop reaches
        // it and a failure is reported under its case's name.
        std::function<xml::Node()> pedir;
    };
    // The order matters, as the fake remembers. The first case registers the note, the second
    // needs it there to get 204, the query must come before the cancellation to see 100, and its
    // repetition after it sees 101. The 613 case keeps the key's first 35 characters, through the
    // number and emission type, and changes the last 9, so the number is known but the key is not.
    // The receipt number is written out, so it has to match the one the fake gives.
    const Caso casos[] = {
        {"autorizada", "retEnviNFe_v4.00.xsd", "100", [&] { return service(r).transmitir(nota.get()); }},
        {"a mesma de novo", "retEnviNFe_v4.00.xsd", "204", [&] { return service(r).transmitir(nota.get()); }},
        {"consulta autorizada", "retConsSitNFe_v4.00.xsd", "100", [&] { return service(r).consultar(consulta(chave).get()); }},
        {"outra chave do número", "retConsSitNFe_v4.00.xsd", "613",
         [&] { return service(r).consultar(consulta(chave.left(35) + QStringLiteral("876543210")).get()); }},
        {"não consta", "retConsSitNFe_v4.00.xsd", "217",
         [&] { return service(r).consultar(consulta(QStringLiteral("41261212345678000195650010000000071000000069")).get()); }},
        {"cancelamento", "retEnvEvento_v1.00.xsd", "128", [&] { return service(r).evento(cancelamento(chave).get()); }},
        {"consulta cancelada", "retConsSitNFe_v4.00.xsd", "101", [&] { return service(r).consultar(consulta(chave).get()); }},
        {"inutilização com número usado", "retInutNFe_v4.00.xsd", "241",
         [&] { return service(r).inutilizar(inutilizacao("1", numero.toLatin1().constData()).get()); }},
        {"inutilização", "retInutNFe_v4.00.xsd", "102", [&] { return service(r).inutilizar(inutilizacao("900", "901").get()); }},
        {"lote para processar", "retEnviNFe_v4.00.xsd", "103",
         [&] { return service(r).transmitir(envi(QStringLiteral("0"), signer("infNFe")).get()); }},
        {"recibo", "retConsReciNFe_v4.00.xsd", "104",
         [&] { return service(r).consultarRetorno(ConsReciNFe(QStringLiteral("4.00"), QStringLiteral("2"), QStringLiteral("411000000000100")).build().get()); }},
        {"recibo desconhecido", "retConsReciNFe_v4.00.xsd", "106",
         [&] { return service(r).consultarRetorno(ConsReciNFe(QStringLiteral("4.00"), QStringLiteral("2"), QStringLiteral("411000000009999")).build().get()); }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const xml::Node resposta = c.pedir();
        // Stops the whole test and not just this case, since later cases build on what the earlier
        // requests left in the fake.
        ASSERT_TRUE(resposta);
        const QByteArray bytes = xml::toBytes(resposta.get());
        EXPECT_EQ(ws::schemaErrors(bytes, QString::fromLatin1(c.esquema)), QString()) << bytes.toStdString();
        // The answer's own code, or its protocol's, event's or voiding's.
        const QString texto = QString::fromUtf8(bytes);
        // A text search, because the replies are of different types and keep their code at
        // different depths. It relies on cStat being written without a namespace prefix.
        EXPECT_TRUE(texto.contains(QStringLiteral("<cStat>%1</cStat>").arg(QString::fromLatin1(c.cStat)))) << bytes.toStdString();
    }
    for (const auto &p : fake.requests()) EXPECT_EQ(p.problems, "") << p.path;
}

// The cancellation has two levels as well: 128 only says that the event batch was processed, and
// 135 on the event itself says that it was registered.
TEST_F(Transporte, CancellationEventAnswers135) {
    const QString chave = QStringLiteral("41261212345678000195650010000000051000000058");
    const RetEnvEvento ret = read<RetEnvEvento>(service(row(fake)).evento(cancelamento(chave).get()));
    EXPECT_EQ(ret.cStat, QStringLiteral("128"));
    // Fatal, because the checks below read the first event; one event was sent, so exactly one
    // result must return.
    ASSERT_EQ(ret.retEvento.size(), 1u);
    EXPECT_EQ(ret.retEvento[0].infEvento->cStat, QStringLiteral("135"));
    EXPECT_EQ(ret.retEvento[0].infEvento->chNFe, chave);
    EXPECT_EQ(fake.requests().at(0).problems, "");
    EXPECT_EQ(fake.requests().at(0).headers.at("soapaction"), "NFeRecepcaoEvento4");
}

TEST_F(Transporte, VoidingAnswers102AndMakesTheVoidingDocument) {
    InfInutInput in;
    in.CNPJ = QStringLiteral("12345678000195");
    in.ano = QStringLiteral("26");
    in.cUF = QStringLiteral("41");
    in.mod = QStringLiteral("65");
    in.serie = QStringLiteral("1");
    // The range includes both ends, so 10 to 12 voids three numbers.
    in.nNFIni = QStringLiteral("10");
    in.nNFFin = QStringLiteral("12");
    in.tpAmb = QStringLiteral("2");
    in.xJust = QStringLiteral("Numeracao pulada por falha do sistema");
    const InutNFe pedido(QStringLiteral("4.00"), InfInut(in), signer("infInut"));
    // The built node is kept because it is needed twice: as the message sent and as the request
    // half of the final document.
    const xml::Node enviado = pedido.build();
    const RetInutNFe ret = read<RetInutNFe>(service(row(fake)).inutilizar(enviado.get()));
    ASSERT_TRUE(ret.infInut);
    EXPECT_EQ(ret.infInut->cStat, QStringLiteral("102"));
    EXPECT_EQ(ret.infInut->nProt, QStringLiteral("141260000000009"));
    EXPECT_EQ(fake.requests().at(0).problems, "");

    // The stored document joins request and answer. The request is parsed back from the node that
    // was sent, so the document speaks of exactly what the authority answered.
    const ProcInutNFe proc(QStringLiteral("4.00"), InutNFe::parse(enviado.get()), ret);
    EXPECT_EQ(ws::schemaErrors(xml::toBytes(proc.build().get()), "procInutNFe_v4.00.xsd"), QString());
}

TEST_F(Transporte, DistributionBatch138WithTwoDocumentsAnd137Empty) {
    const RetDistDFeInt lote = read<RetDistDFeInt>(service(row(fake)).consultarDFe(distribuicao(QStringLiteral("000000000000000")).get()));
    EXPECT_EQ(lote.cStat, QStringLiteral("138"));
    // This is the position to ask from next time. The second query below passes this very value
    // and finds nothing further.
    EXPECT_EQ(lote.ultNSU, QStringLiteral("000000000000002"));
    ASSERT_EQ(lote.loteDistDFeInt.docZip.size(), 2u);
    const DocZip &nota = lote.loteDistDFeInt.docZip[0];
    // Each compressed entry is unpacked into the member for its kind: the first gives a note
    // summary, the second an event summary. The accented name also shows that the text survives
    // decompression and decoding.
    ASSERT_TRUE(nota.resNFe);
    EXPECT_EQ(nota.resNFe->xNome, QStringLiteral("Distribuidora São João Ltda"));
    EXPECT_EQ(nota.resNFe->tpNF, QStringLiteral("1"));
    const DocZip &evento = lote.loteDistDFeInt.docZip[1];
    ASSERT_TRUE(evento.resEvento);
    EXPECT_EQ(evento.resEvento->tpEvento, QStringLiteral("110111"));

    const RetDistDFeInt vazio = read<RetDistDFeInt>(service(row(fake)).consultarDFe(distribuicao(QStringLiteral("000000000000002")).get()));
    EXPECT_EQ(vazio.cStat, QStringLiteral("137"));
    // An answer of 137 parses to an empty batch and not to a failure, so a caller can loop over
    // the documents without a special case.
    EXPECT_TRUE(vazio.loteDistDFeInt.docZip.empty());

    const auto requests = fake.requests();
    EXPECT_EQ(requests[0].problems, "");
    // Distribution has one more level than the other services: nfeDistDFeInteresse carries the
    // namespace and wraps nfeDadosMsg.
    EXPECT_TRUE(QByteArray::fromStdString(requests[0].body)
                    .contains(R"(<soap12:Body><nfeDistDFeInteresse xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe"><nfeDadosMsg><distDFeInt )"));
}

TEST_F(Transporte, RelayCarriesTheSameEnvelopeAsJsonButManifestationAndDistributionGoDirect) {
    NFeWebServiceConfigurationDto r = row(fake);
    // Only the server's base address is given; the transport adds "/Proxy" itself, as the logged
    // path shows.
    r.proxy_api = fake.url(QString());
    const xml::Node message = envi(QStringLiteral("1"), signer("infNFe"));
    const RetEnviNFe ret = read<RetEnviNFe>(service(r).transmitir(message.get()));
    ASSERT_TRUE(ret.protNFe);
    EXPECT_EQ(ret.protNFe->infProt.cStat, QStringLiteral("100"));

    // The recipient's manifestation: national reception, its own action, the event service's namespace.
    const xml::Node manifestacao = cancelamento(QStringLiteral("41261211222333000181550010000012341000012345"));
    EXPECT_TRUE(service(r).manifestarDFe(manifestacao.get()));
    EXPECT_TRUE(service(r).consultarDFe(distribuicao(QStringLiteral("000000000000002")).get()));

    const auto requests = fake.requests();
    // Three calls, three entries: the relayed authorisation appears once, as the request to the
    // relay, and the other two reach their own addresses although proxy_api is set.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].path, "/Proxy");
    EXPECT_EQ(requests[0].headers.at("chave"), kRelayKey.toStdString());
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    // The ordered variant keeps the members as they were written; the default json type would sort
    // them, and the check of their order below would prove nothing.
    const auto json = nlohmann::ordered_json::parse(requests[0].body);
    std::vector<std::string> keys;
    for (const auto &[k, v] : json.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"url", "soap", "certificado", "senhaCertificado", "soapAction"}));
    // The relay is told the final address in the body, since the request itself goes to the
    // relay's own.
    EXPECT_EQ(json["url"], r.endereco_nfe_autorizacao->toStdString());
    EXPECT_EQ(QByteArray::fromStdString(json["soap"]), soap::envelope(message.get(), QStringLiteral("NFeAutorizacao4")));
    EXPECT_EQ(QByteArray::fromStdString(json["certificado"]), TestCertificates::instance().bytes("aes.pfx").toBase64());
    // The password travels encrypted. Comparing it with a second encryption works because the key
    // and IV are fixed settings, so equal input gives equal output.
    EXPECT_EQ(json["senhaCertificado"], CryptUtils::encryptAES(QString::fromLatin1(TestCertificates::kPassword)).toStdString());
    EXPECT_EQ(json["soapAction"], "NFeAutorizacao4");
    EXPECT_EQ(requests[0].problems, "");

    EXPECT_EQ(requests[1].path, "/RecepcaoEvento");
    EXPECT_EQ(requests[1].headers.at("soapaction"), "RecepcaoEvento");
    EXPECT_TRUE(QByteArray::fromStdString(requests[1].body).contains(R"(<nfeDadosMsg xmlns="http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4">)"));
    EXPECT_EQ(requests[2].path, "/NFeDistribuicaoDFe");

    // An empty relay address is no relay.
    r.proxy_api = QString();
    service(r).consultar(ConsSitNFe(QStringLiteral("4.00"), QStringLiteral("2"), {}, QString(44, u'4')).build().get());
    EXPECT_EQ(fake.requests().back().path, "/NFeConsultaProtocolo4");
}

TEST_F(Transporte, HttpStatusBodyAndTimeoutFailures) {
    // The content of these messages hardly matters: the fake's path decides the reply, so the same
    // query can also be passed to inutilizar further down.
    const xml::Node consulta = ConsSitNFe(QStringLiteral("4.00"), QStringLiteral("2"), {}, QString(44, u'4')).build();
    const xml::Node evento = cancelamento(QStringLiteral("41261212345678000195650010000000051000000058"));
    EXPECT_EQ(errorOf([&] { service(allTo(fake, "/status403")).consultar(consulta.get()); }), QStringLiteral("403 - Acesso negado."));
    // A person reads what the status means; the status and the body as the
    // service gave them stay in the failure's message, for the log.
    const QString falhou = QStringLiteral(
        "O serviço da SEFAZ falhou ao atender a requisição (código 500: erro interno do servidor). Tente novamente em instantes.");
    // The two services word the logged message differently for the same status 500, while the text
    // for a person is the same for both.
    for (const auto &[chamada, mensagem] : std::vector<std::pair<std::function<void()>, QString>>{
             {[&] { service(allTo(fake, "/status500")).consultar(consulta.get()); }, QStringLiteral("500 - Erro interno do servidor")},
             {[&] { service(allTo(fake, "/status500")).inutilizar(consulta.get()); },
              QStringLiteral("Status Code: 500\n\nErro interno do servidor")}}) {
        // Each call runs twice: once here for the text shown to a person, and again below for the
        // message kept for the log.
        EXPECT_EQ(errorOf(chamada), falhou);
        try {
            chamada();
        } catch (const AppException &e) {
            EXPECT_EQ(e.message(), mensagem);
        }
    }
    EXPECT_EQ(errorOf([&] { service(allTo(fake, "/notxml")).consultar(consulta.get()); }), QStringLiteral("Documento XML inválido."));
    // A reply without the result: no event return, and a failed protocol query.
    EXPECT_FALSE(service(allTo(fake, "/vazio")).evento(evento.get()));
    EXPECT_THROW(service(allTo(fake, "/vazio")).consultar(consulta.get()), AppException);
    // A missing address.
    NFeWebServiceConfigurationDto semEndereco;
    EXPECT_THROW(service(semEndereco).consultar(consulta.get()), TessalyHttpException);

    // A reply that does not come in time.
    try {
        // The wait is cut to 300 ms so that the test ends quickly. The handler names the
        // connection exception type, so any other exception would escape and fail the test.
        service(allTo(fake, "/stall"), 300ms).consultar(consulta.get());
        ADD_FAILURE() << "sem tempo esgotado";
    } catch (const TessalyConnectionException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tempo de espera de resposta excedido."));
    }
}

// A failure's text (logged as it is raised) holds a bounded excerpt of the
// reply and none of the secrets the request carried, even when echoed.
TEST_F(Transporte, FailuresCarryNoSecretOfAnEchoedRequest) {
    const xml::Node consulta = ConsSitNFe(QStringLiteral("4.00"), QStringLiteral("2"), {}, QString(44, u'4')).build();
    // Both the direct addresses and the relay point at the echo, and with proxy_api set the calls
    // use the relay form, the one whose request carries the key, the certificate and its password.
    NFeWebServiceConfigurationDto r = allTo(fake, "/echo");
    r.proxy_api = fake.url("/echo");
    const QString secrets[] = {QString::fromLatin1(TestCertificates::kPassword),
                               CryptUtils::encryptAES(QString::fromLatin1(TestCertificates::kPassword)), kRelayKey,
                               QString::fromLatin1(TestCertificates::instance().bytes("aes.pfx").toBase64())};
    // The excerpt is in the failure's message, for the log; a person reads
    // what the status means, without the reply.
    const auto mensagemDe = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const AppException &e) {
            return e.message();
        }
        return QString();
    };
    for (const auto &chamada : std::vector<std::function<void()>>{[&] { service(r).consultar(consulta.get()); },
                                                                  [&] { service(r).inutilizar(consulta.get()); }}) {
        const QString text = mensagemDe(chamada);
        // The echo returns the fields in clear, so the asterisks prove that masking was applied to
        // the reply, while the rest of the excerpt stays readable.
        EXPECT_TRUE(text.contains(QStringLiteral("Chave: *** senhaCertificado: *** Recebido: {\"url\":")))
            << text.left(300).toStdString();
        // The 60 characters leave room for the words that surround the excerpt, such as the status
        // line.
        EXPECT_LE(text.size(), Logger::kExcerptChars + 60);
        // Looks for the first 12 characters and not the whole value, because the excerpt is cut
        // short and could hold just the beginning of a long secret such as the certificate.
        for (const QString &secret : secrets) EXPECT_FALSE(text.contains(secret.left(12)));
        const QString lido = errorOf(chamada);
        EXPECT_FALSE(lido.contains(QStringLiteral("Recebido"))) << lido.toStdString();
    }
}

TEST_F(Transporte, RepliesOfAnotherKindOrOversizedAreRefused) {
    const xml::Node consulta = ConsSitNFe(QStringLiteral("4.00"), QStringLiteral("2"), {}, QString(44, u'4')).build();
    // The element has the expected local name but another namespace, so matching by name alone
    // would let it through.
    EXPECT_EQ(errorOf([&] { service(allTo(fake, "/outronamespace")).consultar(consulta.get()); }),
              QStringLiteral("Documento fiscal inválido: esperado o elemento retConsSitNFe do namespace "
                             "http://www.portalfiscal.inf.br/nfe, encontrado o elemento retConsSitNFe do namespace urn:outro."));
    // With or without a charset, a reply meets the limits of a stored document.
    for (const char *path : {"/enorme", "/nocharset/enorme"}) {
        SCOPED_TRACE(path);
        // The 30 s limit gives the large body time to arrive, so that the refusal comes from its
        // size and not from the timeout.
        EXPECT_EQ(errorOf([&] { service(allTo(fake, QString::fromLatin1(path)), 30s).consultar(consulta.get()); }),
                  QStringLiteral("Documento XML inválido."));
    }
}

TEST_F(Transporte, ServersAreVerifiedAndTheCompanyCertificateIsNoTrustAnchor) {
    const xml::Node consulta = ConsSitNFe(QStringLiteral("4.00"), QStringLiteral("2"), {}, QString(44, u'4')).build();
    // Returns curl's code for the failed query, or 0 when nothing is thrown, which is also curl's
    // code for success. Exceptions of other types are not caught and fail the test.
    auto tlsFailure = [&](NFeWebService ws) {
        try {
            ws.consultar(consulta.get());
        } catch (const TessalyHttpException &e) {
            return e.curlCode();
        }
        return 0;
    };

    // Without the test CA configured, the fake's certificate is refused.
    InstallationSettings::setForTesting(NFeRepository::kCaFileSetting, QString());
    EXPECT_EQ(tlsFailure(service(row(fake))), 60);  // CURLE_PEER_FAILED_VERIFICATION
    // Put back at once, because the checks that follow need the fake to be accepted and must fail
    // for their own reasons.
    InstallationSettings::setForTesting(NFeRepository::kCaFileSetting, TestCertificates::instance().path("ca.pem"));

    // A server presenting the company's own (self-signed) certificate is no
    // trusted server, even though that certificate is what the client presents.
    FakeSefaz::Options impostor;
    // The impostor asks for no client certificate, so the connection can only fail on the client's
    // verdict about the server.
    impostor.requireClientCertificate = false;
    impostor.certificate = QStringLiteral("selfsigned.pem");
    impostor.key = QStringLiteral("ee.key");
    FakeSefaz falso(impostor);
    const TestCertificates &c = TestCertificates::instance();
    const QString self = QString::fromLatin1(c.bytes("selfsigned.pem"));
    const ostrel::Certificate propria(c.bytes("aes.pfx"), QString::fromLatin1(TestCertificates::kPassword), {}, self, self,
                                      QString::fromLatin1(c.bytes("ee.key")), {});
    // The client holds the very certificate that the server shows, and still refuses it: the
    // company's certificate identifies the client and is not added to the authorities that servers
    // are checked against.
    EXPECT_EQ(tlsFailure(NFeWebService(propria, row(falso))), 60);
    // The handshake ended before any HTTP data was sent, so the impostor never saw the query.
    EXPECT_TRUE(falso.requests().empty());

    // The authority demands a client certificate.
    const ostrel::Certificate semCertificado(QByteArray(), QString(), {}, {}, {}, {}, {});
    // Only a failure is required and no particular code, as the point where a missing client
    // certificate is noticed depends on the TLS version agreed.
    EXPECT_NE(tlsFailure(NFeWebService(semCertificado, row(fake))), 0);

    // A key that does not belong to the chain never leaves the machine.
    const ostrel::Certificate trocada(c.bytes("aes.pfx"), QString(), {}, {}, QString::fromLatin1(c.bytes("server.pem")),
                                      QString::fromLatin1(c.bytes("ee.key")), {});
    EXPECT_EQ(errorOf([&] { NFeWebService(trocada, row(fake)).consultar(consulta.get()); }),
              QStringLiteral("A chave privada não corresponde ao certificado digital."));
    // Covers all the attempts on the main fake so far: the unverified server, the missing client
    // certificate and the mismatched key each ended without a request being logged.
    EXPECT_TRUE(fake.requests().empty());

    // Nobody listening: a socket error, which the callers tell apart.
    const int porta = fake.port();
    NFeWebServiceConfigurationDto fechado;
    // Nothing is expected to listen on port 1 of the local machine, so the connection is refused
    // immediately and no timeout has to run out.
    fechado.endereco_nfe_consulta = QStringLiteral("https://127.0.0.1:1/NFeConsultaProtocolo4");
    try {
        service(fechado).consultar(consulta.get());
        ADD_FAILURE();
    } catch (const TessalyHttpException &e) {
        // Callers use this flag to tell a server that could not be reached from one that answered
        // with an error.
        EXPECT_TRUE(e.isSocketError()) << e.what() << porta;
        // In Portuguese; curl's own words only in the detail, for the log.
        EXPECT_EQ(e.message(), QStringLiteral("Não foi possível comunicar com o servidor: ele não aceitou a conexão."));
        EXPECT_TRUE(e.detalhe().contains(QStringLiteral("(curl 7)"))) << e.detalhe().toStdString();
    }
    // Causes the verification failure of the start again, this time to check the sentence shown to
    // a person instead of curl's code.
    InstallationSettings::setForTesting(NFeRepository::kCaFileSetting, QString());
    EXPECT_EQ(errorOf([&] { service(row(fake)).consultar(consulta.get()); }),
              QStringLiteral("Falha na conexão segura com o servidor: o certificado do servidor não foi aceito."));
    InstallationSettings::setForTesting(NFeRepository::kCaFileSetting, TestCertificates::instance().path("ca.pem"));
}

// A plain test without the fixture: it only asks the rule about host names, so no server is
// started and SetUp does not run.
TEST(TransporteTls, LegacyRenegotiationOnlyForTheNamedHosts) {
    InstallationSettings::setForTesting(NFeRepository::kLegacyHostsSetting,
                                        QStringLiteral("nfe.sefaz.exemplo.gov.br, Homologacao.Exemplo.gov.br"));
    EXPECT_TRUE(NFeRepository::legacyRenegotiationAllowed(QStringLiteral("nfe.sefaz.exemplo.gov.br")));
    // The list is split at commas, the space after the comma is ignored, and case does not count:
    // the entry written "Homologacao.Exemplo.gov.br" matches the host in lower case.
    EXPECT_TRUE(NFeRepository::legacyRenegotiationAllowed(QStringLiteral("homologacao.exemplo.gov.br")));
    // Sharing a domain with listed hosts is not enough; the whole name has to match an entry.
    EXPECT_FALSE(NFeRepository::legacyRenegotiationAllowed(QStringLiteral("outra.exemplo.gov.br")));
    EXPECT_FALSE(NFeRepository::legacyRenegotiationAllowed(QString()));
    InstallationSettings::setForTesting(NFeRepository::kLegacyHostsSetting, std::nullopt);
    // With no value configured no host is allowed, not even the one accepted at the start of the
    // test.
    EXPECT_FALSE(NFeRepository::legacyRenegotiationAllowed(QStringLiteral("nfe.sefaz.exemplo.gov.br")));
}

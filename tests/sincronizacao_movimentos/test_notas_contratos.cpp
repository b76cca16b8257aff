// Fiscal notes and voided number ranges on the cloud wire, and their sync
// services against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal/nota_fiscal_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/nota_fiscal_inutilizacao/nota_fiscal_inutilizacao_sinc_service.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// Single-digit month, day, minute and second, with milliseconds that are not zero, make lost
// padding or a dropped fraction show in the golden text.
const QDateTime kCriado(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
const QString kCaixa = QStringLiteral("cccccccc-0000-0000-0000-00000000000c");

void golden(const char *nome, const Json &j) { casos::goldenEm("sincronizacao_movimentos", nome, j); }

// Builds a new note at each call, so a test may alter its copy. The cancellation is left unset on
// purpose: the contract test expects a null protocol for it.
NotaFiscalDto nota() {
    NotaFiscalDto n;
    n.fields.id = QStringLiteral("nf1");
    n.fields.dataHoraCriado = kCriado;
    n.modelo = EnumModelo::NFCe;
    n.ambienteProducao = true;
    // The key repeats other fields of this note: 65 is the model, 001 the series, 000000120 the
    // number and 00000120 the cnf. Change one of them and the key no longer agrees.
    n.chaveAcesso = QStringLiteral("41240312345678000195650010000001201000001206");
    n.serie = 1;
    n.numero = 120;
    n.dataHoraEmissao = kCriado;
    n.cnf = QStringLiteral("00000120");
    n.valorTotal = 57.5;
    // The accented letters take two bytes each in UTF-8, so a conversion through another encoding
    // would change the bytes compared later.
    n.autorizacao.xmlEnviado = QStringLiteral("<NFe><xNome>Pão de açúcar</xNome></NFe>").toUtf8();
    n.autorizacao.xmlRetornado = QByteArray("<protNFe/>");
    // Needs 64 bits: a 32-bit int ends at 2147483647.
    n.autorizacao.protocolo = 141240000123456LL;  // 15 digits
    n.cMsg = QStringLiteral("100");
    n.xMsg = QStringLiteral("Autorizado o uso da NF-e");
    n.situacao = EnumSituacaoNotaFiscal::autorizada;
    n.dispositivo = kCaixa;
    n.nRec = QStringLiteral("411000012345678");
    return n;
}

// Uses the other model, NFe, so that between them the two samples cover both models on the wire.
NotaFiscalInutilizacaoDto inutilizacao() {
    NotaFiscalInutilizacaoDto i;
    i.fields.id = QStringLiteral("in1");
    i.fields.dataHoraCriado = kCriado;
    i.numeracaoInicial = 121;
    i.numeracaoFinal = 125;
    i.modelo = EnumModelo::NFe;
    i.serie = 2;
    i.justificativa = QStringLiteral("Falha no sistema ao emitir as notas");
    i.dataInutilizacao = kCriado;
    // Two seconds after the voiding, so the two dates cannot be swapped unnoticed in the golden
    // file.
    i.dataRecebimento = kCriado.addSecs(2);
    i.autorizacao = DadosEnvioNotaFiscal{QByteArray("<inutNFe/>"), QByteArray("<retInutNFe/>"), 141240000999999LL};
    i.dispositivo = kCaixa;
    return i;
}

}  // namespace

TEST(NotasContractTest, ANoteCarriesItsExchangesAsText) {
    const Json j = NotaFiscalContract(nota(), kCaixa).toJson();
    golden("nota_fiscal.json", j);
    EXPECT_EQ(j["modelo"], "65");
    EXPECT_EQ(j["protocoloAutorizacao"], "141240000123456");
    EXPECT_EQ(j["protocoloCancelamento"], nullptr);  // never the text "null"
    const auto lido = casos::ler<NotaFiscalContract>(j);
    // Comparing the dumped text is stricter than comparing JSON values, where 57 and 57.0 count as
    // equal.
    EXPECT_EQ(NotaFiscalContract(lido.dto, kCaixa).toJson().dump(), j.dump());
    EXPECT_EQ(lido.dto->autorizacao, nota().autorizacao);  // the accented XML back into the same bytes
    EXPECT_EQ(lido.dto->dispositivo, kCaixa);

    // Without a model the note is read as NFCe instead of being refused.
    EXPECT_EQ(casos::ler<NotaFiscalContract>(com(j, "modelo", std::nullopt)).dto->modelo, EnumModelo::NFCe);
    EXPECT_EQ(casos::ler<NotaFiscalContract>(com(j, "modelo", "55")).dto->modelo, EnumModelo::NFe);
    // The text "null" is taken as no protocol, while other text that is not a number, such as
    // "14a" below, is an error.
    EXPECT_FALSE(casos::ler<NotaFiscalContract>(com(j, "protocoloAutorizacao", "null")).dto->autorizacao.protocolo);
    // An unknown situation does not refuse the note: 7 is read as no value and written back as
    // null, so the 7 does not survive a round trip.
    const auto semSituacao = casos::ler<NotaFiscalContract>(com(j, "situacao", 7));
    EXPECT_FALSE(semSituacao.dto->situacao);
    EXPECT_EQ(NotaFiscalContract(semSituacao.dto, kCaixa).toJson()["situacao"], nullptr);
    // Two kinds of absence: the XML stays an empty optional, the message becomes an empty string.
    const auto minimo = casos::ler<NotaFiscalContract>(com(com(j, "xmlEnviadoCancelamento", std::nullopt), "cMsg", std::nullopt));
    EXPECT_FALSE(minimo.dto->cancelamento.xmlEnviado);
    EXPECT_TRUE(minimo.dto->cMsg.isEmpty());

    struct Caso {
        const char *nome;
        Json json;
    };
    // Each case spoils one field of a note that reads well, so the refusal comes from that field.
    // Kinds are strict: 65 fails where "65" passes, 57 fails where 57.5 passes, and 1.0 fails for
    // a series although it equals 1.
    std::vector<Caso> falhas = {
        {"modelo numérico", com(j, "modelo", 65)},
        {"modelo desconhecido", com(j, "modelo", "59")},
        {"valor inteiro", com(j, "valorTotal", 57)},
        {"protocolo que não é número", com(j, "protocoloAutorizacao", "14a")},
        {"protocolo numérico", com(j, "protocoloAutorizacao", 141240000123456LL)},
        {"XML que não é texto", com(j, "xmlRetornadoAutorizacao", 1)},
        {"série decimal", com(j, "serie", 1.0)},
    };
    // These keys have no default. The literals outlive the loop, so the pointers kept as case
    // names stay valid.
    for (const char *k : {"ambienteProducao", "chaveAcesso", "serie", "numero", "valorTotal", "cnf", "offline", "pendente", "arquivada"})
        falhas.push_back({k, com(j, k, std::nullopt)});
    for (const Caso &c : falhas) EXPECT_TRUE(falha<NotaFiscalContract>(c.json)) << c.nome;

    NotaFiscalDto ruim = nota();
    // 0xff and 0xfe never occur in UTF-8. toJson itself must throw, so no altered XML reaches the
    // wire.
    ruim.cancelamento.xmlEnviado = QByteArray("\xff\xfe<x/>", 6);
    EXPECT_THROW(NotaFiscalContract(ruim, kCaixa).toJson(), std::exception);
}

TEST(NotasContractTest, AVoidedRangeIsRefusedByItsModelFirst) {
    const Json j = NotaFiscalInutilizacaoContract(inutilizacao(), kCaixa).toJson();
    golden("nota_fiscal_inutilizacao.json", j);
    // A number here, where a note writes its model as text.
    EXPECT_EQ(j["modelo"], 55);
    const auto lido = casos::ler<NotaFiscalInutilizacaoContract>(j);
    EXPECT_EQ(NotaFiscalInutilizacaoContract(lido.dto, kCaixa).toJson().dump(), j.dump());
    EXPECT_EQ(lido.dto->autorizacao, inutilizacao().autorizacao);

    // The model is checked before anything else, by its value as it came.
    Json semModelo = Json{{"numeracaoInicial", "errado"}};
    // numeracaoInicial is wrong as well, so getting the model's message proves which check ran
    // first. A missing model is printed as null.
    EXPECT_EQ(*falha<NotaFiscalInutilizacaoContract>(semModelo), "Modelo \"null\" para a nota fiscal não reconhecido.");
    EXPECT_EQ(*falha<NotaFiscalInutilizacaoContract>(com(j, "modelo", 59)), "Modelo \"59\" para a nota fiscal não reconhecido.");
    // The text form, which a note requires, is refused here.
    EXPECT_TRUE(falha<NotaFiscalInutilizacaoContract>(com(j, "modelo", "55")));
    EXPECT_TRUE(falha<NotaFiscalInutilizacaoContract>(com(j, "protocolo", "null")));  // unlike a note
    for (const char *k : {"numeracaoInicial", "numeracaoFinal", "serie", "justificativa"})
        EXPECT_TRUE(falha<NotaFiscalInutilizacaoContract>(com(j, k, std::nullopt))) << k;
    // With all three parts null the whole autorizacao is absent, not present with empty parts.
    EXPECT_FALSE(casos::ler<NotaFiscalInutilizacaoContract>(com(com(com(j, "xmlEnviado", nullptr), "xmlRetornado", nullptr), "protocolo", nullptr))
                     .dto->autorizacao);
}

TEST_F(NuvemComBanco, NoteServicesWritePagesAndCountsOnTheirOwnPaths) {
    NotaFiscalSincService notas;
    idaEVolta(notas, nota(), "NotasFiscais");
    NotaFiscalInutilizacaoSincService inutilizacoes;
    idaEVolta(inutilizacoes, inutilizacao(), "NotasFiscaisInutilizacoes");
    // The limits differ tenfold: 45 notes would take three requests (20, 20 and 5), 45 voided
    // ranges a single one.
    EXPECT_EQ(notas.dadosPorRequisicao(), 20);
    EXPECT_EQ(inutilizacoes.dadosPorRequisicao(), 200);
    EXPECT_EQ(notas.getNomeEntidade(), QStringLiteral("nota_fiscal"));
    EXPECT_EQ(inutilizacoes.getNomeEntidade(), QStringLiteral("nota_fiscal_inutilizacao"));
    EXPECT_EQ(inutilizacoes.getDescricaoEntidade(), QStringLiteral("notas inutilizadas"));
}

// The companion apps' settings and links on the cloud wire (passwords
// enciphered for the apps), and their sync services against the fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/busca_preco/busca_preco_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/pesagem_automatica/pesagem_automatica_sinc_service.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

#include <QProcess>

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// The 32-byte key selects AES-256, and the IV below fills one 16-byte AES block. chaves() installs
// the pair for the contracts, and the first test passes the same bytes to openssl, so both sides
// must be changed together.
const QByteArray kChave = "0123456789abcdef0123456789abcdef";
const QByteArray kIv = "abcdef9876543210";

// Must run before a contract with a password is written or read. The plain contract test calls it
// directly, and the service fixture calls it from SetUp.
void chaves() {
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kKeySetting, QString::fromLatin1(kChave));
    os::InstallationSettings::setForTesting(EncrypterAesCbc::kIvSetting, QString::fromLatin1(kIv));
}

// The password holds a non-ASCII letter, so its conversion to UTF-8 is exercised along with the
// cipher. The product points back to its configuration through "pa1", and its description is
// filled in on purpose to show that the contract drops it.
PesagemAutomaticaConfigDto pesagem() {
    PesagemAutomaticaConfigDto c;
    c.fields.id = QStringLiteral("pa1");
    c.senha = QStringLiteral("balança#1");
    c.produtoBuffetLivreHabilitado = true;
    PesagemAutomaticaProdutoDto p;
    p.fields.id = QStringLiteral("pp1");
    p.idProdutoVendido = QStringLiteral("p1");
    p.produtoPrincipal = true;
    p.idPesagemAutomaticaConfig = QStringLiteral("pa1");
    p.descricaoProduto = QStringLiteral("Buffet por quilo");
    c.produtos.push_back(p);
    return c;
}

}  // namespace

// Writes the weighing settings, decrypts the password with openssl as an outside reference, then
// reads the same JSON back through the contract. The price lookup settings get the shorter round
// trip.
TEST(AplicativosContractTest, PasswordsAreEncipheredWithAesCbcForTheApps) {
    chaves();
    const Json j = PesagemAutomaticaConfigContract(pesagem(), QStringLiteral("d1")).toJson();
    casos::golden("pesagem_automatica_config.json", j);
    // The dump keeps non-ASCII text as UTF-8 by default, so the search would find the password if
    // it had been written in plain form.
    EXPECT_EQ(j.dump().find("balança#1"), std::string::npos);
    // The same as openssl's AES-256-CBC with the apps' key and IV.
    QProcess openssl;
    // CBC pads its last block and openssl removes that padding by itself when no -nopad is given,
    // so the output can be compared whole, without trimming.
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"),
                                              QStringLiteral("-K"), QString::fromLatin1(kChave.toHex()), QStringLiteral("-iv"),
                                              QString::fromLatin1(kIv.toHex())});
    ASSERT_TRUE(openssl.waitForStarted());
    openssl.write(QByteArray::fromBase64(QByteArray::fromStdString(j["senha"].get<std::string>())));
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished());
    EXPECT_EQ(QString::fromUtf8(openssl.readAllStandardOutput()), QStringLiteral("balança#1"));

    const auto lido = casos::ler<PesagemAutomaticaConfigContract>(j);
    EXPECT_EQ(lido.dto->senha, QStringLiteral("balança#1"));
    // Stops the test before the index below if the product was lost.
    ASSERT_EQ(lido.dto->produtos.size(), 1u);
    EXPECT_EQ(lido.dto->produtos[0].descricaoProduto, QString());  // does not travel
    // A missing product list reads as an empty one, whereas a password that cannot be deciphered
    // refuses the record.
    EXPECT_TRUE(casos::ler<PesagemAutomaticaConfigContract>(com(j, "produtos", std::nullopt)).dto->produtos.empty());
    EXPECT_TRUE(falha<PesagemAutomaticaConfigContract>(com(j, "senha", "não decifra")));
    // A contract without a record throws when written instead of producing an empty object; the
    // price lookup settings behave the same way.
    EXPECT_THROW(PesagemAutomaticaConfigContract(std::nullopt, QString()).toJson(), std::exception);

    BuscaPrecoConfigDto b;
    b.fields.id = QStringLiteral("bp1");
    b.senha = QStringLiteral("1234");
    const Json bj = BuscaPrecoConfigContract(b, QStringLiteral("d1")).toJson();
    casos::golden("busca_preco_config.json", bj);
    EXPECT_EQ(casos::ler<BuscaPrecoConfigContract>(bj).dto->senha, QStringLiteral("1234"));
    EXPECT_THROW(BuscaPrecoConfigContract(std::nullopt, QString()).toJson(), std::exception);
}

// The weighing link uses two spellings of one key: it writes "IdVinculacao" but reads
// "idVinculacao". JSON keys are case-sensitive, so the contract refuses its own output until the
// lower-case key is added. The price lookup link has no such split and reads back what it wrote.
TEST(AplicativosContractTest, TheWeighingLinkIsWrittenWithACapitalI) {
    PesagemAutomaticaVinculacaoDto v;
    v.fields.id = QStringLiteral("pv1");
    v.pesagemAutomaticaIdVinculacao = QStringLiteral("vinc-9");
    v.nomeDispositivo = QStringLiteral("Balança buffet");
    const Json j = PesagemAutomaticaVinculacaoContract(v, QStringLiteral("d1")).toJson();
    casos::golden("pesagem_automatica_vinculacao.json", j);
    EXPECT_TRUE(falha<PesagemAutomaticaVinculacaoContract>(j));
    EXPECT_TRUE(*casos::ler<PesagemAutomaticaVinculacaoContract>(com(j, "idVinculacao", "vinc-9")).dto == v);
    BuscaPrecoVinculacaoDto b;
    b.fields.id = QStringLiteral("bv1");
    b.buscaPrecoIdVinculacao = QStringLiteral("vinc-1");
    b.nomeDispositivo = QStringLiteral("Terminal de consulta");
    const Json bj = BuscaPrecoVinculacaoContract(b, QStringLiteral("d1")).toJson();
    casos::golden("busca_preco_vinculacao.json", bj);
    EXPECT_TRUE(*casos::ler<BuscaPrecoVinculacaoContract>(bj).dto == b);
    EXPECT_TRUE(falha<BuscaPrecoVinculacaoContract>(com(bj, "nomeDispositivo", nullptr)));
}

// Runs the base set-up, which the override would otherwise skip, then installs the key and IV that
// both settings services need.
struct ServicosAplicativos : NuvemComBanco {
    void SetUp() override {
        NuvemComBanco::SetUp();
        chaves();
    }
};

TEST_F(ServicosAplicativos, EachServiceWritesPagesAndCountsOnItsOwnPath) {
    BuscaPrecoConfigSincService busca;
    BuscaPrecoConfigDto b;
    b.fields.id = QStringLiteral("bp1");
    b.senha = QStringLiteral("1234");
    idaEVolta(busca, b, "BuscaPrecoConfig");
    EXPECT_EQ(busca.getDescricaoEntidade(), QStringLiteral("configurações do Ulvista"));
    BuscaPrecoVinculacaoSincService buscaVinculos;
    BuscaPrecoVinculacaoDto bv;
    bv.fields.id = QStringLiteral("bv1");
    bv.buscaPrecoIdVinculacao = QStringLiteral("v1");
    bv.nomeDispositivo = QStringLiteral("Consulta");
    idaEVolta(buscaVinculos, bv, "BuscaPrecoVinculacao");
    PesagemAutomaticaConfigSincService pesagens;
    PesagemAutomaticaConfigDto p = pesagem();
    // The description does not travel, so a value left here could not come back from the cloud and
    // the record would differ after the round trip.
    p.produtos[0].descricaoProduto.clear();
    idaEVolta(pesagens, p, "PesagemAutomaticaConfig");

    // The link goes up with "IdVinculacao"; the cloud answers "idVinculacao".
    PesagemAutomaticaVinculacaoSincService vinculos;
    PesagemAutomaticaVinculacaoDto v;
    v.fields.id = QStringLiteral("pv1");
    v.pesagemAutomaticaIdVinculacao = QStringLiteral("vinc-9");
    v.nomeDispositivo = QStringLiteral("Balança");
    // Starts from what the contract writes for this device and adds the lower-case key, giving a
    // body that the reader accepts.
    Json resposta = PesagemAutomaticaVinculacaoContract(v, kEu).toJson();
    resposta["idVinculacao"] = "vinc-9";
    // An echo of the posted body would lack "idVinculacao" and be refused, so the answer is
    // supplied here. This is also why the link does not go through idaEVolta like the other three
    // records.
    nuvem.forcar("POST", "/PesagemAutomaticaVinculacao", 200, 1, resposta);
    // Clears the request log so that the comparison below sees just this post. It proves that the
    // service sends one request and no follow-up read.
    nuvem.esquecerPedidos();
    EXPECT_EQ(vinculos.post(v).pesagemAutomaticaIdVinculacao, QStringLiteral("vinc-9"));
    EXPECT_EQ(nuvem.pedidos(), (std::vector<std::string>{"POST /PesagemAutomaticaVinculacao"}));
    EXPECT_EQ(vinculos.getDescricaoEntidade(), QStringLiteral("vinculação do Brastor"));
}

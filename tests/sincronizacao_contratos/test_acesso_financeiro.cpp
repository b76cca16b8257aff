// Operators (the password only encrypted), access restrictions and the
// financial settings on the cloud wire, and their sync services against the
// fake cloud base.
#include "app/modules/administrativo/sincronizacao/submodules/financeiro_config/financeiro_config_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/instituicao_financeira/instituicao_financeira_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/operador/operador_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/permissoes/permissoes_sinc_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/pix_config/pix_config_sinc_service.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/sincronizacao_contratos/contrato_casos.h"
#include "tests/sincronizacao_contratos/servico_fixture.h"

#include <QProcess>

using casos::com;
using casos::falha;
using casos::Json;

namespace {

// Thirty-two ASCII characters, taken as the raw bytes of a 256-bit key. Both fixtures in these
// tests install it under Encrypt::kKeySetting, the contracts encrypt and decrypt the operator's
// password with it, and the first test gives the same bytes to openssl as an independent check. A
// different key changes the ciphertext in the JSON handed to the operador.json golden.
const QByteArray kChave = "0123456789abcdef0123456789abcdef";

// Puts the key in place before the test body runs, since toJson() encrypts the password and
// reading the JSON back decrypts it.
struct Chave : ::testing::Test {
    void SetUp() override { os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QString::fromLatin1(kChave)); }
};

// Builds a fresh operator on each call, so a test can clear or change a field without touching the
// record another check uses.
OperadorDto operador() {
    BaseDtoFields b;
    b.id = QStringLiteral("op1");
    b.dataHoraCriado = QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120));
    return OperadorDto(b, QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("s3gr3do!"), EnumFuncaoOperador::caixa, 2.5);
}

}  // namespace

// The password is followed through toJson() and back: its plain text must be absent from the whole
// dump, the reader must recover it, and openssl must recover it too. The last check matters
// because a contract that encrypted and decrypted with the same mistake would still pass its own
// round trip.
TEST_F(Chave, AnOperatorsPasswordTravelsEncryptedAndComesBackPlain) {
    const Json j = OperadorContract(operador(), QStringLiteral("d1")).toJson();
    casos::golden("operador.json", j);
    EXPECT_EQ(j.dump().find("s3gr3do!"), std::string::npos);
    EXPECT_EQ(casos::ler<OperadorContract>(j).dto->senha, QStringLiteral("s3gr3do!"));
    // The same bytes as openssl's AES-256-CTR from a zero counter (PKCS#7 padded).
    QProcess openssl;
    // The -K and -iv options take hexadecimal, so 32 zero digits make one 16-byte counter block.
    // CTR is a stream mode without a padding step of its own, which is why the padding added
    // before encryption is still in the output.
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-ctr"), QStringLiteral("-nopad"),
                                              QStringLiteral("-K"), QString::fromLatin1(kChave.toHex()), QStringLiteral("-iv"),
                                              QString(32, QLatin1Char('0'))});
    ASSERT_TRUE(openssl.waitForStarted());
    openssl.write(QByteArray::fromBase64(QByteArray::fromStdString(j["senha"].get<std::string>())));
    openssl.closeWriteChannel();
    ASSERT_TRUE(openssl.waitForFinished());
    const QByteArray claro = openssl.readAllStandardOutput();
    // The next check reads the last byte, which needs at least one byte of output.
    ASSERT_FALSE(claro.isEmpty());
    // The last byte tells how many padding bytes to drop. The password has 8 bytes, so PKCS#7
    // fills the 16-byte block with eight bytes of value 8, and 16 - 8 leaves the 8 that are
    // compared.
    EXPECT_EQ(claro.left(claro.size() - claro.back()), QByteArray("s3gr3do!"));

    OperadorDto semSenha = operador();
    semSenha.senha.clear();
    // An empty password is written as an empty string instead of an encrypted padding block, and
    // the reader accepts it. A record without the key is refused further down.
    const Json vazio = OperadorContract(semSenha, QString()).toJson();
    EXPECT_EQ(vazio["senha"], "");
    EXPECT_EQ(casos::ler<OperadorContract>(vazio).dto->senha, QString());
    // In valor, std::nullopt asks for the record without the key, while nullptr becomes a JSON
    // null under that key. The two can have different outcomes, so the rows keep them apart.
    struct Caso {
        const char *nome;
        const char *chave;
        std::optional<Json> valor;
        bool falha;
    };
    // The commission may be missing, but when present it must be a JSON number with a fraction: 5
    // is refused where 5.0 would be a double. The role must be a known code, so 0 passes and both
    // 7 and null fail.
    const Caso casos_[] = {
        {"an administrator", "funcao", 0, false},
        {"an unknown role", "funcao", 7, true},
        {"no role", "funcao", nullptr, true},
        {"no commission", "comissaoPercentual", std::nullopt, false},
        {"a commission without fraction", "comissaoPercentual", 5, true},
        {"no password", "senha", std::nullopt, true},
        {"a password that does not decrypt", "senha", "não é base64", true},
        {"no login", "login", nullptr, true},
    };
    // The trace names the row in a failure message, as the expectation itself is the same line for
    // each of them.
    for (const Caso &c : casos_) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(falha<OperadorContract>(com(j, c.chave, c.valor)).has_value(), c.falha);
    }
    // Accepting a record is not enough: code 0 has to become the administrator and a missing
    // commission has to become zero.
    EXPECT_EQ(casos::ler<OperadorContract>(com(j, "funcao", 0)).dto->funcao, EnumFuncaoOperador::admin);
    EXPECT_EQ(casos::ler<OperadorContract>(com(j, "comissaoPercentual", std::nullopt)).dto->comissaoPercentual, 0.0);
}

TEST(AcessoContractTest, RestrictionsAndFinancialSettingsReadTheirDefaults) {
    PermissoesDto p;
    p.fields.id = QStringLiteral("pe1");
    p.validarDesconto = true;
    p.valorMaximoDesconto = 10;
    const Json j = PermissoesContract(p, QStringLiteral("d1")).toJson();
    casos::golden("permissoes.json", j);
    // These three keys may be absent, yet they do not share one default: the first two read as
    // true and the third as false. A single fallback for all restrictions would break this.
    Json sem = j;
    for (const char *k : {"validarReimpressaoTicket", "validarCadastroItemComplemento", "validarTransferenciaItensAtendimento"}) sem.erase(k);
    const auto lido = casos::ler<PermissoesContract>(sem);
    EXPECT_TRUE(lido.dto->validarReimpressaoTicket);
    EXPECT_TRUE(lido.dto->validarCadastroItemComplemento);
    EXPECT_FALSE(lido.dto->validarTransferenciaItensAtendimento);
    // The limit was set from an int but is written as a double, so the bare integer 10 is refused
    // on reading.
    EXPECT_TRUE(falha<PermissoesContract>(com(j, "valorMaximoDesconto", 10)));
    EXPECT_TRUE(falha<PermissoesContract>(com(j, "validarCancelamentos", std::nullopt)));

    FinanceiroConfigDto f;
    f.fields.id = QStringLiteral("fi1");
    f.tipoJuros = EnumTipoJuros::composto;
    f.jurosPercentual = 2;
    f.multaPercentual = 1;
    f.carencia = 5;
    const Json fj = FinanceiroConfigContract(f, QStringLiteral("d1")).toJson();
    casos::golden("financeiro_config.json", fj);
    // The id and the device are enough for a readable record; interest type, percentage and grace
    // period fall back to the values checked below.
    Json vazio = Json{{"id", "fi1"}, {"idDispositivo", "d1"}};
    const auto padrao = casos::ler<FinanceiroConfigContract>(vazio);
    EXPECT_EQ(padrao.dto->tipoJuros, EnumTipoJuros::simples);  // code 0
    EXPECT_EQ(padrao.dto->jurosPercentual, 0.0);
    EXPECT_EQ(padrao.dto->carencia, 0);
    // A missing type reads as simple interest, but an unknown code such as 9 leaves the optional
    // empty, so callers must handle a record with no type.
    EXPECT_FALSE(casos::ler<FinanceiroConfigContract>(com(fj, "tipoJuros", 9)).dto->tipoJuros);
    // Number types are strict both ways: the integer carencia refuses 2.0, and the two percentages
    // refuse 2 and 1 without a fraction.
    for (const auto &[k, v] : std::vector<std::pair<const char *, Json>>{{"carencia", 2.0}, {"jurosPercentual", 2}, {"multaPercentual", 1}})
        EXPECT_TRUE(falha<FinanceiroConfigContract>(com(fj, k, v))) << k;
    EXPECT_TRUE(falha<FinanceiroConfigContract>(com(fj, "idDispositivo", std::nullopt)));
}

TEST(AcessoContractTest, PixAndFinancialInstitutions) {
    PixConfigDto p;
    p.fields.id = QStringLiteral("px1");
    p.tipoChave = EnumTipoChave::email;
    p.caixaHabilitado = true;
    p.chavePix = QStringLiteral("loja@exemplo.com.br");
    const Json j = PixConfigContract(p, QStringLiteral("d1")).toJson();
    casos::golden("pix_config.json", j);
    // A description that was not set goes out as an empty string, not as null.
    EXPECT_EQ(j["descricao"], "");
    // Null and the unknown code 99 both fall back to cpfOuCnpj here, unlike the interest type,
    // where an unknown code gives no value.
    EXPECT_EQ(casos::ler<PixConfigContract>(com(j, "tipoChave", nullptr)).dto->tipoChave, EnumTipoChave::cpfOuCnpj);
    EXPECT_EQ(casos::ler<PixConfigContract>(com(j, "tipoChave", 99)).dto->tipoChave, EnumTipoChave::cpfOuCnpj);
    // The enabling flags have no default: one is tried missing and the other null, and either
    // refuses the whole record.
    EXPECT_TRUE(falha<PixConfigContract>(com(j, "caixaHabilitado", std::nullopt)));
    EXPECT_TRUE(falha<PixConfigContract>(com(j, "catalogoHabilitado", nullptr)));

    InstituicaoFinanceiraDto i;
    i.fields.id = QStringLiteral("if1");
    i.nome = QStringLiteral("Banco Sul");
    i.cnpj = QStringLiteral("00.000.000/0001-91");
    i.padrao = true;
    const Json ij = InstituicaoFinanceiraContract(i, QStringLiteral("d1")).toJson();
    casos::golden("instituicao_financeira.json", ij);
    EXPECT_TRUE(*casos::ler<InstituicaoFinanceiraContract>(ij).dto == i);
    EXPECT_TRUE(falha<InstituicaoFinanceiraContract>(com(ij, "padrao", nullptr)));
}

// The override replaces the base SetUp, so it must call it explicitly before adding the key that
// the operator service needs for its passwords.
struct ServicosAcesso : NuvemComBanco {
    void SetUp() override {
        NuvemComBanco::SetUp();
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QString::fromLatin1(kChave));
    }
};

// Each call pairs a service with a record and the resource name it must use. The names follow no
// common casing, as "financeiroconfigs" and "PixConfig" show, so they have to be kept exactly as
// written here.
TEST_F(ServicosAcesso, EachServiceWritesPagesAndCountsOnItsOwnPath) {
    OperadorSincService operadores;
    idaEVolta(operadores, operador(), "operadores");
    PermissoesSincService permissoes;
    PermissoesDto p;
    p.valorMaximoDesconto = 5;
    idaEVolta(permissoes, p, "PermissoesOperadores");
    PixConfigSincService pix;
    PixConfigDto x;
    x.fields.id = QStringLiteral("px1");
    x.descricao = QStringLiteral("Balcão");
    idaEVolta(pix, x, "PixConfig");
    FinanceiroConfigSincService financeiro;
    FinanceiroConfigDto f;
    f.fields.id = QStringLiteral("fi1");
    f.tipoJuros = EnumTipoJuros::simples;
    idaEVolta(financeiro, f, "financeiroconfigs");
    InstituicaoFinanceiraSincService instituicoes;
    InstituicaoFinanceiraDto i;
    i.fields.id = QStringLiteral("if1");
    i.nome = QStringLiteral("Banco Sul");
    idaEVolta(instituicoes, i, "instituicaoFinanceira");
}

// Two terminals of one company on the fake cloud base, each with its own
// database and engine over the registers' real sync services: what one saves
// through its register arrives on the other with the same values.
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/administrativo/sincronizacao/submodules/sinc_services_registros.h"
#include "app/modules/cliente/services/cliente_service.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/support/logs_do_dia.h"
#include "tests/sincronizacao/terminal_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The two ids must differ, as they are what tells the terminals apart on the shared cloud. The
// second also stands as the sender of the bad record in the last test.
const QString kA = QStringLiteral("aaaaaaaa-0000-0000-0000-00000000000a");
const QString kB = QStringLiteral("bbbbbbbb-0000-0000-0000-00000000000b");

// Members are built in the order written and destroyed in reverse, so the cloud exists before both
// terminals and outlives them.
struct DoisTerminais : ::testing::Test {
    NuvemFalsa nuvem;
    Terminal a{kA};
    Terminal b{kB};

    void SetUp() override {
        // Both terminals work with the same key: the operator's password is encrypted when A sends
        // it and has to be decrypted when B reads it.
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        // Ties the path where records are stored to the entity name used in the list of changes.
        // Records are looked up by the first and changes are announced by the second, and neither
        // can be derived from the other.
        nuvem.entidade("cidades", "cidade");
        nuvem.entidade("clientes", "cliente");
        nuvem.entidade("dadosempresas", "dados_empresa");
        nuvem.entidade("operadores", "operador");
        reais(a);
        reais(b);
    }
    // Closes the database that the last terminal switched on left open, so the next test does not
    // start on it.
    void TearDown() override { SQFLiteHelper::closeDb(); }

    // The terminal's engine walks the registers' own services.
    static void reais(Terminal &t) {
        t.lista = std::make_shared<SincServicesList>();
        t.lista->registrar(1, std::make_shared<CidadeSincService>());
        t.lista->registrar(5, std::make_shared<ClienteSincService>());
        t.lista->registrar(6, std::make_shared<DadosEmpresaSincService>(std::make_shared<DadosEmpresaRepositoryLocal>()));
        t.lista->registrar(22, std::make_shared<OperadorSincService>());
        SincronizacaoService::Dependencias d;
        d.servicos = t.lista;
        // The handle is copied first so that the lambda holds its own share of the app state and
        // not a reference to the parameter, which is gone once this function returns.
        auto app = t.app;
        d.app = [app] { return app; };
        t.motor = std::make_shared<SincronizacaoService>(d);
    }

    // Has no id: the service gives one on saving, which the test asserts before using it. The same
    // goes for the operator and the company.
    static ClienteDto cliente() {
        ClienteDto c;
        c.nome = QStringLiteral("Maria Souza");
        c.cpf = QStringLiteral("52998224725");
        c.fone = QStringLiteral("(41) 99999-0000");
        c.email = QStringLiteral("maria@exemplo.com.br");
        return c;
    }
    static OperadorDto operador() {
        return OperadorDto(BaseDtoFields{}, QStringLiteral("Ana"), QStringLiteral("ana"), QStringLiteral("s3gr3do!"),
                           EnumFuncaoOperador::admin, 2.5);
    }
    static DadosEmpresaDto empresa() {
        DadosEmpresaDto e;
        e.razaoSocial = QStringLiteral("Bar do Zé Ltda");
        e.nome = QStringLiteral("Bar do Zé");
        e.cpfCnpj = kCnpjEmpresa;
        e.email = QStringLiteral("ze@bar.com.br");
        e.endereco.logradouro = QStringLiteral("Rua das Flores");
        e.endereco.numero = QStringLiteral("12");
        // The explicit length keeps the zero byte and the 0xff after it; without it the logo would
        // end after 4 of its 6 bytes.
        e.logoEmpresa = QByteArray("\x89PNG\x00\xff", 6);
        return e;
    }
};

// The wire form of a stored record: every field the cloud carries.
template <class C, class T>
std::string comoNaNuvem(const T &registro) {
    return C(registro, QString()).toJson().dump();
}

}  // namespace

// Repositories made here take no terminal as argument and work on the one switched on last. The
// order of the ligar() calls therefore decides whose database a line reads or writes.
TEST_F(DoisTerminais, ACustomerAnOperatorAndTheCompanySavedOnAArriveOnBAlike) {
    a.ligar();
    ClienteService clientes(std::make_shared<ClienteRepositoryLocal>(), std::make_shared<ClienteSincService>());
    OperadorService operadores(std::make_shared<OperadorRepositoryLocal>(), std::make_shared<OperadorSincService>());
    auto empresas = std::make_shared<DadosEmpresaRepositoryLocal>();
    DadosEmpresaService empresaService(empresas, std::make_shared<DadosEmpresaSincService>(empresas));
    const ClienteDto c = clientes.saveOrUpdate(cliente());
    const OperadorDto o = operadores.saveOrUpdate(operador());
    const DadosEmpresaDto e = empresaService.saveOrUpdate(empresa());
    ASSERT_TRUE(c.fields.id && o.fields.id && e.fields.id);
    // Taken now, while A's database is the one in use; after b.ligar() the same repositories would
    // read B's rows and the comparison would be of B with itself.
    const std::string naA[] = {comoNaNuvem<ClienteContract>(*clientes.getById(c.fields.id)),
                               comoNaNuvem<OperadorContract>(*operadores.getById(o.fields.id)),
                               comoNaNuvem<DadosEmpresaContract>(*empresaService.getById(e.fields.id))};
    // The customer must be in the cloud before any pass has run, which shows that saving through
    // the service sends it.
    EXPECT_TRUE(nuvem.registro("clientes", c.fields.id->toStdString()));
    a.passar();  // nothing queued for registers: they went up when saved

    b.ligar();
    b.passar();
    EXPECT_EQ(b.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    const auto cb = ClienteRepositoryLocal().getById(c.fields.id);
    const auto ob = OperadorRepositoryLocal().getById(o.fields.id);
    const auto eb = DadosEmpresaRepositoryLocal().getById(e.fields.id);
    ASSERT_TRUE(cb && ob && eb);
    EXPECT_EQ(comoNaNuvem<ClienteContract>(*cb), naA[0]);
    EXPECT_EQ(comoNaNuvem<OperadorContract>(*ob), naA[1]);
    EXPECT_EQ(comoNaNuvem<DadosEmpresaContract>(*eb), naA[2]);
    EXPECT_EQ(ob->senha, QStringLiteral("s3gr3do!"));  // decrypted again on B
    EXPECT_EQ(eb->logoEmpresa, empresa().logoEmpresa);

    // A change on B comes back to A.
    ClienteService clientesB(std::make_shared<ClienteRepositoryLocal>(), std::make_shared<ClienteSincService>());
    // A copy of the row B stored, id included, so the save changes the shared customer instead of
    // creating a second one.
    ClienteDto mudado = *cb;
    mudado.fone = QStringLiteral("(41) 3333-2222");
    clientesB.saveOrUpdate(mudado);
    // Returns to A's database; without this the last line would read the phone that B itself has
    // just saved.
    a.ligar();
    a.passar();
    EXPECT_EQ(ClienteRepositoryLocal().getById(c.fields.id)->fone, QStringLiteral("(41) 3333-2222"));
}

// A record no pass could read as the cloud holds it is set aside (its raw
// record and the reader's reason in the day's log); the pull goes on.
TEST_F(DoisTerminais, BadJsonFromTheCloudIsSetAsideWithTheConversionErrorAndStoresNothing) {
    a.ligar();
    // Starts from a valid record, so that the name is the only thing wrong with it and the logged
    // reason can come from nothing else.
    Json ruim = ClienteContract(cliente(), kA).toJson();
    ruim["id"] = "cl-ruim";
    ruim["nome"] = 12;  // a name as a number
    nuvem.gravar("clientes", ruim);
    // The record was put in the cloud directly, past the services, so the change has to be
    // announced by hand for the pass to go and fetch it.
    nuvem.registrarMudanca("cliente", "cl-ruim", 0, kB.toStdString());
    b.ligar();
    b.passar();
    EXPECT_EQ(b.app->baseCentralizada.status.value(), EnumStatusCloud::sincronizado);
    EXPECT_FALSE(b.app->baseCentralizada.mensagemErro.value().has_value());
    // One change was recorded and its id is 1, so the position has moved past the bad record;
    // otherwise every later pass would stop at it again.
    EXPECT_EQ(b.app->baseCentralizada.ultimoIdSincronizado.value(), 1);
    EXPECT_FALSE(ClienteRepositoryLocal().dataExists(QStringLiteral("cl-ruim")));
    EXPECT_GE(logs_do_dia::entradasCom(QStringLiteral("deixado de fora da sincroniza")), 1);
    // The raw record must appear exactly once, so it can be found in the log without being
    // repeated there.
    EXPECT_EQ(logs_do_dia::entradasCom(QStringLiteral("\"id\":\"cl-ruim\"")), 1);
}

// Operators on a real SQLite file: validation triggers, password form,
// login matching and the cloud-first writes against a local fake cloud.
#include "app/modules/administrativo/operadores/services/operador_service.h"
#include "app/modules/administrativo/operadores/stores/operador_store.h"
#include "app/shared/utils/encrypt.h"
#include "tests/administrativo/administrativo_fixture.h"

namespace {

class Operadores : public AdministrativoFixture {
public:
    // Builds an operator without an id, that is, one not stored yet. The default password is there
    // because a blank one is refused by validation.
    OperadorDto novo(const QString &nome, const QString &login, EnumFuncaoOperador funcao, const QString &senha = "1234") {
        return OperadorDto(std::nullopt, nome, login, senha, funcao);
    }
    // Works on its own copy and returns it as save left it. Tests that later update or delete the
    // operator keep this result, since they need its fields.id.
    OperadorDto salvar(OperadorDto o) {
        repo_.save(o);
        return o;
    }
    OperadorRepositoryLocal repo_;
};

const QString kLoginRepetido = QStringLiteral("Já existe um usuário com esse login.");
const QString kPrimeiro = QStringLiteral("O primeiro usuário deve ser administrador.");
const QString kUmAdmin = QStringLiteral("Pelo menos um dos usuários cadastrados deve ser administrador.");

// One table walks the three triggers through an operator register's life.
TEST_F(Operadores, TriggersGuardLoginsAndTheAdministrator) {
    OperadorDto admin = novo("Ana", "ana", EnumFuncaoOperador::admin);
    OperadorDto caixa = novo("Bruno", "bruno", EnumFuncaoOperador::caixa);
    OperadorDto velho = novo("Velho", "velho", EnumFuncaoOperador::admin);
    // The steps run in order and each builds on the rows left by those before it, so moving one
    // changes what the others prove.
    struct Passo {
        const char *nome;
        std::function<void()> faz;
        QString erro;  // empty: succeeds
    };
    // The lambdas capture by reference and run in the loop below, so the last step sees the caixa
    // that an earlier step saved. Logins are compared without outer spaces but with case: "  ana "
    // clashes with "ana", "ANA" does not.
    const std::vector<Passo> passos{
        {"o primeiro precisa ser admin", [&] { salvar(novo("C", "c", EnumFuncaoOperador::caixa)); }, kPrimeiro},
        {"admin apagado nao conta",
         [&] {
             salvar(velho);
             repo_.deleteRecord(velho);
             salvar(novo("C", "c", EnumFuncaoOperador::atendente));
         },
         kPrimeiro},
        {"o login de um apagado fica livre", [&] { salvar(novo("V2", "velho", EnumFuncaoOperador::admin)); }, {}},
        {"primeiro admin", [&] { admin = salvar(admin); }, {}},
        {"caixa depois do admin", [&] { caixa = salvar(caixa); }, {}},
        {"login repetido com espacos", [&] { salvar(novo("Outra", "  ana ", EnumFuncaoOperador::caixa)); }, kLoginRepetido},
        {"maiusculas sao outro login", [&] { salvar(novo("Outra", "ANA", EnumFuncaoOperador::caixa)); }, {}},
        {"update para o login de outro",
         [&] {
             // A copy is changed so that caixa keeps its login "bruno" for the next step, where an
             // update with an unchanged login must not clash with its own row.
             OperadorDto c = caixa;
             c.login = QStringLiteral("ana ");
             repo_.update(c);
         },
         kLoginRepetido},
        {"update mantendo o proprio login", [&] { repo_.update(caixa); }, {}},
    };
    // The step's name goes into the failure text, as many steps share the same expected message.
    for (const auto &p : passos) EXPECT_EQ(erro(p.faz), p.erro) << p.nome;
}

TEST_F(Operadores, LastAdministratorCannotBeDemotedOrLeaveOnlyOthersBehind) {
    // Clears the table so that Ana is certain to be the sole administrator, which the refusals
    // below depend on.
    db_->execute(QStringLiteral("DELETE FROM operador"));
    OperadorDto admin = salvar(novo("Ana", "ana", EnumFuncaoOperador::admin));
    OperadorDto caixa = salvar(novo("Bruno", "bruno", EnumFuncaoOperador::caixa));
    // The demotion is tried on a copy; admin still matches the stored row when it is deleted
    // later.
    OperadorDto rebaixado = admin;
    rebaixado.funcao = EnumFuncaoOperador::caixa;
    EXPECT_EQ(erro([&] { repo_.update(rebaixado); }), kUmAdmin);
    EXPECT_EQ(erro([&] { repo_.deleteRecord(admin); }), kUmAdmin);
    // Without other active operators the last one may go.
    repo_.deleteRecord(caixa);
    // The same call on the same record was refused a moment ago; the difference is that Bruno is
    // no longer active.
    EXPECT_EQ(erro([&] { repo_.deleteRecord(admin); }), QString());
    // Deleting marks the row with a date and time instead of removing it, so active operators are
    // counted by a NULL in that column.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM operador WHERE data_hora_deletado IS NULL").toInt(), 0);
}

TEST_F(Operadores, ValidationBeforeTheRow) {
    struct Caso {
        QString nome, login, senha;
        double comissao;
        QString erro;
    };
    // Each refused row has a single bad value, so its message can come from one rule alone. Spaces
    // count as missing text. The upper limit is inclusive: 100.01 is refused and 100 is accepted.
    const std::vector<Caso> casos{
        {" ", "a", "1", 0, "Informe o nome do usuário"},
        {"A", "  ", "1", 0, "Informe o login do usuário"},
        {"A", "a", " ", 0, "Informe a senha do usuário"},
        {"A", "a", "1", -0.5, "A comissão não pode ser menor que zero porcento"},
        {"A", "a", "1", 100.01, "A comissão não pode ser maior que cem porcento"},
        {"A", "a", "1", 100, ""},
    };
    for (const auto &c : casos) {
        // The role is administrator so that the last row, which does get stored, isn't stopped by
        // the rule for the first operator.
        OperadorDto o(std::nullopt, c.nome, c.login, c.senha, EnumFuncaoOperador::admin, c.comissao);
        EXPECT_EQ(erro([&] { repo_.save(o); }), c.erro) << c.comissao;
    }
}

TEST_F(Operadores, PasswordStoredEncryptedAndMatchedByStoredForm) {
    OperadorDto ana = salvar(novo("Ana", "ana", EnumFuncaoOperador::admin, "segredo"));
    salvar(novo("Bia", "bia", EnumFuncaoOperador::caixa, "segredo"));
    // Read straight from the column, because the repository gives the password back in clear.
    const QString gravada = scalar("SELECT senha FROM operador WHERE login = 'ana'").toString();
    EXPECT_NE(gravada, QStringLiteral("segredo"));
    // The same password gives the same stored text each time, which is why Bia's column equals
    // Ana's. Matching by the stored form relies on this: an encryption that varied from call to
    // call would break the login.
    EXPECT_EQ(gravada, Encrypt::encrypt(QStringLiteral("segredo")));
    EXPECT_EQ(scalar("SELECT senha FROM operador WHERE login = 'bia'").toString(), gravada);
    EXPECT_EQ(repo_.getById(ana.fields.id)->senha, QStringLiteral("segredo"));

    OperadorService service;
    EXPECT_TRUE(service.getByLoginAndSenha("ana", "segredo"));
    // The login must match exactly here, although a trailing space is ignored when a save looks
    // for duplicates.
    EXPECT_FALSE(service.getByLoginAndSenha("ana ", "segredo"));
    EXPECT_FALSE(service.getByLoginAndSenha("ana", ""));
    EXPECT_TRUE(service.permitirAcesso("ana", "segredo"));
    // There are three outcomes to handle: true for an administrator, false for a correct password
    // without that role, and an exception when login and password don't match.
    EXPECT_FALSE(service.permitirAcesso("bia", "segredo"));
    EXPECT_EQ(erro([&] { service.permitirAcesso("ana", "errada"); }), QStringLiteral("Login ou senha inválidos."));
    // A second administrator is needed before Ana can be deleted, because Bia is still active.
    salvar(novo("Caio", "caio", EnumFuncaoOperador::admin, "x"));
    repo_.deleteRecord(ana);
    // A deleted operator gets the same message as a wrong password, so the text doesn't tell the
    // two apart.
    EXPECT_EQ(erro([&] { service.permitirAcesso("ana", "segredo"); }), QStringLiteral("Login ou senha inválidos."));
}

TEST_F(Operadores, ListOrderedByNameAndUnknownRoleUnreadable) {
    salvar(novo("bia", "b1", EnumFuncaoOperador::admin));
    salvar(novo("Bia", "b2", EnumFuncaoOperador::admin));
    salvar(novo("Ana", "a", EnumFuncaoOperador::caixa));
    QStringList nomes;
    // The requested order is not the one applied: by login descending the names would be Bia, bia,
    // Ana. The expected order is by name with capitals ahead of small letters, hence "Bia" before
    // "bia".
    for (const auto &o : repo_.getAll(QueryOptions<OperadorDto>().withOrderBy("login DESC"))) nomes << o.nome;
    EXPECT_EQ(nomes, (QStringList{"Ana", "Bia", "bia"}));
    // Written by SQL to get a role that has no matching value into the row. One such row makes the
    // whole list fail instead of being skipped.
    db_->execute(QStringLiteral("UPDATE operador SET funcao = 7 WHERE login = 'a'"));
    EXPECT_THROW(repo_.getAll(), AppException);
}

TEST_F(Operadores, PasswordResetQueuesOnlyWithCloudOn) {
    OperadorDto ana = salvar(novo("Ana", "ana", EnumFuncaoOperador::admin));
    ana.senha = QStringLiteral("nova");
    repo_.redefinirSenha(ana);
    // With the cloud off the reset changes the password locally and queues nothing. Turning the
    // cloud on later doesn't add it either, as the single row expected below shows.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sincronizacao").toInt(), 0);
    cloud_ = true;
    ana.senha = QStringLiteral("outra");
    repo_.redefinirSenha(ana);
    const auto rows = db_->query(QStringLiteral("SELECT nome_entidade, id_entidade, operacao FROM sincronizacao"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value("nome_entidade").toString(), QStringLiteral("operador"));
    EXPECT_EQ(rows[0].value("id_entidade").toString(), *ana.fields.id);
    EXPECT_EQ(rows[0].value("operacao").toString(), QStringLiteral("update"));
    // Queueing doesn't delay the local change: the new password is readable at once.
    EXPECT_EQ(repo_.getById(ana.fields.id)->senha, QStringLiteral("outra"));
}

TEST_F(Operadores, StoreTextNeverShowsThePassword) {
    auto store = OperadorStoreFactory::fromDto(novo("Ana", "ana", EnumFuncaoOperador::caixa, "segredo123"));
    const QString texto = store->toString();
    EXPECT_FALSE(texto.contains(QStringLiteral("segredo123")));
    // The text masks the password, while the store's own value, checked last, keeps it for the
    // form.
    EXPECT_TRUE(texto.contains(QStringLiteral("senha: ***")));
    EXPECT_TRUE(texto.contains(QStringLiteral("EnumFuncaoOperador.caixa")));
    EXPECT_EQ(store->senha.value(), QStringLiteral("segredo123"));
}

// Cloud first: the cloud's answer is what is stored; a refusal leaves the
// local row as it was, and no transaction is open during the call.
TEST_F(Operadores, CloudFirstWritesAgainstAFakeCloud) {
    FakeHttpServer cloud;
    int status = 200;
    bool transacaoAberta = false;
    auto db = db_;
    cloud.Post("/operadores", [&](const httplib::Request &req, httplib::Response &res) {
        transacaoAberta = db->inTransaction();
        auto body = nlohmann::json::parse(req.body);
        // The answer differs from what was sent, so finding "Ana (nuvem)" in the local row proves
        // that the answer was stored and not the request.
        body["nome"] = body["nome"].get<std::string>() + " (nuvem)";
        res.status = status;
        res.set_content(body.dump(), "application/json");
    });
    cloud.Put("/operadores", [&](const httplib::Request &req, httplib::Response &res) {
        // Adds to the flag instead of replacing it, so what the earlier POST saw is not lost.
        transacaoAberta = transacaoAberta || db->inTransaction();
        res.status = status;
        res.set_content(status == 200 ? req.body : std::string("{\"erro\":\"recusado\"}"), "application/json");
    });
    cloud.start();
    // Sends the name alone and puts the answered name over the record that was sent; id, login,
    // password and role therefore come from the local side.
    struct Sinc : IOperadorSincService {
        NuvemHttp<OperadorDto> http;
        explicit Sinc(std::string url)
            : http(std::move(url), [](const OperadorDto &o) { return nlohmann::json{{"nome", o.nome.toStdString()}}; },
                   [](OperadorDto o, const nlohmann::json &a) {
                       o.nome = QString::fromStdString(a.at("nome").get<std::string>());
                       return o;
                   }) {}
        OperadorDto post(const OperadorDto &r) override { return http.post(r); }
        OperadorDto put(const OperadorDto &r) override { return http.put(r); }
    };
    OperadorService service(std::make_shared<OperadorRepositoryLocal>(),
                            std::make_shared<Sinc>((cloud.base() + "operadores").toStdString()));
    cloud_ = true;
    OperadorDto ana = service.saveOrUpdate(novo("Ana", "ana", EnumFuncaoOperador::admin));
    EXPECT_EQ(repo_.getById(ana.fields.id)->nome, QStringLiteral("Ana (nuvem)"));

    // Applies to both calls that follow, the update and the deletion.
    status = 400;
    OperadorDto mudada = ana;
    mudada.nome = QStringLiteral("Ana Maria");
    EXPECT_THROW(service.saveOrUpdate(mudada), AppException);
    EXPECT_EQ(repo_.getById(ana.fields.id)->nome, QStringLiteral("Ana (nuvem)"));
    EXPECT_THROW(service.deleteRecord(ana), AppException);
    // The deletion has to be accepted by the cloud before the row is marked, so after the refusal
    // the operator is still active.
    EXPECT_FALSE(repo_.getById(ana.fields.id)->fields.isDeleted());
    EXPECT_FALSE(transacaoAberta);
    // One request each for the creation, the refused update and the refused deletion; an automatic
    // retry would raise the count.
    EXPECT_EQ(cloud.requests().size(), 3u);
}

}  // namespace

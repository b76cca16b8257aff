/*
 * Checks which operator may do what, by running an AppController over the fixture's services and
 * comparing its refusals, discount cap and role answers with a table. The three free guards take
 * no controller and look it up in the injector, so a test must start a ModularApp over a
 * StateModule before calling them. The stored permission record and the logged operator are the
 * inputs. Later tests cover the reload made by a guard, a failing read and the login questions.
 */
#include "app/shared/controller/verifica_permissoes.h"
#include "platform/modular/modular.h"
#include "tests/controller/fakes.h"

#include <gtest/gtest.h>

namespace {

// A root holding one given state, so the guards find it in the injector.
class StateModule : public modular::Module {
public:
    explicit StateModule(std::shared_ptr<AppController> app) : app_(std::move(app)) {}
    // Binds the ready object, not a factory, so the guards judge the same controller that the test
    // changes through setOperador.
    void binds(modular::Binds &b) override { b.instance<AppController>(app_); }

private:
    std::shared_ptr<AppController> app_;
};

enum class Refusal { none, cancelar, complemento, transferir, reimprimir };

// Which of the four checks refuse, in that order.
std::vector<Refusal> refusals(AppController &app) {
    std::vector<Refusal> out;
    // Each check has its own try block, so one refusal does not hide the next. Another exception
    // type is not caught here and fails the test.
    try {
        verificaOperadorPodeCancelar();
    } catch (const OperadorNaoPodeCancelarException &e) {
        EXPECT_EQ(e.message(), "Usuário sem permissão para efetuar o cancelamento.");
        out.push_back(Refusal::cancelar);
    }
    try {
        verificaOperadorPodeCadastrarItemComplemento();
    } catch (const OperadorNaoPodeCadastrarItemComplementoException &e) {
        EXPECT_EQ(e.message(), "Usuário sem permissão para adicionar um novo complemento.");
        out.push_back(Refusal::complemento);
    }
    try {
        verificaOperadorPodeTransferirItensNoAtendimento();
    } catch (const OperadorNaoPodeTransferirItensNoAtendimentoException &e) {
        EXPECT_EQ(e.message(), "Usuário sem permissão para realizar a transferência de produtos entre mesas.");
        out.push_back(Refusal::transferir);
    }
    try {
        // This check is a member, so it uses the argument. The list describes one state only if
        // app is also the controller bound in the running root.
        app.verificaReimpressaoTicket();
    } catch (const OperadorNaoPodeReimprimirTicket &e) {
        EXPECT_EQ(e.message(), "Usuário sem permissão para reimprimir o ticket de atendimento.");
        out.push_back(Refusal::reimprimir);
    }
    return out;
}

PermissoesDto tudoRestrito() {
    PermissoesDto p;
    p.validarCancelamentos = p.validarDesconto = p.validarReimpressaoTicket = p.validarCadastroItemComplemento =
        p.validarTransferenciaItensAtendimento = true;
    // The cap of 10 expected in the fully restricted rows comes from here.
    p.valorMaximoDesconto = 10;
    return p;
}

}  // namespace

TEST(PermissionGuards, WhoPassesWhichRestriction) {
    using R = Refusal;
    struct Case {
        const char *name;
        std::optional<EnumFuncaoOperador> funcao;  // none: nobody logged in
        // nullopt stands for no stored record, which restricts nothing: that row expects no
        // refusal and a cap of 100.
        std::optional<PermissoesDto> restricoes;
        // Vector equality depends on order, so this must follow the call order in refusals().
        std::vector<Refusal> expected;
        double cap;
    };
    auto only = [](std::function<void(PermissoesDto &)> set) {
        PermissoesDto p;
        // Cleared before set runs, so a row refuses reprinting only when its own lambda switches
        // it on.
        p.validarReimpressaoTicket = false;
        set(p);
        return p;
    };
    const Case cases[] = {
        {"ninguém logado", std::nullopt, tudoRestrito(), {}, 100},
        {"administrador", EnumFuncaoOperador::admin, tudoRestrito(), {}, 100},
        {"caixa sem restrições gravadas", EnumFuncaoOperador::caixa, std::nullopt, {}, 100},
        {"caixa com tudo restrito", EnumFuncaoOperador::caixa, tudoRestrito(),
         {R::cancelar, R::complemento, R::transferir, R::reimprimir}, 10},
        {"caixa, só cancelamento", EnumFuncaoOperador::caixa, only([](auto &p) { p.validarCancelamentos = true; }),
         {R::cancelar}, 100},
        {"caixa, só complemento", EnumFuncaoOperador::caixa,
         only([](auto &p) { p.validarCadastroItemComplemento = true; }), {R::complemento}, 100},
        {"caixa, só transferência", EnumFuncaoOperador::caixa,
         only([](auto &p) { p.validarTransferenciaItensAtendimento = true; }), {R::transferir}, 100},
        {"caixa, só reimpressão", EnumFuncaoOperador::caixa, only([](auto &p) { p.validarReimpressaoTicket = true; }),
         {R::reimprimir}, 100},
        {"caixa, desconto limitado a 10", EnumFuncaoOperador::caixa, only([](auto &p) {
             // The limit counts only with this switch on: both together give 10, while the next
             // row sets the value alone and expects 100.
             p.validarDesconto = true;
             p.valorMaximoDesconto = 10;
         }),
         {}, 10},
        {"caixa, limite sem validar desconto", EnumFuncaoOperador::caixa, only([](auto &p) { p.valorMaximoDesconto = 10; }),
         {}, 100},
        {"atendente com tudo restrito", EnumFuncaoOperador::atendente, tudoRestrito(),
         {R::cancelar, R::complemento, R::transferir, R::reimprimir}, 10},
    };
    for (const Case &c : cases) {
        // A new fixture and controller for each row, so no login or loaded restriction carries
        // over.
        AppFixture f;
        f.permissoes->record = c.restricoes;
        auto app = f.criar();
        modular::ModularApp root(std::make_shared<StateModule>(app));
        if (c.funcao) app->setOperador(operadorCom(*c.funcao));
        EXPECT_EQ(refusals(*app), c.expected) << c.name;
        EXPECT_EQ(app->descontoMaximoPorOperadorCaixa(), c.cap) << c.name;
        // With nobody logged in the answer is the same as for an administrator, which fits the
        // first row passing every check.
        EXPECT_EQ(app->operadorAdmin(), !c.funcao || *c.funcao == EnumFuncaoOperador::admin) << c.name;
        // An empty optional never equals a value, so the row without a login expects false.
        EXPECT_EQ(app->operadorAtendente(), c.funcao == EnumFuncaoOperador::atendente) << c.name;
    }
}

TEST(PermissionGuards, EachGuardReloadsTheRestrictions) {
    {
    // The inner block destroys this root before the second one starts, so two roots never compete
    // for the injector.
    AppFixture f;
    auto app = f.criar();
    modular::ModularApp root(std::make_shared<StateModule>(app));
    app->setOperador(operadorCom(EnumFuncaoOperador::caixa));
    // Loads the unrestricted state first, so the refusal below can only come from a new read.
    app->loadPermissoes();
    EXPECT_NO_THROW(verificaOperadorPodeCancelar());

    // Switched on elsewhere after the screen opened: the next guard sees it.
    f.permissoes->record = tudoRestrito();
    // Counted just before the guard, to show that one call costs exactly one read.
    const int before = f.permissoes->leituras;
    EXPECT_THROW(verificaOperadorPodeCancelar(), OperadorNaoPodeCancelarException);
    EXPECT_EQ(f.permissoes->leituras, before + 1);
    }

    // A failing reload reaches the caller as it is, not as a refusal.
    struct Falha : IPermissoesService {
        std::optional<PermissoesDto> getFirst() const override { throw std::runtime_error("database is locked"); }
        PermissoesDto saveOrUpdate(PermissoesDto r) override { return r; }
    };
    AppFixture g;
    // The service is swapped before the controller is built, because the controller receives the
    // set in its constructor.
    auto s = g.servicos();
    s.permissoes = std::make_shared<Falha>();
    auto failing = std::make_shared<AppController>(s, g.plataforma());
    modular::ModularApp other(std::make_shared<StateModule>(failing));
    failing->setOperador(operadorCom(EnumFuncaoOperador::caixa));
    EXPECT_THROW(verificaOperadorPodeTransferirItensNoAtendimento(), std::runtime_error);
}

TEST(LoggedOperator, SessionQuestionsAndClearing) {
    AppFixture f;
    auto app = f.criar();
    EXPECT_TRUE(app->verificaOperadorLogado());  // no operator registered at all
    // One registered operator turns the answer to false until somebody logs in.
    f.operadores->all.push_back(operadorCom(EnumFuncaoOperador::admin));
    EXPECT_FALSE(app->verificaOperadorLogado());
    app->setOperador(operadorCom(EnumFuncaoOperador::caixa));
    EXPECT_TRUE(app->verificaOperadorLogado());
    // Without an argument this logs out: the property then holds an empty optional.
    app->setOperador();
    EXPECT_FALSE(app->operador.value().has_value());
}

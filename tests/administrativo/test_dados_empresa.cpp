// The company record on a real SQLite file: person/company rules, the city
// read back from the city table and the cloud-first update.
#include "app/modules/administrativo/dados_empresa/exceptions/dados_empresa_incompleto_exception.h"
#include "app/modules/administrativo/dados_empresa/services/dados_empresa_service.h"
#include "app/modules/administrativo/dados_empresa/stores/dados_empresa_store.h"
#include "tests/administrativo/administrativo_fixture.h"

namespace {

class DadosEmpresa : public AdministrativoFixture {
public:
    // The base set-up runs first because the query needs its db_. The id is looked up by city
    // code, so the tests don't depend on which id the city table gives that row; later tests read
    // the same row back as São Paulo, SP.
    void SetUp() override {
        AdministrativoFixture::SetUp();
        const auto row = db_->query(QStringLiteral("SELECT id_cidade FROM cidade WHERE codigo_cidade = 3550308"));
        // A fatal failure in SetUp makes gtest skip the test body, and it also keeps first() from
        // being called on an empty list.
        ASSERT_FALSE(row.isEmpty());
        saoPaulo_ = row.first().value("id_cidade").toString();
    }
    // Builds an unsaved record. Its city carries the id and nothing else, so a description or
    // state seen later was filled in from the city table and not echoed from the input.
    DadosEmpresaDto empresa(const QString &cpfCnpj) {
        DadosEmpresaDto d;
        d.nome = QStringLiteral("Bar do Zé");
        d.cpfCnpj = cpfCnpj;
        d.endereco.logradouro = QStringLiteral("Rua A");
        d.endereco.cidade = std::make_shared<CidadeDto>();
        d.endereco.cidade->fields.id = saoPaulo_;
        return d;
    }
    QString saoPaulo_;
    DadosEmpresaService service_;
};

const QString kRazao = QStringLiteral("Cadastro de pessoa física não pode conter \"Razão Social\".");
const QString kIe = QStringLiteral("Cadastro de pessoa física não pode conter \"Inscrição Estadual\".");

TEST_F(DadosEmpresa, PersonOrCompanyByDigitCount) {
    struct Caso {
        std::optional<QString> cpfCnpj;
        bool juridica;
    };
    // Punctuation doesn't count: "12.345.678/0001-95" has 14 digits and is a company,
    // "123.456.789-09" has 11 and is a person. With 13 digits, an empty text or no value the
    // record still counts as a person.
    const std::vector<Caso> casos{{"12.345.678/0001-95", true}, {"12345678000195", true}, {"123.456.789-09", false},
                                  {"1234567800019", false},      {"", false},              {std::nullopt, false}};
    for (const auto &c : casos) {
        DadosEmpresaDto d;
        d.cpfCnpj = c.cpfCnpj;
        EXPECT_EQ(d.isPessoaJuridica(), c.juridica) << c.cpfCnpj.value_or("none").toStdString();
        // The two answers are opposites for each case, so there is no third state for a missing or
        // malformed number.
        EXPECT_EQ(d.isPessoaFisica(), !c.juridica);
    }
}

TEST_F(DadosEmpresa, PersonCannotCarryLegalNameOrStateRegistration) {
    struct Caso {
        const char *cpfCnpj;
        std::optional<QString> razao, ie;
        QString erro;
    };
    // Spaces are judged differently in the two fields: three spaces as legal name are refused,
    // three spaces as state registration are accepted. In the third row the empty legal name
    // passes, which lets the registration "123" reach its own rule. An empty erro means the save
    // succeeds, as for the company in the last row.
    const std::vector<Caso> casos{
        {"12345678909", "Zé ME", std::nullopt, kRazao},
        {"12345678909", "   ", std::nullopt, kRazao},
        {"12345678909", "", "123", kIe},
        {"12345678909", std::nullopt, "   ", {}},
        {"12345678000195", "Zé ME", "123", {}},
    };
    for (const auto &c : casos) {
        // The last two cases do store a record, so each case starts from an empty table and can't
        // meet a row left by an earlier one.
        db_->execute(QStringLiteral("DELETE FROM dados_empresa"));
        DadosEmpresaDto d = empresa(QString::fromLatin1(c.cpfCnpj));
        d.razaoSocial = c.razao;
        d.inscricaoEstadual = c.ie;
        EXPECT_EQ(erro([&] { service_.saveOrUpdate(d); }), c.erro) << c.cpfCnpj;
    }
}

TEST_F(DadosEmpresa, FirstRecordCarriesTheLiveCity) {
    DadosEmpresaDto d = empresa(QStringLiteral("12345678000195"));
    // The logo is present but has zero bytes. It must read back as no logo at all, so callers need
    // to test just one kind of "no image".
    d.logoEmpresa = QByteArray();
    d = service_.saveOrUpdate(d);
    auto lida = service_.getFirst();
    ASSERT_TRUE(lida && lida->endereco.cidade);
    EXPECT_EQ(lida->endereco.cidade->descricao, QStringLiteral("São Paulo"));
    EXPECT_EQ(lida->endereco.cidade->siglaEstado, QStringLiteral("SP"));
    EXPECT_FALSE(lida->logoEmpresa);

    // A city that is no longer there, then none at all.
    db_->execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // The empty blob is written by SQL, past the service's own save, so the missing logo expected
    // below has to come from the reading side.
    db_->execute(QStringLiteral("UPDATE dados_empresa SET id_cidade = 'sumiu', logo_empresa = X''"));
    db_->execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    lida = service_.getFirst();
    // An id that finds no row gives a null city pointer, while a NULL id, further down, gives a
    // city object with empty fields. Code that reads the record has to check the pointer before it
    // uses the city.
    EXPECT_FALSE(lida->endereco.cidade);
    EXPECT_FALSE(lida->logoEmpresa);
    db_->execute(QStringLiteral("UPDATE dados_empresa SET id_cidade = NULL"));
    lida = service_.getFirst();
    ASSERT_TRUE(lida->endereco.cidade);
    EXPECT_FALSE(lida->endereco.cidade->fields.id);
    EXPECT_FALSE(lida->endereco.cidade->descricao);
}

TEST_F(DadosEmpresa, DuplicatePhoneGivesTheKeyMessage) {
    DadosEmpresaDto a = empresa(QStringLiteral("12345678000195"));
    a.fone = QStringLiteral("(11) 999999999");
    service_.saveOrUpdate(a);
    // The second record has another number and, below, another name, so the message can't stem
    // from either of those. It has no id, so it is saved as a new record next to the first.
    DadosEmpresaDto b = empresa(QStringLiteral("12345678000196"));
    b.nome = QStringLiteral("Outro");
    b.fone = a.fone;
    // Just the start of the message is compared, which leaves whatever follows the key name free.
    EXPECT_TRUE(erro([&] { service_.saveOrUpdate(b); }).startsWith(QStringLiteral("Já existe um dado cadastrado, chave (fone)")));
}

TEST_F(DadosEmpresa, StoreDropsLegalNameAndRegistrationForAPerson) {
    DadosEmpresaStore store;
    // Held from before fromDto to show that the store fills its existing address object instead of
    // replacing it; anything already bound to that object stays connected.
    auto endereco = store.endereco;
    DadosEmpresaDto d = empresa(QStringLiteral("123.456.789-09"));
    d.razaoSocial = QStringLiteral("Zé ME");
    d.inscricaoEstadual = QStringLiteral("123");
    store.fromDto(d);
    EXPECT_EQ(store.endereco, endereco);
    EXPECT_TRUE(store.isPessoaFisica.value());
    auto dto = store.toDto();
    EXPECT_FALSE(dto.razaoSocial);
    EXPECT_FALSE(dto.inscricaoEstadual);
    // The two texts were left out by toDto but not erased from the store. Once the number has 14
    // digits they come back, so a user who corrects the number doesn't lose what was typed.
    store.cpfCnpj = QStringLiteral("12.345.678/0001-95");
    EXPECT_TRUE(store.isPessoaJuridica.value());
    dto = store.toDto();
    EXPECT_EQ(dto.razaoSocial, QStringLiteral("Zé ME"));
    EXPECT_EQ(dto.inscricaoEstadual, QStringLiteral("123"));
    EXPECT_EQ(dto.endereco.logradouro, QStringLiteral("Rua A"));
}

TEST_F(DadosEmpresa, IncompleteProfileMessages) {
    // Both texts are compared whole, so a change of wording or accents in the exception has to be
    // repeated here.
    EXPECT_EQ(DadosEmpresaIncompletoException::semDados().message(),
              QStringLiteral("Os dados da empresa, nas configurações, estão incompletos."));
    EXPECT_EQ(DadosEmpresaIncompletoException::semCpfCnpj().message(),
              QStringLiteral("CPF/CNPJ não preenchido nos dados da empresa."));
}

// Cloud first: the answered city id is looked up inside the local
// transaction; an unknown city or a 4xx leaves the row as it was.
TEST_F(DadosEmpresa, CloudUpdateResolvesTheAnsweredCity) {
    FakeHttpServer cloud;
    // The handler reads status and cidadeRespondida by reference, so assigning to them between two
    // saves changes the next answer without restarting the server.
    int status = 200;
    std::string cidadeRespondida = saoPaulo_.toStdString();
    bool transacaoAberta = false;
    auto db = db_;
    auto answer = [&](const httplib::Request &req, httplib::Response &res) {
        // Once true, the flag stays true, so the single check at the end covers each request and
        // not just the last.
        transacaoAberta = transacaoAberta || db->inTransaction();
        auto body = nlohmann::json::parse(req.body);
        // The request carries the name alone; the handler sends it back with the city id added,
        // for example "Bar do Zé" plus the chosen id.
        body["id_cidade"] = cidadeRespondida;
        res.status = status;
        res.set_content(body.dump(), "application/json");
    };
    cloud.Post("/dadosempresas", answer);
    cloud.Put("/dadosempresas", answer);
    cloud.start();
    // Joins the service to the fake cloud. The first lambda builds the request body, the second
    // lays the answer's name and city id over the record that was sent, so fields the cloud
    // doesn't answer, such as the street, are kept.
    struct Sinc : IDadosEmpresaSincService {
        NuvemHttp<DadosEmpresaDto> http;
        explicit Sinc(std::string url)
            : http(std::move(url),
                   [](const DadosEmpresaDto &d) { return nlohmann::json{{"nome", d.nome.value_or("").toStdString()}}; },
                   [](DadosEmpresaDto d, const nlohmann::json &a) {
                       d.nome = QString::fromStdString(a.at("nome").get<std::string>());
                       // A new city object is needed because a copied shared_ptr still points at
                       // the caller's city; writing the id through it would change the caller's
                       // record too.
                       d.endereco.cidade = std::make_shared<CidadeDto>();
                       d.endereco.cidade->fields.id = QString::fromStdString(a.at("id_cidade").get<std::string>());
                       return d;
                   }) {}
        DadosEmpresaDto post(const DadosEmpresaDto &r) override { return http.post(r); }
        DadosEmpresaDto put(const DadosEmpresaDto &r) override { return http.put(r); }
    };
    DadosEmpresaService service(std::make_shared<DadosEmpresaRepositoryLocal>(),
                                std::make_shared<Sinc>((cloud.base() + "dadosempresas").toStdString()));
    cloud_ = true;
    DadosEmpresaDto salvo = service.saveOrUpdate(empresa(QStringLiteral("12345678000195")));
    ASSERT_TRUE(service.getFirst());

    // Copied from the saved record and not from empresa(), so it carries the stored identity and
    // the save is an update.
    DadosEmpresaDto mudado = salvo;
    mudado.nome = QStringLiteral("Bar do Zé II");
    salvo = service.saveOrUpdate(mudado);
    EXPECT_EQ(salvo.endereco.cidade->descricao, QStringLiteral("São Paulo"));
    EXPECT_EQ(service.getFirst()->nome, QStringLiteral("Bar do Zé II"));

    // The cloud still answers 200 here, so the failure comes from the local city lookup alone. The
    // name "Nome novo" is also sent in the 422 case, and both times the stored "Bar do Zé II" must
    // survive.
    cidadeRespondida = "cidade-de-outro-terminal";
    mudado.nome = QStringLiteral("Nome novo");
    EXPECT_EQ(erro([&] { service.saveOrUpdate(mudado); }), QStringLiteral("Cidade não encontrada"));
    EXPECT_EQ(service.getFirst()->nome, QStringLiteral("Bar do Zé II"));

    // The known city is put back so that the 422 is the one reason left for the save to fail.
    cidadeRespondida = saoPaulo_.toStdString();
    status = 422;
    EXPECT_THROW(service.saveOrUpdate(mudado), AppException);
    EXPECT_EQ(service.getFirst()->nome, QStringLiteral("Bar do Zé II"));
    EXPECT_FALSE(transacaoAberta);
}

}  // namespace

#include "app/modules/administrativo/catalogo_online/components/logo_empresa_widget.h"
#include "app/shared/components/popup_menu/default_popup_menu.h"

#include <QBuffer>
#include <QImage>

namespace {

// Encodes a plain 80 by 40 picture in one colour. Encoding the same colour again gives the same
// bytes, which lets the test compare a logo with a fresh call.
QByteArray pngQuadrado(const QColor &cor) {
    QImage img(80, 40, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    // The buffer writes straight into b and has to be open for writing before save, or b would
    // stay empty.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

TEST(LogoEmpresa, GalleryPicksTheFirstImageAndRemovalReportsNothing) {
    std::vector<std::optional<QByteArray>> avisos;
    std::optional<QList<QByteArray>> galeria = QList<QByteArray>{pngQuadrado(Qt::red), pngQuadrado(Qt::blue)};
    LogoEmpresaWidget::setAbrirGaleriaForTesting(
        [&](QWidget *, std::function<void(std::optional<QList<QByteArray>>)> r) { r(galeria); });
    int escolha = 0;
    // Returns the index of the menu entry to take: 0 picks "Galeria", 1 picks "Remover Imagem"
    // when it is offered.
    setPopupMenuChooserForTesting([&](QWidget *) { return escolha; });
    LogoEmpresaWidget w(std::nullopt, [&](const std::optional<QByteArray> &b) { avisos.push_back(b); });
    w.resize(300, 100);
    w.show();
    AdministrativoFixture::screenshot(&w, QStringLiteral("logo_empresa_vazio"));

    w.abrirMenu(w.mapToGlobal(QPoint(10, 10)));  // "Galeria"
    // Fatal, because avisos[0] below would read past the end of an empty vector.
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_EQ(avisos[0], pngQuadrado(Qt::red));
    EXPECT_EQ(w.logo(), pngQuadrado(Qt::red));
    AdministrativoFixture::screenshot(&w, QStringLiteral("logo_empresa"));

    galeria = QList<QByteArray>{};  // an empty answer changes nothing
    w.abrirMenu(w.mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(avisos.size(), 1u);

    escolha = 1;  // "Remover Imagem", offered only with a logo
    w.abrirMenu(w.mapToGlobal(QPoint(10, 10)));
    ASSERT_EQ(avisos.size(), 2u);
    // A removal does call back, with an empty optional; that is how the listener tells it from a
    // new image.
    EXPECT_FALSE(avisos[1]);
    EXPECT_FALSE(w.logo());
    w.abrirMenu(w.mapToGlobal(QPoint(10, 10)));  // no logo: only "Galeria", index 1 is nothing
    EXPECT_EQ(avisos.size(), 2u);

    // Both hooks are static and hold references to this test's locals, so they are cleared before
    // those locals go out of scope.
    setPopupMenuChooserForTesting({});
    LogoEmpresaWidget::setAbrirGaleriaForTesting({});
}

}  // namespace

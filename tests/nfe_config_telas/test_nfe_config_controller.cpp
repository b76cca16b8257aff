// The fiscal settings controller and screens over a real database file: what
// a save writes and in which order, the series question, the last-number
// suggestion, the homologation flag and the first-steps skip.
#include "app/app_controller.h"
#include "app/modules/administrativo/nfe_config/nfe_config_controller.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page_primeiros_passos.h"
#include "app/modules/administrativo/base_centralizada/services/dispositivo_cliente_service.h"
#include "app/modules/administrativo/nfe_config/services/nfe_config_service.h"
#include "app/modules/administrativo/nfe_config/widgets/campos_configuracao_nfe.h"
#include "app/modules/nota_fiscal/services/nota_fiscal_service.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/dialogs/confirm_dialog.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/form/senha_fields.h"
#include "app/shared/components/scaffolds/scaffold_form.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/api/quelto_api.h"
#include "app/shared/api/remote_context.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/nota_fiscal_nula.h"
#include "tests/fiscal/fiscal_fixture.h"
#include "tests/nfe_config_telas/telas.h"
#include "tests/primeiros_passos/ui_helpers.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/tela_durante_espera.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Log = std::shared_ptr<QStringList>;

// Issued-notes service reduced to the last number of a series. The two calls that these tests do
// not expect throw, so reaching one shows up as an error and not as a quiet default.
class NotasFake : public NotaFiscalServiceNulo {
public:
    ResultadoConsultaNotaFiscal consultar(const NotaFiscalDto &) const override { throw AppException("não usado"); }
    int getUltimoNumeroBySerieModelo(int serie, EnumModelo modelo) const override {
        // Only NFC-e numbers can be set; NF-e is always 0, and so is a series missing from the
        // map. With {2: 100, 3: 57}, series 3 gives 57 and series 9 gives 0.
        return modelo == EnumModelo::NFCe ? ultimos.value(serie, 0) : 0;
    }
    ArquivosNotaFiscal gerarArquivosDanfe(const QString &, const std::optional<QString> &,
                                          const std::optional<QString> &) override {
        throw AppException("não usado");
    }
    QMap<int, int> ultimos;
};

class DispositivosFake : public IDispositivoSerieNfceService {
public:
    explicit DispositivosFake(Log log) : log(std::move(log)) {}
    QList<int> getSeriesNfceUtilizadas() const override {
        QList<int> s;
        // A device without a series appears as -1, so the result has one entry per device.
        for (const auto &d : todos) s << d.numeroSerieNfce.value_or(-1);
        return s;
    }
    std::optional<DispositivoSerieNfceDto> getByIdDispositivo(const QString &id) const override {
        for (const auto &d : todos)
            if (d.idDispositivo == id) return d;
        return std::nullopt;
    }
    // An unset series never equals a number, so devices without one are left out.
    QList<DispositivoSerieNfceDto> getBySerieNfce(int serie) const override {
        QList<DispositivoSerieNfceDto> r;
        for (const auto &d : todos)
            if (d.numeroSerieNfce == serie) r << d;
        return r;
    }
    // In all the fakes "nuvem" marks a cloud write and "local" a write inside the database
    // transaction, which is how the tests tell the two phases apart.
    DispositivoSerieNfceDto saveOrUpdateCloud(DispositivoSerieNfceDto r) override {
        *log << "nuvem dispositivo";
        return r;
    }
    // The series goes into the entry so that a test can see which number was about to be stored,
    // with -1 for none.
    DispositivoSerieNfceDto saveOrUpdateInTransaction(DispositivoSerieNfceDto r, Transaction &) override {
        *log << QStringLiteral("local dispositivo %1").arg(r.numeroSerieNfce.value_or(-1));
        return r;
    }
    Log log;
    QList<DispositivoSerieNfceDto> todos;
};

// Card institutions of the POS section: getAll() gives what the test put in `todas`, and saves
// only leave a log entry.
class InstituicoesFake : public IInstituicaoFinanceiraPosService {
public:
    explicit InstituicoesFake(Log log) : log(std::move(log)) {}
    std::vector<InstituicaoFinanceiraPosDto> getAll() const override { return todas; }
    InstituicaoFinanceiraPosDto saveOrUpdateCloud(InstituicaoFinanceiraPosDto r) override {
        *log << "nuvem instituicao " + r.nome;
        return r;
    }
    // A removal arrives as an ordinary save with a deletion date, so the entry gets a suffix to
    // tell it apart. The cloud entry has no suffix and reads the same for both.
    InstituicaoFinanceiraPosDto saveOrUpdateInTransaction(InstituicaoFinanceiraPosDto r, Transaction &) override {
        *log << "local instituicao " + r.nome + (r.fields.dataHoraDeletado ? " removida" : "");
        return r;
    }
    Log log;
    std::vector<InstituicaoFinanceiraPosDto> todas;
};

// Starts with nobody authorized, so any entry in the log comes from what the test added.
class AutorizadasFake : public IAutorizacaoObterXmlService {
public:
    explicit AutorizadasFake(Log log) : log(std::move(log)) {}
    std::vector<AutorizacaoObterXmlDto> getAll() const override { return {}; }
    AutorizacaoObterXmlDto saveOrUpdateCloud(AutorizacaoObterXmlDto r) override {
        *log << "nuvem autorizada";
        return r;
    }
    AutorizacaoObterXmlDto saveOrUpdateInTransaction(AutorizacaoObterXmlDto r, Transaction &) override {
        *log << "local autorizada " + r.cpfCnpj.value_or("");
        return r;
    }
    Log log;
};

// Cloud side of the settings service. post and put leave the same entry, so the tests check when
// the settings are sent and not whether they count as new or changed.
class NuvemNfeFake : public ICadastroSincService<NfeConfigDto> {
public:
    explicit NuvemNfeFake(Log log) : log(std::move(log)) {}
    NfeConfigDto post(const NfeConfigDto &r) override {
        *log << "nuvem nfe";
        return r;
    }
    NfeConfigDto put(const NfeConfigDto &r) override {
        *log << "nuvem nfe";
        return r;
    }
    Log log;
};

// Runs the real controller, settings service and repository on the test database, with fakes for
// what surrounds them. What reaches the settings table is checked with SQL or through the service,
// and the rest through the shared log.
class NfeConfigTelas : public FiscalFixture {
protected:
    void SetUp() override {
        FiscalFixture::SetUp();
        // Must exist before the fakes are built: each copies the pointer, and a log created later
        // would not be the one they write to.
        log = std::make_shared<QStringList>();
        state = std::make_shared<FakeAppState>();
        repo = std::make_shared<NfeConfigRepositoryLocal>(state);
        // Built with a cloud side, so saving with cloud sync on can succeed; one test swaps in a
        // service without it.
        service = std::make_shared<NfeConfigService>(repo, std::make_shared<NuvemNfeFake>(log));
        notas = std::make_shared<NotasFake>();
        dispositivos = std::make_shared<DispositivosFake>(log);
        empresa = std::make_shared<FakeEmpresaService>();
        // The same CNPJ as in the certificate subject that preencher() sets, but punctuated.
        empresa->set(QStringLiteral("PR"), 4106902, QStringLiteral("12.345.678/0001-95"));
        instituicoes = std::make_shared<InstituicoesFake>(log);
        autorizadas = std::make_shared<AutorizadasFake>(log);
    }
    void TearDown() override {
        // Controllers hold a reference to this object. They are locals of the tests and are gone
        // by now, so it can be released, and that happens before the base tears down its own part.
        app.reset();
        FiscalFixture::TearDown();
    }
    // Each call gives a new controller over the same services and database, so loading a second
    // one shows what the first really stored. The AppController is created on first use and shared
    // by them all.
    std::shared_ptr<NfeConfigController> novoController() {
        if (!app) app = std::make_unique<AppController>();
        auto c = std::make_shared<NfeConfigController>(service, notas, dispositivos, *app, empresa, instituicoes,
                                                       autorizadas);
        // Navigation is replaced by counters, so a test can tell whether the page would have
        // closed or moved on to the company data.
        NfeConfigController::Navegacao n;
        n.fechar = [this] { ++fechamentos; };
        n.abrirDadosEmpresaPrimeirosPassos = [this] { ++dadosEmpresa; };
        c->setNavegacao(n);
        return c;
    }
    // The setting lives in two places, the application object and a global query used by the DTO
    // fields, and both must agree. The query copies `on`, so it stays valid after this returns.
    void sincronizacao(bool on) {
        if (!app) app = std::make_unique<AppController>();
        app->baseCentralizada.ativada = on;
        BaseDtoFields::setCloudSyncActiveQuery([on] { return on; });
    }
    // Fills in what a save with NFC-e on asks for, so a test can spoil one value and know that it
    // causes the error.
    static void preencher(NfeConfigController &c) {
        auto &s = *c.nfeConfigStore;
        // Written straight to the store, because setNfceHabilitada() turns an unset flag into
        // false whatever it is given.
        s.isNfcHabilitada = std::optional<bool>(true);
        auto cert = s.certificadoDigital.value();
        // These bytes are not a real certificate; a save stores them without opening the file.
        cert->setArquivo(QByteArray("PFX"));
        cert->setSenha(QStringLiteral("senha"));
        cert->setSujeito(QStringLiteral("EMPRESA:12345678000195"));
        s.setIdCsc(1);
        s.setCsc(QStringLiteral("CSC123"));
        // Series 2 for NFC-e and 1 for NF-e: being different, they show which of the two a log
        // entry such as "local dispositivo 2" refers to.
        s.setSerieNfce(2);
        s.setSerieNfe(1);
        s.setUltimoNumeroNfce(0);
        s.setUltimoNumeroNfe(0);
        s.setAmbiente(EnumAmbiente::producao);
    }
    // Rows in the settings table; 0 means that a save stored no settings.
    int linhas() { return scalar(QStringLiteral("SELECT COUNT(*) FROM config_nfe")).toInt(); }

    Log log;
    std::shared_ptr<FakeAppState> state;
    std::shared_ptr<NfeConfigRepositoryLocal> repo;
    std::shared_ptr<NfeConfigService> service;
    std::shared_ptr<NotasFake> notas;
    std::shared_ptr<DispositivosFake> dispositivos;
    std::shared_ptr<FakeEmpresaService> empresa;
    std::shared_ptr<InstituicoesFake> instituicoes;
    std::shared_ptr<AutorizadasFake> autorizadas;
    // Null until novoController() or sincronizacao() is called, so a test that reads the device id
    // calls one of them first.
    std::unique_ptr<AppController> app;
    int fechamentos = 0;
    int dadosEmpresa = 0;
};

// `gravada` sets the creation date, which makes the institution look like one read from storage;
// without it, it is newly typed in.
std::shared_ptr<InstituicaoFinanceiraPosStore> instituicao(const QString &nome, bool gravada) {
    InstituicaoFinanceiraPosDto d;
    d.nome = nome;
    d.cnpj = QStringLiteral("11222333000181");
    if (gravada) d.fields.dataHoraCriado = QDateTime::currentDateTime();
    return InstituicaoFinanceiraStoreFactory::fromDto(d);
}

}  // namespace

TEST_F(NfeConfigTelas, SaveWithNfceOffWritesNothingWithoutARecordAndOnlyTheFlagWithOne) {
    auto c = novoController();
    c->load();
    c->setNfceHabilitada(true);  // unset flag: becomes false, the value is ignored
    EXPECT_EQ(c->nfeConfigStore->isNfcHabilitada.value(), std::optional<bool>(false));
    // A pending institution gives the save something to write, so the empty log below shows that
    // it was skipped and not merely absent.
    c->adicionarInstituicaoFinanceira(instituicao(QStringLiteral("Banco A"), false));
    c->salvar();
    EXPECT_EQ(linhas(), 0);
    EXPECT_TRUE(log->isEmpty());
    // The page closes even though nothing was written: with NFC-e off and no record, saving counts
    // as done.
    EXPECT_EQ(fechamentos, 1);

    // NFC-e on: stored in full; then off: only the flag changes.
    auto d = novoController();
    d->load();
    preencher(*d);
    d->salvar();
    ASSERT_EQ(linhas(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nfc_habilitada FROM config_nfe")).toInt(), 1);
    // A new controller has only what load() reads, so the CSC checked next comes from the database
    // and not from the memory of `d`.
    auto e = novoController();
    e->load();
    EXPECT_EQ(e->nfeConfigStore->csc.value(), QStringLiteral("CSC123"));
    // The stored flag is true, so this call switches it off.
    e->setNfceHabilitada();
    // Clears the CSC on screen after switching off. The save must not carry this over, so the
    // stored CSC is still CSC123 afterwards.
    e->nfeConfigStore->setCsc(QString());
    e->salvar();
    EXPECT_EQ(scalar(QStringLiteral("SELECT nfc_habilitada FROM config_nfe")).toInt(), 0);
    EXPECT_EQ(service->getFirst()->csc, QStringLiteral("CSC123"));
    EXPECT_FALSE(c->toString().contains(QStringLiteral("CSC123")));
    EXPECT_FALSE(e->toString().contains(QStringLiteral("CSC123")));
    EXPECT_FALSE(e->toString().contains(QStringLiteral("PFX")));
}

TEST_F(NfeConfigTelas, CeResetsContingencyGoTurnsOnPosAndInstitutionRule) {
    // Lower case on purpose: the state has to be recognized whatever its case.
    empresa->set(QStringLiteral("ce"));
    auto c = novoController();
    c->load();
    preencher(*c);
    // Mode and entry time belong together, so both are set and both must be reset; a normal mode
    // with an entry time left over would contradict itself.
    c->nfeConfigStore->tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
    c->nfeConfigStore->dataHoraEntradaEmContingencia = QDateTime::currentDateTime();
    c->salvar();
    // Read back through the service, so the check is on the stored record and not on the form's
    // values.
    const auto gravado = service->getFirst();
    ASSERT_TRUE(gravado);
    EXPECT_EQ(gravado->tipoEmissaoNfce, EnumTipoEmissaoNfce::normal);
    EXPECT_FALSE(gravado->dataHoraEntradaEmContingencia.has_value());

    // GO without settings: POS and the card brand start on; with a record the stored values stand.
    empresa->set(QStringLiteral("GO"));
    // The GO defaults apply only without a record, so the one saved for CE has to go first.
    db_->execute(QStringLiteral("DELETE FROM config_nfe"));
    auto g = novoController();
    g->load();
    EXPECT_TRUE(g->nfeConfigStore->informacoesPosHabilitado.value());
    EXPECT_EQ(g->nfeConfigStore->obrigatorioInformarBandeiraCartao.value(), std::optional<bool>(true));

    preencher(*g);
    // Making the institution mandatory with none registered would ask for something nobody could
    // fill in, so the save is refused, and before any row is written.
    g->nfeConfigStore->setObrigatorioInformarInstituicaoFinanceira(true);
    EXPECT_EQ(errorOf([&] { g->salvar(); }),
              QStringLiteral("É necessário cadastrar pelo menos uma instituição financeira para obrigar o preenchimento "
                             "deste campo."));
    EXPECT_EQ(linhas(), 0);
    // The same controller saves once an institution is added, so the refusal left its form usable.
    g->adicionarInstituicaoFinanceira(instituicao(QStringLiteral("Banco A"), false));
    EXPECT_NO_THROW(g->salvar());
    auto h = novoController();
    h->load();
    EXPECT_TRUE(h->nfeConfigStore->informacoesPosHabilitado.value());
}

// The cloud goes first so that a failure there leaves the local database as it was; the log proves
// the order across the four services.
TEST_F(NfeConfigTelas, WithCloudSyncEveryCloudWriteComesBeforeAnyLocalOne) {
    // Comes first because it also creates `app`, whose device id is needed for the register below.
    sincronizacao(true);
    // This terminal is recorded with series 1 and preencher() picks 2, so the save has a device
    // change to write.
    dispositivos->todos = {DispositivoSerieNfceDto{QStringLiteral("d1"), QStringLiteral("Caixa 1"),
                                                   app->baseCentralizada.idDispositivo.value(), 1}};
    // Marked as stored, so removing it must be written as a deletion; a new one could simply be
    // dropped from the list.
    instituicoes->todas = {instituicao(QStringLiteral("Banco Velho"), true)->toDto()};
    auto c = novoController();
    c->load();
    preencher(*c);
    c->removerInstituicaoFinanceira(c->instituicoesFinanceiras.value().first());
    c->adicionarInstituicaoFinanceira(instituicao(QStringLiteral("Banco Novo"), false));
    auto a = AutorizacaoObterXmlStoreFactory::novo();
    a->setCpfCnpj(QStringLiteral("12345678901"));
    c->adicionarCpfCnpjAutorizadoObterXml(a);
    c->salvar();
    // Five cloud entries, then four local ones. The local write of the settings leaves no entry
    // because it goes through the real repository, so the row count below covers it.
    const QStringList esperado = {"nuvem dispositivo",       "nuvem nfe",
                                  "nuvem instituicao Banco Velho", "nuvem instituicao Banco Novo",
                                  "nuvem autorizada",        "local dispositivo 2",
                                  "local instituicao Banco Velho removida", "local instituicao Banco Novo",
                                  "local autorizada 12345678901"};
    EXPECT_EQ(*log, esperado);
    EXPECT_EQ(linhas(), 1);

    // A local check that fails sends nothing to the cloud.
    log->clear();
    // Emptied so that the count of 0 at the end shows that neither refused save wrote anything.
    db_->execute(QStringLiteral("DELETE FROM config_nfe"));
    auto d = novoController();
    d->load();
    preencher(*d);
    // Removed after the fill, so the certificate file is the only thing missing.
    d->nfeConfigStore->certificadoDigital.value()->setArquivo(std::nullopt);
    EXPECT_EQ(errorOf([&] { d->salvar(); }), QStringLiteral("Certificado Digital não encontrado"));
    auto b = AutorizacaoObterXmlStoreFactory::novo();
    // Equal to the next one once the punctuation is gone: both are 12345678901, so they count as
    // duplicates although the texts differ.
    b->setCpfCnpj(QStringLiteral("123.456.789-01"));
    auto b2 = AutorizacaoObterXmlStoreFactory::novo();
    b2->setCpfCnpj(QStringLiteral("12345678901"));
    // Puts the certificate file back; otherwise the save would stop at that check again and never
    // reach the duplicates.
    preencher(*d);
    d->adicionarCpfCnpjAutorizadoObterXml(b);
    d->adicionarCpfCnpjAutorizadoObterXml(b2);
    EXPECT_EQ(errorOf([&] { d->salvar(); }), QStringLiteral("CPF/CNPJ já cadastrado."));
    // Checked after both refusals: local checks run before the first cloud write, so neither
    // attempt may leave an entry.
    EXPECT_TRUE(log->isEmpty()) << log->join('|').toStdString();
    EXPECT_EQ(linhas(), 0);
}

TEST_F(NfeConfigTelas, WithCloudSyncAndNoCloudSideTheSaveIsRefusedAndThePageStays) {
    // The settings service as the program builds it today: no cloud side.
    service = std::make_shared<NfeConfigService>(repo);
    sincronizacao(true);
    auto c = novoController();
    c->load();
    preencher(*c);
    // The expected text is taken from the exception itself, so the test follows its wording.
    EXPECT_EQ(errorOf([&] { c->salvar(); }), exceptionText(GravacaoNuvemIndisponivelException()));
    EXPECT_EQ(linhas(), 0);
    EXPECT_FALSE(state->held);
    // A refused save does not close the page, so what was typed stays there for another try.
    EXPECT_EQ(fechamentos, 0);
    // Local writes come after the cloud ones, so the device must not have been given the new
    // series locally.
    EXPECT_FALSE(log->contains(QStringLiteral("local dispositivo 2")));
}

TEST_F(NfeConfigTelas, SeriesQuestionNamesTheOtherDevices) {
    sincronizacao(true);
    const QString eu = app->baseCentralizada.idDispositivo.value();
    // This terminal has series 1; series 5 belongs to two other devices and series 6 to one. That
    // gives the plural, the singular and, with series 7, the case without a question.
    dispositivos->todos = {DispositivoSerieNfceDto{QStringLiteral("d0"), QStringLiteral("Este"), eu, 1},
                           DispositivoSerieNfceDto{QStringLiteral("d1"), QStringLiteral("Caixa 1"), "x1", 5},
                           DispositivoSerieNfceDto{QStringLiteral("d2"), QStringLiteral("Caixa 2"), "x2", 5},
                           DispositivoSerieNfceDto{QStringLiteral("d3"), QStringLiteral("Caixa 3"), "x3", 6}};
    auto c = novoController();
    c->load();
    preencher(*c);
    struct Caso {
        int serie;
        bool pergunta;
        QString texto;
    };
    // Two devices give "para os dispositivos" with the names joined by a comma, and one gives
    // "para o dispositivo". The empty text stands for no dialog.
    const Caso casos[] = {
        {5, true, "Série está configurada para os dispositivos \"Caixa 1\", \"Caixa 2\".\nDeseja utilizar esta série "
                  "também?\n\n* Poderão ocorrer erros de duplicidade ao transmitir a nota."},
        {6, true, "Série está configurada para o dispositivo \"Caixa 3\".\nDeseja utilizar esta série também?\n\n* "
                  "Poderão ocorrer erros de duplicidade ao transmitir a nota."},
        {7, false, ""},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.serie);
        c->nfeConfigStore->setSerieNfce(k.serie);
        // Shared with the callback and not captured by reference, because without a dialog the
        // callback runs only after the checks of this round.
        auto texto = std::make_shared<QString>();
        auto titulo = std::make_shared<QString>();
        // Queued before the call that may block in the dialog, so it runs inside the dialog's own
        // loop and can answer it.
        QTimer::singleShot(0, [texto, titulo] {
            ui_teste::waitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000);
            const Guardado d = qobject_cast<ConfirmDialog *>(QApplication::activeModalWidget());
            // No window within the 2 s is the expected outcome for series 7, and the texts then
            // stay empty.
            if (!d) return;
            if (auto *l = d->findChild<QLabel *>(QStringLiteral("dialog message"))) *texto = l->text();
            *titulo = d->options().title.value_or(QString());
            salvarTela(d, QStringLiteral("serie_em_uso"));
            // Declines, so verificarNumerosSerieNFCe() must answer false whenever it asked;
            // without a question it answers true.
            d->reject();
        });
        const bool segue = c->verificarNumerosSerieNFCe(nullptr);
        EXPECT_EQ(segue, !k.pergunta);
        EXPECT_EQ(*texto, k.texto);
        if (k.pergunta) {
            EXPECT_EQ(*titulo, QStringLiteral("Série NFC-e em utilização"));
        }
        // With series 7 no dialog ran an event loop, so the callback is still pending. It runs
        // here and ends before the next round, where it could otherwise take hold of another
        // dialog.
        QTest::qWait(10);
    }
    // The series already recorded for this terminal asks nothing.
    c->dispositivoAtual->numeroSerieNfce = 5;
    c->nfeConfigStore->setSerieNfce(5);
    EXPECT_TRUE(c->verificarNumerosSerieNFCe(nullptr));
}

TEST_F(NfeConfigTelas, ScreenSwitchSuggestionAndHomologationFlag) {
    NfeConfigDto gravado;
    {
        auto c = novoController();
        c->load();
        preencher(*c);
        // Stored as the last number of series 2, and higher than the 100 issued in the fake below,
        // so the suggestion has to choose between them.
        c->nfeConfigStore->setUltimoNumeroNfce(120);
        c->salvar();
    }
    // Highest issued numbers by series: below the stored 120 for series 2, and the only source for
    // series 3.
    notas->ultimos = {{2, 100}, {3, 57}};
    auto c = novoController();
    NfeConfigPage page(c);
    page.resize(900, 1400);
    page.show();
    // Loading goes on after show(), so the fields can be read only once the loading flag drops.
    ASSERT_TRUE(ui_teste::waitFor([&] { return !c->isLoadingProp.value(); }));
    CamposConfiguracaoNfe *f = page.campos();
    EXPECT_TRUE(f->switchNfce()->isChecked());
    EXPECT_EQ(f->certificado()->text(), QStringLiteral("EMPRESA:12345678000195"));
    EXPECT_EQ(f->csc()->text(), QStringLiteral("CSC123"));
    EXPECT_TRUE(f->serieNfce()->isEnabled());

    // Another series: its highest issued number; back to the stored series:
    // the larger of the stored and the issued.
    f->serieNfce()->setValue(3);
    // The stored 120 belongs to series 2, so only the issued number counts for series 3.
    EXPECT_EQ(f->ultimoNumeroNfce()->value(), 57);
    f->serieNfce()->setValue(2);
    // The larger of 120 and 100. Suggesting 100 would lead to numbers between 101 and 120 being
    // used again.
    EXPECT_EQ(f->ultimoNumeroNfce()->value(), 120);
    salvarTela(&page, QStringLiteral("nfe_config_ligada"));

    // Ticked, then NFC-e switched off: fields disabled, the environment
    // becomes homologation but the flag stays false.
    QTest::mouseClick(f->homologacao()->box(), Qt::LeftButton, {}, QPoint(8, f->homologacao()->box()->height() / 2));
    // Clicks near the left edge, where the control itself is drawn; the default point is the
    // centre, which can miss it when the widget is wider than its content.
    QTest::mouseClick(f->switchNfce(), Qt::LeftButton, {}, QPoint(8, f->switchNfce()->height() / 2));
    EXPECT_EQ(c->nfeConfigStore->isNfcHabilitada.value(), std::optional<bool>(false));
    EXPECT_FALSE(f->serieNfce()->isEnabled());
    EXPECT_FALSE(f->regime()->isEnabled());
    EXPECT_TRUE(c->formChanged);
    // Set to true by hand, so the false expected after the form is saved must come from that save
    // and not from the starting value.
    app->modoHomologacao = true;
    EXPECT_EQ(f->homologacao()->value(), std::optional<bool>(true));
    // Saves the form's fields only, without the controller's salvar(). The environment follows the
    // ticked box, while the application flag also needs NFC-e to be on.
    form::save(page.scaffold()->form());
    EXPECT_FALSE(app->modoHomologacao.value());
    EXPECT_EQ(c->nfeConfigStore->ambiente.value(), EnumAmbiente::homologacao);
    salvarTela(&page, QStringLiteral("nfe_config_desligada"));
}

TEST_F(NfeConfigTelas, FreshScreenAndFirstStepsSkip) {
    sincronizacao(false);
    auto c = novoController();
    NfeConfigPagePrimeirosPassos page(c);
    page.resize(900, 1400);
    page.show();
    ASSERT_TRUE(ui_teste::waitFor([&] { return !c->isLoadingProp.value(); }));
    // Lets events that were queued during loading run before the fields are read.
    QTest::qWait(20);
    CamposConfiguracaoNfe *f = page.campos();
    EXPECT_FALSE(f->switchNfce()->isChecked());
    EXPECT_FALSE(f->csc()->isEnabled() && f->serieNfce()->isEnabled());
    EXPECT_EQ(f->certificado()->text(), QStringLiteral("Nenhum certificado selecionado"));
    // Without a record the screen still offers defaults: CSC id 1 and a cancellation reason.
    EXPECT_EQ(f->idCsc()->text(), QStringLiteral("1"));
    EXPECT_EQ(f->motivoCancelamento()->text(), QStringLiteral("Operação cancelada pelo cliente"));
    salvarTela(&page, QStringLiteral("primeiros_passos"));

    // Skip right away: no question.
    QTest::mouseClick(page.botaoPular(), Qt::LeftButton);
    // No callback is waiting to answer a dialog here, so a question would block the click; the
    // counter shows that it went straight on.
    EXPECT_EQ(dadosEmpresa, 1);

    // After an edit it asks; CANCELAR stays.
    QTest::mouseClick(f->switchNfce(), Qt::LeftButton, {}, QPoint(8, f->switchNfce()->height() / 2));
    EXPECT_TRUE(page.editado());
    auto texto = std::make_shared<QString>();
    // Queued before the click, because the click does not return until the question is answered.
    QTimer::singleShot(0, [texto] {
        ui_teste::waitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000);
        auto *d = qobject_cast<ConfirmDialog *>(QApplication::activeModalWidget());
        if (!d) return;
        if (auto *l = d->findChild<QLabel *>(QStringLiteral("dialog message"))) *texto = l->text();
        d->reject();
    });
    QTest::mouseClick(page.botaoPular(), Qt::LeftButton);
    EXPECT_EQ(*texto, QStringLiteral("Pular configuração da nota fiscal?"));
    // Still 1 from the first skip, so declining the question did not navigate.
    EXPECT_EQ(dadosEmpresa, 1);

    // Continue with NFC-e off: nothing stored, on to the company data.
    c->setNfceHabilitada(false);
    QTest::mouseClick(page.botaoContinuar(), Qt::LeftButton);
    EXPECT_EQ(linhas(), 0);
    // From 1 to 2: continuing moves on even though no settings row was stored.
    EXPECT_EQ(dadosEmpresa, 2);
}

// The series question once more, this time with the real device service reading its table instead
// of the fake register.
TEST_F(NfeConfigTelas, TheSeriesQuestionReadsTheDevicesRegister) {
    sincronizacao(true);
    const QString eu = app->baseCentralizada.idDispositivo.value();
    // The database and the application must hold the same device id; otherwise the register would
    // not recognize row d1 as this terminal.
    db_->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = ?"), {eu});
    const QString criado = QStringLiteral("2024-05-31T10:00:00.000");
    // d1 is this terminal with series 1, d2 another device with series 5, and d3 a deleted one,
    // also with series 5. The question shows the stored "Dispositivo 2" as "Dispositivo 02".
    db_->execute(QStringLiteral("INSERT INTO dispositivo_cliente (id_dispositivo_cliente, data_hora_criado, codigo_dispositivo, "
                                "nome, id_dispositivo, numero_serie_nfce, data_hora_deletado) VALUES "
                                "('d1', ?, 1, 'Dispositivo 1', ?, 1, NULL), ('d2', ?, 2, 'Dispositivo 2', 'outro', 5, NULL), "
                                "('d3', ?, 3, 'Dispositivo 3', 'velho', 5, ?)"),
                 {criado, eu, criado, criado, criado});
    auto registro = std::make_shared<DispositivoSerieNfceService>(std::make_shared<DispositivoClienteService>());
    // Built by hand because novoController() would pass the fake register; `app` already exists
    // from the call to sincronizacao().
    auto c = std::make_shared<NfeConfigController>(service, notas, registro, *app, empresa, instituicoes, autorizadas);
    NfeConfigController::Navegacao n;
    n.fechar = [this] { ++fechamentos; };
    c->setNavegacao(n);
    c->load();
    preencher(*c);
    c->nfeConfigStore->setSerieNfce(5);
    auto texto = std::make_shared<QString>();
    QTimer::singleShot(0, [texto] {
        ui_teste::waitFor([] { return QApplication::activeModalWidget() != nullptr; }, 2000);
        auto *d = qobject_cast<ConfirmDialog *>(QApplication::activeModalWidget());
        if (!d) return;
        if (auto *l = d->findChild<QLabel *>(QStringLiteral("dialog message"))) *texto = l->text();
        // Accepts this time, so the check answers true and the save below goes ahead with the
        // shared series.
        d->closeWith(true);
    });
    EXPECT_TRUE(c->verificarNumerosSerieNFCe(nullptr));
    // The deleted row keeps the series in use but is not named.
    EXPECT_EQ(*texto, QStringLiteral("Série está configurada para o dispositivo \"Dispositivo 02\".\nDeseja utilizar esta "
                                     "série também?\n\n* Poderão ocorrer erros de duplicidade ao transmitir a nota."));
    c->salvar();
    // Row d1 goes from series 1 to 5, so the accepted series reaches this terminal's own row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT numero_serie_nfce FROM dispositivo_cliente WHERE id_dispositivo_cliente = 'd1'")).toInt(), 5);
}

// NFC-e switched on for a first setting, with the account service holding
// each answer of its newest certificate 2 s: the certificate is fetched from
// a worker, so the window's loop turns and the progress is on screen while
// the service holds the request, and the fetched certificate is taken.
TEST_F(NfeConfigTelas, TheCertificateFetchedFromASlowAccountServiceKeepsTheWindowTurning) {
    sincronizacao(false);
    // Declared before the server because a handler keeps a reference to it; locals are destroyed
    // in reverse order, so it outlives the server.
    TelaDuranteEspera tela;
    FakeHttpServer servico;
    servico.Post("/public/api/v1/token/generate", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"token":"tok"})", "application/json");
    });
    servico.Post("/public/api/v1/certificado_digital/latest", [&tela](const httplib::Request &, httplib::Response &res) {
        // Only this route is held. The token and the certificate by id are answered at once, so
        // the counts below are about requests for the newest certificate alone.
        tela.segurar(2000);
        res.set_content(R"({"id":7,"uuid":"u-7","data_hora":"2026-12-01T10:00:00"})", "application/json");
    });
    servico.Post(R"(/public/api/v1/certificado_digital/(\d+))", [](const httplib::Request &, httplib::Response &res) {
        res.set_content(R"({"id":7,"data_hora":"2026-12-01T10:00:00","nome":"EMPRESA:12345678000195",)"
                        R"("vencimento":"2027-05-10T14:30:00","senha":"s3nha","id_csc":"1","csc":"ABC","uuid":"u-7",)"
                        R"("certificado_digital":")" +
                            QByteArray("PFX").toBase64().toStdString() + R"("})",
                        "application/json");
    });
    servico.start();
    os::InstallationSettings::setForTesting("QUELTO_API_URL", servico.base() + "public/api/");
    os::InstallationSettings::setForTesting("QUELTO_API_SECRET", QString(32, 'b'));
    auto &contexto = RemoteContext::instance();
    contexto.tokenApi = []() -> std::optional<std::optional<QString>> { return std::optional<QString>(QString()); };
    contexto.saveTokenApi = [](const QString &) { return true; };
    QueltoApi::resetTokenForTesting();
    // Undoes the global set-up in a destructor, so it also happens when a fatal assertion leaves
    // the test early. It is declared after the server and so runs while that still exists, and the
    // page and controller, declared later, are gone by then.
    struct Soltar {
        FakeHttpServer &s;
        ~Soltar() {
            s.stop();
            RemoteContext::instance() = RemoteContext();
            QueltoApi::resetTokenForTesting();
            os::InstallationSettings::setForTesting("QUELTO_API_URL", std::nullopt);
            os::InstallationSettings::setForTesting("QUELTO_API_SECRET", std::nullopt);
        }
    } soltar{servico};

    auto c = novoController();
    NfeConfigPage page(c);
    page.resize(900, 1400);
    page.show();
    ASSERT_TRUE(ui_teste::waitFor([&] { return !c->isLoadingProp.value(); }));
    QTest::qWait(20);
    CamposConfiguracaoNfe *f = page.campos();
    // The click toggles, so it starts the fetch only if the switch is off at this point.
    ASSERT_FALSE(f->switchNfce()->isChecked());
    QTest::mouseClick(f->switchNfce(), Qt::LeftButton, {}, QPoint(8, f->switchNfce()->height() / 2));
    // The count alone is not enough: the second request can be counted while its progress window
    // is still open, so the wait also needs every modal window to be gone.
    ASSERT_TRUE(ui_teste::waitFor([&] { return tela.retidos.load() >= 2 && !QApplication::activeModalWidget(); },
                                  espera(15000)));
    EXPECT_EQ(c->nfeConfigStore->uuidCertificadoDigital, std::optional<QString>(QStringLiteral("u-7")));
    // The CSC is only in the answer for certificate 7, so this shows that the second call was made
    // and its result taken.
    EXPECT_EQ(c->nfeConfigStore->csc.value(), std::optional<QString>(QStringLiteral("ABC")));
    // The first fetch, then the check for a newer one: both held.
    EXPECT_EQ(tela.retidos.load(), 2);
    // Equal counts mean that the loop turned during each held request, not just during one of
    // them; the next check asks the same of the progress window.
    EXPECT_EQ(tela.girou.load(), tela.retidos.load()) << "the window's loop stood still while the service held a request";
    EXPECT_EQ(tela.comProgresso.load(), tela.retidos.load()) << "no progress on screen while the service held a request";
}

// The counter customisation page over a real app settings table: the state's
// CPF limit, the money field and the two ways of saving.

#include "tests/pdv/pdv_fixture.h"

#include "app/modules/app_config/services/app_config_service.h"
#include "app/modules/pdv/components/customizacao_pdv/customizacao_pdv_page.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/pdv_menu/ui_testes.h"
#include "tests/support/temp_dir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

using ui_testes::botao;
using ui_testes::quandoAbrir;

// Drives the counter customisation page over a settings service with a real database in a
// directory scoped to the test. abrir sets the company's state, builds a counter controller and a
// page, loads it and notes its closings in fechamentos_ and resultado_. The tests then work the
// widgets and compare the page, that answer and the stored record. The service outlives the pages
// of one test, so what one page saves is what the next one loads.
class CustomizacaoPdvTest : public PdvFixture {
protected:
    void SetUp() override {
        PdvFixture::SetUp();
        // The scoped directory comes before getDb, so that the database is opened under it, and
        // the service is made once the database is there.
        dir_ = std::make_unique<ScopedBaseDir>();
        db_ = SQFLiteHelper::getDb();
        servico_ = std::make_shared<AppConfigService>();
        // Start from a stored record with default fields: the device has no limit of its own yet,
        // and the page has to fall back on the state's.
        servico_->saveOrUpdate(AppConfigDto{});
    }
    void TearDown() override {
        // Undo SetUp backwards. The page's controller shares the service, so the page goes first,
        // then the service and the database handle; the database is closed before its directory
        // goes away.
        page_.reset();
        servico_.reset();
        db_.reset();
        SQFLiteHelper::closeDb();
        dir_.reset();
        PdvFixture::TearDown();
    }
    CustomizacaoPdvPage &abrir(const QString &uf, bool nfc = true) {
        // Set before the page loads, because the default limit is picked by this state: CE gives a
        // checked box and 200,00, SP a clear box and 10.000,00.
        empresa_->empresa->endereco.cidade->siglaEstado = uf;
        PdvController &c = criar();
        // The fiscal group is visible with this config, which has a certificate and
        // isNfcHabilitada on. With nfc false the config stays as criar left it and the group is
        // hidden.
        if (nfc) {
            NfeConfigDto n;
            n.certificadoDigital = CertificadoDigitalDto{};
            n.isNfcHabilitada = true;
            c.nfeConfig = n;
        }
        // The assignment destroys the page of an earlier call, so a reference returned by that
        // call must not be used from here on.
        page_ = std::make_unique<CustomizacaoPdvPage>(std::make_shared<CustomizacaoPdvController>(servico_, app_), c, app_);
        page_->resize(600, 700);
        page_->show();
        page_->carregar();
        // Connected after the load, so closings count from then on. Both members outlive the page
        // and are not reset here; a test that opens a second page and counts again has to zero
        // them itself.
        QObject::connect(page_.get(), &CustomizacaoPdvPage::fechada, [this](const std::optional<AppConfigDto> &r) {
            ++fechamentos_;
            resultado_ = r;
        });
        return *page_;
    }
    // Replaces the limit as a user would, key by key, so that the field formats each keystroke.
    // With an empty text keyClicks sends nothing and the field is left cleared by the Backspace.
    void digitarLimite(const QString &texto) {
        auto *edit = page_->limite()->edit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, texto);
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    std::shared_ptr<AppConfigService> servico_;
    std::unique_ptr<CustomizacaoPdvPage> page_;
    int fechamentos_ = 0;
    std::optional<AppConfigDto> resultado_;
};

TEST_F(CustomizacaoPdvTest, TheLimitFollowsTheStateUntilTheDeviceHasItsOwn) {
    struct Caso {
        QString uf;
        bool marcado;
        QString limite;
    };
    // Nothing is saved between the two rounds, so the second page shows SP's defaults although
    // CE's page was opened just before on the same service.
    for (const auto &caso : std::vector<Caso>{{QStringLiteral("CE"), true, QStringLiteral("200,00")},
                                              {QStringLiteral("SP"), false, QStringLiteral("10.000,00")}}) {
        SCOPED_TRACE(caso.uf.toStdString());
        CustomizacaoPdvPage &p = abrir(caso.uf);
        EXPECT_FALSE(p.controller().isLoading.value());
        EXPECT_EQ(p.definirLimite()->isChecked(), caso.marcado);
        EXPECT_EQ(p.limite()->text(), caso.limite);
        EXPECT_TRUE(p.grupoFiscal()->isVisible());
        EXPECT_FALSE(p.infoSincronizacao()->isVisible());
        // With the CPF question off, the limit options are kept but disabled.
        p.solicitarCpf()->setChecked(false);
        EXPECT_FALSE(p.definirLimite()->isEnabled());
        EXPECT_FALSE(p.limite()->edit()->isEnabled());
        p.solicitarCpf()->setChecked(true);
        EXPECT_TRUE(p.definirLimite()->isEnabled());
        // Turning the question back on frees the box, but the money field still follows the box:
        // enabled again for CE, still disabled for SP.
        EXPECT_EQ(p.limite()->edit()->isEnabled(), caso.marcado);
    }
    ui_testes::salvar(page_.get(), QStringLiteral("pdv_customizacao"));

    // Saving without touching the limit makes the state's defaults the device's own.
    ASSERT_TRUE(page_->salvar());
    // page_ still holds the last page of the loop, the SP one, so the record gets false and 10000.
    // The amount is stored even though the box is clear.
    const auto salvo = servico_->getFirst();
    ASSERT_TRUE(salvo);
    EXPECT_EQ(salvo->definirLimiteCpf, std::optional<bool>(false));
    EXPECT_EQ(salvo->valorLimiteCpf, std::optional<double>(10000.0));
    EXPECT_EQ(fechamentos_, 1);
    ASSERT_TRUE(resultado_);
    EXPECT_EQ(resultado_->valorLimiteCpf, std::optional<double>(10000.0));
}

TEST_F(CustomizacaoPdvTest, TypedLimitIsStoredAndAnEmptyOneOnlyByTheSheet) {
    CustomizacaoPdvPage &p = abrir(QStringLiteral("CE"));
    p.exibirEstoque()->setChecked(true);
    digitarLimite(QStringLiteral("123456"));
    QApplication::processEvents();
    // Digits fill up from the cents: 123456 becomes 1234,56 and is shown with a thousands dot,
    // while the controller holds the plain number 1234.56.
    EXPECT_EQ(p.limite()->text(), QStringLiteral("1.234,56"));
    EXPECT_DOUBLE_EQ(p.controller().valorLimiteCpf.value(), 1234.56);
    QTest::mouseClick(p.botaoSalvar(), Qt::LeftButton);
    ASSERT_EQ(fechamentos_, 1);
    ASSERT_TRUE(resultado_);
    auto salvo = servico_->getFirst();
    ASSERT_TRUE(salvo);
    EXPECT_EQ(salvo->valorLimiteCpf, std::optional<double>(1234.56));
    EXPECT_TRUE(salvo->exibirEstoque);
    EXPECT_EQ(salvo->definirLimiteCpf, std::optional<bool>(true));

    // An empty limit: the check mark refuses it...
    CustomizacaoPdvPage &q = abrir(QStringLiteral("CE"));
    // The first page's save left a count of 1 and a record here; without this the checks below
    // would be reading the wrong page's closing.
    fechamentos_ = 0;
    resultado_.reset();
    digitarLimite(QString());
    EXPECT_TRUE(q.limite()->text().isEmpty());
    EXPECT_FALSE(q.salvar());
    EXPECT_EQ(fechamentos_, 0);
    EXPECT_EQ(q.limite()->errorText(), QStringLiteral("Campo obrigatório"));
    // ...while the sheet's "Salvar" stores it as 0 and closes with no record.
    QString pergunta;
    // Set up before solicitarVoltar, which does not return until the sheet is answered. The
    // callback runs inside that wait, collects the label texts and presses the button.
    quandoAbrir([&](QWidget *w) {
        for (auto *l : w->findChildren<QLabel *>()) pergunta += l->text();
        if (auto *b = botao(w, QStringLiteral("Salvar"))) b->click();
    });
    EXPECT_TRUE(q.solicitarVoltar());
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Suas alterações não foram salvas."))) << pergunta.toStdString();
    EXPECT_EQ(fechamentos_, 1);
    EXPECT_FALSE(resultado_.has_value());
    salvo = servico_->getFirst();
    ASSERT_TRUE(salvo);
    // Zero, not null: the 1234.56 stored by the first page has been overwritten by the empty
    // field.
    EXPECT_EQ(salvo->valorLimiteCpf, std::optional<double>(0.0));
}

TEST_F(CustomizacaoPdvTest, LeavingAfterAnEditAsksAndCancelKeepsThePage) {
    CustomizacaoPdvPage &p = abrir(QStringLiteral("SP"), false);
    EXPECT_FALSE(p.grupoFiscal()->isVisible());
    // Leaving untouched closes at once.
    EXPECT_TRUE(p.solicitarVoltar());
    EXPECT_EQ(fechamentos_, 1);

    CustomizacaoPdvPage &q = abrir(QStringLiteral("SP"), false);
    fechamentos_ = 0;
    q.apenasComEstoque()->setChecked(true);
    q.apenasComEstoque()->setChecked(false);  // undone, still asked
    quandoAbrir([](QWidget *w) {
        if (auto *b = botao(w, QStringLiteral("Cancelar"))) b->click();
    });
    EXPECT_FALSE(q.solicitarVoltar());
    EXPECT_EQ(fechamentos_, 0);
    // The page still counts as edited after the cancel, so the second attempt asks again; this
    // time discarding closes it with an empty result.
    quandoAbrir([](QWidget *w) {
        if (auto *b = botao(w, QStringLiteral("Descartar"))) b->click();
    });
    EXPECT_TRUE(q.solicitarVoltar());
    EXPECT_EQ(fechamentos_, 1);
    EXPECT_FALSE(resultado_.has_value());
}

}  // namespace

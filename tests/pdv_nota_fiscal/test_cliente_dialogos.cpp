// The buyer's document dialogs of the counter, driven offscreen.
#include "app/modules/cliente/services/cliente_service.h"
#include "app/modules/pdv/components/cliente/cliente_buscar_cadastrar_dialog.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_cliente_nota_dialog.h"
#include "app/modules/pdv/components/cliente/informar_cpf_cnpj_nota_dialog.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/encrypt.h"
#include "platform/os/installation_settings.h"
#include "tests/components/dialog_driver.h"
#include "tests/reports/pdf_tools.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace testing_ui;

namespace {

// Finds the button by object name. A missing button fails the test but returns only from this
// helper, so the caller carries on.
void clicar(QWidget *raiz, const QString &nome) {
    auto *b = raiz->findChild<QAbstractButton *>(nome);
    ASSERT_TRUE(b) << nome.toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

// The name brings its own extension, from which Qt chooses the image format.
void salvarPng(QWidget *w, const QString &nome) { w->grab().save(testOutputDir() + QStringLiteral("/") + nome); }

// Gives each test a sale, a customer register and the actions that join them, over a temporary
// database. The dialogs work through acoes, and the tests check the outcome in venda. The actions
// read limite and total through callbacks, so changing either field affects the next confirmation,
// even in a dialog already open.
class DocumentoDialogos : public ::testing::Test {
public:
    void SetUp() override {
        ErrorDialog::setBeeper([] {});
        os::InstallationSettings::setForTesting(Encrypt::kKeySetting, QStringLiteral("0123456789abcdef0123456789abcdef"));
        dir_ = std::make_unique<ScopedBaseDir>();
        SQFLiteHelper::getDb();
        clientes = std::make_shared<ClienteService>(std::make_shared<ClienteRepositoryLocal>());
        venda = VendaStoreFactory::fromDto(std::nullopt);
        DadosEmpresaDto empresa;
        // The note test types this same document to try a note addressed to the issuing company.
        empresa.cpfCnpj = QStringLiteral("12345678000195");
        CpfCnpjNotaAcoes::Dependencias d;
        d.venda = venda;
        d.clientes = clientes;
        // Copies empresa, which is local to SetUp, because the callback is called after SetUp has
        // returned.
        d.dadosEmpresa = [empresa] { return std::optional(empresa); };
        d.definirLimiteCpf = [this] { return limite; };
        d.valorLimiteCpf = [] { return 500.0; };
        d.valorTotal = [this] { return total; };
        acoes = std::make_shared<CpfCnpjNotaAcoes>(d);
    }
    void TearDown() override {
        SQFLiteHelper::closeDb();
        dir_.reset();
        ErrorDialog::setBeeper({});
    }
    // Types into the field of a dialog already on screen.
    static void digitar(FormTextField *campo, const QString &texto) {
        // Keys are added to the text already there, passing through the field's mask one by one; a
        // caller that wants a fresh value clears the field first.
        campo->edit()->setFocus();
        QTest::keyClicks(campo->edit(), texto);
    }

    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<ClienteService> clientes;
    std::shared_ptr<VendaStore> venda;
    std::shared_ptr<CpfCnpjNotaAcoes> acoes;
    bool limite = false;
    double total = 100;
};

// Checks first which documents validate, then how the mask follows the number of digits.
TEST_F(DocumentoDialogos, CpfCnpjRuleAndTheMaskSwitch) {
    InformarCpfCnpjNotaDialog d(acoes);
    d.show();
    const Guardado<FormTextField> campo = d.campo();
    // An empty text is valid because the document is optional here. Otherwise it needs 11 or 14
    // digits with matching check digits: 123456789 gives 09, so 12345678909 passes, while 10, 12
    // or 13 digits fail on length. Repeated digits fail as well, and changing the last digit of
    // 11222333000181 to 0 breaks its check.
    const struct {
        const char *texto;
        bool valido;
    } casos[] = {
        {"", true},
        {"12345678909", true},
        {"11111111111", false},
        {"1234567890", false},
        {"123456789012", false},
        {"1234567890123", false},
        {"00000000000000", false},
        {"11222333000181", true},
        {"11222333000180", false},
    };
    for (const auto &c : casos) {
        // Each case starts with an empty field and a newly set mask, so nothing carries over from
        // the previous text.
        campo->setText(QString());
        campo->edit()->setFormatters({InputMasked::cnpjCpf()});
        digitar(campo, QString::fromLatin1(c.texto));
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(campo->validate(), c.valido);
        if (!c.valido) {
            EXPECT_EQ(campo->errorText(), QString::fromUtf8("CPF/CNPJ inválido"));
        }
    }
    d.limpar();
    // Only the mask matters from here on; this number's check digits do not match, and it is never
    // validated.
    digitar(campo, QStringLiteral("12345678901"));
    EXPECT_EQ(campo->text(), QStringLiteral("123.456.789-01"));
    digitar(campo, QStringLiteral("2"));
    EXPECT_EQ(campo->text(), QStringLiteral("12.345.678/9012")) << "the 12th digit switches to the CNPJ mask";
    // Going back to 11 digits regroups them under the CPF mask, so the switch works in both
    // directions.
    QTest::keyClick(campo->edit(), Qt::Key_Backspace);
    EXPECT_EQ(campo->text(), QStringLiteral("123.456.789-01"));
}

// The blocks open one dialog after another on the same sale, so each starts from the document and
// customer the previous one left. Their order matters.
TEST_F(DocumentoDialogos, NoteDocumentLimitAndRegister) {
    // The register keeps documents as typed, with the mask.
    ClienteDto ana;
    ana.nome = QStringLiteral("Ana");
    ana.cpf = QStringLiteral("123.456.789-09");
    clientes->saveOrUpdate(ana);
    ClienteDto bia;
    bia.nome = QStringLiteral("Bia");
    bia.cpf = QStringLiteral("52998224725");  // stored without punctuation
    clientes->saveOrUpdate(bia);

    {
        InformarCpfCnpjNotaDialog d(acoes, QStringLiteral("CONTINUAR"), QStringLiteral("VOLTAR"));
        d.show();
        // The mask turns the digits into 123.456.789-09, exactly the text stored for Ana, so the
        // sale takes her as its customer and the separate note document stays empty.
        digitar(d.campo(), QStringLiteral("12345678909"));
        salvarPng(&d, QStringLiteral("cpf_cnpj_na_nota.png"));
        d.confirmar();
        EXPECT_EQ(d.answer(), QVariant(true));
        ASSERT_TRUE(venda->cliente.value());
        EXPECT_EQ(venda->cliente.value()->nome.value(), QStringLiteral("Ana"));
        EXPECT_FALSE(venda->cpfCnpjNotaFiscal.value().has_value());
    }
    {
        InformarCpfCnpjNotaDialog d(acoes);
        d.show();
        // The field holds 529.982.247-25 and Bia's record 52998224725. The texts differ, so the
        // document goes to the note alone and Ana remains the sale's customer.
        digitar(d.campo(), QStringLiteral("52998224725"));
        d.confirmar();
        EXPECT_EQ(venda->cpfCnpjNotaFiscal.value(), QStringLiteral("529.982.247-25")) << "matched only up to punctuation: not found";
        EXPECT_EQ(venda->cliente.value()->nome.value(), QStringLiteral("Ana"));
    }
    {
        // Reopened with the sale's document; the clear button shows with it.
        InformarCpfCnpjNotaDialog d(acoes);
        d.show();
        EXPECT_EQ(d.campo()->text(), QStringLiteral("529.982.247-25"));
        const Guardado limpar = d.findChild<QToolButton *>(QStringLiteral("Btn limpar"));
        ASSERT_TRUE(limpar);
        EXPECT_TRUE(limpar->isVisible());
        limite = true;
        // One cent above the limit of 500.00, with the limit switched on: an empty document must
        // now be refused.
        total = 500.01;
        clicar(&d, QStringLiteral("Btn limpar"));
        EXPECT_FALSE(limpar->isVisible());
        QString erro;
        // Set before confirmar(), because the error dialog opens inside that call and has to be
        // closed for it to return. The text is kept in erro and checked afterwards.
        whenModal([&](QWidget *e) {
            for (QLabel *l : e->findChildren<QLabel *>())
                if (l->text().startsWith(QString::fromUtf8("O CPF/CNPJ"))) erro = l->text();
            clicar(e, QStringLiteral("BtnOkErrorDialog"));
        }, &d);
        d.confirmar();
        // The space between R$ and the amount is a non-breaking one; an ordinary space would not
        // compare equal.
        EXPECT_EQ(erro, QString::fromUtf8("O CPF/CNPJ é obrigatório para vendas acima de R$\u00a0500,00."));
        EXPECT_FALSE(d.answer().isValid()) << "stays open";
        // Clearing the field changes nothing in the sale until a confirmation succeeds, so the old
        // document is still there.
        EXPECT_TRUE(venda->cpfCnpjNotaFiscal.value().has_value());
        // 500.004 passes 500.00 by less than a cent and counts as within the limit, so the same
        // empty field is now accepted and the sale's document removed.
        total = 500.004;
        d.confirmar();
        EXPECT_EQ(d.answer(), QVariant(true));
        EXPECT_FALSE(venda->cpfCnpjNotaFiscal.value().has_value()) << "cleared";
    }
    {
        InformarCpfCnpjNotaDialog d(acoes);
        d.show();
        // The digits of the company set in SetUp: the document is valid in itself but refused as
        // the note's recipient. A message appears, the dialog stays open and the sale gets no
        // document.
        digitar(d.campo(), QStringLiteral("12345678000195"));
        bool mostrou = false;
        whenModal([&](QWidget *e) {
            for (QLabel *l : e->findChildren<QLabel *>())
                if (l->text().startsWith(QString::fromUtf8("Destinatário da nota fiscal"))) mostrou = true;
            clicar(e, QStringLiteral("BtnOkErrorDialog"));
        }, &d);
        d.confirmar();
        EXPECT_TRUE(mostrou);
        EXPECT_FALSE(d.answer().isValid());
        EXPECT_FALSE(venda->cpfCnpjNotaFiscal.value().has_value());
    }
}

// Here the document is required, unlike in the other dialog. The test separates three outcomes: a
// document, going on without a customer, and cancelling.
TEST_F(DocumentoDialogos, CustomerWithoutDocument) {
    {
        InformarCpfCnpjClienteNotaDialog d;
        d.show();
        EXPECT_EQ(d.campo()->labelText(), QStringLiteral("* CPF/CNPJ"));
        d.confirmar();
        EXPECT_EQ(d.campo()->errorText(), QString::fromUtf8("Campo obrigatório"));
        EXPECT_FALSE(d.answer().isValid());
        // No confirmation follows: the error changes from the required message to the invalid one
        // through typing alone.
        digitar(d.campo(), QStringLiteral("123"));
        EXPECT_EQ(d.campo()->errorText(), QString::fromUtf8("CPF/CNPJ inválido")) << "validates on every change after a failure";
        salvarPng(&d, QStringLiteral("cliente_sem_cpf_cnpj.png"));
        clicar(&d, QStringLiteral("Btn Emitir sem cliente"));
        // Going on without a customer gives an empty document with cancelado false, so callers can
        // tell it from a cancellation.
        EXPECT_EQ(d.documento().cpfCnpj, QString());
        EXPECT_FALSE(d.documento().cancelado);
    }
    // show() blocks until the dialog closes, so the keys that fill and confirm it are set up
    // beforehand. Enter in the field confirms, and the result carries the masked text.
    whenModal([](QWidget *d) {
        auto *campo = d->findChild<QLineEdit *>(QStringLiteral("TextForm CPF/CNPJ"));
        ASSERT_TRUE(campo);
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("11222333000181"));
        QTest::keyClick(campo, Qt::Key_Return);
    });
    const auto r = InformarCpfCnpjClienteNotaDialog::show(nullptr);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cpfCnpj, QStringLiteral("11.222.333/0001-81"));
    EXPECT_FALSE(r->cancelado);
    // Escape closes the dialog with no result at all, which differs from a result with an empty
    // document.
    whenModal([](QWidget *d) { QTest::keyClick(d, Qt::Key_Escape); });
    EXPECT_FALSE(InformarCpfCnpjClienteNotaDialog::show(nullptr).has_value());
}

// linhas() gives a row only for data that is filled in: a name alone makes one row. For the second
// customer the CPF of a single space counts as empty, which leaves name, phone and CNPJ, three
// rows in that order.
TEST_F(DocumentoDialogos, UnregisteredCustomer) {
    VendaClienteStore so;
    so.nome = QStringLiteral("Carlos");
    EXPECT_EQ(ClienteBuscarCadastrarDialog::linhas(so).size(), 1);
    VendaClienteStore c;
    c.nome = QStringLiteral("Carlos");
    c.fone = QStringLiteral("(41) 99999-0000");
    c.cpf = QStringLiteral(" ");
    c.cnpj = QStringLiteral("11.222.333/0001-81");
    const auto l = ClienteBuscarCadastrarDialog::linhas(c);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].first, QStringLiteral("Telefone"));
    EXPECT_EQ(l[2].first, QStringLiteral("CNPJ"));
    {
        ClienteBuscarCadastrarDialog d(c);
        d.show();
        // The dialog offers no cancel button; the two buttons used below are its search and
        // register choices.
        EXPECT_FALSE(d.findChild<QPushButton *>(QStringLiteral("btn cancelar")));
        salvarPng(&d, QStringLiteral("cliente_nao_cadastrado.png"));
    }
    // show() returns true for the search button and false for the register button. Each click is
    // set up before its call, since the call waits for the answer.
    whenModal([](QWidget *d) { clicar(d, QStringLiteral("Btn Buscar")); });
    EXPECT_TRUE(ClienteBuscarCadastrarDialog::show(nullptr, c));
    whenModal([](QWidget *d) { clicar(d, QStringLiteral("Btn Cadastrar")); });
    EXPECT_FALSE(ClienteBuscarCadastrarDialog::show(nullptr, c));
}

}  // namespace

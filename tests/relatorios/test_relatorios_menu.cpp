// The reports menu: its groups for a company and a person, the search as one
// table, the menu rebuilt when the company changes, and the page driven by
// keys and clicks through its window.
#include "app/modules/relatorios/relatorios_controller.h"
#include "app/modules/relatorios/relatorios_page.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "tests/reports/pdf_tools.h"
#include "app/shared/components/dialogs/error_dialog.h"
#include "platform/modular/navigator.h"
#include "tests/support/janela.h"
#include "tests/support/ponta_a_ponta.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

DadosEmpresaDto empresa(const QString &cpfCnpj) {
    DadosEmpresaDto e;
    e.nome = QStringLiteral("Mercado Aurora");
    e.cpfCnpj = cpfCnpj;
    return e;
}

// "Group: item, item | Group: ..." of what the menu shows (visible items only).
QString mostrado(const QList<MenuGrupo> &grupos) {
    QStringList partes;
    for (const MenuGrupo &g : grupos) {
        if (g.isEmpty()) continue;
        QStringList itens;
        for (const MenuItem &i : g.items)
            if (i.visible) itens << i.title;
        partes << g.title.value_or(QString()) + QStringLiteral(": ") + itens.join(QStringLiteral(", "));
    }
    return partes.join(QStringLiteral(" | "));
}

struct Aberto {
    QString path;
    QVariant argumento;
};

class Menu : public ::testing::Test {
protected:
    std::shared_ptr<RelatoriosController> controller() {
        return std::make_shared<RelatoriosController>(
            [this] { return empresa_.value(); },
            [this](const QString &path, const QVariant &arg) {
                // The routes this installation does not have.
                if (path == QLatin1String("./comissoes")) throw modular::RouteNotFoundException(path);
                abertos_.push_back({path, arg});
            });
    }
    QProperty<std::optional<DadosEmpresaDto>> empresa_{empresa(QStringLiteral("12.345.678/0001-95"))};
    std::vector<Aberto> abertos_;
};

TEST_F(Menu, SearchTable) {
    auto c = controller();
    const QString comercial = QStringLiteral(
        "Comercial: Comissões sobre vendas, Evolução de vendas, Extrato de vendas, Margem bruta de vendas, Taxas de serviço, "
        "Vendas por produto");
    const QString todos = comercial + QStringLiteral(
        " | Controle de Crediário: Contas a receber | Operações de Caixa: Totais em caixa, Totais por forma de pagamento | "
        "Estoque: Balanço de estoque, Estoque de produtos, Estoque mínimo | Fiscal: Exportar XML das notas fiscais, Notas "
        "fiscais de vendas");
    struct Caso {
        const char *busca;
        QString esperado;
    };
    const Caso casos[] = {
        {"", todos},
        {"  ", todos},
        {"caixa sangria", QStringLiteral("Operações de Caixa: Totais em caixa")},
        {"credi", QStringLiteral("Controle de Crediário: Contas a receber")},
        {"COMISSOES", QStringLiteral("Comercial: Comissões sobre vendas")},
        {"estoque", QStringLiteral("Estoque: Balanço de estoque, Estoque de produtos, Estoque mínimo")},
        // Entries that match every word win over a heading that matches one.
        {"estoque  minimo", QStringLiteral("Estoque: Estoque mínimo")},
        {"fiscal", QStringLiteral("Fiscal: Exportar XML das notas fiscais, Notas fiscais de vendas")},
        {"ticket", QStringLiteral("Comercial: Comissões sobre vendas")},
        {"nada disso", QString()},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.busca);
        c->setSearch(QString::fromUtf8(caso.busca));
        EXPECT_EQ(mostrado(c->menuGruposDisplay.value()), caso.esperado);
    }
    c->setSearch(std::nullopt);
    EXPECT_EQ(mostrado(c->menuGruposDisplay.value()), todos);
    EXPECT_TRUE(c->matches.value().isEmpty());
    c->setSearch(QStringLiteral("a  b"));
    EXPECT_EQ(c->matches.value(), (QStringList{"a", "", "b"}));
}

// A person (11 digits) or no company at all: no "Fiscal" group, not even by
// its heading; a company saved meanwhile rebuilds the menu.
TEST_F(Menu, FiscalGroupOnlyForACompany) {
    empresa_ = empresa(QStringLiteral("123.456.789-09"));
    auto c = controller();
    EXPECT_EQ(c->menuGruposDisplay.value().size(), 5);
    EXPECT_FALSE(mostrado(c->menuGruposDisplay.value()).contains(QStringLiteral("Fiscal")));
    c->setSearch(QStringLiteral("fiscal"));
    EXPECT_EQ(mostrado(c->menuGruposDisplay.value()), QString());
    EXPECT_TRUE(c->menuGruposDisplay.value().isEmpty());
    empresa_ = empresa(QStringLiteral("12345678000195"));
    EXPECT_EQ(mostrado(c->menuGruposDisplay.value()),
              QStringLiteral("Fiscal: Exportar XML das notas fiscais, Notas fiscais de vendas"));
    empresa_ = std::nullopt;
    EXPECT_EQ(mostrado(c->menuGruposDisplay.value()), QString());
}

class MenuTela : public Menu {
protected:
    void SetUp() override {
        page_ = std::make_unique<RelatoriosPage>(controller());
        page_->resize(900, 1150);
        page_->show();
        page_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
    }
    QWidget *entrada(const QString &titulo) { return page_->findChild<menu::MenuItemWidget *>(titulo); }
    QLineEdit *campo() { return page_->searchBar()->searchAppBar()->field(); }
    std::unique_ptr<RelatoriosPage> page_;
};

// Letters typed on the page, without clicking the field, open the search
// with them; Backspace takes one off and, once the text is empty, nothing.
TEST_F(MenuTela, TypingOnThePageSearches) {
    pela_janela::digitar(page_.get(), QStringLiteral("est"));
    ASSERT_TRUE(campo());
    EXPECT_TRUE(campo()->isVisible());
    EXPECT_EQ(campo()->text(), QStringLiteral("est"));
    EXPECT_EQ(page_->controller().search.value(), QStringLiteral("est"));
    EXPECT_TRUE(entrada(QStringLiteral("Estoque mínimo"))->isVisible());
    EXPECT_FALSE(entrada(QStringLiteral("Extrato de vendas")));
    page_->grab().save(testOutputDir() + QStringLiteral("/menu_busca_est.png"));
    campo()->clearFocus();
    page_->setFocus();
    for (int i = 0; i < 5; ++i) pela_janela::tecla(page_.get(), Qt::Key_Backspace);
    EXPECT_EQ(page_->controller().search.value().value_or(QString()), QString());
    EXPECT_TRUE(entrada(QStringLiteral("Extrato de vendas")));
}

// A click on an entry opens its report by the name relative to the menu;
// "Totais em caixa" opens the till list of the counter with its argument.
TEST_F(MenuTela, ClickedEntriesOpenTheirScreens) {
    page_->grab().save(testOutputDir() + QStringLiteral("/menu_relatorios.png"));
    struct Caso {
        const char *titulo;
        const char *path;
    };
    const Caso casos[] = {{"Extrato de vendas", "./vendas"},
                          {"Estoque de produtos", "./rel_estoque"},
                          {"Evolução de vendas", "./evolucao_vendas"},
                          {"Totais em caixa", "/pdv/fechamento_caixa"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.titulo);
        abertos_.clear();
        QWidget *e = entrada(QString::fromUtf8(caso.titulo));
        ASSERT_TRUE(e);
        // At the row's end, past its texts.
        pela_janela::clicar(e, QPoint(e->width() - 12, e->height() / 2));
        ASSERT_EQ(abertos_.size(), 1u);
        EXPECT_EQ(abertos_[0].path, QString::fromUtf8(caso.path));
    }
    EXPECT_EQ(abertos_[0].argumento, QVariant(false));

    // A report not mounted here says so in the error dialog.
    ErrorDialog::setBeeper([] {});
    FechaDialogosDeErro erros;
    QWidget *comissoes = entrada(QStringLiteral("Comissões sobre vendas"));
    pela_janela::clicar(comissoes, QPoint(comissoes->width() - 12, comissoes->height() / 2));
    EXPECT_EQ(erros.erros(), QStringList{QStringLiteral("Este relatório ainda não está disponível.")});
    ErrorDialog::setBeeper({});
}

}  // namespace

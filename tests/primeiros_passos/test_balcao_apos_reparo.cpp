// The counter after a repair, in the program's own window: a cheese weighed
// at the counter whose unit's page the damage took is sold by its weight, as
// before the damage.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/modules/primeiros_passos/submodules/erro_inicializacao_app/repositories/erro_inicializacao_app_repository_local.h"
#include "app/shared/database/sqflite_helper.h"
#include "tests/primeiros_passos/loja_do_mes.h"
#include "tests/primeiros_passos/paginas_do_arquivo.h"
#include "tests/primeiros_passos/reparo_instalado.h"
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
#include "tests/support/espera.h"
#include "tests/support/guardado.h"
#include "tests/support/janela.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Repo = ErroInicializacaoAppRepositoryLocal;

using reparo_instalado::esperar;
using reparo_instalado::lojaInstalada;
using reparo_instalado::semAsFolhasDe;

// The "Totais em caixa" card of the dashboard, in the program started on
// the installation's file: its texts once it has its value.
QString cartaoDoCaixa(const QString &foto) {
    reparo_instalado::ProgramaNaJanela programa;
    AppWidget &widget = programa.widget;
    EXPECT_TRUE(programa.iniciado);
    FechaDialogosDeErro fechaErros;
    if (!widget.navigator().currentPath().startsWith(QLatin1String("/dashboard"))) {
        EXPECT_TRUE(widget.navigator().push(QStringLiteral("/dashboard/")));
    }
    QString texto;
    EXPECT_TRUE(esperar([&] {
        QWidget *cartao = widget.findChild<QWidget *>(QStringLiteral("TotaisCaixaAtualCard"));
        if (!cartao || !cartao->isVisible()) return false;
        QStringList textos;
        for (QLabel *l : cartao->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty()) textos << l->text();
        texto = textos.join(QLatin1Char('|'));
        return texto.contains(QStringLiteral("R$")) || texto.contains(QStringLiteral("Nenhum caixa aberto"));
    })) << texto.toStdString();
    widget.grab().save(pastaDeSaida() + QStringLiteral("/%1.png").arg(foto));
    return texto;
}

}  // namespace

// The shop's only page of units lost and repaired, and with it every page of
// the products; the program started on the repaired file, the counter opened
// on today's till: "queijo" typed and Enter ask the weight (KG, 3 decimals)
// in the quantity keypad, 3, 5, 0 clicked and Enter give 0,350 kg at
// R$ 59,90: R$ 20,97, not 350 kg.
class BalcaoAposReparo : public ::testing::TestWithParam<QStringList> {};
TEST_P(BalcaoAposReparo, OQueijoPesadoSeVendePeloPesoDepoisQueAsUnidadesSePerderam) {
    const QString ferramenta = sqlite3_teste::instalado();
    ASSERT_FALSE(ferramenta.isEmpty()) << "sqlite3 is not installed";
    const reparo_instalado::PastaInstalada pasta;
    const Repo::Reparo reparo = semAsFolhasDe(lojaInstalada(), GetParam());
    for (const QString &t : GetParam())
        ASSERT_FALSE(reparo.refeitas.filter(QStringLiteral("(%1): ").arg(t)).isEmpty()) << reparo.detalhes().toStdString();

    reparo_instalado::ProgramaNaJanela programa;
    AppWidget &widget = programa.widget;
    ASSERT_TRUE(programa.iniciado);
    FechaDialogosDeErro fechaErros;
    const Guardado page = reparo_instalado::balcaoComCaixa(widget);
    ASSERT_TRUE(page) << "the counter on today's till";
    PdvController &c = page->controller();

    QString pedido;  // what the keypad showed before Enter
    bool pesou = false;
    pela_janela::quando([] { return pela_janela::aberta("informar quantidade dialog"); }, [&](QWidget *d) {
        for (const char *k : {"3", "5", "0"}) {
            QPushButton *b = d->findChild<QPushButton *>(QStringLiteral("btn teclado ") + QLatin1String(k));
            ASSERT_TRUE(b) << k;
            pela_janela::clicar(b);
        }
        if (auto *q = d->findChild<QLabel *>(QStringLiteral("quantidade"))) pedido = q->text();
        d->window()->grab().save(pastaDeSaida() + QStringLiteral("/balcao_apos_reparo_peso.png"));
        pesou = true;
        pela_janela::tecla(d, Qt::Key_Return);
    });
    page->activateWindow();
    page->setFocus();
    pela_janela::digitar(page, QStringLiteral("queijo"));
    ASSERT_TRUE(esperar([&] { return c.produtosFiltrados.value().size() == 1; }));
    pela_janela::digitar(page, QStringLiteral("\n"));
    ASSERT_TRUE(esperar([&] { return pesou && !pela_janela::aberta("informar quantidade dialog"); }));
    EXPECT_EQ(pedido, QStringLiteral("0,350"));
    ASSERT_TRUE(esperar([&] { return c.venda.value() && c.venda.value()->itens.value().size() == 1; }));
    const auto item = c.venda.value()->itens.value().front();
    EXPECT_EQ(item->descricaoUnidade.value(), QStringLiteral("KG"));
    EXPECT_EQ(item->casasDecimaisUnidade.value(), 3);
    EXPECT_DOUBLE_EQ(item->qtd.value(), 0.35);
    EXPECT_NEAR(c.venda.value()->valorTotal(), 20.97, 0.0051);
    widget.grab().save(pastaDeSaida() + QStringLiteral("/balcao_apos_reparo_item.png"));
    EXPECT_TRUE(fechaErros.erros().isEmpty()) << fechaErros.erros().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Perdas, BalcaoAposReparo,
                         ::testing::Values(QStringList{QStringLiteral("prod_unidade")},
                                           QStringList{QStringLiteral("prod_unidade"), QStringLiteral("produto")}),
                         [](const auto &i) { return i.param.join(QLatin1Char('_')).remove(QLatin1Char('_')).toStdString(); });

// Every page of the tills lost and repaired: the dashboard's "Totais em
// caixa" shows today's till open with what it showed on the undamaged file,
// not "Nenhum caixa aberto"; the report names it with that money.
TEST(BalcaoAposReparoCaixa, OCaixaAbertoVoltaAbertoComOQueTinha) {
    ASSERT_FALSE(sqlite3_teste::instalado().isEmpty()) << "sqlite3 is not installed";
    const reparo_instalado::PastaInstalada pasta;
    const QByteArray sao = lojaInstalada();
    const QString antes = cartaoDoCaixa(QStringLiteral("caixa_antes_do_dano"));
    SQFLiteHelper::closeDb();
    ASSERT_TRUE(antes.contains(QStringLiteral("R$"))) << antes.toStdString();
    ASSERT_FALSE(antes.contains(QStringLiteral("Nenhum caixa aberto")));
    const Repo::Reparo reparo = semAsFolhasDe(sao, {QStringLiteral("fechamento_caixa")});
    const QString depois = cartaoDoCaixa(QStringLiteral("caixa_depois_do_reparo"));
    SQFLiteHelper::closeDb();
    EXPECT_EQ(depois.section(QLatin1Char('|'), 0, 1), antes.section(QLatin1Char('|'), 0, 1)) << antes.toStdString() << " / " << depois.toStdString();
    // Its money as the card shows it.
    QString valor;
    for (const QString &t : antes.split(QLatin1Char('|')))
        if (t.startsWith(QStringLiteral("R$"))) valor = t;
    ASSERT_FALSE(valor.isEmpty()) << antes.toStdString();
    EXPECT_FALSE(reparo.refeitas.filter(QStringLiteral("que continua aberto (%1 em caixa)").arg(valor)).isEmpty()) << reparo.detalhes().toStdString();
}

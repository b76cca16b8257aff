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
#include "tests/primeiros_passos/sqlite3_com_recuperacao.h"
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

bool esperar(const std::function<bool()> &feito, int ms = 20000) { return QTest::qWaitFor(feito, ms); }

}  // namespace

// The shop's only page of units lost and repaired; the program started on the
// repaired file, the counter opened on today's till: "queijo" typed and Enter
// ask the weight (KG, 3 decimals) in the quantity keypad, 3, 5, 0 clicked and
// Enter give 0,350 kg at R$ 59,90: R$ 20,97, not 350 kg.
TEST(BalcaoAposReparo, OQueijoPesadoSeVendePeloPesoDepoisQueAsUnidadesSePerderam) {
    const QString ferramenta = sqlite3_teste::instalado();
    ASSERT_FALSE(ferramenta.isEmpty()) << "sqlite3 is not installed";
    ScopedBaseDir base;
    QDir::setCurrent(base.path());
    QDir().mkpath(QStringLiteral("temp"));
    const QString banco = SQFLiteHelper::getPath();
    QDir().mkpath(QFileInfo(banco).absolutePath());
    loja_do_mes::criar(banco, 200);
    loja_do_mes::comPesadoEMesas(banco);
    const QByteArray sao = paginas_do_arquivo::conteudo(banco);
    const QList<qint64> unidades = paginas_do_arquivo::paginasOnde(sao, QStringLiteral("d.name = 'prod_unidade' AND d.pagetype = 'leaf'"), {});
    ASSERT_EQ(unidades.size(), 1);
    paginas_do_arquivo::gravar(banco, paginas_do_arquivo::comPaginasZeradas(sao, unidades));
    const Repo::Reparo reparo = Repo(Repo::Opcoes{banco, ferramenta, 60000, [] {}, {}}).restaurarBancoDeDadosCorrompido();
    ASSERT_FALSE(reparo.refeitas.filter(QStringLiteral("(prod_unidade): ")).isEmpty()) << reparo.detalhes().toStdString();

    AppWidget widget([] { return std::make_shared<AppModule>(); });
    widget.resize(1280, 800);
    widget.show();
    ASSERT_TRUE(esperar([&] { return widget.navigator().currentPath() != QLatin1String("/"); }, 60000));
    FechaDialogosDeErro fechaErros;
    ASSERT_TRUE(widget.navigator().push(QStringLiteral("/pdv/")));
    const Guardado page = qobject_cast<PdvPage *>(widget.navigator().currentPage());
    ASSERT_TRUE(page);
    PdvController &c = page->controller();
    ASSERT_TRUE(esperar([&] { return c.temCaixaAberto.value(); })) << "today's till";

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

// The fiscal menu's dialogs over a register service that answers as told:
// states, retries and what each choice sends, by clicks and keys.
#include "app/modules/administrativo/paf/controllers/registro_paf_nfce_controller.h"
#include "app/modules/administrativo/paf/dialogs/identificacao_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/mesas_abertas_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/registro_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/transferencia_entre_mesas_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/dialogs/vendas_identificadas_pelo_cpf_cnpj_paf_nfce_dialog.h"
#include "app/modules/administrativo/paf/paf_relogio.h"
#include "app/shared/components/widgets/drop_down_button_widget.h"
#include "app/shared/api/remote_context.h"
#include "app/shared/components/snackbar/snack_bar_open_file.h"
#include "app/shared/extensions/number_extensions.h"
#include "app/shared/plugins/share/share_plugin.h"
#include "libs/sondril/src/coleta_dados.h"
#include "platform/os/installation_settings.h"
#include "platform/os/main_window.h"
#include "tests/api/fake_http_server.h"
#include "tests/components/dialog_driver.h"
#include "tests/paf/paf_telas.h"
#include "tests/support/janela.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/temp_dir.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class ServicoFalso : public IRegistroPAFNFCeService {
public:
    QList<QFileInfo> getArquivosRegistroPAFNFCe(const QDateTime &inicio, const QDateTime &fim, EnumFiltroOpcaoEstoque opcao,
                                                const std::vector<ProdutoDto> &produtos) override {
        periodos << qMakePair(inicio, fim);
        opcoes << opcao;
        QStringList ids;
        for (const auto &p : produtos) ids << p.fields.id.value_or(QString());
        produtosEnviados << ids;
        return arquivos;
    }
    QList<QFileInfo> getArquivosVendasIdentificadasPeloCpfCnpjPAFNFCe(int, int, const QString &) override { return {}; }
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> getRegistroS2MesaContaDeClienteAbertas() override {
        falharSeFor();
        return mesas;
    }
    std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> getRegistroTransferenciasEntreMesas() override {
        falharSeFor();
        return transferencias;
    }
    RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto getRegistroZ2IdentificacaoEmpresaDesenvolvedora() override {
        falharSeFor();
        RegistroZ2IdentificacaoEmpresaDesenvolvedoraPAFNFCeDto z2;
        z2.cpfCnpj = QStringLiteral("98.765.432/0001-10");
        z2.razaoSocial = QStringLiteral("Softwares do Sul Ltda");
        return z2;
    }
    RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto getRegistroZ3IdentificacaoDoAplicativo() override {
        RegistroZ3IdentificacaoDoAplicativoPAFNFCeDto z3;
        z3.nomeAplicativo = QStringLiteral("Zantrel");
        return z3;
    }
    void falharSeFor() {
        if (falhas > 0) {
            --falhas;
            throw AppException(QStringLiteral("Exception: Falha de leitura (Exception: disco)"));
        }
    }
    int falhas = 0;
    std::vector<RegistroS2MesaContaDeClienteAbertasPAFNFCeDto> mesas;
    std::vector<RegistroTransferenciasEntreMesasPAFNFCeDto> transferencias;
    QList<QPair<QDateTime, QDateTime>> periodos;
    QList<EnumFiltroOpcaoEstoque> opcoes;
    QList<QStringList> produtosEnviados;
    QList<QFileInfo> arquivos;
};

// Runs `acao` on the dialog inside its modal run.
template <class D>
void rodar(D &d, std::function<void()> acao) {
    QTimer::singleShot(0, &d, [&d, acao] {
        testing_ui::waitFor([&] { return d.isVisible(); });
        acao();
        if (d.isVisible()) d.closeWith(QVariant());
    });
    d.execAnswer();
}

class Dialogos : public ::testing::Test {
public:
    std::shared_ptr<ServicoFalso> servico = std::make_shared<ServicoFalso>();
};

TEST_F(Dialogos, IdentificationShowsProgressThenTheFailureAndRetriesToTheData) {
    servico->falhas = 1;
    IdentificacaoPAFNFCeDialog d(std::make_shared<IdentificacaoPAFNFCeController>(servico));
    // The first frame already shows the progress.
    EXPECT_EQ(d.estado()->currentWidget()->objectName(), QStringLiteral("carregando"));
    rodar(d, [&] {
        ASSERT_TRUE(testing_ui::waitFor([&] { return d.estado()->erro()->isVisible(); }));
        EXPECT_EQ(d.estado()->erro()->text(), QStringLiteral("Falha de leitura (disco)"));
        pela_janela::clicar(d.estado()->tentarNovamente());
        ASSERT_TRUE(testing_ui::waitFor([&] { return rotuloMostrado(&d, QStringLiteral("CNPJ:")); }));
        EXPECT_TRUE(d.findChild<QLabel *>(QStringLiteral("CNPJ:"))->text().contains(QStringLiteral("98.765.432/0001-10")));
        EXPECT_TRUE(d.findChild<QLabel *>(QStringLiteral("Endereço:"))->isVisible());
        // The dialog grew to what it shows.
        EXPECT_TRUE(testing_ui::waitFor([&] { return d.height() >= d.sizeHint().height(); }));
        pela_janela::clicar(botao(&d, QStringLiteral("VOLTAR")));
    });
    EXPECT_FALSE(d.isVisible());
}

TEST_F(Dialogos, OpenTablesStartLoadingAndWithoutTablesCannotPrint) {
    MesasAbertasPAFNFCeDialog d(std::make_shared<MesasAbertasPAFNFCeController>(servico, nullptr, nullptr));
    // Before the first load ends: progress, and IMPRIMIR off.
    EXPECT_EQ(d.estado()->currentWidget()->objectName(), QStringLiteral("carregando"));
    rodar(d, [&] {
        EXPECT_FALSE(d.botaoImprimir()->isEnabled());
        ASSERT_TRUE(testing_ui::waitFor([&] { return textos(&d).contains(QStringLiteral("Nenhuma mesa aberta.")); }));
        EXPECT_FALSE(d.botaoImprimir()->isEnabled());
    });
}

TEST_F(Dialogos, TransfersShowQuantitiesWithTheUnitsDecimalsAndTheUnitValue) {
    RegistroTransferenciasEntreMesasPAFNFCeDto grupo;
    grupo.mesaContaClienteDestinoDisplay = QStringLiteral("Mesa 4");
    RegistroItensTransferenciasEntreMesasPAFNFCeDto picanha;
    picanha.identificadorOrigem = QStringLiteral("12");
    picanha.origemIsMesa = false;
    picanha.descricaoProduto = QStringLiteral("Picanha");
    picanha.quantidade = 1.5;
    picanha.casasDecimaisQuantidade = 3;
    picanha.unidadeProduto = QStringLiteral("KG");
    picanha.valorUnitario = 89.9;
    RegistroItensTransferenciasEntreMesasPAFNFCeDto cerveja = picanha;
    cerveja.descricaoProduto = QStringLiteral("Cerveja");
    cerveja.quantidade = 1200;
    cerveja.casasDecimaisQuantidade = 0;
    cerveja.unidadeProduto = QStringLiteral("UN");
    cerveja.valorUnitario = 6;
    grupo.itens = {picanha, cerveja};
    servico->transferencias = {grupo};
    servico->falhas = 1;
    TransferenciaEntreMesasPAFNFCeDialog d(std::make_shared<TransferenciaEntreMesasPAFNFCeController>(servico, nullptr, nullptr));
    rodar(d, [&] {
        ASSERT_TRUE(testing_ui::waitFor([&] { return d.estado()->erro()->isVisible(); }));
        EXPECT_FALSE(d.botaoImprimir()->isEnabled());
        pela_janela::clicar(d.estado()->tentarNovamente());
        ASSERT_TRUE(testing_ui::waitFor([&] { return d.botaoImprimir()->isEnabled() && textos(d.estado()).contains(ext::money(6)); }));
        EXPECT_EQ(textos(d.estado()), QStringList({"Mesa 4", "1,500 KG Picanha", "Origem: Conta de cliente 12", ext::money(89.9),
                                                   "1.200 UN Cerveja", "Origem: Conta de cliente 12", ext::money(6)}));
    });
}

TEST_F(Dialogos, RegisterDialogSendsTodayAndOnlyThePartialStocksProducts) {
    const QDateTime agora(QDate(2026, 3, 5), QTime(15, 20));
    std::vector<std::vector<ProdutoDto>> recebidos;
    std::optional<std::vector<ProdutoDto>> resposta;
    auto seletor = [&](const QString &titulo, const QString &texto, const std::vector<ProdutoDto> &marcados) {
        EXPECT_EQ(titulo, QStringLiteral("Registro PAF-NFC-e"));
        EXPECT_EQ(texto, QStringLiteral("Selecione os produtos para geração do estoque parcial."));
        recebidos.push_back(marcados);
        return resposta;
    };
    auto c = std::make_shared<RegistroPAFNFCeController>(servico, seletor, [agora] { return agora; });
    auto produto = [](const char *id) {
        ProdutoDto p;
        p.fields.id = QString::fromLatin1(id);
        return p;
    };
    // At once: today, whole stock, no product.
    c->gerarArquivosRegistroPAFNFCe();
    ASSERT_EQ(servico->periodos.size(), 1);
    EXPECT_EQ(servico->periodos[0].first, QDateTime(agora.date(), QTime(0, 0)));
    EXPECT_EQ(servico->periodos[0].second.date(), agora.date());
    EXPECT_EQ(servico->periodos[0].second.time().toString(QStringLiteral("HH:mm:ss")), QStringLiteral("23:59:59"));
    EXPECT_EQ(servico->opcoes[0], EnumFiltroOpcaoEstoque::total);

    c->setFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque::parcial);
    c->gerarArquivosRegistroPAFNFCe();
    EXPECT_TRUE(servico->produtosEnviados.last().isEmpty());
    resposta = std::vector<ProdutoDto>{produto("a"), produto("b")};
    c->selecionarProdutos();
    resposta.reset();  // left without confirming: the choice stays
    c->selecionarProdutos();
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_TRUE(recebidos[0].empty());
    EXPECT_EQ(recebidos[1].size(), 2u);  // the picker opens with them ticked
    c->setFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque::total);
    c->gerarArquivosRegistroPAFNFCe();
    EXPECT_TRUE(servico->produtosEnviados.last().isEmpty());
    c->setFiltroOpcaoEstoque(EnumFiltroOpcaoEstoque::parcial);
    c->gerarArquivosRegistroPAFNFCe();
    EXPECT_EQ(servico->produtosEnviados.last(), QStringList({"a", "b"}));

    // The dialog follows the option: the product row only with the partial stock.
    RegistroPAFNFCeDialog d(c);
    rodar(d, [&] {
        EXPECT_TRUE(d.parcial()->isChecked());
        EXPECT_EQ(d.quantidade()->text(), QStringLiteral("2 selecionados"));
        pela_janela::clicar(d.total(), QPoint(8, d.total()->height() / 2));
        EXPECT_EQ(c->filtroOpcaoEstoque.value(), EnumFiltroOpcaoEstoque::total);
        EXPECT_FALSE(d.linhaProdutos()->isVisible());
        EXPECT_FALSE(d.selecionar()->isEnabled());
    });
}

TEST_F(Dialogos, IdentifiedSalesOpenOnTheMonthBefore) {
    struct Caso {
        QDate hoje;
        int mes, ano;
    } casos[] = {{QDate(2027, 1, 1), 12, 2026}, {QDate(2027, 1, 31), 12, 2026}, {QDate(2026, 3, 1), 2, 2026}, {QDate(2026, 3, 31), 2, 2026}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.hoje.toString().toStdString());
        paf_relogio::setRelogio([&] { return QDateTime(caso.hoje, QTime(23, 59)); });
        auto c = std::make_shared<VendasIdentificadasPeloCpfCnpjPAFNFCeController>(servico);
        VendasIdentificadasPeloCpfCnpjPAFNFCeDialog d(c);
        EXPECT_EQ(c->mes.value(), caso.mes);
        EXPECT_EQ(c->ano.value(), caso.ano);
        EXPECT_EQ(d.mes()->combo()->currentText(), QString::number(caso.mes));
        EXPECT_EQ(d.ano()->combo()->itemText(0), QString::number(caso.hoje.year()));
        EXPECT_TRUE(c->cpfCnpj.value().isEmpty());
    }
    paf_relogio::setRelogio({});
    auto c = std::make_shared<VendasIdentificadasPeloCpfCnpjPAFNFCeController>(servico);
    c->setAno(2026);
    try {
        c->gerarArquivosVendasIdentificadasPeloCpfCnpj();
        ADD_FAILURE();
    } catch (const AppException &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Mês não informado"));
    }
    c->setMes(3);
    c->setAno(std::nullopt);
    EXPECT_THROW(c->gerarArquivosVendasIdentificadasPeloCpfCnpj(), AppException);
}

// Every dialog reports its use under the name of its register, to the
// analytics service (a local server here): at each load, a retry too, and at
// each press of "GERAR ARQUIVO".
TEST_F(Dialogos, EachDialogReportsItsUseAtEveryLoadAndEveryGeneration) {
    ScopedBaseDir base;
    FakeHttpServer analytics;
    analytics.Post("/Main/Inserir", [](const httplib::Request &, httplib::Response &res) { res.status = 200; });
    analytics.start();
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", analytics.base());
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", QString(64, 'f'));
    sondril::TestFlag::overrideForTesting(false);

    servico->falhas = 1;
    IdentificacaoPAFNFCeDialog identificacao(std::make_shared<IdentificacaoPAFNFCeController>(servico));
    rodar(identificacao, [&] {
        ASSERT_TRUE(testing_ui::waitFor([&] { return identificacao.estado()->erro()->isVisible(); }));
        pela_janela::clicar(identificacao.estado()->tentarNovamente());
        ASSERT_TRUE(testing_ui::waitFor([&] { return rotuloMostrado(&identificacao, QStringLiteral("CNPJ:")); }));
    });
    MesasAbertasPAFNFCeDialog mesas(std::make_shared<MesasAbertasPAFNFCeController>(servico, nullptr, nullptr));
    rodar(mesas, [&] { ASSERT_TRUE(testing_ui::waitFor([&] { return textos(&mesas).contains(QStringLiteral("Nenhuma mesa aberta.")); })); });
    TransferenciaEntreMesasPAFNFCeDialog transferencias(
        std::make_shared<TransferenciaEntreMesasPAFNFCeController>(servico, nullptr, nullptr));
    rodar(transferencias, [&] {
        ASSERT_TRUE(testing_ui::waitFor(
            [&] { return textos(&transferencias).contains(QStringLiteral("Nenhuma transferência entre mesas realizada.")); }));
    });
    RegistroPAFNFCeDialog registro(std::make_shared<RegistroPAFNFCeController>(
        servico, [](const QString &, const QString &, const std::vector<ProdutoDto> &) { return std::nullopt; },
        [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }));
    rodar(registro, [&] { pela_janela::clicar(botao(&registro, QStringLiteral("GERAR ARQUIVO"))); });
    VendasIdentificadasPeloCpfCnpjPAFNFCeDialog vendas(std::make_shared<VendasIdentificadasPeloCpfCnpjPAFNFCeController>(servico));
    rodar(vendas, [&] { pela_janela::clicar(botao(&vendas, QStringLiteral("GERAR ARQUIVO"))); });

    sondril::Api::waitForPendingForTesting();
    QStringList registros;
    for (const auto &r : analytics.waitFor(6)) {
        const auto corpo = nlohmann::ordered_json::parse(r.body);
        if (corpo.value("evento", std::string()) == "Menu fiscal PAF-NFC-e")
            registros << QString::fromStdString(corpo["detalhe"].value("registro", std::string()));
    }
    registros.sort();
    EXPECT_EQ(registros, QStringList({"Identificação do PAF-NFC-e", "Identificação do PAF-NFC-e", "Mesas abertas", "Registros do PAF-NFC-e",
                                      "Saídas identificadas pelo CPF/CNPJ", "Transferências entre mesas"}));
    sondril::TestFlag::overrideForTesting(std::nullopt);
    os::InstallationSettings::setForTesting("ANALYTICS_API_URL", std::nullopt);
    os::InstallationSettings::setForTesting("ANALYTICS_API_KEY", std::nullopt);
}

// "Link de download": the archive goes to the cloud storage (a local server
// here), its link is shown and the dialog closes, without the saved-file bar.
TEST_F(Dialogos, ACloudLinkClosesTheRegisterDialogWithoutTheSavedFileBar) {
    ScopedBaseDir base;
    FakeHttpServer bucket;
    bucket.Post("/", [](const httplib::Request &, httplib::Response &res) { res.status = 204; });
    bucket.start();
    const std::pair<const char *, QString> aws[] = {{"AWS_BUCKET_URL", bucket.base()}, {"AWS_BUCKET_NAME", "zantrel-docs"},
                                                    {"AWS_REGION", "sa-east-1"}, {"AWS_ACCESS_KEY_ID", "AKIAIOSFODNN7EXAMPLE"},
                                                    {"AWS_SECRET_ACCESS_KEY", "segredo"}};
    for (const auto &[chave, valor] : aws) os::InstallationSettings::setForTesting(chave, valor);
    RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Loja", "1", 987, ""}; };
    QStringList links;
    SharePluginFilePicker::setLinkDialogForTesting([&](QWidget *, const QString &link, const QString &) { links << link; });
    QTemporaryDir pasta;
    for (const char *nome : {"Registro PAF-NFC-e 05032026.txt", "Registro PAF-NFC-e 05032026.xml"}) {
        QFile f(pasta.filePath(QString::fromUtf8(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("U1\r\n");
        servico->arquivos << QFileInfo(f.fileName());
    }

    QWidget janela;
    janela.resize(800, 600);
    janela.show();
    os::setMainWindow(&janela);
    RegistroPAFNFCeDialog d(std::make_shared<RegistroPAFNFCeController>(
                                servico, [](const QString &, const QString &, const std::vector<ProdutoDto> &) { return std::nullopt; },
                                [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); }),
                            &janela);
    bool fechou = false;
    FechaDialogosDeErro erros;
    rodar(d, [&] {
        pela_janela::quando([] { return pela_janela::aberta("BottomSheetDialog"); },
                            [](QWidget *sheet) { pela_janela::clicar(sheet->findChild<QWidget *>(QStringLiteral("share aws"))); });
        pela_janela::clicar(botao(&d, QStringLiteral("GERAR ARQUIVO")));
        fechou = !d.isVisible();
    });
    EXPECT_TRUE(erros.erros().isEmpty()) << erros.erros().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fechou);
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links[0].startsWith(bucket.base())) << links[0].toStdString();
    EXPECT_FALSE(janela.findChild<SnackBarOpenFile *>());

    os::setMainWindow(nullptr);
    SharePluginFilePicker::setLinkDialogForTesting({});
    RemoteContext::instance() = RemoteContext();
    for (const auto &[chave, valor] : aws) os::InstallationSettings::setForTesting(chave, std::nullopt);
}

}  // namespace

// A shop restores a backup taken before its last NFC-e: the restored file
// knows the notes up to the one before, while the tax authority already holds
// the next number. NFC-e switched on again in its settings page offers the
// last number the file knows; the counter's next sale, refused by the
// authority as a duplicate of that number, goes on with the following one.
// Clicks and keys through the program's window, against the local tax
// authority, which refuses a number it already holds as the real one does.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page.h"
#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"
#include "app/modules/pdv/components/menu_lateral_resumo_venda/menu_lateral_resumo_venda_selecionada_widget.h"
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/form/form_field.h"
#include "app/shared/components/form/numeric_up_down_form_field_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/utils/certificado_digital_utils.h"
#include "app/shared/utils/restart_app_utils.h"
#include "tests/support/espera.h"
#include "tests/support/janela.h"
#include "tests/support/loja_emissora.h"
#include "tests/support/loja_linhas.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"
#include "tests/tessaly_ws/fake_sefaz.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

bool esperar(const std::function<bool()> &f, int ms = 20000) { return QTest::qWaitFor(f, espera(ms)); }

class NfceRestaurada : public ::testing::Test {
protected:
    void SetUp() override {
        loja_emissora::preparar();
        base_ = std::make_unique<ScopedBaseDir>();
        QDir::setCurrent(base_->path());
        QDir().mkpath(QStringLiteral("temp"));
        auto db = SQFLiteHelper::getDb();
        db->execute(QStringLiteral("UPDATE base_centralizada SET id_dispositivo = 'dispositivo-teste', codigo_dispositivo = 1"));
        ASSERT_TRUE(inserirEmpresaLoja(*db, QStringLiteral("Mercado Teste")));
        ASSERT_TRUE(inserirProdutosLoja(*db, QStringLiteral("Mercearia"), {{"refri", "Refrigerante cola 2L", "7891000100103", 12.5}}));
        db->execute(QStringLiteral("INSERT INTO fechamento_caixa (id_fechamento_caixa, data_hora_criado, data_abertura, "
                                   "id_dispositivo) VALUES ('caixa-1', '2020-01-01T08:00:00.000', '2020-01-01T08:00:00.000', "
                                   "'dispositivo-teste')"));
        db->execute(QStringLiteral("DELETE FROM impressora_config"));
        loja_emissora::apontarSefaz(*db, sefaz_.url(QString()));
        db.reset();
        RestartAppUtils::setHandler([this] {
            if (widget_) widget_->restart();
        });
        widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
        widget_->resize(1280, 800);
        widget_->show();
        widget_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
        ASSERT_TRUE(noDashboard()) << nav().currentPath().toStdString();
        fechaErros_ = std::make_unique<FechaDialogosDeErro>();
    }
    void TearDown() override {
        fechaErros_.reset();
        RestartAppUtils::setHandler({});
        RestaurarBackupController::setFileDialogForTesting({});
        CertificadoDigitalUtils::setInteracaoForTesting(std::nullopt);
        widget_.reset();
        SQFLiteHelper::closeDb();
        base_.reset();
        loja_emissora::encerrar();
    }

    modular::Navigator &nav() { return widget_->navigator(); }
    QWidget *janela() { return widget_->window(); }
    bool noDashboard() {
        return esperar([&] { return nav().currentPath() == QLatin1String("/dashboard/") && !QApplication::activeModalWidget(); }, 60000);
    }
    QVariant valor(const QString &sql) {
        const auto r = SQFLiteHelper::getDb()->query(sql);
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    int autorizacoes() const {
        int n = 0;
        for (const auto &r : sefaz_.requests())
            if (r.path == "/NFeAutorizacao4") ++n;
        return n;
    }
    // The dashboard's tile `nome`, clicked once it shows.
    void doDashboard(const QString &nome) {
        ASSERT_TRUE(noDashboard());
        Guardado<QWidget> tile = nullptr;
        ASSERT_TRUE(esperar([&] { return (tile = nav().currentPage()->findChild<QWidget *>(nome)) && tile->isVisible(); }));
        QTest::qWait(450);
        pela_janela::clicar(tile);
    }
    // A sale of one product scanned at the counter, paid in cash by F9 on
    // its payment page; true once the counter is back with its card.
    bool vender() {
        doDashboard(QStringLiteral("BtnCaixa"));
        Guardado<PdvPage> pdv = nullptr;
        if (!esperar([&] { return (pdv = qobject_cast<PdvPage *>(nav().currentPage())) && pdv->isVisible() &&
                                  !pdv->controller().isLoading.value(); }))
            return false;
        const int finalizadas = valor(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_finalizada IS NOT NULL")).toInt();
        pdv->setFocus();
        pela_janela::digitar(pdv, QStringLiteral("7891000100103\n"));
        if (!esperar([&] { return pdv->controller().venda.value()->itensNaoCancelados().size() == 1; })) return false;
        Guardado<PdvPagamentoPage> pagamento = nullptr;
        const auto naPagina = [&] { return (pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage())) && pagamento->pronto(); };
        // An F9 within a moment of the last accepted key counts as its repeat: pressed again then.
        for (int i = 0; i < 3 && !naPagina(); ++i) {
            pela_janela::tecla(janela(), Qt::Key_F9);
            esperar(naPagina, 1000);
        }
        if (!esperar(naPagina)) return false;
        QTest::qWait(450);
        bool semDocumento = false;
        pela_janela::quando([] { return pela_janela::aberta("InformarCpfCnpjNotaDialog"); },
                            [](QWidget *d) { pela_janela::tecla(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); }, 10000,
                            &semDocumento);
        pela_janela::tecla(janela(), Qt::Key_F9);
        return esperar([&] {
            return nav().currentPage() == pdv && !QApplication::activeModalWidget() &&
                   valor(QStringLiteral("SELECT COUNT(*) FROM venda WHERE data_hora_finalizada IS NOT NULL")).toInt() > finalizadas;
        }, 60000);
    }
    // Back to the dashboard from the counter.
    void voltar() {
        for (int i = 0; i < 4 && nav().currentPath() != QLatin1String("/dashboard/"); ++i) {
            pela_janela::tecla(janela(), Qt::Key_Escape);
            esperar([&] { return nav().currentPath() == QLatin1String("/dashboard/"); }, 3000);
        }
    }

    // The NF-e numbers the authority was sent from its request `desde` on.
    QList<int> nfesEnviadas(size_t desde) const {
        QList<int> r;
        const QRegularExpression re(QStringLiteral("<mod>55</mod><serie>1</serie><nNF>(\\d+)</nNF>"));
        const auto pedidos = sefaz_.requests();
        for (size_t i = desde; i < pedidos.size(); ++i)
            if (pedidos[i].path == "/NFeAutorizacao4")
                for (auto it = re.globalMatch(QString::fromStdString(pedidos[i].body)); it.hasNext();) r << it.next().captured(1).toInt();
        return r;
    }
    // The last finished sale, its customer a company complete for an NF-e (as the register would give it).
    QString ultimaVendaComCliente() {
        const QString id = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL "
                                                "ORDER BY data_hora_finalizada DESC LIMIT 1")).toString();
        SQFLiteHelper::getDb()->execute(
            QStringLiteral("UPDATE venda SET nome_cliente = 'Distribuidora Teste', cnpj_cliente = '98.765.432/0001-98', "
                           "logradouro_cliente = 'Rua A', numero_cliente = '1', bairro_cliente = 'Centro', cep_cliente = '80000-000', "
                           "id_cidade_cliente = (SELECT id_cidade FROM dados_empresa LIMIT 1), codigo_cidade_cliente = "
                           "(SELECT codigo_cidade FROM cidade WHERE id_cidade = (SELECT id_cidade FROM dados_empresa LIMIT 1)), "
                           "descricao_cidade_cliente = (SELECT descricao FROM cidade WHERE id_cidade = (SELECT id_cidade FROM "
                           "dados_empresa LIMIT 1)), sigla_estado_cidade_cliente = (SELECT sigla_estado FROM cidade WHERE id_cidade "
                           "= (SELECT id_cidade FROM dados_empresa LIMIT 1)) WHERE id_venda = ?"),
            {id});
        return id;
    }
    // The sale's summary, its "Emitir NF-e" clicked, "EMITIR" confirmed, and
    // the steps dialog closed once it ended; the NF-e it left for the sale.
    QString emitirNFe(const QString &idVenda) {
        if (!nav().push(QStringLiteral("/pdv/pdv_venda_resumo"), QVariantMap{{QStringLiteral("idVenda"), idVenda}})) return {};
        Guardado<PdvVendaResumoPage> resumo = nullptr;
        Guardado<QPushButton> emitir = nullptr;
        if (!esperar([&] {
                resumo = qobject_cast<PdvVendaResumoPage *>(nav().currentPage());
                emitir = resumo && resumo->isVisible() && resumo->painel() ? resumo->painel()->botao(QStringLiteral("Emitir NF-e")) : nullptr;
                return emitir && emitir->isVisible() && emitir->isEnabled();
            }))
            return {};
        QTest::qWait(300);
        pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                            [](QWidget *d) {
                                for (auto *b : d->findChildren<QPushButton *>())
                                    if (b->text() == QStringLiteral("EMITIR")) return pela_janela::clicar(b);
                            });
        // The steps dialog closed by its button once every step ended.
        pela_janela::quando(
            []() -> QWidget * {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<StepperLoadingDialog *>(w);
                        d && d->isVisible() && d->controller()->operacaoFinalizada.value() && d->closeButton()->isVisible())
                        return d->closeButton();
                return nullptr;
            },
            [](QWidget *fechar) {
                screenshot::save(fechar->window(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_nfe_passos.png"));
                pela_janela::clicar(fechar);
            },
            60000);
        pela_janela::clicar(emitir);
        if (!esperar([&] { return !QApplication::activeModalWidget() && nav().currentPage() == resumo; }, 60000)) return {};
        return valor(QStringLiteral("SELECT id_nota_fiscal FROM nota_fiscal WHERE modelo = '55' AND data_hora_deletado IS NULL "
                                    "ORDER BY data_hora_criado DESC LIMIT 1")).toString();
    }
    // The backup restored from its screen ("Restaurar arquivo local"): the program starts again on it.
    void restaurar(const QString &backup) {
        RestaurarBackupController::setFileDialogForTesting([backup](QWidget *) { return std::optional<QString>(backup); });
        ASSERT_TRUE(nav().push(QStringLiteral("/restaurar_backup/")));
        Guardado<RestaurarBackupPage> pagina = nullptr;
        ASSERT_TRUE(esperar([&] { return (pagina = qobject_cast<RestaurarBackupPage *>(nav().currentPage())) && pagina->isVisible(); }));
        pela_janela::quando([] { return pela_janela::aberta("SuccessDialog"); },
                            [](QWidget *d) { pela_janela::tecla(d, Qt::Key_Return); }, 30000);
        pela_janela::clicar(pagina->botaoLocal());
        ASSERT_TRUE(esperar([&] { return !pagina; }, 30000)) << "the program started again";
        ASSERT_TRUE(noDashboard()) << nav().currentPath().toStdString();
    }

    FakeSefaz sefaz_;
    std::unique_ptr<ScopedBaseDir> base_;
    std::unique_ptr<AppWidget> widget_;
    std::unique_ptr<FechaDialogosDeErro> fechaErros_;
};

TEST_F(NfceRestaurada, TheSaleAfterABackupOlderThanTheLastNoteTakesTheNumberAfterTheOneTheAuthorityHolds) {
    // NFC-e on from number 101: sale 1 gets 101; the backup; sale 2 gets 102.
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(
        loja_emissora::nfce(EnumAmbiente::producao, TestCertificates::instance().bytes("aes.pfx")));
    ASSERT_TRUE(vender());
    voltar();
    const QString backup = QDir(base_->path()).filePath(QStringLiteral("backup_antes_da_102.db"));
    BackupController::copiarBanco(backup);
    ASSERT_TRUE(vender());
    voltar();
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(numero) FROM (SELECT numero FROM nota_fiscal WHERE situacao = %1 "
                                   "ORDER BY numero)").arg(int(EnumSituacaoNotaFiscal::autorizada))).toString(),
              QStringLiteral("101,102"));

    restaurar(backup);
    EXPECT_EQ(valor(QStringLiteral("SELECT MAX(numero) FROM nota_fiscal")).toInt(), 101) << "the restored file";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM config_nfe")).toInt(), 0) << "a backup carries no fiscal settings";

    // Configurações → Nota fiscal: NFC-e on, the certificate file, the CSC and series 1.
    CertificadoDigitalUtils::setInteracaoForTesting(CertificadoDigitalUtils::Interacao{
        [](QWidget *) -> std::optional<QString> { return TestCertificates::instance().path(QStringLiteral("aes.pfx")); },
        [](QWidget *) -> std::optional<QString> { return QString::fromLatin1(TestCertificates::kPassword); },
        [](QWidget *, const QString &) {}});
    doDashboard(QStringLiteral("BtnConfig"));
    Guardado<QWidget> hub = nullptr;
    ASSERT_TRUE(esperar([&] {
        if (nav().currentPath() != QLatin1String("/configuracoes/")) return false;
        for (auto *w : nav().currentPage()->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == QStringLiteral("Nota fiscal") && w->isVisible()) hub = w;
        return bool(hub);
    })) << nav().currentPath().toStdString();
    QTest::qWait(300);
    pela_janela::clicar(hub);
    Guardado<NfeConfigPage> config = nullptr;
    // The form shows once the settings are read.
    ASSERT_TRUE(esperar([&] {
        if (!(config = qobject_cast<NfeConfigPage *>(nav().currentPage())) || !config->isVisible()) return false;
        auto *form = config->findChild<QWidget *>(QStringLiteral("form"));
        return form && form->isVisible() && config->findChild<QCheckBox *>(QStringLiteral("switch nfce"))->isVisible();
    }));
    QTest::qWait(300);
    const Guardado<QCheckBox> ligar = config->findChild<QCheckBox *>(QStringLiteral("switch nfce"));
    pela_janela::clicar(ligar, QPoint(8, ligar->height() / 2));  // on its box
    const bool ligado = esperar([&] { return ligar->isChecked() && !QApplication::activeModalWidget(); }, 30000);
    if (!ligado) screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_ligar.png"));
    ASSERT_TRUE(ligado) << ligar->isChecked() << " " << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : "");
    pela_janela::clicar(config->findChild<QWidget *>(QStringLiteral("certificado")));
    ASSERT_TRUE(esperar([&] { return !QApplication::activeModalWidget() &&
                                     !config->findChild<QWidget *>(QStringLiteral("certificado"))->findChildren<QWidget *>().isEmpty(); }, 30000));
    const Guardado<QLineEdit> csc = config->findChild<QLineEdit *>(QStringLiteral("csc"));
    ASSERT_TRUE(csc);
    pela_janela::clicar(csc);
    pela_janela::digitar(csc, QStringLiteral("0123456789ABCDEF0123456789ABCDEF0123"));
    const Guardado<NumericUpDownFormFieldWidget> serie = config->findChild<NumericUpDownFormFieldWidget *>(QStringLiteral("serie nfce"));
    const Guardado<NumericUpDownFormFieldWidget> ultimo =
        config->findChild<NumericUpDownFormFieldWidget *>(QStringLiteral("ultimo numero nfce"));
    ASSERT_TRUE(serie && ultimo);
    pela_janela::clicar(serie->plusButton());
    ASSERT_TRUE(esperar([&] { return serie->value() == 1; }));
    // What the settings offer: the last note the restored file knows.
    ASSERT_TRUE(esperar([&] { return ultimo->value() == 101; })) << ultimo->value();
    const QImage shot = screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_configuracao.png"));
    EXPECT_TRUE(screenshot::textDrawn(janela(), shot, QStringLiteral("101")));
    pela_janela::clicar(config->findChild<QWidget *>(QStringLiteral("Btn salvar")));
    ASSERT_TRUE(esperar([&] { return !config && nav().currentPath() == QLatin1String("/configuracoes/") &&
                                     !QApplication::activeModalWidget(); }, 30000))
        << nav().currentPath().toStdString();
    voltar();
    ASSERT_TRUE(noDashboard()) << nav().currentPath().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_numero_nfce FROM config_nfe")).toInt(), 101);

    // The next sale: the authority holds 102 and refuses it; the note goes on as 103, the counter free.
    const int antes = autorizacoes();
    ASSERT_TRUE(vender()) << nav().currentPath().toStdString();
    EXPECT_EQ(autorizacoes() - antes, 2) << "102 refused, 103 authorised";
    const QString idNota = valor(QStringLiteral("SELECT id_nota_fiscal FROM venda WHERE data_hora_finalizada IS NOT NULL "
                                                "ORDER BY data_hora_finalizada DESC LIMIT 1")).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(idNota)).toString(),
              QStringLiteral("103 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE numero = 102")).toInt(), 0) << "the refused note is not kept";
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_numero_nfce FROM config_nfe")).toInt(), 103);
    QWidget *cartao = nullptr;
    for (auto *w : nav().currentPage()->findChildren<UltimaVendaWidget *>())
        if (w->isVisible()) cartao = w;
    EXPECT_TRUE(cartao) << "the counter shows the sale it finished";
    screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_venda.png"));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// The same with the sale summary's NF-e: the authority holds NF-e 1, issued
// after the backup; the restored file knows no NF-e, and the settings set
// again give its last number as 0. The summary's next NF-e, refused as a
// duplicate of 1, goes on as 2; 1 is not sent again, and no note is numbered 0.
TEST_F(NfceRestaurada, TheSummarysNfeAfterABackupOlderThanTheLastNfeTakesTheNumberAfterTheOneTheAuthorityHolds) {
    NfeConfigDto config = loja_emissora::nfce(EnumAmbiente::producao, TestCertificates::instance().bytes("aes.pfx"));
    config.serieNfe = 1;
    config.ultimoNumeroNfe = 0;
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(config);
    ASSERT_TRUE(vender());
    voltar();
    const QString backup = QDir(base_->path()).filePath(QStringLiteral("backup_antes_da_nfe.db"));
    BackupController::copiarBanco(backup);
    const QString idVenda = ultimaVendaComCliente();
    const QString primeira = emitirNFe(idVenda);
    ASSERT_FALSE(primeira.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(primeira)).toString(),
              QStringLiteral("1 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)));
    voltar();

    restaurar(backup);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE modelo = '55'")).toInt(), 0) << "the restored file";
    // The settings entered again, as the restored file offers them: no NF-e known, its last number 0.
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(config);

    const size_t antes = sefaz_.requests().size();
    const QString nfe = emitirNFe(ultimaVendaComCliente());
    ASSERT_FALSE(nfe.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(nfe)).toString(),
              QStringLiteral("2 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)));
    EXPECT_EQ(nfesEnviadas(antes), QList<int>({1, 2})) << "1 refused once, 2 authorised";
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_numero_nfe FROM config_nfe")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE numero <= 0")).toInt(), 0);
    screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_nfe.png"));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

}  // namespace

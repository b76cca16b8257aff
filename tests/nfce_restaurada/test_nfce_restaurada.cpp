// A shop restores a backup taken before its last NFC-e: the restored file
// knows the notes up to the one before, while the tax authority already holds
// the next number. NFC-e switched on again in its settings page offers the
// last number the file knows; the counter's next sale, refused by the
// authority as a duplicate of that number, goes on with the following one,
// and the shop is told of the note the authority holds and the file lacks
// until it marks it dealt with. Clicks and keys through the program's window,
// against the local tax authority, which refuses a number it already holds as
// the real one does.
#include "app/app_module.h"
#include "app/app_widget.h"
#include "app/modules/administrativo/nfe_config/nfe_config_page.h"
#include "app/modules/dashboard/dialogs/dashboard_dialogos.h"
#include "app/modules/backup/backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_controller.h"
#include "app/modules/backup/submodules/restaurar_backup/restaurar_backup_page.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_by_serie_page.h"
#include "app/modules/nota_fiscal_pendente/pages/nota_fiscal_pendente_page.h"
#include "app/shared/components/widgets/load_widget.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "app/shared/components/widgets/nenhum_registro_widget.h"
#include "app/modules/pdv/components/menu_lateral_resumo_venda/menu_lateral_resumo_venda_selecionada_widget.h"
#include "app/modules/pdv/components/ultima_venda/ultima_venda_widget.h"
#include "app/modules/pdv/pages/pdv_listagem/pdv_venda_resumo/pdv_venda_resumo_page.h"
#include "app/shared/components/dialogs/stepper_loading/stepper_loading_dialog.h"
#include "app/modules/pdv/components/stepper_finalizar_negociacao/stepper_finalizar_negociacao_dialog.h"
#include "app/modules/pdv/pages/pdv_pagamento/pdv_pagamento_page.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller.h"
#include "app/shared/components/filtros/filtros_widget.h"
#include "app/shared/components/widgets/button_widget.h"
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
#include "tests/support/queda.h"
#include "tests/support/ponta_a_ponta.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/tcp_printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/guardado.h"
#include "tests/tessaly_ws/fake_sefaz.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <chrono>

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

    // The notice of numbers the authority already held, when it is up.
    static QWidget *avisoNumerosUsados() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<DefaultDialog *>(w) && w->isVisible() && w->windowTitle() == QString::fromUtf8("Números já usados na SEFAZ"))
                return w;
        return nullptr;
    }
    static QString textos(QWidget *w) {
        QStringList t;
        for (auto *l : w->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty()) t << l->text();
        return t.join(QLatin1Char('|'));
    }
    // The notice answered with Enter once it shows; its text.
    void responderAviso(QString *texto, const QString &foto) {
        pela_janela::quando(&avisoNumerosUsados, [texto, foto](QWidget *d) {
            *texto = textos(d);
            screenshot::save(d->window(), pastaDeSaida() + QStringLiteral("/") + foto + QStringLiteral(".png"));
            pela_janela::tecla(d, Qt::Key_Return);
        }, 60000);
    }
    // The digits of a printed job, in order: a key laid out on paper in groups, over lines, reads whole.
    static QByteArray digitos(const QByteArray &job) {
        QByteArray r;
        for (char c : job)
            if (c >= '0' && c <= '9') r += c;
        return r;
    }
    // The dashboard's alert of numbers the authority already held ("" without one).
    QString alertaNumerosUsados() {
        if (!noDashboard()) return QStringLiteral("fora do início");
        Guardado<QWidget> linha = nav().currentPage()->findChild<QWidget *>(QStringLiteral("alertaNumerosUsadosSefaz"));
        if (!linha || !linha->isVisible()) return {};
        return linha->findChild<QLabel *>(QStringLiteral("texto"))->text();
    }
    // The dashboard's alert of one number clicked: the series page lists the
    // notice, which is marked dealt with (and confirmed); back on the
    // dashboard no alert is left.
    void resolverPeloAlerta(const QStringList &esperado, const QString &foto) {
        EXPECT_EQ(alertaNumerosUsados(), QString::fromUtf8("Números já usados na SEFAZ<br><b>1 Número</b>"));
        Guardado<QWidget> linha = nav().currentPage()->findChild<QWidget *>(QStringLiteral("alertaNumerosUsadosSefaz"));
        ASSERT_TRUE(linha);
        screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/") + foto + QStringLiteral("_alerta.png"));
        QTest::qWait(450);
        pela_janela::clicar(linha);
        Guardado<NotaFiscalPendenteBySeriePage> series = nullptr;
        ASSERT_TRUE(esperar([&] {
            return (series = qobject_cast<NotaFiscalPendenteBySeriePage *>(nav().currentPage())) && series->isVisible() &&
                   !series->controller().isLoading.value() && series->avisos().size() == 1;
        })) << nav().currentPath().toStdString();
        QWidget *cartao = series->avisos().front();
        const QString texto = cartao->findChild<QLabel *>(QStringLiteral("Texto"))->text();
        for (const QString &e : esperado) EXPECT_TRUE(texto.contains(e)) << texto.toStdString() << "\n  sem: " << e.toStdString();
        screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/") + foto + QStringLiteral(".png"));
        pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                            [](QWidget *d) {
                                for (auto *b : d->findChildren<QPushButton *>())
                                    if (b->text() == QStringLiteral("RESOLVIDO")) return pela_janela::clicar(b);
                            });
        pela_janela::clicar(cartao->findChild<QWidget *>(QStringLiteral("Resolvido")));
        EXPECT_TRUE(esperar([&] { return series && series->avisos().isEmpty() && series->vazio()->isVisible(); }))
            << "dealt with, it leaves the page";
        pela_janela::tecla(janela(), Qt::Key_Escape);
        EXPECT_TRUE(esperar([&] { return alertaNumerosUsados().isEmpty(); })) << alertaNumerosUsados().toStdString();
    }

    // What the authority's schema and signature checks found in the requests
    // sent so far; empty when every batch passed.
    std::string problemasDosLotes() const {
        std::string r;
        for (const auto &p : sefaz_.requests()) r += p.problems;
        return r;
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
    // NFC-e and NF-e on, NF-e series 1 from its first number; the settings saved.
    static NfeConfigDto comNFe() {
        NfeConfigDto config = loja_emissora::nfce(EnumAmbiente::producao, TestCertificates::instance().bytes("aes.pfx"));
        config.serieNfe = 1;
        config.ultimoNumeroNfe = 0;
        modular::Modular::get<INfeConfigService>()->saveOrUpdate(config);
        return config;
    }
    // The sale's summary, open.
    PdvVendaResumoPage *abrirResumo(const QString &idVenda) {
        if (!nav().push(QStringLiteral("/pdv/pdv_venda_resumo"), QVariantMap{{QStringLiteral("idVenda"), idVenda}})) return nullptr;
        Guardado<PdvVendaResumoPage> resumo = nullptr;
        if (!esperar([&] { return (resumo = qobject_cast<PdvVendaResumoPage *>(nav().currentPage())) && resumo->isVisible() && resumo->painel(); }))
            return nullptr;
        return resumo;
    }
    // An option of the summary's side menu clicked once it can be (confirmed
    // with "EMITIR" or "CONSULTAR"), and the steps dialog it opens closed by its
    // button once its step ended; the step's error ("" when it succeeded).
    QString noResumo(PdvVendaResumoPage *resumo, const QString &opcao, const QString &foto) {
        // The menu is drawn again as the summary reads the sale: the option
        // is taken once it has stood still a moment.
        Guardado<QPushButton> botao = nullptr;
        const auto achar = [&] { return resumo && resumo->isVisible() ? resumo->painel()->botao(opcao) : nullptr; };
        if (!esperar([&] {
                QPushButton *b = achar();
                if (!b || !b->isVisible() || !b->isEnabled()) return false;
                QTest::qWait(300);
                return (botao = achar()) == b && b->isEnabled();
            }))
            return QStringLiteral("sem a opção ") + opcao;
        pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                            [](QWidget *d) {
                                for (auto *b : d->findChildren<QPushButton *>())
                                    if (b->text() == QStringLiteral("EMITIR") || b->text() == QStringLiteral("CONSULTAR"))
                                        return pela_janela::clicar(b);
                            });
        const auto fim = fimDosPassos(foto);
        pela_janela::clicar(botao);
        if (!esperar([&] { return fim->has_value() && !QApplication::activeModalWidget() && nav().currentPage() == resumo; }, 60000)) {
            screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/") + foto + QStringLiteral("_sem_fim.png"));
            return QStringLiteral("os passos não terminaram");
        }
        return **fim;
    }
    // The steps dialog closed by its button once its steps ended or one
    // failed; what it ended with: none until then, "" when every step passed,
    // else the failed step's error.
    // The counter's finalisation has a close button of its own.
    static QPushButton *botaoFechar(StepperLoadingDialog *d) {
        if (auto *f = qobject_cast<StepperFinalizarNegociacaoDialog *>(d)) return f->botaoFechar();
        return d->closeButton();
    }
    static std::shared_ptr<std::optional<QString>> fimDosPassos(const QString &foto) {
        auto fim = std::make_shared<std::optional<QString>>();
        pela_janela::quando(
            []() -> QWidget * {
                for (QWidget *w : QApplication::topLevelWidgets())
                    if (auto *d = qobject_cast<StepperLoadingDialog *>(w); d && d->isVisible()) {
                        const StepPtr passo = d->controller()->stepCurrent.value();
                        const bool terminou = d->controller()->operacaoFinalizada.value() || (passo && passo->statusError());
                        QPushButton *fechar = botaoFechar(d);
                        if (terminou && fechar && fechar->isVisible() && fechar->isEnabled()) return d;
                    }
                return nullptr;
            },
            [fim, foto](QWidget *w) {
                auto *d = static_cast<StepperLoadingDialog *>(w);
                const StepPtr passo = d->controller()->stepCurrent.value();
                *fim = passo && passo->statusError() ? passo->rawMessageError() : QString();
                screenshot::save(d->window(), pastaDeSaida() + QStringLiteral("/") + foto + QStringLiteral(".png"));
                pela_janela::clicar(botaoFechar(d));
            },
            60000);
        return fim;
    }
    // The summary's "Emitir NF-e"; the NF-e it left for the sale.
    QString emitirNFe(const QString &idVenda) {
        PdvVendaResumoPage *resumo = abrirResumo(idVenda);
        if (!resumo || !noResumo(resumo, QStringLiteral("Emitir NF-e"), QStringLiteral("nfce_restaurada_nfe_passos")).isEmpty()) return {};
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

    const QString chave102 = valor(QStringLiteral("SELECT chave_acesso FROM nota_fiscal WHERE numero = 102")).toString();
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
    QString aviso;
    responderAviso(&aviso, QStringLiteral("nfce_restaurada_aviso"));
    ASSERT_TRUE(vender()) << nav().currentPath().toStdString();
    ASSERT_TRUE(esperar([&] { return !aviso.isEmpty() && !QApplication::activeModalWidget(); }, 30000))
        << "the counter tells of the number passed over";
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("NFC-e série 1: a SEFAZ já tem a nota de número 102, que não está neste computador.\n\n"
                                                 "A emissão seguiu com o número seguinte.")))
        << aviso.toStdString();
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
    EXPECT_EQ(problemasDosLotes(), "") << "each batch as the official schemas and the signature check take it";

    // Kept where the fiscal screens show it until the shop deals with it.
    voltar();
    ASSERT_NO_FATAL_FAILURE(resolverPeloAlerta({QString::fromUtf8("NFC-e série 1: a SEFAZ já tem a nota de número 102"),
                                                QString::fromUtf8("Chave de acesso: ") + chave102},
                                               QStringLiteral("nfce_restaurada_series")));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// The same with the sale summary's NF-e: the authority holds NF-e 1, issued
// after the backup; the restored file knows no NF-e, and the settings set
// again give its last number as 0. The summary's next NF-e, refused as a
// duplicate of 1, goes on as 2; 1 is not sent again, and no note is numbered 0.
TEST_F(NfceRestaurada, TheSummarysNfeAfterABackupOlderThanTheLastNfeTakesTheNumberAfterTheOneTheAuthorityHolds) {
    const NfeConfigDto config = comNFe();
    ASSERT_TRUE(vender());
    voltar();
    const QString backup = QDir(base_->path()).filePath(QStringLiteral("backup_antes_da_nfe.db"));
    BackupController::copiarBanco(backup);
    const QString idVenda = ultimaVendaComCliente();
    const QString primeira = emitirNFe(idVenda);
    ASSERT_FALSE(primeira.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(primeira)).toString(),
              QStringLiteral("1 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)));
    const QString chaveNfe1 = valor(QStringLiteral("SELECT chave_acesso FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(primeira)).toString();
    voltar();

    restaurar(backup);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE modelo = '55'")).toInt(), 0) << "the restored file";
    // The settings entered again, as the restored file offers them: no NF-e known, its last number 0.
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(config);

    const size_t antes = sefaz_.requests().size();
    QString aviso;
    responderAviso(&aviso, QStringLiteral("nfce_restaurada_nfe_aviso"));
    const QString nfe = emitirNFe(ultimaVendaComCliente());
    ASSERT_FALSE(nfe.isEmpty());
    ASSERT_TRUE(esperar([&] { return !aviso.isEmpty() && !QApplication::activeModalWidget(); }, 30000))
        << "the summary tells of the number passed over";
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("NF-e série 1: a SEFAZ já tem a nota de número 1, que não está neste computador.")))
        << aviso.toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(nfe)).toString(),
              QStringLiteral("2 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)));
    EXPECT_EQ(nfesEnviadas(antes), QList<int>({1, 2})) << "1 refused once, 2 authorised";
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_numero_nfe FROM config_nfe")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE numero <= 0")).toInt(), 0);
    screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_nfe.png"));
    EXPECT_EQ(problemasDosLotes(), "") << "each batch as the official schemas and the signature check take it";
    voltar();
    ASSERT_NO_FATAL_FAILURE(resolverPeloAlerta({QString::fromUtf8("NF-e série 1: a SEFAZ já tem a nota de número 1"),
                                                QString::fromUtf8("Chave de acesso: ") + chaveNfe1},
                                               QStringLiteral("nfce_restaurada_nfe_series")));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// A sale printed in contingency after the restored backup took the next
// number the file knew, which the authority already holds. Sent from the
// pending notes it is refused; sent again it goes out under the next number
// with another key, and the shop is told which note changed number and is
// offered its new DANFE, which the printer receives with the new key. Until
// dealt with, the series page tells of it and offers the DANFE too.
TEST_F(NfceRestaurada, AContingencyNoteTheAuthorityHoldsTheNumberOfGoesOutUnderANewOneAndItsNewDanfeIsOffered) {
    TcpPrinter impressora;
    loja_emissora::configurar(EnumAmbiente::producao, impressora.port());
    ASSERT_TRUE(vender());
    voltar();
    const QString backup = QDir(base_->path()).filePath(QStringLiteral("backup_antes_da_102.db"));
    BackupController::copiarBanco(backup);
    ASSERT_TRUE(vender());
    voltar();
    restaurar(backup);

    // Back in contingency, the settings (and the printer) entered again as the restored file offers them.
    loja_emissora::configurar(EnumAmbiente::producao, impressora.port());
    NfeConfigDto config = *modular::Modular::get<INfeConfigService>()->getFirst();
    config.ultimoNumeroNfce = 101;
    config.tipoEmissaoNfce = EnumTipoEmissaoNfce::contingencia;
    config.justificativaContingenciaNfce = QString::fromUtf8("Sem comunicação com a SEFAZ");
    config.dataHoraEntradaEmContingencia = QDateTime::currentDateTime();  // as the counter's side menu enters it
    config = modular::Modular::get<INfeConfigService>()->saveOrUpdate(config);
    const size_t impressos = impressora.jobs(0, std::chrono::milliseconds(0)).size();
    ASSERT_TRUE(vender());
    const QString idNota = valor(QStringLiteral("SELECT id_nota_fiscal FROM nota_fiscal WHERE is_offline = 1")).toString();
    ASSERT_FALSE(idNota.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT numero FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(idNota)).toInt(), 102);
    const QString chaveImpressa = valor(QStringLiteral("SELECT chave_acesso FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(idNota)).toString();
    const auto papel = impressora.jobs(impressos + 1, std::chrono::seconds(20));
    ASSERT_GT(papel.size(), impressos);
    EXPECT_TRUE(std::any_of(papel.begin() + impressos, papel.end(), [&](const QByteArray &j) { return digitos(j).contains(chaveImpressa.toLatin1()); }))
        << "the customer's paper carries the key of 102";
    voltar();
    config.tipoEmissaoNfce = EnumTipoEmissaoNfce::normal;
    config.dataHoraEntradaEmContingencia.reset();
    config.ultimoNumeroNfce = 102;
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(config);

    // The dashboard's pending notes, its series, its note selected.
    ASSERT_TRUE(noDashboard());
    Guardado<QWidget> pendentes = nullptr;
    ASSERT_TRUE(esperar([&] {
        pendentes = nav().currentPage()->findChild<QWidget *>(QStringLiteral("alertaNotasPendentes"));
        return pendentes && pendentes->isVisible();
    }));
    QTest::qWait(450);
    pela_janela::clicar(pendentes);
    Guardado<NotaFiscalPendenteBySeriePage> series = nullptr;
    ASSERT_TRUE(esperar([&] {
        return (series = qobject_cast<NotaFiscalPendenteBySeriePage *>(nav().currentPage())) && series->isVisible() &&
               !series->controller().isLoading.value() && series->linhas().size() == 1;
    }));
    QTest::qWait(300);
    pela_janela::clicar(series->linhas().front());
    Guardado<NotaFiscalPendentePage> pagina = nullptr;
    Guardado<NotaFiscalPendenteItem> linha = nullptr;
    ASSERT_TRUE(esperar([&] {
        pagina = qobject_cast<NotaFiscalPendentePage *>(nav().currentPage());
        linha = pagina && !pagina->controller().isLoading.value() && pagina->itens().size() == 1 ? pagina->itens().front() : nullptr;
        return linha && linha->isVisible();
    }));
    // "Transmitir"; the dialog that follows, answered.
    // "Transmitir" from the row's menu, or from the selection bar (the note
    // ticked as the series page opened it); the dialog that follows, answered.
    const auto transmitir = [&](bool pelaBarra, const QString &botao) {
        QString dialogo;
        pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                            [&dialogo, botao](QWidget *d) {
                                dialogo = d->windowTitle() + QLatin1Char('|') + textos(d);
                                screenshot::save(d->window(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_transmitida_") + botao + QStringLiteral(".png"));
                                QPushButton *alvo = nullptr;
                                for (auto *b : d->findChildren<QPushButton *>())
                                    if (b->isVisible() && (!alvo || b->text() == botao)) alvo = b;
                                if (alvo) pela_janela::clicar(alvo);
                            },
                            60000);
        Guardado<QWidget> alvo = !pagina ? nullptr : pelaBarra ? static_cast<QWidget *>(pagina->barraSelecao()->transmitirButton())
                                                               : static_cast<QWidget *>(linha->menuButton());
        EXPECT_TRUE(esperar([&] {
            return alvo && alvo->isVisible() && alvo->isEnabled() && !pagina->carregando()->isVisible() && linha &&
                   !linha->store()->executandoAcao.value();
        }));
        QTest::qWait(450);
        pela_janela::clicar(alvo);
        if (!pelaBarra) {
            EXPECT_TRUE(esperar([] { return pela_janela::clicarNoMenu(QStringLiteral("Transmitir")); }));
        }
        EXPECT_TRUE(esperar([&] { return !dialogo.isEmpty() && !QApplication::activeModalWidget(); }, 60000));
        return dialogo;
    };
    const QString recusa = transmitir(false, QStringLiteral("OK"));
    EXPECT_TRUE(recusa.startsWith(QStringLiteral("Erro|")) && recusa.contains(QStringLiteral("A nota fiscal apresenta erro e não foi transmitida.")))
        << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(QString::fromUtf8("A NFC-e impressa em contingência com o número 102 (série 1) não pode ser autorizada "
                                                  "com esse número")))
        << "told it takes another number when sent again: " << recusa.toStdString();
    EXPECT_TRUE(esperar([&] { return linha && linha->mensagem()->text() == QStringLiteral("Toque para ver o erro"); }));

    const QString transmitida = transmitir(true, QStringLiteral("IMPRIMIR DANFE"));
    EXPECT_TRUE(transmitida.startsWith(QStringLiteral("Sucesso|")) && transmitida.contains(QStringLiteral("Notas fiscais transmitidas com sucesso.")))
        << transmitida.toStdString();
    EXPECT_TRUE(transmitida.contains(QString::fromUtf8("A NFC-e impressa com o número 102 (série 1) foi autorizada com o número 103 e "
                                                       "outra chave de acesso")))
        << transmitida.toStdString();
    const QString chaveNova = valor(QStringLiteral("SELECT chave_acesso FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(idNota)).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(idNota)).toString(),
              QStringLiteral("103 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)));
    EXPECT_NE(chaveNova, chaveImpressa);
    EXPECT_EQ(chaveNova.mid(25, 9).toInt(), 103);
    const auto danfe = impressora.jobs(papel.size() + 1, std::chrono::seconds(20));
    ASSERT_GT(danfe.size(), papel.size()) << "the new DANFE reached the printer";
    EXPECT_TRUE(digitos(danfe.back()).contains(chaveNova.toLatin1()));
    EXPECT_FALSE(digitos(danfe.back()).contains(chaveImpressa.toLatin1()));
    EXPECT_EQ(problemasDosLotes(), "") << "each batch as the official schemas and the signature check take it";
    EXPECT_TRUE(esperar([&] { return linha && linha->mensagem()->text() == QStringLiteral("Transmitida com sucesso"); }));

    // Back on the series page: the notice, its DANFE offered again, then dealt with.
    pela_janela::tecla(janela(), Qt::Key_Escape);
    ASSERT_TRUE(esperar([&] { return series && series->isVisible() && !series->controller().isLoading.value() && series->avisos().size() == 1; }));
    QWidget *cartao = series->avisos().front();
    const QString texto = cartao->findChild<QLabel *>(QStringLiteral("Texto"))->text();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("A NFC-e impressa com o número 102 (série 1) foi autorizada com o número 103")))
        << texto.toStdString();
    EXPECT_TRUE(cartao->findChild<QWidget *>(QStringLiteral("Imprimir DANFE")));
    screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_renumerada_series.png"));
    pela_janela::tecla(janela(), Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(resolverPeloAlerta({QString::fromUtf8("foi autorizada com o número 103")},
                                               QStringLiteral("nfce_restaurada_renumerada_resolvida")));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// A batch the authority never found (106) gives its number back only while no
// later number was given: here the NF-e of one sale is kept in processing,
// another sale's NF-e passes a number the authority holds and is refused, and
// then the first batch is not found. The counter stays past the number passed
// over, so the next NF-e takes a number never sent instead of sending again
// the ones before it. Through the sale summaries, against the local authority.
TEST_F(NfceRestaurada, ABatchNotFoundLeavesTheCounterPastTheNumbersGivenAfterIt) {
    comNFe();
    ASSERT_TRUE(vender());
    const QString x = ultimaVendaComCliente();
    voltar();
    ASSERT_TRUE(vender());
    const QString y = ultimaVendaComCliente();
    voltar();
    const auto sincrona = [](bool sim) {
        SQFLiteHelper::getDb()->execute(QStringLiteral("UPDATE nfe_web_service SET transmissao_sincrona = ? WHERE uf = 'PR' AND modelo = '55'"),
                                        {sim ? 1 : 0});
    };
    const auto recibo = [](const char *cStat, const char *motivo) {
        return std::string(R"(<retConsReciNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>1</tpAmb><verAplic>T</verAplic><nRec>411000000000100</nRec><cStat>)") +
               cStat + "</cStat><xMotivo>" + motivo + "</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto></retConsReciNFe>";
    };
    const auto recusa = [](const char *cStat, const char *motivo) {
        return std::string(R"(<retEnviNFe xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00"><tpAmb>1</tpAmb><verAplic>T</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>41</cUF><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto><protNFe versao="4.00"><infProt><tpAmb>1</tpAmb><verAplic>T</verAplic><chNFe>41270112345678000195550010000000021000000012</chNFe><dhRecbto>2026-12-21T10:15:30-03:00</dhRecbto><digVal>ZGlnZXN0</digVal><cStat>)") +
               cStat + "</cStat><xMotivo>" + motivo + "</xMotivo></infProt></protNFe></retEnviNFe>";
    };

    // Sale X's NF-e 1, sent for processing apart: the authority keeps it in process.
    sincrona(false);
    sefaz_.responderUmaVez("NFeRetAutorizacao4", recibo("105", "Lote em processamento"));
    PdvVendaResumoPage *resumoX = abrirResumo(x);
    ASSERT_TRUE(resumoX);
    EXPECT_EQ(noResumo(resumoX, QStringLiteral("Emitir NF-e"), QStringLiteral("nfce_restaurada_lote_em_processamento")),
              QString::fromUtf8("Lote em processamento."));
    voltar();

    // Sale Y's NF-e: 2 is held by the authority (passed over, the shop told),
    // 3 is refused for a fault of its own.
    sincrona(true);
    sefaz_.responderUmaVez("NFeAutorizacao4",
                           recusa("539", "Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:41270112345678000195550010000000021000000012]"));
    sefaz_.responderUmaVez("NFeAutorizacao4", recusa("778", "Rejeição: Informado NCM inexistente"));
    QString aviso;
    responderAviso(&aviso, QStringLiteral("nfce_restaurada_lote_aviso"));
    PdvVendaResumoPage *resumoY = abrirResumo(y);
    ASSERT_TRUE(resumoY);
    EXPECT_TRUE(noResumo(resumoY, QStringLiteral("Emitir NF-e"), QStringLiteral("nfce_restaurada_lote_recusa")).contains(QStringLiteral("Rejeição 778")));
    EXPECT_TRUE(esperar([&] { return !aviso.isEmpty(); }, 30000));
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("NF-e série 1: a SEFAZ já tem a nota de número 2"))) << aviso.toStdString();
    voltar();
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_numero_nfe FROM config_nfe")).toInt(), 2);

    // X's batch queried: the authority never found it. Its note goes, its
    // number is not given back: 2 was given after it.
    sefaz_.responderUmaVez("NFeRetAutorizacao4", recibo("106", "Lote não localizado"));
    resumoX = abrirResumo(x);
    ASSERT_TRUE(resumoX);
    EXPECT_EQ(noResumo(resumoX, QStringLiteral("Consultar Lote NF-e"), QStringLiteral("nfce_restaurada_lote_nao_localizado")),
              QString::fromUtf8("Lote não localizado."));
    voltar();
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE modelo = '55' AND data_hora_deletado IS NULL")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_numero_nfe FROM config_nfe")).toInt(), 2) << "never below a number given";

    // Y's NF-e again: 3, and nothing before it sent again.
    const size_t antes = sefaz_.requests().size();
    const QString nfe = emitirNFe(y);
    ASSERT_FALSE(nfe.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE id_nota_fiscal = '%1'").arg(nfe)).toString(),
              QStringLiteral("3 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)));
    EXPECT_EQ(nfesEnviadas(antes), QList<int>({3}));
    EXPECT_EQ(valor(QStringLiteral("SELECT ultimo_numero_nfe FROM config_nfe")).toInt(), 3);
    EXPECT_EQ(problemasDosLotes(), "") << "each batch as the official schemas and the signature check take it";
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// The authority's server refuses the connection at once (its port closed):
// the counter's NFC-e step says the connection was refused, not that a wait
// ran out, and the sale's note stays pending.
TEST_F(NfceRestaurada, AConnectionTheAuthorityRefusesIsToldAsRefusedAtTheCounter) {
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(
        loja_emissora::nfce(EnumAmbiente::producao, TestCertificates::instance().bytes("aes.pfx")));
    loja_emissora::apontarSefaz(*SQFLiteHelper::getDb(), QStringLiteral("https://127.0.0.1:1"));
    const auto fim = fimDosPassos(QStringLiteral("nfce_restaurada_conexao_recusada"));
    doDashboard(QStringLiteral("BtnCaixa"));
    Guardado<PdvPage> pdv = nullptr;
    ASSERT_TRUE(esperar([&] { return (pdv = qobject_cast<PdvPage *>(nav().currentPage())) && pdv->isVisible() &&
                                     !pdv->controller().isLoading.value(); }));
    pdv->setFocus();
    pela_janela::digitar(pdv, QStringLiteral("7891000100103\n"));
    ASSERT_TRUE(esperar([&] { return pdv->controller().venda.value()->itensNaoCancelados().size() == 1; }));
    Guardado<PdvPagamentoPage> pagamento = nullptr;
    const auto naPagina = [&] { return (pagamento = qobject_cast<PdvPagamentoPage *>(nav().currentPage())) && pagamento->pronto(); };
    for (int i = 0; i < 3 && !naPagina(); ++i) {
        pela_janela::tecla(janela(), Qt::Key_F9);
        esperar(naPagina, 1000);
    }
    ASSERT_TRUE(esperar(naPagina));
    QTest::qWait(450);
    pela_janela::quando([] { return pela_janela::aberta("InformarCpfCnpjNotaDialog"); },
                        [](QWidget *d) { pela_janela::tecla(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Return); }, 10000);
    pela_janela::tecla(janela(), Qt::Key_F9);
    ASSERT_TRUE(esperar([&] { return fim->has_value(); }, 60000)) << "the steps ended";
    EXPECT_EQ(**fim, QString::fromUtf8("Não foi possível conectar ao servidor da SEFAZ: a conexão foi recusada."));
    EXPECT_EQ(valor(QStringLiteral("SELECT situacao || ' ' || is_pendente FROM nota_fiscal WHERE data_hora_deletado IS NULL")).toString(),
              QStringLiteral("9 1"))
        << "kept open (9) and pending";
}

// A sale's NFC-e that got no answer, its number held by the authority for
// a note from another copy of the shop's data. Configurações → "Notas fiscais
// pendentes" settles it: asked by its key, the authority answers that its key
// differs from the one it holds (613). The number can be neither voided nor
// authorised: the shop is told of it, the note leaves the pending ones and
// the sale's next NFC-e takes the number after it.
TEST_F(NfceRestaurada, AnUnansweredNoteWhoseNumberTheAuthorityHoldsIsToldToTheShopFromThePendingNotes) {
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(
        loja_emissora::nfce(EnumAmbiente::producao, TestCertificates::instance().bytes("aes.pfx")));
    const QString cnpj = valor(QStringLiteral("SELECT cpf_cnpj FROM dados_empresa")).toString();
    sefaz_.guardarNumero(QStringLiteral("412701") + cnpj + QStringLiteral("650010000001011000000010"));
    loja_emissora::apontarSefaz(*SQFLiteHelper::getDb(), QStringLiteral("https://127.0.0.1:1"));
    const auto fim = fimDosPassos(QStringLiteral("nfce_restaurada_sem_resposta"));
    ASSERT_TRUE(vender());
    ASSERT_TRUE(esperar([&] { return fim->has_value(); }));
    EXPECT_EQ(**fim, QString::fromUtf8("Não foi possível conectar ao servidor da SEFAZ: a conexão foi recusada."));
    const QString idVenda = valor(QStringLiteral("SELECT id_venda FROM venda WHERE data_hora_finalizada IS NOT NULL")).toString();
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || situacao || ' ' || is_pendente FROM nota_fiscal")).toString(),
              QStringLiteral("101 9 1"))
        << "kept open (9) and pending";
    voltar();
    loja_emissora::apontarSefaz(*SQFLiteHelper::getDb(), sefaz_.url(QString()));

    QString aviso;
    responderAviso(&aviso, QStringLiteral("nfce_restaurada_chave_diferente_aviso"));
    doDashboard(QStringLiteral("BtnConfig"));
    Guardado<QWidget> item = nullptr;
    ASSERT_TRUE(esperar([&] {
        if (nav().currentPath() != QLatin1String("/configuracoes/")) return false;
        for (auto *w : nav().currentPage()->findChildren<menu::MenuItemWidget *>())
            if (w->item().title == QStringLiteral("Notas fiscais pendentes") && w->isVisible()) item = w;
        return bool(item);
    })) << nav().currentPath().toStdString();
    QTest::qWait(300);
    pela_janela::clicar(item);
    Guardado<NotaFiscalPendentePage> pagina = nullptr;
    ASSERT_TRUE(esperar([&] { return (pagina = qobject_cast<NotaFiscalPendentePage *>(nav().currentPage())) && pagina->isVisible(); }));
    // The list is read from its filter panel's "Filtrar" (beside it in a wide window).
    QTest::qWait(300);
    pela_janela::clicar(pagina->filtros()->filtrarButton());
    EXPECT_TRUE(esperar([&] { return !aviso.isEmpty(); }, 60000));
    // Nothing was issued in its place yet: the sale's next note takes the number after it.
    EXPECT_TRUE(aviso.contains(QString::fromUtf8("NFC-e série 1: a SEFAZ já tem a nota de número 101, que não está neste computador.\n\n"
                                                 "A nota deste computador com esse número foi descartada: a próxima nota da venda "
                                                 "sai com o número seguinte.")))
        << aviso.toStdString();
    EXPECT_FALSE(aviso.contains(QString::fromUtf8("A emissão seguiu"))) << aviso.toStdString();
    ASSERT_TRUE(esperar([&] { return pagina && !pagina->controller().isLoading.value(); }));
    const auto pedidos = sefaz_.requests();
    EXPECT_EQ(std::count_if(pedidos.begin(), pedidos.end(), [](const auto &r) { return r.path == "/NFeInutilizacao4"; }), 0)
        << "a number the authority holds is not offered for voiding";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM nota_fiscal WHERE data_hora_deletado IS NULL")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT numero || ' ' || codigo FROM nota_fiscal_numero_usado")).toString(), QStringLiteral("101 613"));
    screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_chave_diferente_pendentes.png"));
    voltar();

    // The sale's summary: "Emitir NFC-e" (confirmed) gives it 102; its steps close themselves.
    Guardado<PdvVendaResumoPage> resumo = abrirResumo(idVenda);
    ASSERT_TRUE(resumo);
    Guardado<QPushButton> emitir = nullptr;
    ASSERT_TRUE(esperar([&] { return resumo && (emitir = resumo->painel()->botao(QStringLiteral("Emitir NFC-e"))) && emitir->isVisible() &&
                                     emitir->isEnabled(); }));
    QTest::qWait(300);
    pela_janela::quando([] { return pela_janela::aberta("ConfirmDialog"); },
                        [](QWidget *d) {
                            for (auto *b : d->findChildren<QPushButton *>())
                                if (b->text() == QStringLiteral("EMITIR")) return pela_janela::clicar(b);
                        });
    pela_janela::clicar(emitir);
    const auto emitida = [&] {
        return valor(QStringLiteral("SELECT numero || ' ' || situacao FROM nota_fiscal WHERE data_hora_deletado IS NULL")).toString();
    };
    EXPECT_TRUE(esperar([&] { return emitida() == QStringLiteral("102 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)) &&
                                     !QApplication::activeModalWidget(); }, 60000))
        << emitida().toStdString();
    screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/nfce_restaurada_chave_diferente_nova.png"));
    EXPECT_EQ(problemasDosLotes(), "");
    voltar();
    ASSERT_NO_FATAL_FAILURE(resolverPeloAlerta({QString::fromUtf8("a SEFAZ já tem a nota de número 101")},
                                               QStringLiteral("nfce_restaurada_chave_diferente_resolvida")));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
}

// The program killed (-9) after it kept a number the authority held and
// before the shop read the notice of it: the next start on the same file
// still tells it, on the dashboard's alert and on the series page, until it
// is marked dealt with. The killed run is this program again (its own
// process: `ProgramaMortoAntesDoAviso`), which sells at the counter through
// its window against its own authority holding 101; its notice never shows,
// it stops there until killed.
TEST_F(NfceRestaurada, ANumberKeptBeforeTheProgramWasKilledIsStillToldAfterTheRestart) {
    const QString marca = QDir(base_->path()).filePath(QStringLiteral("aviso_a_mostrar"));
    // Only the killed run's window on the screen while it sells.
    fechaErros_.reset();
    widget_.reset();
    SQFLiteHelper::closeDb();
    setenv("ZANTREL_MARCA_AVISO", marca.toLocal8Bit().constData(), 1);
    const pid_t programa = queda::iniciar({ZANTREL_ESTE_PROGRAMA, "--gtest_filter=NfceRestaurada.ProgramaMortoAntesDoAviso"});
    unsetenv("ZANTREL_MARCA_AVISO");
    ASSERT_GT(programa, 0);
    int status = 0;
    bool terminou = false;
    const bool chegou = esperar([&] {
        terminou = terminou || waitpid(programa, &status, WNOHANG) == programa;
        return terminou || QFileInfo::exists(marca);
    }, 180000);
    if (!terminou) {
        kill(programa, SIGKILL);
        waitpid(programa, &status, 0);
    }
    ASSERT_TRUE(chegou && !terminou) << "the killed run reached its notice (exit " << WEXITSTATUS(status) << ")";
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList marcado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QString pasta = marcado.value(0);
    EXPECT_TRUE(marcado.value(1).contains(QString::fromUtf8("NFC-e série 1: a SEFAZ já tem a nota de número 101")))
        << marcado.join(QLatin1Char('|')).toStdString();

    // Started again on the killed run's file.
    os::Paths::setBaseDirForTesting(pasta);
    QDir::setCurrent(pasta);
    EXPECT_EQ(valor(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(valor(QStringLiteral("SELECT GROUP_CONCAT(numero || ' ' || situacao) FROM nota_fiscal")).toString(),
              QStringLiteral("102 %1").arg(int(EnumSituacaoNotaFiscal::autorizada)))
        << "the sale went on with the number after the one held";
    SQFLiteHelper::closeDb();
    widget_ = std::make_unique<AppWidget>([] { return std::make_shared<AppModule>(); });
    widget_->resize(1280, 800);
    widget_->show();
    widget_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget_.get()));
    fechaErros_ = std::make_unique<FechaDialogosDeErro>();
    ASSERT_NO_FATAL_FAILURE(resolverPeloAlerta({QString::fromUtf8("a SEFAZ já tem a nota de número 101")},
                                               QStringLiteral("nfce_restaurada_depois_da_queda")));
    EXPECT_TRUE(fechaErros_->erros().isEmpty()) << fechaErros_->erros().join(QStringLiteral(" / ")).toStdString();
    fechaErros_.reset();
    widget_.reset();
    SQFLiteHelper::closeDb();
    QDir(pasta).removeRecursively();
    os::Paths::setBaseDirForTesting(base_->path());
}

// The run the test above kills; skipped when run on its own.
TEST_F(NfceRestaurada, ProgramaMortoAntesDoAviso) {
    const QString marca = qEnvironmentVariable("ZANTREL_MARCA_AVISO");
    if (marca.isEmpty()) GTEST_SKIP() << "the run the restart test kills";
    modular::Modular::get<INfeConfigService>()->saveOrUpdate(
        loja_emissora::nfce(EnumAmbiente::producao, TestCertificates::instance().bytes("aes.pfx")));
    // 101 authorised from another copy of the shop's data.
    const QString cnpj = valor(QStringLiteral("SELECT cpf_cnpj FROM dados_empresa")).toString();
    sefaz_.guardarNumero(QStringLiteral("412701") + cnpj + QStringLiteral("650010000001011000000010"));
    const QString pasta = base_->path();
    DashboardDialogos::atual().numerosUsados = [marca, pasta](QWidget *, const QString &texto) {
        QFile f(marca + QStringLiteral(".parcial"));
        if (f.open(QIODevice::WriteOnly)) f.write((pasta + QLatin1Char('\n') + texto).toUtf8());
        f.close();
        QFile::rename(marca + QStringLiteral(".parcial"), marca);
        for (;;) pause();
    };
    ASSERT_TRUE(vender());
    // The notice comes once the counter's steps have closed; the kill ends the run.
    esperar([] { return false; }, 120000);
    ADD_FAILURE() << "the notice never came";
}

}  // namespace

// What a shop meets on an ordinary day, by keys and clicks in the program's
// window: each message says what is so, and how to go on.
#include "tests/navegacao/loja_na_janela.h"

#include "app/modules/administrativo/config_mesas_comandas/enums/enum_tipo_atendimento_config.h"
#include "app/modules/administrativo/impressora_config/services/i_impressora_config_service.h"
#include "app/modules/mesas_comandas/controllers/mesas_comandas_controller.h"
#include "app/modules/mesas_comandas/pages/mesas_comandas_page.h"
#include "tests/support/espera.h"
#include "tests/support/pasta_saida.h"
#include "tests/support/screenshot_checks.h"
#include "tests/support/tcp_printer.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The error dialog's text as it is shown, with a picture of it then (the
// shop's watcher closes it a moment later).
class ErroNaTela : public QObject {
public:
    explicit ErroNaTela(QString foto) : foto_(std::move(foto)) { qApp->installEventFilter(this); }
    ~ErroNaTela() override { qApp->removeEventFilter(this); }
    const QString &texto() const { return texto_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override {
        if (e->type() != QEvent::Show || !texto_.isEmpty() || QLatin1String(o->metaObject()->className()) != QLatin1String("ErrorDialog"))
            return false;
        auto *w = static_cast<QWidget *>(o);
        if (auto *l = w->findChild<QLabel *>(QStringLiteral("error message"))) {
            texto_ = l->text();
            // Drawn once it is on screen, never from inside its own showing.
            QTimer::singleShot(0, w, [w, foto = foto_] { screenshot::save(w, pastaDeSaida() + u'/' + foto + QStringLiteral(".png")); });
        }
        return false;
    }

private:
    QString foto_;
    QString texto_;
};

class ComandasSemCadastro : public LojaNaJanela {
protected:
    void semearMais() override {
        db_->execute(QStringLiteral("UPDATE config_mesas_comandas SET tipo_atendimento = ?"),
                     {enumValor(EnumTipoAtendimentoConfig::comandas)});
    }
};

}  // namespace

// A shop that serves by tabs and never numbered one: the tab typed on the
// board is not found, and the message says where tabs are registered.
TEST_F(ComandasSemCadastro, TheBoardSaysWhereTabsAreRegistered) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/mesas_comandas/")));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto *q = qobject_cast<MesasComandasPage *>(pagina());
        return q && q->isVisible() && !QApplication::activeModalWidget() && !q->controller()->loading.value();
    }, espera(20000)));
    ErroNaTela erro(QStringLiteral("comanda_sem_cadastro"));
    pela_janela::digitar(janela(), QStringLiteral("7\n"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.texto().isEmpty(); }, espera(20000))) << nav().currentPath().toStdString();
    EXPECT_EQ(erro.texto().toStdString(),
              "Comanda não encontrada.\n\nNenhuma comanda cadastrada: cadastre as comandas em Configurações > Mesas e comandas > "
              "CONFIGURAR COMANDAS.");
    EXPECT_EQ(nav().currentPath(), QStringLiteral("/mesas_comandas/"));
}

namespace {

using DiaDaLoja = LojaNaJanela;

// The shop's network printer on an address, as its settings page saves it.
void impressoraEm(const QString &endereco) {
    ImpressoraConfigDto config;
    if (const auto atual = modular::Modular::get<IImpressoraConfigService>()->getFirst()) config = *atual;
    config.impressoraHabilitada = true;
    config.tipoComunicacaoImpressora = EnumPrinterType::network;
    config.ipComunicacao = endereco;
    config.numeroColunas = 48;
    config.configuracao = EnumPrinterMode::desabilitado;
    config.tamanhoBobinaImpressora = 80;
    modular::Modular::get<IImpressoraConfigService>()->saveOrUpdate(config);
}

}  // namespace

// "Imprimir teste" on the printer's page: a port that refuses says it
// refused, at once; one that never answers says the time ran out.
TEST_F(DiaDaLoja, ThePrinterTestTellsARefusalFromATimeOut) {
    SilentTcpPort surda;
    const struct {
        const char *oQue;
        QString endereco;
        const char *mensagem;
    } casos[] = {
        {"refused", QStringLiteral("127.0.0.1:%1").arg(closedTcpPort()), "A impressora recusou a comunicação. Verifique o IP configurado."},
        {"silent", QStringLiteral("127.0.0.1:%1").arg(surda.port()), "O tempo limite de conexão foi alcançado. Verifique a sua impressora."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.oQue);
        impressoraEm(c.endereco);
        ASSERT_TRUE(abrirMenu(QStringLiteral("/configuracoes/impressora_config/"))) << nav().currentPath().toStdString();
        QPushButton *teste = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            teste = pagina() ? pagina()->findChild<QPushButton *>(QStringLiteral("Imprimir teste")) : nullptr;
            return teste && teste->isVisible() && teste->isEnabled();
        }, espera(20000)));
        ErroNaTela erro(QStringLiteral("impressora_") + QString::fromLatin1(c.oQue));
        // The printer's error dialog: its details read, then CONTINUAR.
        bool detalhes = false;
        QTimer condutor;
        condutor.setInterval(20);
        QObject::connect(&condutor, &QTimer::timeout, [&] {
            QWidget *topo = QApplication::activeModalWidget();
            if (!topo || topo->objectName() != QLatin1String("impressora erro dialog")) return;
            if (!detalhes) {
                detalhes = true;
                pela_janela::clicar(topo->findChild<QWidget *>(QStringLiteral("Btn detalhes")));
            } else if (!erro.texto().isEmpty()) {
                pela_janela::clicar(topo->findChild<QWidget *>(QStringLiteral("Btn confirmar")));
            }
        });
        condutor.start();
        pela_janela::clicar(teste);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !erro.texto().isEmpty() && !QApplication::activeModalWidget(); }, espera(40000)));
        condutor.stop();
        EXPECT_EQ(erro.texto().toStdString(), std::string(c.mensagem) + "\nIP configurado: \"" + c.endereco.toStdString() + "\"");
    }
}

// Backup found by the settings' search: its back arrow leads to the settings
// (the search that found it done with), and the next back to the dashboard.
TEST_F(DiaDaLoja, BackFromBackupGoesWhereTheShopCameFrom) {
    ASSERT_TRUE(abrirMenu(QStringLiteral("/configuracoes/")));
    pela_janela::digitar(janela(), QStringLiteral("backup"));
    QWidget *entrada = nullptr;
    const bool achou = QTest::qWaitFor([&] { return (entrada = entradaDoMenu(pagina(), QStringLiteral("Backup"))) != nullptr; }, espera(20000));
    screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/busca_backup.png"));
    ASSERT_TRUE(achou);
    pela_janela::clicar(entrada);
    ASSERT_TRUE(QTest::qWaitFor([&] { return naRota(QStringLiteral("/configuracoes/backup"))() != nullptr; }, espera(20000)))
        << nav().currentPath().toStdString();
    QStringList caminho;
    for (int i = 0; i < 3 && nav().currentPath() != QLatin1String("/dashboard/"); ++i) {
        QToolButton *voltar = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            voltar = nullptr;
            if (pagina())
                for (auto *b : pagina()->findChildren<QToolButton *>(QStringLiteral("app bar voltar")))
                    if (b->isVisible()) voltar = b;
            return voltar != nullptr || nav().currentPath() == QLatin1String("/configuracoes/");
        }, espera(20000)));
        if (voltar) pela_janela::clicar(voltar);
        else pela_janela::tecla(janela(), Qt::Key_Escape);
        EXPECT_TRUE(pela_janela::emRepouso());
        auto *busca = pagina() ? pagina()->findChild<QLineEdit *>() : nullptr;
        caminho << nav().currentPath() + (busca && busca->isVisible() ? QStringLiteral(" busca \"") + busca->text() + u'"' : QString());
        screenshot::save(janela(), pastaDeSaida() + QStringLiteral("/voltar_backup_%1.png").arg(i));
    }
    EXPECT_EQ(caminho.join(QStringLiteral(" > ")).toStdString(), "/configuracoes/ > /dashboard/");
}

// The counter's side menu: entries by kind of sale, unsaved changes, role and
// settings; the sync line; opening and closing from the counter page.

#include "tests/pdv/pdv_fixture.h"

#include "app/modules/administrativo/nfe_config/services/i_nfe_config_service.h"
#include "app/modules/pdv/components/contingencia_offline/informar_justificativa_nfce_offline_dialog.h"
#include "app/modules/pdv/components/menu_lateral/menu_lateral_widget.h"
#include "app/modules/pdv/pages/pdv_page.h"
#include "app/modules/pdv/pdv_controller_pagamento.h"
#include "app/shared/components/dialogs/default_dialog.h"
#include "tests/pdv_menu/ui_testes.h"
#include "tests/support/guardado.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace {

using ui_testes::botao;
using ui_testes::quandoAbrir;
using ui_testes::salvar;
using ui_testes::textoDe;

// "V" shown / "-" hidden, then "E" enabled / "D" disabled.
using Estado = std::map<QString, QString>;

// Keyed by the entry's text, so two entries with the same text would collapse into one. A visible
// but disabled entry gives "VD"; a hidden one keeps its second letter too, as in "-E".
Estado estado(const MenuLateralWidget &m) {
    Estado r;
    for (const auto &e : m.entradas()) r[e.texto] = QString(e.visivel ? u'V' : u'-') + QString(e.habilitado ? u'E' : u'D');
    return r;
}

// The helpers are public because the case lambdas call them through a MenuLateralTest reference.
// Those lambdas sit in test bodies, which are classes derived from this one, and C++ refuses
// protected access through a reference to the base.
class MenuLateralTest : public PdvFixture {
public:
    void SetUp() override {
        // The base has to run first: the next line already uses produtos_.
        PdvFixture::SetUp();
        // The only product the tests sell. The page test types its barcode on the keyboard, so the
        // two must stay the same.
        produtos_->lista = {produto("a", "Arroz 5kg", 24.9, {"7891000100103"})};
    }
    PdvController &venda(EnumTipoVenda tipo) {
        PdvController &c = carregado(tipo);
        return c;
    }
    // Gives the sale an unsaved change, which turns "Cancelar operação" on and entries such as
    // "Sangria" off. It relies on the product that SetUp puts at index 0.
    void comItem(PdvController &c) {
        c.adicionarProduto(nullptr, produtos_->lista[0]);
    }
    void logar(std::optional<EnumFuncaoOperador> funcao) {
        if (funcao) app_->setOperador(operador(*funcao));
        else app_->setOperador();
    }
    // A default certificate is enough, as only its presence is set. With nfcHabilitada false, the
    // delivery case still expects "Configurações NFC-e" to be shown.
    void comCertificado(PdvController &c, bool nfcHabilitada = true) {
        NfeConfigDto n;
        n.certificadoDigital = CertificadoDigitalDto{};
        n.isNfcHabilitada = nfcHabilitada;
        c.nfeConfig = n;
    }
    // The feature is switched on in both uses; only the kind differs. A cashier's counter sale
    // with comandas is offered "Finalizar atendimentos", while the attendant's case with mesas
    // hides it.
    void comMesasComandas(PdvController &c, EnumTipoAtendimentoConfig tipo) {
        ConfigMesasComandasDto m;
        m.habilitado = true;
        m.tipoAtendimento = tipo;
        c.configMesasComandas = m;
    }
};

// Compares three views of the menu for each case: the list of entries, the rows on screen and the
// group headings. An expected state need not list all entries; those left out are not checked.
TEST_F(MenuLateralTest, EntriesByKindOfSaleChangesRoleAndSettings) {
    const QString buscar = QStringLiteral("Buscar negociações"), ultimas = QStringLiteral("Últimas negociações"),
                  excluir = QStringLiteral("Excluir negociação");
    struct Caso {
        const char *nome;
        EnumTipoVenda tipo;
        std::optional<EnumFuncaoOperador> funcao;
        std::function<void(MenuLateralTest &, PdvController &)> preparar;
        Estado esperado;
        QStringList grupos;
    };
    // The group headings in screen order. The cases without a certificate, and without the
    // attendant role, expect the same list minus "NFC-e".
    const QStringList todos{QStringLiteral("Negociação"), QStringLiteral("NFC-e"), QStringLiteral("Outras operações"),
                            QStringLiteral("Opções")};
    const QStringList semNfce{QStringLiteral("Negociação"), QStringLiteral("Outras operações"), QStringLiteral("Opções")};
    const std::vector<Caso> casos = {
        {"counter sale, nobody logged in, certificate",
         EnumTipoVenda::negociacao,
         std::nullopt,
         [](MenuLateralTest &t, PdvController &c) { t.comCertificado(c); },
         {{buscar, "VE"}, {ultimas, "VE"}, {excluir, "-D"}, {"Cancelar operação", "VD"}, {"Transferir produtos", "-D"},
          {"Cliente", "VE"}, {"Desconto na venda", "VD"}, {"Recebimentos", "VE"}, {"Taxas de serviço", "-E"},
          {"Imprimir", "-D"}, {"Visualizar conferência", "-D"}, {"Configurações NFC-e", "VE"}, {"Contingência offline", "VE"},
          {"CPF/CNPJ na nota", "VE"}, {"Sangria", "VE"}, {"Suprimento", "VE"}, {"Buscar sangrias/suprimentos", "VE"},
          {"Totais em caixa", "VE"}, {"Customização PDV", "VE"}, {"Número de atendimento", "VE"}, {"Abrir gaveta", "VE"},
          {"Menu fiscal", "-E"}, {"Sair", "VE"}},
         todos},
        {"counter sale with unsaved changes, caixa",
         EnumTipoVenda::negociacao,
         EnumFuncaoOperador::caixa,
         [](MenuLateralTest &t, PdvController &c) { t.comItem(c); },
         {{buscar, "VD"}, {"Cancelar operação", "VE"}, {"Desconto na venda", "VE"}, {"Sangria", "VD"}, {"Suprimento", "VD"},
          {"Buscar sangrias/suprimentos", "VD"}, {"Totais em caixa", "VD"}, {"Configurações NFC-e", "-E"}},
         semNfce},
        {"attendant at a stored table sale (then changed), tables of type mesas",
         EnumTipoVenda::atendimento,
         EnumFuncaoOperador::atendente,
         [](MenuLateralTest &t, PdvController &c) {
             t.comCertificado(c);
             t.comMesasComandas(c, EnumTipoAtendimentoConfig::mesas);
             // A creation date makes the table sale count as stored. With it "Imprimir" is enabled
             // and "Transferir produtos" is shown; the admin case below has no date and expects
             // "VD" and "-D" for them.
             c.venda.value()->dataHoraCriado = QDateTime::currentDateTime();
         },
         {{buscar, "-D"}, {ultimas, "-E"}, {"Finalizar atendimentos", "-D"}, {excluir, "-E"}, {"Cancelar operação", "VE"},
          {"Transferir produtos", "VD"}, {"Cliente", "VE"}, {"Recebimentos", "-D"}, {"Taxas de serviço", "-E"},
          {"Imprimir", "VE"}, {"Visualizar conferência", "VE"}, {"Configurações NFC-e", "-E"}, {"Sangria", "-D"},
          {"Número de atendimento", "-E"}, {"Abrir gaveta", "-E"}, {"Customização PDV", "VE"}, {"Sair", "VE"}},
         {QStringLiteral("Negociação"), QStringLiteral("Opções")}},
        {"admin at a table sale never saved, tabs of type comandas",
         EnumTipoVenda::atendimento,
         EnumFuncaoOperador::admin,
         [](MenuLateralTest &t, PdvController &c) { t.comMesasComandas(c, EnumTipoAtendimentoConfig::comandas); },
         {{excluir, "VD"}, {"Imprimir", "VD"}, {"Transferir produtos", "-D"}, {"Taxas de serviço", "VE"},
          {"Finalizar atendimentos", "VD"}, {"Recebimentos", "-D"}, {"Sangria", "VD"}},
         semNfce},
        {"counter sale of a caixa, tabs enabled: finishing tabs offered",
         EnumTipoVenda::negociacao,
         EnumFuncaoOperador::caixa,
         [](MenuLateralTest &t, PdvController &c) { t.comMesasComandas(c, EnumTipoAtendimentoConfig::comandas); },
         {{"Finalizar atendimentos", "VE"}},
         semNfce},
        {"delivery: no receipts entry",
         EnumTipoVenda::delivery,
         EnumFuncaoOperador::caixa,
         [](MenuLateralTest &t, PdvController &c) { t.comCertificado(c, false); },
         {{"Recebimentos", "-E"}, {"CPF/CNPJ na nota", "-E"}, {"Configurações NFC-e", "VE"}},
         todos},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        PdvController &c = venda(caso.tipo);
        logar(caso.funcao);
        caso.preparar(*this, c);
        // Built last, once the operator, the settings and the sale are in place. Rows follow later
        // changes only on a pass of the event loop, and this loop runs none.
        MenuLateralWidget menu(c, *app_);
        const Estado e = estado(menu);
        for (const auto &[texto, esperado] : caso.esperado) {
            // Even a hidden entry must be in the list; stopping here also keeps at() below from
            // throwing on an unknown text.
            ASSERT_TRUE(e.count(texto)) << texto.toStdString();
            EXPECT_EQ(e.at(texto), esperado) << texto.toStdString();
            // Only what is shown is on screen, and a disabled row is disabled.
            QWidget *linha = menu.linha(texto);
            // A hidden entry has no row at all, so "-D" expects a null pointer and "VD" a row that
            // exists but is disabled.
            EXPECT_EQ(linha != nullptr, esperado[0] == u'V') << texto.toStdString();
            if (linha) {
                EXPECT_EQ(linha->isEnabled(), esperado[1] == u'E') << texto.toStdString();
            }
        }
        EXPECT_EQ(menu.grupos(), caso.grupos);
    }
}

// The entries are read again at each check and reflect the sale at once, so most of the test needs
// no event loop; only the rows at the end do.
TEST_F(MenuLateralTest, SubtitlesChipsAndBoldFollowTheSale) {
    PdvController &c = venda(EnumTipoVenda::negociacao);
    MenuLateralWidget menu(c, *app_);
    // Searches a fresh list on each call and returns a copy, so a result does not follow later
    // changes to the sale.
    auto entrada = [&](const QString &t) {
        for (const auto &e : menu.entradas())
            if (e.texto == t) return e;
        // The ASSERT macros can only be used in functions returning void, so an unknown text is
        // reported this way and a default entry is returned to let the test go on.
        ADD_FAILURE() << t.toStdString();
        return MenuLateralWidget::Entrada{};
    };
    EXPECT_EQ(entrada(QStringLiteral("Cliente")).subtitulo, QStringLiteral("Não selecionado"));
    EXPECT_FALSE(entrada(QStringLiteral("Cliente")).negrito);
    // Percentages are written with two decimals and a comma: 0 gives "0,00%", and the 12.5 set
    // further down gives "12,50%".
    EXPECT_EQ(entrada(QStringLiteral("Desconto na venda")).subtitulo, QStringLiteral("0,00%"));
    // Without a count of the customer's sales the chip is empty; setting qtdVendasCliente to 3
    // below fills it with "3".
    EXPECT_TRUE(entrada(QStringLiteral("Últimas negociações")).chip.isEmpty());
    EXPECT_TRUE(entrada(QStringLiteral("Sair")).vermelho);

    comItem(c);
    auto cliente = std::make_shared<VendaClienteStore>();
    cliente->nome = QStringLiteral("Maria Souza");
    c.venda.value()->setCliente(cliente);
    c.venda.value()->setDescontoPercentual(12.5);
    c.venda.value()->observacao = QStringLiteral("Entregar na portaria");
    c.qtdVendasCliente = 3;
    EXPECT_EQ(entrada(QStringLiteral("Cliente")).subtitulo, QStringLiteral("Maria Souza"));
    EXPECT_TRUE(entrada(QStringLiteral("Cliente")).negrito);
    EXPECT_EQ(entrada(QStringLiteral("Desconto na venda")).subtitulo, QStringLiteral("12,50%"));
    EXPECT_TRUE(entrada(QStringLiteral("Desconto na venda")).negrito);
    EXPECT_EQ(entrada(QStringLiteral("Observação")).subtitulo, QStringLiteral("Entregar na portaria"));
    EXPECT_EQ(entrada(QStringLiteral("Últimas negociações")).chip, QStringLiteral("3"));
    // A customer on the sale: the note's CPF/CNPJ comes from the customer.
    comCertificado(c);
    // In the table of cases the same certificate on a counter sale without a customer leaves this
    // entry enabled.
    EXPECT_FALSE(entrada(QStringLiteral("CPF/CNPJ na nota")).habilitado);
    app_->modoOffline = true;
    EXPECT_EQ(entrada(QStringLiteral("Contingência offline")).chip, QStringLiteral("Habilitado"));

    // The rows on screen follow on the next pass of the event loop.
    QApplication::processEvents();
    QWidget *linha = menu.linha(QStringLiteral("Cliente"));
    ASSERT_TRUE(linha);
    EXPECT_TRUE(textoDe(linha).contains(QStringLiteral("Maria Souza")));
    ASSERT_TRUE(menu.linha(QStringLiteral("Últimas negociações")));
    EXPECT_TRUE(textoDe(menu.linha(QStringLiteral("Últimas negociações"))).contains(QStringLiteral("3")));
}

// Keeps everything in memory. The lookups find nothing and the saves hand back their argument;
// only the contingency update is recorded, so a menu action that stored its change by another
// method would leave gravados empty.
class NfeConfigFalso : public INfeConfigService {
public:
    std::vector<NfeConfigDto> gravados;
    std::optional<NfeConfigDto> getFirst() const override { return std::nullopt; }
    std::optional<NfeConfigDto> getById(const std::optional<QString> &, bool) const override { return std::nullopt; }
    std::vector<NfeConfigDto> getAll() const override { return {}; }
    NfeConfigDto saveOrUpdate(NfeConfigDto r) override { return r; }
    NfeConfigDto saveOrUpdateInTransaction(NfeConfigDto r, Transaction &) override { return r; }
    NfeConfigDto adicionarCertificado(NfeConfigDto r) override { return r; }
    void updateNfcContingenciaOffline(const NfeConfigDto &r) override { gravados.push_back(r); }
};

TEST_F(MenuLateralTest, TapsRunTheirActionsAndDisabledRowsDoNothing) {
    auto nfe = std::make_shared<NfeConfigFalso>();
    // Set before venda, so that the controller is created with this service. The lambda holds a
    // shared copy of the pointer, and the test reads the same object.
    ajustar_ = [nfe](PdvController::Dependencias &d) { d.nfeConfigService = nfe; };
    PdvController &c = venda(EnumTipoVenda::negociacao);
    logar(EnumFuncaoOperador::caixa);
    comCertificado(c);
    MenuLateralWidget menu(c, *app_);
    // The menu stands alone here, without a page to size it; 350 is the width the page gives its
    // drawer.
    menu.resize(350, 900);
    menu.show();
    QApplication::processEvents();

    // Contingency on: the justification dialog, then the settings record.
    Guardado<QWidget> linha = menu.linha(QStringLiteral("Contingência offline"));
    ASSERT_TRUE(linha);
    // The position is worked out before the click, while the row is known to exist; the click
    // changes the menu, and the row is looked up again afterwards.
    const QPoint ponto = linha->rect().center();
    const QPoint global = linha->mapToGlobal(ponto);
    // Has to be registered before the click: the dialog opens during the click and is answered
    // from here, so the click returns with the whole action finished.
    quandoAbrir([](QWidget *w) {
        const Guardado j = qobject_cast<InformarJustificativaNfceOfflineDialog *>(w);
        ASSERT_TRUE(j);
        j->campo()->setPlainText(QStringLiteral("Sem conexão com a SEFAZ desde as 10h"));
        salvar(w, QStringLiteral("pdv_menu_contingencia"));
        j->habilitar();
    });
    QTest::mouseClick(linha, Qt::LeftButton, {}, ponto);
    // The menu remembers where it was tapped in screen coordinates, hence the comparison with the
    // mapped point.
    EXPECT_EQ(menu.tapPosition(), global);
    ASSERT_EQ(nfe->gravados.size(), 1u);
    // The entry time marks contingency as on; switching it off below writes a record without one.
    EXPECT_TRUE(nfe->gravados[0].dataHoraEntradaEmContingencia.has_value());
    EXPECT_EQ(nfe->gravados[0].justificativaContingenciaNfce, QStringLiteral("Sem conexão com a SEFAZ desde as 10h"));
    // Both the stored settings and the application's flag must change, as the menu's chip reads
    // the flag.
    EXPECT_TRUE(app_->modoOffline.value());
    QApplication::processEvents();
    // Looked up again after the event loop has run, so that the check reads the current row and
    // not the one clicked before.
    linha = menu.linha(QStringLiteral("Contingência offline"));
    ASSERT_TRUE(linha);
    EXPECT_TRUE(textoDe(linha).contains(QStringLiteral("Habilitado")));

    // Contingency off: the confirmation with "DESABILITAR".
    QString pergunta;
    quandoAbrir([&](QWidget *w) {
        // The text is copied while the dialog is open and checked after the click, when the dialog
        // is gone.
        pergunta = textoDe(w);
        if (auto *b = botao(w, QStringLiteral("DESABILITAR"))) b->click();
    });
    QTest::mouseClick(linha, Qt::LeftButton, {}, linha->rect().center());
    EXPECT_TRUE(pergunta.contains(QStringLiteral("Desabilitar contingência offline?"))) << pergunta.toStdString();
    // Switching off goes through the same service method and adds a second record instead of
    // changing the first.
    ASSERT_EQ(nfe->gravados.size(), 2u);
    EXPECT_FALSE(nfe->gravados[1].dataHoraEntradaEmContingencia.has_value());
    EXPECT_FALSE(app_->modoOffline.value());
    EXPECT_TRUE(dialogos_->erros.isEmpty()) << dialogos_->erros.join(QStringLiteral("; ")).toStdString();

    // A disabled row does nothing.
    comItem(c);
    // Lets the rows follow the new item; before this pass the "Sangria" row could still be
    // enabled.
    QApplication::processEvents();
    linha = menu.linha(QStringLiteral("Sangria"));
    ASSERT_TRUE(linha);
    EXPECT_FALSE(linha->isEnabled());
    QTest::mouseClick(linha, Qt::LeftButton, {}, linha->rect().center());
    QApplication::processEvents();
    // No dialog was left open by the click, and the next check adds that no error was reported
    // either.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(dialogos_->erros.isEmpty());
}

// No fiscal settings are given to the controller here. The justification is still asked for first,
// and the error comes only after it is confirmed.
TEST_F(MenuLateralTest, ContingencyWithoutFiscalSettingsShowsTheError) {
    PdvController &c = venda(EnumTipoVenda::negociacao);
    MenuLateralWidget menu(c, *app_);
    quandoAbrir([](QWidget *w) {
        const Guardado j = qobject_cast<InformarJustificativaNfceOfflineDialog *>(w);
        ASSERT_TRUE(j);
        j->campo()->setPlainText(QStringLiteral("Sem conexão com a SEFAZ desde as 10h"));
        salvar(w, QStringLiteral("pdv_menu_contingencia"));
        j->habilitar();
    });
    // Calls the action directly instead of tapping a row, so the test does not depend on the menu
    // being on screen.
    menu.alternarContingencia(&menu);
    ASSERT_EQ(dialogos_->erros.size(), 1);
    EXPECT_EQ(dialogos_->erros[0], QStringLiteral("Configuração da NFC-e não encontrada."));
}

// Runs the two gates in order: the question to the cashier, then the administrator when the
// cashier lacks the right. Only a sale that passes both is thrown away.
TEST_F(MenuLateralTest, CancellingTheOperationAsksAndChecksTheRight) {
    struct Caso {
        const char *nome;
        bool confirma;
        bool exigeDireito;
        // An empty value means the administrator must not be asked at all, which differs from
        // false, where he is asked and refuses.
        std::optional<bool> administrador;  // the administrator's answer, when asked
        bool limpa;
    };
    const std::vector<Caso> casos = {
        {"sheet closed with Voltar", false, false, std::nullopt, false},
        {"confirmed, cashier may cancel", true, false, std::nullopt, true},
        {"confirmed, right refused, administrator grants", true, true, true, true},
        {"confirmed, right refused, administrator refuses", true, true, false, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        PermissoesDto p;
        p.validarCancelamentos = caso.exigeDireito;
        permissoes_->permissoes = p;
        // The fake dialogs outlive one turn of the loop, so a request recorded in an earlier case
        // would otherwise be found again here.
        dialogos_->chamadas.clear();
        // The answer is laid down in advance, because the request comes up in the middle of the
        // click.
        if (caso.administrador) dialogos_->permissoes = {*caso.administrador};
        PdvController &c = venda(EnumTipoVenda::negociacao);
        logar(EnumFuncaoOperador::caixa);
        // Without an unsaved change the row would be disabled and the click would do nothing.
        comItem(c);
        QStringList perguntas;
        // Stands in for the confirmation sheet: it notes the title and both button texts, then
        // answers as the case says, so no window has to be handled.
        c.ganchos().confirmar = [&](QWidget *, const QString &titulo, const QString &, const QString &ok,
                                    const std::optional<QString> &cancelar) {
            perguntas << titulo + QStringLiteral("|") + ok + QStringLiteral("|") + cancelar.value_or(QString());
            return caso.confirma;
        };
        // Kept to compare identity: a cancelled operation must put a different sale object in
        // place, while a refusal must leave this very one.
        const VendaPtr antes = c.venda.value();
        MenuLateralWidget menu(c, *app_);
        menu.resize(350, 900);
        menu.show();
        QApplication::processEvents();
        QWidget *linha = menu.linha(QStringLiteral("Cancelar operação"));
        ASSERT_TRUE(linha);
        ASSERT_TRUE(linha->isEnabled());
        QTest::mouseClick(linha, Qt::LeftButton, {}, linha->rect().center());
        // Exactly one question in all the cases, including the one answered with Voltar.
        EXPECT_EQ(perguntas, QStringList{QStringLiteral("Cancelar operação?|Cancelar|Voltar")});
        // True on both sides when the administrator should be asked and false on both when not, so
        // a needless request fails as well as a missing one.
        EXPECT_EQ(dialogos_->chamadas.contains(
                      QStringLiteral("admin:Permissão concedida para cancelar a venda.")),
                  caso.administrador.has_value());
        if (caso.limpa) {
            EXPECT_NE(c.venda.value(), antes);
            EXPECT_TRUE(c.venda.value()->itens.value().isEmpty());
            // Cancelling also resets what belongs to the old sale outside of it: the quantity for
            // the next item returns to 1 and the customer's count is cleared.
            EXPECT_EQ(c.quantidadeItemAInserir.value(), 1);
            EXPECT_FALSE(c.qtdVendasCliente.value().has_value());
        } else {
            EXPECT_EQ(c.venda.value(), antes);
            // The refused cases must keep the item too, not just the sale object.
            EXPECT_EQ(c.venda.value()->itens.value().size(), 1);
        }
        EXPECT_TRUE(dialogos_->erros.isEmpty());
    }
}

// First checks the texts on their own, without a menu, then when the line appears and what a tap
// on it shows.
TEST_F(MenuLateralTest, SyncLineAndItsDialog) {
    struct Caso {
        StatusSincronizacaoDados dados;
        bool erro;
        QString linha;
        QString dialogo;
    };
    // A fixed moment in UTC. The expected text converts it to local time as well, so the test
    // gives the same result in different time zones.
    const QDateTime quando = QDateTime::fromString(QStringLiteral("2026-12-20T14:07:00Z"), Qt::ISODate);
    // An error needs both the flag and a message that is not blank: three spaces count as no
    // message, and an old message with the flag off is ignored. The time line is added only when
    // there is a time.
    const std::vector<Caso> casos = {
        {{true, QStringLiteral("Falha de conexão com o servidor"), std::nullopt}, true, QStringLiteral("Erro ao sincronizar"),
         QStringLiteral("Falha de conexão com o servidor")},
        {{true, QStringLiteral("   "), quando}, false, QStringLiteral("Sincronizado"),
         QStringLiteral("As operações feitas neste dispositivo estão sendo sincronizadas.\n\nÚltima sincronização: ") +
             quando.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"))},
        {{false, QStringLiteral("erro antigo"), std::nullopt}, false, QStringLiteral("Sincronizado"),
         QStringLiteral("As operações feitas neste dispositivo estão sendo sincronizadas.")},
    };
    for (const auto &caso : casos) {
        StatusSincronizacaoCaixa s(caso.dados);
        EXPECT_EQ(s.emErro(), caso.erro);
        EXPECT_EQ(s.textoStatus(), caso.linha);
        EXPECT_EQ(s.textoDialogo(), caso.dialogo);
    }

    // In the menu: only with sync on and not for a delivery sale; a tap opens the dialog.
    PdvController &c = venda(EnumTipoVenda::negociacao);
    {
        // Taken before sync is switched on; the inner scope destroys this menu before the next one
        // is built.
        MenuLateralWidget sem(c, *app_);
        EXPECT_EQ(sem.statusSincronizacao(), nullptr);
    }
    app_->baseCentralizada.ativada = true;
    // The source is static and so shared by all menus, not tied to this one; that is why the test
    // puts an empty function back once it is done.
    MenuLateralWidget::setFonteStatusSincronizacao(
        [](AppController &) { return StatusSincronizacaoDados{true, QStringLiteral("Falha de conexão com o servidor"), {}}; });
    MenuLateralWidget menu(c, *app_);
    menu.resize(350, 900);
    menu.show();
    QApplication::processEvents();
    ASSERT_TRUE(menu.statusSincronizacao());
    EXPECT_TRUE(textoDe(menu.statusSincronizacao()).contains(QStringLiteral("Erro ao sincronizar")));
    salvar(&menu, QStringLiteral("pdv_menu_sync_erro"));
    QString visto;
    quandoAbrir([&](Guardado<QWidget> w) {
        visto = textoDe(w);
        salvar(w, QStringLiteral("pdv_menu_sync_dialogo"));
        // Goes by the button's text, after the dialog's own text has been read, since pressing OK
        // closes it.
        for (auto *b : w->findChildren<QAbstractButton *>())
            if (b->text() == QStringLiteral("OK")) b->click();
    });
    QTest::mouseClick(menu.statusSincronizacao(), Qt::LeftButton);
    EXPECT_TRUE(visto.contains(QStringLiteral("Status da Sincronização"))) << visto.toStdString();
    EXPECT_TRUE(visto.contains(QStringLiteral("Falha de conexão com o servidor"))) << visto.toStdString();
    MenuLateralWidget::setFonteStatusSincronizacao({});

    PdvController &d = venda(EnumTipoVenda::delivery);
    MenuLateralWidget entrega(d, *app_);
    // Sync is still switched on at this point, and the delivery sale gets no line even so.
    EXPECT_EQ(entrega.statusSincronizacao(), nullptr);
}

TEST_F(MenuLateralTest, SubtitleOfAnAddOnGroup) {
    struct Caso {
        double minimo, maximo;
        const char *texto;
    };
    // The expected texts are compared exactly. A minimum of 1 and maximum of 2.5 names both
    // bounds, with a decimal comma and no padding zeros ("de 1 até 2,5"), while 2 and 4 fall back
    // to the general text.
    const std::vector<Caso> casos = {{0, 0, "Escolha os complementos"},      {0, 3, "Escolha até 3 complementos"},
                                     {1, 2.5, "Escolha de 1 até 2,5 complementos"}, {2, 4, "Escolha os complementos"},
                                     {1, 1, "Escolha 1 complemento"},        {0, 1, "Escolha o complemento"},
                                     {2, 1, "Escolha os complemento"},       {0, 0.5, "Escolha os complemento"}};
    for (const auto &c : casos)
        EXPECT_EQ(PdvController::setSubtitulo(c.minimo, c.maximo), QString::fromUtf8(c.texto)) << c.minimo << "/" << c.maximo;
}

// The page's menu button opens the drawer; its close button, Esc or a tap
// outside close it and the keys reach the counter again.
class PaginaComMenuTest : public MenuLateralTest {
protected:
    // The page goes first because it works on the controller and services that the base fixture
    // cleans up. If a test never opened a page the pointer is null, and deleting it does nothing.
    void TearDown() override {
        delete page_;
        MenuLateralTest::TearDown();
    }
    // Call it once per test: TearDown deletes only the page held last. The size decides which menu
    // button the page shows, so it is set before the page appears.
    PdvPage *abrir(EnumTipoVenda tipo, QSize tamanho) {
        controller_ = std::make_shared<PdvController>(dependencias());
        page_ = new PdvPage(controller_, tipo);
        page_->resize(tamanho);
        page_->show();
        page_->abrir();
        QApplication::processEvents();
        // Done last, after the page has been shown and its events handled, so that the typed keys
        // go to the counter and a later focus check has a known start.
        page_->setFocus();
        return page_;
    }
    PdvPage *page_ = nullptr;
};

TEST_F(PaginaComMenuTest, MenuButtonOpensTheDrawerAndClosingGivesTheKeysBack) {
    logar(EnumFuncaoOperador::caixa);
    const Guardado<PdvPage> page = abrir(EnumTipoVenda::negociacao, QSize(1280, 800));
    comCertificado(*controller_);
    // Typed like a barcode reader would: the digits, then Return, which adds the product from
    // SetUp to the sale.
    QTest::keyClicks(page, QStringLiteral("7891000100103"));
    QTest::keyClick(page, Qt::Key_Return);
    ASSERT_EQ(controller_->venda.value()->itens.value().size(), 1);
    ASSERT_TRUE(page->botaoMenu());
    // At 1280 by 800 the page is wider than tall; the portrait test uses 700 by 1000 and expects
    // the other button.
    EXPECT_EQ(page->botaoMenu()->objectName(), QStringLiteral("BtnMenuPdvLandScape"));
    QTest::mouseClick(page->botaoMenu(), Qt::LeftButton);
    const Guardado<MenuLateralWidget> menu = page->menuLateral();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    // The drawer lies flush with the right edge: on a page 1280 wide it covers x from 930 to 1279.
    EXPECT_EQ(menu->geometry().right(), page->rect().right());
    EXPECT_EQ(menu->width(), 350);
    salvar(page, QStringLiteral("pdv_menu_venda_balcao_caixa"));
    // Keys typed while the drawer is open do not reach the sale.
    QTest::keyClicks(page, QStringLiteral("123"));
    // Empty also shows that the barcode typed earlier was used up and did not stay in the search
    // field.
    EXPECT_TRUE(controller_->textoPesquisa.value().isEmpty());
    auto *fechar = menu->findChild<QToolButton *>(QStringLiteral("BtnFecharMenu"));
    ASSERT_TRUE(fechar);
    EXPECT_EQ(fechar->toolTip(), QStringLiteral("Fechar o menu"));
    QTest::mouseClick(fechar, Qt::LeftButton);
    // The drawer is checked only after this pass, so that closing may finish in the event loop.
    QApplication::processEvents();
    EXPECT_EQ(page->menuLateral(), nullptr);
    EXPECT_TRUE(page->hasFocus());
    QTest::keyClicks(page, QStringLiteral("12"));
    // Typing again is the real proof that the keys are back: the focus alone would not show that
    // they reach the search.
    EXPECT_EQ(controller_->textoPesquisa.value(), QStringLiteral("12"));

    // Esc closes it too.
    QTest::mouseClick(page->botaoMenu(), Qt::LeftButton);
    ASSERT_TRUE(page->menuLateral());
    // Sent to the page, not to the drawer, so the page itself has to handle Esc while the menu is
    // open.
    QTest::keyClick(page, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(page->menuLateral(), nullptr);
}

TEST_F(PaginaComMenuTest, TableSaleOfAnAttendantInPortrait) {
    logar(EnumFuncaoOperador::atendente);
    const Guardado<PdvPage> page = abrir(EnumTipoVenda::atendimento, QSize(700, 1000));
    comMesasComandas(*controller_, EnumTipoAtendimentoConfig::mesas);
    // The page is already open, but the drawer is not; its rows are therefore built from these
    // settings and from a sale that counts as stored.
    controller_->venda.value()->dataHoraCriado = QDateTime::currentDateTime();
    EXPECT_EQ(page->botaoMenu()->objectName(), QStringLiteral("BtnMenuPdvPortrait"));
    QTest::mouseClick(page->botaoMenu(), Qt::LeftButton);
    ASSERT_TRUE(page->menuLateral());
    EXPECT_EQ(page->menuLateral()->grupos(), (QStringList{QStringLiteral("Negociação"), QStringLiteral("Opções")}));
    EXPECT_TRUE(page->menuLateral()->linha(QStringLiteral("Imprimir")));
    // Hidden for an attendant, so there is no row to find, while "Imprimir" is there because the
    // table sale is stored.
    EXPECT_FALSE(page->menuLateral()->linha(QStringLiteral("Sangria")));
    salvar(page, QStringLiteral("pdv_menu_mesa_atendente"));
    // A tap on the veil outside the drawer closes it.
    auto *veu = page->findChild<QWidget *>(QStringLiteral("VeuMenuLateral"));
    ASSERT_TRUE(veu);
    // A point close to the left edge, on the side away from the drawer, so that the tap lands on
    // the veil and not on the menu.
    QTest::mouseClick(veu, Qt::LeftButton, {}, QPoint(20, 500));
    QApplication::processEvents();
    EXPECT_EQ(page->menuLateral(), nullptr);
    EXPECT_TRUE(page->hasFocus());
}

}  // namespace

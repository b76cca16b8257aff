// The settings hub: the one-row summary over the settings tables, the menu's
// visibility, marks and search, and the page's type-to-search.
#include "app/modules/configuracoes/configuracoes_controller.h"
#include "app/modules/configuracoes/configuracoes_page.h"
#include "app/modules/configuracoes/repositories/configuracoes_repository_local.h"
#include "app/shared/components/app_bar/search_bar_widget.h"
#include "app/shared/components/menu/menu_grupo_widget.h"
#include "app/shared/components/menu/menu_item_widget.h"
#include "app/shared/components/widgets/app_icons.h"
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/values/styles/app_theme.h"
#include "tests/configuracoes/shots.h"
#include "tests/support/guardado.h"
#include "platform/os/paths.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace {

// The audit columns every settings table carries.
#define AUDITORIA                                                                                                   \
    "data_hora_criado TEXT, data_hora_deletado TEXT, data_hora_ultima_alteracao TEXT, id_dispositivo TEXT, "          \
    "id_empresa TEXT, id_usuario TEXT"

// Tables another module has not registered yet, in the shape the current
// schema gives them (the registered ones keep their own).
const char *kTabelas[] = {
    "CREATE TABLE IF NOT EXISTS base_centralizada (id TEXT, ativada INTEGER, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS config_nfe (id TEXT, nfc_habilitada INTEGER, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS config_pix (id TEXT, caixa_habilitado INTEGER, catalogo_habilitado INTEGER, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS config_catalogo (id_config_catalogo TEXT PRIMARY KEY NOT NULL, " AUDITORIA
    ", catalogo_habilitado INTEGER NOT NULL DEFAULT 0, cor_primaria TEXT NOT NULL, cor_secundaria TEXT NOT NULL, "
    "areas_atendidas TEXT, logo BLOB, subdominio TEXT, menu_digital_habilitado INTEGER NOT NULL DEFAULT 0, "
    "mostrar_taxas_delivery INTEGER NOT NULL DEFAULT 0, ultimo_id_pedido_importado INTEGER NOT NULL DEFAULT 0, "
    "enviar_pedido_pelo_whatsapp INTEGER NOT NULL DEFAULT 1, id_dispositivo_polling TEXT)",
    "CREATE TABLE IF NOT EXISTS config_ifood (id_config_ifood INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, " AUDITORIA
    ", aceitar_pedido_automaticamente INTEGER, access_token TEXT NOT NULL, refresh_token TEXT NOT NULL, merchant_id TEXT, "
    "catalog_id TEXT, ifood_habilitado INTEGER NOT NULL DEFAULT 1, id_dispositivo_polling TEXT)",
    "CREATE TABLE IF NOT EXISTS config_mesas_comandas (id TEXT, habilitado INTEGER, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS impressora_config (id TEXT, impressora_habilitada INTEGER, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS balanca_checkout_config (id TEXT, habilitada INTEGER, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS config_balanca_etiquetadora (id TEXT, habilitado_balanca_etiquetadora INTEGER, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS config_pagamento_integrado_pos (id_config_pagamento_integrado_pos TEXT, data_hora_deletado TEXT)",
    "CREATE TABLE IF NOT EXISTS config_ordem_pagamento_pos (id_config_ordem_pagamento_pos TEXT, data_hora_deletado TEXT)",
};
// The same tables as kTabelas, emptied before each ResumoTest. A table added above belongs here as
// well, or a row left by an earlier test could switch a flag on in the next one.
const char *kNomes[] = {"base_centralizada", "config_nfe", "config_pix", "config_catalogo", "config_ifood",
                        "config_mesas_comandas", "impressora_config", "balanca_checkout_config",
                        "config_balanca_etiquetadora", "config_pagamento_integrado_pos", "config_ordem_pagamento_pos"};

// Works on the database the whole test program shares, so isolation comes from emptying the tables
// in SetUp and not from a new file. Rows a test inserts stay until the next SetUp.
class ResumoTest : public ::testing::Test {
protected:
    void SetUp() override {
        db = SQFLiteHelper::getDb();
        // Rows are deleted and inserted here without the parents they may refer to. The setting
        // belongs to the connection, which other tests go on using, so TearDown has to turn it
        // back on.
        db->execute("PRAGMA foreign_keys = OFF");
        // IF NOT EXISTS leaves a table that a module has already created untouched, so its columns
        // can differ from those written in kTabelas.
        for (const char *sql : kTabelas) db->execute(QString::fromLatin1(sql));
        for (const char *t : kNomes) db->execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    }
    void TearDown() override { db->execute("PRAGMA foreign_keys = ON"); }
    // A row with the given column set; the table's other NOT NULL columns get a filler.
    void linha(const QString &tabela, const QString &coluna, const QVariant &valor) {
        // The tested column comes first, and names and values then grow in step, since the INSERT
        // pairs them by position. With the config_ifood of kTabelas and ifood_habilitado as the
        // column, the list becomes ifood_habilitado, id_config_ifood, access_token, refresh_token.
        QStringList cols{coluna};
        QVariantList vals{valor};
        // table_info gives one row per column. Reading the columns from the database lets the
        // helper fit both the shapes in kTabelas and those a module registered.
        for (const QVariantMap &c : db->query(QStringLiteral("PRAGMA table_info(%1)").arg(tabela))) {
            const QString nome = c.value("name").toString();
            // Nullable columns are left out and so stay NULL or take their default. In the shapes
            // of kTabelas that leaves data_hora_deletado NULL, which makes the row a live one.
            if (nome == coluna || c.value("notnull").toInt() == 0) continue;
            cols << nome;
            // INTEGER contains "INT" and gets 0; any other type gets a text such as
            // "access_token-x". The fillers are the same on every call, so a second row in a table
            // with a NOT NULL key would clash with the first.
            vals << (c.value("type").toString().contains("INT") ? QVariant(0) : QVariant(nome + "-x"));
        }
        QStringList marcas;
        // One placeholder for each column, so the values are bound and keep their type: the number
        // 2 and the text "sim" reach SQLite as they are.
        for (int i = 0; i < cols.size(); ++i) marcas << "?";
        db->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, cols.join(','), marcas.join(',')), vals);
    }
    // Taken again in every SetUp, because ResumoNoEsquemaReal closes the connection: a pointer
    // kept from one test to the next could belong to a closed database.
    std::shared_ptr<Database> db;
};

TEST_F(ResumoTest, EmptyTablesGiveOneRowOfFalseFlags) {
    // The expected value is a default-constructed summary, so the query has to give a result even
    // when no table has a row to read.
    EXPECT_EQ(ConfiguracoesRepositoryLocal().getResumo(), ConfiguracoesResumoDto{});
}

TEST_F(ResumoTest, PixOnTheCatalogueOnlyCountsAndOnlyIntegerOneIsTrue) {
    // The till's switch is 0 and the catalogue's is 1, so a true pixHabilitado can only come from
    // the catalogue. The columns are those of the registered table; the short config_pix in
    // kTabelas has no tipo_chave.
    db->execute("INSERT INTO config_pix (id_config_pix, caixa_habilitado, catalogo_habilitado, tipo_chave) VALUES ('p', 0, 1, 0)");
    // Neither terminal row sets an on/off column: it is the presence of a live row that counts.
    // This one carries a deletion date and must be ignored, while the next has none and must
    // count.
    db->execute("INSERT INTO config_pagamento_integrado_pos (id_config_pagamento_integrado_pos, data_hora_deletado, nome, serial, possui_pix) VALUES ('t', '2024-01-01', 'POS', 'S1', 0)");
    db->execute("INSERT INTO config_ordem_pagamento_pos (id_config_ordem_pagamento_pos, id_pos, nome, serial) VALUES ('o', 1, 'POS', 'S2')");
    linha("impressora_config", "impressora_habilitada", 2);
    // SQLite keeps a text it can't convert as text even in an INTEGER column, so the query really
    // meets "sim" here and not a 0.
    linha("config_ifood", "ifood_habilitado", QStringLiteral("sim"));
    // The counterpart to the two rows above: the same helper with a plain 1 gives true, so their
    // false results come from the values and not from the way the rows are made.
    linha("config_mesas_comandas", "habilitado", 1);
    const ConfiguracoesResumoDto r = ConfiguracoesRepositoryLocal().getResumo();
    EXPECT_TRUE(r.pixHabilitado);
    EXPECT_FALSE(r.pagamentoIntegradoHabilitado) << "a deleted terminal does not count";
    EXPECT_TRUE(r.ordemPagamentoHabilitado);
    EXPECT_FALSE(r.impressoraHabilitada) << "2 is not 1";
    EXPECT_FALSE(r.ifoodHabilitado) << "a text is not the integer 1";
    EXPECT_TRUE(r.mesasComandasHabilitado);
    EXPECT_FALSE(r.sincronizacaoHabilitada);
}

// The program's own schema, as a new installation has it: the tables no
// module has created yet are missing, and the marks of the others show.
TEST(ResumoNoEsquemaReal, TablesNotYetCreatedReadAsOff) {
    // A database of its own; the shared one of this program is put back after,
    // whatever the checks do.
    QTemporaryDir pasta;
    // The destructor also runs when an ASSERT returns early. Being declared after `pasta`, it is
    // destroyed first, so the database is closed before the temporary directory is deleted.
    struct Devolver {
        QString anterior = os::Paths::baseDir();
        ~Devolver() {
            // Close first, then restore the directory: the next getDb() then opens the database
            // under the former path.
            SQFLiteHelper::closeDb();
            os::Paths::setBaseDirForTesting(anterior);
        }
    } devolver;
    // The open connection still points at the shared file. It has to go before the directory
    // changes, so that getDb() below opens a new database in the temporary one.
    SQFLiteHelper::closeDb();
    os::Paths::setBaseDirForTesting(pasta.path());
    {
        // The inner block ends the life of this pointer before `devolver` closes the database.
        auto db = SQFLiteHelper::getDb();
        // Asks SQLite's own catalogue, so the checks below follow what this installation really
        // has and not a fixed list.
        auto existe = [&](const char *t) {
            return !db->query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                              {QString::fromLatin1(t)})
                        .isEmpty();
        };
        // The rest of the test needs this table; without it the INSERT would fail for a reason
        // that has nothing to do with the summary.
        ASSERT_TRUE(existe("impressora_config"));
        // Leaves the row inserted next as the only one, whatever the creation of the schema put
        // there.
        db->execute(QStringLiteral("DELETE FROM impressora_config"));
        db->execute(QStringLiteral("INSERT INTO impressora_config (id_impressora_config, tipo_comunicacao_impressora, "
                                   "tamanho_bobina_impressora, impressora_habilitada) VALUES ('i', 0, 80, 1)"));
        // Declared outside the macro, which runs its statement in a block of its own; the checks
        // after it still need the value.
        ConfiguracoesResumoDto r;
        ASSERT_NO_THROW(r = ConfiguracoesRepositoryLocal().getResumo());
        EXPECT_TRUE(r.impressoraHabilitada);
        // Checked only while the table is missing, so the test goes on holding once a module
        // starts creating it.
        if (!existe("config_catalogo")) { EXPECT_FALSE(r.catalogoOnlineHabilitado || r.menuDigitalHabilitado); }
        if (!existe("config_ifood")) { EXPECT_FALSE(r.ifoodHabilitado); }
    }
}

// Hands out a summary the test can change between loads and counts how often it was read, which is
// how a reload, or the lack of one, is proved.
class ServicoFixo : public IConfiguracoesService {
public:
    explicit ServicoFixo(ConfiguracoesResumoDto r) : resumo(r) {}
    ConfiguracoesResumoDto getResumo() const override {
        // The controller reads the summary off the main thread: ServicoRetido below blocks in this
        // call while the test goes on. Hence the atomic counter, mutable because the method is
        // const.
        ++lidos;
        return resumo;
    }
    // Not guarded like the counter, so change it only while no load is running, as the tests do
    // after waiting for the previous one.
    ConfiguracoesResumoDto resumo;
    mutable std::atomic<int> lidos{0};
};

// Only the document matters to these tests: 14 digits make a company's CNPJ, 11 digits a person's
// CPF.
DadosEmpresaDto empresa(const QString &doc) {
    DadosEmpresaDto d;
    d.cpfCnpj = doc;
    return d;
}

// A controller over fake dependencies. Opening a screen only records its path and keeps the
// callback for its closing, so a test plays the user's return by calling fecharUltimo(). The
// callback given to the controller holds `this`, so a Menu must stay where it was built and
// outlive its controller.
struct Menu {
    std::shared_ptr<ServicoFixo> servico;
    // Shared, so that a test can change the answer after the controller was built; the next load
    // reads the new value.
    std::shared_ptr<bool> nfe = std::make_shared<bool>(true);
    std::vector<QString> abertos;
    // Holds the callback of the latest opening only; each new one replaces it.
    std::function<void()> fecharUltimo;
    // Declared last and so destroyed first, while the members its callbacks use still exist.
    std::unique_ptr<ConfiguracoesController> c;

    explicit Menu(std::optional<DadosEmpresaDto> dados = empresa("11222333000181"), bool nfeConfigurada = true,
                  ConfiguracoesResumoDto resumo = {}) {
        *nfe = nfeConfigurada;
        servico = std::make_shared<ServicoFixo>(resumo);
        ConfiguracoesDependencias d;
        d.dadosEmpresa = [dados] { return dados; };
        // A local copy lets the lambda hold the shared flag itself instead of reaching it through
        // `this`.
        auto flag = nfe;
        d.nfeConfigurada = [flag] { return *flag; };
        d.abrir = [this](const QString &p, std::function<void()> onClosed) {
            abertos.push_back(p);
            // Kept and not called: as far as the controller knows, the screen stays open until the
            // test says otherwise.
            fecharUltimo = std::move(onClosed);
        };
        c = std::make_unique<ConfiguracoesController>(servico, d);
        // Loads arrive later through the event loop. Waiting here gives every test a menu whose
        // first load is complete, so a later change in a value can only come from a reload.
        QTRY_VERIFY(c->configuracoesResumoDto.value().has_value());
        QTRY_COMPARE(c->nfceConfigurada.value(), nfeConfigurada);
    }
    // Titles shown (visible items of the groups on display), in order.
    QStringList mostrados() const {
        // Reads the groups left after the search, whereas porTitulo reads the full menu.
        QStringList out;
        for (const MenuGrupo &g : c->menuGruposDisplay.value())
            for (const MenuItem &i : g.items)
                if (i.visible) out << i.title;
        return out;
    }
    // Finds entries that are hidden or filtered out by a search too. The result is a copy of the
    // moment, so call it again after a change; an unknown title gives a default item and no
    // failure.
    MenuItem porTitulo(const QString &t) const {
        for (const MenuGrupo &g : c->menuGrupos())
            for (const MenuItem &i : g.items)
                if (i.title == t) return i;
        return {};
    }
};

// Exactly two switches on, which is what the search for "habilitado" has to find: Pix and
// Impressora.
ConfiguracoesResumoDto algunsLigados() {
    ConfiguracoesResumoDto r;
    r.pixHabilitado = true;
    r.impressoraHabilitada = true;
    return r;
}

// A company with a CNPJ and an NF-e record, so that the fiscal entries are visible and can be
// found.
TEST(ConfiguracoesController, SearchTable) {
    Menu m(empresa("11222333000181"), true, algunsLigados());
    struct Caso {
        std::optional<QString> search;
        QStringList esperado;  // empty with `todos`: the whole menu
        // Tells the two empty lists apart: "xyzzy" expects no entry, while a blank or null search
        // expects the whole menu.
        bool todos = false;
    };
    // Case, accents, word order and repeated spaces don't matter: "FISCAL padrao" and "padrao
    // fiscal" both find "Configuração fiscal padrão". The search also looks beyond the title, as
    // "configuracao" finds "Balança etiquetadora" and "restaurantes" finds Brastor. A part of a
    // word is enough, so "hab" finds more than "habilitado".
    const std::vector<Caso> casos{
        {QStringLiteral("configuracao"), {"Configuração fiscal padrão", "Balança etiquetadora"}},
        {QStringLiteral("FISCAL padrao"), {"Configuração fiscal padrão"}},
        {QStringLiteral("padrao fiscal"), {"Configuração fiscal padrão"}},
        {QStringLiteral("fiscal  padrao"), {"Configuração fiscal padrão"}},
        {QStringLiteral("habilitado"), {"Pix", "Impressora"}},
        {QStringLiteral("hab"), {"Sincronização", "Pix", "Impressora", "Comprovantes"}},
        {QStringLiteral("ativo"), {"Pix", "Ulvista", "Brastor", "Impressora"}},
        {QStringLiteral("ULVISTA"), {"Ulvista"}},
        {QStringLiteral("restaurantes"), {"Brastor"}},
        {QStringLiteral("   "), {}, true},
        {std::nullopt, {}, true},
        {QStringLiteral("xyzzy"), {}},
    };
    // Collected from the full menu before any search is set, so it doesn't depend on the filter
    // being tested.
    QStringList todos;
    for (const MenuGrupo &g : m.c->menuGrupos())
        for (const MenuItem &i : g.items)
            if (i.visible) todos << i.title;
    for (const Caso &caso : casos) {
        m.c->setSearch(caso.search);
        EXPECT_EQ(m.mostrados(), caso.todos ? todos : caso.esperado) << caso.search.value_or("null").toStdString();
    }
    m.c->setSearch(QStringLiteral("xyzzy"));
    // A group without a match is dropped altogether; it doesn't stay behind as an empty one.
    EXPECT_TRUE(m.c->menuGruposDisplay.value().isEmpty());
    // The search is still "xyzzy" here, which shows that filtering doesn't touch the full menu.
    EXPECT_TRUE(m.porTitulo("Pix").trailing) << "the habilitado badge";
    EXPECT_FALSE(m.porTitulo("Crediário").trailing);
    EXPECT_FALSE(todos.contains("Atualização disponível"));
}

TEST(ConfiguracoesController, FiscalItemsFollowTheCompanyAndTheNfeRecord) {
    // These four need both a company document and an NF-e record; "Nota fiscal" itself doesn't
    // need the record, since that is where it gets made.
    const QStringList fiscais{"Configuração fiscal padrão", "Inutilização de nota fiscal", "Notas fiscais pendentes",
                              "Verificação de NCM"};
    auto visiveis = [](const Menu &m) {
        QStringList out;
        for (const MenuGrupo &g : m.c->menuGrupos())
            for (const MenuItem &i : g.items)
                if (i.visible) out << i.title;
        return out;
    };
    {
        // The NF-e flag is left at its default of true, so it is the 11-digit document alone that
        // hides the entries.
        Menu pessoa(empresa("12345678909"));
        EXPECT_FALSE(visiveis(pessoa).contains("Nota fiscal"));
        for (const QString &t : fiscais) EXPECT_FALSE(visiveis(pessoa).contains(t)) << t.toStdString();
    }
    {
        // With no company data at all the entry is still offered; only a known person's document
        // takes it away.
        Menu nova(std::nullopt, false);
        EXPECT_TRUE(visiveis(nova).contains("Nota fiscal"));
    }
    Menu m(empresa("11222333000181"), false);
    EXPECT_TRUE(visiveis(m).contains("Nota fiscal"));
    for (const QString &t : fiscais) EXPECT_FALSE(visiveis(m).contains(t));
    // Configure NF-e on its screen and come back: the four items show, and the summary reloads.
    m.porTitulo("Nota fiscal").onTap(nullptr);
    // An absolute path, unlike the "./" paths the next test expects of the settings' own children.
    ASSERT_EQ(m.abertos.back(), QStringLiteral("/nfe_config/"));
    *m.nfe = true;
    // Both sources change before the screen closes, because the closing callback is what makes the
    // controller read them again.
    m.servico->resumo.nfceHabilitada = true;
    m.fecharUltimo();
    // The two values are awaited one by one, as nothing here promises that they arrive together.
    QTRY_VERIFY(m.c->nfceConfigurada.value());
    QTRY_VERIFY(m.c->configuracoesResumoDto.value()->nfceHabilitada);
    for (const QString &t : fiscais) EXPECT_TRUE(visiveis(m).contains(t)) << t.toStdString();
    // The entry's own mark follows the reloaded nfceHabilitada, not just the NF-e record.
    EXPECT_TRUE(m.porTitulo("Nota fiscal").habilitado);
}

TEST(ConfiguracoesController, ItemsOpenRelativeChildrenAndReloadOnReturn) {
    Menu m;
    m.porTitulo("Pix").onTap(nullptr);
    EXPECT_EQ(m.abertos.back(), QStringLiteral("./pix_config"));
    // Changed behind the controller's back: the new value can reach it only through the reload
    // that fecharUltimo() sets off.
    m.servico->resumo.pixHabilitado = true;
    m.fecharUltimo();
    QTRY_VERIFY(m.c->configuracoesResumoDto.value()->pixHabilitado);
    m.porTitulo("Configuração fiscal padrão").onTap(nullptr);
    EXPECT_EQ(m.abertos.back(), QStringLiteral("./fiscal/fiscal_saida"));
    m.porTitulo("Crediário").onTap(nullptr);
    EXPECT_EQ(m.abertos.back(), QStringLiteral("./financeiro_config"));
    // Back from the store-credit settings: the settings hear of it, and nothing reloads.
    int fechadas = 0;
    // Connected after the return from Pix, so the count covers the return from the store-credit
    // settings alone.
    QObject::connect(m.c.get(), &ConfiguracoesController::entradaFechada, [&] { ++fechadas; });
    const int lidos = m.servico->lidos;
    // Calling an empty std::function would throw, so first make sure this entry handed over a
    // closing callback.
    ASSERT_TRUE(m.fecharUltimo);
    m.fecharUltimo();
    // An absence can't be waited for; these 50 ms give an unwanted reload the time to show up in
    // the counter.
    QTest::qWait(50);
    EXPECT_EQ(m.servico->lidos, lidos) << "no reload for the store-credit settings";
    EXPECT_EQ(fechadas, 1);
    m.c->historicoVersoes();
    EXPECT_EQ(m.abertos.back(), QStringLiteral("./release_notes"));
    // Takes effect with no reload: porTitulo asks for the menu again, and the answer already
    // follows the flag.
    m.c->updateAvailable = true;
    EXPECT_TRUE(m.porTitulo("Atualização disponível").visible);
}

TEST(ConfiguracoesController, EveryItemCarriesItsIconInTheSecondaryColour) {
    Menu m;
    m.c->updateAvailable = true;
    using I = AppIcon;
    // In the order of the menu, since the lists are compared by index. A new entry belongs at its
    // place here, not at the end.
    const QList<std::pair<QString, AppIcon>> esperados = {
        {"Dados da empresa", I::storefront}, {"Sincronização", I::cloud},
        {"Usuários", I::groups}, {"Restrições de acesso", I::manageAccounts},
        {"Registro de autorizações", I::factCheck}, {"Nota fiscal", I::settingsEthernet},
        {"Configuração fiscal padrão", I::receipt}, {"Inutilização de nota fiscal", I::cancel},
        {"Notas fiscais pendentes", I::signalWifiOff}, {"Verificação de NCM", I::rule},
        {"Pagamento Integrado", I::pointOfSale}, {"Ordem de Pagamento", I::requestQuote},
        {"Pix", I::pix}, {"Crediário", I::paid},
        {"Catálogo Online", I::shoppingCart}, {"Menu Digital", I::menuBook},
        {"Ulvista", I::priceCheck}, {"Brastor", I::scale},
        {"iFood", I::moped}, {"Mesas e comandas", I::tableBar}, {"Taxas de entrega", I::localShipping},
        {"Grupos e subgrupos", I::category}, {"Unidades", I::straighten},
        {"Fornecedores", I::factory}, {"Cidades", I::locationOn},
        {"Impressora", I::print}, {"Pontos de impressão", I::deviceHub}, {"Comprovantes", I::receipt},
        {"Balança de checkout", I::scale}, {"Balança etiquetadora", I::label},
        {"Backup", I::fileDownload}, {"Atualização disponível", I::update},
    };
    QList<std::pair<QString, QImage>> itens;
    // QIcon has no equality operator, so each icon is drawn at 24 pixels and compared as an image.
    // Hidden entries are included.
    for (const MenuGrupo &g : m.c->menuGrupos())
        for (const MenuItem &i : g.items) itens.append({i.title, i.icon.pixmap(24).toImage()});
    // Stops here on a difference in length, as the loop indexes both lists with the same number.
    ASSERT_EQ(itens.size(), esperados.size());
    for (int n = 0; n < itens.size(); ++n) {
        EXPECT_EQ(itens[n].first, esperados[n].first);
        // Some entries share a drawing, such as receipt and scale, so the image alone wouldn't
        // tell them apart; the title check above does.
        EXPECT_EQ(itens[n].second, app_icons::pixmap(esperados[n].second, 24, AppTheme::secondary()).toImage())
            << itens[n].first.toStdString();
    }
}

TEST(ConfiguracoesPage, TypingOpensTheSearchAndBackspaceEditsIt) {
    Menu m(empresa("11222333000181"), true, algunsLigados());
    // The page takes a shared controller, so ownership moves out of `m`. From here m.c is null and
    // the helpers of Menu can't be used, but `m` must stay alive for the callbacks that point to
    // it.
    std::shared_ptr<ConfiguracoesController> c(m.c.release());
    ConfiguracoesPage page(c, QStringLiteral("16.3.0"));
    page.resize(700, 900);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.versaoButton()->text(), QStringLiteral("Versão: 16.3.0"));
    const Guardado<QLineEdit> field = page.searchBar()->searchAppBar()->field();
    // The page itself must hold the focus, not the search field, for the keys below to test the
    // page's own handling.
    page.setFocus();
    QTRY_VERIFY(page.hasFocus());
    QCoreApplication::processEvents();
    page.grab().save(shot("configuracoes.png"));

    // Backspace with no text does nothing.
    QTest::keyClick(&page, Qt::Key_Backspace);
    // The search is still null, not an empty text.
    EXPECT_FALSE(c->search.value().has_value());

    // Without Shift, Qt sends the character "p". The page opens the search bar, puts the letter in
    // the field and passes the focus on, so the first letter isn't lost.
    QTest::keyClick(&page, Qt::Key_P, Qt::NoModifier);
    EXPECT_TRUE(page.searchBar()->searchAppBar()->isOpen());
    EXPECT_EQ(field->text(), QStringLiteral("p"));
    EXPECT_EQ(c->search.value(), QStringLiteral("p"));
    QTRY_VERIFY(field->hasFocus());
    // Once the field has the focus the keys are its own: no doubled letters.
    QTest::keyClicks(field, "ix");
    // The cursor has to stand after the "p" when the focus arrives. Had the field selected its
    // text instead, "ix" would have replaced it.
    EXPECT_EQ(field->text(), QStringLiteral("pix"));
    EXPECT_EQ(c->search.value(), QStringLiteral("pix"));
    QStringList mostrados;
    for (const MenuGrupo &g : c->menuGruposDisplay.value())
        for (const MenuItem &i : g.items) mostrados << i.title;
    EXPECT_EQ(mostrados, QStringList{"Pix"});
    // findChildren returns hidden widgets too, so a single result means the entries filtered out
    // were removed and not just hidden.
    EXPECT_EQ(page.findChildren<menu::MenuItemWidget *>().size(), 1);
    QCoreApplication::processEvents();
    page.grab().save(shot("configuracoes_busca.png"));

    // Focus away from the field: the page takes it and Backspace shortens the search.
    page.setFocus();
    // With the focus still in the field, the next Backspace wouldn't show that the page edits the
    // search.
    ASSERT_FALSE(field->hasFocus());
    QTest::keyClick(&page, Qt::Key_Backspace);
    EXPECT_EQ(c->search.value(), QStringLiteral("pi"));
    // Repeats from the page are ignored.
    page.setFocus();
    // The last argument marks the event as an auto-repeat, which keyClick can't do, so the event
    // goes straight to the handler. Taken as a normal key it would turn "pi" into "pia".
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), true);
    page.handleKeyEvent(&repeat);
    EXPECT_EQ(c->search.value(), QStringLiteral("pi"));
    // A blank search: Backspace does nothing.
    page.appBarController()->send(QStringLiteral("  "));
    page.setFocus();
    QTest::keyClick(&page, Qt::Key_Backspace);
    // Both spaces are still there: a text of blanks counts as no text, yet it isn't cleared.
    EXPECT_EQ(page.appBarController()->lastValue(), QStringLiteral("  "));
    // Keys without a character do nothing.
    page.appBarController()->send(QStringLiteral("pi"));
    page.setFocus();
    // F5 carries no text, so there is nothing to add to the search.
    QTest::keyClick(&page, Qt::Key_F5);
    EXPECT_EQ(page.appBarController()->lastValue(), QStringLiteral("pi"));
}

// The settings open before their loads have come; as the last one comes the
// entries are built, and they stand laid out in the scroll area then and
// there: how far it scrolls is known before the next input is read (a wheel
// turned as they came scrolled nothing, the entries Qt shows a round later
// left out of the layout).
TEST(ConfiguracoesPage, TheEntriesAreLaidOutInTheScrollAreaAsTheLastLoadComes) {
    // Holds the summary back until `solto` is set, which gives the test the moment before the last
    // load. The wait blocks its thread, so it works only because the controller loads on another
    // one.
    struct ServicoRetido : ServicoFixo {
        using ServicoFixo::ServicoFixo;
        ConfiguracoesResumoDto getResumo() const override {
            while (!solto) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            return ServicoFixo::getResumo();
        }
        // Atomic, as the test's thread sets it while the loading thread polls it.
        std::atomic<bool> solto{false};
    };
    auto servico = std::make_shared<ServicoRetido>(algunsLigados());
    ConfiguracoesDependencias d;
    d.dadosEmpresa = [] { return std::optional<DadosEmpresaDto>(empresa("11222333000181")); };
    d.nfeConfigurada = [] { return true; };
    d.abrir = [](const QString &, std::function<void()>) {};
    auto c = std::make_shared<ConfiguracoesController>(servico, d);
    ConfiguracoesPage page(c, QStringLiteral("16.3.0"));
    // Low enough that the entries don't fit, so a finished layout must give the scroll bar a range
    // above 0.
    page.resize(700, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Proves that the page was shown with the load still held; otherwise the signal awaited below
    // might already have passed.
    ASSERT_TRUE(c->carregando());
    auto *area = page.findChild<QScrollArea *>(QStringLiteral("scroll configuracoes"));
    ASSERT_TRUE(area);
    // Empty until the signal comes, which keeps "not yet loaded" apart from a range of 0.
    std::optional<int> alcance;
    // The range is read inside the signal, before control returns to the event loop. Connected
    // after the page was built, this runs after any slot the page itself put on the signal.
    QObject::connect(c.get(), &ConfiguracoesController::carregou, &page, [&] { alcance = area->verticalScrollBar()->maximum(); });
    servico->solto = true;
    QTRY_VERIFY(alcance.has_value());
    // Gives a late layout its chance to run. If the range still equals the one recorded, nothing
    // was left to be laid out after the signal.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_GT(*alcance, 0);
    EXPECT_EQ(*alcance, area->verticalScrollBar()->maximum());
}

}  // namespace

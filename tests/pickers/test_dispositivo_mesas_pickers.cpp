/*
 * Drives the device picker and the table or tab field against in-memory services, whose answers a
 * test changes through plain fields. The controller holds the choice and the visibility, and the
 * element built on it must follow. Changes are made from both sides, by clicks and typing in the
 * element and by setters on the controller, and the other side is then compared. A fake's change
 * of data reaches the controller at its next read, so tests set the fake first and then build the
 * controller or call init() or load().
 */
#include "app/shared/components/buscas_widgets/buscar_mesas_comandas_widget.h"
#include "app/shared/components/buscas_widgets/busca_widget.h"
#include "app/shared/components/buscas_widgets/dispositivo_busca_widget.h"
#include "app/shared/exceptions/app_exception.h"
#include "picker_navigation.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The same id goes into the base fields and into idDispositivo. The name is optional, so that a
// device without one can be built.
DispositivoClienteDto dispositivo(const QString &id, std::optional<QString> nome) {
    DispositivoClienteDto d;
    d.fields.id = id;
    d.idDispositivo = id;
    d.nome = std::move(nome);
    return d;
}

struct FakeDispositivos : IDispositivoClienteService {
    // The list is built anew at each call, so a new count or failure takes effect at the next
    // read. A count of 2 gives "disp-0" named "Caixa 1" and "disp-1" named "Caixa 2".
    int quantos = 0;
    bool falha = false;
    QList<DispositivoClienteDto> getAll() const override {
        if (falha) throw AppException(QStringLiteral("Sem conexão com o banco de dados"));
        QList<DispositivoClienteDto> r;
        for (int i = 0; i < quantos; ++i) r << dispositivo(QString("disp-%1").arg(i), QString("Caixa %1").arg(i + 1));
        return r;
    }
};

struct FakeConfigMesas : IConfigMesasComandasService {
    // Empty means that no settings have been saved, which is a different case from a read that
    // throws.
    std::optional<ConfigMesasComandasDto> config;
    bool falha = false;
    std::optional<ConfigMesasComandasDto> getFirst() const override {
        if (falha) throw AppException(QStringLiteral("Falha ao ler as configurações"));
        return config;
    }
};

ConfigMesasComandasDto configMesas(bool habilitado, EnumTipoAtendimentoConfig tipo) {
    ConfigMesasComandasDto d;
    d.fields.id = QStringLiteral("cfg-1");
    d.habilitado = habilitado;
    d.tipoAtendimento = tipo;
    return d;
}

}  // namespace

TEST(DispositivoBusca, ShownOnlyWithCloudSyncAndTwoOrMoreDevices) {
    struct Caso {
        bool sync;
        int dispositivos;
        bool falha;
        bool visivel;
    };
    // Three devices without sync stay hidden, so the count alone is not enough. One and two
    // devices with sync mark the two sides of the limit. The last case has enough devices and
    // sync, so the failure alone must hide the element.
    const Caso casos[] = {
        {false, 0, false, false}, {false, 3, false, false}, {true, 0, false, false},
        {true, 1, false, false},  {true, 2, false, true},   {true, 5, false, true},
        {true, 2, true, false},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(testing::Message() << "sync " << k.sync << ", " << k.dispositivos << " devices, fails " << k.falha);
        // App, service and controller are new for each case, so no visibility carries over from
        // the case before.
        auto app = std::make_shared<AppController>();
        app->baseCentralizada.setAtivada(k.sync);
        auto service = std::make_shared<FakeDispositivos>();
        service->quantos = k.dispositivos;
        service->falha = k.falha;
        DispositivoBuscaWidgetController c(app, service);
        // The controller starts hidden even where the case ends visible; it is the init run by the
        // element that decides.
        EXPECT_FALSE(c.visibility.value());
        DispositivoBuscaWidget element(c);  // runs init
        EXPECT_EQ(c.visibility.value(), k.visivel);
        EXPECT_EQ(element.isHidden(), !k.visivel);
    }

    // a later init follows the state of the moment: sync switched off hides it
    auto app = std::make_shared<AppController>();
    app->baseCentralizada.setAtivada(true);
    auto service = std::make_shared<FakeDispositivos>();
    service->quantos = 2;
    DispositivoBuscaWidgetController c(app, service);
    DispositivoBuscaWidget element(c);
    EXPECT_FALSE(element.isHidden());
    // Sync stays on and the count stays 2 here; the read now throws, and the next init must turn
    // an element already shown back to hidden without letting the exception out.
    service->falha = true;
    c.init();
    EXPECT_FALSE(c.visibility.value());
    EXPECT_TRUE(element.isHidden());
}

TEST(DispositivoBusca, ChoosesADeviceThroughTheSearchPage) {
    PickerNavigation n;
    auto app = std::make_shared<AppController>();
    app->baseCentralizada.setAtivada(true);
    auto service = std::make_shared<FakeDispositivos>();
    service->quantos = 2;
    DispositivoBuscaWidgetController c(app, service);
    EXPECT_EQ(c.path(), "/dispositivo/buscar");
    DispositivoBuscaWidget element(c);
    activate(&element);
    EXPECT_EQ(element.findChild<QLabel *>()->text(), "Dispositivo");
    EXPECT_EQ(element.field()->text(), "");

    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    // ASSERT, because without an opened search page currentPage() would be the start page and the
    // pop below would close that one.
    ASSERT_EQ(n.current(), "/dispositivo/buscar");
    const auto balcao = dispositivo("disp-9", QStringLiteral("Balcão"));
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(balcao));
    EXPECT_EQ(c.dispositivo.value(), balcao);
    EXPECT_EQ(element.field()->text(), "Balcão");

    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    n.nav.popPage(n.nav.currentPage());  // closed without a choice
    EXPECT_EQ(c.dispositivo.value(), balcao);

    // A device without a name gives an empty text, so an empty field does not prove that no device
    // is chosen; ask the controller for that.
    const auto semNome = dispositivo("disp-10", std::nullopt);
    QTest::mouseClick(element.field()->edit(), Qt::LeftButton);
    n.nav.popPage(n.nav.currentPage(), QVariant::fromValue(semNome));
    EXPECT_EQ(element.field()->text(), "");

    // The device held has no name and thus an empty text already. A named one is put in first, so
    // that the empty text at the end comes from the clear button.
    c.setDispositivo(balcao);
    element.refresh();
    QTest::mouseClick(element.field()->clearButton(), Qt::LeftButton);
    EXPECT_FALSE(c.dispositivo.value());
    EXPECT_EQ(element.field()->text(), "");
}

TEST(BuscarMesasComandas, HeadingAndVisibilityFollowTheSettings) {
    auto service = std::make_shared<FakeConfigMesas>();
    {
        // no settings saved: the default ones, disabled and by tables
        BuscarMesasComandasWidgetController c(service);
        // The config can be dereferenced even when nothing is saved, because the controller then
        // holds a default object instead of null.
        EXPECT_FALSE(c.config.value()->habilitado.value());
        EXPECT_EQ(c.config.value()->tipoAtendimento.value(), EnumTipoAtendimentoConfig::mesas);
        BuscarMesasComandasWidget element(c);
        EXPECT_TRUE(element.isHidden());
        EXPECT_EQ(element.heading()->text(), "Mesa");
    }
    {
        service->config = configMesas(false, EnumTipoAtendimentoConfig::comandas);
        BuscarMesasComandasWidgetController c(service);
        BuscarMesasComandasWidget element(c);
        EXPECT_TRUE(element.isHidden());
        // True stands for comandas and false for mesas. The flag follows the type even while the
        // settings are disabled and the element is hidden.
        EXPECT_TRUE(c.isComandaOrMesa.value());
        EXPECT_EQ(c.config.value()->base.id, "cfg-1");
    }
    service->config = configMesas(true, EnumTipoAtendimentoConfig::comandas);
    BuscarMesasComandasWidgetController c(service);
    BuscarMesasComandasWidget element(c);
    EXPECT_FALSE(element.isHidden());
    EXPECT_EQ(element.heading()->text(), "Comanda");

    // the settings change under the element: it follows them
    c.config.value()->tipoAtendimento = EnumTipoAtendimentoConfig::mesas;
    // Assigning a field inside the held settings is enough: the derived flag, the heading and the
    // visibility change without another load().
    EXPECT_FALSE(c.isComandaOrMesa.value());
    EXPECT_EQ(element.heading()->text(), "Mesa");
    c.config.value()->habilitado = false;
    EXPECT_TRUE(element.isHidden());

    // a failing read keeps the settings held
    auto antes = c.config.value();
    // antes is the very object the controller holds, so this enables the field there too. The
    // failing load() must neither replace the object nor reset this value, which is why outro
    // below is shown.
    antes->habilitado = true;
    service->falha = true;
    c.load();
    EXPECT_EQ(c.config.value(), antes);
    // A second element on the same controller must start from the settings held, although the
    // service still fails.
    BuscarMesasComandasWidget outro(c);
    EXPECT_FALSE(outro.isHidden());
    EXPECT_EQ(outro.heading()->text(), "Mesa");
}

TEST(BuscarMesasComandas, TypingSetsTheIdentifier) {
    auto service = std::make_shared<FakeConfigMesas>();
    service->config = configMesas(true, EnumTipoAtendimentoConfig::mesas);
    BuscarMesasComandasWidgetController c(service);
    // Set before the element exists, to show that building the element reads the store and does
    // not overwrite it with an empty field.
    c.setIdentificador("12");
    auto element = std::make_unique<BuscarMesasComandasWidget>(c);
    activate(element.get());
    EXPECT_EQ(element->edit()->text(), "12");  // the field starts from the store

    // An emptied field is stored as no identifier, not as an empty string.
    element->edit()->clear();
    EXPECT_EQ(c.identificador.value(), std::nullopt);
    // The store takes the whole text of the field after each key, "4" and then "42", not the last
    // key alone.
    QTest::keyClicks(element->edit(), "4");
    QTest::keyClicks(element->edit(), "2");
    EXPECT_EQ(c.identificador.value(), "42");
    // setText() reaches the store as typing does. Nothing is trimmed: three blanks remain three
    // blanks, and just the empty string turns into nullopt, as the next setter call shows.
    element->edit()->setText("   ");
    EXPECT_EQ(c.identificador.value(), "   ");  // blanks are kept
    c.setIdentificador("");
    EXPECT_EQ(c.identificador.value(), std::nullopt);

    // the typed identifier survives the element being rebuilt
    c.setIdentificador("A7");
    // The new element is built before the assignment destroys the old one, so for a moment both
    // use the same controller. Neither the start of the one nor the end of the other may clear
    // "A7".
    element = std::make_unique<BuscarMesasComandasWidget>(c);
    EXPECT_EQ(element->edit()->text(), "A7");
    EXPECT_EQ(c.identificador.value(), "A7");
    EXPECT_TRUE(c.toString().contains("identificador: A7")) << c.toString().toStdString();
}

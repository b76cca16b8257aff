#include "app/app_module.h"

#include "app/app_controller.h"
#include "platform/async/error_zone.h"
#include "platform/modular/modular.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Until the start-up screen choice exists, "/" shows the program's name (and,
// with the test routes on, a way to the error-zone test page).
class StartPlaceholderPage : public QWidget {
public:
    StartPlaceholderPage() {
        auto *layout = new QVBoxLayout(this);
        auto *name = new QLabel(QStringLiteral("Zantrel"), this);
        name->setAlignment(Qt::AlignCenter);
        layout->addWidget(name);
        if (AppModule::testRoutesEnabled()) {
            auto *button = new QPushButton(QStringLiteral("Abrir teste do registro de erros"), this);
            button->setObjectName(QStringLiteral("abrirTesteErro"));
            connect(button, &QPushButton::clicked, this, ErrorZone::guard([] {
                modular::Modular::to().push(QString::fromLatin1(AppModule::kTestErrorRoute));
            }));
            layout->addWidget(button, 0, Qt::AlignCenter);
        }
    }
};

// Throws from a timer shortly after it opens, and from its button, so that the
// error zone can be seen writing the error to the daily log while the program
// goes on.
class TesteErroPage : public QWidget {
public:
    TesteErroPage() {
        auto *layout = new QVBoxLayout(this);
        auto *text = new QLabel(QStringLiteral("Teste do registro de erros"), this);
        auto *button = new QPushButton(QStringLiteral("Gerar erro"), this);
        button->setObjectName(QStringLiteral("gerarErro"));
        layout->addWidget(text);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, ErrorZone::guard([] {
            throw std::runtime_error("Erro de teste gerado pelo botão");
        }));
        // Deliberately unguarded: the application object's error zone must catch it.
        QTimer::singleShot(50, this, [] { throw std::runtime_error("Erro de teste gerado pelo temporizador"); });
    }
};

}  // namespace

bool AppModule::testRoutesEnabled() { return qEnvironmentVariable("ZANTREL_TEST_ROUTES") == QLatin1String("1"); }

void AppModule::binds(modular::Binds &b) { b.singleton<AppController>(); }

void AppModule::routes(modular::RouteTable &r) {
    r.child("/", [](const modular::RouteArgs &) { return new StartPlaceholderPage; });
    if (testRoutesEnabled())
        r.child(kTestErrorRoute, [](const modular::RouteArgs &) { return new TesteErroPage; });
}

#pragma once

// The counter connected to a local payment hub: one CA for a whole test
// suite (made with the openssl tool) and the program's own hub client
// pointed at a fake hub of the test.

#include "tests/pagamento_integrado/fake_hub.h"
#include "tests/pagamento_integrado/hub_contexto_falso.h"

#include <QTemporaryDir>

#include <memory>

struct CaDoHub {
    static void criar() {
        dir = new QTemporaryDir();
        ca = new TestCa(TestCa::criar(dir->path(), QStringLiteral("hub")));
    }
    static void destruir() {
        delete ca;
        delete dir;
        ca = nullptr;
        dir = nullptr;
    }
    static inline QTemporaryDir *dir = nullptr;
    static inline TestCa *ca = nullptr;
};

// A new connection to `fake`, as PdvPagamentoGanchos::novoHub makes one.
inline std::shared_ptr<PagamentoHub> conectarAoHub(const FakeHub &fake,
                                                   std::shared_ptr<ContextoHubFalso> contexto = std::make_shared<ContextoHubFalso>(),
                                                   std::shared_ptr<ConfigHubFalsa> config = std::make_shared<ConfigHubFalsa>()) {
    PagamentoHubOpcoes o;
    o.url = fake.url() + QStringLiteral("/pagamento");
    o.chave = QString(64, QLatin1Char('a'));
    o.encrypter = std::make_shared<PagamentoHubEncryterAes>(kChaveHub, kIvHub);
    o.caBundleFile = CaDoHub::ca->caFile;
    return PagamentoHub::novo(std::move(contexto), std::move(config), o);
}

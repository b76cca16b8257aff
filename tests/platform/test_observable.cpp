#include "platform/observable/observable.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct LoginStore {
    QProperty<QString> usuario;
    QProperty<QString> senha;
    QProperty<int> tentativas{0};
    QProperty<std::optional<double>> limite;
    QProperty<bool> valido;
    LoginStore() {
        valido.setBinding([this] { return !usuario.value().isEmpty() && !senha.value().isEmpty(); });
    }
    void entrar(const QString &u, const QString &s) {
        observable::Action batch;
        usuario = u;
        senha = s;
        tentativas = tentativas + 1;
    }
    QString toString() const {
        return observable::Describe("LoginStore")
            .field("usuario", usuario)
            .secret("senha", senha)
            .field("tentativas", tentativas)
            .field("limite", limite)
            .field("valido", valido)
            .text();
    }
};

}  // namespace

TEST(Observable, BatchedActionNotifiesOnceAndBindingsSeeTheEndState) {
    LoginStore store;
    int usuarioChanges = 0, validoChanges = 0;
    QList<bool> seen;
    auto r1 = observable::react(store.usuario, [&] { ++usuarioChanges; });
    auto r2 = observable::react(store.valido, [&](bool v) {
        ++validoChanges;
        seen << v;
    });
    store.entrar("ana", "segredo");
    EXPECT_EQ(usuarioChanges, 1);
    EXPECT_EQ(validoChanges, 1);
    EXPECT_EQ(seen, QList<bool>{true});
    EXPECT_EQ(observable::action([&] { return store.tentativas.value(); }), 1);
}

TEST(Observable, EqualWritesNotifyNobody) {
    LoginStore store;
    int changes = 0;
    auto r = observable::react(store.tentativas, [&] { ++changes; });
    store.tentativas = 0;
    store.tentativas = 3;
    store.tentativas = 3;
    EXPECT_EQ(changes, 1);
}

TEST(Observable, ReactionsLiveWhileHeld) {
    LoginStore store;
    int changes = 0, derived = 0;
    {
        observable::Reactions bag;
        bag << observable::react(store.usuario, [&] { ++changes; })
            << observable::reaction([&] { return store.usuario.value().size(); }, [&](qsizetype) { ++derived; });
        store.usuario = "ab";
        store.usuario = "cd";  // same length: the computed value did not change
        EXPECT_EQ(changes, 2);
        EXPECT_EQ(derived, 1);
    }
    store.usuario = "xyz";
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(derived, 1);
}

TEST(Observable, ToStringListsFieldsAndHidesSecrets) {
    LoginStore store;
    store.entrar("ana", "s3nh4-forte");
    const QString text = store.toString();
    EXPECT_EQ(text, "LoginStore(usuario: ana, senha: ***, tentativas: 1, limite: null, valido: true)");
    EXPECT_FALSE(text.contains("s3nh4"));
    store.limite = 12.5;
    EXPECT_TRUE(store.toString().contains("limite: 12.5"));
    EXPECT_EQ(observable::valueText(QList<int>{1, 2}), "[1, 2]");
    EXPECT_EQ(observable::valueText(QString()), "null");
}

// The records of iFood's event feed: the event types matched by name, and the
// events and acknowledgments as they travel.
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling.h"
#include "app/modules/integracoes/delivery/submodules/ifood/polling/polling_event_type.h"
#include "app/shared/exceptions/app_exception.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Json = nlohmann::ordered_json;

// The lookup returns a whole record, so each case checks that a name brings back its own code and
// description, and the later cases check that nothing but the name is accepted as a key.
TEST(PollingEventType, MatchedByEventNameOnly) {
    const auto todos = PollingEventType::values();
    std::set<QString> nomes;
    for (const auto &t : todos) nomes.insert(t.name);
    // A set drops duplicates, so equal sizes prove that no two event types share a name; with a
    // shared name, a lookup could not tell them apart.
    EXPECT_EQ(nomes.size(), todos.size());

    struct Caso {
        const char *nome;
        const char *code;
        const char *descricao;
    };
    for (const Caso &c : {Caso{"READY_TO_PICKUP", "RTP", "Pedido pronto para ser retirado"},
                          Caso{"CANCELLATION_REQUEST_FAILED", "CAF", "Solicitação de cancelamento negada"},
                          Caso{"DISPATCHED", "DCL", "Pedido saiu para entrega"},
                          Caso{"UPDATED", "UPT", "(ORDER)\tPedido alterado - Uso exclusivo iFood"}}) {
        const auto t = PollingEventType::get(QString::fromLatin1(c.nome));
        EXPECT_EQ(t.code, QString::fromLatin1(c.code)) << c.nome;
        // The description is decoded as UTF-8 because it holds accented letters; read as Latin-1,
        // the "ç" in "Solicitação" would become two characters and the comparison would fail.
        EXPECT_EQ(t.description, QString::fromUtf8(c.descricao)) << c.nome;
    }
    // Short codes, a lower-case word and empty text are all refused with an exception, so a caller
    // never gets a default event type for an unknown name.
    for (const char *fora : {"PLC", "placed", "CARF", ""})
        EXPECT_THROW(PollingEventType::get(QString::fromLatin1(fora)), AppException) << fora;

    const std::vector<PollingEventType> status{PollingEventType::get("CONFIRMED"), PollingEventType::get("DISPATCHED")};
    EXPECT_TRUE(PollingEventType::contains("DISPATCHED", status));
    // DISPATCHED is in the list and its code is DCL, as checked above, so a false here shows that
    // contains compares names and not codes.
    EXPECT_FALSE(PollingEventType::contains("DCL", status));
    EXPECT_FALSE(PollingEventType::contains("CONFIRMED", {}));
}

TEST(Polling, ReadAndWrittenWithEveryKey) {
    const Json lido = Json::parse(R"({"id":"ev-1","code":"CAF","fullCode":"CANCELLATION_REQUEST_FAILED",
        "orderId":"p-1","merchantId":"m-1","createdAt":"2026-12-28T12:00:00.000Z",
        "metadata":{"CANCEL_REASON":"Pedido já saiu","CANCEL_CODE":"501"},"salesChannel":"IFOOD"})");
    const Polling p = Polling::fromJson(lido);
    EXPECT_EQ(p.fullCode, QStringLiteral("CANCELLATION_REQUEST_FAILED"));
    // Stops the test before the next line dereferences an absent metadata.
    ASSERT_TRUE(p.metadata);
    EXPECT_EQ(p.metadata->value("CANCEL_REASON"), QStringLiteral("Pedido já saiu"));

    const Json escrito = p.toJson();
    std::vector<std::string> chaves;
    for (auto it = escrito.begin(); it != escrito.end(); ++it) chaves.push_back(it.key());
    // The order is checked as well as the names: ordered_json keeps insertion order, so "id",
    // first in the input, comes out sixth. The input's "salesChannel" is not carried over.
    EXPECT_EQ(chaves, (std::vector<std::string>{"fullCode", "code", "merchantId", "orderId", "createdAt", "id", "metadata"}));
    EXPECT_EQ(escrito["metadata"]["CANCEL_CODE"], "501");

    // Missing fields are written as null instead of being left out, so an empty object still gives
    // all seven keys.
    const Json vazio = Polling::fromJson(Json::object()).toJson();
    EXPECT_EQ(vazio.size(), 7u);
    for (auto it = vazio.begin(); it != vazio.end(); ++it) EXPECT_TRUE(it.value().is_null()) << it.key();

    // A wrong type at the root, in a field or inside metadata must surface as AppException, the
    // type the callers here catch, and not as the JSON library's own exception.
    for (const char *ruim : {R"("texto")", R"({"id":7})", R"({"orderId":["p"]})", R"({"metadata":"x"})",
                             R"({"metadata":{"CANCEL_REASON":1}})"})
        EXPECT_THROW(Polling::fromJson(Json::parse(ruim)), AppException) << ruim;

    EXPECT_EQ(Acknowledgment{QStringLiteral("ev-9")}.toJson().dump(), R"({"id":"ev-9"})");
}

}  // namespace

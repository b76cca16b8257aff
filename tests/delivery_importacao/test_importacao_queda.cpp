// The catalogue import killed at random points: the file stays whole, every
// order is one sale with the id derived from the order's, and the cloud
// (the fake cloud over HTTP, outside the killed process) holds one record
// per order.
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "tests/delivery_importacao/importacao_fixture.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/queda.h"

#include <set>

namespace {

using pedidos_catalogo::Json;

constexpr int kPrimeiro = 101;
constexpr int kPedidos = 12;

class ImportacaoQueda : public ImportacaoFixture {
public:
    static std::vector<std::string> importador(bool ateAcabar) {
        std::vector<std::string> a{ZANTREL_IMPORTADOR_FILHO, "catalogo"};
        if (ateAcabar) a.push_back("ate-acabar");
        return a;
    }

    // What a killed run left: a sound file, each order at most once, whole, under its own id; no failed import.
    static QString verificar(const QString &caminho) {
        const QString vendas = queda::vendasDosPedidos(
            caminho, QStringLiteral("delivery_catalogo_online_id"), "catalogoOnline",
            QStringLiteral("(SELECT COUNT(*) FROM venda_item i WHERE i.id_venda = v.id_venda) AS itens"),
            [](const QVariantMap &r) { return r.value(QStringLiteral("itens")).toInt() == 1 ? QString() : QStringLiteral("venda incompleta"); });
        if (!vendas.isEmpty()) return vendas;
        SqlConnection c(caminho, false);
        if (const int erros = c.query(QStringLiteral("SELECT COUNT(*) FROM integracoes_pedido_error")).first().first().toInt())
            return QString::number(erros) + QStringLiteral(" pedidos com erro");
        return {};
    }
};

TEST_F(ImportacaoQueda, KilledMidImportEachOrderIsOneSaleHereAndInTheCloud) {
    NuvemFalsa nuvem;
    setCloud(true);
    // The service answers the orders after the cursor, as it does.
    porCursor_ = [](qint64 cursor) -> std::pair<int, std::string> {
        Json reply = Json::array();
        for (int id = kPrimeiro; id < kPrimeiro + kPedidos; ++id)
            if (id > cursor) reply.push_back({{"Pedido", pedidos_catalogo::delivery(id).dump()}});
        if (reply.empty()) return {204, {}};
        return {200, reply.dump()};
    };

    const QString caminho = SQFLiteHelper::getPath();
    db_.reset();
    SQFLiteHelper::closeDb();
    queda::instalacao({"BASE_CENTRALIZADA_API_URL", "BASE_CENTRALIZADA_API_KEY", "TLS_CA_BUNDLE", "CATALOGO_ONLINE_API_URL",
                       "CATALOGO_ONLINE_API_KEY"});
    ASSERT_TRUE(queda::matar(30, 53, importador(false), [&] { return verificar(caminho); }));
    // A last run to the end imports what is left.
    EXPECT_EQ(queda::ateOFim(importador(true)), 0);
    ASSERT_EQ(verificar(caminho), QString());

    SqlConnection c(caminho, false);
    EXPECT_EQ(c.query(QStringLiteral("SELECT COUNT(*) FROM venda")).first().first().toInt(), kPedidos);
    EXPECT_EQ(c.query(QStringLiteral("SELECT ultimo_id_pedido_importado FROM config_catalogo")).first().first().toInt(),
              kPrimeiro + kPedidos - 1);
    std::set<std::string> ids, esperados;
    for (const Json &v : nuvem.registros("vendas")) ids.insert(v.value("id", std::string()));
    for (int id = kPrimeiro; id < kPrimeiro + kPedidos; ++id)
        esperados.insert(idVendaDoPedido("catalogoOnline", QString::number(id)).toStdString());
    EXPECT_EQ(ids, esperados) << "one cloud record per order";
    EXPECT_EQ(nuvem.registros("vendas").size(), static_cast<size_t>(kPedidos));
}

}  // namespace

// The iFood import killed at random points, with the sale going to the cloud
// (the fake cloud over HTTP, outside the killed process) before its local
// row: the file stays whole, every order is one sale under the id derived
// from the order's, with its fee definition in the same transaction, and the
// cloud holds one record per order.
#include "app/modules/integracoes/delivery/components/importar_pedido/id_venda_pedido.h"
#include "tests/ifood/ifood_importacao_fixture.h"
#include "tests/support/nuvem_falsa.h"
#include "tests/support/queda.h"

#include <set>

namespace {

using Json = nlohmann::ordered_json;

constexpr int kPedidos = 10;

QString idPedido(int n) { return QStringLiteral("q-%1").arg(n); }

class IFoodQueda : public IFoodImportacao {
public:
    static std::vector<std::string> importador(bool ateAcabar) {
        std::vector<std::string> a{ZANTREL_IMPORTADOR_FILHO, "ifood", dispositivo().toStdString()};
        if (ateAcabar) a.push_back("ate-acabar");
        for (int n = 0; n < kPedidos; ++n) a.push_back(idPedido(n).toStdString());
        return a;
    }

    // A sound file, each order at most once, whole with its fee, under its own id.
    static QString verificar(const QString &caminho) {
        const QString vendas = queda::vendasDosPedidos(
            caminho, QStringLiteral("delivery_ifood_id"), "iFood",
            QStringLiteral("(SELECT COUNT(*) FROM venda_item i WHERE i.id_venda = v.id_venda) AS itens, "
                           "(SELECT COUNT(*) FROM venda_taxa_servico t WHERE t.id_venda = v.id_venda) AS taxas"),
            [](const QVariantMap &r) {
                return r.value(QStringLiteral("itens")).toInt() == 1 && r.value(QStringLiteral("taxas")).toInt() == 1
                           ? QString()
                           : QStringLiteral("venda incompleta");
            });
        if (!vendas.isEmpty()) return vendas;
        // The hidden fee definition comes with the first sale, never before it.
        SqlConnection c(caminho, false);
        const auto um = [&](const QString &sql) { return c.query(sql).first().first().toInt(); };
        const int comVenda = um(QStringLiteral("SELECT COUNT(*) FROM venda WHERE delivery_ifood_id IS NOT NULL"));
        const int taxas = um(QStringLiteral("SELECT COUNT(*) FROM taxa_servico WHERE nome = 'Taxas adicionais iFood'"));
        if (taxas != (comVenda > 0 ? 1 : 0))
            return QString::number(taxas) + QStringLiteral(" definições da taxa para ") + QString::number(comVenda) +
                   QStringLiteral(" vendas");
        return {};
    }
};

TEST_F(IFoodQueda, KilledMidImportEachOrderIsOneSaleHereAndInTheCloud) {
    // Each fake has its own test CA: the helper trusts both.
    const QString caIFood = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE")).value_or(QString());
    NuvemFalsa nuvem;
    const QString caNuvem = os::InstallationSettings::value(QStringLiteral("TLS_CA_BUNDLE")).value_or(QString());
    confiarEmTodos({caIFood, caNuvem}, dir_->path() + QStringLiteral("/ca-testes.pem"));
    cloud_ = true;
    for (int n = 0; n < kPedidos; ++n) {
        Json j = pedido(idPedido(n).toStdString());
        j["total"]["additionalFees"] = 2.0;
        j["payments"]["methods"][0]["value"] = 22.0;
        ifood.adicionarPedido(idPedido(n).toStdString(), j);
    }

    const QString caminho = SQFLiteHelper::getPath();
    db_.reset();
    SQFLiteHelper::closeDb();
    queda::instalacao({"BASE_CENTRALIZADA_API_URL", "BASE_CENTRALIZADA_API_KEY", "TLS_CA_BUNDLE", "IFOOD_API_URL"});
    ASSERT_TRUE(queda::matar(30, 61, importador(false), [&] { return verificar(caminho); }));
    // A last run to the end imports what is left.
    EXPECT_EQ(queda::ateOFim(importador(true)), 0);
    ASSERT_EQ(verificar(caminho), QString());

    SqlConnection c(caminho, false);
    EXPECT_EQ(c.query(QStringLiteral("SELECT COUNT(*) FROM venda")).first().first().toInt(), kPedidos);
    std::set<std::string> ids, esperados;
    for (const Json &v : nuvem.registros("vendas")) ids.insert(v.value("id", std::string()));
    for (int n = 0; n < kPedidos; ++n) esperados.insert(idVendaDoPedido("iFood", idPedido(n)).toStdString());
    EXPECT_EQ(ids, esperados) << "one cloud record per order";
    EXPECT_EQ(nuvem.registros("vendas").size(), static_cast<size_t>(kPedidos));
}

}  // namespace

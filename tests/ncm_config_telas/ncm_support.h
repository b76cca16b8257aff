/*
 * Gives the tests a product database, an NCM table with two known codes and an HTTP server on this
 * machine that plays the cloud. SetUp registers the PATCH route, points the installation settings
 * at the server, and then builds the services over local repositories. A test saves products with
 * comNcm, acts through service, and reads back the database or the requests the server recorded.
 */
#pragma once

// Products with an invalid NCM over a real database, with a local fake of the
// central cloud base for the synchronised case.
#include "app/modules/administrativo/ncm_config/ncm_produtos_invalidos_controller.h"
#include "app/modules/administrativo/sincronizacao/submodules/produto/produto_sinc_service.h"
#include "app/shared/api/base_centralizada_api.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/produto/produto_fixture.h"

#include <nlohmann/json.hpp>

class NcmFixture : public ProdutoFixture {
public:
    using Json = nlohmann::ordered_json;
    void SetUp() override {
        ProdutoFixture::SetUp();
        // The handler reads status on each request, so a test can have one save refused and the
        // next accepted by changing the field between them.
        fake.Patch("/api/v1/produtos", [this](const httplib::Request &req, httplib::Response &res) {
            if (status != 200) {
                res.status = status;
                res.set_content(R"({"message":"recusado"})", "application/json");
                return;
            }
            // The cloud applies the replacements and answers the products.
            const Json doc = Json::parse(req.body);
            Json list = Json::array();
            // Ids and JsonPatchDocument are paired by index: operation i carries the new NCM of
            // product i. An id the local database lacks is skipped, which makes the answer shorter
            // than the request.
            for (size_t i = 0; i < doc["Ids"].size(); ++i) {
                auto p = repo_.getById(QString::fromStdString(doc["Ids"][i].get<std::string>()));
                if (!p) continue;
                // Only this copy is changed, never saved here. An NCM a test later finds in repo_
                // was therefore written by the code under test.
                p->ncm = QString::fromStdString(doc["JsonPatchDocument"][i]["value"].get<std::string>());
                list.push_back(ProdutoContract(*p, QString()).toJson());
            }
            res.set_content(list.dump(), "application/json");
        });
        fake.start();
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_URL", fake.base() + "api/");
        os::InstallationSettings::setForTesting("BASE_CENTRALIZADA_API_KEY", QString(64, 'a'));
        BaseCentralizadaApi::setBearerToken(QStringLiteral("token"));
        produtos = std::make_shared<ProdutoService>(std::make_shared<ProdutoRepositoryLocal>(), std::make_shared<ProdutoSincService>());
        service = std::make_shared<NcmConfigService>(std::make_shared<NcmConfigRepositoryLocal>(), nullptr, nullptr, produtos);
        // These are the only codes seeded here, so the tests use 99999999 as an NCM the table does
        // not know.
        for (const char *c : {"22030000", "19059090"}) {
            NcmConfigDto n;
            n.siglaEstado = QStringLiteral("PR");
            n.codigoNcm = QString::fromLatin1(c);
            service->saveOrUpdate(n);
        }
    }
    void TearDown() override {
        // The route handler uses repo_ through this, so the server stops before the base fixture
        // is torn down.
        fake.stop();
        BaseCentralizadaApi::setBearerToken(QString());
        ProdutoFixture::TearDown();
    }
    // Passing std::nullopt for ncm saves a product with no NCM; each text in barras becomes one
    // barcode row.
    ProdutoDto comNcm(const QString &descricao, const std::optional<QString> &ncm, const QStringList &barras = {}) {
        ProdutoDto p = produto(descricao);
        p.ncm = ncm;
        for (const auto &b : barras) {
            ProdCodBarrasDto c;
            c.codigoBarra = b;
            p.codigosBarras.push_back(c);
        }
        repo_.save(p);
        return p;
    }
    // Refused requests count too: a save answered 500 and its retry give two.
    std::vector<RecordedRequest> pedidos(const std::string &method) {
        std::vector<RecordedRequest> r;
        for (auto &req : fake.requests())
            if (req.method == method) r.push_back(req);
        return r;
    }
    static QStringList nomes(const std::vector<ProdutoAlteracaoNcmStorePtr> &l) {
        QStringList r;
        for (const auto &s : l) r << s->produto.descricao;
        return r;
    }

    FakeHttpServer fake;
    int status = 200;
    std::shared_ptr<ProdutoService> produtos;
    std::shared_ptr<NcmConfigService> service;
};

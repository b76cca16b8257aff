#pragma once

// A fresh database file per test, a switch for cloud sync and a local fake
// cloud base whose answers each test decides.
#include "app/shared/database/sqflite_helper.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/modules/produto/services/prod_sub_registros_services.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/temp_dir.h"
#include "libs/kordan/src/connectivity/connectivity_utils.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>

class AdministrativoFixture : public ::testing::Test {
public:
    void SetUp() override {
        // The fake cloud is local: count as online unless a test cuts the link.
        ConnectivityUtils::setOnlineForTesting(true);
        dir_ = std::make_unique<ScopedBaseDir>();
        BaseDtoFields::setCloudSyncActiveQuery([this] { return cloud_; });
        db_ = SQFLiteHelper::getDb();
    }
    void TearDown() override {
        ConnectivityUtils::setOnlineForTesting(std::nullopt);
        db_.reset();
        SQFLiteHelper::closeDb();
        BaseDtoFields::setCloudSyncActiveQuery({});
        dir_.reset();
    }

    QVariant scalar(const QString &sql, const QVariantList &args = {}) {
        const auto rows = db_->query(sql, args);
        if (rows.isEmpty()) return {};
        return rows.first().first();
    }

    // The message of what `f` throws; empty when it succeeds.
    static QString erro(const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    // Saves a screenshot under the build folder for a look.
    static QString screenshot(QWidget *w, const QString &name) {
        const QString dir = QDir::current().absoluteFilePath(QStringLiteral("screenshots"));
        QDir().mkpath(dir);
        const QString path = dir + QLatin1Char('/') + name + QStringLiteral(".png");
        w->grab().save(path);
        return path;
    }

protected:
    std::unique_ptr<ScopedBaseDir> dir_;
    std::shared_ptr<Database> db_;
    bool cloud_ = false;
};

// A cloud resource over HTTP: the record travels as JSON (`toJson`), a reply
// other than 2xx fails the call, and `fromAnswer` builds the stored record
// from the reply.
template <class T>
class NuvemHttp : public ICadastroSincService<T> {
public:
    using ToJson = std::function<nlohmann::json(const T &)>;
    using FromAnswer = std::function<T(T, const nlohmann::json &)>;
    NuvemHttp(std::string base, ToJson toJson, FromAnswer fromAnswer)
        : base_(std::move(base)), toJson_(std::move(toJson)), fromAnswer_(std::move(fromAnswer)) {}

    T post(const T &record) override { return send("POST", record); }
    T put(const T &record) override { return send("PUT", record); }

private:
    T send(const char *method, const T &record) {
        kordan::HttpRequest request;
        request.method = method;
        request.url = base_;
        request.body = toJson_(record).dump();
        request.headers.push_back({"Content-Type", "application/json"});
        const auto response = kordan::HttpClient::perform(request);
        if (response.status < 200 || response.status >= 300)
            throw AppException(QStringLiteral("Erro %1 na nuvem").arg(response.status));
        return fromAnswer_(record, nlohmann::json::parse(response.body));
    }
    std::string base_;
    ToJson toJson_;
    FromAnswer fromAnswer_;
};

#include "app/shared/api/remote_context.h"
#include "app/shared/aws/aws_shared.h"
#include "app/shared/aws/bucket/aws_bucket.h"
#include "app/shared/exceptions/app_exception.h"
#include "platform/os/installation_settings.h"
#include "tests/api/fake_http_server.h"
#include "tests/support/temp_dir.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Json = nlohmann::ordered_json;

namespace {

const QString kSecret = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";

// HMAC-SHA256 through the openssl command line: an implementation of our own
// code's check that shares nothing with it.
QByteArray opensslHmac(const QByteArray &hexKey, const QByteArray &data) {
    QProcess p;
    p.start("openssl", {"mac", "-digest", "SHA256", "-macopt", "hexkey:" + QString::fromLatin1(hexKey), "HMAC"});
    p.write(data);
    p.closeWriteChannel();
    p.waitForFinished(10000);
    return p.readAllStandardOutput().trimmed().toLower();
}

QByteArray expectedSignature(const QString &date8, const QString &region, const QByteArray &policy) {
    QByteArray k = opensslHmac(QByteArray("AWS4" + kSecret.toUtf8()).toHex(), date8.toUtf8());
    k = opensslHmac(k, region.toUtf8());
    k = opensslHmac(k, "s3");
    k = opensslHmac(k, "aws4_request");
    return opensslHmac(k, policy);
}

class AwsUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.Post("/", [this](const httplib::Request &req, httplib::Response &res) {
            auto value = [&](const char *n) { return req.get_file_value(n).content; };
            std::string policy = value("Policy");
            std::string date = value("X-Amz-Date");
            QByteArray expected =
                expectedSignature(QString::fromStdString(date.substr(0, 8)), "sa-east-1", QByteArray::fromStdString(policy));
            Json p = Json::parse(QByteArray::fromBase64(QByteArray::fromStdString(policy)).toStdString());
            bool ok = expected == QByteArray::fromStdString(value("X-Amz-Signature")) &&
                      p["conditions"][0]["bucket"] == "zantrel-docs" &&
                      value("key").rfind(p["conditions"][1][2].get<std::string>(), 0) == 0 &&
                      p["conditions"][4][2] == Json(req.get_file_value("file").content.size()) &&
                      p["conditions"][7]["x-amz-date"] == date &&
                      value("X-Amz-Credential") == "AKIAIOSFODNN7EXAMPLE/" + date.substr(0, 8) + "/sa-east-1/s3/aws4_request";
            lastPolicy = p;
            res.status = ok ? 204 : 403;
        });
        fake.start();
        using os::InstallationSettings;
        InstallationSettings::setForTesting("AWS_BUCKET_URL", fake.base());
        InstallationSettings::setForTesting("AWS_BUCKET_NAME", "zantrel-docs");
        InstallationSettings::setForTesting("AWS_REGION", "sa-east-1");
        InstallationSettings::setForTesting("AWS_ACCESS_KEY_ID", "AKIAIOSFODNN7EXAMPLE");
        InstallationSettings::setForTesting("AWS_SECRET_ACCESS_KEY", kSecret);
        RemoteContext::instance().dadosEmpresa = [] { return DadosEmpresaRemoto{"Loja", "1", 987, ""}; };
    }
    void TearDown() override { RemoteContext::instance() = RemoteContext(); }

    QFileInfo file(const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return QFileInfo(f.fileName());
    }

    ScopedBaseDir base;
    QTemporaryDir dir;
    FakeHttpServer fake;
    Json lastPolicy;
};

}  // namespace

TEST_F(AwsUploadTest, SignedPostIsAcceptedAndAnswersTheLink) {
    auto link = AwsShared::shareFiles({file("cupom.pdf", "PDF-bytes")}, "Cupom fiscal pdf");
    ASSERT_TRUE(link.has_value());
    auto req = fake.requests().back();
    // The form fields travel in the documented order, the file last.
    EXPECT_EQ(req.files.count("file"), 1u);
    EXPECT_EQ(req.files.find("file")->second.content, "PDF-bytes");
    EXPECT_EQ(req.files.find("file")->second.filename, "cupom.pdf");
    EXPECT_EQ(req.files.find("Content-Type")->second.content, "binary/octet-stream");
    const std::string key = req.files.find("key")->second.content;
    EXPECT_EQ(key.rfind("987/Cupom_fiscal_.", 0), 0u) << key;
    EXPECT_EQ(*link, fake.base() + QString::fromStdString(key));
    auto expiration = QDateTime::fromString(QString::fromStdString(lastPolicy["expiration"]), Qt::ISODateWithMs);
    EXPECT_NEAR(QDateTime::currentDateTimeUtc().secsTo(expiration), 900, 5);
    EXPECT_EQ(lastPolicy["conditions"].size(), 8u);
}

// The text of the failure a call raises ("" when it raises none).
template <class F>
QString falha(F f) {
    try {
        f();
    } catch (const std::exception &e) {
        return exceptionText(e);
    }
    return {};
}

TEST_F(AwsUploadTest, SeveralFilesGoAsOneZipAndFailuresSayWhy) {
    auto link = AwsShared::shareFiles({file("a.txt", "a"), file("b.txt", "b")}, "Notas do mes");
    ASSERT_TRUE(link.has_value());
    std::string key = fake.requests().back().files.find("key")->second.content;
    EXPECT_EQ(key.rfind("987/Notas_do_mes.", 0), 0u);
    EXPECT_EQ(key.substr(key.size() - 4), ".zip");

    EXPECT_FALSE(AwsShared::shareFiles({}, "x").has_value());
    // The user asked for the link: a refused upload and missing settings say why.
    os::InstallationSettings::setForTesting("AWS_SECRET_ACCESS_KEY", "outro-segredo");
    const QString recusado = falha([&] { AwsShared::shareFiles({file("c.txt", "c")}, "c"); });
    EXPECT_TRUE(recusado.startsWith("Não foi possível gerar o link de download")) << recusado.toStdString();
    EXPECT_TRUE(recusado.contains("403")) << recusado.toStdString();
    EXPECT_FALSE(recusado.contains("outro-segredo"));
    os::InstallationSettings::setForTesting("AWS_SECRET_ACCESS_KEY", QString());
    EXPECT_EQ(falha([&] { AwsShared::shareFiles({file("c.txt", "c")}, "c"); }),
              "Armazenamento em nuvem não configurado nesta instalação.");

}

TEST(AwsShared, ObjectNames) {
    QString n = AwsShared::generateFilename("/tmp/x/relatorio.pdf", "Relatorio pdf de vendas");
    EXPECT_TRUE(QRegularExpression("^Relatorio__de_vendas\\.[0-9a-f-]{36}\\.pdf$").match(n).hasMatch()) << n.toStdString();
    RemoteContext::instance() = RemoteContext();
    EXPECT_EQ(AwsBucket::pasta(), "");
}

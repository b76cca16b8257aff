#include "app/shared/aws/bucket/aws_bucket.h"

#include "app/shared/api/remote_context.h"
#include "app/shared/exceptions/app_exception.h"
#include "libs/kordan/src/http/http_client.h"
#include "platform/os/installation_settings.h"

#include <QTextStream>

#include <openssl/evp.h>
#include <openssl/hmac.h>

using Json = nlohmann::ordered_json;

namespace {

QByteArray hmac(const QByteArray &key, const QByteArray &data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(data.constData()),
         size_t(data.size()), out, &len);
    return QByteArray(reinterpret_cast<const char *>(out), int(len));
}

QString required(const char *key) {
    auto v = os::InstallationSettings::value(QString::fromLatin1(key));
    if (!v || v->trimmed().isEmpty())
        throw AppException(QStringLiteral("Armazenamento em nuvem não configurado nesta instalação."));
    return v->trimmed();
}

QString date8(const QDateTime &utc) { return utc.toString(QStringLiteral("yyyyMMdd")); }
QString amzDate(const QDateTime &utc) { return utc.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")); }

}  // namespace

QString AwsBucket::credential(const QString &accessKeyId, const QDateTime &utc, const QString &region) {
    return accessKeyId + '/' + date8(utc) + '/' + region + QStringLiteral("/s3/aws4_request");
}

Json AwsBucket::policy(const QString &bucket, const QString &key, qint64 size, const QString &cred,
                       const QDateTime &utc) {
    Json p = Json::object();
    p["expiration"] = utc.addSecs(15 * 60).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toStdString();
    Json c = Json::array();
    c.push_back(Json{{"bucket", bucket.toStdString()}});
    c.push_back(Json::array({"starts-with", "$key", key.toStdString()}));
    c.push_back(Json::array({"starts-with", "$Content-Type", ""}));
    c.push_back(Json{{"acl", "bucket-owner-full-control"}});
    c.push_back(Json::array({"content-length-range", 1, size}));
    c.push_back(Json{{"x-amz-credential", cred.toStdString()}});
    c.push_back(Json{{"x-amz-algorithm", "AWS4-HMAC-SHA256"}});
    c.push_back(Json{{"x-amz-date", amzDate(utc).toStdString()}});
    p["conditions"] = c;
    return p;
}

QString AwsBucket::signature(const QString &secret, const QDateTime &utc, const QString &region,
                             const QString &policyBase64) {
    QByteArray k = hmac("AWS4" + secret.toUtf8(), date8(utc).toUtf8());
    k = hmac(k, region.toUtf8());
    k = hmac(k, "s3");
    k = hmac(k, "aws4_request");
    return QString::fromLatin1(hmac(k, policyBase64.toUtf8()).toHex());
}

QString AwsBucket::pasta() {
    auto id = RemoteContext::idCliente();
    return id ? QString::number(*id) : QString();
}

std::optional<QString> AwsBucket::upload(const QFileInfo &file, const QString &objectName) {
    try {
        QString bucketUrl = required("AWS_BUCKET_URL");
        while (bucketUrl.endsWith('/')) bucketUrl.chop(1);
        const QString bucket = required("AWS_BUCKET_NAME");
        const QString region = required("AWS_REGION");
        const QString accessKeyId = required("AWS_ACCESS_KEY_ID");
        const QString secret = required("AWS_SECRET_ACCESS_KEY");
        if (!file.isFile()) throw AppException(QStringLiteral("Arquivo não encontrado."));

        const QString folder = pasta();
        const QString key = folder.isEmpty() ? objectName : folder + '/' + objectName;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QString cred = credential(accessKeyId, now, region);
        const QString policyB64 =
            QString::fromLatin1(QByteArray::fromStdString(policy(bucket, key, file.size(), cred, now).dump()).toBase64());

        kordan::HttpRequest request;
        request.method = "POST";
        request.url = bucketUrl.toStdString();
        auto field = [&](const char *name, const QString &value) {
            request.multipart.push_back({name, value.toStdString(), std::nullopt, {}, {}});
        };
        field("key", key);
        field("acl", QStringLiteral("bucket-owner-full-control"));
        field("X-Amz-Credential", cred);
        field("X-Amz-Algorithm", QStringLiteral("AWS4-HMAC-SHA256"));
        field("X-Amz-Date", amzDate(now));
        field("Policy", policyB64);
        field("X-Amz-Signature", signature(secret, now, region, policyB64));
        field("Content-Type", QStringLiteral("binary/octet-stream"));
        request.multipart.push_back({"file", {}, file.absoluteFilePath().toStdString(), file.fileName().toStdString(),
                                     "application/octet-stream"});

        kordan::HttpResponse response = kordan::HttpClient::perform(request);
        if (response.status != 204)
            throw AppException(QStringLiteral("Não foi possível gerar o link de download: o armazenamento em nuvem respondeu %1.")
                                   .arg(response.status));
        QStringList segments;
        for (const QString &s : key.split('/'))
            segments << QString::fromStdString(kordan::HttpClient::percentEncode(s.toStdString()));
        return bucketUrl + '/' + segments.join('/');
    } catch (const AppException &e) {
        QTextStream(stderr) << "Failed to upload to AWS, with exception: " << e.message() << '\n';
        throw;
    } catch (const std::exception &e) {
        // The user asked for the link: the failure says why.
        QTextStream(stderr) << "Failed to upload to AWS, with exception: " << QString::fromUtf8(e.what()) << '\n';
        throw AppException(QStringLiteral("Não foi possível gerar o link de download: ") + exceptionText(e));
    }
}

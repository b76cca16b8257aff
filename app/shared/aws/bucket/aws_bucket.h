#pragma once

#include <QDateTime>
#include <QFileInfo>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Upload of one file to the public cloud object store through a browser-style
// POST signed with AWS Signature Version 4. The bucket address, name and
// region and the access key pair are installation settings (AWS_BUCKET_URL,
// AWS_BUCKET_NAME, AWS_REGION, AWS_ACCESS_KEY_ID, AWS_SECRET_ACCESS_KEY); the
// secret only signs the policy and is never shown or logged.
class AwsBucket {
public:
    // The download link. A failure (storage not configured, refused, out of
    // reach) raises an AppException that says why: the user asked for the
    // link and is told. Blocking: call off the UI thread.
    static std::optional<QString> upload(const QFileInfo &file, const QString &objectName);

    // The pieces of the form, exposed for the checks of the upload itself.
    static QString credential(const QString &accessKeyId, const QDateTime &utcNow, const QString &region);
    static nlohmann::ordered_json policy(const QString &bucket, const QString &key, qint64 size,
                                         const QString &credential, const QDateTime &utcNow);
    static QString signature(const QString &secret, const QDateTime &utcNow, const QString &region,
                             const QString &policyBase64);
    // The company folder: its customer identifier, or empty text.
    static QString pasta();
};

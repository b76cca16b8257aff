#include "app/shared/aws/aws_shared.h"

#include "app/shared/aws/bucket/aws_bucket.h"
#include "app/shared/dtos/base_dto_fields.h"
#include "app/shared/exceptions/app_exception.h"
#include "app/shared/services/wait_off_ui.h"
#include "app/shared/services/zip_utils.h"

std::optional<QString> AwsShared::shareFiles(const QList<QFileInfo> &files, const QString &documentName) {
    if (files.isEmpty()) return std::nullopt;
    QFileInfo file = files.size() == 1 ? files.first() : ZipUtils::create(documentName, files);
    return AwsBucket::upload(file, generateFilename(file.filePath(), documentName));
}

QString AwsShared::linkPedido(const QList<QFileInfo> &files, const QString &documentName) {
    const auto link = waitOffUi(QStringLiteral("Gerando link..."), [files, documentName] { return shareFiles(files, documentName); });
    if (!link) throw AppException(QStringLiteral("Não foi possível gerar o link de download."));
    return *link;
}

QString AwsShared::generateFilename(const QString &path, const QString &documentName) {
    int dot = path.lastIndexOf('.');
    QString extension = dot >= 0 ? path.mid(dot + 1) : path;
    QString name = documentName;
    if (!extension.isEmpty()) name.remove(extension);
    name.replace(' ', '_');
    return name + '.' + generateUuidV1() + '.' + extension;
}

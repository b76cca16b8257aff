#include "app/shared/database/arquivo_banco.h"

#include "app/shared/exceptions/app_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void falha(const QString &de, const QString &para, const QString &motivo) {
    throw AppException(QStringLiteral("Não foi possível copiar o arquivo %1 para %2: %3").arg(de, para, motivo));
}

void sincronizarPasta(const QString &pasta) {
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void arquivo_banco::substituir(const QString &de, const QString &para) {
    std::error_code erro;
    std::filesystem::rename(QFile::encodeName(de).toStdString(), QFile::encodeName(para).toStdString(), erro);
    if (erro) falha(de, para, QString::fromStdString(erro.message()));
    sincronizarPasta(QFileInfo(para).absolutePath());
}

void arquivo_banco::copiarInteiro(const QString &de, const QString &para) {
    const QString parcial = para + QStringLiteral(".tmp");
    QFile::remove(parcial);
    try {
        QFile origem(de);
        QFile destino(parcial);
        if (!origem.open(QIODevice::ReadOnly)) falha(de, para, origem.errorString());
        if (!destino.open(QIODevice::WriteOnly)) falha(de, para, destino.errorString());
        QByteArray bloco;
        while (!(bloco = origem.read(1 << 20)).isEmpty())
            if (destino.write(bloco) != bloco.size()) falha(de, para, destino.errorString());
        if (origem.error() != QFileDevice::NoError) falha(de, para, origem.errorString());
        if (!destino.flush() || ::fsync(destino.handle()) != 0) falha(de, para, destino.errorString());
        destino.close();
        substituir(parcial, para);
    } catch (...) {
        // A copy that stopped part-way is no copy: on a full disk it holds the space the shop needs.
        QFile::remove(parcial);
        throw;
    }
}

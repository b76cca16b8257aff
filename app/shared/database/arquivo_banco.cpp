#include "app/shared/database/arquivo_banco.h"

#include "app/shared/exceptions/app_exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QLocale>
#include <QStorageInfo>

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void falha(const QString &de, const QString &para, const QString &motivo) {
    throw AppException(QStringLiteral("Não foi possível copiar o arquivo %1 para %2: %3").arg(de, para, motivo));
}

// A write that failed: on a full disk, said so (Qt names it at best in
// English, at worst as an unknown error).
[[noreturn]] void falhaAoGravar(const QString &de, const QString &para, const QFile &destino, qint64 faltam) {
    const QString pasta = QFileInfo(para).absolutePath();
    if (errno == ENOSPC || errno == EDQUOT || QStorageInfo(pasta).bytesAvailable() < faltam)
        falha(de, para, QStringLiteral("o disco está cheio"));
    falha(de, para, destino.errorString());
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
        errno = 0;
        while (!(bloco = origem.read(1 << 20)).isEmpty())
            if (destino.write(bloco) != bloco.size() || !destino.flush())
                falhaAoGravar(de, para, destino, origem.size() - origem.pos() + bloco.size());
        if (origem.error() != QFileDevice::NoError) falha(de, para, origem.errorString());
        if (!destino.flush() || ::fsync(destino.handle()) != 0) falhaAoGravar(de, para, destino, 1);
        destino.close();
        substituir(parcial, para);
    } catch (...) {
        // A copy that stopped part-way is no copy: on a full disk it holds the space the shop needs.
        QFile::remove(parcial);
        throw;
    }
}

bool arquivo_banco::discoCheio(const QString &texto) {
    static const char *const sinais[] = {"database or disk is full", "disk is full", "No space left on device",
                                         "Disk quota exceeded", "o disco está cheio", "SQLITE_FULL"};
    for (const char *s : sinais)
        if (texto.contains(QString::fromUtf8(s), Qt::CaseInsensitive)) return true;
    return false;
}

QString arquivo_banco::semEspaco(const QString &pasta, qint64 precisa) {
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QStorageInfo disco(pasta);
    const auto tamanho = [&br](qint64 bytes) { return br.formattedDataSize(std::max<qint64>(0, bytes), 1, QLocale::DataSizeSIFormat); };
    return QStringLiteral("o disco está cheio: o reparo precisa de cerca de %1 livres no disco da pasta %2, e há %3.\n"
                          "Libere espaço nesse disco (apague ou mova arquivos que não sejam do sistema) e tente de novo: o "
                          "arquivo danificado foi mantido como estava e nada dele se perdeu.")
        .arg(tamanho(precisa), QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath()),
             tamanho(disco.isValid() ? disco.bytesAvailable() : 0));
}

#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>

// Copies of the database file kept before a risky operation (the first load
// of the cloud base), in the folder "backup_ativacao_cloud" beside the file.
// One current restore point at a time; dated copies stay until the start-up
// housekeeping prunes them. Blocking file work: call off the UI thread.
class SQFlitePontoDeRestauracao {
public:
    // Prepares the folder and the two names (the dated one from the time now);
    // closes the shared connection first when asked.
    static void carregar(bool fecharConexao);
    // Copies the database file unless a restore point exists already (the
    // oldest copy is the one that counts).
    static void criar();
    // Writes the restore point over the database file and moves it to its
    // dated name; "Arquivo de backup não encontrado." when there is none.
    static void restaurar();
    static void renomearComTimestamp();
    static bool backupJaExiste();
    // Every file of the folder, the current point and the dated copies.
    static QList<QFileInfo> pontosRestauracao();

    static QString pasta();
    static QString pontoAtual();
    static QString nomeDatado();

    // The pauses after copying and renaming (which let the file system settle).
    static void setPausaMs(int copia, int renomeacao);
};

#pragma once

#include <QString>

namespace os {

// Every file the program writes lives under one base folder in the user's data
// location (never the current folder): the database, logs and temporary files.
class Paths {
public:
    // ZANTREL_DATA_DIR overrides the base folder (tests, portable installs).
    static QString baseDir();
    static QString databaseDir();
    static QString logsDir();
    static QString tempDir();
    // Read-only data shipped with the program (cities, tax tables, fonts, sounds).
    static QString assetsDir();
    static QString asset(const QString &relative);

    static void setBaseDirForTesting(const QString &dir);

private:
    static QString ensure(const QString &dir);
};

// Version of the installed program, without build number ("16.4.0").
QString appVersion();
QString appBuildNumber();

}  // namespace os

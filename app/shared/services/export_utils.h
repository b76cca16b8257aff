#pragma once

#include <QFileInfo>
#include <QString>

// Export of a generated text or PDF file: as a download link or on this
// machine (a copy in a chosen folder for text, the default viewer for PDF).
class TxtUtils {
public:
    static void exportar(const QFileInfo &file, const QString &documentName);
    // The copy of the local mode: <folder>/<document name>, replacing; answers its path.
    static QString copiarParaPasta(const QFileInfo &file, const QString &folder, const QString &documentName);
};

class PdfUtils {
public:
    static void exportar(const QFileInfo &file, const QString &documentName);
};

class XmlUtils {
public:
    // Writes "nota_fiscal_rejeitada.xml" in the temporary folder and shares it.
    static void shareXML(const QString &xml);
    static QFileInfo writeRejectedXml(const QString &xml);
};

class OpenUrlUtils {
public:
    static void open(const QString &address);  // the outcome is ignored
};

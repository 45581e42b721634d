#pragma once

// A printed page read back as a user would see it: the text of a PDF file
// (poppler's pdftotext, installed by the setup script) and the share of inked
// pixels of its first page between its header and its footer (pdftoppm), where a
// page printed from a web view is drawn as a picture and its header and footer
// as text.

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace essais {

// Empty while the file is not whole.
inline QString TexteDuPdf(QString const &chemin)
{
    if (!QFileInfo(chemin).isFile() || QFileInfo(chemin).size() == 0)
        return QString();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {chemin, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return QString();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

inline double EncreDuCorps(QString const &chemin, QTemporaryDir const &dossier)
{
    QString const prefixe = dossier.filePath(QStringLiteral("rendu"));
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), chemin, prefixe});
    QImage const image(prefixe + QStringLiteral(".png"));
    QFile::remove(prefixe + QStringLiteral(".png"));
    if (image.isNull())
        return 0;
    int encre = 0, total = 0;
    for (int y = image.height() * 6 / 100; y < image.height() * 90 / 100; ++y)
        for (int x = 0; x < image.width(); ++x, ++total)
            encre += qGray(image.pixel(x, y)) < 160;
    return total ? double(encre) / total : 0;
}

} // namespace essais

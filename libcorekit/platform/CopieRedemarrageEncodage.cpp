/*
 * Holds three separate services: copying a group of settings, relaunching the program, and naming
 * text encodings. The copy goes through a list in memory between reading and writing.
 * RedemarrerApplicationCourante only supplies the running program's path to RedemarrerApplication,
 * which asks the loop to quit after a successful launch.
 */
#include "libcorekit/platform/CopieRedemarrageEncodage.h"

#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QSettings>
#include <QVariant>

#include "libcorekit/platform/LancementProcessus.h"

void CopieRegistresRecursivement(QSettings *source, QSettings *destination, QString const &groupeSource,
                                 QString const &groupeDestination)
{
    if (source == nullptr || destination == nullptr)
        return;
    // Every value is read before anything is written, so that copying a group
    // of a store into another group of the same store sees the source as it was.
    QStringList const piecesSource = groupeSource.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    // One beginGroup per piece, matched by as many endGroup calls below, which puts the store back
    // in the group it was in.
    for (QString const &piece : piecesSource)
        source->beginGroup(piece);
    std::vector<std::pair<QString, QVariant>> valeurs;
    // allKeys descends into subgroups and gives paths relative to the current group: copying A to
    // B, the value A/x/y is held as x/y and written to B/x/y.
    for (QString const &cle : source->allKeys())
        valeurs.emplace_back(cle, source->value(cle));
    for (qsizetype i = 0; i < piecesSource.size(); ++i)
        source->endGroup();

    QStringList const piecesDestination = groupeDestination.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    for (QString const &piece : piecesDestination)
        destination->beginGroup(piece);
    for (auto const &[cle, valeur] : valeurs)
        destination->setValue(cle, valeur);
    for (qsizetype i = 0; i < piecesDestination.size(); ++i)
        destination->endGroup();
}

namespace RoutinesGeneralesQt {

bool RedemarrerApplication(QString const &programme, QList<QString> const &arguments)
{
    if (!LanceProcessusDetachay(UniChaine(programme), arguments))
        return false;
    QCoreApplication::quit();
    return true;
}

void RedemarrerApplicationCourante(QList<QString> arguments)
{
    RedemarrerApplication(QCoreApplication::applicationFilePath(), arguments);
}

QString TraduitTypeEncodage(RoutinesEncodage::eTypeEncodage const &type)
{
    // The names hang on the numeric values of the enumeration, so renumbering it would shift them
    // silently.
    switch (static_cast<int>(type)) {
    case 0: return QStringLiteral("UTF-8");
    case 1: return QStringLiteral("UTF-8-BOM");
    case 2: return QStringLiteral("Windows-1252");
    case 3: return QStringLiteral("Macintosh");
    case 4: return QStringLiteral("ISO 8859-1");
    case 5: return QStringLiteral("UTF-16LE");
    case 6: return QStringLiteral("UTF-16LE-BOM");
    case 7: return QStringLiteral("UTF-16BE");
    case 8: return QStringLiteral("UTF-16BE-BOM");
    default: return QStringLiteral("Inconnu");
    }
}

} // namespace RoutinesGeneralesQt

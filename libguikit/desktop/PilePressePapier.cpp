/*
 * Saves and restores the clipboard as a last-in, first-out stack of format-to-bytes maps, and
 * reads or writes its plain text. Clipboard access goes through PressePapier, which gives null
 * when the process has no GUI application; the routines then do nothing or return empty text. A
 * Sauvegarde that finds no data pushes nothing, so comparing Profondeur before and after it tells
 * whether there is a snapshot to restore.
 */
#include "libguikit/desktop/PilePressePapier.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace {

QClipboard *PressePapier()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                     : nullptr;
}

constexpr char kFormatNomsFichiers[] = "application/x-qt-windows-mime;value=\"FileName\"";

// A list of URLs, one a line (comments and the copy verb of GNOME's format
// skipped), names a local file.
bool NommeFichierLocal(QByteArray const &liste)
{
    for (QByteArray ligne : liste.split('\n')) {
        // Trimming also removes the carriage return of the CRLF line ends used by text/uri-list.
        ligne = ligne.trimmed();
        if (ligne.isEmpty() || ligne.startsWith('#') || ligne == "copy" || ligne == "cut")
            continue;
        QUrl const url(QString::fromUtf8(ligne), QUrl::StrictMode);
        if (url.isValid() && url.isLocalFile() && !url.toLocalFile().isEmpty())
            return true;
    }
    return false;
}

} // namespace

void PilePressePapier::Sauvegarde()
{
    QClipboard *pp = PressePapier();
    QMimeData const *donnees = pp != nullptr ? pp->mimeData(QClipboard::Clipboard) : nullptr;
    if (donnees == nullptr)
        return;
    // The bytes are taken now because the QMimeData belongs to the clipboard and may go when the
    // content changes.
    Instantane instantane;
    for (QString const &format : donnees->formats())
        if (instantane.find(format) == instantane.end())
            instantane.emplace(format, donnees->data(format));
    pile.push_back(std::move(instantane));
}

void PilePressePapier::Restaure()
{
    QClipboard *pp = PressePapier();
    if (pile.empty() || pp == nullptr)
        return;
    auto *donnees = new QMimeData;
    Instantane const instantane = std::move(pile.back());
    pile.pop_back();
    for (auto const &[format, octets] : instantane)
        donnees->setData(format, octets);
    // The clipboard takes ownership of the new QMimeData, so it is not deleted here.
    pp->setMimeData(donnees, QClipboard::Clipboard);
}

namespace RoutinesGenerales {

bool ContientFichiersCopies(QMimeData const &donnees)
{
    QStringList const formats = donnees.formats();
    // The presence of this format is enough; the two formats below must also name a local file.
    if (formats.contains(QLatin1String(kFormatNomsFichiers)))
        return true;
    for (char const *format : {"text/uri-list", "x-special/gnome-copied-files"})
        if (formats.contains(QLatin1String(format)) && NommeFichierLocal(donnees.data(QLatin1String(format))))
            return true;
    return false;
}

std::string DonneTexteBrutDepuisPressePapier(std::string, bool ignorerFichiers)
{
    QClipboard *pp = PressePapier();
    if (pp == nullptr)
        return {};
    // Checked before the text is read, because copied files often come with their paths as plain
    // text.
    if (!ignorerFichiers)
        if (QMimeData const *donnees = pp->mimeData(QClipboard::Clipboard);
            donnees != nullptr && ContientFichiersCopies(*donnees))
            return {};
    return pp->text(QClipboard::Clipboard).toStdString();
}

void MetsTexteBrutDansPressePapierGeneral(UniChaine const &texte)
{
    if (QClipboard *pp = PressePapier())
        pp->setText(texte, QClipboard::Clipboard);
}

} // namespace RoutinesGenerales

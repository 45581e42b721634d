/*
 * Reads and writes whole JSON files for the document managers, turning failures into states or
 * return values. Lis separates absent, read and unreadable, and a caller about to save relies on
 * this to decide whether to call GardeCopieIllisible before Ecris. Failed writes and copies set
 * aside are reported in one shared journal.
 */
#include "Quorvel/personal-documents/FichiersJsonDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>

#include "libcorekit/markup/ProfondeurJSON.h"
#include "libcorekit/platform/EcritureFichierUtilisateur.h"

namespace fichiers_json_documents {

namespace {

void Note(eNiveauJournal niveau, QString const &texte)
{
    Journalisation::AjouteEntree(Journal(), niveau, texte.toUtf8().constData());
}

} // namespace

DJournalisation const &Journal()
{
    static DJournalisation const journal(u"GesDocPers");
    return journal;
}

Lecture Lis(UniChemin const &fichier)
{
    Lecture lecture;
    QFile f{QString(fichier)};
    // The state stays kAbsent, so a first save needs no copy.
    if (!f.exists())
        return lecture;
    if (!f.open(QIODevice::ReadOnly)) {
        lecture.etat = eEtatLecture::kIllisible;
        return lecture;
    }
    QByteArray const octets = f.readAll();
    // readAll returns whatever it got before an error, so a partial read has to be caught here.
    if (f.error() != QFileDevice::NoError) {
        lecture.etat = eEtatLecture::kIllisible;
        return lecture;
    }
    // An empty or blank file counts as read, with a null value; the parser would reject it.
    if (octets.trimmed().isEmpty()) {
        lecture.etat = eEtatLecture::kLu;
        return lecture;
    }
    // Nesting checked before parsing, so that no hostile file drives the
    // parser's stack.
    if (PositionJSONTropProfond(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
                                kProfondeurMax) != std::string_view::npos) {
        lecture.etat = eEtatLecture::kIllisible;
        return lecture;
    }
    // No callback, no exceptions and no comments accepted: bad text gives a discarded value.
    nlohmann::json valeur = nlohmann::json::parse(octets.begin(), octets.end(), nullptr, false, false);
    if (valeur.is_discarded()) {
        lecture.etat = eEtatLecture::kIllisible;
        return lecture;
    }
    lecture.etat = eEtatLecture::kLu;
    lecture.valeur = std::move(valeur);
    return lecture;
}

std::string Texte(nlohmann::json const &valeur)
{
    // Invalid UTF-8 in a string is replaced; the default handler would throw.
    return valeur.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void GardeCopieIllisible(UniChemin const &fichier)
{
    QString const chemin(fichier);
    QString const copie = chemin + QStringLiteral(".bak");
    // QFile::copy refuses an existing target, so the older copy must go first.
    QFile::remove(copie);
    if (QFile::copy(chemin, copie))
        Note(NiveauErreur, QStringLiteral("unreadable file kept as %1 before it is replaced").arg(copie));
    else
        Note(NiveauErreur, QStringLiteral("unreadable file %1 could not be kept as %2").arg(chemin, copie));
}

bool Ecris(UniChemin const &fichier, nlohmann::json const &valeur)
{
    QString const chemin(fichier);
    // The folder may not exist yet at the first save.
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    std::string const texte = Texte(valeur);
    QString erreur;
    if (EcritureFichierUtilisateur::Ecris(chemin, texte.data(), static_cast<qint64>(texte.size()), &erreur))
        return true;
    Note(NiveauErreur, QStringLiteral("%1 not written: %2").arg(chemin, erreur));
    return false;
}

} // namespace fichiers_json_documents

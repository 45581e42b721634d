#include "Quorvel/personal-documents/FichiersJsonDocuments.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "libcorekit/platform/EcritureFichierUtilisateur.h"

namespace fichiers_json_documents {

namespace {

// Whether the text nests no deeper than the cap, brackets inside strings
// not counted. Checked before parsing, so that no hostile file drives the
// parser's stack.
bool ProfondeurAcceptable(QByteArray const &octets)
{
    int profondeur = 0;
    bool dansChaine = false;
    bool echappe = false;
    for (char const c : octets) {
        if (dansChaine) {
            if (echappe)
                echappe = false;
            else if (c == '\\')
                echappe = true;
            else if (c == '"')
                dansChaine = false;
            continue;
        }
        if (c == '"')
            dansChaine = true;
        else if (c == '[' || c == '{') {
            if (++profondeur > kProfondeurMax)
                return false;
        } else if (c == ']' || c == '}')
            --profondeur;
    }
    return true;
}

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
    if (!f.exists())
        return lecture;
    if (!f.open(QIODevice::ReadOnly)) {
        lecture.etat = eEtatLecture::kIllisible;
        return lecture;
    }
    QByteArray const octets = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        lecture.etat = eEtatLecture::kIllisible;
        return lecture;
    }
    if (octets.trimmed().isEmpty()) {
        lecture.etat = eEtatLecture::kLu;
        return lecture;
    }
    if (!ProfondeurAcceptable(octets)) {
        lecture.etat = eEtatLecture::kIllisible;
        return lecture;
    }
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
    return valeur.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void GardeCopieIllisible(UniChemin const &fichier)
{
    QString const chemin(fichier);
    QString const copie = chemin + QStringLiteral(".bak");
    QFile::remove(copie);
    if (QFile::copy(chemin, copie))
        Note(NiveauErreur, QStringLiteral("unreadable file kept as %1 before it is replaced").arg(copie));
    else
        Note(NiveauErreur, QStringLiteral("unreadable file %1 could not be kept as %2").arg(chemin, copie));
}

bool Ecris(UniChemin const &fichier, nlohmann::json const &valeur)
{
    QString const chemin(fichier);
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    std::string const texte = Texte(valeur);
    QString erreur;
    if (EcritureFichierUtilisateur::Ecris(chemin, texte.data(), static_cast<qint64>(texte.size()), &erreur))
        return true;
    Note(NiveauErreur, QStringLiteral("%1 not written: %2").arg(chemin, erreur));
    return false;
}

} // namespace fichiers_json_documents

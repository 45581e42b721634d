/*
 * Creates, removes and lists folders, and supplies filters that accept or refuse an entry from its
 * folder and name. Paths arrive as UniChemin and are turned into QString for text work or
 * std::filesystem paths for disk work. Recursive creation calls the single-level form once for
 * each missing prefix. File-system errors are reported through return values or end the walk, not
 * through exceptions.
 */
#include "libcorekit/platform/RoutinesDossiers.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <QFileInfo>
#include <QString>

#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace fs = std::filesystem;

namespace nbk {

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

fs::path Chemin(UniChaine const &u)
{
    return fs::path(Q(u).toStdString());
}

UniChaine Joint(UniChaine const &dossier, UniChaine const &nom)
{
    QString d = Q(dossier);
    // An empty folder gives the bare name, not "/name", which would point at the root.
    if (!d.isEmpty() && !d.endsWith(u'/'))
        d += u'/';
    return UniChaine(d + Q(nom));
}

bool EstDossier(UniChaine const &chemin)
{
    return QFileInfo(Q(chemin)).isDir();
}

} // namespace

bool CreeDossier(UniChemin const &chemin, bool recursif)
{
    if (!recursif)
        return RoutinesRepertoire::CreeRepertoire(chemin);
    QString const texte = Q(chemin);
    // "/a//b" splits into "", "a", "", "b", and the prefix grows as "/", "/a", "/a/", "/a/b".
    // Empty parts only make sure of one slash.
    QStringList const composants = texte.split(u'/');
    QString prefixe;
    for (QString const &c : composants) {
        if (c.isEmpty()) {
            if (!prefixe.endsWith(u'/'))
                prefixe += u'/';
            continue;
        }
        if (!prefixe.isEmpty() && !prefixe.endsWith(u'/'))
            prefixe += u'/';
        prefixe += c;
        UniChaine const p(prefixe);
        if (RoutinesFichier::FichierExiste(p)) {
            if (!EstDossier(p))
                return false;
        } else if (!CreeDossier(p, false)) {
            // Prefixes made before the failure stay on disk.
            return false;
        }
    }
    return true;
}

bool DetruisDossier(UniChemin chemin, UniChaine const &nomAttendu)
{
    std::error_code e;
    if (!fs::is_directory(Chemin(chemin), e))
        return true;
    QString texte = Q(chemin);
    texte.replace(u'\\', u'/');
    // One trailing slash is dropped so that "/tmp/x/" ends with "x"; a lone "/" is kept.
    if (texte.size() > 1 && texte.endsWith(u'/'))
        texte.chop(1);
    QString const dernier = texte.mid(texte.lastIndexOf(u'/') + 1);
    QString const attendu = Q(nomAttendu);
    // With nomAttendu "x", "/tmp/x" passes while the bare "x" is refused, since it would depend on
    // the working folder.
    if (attendu.isEmpty() || dernier != attendu || texte == attendu)
        return false;
    fs::path const p(texte.toStdString());
    if (p == p.root_path())
        return false;
    bool retire = false;
    for (int essai = 0; essai < 4 && !retire; ++essai) {
        // The pause comes before each retry only, so the waits add up to 3 seconds at most.
        if (essai > 0)
            std::this_thread::sleep_for(std::chrono::seconds(1));
        std::error_code erreur;
        fs::remove_all(p, erreur);
        std::error_code statut;
        // Success is judged by what is left on disk; the error of remove_all is not consulted, as
        // another attempt may succeed.
        retire = !fs::is_directory(p, statut);
    }
    return retire;
}

void PourChaqueFichier(UniChemin const &dossier, unsigned int &budget, std::function<void(UniChemin const &)> rappel)
{
    if (!RoutinesFichier::FichierExiste(dossier))
        return;
    try {
        std::error_code e;
        fs::directory_iterator it(Chemin(dossier), e);
        if (e)
            return;
        for (; it != fs::directory_iterator() && budget != 0; it.increment(e)) {
            if (e)
                return;
            std::error_code s;
            // status follows links, so a link to a file or folder counts as its target.
            fs::file_status const statut = it->status(s);
            // A link to nothing is skipped; any other unreadable status ends the walk.
            if (statut.type() == fs::file_type::not_found)
                continue;
            if (s)
                return;
            if (!fs::is_directory(statut) && !fs::is_regular_file(statut))
                continue;
            // Taken before the call, so an entry whose callback throws is still counted. Skipped
            // entries such as sockets cost nothing.
            --budget;
            rappel(UniChemin(QString::fromStdString(it->path().filename().string())));
        }
    } catch (...) {
        // The walk ends quietly; the budget keeps what was used.
    }
}

bool FctAccepteFichierSlmt::operator()(UniChemin const &dossier, UniChemin const &nom) const
{
    UniChaine const chemin = Joint(dossier, nom);
    return RoutinesFichier::FichierExiste(chemin) && !EstDossier(chemin);
}

bool FctAccepteFichiersNonCaches::operator()(UniChemin const &, UniChemin const &nom) const
{
    QString texte = Q(nom);
    // Without this, "/a/.cache/" would have an empty last component and pass as not hidden.
    while (texte.endsWith(u'/'))
        texte.chop(1);
    QString const dernier = texte.mid(texte.lastIndexOf(u'/') + 1);
    return !dernier.startsWith(u'.');
}

} // namespace nbk

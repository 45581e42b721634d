/*
 * Loads both navigation histories when the store is built and rewrites the whole file at each
 * save. The constructor runs Lis, which fills contenu from the file or, failing that, from the
 * preferences; each Sauvegarde method then replaces its half of contenu and goes through Ecris. A
 * failed read sets illisible, which makes the next Ecris copy the old file aside first.
 * RestaureHistoriqueDictionnaires reaches the store through the registered pointer, so
 * MetsInstance has to be called before it.
 */
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"

#include <exception>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/preferences/Prefs.h"
#include "libcorekit/platform/Journalisation.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"

namespace {

DJournalisation const kCategorieHistorique(u"HistoriqueDictionnaires");
char const kMessageEchecLecture[] = "[Erreur]: La désérialisation de l'historique a échoué.";

StockageHistoriqueNavigation *instance = nullptr;

} // namespace

StockageHistoriqueNavigation::StockageHistoriqueNavigation(QString chemin, Prefs *prefs) : chemin(std::move(chemin))
{
    Lis(prefs);
}

StockageHistoriqueNavigation::~StockageHistoriqueNavigation()
{
    // Only the registered store clears the pointer, so destroying another one leaves the
    // registered store reachable.
    if (instance == this)
        instance = nullptr;
}

QString StockageHistoriqueNavigation::DonneCheminParDefaut()
{
    UniChemin dossier = RoutinesRepertoire::DonneDossierDonneesApplicationUtilisateurItinerantQuorvel();
    return QDir(static_cast<QString>(dossier)).filePath(QStringLiteral("Historique.json"));
}

StockageHistoriqueNavigation *StockageHistoriqueNavigation::Instance() { return instance; }

void StockageHistoriqueNavigation::MetsInstance(StockageHistoriqueNavigation *stockage) { instance = stockage; }

void StockageHistoriqueNavigation::JournaliseEchec(char const *texte) const
{
    Journalisation::AjouteEntree(kCategorieHistorique, NiveauErreur, texte);
}

void StockageHistoriqueNavigation::Lis(Prefs *prefs)
{
    QFileInfo const info(chemin);
    // A file of zero bytes counts as absent and falls through to the preferences. One with content
    // never does, even when it cannot be read, because this branch always returns.
    if (info.exists() && info.size() > 0) {
        bool lu = false;
        try {
            QFile fichier(chemin);
            // The size is tested before opening, so a file over 67,108,864 bytes is never loaded
            // into memory and simply leaves lu false.
            if (info.size() <= kTailleMaxFichier && fichier.open(QIODevice::ReadOnly)) {
                QByteArray const octets = fichier.readAll();
                // readAll gives no sign of its own when it stops early, hence the test of error()
                // before parsing. Deserialise fills contenu directly, so the entries read before a
                // fault stay in use.
                lu = fichier.error() == QFileDevice::NoError &&
                     Deserialise(std::string_view(octets.constData(), static_cast<std::size_t>(octets.size())),
                                 contenu);
            }
        } catch (std::exception const &) {
            lu = false;
        }
        if (!lu) {
            illisible = true;
            JournaliseEchec(kMessageEchecLecture);
        }
        return;
    }
    if (!prefs)
        return;
    Prefs::PrefsBibliotheque const &b = prefs->DonnePrefsBibliotheque();
    Prefs::PrefsGuides const &g = prefs->DonnePrefsGuides();
    contenu.historiqueDictionnaires = prefs->DonneHistoriqueBibliotheque();
    contenu.flechesDictionnaires = b.histFleches;
    contenu.historiqueGuides = prefs->DonneHistoriqueGuides();
    contenu.flechesGuides = g.histFleches;
    // Writing at once lets the next run find the file and stop consulting the preferences.
    Ecris();
}

bool StockageHistoriqueNavigation::SauvegardeDictionnaires(std::vector<UniChaine> const &etats,
                                                           std::vector<int32_t> const &fleches)
{
    // The memory is updated before the write, so after a failure the new lists remain and go out
    // with the next successful save.
    contenu.historiqueDictionnaires = etats;
    contenu.flechesDictionnaires = fleches;
    return Ecris();
}

bool StockageHistoriqueNavigation::SauvegardeGuides(std::vector<UniChaine> const &etats,
                                                    std::vector<int32_t> const &fleches)
{
    contenu.historiqueGuides = etats;
    contenu.flechesGuides = fleches;
    return Ecris();
}

bool StockageHistoriqueNavigation::Ecris()
{
    if (chemin.isEmpty())
        return false;
    try {
        std::string const texte = Serialise(contenu);
        QFileInfo const info(chemin);
        QDir().mkpath(info.absolutePath());
        if (illisible) {
            // One generation of the file that could not be read, for whoever
            // wants to recover it by hand.
            QString const sauvegarde = chemin + QStringLiteral(".bak");
            // QFile::copy refuses to overwrite an existing file, so an earlier backup has to go
            // first.
            QFile::remove(sauvegarde);
            QFile::copy(info.exists() && info.isSymLink() ? info.symLinkTarget() : chemin, sauvegarde);
            illisible = false;
        }
        // A link stays a link: its target is what gets replaced.
        QString const cible = info.isSymLink() ? info.symLinkTarget() : chemin;
        QSaveFile fichier(cible);
        // The count test catches both an error (-1) and a short write. Leaving before commit
        // discards the temporary file and the target keeps its previous content.
        if (!fichier.open(QIODevice::WriteOnly) ||
            fichier.write(texte.data(), static_cast<qint64>(texte.size())) != static_cast<qint64>(texte.size()) ||
            !fichier.commit()) {
            JournaliseEchec("[Erreur]: L'écriture de l'historique a échoué.");
            return false;
        }
        return true;
    } catch (std::exception const &) {
        JournaliseEchec("[Erreur]: L'écriture de l'historique a échoué.");
        return false;
    }
}

void RestaureHistoriqueDictionnaires(ContextePerso const &perso)
{
    StockageHistoriqueNavigation const *const stockage = StockageHistoriqueNavigation::Instance();
    if (!stockage)
        return;
    ChargeEtatsRecents(perso, stockage->DonneContenu().historiqueDictionnaires);
    RetablisHistoriqueDictionnaires(stockage->DonneContenu().flechesDictionnaires);
}

/*
 * Copies Qt resources into memory or onto disk, checks free space beforehand, removes old crash
 * files and walks folder trees. EcritRessourceEnFichier chains the steps: space check, opening the
 * target, then EcritRessourceDansTampon for the bytes it writes out. Failures come back as null or
 * false, and those the user can act on also fill the caller's DAlerteInfo with translated text.
 * Both clean-ups give the same extensions and a time limit to a DMenageFichier, one on the calling
 * thread and one on a thread of its own. The walks share one budget and one stop flag through
 * pointers across the whole recursion.
 */
#include "libcorekit/platform/Ressources.h"

#include <cstring>
#include <new>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/RoutinesFichiers.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/Stockage.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/Localisation.h"

namespace {

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

// {1} and {2} filled in one pass, so a value holding "{2}" stays as it is.
QString Remplis(ChaineLocalisable const &texte, ContexteLocalisation const &contexte, DLocale locale,
                QStringList const &valeurs = {})
{
    QString const modele = static_cast<QString>(LocalisateurContextuel(texte, contexte, locale));
    return RemplaceParametresNumerotes(modele, valeurs);
}

void Alerte(DAlerteInfo &alerte, QString const &message, QString const &explication)
{
    alerte = DAlerteInfo(DAlerteInfo::kErreur, UniChaine(message), UniChaine(explication), UniChaine());
}

constexpr ChaineLocalisable kMemoire("M\xC3\xA9moire insuffisante (erreur 1)", "", "Noyau");
// The literal is cut after \xA9 because a hexadecimal escape takes every hex digit that follows,
// and the "e" of "er" is one. Joining the two pieces would change the character. The texts below
// are cut for the same reason.
constexpr ChaineLocalisable kCreation("Impossible de cr\xC3\xA9" "er le fichier {1} dans le dossier {2}.", "", "Noyau");
constexpr ChaineLocalisable kPermissions("Veuillez v\xC3\xA9rifier les permissions dans ce dossier (erreur 2).", "",
                                         "Noyau");
constexpr ChaineLocalisable kEcriture("Impossible d\xE2\x80\x99\xC3\xA9" "crire dans le fichier {1} du dossier {2}.", "",
                                      "Noyau");
constexpr ChaineLocalisable kEspace("Impossible d\xE2\x80\x99" "extraire les fichiers parce qu\xE2\x80\x99il n\xE2\x80\x99y a "
                                    "pas assez d\xE2\x80\x99" "espace sur le disque {1}.",
                                    "", "Noyau");
constexpr ChaineLocalisable kErreur("erreur", "", "Noyau");

// The crash files the clean-up removes: the dumps of other systems and the
// programs' own reports.
QList<UniChaine> ExtensionsFichiersPlantage()
{
    return {UniChaine(u"dmp"), UniChaine(u"mdmp"), UniChaine(u"hdmp"), UniChaine(u"crash")};
}

void Nettoie(UniChemin const &dossier, QDateTime const &limite)
{
    DMenageFichier menage;
    menage.dossier = dossier;
    menage.extensions = ExtensionsFichiersPlantage();
    menage.seuil = limite;
    menage.PriseExecute();
}

// profondeur belongs to one level, while budget and continuer are the same objects at every level.
// With profondeur 1, the files of the folder and of its direct sub-folders are visited, and
// nothing deeper.
void Parcours(QString const &dossier, int profondeur, int *budget, bool racineAutorisee,
              bool (*rappel)(UniChaine const &, void *), void *utilisateur, bool *continuer)
{
    // A budget of 0 passes this test; the first file then takes it to -1 and stops the walk.
    // Leaving here does not touch *continuer.
    if (profondeur < 0 || budget == nullptr || *budget < 0 || continuer == nullptr)
        return;
    // cleanPath also catches spellings such as "/usr/..", which reduces to "/". An empty path is
    // refused with the root because QDir would take it for the working folder.
    if (!racineAutorisee && (dossier.isEmpty() || QDir::cleanPath(dossier) == QLatin1String("/")))
        return;
    QDir const d(dossier);
    QFileInfoList const entrees =
        d.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (QFileInfo const &e : entrees) {
        // Tested before each entry so that a stop decided inside a sub-folder also ends the loops
        // of all the levels above it.
        if (!*continuer)
            return;
        // The listing includes hidden entries, so they are dropped here. This covers folders too:
        // nothing below a ".cache" folder is visited.
        if (e.fileName().startsWith(u'.'))
            continue;
        if (e.isDir()) {
            // isDir follows links, so a link to a folder arrives here and is not entered;
            // otherwise a link to a parent folder would make the walk go round. The recursive call
            // passes true because the root test concerns the starting folder only.
            if (profondeur > 0 && !e.isSymLink())
                Parcours(e.filePath(), profondeur - 1, budget, true, rappel, utilisateur, continuer);
            continue;
        }
        // The unit is taken before the call. With a budget of 2, two files are handed over, and
        // the third brings it to -1 and stops the walk without reaching rappel.
        if (--*budget < 0 || !rappel(UniChaine(e.filePath()), utilisateur)) {
            *continuer = false;
            return;
        }
    }
}

} // namespace

char *EcritRessourceDansTampon(ContexteLocalisation const &contexte, DLocale locale, void const *,
                               UniChaine const &type, unsigned long &octets, int numero, DAlerteInfo &alerte)
{
    QFile ressource(Q(DonneCheminRessource(type, numero)));
    // A missing resource returns null with alerte untouched, so a caller can't count on a message
    // for every null.
    if (!ressource.open(QIODevice::ReadOnly))
        return nullptr;
    char *tampon = new (std::nothrow) char[octets + 1];
    if (tampon == nullptr) {
        Alerte(alerte, Remplis(kMemoire, contexte, locale), QString());
        return nullptr;
    }
    // Never past the resource, whatever was asked; the rest is zero.
    std::memset(tampon, 0, octets + 1);
    // With 10 bytes asked of a 4-byte resource, 4 are read and the 7 others of the 11 allocated
    // stay zero. octets keeps the size asked for, not the size read.
    qint64 const aLire = std::min<qint64>(static_cast<qint64>(octets), ressource.size());
    if (aLire > 0)
        ressource.read(tampon, aLire);
    return tampon;
}

bool EcritRessourceEnFichier(ContexteLocalisation const &contexte, DLocale locale, void const *module,
                             UniChaine const &dossier, UniChaine const &nomFichier, UniChaine const &type, int numero,
                             DAlerteInfo &alerte)
{
    // Checked before the file is opened, because opening with Truncate empties any file already
    // there.
    if (EspaceDisponibleInsuffisant(contexte, locale, dossier, type, numero, alerte))
        return false;
    UniChaine chemin = dossier;
    RoutinesRepertoire::AjouteBackslashFinRepertoire(chemin);
    chemin += nomFichier;
    QFile fichier(Q(chemin));
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) || !RoutinesFichier::FichierExiste(chemin)) {
        Alerte(alerte, Remplis(kCreation, contexte, locale, {Q(chemin), Q(dossier)}),
               Remplis(kPermissions, contexte, locale));
        return false;
    }
    auto taille = static_cast<unsigned long>(DonneTailleRessource(module, type, numero));
    // The array comes from new[], so the owner must be unique_ptr<char[]>, which releases it with
    // delete[].
    std::unique_ptr<char[]> copie(EcritRessourceDansTampon(contexte, locale, module, type, taille, numero, alerte));
    if (!copie)
        return false;
    // flush hands QFile's buffer to the system while the result can still be checked; without it,
    // an error such as a full disk could surface only when the file closes, and be lost.
    if (fichier.write(copie.get(), static_cast<qint64>(taille)) != static_cast<qint64>(taille) || !fichier.flush()) {
        Alerte(alerte, Remplis(kEcriture, contexte, locale, {Q(chemin), Q(dossier)}), QString());
        return false;
    }
    return true;
}

bool EspaceDisponibleInsuffisant(ContexteLocalisation const &contexte, DLocale locale, UniChaine chemin,
                                 unsigned int octets, DAlerteInfo &alerte)
{
    if (VerifieEspaceDisque(chemin, static_cast<int64_t>(octets)))
        return false;
    QString point, peripherique, type;
    // When no mount point is found for the path, the message names "/" so that {1} is never left
    // empty.
    if (!RoutinesStockage::TrouveMontage(Q(chemin), point, peripherique, type))
        point = QStringLiteral("/");
    Alerte(alerte, Remplis(kEspace, contexte, locale, {point}),
           QStringLiteral("(") + Remplis(kErreur, contexte, locale) + QStringLiteral("2)"));
    return true;
}

bool EspaceDisponibleInsuffisant(ContexteLocalisation const &contexte, DLocale locale, UniChaine chemin,
                                 UniChaine const &type, int numero, DAlerteInfo &alerte)
{
    auto const taille = static_cast<unsigned int>(DonneTailleRessource(nullptr, type, numero));
    return EspaceDisponibleInsuffisant(contexte, locale, std::move(chemin), taille, alerte);
}

namespace RoutinesGeneralesWin {

void FaireNettoyageFichiersPlantageSynchrone(UniChemin const &dossier, std::chrono::milliseconds age)
{
    // The limit is the present time minus age; the default of 24 * 60 hours puts it 60 days back.
    Nettoie(dossier, QDateTime::currentDateTime().addMSecs(-age.count()));
}

void FaireNettoyageFichiersPlantageAsynchrone(UniChemin const &dossier, std::chrono::milliseconds delai,
                                              std::chrono::milliseconds age)
{
    // Computed now rather than in the timer, so the delay does not shift the limit. The lambda
    // holds copies of dossier and limite because the caller's objects may be gone when it runs.
    QDateTime const limite = QDateTime::currentDateTime().addMSecs(-age.count());
    QTimer::singleShot(static_cast<int>(delai.count()), [dossier, limite] {
        auto *fil = new QThread;
        auto *menage = new DMenageFichier;
        menage->dossier = dossier;
        menage->extensions = ExtensionsFichiersPlantage();
        menage->seuil = limite;
        // menage has no parent, which moveToThread requires. Once it belongs to fil, the started
        // signal runs PriseExecute on that thread.
        menage->moveToThread(fil);
        QObject::connect(fil, &QThread::started, menage, &DMenageFichier::PriseExecute);
        // The end of the work stops the thread's event loop. menage is then deleted on its own
        // thread, and fil only after it has finished, since destroying a running QThread aborts
        // the program.
        QObject::connect(menage, &DMenageFichier::finished, fil, &QThread::quit);
        QObject::connect(menage, &DMenageFichier::finished, menage, &QObject::deleteLater);
        QObject::connect(fil, &QThread::finished, fil, &QObject::deleteLater);
        fil->start(QThread::InheritPriority);
        // setPriority acts only on a running thread, so it must come after start.
        fil->setPriority(QThread::LowestPriority);
    });
}

} // namespace RoutinesGeneralesWin

void FuncSurTousLesFichiers(UniChaine const &dossier, int profondeur, int *budget, bool racineAutorisee,
                            bool (*rappel)(UniChaine const &, void *), void *utilisateur, bool *continuer)
{
    // Refused here because Parcours calls rappel without testing it.
    if (rappel == nullptr)
        return;
    Parcours(Q(dossier), profondeur, budget, racineAutorisee, rappel, utilisateur, continuer);
}

int FichierEnUtilisationDansRep(UniChaine const &dossier, int, UniChaine const &, long)
{
    // Carries the upper-case product name into the callback and the answer back out through the
    // void pointer, since a plain function pointer can't capture anything.
    struct Etat {
        QString produit;
        bool trouve = false;
    } etat {Q(RoutinesGeneralesQt::DonneNomApplication()).toUpper()};
    // At most 16777216 files are examined; if that runs out before a busy file is met, the answer
    // is 0.
    int budget = 16777216;
    bool continuer = true;
    FuncSurTousLesFichiers(
        dossier, 4096, &budget, true,
        [](UniChaine const &chemin, void *u) {
            auto *e = static_cast<Etat *>(u);
            // The name is compared first, which spares the excluded file the costly look through
            // /proc.
            if (QFileInfo(Q(chemin)).fileName().toUpper() == e->produit)
                return true;
            if (EstEnUtilisation(chemin)) {
                e->trouve = true;
                // One busy file settles the answer, so false ends the whole walk.
                return false;
            }
            return true;
        },
        &etat, &continuer);
    return etat.trouve ? 1 : 0;
}

/*
 * Turns calendar dates into day numbers across the Julian and Gregorian reckonings, times profiled
 * steps, keeps the process-wide journal, and wraps XSL transformation, program identity, memory
 * size and zlib. Day counts go through Ecart, so the gap between two dates is a plain subtraction.
 * Profiling starts sit in a map under one mutex. The journal sits in boiteNoire under another; the
 * initialisers pass from desktop name to path to folder and name before replacing it, and
 * PreteBoiteNoire makes a default one on demand.
 */
#include "libcorekit/settings/RoutinesGenerales.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>

#include <unistd.h>
#include <zlib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include "libcorekit/markup/Contournement.h"
#include "libcorekit/platform/InfosApplication.h"
#include "libcorekit/platform/Journal.h"
#include "libcorekit/platform/RoutinesFichiersBase.h"
#include "libcorekit/platform/TransformateurXSL.h"

namespace {

// Years 0 and below are never leap here, which matches the early return in Ecart.
bool BissextileJulienne(int annee)
{
    return annee > 0 && annee % 4 == 0;
}

bool BissextileGregorienne(int annee)
{
    return (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
}

// Counts days from the last Julian day, numbered 0: month offset first, then whole years, then a
// leap-day correction. With the 1582 table, 20 December 1582 gives 20 + 0 - 9 - 10 = 1, and 1
// January 1583 gives 1 - 334 + 365 - 9 - 10 = 13. The day is not range-checked: 32 January counts
// as 1 February.
int Ecart(int jour, int mois, int annee, int const (&decalages)[12], int reforme, int moisReforme, int jourReforme,
          int sautJours)
{
    // The 0 for an invalid month is also the number of the last Julian day, so a caller that must
    // tell them apart checks the month first.
    if (mois < 1 || mois > 12)
        return 0;
    int b = decalages[mois - 1];
    int const finJulien = -(reforme == 1582 ? 9 : 2);
    if (annee < reforme) {
        // Going from a date in March or later to the same date a year on crosses the 29 February
        // of the later year, so each step tests a, not the year it leaves.
        for (int a = annee + 1; a <= reforme; ++a)
            b -= BissextileJulienne(a) ? 366 : 365;
        // Without this return, the annee % 4 test at the end would take a day off January and
        // February of years such as 0 and -4, which have 365 days here.
        if (annee <= 0)
            return jour + b + finJulien;
    } else if (annee == reforme) {
        // Past the last Julian day, the dates dropped by the reform come off: 10 in 1582, 11 in
        // 1752.
        if (mois > moisReforme || (mois == moisReforme && jour > jourReforme))
            return jour + b + finJulien - sautJours;
    } else {
        for (int a = reforme + 1; a <= annee; ++a)
            b += BissextileGregorienne(a) ? 366 : 365;
        // The loop added 366 for a leap year, but its January and February dates come before the
        // extra day has passed.
        return jour + b + finJulien - sautJours - (BissextileGregorienne(annee) && mois <= 2 ? 1 : 0);
    }
    // Julian dates, those of the reform year included: 29 February 1752 gives 29 - 212 - 2 - 1 =
    // -186, and 1 March gives 1 - 184 - 2 = -185.
    return jour + b + finJulien - (annee % 4 == 0 && mois <= 2 ? 1 : 0);
}

void Date(bool utc, int &annee, int &mois, int &jour, int *jourSemaine)
{
    std::time_t const maintenant = std::time(nullptr);
    std::tm t {};
    if (utc)
        ::gmtime_r(&maintenant, &t);
    else
        ::localtime_r(&maintenant, &t);
    annee = t.tm_year + 1900;
    mois = t.tm_mon + 1;
    jour = t.tm_mday;
    if (jourSemaine != nullptr)
        *jourSemaine = t.tm_wday + 1;
}

std::mutex verrouProfilage;
std::map<int, std::chrono::steady_clock::time_point> departs;

// Recursive because PreteBoiteNoire holds it while calling initialisers that end in
// InitBoiteNoireAvecChemin, which takes it again; a plain mutex would deadlock there.
std::recursive_mutex verrouBoiteNoire;
std::unique_ptr<JournalAbs> boiteNoire;

QString Q(UniChaine const &u)
{
    return static_cast<QString>(u);
}

} // namespace

int CalculeEcartDepuis15821209(int jour, int mois, int annee)
{
    // Days from 1 December to the first of each month, in a year without 29 February.
    static int const decalages[12] = {-334, -303, -275, -244, -214, -183, -153, -122, -91, -61, -30, 0};
    return Ecart(jour, mois, annee, decalages, 1582, 12, 9, 10);
}

int CalculeEcartDepuis17520902(int jour, int mois, int annee)
{
    // The same distances, counted from 1 September.
    static int const decalages[12] = {-243, -212, -184, -153, -123, -92, -62, -31, 0, 30, 61, 91};
    return Ecart(jour, mois, annee, decalages, 1752, 9, 2, 11);
}

int EcartDates(int a1, int m1, int j1, int a2, int m2, int j2)
{
    return CalculeEcartDepuis15821209(j2, m2, a2) - CalculeEcartDepuis15821209(j1, m1, a1);
}

int CompareDates(int a1, int m1, int j1, int a2, int m2, int j2)
{
    if (a1 != a2)
        return a1 < a2 ? -1 : 1;
    if (m1 != m2)
        return m1 < m2 ? -1 : 1;
    if (j1 != j2)
        return j1 < j2 ? -1 : 1;
    return 0;
}

// Positive for a past date, 0 for today, negative for a future one.
int EcartDateCouranteLocale(int annee, int mois, int jour)
{
    int a = 0, m = 0, j = 0;
    DonneDateLocale(a, m, j, nullptr);
    return EcartDates(annee, mois, jour, a, m, j);
}

int EcartDateCouranteUtc(int annee, int mois, int jour)
{
    int a = 0, m = 0, j = 0;
    DonneDateUtc(a, m, j, nullptr);
    return EcartDates(annee, mois, jour, a, m, j);
}

void DonneDateLocale(int &annee, int &mois, int &jour, int *jourSemaine)
{
    Date(false, annee, mois, jour, jourSemaine);
}

void DonneDateUtc(int &annee, int &mois, int &jour, int *jourSemaine)
{
    Date(true, annee, mois, jour, jourSemaine);
}

bool EstUneAnneeBissextile(int annee, bool britannique)
{
    if (annee <= 0)
        return false;
    // The reform year still follows the Julian rule. 1700 is therefore leap in the British
    // reckoning, but not in the French one, where the century rule already applies.
    if (annee <= (britannique ? 1752 : 1582))
        return annee % 4 == 0;
    return BissextileGregorienne(annee);
}

void DebuteTempsPourProfilage(int identifiant)
{
    if (!DonneSiPeutProfiler())
        return;
    std::lock_guard<std::mutex> garde(verrouProfilage);
    // Starting an identifier again before it is ended overwrites its first start.
    departs[identifiant] = std::chrono::steady_clock::now();
}

int TermineTempsPourProfilage(int identifiant)
{
    if (!DonneSiPeutProfiler())
        return -1;
    std::lock_guard<std::mutex> garde(verrouProfilage);
    auto const trouve = departs.find(identifiant);
    if (trouve == departs.end())
        return -1;
    auto const duree = std::chrono::steady_clock::now() - trouve->second;
    // A start serves once: ending the same identifier again gives -1.
    departs.erase(trouve);
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(duree).count());
}

// The result repeats actif and does not tell whether a journal was made. The old journal is
// destroyed first, so if creation throws, boiteNoire stays empty and the next PreteBoiteNoire
// tries the default journal.
bool InitBoiteNoireAvecChemin(UniChaine const &dossier, UniChaine const &nom, bool actif, bool option)
{
    std::lock_guard<std::recursive_mutex> garde(verrouBoiteNoire);
    boiteNoire.reset();
    try {
        if (actif) {
            UniChemin chemin(dossier);
            chemin.AjouteComposantChemin(UniChemin(nom));
            boiteNoire.reset(JournalAbs::CreeJournal(chemin, true, option));
        } else {
            boiteNoire.reset(JournalAbs::CreeJournal(UniChemin(), false, option));
        }
    } catch (...) {
    }
    return actif;
}

bool InitBoiteNoireEnForcant(UniChemin const &chemin, bool actif)
{
    try {
        return InitBoiteNoireAvecChemin(chemin.DonneChaineEnEnlevantDernierComposantChemin(),
                                        chemin.DonneDernierComposantChemin(), actif, true);
    } catch (...) {
        return false;
    }
}

bool InitBoiteNoireAvecContournement(UniChemin const &chemin, UniChaine const &cle)
{
    bool actif = false;
    // An override that cannot be read leaves the journal inactive.
    if (!Contournement::LisBool(UniChaine(u"Choix"), cle, actif))
        actif = false;
    return InitBoiteNoireEnForcant(chemin, actif);
}

bool InitBoiteNoireAvecContournementSurBureau(UniChaine const &nom, UniChaine const &cle)
{
    UniChemin chemin = RoutinesRepertoire::DonneDossierBureauUtilisateur();
    chemin.AjouteComposantChemin(UniChemin(nom));
    return InitBoiteNoireAvecContournement(chemin, cle);
}

bool InitBoiteNoireViaRegistres(UniChemin const &chemin, UniChaine const &cleRegistre, UniChaine const &nomValeur,
                                bool)
{
    std::lock_guard<std::recursive_mutex> garde(verrouBoiteNoire);
    boiteNoire.reset();
    try {
        bool const machine = false;
        boiteNoire.reset(JournalAbs::CreeJournalAvecPreference(chemin, cleRegistre, nomValeur, machine));
    } catch (...) {
    }
    return true;
}

bool InitBoiteNoireViaRegistresSurBureau(UniChaine const &nom, UniChaine const &cleRegistre,
                                         UniChaine const &nomValeur, bool defaut)
{
    UniChemin chemin = RoutinesRepertoire::DonneDossierBureauUtilisateur();
    chemin.AjouteComposantChemin(UniChemin(nom));
    return InitBoiteNoireViaRegistres(chemin, cleRegistre, nomValeur, defaut);
}

// The pointer is borrowed: boiteNoire keeps ownership, and any initialiser or DetruitBoiteNoire
// ends its life. It is null when creation failed, so callers test it.
JournalAbs *PreteBoiteNoire()
{
    // Made once even when several threads ask at the same time.
    std::lock_guard<std::recursive_mutex> garde(verrouBoiteNoire);
    if (!boiteNoire)
        InitBoiteNoireAvecContournementSurBureau(UniChaine(u"JournalQuorvel.txt"), UniChaine(u"Journal"));
    return boiteNoire.get();
}

void DetruitBoiteNoire()
{
    std::lock_guard<std::recursive_mutex> garde(verrouBoiteNoire);
    boiteNoire.reset();
}

void EcrireMessageDansConsole(UniChaine const &message)
{
    if (JournalAbs *j = PreteBoiteNoire())
        j->AjouteEntree(message, true, true);
}

namespace RoutinesGenerales {

namespace {

ParametresXSL EnParametres(ParametresTransformation const &parametres)
{
    ParametresXSL liste;
    for (auto const &p : parametres)
        liste.Ajoute(nbk::Paire<nbk::ChaineN, nbk::ChaineN>(nbk::ChaineN(p.first, nbk::ChaineN::kCodageUTF8),
                                                             nbk::ChaineN(p.second, nbk::ChaineN::kCodageUTF8)));
    return liste;
}

// Shared by both string types.
template <typename Texte>
Texte Applique(Texte const &xml, UniChemin const &feuille, ParametresTransformation const &parametres)
{
    if (xml.EstVide())
        return Texte();
    ParametresXSL const liste = EnParametres(parametres);
    Texte resultat = TransformeSelonFichierXSL(xml, feuille, liste, true);
    // An empty result counts as failure and triggers a second run with the last argument false, so
    // a sheet that rightly produces nothing is run twice.
    if (resultat.EstVide())
        resultat = TransformeSelonFichierXSL(xml, feuille, liste, false);
    return resultat;
}

} // namespace

UniChaine AppliqueTransformationXSL_Fichier(UniChaine const &xml, UniChemin const &feuille,
                                            ParametresTransformation const &parametres)
{
    return Applique(xml, feuille, parametres);
}

nbk::ChaineN AppliqueTransformationXSL_Fichier(nbk::ChaineN const &xml, UniChemin const &feuille,
                                               ParametresTransformation const &parametres)
{
    return Applique(xml, feuille, parametres);
}

UniChemin DonneCheminPourTypRep(QString const &dossier, UniChemin const &relatif)
{
    UniChemin chemin(QDir::toNativeSeparators(dossier));
    chemin.AjouteComposantChemin(relatif);
    return chemin;
}

UniChaine DonneIdentifiantApplication()
{
    return RoutinesGeneralesQt::DonneNomApplication();
}

UniChaine DonneNomMachineHote()
{
    return RoutinesGeneralesWin::DonneNomPc();
}

UniChaine DonneIdentifiantUniqueBinaire()
{
    // The static is initialised once, even with concurrent callers, and a failed read is kept too:
    // the empty text then lasts for the life of the process.
    static UniChaine const empreinte = [] {
        QFile f(Q(RoutinesGeneralesQt::DonneCheminApplicationCourant()));
        if (!f.open(QIODevice::ReadOnly))
            return UniChaine();
        QCryptographicHash h(QCryptographicHash::Sha1);
        if (!h.addData(&f))
            return UniChaine();
        return UniChaine(QString::fromLatin1(h.result().toHex()));
    }();
    return empreinte;
}

} // namespace RoutinesGenerales

double DonneMemCentraleEnGo()
{
    long const pages = ::sysconf(_SC_PHYS_PAGES);
    long const taille = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || taille <= 0)
        return 0.0;
    // Converting before multiplying keeps the product from overflowing a 32-bit long. For example,
    // 4194304 pages of 4096 bytes give 16.0.
    return static_cast<double>(pages) * static_cast<double>(taille) / 1073741824.0;
}

// On entry tailleDestination must hold the capacity of destination. It is overwritten even on
// failure, so set it again before another attempt. A buffer too small for the whole result gives
// false.
bool Decompresse(unsigned char *destination, unsigned long &tailleDestination, unsigned char const *source,
                 unsigned long tailleSource)
{
    uLongf taille = tailleDestination;
    int const r = ::uncompress(destination, &taille, source, tailleSource);
    tailleDestination = taille;
    return r == Z_OK;
}

// Rounds towards minus infinity, so -1.5 gives -2, where a cast to int would give -1.
float monFloor(float x)
{
    return std::floor(x);
}

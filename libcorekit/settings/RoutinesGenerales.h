#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"

class JournalAbs;

// Day numbers of calendar dates in two reckonings: the French one (Julian up to
// 9 December 1582 = day 0, Gregorian from 20 December 1582 = day 1) and the
// British one (Julian up to 2 September 1752 = day 0, Gregorian from
// 14 September 1752 = day 1). Years are astronomical; years 0 and below count
// 365 days.
int CalculeEcartDepuis15821209(int jour, int mois, int annee);
int CalculeEcartDepuis17520902(int jour, int mois, int annee);
// Day number of the second date minus that of the first (French reckoning).
int EcartDates(int annee1, int mois1, int jour1, int annee2, int mois2, int jour2);
// -1, 0 or 1, by year, then month, then day.
int CompareDates(int annee1, int mois1, int jour1, int annee2, int mois2, int jour2);
int EcartDateCouranteLocale(int annee, int mois, int jour);
int EcartDateCouranteUtc(int annee, int mois, int jour);
// Weekday from 1 (Sunday) to 7 (Saturday); jourSemaine may be null.
void DonneDateLocale(int &annee, int &mois, int &jour, int *jourSemaine);
void DonneDateUtc(int &annee, int &mois, int &jour, int *jourSemaine);
bool EstUneAnneeBissextile(int annee, bool britannique);

// A millisecond profiler keyed by integers, active only where profiling is
// allowed; usable from any thread.
void DebuteTempsPourProfilage(int identifiant);
// Milliseconds since the start, or -1 (not allowed, never started).
int TermineTempsPourProfilage(int identifiant);

// The desktop black box: the process-wide diagnostic journal, made on first use
// on the desktop's "JournalQuorvel.txt", active when the override "Journal" of
// "Choix" is true. Made once and guarded: any thread may ask for it; the
// initialisation routines replace it.
bool InitBoiteNoireAvecChemin(UniChaine const &dossier, UniChaine const &nom, bool actif, bool option);
bool InitBoiteNoireEnForcant(UniChemin const &chemin, bool actif = true);
bool InitBoiteNoireAvecContournement(UniChemin const &chemin, UniChaine const &cle);
bool InitBoiteNoireAvecContournementSurBureau(UniChaine const &nom, UniChaine const &cle);
bool InitBoiteNoireViaRegistres(UniChemin const &chemin, UniChaine const &cleRegistre, UniChaine const &nomValeur,
                                bool defaut);
bool InitBoiteNoireViaRegistresSurBureau(UniChaine const &nom, UniChaine const &cleRegistre,
                                         UniChaine const &nomValeur, bool defaut);
JournalAbs *PreteBoiteNoire();
void DetruitBoiteNoire();
void EcrireMessageDansConsole(UniChaine const &message);

namespace RoutinesGenerales {
// The dictionary articles' transformation: through the cached transformer of
// the sheet, made and cached on first use. The parameters (UTF-8 names and
// values) reach the sheet as string values. An empty text gives an empty text.
using ParametresTransformation = std::vector<std::pair<std::string, std::string>>;
UniChaine AppliqueTransformationXSL_Fichier(UniChaine const &xml, UniChemin const &feuille,
                                            ParametresTransformation const &parametres);
nbk::ChaineN AppliqueTransformationXSL_Fichier(nbk::ChaineN const &xml, UniChemin const &feuille,
                                               ParametresTransformation const &parametres);
// The folder (as a path) with the relative path appended as components.
UniChemin DonneCheminPourTypRep(QString const &dossier, UniChemin const &relatif);
UniChaine DonneIdentifiantApplication();
UniChaine DonneNomMachineHote();
// SHA-1 of the running program file, 40 lowercase hexadecimal digits, computed
// once; empty when the file cannot be read.
UniChaine DonneIdentifiantUniqueBinaire();
} // namespace RoutinesGenerales

// Installed memory in GiB.
double DonneMemCentraleEnGo();
// zlib decompression of a whole buffer; tailleDestination receives the size.
bool Decompresse(unsigned char *destination, unsigned long &tailleDestination, unsigned char const *source,
                 unsigned long tailleSource);
float monFloor(float x);

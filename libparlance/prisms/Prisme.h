#pragma once

// Looking prisms up: by identifier (FiltrePourId), by number in the common table
// (FiltreCommunPourId), by unique identifier, and by name for the common prisms
// the engine and the program reach directly (Prisme).

#include <functional>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/prisms/Filtre.h"

class UniChaine;

// The record of a prism identifier: the common table's entry of that number
// (null beyond the table), the root for the root's source, and for a French or
// English identifier the record the loaded module of that language gives (null
// when that module is not loaded or does not know the identifier).
LIBPARLANCE_EXPORT Filtre const *FiltrePourId(IdPrisme id);
// The common table's entry of that number; null beyond the table, since numbers
// also arrive from saved documents.
LIBPARLANCE_EXPORT Filtre const *FiltreCommunPourId(ePrisme numero);

// The common prisms reached by name: accessor, then the prism.
#define QUORVEL_PRISMES_NOMMES(X)                                                                                     \
    X(DonneRacinePrismes, ePrismeRacine)                                                                              \
    X(FiltreCorrection, ePrismeCorrection)                                                                            \
    X(FiltreCorrLing, ePrismeLangue)                                                                                  \
    X(FiltreCorrTypo, ePrismeTypographie)                                                                             \
    X(FiltreCorrLangueEtTypographie, ePrismeLangueEtTypographie)                                                      \
    X(FiltreStyle, ePrismeStyle)                                                                                      \
    X(FiltreVigimel, ePrismeVigimel)                                                                                  \
    X(FiltreRevision, ePrismeRevision)                                                                                \
    X(FiltrePragmatique, ePrismePragmatique)                                                                          \
    X(FiltreSemantique, ePrismeSemantique)                                                                            \
    X(FiltreLogique, ePrismeLogique)                                                                                  \
    X(FiltreStatistiques, ePrismeStatistiques)                                                                        \
    X(FiltreTailles, ePrismeTailles)                                                                                  \
    X(FiltrePerformances, ePrismePerformances)                                                                        \
    X(FiltreRegroupements, ePrismeRegroupements)                                                                      \
    X(FiltreLangues, ePrismeLangues)                                                                                  \
    X(FiltreMots, ePrismeMots)                                                                                        \
    X(FiltreChampsLexicaux, ePrismeChampsLexicaux)                                                                    \
    X(FiltreEtymologie, ePrismeEtymologie)                                                                            \
    X(FiltreTemps, ePrismeTemps)                                                                                      \
    X(FiltreCategoriesStats, ePrismeCategoriesStats)                                                                  \
    X(FiltreInspection, ePrismeInspection)                                                                            \
    X(FiltreCategories, ePrismeCategories)                                                                            \
    X(FiltreGroupes, ePrismeGroupes)                                                                                  \
    X(FiltreFonctions, ePrismeFonctions)                                                                              \
    X(FiltreConjugaison, ePrismeConjugaison)                                                                          \
    X(FiltreRechercheLibre, ePrismeRechercheLibre)                                                                    \
    X(FiltreLingErreurs, ePrismeLingErreurs)                                                                          \
    X(FiltreLingIncoherences, ePrismeLingIncoherences)                                                                \
    X(FiltreLingMotsInconnus, ePrismeLingMotsInconnus)                                                                \
    X(FiltreLingRuptures, ePrismeLingRuptures)                                                                        \
    X(FiltreLingAmbiguites, ePrismeLingAmbiguites)                                                                    \
    X(FiltreLingAlertes, ePrismeLingAlertes)                                                                          \
    X(FiltreTonVexant, ePrismeTonVexant)                                                                              \
    X(FiltreStyleRepetitions, ePrismeStyleRepetitions)                                                                \
    X(FiltreStyleTournures, ePrismeStyleTournures)                                                                    \
    X(FiltreStyleVocabulaire, ePrismeStyleVocabulaire)                                                                \
    X(FiltreStyleLisibilite, ePrismeStyleLisibilite)                                                                  \
    X(FiltreStyleInclusivite, ePrismeStyleInclusivite)                                                                \
    X(FiltreReformulation, ePrismeReformulation)                                                                      \
    X(FiltreReformulationReecrire, ePrismeReformulationReecrire)                                                      \
    X(FiltreReformulationRetoucher, ePrismeReformulationRetoucher)                                                    \
    X(FiltreReformulationEpiceniser, ePrismeReformulationEpiceniser)                                                  \
    X(FiltreReformulationModerer, ePrismeReformulationModerer)                                                        \
    X(FiltreReformulationRaccourcir, ePrismeReformulationRaccourcir)                                                  \
    X(FiltreTypoTypographie, ePrismeTypoTypographie)                                                                  \
    X(FiltreTypoGeneral, ePrismeTypoGeneral)                                                                          \
    X(FiltreTypoEspaces, ePrismeTypoEspaces)                                                                          \
    X(FiltreTypoConventions, ePrismeTypoConventions)                                                                  \
    X(FiltreEntreGuillemets, ePrismeEntreGuillemets)                                                                  \
    X(FiltreStyleResRepetitions, ePrismeMotsRepetes)                                                                  \
    X(FiltreStyleRepetitionsAdvMent, ePrismeAdverbesEnMent)                                                           \
    X(FiltreStyleRepetitionsAdvLy, ePrismeAdverbesEnLy)                                                               \
    X(FiltreStyleParticipiales, ePrismeParticipiales)                                                                 \
    X(FiltreIndicesDeLisibilite, ePrismeIndicesDeLisibilite)                                                          \
    X(FiltreLisibilitePhraseLongue, ePrismePhrasesLongues)                                                            \
    X(FiltreLisibiliteMotsLongs, ePrismeMotsLongs)                                                                    \
    X(FiltreLisibiliteMultiAntePoss, ePrismeAntecedentsIncertains)                                                    \
    X(FiltreLisibiliteNegationDegre, ePrismeNegationsDeDegre)

class LIBPARLANCE_EXPORT Prisme {
public:
    Prisme() = delete;

#define QUORVEL_DECLARE_PRISME(nom, numero) static Filtre const *nom();
    QUORVEL_PRISMES_NOMMES(QUORVEL_DECLARE_PRISME)
#undef QUORVEL_DECLARE_PRISME

    // The prism stored under a unique identifier; null for an empty or unknown
    // identifier.
    static Filtre const *FiltreAvecIdUnique(nbk::ChaineN const &idUnique);
    static Filtre const *FiltreAvecIdUnique(UniChaine const &idUnique);

    // The first child of the parent, in tree order, that serves one of the
    // languages of the mask (bit 1 << eLangue) and passes the predicate; null when
    // none does.
    static Filtre const *TrouveEnfant(IdPrisme parent, unsigned int masqueLangues,
                                      std::function<bool(Filtre const *)> const &predicat);
    // The grouping of alerts, of errors, of a language under "Regroupements".
    static Filtre const *FiltreRegroupementsAlertes(eLangue langue);
    static Filtre const *FiltreRegroupementsErreurs(eLangue langue);
};

#pragma once

// The user's preference record of one personal document (a personal dictionary
// or an alert-rule list): which file, which identifier, active, read-only, first
// display, network, glossary. The linguistic preferences keep the records of a
// kind as one string, the concatenation of their serialised forms:
//   Chemin=<path>&UUID=<id>&Reseau=<0|1|2>&LectureSeule=<0|1>&Actif=<0|1>
//   [&Glossaire=1&NomGlossaire=<name>]&PremierAffichage=<0|1>&typDico=<0|1|2>;
// The path, the identifier and the glossary name are percent-encoded ("&", "="
// and ";" always), and read back decoded, so any value survives the round trip;
// an identifier in UUID form and a name without reserved characters are written
// as they are, which is what older strings hold. Flags are read as the exact
// values written ("1", "2"), a trailing ";" tolerated.
//
// Only the operations on the serialised form are here; those that need the
// personal-dictionary controller or the network ini come with their owners.

#include <functional>
#include <optional>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

class LIBPARLANCE_EXPORT DicoPrefUtilisateur {
public:
    // The name stored in an existing file (the personal dictionary's own name
    // attribute); null or an empty answer: the file's name without folder and
    // extension.
    using LecteurNom = std::function<UniChaine(UniChemin const &)>;

    // The keys of the serialised form.
    static UniChaine const kCleChemin;           // "Chemin"
    static UniChaine const kCleUUID;             // "UUID"
    static UniChaine const kCleReseau;           // "Reseau"
    static UniChaine const kCleLectureSeule;     // "LectureSeule"
    static UniChaine const kCleActif;            // "Actif"
    static UniChaine const kCleGlossaire;        // "Glossaire"
    static UniChaine const kCleNomGlossaire;     // "NomGlossaire"
    static UniChaine const kClePremierAffichage; // "PremierAffichage"
    static UniChaine const kCleTypDico;          // "typDico"

    DicoPrefUtilisateur() = default;
    // Parses one record (without needing its final ";"). Pieces that do not split
    // into one key and one value are ignored, as are unknown keys; the last
    // occurrence of a key wins.
    explicit DicoPrefUtilisateur(UniChaine const &serialise, LecteurNom const &lecteurNom = {});

    std::optional<bool> estActif;
    std::optional<bool> estLectureSeule;
    std::optional<bool> estPremierAffichage;
    UniChemin chemin;
    nbk::ChaineN identifiant;
    bool estReseau = false;
    bool estPresent = false;
    bool estGlossaire = false;
    UniChaine nom;
    bool estListeAlertes = false;
    bool estDicoPerso = true;

    UniChaine DonneChaineSerialisay() const;
    UniChaine DonneCheminSerialisay() const;

    bool DonneEstActif() const { return estActif.value_or(true); }
    bool DonneEstActif(bool &defini) const;
    bool DonneEstLectureSeule() const { return estLectureSeule.value_or(false); }
    bool DonneEstLectureSeule(bool &defini) const;
    bool DonneEstPremierAffichage() const { return estPremierAffichage.value_or(true); }
    bool DonneEstPremierAffichage(bool &defini) const;

    // Every field but estPresent.
    bool operator==(DicoPrefUtilisateur const &autre) const;

    // The records of a string, in order; empty pieces between ";" dropped.
    static std::vector<DicoPrefUtilisateur> DonneDicosPrefUtilisateur(UniChaine const &chaine,
                                                                      LecteurNom const &lecteurNom = {});
    // The paths of the records of a string, skipping glossaries and records
    // without a path.
    static std::vector<UniChemin> DeserialiseValeurDicoChemins(UniChaine const &chaine);
    // The record of a glossary file: inactive, read-only, first display, present.
    static DicoPrefUtilisateur DonneGlossairePrefUtilisateur(UniChemin const &chemin);
    // The naming rule: the file's own name when it exists and the reader gives
    // one, else its name without folder and extension.
    static UniChaine NomSelonFichier(UniChemin const &chemin, LecteurNom const &lecteurNom);
};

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
// as they are, which is what older strings hold. A flag is read as set when its
// value holds the character "1" (for "Reseau": "2" present and network, "1"
// network), so a trailing ";" does no harm.
//
// The record of a dictionary open in the personal-dictionary controller comes
// with that controller.

#include <optional>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libcorekit/strings/UniChemin.h"
#include "libparlance/ExportParlance.h"

class ContextePerso;
class InfoDicoReseau;

class LIBPARLANCE_EXPORT DicoPrefUtilisateur {
public:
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

    // Every field at its initial value: the optionals unset, a personal
    // dictionary.
    DicoPrefUtilisateur() = default;
    // Parses one record (without needing its final ";"). Pieces that do not split
    // into one key and one value are ignored, as are unknown keys; the last
    // occurrence of a key wins. A record without a name takes the name stored
    // in its file when the file exists and a context is given (the alert-rule
    // list's "Nom" for a list, the personal dictionary's name attribute
    // otherwise), else the file's name without folder and extension.
    explicit DicoPrefUtilisateur(UniChaine const &serialise);
    DicoPrefUtilisateur(ContextePerso const &contexte, UniChaine const &serialise);
    // A personal dictionary at that path, named by the naming rule. A UniChaine
    // argument picks the parsing constructor above.
    DicoPrefUtilisateur(ContextePerso const &contexte, UniChemin const &chemin);
    // A document declared in the network ini: its kind, path and read-only flag
    // from the declaration, active unless the declaration says inactive, no
    // first display, a network record, present when its file exists.
    DicoPrefUtilisateur(ContextePerso const &contexte, InfoDicoReseau const &declaration);
    // A document known by path and identifier: not first display, read-only
    // unset, present when its file exists.
    DicoPrefUtilisateur(ContextePerso const &contexte, UniChemin const &chemin, nbk::ChaineN const &identifiant,
                        bool estReseau, bool estActif, bool estListeAlertes);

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

    // Whether the dictionary lies in the default network folder of the
    // context's preferences (never for an alert-rule list, never when that
    // folder is not set).
    bool EstDansEmplacementParDefautReseau(ContextePerso const &contexte) const;
    // Whether the network ini declares this personal dictionary, or it lies in
    // the default network folder. Never for an alert-rule list.
    bool EstDicoReseauSelonReseauIni(ContextePerso const &contexte) const;

    // Every field but estPresent.
    bool operator==(DicoPrefUtilisateur const &autre) const;

    // The records of a string, in order; empty pieces between ";" dropped.
    static std::vector<DicoPrefUtilisateur> DonneDicosPrefUtilisateur(UniChaine const &chaine);
    static std::vector<DicoPrefUtilisateur> DonneDicosPrefUtilisateur(ContextePerso const &contexte,
                                                                      UniChaine const &chaine);
    // The paths of the records of a string, skipping glossaries and records
    // without a path.
    static std::vector<UniChemin> DeserialiseValeurDicoChemins(UniChaine const &chaine);
    // The user's record of a network document (the first of liste with the
    // declaration's path) with the declaration applied: its read-only flag, and
    // active when imposed (state 2) or, when the user left it unset, as the
    // declaration says. False, resultat untouched, when the user has none.
    static bool DonneDicoPrefUtilisateur(std::vector<DicoPrefUtilisateur> const &liste,
                                         InfoDicoReseau const &declaration, DicoPrefUtilisateur &resultat);
    // The record of a glossary file: inactive, read-only, first display, present.
    static DicoPrefUtilisateur DonneGlossairePrefUtilisateur(UniChemin const &chemin);

private:
    void Parse(UniChaine const &serialise);
    // The naming rule: the name stored in the file when it exists (read as an
    // alert-rule list or as a personal dictionary), else the file's name without
    // folder and extension.
    void NommeSelonFichier(ContextePerso const *contexte, bool commeListeAlertes);
};

#pragma once

// The error the module's rules beyond spelling report (ReglesSegment.h): one
// class for every rule, its kind telling the engine where it shows and what
// its correction may touch. Its explanation is the rule's, in the arena.

#include <cstdint>

#include "libparlance/corrector/ErrInfoImpl.h"
#include "modules/common/regles/ReglesSegment.h"

namespace regles {

// The codes of the rules, among the module's (1 is the unknown word).
enum eCodeRegle : uint16_t {
    kCodeEspaceManquant = 10,    // a blank missing before or after a sign
    kCodeEspaceEnTrop = 11,      // a blank where none belongs
    kCodeEspacesMultiples = 12,  // several blanks where one belongs
    kCodeTypeEspace = 13,        // the wrong kind of space
    kCodeApostrophe = 20,        // typewriter apostrophe
    kCodeGuillemets = 21,        // quotation marks other than the chosen ones
    kCodeLigature = 22,          // oe, ae where the lexicon has œ, æ
    kCodePointsSuspension = 23,  // three full stops for an ellipsis
    kCodeMajusculeAccentuee = 24, // a capital without its accent
    kCodeMotRepete = 30,         // the same word twice in a row
    kCodeMajusculeDebut = 40,    // a sentence starting in lower case
    kCodePronomI = 41,           // English "i" alone
};

class ErrRegle : public ErrInfoImpl {
public:
    // suggestion: the corrected text of the detection (none when the rule
    // proposes nothing).
    ErrRegle(Tas *tas, eLangue langue, eGenreRegle genre, uint16_t code, nbk::ChaineN const &explication,
             TypeSuggestion const &suggestion);
    ErrRegle(ErrRegle const &source, Tas *tas);

    eGenreRegle Genre() const { return genre; }

    // ---- ErrInfo ----
    std::optional<nbk::ChaineN> CleCM() const override { return std::nullopt; }
    nbk::ChaineN DonneCodeDetection() const override;
    std::set<IdPrisme> DonnePrismesVocabulaire(ContextePerso const &) const override { return {}; }
    uint32_t DonneMasqueCategories() const override;
    eTypeSuperBref DonneTypeSuperBref() const override { return eTypeSuperBrefAucun; }
    bool EstContexteSuivant() const override { return false; }
    bool EstDansMotsInconnus() const override { return false; }
    bool EstAjoutableAuDico() const override { return false; }
    bool EstCommeAlerte() const override { return false; }
    bool EstStyleVocabulaire() const override { return false; }
    bool EstTypoConventions() const override { return genre == eGenreRegle::Convention; }
    bool EstTypoEspaces() const override
    {
        return genre == eGenreRegle::Espacement || genre == eGenreRegle::TypeEspace;
    }
    bool EstErreurDEspacement() const override { return genre == eGenreRegle::Espacement; }
    bool EstErreurTypeEspace() const override { return genre == eGenreRegle::TypeEspace; }
    bool EstReforme() const override { return false; }
    // A convention's correction is the typographic form itself: its
    // apostrophes must not be made to follow the typed ones.
    bool NePasAjusterApostrophe() const override { return genre == eGenreRegle::Convention; }
    bool EstIncertaine() const override { return false; }
    bool EstMotInconnu() const override { return false; }
    bool PeutEtreTue() const override { return false; }
    bool OffreMotsProches() const override { return false; }
    int PorteCorrectionAffiche() const override { return 0; }
    eLangue DonneLangue() const override { return langue; }

    // ---- ErrInfoImpl ----
    nbk::ChaineN TitreExplicationModule(IdPrisme) const override { return {}; }
    nbk::ChaineN ApostilleModule(IdPrisme) const override { return {}; }
    void FormateTexteAffiche(nbk::ChaineN &) const override {}
    ErrInfoImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    bool EstFiltreeDansDialogues() const override { return false; }
    bool EstGraphieTresDifferente() const override { return false; }
    bool AlerteUniqueParMot(ContextePerso const &) const override { return false; }
    bool AccepteRestriction1(int) const override { return true; }
    bool AccepteRestriction2(int) const override { return true; }
    // A typographic correction goes with the others of its unit.
    bool AccepteCorrectionTypo() const override { return DonneMasqueCategories() == kMasqueCategorieTypographie; }

private:
    eLangue langue;
    eGenreRegle genre;
};

} // namespace regles

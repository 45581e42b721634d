#pragma once

// The records of translations: the translation of a dictionary sense into the other
// language (StructureTraduction, abstract: its string coding belongs to the language
// modules), the reader object of the translation data, and the displayed
// translation of a word combination. Translations are owned through
// std::unique_ptr<StructureTraduction>.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/articles/XMLGenerateurOuvrageImpl.h"
#include "libparlance/combinations/TraductionCombiAffichee.h"

namespace nbk {
class FluxEntree;
class FluxSortie;
} // namespace nbk

class LIBPARLANCE_EXPORT StructureTraduction {
public:
    enum eBooleens : uint8_t {
        kModificateur = 0x01,
        kComplementaire = 0x02,
        kLitteral = 0x04,
        kApproximatif = 0x08,
        kSensPassif = 0x10,
        kSensActif = 0x20,
    };
    enum eTypeForme : uint8_t {};

    // The eleven strings, in order: formulation, context, grammatical context of the
    // source and of the target, grammatical example of the source and of the target,
    // prefix, form, suffix, subject, object.
    struct Chaines {
        nbk::ChaineN formulation, contexte, contexteGrammaticalSource, contexteGrammaticalCible,
            exempleGrammaticalSource, exempleGrammaticalCible, prefixe, forme, suffixe, sujet, objet;
    };

    // Empty strings and marks, target sense and word 0, sense number for the
    // combinations 255, no flag.
    StructureTraduction() = default;
    // The display members start empty; they are filled when the translation is
    // prepared for display.
    StructureTraduction(nbk::ListeC<uint16_t> marquesCibles, Chaines chaines, uint32_t sensCible,
                        uint32_t noMotCible, uint8_t noSensRACible, uint8_t booleens, uint8_t typeForme);
    StructureTraduction(StructureTraduction const &) = default;
    StructureTraduction &operator=(StructureTraduction const &) = default;
    virtual ~StructureTraduction();

    // The string coding of the language module.
    virtual uint64_t EcrisChaine(nbk::FluxSortie &sortie, nbk::ChaineN const &chaine) const = 0;
    virtual void LisChaine(nbk::FluxEntree &entree, nbk::ChaineN &chaine) const = 0;

    nbk::ListeC<uint16_t> const &PreteMarquesCibles() const { return marquesCibles; }
    nbk::ChaineN const &PreteFormulation() const { return chaines.formulation; }
    nbk::ChaineN const &PreteContexte() const { return chaines.contexte; }
    nbk::ChaineN const &PreteContexteGrammaticalSource() const { return chaines.contexteGrammaticalSource; }
    nbk::ChaineN const &PreteContexteGrammaticalCible() const { return chaines.contexteGrammaticalCible; }
    nbk::ChaineN const &PreteExempleGrammaticalSource() const { return chaines.exempleGrammaticalSource; }
    nbk::ChaineN const &PreteExempleGrammaticalCible() const { return chaines.exempleGrammaticalCible; }
    nbk::ChaineN const &PretePrefixe() const { return chaines.prefixe; }
    nbk::ChaineN const &PreteForme() const { return chaines.forme; }
    nbk::ChaineN const &PreteSuffixe() const { return chaines.suffixe; }
    nbk::ChaineN const &PreteSujet() const { return chaines.sujet; }
    nbk::ChaineN const &PreteObjet() const { return chaines.objet; }
    uint32_t SensCible() const { return sensCible; }
    uint32_t NoMotCible() const { return noMotCible; }
    uint8_t NoSensRACible() const { return noSensRACible; }
    uint8_t Booleens() const { return booleens; }
    uint8_t TypeForme() const { return typeForme; }

    bool EstModificateur() const { return booleens & kModificateur; }
    bool EstComplementaire() const { return booleens & kComplementaire; }
    bool EstLitteral() const { return booleens & kLitteral; }
    bool EstApproximatif() const { return booleens & kApproximatif; }
    bool EstSensPassif() const { return booleens & kSensPassif; }
    bool EstSensActif() const { return booleens & kSensActif; }

    std::list<XMLGenerateurOuvrageImpl::Marque> &PreteMarquesAffichage() { return marquesAffichage; }
    UniChaine &PreteFragmentEncoday() { return fragmentEncoday; }
    UniChaine &PreteClePrimaireMot() { return clePrimaireMot; }
    UniChaine &PreteClePrimaireMotFlexion() { return clePrimaireMotFlexion; }
    UniChaine &PreteSensPassif() { return sensPassif; }

private:
    nbk::ListeC<uint16_t> marquesCibles;
    Chaines chaines;
    uint32_t sensCible = 0;
    uint32_t noMotCible = 0;
    uint8_t noSensRACible = 255;
    uint8_t booleens = 0;
    uint8_t typeForme = 0;
    std::list<XMLGenerateurOuvrageImpl::Marque> marquesAffichage;
    UniChaine fragmentEncoday;
    UniChaine clePrimaireMot;
    UniChaine clePrimaireMotFlexion;
    UniChaine sensPassif;
};

// The reader object of the translation data: the file's bytes in a memory input
// stream and two readers over them, each with a position of its own, all owned and
// released together. It is never copied. The language module supplies the look-up.
class LIBPARLANCE_EXPORT DonneesTraductions {
public:
    // Fails with nbk::exceptions::OuvertureEchouee when the file cannot be read.
    explicit DonneesTraductions(UniChaine const &chemin);
    DonneesTraductions(DonneesTraductions const &) = delete;
    DonneesTraductions &operator=(DonneesTraductions const &) = delete;
    virtual ~DonneesTraductions();

    // The translations of a sense, owned by the caller.
    virtual std::vector<std::unique_ptr<StructureTraduction>> DonneTraductionsSens(uint32_t idSens) const = 0;

protected:
    nbk::TamponMemoire &Lecteur1() const { return *lecteur1; }
    nbk::TamponMemoire &Lecteur2() const { return *lecteur2; }

private:
    std::unique_ptr<nbk::TamponMemoire> flux;
    std::unique_ptr<nbk::TamponMemoire> lecteur1;
    std::unique_ptr<nbk::TamponMemoire> lecteur2;
};

// A displayed translation of a word combination: two strings, an integer, two flags
// and two further integers. Copied member by member.
class LIBPARLANCE_EXPORT TraductionCombiAfficheeImpl : public TraductionCombiAffichee {
public:
    TraductionCombiAfficheeImpl() = default;
    TraductionCombiAfficheeImpl(nbk::ChaineN chaine1, nbk::ChaineN chaine2, int32_t entier, bool drapeau1,
                                bool drapeau2, int32_t entier1, int32_t entier2);
    TraductionCombiAfficheeImpl(TraductionCombiAfficheeImpl const &) = default;
    TraductionCombiAfficheeImpl &operator=(TraductionCombiAfficheeImpl const &) = default;
    ~TraductionCombiAfficheeImpl() override;

    bool DonneDrapeau2() const override { return drapeau2; }
    nbk::ChaineN DonneChaine1() const override { return chaine1; }
    nbk::ChaineN DonneChaine2() const override { return chaine2; }
    int32_t DonneEntier1() const override { return entier1; }
    int32_t DonneEntier2() const override { return entier2; }
    bool DonneInfo(bool &drapeau, int32_t &valeur) const override;
    bool AEntier() const override { return entier != 0; }

private:
    nbk::ChaineN chaine1;
    nbk::ChaineN chaine2;
    int32_t entier = 0;
    bool drapeau1 = false;
    bool drapeau2 = false;
    int32_t entier1 = 0;
    int32_t entier2 = 0;
};

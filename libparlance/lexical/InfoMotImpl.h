#pragma once

// The engine's base of the language modules' word information (InfoMotImpl),
// which finds the word's dictionary entry, and the comparison key of a word. What
// the engine asks of every word is InfoMot (libparlance/types/InfoMot.h).

#include <compare>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "libcorekit/strings/ChaineN.h"
#include "libparlance/ExportParlance.h"
#include "libparlance/engine/Tas.h"
#include "libparlance/types/Correction.h"
#include "libparlance/types/IdPrisme.h"
#include "libparlance/types/InfoMot.h"

namespace correcteur::incremental {
class VarianteIncoherence;
}

class ContextePerso;
class DonneesFlexionsVariantesML;
class InterfaceRovavo;
class InterfaceRovavo_MotResultat;
class UniChaine;

// The comparison key of a word: its dictionary identifier, then its word number
// (0: no word). Keys order by identifier (nbk::ChaineN::Compare), then number.
class LIBPARLANCE_EXPORT CleComparaisonInfoMot {
public:
    CleComparaisonInfoMot(nbk::ChaineN identDico, int32_t noMot) : identDico(std::move(identDico)), noMot(noMot) {}
    CleComparaisonInfoMot(CleComparaisonInfoMot const &) = default;
    CleComparaisonInfoMot &operator=(CleComparaisonInfoMot const &) = default;
    ~CleComparaisonInfoMot() = default;

    // The identifiers' comparison itself when they differ (not reduced to -1 or
    // 1); otherwise -1, 0 or 1 by word number.
    int64_t Compare(CleComparaisonInfoMot const &autre) const;
    std::strong_ordering operator<=>(CleComparaisonInfoMot const &autre) const;
    bool operator<(CleComparaisonInfoMot const &autre) const;
    bool operator>(CleComparaisonInfoMot const &autre) const;
    bool operator==(CleComparaisonInfoMot const &autre) const;
    bool operator!=(CleComparaisonInfoMot const &autre) const;
    bool EstValide() const { return noMot != 0; }

    nbk::ChaineN identDico;
    int32_t noMot;
};

// The base of the language modules' word information. The engine gives the word
// result of the word once for all modules; the modules give the rest.
class LIBPARLANCE_EXPORT InfoMotImpl : public InfoMot, public ObjetSysto {
public:
    InfoMotImpl() = default;
    InfoMotImpl(InfoMotImpl const &) : InfoMot() {}
    // Nothing to copy.
    InfoMotImpl &operator=(InfoMotImpl const &) { return *this; }
    ~InfoMotImpl() override;

    // The word's inflection code for the same selection as DonneIdentDicoEtNoMot.
    virtual uint16_t DonneNoFlexion(bool selonTexte) const = 0;

    // The dictionary entry of the word in the interface's dictionaries: a new word
    // result owned by the caller, or null (an excluded word, no interface, no form
    // found, a result filtered out). selonTexte: identify the word as the text has
    // it and give texte to the result; chercheTexte: search the text in the
    // dictionaries before falling back on the word number; sansFiltre: keep the
    // result whatever it is; formeExacte: nothing unless the text is a form of the
    // word. Never throws for a missing piece.
    virtual InterfaceRovavo_MotResultat *DonneMotResultat(InterfaceRovavo *rovavo, UniChaine const &texte,
                                                          bool selonTexte, bool chercheTexte, bool sansFiltre,
                                                          bool formeExacte) const;

    // ---- Supplied by the language modules for their analysers' words ----
    // In the operations below, selonTexte is true when no spelling was chosen
    // for the word's token (the word as the text has it).
    // Equality of two records: equal records are kept once when a segment
    // result is finalised.
    virtual bool EstEgal(InfoMotImpl const &autre) const = 0;
    // A copy of the record placed in the arena; MemRequise is exactly what that
    // copy takes from it.
    virtual InfoMotImpl *Clone(Tas *tas) const = 0;
    virtual uint64_t MemRequise() const = 0;
    // The word lies in a dialogue; ExclutDialogue: as the word of a mother
    // segment, it keeps the segments it holds out of the dialogue.
    virtual bool EstEnDialogue() const = 0;
    virtual bool ExclutDialogue() const = 0;
    // Repetitions: whether the word counts (alone, or with the words of its
    // family), whether the smart filter leaves it out, the trigger's marks and
    // limits, and its keys.
    virtual bool EstCandidatRepetition() const = 0;
    virtual bool EstCandidatRepetitionFamille() const = 0;
    virtual bool EstFiltreIntelligent() const = 0;
    virtual bool MarqueRepetition() const = 0;
    virtual bool IndicateurRepetition() const = 0;
    virtual bool LimiteePhrase() const = 0;
    virtual bool LimiteePhraseIntelligent() const = 0;
    virtual bool LimiteeParagraphe() const = 0;
    virtual bool APlusieursCles() const = 0;
    virtual std::set<CleRepetition> DonneClesRepetition(bool selonTexte, bool filtreIntelligent,
                                                        bool memeFamille) const = 0;
    virtual CleRepetition DonneCleRepetition(bool selonTexte, bool filtreIntelligent) const = 0;
    // The prisms the word belongs to, for the form as written (formeEcrite) or
    // as corrected, appended to sortie.
    virtual void DonnePrismes(bool formeEcrite, IdPrisme prisme, std::vector<IdPrisme> &sortie) const = 0;
    // The prisms DonnePrismes chooses from, for a word that can name them
    // without a search: asked for a prism of a real category, in either form,
    // it gives none but those of them whose filter is the prism's, under it or
    // above it. A walk of many words asks each its prisms only when one of
    // these may answer. nombre < 0 (the default): DonnePrismes is to be asked.
    struct PrismesPossibles {
        int nombre = -1;
        IdPrisme ids[3];
    };
    virtual PrismesPossibles DonnePrismesPossibles() const { return {}; }
    // Display classes: the word's class (1 exempts a proposal from case
    // adjustment; 2 noun, 3 adjective, 4 verb for the repetitions), its class
    // for the statistics (6: not counted), whether it stays out of the word
    // count, whether it counts as one word whatever its length.
    virtual int DonneClasse() const = 0;
    virtual int DonneClasseAffichage(bool selonTexte) const = 0;
    virtual bool EstHorsCompte() const = 0;
    virtual bool CompteCommeUnMot() const = 0;
    // The accepted spellings of a word with several ones that this word is an
    // occurrence of (the text's incoherences gather them); none by default.
    virtual std::vector<correcteur::incremental::VarianteIncoherence const *>
    DonneTypesIncoherence(bool selonTexte) const
    {
        (void)selonTexte;
        return {};
    }
    // The corrections and analysis texts read these; the neutral answers are a
    // word free in case, no nature text and no spelling under a variant.
    // A fixed word (its letter case is part of it).
    virtual bool EstFige() const { return false; }
    // The nature text of the word written graphie.
    virtual nbk::ChaineN DonneNature(UniChaine const &graphie, InterfaceRovavo *rovavo) const
    {
        (void)graphie;
        (void)rovavo;
        return nbk::ChaineN();
    }
    // The word's spelling under a spelling variant; false when it has none.
    virtual bool DonneGraphieSelonVariante(bool option, correcteur::incremental::VarianteIncoherence const *variante,
                                           InterfaceRovavo *rovavo, nbk::ChaineN &sortie) const
    {
        (void)option;
        (void)variante;
        (void)rovavo;
        (void)sortie;
        return false;
    }

protected:
    CleComparaisonInfoMot CreeCleComparaisonInfoMot(int noMot, nbk::ChaineN identDico) const;
    // The spelling of the variant of word noMot that corresponds to variant
    // noVariante of its root noMotRacine (for the root itself, the variant at that
    // position), in the inflection flexion; nbk::kChaineNNulle for every missing
    // piece. A negative position of the root's own variants raises IndexHorsBorne.
    nbk::ChaineN FormePourNoVarianteDeRacine(ContextePerso const &perso, DonneesFlexionsVariantesML *donnees,
                                             int noMot, int noMotRacine, int noVariante, uint16_t flexion);
};

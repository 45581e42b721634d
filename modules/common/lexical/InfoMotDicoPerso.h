#pragma once

// The word information of a word the analysis found in one of the user's
// personal dictionaries (a glossary included) and not in the language's
// lexicon: the dictionary and the entry it came from. With it the corrector
// knows the word is the user's own (it offers to show it in his
// dictionaries) and the engine lists the user's words of a text. It has no
// reading of the lexicon: no prism, no repetition, no variant; it counts as
// one word of the text, as it did without information.

#include <cstdint>

#include "libparlance/lexical/InfoMotImpl.h"

enum class eLangue : int32_t;

namespace modules {

class InfoMotDicoPerso : public InfoMotImpl {
public:
    // identDico: the personal dictionary's identifier; noMot: its entry's.
    InfoMotDicoPerso(eLangue langue, nbk::ChaineN const &identDico, uint32_t noMot);
    InfoMotDicoPerso(InfoMotDicoPerso const &) = default;

    uint32_t NoMot() const { return noMot; }
    nbk::ChaineN const &IdentDico() const { return *identDico; }

    // ---- InfoMot ----
    eLangue DonneLangue() const override { return langue; }
    // The personal dictionary's identifier and the entry's number, with which
    // the dictionaries' manager finds the entry again.
    void DonneIdentDicoEtNoMot(IdMot &id, bool) const override;
    bool EstMotPourPrismeMots(bool) const override { return false; }
    int DonneTypeLexical() const override { return 0; }
    void DonneEtymologies(std::vector<Etymologie> &, bool) const override {}
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override { return nullptr; }
    // Only words of the analysed context's own dictionaries get this record.
    bool EstMotPerso(ContextePerso const &) const override { return true; }

    // ---- InfoMotImpl ----
    uint16_t DonneNoFlexion(bool) const override { return 0; }
    bool EstEgal(InfoMotImpl const &autre) const override;
    InfoMotImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    // Set by the analyser on the words of a line of dialogue, as on the
    // lexicon's words, so that a user's word does not cut a run of dialogue.
    bool EstEnDialogue() const override { return enDialogue; }
    bool ExclutDialogue() const override { return false; }
    void MetsEnDialogue() { enDialogue = true; }
    bool EstCandidatRepetition() const override { return false; }
    bool EstCandidatRepetitionFamille() const override { return false; }
    bool EstFiltreIntelligent() const override { return false; }
    bool MarqueRepetition() const override { return false; }
    bool IndicateurRepetition() const override { return false; }
    bool LimiteePhrase() const override { return false; }
    bool LimiteePhraseIntelligent() const override { return false; }
    bool LimiteeParagraphe() const override { return false; }
    bool APlusieursCles() const override { return false; }
    std::set<CleRepetition> DonneClesRepetition(bool, bool, bool) const override { return {}; }
    CleRepetition DonneCleRepetition(bool, bool) const override { return CleRepetition(); }
    void DonnePrismes(bool, IdPrisme, std::vector<IdPrisme> &) const override {}
    int DonneClasse() const override { return 0; }
    int DonneClasseAffichage(bool) const override { return 0; }
    bool EstHorsCompte() const override { return false; }
    bool CompteCommeUnMot() const override { return false; }

private:
    eLangue langue;
    // The records live in analysis arenas, which destroy nothing: the
    // identifier is one of a table of the process, which never lets it go.
    nbk::ChaineN const *identDico;
    uint32_t noMot;
    bool enDialogue = false;
};

} // namespace modules

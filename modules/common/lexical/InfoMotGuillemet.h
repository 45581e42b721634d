#pragma once

// The word information of a quotation-mark token: no dictionary entry, no
// word of the counts, the repetitions or the words prism. The analysers give
// it to each quotation mark that no other unit covers, so that the text-wide
// twin signs can tell a pair of quotation marks from brackets.

#include "libparlance/lexical/InfoMotImpl.h"

enum class eLangue : int32_t;

namespace modules {

class InfoMotGuillemet : public InfoMotImpl {
public:
    explicit InfoMotGuillemet(eLangue langue) : langue(langue) {}
    InfoMotGuillemet(InfoMotGuillemet const &) = default;

    // « » “ ” ‘ ’ and the straight double quote. Inline: the analyser asks it
    // of every unit of every sentence before it looks for a mark to place.
    static bool EstSigneGuillemet(char16_t c)
    {
        switch (c) {
        case u'\u00AB': // «
        case u'\u00BB': // »
        case u'\u201C': // “
        case u'\u201D': // ”
        case u'\u2018': // ‘
        case u'\u2019': // ’
        case u'"':
            return true;
        default:
            return false;
        }
    }

    bool EstGuillemet() const override { return true; }

    eLangue DonneLangue() const override { return langue; }
    void DonneIdentDicoEtNoMot(IdMot &id, bool) const override;
    bool EstMotPourPrismeMots(bool) const override { return false; }
    bool EstExcluDuPrismeMots() const override { return true; }
    int DonneTypeLexical() const override { return 0; }
    void DonneEtymologies(std::vector<Etymologie> &, bool) const override {}
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override { return nullptr; }
    uint16_t DonneNoFlexion(bool) const override { return 0; }

    bool EstEgal(InfoMotImpl const &autre) const override;
    InfoMotImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
    // Set by the analyser on the marks around quoted speech.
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
    // Class 6: left out of the statistics.
    int DonneClasse() const override { return 6; }
    int DonneClasseAffichage(bool) const override { return 6; }
    bool EstHorsCompte() const override { return true; }
    bool CompteCommeUnMot() const override { return false; }

private:
    eLangue langue;
    bool enDialogue = false;
};

// The word information of a punctuation sign inside a line of dialogue or
// quoted speech (the dialogue dash, the final stop) that no other unit
// covers: it ties the sign to the speech around it, so that consecutive lines
// of dialogue form one run. Like a quotation mark it counts for nothing else.
class InfoMotSigneDialogue : public InfoMotGuillemet {
public:
    explicit InfoMotSigneDialogue(eLangue langue) : InfoMotGuillemet(langue) { MetsEnDialogue(); }
    InfoMotSigneDialogue(InfoMotSigneDialogue const &) = default;

    bool EstGuillemet() const override { return false; }
    bool EstEgal(InfoMotImpl const &autre) const override;
    InfoMotImpl *Clone(Tas *tas) const override;
    uint64_t MemRequise() const override;
};

} // namespace modules

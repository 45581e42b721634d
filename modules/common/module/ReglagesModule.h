#pragma once

// The settings object a language module gives each personal context: the
// settings of its language. It places the settings of the rules beyond
// spelling in the shared panels it is handed: under "Espaces" and
// "Conventions" of "Typographie" (the kinds of space before the signs and
// inside « », apostrophes, quotation marks, ligatures, ellipsis, accented
// capitals; French only for what French alone asks), under "Majuscules" and
// the language's "Général" (capitals at the start of a sentence, repeated
// words). Each group stands in a sub-panel of the language, so that the two
// modules share the panels. Every other question gets its neutral answer.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "libparlance/catalogue/ReglagesMonolingues.h"

namespace modules {

class ReglagesModule : public ReglagesMonolinguesNeutres {
public:
    // The settings the rules read, by their place in the object's table.
    enum eReglage : std::size_t {
        kPanneauEspaces,
        kEspaces,               // the spaces rule runs
        kFineAvantPonctuation,  // French: a thin space before ; ! ?
        kFineDansGuillemets,    // French: a thin space inside « »
        kPanneauConventions,
        kConventions,           // the conventions rule runs
        kApostropheTypographique,
        kGuillemets,            // 0 « », 1 “ ”, 2 straight (regles::eGuillemets)
        kGuillemetsFrancais,
        kGuillemetsAnglais,
        kGuillemetsDroits,
        kLigatures,
        kPointsDeSuspension,
        kMajusculesAccentuees,  // French: É rather than E
        kPanneauMajuscules,
        kMajuscules,            // capitals at the start of a sentence
        kPanneauGeneral,
        kRepetitions,           // words typed twice
        // English: the typographic apostrophe and quotation marks are
        // suggested (off: straight and typographic forms are both accepted).
        kGuillemetsTypographiques,
        // The grammar (under the language's "Général") and each of its
        // families; the first two families are both languages'.
        kGrammaire,
        kAccordGroupeNom,       // agreement inside the noun phrase
        kAccordSujetVerbe,      // the verb with its subject
        kParticipes,            // French: past participle or infinitive
        kHomophones,            // French: homophones by context
        kArticleIndefini,       // English: "a" or "an" by the next word's sound
        kFormesVerbales,        // English: the verb's form after a modal or an auxiliary
        kConfusions,            // English: words confused by their context
        // A hyphen between two blanks for a dash ("a - b" for "a – b"); off
        // by default, asked for by the careful and the most sensitive levels.
        kTirets,
        kNbReglages,
    };

    explicit ReglagesModule(eLangue langue);
    ReglagesModule(ReglagesModule const &autre);
    ReglagesModule(ReglagesModule const &autre, Correspondance &correspondance);
    ~ReglagesModule() override;

    std::unique_ptr<ReglagesMonolingues> Clone(Correspondance &correspondance) const override;
    std::unique_ptr<ReglagesMonolingues> Clone() const override;

    // The shared panels take the language's sub-panel.
    void MetsPanneauTypoEspaces(Reglage *panneau) override;
    void MetsPanneauTypoConventions(Reglage *panneau) override;
    void MetsPanneauMajuscules(Reglage *panneau) override;
    void MetsPanneauLangueGeneral(Reglage *panneau) override;

    // The values of the predefined levels. Every level gives every setting of
    // the language a value, so that the levels, applied in turn, never leave
    // one another's values behind, and no two levels are alike: the catalogue
    // can tell which one is in force. The recommended values are the defaults.
    enum class eNiveau : uint8_t { Defaut, Informel, Soigne, SensibiliteMaximale, SensibiliteMinimale };
    JeuDeReglages DonneJeu(eNiveau niveau) const;

    // Each setting's value in the defaults, which a new object holds.
    JeuDeReglages DonneJeuDeReglagesDeDefaut(ReglagesLing &catalogue) override;
    void ReglagesDeDefaut(ReglagesLing &catalogue) override;
    JeuDeReglages DonneJeuSensibiliteMaximale(ReglagesLing &catalogue) override;
    JeuDeReglages DonneJeuSensibiliteMinimale(ReglagesLing &catalogue) override;
    JeuDeReglages DonneJeuUsageSoigne(ReglagesLing &catalogue) override;
    JeuDeReglages DonneJeuUsageInformel(ReglagesLing &catalogue) override;
    void SensibiliteMaximale(ReglagesLing &catalogue) override;
    void SensibiliteMinimale(ReglagesLing &catalogue) override;
    void UsageSoigne(ReglagesLing &catalogue) override;
    void UsageInformel(ReglagesLing &catalogue) override;
    // The recommended values, one set per sub-panel of the language: all of
    // them when the node is null, else those of the sub-panels that lie under
    // the node or hold it.
    EnsembleJeuxDeReglages DonneJeuDeReglagesConseilles(ReglagesLing &catalogue, Reglage *noeud) override;
    void ReglagesConseilles(ReglagesLing &catalogue, Reglage *noeud) override;

    // The voice whose pronunciations the works show: 1 Montréal or 2 Paris
    // for French, 3 Toronto or 4 London for English; the language's first
    // until the user chooses the other, so that the works' voice lists show
    // the voice in force. A voice of the other language is refused.
    eAccentPrononciation DonneAccentPrononciation() const override { return accent; }
    void MetsAccentPrononciation(eAccentPrononciation choisi) override;
    void BasculeAccentPrononciation() override;

    Reglage const *DonneReglageTypo(eReglage r) const { return tableaux[0][r]; }
    Reglage *DonneReglageTypo(eReglage r) { return tableaux[0][r]; }

private:
    // Hangs the sub-panel under the shared panel once.
    void Accroche(Reglage *panneau, eReglage sousPanneau);
    // The default value of a setting of this language.
    int Defaut(eReglage r) const;
    // Its value in a level.
    int Valeur(eReglage r, eNiveau niveau) const;

    eAccentPrononciation accent;
};

} // namespace modules

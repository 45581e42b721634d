#pragma once

// The word of an advanced-search result made from one reading of the lexicon:
// its identity (entry number, form, category, letter and syllable counts, the
// search's frequency value) answered from the reading and the lexicon, and
// the values of the criteria the lexicon has data for (gender, number), kept
// by criterion as the result page reads them. The label texts are the
// catalogue's message identifiers, which the page localises.

#include <memory>

#include "libparlance/searchcriteria/MotRechercheAvanceeImpl.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
#include "modules/common/lexical/ServicesPhonetiquesModule.h"
#include "modules/common/lexique/Lexique.h"
#include "modules/common/recherche/TablesPhonetiques.h"

enum class eLangue : int32_t;

namespace recherche {

class FormeDicoLexique;

class MotRechercheLexique : public MotRechercheAvanceeImpl {
public:
    // The word of a found form: its reading, dictionary, language and
    // frequency value.
    explicit MotRechercheLexique(FormeDicoLexique const &forme);

    std::shared_ptr<MotRechercheAvancee> Clone() const override;

    nbk::ChaineN const &Lemme() const { return lemme; }

    // What the result set's fillers ask of the language: the reading's
    // category and its gender and number traits, whatever form they are given
    // (the word is made for one reading).
    int DonneCategGrammaticale(rdico::InfoFormeDico const *forme) const override;
    bool EstPluriel(rdico::InfoFormeDico const *forme) const override;
    bool EstSingulier(rdico::InfoFormeDico const *forme) const override;
    bool EstInvariable(rdico::InfoFormeDico const *forme) const override;
    bool EstMasculin(rdico::InfoFormeDico const *forme) const override;
    bool EstFeminin(rdico::InfoFormeDico const *forme) const override;
    bool EstEpicene(rdico::InfoFormeDico const *forme) const override;
    // The domains by which the search matched the form's senses, in the order
    // found, as (identifier, localised label); none for a form the "Domaine"
    // criterion did not select.
    void RemplisDomaineMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                     ResultatsRechercheAvanceePriveeCommun *commun) override;

    // The phonetic texts by which the search's rhyme and syllable criteria
    // selected the reading, read from the module's pronunciations under the
    // result set's context; the transcriptions of the words to rhyme with
    // become the result set's rhyme targets.
    ValeursParCritere DonneValeursRime(rdico::InfoFormeDico const *forme,
                                       ResultatsRechercheAvanceePriveeGenerique *resultats) override;
    // The language's syllabation, the rhyme form of the search's page, and the
    // comparison of rhymes over the sounds alone (the phonetic file's keys).
    nbk::ChaineN ConvertisPhonetiqueRime(nbk::ChaineN const &phonetique) const override;
    nbk::ListeT<unsigned int> NbSyllabesPhonetique(nbk::ChaineN const &phonetique) const override;
    void NormalisePhonetique(nbk::ChaineN &phonetique) const override;
    // Tells the vowels of the language's sound classes (the richness keeps the
    // endings that hold one); null without them.
    std::unique_ptr<dicophono::ConvertisseurPhonetique>
    CreeConvertisseurPhonetique(ContextePerso const &contexte) const override;

private:
    nbk::ChaineN lemme;
    uint32_t traits = 0;
    uint32_t noForme = 0;
    std::shared_ptr<ValeursPhonetiquesRequete const> criteresPhonetiques;
    modules::LanguePhonetique::ClassesRimes const *classesRimes = nullptr;
};

} // namespace recherche

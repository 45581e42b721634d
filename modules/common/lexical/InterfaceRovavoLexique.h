#pragma once

// The lexical interface of a real language module and the word results it makes
// of the forms its main-dictionary search finds: spelling, lemma (the canonical
// form), category, inflections, frequency and region, read from the lexicon.

#include <cstdint>
#include <list>
#include <memory>
#include <set>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"

namespace lexique {
class Lexique;
}

namespace modules {

// The word result of a lexicon form.
class MotResultatLexique : public MotResultatImpl {
public:
    // forme: a form of the module's search (or of another dictionary of the
    // context); lexique: the module's lexicon, living as long as the module (null
    // for a form of no lexicon).
    MotResultatLexique(std::shared_ptr<rdico::InfoFormeDico> const &forme, uint32_t masque, eLangue langue,
                       lexique::Lexique const *lexique);
    MotResultatLexique(MotResultatLexique const &) = default;

    eLangue DonneLangue() const override { return langue; }
    bool CategEquivalente(InterfaceRovavo_MotResultat const *autre, bool) const override;
    InterfaceRovavo_MotResultat *Clone() const override { return new MotResultatLexique(*this); }
    UniChaine DonneCategPourEntreposageExterne() const override { return UniChaine(); }
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(); }
    int32_t DonneFreqTotaleDuMot() const override { return frequence; }
    bool VientDeDicoPerso() const override;
    bool EstInterjection() const override;
    bool EstPresumay() const override { return false; }
    // A headword: the form is its lemma.
    bool EstEntree() const override;
    std::list<InterfaceRovavo_MotResultat *> DonneMotsHomophones(InterfaceRovavoImpl *) const override { return {}; }

private:
    eLangue langue;
    lexique::Lexique const *lexique;
    int32_t frequence = 0;
};

// The lexical interface of one language.
class InterfaceRovavoLexique : public InterfaceRovavoImpl {
public:
    InterfaceRovavoLexique(ContextePerso const &contexte, InterfaceRovavoML *proprietaire, eLangue langue,
                           lexique::Lexique const *lexique);

    eLangue Langue() const { return langue; }

    InterfaceRovavo_MotResultat *CreeMotResultatPourForme(std::shared_ptr<rdico::InfoFormeDico> const &forme,
                                                          uint32_t masque, nbk::ChaineN const &texte) override;
    // Itself for its language; the others through the multilingual owner.
    InterfaceRovavo *DonneInterfaceRovavoPourLangue(eLangue demandee) override;
    // Pseudo entries (number 0) are no dictionary word: class 3; every other
    // word 0.
    int32_t DonneClasseMot(InterfaceRovavo_MotResultat const *mot) override;
    // The word is its own homograph key: its spelling.
    void DonneChainesPourHomographes(InterfaceRovavo_MotResultat const &mot, std::set<UniChaine> &chaines) override;
    // A word number is a form number of the language's lexicon, found through the
    // context's search manager; a word of the other language through the
    // multilingual owner; null for a number without form.
    InterfaceRovavo_MotResultat *DonneMotResultatPourNoMot(int noMot, eLangue demandee, bool drapeau1,
                                                           bool drapeau2) override;
    // The results are complete when made.
    void PrepareMotResultat(InterfaceRovavo_MotResultat *) override {}
    // The spelling and category of a word number; empty for a number without form.
    UniChaine DonneChaineMotPourNoMot(int noMot, eLangue demandee) override;
    UniChaine DonneChaineCategPourNoMot(int noMot, eLangue demandee, bool *masculin) override;

private:
    eLangue langue;
    lexique::Lexique const *lexique;
};

} // namespace modules

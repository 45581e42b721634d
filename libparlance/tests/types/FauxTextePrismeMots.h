/*
 * A test first fills the lexicon, then adds sentences to the text, which looks up each word once
 * and ties its analysis to the lexicon entry found. The accumulator reaches words through the
 * analyses, and gets lexical fields and dictionary results through two functions supplied by the
 * lexicon, keyed by word identifier. Sentences, word informations and those functions hold plain
 * pointers or references into the lexicon, so it must outlive them. A counter in the lexicon
 * follows the word objects created from the text, which lets a test check their release.
 */
#pragma once

// The smallest text the words-prism accumulator can run on: an in-memory text
// container of sentences whose analyses list word informations taken from a small
// lexicon, with the lexicon's dictionary results (relevance score chosen per word)
// and lexical fields. Shared by the accumulator's tests and its benchmark.
//
// A sentence is a list of words; word i stands at tokens 2i to 2i+1, its character
// interval is [10i, 10i+5). A word written with a capital is the lexicon's word
// in lower case, keeping its written text. Words outside the lexicon are analysed
// but count for no prism.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "libcorekit/settings/DLocale.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/results/IterateursTexte.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/models/MotPourPrismeMots.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/results/AccumulateurMotsPourPrismeMots.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace faux_prisme_mots {

using correcteur::incremental::ConteneurTexte;
using correcteur::incremental::DonneesPhrase;
using correcteur::incremental::IterateurInfoMotsTexte;
using correcteur::incremental::IterateurPhrases;
using correcteur::incremental::TablePhrases;

// A word object that counts itself. Each construction adds one to the shared counter and each
// destruction takes one away, so the counter returns to its starting value once the objects are
// gone. With a null counter nothing is counted, otherwise the counter must outlive the object.
class FauxMot : public MotPourPrismeMots {
public:
    FauxMot(IdMot id, eCategGrossiere categ, bool merlace, int *nbVivants = nullptr)
        : id(std::move(id)), categ(categ), merlace(merlace), nbVivants(nbVivants)
    {
        if (nbVivants != nullptr)
            ++*nbVivants;
    }
    // Delegates to the main constructor so that copies are counted too. A defaulted copy would
    // skip the increment while the destructor still decrements, and the counter would end below
    // zero.
    FauxMot(FauxMot const &autre) : FauxMot(autre.id, autre.categ, autre.merlace, autre.nbVivants) {}
    ~FauxMot() override
    {
        if (nbVivants != nullptr)
            --*nbVivants;
    }

    bool operator==(MotPourPrismeMots const &autre) const override
    {
        // The cast is unchecked, so the other word must also be a FauxMot. Equality uses
        // identifier and category and leaves out the merlace flag, and the order below uses the
        // same two fields to stay consistent with it.
        auto const &a = static_cast<FauxMot const &>(autre);
        return id == a.id && categ == a.categ;
    }
    bool operator<(MotPourPrismeMots const &autre) const override
    {
        auto const &a = static_cast<FauxMot const &>(autre);
        return id != a.id ? id < a.id : categ < a.categ;
    }
    eCategGrossiere CategGrossiere() const override { return categ; }
    // The caller owns the returned copy, which counts as one more living word until it is deleted.
    MotPourPrismeMots *Clone() const override { return new FauxMot(*this); }
    IdMot DonneIdMot() const override { return id; }
    bool EstMotDuMerlace() const override { return merlace; }
    // Uses just the word number, so equal words hash alike. Words that differ only in category
    // share a hash and are told apart by the equality operator.
    uint64_t hash() const override { return static_cast<uint64_t>(id.no); }

    IdMot id;
    eCategGrossiere categ;
    bool merlace;
    int *nbVivants;
};

class FauxMotResultat : public fixture::MotResultatNeutre {
public:
    FauxMotResultat(IdMot id, UniChaine texte) : id(std::move(id)), texte(std::move(texte)) {}

    IdMot DonneIdMot() const override { return id; }
    UniChaine ChaineMot() const override { return texte; }
    // Passes both counts to the replaceable score function, so a test decides which word stands
    // out, and records the call.
    double DonneScorePertinence(uint32_t nbOccurrences, uint32_t nbMots) const override
    {
        ++nbAppels;
        return score(nbOccurrences, nbMots);
    }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> Traductions(eLangue, InterfaceRovavo *) const override
    {
        return {};
    }
    nbk::ChaineN IdentDico() const override { return id.mot; }
    int32_t DonneFreqTotaleDuMot() const override { return 1; }
    UniChaine FormeCanonique() const override { return texte; }
    UniChaine FormeCanoniqueSansAffixes() const override { return texte; }
    UniChaine ChaineCategPourTri() const override { return UniChaine(); }
    int32_t NoMot() const override { return id.no; }
    int32_t NoMotRepresentant() const override { return id.no; }

    IdMot id;
    UniChaine texte;
    // By default no word stands out.
    std::function<double(uint32_t, uint32_t)> score = [](uint32_t, uint32_t) { return 0.0; };
    // Mutable because the scoring method that increments it is const.
    mutable int nbAppels = 0;
};

// A word of the lexicon.
struct EntreeLexique {
    // Also the key of this entry in the lexicon's second map, so changing it after the word was
    // added would break lookup by identifier.
    IdMot id;
    eCategGrossiere categ = kCategGrossiereNomCommun;
    bool merlace = true;
    bool pourPrisme = true;
    eLangue langue = eLangue::Francais;
    int typeLexical = 2;
    std::vector<InfoMot::Etymologie> etymologies;
    // Null: the lender has no dictionary result for the word.
    std::unique_ptr<FauxMotResultat> resultat;
    AccumulateurMotsPourPrismeMots::ChampLexical champ;
};

class Lexique {
public:
    // A word numbered in order of addition, of the main French dictionary "FR".
    EntreeLexique &Ajoute(std::u16string const &nom, eCategGrossiere categ = kCategGrossiereNomCommun)
    {
        // Inserting comes before numbering, so the first word gets number 1, not 0. Each name is
        // meant to be added once: the number is the map's size, so adding "a", "b" and then "a"
        // again would give "a" the number 2 already held by "b".
        auto &entree = entrees[nom];
        entree.id = IdMot(nbk::ChaineN(u"FR"), static_cast<int32_t>(entrees.size()));
        entree.categ = categ;
        entree.resultat = std::make_unique<FauxMotResultat>(entree.id, UniChaine(nom));
        parId[entree.id] = &entree;
        return entree;
    }
    // Throws std::out_of_range for an unknown word instead of creating an empty entry.
    EntreeLexique &operator[](std::u16string const &nom) { return entrees.at(nom); }
    EntreeLexique const *Trouve(std::u16string const &nom) const
    {
        auto const trouve = entrees.find(nom);
        return trouve != entrees.end() ? &trouve->second : nullptr;
    }
    // The lexical field of a word: its words with their strengths.
    void Champ(std::u16string const &nom, std::vector<std::pair<std::u16string, float>> const &mots)
    {
        // Replaces the previous field of this word and leaves the other words' fields alone, so a
        // link in both directions takes two calls. The word and those listed must already be in
        // the lexicon, or at() throws.
        auto &champ = entrees.at(nom).champ;
        champ.clear();
        for (auto const &[mot, force] : mots)
            champ.emplace(entrees.at(mot).id, force);
    }

    AccumulateurMotsPourPrismeMots::FctDonneChampLexical FctChamp()
    {
        // Returns a copy of the field, and an empty field for an unknown identifier. The lambda
        // captures the lexicon's address and reads it at call time, so later changes to a field
        // are seen.
        return [this](InterfaceRovavo_MotResultat &mot) {
            auto const trouve = parId.find(mot.DonneIdMot());
            return trouve != parId.end() ? trouve->second->champ : AccumulateurMotsPourPrismeMots::ChampLexical();
        };
    }
    AccumulateurMotsPourPrismeMots::FctPreteMotRes FctPrete()
    {
        // Lends the result without giving up ownership: the caller must not delete it. Null comes
        // back both for an unknown word and for an entry whose result was reset.
        return [this](sMotPourPrismeMots const &mot) -> InterfaceRovavo_MotResultat * {
            auto const trouve = parId.find(mot->DonneIdMot());
            return trouve != parId.end() ? trouve->second->resultat.get() : nullptr;
        };
    }

    std::map<std::u16string, EntreeLexique> entrees;
    // Points into the nodes of the first map. Adding words does not move std::map nodes, so these
    // addresses and the references returned when adding stay valid.
    std::map<IdMot, EntreeLexique *> parId;
    int nbMotsVivants = 0;
};

// Answers from the lexicon entry at each call, so a test can change an entry's language or prism
// flag after the sentence was built. A null entry stands for a word outside the lexicon: French, a
// default identifier, lexical type 0 and no prism.
class FauxInfoMot : public InfoMot {
public:
    FauxInfoMot(EntreeLexique const *entree, int *nbMotsVivants) : entree(entree), nbMotsVivants(nbMotsVivants) {}

    eLangue DonneLangue() const override { return entree != nullptr ? entree->langue : eLangue::Francais; }
    void DonneIdentDicoEtNoMot(IdMot &id, bool) const override { id = entree != nullptr ? entree->id : IdMot(); }
    bool EstMotPourPrismeMots(bool) const override { return entree != nullptr && entree->pourPrisme; }
    int DonneTypeLexical() const override { return entree != nullptr ? entree->typeLexical : 0; }
    // For a word outside the lexicon the output list is left as the caller passed it, not cleared.
    void DonneEtymologies(std::vector<Etymologie> &etymologies, bool) const override
    {
        if (entree != nullptr)
            etymologies = entree->etymologies;
    }
    // Hands a new, counted word to the caller, who must delete it, or null outside the lexicon.
    MotPourPrismeMots *CreeMotPourPrismeMots(bool) const override
    {
        return entree != nullptr ? new FauxMot(entree->id, entree->categ, entree->merlace, nbMotsVivants) : nullptr;
    }

    EntreeLexique const *entree;
    int *nbMotsVivants;
};

class FausseAnalyse : public fixture::AnalyseNeutre {
public:
    struct Mot {
        UniChaine texte;
        std::unique_ptr<FauxInfoMot> info;
        bool graphieChoisie = true;
    };

    void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &f) override
    {
        // Visits the words in order with their token pair: word 3 is reported at tokens 6 and 7.
        // The word information stays owned by this analysis.
        for (std::size_t i = 0; i < mots.size(); ++i)
            f(i, mots[i].graphieChoisie, int(2 * i), int(2 * i + 1), 0, mots[i].info.get());
    }
    UniChaine DonneGraphie(int noJeton) const override
    {
        std::size_t const i = static_cast<std::size_t>(noJeton / 2);
        // The sign has to be tested on the token itself: -1 / 2 rounds to 0 and would otherwise
        // return the first word. A token past the last word gives an empty string.
        return noJeton >= 0 && i < mots.size() ? mots[i].texte : UniChaine();
    }
    correcteur::analyse::Intervalle<char> DonneIntervalleCaracteres(IterateurInfoMotsTexte const &it) const override
    {
        // Dividing first makes both tokens of a word give the same start: 6 and 7 both lead to 3 *
        // 10 = 30, hence [30, 35). The width is fixed at 5, whatever the length of the written
        // text.
        int32_t const debut = it.DonneNoJeton() / 2 * 10;
        return {debut, debut + 5};
    }
    std::vector<int> const &DonneAffichesArbreCourant() const override { return affiches; }
    int DonneNbMots(int) const override { return 1; }
    void TrouveEtendueJetonMot(int jeton, int, int &debut, int &fin) const override
    {
        // Fits the two-token layout when given a word's first token: 6 gives 6 to 7.
        debut = jeton;
        fin = jeton + 1;
    }
    // This and the next method return the position unchanged, so code that steps through them
    // stays on the same word.
    IterateurInfoMotsTexte DonneSuivant(IterateurInfoMotsTexte const &it) const override { return it; }
    IterateurInfoMotsTexte DonnePrecedent(IterateurInfoMotsTexte const &it) const override { return it; }

    std::vector<Mot> mots;
    std::vector<int> affiches;
};

class FaussePhrase : public fixture::PhraseNeutre {
public:
    explicit FaussePhrase(uint32_t rangOrigine)
    {
        rangOrig = rangOrigine;
        // Writes the rank with its high byte first, so comparing identifiers byte by byte follows
        // rank order: rank 258 gives 0, 0, 1, 2.
        for (int i = 0; i < 4; ++i)
            uuid.data[i] = static_cast<uint8_t>(rangOrigine >> (24 - 8 * i));
        // A non-zero last byte keeps the identifier from being nil, even for rank 0.
        uuid.data[15] = 0xAB;
    }
};

// The text: sentences in rank order, each with its analysis.
class TexteEnMemoire : public ConteneurTexte {
public:
    explicit TexteEnMemoire(Lexique &lexique) : lexique(lexique) {}

    TablePhrases const &DonneTablePhrases() const override { return table; }
    bool EstPhraseVisible(Phrase const &) const override { return true; }

    // A new sentence of the next rank, in the table.
    Phrase const *Ajoute(std::vector<std::u16string> const &mots)
    {
        // The rank is incremented before use, so the first sentence has rank 1, and removing a
        // sentence does not free its rank for reuse.
        auto phrase = std::make_unique<FaussePhrase>(++dernierRang);
        auto analyse = std::make_shared<FausseAnalyse>();
        for (auto const &ecrit : mots) {
            std::u16string nom = ecrit;
            // Lowers an initial A to Z only: "Chat" is looked up as "chat", but a word starting
            // with an accented capital is looked up as written. A word absent from the lexicon at
            // this moment keeps a null entry, even if it is added later.
            if (!nom.empty() && nom[0] >= u'A' && nom[0] <= u'Z')
                nom[0] = static_cast<char16_t>(nom[0] - u'A' + u'a');
            analyse->mots.push_back(
                {UniChaine(ecrit), std::make_unique<FauxInfoMot>(lexique.Trouve(nom), &lexique.nbMotsVivants)});
        }
        // Taken before the move below, which leaves the unique pointer null. This address is the
        // sentence's key in both maps.
        Phrase const *p = phrase.get();
        table[p] = DonneesPhrase{analyse, 0};
        phrases[p] = std::move(phrase);
        return p;
    }
    void Retire(Phrase const *phrase)
    {
        // The table entry goes first, because its key points to the sentence that the next line
        // destroys. The caller's pointer is unusable afterwards.
        table.erase(phrase);
        phrases.erase(phrase);
    }
    IterateurPhrases It(Phrase const *phrase) const { return DonneIterateurPhrases(phrase); }
    FausseAnalyse &Analyse(Phrase const *phrase) const
    {
        // The downcast holds because sentences are added with a FausseAnalyse. A sentence that is
        // not in the table makes at() throw.
        return static_cast<FausseAnalyse &>(*table.at(phrase).analyse);
    }

    Lexique &lexique;
    TablePhrases table;
    std::map<Phrase const *, std::unique_ptr<FaussePhrase>> phrases;
    uint32_t dernierRang = 0;
};

} // namespace faux_prisme_mots

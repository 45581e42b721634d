/*
 * Exercises the iterators that walk a text by sentence, display unit, word and token, over a small
 * text held in memory. Each test builds sentences with a rank and tokens, puts them in a text
 * container with an analysis that gives their display units, and may hide some of them. The
 * iterators then ask the container which sentences are shown, the sentence for its token texts and
 * the analysis for units and words. The sentences belong to the test and the container keeps their
 * addresses, so they are declared before it.
 */
#include "libparlance/results/IterateursTexte.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "libcorekit/strings/UniChaine.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/prisms/DetectPrisme.h"
#include "libparlance/results/ResAnalyse.h"
#include "libparlance/tests/fixture/AnalyseNeutre.h"
#include "libparlance/results/Incoherences.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace {

using namespace correcteur::incremental;

// A sentence whose place in the text is set by its origin rank, then by the first byte of its
// UUID. Its tokens are pointers to literals, one token "a" by default.
class PhraseRangee : public fixture::PhraseNeutre {
public:
    PhraseRangee(uint32_t rangOrigine, uint8_t premierOctet, std::vector<char16_t const *> jetons = {u"a"})
        : jetons(std::move(jetons))
    {
        rangOrig = rangOrigine;
        uuid.data[0] = premierOctet;
    }
    std::optional<int32_t> NbJetonsOpt() const override { return static_cast<int32_t>(jetons.size()); }
    nbk::ChaineN DonneGraphieCouranteDeA(int32_t premier, int32_t dernier) const override
    {
        // Both bounds are included and nothing is put between tokens: 0 to 1 over "chat", "noir"
        // gives "chatnoir". A last token below the first gives an empty text, and at() throws on a
        // token that does not exist.
        nbk::ChaineN texte;
        for (int32_t i = premier; i <= dernier; ++i)
            texte += nbk::ChaineN(jetons.at(static_cast<size_t>(i)));
        return texte;
    }

    // Public so that a test can respell a token while iterators already point at it.
    std::vector<char16_t const *> jetons;
};

// An analysis whose display units are given; every unit holds one word but the
// one at token 4, which holds two (tokens 4-5 and 6). Word steps are not
// exercised here: they belong to the analysis.
class AnalyseAffiches : public fixture::AnalyseNeutre {
public:
    explicit AnalyseAffiches(std::vector<int> affiches) : affiches(std::move(affiches)) {}
    void PourChaqueInfoMotArbreCourant(FonctionInfoMot const &) override {}
    UniChaine DonneGraphie(int) const override { return UniChaine(); }
    correcteur::analyse::Intervalle<char> DonneIntervalleCaracteres(IterateurInfoMotsTexte const &) const override
    {
        return {};
    }
    std::vector<int> const &DonneAffichesArbreCourant() const override { return affiches; }
    int DonneNbMots(int jeton) const override { return jeton == 4 ? 2 : 1; }
    void TrouveEtendueJetonMot(int jeton, int noMot, int &debut, int &fin) const override
    {
        // Word 0 of token 4 starts at 4 and word 1 at 4 + 2 * 1 = 6, a number that no unit list
        // here contains, so a test can tell that it came from this method.
        debut = jeton + 2 * noMot;
        fin = debut + 1;
    }
    IterateurInfoMotsTexte DonneSuivant(IterateurInfoMotsTexte const &it) const override { return it; }
    IterateurInfoMotsTexte DonnePrecedent(IterateurInfoMotsTexte const &it) const override { return it; }

    std::vector<int> affiches;
};

// The table is keyed by sentence address but walked in text order, whatever the order of the calls
// to Ajoute. Visibility is looked up at each question, so a sentence can be hidden after it was
// added.
class TexteEnMemoire : public ConteneurTexte {
public:
    TablePhrases const &DonneTablePhrases() const override { return phrases; }
    bool EstPhraseVisible(Phrase const &phrase) const override { return !cachees.contains(&phrase); }

    void Ajoute(PhraseRangee &phrase, std::vector<int> affiches = {0})
    {
        // Adding a sentence again replaces its analysis.
        phrases[&phrase] = DonneesPhrase{std::make_shared<AnalyseAffiches>(std::move(affiches)), 0};
    }

    TablePhrases phrases;
    std::set<Phrase const *> cachees;
};

TEST(IterateursTexteOrdre, RangDOrigineDAbordPuisOctetsDeLUUIDNonSignes)
{
    // c and d share a rank, so the byte decides: 0x7F is 127 and 0x80 is 128. Read as signed, 0x80
    // would be -128 and the order would turn round.
    PhraseRangee a(1, 0xF0), b(2, 0x00), c(2, 0x80), d(2, 0x7F);
    ComparePhrases const avant;
    EXPECT_TRUE(avant(&a, &b));
    EXPECT_FALSE(avant(&b, &a));
    EXPECT_TRUE(avant(&d, &c)) << "UUID bytes compare as unsigned";
    EXPECT_TRUE(avant(&b, &d));
    EXPECT_FALSE(avant(&c, &c));
    // Another object with the same rank and bytes is equivalent to c: the addresses play no part
    // in the order.
    PhraseRangee jumelle(2, 0x80);
    EXPECT_FALSE(avant(&c, &jumelle));
    EXPECT_FALSE(avant(&jumelle, &c));
}

TEST(IterateursTexteMarche, LesPhrasesCacheesSontSauteesDansLesDeuxSens)
{
    PhraseRangee p1(1, 0), p2(2, 0), p3(3, 0);
    TexteEnMemoire texte;
    // Added out of order on purpose; the walk must still begin at p1.
    texte.Ajoute(p3);
    texte.Ajoute(p1);
    texte.Ajoute(p2);
    texte.cachees.insert(&p2);

    IterateurPhrases it = texte.DebutTexte();
    ASSERT_TRUE(it.EstValide());
    EXPECT_EQ(it.DonnePhrase(), &p1);
    ++it;
    EXPECT_EQ(it.DonnePhrase(), &p3);
    // The postfix step hands back the old place, p3, while the iterator itself moves on to the
    // end.
    IterateurPhrases const sur3 = it++;
    EXPECT_EQ(it, texte.FinTexte());
    EXPECT_FALSE(it.EstValide());
    EXPECT_EQ(sur3.DonnePhrase(), &p3);
    // Stepping back from the end gives the last shown sentence; the next step passes over p2 and
    // reaches p1.
    --it;
    EXPECT_EQ(it.DonnePhrase(), &p3);
    --it;
    EXPECT_EQ(it.DonnePhrase(), &p1);
    EXPECT_TRUE(texte.DonneIterateurPhrases(&p1) < sur3);
    EXPECT_FALSE(sur3 < texte.DonneIterateurPhrases(&p1));
    EXPECT_EQ(texte.DonneIterateurPhrases(&p2), sur3) << "a hidden sentence's position moves to the next shown one";
}

TEST(IterateursTexteMarche, LeRetourArriereSArreteALaPremierePhraseMemeCachee)
{
    PhraseRangee p1(1, 0), p2(2, 0);
    TexteEnMemoire texte;
    texte.Ajoute(p1);
    texte.Ajoute(p2);
    texte.cachees.insert(&p1);
    IterateurPhrases it = texte.DonneIterateurPhrases(&p2);
    // There is nothing shown before p2, so the step back rests on p1 although it is hidden. Going
    // forward, DebutTexte passes over the same sentence and gives p2.
    --it;
    EXPECT_EQ(it.DonnePhrase(), &p1);
    EXPECT_EQ(texte.DebutTexte().DonnePhrase(), &p2);
}

TEST(IterateursTexteMarche, UnTexteSansPhraseVisibleNAQueSaFin)
{
    PhraseRangee p1(1, 0);
    TexteEnMemoire texte;
    // No sentence at all and one hidden sentence must look the same: the start equals the end.
    EXPECT_EQ(texte.DebutTexte(), texte.FinTexte());
    texte.Ajoute(p1);
    texte.cachees.insert(&p1);
    EXPECT_EQ(texte.DebutTexte(), texte.FinTexte());
    EXPECT_EQ(IterateurPhrases(), IterateurPhrases());
    EXPECT_FALSE(IterateurPhrases().EstValide());
}

TEST(IterateursTexteAffiches, LesUnitesSeSuiventDUnePhraseALAutre)
{
    PhraseRangee p1(1, 0), p2(2, 0), p3(3, 0);
    TexteEnMemoire texte;
    texte.Ajoute(p1, {0, 2});
    texte.Ajoute(p2, {0});
    texte.Ajoute(p3, {1, 4});
    texte.cachees.insert(&p2);

    IterateurAffichesTexte it = texte.DebutTexte().PremiereAffiche();
    std::vector<std::pair<Phrase const *, int>> vues;
    // The loop stops on the validity of the sentence iterator, since the unit iterator passes to
    // the next shown sentence by itself when a unit list runs out.
    for (; it.DonneIterateurPhrases().EstValide(); ++it)
        vues.emplace_back(it.DonneIterateurPhrases().DonnePhrase(), it.DonneNoJeton());
    std::vector<std::pair<Phrase const *, int>> const attendues{{&p1, 0}, {&p1, 2}, {&p3, 1}, {&p3, 4}};
    EXPECT_EQ(vues, attendues);
    EXPECT_EQ(it, IterateurAffichesTexte(texte.FinTexte(), 0));

    --it;
    EXPECT_EQ(it, texte.DonneIterateurPhrases(&p3).DerniereAffiche());
    --it;
    --it;
    EXPECT_EQ(it.DonneIterateurPhrases().DonnePhrase(), &p1);
    // The index is the place in the unit list, not a token number: p1 has units {0, 2}, so index 1
    // stands for token 2.
    EXPECT_EQ(it.DonneIndexAffiche(), 1u);
    EXPECT_TRUE(it < texte.DonneIterateurPhrases(&p3).PremiereAffiche());
    EXPECT_TRUE(texte.DebutTexte().PremiereAffiche() < it);
}

TEST(IterateursTexteMots, LeDernierMotEstLeDernierDeLaDerniereUnite)
{
    PhraseRangee p1(1, 0), p2(2, 0);
    TexteEnMemoire texte;
    texte.Ajoute(p1, {0, 4});
    texte.Ajoute(p2, {0, 3});
    // The last unit of p1 is token 4, which holds two words, and the second starts at token 6. The
    // last unit of p2 holds one word, so its own number 3 comes back.
    EXPECT_EQ(texte.DonneIterateurPhrases(&p1).DernierInfoMot().DonneNoJeton(), 6);
    EXPECT_EQ(texte.DonneIterateurPhrases(&p2).DernierInfoMot().DonneNoJeton(), 3);

    IterateurInfoMotsTexte const premier = texte.DebutTexte().PremierInfoMot();
    EXPECT_EQ(premier.DonneNoJeton(), 0);
    EXPECT_TRUE(premier < IterateurInfoMotsTexte(texte.DebutTexte(), 1));
    // Word 9 of p1 still comes before word 0 of p2: the sentence is compared first, the token only
    // within one sentence.
    EXPECT_TRUE(IterateurInfoMotsTexte(texte.DebutTexte(), 9) < texte.DonneIterateurPhrases(&p2).PremierInfoMot());
    EXPECT_FALSE(premier < premier);
    EXPECT_TRUE(premier <= premier);
}

TEST(IterateursTexteJetons, LesJetonsSeSuiventDUnePhraseVisibleALAutre)
{
    PhraseRangee p1(1, 0, {u"Il", u"pleut", u"."}), p2(2, 0, {u"Cachée"}), p3(3, 0, {u"Oui", u"."});
    TexteEnMemoire texte;
    texte.Ajoute(p1);
    texte.Ajoute(p2);
    texte.Ajoute(p3);
    texte.cachees.insert(&p2);

    std::vector<nbk::ChaineN> vus;
    IterateurJetonsTexte it = texte.DebutTexte().PremierJeton();
    for (; it.DonneIterateurPhrases().EstValide(); ++it)
        vus.push_back(it.DonneTexte());
    EXPECT_EQ(vus, (std::vector<nbk::ChaineN>{u"Il", u"pleut", u".", u"Oui", u"."}));
    EXPECT_EQ(it, IterateurJetonsTexte(texte.FinTexte(), 0)) << "the end of the text is (end, 0)";

    --it;
    EXPECT_EQ(it, texte.DonneIterateurPhrases(&p3).DernierJeton());
    // From the last token of p3, one step reaches "Oui" and the next passes over p2 to the final
    // "." of p1, token 2.
    --it;
    --it;
    EXPECT_EQ(it, texte.DonneIterateurPhrases(&p1).DernierJeton()) << "the hidden sentence is skipped backwards";
    EXPECT_EQ(it.DonneNoJeton(), 2);
}

TEST(IterateursTexteJetons, OrdreDesPositions)
{
    PhraseRangee p1(1, 0, {u"a", u"b", u"c"}), p2(2, 0, {u"d"});
    TexteEnMemoire texte;
    texte.Ajoute(p1);
    texte.Ajoute(p2);
    IterateurPhrases const s1 = texte.DonneIterateurPhrases(&p1);
    IterateurPhrases const s2 = texte.DonneIterateurPhrases(&p2);
    struct Cas {
        IterateurJetonsTexte a, b;
        bool avant, avantOuEgal;
    };
    // Positions such as 9 or -1 match no token of the sentence. Ordering them must work all the
    // same, as it compares numbers and reads no text.
    Cas const cas[] = {
        {{s1, 0}, {s1, 1}, true, true},
        {{s1, 1}, {s1, 0}, false, false},
        {{s1, 1}, {s1, 1}, false, true},
        {{s1, 9}, {s2, 0}, true, true},  // other sentences: the token numbers do not count
        {{s2, 0}, {s1, 9}, false, false},
        {{s1, -1}, {s1, 0}, true, true}, // signed token numbers
        {{s2, 0}, {texte.FinTexte(), 0}, true, true}, // the end follows every sentence
        {{texte.FinTexte(), 0}, {s2, 0}, false, false},
        {{texte.FinTexte(), 0}, {texte.FinTexte(), 0}, false, true},
    };
    for (Cas const &c : cas) {
        EXPECT_EQ(c.a < c.b, c.avant) << c.a.DonneNoJeton() << " / " << c.b.DonneNoJeton();
        EXPECT_EQ(c.a <= c.b, c.avantOuEgal) << c.a.DonneNoJeton() << " / " << c.b.DonneNoJeton();
    }
}

TEST(IterateursTexteJetons, LeTexteDUnJetonEstSaGraphieCourante)
{
    PhraseRangee p1(1, 0, {u"chat", u"noir"});
    TexteEnMemoire texte;
    texte.Ajoute(p1);
    IterateurJetonsTexte const jeton(texte.DebutTexte(), 1);
    IterateurInfoMotsTexte const mot(texte.DebutTexte(), 1);
    EXPECT_EQ(jeton.DonneTexte(), nbk::ChaineN(u"noir"));
    // Both iterators were made before this change and must give the new spelling, so neither may
    // keep a copy of the text.
    p1.jetons[1] = u"blanc";
    EXPECT_EQ(jeton.DonneTexte(), nbk::ChaineN(u"blanc"));
    EXPECT_EQ(mot.DonneTexte(), nbk::ChaineN(u"blanc"));
}

} // namespace

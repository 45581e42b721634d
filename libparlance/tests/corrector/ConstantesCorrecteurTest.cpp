/*
 * Checks that the search for interlocutor words answers alike in its several forms: with a
 * splitter given by the caller, with its own splitting, on a bare text and over a group of
 * sentences. The reference is a plain comparison of the words of a text with the list words, run
 * on texts derived from those same lists. Other tests compare the two word splitters, run the
 * group search on several threads while another reads the marks, and cover final punctuation, a
 * mutex and the run-once creation of shared objects. Sentences are built afresh for each search,
 * because the search leaves its mark on them.
 */
#include "libparlance/corrector/ConstantesCorrecteur.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "libcorekit/foundation/OperationUnique.h"
#include "libparlance/corrector/CtrlCorrImpl.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/corrector/PhraseImpl.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/text/ElisionMots.h"
#include "libparlance/tests/fixture/PhraseNeutre.h"

namespace {

// The engine's preferences with the given languages active, on a context of
// their own.
class PrefsLangues : public PrefsLing {
public:
    explicit PrefsLangues(bool francais, bool anglais) : PrefsLing(contexte)
    {
        // One bit per language, at the position of its eLangue value. With both flags false the
        // mask is 0 and no language is added, which is how the tests get preferences without an
        // active language.
        AjouteLanguesActives((francais ? 1u << static_cast<int>(eLangue::Francais) : 0u) |
                             (anglais ? 1u << static_cast<int>(eLangue::Anglais) : 0u));
    }

private:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
};

// A neutral sentence whose text is set straight from a literal, so that a test needs no cutting
// into sentences.
class PhraseTexte : public fixture::PhraseNeutre {
public:
    using ReceveurTrace::RecoisTrace;
    // The text is read up to its terminating zero, so a unit of value 0 inside it would cut it
    // short.
    explicit PhraseTexte(char16_t const *t) { texteTexteur = nbk::ChaineNAvecAttributs(nbk::ChaineN(t)); }
};

// The splitter handed to the search forms that take one. It passes the same true flag as
// InterlocuteurSansFiltre, so both sides compare the same pieces.
std::vector<nbk::ChaineN> MotsAttaches(nbk::ChaineN const &texte)
{
    return chaineling::SepareEnMots(texte, true);
}

TEST(ConstantesCorrecteur, InterlocutorWordsMarkTheSentence)
{
    struct Cas {
        char const *nom;
        char16_t const *texte;
        bool francais, anglais;
        bool marquee;
    };
    // Case is part of what is tested: "me" and "ME" count but "Me" does not, while "vous" counts
    // in its three spellings. A word counts only when its own language is active, so "Merci pour
    // vous." stays unmarked with English alone.
    Cas const cas[] = {
        {"vous", u"Merci pour vous.", true, false, true},
        {"VOUS in capitals", u"MERCI POUR VOUS.", true, false, true},
        {"Vous capitalised", u"Vous partez.", true, false, true},
        {"Me capitalised: case counts", u"Me voici.", true, false, false},
        {"me in lower case", u"Il me voit.", true, false, true},
        {"ME in capitals", u"IL ME VOIT.", true, false, true},
        {"j with a typewriter apostrophe", u"j'arrive", true, false, true},
        {"j with a typographic apostrophe", u"J\u2019arrive", true, false, true},
        {"dis-moi", u"Dis-moi tout.", true, false, true},
        {"French words, French not active", u"Merci pour vous.", false, true, false},
        {"I alone, English active", u"I am here.", false, true, true},
        {"I with an apostrophe", u"I\u2019m here.", false, true, true},
        {"lower-case i", u"i am here.", false, true, false},
        {"YOUR in capitals", u"IS THIS YOUR BAG?", false, true, true},
        {"English word with only French active", u"Is this your bag?", true, false, false},
        {"French then English", u"The cat sleeps on my chair.", true, true, true},
        {"no interlocutor", u"Le chat dort.", true, true, false},
        {"no language active", u"Merci pour vous.", false, false, false},
    };
    for (Cas const &c : cas) {
        PhraseTexte p(c.texte);
        PrefsLangues prefs(c.francais, c.anglais);
        // The returned answer and the mark left on the sentence are checked separately, since a
        // search could get one right and not the other.
        EXPECT_EQ(CtrlCorrImpl::MarqueSiInterlocuteur(p, prefs, MotsAttaches), c.marquee) << c.nom;
        EXPECT_EQ(p.PhraseContientInterlocuteur(), c.marquee) << c.nom;
        // The controller's own splitting, without a string per word.
        PhraseTexte q(c.texte);
        EXPECT_EQ(CtrlCorrImpl::MarqueSiInterlocuteur(q, prefs), c.marquee) << c.nom;
        EXPECT_EQ(q.PhraseContientInterlocuteur(), c.marquee) << c.nom;
    }
}

// Every word against every list word, with nothing passed over: what the
// search must answer, whatever it skips to go faster.
bool InterlocuteurSansFiltre(nbk::ChaineN const &texte, bool francais, bool anglais)
{
    // Each word meets two lists with different comparison options: the second list holds the words
    // whose exact form matters. One match in either is enough.
    auto const contient = [](std::vector<nbk::ChaineN> const &mots, auto const &liste, auto const &exacts) {
        for (nbk::ChaineN const &mot : mots) {
            for (nbk::ChaineN const &m : liste)
                if (mot.Egal(m, correcteur::kOptionsInterlocuteur))
                    return true;
            for (nbk::ChaineN const &m : exacts)
                if (mot.Egal(m, correcteur::kOptionsInterlocuteurExacts))
                    return true;
        }
        return false;
    };
    std::vector<nbk::ChaineN> const mots = chaineling::SepareEnMots(texte, true);
    // A language's lists are consulted only if that language is active; with neither active the
    // answer is false whatever the text.
    return (francais && contient(mots, correcteur::kInterlocuteurFrancais, correcteur::kInterlocuteurFrancaisExacts)) ||
           (anglais && contient(mots, correcteur::kInterlocuteurAnglais, correcteur::kInterlocuteurAnglaisExacts));
}

TEST(ConstantesCorrecteur, TheInterlocutorSearchAnswersAsComparingEveryWord)
{
    // Each list word as it stands, in capitals, capitalised, with its first
    // unit changed to look-alikes beyond ASCII (a leading hyphen too) or to a
    // neighbouring letter, with one unit more or less, alone and inside a
    // sentence.
    std::vector<std::u16string> mots;
    // Generic, because it is called with four separate lists. Each list word must have at least
    // one unit: substr(1) below throws on an empty string.
    auto const ajoute = [&](auto const &liste) {
        for (nbk::ChaineN const &m : liste) {
            std::u16string const w(m.Prete());
            mots.push_back(w);
            // Six copies, each then altered in its own way. Where a condition below does not hold,
            // the copy stays equal to the word and merely repeats a case: "-moi" has no
            // capitalised form, for instance.
            std::u16string haut = w, initiale = w, voisine = w, kelvin = w, plein = w, tiret = w;
            for (char16_t &c : haut)
                if (c >= u'a' && c <= u'z')
                    c = char16_t(c - u'a' + u'A');
            if (!initiale.empty() && initiale[0] >= u'a' && initiale[0] <= u'z')
                initiale[0] = char16_t(initiale[0] - u'a' + u'A');
            // Stops before z, whose next unit is no letter. A word "vous" gives "wous".
            if (!voisine.empty() && voisine[0] >= u'a' && voisine[0] < u'z')
                voisine[0] = char16_t(voisine[0] + 1);
            // The Kelvin sign, which Unicode case folding turns into a plain k: a unit beyond
            // ASCII that can still equal an ASCII letter when case is ignored.
            if (!kelvin.empty())
                kelvin[0] = u'\u212A';
            // Setting bit 0x20 brings an ASCII capital to lower case first: I (0x49) becomes i
            // (0x69), eight after a, hence 0xFF49. A hyphen already has that bit and lands on
            // 0xFF0D, the full-width hyphen.
            if (!plein.empty())
                plein[0] = char16_t(0xFF41 + (w[0] | 0x20) - u'a');  // full-width letter
            if (!tiret.empty() && tiret[0] == u'-')
                tiret[0] = u'\u2010';
            for (std::u16string const &v : {haut, initiale, voisine, kelvin, plein, tiret, w + u"s", w.substr(1),
                                             std::u16string(u"\u2019") + w, w + u"'"})
                mots.push_back(v);
            // Each later unit changed alone: the search's masks cover every
            // position, and decide alone for a word of ASCII units.
            for (std::size_t k = 1; k < w.size(); ++k) {
                char16_t const c = w[k];
                std::vector<char16_t> autres = {u'\u212A', u'\u02BC', u'\u2010', u'\u2019', u'\'', u'-', u' ',
                                                u'\u00F4', u'\u00D4', u'e', u'E'};
                if (c >= u'a' && c <= u'z') {
                    autres.push_back(char16_t(c - u'a' + u'A'));
                    // Wraps z round to a, so the neighbour is still a letter.
                    autres.push_back(char16_t(c == u'z' ? u'a' : c + 1));
                    autres.push_back(char16_t(0xFF41 + c - u'a'));
                }
                for (char16_t a : autres) {
                    // Starts again from the untouched word, so that exactly one position differs,
                    // or none when the replacement equals the unit already there.
                    std::u16string v = w;
                    v[k] = a;
                    mots.push_back(v);
                }
            }
        }
    };
    ajoute(correcteur::kInterlocuteurFrancais);
    ajoute(correcteur::kInterlocuteurFrancaisExacts);
    ajoute(correcteur::kInterlocuteurAnglais);
    ajoute(correcteur::kInterlocuteurAnglaisExacts);
    // Texts not derived from the lists: empty, punctuation only, ordinary words, a 70-unit word
    // followed by a real match, and digits stuck to list words.
    std::vector<std::u16string> textes = {u"", u".", u" ' - \u2019 ", u"Le chat dort.",
                                          std::u16string(70, u'v') + u" vous", u"1vous 2me tu3"};
    // At the edges of the filter by length and first unit: a first unit that
    // list words have at other lengths only (vo, ye, jou, Ime), blanks,
    // digits, apostrophes and hyphens first at lengths that have list words,
    // and the last length bucket (62 to 65 units) that gathers every longer
    // word.
    for (char16_t const *m : {u"vo", u"ye", u"jou", u"Ime", u"-t", u"'e", u"\u2010t", u"m\u2019e", u"  ", u"..", u"1e",
                              u"'", u"\u2019", u"-", u"\u2019t", u"\u00A0", u"\u00A0e", u"j'", u"J'", u"t'", u"I'"})
        mots.push_back(m);
    // n is the length of the whole word: the initial plus n - 1 times e.
    for (std::size_t n : {62, 63, 64, 65})
        for (char16_t initiale : {u'v', u'm', u'-', u'I'})
            mots.push_back(initiale + std::u16string(n - 1, u'e'));
    // Each word is tried as the whole text, then between a comma and a question mark, where the
    // splitting has to isolate it.
    for (std::u16string const &m : mots) {
        textes.push_back(m);
        textes.push_back(u"Alors, " + m + u" ? Dis-le.");
    }
    for (std::u16string const &t : textes)
        for (auto const &[francais, anglais] : {std::pair{true, false}, {false, true}, {true, true}, {false, false}}) {
            PrefsLangues prefs(francais, anglais);
            PhraseTexte p(t.c_str());
            // The expected answer is worked out from the same zero-terminated text that the
            // sentence receives.
            bool const attendu = InterlocuteurSansFiltre(nbk::ChaineN(t.c_str()), francais, anglais);
            EXPECT_EQ(CtrlCorrImpl::MarqueSiInterlocuteur(p, prefs), attendu) << to_string(nbk::ChaineN(t.c_str()));
            PhraseTexte q(t.c_str());
            EXPECT_EQ(CtrlCorrImpl::MarqueSiInterlocuteur(q, prefs, MotsAttaches), attendu)
                << to_string(nbk::ChaineN(t.c_str()));
            EXPECT_EQ(CtrlCorrImpl::TexteContientInterlocuteur(nbk::ChaineN(t.c_str()), prefs), attendu)
                << to_string(nbk::ChaineN(t.c_str()));
        }
    // The search over a group of sentences, which asks the active languages
    // once for the group, marks each as the search of each alone.
    for (auto const &[francais, anglais] : {std::pair{true, false}, {false, true}, {true, true}, {false, false}}) {
        PrefsLangues prefs(francais, anglais);
        std::vector<std::unique_ptr<PhraseTexte>> phrases;
        std::vector<PhraseImpl *> groupe;
        for (std::u16string const &t : textes) {
            // The sentences live on the heap, so the raw pointers in the group stay good while
            // this vector grows. Both vectors follow the order of the texts, which lets the check
            // below use one index.
            phrases.push_back(std::make_unique<PhraseTexte>(t.c_str()));
            groupe.push_back(phrases.back().get());
        }
        // A null entry in the group must be passed over without disturbing the others.
        groupe.push_back(nullptr);
        CtrlCorrImpl::RechercheInterlocuteurMultifil(groupe, prefs);
        for (std::size_t i = 0; i < textes.size(); ++i)
            EXPECT_EQ(phrases[i]->PhraseContientInterlocuteur(),
                      InterlocuteurSansFiltre(nbk::ChaineN(textes[i].c_str()), francais, anglais))
                << to_string(nbk::ChaineN(textes[i].c_str()));
    }
}

// The pieces as views are the pieces as strings, whatever stretch is asked,
// past the end of the text too.
TEST(ConstantesCorrecteur, PiecesAsViewsAreThePiecesAsStrings)
{
    std::u16string const textes[] = {u"", u"l'homme porte-monnaie, \u2019 -vous- dis-moi", u"  -- '' a",
                                     u"aujourd\u2019hui - x-", u"\u00A0mot\u200B mot"};
    for (std::u16string const &t : textes) {
        nbk::ChaineN const texte(t.c_str());
        // The bounds cover empty stretches, ends before their start (5 to 3) and both bounds
        // beyond the text.
        for (bool attaches : {true, false})
            for (uint64_t debut : {uint64_t(0), uint64_t(1), uint64_t(5), t.size(), t.size() + 3})
                for (uint64_t fin : {uint64_t(0), uint64_t(3), t.size() / 2, t.size(), t.size() + 7}) {
                    std::vector<nbk::ChaineN> const attendu = chaineling::SepareEnMots(texte, attaches, debut, fin);
                    // Starts with a leftover piece: the size check fails if the splitter appends
                    // to the vector instead of replacing its content.
                    std::vector<std::u16string_view> vus = {u"reste d'avant"};
                    chaineling::SepareEnMorceaux(texte.Prete(), attaches, vus, debut, fin);
                    // Must stop the test on a mismatch, since the loop below indexes both vectors
                    // by the size of one.
                    ASSERT_EQ(vus.size(), attendu.size());
                    for (std::size_t i = 0; i < vus.size(); ++i)
                        EXPECT_EQ(vus[i], attendu[i].Prete());
                }
    }
}

TEST(ConstantesCorrecteur, TheSearchMarksSentencesSharedOutAmongThreads)
{
    std::vector<std::unique_ptr<PhraseTexte>> phrases;
    // Odd positions hold a sentence with an interlocutor, even ones a sentence without: 20 of
    // each.
    for (int i = 0; i < 40; ++i)
        phrases.push_back(std::make_unique<PhraseTexte>(i % 2 ? u"Tu viens ?" : u"Il vient."));
    PrefsLangues prefs(true, true);
    std::vector<std::thread> fils;
    for (int f = 0; f < 4; ++f) {
        std::vector<PhraseImpl *> part;
        // Thread f takes sentences f, f + 4, f + 8 and so on, so no sentence is given to two
        // threads.
        for (std::size_t i = std::size_t(f); i < phrases.size(); i += 4)
            part.push_back(phrases[i].get());
        // The share is copied into the thread, as the local vector ends with this turn of the
        // loop; the preferences are shared by reference and outlive the joins.
        fils.emplace_back([part, &prefs] { CtrlCorrImpl::RechercheInterlocuteurMultifil(part, prefs, MotsAttaches); });
    }
    // Another thread reads the marks meanwhile.
    std::atomic<int> vues{0};
    std::thread lecteur([&] {
        for (auto const &p : phrases)
            vues += p->PhraseContientInterlocuteur() ? 1 : 0;
    });
    for (std::thread &f : fils)
        f.join();
    lecteur.join();
    for (std::size_t i = 0; i < phrases.size(); ++i)
        EXPECT_EQ(phrases[i]->PhraseContientInterlocuteur(), i % 2 == 1) << i;
    // The reader may run before, during or after the marking, so its count can be anything from 0
    // to 20. More would mean that an unmarked sentence was seen as marked.
    EXPECT_LE(vues.load(), 20);
}

TEST(ConstantesCorrecteur, FinalPunctuationOfACorrection)
{
    struct Cas {
        char16_t const *texte;
        bool virgule, marque;
    };
    // A comma is not a final mark, so no text here satisfies both tests, and the empty text
    // satisfies neither.
    Cas const cas[] = {
        {u"Bonjour,", true, false}, {u"Bonjour?", false, true}, {u"Bonjour!", false, true},
        {u"Bonjour.", false, true}, {u"Bonjour", false, false}, {u"", false, false},
    };
    for (Cas const &c : cas) {
        UniChaine const t(c.texte);
        EXPECT_EQ(correcteur::FinitParVirgule(t), c.virgule) << t.PreteUTF8();
        EXPECT_EQ(correcteur::FinitParMarqueFinale(t), c.marque) << t.PreteUTF8();
    }
}

TEST(ConstantesCorrecteur, TheUnrecognisedWordsMutexIsOneForTheProcess)
{
    nbk::DMutex &m = correcteur::MutexMotsInconnus();
    EXPECT_EQ(&m, &correcteur::MutexMotsInconnus());
    nbk::StVerrouilleDMutex verrou(&m);
}

// The run-once slot of the shared objects, with a type that counts its builds.
struct ObjetCompte {
    // Atomic, because a faulty slot could run the constructor on several threads at once.
    static std::atomic<int> nbConstructions;
    ObjetCompte()
    {
        // Counts first, sleeps, then sets the value. The pause leaves time for other callers to
        // arrive mid-build: a second build would show in the count, and an object handed out too
        // early would show 0 instead of 42.
        ++nbConstructions;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        valeur = 42;
    }
    int valeur = 0;
};
std::atomic<int> ObjetCompte::nbConstructions{0};

// Calls the function from eight threads at nearly the same moment and returns the distinct
// pointers obtained; a single element means that the callers all got the same object.
template <typename F>
std::set<void *> AppelsConcurrents(F appel)
{
    constexpr int kNbFils = 8;
    std::atomic<int> prets{0};
    std::vector<void *> resultats(kNbFils);
    std::vector<std::thread> fils;
    for (int i = 0; i < kNbFils; ++i)
        fils.emplace_back([&, i] {
            ++prets;
            // The threads wait here until the last has started; otherwise the first could finish
            // its call before the others begin, and nothing would be concurrent.
            while (prets.load() < kNbFils)
                std::this_thread::yield();
            // Each thread writes only its own element of a vector sized beforehand, so no lock is
            // needed; the joins make the results visible to the caller.
            resultats[std::size_t(i)] = appel();
        });
    for (std::thread &f : fils)
        f.join();
    return std::set<void *>(resultats.begin(), resultats.end());
}

TEST(CtrlFilsAnalyse, TheRunOnceSlotBuildsOnceForConcurrentFirstCallers)
{
    // Counted from this run's slot on: a repeated run finds the count of the
    // one before.
    ObjetCompte::nbConstructions = 0;
    // Local to the test, so a repeated run starts with an empty slot.
    nbk::VariableParesseuse<ObjetCompte *> emplacement;
    std::set<void *> vus = AppelsConcurrents([&]() -> void * {
        ObjetCompte *o = emplacement.Donne();
        EXPECT_EQ(o->valeur, 42);
        return o;
    });
    EXPECT_EQ(vus.size(), 1u);
    EXPECT_EQ(ObjetCompte::nbConstructions.load(), 1);
}

TEST(CtrlFilsAnalyse, CommunIsOneControllerForConcurrentFirstCallers)
{
    std::set<void *> vus = AppelsConcurrents([]() -> void * { return CtrlFilsAnalyse::Commun(); });
    // An empty set would make the dereference of begin() below undefined, hence the assertion that
    // stops the test.
    ASSERT_EQ(vus.size(), 1u);
    CtrlFilsAnalyse *c = CtrlFilsAnalyse::Commun();
    EXPECT_EQ(*vus.begin(), c);
    EXPECT_EQ(c->CapaciteFils(), 16u);
    // Obtaining the controller must not start threads by itself: it has room for 16, and both
    // counts are still 0.
    EXPECT_EQ(c->NbFils(), 0);
    EXPECT_EQ(c->NbFilsAutorises(), 0);
}

} // namespace

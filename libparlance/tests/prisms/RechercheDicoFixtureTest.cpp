// The fixture language modules' main-dictionary search over the compiled
// fixture lexicons: every kind of search under its options, the limits, the
// stop delegate, several threads at once, and damaged lexicon files.

#include "libparlance/tests/fixture/RechercheDicoFixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/settings/DLocale.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/prisms/FormeDetectee.h"

namespace {

using fixture::FormeDicoFixture;
using fixture::RechercheDicoFixture;
using nbk::ChaineN;
using Options = rdico::InterfaceRechercheDico::TableOptions;
using Textes = std::set<std::u16string>;

// Builds the path of a compiled lexicon from its language code: "fr" leads to lexique.fr.qlx in
// the fixture directory.
UniChemin CheminLexique(char const *langue)
{
    return UniChemin(std::string(PARLANCE_LEXIQUES_FIXTURE) + "/lexique." + langue + ".qlx", UniChaine::kCodageUTF8);
}

// The lexicon is opened at the first call and shared by all the tests that follow. The language
// guarantees that a local static is built once even when threads arrive together; the searches on
// it must therefore leave no trace from one test to the next.
RechercheDicoFixture &Francais()
{
    static RechercheDicoFixture recherche(CheminLexique("fr"), eLangue::Francais);
    return recherche;
}

RechercheDicoFixture &Anglais()
{
    static RechercheDicoFixture recherche(CheminLexique("en"), eLangue::Anglais);
    return recherche;
}

// The options a row names, by bit: 1 case, 2 accents, 4 non-letters, 8 no proper
// nouns, 16 canonical forms only, 32 near words.
Options Table(unsigned bits, uint64_t maximum = 0)
{
    // Only the options asked for are entered, and the others stay absent instead of being set to
    // 0. Table(1 | 8) holds two entries, and a maximum of 0 means that no limit is entered.
    Options o;
    if (bits & 1)
        o[rdico::MalgrayCasse] = 1;
    if (bits & 2)
        o[rdico::MalgrayAccent] = 1;
    if (bits & 4)
        o[rdico::AccepteNonAlpha] = 1;
    if (bits & 8)
        o[rdico::NePasInclureNomsPropres] = 1;
    if (bits & 16)
        o[rdico::SlmtFormeCanonique] = 1;
    if (bits & 32)
        o[rdico::AvecRecuperation] = 1;
    if (maximum != 0)
        o[rdico::MaxMotsATrouver] = maximum;
    return o;
}

// A set drops order and repeats: the three readings of "suis" become one text. Tests that care
// about the number of forms or their order must look at the list itself.
Textes TextesDe(rdico::ListeInfoFormes const &formes)
{
    Textes t;
    for (std::size_t i = 0; i < formes.Taille(); ++i)
        t.insert(std::u16string(formes[i]->DonneChaine().Prete()));
    return t;
}

// The reference form of dynamic_cast throws if the form is of another class, so a wrong type fails
// the test at once. The reference lives no longer than the form it comes from.
FormeDicoFixture const &Fixture(std::shared_ptr<rdico::InfoFormeDico> const &f)
{
    return dynamic_cast<FormeDicoFixture const &>(*f);
}

enum class Mode { Mots, Commencant, Joker, Anagrammes };

// Runs one search into a fresh list, so results never mix between calls even though the searches
// append. A null delegate means that nothing can stop the search.
rdico::ListeInfoFormes Cherche(RechercheDicoFixture &dico, Mode mode, char16_t const *texte, Options const &options,
                               rdico::DelegueInterruptionRecherche *delegue = nullptr)
{
    rdico::ListeInfoFormes formes;
    ChaineN const t(texte);
    switch (mode) {
    case Mode::Mots:
        dico.DonneMots(t, options, formes, delegue);
        break;
    case Mode::Commencant:
        dico.DonneMotsCommencant(t, options, formes, delegue);
        break;
    case Mode::Joker:
        dico.DonneMotsAvecJoker(t, options, formes, delegue);
        break;
    case Mode::Anagrammes:
        dico.DonneMotsAnagrammes(t, options, formes, delegue);
        break;
    }
    return formes;
}

// Reads a flag it does not own: the flag must outlive the delegate. Being atomic, it can be set
// from another thread while a search is asking.
class DelegueDrapeau : public rdico::DelegueInterruptionRecherche {
public:
    explicit DelegueDrapeau(std::atomic<bool> const &drapeau_) : drapeau(drapeau_) {}
    bool DoitInterrompre() override { return drapeau.load(); }
    bool EstInterrompuParLUtilisateur() override { return drapeau.load(); }

private:
    std::atomic<bool> const &drapeau;
};

// Answers false the first n times, then true.
class DelegueApres : public rdico::DelegueInterruptionRecherche {
public:
    explicit DelegueApres(int n_) : n(n_) {}
    // With n at 2 the answers are false, false, then true, and they stay true as n goes on falling
    // below zero. The counter is a plain int, so one instance serves a single thread.
    bool DoitInterrompre() override { return n-- <= 0; }
    bool EstInterrompuParLUtilisateur() override { return false; }

private:
    int n;
};

// One row of the mode table: the options are the bits read by Table, and the expected texts are
// compared as a set.
struct Cas {
    char const *nom;
    bool anglais;
    Mode mode;
    char16_t const *texte;
    unsigned options;
    Textes attendus;
};

TEST(RechercheDicoFixtureModes, EveryModeUnderItsOptions)
{
    // Many rows repeat a text with one option changed, so a failure points at that option. "n&#"
    // finds "nez", with & as a vowel and # as a consonant, and adds "Nil" once case is ignored.
    // "nacer" gains "crâne" and "écran" only when accents are ignored too. A pattern without a
    // wildcard finds nothing, even if the word exists, and neither does a lone star.
    Cas const kCas[] = {
        {"mot exact", false, Mode::Mots, u"chien", 0, {u"chien"}},
        {"mot en capitales sans option", false, Mode::Mots, u"CHIEN", 0, {}},
        {"mot malgré la casse", false, Mode::Mots, u"CHIEN", 1, {u"chien"}},
        {"accent manquant", false, Mode::Mots, u"ecole", 0, {}},
        {"malgré les accents", false, Mode::Mots, u"ecole", 2, {u"école"}},
        {"capitales sans accents", false, Mode::Mots, u"ELEVE", 3, {u"élève"}},
        {"homographes par la casse", false, Mode::Mots, u"paris", 1, {u"paris", u"Paris"}},
        {"nom propre exact", false, Mode::Mots, u"Paris", 0, {u"Paris"}},
        {"sans noms propres", false, Mode::Mots, u"paris", 1 | 8, {u"paris"}},
        {"ne diffèrent que par l'accent", false, Mode::Mots, u"ou", 2, {u"ou", u"où"}},
        {"trois accents", false, Mode::Mots, u"cote", 2, {u"cote", u"côte", u"côté", u"coté"}},
        {"mot composé", false, Mode::Mots, u"porte-monnaie", 0, {u"porte-monnaie"}},
        {"locution", false, Mode::Mots, u"pomme de terre", 0, {u"pomme de terre"}},
        {"élision", false, Mode::Mots, u"l'", 0, {u"l'"}},
        {"ligature", false, Mode::Mots, u"sœur", 0, {u"sœur"}},
        {"mot inconnu", false, Mode::Mots, u"chevals", 0, {}},
        {"texte vide", false, Mode::Mots, u"", 1, {}},
        {"anglais, casse", true, Mode::Mots, u"polish", 1, {u"polish", u"Polish"}},
        {"anglais, région", true, Mode::Mots, u"colour", 0, {u"colour"}},
        {"préfixe", false, Mode::Commencant, u"chien", 0, {u"chien", u"chienne", u"chiennes", u"chiens"}},
        {"préfixe malgré la casse", false, Mode::Commencant, u"CHÂT", 1, {u"château", u"châteaux"}},
        {"préfixe malgré les accents", false, Mode::Commencant, u"chat", 2,
         {u"chat", u"chats", u"château", u"châteaux"}},
        {"préfixe, formes canoniques", false, Mode::Commencant, u"chien", 16, {u"chien", u"chienne"}},
        {"préfixe anglais", true, Mode::Commencant, u"list", 0,
         {u"listen", u"listened", u"listening", u"listens"}},
        {"joker ?", false, Mode::Joker, u"ch?en", 0, {u"chien"}},
        {"joker *", false, Mode::Joker, u"*eaux", 0, {u"bateaux", u"beaux", u"châteaux", u"eaux", u"nouveaux"}},
        {"joker voyelle et consonne", false, Mode::Joker, u"n&#", 0, {u"nez"}},
        {"joker voyelle et consonne malgré la casse", false, Mode::Joker, u"n&#", 1, {u"nez", u"Nil"}},
        {"joker sans accents", false, Mode::Joker, u"ecol?", 2, {u"école"}},
        {"pas de joker", false, Mode::Joker, u"chien", 0, {}},
        {"étoile seule", false, Mode::Joker, u"*", 0, {}},
        {"anagrammes", false, Mode::Anagrammes, u"niche", 0, {u"chien", u"chine", u"niche"}},
        {"anagrammes malgré la casse", false, Mode::Anagrammes, u"niche", 1,
         {u"chien", u"chine", u"Chine", u"niche"}},
        {"anagrammes sans accents", false, Mode::Anagrammes, u"nacer", 3,
         {u"ancre", u"caner", u"crâne", u"écran", u"nacre", u"rance"}},
        {"anagrammes avec accents", false, Mode::Anagrammes, u"nacer", 1, {u"ancre", u"caner", u"nacre", u"rance"}},
        {"anagrammes anglais", true, Mode::Anagrammes, u"listen", 0,
         {u"enlist", u"inlets", u"listen", u"silent", u"tinsel"}},
        {"anagrammes anglais malgré la casse", true, Mode::Anagrammes, u"evil", 1,
         {u"evil", u"Levi", u"live", u"veil", u"vile"}},
        {"anagrammes, noms propres exclus", true, Mode::Anagrammes, u"evil", 1 | 8,
         {u"evil", u"live", u"veil", u"vile"}},
        {"anagrammes d'un mot composé", false, Mode::Anagrammes, u"ciel-en-arc", 4, {u"arc-en-ciel"}},
        {"anagrammes sans lettre", false, Mode::Anagrammes, u"", 0, {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        auto const formes = Cherche(c.anglais ? Anglais() : Francais(), c.mode, c.texte, Table(c.options));
        EXPECT_EQ(TextesDe(formes), c.attendus);
        // Looks at every form, including those whose equal texts the set has merged.
        for (std::size_t i = 0; i < formes.Taille(); ++i) {
            FormeDicoFixture const &f = Fixture(formes[i]);
            EXPECT_EQ(f.Langue(), c.anglais ? eLangue::Anglais : eLangue::Francais);
            EXPECT_EQ(f.IdentDico(), c.anglais ? rdico::kIdentDicoQuorvelAN : rdico::kIdentDicoQuorvelFR);
            // No row asks for near words, so a form marked as near would mean that the search
            // recovered one unasked.
            EXPECT_FALSE(f.EstApprochee());
        }
    }
}

TEST(RechercheDicoFixtureModes, AnagramCounts)
{
    // Starts from case and accents ignored and adds one count under the given key, so each row
    // differs only in which letters may be added or removed.
    auto avec = [](UniChaine const &cle, uint64_t n) {
        Options o = Table(1 | 2);
        o[cle] = n;
        return o;
    };
    // A required count is exact: "chat" with one letter to add gives "chats" and "tache" but not
    // "chat". An optional count includes zero: the same letters then give "chat" as well, and
    // "chats" with one letter to remove gives both "chat" and "chats". With two required vowels,
    // "nch" takes i and e to make "chien".
    struct CasCompte {
        char const *nom;
        char16_t const *lettres;
        Options options;
        Textes attendus;
    } const kCas[] = {
        {"deux voyelles à ajouter", u"nch", avec(rdico::NbDeVoyellesAAjouterObligatoire, 2),
         {u"chien", u"chine", u"Chine", u"niche"}},
        {"une consonne à ajouter", u"chie", avec(rdico::NbDeConsonnesAAjouterObligatoire, 1),
         {u"chien", u"chine", u"Chine", u"niche"}},
        {"une lettre à ajouter", u"chat", avec(rdico::NbDeCaracteresAAjouterObligatoire, 1),
         {u"chats", u"tache", u"tâche"}},
        {"une lettre à enlever", u"chats", avec(rdico::NbDeCaracteresAEnleverOptionnel, 1), {u"chat", u"chats"}},
        {"une lettre qui peut s'ajouter", u"chat", avec(rdico::NbDeCaracteresAAjouterOptionnel, 1),
         {u"chat", u"chats", u"tache", u"tâche"}},
    };
    for (CasCompte const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(TextesDe(Cherche(Francais(), Mode::Anagrammes, c.lettres, c.options)), c.attendus);
    }
}

TEST(RechercheDicoFixtureLectures, EachReadingIsOneForm)
{
    auto const suis = Cherche(Francais(), Mode::Mots, u"suis", Table(0));
    // A set of lemma and category pairs. The three forms found share two such pairs, which is why
    // the number of forms is checked separately on the list.
    std::set<std::pair<std::u16string, lexique::Categorie>> lectures;
    for (std::size_t i = 0; i < suis.Taille(); ++i) {
        FormeDicoFixture const &f = Fixture(suis[i]);
        lectures.insert({std::u16string(f.Lemme().Prete()), f.Categorie()});
        // Rank 0 marks a form equal to the text as typed.
        EXPECT_EQ(f.DonneRangCorrespondance(), 0);
        // Every word number (the reading's dictionary entry) gives back the
        // entry's forms, its own form first, this one among them.
        nbk::ListeT<unsigned int> nos;
        nos.Ajoute(f.DonneNoMot());
        nbk::ListeT<rdico::ListeInfoFormes> relues;
        Francais().DonneMotPourNos(nos, relues, nullptr, nullptr);
        // Stops the test before relues[0] is read, should no list have come back.
        ASSERT_EQ(relues.Taille(), 1u);
        ASSERT_FALSE(relues[0].EstVide());
        EXPECT_EQ(relues[0][0]->DonneChaine(), f.Lemme());
        EXPECT_TRUE(TextesDe(relues[0]).contains(u"suis"));
    }
    EXPECT_EQ(suis.Taille(), 3u);
    EXPECT_EQ(lectures, (std::set<std::pair<std::u16string, lexique::Categorie>>{
                            {u"être", lexique::Categorie::Auxiliaire}, {u"suivre", lexique::Categorie::Verbe}}));

    // A form equal only under the options ranks 1; the inflection list ends in 0xFF.
    auto const chevaux = Cherche(Francais(), Mode::Mots, u"CHEVAUX", Table(1));
    // Rules out an empty list before the first form is read.
    ASSERT_EQ(chevaux.Taille(), 1u);
    EXPECT_EQ(chevaux[0]->DonneRangCorrespondance(), 1);
    EXPECT_EQ(Fixture(chevaux[0]).Lemme(), ChaineN(u"cheval"));
    // The pointer belongs to the form, which must stay alive while it is walked.
    unsigned char const *flexions = chevaux[0]->DonneNosFlexions();
    std::vector<int> nos;
    // Entries are four bytes long and begin with the inflection number, so the end mark is looked
    // for only at the start of an entry. Another step would mistake an entry's other bytes for
    // inflections.
    for (; *flexions != 0xFF; flexions += 4)
        nos.push_back(*flexions);
    EXPECT_EQ(nos, (std::vector<int>{1, 5})); // m, pl
    // The corpus makes "chien" frequent and leaves "onagre" unseen.
    auto const chien = Cherche(Francais(), Mode::Mots, u"chien", Table(0));
    auto const onagre = Cherche(Francais(), Mode::Mots, u"onagre", Table(0));
    ASSERT_FALSE(chien.EstVide());
    ASSERT_FALSE(onagre.EstVide());
    // A higher class means a more frequent word, and 0 is the class of a word the corpus never
    // showed.
    EXPECT_GT(Fixture(chien[0]).ClasseFrequence(), 10);
    EXPECT_EQ(Fixture(onagre[0]).ClasseFrequence(), 0);

    // A number without a word gives an empty list in its place.
    nbk::ListeT<unsigned int> horsLexique;
    // Form numbers stop just below the number of forms, so this is the first one that leads to no
    // word.
    horsLexique.Ajoute(Francais().Lexique().NbFormes());
    nbk::ListeT<rdico::ListeInfoFormes> rien;
    Francais().DonneMotPourNos(horsLexique, rien, nullptr, nullptr);
    // The empty list keeps its place so that results can be matched to the numbers asked by
    // position; leaving it out would shift those after it.
    ASSERT_EQ(rien.Taille(), 1u);
    EXPECT_TRUE(rien[0].EstVide());
}

TEST(RechercheDicoFixtureProches, NearWordsOnlyWhenAskedAndNothingIsEqual)
{
    // Each row carries one typical slip: two letters swapped, an accent left out, a letter
    // missing, one too many, or a wrong one.
    struct CasProche {
        char const *nom;
        char16_t const *texte;
        unsigned options;
        char16_t const *attendu;
    } const kCas[] = {
        {"lettres inversées", u"chein", 32, u"chien"},
        {"accent oublié", u"ecole", 32, u"école"},
        {"lettre manquante", u"maisn", 32, u"maison"},
        {"lettre en trop", u"chatt", 32, u"chat"},
        {"lettre fausse", u"chevel", 32, u"cheval"},
    };
    for (CasProche const &c : kCas) {
        SCOPED_TRACE(c.nom);
        // Without the option the misspelt text must find nothing. This also shows that the word
        // found next comes from the recovery and not from an exact match.
        EXPECT_TRUE(Cherche(Francais(), Mode::Mots, c.texte, Table(0)).EstVide());
        auto const proches = Cherche(Francais(), Mode::Mots, c.texte, Table(c.options));
        // The expected word only has to be among those found, since other words may be as close to
        // the text.
        EXPECT_TRUE(TextesDe(proches).count(c.attendu));
        for (std::size_t i = 0; i < proches.Taille(); ++i) {
            EXPECT_TRUE(Fixture(proches[i]).EstApprochee());
            // Scores of near words are below zero, and the closer to zero, the better the word.
            EXPECT_LT(Fixture(proches[i]).Score(), 0.0);
            EXPECT_GE(Fixture(proches[i]).NbErreurs(), 1);
        }
        // Best first.
        for (std::size_t i = 1; i < proches.Taille(); ++i)
            EXPECT_GE(Fixture(proches[i - 1]).Score(), Fixture(proches[i]).Score());
    }
    // A text found as it is gets no near word.
    EXPECT_EQ(TextesDe(Cherche(Francais(), Mode::Mots, u"chat", Table(32))), Textes{u"chat"});
    // At most MaxMotsATrouver near forms.
    EXPECT_LE(TextesDe(Cherche(Francais(), Mode::Mots, u"chatt", Table(32, 1))).size(), 1u);
}

TEST(RechercheDicoFixtureLimites, AtMostTheMaximumOfForms)
{
    struct CasLimite {
        Mode mode;
        char16_t const *texte;
        unsigned options;
    } const kCas[] = {
        {Mode::Commencant, u"c", 0}, {Mode::Joker, u"*s", 0}, {Mode::Anagrammes, u"nacer", 1 | 2}};
    for (CasLimite const &c : kCas) {
        SCOPED_TRACE(UniChaine(c.texte));
        // The search without a limit must find more than three forms; otherwise limits of 1 and 3
        // would cut nothing and the test would prove nothing.
        std::size_t const tous = TextesDe(Cherche(Francais(), c.mode, c.texte, Table(c.options))).size();
        ASSERT_GT(tous, 3u);
        for (uint64_t maximum : {1u, 3u}) {
            auto const formes = Cherche(Francais(), c.mode, c.texte, Table(c.options, maximum));
            // The limit is on forms, not on entries of the list: forms are counted by distinct
            // number, so several entries for one form count once.
            std::set<unsigned int> nos;
            for (std::size_t i = 0; i < formes.Taille(); ++i)
                nos.insert(formes[i]->NoForme());
            // Equality and not just an upper bound: the search must go on until the limit is
            // reached, not stop early.
            EXPECT_EQ(nos.size(), maximum);
        }
    }
}

TEST(RechercheDicoFixtureArret, TheDelegateStopsEverySearch)
{
    // Set before the first search starts, so the delegate's first answer already says stop.
    std::atomic<bool> arret{true};
    DelegueDrapeau arrete(arret);
    for (Mode mode : {Mode::Mots, Mode::Commencant, Mode::Joker, Mode::Anagrammes}) {
        // Each mode gets a text that finds words when nothing stops it, so an empty result can
        // only come from the delegate.
        char16_t const *texte = mode == Mode::Joker ? u"c*" : mode == Mode::Anagrammes ? u"niche" : u"chien";
        // The near-word option is on as well: a stopped search must not take its empty result as a
        // reason to start recovering near words.
        EXPECT_TRUE(Cherche(Francais(), mode, texte, Table(1 | 2 | 32), &arrete).EstVide());
    }
    // Stopped part-way, what was found stays.
    DelegueApres apresDeux(2);
    // The delegate lets two questions pass and stops at the third, by which time at least one form
    // must have been added.
    auto const partiel = Cherche(Francais(), Mode::Commencant, u"c", Table(0), &apresDeux);
    EXPECT_FALSE(partiel.EstVide());
    // Holds only if the search keeps asking while it collects; asking just at the start would let
    // it run to the end and return the full list.
    EXPECT_LT(partiel.Taille(), Cherche(Francais(), Mode::Commencant, u"c", Table(0)).Taille());

    // A flag set by another thread stops the searches that follow.
    arret = false;
    std::thread autre([&arret] { arret = true; });
    // Joining first makes sure that the change is visible here, so the searches below start with
    // the flag set. The delegate refers to the flag itself and needs no renewal.
    autre.join();
    EXPECT_TRUE(Cherche(Francais(), Mode::Joker, u"*", Table(0), &arrete).EstVide());
    EXPECT_TRUE(Cherche(Francais(), Mode::Joker, u"c*", Table(0), &arrete).EstVide());
}

TEST(RechercheDicoFixtureFils, ManyThreadsSearchAtOnce)
{
    // A mix of all four modes, with a near-word search among them, so different code paths run
    // side by side on one shared object.
    struct Requete {
        Mode mode;
        char16_t const *texte;
        unsigned options;
    } const kRequetes[] = {{Mode::Mots, u"suis", 0},        {Mode::Mots, u"chein", 32},
                           {Mode::Commencant, u"ch", 1},    {Mode::Joker, u"*e?", 0},
                           {Mode::Anagrammes, u"nacer", 3}, {Mode::Mots, u"ELEVE", 3}};
    // Computed on one thread before the others start, which also opens the shared lexicon. The
    // threads then only read this vector.
    std::vector<Textes> attendus;
    for (Requete const &r : kRequetes)
        attendus.push_back(TextesDe(Cherche(Francais(), r.mode, r.texte, Table(r.options))));
    std::atomic<int> differences{0};
    std::vector<std::thread> fils;
    // Four threads each run the six requests five times, 120 searches in all.
    for (int t = 0; t < 4; ++t)
        fils.emplace_back([&, t] {
            for (int tour = 0; tour < 5; ++tour)
                for (std::size_t k = 0; k < std::size(kRequetes); ++k) {
                    // Each thread starts at its own offset, so at a given step different requests
                    // tend to overlap: thread 2 begins with the third request and reaches the
                    // second one last.
                    Requete const &r = kRequetes[(k + std::size_t(t)) % std::size(kRequetes)];
                    std::size_t const i = (k + std::size_t(t)) % std::size(kRequetes);
                    if (TextesDe(Cherche(Francais(), r.mode, r.texte, Table(r.options))) != attendus[i])
                        ++differences;
                }
        });
    // Every thread must have ended before the count is read.
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(differences.load(), 0);
}

TEST(RechercheDicoFixtureFormesSpeciales, TheStandardDetectorsForms)
{
    // An address inside the sentence and a link right before the full stop, to check both ends of
    // a detected form.
    ChaineN const texte(u"Écrivez à jean.dupont@exemple.fr ou voyez https://www.exemple.fr/page.");
    nbk::ListeT<uint64_t> bornes;
    // Every position a boundary: the detector finds the forms where they start.
    for (uint64_t i = 0; i <= texte.Longueur(); ++i)
        bornes.Ajoute(i);
    // The caller owns the detection it receives, and the unique_ptr frees it.
    std::unique_ptr<rdico::DetectionFormesSpeciales> const detection(Francais().DetecteFormesSpeciales(texte, bornes));
    ASSERT_TRUE(detection);
    std::vector<std::pair<std::u16string, int>> formes;
    for (rdico::FormeSpecialeDetectee const *f : detection->DonneFormesDetectees()) {
        auto const info = Francais().DonneInfoFormeSpeciale(texte, *f);
        ASSERT_TRUE(info);
        // The information must cover the same stretch of text as the detection, with the end
        // computed from its start and length.
        EXPECT_EQ(info->DonneDebut(), f->debut);
        EXPECT_EQ(info->DonneFin(), f->Fin());
        formes.emplace_back(std::u16string(info->DonneChaine().Prete()), Fixture(info).CategFormeSpeciale());
    }
    // The link ends at "page": the full stop that closes the sentence is not part of it.
    EXPECT_EQ(formes, (std::vector<std::pair<std::u16string, int>>{{u"jean.dupont@exemple.fr", kCategFSCourriel},
                                                                   {u"https://www.exemple.fr/page", kCategFSURL}}));
    // A form beyond the text gives nothing.
    rdico::FormeSpecialeDetectee dehors;
    // Starts right at the end of the text, so none of its three characters exists; the answer must
    // be null and not a read past the end.
    dehors.debut = texte.Longueur();
    dehors.longueur = 3;
    EXPECT_FALSE(Francais().DonneInfoFormeSpeciale(texte, dehors));
}

// Reads a whole file. A failed opening is reported with EXPECT, because ASSERT cannot be used in a
// function that returns a value; the result is then empty and the caller's size check stops the
// test.
QByteArray Octets(UniChemin const &chemin)
{
    QFile f{QString(UniChaine(chemin))};
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// Opens the bytes as a lexicon and runs a search of each kind: damage must be
// refused with the library's exception, never read past.
void EssaieOctets(QByteArray const &octets, QString const &chemin)
{
    {
        // The inner block closes the file, which writes out the buffered bytes, before the lexicon
        // is opened from the same path.
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(octets);
    }
    // Both outcomes are accepted, as a changed byte may leave a file that still opens. An
    // exception of another type is not caught here and fails the test.
    try {
        RechercheDicoFixture dico(UniChemin(UniChaine(chemin)), eLangue::Francais);
        // Each kind of search walks other parts of the lexicon, so damage the opening does not
        // notice can still be met here. The results are not looked at, since a damaged lexicon may
        // give any words.
        Cherche(dico, Mode::Mots, u"chevaux", Table(1 | 2));
        Cherche(dico, Mode::Commencant, u"ch", Table(1 | 2));
        Cherche(dico, Mode::Joker, u"c*", Table(1 | 2));
        Cherche(dico, Mode::Anagrammes, u"niche", Table(1 | 2));
    } catch (nbk::exceptions::Exception const &) {
    }
}

TEST(RechercheDicoFixtureFichiers, DamagedAndTruncatedLexiconsAreRefused)
{
    QByteArray const bon = Octets(CheminLexique("fr"));
    // Makes sure the good lexicon was really read; an empty one would leave the loops below with
    // nothing to cut or change.
    ASSERT_GT(bon.size(), 1000);
    // The damaged copy lies beside the good lexicons under its own name, so the one shared by the
    // other tests is never overwritten. The directory must be writable.
    QString const chemin = QString::fromUtf8(PARLANCE_LEXIQUES_FIXTURE) + "/abime.fr.qlx";
    // A missing file and an empty one.
    EXPECT_THROW(RechercheDicoFixture(UniChemin(UniChaine(chemin + ".absent")), eLangue::Francais),
                 nbk::exceptions::Exception);
    EssaieOctets(QByteArray(), chemin);
    // Cut at every position of the header and the automaton's start, then sparser.
    for (int n = 1; n < bon.size(); n += n < 300 ? 1 : 61)
        EssaieOctets(bon.left(n), chemin);
    // One byte changed at a time, in several ways.
    for (int i = 0; i < bon.size(); i += i < 120 ? 1 : 53)
        for (char x : {char(0xFF), char(0x00), char(0x5A)}) {
            // A fresh copy each time, so changes do not add up and a failure can be traced to one
            // position.
            QByteArray abime = bon;
            // XOR changes the byte relative to its value: with 0xFF, 0x01 becomes 0xFE. The cast
            // is needed because the operation is carried out on int.
            abime[i] = static_cast<char>(abime[i] ^ x);
            EssaieOctets(abime, chemin);
        }
    // Every round rewrites the same file, so a single removal at the end is enough.
    QFile::remove(chemin);
}

} // namespace

#include "libparlance/text/ElisionMots.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "libcorekit/foundation/ListeC.h"
#include "libcorekit/foundation/ListeT.h"
#include "libcorekit/strings/ChaineN.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/strings/UniChaine.h"
#include "libparlance/tests/text/TroisFormes.h"
#include "libparlance/text/UnitesASCII.h"

using namespace trois_formes;

namespace {

nbk::ChaineN C(std::u16string_view v)
{
    return nbk::ChaineN(v);
}

std::vector<std::u16string> Textes(std::vector<nbk::ChaineN> const &v)
{
    std::vector<std::u16string> r;
    for (auto const &s : v)
        r.emplace_back(s.Prete());
    return r;
}

TEST(ElisionMots, ElidableWords)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool forme, commence;
        int longueur;
    } const kCas[] = {
        {"lettre", u"l", true, true, 1},        {"jusqu", u"Jusqu", true, true, 1},
        {"qu", u"qu", true, true, 2},           {"lorsque", u"lorsque", false, true, 1},
        {"b", u"b", false, false, 0},           {"puisquIl", u"puisqu'il", false, true, 6},
        {"lui", u"lui", false, true, 1},        {"abc", u"abc", false, false, 0},
        {"vide", u"", false, false, 0},         {"quoiqu", u"QUOIQU", true, true, 2},
        {"formeLongueSeule", u"puisqu", true, true, 6},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Tampon t(c.texte);
        EXPECT_EQ(EstChaineFormantMotEliday(t.debut(), t.n()), c.forme);
        int longueur = 0;
        EXPECT_EQ(ChaineCommenceParMotPouvantEtreEliday(t.debut(), t.taille, &longueur), c.commence);
        EXPECT_EQ(longueur, c.longueur);
    }
    EXPECT_EQ(DonneNbCarsAEnleverPourChaineAElider(C(u"moi")), 2);
    EXPECT_EQ(DonneNbCarsAEnleverPourChaineAElider(C(u"Moi")), 1);
    EXPECT_EQ(DonneNbCarsAEnleverPourChaineAElider(C(u"y")), 0);
    EXPECT_EQ(DonneNbCarsAEnleverPourChaineAElider(C(u"que")), 1);
}

TEST(ElisionMots, ApostrophesInBothStringForms)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        char16_t cible;
        std::u16string attendu;
        char16_t premiere;
    } const kCas[] = {
        {"seule", u"'", 0x2019, u"'", u'\''},
        {"deux", u"l'eau d\u2018ici", 0x2019, u"l\u2019eau d\u2019ici", u'\''},
        {"aucune", u"eau", 0x2019, u"eau", 0},
        {"vide", u"", 0x2019, u"", 0},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN n(c.texte);
        UniChaine u(c.texte);
        char16_t pn = u'#', pu = u'#';
        NormaliseApostrophes(n, &pn, c.cible);
        NormaliseApostrophes(u, &pu, c.cible);
        EXPECT_EQ(std::u16string(n.Prete()), c.attendu);
        EXPECT_EQ(u.Texte(), c.attendu);
        EXPECT_EQ(pn, c.premiere);
        EXPECT_EQ(pu, c.premiere);
    }
    nbk::ChaineN mot(u"L'OEUVRE");
    NormaliseCh(mot);
    EXPECT_EQ(std::u16string(mot.Prete()), u"l\u2019œuvre");
    char16_t premiere = u'#';
    EXPECT_TRUE(ContientJusteApostrophes(C(u"'\u2019"), &premiere));
    EXPECT_EQ(premiere, u'\'');
    EXPECT_FALSE(ContientJusteApostrophes(C(u""), &premiere));
    EXPECT_EQ(premiere, 0);

    bool droite, simple, autre;
    char16_t premiereAutre = 0;
    EXPECT_TRUE(chaineling::ContientApostrophe(C(u"a`b'c"), droite, simple, autre, premiereAutre));
    EXPECT_FALSE(droite);
    EXPECT_TRUE(simple);
    EXPECT_TRUE(autre);
    EXPECT_EQ(premiereAutre, u'`');
    EXPECT_FALSE(chaineling::ContientApostrophe(C(u"abc")));

    struct Correction {
        char const *nom;
        std::u16string correction, remplace;
        bool typographique, garderAutre;
        std::u16string attendu;
        bool nonTypographique;
    } const kCorrections[] = {
        {"droiteDansLeTexte", u"l\u2019arbre", u"l'arbre", true, false, u"l'arbre", true},
        {"sansApostropheTypographique", u"l'arbre", u"arbre", true, false, u"l\u2019arbre", false},
        {"sansApostropheDroite", u"l\u2019arbre", u"arbre", false, false, u"l'arbre", false},
        {"autreGardee", u"l'arbre", u"l`arbre", true, true, u"l`arbre", true},
        {"autreNonGardee", u"l'arbre", u"l`arbre", true, false, u"l\u2019arbre", true},
        {"apostropheSeule", u"'", u"\u2019", false, false, u"\u2019", false},
    };
    for (Correction const &c : kCorrections) {
        SCOPED_TRACE(c.nom);
        nbk::ChaineN correction(c.correction);
        bool nonTypo = !c.nonTypographique;
        chaineling::AjusteApostropheDansCorrection(correction, C(c.remplace), c.typographique, c.garderAutre, &nonTypo);
        EXPECT_EQ(std::u16string(correction.Prete()), c.attendu);
        EXPECT_EQ(nonTypo, c.nonTypographique);
    }
}

TEST(ElisionMots, LocutionAtoms)
{
    std::set<typAtomeLocution> atomes;
    SepareEnAtomeLocution(C(u"pomme de terre"), atomes);
    ASSERT_EQ(atomes.size(), 6u);
    EXPECT_TRUE(atomes.count({C(u"de terre"), 1, 2}));
    EXPECT_TRUE(atomes.count({C(u"pomme de terre"), 0, 2}));
    EXPECT_EQ(std::u16string(atomes.begin()->texte.Prete()), u"pomme");
    atomes.clear();
    SepareEnAtomeLocution(C(u"--"), atomes);
    ASSERT_EQ(atomes.size(), 1u);
    EXPECT_TRUE(atomes.count({C(u"--"), 0, 0}));
    atomes.clear();
    SepareEnAtomeLocution(C(u"etc."), atomes);
    EXPECT_EQ(atomes.size(), 1u);
    atomes.clear();
    SepareEnAtomeLocution(C(u""), atomes);
    EXPECT_TRUE(atomes.empty());

    EXPECT_TRUE(EstLocution(C(u"pomme de terre")));
    EXPECT_FALSE(EstLocution(C(u"pomme")));
    EXPECT_EQ(std::u16string(chaineling::DonnePremierMotLocution(C(u"pomme de terre")).Prete()), u"pomme");
    EXPECT_TRUE(chaineling::ContientUnSeparateurDeMotAuMilieu(C(u" a.b c")));
    EXPECT_FALSE(chaineling::ContientUnSeparateurDeMotAuMilieu(C(u" a.b ")));
    EXPECT_FALSE(chaineling::ContientUnSeparateurDeMotAuMilieu(C(u"")));
}

TEST(ElisionMots, SplittingIntoWords)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        bool attaches;
        std::vector<std::u16string> mots;
    } const kCas[] = {
        {"elisionAttachee", u"l'homme", true, {u"l'", u"homme"}},
        {"composeAttache", u"porte-monnaie", true, {u"porte-", u"-monnaie"}},
        {"elisionDetachee", u"l'homme", false, {u"l", u"'", u"homme"}},
        {"blancsIgnores", u"le  chat.", false, {u"le", u"chat", u"."}},
        {"vide", u"", true, {}},
        {"unCaractere", u"a", true, {u"a"}},
        {"blancsSeuls", u"   ", false, {}},
        {"surrogatCoupe", u"a\xD83D", false, {u"a", u"\xD83D"}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(Textes(chaineling::SepareEnMots(C(c.texte), c.attaches)), c.mots);
    }
    EXPECT_EQ(Textes(chaineling::SepareEnMots(C(u"le chat noir"), false, 3, 8)), (std::vector<std::u16string>{u"chat"}));
    EXPECT_EQ(Textes(chaineling::SepareEnMots(C(u"le chat"), false, 5, 99)), (std::vector<std::u16string>{u"at"}));
}

TEST(ElisionMots, WordCountsAndTokens)
{
    EXPECT_EQ(chaineling::CompteNbMots(C(u"Il a 1 000 000 d'euros.")), 5u);
    EXPECT_EQ(chaineling::CompteNbMots(C(u"John's car")), 2u);
    EXPECT_EQ(chaineling::CompteNbMots(C(u"")), 0u);
    EXPECT_EQ(chaineling::CompteNbMots(C(u"3,5 kg")), 2u);
    // The count over a view, which the per-word counts use, is the string's.
    for (char16_t const *t : {u"Il a 1 000 000 d'euros.", u"John's car", u"", u"3,5 kg", u"l'homme-orchestre 12.5"}) {
        std::u16string_view const v{t};
        EXPECT_EQ(chaineling::CompteNbMotsDans(v), chaineling::CompteNbMots(C(std::u16string(v))));
        // A view cut inside a longer text ends where it is cut.
        if (v.size() > 2)
            EXPECT_EQ(chaineling::CompteNbMotsDans(v.substr(0, v.size() - 2)),
                      chaineling::CompteNbMots(C(std::u16string(v.substr(0, v.size() - 2)))));
    }

    auto bornes = [](auto f, std::u16string const &t) {
        ListeBornes b;
        f(C(t), b);
        std::vector<uint64_t> r;
        for (uint64_t v : b)
            r.push_back(v);
        return r;
    };
    EXPECT_EQ(bornes(chaineling::JetonisePourFormesSpeciales, u"A4--b"), (std::vector<uint64_t>{0, 1, 2, 4, 5}));
    EXPECT_EQ(bornes(chaineling::JetonisePourFormesSpeciales, u""), std::vector<uint64_t>{});
    EXPECT_EQ(bornes(chaineling::JetonisePourRechercheDico, u"A4--b"), (std::vector<uint64_t>{0, 2, 4, 5}));
    EXPECT_EQ(bornes(chaineling::JetonisePourRechercheDico, u"a"), (std::vector<uint64_t>{0, 1}));

    auto jetons = [](std::u16string const &t, bool sansDoublons, bool virgules) {
        std::vector<std::u16string> r;
        for (auto const &j : chaineling::JetonsSansSeparateurPourRechercheDicos(C(t), sansDoublons, virgules))
            r.emplace_back(j.Prete());
        return r;
    };
    EXPECT_EQ(jetons(u"chat, chien chat", false, false), (std::vector<std::u16string>{u"chat", u"chien", u"chat"}));
    EXPECT_EQ(jetons(u"chat, chien chat", true, true), (std::vector<std::u16string>{u"chat", u",", u"chien"}));

    EXPECT_EQ(std::u16string(chaineling::PremierMotCommencantParUneLettre(C(u"12 été-là")).Prete()), u"été");
    EXPECT_EQ(std::u16string(chaineling::PremierMotCommencantParUneLettre(C(u"12 3")).Prete()), u"");
    EXPECT_EQ(chaineling::PremiereLettre(C(u"1-b")), u'b');
    EXPECT_EQ(chaineling::PremiereLettre(C(u"")), 0);
    Tampon t(u"  xy");
    EXPECT_EQ(std::u16string(chaineling::PremierMotCommencantParUneLettre(t.debut(), t.fin()).Prete()), u"xy");
    EXPECT_EQ(chaineling::PremiereLettre(t.debut(), t.debut() + 2), 0);
    EXPECT_EQ(DonneNbJeton(u"a,b,c", 5, u','), 3);
    EXPECT_EQ(DonneNbJeton(u"a,b,c", 1, u','), 1);
    EXPECT_TRUE(MotEstDecontractable(C(u"au"), 0, 2));
    EXPECT_TRUE(MotEstDecontractable(C(u"y"), 0, 1));
    EXPECT_FALSE(MotEstDecontractable(C(u"b"), 0, 1));
    EXPECT_FALSE(MotEstDecontractable(C(u"au"), 0, 2, false));
}

TEST(ElisionMots, PieceIterator)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        std::vector<std::u16string> morceaux;
    } const kCas[] = {
        {"videAuMilieu", u"a,,b,", {u"a", u"", u"b"}},
        {"separateurInitial", u",a", {u"", u"a"}},
        {"sansSeparateur", u"abc", {u"abc"}},
        {"vide", u"", {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        for (bool terminee : {false, true}) {
            std::u16string copie = c.texte;
            IterChaineT<char16_t> it(copie.data(), terminee ? -1 : static_cast<int>(copie.size()), u',');
            std::vector<std::u16string> obtenus;
            char16_t *debut = nullptr;
            int longueur = 0;
            while (it.Suivant(&debut, &longueur))
                obtenus.emplace_back(debut, longueur);
            EXPECT_EQ(obtenus, c.morceaux);
        }
    }
    IterChaineT<char16_t> nul(nullptr, -1, u',');
    char16_t *debut = nullptr;
    int longueur = 0;
    EXPECT_FALSE(nul.Suivant(&debut, &longueur));
}

} // namespace

namespace {

// The pieces of a text as the splitting rule states them, one unit at a
// time, each unit's class asked of the character functions themselves.
std::vector<std::u16string> MorceauxUnParUn(std::u16string_view v, bool attaches)
{
    enum { kAlnum, kTiret, kApostrophe, kPonctuation, kTransparent, kAutre };
    auto const classe = [attaches](char16_t c) {
        if (UniCaractere::EstAlphaNumerique(c))
            return kAlnum;
        if (attaches && UniCaractere::EstApostrophe(c))
            return kApostrophe;
        if (attaches && UniCaractere::EstTDU(c))
            return kTiret;
        if (UniCaractere::EstPonctuation(c))
            return kPonctuation;
        if (UniCaractere::EstTransparent(c))
            return kTransparent;
        return kAutre;
    };
    std::vector<std::u16string> r;
    std::size_t debut = 0;
    int precedente = kAutre;
    for (std::size_t i = 0; i < v.size(); ++i) {
        int const c = classe(v[i]);
        if (i == debut) {
            precedente = c;
            continue;
        }
        if (c == kTiret || c == kApostrophe) {
            if (precedente == kTransparent) {
                debut = i;
            } else {
                r.emplace_back(v.substr(debut, i + 1 - debut));
                debut = c == kTiret ? i : i + 1;
            }
            precedente = c;
            continue;
        }
        if (precedente == kTiret && c == kAlnum) {
            precedente = c;
            continue;
        }
        if (c != precedente) {
            if (precedente != kTransparent)
                r.emplace_back(v.substr(debut, i - debut));
            debut = i;
        }
        precedente = c;
    }
    if (debut < v.size() && precedente != kTransparent)
        r.emplace_back(v.substr(debut));
    return r;
}

struct Vus {
    std::vector<std::u16string> morceaux;
    std::size_t arret = std::size_t(-1);  // the call that answers true
};

bool Note(void const *contexte, std::u16string_view m)
{
    Vus &vus = *static_cast<Vus *>(const_cast<void *>(contexte));
    vus.morceaux.emplace_back(m);
    return vus.morceaux.size() - 1 == vus.arret;
}

} // namespace

// The splitter passes over runs of one class at once, and the search stops
// at the first piece that passes: every text of a few units drawn from units
// of each class (Latin-1 and beyond, runs of hyphens and apostrophes, blanks
// and invisible units at either end), and longer texts, give the pieces of
// the rule applied one unit at a time.
TEST(ElisionMots, PiecesAreThoseOfTheRuleAppliedUnitByUnit)
{
    std::u16string const unites = u"a\u00E91 '\u2019-.\u200B\u03A9\u00A0\u00AB\u2013";
    std::vector<std::u16string> textes = {
        u"l'homme porte-monnaie, \u2019 -vous- dis-moi",
        u"  -- '' a--b a'-b a-'b ''x x'' -x- x-- \u2019\u2019",
        u"aujourd\u2019hui - x- \u00A0mot\u200B mot\u200B\u200B",
        u"Le chat dort... Vraiment ?! \u00AB\u00A0Oui\u00A0\u00BB, dit-il ; c\u2019est l\u00E0-bas.",
        u"\u03A9\u03BC\u03AD\u03B3\u03B1 \u4E2D\u6587 123,45 1-2-3 ---x--- ...---'''",
    };
    std::u16string t;
    std::function<void(std::size_t)> compose = [&](std::size_t reste) {
        textes.push_back(t);
        if (reste == 0)
            return;
        for (char16_t u : unites) {
            t.push_back(u);
            compose(reste - 1);
            t.pop_back();
        }
    };
    compose(4);
    for (std::u16string const &texte : textes)
        for (bool attaches : {true, false}) {
            std::vector<std::u16string> const attendus = MorceauxUnParUn(texte, attaches);
            std::vector<std::u16string_view> vus;
            chaineling::SepareEnMorceaux(texte, attaches, vus);
            ASSERT_EQ(std::vector<std::u16string>(vus.begin(), vus.end()), attendus)
                << nbk::to_string(nbk::ChaineN(texte)) << " attaches " << attaches;
            // The search asks the pieces in order, each once, and stops at the
            // first that passes.
            for (std::size_t arret = 0; arret <= attendus.size(); ++arret) {
                Vus notes;
                notes.arret = arret;
                bool const trouve = chaineling::TrouveMorceau(texte, attaches, Note, &notes);
                EXPECT_EQ(trouve, arret < attendus.size());
                std::size_t const demandes = std::min(arret + 1, attendus.size());
                ASSERT_EQ(notes.morceaux, std::vector<std::u16string>(attendus.begin(), attendus.begin() + long(demandes)))
                    << nbk::to_string(nbk::ChaineN(texte));
            }
        }
}

namespace {

// The words after the first that begin with a capital, as the rule says:
// each run of letters and digits, the first one left out.
std::vector<std::u16string> CapitalisesUnParUn(std::u16string_view t)
{
    std::vector<std::u16string> r;
    std::size_t i = 0;
    std::size_t rang = 0;
    while (i < t.size()) {
        while (i < t.size() && !UniCaractere::EstAlphaNumerique(t[i]))
            ++i;
        std::size_t const debut = i;
        while (i < t.size() && UniCaractere::EstAlphaNumerique(t[i]))
            ++i;
        if (i > debut && rang++ > 0 && UniCaractere::EstMajuscule(t[debut]))
            r.emplace_back(t.substr(debut, i - debut));
    }
    return r;
}

std::vector<std::u16string> Capitalises(std::u16string_view t)
{
    std::vector<std::u16string> r;
    chaineling::PourChaqueMotCapitaliseApresLePremier(
        t, [](void *v, std::u16string_view m) { static_cast<std::vector<std::u16string> *>(v)->emplace_back(m); },
        &r);
    return r;
}

} // namespace

// The capitalised words are found passing over eight units at a time where
// none can begin one: every short text over units of each kind (capitals and
// small letters in and beyond ASCII, digits, blanks, marks, a circled
// capital), and capitals at every offset of a block after plain words, give
// the words of the rule, with and without the eight-unit pass.
TEST(ElisionMots, CapitalisedWordsAreThoseOfTheRule)
{
    std::u16string const unites = u"Aa1 Z.\u00C9\u00E9'\u03A9\u24B6-\u2019";
    std::vector<std::u16string> textes;
    std::u16string t;
    std::function<void(std::size_t)> compose = [&](std::size_t reste) {
        textes.push_back(t);
        if (reste == 0)
            return;
        for (char16_t u : unites) {
            t.push_back(u);
            compose(reste - 1);
            t.pop_back();
        }
    };
    compose(4);
    std::u16string const plain = u"le chat dort sur le tapis 12 fois";
    for (std::size_t n = 0; n <= 18; ++n)
        for (std::u16string const capitale : {u"Paris", u"\u00C9mile", u"\u03A9mega", u"X", u"Zola", u"A1", u"\u24B6b"}) {
            textes.push_back(plain.substr(0, n) + capitale + u" " + plain + capitale);
            textes.push_back(capitale + plain.substr(0, n) + u"," + capitale + plain.substr(n) + u"." + capitale);
            textes.push_back(u"Le" + plain.substr(0, n) + u"x" + capitale + u" " + plain.substr(0, 17 - n));
        }
    for (std::u16string const &texte : textes) {
        std::vector<std::u16string> const attendus = CapitalisesUnParUn(texte);
        ASSERT_EQ(Capitalises(texte), attendus) << nbk::to_string(nbk::ChaineN(texte));
        unites_ascii::UnParUnSurCeFil const unParUn;
        ASSERT_EQ(Capitalises(texte), attendus) << nbk::to_string(nbk::ChaineN(texte));
    }
}

#include "libparlance/results/ResAnalyseSegment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "libparlance/results/BornePrisme.h"
#include "libparlance/results/CorrectionImpl.h"
#include "libparlance/corrector/Segment.h"
#include "libparlance/engine/IterListe.h"
#include "libparlance/engine/Liste.h"
#include "libparlance/tests/fixture/AnalyseurScripte.h"
#include "libparlance/tests/fixture/ConstructeurPhrase.h"
#include "libparlance/tests/fixture/ContextePersoFixture.h"
#include "libparlance/tests/fixture/FauxCtrlCorr.h"

namespace {

using fixture::AnalyseurScripte;
using fixture::ArbreScripte;
using fixture::ErreurScriptee;
using fixture::ErrInfoReglable;
using fixture::SegmentScripte;
using fixture::UniteScriptee;

constexpr char16_t const *kPhrase = u"Les chat dort .";

using ResOuvert = fixture::ResAnalyseScripte;

// The scripted analyser's results open the protected parts to the checks.
ResOuvert *Ouvert(ResAnalyseImpl *r)
{
    return static_cast<ResOuvert *>(r);
}

// "0,1|2": the domains of a token, trees separated by commas.
std::string Domaines(Liste *domaines)
{
    std::string r;
    IterListe it(domaines);
    void *d = nullptr;
    while (it.Suivant(&d)) {
        if (!r.empty())
            r += "|";
        IterListe itA(static_cast<Liste *>(d));
        int arbre = 0;
        std::string arbres;
        while (itA.SuivantEnt4(&arbre))
            arbres += (arbres.empty() ? "" : ",") + std::to_string(arbre);
        r += arbres;
    }
    return r;
}

ArbreScripte Arbres(std::vector<UniteScriptee> unites)
{
    ArbreScripte a;
    a.unites = std::move(unites);
    return a;
}

ErreurScriptee ErreurLangue(uint16_t code)
{
    return {code, true, "", [](ErrInfoReglable &e) { e.masqueCategories = 0x01; }};
}

UniteScriptee Mot(int jeton)
{
    return {jeton, jeton + 1, {}, {}, std::nullopt, {}, true};
}

UniteScriptee Corrige(int jeton, std::u16string correction, uint16_t code = 1)
{
    UniteScriptee u = Mot(jeton);
    u.erreurs.push_back(ErreurLangue(code));
    u.correction = std::move(correction);
    return u;
}

class Finalisation : public ::testing::Test {
protected:
    ::testing::NiceMock<fixture::ContextePersoFake> contexte;
    fixture::ControleurPhraseFactice ctrlPhrase{contexte};
    fixture::FauxCtrlCorr ctrl{contexte};
    std::shared_ptr<fixture::PhraseConstruite> phrase;
    AnalyseurScripte analyseur;

    void SetUp() override
    {
        ctrlPhrase.identification = [](Segment &, bool &indetermine) {
            indetermine = false;
            return eLangue::Francais;
        };
        phrase = fixture::ConstructeurPhrase(kPhrase).Controleur(&ctrlPhrase).Construis();
        phrase->Segmente(false);
        phrase->IdentifieLanguesSegments();
        analyseur.controleur = &ctrl;
    }

    Segment *Racine() { return phrase->DonneSegmentRacine(); }

    // The scripted analysis of the root segment, finalised.
    std::unique_ptr<ResAnalyseImpl> Analyse(std::vector<ArbreScripte> arbres)
    {
        analyseur.script[kPhrase] = {SegmentScripte{0, 4, std::move(arbres)}};
        std::unique_ptr<ResAnalyseImpl> r(analyseur.Analyse(*Racine()));
        r->Finalise(true);
        return r;
    }

    // The counting pass gives exactly what the copy took: one block, full.
    static void VerifieTailleExacte(ResAnalyseImpl *r)
    {
        Tas *const tas = r->PreteTasFinal();
        ASSERT_NE(tas, nullptr);
        EXPECT_EQ(tas->DonneEspaceLibre(), 0u);
        EXPECT_EQ(tas->DonneTailleTotale(), Ouvert(r)->FinaliseCreation(false));
    }
};

TEST_F(Finalisation, TwoTreesEndToEnd)
{
    // Tree 0 corrects "chat", tree 1 corrects "Les".
    auto r = Analyse({Arbres({Mot(0), Corrige(1, u"chats"), Mot(2), Mot(3)}),
                      Arbres({Corrige(0, u"Le", 2), Mot(1), Mot(2), Mot(3)})});
    ResOuvert *o = Ouvert(r.get());
    ASSERT_EQ(r->DonneNbAnalyses(), 2);
    EXPECT_EQ(r->DonneNoArbreCourant(), r->DonneNoArbreInitial());
    VerifieTailleExacte(r.get());

    // Where the trees disagree, the domain that keeps the original text first.
    ASSERT_NE(o->DonneInfoAmbig(0), nullptr);
    EXPECT_EQ(Domaines(o->DonneInfoAmbig(0)->domaines), "0|1");
    ASSERT_NE(o->DonneInfoAmbig(1), nullptr);
    EXPECT_EQ(Domaines(o->DonneInfoAmbig(1)->domaines), "1|0");
    EXPECT_EQ(o->DonneInfoAmbig(1)->noArbreChoisi, -1);
    EXPECT_EQ(o->DonneInfoAmbig(2), nullptr);
    EXPECT_EQ(o->DonneInfoAmbig(3), nullptr);

    // Equal units are shared between the trees, the others are not.
    EXPECT_EQ(o->DonneAffiche(2, 0), o->DonneAffiche(2, 1));
    EXPECT_EQ(o->DonneAffiche(3, 0), o->DonneAffiche(3, 1));
    EXPECT_NE(o->DonneAffiche(1, 0), o->DonneAffiche(1, 1));

    // The correction made by ConstruisCorrection went to the unit and survives
    // the copy.
    Affiche *chat = o->DonneAffiche(1, 0);
    ASSERT_NE(chat->Changement(), nullptr);
    EXPECT_EQ(to_string(chat->Changement()->DonneGraphie()), "chats");
    EXPECT_TRUE(chat->AUnChangementModeLing());

    // Everything the queries use outlives the temporary arena.
    r->LibereTasTemp();
    r->LibereTasTemp();
    EXPECT_EQ(to_string(o->DonneAffiche(1, 0)->Changement()->DonneGraphie()), "chats");
    EXPECT_EQ(Domaines(o->DonneInfoAmbig(1)->domaines), "1|0");
}

// A host's walk over a sentence skips a token when the quick test finds no
// tree's unit there carrying an error: an error that a later tree alone holds
// must keep its token in the walk, as one of the first tree does.
TEST_F(Finalisation, TheQuickErrorTestLooksAtEveryTree)
{
    // Token 0's error is in tree 1 alone, token 1's in tree 0 alone.
    auto r = Analyse({Arbres({Mot(0), Corrige(1, u"chats"), Mot(2), Mot(3)}),
                      Arbres({Corrige(0, u"Le", 2), Mot(1), Mot(2), Mot(3)})});
    ASSERT_EQ(r->DonneNbAnalyses(), 2);
    bool const attendu[] = {true, true, false, false};
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(r->PeutAvoirErreursAuJetonAMoi(j), attendu[j]) << "token " << j;
}

// With one tree, the quick test reads that tree's unit at the token alone:
// errors at the first and the last token of the segment, and tokens between
// without any, must each keep their answer.
TEST_F(Finalisation, TheQuickErrorTestWithOneTree)
{
    struct Cas {
        char const *nom;
        std::vector<UniteScriptee> unites;
        std::vector<bool> attendu;
    };
    Cas const cas[] = {
        {"none", {Mot(0), Mot(1), Mot(2), Mot(3)}, {false, false, false, false}},
        {"ends", {Corrige(0, u"Le"), Mot(1), Mot(2), Corrige(3, u"!")}, {true, false, false, true}},
        {"middle", {Mot(0), Corrige(1, u"chats"), Mot(2), Mot(3)}, {false, true, false, false}},
    };
    for (Cas const &c : cas) {
        auto r = Analyse({Arbres(c.unites)});
        ASSERT_EQ(r->DonneNbAnalyses(), 1) << c.nom;
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(r->PeutAvoirErreursAuJetonAMoi(j), c.attendu[static_cast<std::size_t>(j)])
                << c.nom << ", token " << j;
    }
}

TEST_F(Finalisation, TreesGivingTheSameTextHaveNoAmbiguity)
{
    // Both trees keep the text, in units of different extents.
    UniteScriptee deux{1, 3, {}, {}, std::nullopt, {}, true};
    auto r = Analyse({Arbres({Mot(0), Mot(1), Mot(2), Mot(3)}), Arbres({Mot(0), deux, Mot(3)})});
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(Ouvert(r.get())->DonneInfoAmbig(j), nullptr) << j;
    VerifieTailleExacte(r.get());
}

TEST_F(Finalisation, UnitsOfDifferentExtentsWithChangesAreLevelled)
{
    // Tree 0 rewrites "chat dort" as one unit; tree 1 rewrites "chat" alone.
    UniteScriptee deux{1, 3, {}, {ErreurLangue(1)}, u"chats dorment", {}, true};
    auto r = Analyse({Arbres({Mot(0), deux, Mot(3)}),
                      Arbres({Mot(0), Corrige(1, u"chats"), Mot(2), Mot(3)})});
    ResOuvert *o = Ouvert(r.get());
    VerifieTailleExacte(r.get());
    // Both trees now cut the span alike.
    Affiche *a1 = o->DonneAffiche(1, 1);
    EXPECT_EQ(a1, o->DonneAffiche(2, 1));
    ASSERT_EQ(a1->NbMots(), 2);
    MotAffiche const *mots = a1->DonneMotsAffiche();
    EXPECT_EQ(mots[0].jeton, 1);
    EXPECT_EQ(mots[0].jetonFin, 2);
    EXPECT_EQ(mots[1].jeton, 2);
    EXPECT_EQ(std::string(mots[0].graphie), "chats");
    EXPECT_EQ(std::string(mots[1].graphie), "dort");
    // The merged unit carries the merged correction.
    ASSERT_NE(a1->Changement(), nullptr);
    EXPECT_EQ(to_string(a1->Changement()->DonneGraphie()), "chats dort");
    ASSERT_NE(o->DonneInfoAmbig(1), nullptr);
    EXPECT_EQ(Domaines(o->DonneInfoAmbig(1)->domaines), "0|1");
}

TEST_F(Finalisation, ErrorListsInAnotherOrderAreNotShared)
{
    // The same two errors on "chat" in both trees, in opposite orders: the
    // first error is the one shown, so each tree must keep its own order.
    UniteScriptee ab = Mot(1);
    ab.erreurs = {ErreurLangue(10), ErreurLangue(20)};
    UniteScriptee ba = Mot(1);
    ba.erreurs = {ErreurLangue(20), ErreurLangue(10)};
    auto r = Analyse({Arbres({Mot(0), ab, Mot(2), Mot(3)}), Arbres({Mot(0), ba, Mot(2), Mot(3)})});
    ResOuvert *o = Ouvert(r.get());
    auto premier = [&](int arbre) {
        return static_cast<ErrInfoImpl *>(o->DonneAffiche(1, arbre)->Erreurs()->DonnePremier())->DonneCode();
    };
    EXPECT_EQ(premier(0), 10);
    EXPECT_EQ(premier(1), 20);
    // The errors themselves are shared.
    EXPECT_EQ(o->DonneAffiche(1, 0)->Erreurs()->DonneNieme(1), o->DonneAffiche(1, 1)->Erreurs()->DonneNieme(2));
    VerifieTailleExacte(r.get());
}

TEST_F(Finalisation, EqualErrorListsAreShared)
{
    UniteScriptee a = Mot(1);
    a.erreurs = {ErreurLangue(10)};
    UniteScriptee b = a;
    b.mots = {fixture::MotScripte{1, 2, nullptr, [](fixture::InfoMotReglable &m) { m.classe = 2; }}};
    auto r = Analyse({Arbres({Mot(0), a, Mot(2), Mot(3)}), Arbres({Mot(0), b, Mot(2), Mot(3)})});
    ResOuvert *o = Ouvert(r.get());
    EXPECT_NE(o->DonneAffiche(1, 0), o->DonneAffiche(1, 1));
    EXPECT_EQ(o->DonneAffiche(1, 0)->Erreurs(), o->DonneAffiche(1, 1)->Erreurs());
    VerifieTailleExacte(r.get());
}

TEST_F(Finalisation, PrismBoundsLeavingTheSegmentAreDroppedAndBreaksWidened)
{
    UniteScriptee deux{1, 3, {}, {}, std::nullopt, {}, true};
    ArbreScripte a = Arbres({Mot(0), deux, Mot(3)});
    a.bornes = {{0, 2, IdPrisme(), std::nullopt}, {2, 9, IdPrisme(), std::nullopt}, {3, 3, IdPrisme(), std::nullopt},
                {1, 3, IdPrisme(), ErreurLangue(5)}};
    a.ruptures = {{1, 2}};
    auto r = Analyse({a});
    ASSERT_EQ(r->DonneNbAnalyses(), 1);
    InfoArbre const *ia = r->DonneInfoArbre(0);
    ASSERT_EQ(ia->nbBornesPrisme, 2);
    EXPECT_EQ(ia->bornesPrisme[0]->DonneDebut(), 0);
    EXPECT_EQ(ia->bornesPrisme[1]->DonneFin(), 3);
    EXPECT_NE(ia->bornesPrisme[1]->DonneErrInfo(), nullptr);
    ASSERT_EQ(r->DonneNbRuptures(), 1);
    EXPECT_EQ(r->DonneTableRuptures()[0]->DonneDebut(), 1);
    EXPECT_EQ(r->DonneTableRuptures()[0]->DonneFin(), 3);
    // One tree: valid, default, no ambiguity anywhere.
    EXPECT_TRUE(ia->arbreOK);
    EXPECT_EQ(r->DonneNoArbreInitial(), 0);
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(Ouvert(r.get())->DonneInfoAmbig(j), nullptr);
    VerifieTailleExacte(r.get());
}

TEST_F(Finalisation, EqualErrorsOfPrismBoundsAreSharedAcrossBoundsAndTrees)
{
    // A bound without an error comes first: the errors met after it are
    // still shared with each other, and an error no other equals is not.
    ArbreScripte a = Arbres({Mot(0), Mot(1), Mot(2)});
    a.bornes = {{0, 1, IdPrisme(), std::nullopt}, {0, 2, IdPrisme(), ErreurLangue(5)}, {1, 3, IdPrisme(), ErreurLangue(5)}};
    ArbreScripte b = Arbres({Mot(0), Mot(1), Mot(2)});
    b.bornes = {{0, 2, IdPrisme(), ErreurLangue(5)}, {2, 3, IdPrisme(), ErreurLangue(7)}};
    auto r = Analyse({a, b});
    ASSERT_EQ(r->DonneNbAnalyses(), 2);
    InfoArbre const *ia = r->DonneInfoArbre(0);
    InfoArbre const *ib = r->DonneInfoArbre(1);
    ASSERT_EQ(ia->nbBornesPrisme, 3);
    ASSERT_EQ(ib->nbBornesPrisme, 2);
    EXPECT_EQ(ia->bornesPrisme[0]->DonneErrInfo(), nullptr);
    ErrInfo const *const cinq = ia->bornesPrisme[1]->DonneErrInfo();
    ASSERT_NE(cinq, nullptr);
    EXPECT_EQ(ia->bornesPrisme[2]->DonneErrInfo(), cinq);
    EXPECT_EQ(ib->bornesPrisme[0]->DonneErrInfo(), cinq);
    ASSERT_NE(ib->bornesPrisme[1]->DonneErrInfo(), nullptr);
    EXPECT_NE(ib->bornesPrisme[1]->DonneErrInfo(), cinq);
    VerifieTailleExacte(r.get());
}

// A tree's final units, token by token: "-" where there is none, "=" where
// the token shares the previous token's unit, else the unit's words, change
// and error codes (a copy in another result has other addresses).
std::string UnitesFinales(ResOuvert *o, int arbre)
{
    std::string r;
    Affiche const *precedente = nullptr;
    for (int j = o->DonneJetonDebut(); j < o->DonneJetonFin(); ++j) {
        Affiche const *const a = o->DonneAffiche(j, arbre);
        r += "[";
        if (a == nullptr) {
            r += "-";
        } else if (a == precedente) {
            r += "=";
        } else {
            if (a->EstUnMot())
                r += a->DonneInfoMotUnique() != nullptr ? "w" : "w0";
            for (int m = 0; !a->EstUnMot() && m < a->NbMots(); ++m) {
                MotAffiche const &mot = a->DonneMotsAffiche()[m];
                r += "m" + std::to_string(mot.jeton) + "-" + std::to_string(mot.jetonFin) + (mot.infoMot ? "i" : "") +
                     (mot.graphie != nullptr ? std::string(":") + mot.graphie : std::string());
            }
            if (a->Changement() != nullptr)
                r += " >" + to_string(a->Changement()->DonneGraphie());
            IterListe it(a->Erreurs());
            void *e = nullptr;
            while (it.Suivant(&e))
                r += " e" + std::to_string(static_cast<ErrInfoImpl *>(e)->DonneCode());
        }
        r += "]";
        precedente = a;
    }
    return r;
}

// The records of a tree's units, unit after unit: its words' records,
// change, error list and errors, each named by its kind.
template <typename F>
void PourChaqueEnregistrement(ResOuvert *o, int arbre, F &&f)
{
    Affiche const *precedente = nullptr;
    int unite = -1;
    for (int j = o->DonneJetonDebut(); j < o->DonneJetonFin(); ++j) {
        Affiche const *const a = o->DonneAffiche(j, arbre);
        if (a == nullptr || a == precedente) {
            precedente = a;
            continue;
        }
        precedente = a;
        ++unite;
        if (a->EstUnMot())
            f(unite, "w", a->DonneInfoMotUnique());
        for (int m = 0; !a->EstUnMot() && m < a->NbMots(); ++m)
            f(unite, "i", a->DonneMotsAffiche()[m].infoMot);
        f(unite, "c", a->Changement());
        f(unite, "l", a->Erreurs());
        IterListe it(a->Erreurs());
        void *e = nullptr;
        while (it.Suivant(&e))
            f(unite, "e", e);
    }
}

// Which records of a tree's units are shared: each numbered by its first
// place in the tree, the whole marked "!" where one is met in two units (a
// tree's units share records within a unit only).
std::string PartageDesEnregistrements(ResOuvert *o, int arbre)
{
    std::vector<std::pair<void const *, int>> vus;
    std::string r;
    bool entreUnites = false;
    PourChaqueEnregistrement(o, arbre, [&](int unite, char const *sorte, void const *p) {
        if (p == nullptr)
            return;
        auto const vu = std::ranges::find(vus, p, &std::pair<void const *, int>::first);
        entreUnites = entreUnites || (vu != vus.end() && vu->second != unite);
        r += " " + std::to_string(unite) + sorte + std::to_string(vu - vus.begin());
        if (vu == vus.end())
            vus.emplace_back(p, unite);
    });
    return entreUnites ? "!" + r : r;
}

// Every record a unit reaches: the unit, its function, its words' records
// and texts, its change, its error list and its errors.
template <typename Unite>
std::set<void const *> Enregistrements(int debut, int fin, Unite &&unite)
{
    std::set<void const *> r;
    auto const ajoute = [&r](void const *p) {
        if (p != nullptr)
            r.insert(p);
    };
    for (int j = debut; j < fin; ++j) {
        Affiche const *const a = unite(j);
        if (a == nullptr)
            continue;
        ajoute(a);
        if (!Affiche::EstMarqueur(a->fonction))
            ajoute(a->fonction);
        ajoute(a->mots);
        for (int m = 0; !a->EstUnMot() && m < a->NbMots(); ++m) {
            MotAffiche const &mot = a->DonneMotsAffiche()[m];
            ajoute(mot.infoMot);
            ajoute(mot.graphie);
            if (!Affiche::EstMarqueur(mot.fonction))
                ajoute(mot.fonction);
        }
        ajoute(a->Changement());
        ajoute(a->Erreurs());
        IterListe it(a->Erreurs());
        void *e = nullptr;
        while (it.Suivant(&e))
            ajoute(e);
    }
    return r;
}

TEST_F(Finalisation, OneTreeFinalisesAsTheSharingOfSeveralTrees)
{
    // A result of one tree is copied without the sharing among trees: each of
    // those trees, finalised alone, must give the units, the exact size and the
    // ambiguity records (none) that the same tree gets beside a copy of itself.
    UniteScriptee deux{1, 3, {}, {ErreurLangue(7)}, u"chats dorment", {}, true};
    UniteScriptee deuxMots{1, 3,
                           {fixture::MotScripte{1, 2, "chat", nullptr}, fixture::MotScripte{2, 3, "dort", nullptr}},
                           {}, std::nullopt, {}, true};
    UniteScriptee deuxErreurs = Corrige(1, u"chats", 10);
    deuxErreurs.erreurs.push_back(ErreurLangue(20));
    deuxErreurs.erreurs.push_back(ErreurLangue(10));
    struct Cas {
        char const *nom;
        ArbreScripte arbre;
    };
    Cas const cas[] = {
        {"a word a token", Arbres({Mot(0), Mot(1), Mot(2), Mot(3)})},
        {"no unit on the first and last tokens", Arbres({Mot(1), Mot(2)})},
        {"a changed unit over two tokens", Arbres({Mot(0), deux, Mot(3)})},
        {"a unit of two words, at the end", Arbres({Mot(0), deuxMots})},
        {"a unit with three errors, two equal", Arbres({Mot(0), deuxErreurs, Mot(2), Corrige(3, u"!")})},
        {"no unit", Arbres({})},
        {"equal changes and errors on words either side of a word without any",
         Arbres({Corrige(0, u"a", 10), Mot(1), Corrige(2, u"a", 10), Corrige(3, u"a", 10)})},
        {"a word without errors after a unit of two words", Arbres({deuxMots, Mot(3)})},
        {"two units of the same two words",
         Arbres({UniteScriptee{0, 2, {fixture::MotScripte{0, 1, "chat", nullptr}, fixture::MotScripte{1, 2, "dort", nullptr}},
                               {}, std::nullopt, {}, true},
                 UniteScriptee{2, 4, {fixture::MotScripte{2, 3, "chat", nullptr}, fixture::MotScripte{3, 4, "dort", nullptr}},
                               {}, std::nullopt, {}, true}})},
    };
    for (Cas const &c : cas) {
        // Finalised by hand, to see first what the analyser built in the
        // temporary arena: no unit or record of it may stay in the result,
        // whatever tokens the units cover.
        analyseur.script[kPhrase] = {SegmentScripte{0, 4, {c.arbre}}};
        std::unique_ptr<ResAnalyseImpl> seul(analyseur.Analyse(*Racine()));
        ASSERT_EQ(seul->DonneAnalyses()->DonneNbreDElements(), 1) << c.nom;
        auto *const temporaire = static_cast<GraPhrase *>(seul->DonneAnalyses()->DonneNieme(1));
        std::set<void const *> const temporaires = Enregistrements(
            temporaire->jetonDebut, temporaire->jetonFin, [temporaire](int j) { return temporaire->DonneAffiche(j); });
        seul->Finalise(true);
        ASSERT_EQ(seul->DonneNbAnalyses(), 1) << c.nom;
        {
            ResOuvert *const o = Ouvert(seul.get());
            std::set<void const *> const finals =
                Enregistrements(o->DonneJetonDebut(), o->DonneJetonFin(), [o](int j) { return o->DonneAffiche(j, 0); });
            std::vector<void const *> restes;
            std::ranges::set_intersection(finals, temporaires, std::back_inserter(restes));
            EXPECT_TRUE(restes.empty()) << c.nom << ": " << restes.size() << " records left in the temporary arena";
        }
        auto double_ = Analyse({c.arbre, c.arbre});
        ASSERT_EQ(double_->DonneNbAnalyses(), 2) << c.nom;
        ResOuvert *o = Ouvert(seul.get());
        EXPECT_EQ(UnitesFinales(o, 0), UnitesFinales(Ouvert(double_.get()), 0)) << c.nom;
        EXPECT_EQ(UnitesFinales(o, 0), UnitesFinales(Ouvert(double_.get()), 1)) << c.nom;
        std::string const partage = PartageDesEnregistrements(o, 0);
        EXPECT_EQ(partage, PartageDesEnregistrements(Ouvert(double_.get()), 0)) << c.nom;
        EXPECT_EQ(partage.find('!'), std::string::npos) << c.nom << ": a record met in two units";
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(o->DonneInfoAmbig(j), nullptr) << c.nom << " " << j;
            EXPECT_EQ(Ouvert(double_.get())->DonneInfoAmbig(j), nullptr) << c.nom << " " << j;
        }
        VerifieTailleExacte(seul.get());
        VerifieTailleExacte(double_.get());
        // What the queries read outlives the temporary arena.
        std::string const avant = UnitesFinales(o, 0);
        seul->LibereTasTemp();
        EXPECT_EQ(UnitesFinales(o, 0), avant) << c.nom;
    }
}

// One tree's words are mostly read for a change and errors only to find
// neither: a word that holds a change and no error list still has its change
// copied out of the temporary arena.
TEST_F(Finalisation, AWordsChangeWithoutErrorsIsCopiedToo)
{
    analyseur.script[kPhrase] = {SegmentScripte{0, 4, {Arbres({Mot(0), Corrige(1, u"chats"), Mot(2), Mot(3)})}}};
    std::unique_ptr<ResAnalyseImpl> r(analyseur.Analyse(*Racine()));
    ASSERT_EQ(r->DonneAnalyses()->DonneNbreDElements(), 1);
    auto *const temporaire = static_cast<GraPhrase *>(r->DonneAnalyses()->DonneNieme(1));
    Affiche *const unite = temporaire->DonneAffiche(1);
    ASSERT_NE(unite, nullptr);
    ASSERT_TRUE(unite->EstUnMot());
    ASSERT_NE(unite->Changement(), nullptr);
    unite->MetsErreurs(nullptr);
    std::set<void const *> const temporaires = Enregistrements(
        temporaire->jetonDebut, temporaire->jetonFin, [temporaire](int j) { return temporaire->DonneAffiche(j); });
    r->Finalise(true);
    ResOuvert *const o = Ouvert(r.get());
    Affiche const *const finale = o->DonneAffiche(1, 0);
    ASSERT_NE(finale, nullptr);
    ASSERT_NE(finale->Changement(), nullptr);
    EXPECT_EQ(finale->Erreurs(), nullptr);
    EXPECT_EQ(temporaires.count(finale->Changement()), 0u);
    VerifieTailleExacte(r.get());
    std::string const avant = UnitesFinales(o, 0);
    r->LibereTasTemp();
    EXPECT_EQ(UnitesFinales(o, 0), avant);
}

TEST_F(Finalisation, TheControllerCanRefuseFinalisation)
{
    struct Cas {
        char const *nom;
        bool fixture::FauxCtrlCorr::Options::*option;
    };
    Cas const cas[] = {{"without finalisation", &fixture::FauxCtrlCorr::Options::sansFinalisation},
                       {"anonymisation", &fixture::FauxCtrlCorr::Options::anonymisation}};
    for (Cas const &c : cas) {
        ctrl.options = {};
        ctrl.options.*c.option = true;
        auto r = Analyse({Arbres({Mot(0), Mot(1), Mot(2), Mot(3)})});
        EXPECT_TRUE(r->EstSansAnalyse()) << c.nom;
        EXPECT_EQ(r->PreteTasFinal(), nullptr) << c.nom;
    }
}

// A worker keeps the temporary arena a result gives back and hands it to its
// next result emptied, as a new one: one block of the first size, all of it
// free, what the earlier result placed there given back (poisoned in the
// sanitized build). Results alive at the same time never share one, and a
// thread's kept arena goes with the thread (the leak check sees it).
TEST_F(Finalisation, TheTemporaryArenaGivenBackComesBackAsNew)
{
    auto const nouveau = [this]() {
        auto r = std::make_unique<ResAnalyseImpl>(Racine(), &ctrl);
        r->InitTas();
        return r;
    };
    std::size_t const taille = ResAnalyseImpl::kTaillePremierBlocTemp;
    auto premier = nouveau();
    Tas *const tas = premier->PreteTasTemp();
    ASSERT_NE(tas, nullptr);
    std::size_t const libreAuDebut = tas->DonneEspaceLibre();
    EXPECT_EQ(tas->DonneTailleTotale(), taille);
    unsigned char *const ancien = tas->Donne(64);
    // Past its first block.
    for (int i = 0; i < 4; ++i)
        tas->Donne(taille / 2);
    EXPECT_GT(tas->DonneTailleTotale(), taille);
    premier->LibereTasTemp();
    EXPECT_EQ(premier->PreteTasTemp(), nullptr);
#ifdef QUORVEL_TAS_EMPOISONNE
    EXPECT_TRUE(__asan_address_is_poisoned(ancien));
#else
    (void)ancien;
#endif

    auto second = nouveau();
    auto troisieme = nouveau();
    for (ResAnalyseImpl *r : {second.get(), troisieme.get()}) {
        ASSERT_NE(r->PreteTasTemp(), nullptr);
        EXPECT_EQ(r->PreteTasTemp()->DonneTailleTotale(), taille);
        EXPECT_EQ(r->PreteTasTemp()->DonneEspaceLibre(), libreAuDebut);
        // The list of trees is the result's own, empty.
        GraPhrase *const arbre =
            new (r->PreteTasTemp()) GraPhrase(r->PreteTasTemp(), r->DonneJetonDebut(), r->DonneJetonFin());
        r->AjouteAnalyse(arbre);
    }
    EXPECT_NE(second->PreteTasTemp(), troisieme->PreteTasTemp());
    second->LibereTasTemp();
    troisieme->LibereTasTemp();
    // A result destroyed with its arena frees it.
    auto quatrieme = nouveau();
    quatrieme.reset();

    std::thread fil([&] {
        auto r = std::make_unique<ResAnalyseImpl>(nullptr, nullptr);
        r->InitTas();
        ASSERT_NE(r->PreteTasTemp(), nullptr);
        r->PreteTasTemp()->Donne(64);
        r->LibereTasTemp();
    });
    fil.join();
}

TEST_F(Finalisation, AResultWithoutAnalyser)
{
    auto r = std::make_unique<ResAnalyseImpl>(Racine(), &ctrl);
    EXPECT_EQ(Racine()->DonneResAnalyse(), r.get());
    r->MetsEstPasAnalyse();
    r->MetsEstLangueDesactivee();
    r->Finalise(false);
    r->LibereTasTemp();
    EXPECT_TRUE(r->NEstPasAnalyse());
    EXPECT_TRUE(r->EstLangueDesactivee());
    EXPECT_FALSE(r->EstLangueNonInstallee());
    EXPECT_FALSE(r->EstLangueActive());
    EXPECT_TRUE(r->EstSansAnalyse());
    EXPECT_FALSE(r->AnalyseCommencee());
    EXPECT_FALSE(r->EstAnalysePartielle());
    EXPECT_EQ(r->DonneJetonDebut(), 0);
    EXPECT_EQ(r->DonneJetonFin(), 4);
    EXPECT_TRUE(r->VerifieNoJ(3));
    EXPECT_FALSE(r->VerifieNoJ(4));
    EXPECT_FALSE(r->VerifieNoA(0));
    // Destroying the result clears the segment's pointer to it.
    r.reset();
    EXPECT_EQ(Racine()->DonneResAnalyse(), nullptr);
}

} // namespace

namespace {

// ConstruisCorrection on the unit of "chat" (token 1), before finalisation.
class ConstructionCorrection : public Finalisation {
protected:
    struct Construit {
        std::unique_ptr<ResAnalyseImpl> res;
        Affiche *unite;
    };

    Construit Construis(UniteScriptee u, eLangue langue = eLangue::Francais)
    {
        Racine()->MetsLangue(langue, true);
        analyseur.script[kPhrase] = {SegmentScripte{0, 4, {Arbres({Mot(0), std::move(u), Mot(2), Mot(3)})}}};
        std::unique_ptr<ResAnalyseImpl> r(analyseur.Analyse(*Racine()));
        auto *gp = static_cast<GraPhrase *>(r->DonneAnalyses()->DonnePremier());
        return {std::move(r), gp->DonneAffiche(1)};
    }

    static int NbErreurs(Affiche const *a) { return a->Erreurs() != nullptr ? a->Erreurs()->DonneNbreDElements() : -1; }
    static ErrInfoImpl *Premiere(Affiche const *a) { return static_cast<ErrInfoImpl *>(a->Erreurs()->DonnePremier()); }
};

ErreurScriptee Erreur(uint16_t code, std::function<void(ErrInfoReglable &)> reponses)
{
    return {code, true, "", std::move(reponses)};
}

TEST_F(ConstructionCorrection, ALanguageErrorGivesTheUnitItsChange)
{
    auto [r, u] = Construis(Corrige(1, u"chats"));
    ASSERT_NE(u->Changement(), nullptr);
    EXPECT_EQ(to_string(u->Changement()->DonneGraphie()), "chats");
    EXPECT_TRUE(u->Changement()->CorrigeChaine());
    EXPECT_EQ(Premiere(u)->DonneCorrectionImpl(), nullptr);
}

TEST_F(ConstructionCorrection, TypographyErrorsAreCorrectedWhenTheyAcceptIt)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        bool accepte;
        bool corrigee;
    };
    Cas const cas[] = {{"French, accepted", eLangue::Francais, true, true},
                       {"French, refused", eLangue::Francais, false, false},
                       {"English, accepted", eLangue::Anglais, true, true},
                       {"English, refused", eLangue::Anglais, false, false}};
    for (Cas const &c : cas) {
        UniteScriptee u = Mot(1);
        bool const accepte = c.accepte;
        u.erreurs = {Erreur(3, [accepte](ErrInfoReglable &e) {
            e.masqueCategories = 0x02;
            e.accepteCorrectionTypo = accepte;
        })};
        u.correction = u"Chat";
        auto [r, unite] = Construis(u, c.langue);
        EXPECT_EQ(unite->Changement(), nullptr) << c.nom;
        ASSERT_EQ(NbErreurs(unite), 1) << c.nom;
        EXPECT_EQ(Premiere(unite)->DonneCorrectionImpl() != nullptr, c.corrigee) << c.nom;
    }
}

TEST_F(ConstructionCorrection, UnchangedTextInFrenchDropsErrorsLeftWithoutCorrection)
{
    UniteScriptee u = Mot(1);
    u.erreurs = {Erreur(4, [](ErrInfoReglable &e) { e.dansMotsInconnus = true; })};
    u.correction = u"chat";
    auto [r, unite] = Construis(u);
    EXPECT_EQ(unite->Erreurs(), nullptr);
    EXPECT_EQ(unite->Changement(), nullptr);
}

TEST_F(ConstructionCorrection, BlanksAskedButUnchangedOutsideFrenchDropSpacingErrors)
{
    UniteScriptee u = Mot(1);
    u.erreurs = {Erreur(5, [](ErrInfoReglable &e) { e.erreurDEspacement = true; })};
    u.correction = u"chat";
    u.espacement.corrigeEspacesSuiv = true;
    u.espacement.nbBlancsSuiv = 1;
    auto [r, unite] = Construis(u, eLangue::Anglais);
    // The emptied list stays attached; no spacing correction was built.
    EXPECT_EQ(NbErreurs(unite), 0);
    EXPECT_EQ(unite->Changement(), nullptr);
}

TEST_F(ConstructionCorrection, ChangedBlanksGiveASpacingErrorItsCorrection)
{
    UniteScriptee u = Mot(1);
    u.erreurs = {Erreur(6, [](ErrInfoReglable &e) { e.erreurDEspacement = true; })};
    u.correction = u"chat";
    u.espacement.corrigeEspacesSuiv = true;
    u.espacement.nbBlancsSuiv = 0;
    auto [r, unite] = Construis(u);
    ASSERT_EQ(NbErreurs(unite), 1);
    CorrectionImpl *c = Premiere(unite)->DonneCorrectionImpl();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->CorrigeEspacesSuiv());
    EXPECT_FALSE(c->CorrigeEspacesPrec());
    EXPECT_EQ(c->NbBlancsSuiv(), 0);
}

TEST_F(ConstructionCorrection, ASaturatedBlankCountGivesNoSpacingCorrection)
{
    // More blanks after "chat" than the token record counts: a correction to
    // one blank would replace only the 127 it knows of.
    for (std::size_t nbBlancs : {std::size_t(100), std::size_t(130)}) {
        SCOPED_TRACE(nbBlancs);
        std::u16string const texte = u"Les chat" + std::u16string(nbBlancs, u' ') + u"dort .";
        phrase = fixture::ConstructeurPhrase(texte).Controleur(&ctrlPhrase).Construis();
        phrase->Segmente(false);
        phrase->IdentifieLanguesSegments();
        Racine()->MetsLangue(eLangue::Francais, true);
        UniteScriptee u = Mot(1);
        u.erreurs = {Erreur(6, [](ErrInfoReglable &e) { e.erreurDEspacement = true; })};
        u.correction = u"chat";
        u.espacement.corrigeEspacesSuiv = true;
        u.espacement.nbBlancsSuiv = 1;
        analyseur.script[texte] = {SegmentScripte{0, 4, {Arbres({Mot(0), std::move(u), Mot(2), Mot(3)})}}};
        std::unique_ptr<ResAnalyseImpl> r(analyseur.Analyse(*Racine()));
        auto *gp = static_cast<GraPhrase *>(r->DonneAnalyses()->DonnePremier());
        Affiche *const unite = gp->DonneAffiche(1);
        CorrectionImpl const *c = NbErreurs(unite) > 0 ? Premiere(unite)->DonneCorrectionImpl() : nullptr;
        bool const espacement = c != nullptr && c->CorrigeEspacesSuiv();
        EXPECT_EQ(espacement, nbBlancs <= std::size_t(PhraseImpl::kNbBlancsMax));
    }
}

TEST_F(ConstructionCorrection, WithoutSpecialSpacesNoBreakSpacesBecomeOrdinary)
{
    ctrl.options.espaceInsec = false;
    UniteScriptee u = Mot(1);
    u.erreurs = {ErreurLangue(7)};
    u.correction = u"ch\u00A0at";
    auto [r, unite] = Construis(u);
    ASSERT_NE(unite->Changement(), nullptr);
    EXPECT_EQ(to_string(unite->Changement()->DonneGraphie()), "ch at");
}

} // namespace

namespace {

// A unit's clone into the final arena, field by field as the queries read
// them: a word keeps its record and reads as one word whatever count its
// source held; a unit of several words keeps its words and their count; a
// unit keeps its change and its errors; the copy is another object.
TEST(CopieDUnite, ACloneReadsAsTheUnitItCopies)
{
    Tas source(1024, 1024);
    Tas final_(1024, 1024);
    auto *const erreurs = new (&source) Liste(&source);
    auto *const mots = reinterpret_cast<MotAffiche *>(source.Donne(2 * sizeof(MotAffiche)));
    mots[0] = MotAffiche{"chat", nullptr, nullptr, 1, 2, 4, 4};
    mots[1] = MotAffiche{"dort", nullptr, nullptr, 2, 3, 5, 5};
    auto *const changement = reinterpret_cast<CorrectionImpl *>(source.Donne(8));
    struct Cas {
        char const *nom;
        DescrFonction *fonction;
        void *mots;
        int nbMots; // what the source holds, read or not
        int nbMotsLus;
        CorrectionImpl *changement;
        Liste *erreurs;
    };
    int enregistrement = 0;
    Cas const cas[] = {
        {"a word", Affiche::kSansFonction, &enregistrement, 0, 1, nullptr, nullptr},
        {"a word whose source holds a count", Affiche::kSansFonction, &enregistrement, 3, 1, nullptr, nullptr},
        {"a word with a change and errors", Affiche::kSansFonction, &enregistrement, 0, 1, changement, erreurs},
        {"a unit of two words", nullptr, mots, 2, 2, nullptr, erreurs},
        {"a unit without words", nullptr, nullptr, 0, 0, changement, nullptr},
    };
    for (Cas const &c : cas) {
        auto *const u = new (&source) AfficheErr();
        u->fonction = c.fonction;
        u->mots = c.mots;
        u->nbMots = c.nbMots;
        u->MetsChangement(c.changement);
        u->MetsErreurs(c.erreurs);
        Affiche *const copie = u->Clone(&final_);
        ASSERT_NE(copie, u) << c.nom;
        EXPECT_EQ(copie->MemRequise(), u->MemRequise()) << c.nom;
        EXPECT_EQ(copie->EstUnMot(), u->EstUnMot()) << c.nom;
        EXPECT_EQ(copie->fonction, c.fonction) << c.nom;
        EXPECT_EQ(copie->mots, c.mots) << c.nom;
        EXPECT_EQ(copie->NbMots(), c.nbMotsLus) << c.nom;
        EXPECT_EQ(copie->Changement(), c.changement) << c.nom;
        EXPECT_EQ(copie->Erreurs(), c.erreurs) << c.nom;
        // Units of words are equal to their copy; units of several words
        // are never equal, even to themselves.
        EXPECT_EQ(*copie == *u, u->EstUnMot()) << c.nom;
        if (c.nbMotsLus == 2)
            EXPECT_STREQ(copie->DonneMotsAffiche()[1].graphie, "dort") << c.nom;
    }
}

} // namespace

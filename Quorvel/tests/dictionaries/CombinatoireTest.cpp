// The combinations work on the staged modules: the combinations of real words,
// the filter (masks, accents, scopes), the sorts, the crossing with a second
// word, the panes, the word a double click opens, the states and their XML,
// the filter proxy's two roles, and the work's place in the works set.

#include <algorithm>
#include <functional>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractItemModelTester>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlCombinatoire.h"
#include "Quorvel/dictionaries/CtrlOuvrages.h"
#include "Quorvel/dictionaries/EtatCombinatoire.h"
#include "Quorvel/dictionary-works/DFiltreProxyCombi.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/combinations/ResultatsCombis.h"
#include "libparlance/constants/OptionsRechercheDico.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/lexical/InterfaceRovavoImpl.h"
#include "libparlance/lexical/MotResultat.h"
#include "libparlance/text/GestionnaireRechercheDico.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"
#include "libparlance/types/OptionsXSL.h"
#include "libparlance/articles/XMLGenerateursSecondaires.h"

namespace {

// Deleter that hands a state back through its own Libere instead of delete. It lets EtatPage own
// the raw pointers that CreeEtat, CreeEtatDepuisXml, CreeEtatPourLien and Clone return.
struct LibereEtat {
    void operator()(EtatAbstrait *e) const
    {
        if (e)
            e->Libere();
    }
};
using EtatPage = std::unique_ptr<EtatAbstrait, LibereEtat>;

std::string U8(UniChaine const &u) { return to_string(u); }

// Looks the text up through the dictionary search and returns the first form that has the same
// spelling, the asked language and a usable encoded fragment. The caller owns the word; null means
// that no form passed all the checks.
std::unique_ptr<InterfaceRovavo_MotResultat> MotDeLexique(ContextePerso &contexte, char16_t const *texte, eLangue langue)
{
    std::unique_ptr<InterfaceRovavoImpl> const interface(InterfaceRovavoImpl::CreeInstance(contexte));
    rdico::InterfaceRechercheDico::TableOptions options;
    options[rdico::NePasInclureFormesSpeciales] = 1;
    rdico::GestionnaireRechercheDico::ListeFormes trouvees;
    contexte.DonneGestionnaireRechercheDico().Cherche(nbk::ChaineN(texte), options, trouvees, langue);
    for (auto const &f : trouvees) {
        // The search results are not taken as they come: a null form, another spelling or another
        // language is passed over.
        if (!f || f->DonneChaine() != nbk::ChaineN(texte) || f->Langue() != langue)
            continue;
        std::unique_ptr<InterfaceRovavo_MotResultat> mot(interface->CreeMotResultatPourForme(f, 0, nbk::ChaineN(texte)));
        // A word without a fragment is dropped and the next form tried, because EtatPourUnLien
        // sends this fragment through a link to find the word again.
        if (mot && !mot->DonneFragmentEncoday(false).EstVide())
            return mot;
    }
    return nullptr;
}

// Window double given to the controllers: it counts the calls it receives and writes known view
// settings into the states. It borrows the context and does not free it.
class FenetreCombis : public IFenOuvrages {
public:
    explicit FenetreCombis(ContextePerso *contexte) : contexte(contexte) {}
    ContextePerso const *DonneContextePerso() const override { return contexte; }
    ContextePerso *DonneContextePerso() override { return contexte; }
    void PrepareNouvelleRequete(CtrlDictionnaires *) override { ++prepares; }
    void AfficheOuvrage(CtrlDictionnaires *) override { ++affiches; }
    void RetablisEtat(CtrlDictionnaires *, EtatAbstrait const *) override { ++retablis; }
    // Plays the part of the view when a state is created: sort column 3, order 2 and two unfold
    // states, which EtatsEtLiens expects to find again. Group 7 is written before group 3 so that
    // the ascending order seen in the XML cannot come from the order of writing. States of another
    // type are left as they are.
    void MemoriseEtat(CtrlDictionnaires *, EtatAbstrait *etat) override
    {
        if (auto *const c = dynamic_cast<EtatCombinatoire *>(etat)) {
            c->ColonneDeTri = 3;
            c->OrdreDeTri = 2;
            c->ModifieEtatsDeDevoilement()[7] = false;
            c->ModifieEtatsDeDevoilement()[3] = true;
        }
    }

    // False tells the caller that the link was not handled here.
    bool TraiteLienInterne(CtrlDictionnaires *, TypeAction, ParametresLien const &, ObjetMonoplateforme *) override
    {
        return false;
    }

    ContextePerso *contexte;
    int prepares = 0;
    int affiches = 0;
    int retablis = 0;
};

// Every combination of the results, those listed under another included.
std::vector<CombiAffichee *> Toutes(ResultatsCombis const *r)
{
    // Filled depth first, a combination before those linked to it: if A has B and C linked and B
    // has D, the list gets A, B, D, C. The pointers still belong to the results, so the list must
    // not outlive them.
    std::vector<CombiAffichee *> toutes;
    if (!r)
        return toutes;
    // A named std::function, since a plain lambda cannot call itself by name. The recursion has no
    // guard against cycles: a combination linked back to itself would never end.
    std::function<void(CombiAffichee *)> ajoute = [&](CombiAffichee *c) {
        if (!c)
            return;
        toutes.push_back(c);
        for (CombiAffichee *l : c->DonneCombisLiees())
            ajoute(l);
    };
    for (SensCombiAffiche *s : r->DonneSens())
        for (GroupeCombiAffiche *g : s->DonneGroupes())
            for (CombiAffichee *c : g->DonneCombis())
                ajoute(c);
    return toutes;
}

// Gives each test the engine context, a new window with its counters at zero, and a PrefsQt
// instance for the length of the test.
class Combinatoire : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = soutien_quorvel::MoteurCorrecteur::Contexte();
        // A fatal failure here skips the test body, but TearDown still runs; creee is then still
        // false, so nothing is freed that was not created.
        ASSERT_NE(contexte, nullptr);
        fenetre = std::make_unique<FenetreCombis>(contexte);
        // Remembers who made the shared preferences. An instance that existed before the test must
        // survive it, so TearDown frees only the one created here.
        creee = PrefsQt::InstanceSiExiste() == nullptr;
        if (creee)
            PrefsQt::Cree(contexte);
    }
    void TearDown() override
    {
        if (creee)
            PrefsQt::LibereInstance();
    }
    std::unique_ptr<InterfaceRovavo_MotResultat> Mot(char16_t const *texte, eLangue langue = eLangue::Francais)
    {
        return MotDeLexique(*contexte, texte, langue);
    }
    // A controller on the word, its results made.
    std::unique_ptr<CtrlCombinatoire> Sur(char16_t const *texte, eLangue langue = eLangue::Francais)
    {
        // The controller keeps using the window, which the fixture owns; controllers are locals of
        // the tests and so are gone before the window is.
        auto ctrl = std::make_unique<CtrlCombinatoire>(fenetre.get());
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(texte, langue);
        // EXPECT and not ASSERT, because an ASSERT can only be used in a function returning void.
        // Without a word the failure is recorded and a controller without results goes back to the
        // test.
        EXPECT_NE(mot, nullptr) << U8(UniChaine(texte));
        if (!mot)
            return ctrl;
        ctrl->PrendsMot(mot.get(), UniChaine());
        // PrendsMot only marks the work to be done; the refresh makes the results and returns true
        // because there was something to make.
        EXPECT_TRUE(ctrl->RafraichisSiNecessaire());
        return ctrl;
    }

    ContextePerso *contexte = nullptr;
    std::unique_ptr<FenetreCombis> fenetre;
    bool creee = false;
};

} // namespace

TEST_F(Combinatoire, LesCombinaisonsDeMotsFrequents)
{
    // Each entry gives a word, its language and a combination that must be among the results; an
    // empty third text means that no particular one is required.
    for (auto const &[texte, langue, attendue] :
         {std::tuple{u"fichier", eLangue::Francais, "fichier de configuration"},
          std::tuple{u"décision", eLangue::Francais, ""}, std::tuple{u"file", eLangue::Anglais, ""}}) {
        SCOPED_TRACE(U8(UniChaine(texte)));
        // The window serves all three rounds, so the counters go back to zero; otherwise the
        // second word would find 2 where 1 is expected.
        fenetre->prepares = fenetre->affiches = 0;
        std::unique_ptr<CtrlCombinatoire> const ctrl = Sur(texte, langue);
        EXPECT_EQ(fenetre->prepares, 1);
        EXPECT_EQ(fenetre->affiches, 1);
        EXPECT_EQ(ctrl->DonneTypeOuvrage(), QorvDefs::kDicoCooccurrences);
        EXPECT_GT(ctrl->DonneNoSelection(), 0);
        // The results are already up to date, so a second refresh has nothing to do and says so.
        EXPECT_FALSE(ctrl->RafraichisSiNecessaire());
        std::vector<CombiAffichee *> const toutes = Toutes(ctrl->DonneResultats());
        ASSERT_FALSE(toutes.empty());
        // Starts true when the expected text is empty, so that the final check passes without a
        // match.
        bool trouvee = *attendue == 0;
        for (CombiAffichee *c : toutes) {
            std::string const t = U8(ctrl->DonneTexteCombi(c));
            EXPECT_FALSE(t.empty());
            // No placeholder of the engine's text joins reaches a row.
            EXPECT_EQ(t.find('#'), std::string::npos) << t;
            // The strength is a fraction from 0 to 1, both ends included.
            float const force = ctrl->DonneForceCombi(c);
            EXPECT_GE(force, 0.f);
            EXPECT_LE(force, 1.f);
            trouvee = trouvee || t == attendue;
        }
        EXPECT_TRUE(trouvee) << attendue;
    }
}

TEST_F(Combinatoire, SansMotNiResultats)
{
    // Without a word there is nothing to refresh, and giving a null word changes nothing. The
    // calls that follow pass a null combination, which has to yield null, false or an empty text.
    CtrlCombinatoire ctrl(fenetre.get());
    EXPECT_FALSE(ctrl.RafraichisSiNecessaire());
    ctrl.PrendsMot(nullptr, UniChaine());
    EXPECT_FALSE(ctrl.RafraichisSiNecessaire());
    EXPECT_EQ(ctrl.DonneResultats(), nullptr);
    EXPECT_FALSE(ctrl.AccepteCombi(nullptr, FiltreCombi()));
    EXPECT_EQ(ctrl.DonneMotCollocatifAOuvrir(nullptr), nullptr);
    EXPECT_TRUE(ctrl.DonneTexteCollocatif(nullptr).EstVide());
    // Filled beforehand to tell an output text left untouched from one that was cleared.
    UniChaine texte(u"inchangé");
    ctrl.DonneDefinitionCollocatif(nullptr, texte);
    EXPECT_EQ(U8(texte), "inchangé");
}

TEST_F(Combinatoire, LeFiltreIgnoreAccentsEtCasseEtSuitSaPortee)
{
    std::unique_ptr<CtrlCombinatoire> const ctrl = Sur(u"fichier");
    std::vector<CombiAffichee *> const toutes = Toutes(ctrl->DonneResultats());
    ASSERT_FALSE(toutes.empty());
    // A combination with an accented letter, found by its text typed without
    // accents and in capitals.
    CombiAffichee *accentuee = nullptr;
    UniChaine sansAccent;
    // Looks for the first text that changes once its accents are removed: "décision" decomposes
    // into letters and combining marks, loses the marks and becomes "decision", which differs, and
    // is then searched for as "DECISION".
    for (CombiAffichee *c : toutes) {
        QString const t = QString(ctrl->DonneTexteCombi(c));
        QString const plie = t.normalized(QString::NormalizationForm_D).remove(QRegularExpression("\\p{Mn}"));
        if (plie != t) {
            accentuee = c;
            sansAccent = UniChaine(plie.toUpper());
            break;
        }
    }
    ASSERT_NE(accentuee, nullptr);
    FiltreCombi filtre;
    filtre.texte = sansAccent;
    EXPECT_TRUE(ctrl->AccepteCombi(accentuee, filtre));
    filtre.modeRecherche = 2; // translations only
    // The expected answer is worked out from the combination's own translations, as they may or
    // may not hold the same text.
    bool const dansTraductions = QString(accentuee->DonneTraductionsTexte()).contains(QString(sansAccent), Qt::CaseInsensitive);
    EXPECT_EQ(ctrl->AccepteCombi(accentuee, filtre), dansTraductions);
    filtre.modeRecherche = 1;
    EXPECT_TRUE(ctrl->AccepteCombi(accentuee, filtre));

    // Blanks only, 10,000 characters, a lone apostrophe: never a crash, and a
    // text no combination holds keeps none.
    for (UniChaine const &t : {UniChaine(u"   "), UniChaine(std::u16string(10000, u'z')), UniChaine(u"\u2019")}) {
        // The lengths are 3, 10,000 and 1, so the test on more than 3 characters demands a refusal
        // for the long text alone; the other two are run without judging the answer.
        filtre.texte = t;
        // The scope was left at 1 above and has to go back to 0 for these texts.
        filtre.modeRecherche = 0;
        for (CombiAffichee *c : toutes)
            if (t.Longueur() > 3)
                EXPECT_FALSE(ctrl->AccepteCombi(c, filtre));
            else
                (void)ctrl->AccepteCombi(c, filtre);
    }

    // Scope 3 with an empty text keeps every combination the masks keep;
    // without crossing none has a counterpart, so a text then keeps none.
    FiltreCombi croisement;
    croisement.modeRecherche = 3;
    EXPECT_TRUE(croisement.EstVide());
    for (CombiAffichee *c : toutes)
        EXPECT_TRUE(ctrl->AccepteCombi(c, croisement));
    croisement.texte = UniChaine(u"e");
    for (CombiAffichee *c : toutes)
        EXPECT_FALSE(ctrl->AccepteCombi(c, croisement));

    // The masks: every bit keeps those with any trait, a mask no trait shares
    // keeps none.
    FiltreCombi masques;
    // -1 has every bit set, so a combination passes as soon as its strong or weak trait is not
    // zero, and one without a trait is refused.
    masques.DegreRecherche = -1;
    for (CombiAffichee *c : toutes)
        EXPECT_EQ(ctrl->AccepteCombi(c, masques), c->DonneTraitFortFaiblePourDico() != 0);
    // A zero mask does not filter, which leaves the second mask to decide alone.
    masques.DegreRecherche = 0;
    masques.ValeurRecherche = 1 << 30;
    for (CombiAffichee *c : toutes)
        EXPECT_EQ(ctrl->AccepteCombi(c, masques), (c->DonneTraitPositifNegatifPourDico() & (1 << 30)) != 0);
}

TEST_F(Combinatoire, LesTris)
{
    std::unique_ptr<CtrlCombinatoire> const ctrl = Sur(u"fichier");
    std::vector<CombiAffichee *> toutes = Toutes(ctrl->DonneResultats());
    // The loop compares every combination with the first one, itself included; with at least
    // three, it also meets real pairs.
    ASSERT_GE(toutes.size(), 3u);
    // Text order, ascending and reversed with order 2; any other criterion
    // with order 2 keeps the text order ascending as its tie-break.
    for (CombiAffichee *a : toutes) {
        CombiAffichee *const b = toutes.front();
        // All the expected values derive from this one. If it is -1, text order gives -1 ascending
        // and 1 reversed, while the criteria that end in a tie give -1 in either order.
        int const texte = a->CompareTexte(*b);
        EXPECT_EQ(ctrl->ComparePourTri(a, b, CtrlCombinatoire::kTriTexte, 1), texte);
        EXPECT_EQ(ctrl->ComparePourTri(a, b, CtrlCombinatoire::kTriTexte, 2), -texte);
        // No crossing: equal counterpart strengths, the text decides.
        EXPECT_EQ(ctrl->ComparePourTri(a, b, CtrlCombinatoire::kTriForceCroisee, 2), texte);
        EXPECT_EQ(ctrl->ComparePourTri(a, b, CtrlCombinatoire::kTriDifference, 1), texte);
        // 99 stands for a criterion the controller does not know: the comparison falls back to the
        // text and ignores the order.
        EXPECT_EQ(ctrl->ComparePourTri(a, b, 99, 2), texte);
        int const score = a->CompareScore(*b);
        int const parScore = ctrl->ComparePourTri(a, b, CtrlCombinatoire::kTriScore, 2);
        // Order 2 negates the score but not the tie-break: a score comparison of 1 gives -1, and
        // equal scores give the text comparison with its sign unchanged.
        EXPECT_EQ(parScore, score != 0 ? -score : texte);
    }
    // Sorting by score descending puts the strongest first.
    std::stable_sort(toutes.begin(), toutes.end(), [&](CombiAffichee *a, CombiAffichee *b) {
        // Strictly below zero, since the sort needs a strict order in which equal elements do not
        // come before one another.
        return ctrl->ComparePourTri(a, b, CtrlCombinatoire::kTriScore, 2) < 0;
    });
    EXPECT_GE(toutes.front()->CompareScore(*toutes.back()), 0);

    // Crossed: criterion 6 puts a combination without counterpart before one
    // that has one.
    ctrl->ChangeModeRecherche(UniChaine(u"répertoire"));
    ASSERT_NE(ctrl->DonneMotCroisement(), nullptr);
    // Gathered again after the crossing, so that the loop reads the combinations the controller
    // holds now.
    toutes = Toutes(ctrl->DonneResultats());
    CombiAffichee *avec = nullptr;
    CombiAffichee *sans = nullptr;
    // The conditional picks which of the two pointers is assigned, so each ends on the last
    // combination of its kind, or stays null if there is none.
    for (CombiAffichee *c : toutes)
        (c->DonneComparaison() ? avec : sans) = c;
    ASSERT_NE(avec, nullptr);
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(ctrl->ComparePourTri(sans, avec, CtrlCombinatoire::kTriDifference, 1), -1);
    EXPECT_EQ(ctrl->ComparePourTri(avec, sans, CtrlCombinatoire::kTriDifference, 1), 1);
    // Here order 2 does reverse the answer: having a counterpart or not is part of the criterion,
    // unlike the text tie-break, which keeps its direction.
    EXPECT_EQ(ctrl->ComparePourTri(sans, avec, CtrlCombinatoire::kTriDifference, 2), 1);
}

TEST_F(Combinatoire, LeCroisementAvecUnSecondMot)
{
    std::unique_ptr<CtrlCombinatoire> const ctrl = Sur(u"fichier");
    // Read before the crossing; only a change of the number matters, not its value.
    uint64_t const avant = ctrl->DonneGenerationResultats();
    ctrl->ChangeModeRecherche(UniChaine(u"répertoire"));
    EXPECT_EQ(ctrl->ModeRecherche, 3);
    ASSERT_NE(ctrl->DonneMotCroisement(), nullptr);
    EXPECT_EQ(U8(ctrl->DonneMotCroisement()->ChaineMot()), "répertoire");
    // The comparison replaced the counterparts the rows would point to.
    EXPECT_NE(ctrl->DonneGenerationResultats(), avant);
    int avecPendant = 0;
    FiltreCombi croises;
    croises.modeRecherche = 3;
    // In scope 3 any text that is not empty keeps exactly the combinations with a counterpart. The
    // letter itself is not searched for, as the check in the loop shows.
    croises.texte = UniChaine(u"x");
    for (CombiAffichee *c : Toutes(ctrl->DonneResultats())) {
        if (CombiAffichee *const autre = c->DonneComparaison()) {
            ++avecPendant;
            EXPECT_FALSE(ctrl->DonneTexteCombiCroisee(c).EstVide());
            EXPECT_GE(autre->DonneForceRelative(), 0.f);
        }
        EXPECT_EQ(ctrl->AccepteCombi(c, croises), c->DonneComparaison() != nullptr);
    }
    EXPECT_GT(avecPendant, 0);
    EXPECT_FALSE(ctrl->DonneTitreCroisement(1).EstVide());

    // The same text keeps the crossing word; a text that gives no word leaves
    // none, and the combinations are no longer crossed.
    InterfaceRovavo_MotResultat const *const mot = ctrl->DonneMotCroisement();
    ctrl->ChangeModeRecherche(UniChaine(u"répertoire"));
    // Compares the pointers, not the words: typing the same text again must not build a new
    // crossing word.
    EXPECT_EQ(ctrl->DonneMotCroisement(), mot);
    for (UniChaine const &rien : {UniChaine(u"   "), UniChaine()}) {
        ctrl->ChangeModeRecherche(rien);
        EXPECT_EQ(ctrl->DonneMotCroisement(), nullptr);
    }
    // Removing the crossing word leaves the scope at 3; it takes Reinitialise to bring it back to
    // 0.
    ctrl->MetsMotCroisement(nullptr);
    EXPECT_EQ(ctrl->ModeRecherche, 3);
    ctrl->Reinitialise();
    EXPECT_EQ(ctrl->ModeRecherche, 0);
}

TEST_F(Combinatoire, PanneauxEtDoubleClic)
{
    std::unique_ptr<CtrlCombinatoire> const ctrl = Sur(u"fichier");
    std::vector<CombiAffichee *> const toutes = Toutes(ctrl->DonneResultats());
    int avecCitations = 0;
    int avecDefinition = 0;
    int ouvrables = 0;
    for (CombiAffichee *c : toutes) {
        UniChaine citations;
        ctrl->DonneCitationsCombi(c, citations);
        avecCitations += citations.EstVide() ? 0 : 1;
        // The staged articles hold few locutions: the collocate's own article
        // stands in when none has the combination.
        UniChaine definition;
        ctrl->DonneDefinitionCollocatif(c, definition);
        if (definition.EstVide())
            ctrl->DonneDefinitionsDuCollocatif(c, definition);
        avecDefinition += definition.EstVide() ? 0 : 1;
        if (InterfaceRovavo_MotResultat const *const mot = ctrl->DonneMotCollocatifAOuvrir(c)) {
            ++ouvrables;
            // A word equivalent to the one on display must not be offered, as opening it would
            // lead back to the same page.
            EXPECT_FALSE(mot->MotEquivalent(ctrl->DonneMotResultat()));
            EXPECT_FALSE(ctrl->DonneTexteCollocatif(c).EstVide());
        }
        // Stops once each count has reached 4, which spares building the panes of all the
        // remaining combinations.
        if (avecCitations > 3 && avecDefinition > 3 && ouvrables > 3)
            break;
    }
    EXPECT_GT(avecCitations, 0);
    EXPECT_GT(avecDefinition, 0);
    EXPECT_GT(ouvrables, 0);
    // Stops the test before front() is called on an empty list, which would be undefined; the
    // checks above do not stop it.
    ASSERT_FALSE(toutes.empty());
    EXPECT_FALSE(ctrl->DonneTexteCombiSelectionnee(toutes.front()).EstVide());
    EXPECT_FALSE(ctrl->DonneLibelleAffichageTraductions().EstVide());
}

TEST_F(Combinatoire, EtatsEtLiens)
{
    std::unique_ptr<CtrlCombinatoire> const ctrl = Sur(u"fichier");
    // Mixes separators, a backslash and XML markup characters, which must come back unchanged
    // after the state is written and read.
    ctrl->ChaineRecherche = UniChaine(u"conf|ig:\\<&>");
    ctrl->DegreRecherche = 8;
    ctrl->ValeurRecherche = 2;
    ctrl->NoCombi = 12;
    // Sets scope 3 and the crossing word but leaves ChaineRecherche alone: the state read back
    // still holds the text set above.
    ctrl->ChangeModeRecherche(UniChaine(u"répertoire"));
    // The sort column, the sort order and the unfold states do not come from the controller: the
    // window adds them through MemoriseEtat.
    EtatPage const etat(ctrl->CreeEtat());
    auto const *const combi = dynamic_cast<EtatCombinatoire const *>(etat.get());
    ASSERT_NE(combi, nullptr);
    // The crossing word is stored as an encoded fragment, from which another controller can find
    // the word again.
    EXPECT_FALSE(combi->FragmentEncodayMotCroisement.EstVide());
    std::string const xml = U8(etat->DonneXml());
    // Unfold states in ascending group order.
    EXPECT_LT(xml.find("<G3>true</G3>"), xml.find("<G7>false</G7>")) << xml;

    EtatPage const relu(CreeEtatDepuisXml(*contexte, etat->DonneXml()));
    auto const *const lu = dynamic_cast<EtatCombinatoire const *>(relu.get());
    ASSERT_NE(lu, nullptr);
    EXPECT_EQ(U8(lu->ChaineRecherche), "conf|ig:\\<&>");
    EXPECT_EQ(lu->DegreRecherche, 8);
    EXPECT_EQ(lu->ValeurRecherche, 2);
    EXPECT_EQ(lu->ModeRecherche, 3);
    EXPECT_EQ(lu->NoCombi, 12);
    EXPECT_EQ(lu->ColonneDeTri, 3);
    EXPECT_EQ(lu->OrdreDeTri, 2);
    EXPECT_EQ(lu->DonneEtatsDeDevoilement(), (EtatCombinatoire::EtatsDeDevoilement{{3, true}, {7, false}}));
    // Read again, it writes what it read.
    EXPECT_EQ(EtatPage(CreeEtatDepuisXml(*contexte, relu->DonneXml()))->DonneXml(), relu->DonneXml());
    // A clone starts without unfold states.
    EtatPage const clone(lu->Clone());
    // The cast to a reference throws if the clone has another type, which fails the test without a
    // separate null check.
    EXPECT_TRUE(dynamic_cast<EtatCombinatoire const &>(*clone).DonneEtatsDeDevoilement().empty());

    // Shown again: the controller takes the filter and the crossing word back.
    CtrlCombinatoire autre(fenetre.get());
    // The controller only reads the state; relu keeps it and frees it.
    autre.RetablisEtat(relu.get());
    EXPECT_EQ(autre.ModeRecherche, 3);
    EXPECT_EQ(autre.NoCombi, 12);
    ASSERT_NE(autre.DonneMotCroisement(), nullptr);
    EXPECT_EQ(U8(autre.DonneMotCroisement()->ChaineMot()), "répertoire");
    // Another work's state empties the filter.
    EtatCitations citations;
    // A state of another type has no combination filter to offer, so the former text, crossing
    // word and scope must be dropped rather than carried over.
    autre.RetablisEtat(&citations);
    EXPECT_TRUE(autre.ChaineRecherche.EstVide());
    EXPECT_EQ(autre.DonneMotCroisement(), nullptr);
    EXPECT_EQ(autre.ModeRecherche, 0);
}

TEST_F(Combinatoire, EtatsEndommages)
{
    // One damaged or incomplete XML text, with the sort column and the unfold states expected
    // after reading. The sort order is expected to be 0 in every case.
    struct Cas {
        char const *nom;
        std::string xml;
        int32_t colonne;
        EtatCombinatoire::EtatsDeDevoilement devoilement;
    };
    // Type 5 in this element is enough to obtain an EtatCombinatoire, as the first case shows by
    // giving nothing else.
    std::string const entete = "<EtatAbstrait><TypeDictionnaire>5</TypeDictionnaire></EtatAbstrait>";
    std::string milliers = "<EtatCombinatoire><EtatsDeDevoilement>";
    for (int i = 0; i < 5000; ++i)
        milliers += "<G" + std::to_string(i) + ">true</G" + std::to_string(i) + ">";
    milliers += "</EtatsDeDevoilement></EtatCombinatoire>";
    // A value that cannot be read falls back to its default without losing the state. 99999999999
    // must give 0, not the 1215752191 left by cutting it to 32 bits. In the last case only G5 is
    // kept: a1 lacks the G prefix, G2 is neither true nor false, G has no number and the last
    // number is too large; column 4 is still read.
    for (Cas const &c : std::vector<Cas>{
             {"sans colonne de tri", entete, 0, {}},
             {"colonne qui ne convertit pas",
              "<EtatCombinatoire><ColonneDeTri>abc</ColonneDeTri></EtatCombinatoire>" + entete, 0, {}},
             {"colonne hors des 32 bits",
              "<EtatCombinatoire><ColonneDeTri>99999999999</ColonneDeTri></EtatCombinatoire>" + entete, 0, {}},
             {"entrées de dévoilement illisibles",
              "<EtatCombinatoire><ColonneDeTri>4</ColonneDeTri><EtatsDeDevoilement><a1>true</a1><G2>peut-etre</G2>"
              "<G5>false</G5><G>true</G><G99999999999>true</G99999999999></EtatsDeDevoilement></EtatCombinatoire>" +
                  entete,
              4,
              {{5, false}}},
         }) {
        SCOPED_TRACE(c.nom);
        EtatPage const etat(CreeEtatDepuisXml(*contexte, UniChaine(c.xml, UniChaine::kCodageUTF8)));
        auto const *const combi = dynamic_cast<EtatCombinatoire const *>(etat.get());
        ASSERT_NE(combi, nullptr);
        EXPECT_EQ(combi->ColonneDeTri, c.colonne);
        EXPECT_EQ(combi->OrdreDeTri, 0);
        EXPECT_EQ(combi->DonneEtatsDeDevoilement(), c.devoilement);
    }
    // Groups 0 to 4999 must all be kept: the reader sets no lower limit on their number.
    EtatPage const grand(CreeEtatDepuisXml(*contexte, UniChaine(milliers + entete, UniChaine::kCodageUTF8)));
    ASSERT_NE(dynamic_cast<EtatCombinatoire const *>(grand.get()), nullptr);
    EXPECT_EQ(dynamic_cast<EtatCombinatoire const &>(*grand).DonneEtatsDeDevoilement().size(), 5000u);
    // Truncated text gives no state at all.
    std::string const complet = U8(EtatCombinatoire().DonneXml());
    // Cuts the text to nothing, to its first half and to all but its last three characters, so
    // that even a barely damaged end is refused.
    for (std::size_t n : {std::size_t{0}, complet.size() / 2, complet.size() - 3})
        EXPECT_EQ(EtatPage(CreeEtatDepuisXml(*contexte, UniChaine(complet.substr(0, n), UniChaine::kCodageUTF8))),
                  nullptr)
            << n;
}

TEST_F(Combinatoire, EtatPourUnLien)
{
    // This controller never receives a word, so what the states hold can only come from the link
    // parameters.
    CtrlCombinatoire ctrl(fenetre.get());
    struct Cas {
        char const *nom;
        ParametresLien parametres;
        char const *chaineMot;
        eLangue langue;
    };
    // Blanks around the word are trimmed, so "  file  " gives "file". Without a language the word
    // is not kept, and a fragment of 1,048,576 characters that matches nothing must be handled
    // too; both leave an empty word and the default language.
    for (Cas const &c : std::vector<Cas>{
             {"mot anglais", {{"mot", "  file  "}, {"langue", "en"}}, "file", eLangue::Anglais},
             {"mot français", {{"mot", "fichier"}, {"langue", "fr"}}, "fichier", eLangue::Francais},
             {"mot sans langue", {{"mot", "fichier"}}, "", eLangue{}},
             {"fragment inconnu", {{"fragment", std::string(1 << 20, 'x')}}, "", eLangue{}},
         }) {
        SCOPED_TRACE(c.nom);
        EtatPage const etat(ctrl.CreeEtatPourLien(c.parametres));
        // Even a link that leads to no word gives a state of the right type, never null.
        ASSERT_NE(dynamic_cast<EtatCombinatoire const *>(etat.get()), nullptr);
        EXPECT_EQ(etat->TypeDictionnaire, QorvDefs::kDicoCooccurrences);
        EXPECT_EQ(U8(etat->ChaineMot), c.chaineMot);
        EXPECT_EQ(etat->OptionRecherche.Langue, c.langue);
    }
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"fichier");
    ASSERT_NE(mot, nullptr);
    // The fragment alone identifies the word, without text or language, and the combination number
    // arrives as text to be converted.
    EtatPage const etat(ctrl.CreeEtatPourLien(
        {{"fragment", U8(mot->DonneFragmentEncoday(false))}, {"numeroCombi", "42"}}));
    EXPECT_EQ(U8(etat->ChaineCourante), "fichier");
    EXPECT_EQ(dynamic_cast<EtatCombinatoire const &>(*etat).NoCombi, 42);
}

TEST(FiltreProxyCombi, LesDeuxRoles)
{
    QStandardItemModel modele;
    struct Cas {
        char const *nom;
        QVariant accepte;
        QVariant dansLimite;
        bool visible;
    };
    // A row shows only if both roles read as true. A role never written counts as false, and so
    // does the text "false", which QVariant converts to false although the string is not empty.
    std::vector<Cas> const cas{
        {"jamais écrits", QVariant(), QVariant(), false},
        {"retenue hors limite", true, false, false},
        {"non retenue", false, true, false},
        {"retenue et dans la limite", true, true, true},
        {"faux écrit en texte", QStringLiteral("false"), true, false},
    };
    for (Cas const &c : cas) {
        auto *const item = new QStandardItem(QString::fromUtf8(c.nom));
        // An invalid value stands for a role that is not written at all, so setData is skipped.
        if (c.accepte.isValid())
            item->setData(c.accepte, DFiltreProxyCombi::kRoleAccepte);
        if (c.dansLimite.isValid())
            item->setData(c.dansLimite, DFiltreProxyCombi::kRoleDansLimite);
        // A child of a refused row is hidden with it.
        auto *const enfant = new QStandardItem(QStringLiteral("enfant"));
        // Both roles are true on the child, so that nothing but its parent's refusal can hide it.
        enfant->setData(true, DFiltreProxyCombi::kRoleAccepte);
        enfant->setData(true, DFiltreProxyCombi::kRoleDansLimite);
        item->appendRow(enfant);
        // The model takes ownership of the row and, through it, of the child.
        modele.appendRow(item);
    }
    DFiltreProxyCombi proxy;
    proxy.setDynamicSortFilter(true);
    // Attached before the source model, so that it also watches the reset this causes. It reports
    // broken model rules as warnings without stopping the run, and being declared after the proxy
    // it is destroyed first.
    QAbstractItemModelTester const testeur(&proxy, QAbstractItemModelTester::FailureReportingMode::Warning);
    proxy.setSourceModel(&modele);
    QTreeView vue;
    vue.setModel(&proxy);
    // Of the five rows one passes. The check is fatal because the next lines read that row.
    ASSERT_EQ(proxy.rowCount(), 1);
    EXPECT_EQ(proxy.index(0, 0).data().toString().toStdString(), "retenue et dans la limite");
    EXPECT_EQ(proxy.rowCount(proxy.index(0, 0)), 1);
    // The window writes the roles, then invalidates: the view follows.
    modele.item(1)->setData(true, DFiltreProxyCombi::kRoleDansLimite);
    // Row 1 was accepted but outside the limit; with its second role now true, the visible rows go
    // from 1 to 2.
    proxy.invalidate();
    EXPECT_EQ(proxy.rowCount(), 2);
    // Without a source model the proxy is empty and can still be queried.
    DFiltreProxyCombi seul;
    EXPECT_EQ(seul.rowCount(), 0);
}

TEST_F(Combinatoire, LOuvrageDansLEnsembleDesOuvrages)
{
    CtrlOuvragesDictionnaires ouvrages(contexte, fenetre.get(), nullptr, nullptr);
    CtrlDictionnaires *combis = nullptr;
    // The work is found by its type and not by its position; the list may hold null entries, which
    // are skipped.
    for (CtrlDictionnaires *c : ouvrages.DonneListe())
        if (c && c->DonneTypeOuvrage() == QorvDefs::kDicoCooccurrences)
            combis = c;
    // The cast of a null pointer is null, so this one check covers both a work that is absent and
    // one of the wrong class.
    ASSERT_NE(dynamic_cast<CtrlCombinatoire *>(combis), nullptr);
    EXPECT_NE(combis->DonneCtrlDefinitions(), nullptr);
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot = Mot(u"fichier");
    ASSERT_NE(mot, nullptr);
    // The word goes to the whole set, and the combinations work has to receive it from there, not
    // directly as in the other tests.
    ouvrages.PrendsMot(mot.get(), UniChaine(), InterfaceRovavo_OptionRecherche(), true);
    EXPECT_GT(combis->DonneNoSelection(), 0);
    EXPECT_FALSE(combis->DonneNomOuvrage(combis->DonneNoSelection()).EstVide());
}

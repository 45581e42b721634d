// The combinations controller over data written field by field: set-up and its
// order of failures, word tables, records and trees, lists, citations, lexical
// fields, translations, counts, and damaged input of every file.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <list>
#include <memory>
#include <thread>

#include "libcorekit/settings/DLocale.h"
#include "libparlance/combinations/ArbreCombi.h"
#include "libparlance/combinations/CitationAffichee.h"
#include "libparlance/combinations/Combi.h"
#include "libparlance/combinations/CtrlCombi.h"
#include "libparlance/tests/combinations/DonneesCombiEssai.h"
#include "libparlance/tests/combinations/MotCombiEssai.h"
#include "libparlance/tests/fixture/CombiFixture.h"

using essaicombi::Jeu;
using essaicombi::MotCombiEssai;

namespace {

class DossierCombi {
public:
    DossierCombi()
    {
        static std::atomic<int> compteur{0};
        chemin = std::filesystem::path(testing::TempDir())
                 / ("combi_" + std::to_string(::getpid()) + "_" + std::to_string(compteur++));
        std::filesystem::create_directories(chemin);
    }
    ~DossierCombi()
    {
        std::error_code e;
        std::filesystem::remove_all(chemin, e);
    }
    std::unique_ptr<CtrlCombi> Controleur(eLangue langue = eLangue::Francais) const
    {
        auto *assistant = new fixture::AssistantCombiFixture(UniChemin(UniChaine(chemin.string(),
                                                                                 UniChaine::kCodageUTF8)),
                                                             langue);
        return std::unique_ptr<CtrlCombi>(static_cast<CtrlCombi *>(CtrlCombiPub::CreeInstance(assistant)));
    }
    std::filesystem::path chemin;
};

// Every look-up of the controller, for damaged data: none may crash or read
// outside a mapping, whatever they answer.
void ToutLire(CtrlCombi const &ctrl)
{
    for (int32_t no : {10, 20, 30, 40}) {
        MotCombiEssai const mot(no, u"x");
        int32_t total = 0;
        ctrl.DonneNbCombis(&mot, true, &total);
        ctrl.DonneNbCitations(&mot, false, &total);
        ctrl.DonneNbChampLexical(&mot, true, &total);
        ctrl.DonneChampLexical(mot, false);
        ctrl.DonneCombis(mot, false);
        std::list<CitationAffichee *> citations;
        ctrl.DonneCitationsMot(&mot, citations, false);
        for (CitationAffichee *c : citations)
            delete c;
        if (InfoMotCombi const *info = ctrl.TrouveInfoMot(5, no)) {
            std::vector<EntreeListeCombi> liste;
            ctrl.LisListeCombisMot(*info, liste, 0, true);
            std::vector<EntreeCitationMot> cits;
            ctrl.LisListeCitationsMot(*info, cits);
        }
    }
    for (int32_t n = -1; n < 5; ++n) {
        std::unique_ptr<Combi> const c(ctrl.LisCombi(nullptr, n, CtrlCombi::kModeAffichage | CtrlCombi::kModeAnalyse));
        if (c) {
            c->DonneTexteCombi(static_cast<InterfaceRovavo_MotResultat const *>(nullptr));
            std::list<CitationAffichee *> citations;
            c->DonneCitationsCombi(citations, false);
            for (CitationAffichee *x : citations)
                delete x;
        }
        CitationAffichee citation;
        ctrl.LisCitation(n, citation);
        nbk::ListeT<TraductionCombi> traductions;
        ctrl.LisTraductions(nullptr, n, traductions);
    }
    std::set<int32_t> mots;
    ctrl.DonneMotsChampLexical(mots, 10, 5);
}

} // namespace

class CtrlCombiDonnees : public testing::Test {
protected:
    void SetUp() override
    {
        jeu.Ecris(dossier.chemin);
        ctrl = dossier.Controleur();
    }
    DossierCombi dossier;
    Jeu jeu;
    std::unique_ptr<CtrlCombi> ctrl;
};

TEST_F(CtrlCombiDonnees, SetUpReadsEveryFile)
{
    EXPECT_EQ(ctrl->DonneNbCombisDonnees(), 3);
    EXPECT_EQ(ctrl->DonneVersion(), 21);
    EXPECT_EQ(ctrl->DonneNbPrepositions(), 3);
    EXPECT_EQ(ctrl->DonneNbBlocsCitations(), 1);
    EXPECT_EQ(ctrl->DonneNbSources(), 2);
    EXPECT_TRUE(ctrl->ATraductions());
    EXPECT_NE(ctrl->DonneAssistant(), nullptr);
}

TEST_F(CtrlCombiDonnees, WordTableProbe)
{
    InfoMotCombi const *i10 = ctrl->TrouveInfoMot(5, 10);
    ASSERT_NE(i10, nullptr);
    EXPECT_EQ(i10->decalageListes, 4u);
    EXPECT_EQ(i10->nbCombis, 3);
    EXPECT_EQ(i10->nbCombisFiltrees, 2);
    EXPECT_EQ(i10->largeurMarques, 2);
    EXPECT_EQ(i10->nbParGroupe, (std::array<uint16_t, 4>{2, 1, 0, 0}));
    EXPECT_EQ(i10->decalageChamp, 4u);
    EXPECT_EQ(i10->nbGroupesChamp, 1);
    ASSERT_NE(ctrl->TrouveInfoMot(5, 20), nullptr);
    EXPECT_EQ(ctrl->TrouveInfoMot(5, 30)->decalageListes, 24u);
    // Absent keys, another category, a category beyond the list, negative keys.
    EXPECT_EQ(ctrl->TrouveInfoMot(5, 17), nullptr);
    EXPECT_EQ(ctrl->TrouveInfoMot(4, 10), nullptr);
    EXPECT_EQ(ctrl->TrouveInfoMot(200, 10), nullptr);
    EXPECT_EQ(ctrl->TrouveInfoMot(5, -10), nullptr);
}

TEST_F(CtrlCombiDonnees, RecordTreeAndCitationPositions)
{
    std::unique_ptr<Combi> const c(ctrl->LisCombi(nullptr, 0, CtrlCombi::kModeAffichage));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->DonneNoCombi(), 0);
    EXPECT_FLOAT_EQ(c->DonneScore(), 5.0f);
    EXPECT_EQ(c->marques.DonneValeur(), 1);
    EXPECT_EQ(c->nbSecond, 2);
    EXPECT_EQ(c->nbNoeuds, 2);
    EXPECT_EQ(c->DonneNbMots(), 2);
    ASSERT_EQ(c->DonneNbCitations(), 1);
    EXPECT_EQ(c->DonneCitations()[0], 0);
    ArbreCombi const *racine = c->DonneRacine();
    ASSERT_NE(racine, nullptr);
    EXPECT_EQ(racine->noMot, 10);
    EXPECT_EQ(racine->categ, 5);
    EXPECT_EQ(racine->masqueMarques, 2u);
    ASSERT_EQ(racine->DonneNbBranches(), 1);
    BrancheCombi const *b = racine->DonneBranche(0);
    EXPECT_EQ(b->relation, 3);
    EXPECT_EQ(b->position, 1);
    ArbreCombi const *fille = b->DonneFille();
    EXPECT_EQ(fille->mere, b);
    EXPECT_EQ(fille->combi, c.get());
    EXPECT_EQ(fille->noMot, 20);
    EXPECT_EQ(fille->preposition, 1u);
    EXPECT_EQ(fille->attributs, 2u);
    EXPECT_EQ(fille->det1, 0x33);
    EXPECT_EQ(fille->det2, 0x0D);
    EXPECT_EQ(fille->det3, 0x0B);
    EXPECT_TRUE(fille->EstTeteDeLocution());
    EXPECT_EQ(racine->debutsCitations, std::vector<int32_t>{0});
    EXPECT_EQ(racine->longueursCitations, std::vector<int32_t>{3});
    EXPECT_EQ(fille->debutsCitations, std::vector<int32_t>{4});

    // The analysis mode reads no citation data.
    std::unique_ptr<Combi> const analyse(ctrl->LisCombi(nullptr, 0, CtrlCombi::kModeAnalyse));
    ASSERT_NE(analyse, nullptr);
    EXPECT_EQ(analyse->DonneNbCitations(), 0);
    EXPECT_EQ(analyse->nbSecond, 0);
}

TEST_F(CtrlCombiDonnees, ScoresFlagsAndModes)
{
    std::unique_ptr<Combi> const un(ctrl->LisCombi(nullptr, 1, CtrlCombi::kModeAffichage));
    ASSERT_NE(un, nullptr);
    EXPECT_FLOAT_EQ(un->DonneScore(), 1200.0f);
    EXPECT_TRUE(un->EstCensurable());
    EXPECT_EQ(un->preposition, 2);
    EXPECT_EQ(un->DonneRacine()->DonneBranche(0)->position, -1);
    // Combination 2 exists for the display only.
    std::unique_ptr<Combi> const deux(ctrl->LisCombi(nullptr, 2, CtrlCombi::kModeAffichage));
    ASSERT_NE(deux, nullptr);
    EXPECT_NEAR(deux->DonneScore(), 0.7f, 1e-6);
    EXPECT_EQ(ctrl->LisCombi(nullptr, 2, CtrlCombi::kModeAnalyse), nullptr);
    for (int32_t n : {-1, 3, 1000})
        EXPECT_EQ(ctrl->LisCombi(nullptr, n, CtrlCombi::kModeAffichage), nullptr) << n;
    int32_t decalage = 0;
    int32_t longueur = 0;
    ASSERT_TRUE(ctrl->LocaliseCombi(1, decalage, longueur));
    EXPECT_EQ(decalage, 4 + int32_t(Jeu::Record0().size()));
    EXPECT_EQ(longueur, int32_t(Jeu::Record1().size()));
}

TEST_F(CtrlCombiDonnees, WordListsByGroupAndMerged)
{
    InfoMotCombi const &info = *ctrl->TrouveInfoMot(5, 10);
    auto nos = [](std::vector<EntreeListeCombi> const &l) {
        std::vector<int32_t> v;
        for (auto const &e : l)
            v.push_back(e.no);
        return v;
    };
    std::vector<EntreeListeCombi> tout;
    ASSERT_TRUE(ctrl->LisListeCombisMot(info, tout, 0, false));
    EXPECT_EQ(nos(tout), (std::vector<int32_t>{0, 2, 1}));
    EXPECT_TRUE(tout[1].drapeau);
    std::vector<EntreeListeCombi> fusion;
    ASSERT_TRUE(ctrl->LisListeCombisMot(info, fusion, 0, true));
    EXPECT_EQ(nos(fusion), (std::vector<int32_t>{0, 1, 2}));
    std::vector<EntreeListeCombi> g3;
    ASSERT_TRUE(ctrl->LisListeCombisMot(info, g3, 3, false));
    EXPECT_EQ(nos(g3), std::vector<int32_t>{1});
    std::vector<EntreeListeCombi> rien;
    for (int groupe : {1, 4, 5, 6, -1})
        EXPECT_FALSE(ctrl->LisListeCombisMot(info, rien, groupe, false)) << groupe;
    EXPECT_TRUE(rien.empty());
    std::vector<EntreeCitationMot> citations;
    ASSERT_TRUE(ctrl->LisListeCitationsMot(info, citations));
    ASSERT_EQ(citations.size(), 2u);
    EXPECT_EQ(citations[1].no, 1);
    EXPECT_EQ(citations[1].debut, 1);
    EXPECT_EQ(citations[1].longueur, 1);
    EXPECT_FALSE(ctrl->LisListeCitationsMot(*ctrl->TrouveInfoMot(5, 20), citations));
}

TEST_F(CtrlCombiDonnees, CitationsWithTheirSource)
{
    CitationAffichee citation;
    ASSERT_TRUE(ctrl->LisCitation(1, citation));
    EXPECT_EQ(UniChaine(citation.texte), UniChaine(u"Un chat gris."));
    EXPECT_TRUE(citation.censurable);
    EXPECT_EQ(citation.langue, 1);
    EXPECT_EQ(citation.typeSource, 1);
    EXPECT_EQ(citation.sources[2], UniChaine(u"Éditeur"));
    EXPECT_EQ(citation.nosSource[1], 4);
    CitationAffichee autre;
    EXPECT_FALSE(ctrl->LisCitation(CtrlCombi::kCitationJamaisLue, autre));
    for (int32_t n : {-1, 2, 511, 512, 797608})
        EXPECT_FALSE(ctrl->LisCitation(n, autre)) << n;

    std::unique_ptr<Combi> const c(ctrl->LisCombi(nullptr, 0, CtrlCombi::kModeAffichage));
    std::list<CitationAffichee *> liste;
    c->DonneCitationsCombi(liste, false);
    ASSERT_EQ(liste.size(), 1u);
    // The root's four tokens and the daughter's full stop join into one range.
    EXPECT_EQ(liste.front()->surlignes, (std::vector<std::pair<int32_t, int32_t>>{{0, 18}}));
    delete liste.front();

    MotCombiEssai const mot(10, u"chat");
    std::list<CitationAffichee *> duMot;
    ctrl->DonneCitationsMot(&mot, duMot, false);
    ASSERT_EQ(duMot.size(), 2u);
    // Shorter text first (same source); the second highlights "chat gris".
    EXPECT_EQ(UniChaine(duMot.front()->texte), UniChaine(u"Un chat gris."));
    EXPECT_EQ(duMot.front()->surlignes, (std::vector<std::pair<int32_t, int32_t>>{{3, 12}}));
    for (CitationAffichee *x : duMot)
        delete x;
    std::list<CitationAffichee *> filtrees;
    ctrl->DonneCitationsMot(&mot, filtrees, true);
    ASSERT_EQ(filtrees.size(), 1u);
    delete filtrees.front();
}

TEST_F(CtrlCombiDonnees, LexicalField)
{
    InfoMotCombi const &info = *ctrl->TrouveInfoMot(5, 10);
    std::vector<GroupeChampLexical> groupes;
    float maximum = -1;
    ASSERT_TRUE(ctrl->LisChampLexical(info, groupes, maximum, false));
    ASSERT_EQ(groupes.size(), 1u);
    EXPECT_EQ(groupes[0].type, 1);
    ASSERT_EQ(groupes[0].elements.size(), 2u);
    EXPECT_FLOAT_EQ(maximum, 0.75f);
    std::vector<GroupeChampLexical> filtres;
    ASSERT_TRUE(ctrl->LisChampLexical(info, filtres, maximum, true));
    ASSERT_EQ(filtres[0].elements.size(), 1u);
    EXPECT_FLOAT_EQ(maximum, 0.5f);
    EXPECT_FALSE(ctrl->LisChampLexical(*ctrl->TrouveInfoMot(5, 20), filtres, maximum, false));
    std::set<int32_t> mots;
    ctrl->DonneMotsChampLexical(mots, 10, 5);
    EXPECT_EQ(mots, (std::set<int32_t>{20, 30}));
    MotCombiEssai const mot(10, u"chat");
    auto const elements = ctrl->DonneChampLexical(mot, false);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].id.no, 30);
}

TEST_F(CtrlCombiDonnees, TranslationsAndTheirVariants)
{
    nbk::ListeT<TraductionCombi> liste;
    ctrl->LisTraductions(nullptr, 0, liste);
    ASSERT_EQ(liste.Taille(), 1u);
    TraductionCombi const &t = liste[0];
    // No module of the other language: the first alternative.
    EXPECT_EQ(UniChaine(t.texte), UniChaine(u"black cat"));
    EXPECT_EQ(UniChaine(t.contexte), UniChaine(u"animal"));
    EXPECT_EQ(t.numero, 77);
    EXPECT_TRUE(t.estMot);
    EXPECT_FALSE(t.drapeau2);
    EXPECT_EQ(t.langue, eLangue::Anglais);
    EXPECT_EQ(t.langueCombi, eLangue::Francais);
    ctrl->LisTraductions(nullptr, 1, liste);
    EXPECT_EQ(liste.Taille(), 0u);
    ctrl->LisTraductions(nullptr, 9, liste);
    EXPECT_EQ(liste.Taille(), 0u);
}

TEST_F(CtrlCombiDonnees, CountsUnderTheCountingRule)
{
    MotCombiEssai const mot(10, u"chat");
    MotCombiEssai const censure(10, u"chat", 5, true);
    MotCombiEssai const autreDico(10, u"chat", 5, false, false);
    MotCombiEssai const sansChamp(20, u"noir");
    struct Cas {
        char const *nom;
        MotCombiEssai const *mot;
        int32_t (CtrlCombi::*compte)(InterfaceRovavo_MotResultat const *, bool, int32_t *) const;
        bool filtrage;
        int32_t attendu;
        int32_t total;
    } const cas[] = {
        {"combis", &mot, &CtrlCombi::DonneNbCombis, false, 3, 3},
        {"combisFiltered", &mot, &CtrlCombi::DonneNbCombis, true, 2, 3},
        {"censoredFiltered", &censure, &CtrlCombi::DonneNbCombis, true, 0, 3},
        {"citations", &mot, &CtrlCombi::DonneNbCitations, false, 2, 2},
        {"citationsFiltered", &mot, &CtrlCombi::DonneNbCitations, true, 1, 2},
        {"field", &mot, &CtrlCombi::DonneNbChampLexical, false, 2, 2},
        {"fieldFiltered", &mot, &CtrlCombi::DonneNbChampLexical, true, 1, 2},
        {"noField", &sansChamp, &CtrlCombi::DonneNbChampLexical, false, 0, 0},
        {"otherDictionary", &autreDico, &CtrlCombi::DonneNbCombis, false, 0, 0},
        {"nullWord", nullptr, &CtrlCombi::DonneNbCitations, false, 0, 0},
    };
    for (Cas const &c : cas) {
        int32_t total = -1;
        EXPECT_EQ(((*ctrl).*c.compte)(c.mot, c.filtrage, &total), c.attendu) << c.nom;
        EXPECT_EQ(total, c.total) << c.nom;
        EXPECT_EQ(((*ctrl).*c.compte)(c.mot, c.filtrage, nullptr), c.attendu) << c.nom;
    }
}

TEST_F(CtrlCombiDonnees, CombinationsOfAWord)
{
    MotCombiEssai const mot(10, u"chat");
    auto const tous = ctrl->DonneCombis(mot, false);
    ASSERT_EQ(tous.size(), 3u);
    EXPECT_EQ(tous[0].no, 0);
    EXPECT_EQ(tous[0].collocatif.no, 20);
    EXPECT_EQ(tous[0].texte, UniChaine(u"chat de #20"));
    EXPECT_EQ(tous[1].texte, UniChaine(u"chat #30 à"));
    // The censurable combination goes under filtering.
    EXPECT_EQ(ctrl->DonneCombis(mot, true).size(), 2u);
    MotCombiEssai const censure(10, u"chat", 5, true);
    EXPECT_TRUE(ctrl->DonneCombis(censure, true).empty());
}

TEST_F(CtrlCombiDonnees, Prepositions)
{
    EXPECT_EQ(ctrl->DonneNoPreposition(nbk::ChaineN()), 0);
    EXPECT_EQ(ctrl->DonneNoPreposition(nbk::ChaineN(u"de")), 1);
    EXPECT_EQ(ctrl->DonneNoPreposition(nbk::ChaineN(u"à")), 2);
    EXPECT_EQ(ctrl->DonneNoPreposition(nbk::ChaineN(u"sur")), 0);
    EXPECT_EQ(UniChaine(ctrl->DonnePreposition(2)), UniChaine(u"à"));
    EXPECT_TRUE(ctrl->DonnePreposition(3).EstVide());
    EXPECT_TRUE(ctrl->DonnePreposition(-1).EstVide());
}

TEST_F(CtrlCombiDonnees, EightThreadsReadOneController)
{
    std::vector<std::thread> fils;
    std::atomic<int> erreurs{0};
    for (int i = 0; i < 8; ++i)
        fils.emplace_back([this, &erreurs] {
            for (int k = 0; k < 50; ++k) {
                CitationAffichee citation;
                if (!ctrl->LisCitation(k % 2, citation))
                    ++erreurs;
                nbk::ListeT<TraductionCombi> traductions;
                ctrl->LisTraductions(nullptr, 0, traductions);
                if (traductions.Taille() != 1)
                    ++erreurs;
                std::unique_ptr<Combi> const c(ctrl->LisCombi(nullptr, k % 3, CtrlCombi::kModeAffichage));
                if (!c)
                    ++erreurs;
            }
        });
    for (auto &f : fils)
        f.join();
    EXPECT_EQ(erreurs, 0);
}

// ---- Versions and languages ----

TEST(CtrlCombiVersions, NodeFlagsByVersionAndLanguage)
{
    struct Cas {
        int version;
        bool francais;
        int versionLue;
        uint8_t drapeaux;
    } const cas[] = {{21, true, 21, 4}, {21, false, 21, 0}, {20, true, 20, 4}, {18, false, 18, 4},
                     {17, true, 17, 2}, {16, true, 16, 2}, {15, true, 15, 1}, {13, true, 13, 1}};
    for (Cas const &c : cas) {
        DossierCombi dossier;
        Jeu(c.version, c.francais).Ecris(dossier.chemin);
        auto const ctrl = dossier.Controleur(c.francais ? eLangue::Francais : eLangue::Anglais);
        EXPECT_EQ(ctrl->DonneVersion(), c.versionLue);
        std::unique_ptr<Combi> const combi(ctrl->LisCombi(nullptr, 0, CtrlCombi::kModeAffichage));
        ASSERT_NE(combi, nullptr) << c.version;
        ASSERT_EQ(combi->DonneRacine()->DonneNbBranches(), 1) << c.version << c.francais;
        EXPECT_EQ(combi->DonneRacine()->DonneBranche(0)->DonneFille()->drapeaux.DonneValeur(), c.drapeaux)
            << c.version;
        EXPECT_EQ(combi->DonneNbCitations(), 1) << c.version;
    }
}

TEST(CtrlCombiVersions, VersionByteOutsideTheRangeStaysAt21)
{
    for (unsigned char octet : {0, 22, 255}) {
        DossierCombi dossier;
        Jeu jeu;
        jeu.f[4][0] = octet;
        jeu.Ecris(dossier.chemin);
        EXPECT_EQ(dossier.Controleur()->DonneVersion(), 21) << int(octet);
    }
}

// ---- Word tables ----

TEST(CtrlCombiTablesMots, RefusedTablesEndTheSetUp)
{
    using essaicombi::Table;
    Table bonne;
    bonne.nbElements = 0;
    struct Cas {
        char const *nom;
        void (*abime)(Table &);
    } const cas[] = {
        {"markC", [](Table &t) { t.marque = 0x63; }},
        {"infoWidth", [](Table &t) { t.largeurInfos = 2; }},
        {"loadOne", [](Table &t) { t.charge = 1.0f; }},
        {"loadZero", [](Table &t) { t.charge = 0.0f; }},
        {"loadNaN", [](Table &t) { t.charge = std::nanf(""); }},
        {"loadNegative", [](Table &t) { t.charge = -0.5f; }},
        {"noSlots", [](Table &t) { t.nbCases = 0; }},
        {"fewerSlotsThanElements", [](Table &t) { t.nbCases = 2; }},
        {"slotsBeyondTheFile", [](Table &t) { t.nbCases = 100000; }},
    };
    // The slots beyond the file: the table is cut after its header.
    size_t const tailleEntete = 1 + 1 + 18;
    for (Cas const &c : cas) {
        DossierCombi dossier;
        Jeu jeu;
        // The damaged table first, then a sound one: none is kept past it.
        Table t;
        t.nbElements = 3;
        t.cases = {{3, essaicombi::Case{}}};
        t.cases[0].second.cle = 10;
        t.cases[0].second.listes = 4;
        c.abime(t);
        jeu.f[8] = essaicombi::Fichier08({t, bonne});
        if (t.nbCases == 100000)
            jeu.f[8].resize(tailleEntete + 40);
        jeu.Ecris(dossier.chemin);
        auto const ctrl = dossier.Controleur();
        EXPECT_EQ(ctrl->TrouveInfoMot(5, 10), nullptr) << c.nom;
        // No other file was opened.
        EXPECT_EQ(ctrl->DonneNbCombisDonnees(), 0) << c.nom;
        EXPECT_EQ(ctrl->DonneNbPrepositions(), 0) << c.nom;
    }
}

TEST(CtrlCombiTablesMots, EmptyTablesAndReplacements)
{
    using essaicombi::Table;
    Jeu const modele;
    // A table with no element finds nothing even with slots.
    {
        DossierCombi dossier;
        Jeu jeu;
        Table vide;
        vide.nbCases = 7;
        vide.nbElements = 0;
        jeu.f[8] = essaicombi::Fichier08({vide});
        jeu.Ecris(dossier.chemin);
        auto const ctrl = dossier.Controleur();
        EXPECT_EQ(ctrl->TrouveInfoMot(5, 10), nullptr);
        EXPECT_EQ(ctrl->DonneNbCombisDonnees(), 3);
    }
    // A later table of the same category replaces the earlier one; a full table
    // whose walk comes back finds nothing.
    {
        DossierCombi dossier;
        Jeu jeu;
        Table pleine;
        pleine.nbCases = 1;
        pleine.nbElements = 1;
        pleine.charge = 0.5f;
        essaicombi::Case c;
        c.cle = 99;
        c.listes = 4;
        pleine.cases = {{0, c}};
        Table autre = pleine;
        autre.categ = 3;
        std::vector<unsigned char> f = essaicombi::Fichier08({pleine, autre});
        jeu.f[8] = f;
        jeu.Ecris(dossier.chemin);
        auto const ctrl = dossier.Controleur();
        EXPECT_EQ(ctrl->TrouveInfoMot(5, 10), nullptr);
        EXPECT_NE(ctrl->TrouveInfoMot(5, 99), nullptr);
        EXPECT_NE(ctrl->TrouveInfoMot(3, 99), nullptr);
    }
}

// ---- Missing files ----

TEST(CtrlCombiFichiersAbsents, EachPositionOfTheSetUpOrder)
{
    struct Cas {
        int absent;
        bool combis;
        bool prepositions;
        bool citations;
        bool traductions;
        bool champ;
    } const cas[] = {
        // Without the word tables nothing else is opened.
        {8, false, false, false, false, false},
        // Without the word lists, neither records nor the rest of that step; the
        // lexical fields still are.
        {7, false, false, false, false, true},
        {6, false, true, true, true, true},
        {5, false, false, false, false, true},
        {4, false, false, false, false, true},
        {9, true, false, true, true, true},
        {1, true, true, false, true, true},
        {2, true, true, false, true, true},
        // Without the sources the step stops before the translations.
        {3, true, true, false, false, true},
        {11, true, true, true, false, true},
        {10, true, true, true, true, false},
    };
    for (Cas const &c : cas) {
        DossierCombi dossier;
        Jeu().Ecris(dossier.chemin, {c.absent});
        auto const ctrl = dossier.Controleur();
        std::unique_ptr<Combi> const combi(ctrl->LisCombi(nullptr, 0, CtrlCombi::kModeAffichage));
        EXPECT_EQ(combi != nullptr, c.combis) << c.absent;
        EXPECT_EQ(ctrl->DonneNbPrepositions() == 3, c.prepositions) << c.absent;
        CitationAffichee citation;
        EXPECT_EQ(ctrl->LisCitation(0, citation), c.citations) << c.absent;
        nbk::ListeT<TraductionCombi> traductions;
        ctrl->LisTraductions(nullptr, 0, traductions);
        EXPECT_EQ(traductions.Taille() == 1, c.traductions) << c.absent;
        std::set<int32_t> mots;
        ctrl->DonneMotsChampLexical(mots, 10, 5);
        EXPECT_EQ(!mots.empty(), c.champ) << c.absent;
        ToutLire(*ctrl);
    }
}

TEST(CtrlCombiFichiersAbsents, NoFolderNoAssistant)
{
    DossierCombi dossier;
    auto const ctrl = dossier.Controleur();
    EXPECT_EQ(ctrl->TrouveInfoMot(5, 10), nullptr);
    ToutLire(*ctrl);
    CtrlCombi const sans;
    ToutLire(sans);
    EXPECT_EQ(sans.LisCombi(nullptr, 0, CtrlCombi::kModeAffichage), nullptr);
}

// ---- Damaged input ----

TEST(CtrlCombiEndommage, EveryCutOfEveryFile)
{
    Jeu const modele;
    for (int fichier = 1; fichier <= 11; ++fichier) {
        size_t const taille = modele.f[size_t(fichier)].size();
        for (size_t coupe = 0; coupe < taille; coupe += (taille > 64 ? 3 : 1)) {
            DossierCombi dossier;
            Jeu jeu;
            jeu.f[size_t(fichier)].resize(coupe);
            jeu.Ecris(dossier.chemin);
            ToutLire(*dossier.Controleur());
        }
    }
}

TEST(CtrlCombiEndommage, FlippedBytesAndHostileCounts)
{
    Jeu const modele;
    for (int fichier = 1; fichier <= 11; ++fichier) {
        size_t const taille = modele.f[size_t(fichier)].size();
        for (size_t i = 0; i < taille; ++i) {
            for (unsigned char masque : {0xFF, 0x80, 0x01}) {
                DossierCombi dossier;
                Jeu jeu;
                jeu.f[size_t(fichier)][i] ^= masque;
                jeu.Ecris(dossier.chemin);
                ToutLire(*dossier.Controleur());
            }
        }
    }
}

TEST(CtrlCombiEndommage, CitationBlockInflatingBeyondFourTimes)
{
    DossierCombi dossier;
    Jeu jeu;
    // 4000 spaces compress to a few bytes: more than four times their size.
    std::vector<unsigned char> brut(4000, ' ');
    brut.push_back(0);
    brut.push_back(0);
    brut.push_back(2);
    auto const z = essaicombi::Zlib(brut);
    jeu.f[1].assign(4, 0);
    jeu.f[1].insert(jeu.f[1].end(), z.begin(), z.end());
    essaicombi::Bits i02;
    i02.N(0, 32).N(1, 16).N(z.size(), 19);
    jeu.f[2] = i02.Octets();
    jeu.Ecris(dossier.chemin);
    auto const ctrl = dossier.Controleur();
    CitationAffichee citation;
    EXPECT_FALSE(ctrl->LisCitation(0, citation));
    // A block index pointing past the file.
    essaicombi::Bits loin;
    loin.N(0, 32).N(2, 16).N(z.size(), 19).N(500000, 19);
    jeu.f[2] = loin.Octets();
    jeu.Ecris(dossier.chemin);
    EXPECT_FALSE(dossier.Controleur()->LisCitation(600, citation));
}

TEST(CtrlCombiEndommage, RecordWhoseBlockHasNoStart)
{
    DossierCombi dossier;
    Jeu jeu;
    // The count says 200 records: records 128 and above have no block start.
    essaicombi::Bits l;
    l.N(0, 32).N(200, 21);
    size_t const tailles[] = {Jeu::Record0().size(), Jeu::Record1().size(), Jeu::Record2().size()};
    for (int i = 0; i < 200; ++i)
        l.N(i < 3 ? tailles[i] : 5, 7);
    jeu.f[5] = l.Octets();
    jeu.Ecris(dossier.chemin);
    auto const ctrl = dossier.Controleur();
    int32_t d = 0;
    int32_t n = 0;
    EXPECT_FALSE(ctrl->LocaliseCombi(150, d, n));
    EXPECT_EQ(ctrl->LisCombi(nullptr, 150, CtrlCombi::kModeAffichage), nullptr);
}

// The etymological family of the history article: the compilation of the
// groups (merged parents, flattened and counted descendants, dropped groups),
// the derivations and their walks up the ascendants, the group element with its
// direct parents, words and summaries, and families that are damaged, deep or
// wide.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "libparlance/articles/XMLGenerateurHistoriqueImpl.h"
#include "libparlance/tests/fixture/RenduArticle.h"

namespace {

using namespace diacro;
using H = XMLGenerateurHistoriqueImpl;
using MotEtym = H::MotEtym;

std::string U8(UniChaine const &t)
{
    return fixture::EnUTF8Rendu(t);
}

UniChaine U(char const *t)
{
    return UniChaine(t, UniChaine::kCodageUTF8, -1);
}

Parrain::LangueMarquee Langue_(char16_t const *nom, int32_t no = 7, char16_t const *abrege = u"lat.",
                               char16_t const *simple = nullptr)
{
    Parrain::LangueMarquee l;
    l.nomLong = nbk::ChaineN(nom);
    l.nomAbrege = nbk::ChaineN(abrege);
    l.langueSimple.nom = nbk::ChaineN(simple ? simple : nom);
    l.noArticle = 1601;
    l.noLangue = no;
    return l;
}

Parrain::MotParrain MotP(char16_t const *forme, uint16_t drapeaux = 0, uint16_t drapeaux2 = 0)
{
    Parrain::MotParrain m;
    m.forme = nbk::ChaineN(forme);
    m.drapeaux = drapeaux;
    m.drapeaux2 = drapeaux2;
    return m;
}

// One etymon of one word, with its language and sense.
Parrain Etymon(char16_t const *forme, uint8_t drapeaux = 0, char16_t const *langue = u"latin",
               char16_t const *sens = u"sens")
{
    Parrain p;
    p.drapeaux = drapeaux;
    p.mots.Ajoute(MotP(forme));
    p.langues.Ajoute(Langue_(langue));
    Parrain::SensMarque s;
    s.sens = nbk::ChaineN(sens);
    p.sens.Ajoute(s);
    return p;
}

MotEtym Mot(uint32_t no, char16_t const *forme, char16_t const *categorie = u"nom", uint8_t rang = 1)
{
    auto m = std::make_shared<EtymologieMot>();
    m->noMot = no;
    m->forme = nbk::ChaineN(forme);
    m->categorie = nbk::ChaineN(categorie);
    m->rang = rang;
    std::string const n = std::to_string(no);
    m->fragment = U(("f" + n).c_str());
    m->idMot = U(("i" + n).c_str());
    m->idMotFlexion = U(("j" + n).c_str());
    return m;
}

MotEtym Derive(MotEtym const &parent, MotEtym const &enfant)
{
    enfant->parent = parent;
    parent->descendants.Ajoute(enfant);
    return enfant;
}

SousGroupeEtymologique SousGroupe(std::initializer_list<Parrain> parrains, std::initializer_list<MotEtym> mots)
{
    SousGroupeEtymologique s;
    for (auto const &p : parrains)
        s.parrains.Ajoute(p);
    for (auto const &m : mots)
        s.mots.Ajoute(m);
    return s;
}

GroupeEtymologique Groupe(std::initializer_list<SousGroupeEtymologique> sousGroupes)
{
    GroupeEtymologique g;
    for (auto const &s : sousGroupes)
        g.sousGroupes.Ajoute(s);
    return g;
}

XMLGenerateurOuvrageImpl::MotHomographePourLien Vedette(int32_t no, char16_t const *graphie,
                                                         eLangue langue = eLangue::Francais)
{
    UniChaine const g(graphie);
    return XMLGenerateurOuvrageImpl::MotHomographePourLien(langue, nbk::ChaineN(u"fr"), no, 1, g, g, g, g,
                                                           UniChaine(), UniChaine(), UniChaine(u"n."),
                                                           UniChaine(u"nom"), false, 0, {}, false, UniChaine(),
                                                           UniChaine(), false);
}

struct Famille {
    std::unique_ptr<H> g;
    H &operator*() { return *g; }
    H *operator->() { return g.get(); }
};

Famille Compile(std::initializer_list<GroupeEtymologique> groupes, int32_t vedette = 1,
                char16_t const *graphie = u"chat", H::VerificationMot verif = {})
{
    nbk::ListeC<GroupeEtymologique> liste;
    for (auto const &g : groupes)
        liste.Ajoute(g);
    return {std::make_unique<H>(nullptr, Vedette(vedette, graphie), std::move(verif), liste)};
}

// A generator without groups, for the operations that work on given lists.
Famille Vide(int32_t vedette = 1, char16_t const *graphie = u"chat")
{
    return Compile({}, vedette, graphie);
}

// The cattus family: chat (the headword) from Latin cattus, with chaton and
// chatière derived from it.
GroupeEtymologique GroupeChat()
{
    MotEtym chat = Mot(1, u"chat");
    Derive(chat, Mot(2, u"chaton"));
    Derive(chat, Mot(3, u"chatière"));
    return Groupe({SousGroupe({Etymon(u"cattus", 0, u"latin", u"chat")}, {chat})});
}

// ---- Golden document ----

TEST(FamilleHistorique, GroupOfOneEtymonWithTheHeadwordAndTwoDerivedWords)
{
    Famille f = Compile({GroupeChat()});
    char const *const attendu =
        "<groupe_etymologique groupe_surlignay=\"1\" nb_groupe_par_defaut=\"10\" position_decoupure=\"-1\" "
        "priorite_min=\"1\">\n"
        "<parrain type=\"direct\" nombre_mots=\"3\" position=\"1\" nb_mots_par_defaut=\"15\">\n"
        "<sous_parrains type_separation=\"ET\">\n"
        "<sous_parrain est_affixe=\"0\" id = \"0\"><texte_sous_etym>cattus</texte_sous_etym>"
        "<langue_sous_parrain langue=\"latin\" langueGuide=\"fr\" idArticle=\"1601\" surligner=\"latin\">\n"
        "</langue_sous_parrain>\n"
        "</sous_parrain>\n"
        "</sous_parrains>\n"
        "<les_derivations>\n"
        "<derivation f_canon=\"chat\" fragment=\"f1\" idMot=\"i1\" idMotFlexion=\"j1\" mot=\"vrai\" priorite=\"1\" "
        "numero=\"1\" nombre_de_mots=\"2\" >\n"
        "<dr_les_mots_simples>\n"
        "<dr_mot_simple f_canon=\"chaton\" mot=\"faux\" numero=\"2\" categorie=\"\">\n"
        "<priorites_parents_etym>\n<priorite_parents_etym>1</priorite_parents_etym>\n</priorites_parents_etym>\n"
        "<dr_mots_simples_niveau_inf>\n</dr_mots_simples_niveau_inf>\n"
        "<fragments>\n<fragment>f2</fragment>\n</fragments>\n<idmots>\n<idmot>i2</idmot>\n</idmots>\n"
        "<idmotsflexions>\n<idmotflexion>j2</idmotflexion>\n</idmotsflexions>\n"
        "</dr_mot_simple>\n"
        "<dr_mot_simple f_canon=\"chatière\" mot=\"faux\" numero=\"3\" categorie=\"\">\n"
        "<priorites_parents_etym>\n<priorite_parents_etym>1</priorite_parents_etym>\n</priorites_parents_etym>\n"
        "<dr_mots_simples_niveau_inf>\n</dr_mots_simples_niveau_inf>\n"
        "<fragments>\n<fragment>f3</fragment>\n</fragments>\n<idmots>\n<idmot>i3</idmot>\n</idmots>\n"
        "<idmotsflexions>\n<idmotflexion>j3</idmotflexion>\n</idmotsflexions>\n"
        "</dr_mot_simple>\n"
        "</dr_les_mots_simples>\n"
        "</derivation>\n"
        "</les_derivations>\n"
        "</parrain>"
        "<les_resumes_histo affiche_bloc_resume=\"0\" >"
        "<resume_histo>"
        "<niveau_resume_histo indice=\"E\"><sous_parrains type_separation=\"ET\">\n"
        "<sous_parrain est_affixe=\"0\" id = \"0\"><texte_sous_etym>cattus</texte_sous_etym>"
        "<langue_sous_parrain langue=\"latin\" langueGuide=\"fr\" idArticle=\"1601\" surligner=\"latin\">\n"
        "</langue_sous_parrain>\n"
        "</sous_parrain>\n"
        "</sous_parrains>\n"
        "</niveau_resume_histo>"
        "<niveau_resume_histo indice=\"D\"><dr_mot_simple f_canon=\"chat\" mot=\"\" numero=\"0\" categorie=\"\">\n"
        "<fragments>\n<fragment>f1</fragment>\n</fragments>\n<idmots>\n<idmot>i1</idmot>\n</idmots>\n"
        "<idmotsflexions>\n<idmotflexion>j1</idmotflexion>\n</idmotsflexions>\n"
        "</dr_mot_simple>\n</niveau_resume_histo>"
        "</resume_histo>"
        "</les_resumes_histo></groupe_etymologique>\n";
    EXPECT_EQ(U8(f->DonneXMLFamille()), attendu);
    EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
    ASSERT_EQ(f->DonneTextesEtymons().size(), 1u);
    EXPECT_EQ(U8(f->DonneSignificationsEtymons().at(0)), "chat");
    // The derivation counts; its words are numbered with it but the counter
    // only adds the non-affix derivations and words.
    EXPECT_EQ(f->DonneCompteurGroupe(), 3u);
    EXPECT_EQ(f->DonneMotsAffiches(), (std::set<uint32_t>{1, 2, 3}));
}

// ---- Compilation of the groups ----

TEST(FamilleHistorique, GroupsDroppedAndRepeatedGroupsWrittenOnce)
{
    // A group that would show one word, a group without sub-groups, and the same
    // family twice: one element, and the counter as if the repeat were not there.
    MotEtym seul = Mot(1, u"chat");
    Famille un = Compile({Groupe({SousGroupe({Etymon(u"cattus")}, {seul})}), Groupe({})});
    EXPECT_TRUE(un->DonneXMLFamille().EstVide());
    EXPECT_EQ(un->DonneCompteurGroupe(), 0u);

    Famille une = Compile({GroupeChat()});
    Famille deux = Compile({GroupeChat(), GroupeChat()});
    std::string const x = U8(deux->DonneXMLFamille());
    EXPECT_NE(x.find("<groupe_etymologique"), std::string::npos);
    EXPECT_EQ(x.find("<groupe_etymologique", 1), std::string::npos) << x;
    EXPECT_EQ(deux->DonneCompteurGroupe(), une->DonneCompteurGroupe());
    // With two groups the headword's half of its cut is looked for.
    EXPECT_NE(x.find("position_decoupure=\"0\""), std::string::npos);
}

TEST(FamilleHistorique, DescendantsCountedWithEverythingAdmittedBelowThem)
{
    struct Cas {
        char const *nom;
        std::set<int32_t> refuses;
        uint64_t total;
        uint64_t derives;
    } const kCas[] = {
        // chat, its three derived words, and one derived from a derived word.
        {"tousAdmis", {}, 5, 4},
        // a word refused goes with what derives from it
        {"refuseAvecSaSuite", {2}, 3, 2},
        {"feuilleRefusee", {5}, 4, 3},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        MotEtym chat = Mot(1, u"chat");
        MotEtym chaton = Derive(chat, Mot(2, u"chaton"));
        Derive(chat, Mot(3, u"chatière"));
        Derive(chat, Mot(4, u"chatte"));
        Derive(chaton, Mot(5, u"chatonner"));
        GroupeEtymologique g = Groupe({SousGroupe({Etymon(u"cattus")}, {chat})});
        Famille v = Compile({}, 1, u"chat", [&](int32_t no) { return c.refuses.count(no) == 0; });
        H::typGroupeParentsEtymo t = v->CompileGroupeParentEtymologique(g);
        ASSERT_EQ(t.sousGroupes.size(), 1u);
        EXPECT_EQ(t.sousGroupes[0].nbMotsTotal, c.total);
        EXPECT_EQ(t.sousGroupes[0].descendants.front()->descendants.Taille(), c.derives);
    }
}

TEST(FamilleHistorique, DescendantPlacedTwiceHeldOnce)
{
    // Two direct parents of one sub-group bring the same descendants.
    MotEtym chat = Mot(1, u"chat");
    Derive(chat, Mot(2, u"chaton"));
    Parrain a = Etymon(u"cattus");
    Parrain b = Etymon(u"catta");
    GroupeEtymologique g = Groupe({SousGroupe({a, b}, {chat})});
    Famille f = Vide();
    H::typGroupeParentsEtymo t = f->CompileGroupeParentEtymologique(g);
    ASSERT_EQ(t.sousGroupes.size(), 1u);
    EXPECT_EQ(t.sousGroupes[0].descendants.size(), 1u);
    EXPECT_EQ(t.sousGroupes[0].nbMotsTotal, 2u);
    EXPECT_EQ(t.sousGroupes[0].parrains.size(), 2u);
}

TEST(FamilleHistorique, LaterParentMatchingAHigherParentOpensASubGroupInFront)
{
    // Sub-group 1: higher parent gatto above direct cattus; sub-group 2: gatto as a
    // direct parent. The higher gatto goes, and gatto's sub-group comes first.
    Parrain haut = Etymon(u"gatto", Parrain::kLie);
    MotEtym chat = Mot(1, u"chat");
    Derive(chat, Mot(2, u"chaton"));
    MotEtym gattino = Mot(3, u"gattino");
    Derive(gattino, Mot(4, u"gattinare"));
    GroupeEtymologique g = Groupe({SousGroupe({haut, Etymon(u"cattus")}, {chat}),
                                   SousGroupe({Etymon(u"gatto")}, {gattino})});
    Famille f = Vide();
    H::typGroupeParentsEtymo t = f->CompileGroupeParentEtymologique(g);
    ASSERT_EQ(t.sousGroupes.size(), 2u);
    ASSERT_EQ(t.sousGroupes[0].parrains.size(), 1u);
    EXPECT_EQ(U8(H::DonneFCanonEtymon(t.sousGroupes[0].parrains[0])), "gatto");
    EXPECT_EQ(t.sousGroupes[0].descendants.front(), g.sousGroupes[1].mots.Premier());
    ASSERT_EQ(t.sousGroupes[1].parrains.size(), 1u);
    EXPECT_EQ(U8(H::DonneFCanonEtymon(t.sousGroupes[1].parrains[0])), "cattus");
}

TEST(FamilleHistorique, ParentsMatchedAcrossManySubGroupsAfterAHigherParentWent)
{
    // Sub-group 1: higher gatto above cattus; 2: gatto, which takes the higher
    // one's place at the front; 3: gatto again, merged into that front
    // sub-group; then as many etymons of their own, and felis, which matches
    // the first of them.
    Parrain haut = Etymon(u"gatto", Parrain::kLie);
    MotEtym chat = Mot(1, u"chat");
    MotEtym gattino = Mot(3, u"gattino");
    MotEtym gattone = Mot(4, u"gattone");
    MotEtym felin = Mot(5, u"félin");
    MotEtym felix = Mot(6, u"félix");
    GroupeEtymologique g = Groupe({SousGroupe({haut, Etymon(u"cattus")}, {chat}),
                                   SousGroupe({Etymon(u"gatto")}, {gattino}), SousGroupe({Etymon(u"gatto")}, {gattone}),
                                   SousGroupe({Etymon(u"felis")}, {felin})});
    for (int e = 0; e < 200; ++e) {
        std::string const t = "etymon" + std::to_string(e);
        g.sousGroupes.Ajoute(SousGroupe({Etymon(std::u16string(t.begin(), t.end()).c_str())}, {Mot(100 + e, u"m")}));
    }
    g.sousGroupes.Ajoute(SousGroupe({Etymon(u"felis")}, {felix}));
    Famille f = Vide();
    H::typGroupeParentsEtymo t = f->CompileGroupeParentEtymologique(g);
    ASSERT_EQ(t.sousGroupes.size(), 203u);
    EXPECT_EQ(U8(H::DonneFCanonEtymon(t.sousGroupes[0].parrains[0])), "gatto");
    ASSERT_EQ(t.sousGroupes[0].descendants.size(), 2u);
    EXPECT_EQ(t.sousGroupes[0].descendants[1], gattone);
    EXPECT_EQ(U8(H::DonneFCanonEtymon(t.sousGroupes[2].parrains[0])), "felis");
    ASSERT_EQ(t.sousGroupes[2].descendants.size(), 2u);
    EXPECT_EQ(t.sousGroupes[2].descendants[1], felix);
    // The etymons of their own stay apart.
    EXPECT_EQ(t.sousGroupes[202].descendants.size(), 1u);
}

TEST(FamilleHistorique, PositionOfAParentAndHigherParentsRepeated)
{
    Famille f = Vide();
    H::typGroupeParentsEtymo r;
    r.sousGroupes.resize(2);
    r.sousGroupes[0].parrains = {Etymon(u"cattus", Parrain::kIntermediaire)};
    r.sousGroupes[1].parrains = {Etymon(u"cattus"), Etymon(u"felis", Parrain::kLie)};
    struct Cas {
        char const *nom;
        Parrain p;
        int attendu;
    } const kCas[] = {
        // the parent with bit 3 is skipped: the match is in sub-group 1
        {"sauteIntermediaire", Etymon(u"cattus"), 1},
        {"autreLangue", Etymon(u"cattus", 0, u"grec"), -1},
        {"absent", Etymon(u"canis"), -1},
        {"parentSuperieurEnleve", Etymon(u"felis"), -2},
        {"dejaEnleve", Etymon(u"felis"), -1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(f->PositionParrains(c.p, r), c.attendu);
    }
    EXPECT_EQ(r.sousGroupes[1].parrains.size(), 1u);

    // A higher parent repeated by a direct parent of the same form and languages
    // is not kept; one that differs in a language number is.
    Parrain haut = Etymon(u"cattus", Parrain::kLie);
    nbk::ListeC<Parrain> liste{haut, Etymon(u"cattus")};
    EXPECT_FALSE(f->VerifierProchainsDiffDeHyper(liste, haut));
    Parrain autre = Etymon(u"cattus");
    autre.langues.Premier().noLangue = 9;
    EXPECT_TRUE(f->VerifierProchainsDiffDeHyper(nbk::ListeC<Parrain>{haut, autre}, haut));
    EXPECT_TRUE(f->VerifierProchainsDiffDeHyper(nbk::ListeC<Parrain>{}, haut));
}

TEST(FamilleHistorique, InfluenceEtymonsRemoved)
{
    Parrain influence = Etymon(u"felis");
    influence.mots.Premier().drapeaux = MotSimple::kInfluence;
    Parrain sansMot;
    Parrain mixte = Etymon(u"cattus");
    mixte.mots.Ajoute(MotP(u"catta", MotSimple::kInfluence));
    SousGroupeEtymologique s = SousGroupe({influence, sansMot, mixte}, {});
    H::EnleverEtymonsInfluences(s);
    ASSERT_EQ(s.parrains.Taille(), 1u);
    EXPECT_EQ(s.parrains.Premier().mots.Taille(), 2u);
}

// ---- Derivations and positions ----

H::_typDerivationEtSesDescendants DerivationDe(uint32_t no, int nbMots)
{
    H::_typDerivationEtSesDescendants d = H::CreerUneDerivation(Mot(no, u"d"));
    d.motsSimples.resize(std::size_t(nbMots));
    return d;
}

TEST(FamilleHistorique, DerivationsSortedBySelection)
{
    struct Cas {
        char const *nom;
        std::vector<int> tailles;
        std::vector<uint32_t> ordre; // word numbers after the sort
    } const kCas[] = {
        {"troisCinqCinq", {3, 5, 5}, {2, 3, 1}},
        // the swaps reverse the two derivations of 2 words
        {"egauxInverses", {2, 2, 3}, {3, 2, 1}},
        {"dejaTrie", {4, 2, 1}, {1, 2, 3}},
        {"vide", {}, {}},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        H::ListeDerivations l;
        for (std::size_t i = 0; i < c.tailles.size(); ++i)
            l.push_back(DerivationDe(uint32_t(i + 1), c.tailles[i]));
        H::TrierLesDerivationsParNombreDeMots(l);
        std::vector<uint32_t> ordre;
        for (auto const &d : l)
            ordre.push_back(d.mot->noMot);
        EXPECT_EQ(ordre, c.ordre);
    }
}

TEST(FamilleHistorique, HalfOfATwoPartWord)
{
    struct Cas {
        char const *nom;
        char16_t const *mot;
        char16_t const *reference;
        int attendu;
    } const kCas[] = {
        {"unePartie", u"chat", u"cattus", 0},
        {"troisParties", u"pomme de terre", u"terra", -1},
        {"secondePlusProche", u"porte-avion", u"avis", 1},
        {"premierePlusProche", u"porte-avion", u"portare", 0},
        {"egalite", u"ab cd", u"x", 0},
        {"espacesAvantTraits", u"sous-chef de", u"de", 1},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(H::TrouverPositionMaDecoupurePourDerivation(Mot(1, c.mot), nbk::ChaineN(c.reference)), c.attendu);
    }
    EXPECT_EQ(H::TrouverPositionMaDecoupurePourDerivation(MotEtym(), nbk::ChaineN(u"x")), 0);
}

TEST(FamilleHistorique, RepeatedSimpleWordMergedOnce)
{
    H::_typMotSimpleParentsEtymologique a = H::RetourneMotSimpleParentsEtymologique(Mot(2, u"chaton", u"nom", 3), {});
    H::_typMotSimpleParentsEtymologique inf = H::RetourneMotSimpleParentsEtymologique(Mot(5, u"minou"), {});
    a.motsNiveauInf.push_back(inf);
    H::ListeMotsSimples mots{a};

    H::_typMotSimpleParentsEtymologique b = H::RetourneMotSimpleParentsEtymologique(Mot(7, u"chaton", u"nom", 4), {});
    b.priorites.push_back(3);
    EXPECT_TRUE(H::MotExiste(mots, b));
    EXPECT_TRUE(H::MotExiste(mots, b)); // again: nothing more
    EXPECT_EQ(mots[0].fragments, (std::vector<UniChaine>{U("f2"), U("f7")}));
    EXPECT_EQ(mots[0].idMots, (std::vector<UniChaine>{U("i2"), U("i7")}));
    EXPECT_EQ(mots[0].priorites, (std::vector<uint32_t>{3, 4}));

    // A lower-level word matches too; an unknown text changes nothing.
    EXPECT_TRUE(H::MotExiste(mots, H::RetourneMotSimpleParentsEtymologique(Mot(8, u"minou"), {})));
    EXPECT_EQ(mots[0].motsNiveauInf[0].fragments.size(), 2u);
    EXPECT_FALSE(H::MotExiste(mots, H::RetourneMotSimpleParentsEtymologique(Mot(9, u"matou"), {})));
    EXPECT_EQ(mots.size(), 1u);

    EXPECT_TRUE(H::TrouverLesMotsDejaPresents({a, H::RetourneMotSimpleParentsEtymologique(Mot(5, u"minou"), {})}, inf));
    EXPECT_FALSE(H::TrouverLesMotsDejaPresents(mots, a));
}

TEST(FamilleHistorique, WalksUpTheAscendants)
{
    MotEtym a = Mot(1, u"a");
    MotEtym b = Derive(a, Mot(2, u"b"));
    MotEtym c = Derive(b, Mot(3, u"c"));
    EXPECT_EQ(H::RetourneDerivationDeDescendantSousEtymon(c), MotEtym());
    a->parrains.Ajoute(Etymon(u"x"));
    EXPECT_EQ(H::RetourneDerivationDeDescendantSousEtymon(c), a);
    EXPECT_EQ(H::RetournePremierAscendantAvecParrainsNonDerivation(c, b), b);
    EXPECT_EQ(H::RetournePremierAscendantAvecParrainsNonDerivation(c, MotEtym()), a);
    EXPECT_EQ(H::RetournePremierAscendantNonDerivation(c, a), b);
    EXPECT_EQ(H::RetournePremierAscendantNonDerivation(c, b), c);

    // A loop of ascendants without parents ends.
    MotEtym x = Mot(4, u"x");
    MotEtym y = Mot(5, u"y");
    x->parent = y;
    y->parent = x;
    EXPECT_EQ(H::RetourneDerivationDeDescendantSousEtymon(x), MotEtym());
    EXPECT_EQ(H::RetournePremierAscendantNonDerivation(x, Mot(6, u"z")), MotEtym());
    EXPECT_EQ(H::TrouverPositionAscendantDansMaDecoupure(x), -1);
    x->parent.reset();
    y->parent.reset();
}

TEST(FamilleHistorique, PositionOfAnAscendantInTheCut)
{
    auto coupe = [](MotEtym const &m, std::initializer_list<char16_t const *> parties) {
        for (char16_t const *p : parties) {
            MotSimple s;
            s.forme = nbk::ChaineN(p);
            m->composants.Ajoute(s);
        }
        return m;
    };
    // porte-avions, cut into porte and avion, derived from avion
    MotEtym avion = Mot(1, u"avion");
    MotEtym pa = Derive(avion, coupe(Mot(2, u"porte-avions"), {u"porte", u"avion"}));
    EXPECT_EQ(H::TrouverPositionAscendantDansMaDecoupure(pa), 1);
    // without an ascendant: the word's own text in its own cut
    EXPECT_EQ(H::TrouverPositionAscendantDansMaDecoupure(coupe(Mot(3, u"x"), {u"y", u"x"})), 1);
    // the cut of a higher ascendant replaces the current one; the top word's text
    // is then looked for in it
    MotEtym haut = coupe(Mot(4, u"porte-avion"), {u"porte", u"avion"});
    MotEtym milieu = Derive(haut, Mot(5, u"avionnette"));
    EXPECT_EQ(H::TrouverPositionAscendantDansMaDecoupure(Derive(milieu, Mot(6, u"avionnettes"))), -1);
    // an ascendant holding a hyphen does not answer at once; the end of the walk
    // then finds the top word's text in the cut
    MotEtym tiret = Mot(7, u"a-b");
    MotEtym z = Mot(10, u"z");
    MotEtym tiretHaut = Derive(z, Mot(11, u"a-b"));
    EXPECT_EQ(H::TrouverPositionAscendantDansMaDecoupure(Derive(tiret, coupe(Mot(8, u"c"), {u"a-b"}))), 0);
    EXPECT_EQ(H::TrouverPositionAscendantDansMaDecoupure(Derive(tiretHaut, coupe(Mot(12, u"c"), {u"a-b"}))), -1);
    EXPECT_EQ(H::VerifierListeDecoupureContientAscendant(haut->composants, Mot(9, u"porte")), 0);
    EXPECT_EQ(H::VerifierListeDecoupureContientAscendant(haut->composants, Mot(9, u"port")), -1);
}

TEST(FamilleHistorique, AddingWordsUnderTheirDerivation)
{
    Famille f = Vide();
    Parrain p = Etymon(u"cattus");
    MotEtym chat = Mot(1, u"chat");
    MotEtym chaton = Derive(chat, Mot(2, u"chaton"));
    MotEtym chatonner = Derive(chaton, Mot(3, u"chatonner"));
    H::ListeParrains l;
    // a derivation that the entry does not have yet is made with the word
    f->AjouteUneDerivationAvecDescendantsDansMaListeParrains(l, p, chaton, chat);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(l[0].derivations.size(), 1u);
    EXPECT_EQ(l[0].derivations[0].motsSimples.size(), 1u);
    // a word two levels down goes under the simple word it comes from
    f->AjouteUneDerivationAvecDescendantsDansMaListeParrains(l, p, chatonner, chat);
    ASSERT_EQ(l[0].derivations[0].motsSimples.size(), 1u);
    ASSERT_EQ(l[0].derivations[0].motsSimples[0].motsNiveauInf.size(), 1u);
    EXPECT_EQ(U8(l[0].derivations[0].motsSimples[0].motsNiveauInf[0].texte), "chatonner");
    // the same derivation is not added twice
    f->AjouterSeulementUneDerivationDansMaListeParrains(l, p, chat);
    EXPECT_EQ(l[0].derivations.size(), 1u);
    f->AjouterSeulementUneDerivationDansMaListeParrains(l, Etymon(u"felis"), chat);
    EXPECT_EQ(l.size(), 2u);

    // a word with parents of its own becomes a derivation of its parent
    MotEtym minet = Mot(4, u"minet");
    minet->parrains.Ajoute(Etymon(u"mine"));
    H::ListeParrains s;
    f->AjouteDescendantDansListeParrainsSousEtym(s, Etymon(u"mine"), minet);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].derivations[0].mot, minet);
    MotEtym minette = Derive(minet, Mot(5, u"minette"));
    f->AjouteDescendantDansListeParrainsSousEtym(s, Etymon(u"mine"), minette);
    ASSERT_EQ(s[0].derivations[0].motsSimples.size(), 1u);
    // a word whose ascendant is nowhere in the entry is not added
    f->AjouteDescendantDansListeParrainsSousEtym(s, Etymon(u"mine"), Derive(Mot(6, u"autre"), Mot(7, u"x")));
    EXPECT_EQ(s[0].derivations.size(), 1u);
    EXPECT_EQ(s[0].derivations[0].motsSimples.size(), 1u);
}

// ---- Parts of etymons ----

TEST(FamilleHistorique, PartsOfAParent)
{
    Famille f = Vide();
    Parrain ou;
    ou.typeCoordination = 1;
    ou.mots.Ajoute(MotP(u"cattus"));
    ou.mots.Ajoute(MotP(u"catta&#x2060;", MotSimple::kSuffixe));
    ou.langues.Ajoute(Langue_(u"latin"));
    Parrain et = ou;
    et.typeCoordination = 2;
    et.mots[1].drapeaux2 = H::kMotMontre;
    Parrain affiche = ou;
    affiche.mots[1].formeAffichage = nbk::ChaineN(u"catt-");

    std::vector<H::_typSousEtym> p = f->DonneSousEtymons(ou);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(U8(p[1].texte), "catta");
    EXPECT_TRUE(p[1].estAffixe);
    EXPECT_EQ(p[1].id, 1);
    // another type keeps the shown words only, but registers all of them
    p = f->DonneSousEtymons(et);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].id, 1);
    EXPECT_EQ(f->DonneTextesEtymons().size(), 2u);
    p = f->DonneSousEtymons(affiche);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(U8(p[0].texte), "catt-");
    EXPECT_EQ(U8(H::DonneFCanonEtymon(affiche)), "catt-");
    EXPECT_EQ(U8(H::DonneFCanonEtymon(et)), "catta&#x2060;");
    et.mots[0].drapeaux2 = H::kMotMontre;
    EXPECT_EQ(U8(H::DonneFCanonEtymon(et)), "cattus;catta&#x2060;");
    EXPECT_EQ(U8(H::DonneFCanonEtymon(ou)), "");

    // a blank part is not written but keeps its number
    std::vector<H::_typSousEtym> parties(2);
    parties[0].texte = U("  ");
    parties[0].id = 4;
    parties[1].texte = U("x");
    parties[1].id = 5;
    std::string const bloc = U8(f->GenereBlocSousParrains(parties, U("OU"), false));
    EXPECT_EQ(bloc.find("id = \"4\""), std::string::npos);
    EXPECT_NE(bloc.find("id = \"5\""), std::string::npos);
}

TEST(FamilleHistorique, LatinLanguageNamesShortened)
{
    struct Cas {
        char const *nom;
        eLangue langue;
        char16_t const *nomLong;
        char16_t const *abrege;
        char16_t const *simple;
        char const *attendu;
    } const kCas[] = {
        {"frCourt", eLangue::Francais, u"latin", u"lat.", u"latin", "latin"},
        {"frHuit", eLangue::Francais, u"latin ta", u"lat. tardif", u"latin", "latin tardif"},
        {"frSept", eLangue::Francais, u"latin t", u"lat. tardif", u"latin", "latin t"},
        {"enOnze", eLangue::Anglais, u"Late Latin.", u"LL abcde", u"Latin", "LL  Latin"},
        {"enDix", eLangue::Anglais, u"Late Latin", u"LL abcde", u"Latin", "Late Latin"},
        {"affixe", eLangue::Francais, u"latin savant", u"lat. sav.", u"latin affix", "latin savant"},
        {"pasLatin", eLangue::Francais, u"ancien français", u"a. fr.", u"français", "ancien français"},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        Famille f = Compile({}, 1, u"chat", {});
        H g(nullptr, Vedette(1, u"chat", c.langue), {}, {});
        std::string const x = U8(g.DonneLangue(Langue_(c.nomLong, 7, c.abrege, c.simple)));
        EXPECT_NE(x.find(std::string("langue=\"") + c.attendu + "\""), std::string::npos) << x;
    }
}

// ---- Descendants and the headword ----

TEST(FamilleHistorique, HeadwordAmongSimpleWordsAndPrefixesNotCounted)
{
    // The headword chaton is a simple word of the derivation chat; a prefix
    // derivation is numbered but not counted; priorities 0 and 10 not written.
    MotEtym chat = Mot(1, u"chat", u"nom", 0);
    Derive(chat, Mot(2, u"chaton", u"nom", 9));
    MotEtym pre = Mot(3, u"cata-", u"préfixe", 10);
    Derive(pre, Mot(4, u"catalogue"));
    GroupeEtymologique g = Groupe({SousGroupe({Etymon(u"cattus")}, {chat, pre})});
    Famille f = Compile({g}, 2, u"chaton");
    std::string const x = U8(f->DonneXMLFamille());
    EXPECT_NE(x.find("<dr_mot_simple f_canon=\"chaton\" mot=\"vrai\" numero=\"2\""), std::string::npos) << x;
    EXPECT_NE(x.find("<derivation f_canon=\"chat\" fragment=\"f1\" idMot=\"i1\" idMotFlexion=\"j1\" mot=\"faux\""),
              std::string::npos);
    EXPECT_NE(x.find("<priorite_parents_etym>9</priorite_parents_etym>"), std::string::npos);
    EXPECT_EQ(x.find("<priorite_parents_etym>0<"), std::string::npos);
    EXPECT_EQ(x.find("<priorite_parents_etym>10<"), std::string::npos);
    EXPECT_NE(x.find("position=\"2\""), std::string::npos);
    // the summary ends with the simple word
    EXPECT_NE(x.find("<niveau_resume_histo indice=\"M\"><dr_mot_simple f_canon=\"chaton\""), std::string::npos);
    EXPECT_EQ(f->DonneMotsAffiches().count(3), 0u);
    EXPECT_EQ(f->DonneMotsAffiches().count(4), 1u);
    EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
}

TEST(FamilleHistorique, ExcludedDescendantsAndDerivedWords)
{
    struct Cas {
        char const *nom;
        uint16_t drapeauxChaton;
        std::set<int32_t> refuses;
        bool chatonMontre;
        bool chatteMontre;
    } const kCas[] = {
        {"tous", 0, {}, true, true},
        {"deriveBit7", H::kExcluDerive, {}, false, true},
        {"deriveBit0", H::kExcluDescendant, {}, false, true},
        // the module is not asked about derived words here, but the flattening
        // already left the refused word out
        {"refuse", 0, {2}, false, true},
    };
    for (Cas const &c : kCas) {
        SCOPED_TRACE(c.nom);
        MotEtym chat = Mot(1, u"chat");
        Derive(chat, Mot(2, u"chaton"))->drapeaux2 = c.drapeauxChaton;
        Derive(chat, Mot(3, u"chatte"));
        Famille f = Compile({Groupe({SousGroupe({Etymon(u"cattus")}, {chat})})}, 1, u"chat",
                            [&](int32_t no) { return c.refuses.count(no) == 0; });
        std::string const x = U8(f->DonneXMLFamille());
        EXPECT_EQ(x.find("f_canon=\"chaton\"") != std::string::npos, c.chatonMontre) << x;
        EXPECT_EQ(x.find("f_canon=\"chatte\"") != std::string::npos, c.chatteMontre);
    }
}

TEST(FamilleHistorique, DefaultNumberOfWordsGrowsOnce)
{
    // A derivation with 12 simple words then a word with 6 lower-level words.
    MotEtym d = Mot(100, u"d");
    for (uint32_t i = 0; i < 12; ++i)
        Derive(d, Mot(200 + i, (u"m" + std::u16string(1, char16_t(u'a' + i))).c_str()));
    MotEtym haut = Derive(d, Mot(300, u"haut"));
    for (uint32_t i = 0; i < 6; ++i)
        Derive(haut, Mot(400 + i, (u"b" + std::u16string(1, char16_t(u'a' + i))).c_str()));
    Famille f = Compile({Groupe({SousGroupe({Etymon(u"x")}, {d})})}, 100, u"d");
    std::string const x = U8(f->DonneXMLFamille());
    // numbers: the derivation 1, its 12 words 2 to 13, haut 14: 14 + 6 = 20
    EXPECT_NE(x.find("nb_mots_par_defaut=\"20\""), std::string::npos) << x.substr(0, 300);
    EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
}

// ---- Faults mended ----

TEST(FamilleHistorique, ReaderRecordsLeftAsTheyWere)
{
    // A caching reader hands the same records to a second article: it must not
    // see texts escaped by the first.
    MotEtym chat = Mot(1, u"chat & co");
    Derive(chat, Mot(2, u"chaton"));
    nbk::ListeC<GroupeEtymologique> groupes;
    groupes.Ajoute(Groupe({SousGroupe({Etymon(u"cattus")}, {chat})}));
    H premier(nullptr, Vedette(1, u"chat & co"), {}, groupes);
    H second(nullptr, Vedette(1, u"chat & co"), {}, groupes);
    EXPECT_EQ(U8(premier.DonneXMLFamille()), U8(second.DonneXMLFamille()));
    EXPECT_NE(U8(premier.DonneXMLFamille()).find("f_canon=\"chat &amp; co\""), std::string::npos);
    EXPECT_EQ(U8(UniChaine(std::u16string_view(chat->forme.Prete()))), "chat & co");
    EXPECT_EQ(chat->descendants.Taille(), 1u);
}

TEST(FamilleHistorique, AttributesAndNamesEscaped)
{
    MotEtym chat = Mot(1, u"ch\"at<b>");
    Derive(chat, Mot(2, u"cha<t>on"));
    Famille f = Compile({Groupe({SousGroupe({Etymon(u"cattus", 0, u"lat<in\"")}, {chat})})}, 1, u"x");
    std::string const x = U8(f->DonneXMLFamille());
    EXPECT_NE(x.find("f_canon=\"ch&quot;at&lt;b&gt;\""), std::string::npos) << x;
    EXPECT_NE(x.find("langue=\"lat&lt;in&#34;\""), std::string::npos) << x;
    EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
}

TEST(FamilleHistorique, HiddenGroupLeavesNoSummaryToTheNext)
{
    // The first group holds the headword but shows one word only; the second
    // group does not hold it: its element has no summary of the first.
    MotEtym chat = Mot(1, u"chat");
    GroupeEtymologique cache = Groupe({SousGroupe({Etymon(u"cattus")}, {chat}),
                                       SousGroupe({Etymon(u"felis")}, {Mot(9, u"felin")})});
    MotEtym canis = Mot(5, u"chien");
    Derive(canis, Mot(6, u"chiot"));
    Famille f = Compile({cache, Groupe({SousGroupe({Etymon(u"canis")}, {canis})})});
    std::string const x = U8(f->DonneXMLFamille());
    EXPECT_NE(x.find("chien"), std::string::npos);
    EXPECT_EQ(x.find("<resume_histo>"), std::string::npos) << x;
}

// ---- Damaged, deep and wide families ----

TEST(FamilleHistorique, DamagedFamiliesEnd)
{
    {
        // empty records: null words, parents without words or languages
        GroupeEtymologique g = Groupe({SousGroupe({Parrain()}, {MotEtym()}), SousGroupe({}, {}),
                                       SousGroupe({}, {Mot(1, u"chat")})});
        Famille f = Compile({g, Groupe({SousGroupe({Etymon(u"")}, {MotEtym(), Mot(1, u"")})})});
        EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
    }
    {
        // a word among its own descendants, and two words deriving from each other
        MotEtym chat = Mot(1, u"chat");
        chat->descendants.Ajoute(chat);
        MotEtym a = Derive(chat, Mot(2, u"a"));
        MotEtym b = Derive(a, Mot(3, u"b"));
        b->descendants.Ajoute(a);
        Famille f = Compile({Groupe({SousGroupe({Etymon(u"cattus")}, {chat})})});
        EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
        EXPECT_NE(U8(f->DonneXMLFamille()).find("f_canon=\"b\""), std::string::npos);
        chat->descendants.Vide();
        b->descendants.Vide();
    }
}

TEST(FamilleHistorique, ChainOfTenThousandWords)
{
    {
        // a chain of 10,000 words, each derived from the one before
        MotEtym tete = Mot(1, u"chat");
        MotEtym courant = tete;
        for (uint32_t i = 2; i <= 10000; ++i)
            courant = Derive(courant, Mot(i, (u"w" + std::u16string(U(std::to_string(i).c_str()).Texte())).c_str()));
        Famille f = Compile({Groupe({SousGroupe({Etymon(u"cattus")}, {tete})})});
        EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
        EXPECT_NE(U8(f->DonneXMLFamille()).find("nombre_de_mots=\"9999\""), std::string::npos);
        // Each word owns the next: unlink the chain from its end so that its
        // release takes no deep recursion.
        std::vector<MotEtym> mots;
        for (MotEtym m = tete; m; m = m->descendants.EstVide() ? MotEtym() : m->descendants.Premier())
            mots.push_back(m);
        for (auto it = mots.rbegin(); it != mots.rend(); ++it)
            (*it)->descendants.Vide();
    }
}

TEST(FamilleHistorique, FamilyOfFiveThousandWords)
{
    {
        // a family of 5,000 words under one etymon
        MotEtym tete = Mot(1, u"chat");
        for (uint32_t i = 2; i <= 5000; ++i)
            Derive(tete, Mot(i, (u"w" + std::u16string(U(std::to_string(i).c_str()).Texte())).c_str()));
        Famille f = Compile({Groupe({SousGroupe({Etymon(u"cattus")}, {tete})})});
        EXPECT_TRUE(fixture::AttendsBienForme(UniChaine(u"<r>") + f->DonneXMLFamille() + UniChaine(u"</r>")));
        EXPECT_EQ(f->DonneMotsAffiches().size(), 5000u);
    }
}

}  // namespace

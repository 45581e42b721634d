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

}  // namespace

// The edit panels of the personal dictionaries window as a user meets them, on
// the real controller, the real documents over files of a temporary user
// folder and the engine on the staged modules, the widgets replaced by the
// recording panels: a word typed letter by letter, its definition, attributes,
// inflections and translations; a rule's trigger and correction chosen from
// real searches, its forms, type and title; then what the saved entries do in
// a real analysis. Every gesture hands the controller at most one new entry,
// and showing an entry never writes a connected widget.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/cloud-sync/SynchroNuvaris.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/PanneauxEditionAbs.h"
#include "Quorvel/personal-dictionaries-window/TextesFenetreDicoPerso.h"
#include "Quorvel/personal-documents/DocumentDicoPerso.h"
#include "Quorvel/personal-documents/GestionnaireDocumentsPersonnels.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/personal-documents/MotModifiableDicoAlerte.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/DocumentsPersoEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/PanneauxEditionEnregistreurs.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/CtrlDicoPersoMots.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"
#include "libparlance/personal/AlertesPerso.h"
#include "libparlance/personal/DicoAlertesPerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/tests/fixture/LexicalNeutre.h"

namespace {

using soutien_quorvel::FenDicoPersoAvecPanneaux;
using soutien_quorvel::MoteurCorrecteur;
using soutien_quorvel::PanneauMotEnregistreur;
using soutien_quorvel::PanneauRegleEnregistreur;
using soutien_quorvel::ReceveurEnregistreur;
using Alerte = PanneauEditionDicoAlerteAbs;
using Bouton = rdico::PanneauFlexions::BoutonSelection;
namespace Tx = textes_fen_dico_perso;

std::string U8(UniChaine const &t) { return to_string(t); }
QString Q(UniChaine const &t) { return QString(t); }

// ---- What needs no entry ----

TEST(PanneauxEditionTextes, ControlKindsAndRuleTypesBothWays)
{
    struct Cas {
        int32_t genre;
        eTypeAlertePerso type;
    } const versType[] = {{Alerte::ChoixAlerte, kTypeAlertePersoVerification},
                          {Alerte::ChoixCorrectionTexte, kTypeAlertePersoRemplacementTexte},
                          {Alerte::ChoixCorrectionMot, kTypeAlertePersoRemplacementMot},
                          {Alerte::ChampDeclencheur, kTypeAlertePersoNonChoisi},
                          {Alerte::CaseRespecterCasse, kTypeAlertePersoNonChoisi},
                          {0, kTypeAlertePersoNonChoisi},
                          {-3, kTypeAlertePersoNonChoisi}};
    for (Cas const &c : versType)
        EXPECT_EQ(Alerte::DonneTypeAlerteSelonChoix(c.genre), c.type) << c.genre;
    struct Retour {
        int type;
        int32_t genre;
    } const versChoix[] = {{2, Alerte::ChoixCorrectionMot},
                           {3, Alerte::ChoixCorrectionTexte},
                           {1, Alerte::ChoixAlerte},
                           {0, Alerte::ChoixAlerte},
                           {77, Alerte::ChoixAlerte}};
    for (Retour const &r : versChoix)
        EXPECT_EQ(Alerte::DonneChoixSelonTypeAlerte(static_cast<eTypeAlertePerso>(r.type)), r.genre) << r.type;
    // Each radio button gives back its own type.
    for (int32_t g : {Alerte::ChoixAlerte, Alerte::ChoixCorrectionTexte, Alerte::ChoixCorrectionMot})
        EXPECT_EQ(Alerte::DonneChoixSelonTypeAlerte(Alerte::DonneTypeAlerteSelonChoix(g)), g);
}

TEST(PanneauxEditionTextes, TheFixedTextsByteForByte)
{
    struct Cas {
        char const *nom;
        UniChaine texte;
        char const *attendu;
    } const cas[] = {
        {"trigger placeholder", Alerte::DonneIndicatifDeclencheur(), "Rechercher un déclencheur"},
        {"correction placeholder", Alerte::DonneIndicatifCorrection(), "Remplacer par…"},
        {"title", Alerte::DonneLibelleTitre(), "Titre\u00A0:"},
        {"explanation, ordinary space", Alerte::DonneLibelleExplication(), "Explication :"},
        {"examples", Alerte::DonneLibelleExemples(), "Exemples\u00A0:"},
        {"other triggers", Alerte::DonneLibelleDeclencheursSupp(), "Autres textes déclencheurs\u00A0:"},
        {"textual", Alerte::DonneLibelleTextuel(), "Textuel"},
        {"alert button", Alerte::DonneLibelleChoix(Alerte::ChoixAlerte), "Alerte"},
        {"correction button 8", Alerte::DonneLibelleChoix(Alerte::ChoixCorrectionTexte), "Correction\u00A0:"},
        {"correction button 9", Alerte::DonneLibelleChoix(Alerte::ChoixCorrectionMot), "Correction\u00A0:"},
        {"no label", Alerte::DonneLibelleChoix(Alerte::ChampTitre), ""},
        {"language tooltip", Alerte::DonneInfobulle(Alerte::ChoixLangue),
         "Sélectionner la langue d’une entrée textuelle"},
        {"title tooltip", Alerte::DonneInfobulle(Alerte::ChampTitre),
         "Choisir le titre à afficher devant l’explication dans l’infobulle"},
        {"alert tooltip", Alerte::DonneInfobulle(Alerte::ChoixAlerte), "Afficher la détection sous forme d’alerte"},
        {"correction tooltip", Alerte::DonneInfobulle(Alerte::ChoixCorrectionMot),
         "Afficher la détection sous forme de correction"},
        {"no tooltip", Alerte::DonneInfobulle(Alerte::ChampDeclencheur), ""},
        {"example 1", Alerte::DonneLibelleTypeExemple(1), "Incorrect"},
        {"example 0", Alerte::DonneLibelleTypeExemple(0), "Correct"},
        {"example 2", Alerte::DonneLibelleTypeExemple(2), "Correct"},
        {"spelling placeholder", PanneauEditionDicoPersoAbs::DonneIndicatifGraphie(), "Entrer un nouveau mot"},
        {"translations", PanneauEditionDicoPersoAbs::DonneLibelleTraductions(), "Traductions\u00A0:"},
        {"add a translation", PanneauEditionDicoPersoAbs::DonneLibelleAjouterTraduction(), "Ajouter une traduction"},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(U8(c.texte), c.attendu) << c.nom;
    UniChaineFormatee const textuel = Alerte::DonneChaineTextuelle(UniChaine(u"à vérifier"));
    EXPECT_EQ(U8(textuel.DonneChaineNonFormatee()), "à vérifier");
}

TEST(PanneauxEditionTextes, DefinitionLanguageMenu)
{
    struct Cas {
        unsigned int valeur;
        eLangue langue;
    } const cas[] = {{2, eLangue::Francais}, {4, eLangue::Anglais}, {8, eLangue::Autre},
                     {0, eLangue::Invalide}, {6, eLangue::Invalide}, {16, eLangue::Invalide}};
    for (Cas const &c : cas)
        EXPECT_EQ(PanneauEditionDicoPersoAbs::DonneLangueSelonMenu(c.valeur), c.langue) << c.valeur;
}

// ---- The best selection button ----

rdico::PanneauFlexions Panneau(std::vector<std::vector<uint8_t>> boutons)
{
    nbk::ListeC<Bouton> liste;
    for (auto const &b : boutons) {
        nbk::ListeC<uint8_t> s;
        for (uint8_t t : b)
            s.Ajoute(t);
        liste.Ajoute(Bouton(ChaineLocalisable(), s));
    }
    return rdico::PanneauFlexions(liste, {});
}

rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions Formes(std::vector<uint8_t> types)
{
    rdico::InfoFormeCanoniqueDicoPerso::ListeFlexions l;
    for (uint8_t t : types)
        l.Ajoute(rdico::InfoFormeFlechieDicoPerso(t, nbk::ChaineN(u"x")));
    return l;
}

std::vector<uint8_t> Selection(Bouton const &b)
{
    return std::vector<uint8_t>(b.Selection().begin(), b.Selection().end());
}

TEST(PanneauxEditionFlexions, BestSelectionButton)
{
    struct Cas {
        char const *nom;
        std::vector<std::vector<uint8_t>> boutons;
        std::vector<uint8_t> formes;
        std::vector<uint8_t> attendu;
    } const cas[] = {
        {"exact match beats more types", {{1, 2, 3}, {1, 2}}, {1, 2}, {1, 2}},
        {"most in common", {{1}, {1, 2, 3}, {2, 4}}, {1, 2}, {1, 2, 3}},
        {"equal in common: more types", {{1, 5}, {1, 3, 4}}, {1}, {1, 3, 4}},
        {"equal size: lexicographic", {{2, 4}, {1, 4}}, {3}, {1, 4}},
        {"no forms: the largest", {{1}, {1, 2}}, {}, {1, 2}},
        {"identical selections: the first", {{2, 1}, {1, 2}}, {1}, {2, 1}},
        {"duplicates count once", {{1, 1, 1}, {1, 2}}, {1, 2}, {1, 2}},
        {"types the panel lacks", {{9}, {1}}, {9, 9}, {9}},
        {"no button", {}, {1, 2}, {}},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        Bouton const b = PanneauEditionDicoPersoAbs::DonneBoutonSelectionPourFormes(Panneau(c.boutons), Formes(c.formes));
        EXPECT_EQ(Selection(b), c.attendu);
    }
}

// ---- On the engine and the real documents ----

class PanneauxEdition : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        QString const donnees = soutien_quorvel::RepartDocumentsPersonnels(*contexte, false, false);
        ASSERT_FALSE(donnees.isEmpty());
        DemarreDocumentsPersonnels(contexte);
    }
    void TearDown() override
    {
        fenetre.reset();
        soutien_quorvel::TermineDocumentsPersonnels(*contexte);
    }

    std::shared_ptr<DocumentDicoPerso> NouveauDico(char16_t const *nom)
    {
        UniChaine erreur;
        auto document = std::dynamic_pointer_cast<DocumentDicoPerso>(
            DonneGestionnaireDocuments(1)->CreeNouveauDocument(&erreur));
        EXPECT_TRUE(document) << U8(erreur);
        if (document)
            EXPECT_TRUE(document->Renomme(UniChaine(nom), &erreur)) << U8(erreur);
        return document;
    }

    void OuvreFenetre()
    {
        fenetre = std::make_unique<FenDicoPersoAvecPanneaux>(contexte);
        fenetre->Ctrl().AppliqueEtatsItems();
    }
    CtrlFenetreDicoPerso &Ctrl() { return fenetre->Ctrl(); }
    PanneauMotEnregistreur &Mot() { return *fenetre->panneauMot; }
    PanneauRegleEnregistreur &Regle() { return *fenetre->panneauRegle; }
    MotModifiableDicoPerso *MotCourant() { return dynamic_cast<MotModifiableDicoPerso *>(Ctrl().DonneMotCourant()); }
    MotModifiableDicoAlerte *RegleCourante()
    {
        return dynamic_cast<MotModifiableDicoAlerte *>(Ctrl().DonneMotCourant());
    }

    // The row of that name in the list of dictionaries.
    nbk::ChaineN Document(QString const &nom)
    {
        for (auto const &l : fenetre->vueDicos.lignes)
            if (Q(l.nom) == nom)
                return l.identifiant;
        return {};
    }

    // A new empty word of the dictionary, shown in the word panel.
    void NouveauMot(nbk::ChaineN const &dico)
    {
        fenetre->vueDicos.Choisis({dico});
        Ctrl().AjouteNouveauMot();
        fenetre->MetsAJourPanneauEdition();
    }
    // A new rule of the list, shown in the rule panel.
    void NouvelleRegle(nbk::ChaineN const &liste, char16_t const *texte)
    {
        fenetre->vueDicos.Choisis({liste});
        Ctrl().AjouteRegle(liste, UniChaine(texte), 1);
        fenetre->MetsAJourPanneauEdition();
    }

    // One gesture of the user: at most one new current entry, and no widget
    // written while connected.
    template <typename F>
    int Geste(F &&geste)
    {
        int const avant = fenetre->NouvellesEntrees();
        int const ecrituresMot = Mot().ecrituresConnectees;
        int const ecrituresRegle = Regle().ecrituresConnectees;
        geste();
        int const nouvelles = fenetre->NouvellesEntrees() - avant;
        EXPECT_LE(nouvelles, 1);
        EXPECT_EQ(Mot().ecrituresConnectees, ecrituresMot);
        EXPECT_EQ(Regle().ecrituresConnectees, ecrituresRegle);
        return nouvelles;
    }

    // Showing the current entry again: no new entry, no connected write, and
    // the panel connected afterwards.
    void VerifieAffichageSansEdition(PanneauEditionAbs &panneau)
    {
        int const avant = fenetre->NouvellesEntrees();
        int const ecritures = Mot().ecrituresConnectees + Regle().ecrituresConnectees;
        MotModifiable const *courant = Ctrl().DonneMotCourant();
        panneau.AfficheMot(Ctrl().DonneMotCourant());
        EXPECT_EQ(fenetre->NouvellesEntrees(), avant);
        EXPECT_EQ(Ctrl().DonneMotCourant(), courant);
        EXPECT_EQ(Mot().ecrituresConnectees + Regle().ecrituresConnectees, ecritures);
    }

    // Waits until the searches started before have run: a marker search of
    // its own, started last on the same queue, has answered.
    void AttendsRecherchesEnCours()
    {
        ReceveurEnregistreur repere;
        RechercheProposition requete;
        requete.texte = UniChaine(u"maison");
        requete.langue = eLangue::Francais;
        requete.options = InterfaceRovavo::DonneOptionsPropositionRechercheALaFrappePourAnalyse(eLangue::Francais);
        requete.receveur = &repere;
        std::shared_ptr<RechercheALaFrappeAsync> const r = CreeRechercheALaFrappeAsync(*contexte, requete);
        ASSERT_TRUE(QTest::qWaitFor([&] { return repere.livraisons > 0; }, 20000));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    ContextePerso *contexte = nullptr;
    AppliEnregistreuse appli;
    std::unique_ptr<FenDicoPersoAvecPanneaux> fenetre;
};

} // namespace

// Typing "glorbifier" into a new French word: the entry follows each key, the
// generic definition follows the spelling, the verb's panel and forms come
// when the typing ends; a translation found by typing "glo" is added; saved,
// the word reads back with all of it, and an open corrector stops flagging it.
TEST_F(PanneauxEdition, UnMotTapeLettreParLettreEstEnregistre)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    std::u16string const phrase = u"Il faut glorbifier ce texte.";
    soutien_quorvel::FenCorrecteurEnregistreuse fenCorr;
    soutien_quorvel::AgentTexteurEssai agent({phrase});
    std::unique_ptr<CtrlCorrecteur> correcteur = soutien_quorvel::CreeCorrecteur(*contexte, fenCorr);
    correcteur->AttacheTexteur(&agent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*correcteur));
    EXPECT_NE(soutien_quorvel::DetectionSurMot(*correcteur, fenCorr, u"glorbifier"), nullptr);

    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    ASSERT_NE(MotCourant(), nullptr);
    EXPECT_TRUE(Mot().visible);
    EXPECT_TRUE(Mot().actif);
    EXPECT_EQ(Mot().titre.toStdString(), Tx::kEntreePersonnelle);
    EXPECT_EQ(MotCourant()->DonneLangues(), 2u);

    Mot().EntreDansGraphie();
    EXPECT_TRUE(Mot().EstNouveauMotVierge());
    QString const mot = QStringLiteral("glorbifier");
    for (int n = 1; n <= mot.size(); ++n) {
        QString const tape = mot.left(n);
        SCOPED_TRACE(tape.toStdString());
        EXPECT_EQ(Geste([&] { Mot().TapeGraphie(tape); }), 1);
        ASSERT_NE(MotCourant(), nullptr);
        EXPECT_EQ(Q(UniChaine(MotCourant()->DonneForme())), tape);
        EXPECT_EQ(Mot().graphie, tape);
        // The definition is still the generic one of what is typed.
        EXPECT_EQ(U8(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais))),
                  U8(CtrlDicoPerso::DonneDefGeneriqueAvecChaine(eLangue::Francais, UniChaine(tape))));
        EXPECT_EQ(Mot().definition, Q(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais))));
    }
    EXPECT_EQ(Geste([&] { Mot().QuitteGraphie(); }), 0);
    EXPECT_FALSE(Mot().EstNouveauMotVierge());
    MotModifiableDicoPerso *courant = MotCourant();
    ASSERT_NE(courant, nullptr);
    // The verb's panel, with the forms the module infers.
    PanneauFlexionAbs const *flexion = Mot().FlexionVisible();
    ASSERT_NE(flexion, nullptr);
    EXPECT_EQ(flexion->DonneSorte(), courant->DonneMotMoteur().PanneauFlexions());
    EXPECT_FALSE(courant->DonneMotMoteur().FormesFlechies().EstVide());
    for (auto const &f : courant->DonneMotMoteur().FormesFlechies())
        EXPECT_EQ(Mot().FlexionVisible()->champs[f.Type()].texte, Q(f.Forme())) << int(f.Type());

    // A translation found as the user types in the other language.
    ASSERT_TRUE(Mot().traductionsVisibles);
    Mot().TapeTraduction(QStringLiteral("glo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Mot().receveurTraduction.livraisons > 0; }, 20000));
    ASSERT_FALSE(Mot().DonneCandidatsTraduction().empty());
    EXPECT_LE(Mot().DonneCandidatsTraduction().size(), 10u);
    QString const choisie = Mot().receveurTraduction.Formes().front();
    EXPECT_TRUE(choisie.startsWith(QStringLiteral("glo"))) << choisie.toStdString();
    UniChaine const fragment = Mot().receveurTraduction.Fragment(choisie);
    EXPECT_EQ(Geste([&] { EXPECT_TRUE(Mot().AjouteTraductionChoisie(fragment)); }), 1);
    ASSERT_EQ(Mot().traductions.size(), 1);
    EXPECT_TRUE(Mot().traductions.front().startsWith(choisie + u'|'));
    // A fragment no candidate has: nothing.
    EXPECT_EQ(Geste([&] { EXPECT_FALSE(Mot().AjouteTraductionChoisie(UniChaine(u"perdu"))); }), 0);
    VerifieAffichageSansEdition(Mot());

    // Saved, then read back from the file.
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));
    alpha->Recharge();
    EXPECT_EQ(alpha->DonneNombreDeMots(), 1);
    unsigned int const id = MotCourant()->DonneIdEntier();
    MotModifiableDicoPerso relu(contexte, alpha->DonneIdentifiant(), id);
    EXPECT_EQ(U8(UniChaine(relu.DonneForme())), "glorbifier");
    EXPECT_EQ(U8(UniChaine(relu.DonneDefinition(eLangue::Francais))),
              U8(CtrlDicoPerso::DonneDefGeneriqueAvecChaine(eLangue::Francais, UniChaine(u"glorbifier"))));
    EXPECT_FALSE(relu.DonneMotMoteur().FormesFlechies().EstVide());
    auto const traductions = relu.DonneTraductions();
    ASSERT_EQ(traductions.size(), 1u);
    ASSERT_TRUE(traductions.front());
    EXPECT_EQ(Q(traductions.front()->ChaineMot()), choisie);

    // Opening the translation opens the dictionaries on it, as an English word.
    Mot().OuvreTraduction(fragment);
    EXPECT_TRUE(appli.ARecu(QStringLiteral("OuvreDictionnaires 1 \"%1\"").arg(choisie)));
    EXPECT_EQ(Geste([&] { Mot().RetireTraductionChoisie(UniChaine(u"perdu")); }), 0);
    // Removing the translation, then the corrector with the saved word.
    EXPECT_EQ(Geste([&] { Mot().RetireTraductionChoisie(fragment); }), 1);
    EXPECT_TRUE(Mot().traductions.isEmpty());
    Ctrl().TraiteDesactivationFenetre();
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*correcteur));
    EXPECT_EQ(soutien_quorvel::DetectionSurMot(*correcteur, fenCorr, u"glorbifier"), nullptr);
    soutien_quorvel::DetruisCorrecteur(correcteur);
}

// A new rule: "fichi" typed in the trigger field brings real proposals with
// "fichier" (with "fich" the ten proposals are all forms of "ficher" and
// "fiche"); chosen, it is the trigger word; "dossier" chosen from the
// correction search and a title from the menu; saved, the user's alert
// tables hold the rule for the word and the list's file reads it back.
TEST_F(PanneauxEdition, UneRegleChoisieDansLesDictionnairesEstEnregistree)
{
    std::u16string const phrase = u"Les fichiers sont là.";
    soutien_quorvel::FenCorrecteurEnregistreuse fenCorr;
    soutien_quorvel::AgentTexteurEssai agent({phrase});
    std::unique_ptr<CtrlCorrecteur> correcteur = soutien_quorvel::CreeCorrecteur(*contexte, fenCorr);
    correcteur->AttacheTexteur(&agent);
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*correcteur));
    EXPECT_EQ(soutien_quorvel::DetectionSurMot(*correcteur, fenCorr, u"fichiers"), nullptr);

    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    ASSERT_FALSE(liste.EstVide());
    NouveauMot(liste);
    ASSERT_NE(RegleCourante(), nullptr);
    EXPECT_TRUE(Regle().visible);
    EXPECT_EQ(Regle().titre.toStdString(), Tx::kReglePersonnelle);
    // A new rule without trigger: the trigger field has the focus.
    EXPECT_TRUE(Regle().focus);
    EXPECT_FALSE(Regle().formesVisibles);

    EXPECT_EQ(Geste([&] { Regle().TapeDeclencheur(QStringLiteral("fichi")); }), 0);
    ASSERT_TRUE(Regle().DonneRechercheDeclencheur());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Regle().receveurDeclencheur.texte == QStringLiteral("fichi") &&
                                 Regle().receveurDeclencheur.Formes().contains(QStringLiteral("fichier")); }, 20000))
        << Regle().receveurDeclencheur.livraisons << " " << Regle().receveurDeclencheur.texte.toStdString() << " "
        << Regle().receveurDeclencheur.Formes().join(u',').toStdString();
    EXPECT_EQ(Geste([&] { Regle().ChoisisDeclencheur(QStringLiteral("fichier")); }), 1);
    MotModifiableDicoAlerte *regle = RegleCourante();
    ASSERT_NE(regle, nullptr);
    EXPECT_FALSE(regle->EstRegleTextuelle());
    EXPECT_EQ(U8(UniChaine(regle->DonneForme())), "fichier");
    EXPECT_EQ(regle->DonneTypeAlerte(), kTypeAlertePersoRemplacementMot);
    EXPECT_EQ(Regle().controles[Alerte::ChampDeclencheur].texte, QStringLiteral("fichier"));
    EXPECT_TRUE(Regle().controles[Alerte::ChampDeclencheur].affiche.startsWith(QStringLiteral("<b>fichier</b>, ")))
        << Regle().controles[Alerte::ChampDeclencheur].affiche.toStdString();
    // The forms list shows what the engine's word gives: the staged modules
    // give a lexicon word's written inflections (no variants), so the rule on
    // "fichier" offers its singular and its plural (the tables below cover
    // variants on a word that has some).
    std::set<std::string> graphies;
    for (auto const &[flexion, formes] : regle->DonneFlexionsPossibles())
        for (nbk::ChaineN const &forme : formes)
            graphies.insert(nbk::to_string(forme));
    EXPECT_TRUE(graphies.count("fichier") == 1 && graphies.count("fichiers") == 1)
        << ::testing::PrintToString(graphies);
    bool const choix = regle->DonneFlexionsPossibles().size() >= 2 || regle->DonneVariantesPossibles().size() >= 2;
    EXPECT_TRUE(choix);
    EXPECT_EQ(Regle().formesVisibles, choix);
    EXPECT_EQ(Regle().titreAffichage.toStdString(), choix ? Tx::kAfficher : Tx::kSurDetectionMot);
    // A word rule: no language box, no respect-case box; the correction by word.
    EXPECT_FALSE(Regle().controles[Alerte::ChoixLangue].actif);
    EXPECT_FALSE(Regle().controles[Alerte::CaseRespecterCasse].actif);
    EXPECT_TRUE(Regle().controles[Alerte::ChoixCorrectionMot].coche);
    EXPECT_TRUE(Regle().controles[Alerte::ChampCorrectionMot].visible);
    EXPECT_FALSE(Regle().controles[Alerte::ChampCorrectionTexte].visible);
    VerifieAffichageSansEdition(Regle());

    // The correction word from its own search.
    EXPECT_EQ(Geste([&] { Regle().TapeCorrection(QStringLiteral("doss")); }), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Regle().receveurCorrectionMot.texte == QStringLiteral("doss") &&
                                 Regle().receveurCorrectionMot.Formes().contains(QStringLiteral("dossier")); }, 20000));
    EXPECT_FALSE(Regle().receveurCorrectionTexte.basculeLangue);
    EXPECT_EQ(Geste([&] { Regle().ChoisisCorrection(QStringLiteral("dossier")); }), 1);
    regle = RegleCourante();
    ASSERT_NE(regle->DonneMotCorrection(), nullptr);
    EXPECT_EQ(U8(UniChaine(regle->DonneFormeCorrection())), "dossier");
    EXPECT_TRUE(Regle().controles[Alerte::ChampCorrectionMot].affiche.startsWith(QStringLiteral("<b>dossier</b>, ")));
    // A title from the menu.
    ASSERT_GE(Regle().menuTitres.size(), 2);
    QString const titre = Regle().menuTitres.at(1);
    EXPECT_EQ(Geste([&] { Regle().ChoisisTitre(titre); }), 1);
    EXPECT_EQ(Q(RegleCourante()->DonneTitre()), titre);
    // The same title again: nothing.
    EXPECT_EQ(Geste([&] { Regle().ChoisisTitre(titre); }), 0);

    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));
    EXPECT_FALSE(RegleCourante()->EstNouveau());
    {
        std::vector<UniChaine> problemes;
        EXPECT_TRUE(RegleCourante()->EstValide(problemes));
        for (auto const &p : problemes)
            ADD_FAILURE() << U8(p);
    }
    Ctrl().TraiteDesactivationFenetre();
    EXPECT_TRUE(appli.ARecu(QStringLiteral("AppliqueModificationsDonneesPerso")));
    // The user's alert tables hold the rule for the trigger word, with its
    // correction word and title.
    IdMot const id = RegleCourante()->DonneMotDeclencheur()->DonneIdMot();
    std::vector<std::shared_ptr<AlertePerso>> const pourMot = contexte->DonneAlertesPerso().DonneAlertesPourMot(id);
    ASSERT_EQ(pourMot.size(), 1u);
    EXPECT_EQ(pourMot.front()->DonneType(), kTypeAlertePersoRemplacementMot);
    EXPECT_EQ(U8(UniChaine(pourMot.front()->DonneFormeCorrectionMot())), "dossier");
    EXPECT_EQ(Q(UniChaine(pourMot.front()->DonneTitre())), titre);
    // Read back from the list's file.
    std::vector<std::shared_ptr<DicoAlertesPerso>> const listes = contexte->DonneAlertesPerso().DonneDicos();
    ASSERT_EQ(listes.size(), 1u);
    MotModifiableDicoAlerte relue(contexte, Ctrl().DonneInterfaceRovavo(), liste, pourMot.front()->DonneIdEntier());
    EXPECT_EQ(U8(UniChaine(relue.DonneForme())), "fichier");
    EXPECT_EQ(U8(UniChaine(relue.DonneFormeCorrection())), "dossier");
    EXPECT_FALSE(relue.EstNouveau());
    soutien_quorvel::DetruisCorrecteur(correcteur);
}

// Another entry while a trigger search runs: the search is cancelled and its
// late results reach nobody; so with the panel gone.
TEST_F(PanneauxEdition, LesRecherchesEnCoursNeLivrentPlusPersonne)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    ASSERT_FALSE(liste.EstVide());
    NouveauMot(liste);
    ASSERT_NE(RegleCourante(), nullptr);
    AttendsRecherchesEnCours();
    int const avant = Regle().receveurDeclencheur.livraisons;
    Regle().TapeDeclencheur(QStringLiteral("fichi"));
    std::shared_ptr<RechercheALaFrappeAsync> const lancee = Regle().DonneRechercheDeclencheur();
    ASSERT_TRUE(lancee);
    // Another rule of the list becomes current and is shown.
    Ctrl().AjouteRegle(liste, UniChaine(u"autre texte"), 1);
    fenetre->MetsAJourPanneauEdition();
    EXPECT_TRUE(lancee->EstAnnulee());
    EXPECT_FALSE(Regle().DonneRechercheDeclencheur());
    AttendsRecherchesEnCours();
    EXPECT_EQ(Regle().receveurDeclencheur.livraisons, avant);

    // A translation search, then the word panel destroyed under it.
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    Ctrl().ReinitialiseListeDicos();
    NouveauMot(alpha->DonneIdentifiant());
    ASSERT_NE(MotCourant(), nullptr);
    Mot().TapeTraduction(QStringLiteral("glo"));
    std::shared_ptr<RechercheALaFrappeAsync> const traduction = Mot().DonneRechercheTraduction();
    ASSERT_TRUE(traduction);
    fenetre->panneauMot.reset();
    EXPECT_TRUE(traduction->EstAnnulee());
    // Under the sanitizer, a delivery to the gone field would be caught here.
    AttendsRecherchesEnCours();
    // And the rule panel destroyed while its two searches run.
    fenetre->vueDicos.Choisis({liste});
    Ctrl().AjouteRegle(liste, UniChaine(u"dernier texte"), 1);
    fenetre->MetsAJourPanneauEdition();
    ASSERT_NE(RegleCourante(), nullptr);
    Regle().TapeDeclencheur(QStringLiteral("dos"));
    std::shared_ptr<RechercheALaFrappeAsync> const declencheur = Regle().DonneRechercheDeclencheur();
    ASSERT_TRUE(declencheur);
    fenetre->panneauRegle.reset();
    EXPECT_TRUE(declencheur->EstAnnulee());
    AttendsRecherchesEnCours();
    fenetre->panneauMot = std::make_unique<PanneauMotEnregistreur>(fenetre.get());
    fenetre->panneauRegle = std::make_unique<PanneauRegleEnregistreur>(fenetre.get());
}

namespace {

// A dictionary word whose variants and written inflections are given, as the
// forms list reads them.
class MotFormes : public fixture::MotResultatNeutre {
public:
    MotFormes(std::vector<nbk::ChaineN> variantes, AlertePerso::FlexionsPossibles flexions)
        : variantes(std::move(variantes)), flexions(std::move(flexions))
    {
    }
    UniChaine ChaineMot() const override { return UniChaine(u"couleur"); }
    eLangue DonneLangue() const override { return eLangue::Francais; }
    int32_t NoCateg() const override { return 1; }
    bool EstVide() const override { return false; }
    UniChaine DonneFragmentEncoday(bool) const override { return UniChaine(u"fragment-couleur"); }
    InterfaceRovavo_MotResultat *Clone() const override { return new MotFormes(*this); }
    std::vector<nbk::ChaineN> DonneListeVariantes(ContextePerso const &) const override { return variantes; }
    std::map<uint16_t, std::vector<nbk::ChaineN>>
    DonneListeGraphiesParFlexion(ContextePerso const &, std::optional<std::set<nbk::ChaineN>> const &) const override
    {
        return flexions;
    }

    std::vector<nbk::ChaineN> variantes;
    AlertePerso::FlexionsPossibles flexions;
};

std::vector<nbk::ChaineN> N(std::vector<char16_t const *> textes)
{
    std::vector<nbk::ChaineN> v;
    for (char16_t const *t : textes)
        v.emplace_back(t);
    return v;
}

} // namespace

// The forms list numbers only what it shows, from the case identifier plus
// one, and a check reaches exactly the item it names.
TEST_F(PanneauxEdition, ListeDesFormesEtSesCoches)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    ASSERT_FALSE(liste.EstVide());
    fenetre->vueDicos.Choisis({liste});
    auto montre = [&](MotFormes const &mot) {
        Ctrl().MetsMotCourant(std::make_unique<MotModifiableDicoAlerte>(contexte, Ctrl().DonneInterfaceRovavo(), liste,
                                                                        mot.Clone_unique_ptr(), 1),
                              true);
        fenetre->MetsAJourPanneauEdition();
        return RegleCourante();
    };
    // "sorte:identifiant" of the checkable items, and their enabled states.
    auto items = [&] {
        QStringList l;
        for (auto const &i : Regle().formes.items)
            if (i.sorte == QStringLiteral("case"))
                l << QStringLiteral("%1:%2%3").arg(i.texte).arg(i.trait).arg(i.actif ? "" : "-");
        return l.join(u' ');
    };
    auto separateurs = [&] {
        QStringList l;
        for (auto const &i : Regle().formes.items)
            if (i.sorte == QStringLiteral("separateur"))
                l << i.texte;
        return l;
    };

    // One variant, three inflections of one form each: no variants group.
    MotFormes const trois(N({u"couleur"}), {{1, N({u"couleur"})}, {2, N({u"couleurs"})}, {3, N({u"couleurz"})}});
    ASSERT_NE(montre(trois), nullptr);
    EXPECT_EQ(Regle().DonneIdentifiantCasse(), 0);
    EXPECT_EQ(separateurs(), QStringList{QString::fromUtf8(Tx::kFlexions)});
    QStringList const ids = items().split(u' ');
    ASSERT_EQ(ids.size(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(ids[k].endsWith(QStringLiteral(":%1").arg(k + 1))) << ids[k].toStdString();
    EXPECT_TRUE(Regle().formesVisibles);
    EXPECT_EQ(Regle().titreAffichage.toStdString(), Tx::kAfficher);
    VerifieAffichageSansEdition(Regle());
    // Identifier 1 is the first inflection in the rule's order.
    uint16_t const premier = static_cast<uint16_t>(ids[0].section(u':', 0, 0).toUInt());
    EXPECT_EQ(Geste([&] { Regle().Coche(1, false); }), 1);
    EXPECT_FALSE(RegleCourante()->DonneFlexions().FlexionEstCochee(premier));
    for (auto const &[code, formes] : trois.flexions)
        if (code != premier)
            EXPECT_TRUE(RegleCourante()->DonneFlexions().FlexionEstCochee(code)) << code;
    EXPECT_TRUE(items().contains(QStringLiteral("%1:1").arg(premier)));
    // The respect-case box changes only its flag and rebuilds the list.
    int const avant = Regle().formes.terminaisons;
    AlertePerso::Flexions const flexionsAvant = RegleCourante()->DonneFlexions();
    EXPECT_EQ(Geste([&] { Regle().Coche(0, true); }), 1);
    EXPECT_TRUE(RegleCourante()->DonneRespecteCasse());
    EXPECT_EQ(RegleCourante()->DonneFlexions(), flexionsAvant);
    EXPECT_EQ(Regle().formes.terminaisons, avant + 1);
    // An identifier the list does not show: nothing.
    EXPECT_EQ(Geste([&] { Regle().Coche(4, true); }), 0);

    // Two variants and a single inflection of three forms: the inflection is
    // no choice, so only the variants take identifiers.
    MotFormes const variantes(N({u"colour", u"color"}), {{1, N({u"a", u"b", u"c"})}});
    ASSERT_NE(montre(variantes), nullptr);
    EXPECT_EQ(separateurs(), QStringList{QString::fromUtf8(Tx::kVariantes)});
    EXPECT_EQ(items(), QStringLiteral("colour:1 color:2"));
    EXPECT_EQ(Geste([&] { Regle().Coche(3, false); }), 0);
    EXPECT_EQ(Geste([&] { Regle().Coche(2, false); }), 1);
    EXPECT_FALSE(RegleCourante()->DonneVariantes().VarianteEstCochee(nbk::ChaineN(u"color")));
    EXPECT_TRUE(RegleCourante()->DonneVariantes().VarianteEstCochee(nbk::ChaineN(u"colour")));

    // Two variants, two inflections, one of three forms: the forms follow
    // their inflection's item and are disabled while it is unchecked.
    MotFormes const tout(N({u"colour", u"color"}), {{1, N({u"x"})}, {2, N({u"a", u"b", u"c"})}});
    ASSERT_NE(montre(tout), nullptr);
    EXPECT_EQ(separateurs(), (QStringList{QString::fromUtf8(Tx::kVariantes), QString::fromUtf8(Tx::kFlexions)}));
    QStringList const ordre = items().split(u' ');
    ASSERT_EQ(ordre.size(), 7) << items().toStdString();
    int const rangDeux = ordre.indexOf(QRegularExpression(QStringLiteral("^2:\\d$")));
    ASSERT_GE(rangDeux, 2);
    int const idDeux = ordre[rangDeux].section(u':', 1, 1).toInt();
    EXPECT_EQ(Geste([&] { Regle().Coche(idDeux, false); }), 1);
    QStringList const apres = items().split(u' ');
    for (int k = 1; k <= 3; ++k)
        EXPECT_TRUE(apres[rangDeux + k].endsWith(u'-')) << apres[rangDeux + k].toStdString();
    EXPECT_FALSE(RegleCourante()->DonneFlexions().FlexionEstCochee(2));
    // A form of it checked again, by its identifier.
    EXPECT_EQ(Geste([&] { Regle().Coche(idDeux, true); }), 1);
    EXPECT_EQ(Geste([&] { Regle().Coche(idDeux + 2, false); }), 1);
    EXPECT_FALSE(RegleCourante()->DonneFlexions().VarianteEstCocheePourFlexion(nbk::ChaineN(u"b"), 2));
    EXPECT_TRUE(RegleCourante()->DonneFlexions().VarianteEstCocheePourFlexion(nbk::ChaineN(u"a"), 2));

    // At most one variant and one inflection: no forms to choose.
    MotFormes const seul(N({u"couleur"}), {{1, N({u"couleur"})}});
    ASSERT_NE(montre(seul), nullptr);
    EXPECT_FALSE(Regle().formesVisibles);
    EXPECT_EQ(items(), QString());
    EXPECT_EQ(Regle().titreAffichage.toStdString(), Tx::kSurDetectionMot);
}

// The rule's edits, each one gesture, on a textual rule and on word rules.
TEST_F(PanneauxEdition, LesEditionsDUneRegle)
{
    OuvreFenetre();
    nbk::ChaineN const liste = Document(QStringLiteral("Mes règles"));
    ASSERT_FALSE(liste.EstVide());
    NouvelleRegle(liste, u"bon texte");
    MotModifiableDicoAlerte *regle = RegleCourante();
    ASSERT_NE(regle, nullptr);
    ASSERT_TRUE(regle->EstRegleTextuelle());
    EXPECT_EQ(Regle().titreAffichage.toStdString(), Tx::kSurDetectionTexte);
    // A textual rule with a text: the language box is enabled.
    EXPECT_TRUE(Regle().controles[Alerte::ChoixLangue].actif);
    EXPECT_TRUE(Regle().controles[Alerte::CaseRespecterCasse].actif);
    eTypeAlertePerso const type = regle->DonneTypeAlerte();
    ASSERT_NE(type, kTypeAlertePersoRemplacementMot);

    if (type == kTypeAlertePersoVerification) {
        // Typing a correction of an alert: no search, the text kept, still an alert.
        EXPECT_EQ(Geste([&] { Regle().TapeCorrection(QStringLiteral("meilleur")); }), 1);
        EXPECT_FALSE(Regle().DonneRechercheCorrection());
        EXPECT_EQ(U8(UniChaine(RegleCourante()->DonneFormeCorrection())), "meilleur");
        EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), kTypeAlertePersoVerification);
    }
    // The correction-by-text button; the same again: nothing.
    EXPECT_EQ(Geste([&] { Regle().CocheChoix(Alerte::ChoixCorrectionTexte); }), 1);
    EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), kTypeAlertePersoRemplacementTexte);
    EXPECT_TRUE(Regle().controles[Alerte::ChoixCorrectionTexte].coche);
    EXPECT_TRUE(Regle().controles[Alerte::ChampCorrectionTexte].actif);
    EXPECT_EQ(Geste([&] { Regle().CocheChoix(Alerte::ChoixCorrectionTexte); }), 0);
    // The display texts: bold, reserved characters encoded only when asked.
    EXPECT_EQ(Geste([&] { Regle().ValideCorrection(QStringLiteral("a<b")); }), 1);
    struct Affichage {
        int32_t genre;
        bool gras;
        bool html;
        char const *attendu;
    } const affichages[] = {
        {Alerte::ChampCorrectionTexte, true, false, "<b>a<b</b>"},
        {Alerte::ChampCorrectionTexte, true, true, "<b>a&lt;b</b>"},
        {Alerte::ChampCorrectionTexte, false, false, "a<b"},
        {Alerte::ChampCorrectionMot, true, false, "<b>a<b</b>"},
        {Alerte::ChampTitre, true, false, ""},
    };
    for (Affichage const &a : affichages)
        EXPECT_EQ(U8(Regle().DonneTexteAffiche(a.genre, a.gras, a.html)), a.attendu) << a.genre << a.html;
    EXPECT_EQ(Regle().controles[Alerte::ChampCorrectionTexte].affiche, QStringLiteral("<b>a<b</b>"));

    // A trigger word chosen for a rule corrected by a text keeps its type.
    MotFormes const mot(N({u"couleur"}), {});
    EXPECT_EQ(Geste([&] { Regle().MetsMotDeclencheurChoisi(&mot); }), 1);
    EXPECT_FALSE(RegleCourante()->EstRegleTextuelle());
    EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), kTypeAlertePersoRemplacementTexte);
    // A word rule: no language box, no respect-case box.
    EXPECT_FALSE(Regle().controles[Alerte::ChoixLangue].actif);
    EXPECT_FALSE(Regle().controles[Alerte::CaseRespecterCasse].actif);
    // The same word again, or none: nothing.
    EXPECT_EQ(Geste([&] { Regle().MetsMotDeclencheurChoisi(&mot); }), 0);
    EXPECT_EQ(Geste([&] { Regle().MetsMotDeclencheurChoisi(nullptr); }), 0);
    // Correction by a word: the word field shows, the text field hides.
    EXPECT_EQ(Geste([&] { Regle().CocheChoix(Alerte::ChoixCorrectionMot); }), 1);
    EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), kTypeAlertePersoRemplacementMot);
    EXPECT_TRUE(Regle().controles[Alerte::ChampCorrectionMot].visible);
    EXPECT_FALSE(Regle().controles[Alerte::ChampCorrectionTexte].visible);
    // A text confirmed in the correction of a rule corrected by a word: by text.
    EXPECT_EQ(Geste([&] { Regle().ValideCorrection(QStringLiteral("teinte")); }), 1);
    EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), kTypeAlertePersoRemplacementTexte);
    EXPECT_FALSE(Regle().controles[Alerte::ChampCorrectionMot].visible);
    EXPECT_TRUE(Regle().controles[Alerte::ChampCorrectionTexte].visible);
    // Back to a word correction, then a trigger text confirmed: an alert.
    EXPECT_EQ(Geste([&] { Regle().CocheChoix(Alerte::ChoixCorrectionMot); }), 1);
    EXPECT_EQ(Geste([&] { Regle().ValideDeclencheur(QStringLiteral("autre chose")); }), 1);
    EXPECT_TRUE(RegleCourante()->EstRegleTextuelle());
    EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), kTypeAlertePersoVerification);
    // A trigger word for an alert: corrected by a word.
    EXPECT_EQ(Geste([&] { Regle().MetsMotDeclencheurChoisi(&mot); }), 1);
    EXPECT_EQ(RegleCourante()->DonneTypeAlerte(), kTypeAlertePersoRemplacementMot);
    // An empty trigger text: the language box goes off.
    EXPECT_EQ(Geste([&] { Regle().ValideDeclencheur(QString()); }), 1);
    EXPECT_FALSE(Regle().controles[Alerte::ChoixLangue].actif);

    // The examples and the other triggers: positions outside the lists change nothing.
    EXPECT_EQ(Geste([&] { Regle().AjouteExemple(UniChaine(u"Un exemple."), AlertePerso::kExempleNegatif); }), 1);
    for (auto const &hors : std::vector<std::function<void()>>{
             [&] { Regle().RetireExemple(1); }, [&] { Regle().RetireExemple(-1); },
             [&] { Regle().MetsExemple(UniChaine(u"x"), AlertePerso::kExemplePositif, 3); },
             [&] { Regle().DeplaceExemple(0, 1); }, [&] { Regle().RetireDeclencheurSupp(0); },
             [&] { Regle().DeplaceDeclencheurSupp(0, 0); },
             [&] { Regle().MetsDeclencheurSupp(UniChaine(u"a"), UniChaine(u"b"), 0); }})
        EXPECT_EQ(Geste(hors), 0);
    EXPECT_EQ(Regle().DonneNbExemples(), 1);
    EXPECT_EQ(Geste([&] { Regle().AjouteDeclencheurSupp(UniChaine(u"autre"), UniChaine(u"mieux")); }), 1);
    EXPECT_EQ(Regle().DonneNbDeclencheursSupp(), 1);
    fenetre->MetsAJourPanneauEdition();
    EXPECT_EQ(Regle().exemples, QStringList{QStringLiteral("Un exemple.|Incorrect")});
    EXPECT_EQ(Regle().declencheursSupp, QStringList{QStringLiteral("autre|mieux")});
    // An explanation longer than the editor's 500 characters is cut there.
    EXPECT_EQ(Geste([&] { Regle().TraiteExplicationModifiee(UniChaine(std::u16string(10000, u'é'))); }), 1);
    EXPECT_EQ(RegleCourante()->DonneDefinition(eLangue::Francais).Longueur(), 500);
    EXPECT_EQ(Geste([&] { Regle().TraiteExplicationModifiee(UniChaine(std::u16string(600, u'é'))); }), 0);
}

// A word's edits, each one gesture: definitions that follow the spelling or
// not, categories and languages, the analysis box remembered, attributes,
// the selection buttons, a form edited, and the forms typed by hand kept
// through a change of spelling.
TEST_F(PanneauxEdition, LesEditionsDUnMot)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    auto tape = [&](QString const &mot) {
        Mot().EntreDansGraphie();
        for (int n = 1; n <= mot.size(); ++n)
            Mot().TapeGraphie(mot.left(n));
        Mot().QuitteGraphie();
    };
    NouveauMot(alpha->DonneIdentifiant());
    tape(QStringLiteral("zorbuler"));
    ASSERT_NE(MotCourant(), nullptr);
    // A definition typed by hand, then the word saved.
    EXPECT_EQ(Geste([&] { Mot().SaisisDefinition(QStringLiteral("Ma définition.")); }), 1);
    EXPECT_EQ(U8(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais))), "Ma définition.");
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));
    ASSERT_FALSE(MotCourant()->EstNouveau());
    // The spelling of the stored word changes: the typed definition stays.
    Mot().EntreDansGraphie();
    EXPECT_FALSE(Mot().EstNouveauMotVierge());
    EXPECT_EQ(Geste([&] { Mot().TapeGraphie(QStringLiteral("zorbulers")); }), 1);
    EXPECT_EQ(Geste([&] { Mot().TapeGraphie(QStringLiteral("zorbulir")); }), 1);
    Mot().QuitteGraphie();
    EXPECT_EQ(U8(UniChaine(MotCourant()->DonneForme())), "zorbulir");
    EXPECT_EQ(U8(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais))), "Ma définition.");
    // The same text again: nothing.
    EXPECT_EQ(Geste([&] { Mot().TapeGraphie(QStringLiteral("zorbulir")); }), 0);

    // A word whose definition is the generic one: it follows.
    NouveauMot(alpha->DonneIdentifiant());
    tape(QStringLiteral("flambouqueur"));
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));
    Mot().EntreDansGraphie();
    EXPECT_EQ(Geste([&] { Mot().TapeGraphie(QStringLiteral("flambouquer")); }), 1);
    Mot().QuitteGraphie();
    EXPECT_EQ(U8(UniChaine(MotCourant()->DonneDefinition(eLangue::Francais))),
              U8(CtrlDicoPerso::DonneDefGeneriqueAvecChaine(eLangue::Francais, UniChaine(u"flambouquer"))));

    // Categories: the same one, nothing; another, a new entry and the panel shown again.
    unsigned int const categ = MotCourant()->DonneCategorieMotReference();
    EXPECT_EQ(Geste([&] { Mot().ChoisisCategorie(categ); }), 0);
    ASSERT_FALSE(Mot().menuCategories.empty());
    EXPECT_EQ(Mot().menuCategories, CtrlFenetreDicoPerso::DonneCategsPossibles(2));
    for (unsigned int autre : Mot().menuCategories) {
        MotModifiableDicoPerso essai(*MotCourant());
        essai.MetsCateg(autre);
        if (essai.DonneCategorieMotReference() == categ)
            continue;
        int const misesAJour = fenetre->misesAJourPanneau;
        EXPECT_EQ(Geste([&] { Mot().ChoisisCategorie(autre); }), 1);
        EXPECT_EQ(MotCourant()->DonneCategorieMotReference(), essai.DonneCategorieMotReference());
        EXPECT_EQ(Mot().categorie, MotCourant()->DonneCategorieMotReference());
        EXPECT_EQ(fenetre->misesAJourPanneau, misesAJour + 1);
        break;
    }

    // The analysis box: unchecked, remembered while the word is edited.
    EXPECT_TRUE(Mot().caseAnalyse);
    EXPECT_EQ(Geste([&] { Mot().CocheAnalyse(false); }), 1);
    EXPECT_TRUE(MotCourant()->DonneMotMoteur().NePasUtiliserPourAnalyse());
    EXPECT_TRUE(Mot().DonneValeursRetenues().at(CtrlDicoPerso::DonneTraitNePasUtiliserPourAnalyse()));
    fenetre->MetsAJourPanneauEdition();
    EXPECT_FALSE(Mot().caseAnalyse);
    // Attributes of the word's category, each change one entry and remembered.
    auto const &attributs = Mot().attributsEnregistreur.items;
    auto const premier = std::find_if(attributs.begin(), attributs.end(), [](auto const &i) {
        return (i.sorte == QStringLiteral("radio") || i.sorte == QStringLiteral("case")) && !i.imbrique;
    });
    if (premier != attributs.end()) {
        uint32_t const trait = premier->trait;
        bool const valeur = !premier->coche;
        EXPECT_EQ(Geste([&] { Mot().CocheAttribut(trait, valeur); }), 1);
        EXPECT_EQ(Mot().DonneValeursRetenues().at(trait), valeur);
    }
    // Another word selected: the remembered values are forgotten.
    Mot().FermeListesFlottantes();
    EXPECT_TRUE(Mot().DonneValeursRetenues().empty());

    // Bilingual: no translations section.
    EXPECT_EQ(Geste([&] { Mot().ChoisisLangues(6); }), 1);
    EXPECT_EQ(MotCourant()->DonneLangues(), 6u);
    EXPECT_FALSE(Mot().traductionsVisibles);
    EXPECT_EQ(Geste([&] { Mot().ChoisisLangues(6); }), 0);
    EXPECT_EQ(Geste([&] { Mot().ChoisisLangues(2); }), 1);

    // A noun: the best button is pressed, a form typed by hand is kept when
    // the spelling changes, the others follow the new spelling.
    NouveauMot(alpha->DonneIdentifiant());
    tape(QStringLiteral("glinquette"));
    MotModifiableDicoPerso *nom = MotCourant();
    ASSERT_NE(nom, nullptr);
    PanneauFlexionAbs const *panneau = Mot().FlexionVisible();
    ASSERT_NE(panneau, nullptr);
    auto const formes = nom->DonneMotMoteur().FormesFlechies();
    ASSERT_FALSE(formes.EstVide());
    uint8_t const principale = nom->DonneMotMoteur().TypeFormeFlechiePrincipale();
    auto const autre = std::find_if(formes.begin(), formes.end(), [&](auto const &f) { return f.Type() != principale; });
    if (autre != formes.end()) {
        uint8_t const type = autre->Type();
        EXPECT_EQ(Geste([&] { Mot().FlexionVisible()->SaisisForme(type, QStringLiteral("glinquettes-main")); }), 1);
        EXPECT_EQ(U8(Mot().DonneTexteFormeFlechie(type)), "glinquettes-main");
        EXPECT_EQ(U8(UniChaine(MotCourant()->DonneForme())), "glinquette");
        Mot().EntreDansGraphie();
        EXPECT_EQ(Geste([&] { Mot().TapeGraphie(QStringLiteral("glinquetta")); }), 1);
        EXPECT_EQ(U8(Mot().DonneTexteFormeFlechie(type)), "glinquettes-main");
        Mot().QuitteGraphie();
    }
    // A form edited: the entry takes it; when it is the one that gives the
    // written form, the spelling field follows as for typed spelling.
    EXPECT_EQ(Geste([&] { Mot().FlexionVisible()->SaisisForme(principale, QStringLiteral("glinquetto")); }), 1);
    EXPECT_EQ(U8(Mot().DonneTexteFormeFlechie(principale)), "glinquetto");
    EXPECT_EQ(Mot().graphie, Q(UniChaine(MotCourant()->DonneForme())));
    // Each selection button: one entry with that button's types shown.
    auto const &boutons = Mot().FlexionVisible()->DonneDescription().BoutonsSelection();
    for (std::size_t k = 0; k < boutons.Taille(); ++k) {
        SCOPED_TRACE(k);
        std::vector<uint8_t> const voulu(boutons[k].Selection().begin(), boutons[k].Selection().end());
        Geste([&] { Mot().FlexionVisible()->Presse(k); });
        std::set<uint8_t> types;
        for (auto const &f : MotCourant()->DonneMotMoteur().FormesFlechies())
            types.insert(f.Type());
        EXPECT_EQ(types, std::set<uint8_t>(voulu.begin(), voulu.end()));
        for (uint8_t t : voulu)
            EXPECT_TRUE(Mot().FlexionVisible()->champs[t].visible) << int(t);
    }
    VerifieAffichageSansEdition(Mot());
}

// Long, odd or misplaced input: texts longer than the editors hold are cut at
// their limits (never inside a surrogate pair), and a protected document's
// entry is shown disabled and takes no edit.
TEST_F(PanneauxEdition, SaisiesExtremesEtDocumentProtege)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    ASSERT_NE(MotCourant(), nullptr);
    Mot().EntreDansGraphie();
    struct Cas {
        char const *nom;
        QString texte;
    } const graphies[] = {
        {"10,000 letters", QString(10000, u'a')},
        {"control characters", QStringLiteral("a\u0001b\tc\nd")},
        {"markup", QStringLiteral("<b>gras</b>&amp;")},
        {"lone surrogate", QString(QChar(0xD800)) + QStringLiteral("x")},
        {"empty", QString()},
    };
    for (Cas const &c : graphies) {
        SCOPED_TRACE(c.nom);
        Geste([&] { Mot().TapeGraphie(c.texte); });
        ASSERT_NE(MotCourant(), nullptr);
    }
    Mot().QuitteGraphie();
    Mot().EntreDansGraphie();
    Mot().TapeGraphie(QStringLiteral("quorvelisme"));
    Mot().QuitteGraphie();
    // A definition longer than the editor's 10,000 characters.
    EXPECT_EQ(Geste([&] { Mot().SaisisDefinition(QString(12000, u'd')); }), 1);
    EXPECT_EQ(MotCourant()->DonneDefinition(eLangue::Francais).Longueur(), 10000);
    // Cut before a pair that would straddle the limit.
    QString const paire = QString(9999, u'd') + QString::fromUtf16(u"\U0001F600") + QStringLiteral("fin");
    EXPECT_EQ(Geste([&] { Mot().SaisisDefinition(paire); }), 1);
    EXPECT_EQ(MotCourant()->DonneDefinition(eLangue::Francais).Longueur(), 9999);

    // The document protected: shown disabled, every edit refused.
    ASSERT_TRUE(Ctrl().EnregistreMotCourant(true, false));
    alpha->MetsLectureSeule(true);
    ASSERT_TRUE(Ctrl().EstDocumentProtege(alpha->DonneIdentifiant()));
    fenetre->MetsAJourPanneauEdition();
    EXPECT_FALSE(Mot().actif);
    MotModifiable const *avant = Ctrl().DonneMotCourant();
    for (auto const &geste : std::vector<std::function<void()>>{
             [&] { Mot().TapeGraphie(QStringLiteral("autre")); },
             [&] { Mot().SaisisDefinition(QStringLiteral("autre")); }, [&] { Mot().CocheAnalyse(false); },
             [&] { Mot().ChoisisLangues(6); }, [&] { Mot().CocheAttribut(2, true); },
             [&] { Mot().TraiteLangueDefinitionModifiee(4); }})
        EXPECT_EQ(Geste(geste), 0);
    EXPECT_EQ(Ctrl().DonneMotCourant(), avant);
    EXPECT_EQ(U8(UniChaine(MotCourant()->DonneForme())), "quorvelisme");
    alpha->MetsLectureSeule(false);
}

// Translation results of 0 and 10,000 words, words of the word's own
// language: nothing is added that is not a translation.
TEST_F(PanneauxEdition, ResultatsDeTraductionExtremes)
{
    auto const alpha = NouveauDico(u"Alpha");
    ASSERT_TRUE(alpha);
    OuvreFenetre();
    NouveauMot(alpha->DonneIdentifiant());
    Mot().EntreDansGraphie();
    Mot().TapeGraphie(QStringLiteral("quorvelisme"));
    Mot().QuitteGraphie();
    ASSERT_NE(MotCourant(), nullptr);
    ASSERT_EQ(MotCourant()->DonneLangues(), 2u);
    Mot().RecoisResultatsTraduction({});
    EXPECT_EQ(Mot().candidatsAffiches, 0u);
    EXPECT_EQ(Geste([&] { EXPECT_FALSE(Mot().AjouteTraductionChoisie(UniChaine(u"fragment-couleur"))); }), 0);
    // 10,000 French words: none is an English translation of a French word.
    MotsResultats beaucoup;
    for (int i = 0; i < 10000; ++i) {
        auto r = std::make_shared<Dictionnaire::MotResultat>();
        r->motResultat = std::make_unique<MotFormes>(N({u"couleur"}), AlertePerso::FlexionsPossibles{});
        beaucoup.push_back(std::move(r));
    }
    beaucoup.push_back(std::make_shared<Dictionnaire::MotResultat>());
    Mot().RecoisResultatsTraduction(beaucoup);
    EXPECT_EQ(Mot().candidatsAffiches, 10001u);
    EXPECT_EQ(Geste([&] { EXPECT_FALSE(Mot().AjouteTraductionChoisie(UniChaine(u"fragment-couleur"))); }), 0);
    EXPECT_EQ(Geste([&] { EXPECT_FALSE(Mot().AjouteTraductionChoisie(UniChaine())); }), 0);
    EXPECT_TRUE(MotCourant()->DonneTraductions().empty());
    // A new search empties the candidates of the last.
    Mot().TapeTraduction(QStringLiteral("col"));
    EXPECT_TRUE(Mot().DonneCandidatsTraduction().empty());
    AttendsRecherchesEnCours();
}

// The edit panels of the personal dictionaries window as a user meets them, on
// the real controller, the real documents over files of a temporary user
// folder and the engine on the staged modules, the widgets replaced by the
// recording panels: a word typed letter by letter, its definition, attributes,
// inflections and translations; a rule's trigger and correction chosen from
// real searches, its forms, type and title; then what the saved entries do in
// a real analysis. Every gesture hands the controller at most one new entry,
// and showing an entry never writes a connected widget.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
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
        QString const donnees = QString(DonneDossierDonneesApplication());
        ASSERT_FALSE(donnees.isEmpty());
        ASSERT_FALSE(donnees.startsWith(QDir::homePath()) && !donnees.startsWith(QDir::tempPath()));
        QDir(donnees).removeRecursively();
        QDir().mkpath(donnees);
        FermeTout();
        PrefsLing &prefs = contexte->DonnePrefsPrivees();
        prefs.MetsChaineDicoPersoSerialisay(UniChaine());
        prefs.MetsChaineDicoPersoOrganisationSerialisay(UniChaine());
        prefs.MetsChaineDicoPersoAChargerSerialisay(UniChaine());
        prefs.MetsChaineDicoAlerteSerialisay(UniChaine());
        prefs.MetsChaineDicoAlerteOrganisationSerialisay(UniChaine());
        prefs.MetsChaineDicoAlerteAChargerSerialisay(UniChaine());
        prefs.MetsDicoPersoDefautInitialisay(false);
        prefs.MetsDicoAlerteDefautInitialisay(false);
        DemarreDocumentsPersonnels(contexte);
    }
    void TearDown() override
    {
        fenetre.reset();
        DetruisGestionnairesDocuments();
        FermeTout();
        StockageReponse::LibereSingletons();
    }
    void FermeTout()
    {
        contexte->DonneCtrlDicoPerso().FermeTousLesDicos();
        contexte->DonneCtrlDicoPerso().MetsListeDocumentsACharger({});
        std::vector<std::shared_ptr<DicoAlertesPerso>> const listes = contexte->DonneAlertesPerso().DonneDicos();
        for (auto const &liste : listes)
            contexte->DonneAlertesPerso().SupprimeDico(liste);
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
    // The forms list shows what the engine's word gives: the staged modules'
    // word results give no variants nor written inflections yet, so a word
    // rule on them has no choice of forms (the tables below use a word that
    // has some).
    bool const choix = regle->DonneFlexionsPossibles().size() >= 2 || regle->DonneVariantesPossibles().size() >= 2;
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

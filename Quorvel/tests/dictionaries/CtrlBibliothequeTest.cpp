// The library controller on the real engine and the staged modules: typed
// headwords to their pages, the same word twice, wildcards, the homographs
// and their moves, the other language, the recent requests and their stored
// form, the settings that last (and damaged ones), the history moves at both
// ends, random draws and the case of replacement propositions.

#include <memory>
#include <string>

#include <QStringList>

#include <gtest/gtest.h>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlEtats.h"
#include "Quorvel/dictionaries/EtatAbstrait.h"
#include "Quorvel/dictionaries/EtatRecherche.h"
#include "Quorvel/dictionaries/MotResultatDictionnaire.h"
#include "Quorvel/dictionaries/StockageHistoriqueNavigation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/Adaptateur1.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/CtrlRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

namespace {

using soutien_quorvel::MoteurCorrecteur;

class ObservateurEssai final : public ICtrlBibliothequeObserver {
public:
    void EtatRetabli() override { ++nbEtats; }
    void RequeteCouranteChangee(RequeteBibliotheque const &r) override
    {
        requetes.append(QString(r.DonneTexteAffichable(*MoteurCorrecteur::Contexte())));
    }
    int nbEtats = 0;
    QStringList requetes;
};

InterfaceRovavo_OptionRecherche Options(eLangue langue)
{
    InterfaceRovavo_OptionRecherche o;
    o.Langue = langue;
    return o;
}

// Writes raw values into the "bibliotheque" group, as a damaged or foreign
// store would hold them.
void EcrisBrut(PrefsQt &prefs, char16_t const *cle, UniChaine valeur)
{
    Adaptateur1 racine;
    auto *groupe = new Adaptateur1(UniChaine(u"bibliotheque"));
    groupe->AjouteElement(new Adaptateur1(cle, &valeur, eTypeUniChaine, 0, 0));
    racine.AjouteElement(groupe);
    prefs.EcrisAdaptateur(racine);
}

void EcrisBrut(PrefsQt &prefs, char16_t const *cle, int32_t valeur)
{
    Adaptateur1 racine;
    auto *groupe = new Adaptateur1(UniChaine(u"bibliotheque"));
    groupe->AjouteElement(new Adaptateur1(cle, &valeur, eTypeEntier, 4, 0));
    racine.AjouteElement(groupe);
    prefs.EcrisAdaptateur(racine);
}

class Bibliotheque : public ::testing::Test {
protected:
    void SetUp() override
    {
        contexte = MoteurCorrecteur::Contexte();
        ASSERT_NE(contexte, nullptr);
        creee = PrefsQt::InstanceSiExiste() == nullptr;
        prefs = creee ? PrefsQt::Cree(contexte) : PrefsQt::InstanceSiExiste();
        ASSERT_NE(prefs, nullptr);
        RemetsReglages();
    }
    void RemetsReglages()
    {
        for (char16_t const *cle : {u"requeteActuelle", u"dernierEtatDictionnaires", u"requetesRecentes"})
            EcrisBrut(*prefs, cle, UniChaine());
        EcrisBrut(*prefs, u"modeRechercheALaFrappe", 0);
        EcrisBrut(*prefs, u"derniereLangueAffichee", 1);
    }
    void TearDown() override
    {
        if (creee)
            PrefsQt::LibereInstance();
    }

    // A word shown in the definitions.
    bool Montre(CtrlBibliotheque &ctrl, char16_t const *texte, eLangue langue)
    {
        UniChaine t(texte);
        return ctrl.ChangeVedette(t, nullptr, QorvDefs::kDicoDefinitions, Options(langue));
    }

    AppliEnregistreuse appli;
    ContextePerso *contexte = nullptr;
    PrefsQt *prefs = nullptr;
    bool creee = false;
};

} // namespace

TEST_F(Bibliotheque, VedetteTapeeJusquASaPage)
{
    CtrlBibliotheque ctrl(contexte);
    ObservateurEssai observateur;
    ctrl.AjouteObservateur(&observateur);
    // Told the current request at once: the default one.
    ASSERT_EQ(observateur.requetes.size(), 1);
    EXPECT_EQ(observateur.requetes.front(), QStringLiteral("Quorvel"));

    struct Cas {
        char16_t const *texte;
        eLangue langue;
    };
    for (Cas const c : {Cas{u"maison", eLangue::Francais}, Cas{u"house", eLangue::Anglais}}) {
        SCOPED_TRACE(QString(UniChaine(c.texte)).toStdString());
        int const avant = observateur.nbEtats;
        ASSERT_TRUE(Montre(ctrl, c.texte, c.langue));
        ASSERT_NE(ctrl.DonneMotCourant(), nullptr);
        EXPECT_EQ(ctrl.DonneMotCourant()->DonneLangue(), c.langue);
        EXPECT_EQ(ctrl.DonneVedette(), UniChaine(c.texte));
        EXPECT_EQ(ctrl.DonneLangueCourante(), c.langue);
        EXPECT_EQ(ctrl.DonneCtrlOuvrages()->DonneTypeOuvrageCourant(), QorvDefs::kDicoDefinitions);
        EXPECT_EQ(observateur.nbEtats, avant + 1);
        EXPECT_EQ(observateur.requetes.back(), QString(UniChaine(c.texte)));
        EXPECT_FALSE(ctrl.DonnePropositions().empty());
        // The last state with a headword is kept.
        PtrEtat dernier(ctrl.DonneDernierEtat());
        ASSERT_TRUE(dernier);
        EXPECT_EQ(dernier->ChaineCourante, UniChaine(c.texte));
    }
    ctrl.RetireObservateur(&observateur);
    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    EXPECT_EQ(observateur.requetes.back(), QStringLiteral("house"));
}

TEST_F(Bibliotheque, MemeMotDansLeMemeOuvrage)
{
    CtrlBibliotheque ctrl(contexte);
    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(ctrl.DonneMotCourant()->Clone());
    UniChaine vide;
    EXPECT_FALSE(ctrl.ChangeVedette(vide, mot.get(), QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
    // An empty text and no valid word: nothing is done.
    EXPECT_FALSE(ctrl.ChangeVedette(vide, nullptr, QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
    // An empty text with a word receives the headword.
    ASSERT_TRUE(Montre(ctrl, u"house", eLangue::Anglais));
    UniChaine texte;
    EXPECT_TRUE(ctrl.ChangeVedette(texte, mot.get(), QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
    EXPECT_EQ(texte, UniChaine(u"maison"));
}

TEST_F(Bibliotheque, JokersEtTexteMalOrthographie)
{
    CtrlBibliotheque ctrl(contexte);
    UniChaine jokers(u"mais*");
    EXPECT_TRUE(ctrl.ChangeVedette(jokers, nullptr, QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
    EXPECT_EQ(ctrl.DonneMotCourant(), nullptr);
    EXPECT_EQ(ctrl.DonneVedette(), UniChaine(u"mais*"));

    // A misspelt text still finds a word, marked as an approximate match.
    ASSERT_TRUE(Montre(ctrl, u"maisson", eLangue::Francais));
    ASSERT_NE(ctrl.DonneMotCourant(), nullptr);
    EXPECT_TRUE(ctrl.EstCorrespondanceApprochee());
}

TEST_F(Bibliotheque, BasculeDeLangueParLesMotsRetenus)
{
    CtrlBibliotheque ctrl(contexte);
    // A typed text remembers no word; a word given does.
    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    EXPECT_EQ(ctrl.DonneMotPourLangue(eLangue::Francais), nullptr);
    // A word remembered for English, as the translation links leave it.
    ASSERT_TRUE(Montre(ctrl, u"house", eLangue::Anglais));
    std::unique_ptr<InterfaceRovavo_MotResultat> const house(ctrl.DonneMotCourant()->Clone());
    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    ctrl.MemoriseMotParLangue(house.get());
    ASSERT_NE(ctrl.DonneMotPourLangue(eLangue::Anglais), nullptr);
    // The same text as the French word remembered: the English one is shown.
    UniChaine texte(u"maison");
    ASSERT_TRUE(ctrl.ChangeVedette(texte, nullptr, QorvDefs::kDicoDefinitions, Options(eLangue::Anglais)));
    ASSERT_NE(ctrl.DonneMotCourant(), nullptr);
    EXPECT_EQ(ctrl.DonneMotCourant()->DonneLangue(), eLangue::Anglais);
    EXPECT_EQ(ctrl.DonneVedette(), UniChaine(u"house"));
    // A different text forgets the remembered words.
    ASSERT_TRUE(Montre(ctrl, u"chat", eLangue::Francais));
    EXPECT_EQ(ctrl.DonneMotPourLangue(eLangue::Anglais), nullptr);
}

TEST_F(Bibliotheque, PropositionsEtDeplacementsDansLaLangue)
{
    CtrlBibliotheque ctrl(contexte);
    ASSERT_TRUE(Montre(ctrl, u"test", eLangue::Francais));
    auto const &propositions = ctrl.DonnePropositions();
    ASSERT_FALSE(propositions.empty());
    // Out of range: nothing happens.
    UniChaine const vedette = ctrl.DonneVedette();
    ctrl.SelectionneProposition(-1);
    ctrl.SelectionneProposition(static_cast<int>(propositions.size()));
    EXPECT_EQ(ctrl.DonneVedette(), vedette);
    // The previous one at the first of the displayed language does nothing.
    ctrl.MetsIndexProposition(0);
    ctrl.SelectionnePropositionPrecedente();
    EXPECT_EQ(ctrl.DonneIndexProposition(), 0);
    // The next one skips the other language's propositions.
    ctrl.SelectionnePropositionSuivante();
    int const i = ctrl.DonneIndexProposition();
    if (i != 0) {
        ASSERT_LT(i, static_cast<int>(propositions.size()));
        EXPECT_EQ(propositions[i]->motResultat->DonneLangue(), ctrl.DonneLangueCourante());
        for (int j = 1; j < i; ++j)
            EXPECT_NE(propositions[j]->motResultat->DonneLangue(), ctrl.DonneLangueCourante());
    }
}

TEST_F(Bibliotheque, RequetesRecentes)
{
    CtrlBibliotheque ctrl(contexte);
    for (int i = 0; i < 11; ++i)
        ctrl.AjouteRequeteRecente(RequeteBibliotheque(UniChaine(QStringLiteral("mot%1").arg(i)), eLangue::Francais));
    auto const &recentes = ctrl.DonneRequetesRecentes();
    ASSERT_EQ(recentes.size(), CtrlBibliotheque::kNbRequetesRecentes);
    EXPECT_EQ(recentes.front().TexteRecherche, UniChaine(u"mot1"));
    // An equal one moves to the newest place.
    ctrl.AjouteRequeteRecente(RequeteBibliotheque(UniChaine(u"mot3"), eLangue::Francais));
    ASSERT_EQ(recentes.size(), CtrlBibliotheque::kNbRequetesRecentes);
    EXPECT_EQ(recentes.back().TexteRecherche, UniChaine(u"mot3"));
    EXPECT_EQ(recentes[2].TexteRecherche, UniChaine(u"mot4"));
    // Rerunning one records it again as the newest and shows it.
    ctrl.LanceRequeteRecente(0);
    EXPECT_EQ(recentes.back().TexteRecherche, UniChaine(u"mot1"));
    ctrl.LanceRequeteRecente(99);
    EXPECT_EQ(recentes.size(), CtrlBibliotheque::kNbRequetesRecentes);
    // They last: a new controller reads them back.
    CtrlBibliotheque suivant(contexte);
    ASSERT_EQ(suivant.DonneRequetesRecentes().size(), CtrlBibliotheque::kNbRequetesRecentes);
    EXPECT_EQ(suivant.DonneRequetesRecentes().back().TexteRecherche, UniChaine(u"mot1"));
    suivant.EffaceRequetesRecentes();
    EXPECT_TRUE(suivant.DonneRequetesRecentes().empty());
    CtrlBibliotheque apres(contexte);
    EXPECT_TRUE(apres.DonneRequetesRecentes().empty());
}

TEST(RequetesRecentesTexte, FormeStockee)
{
    std::vector<RequeteBibliotheque> requetes;
    requetes.emplace_back(UniChaine(u"a|b"), eLangue::Francais);
    requetes.emplace_back(UniChaine(u"c\\d"), eLangue::Anglais);
    requetes.emplace_back(UniChaine(u"fin\\"), eLangue::Francais);
    UniChaine const texte = CtrlBibliotheque::JoinsRequetesRecentes(requetes);
    std::vector<RequeteBibliotheque> const relues = CtrlBibliotheque::SepareRequetesRecentes(texte);
    ASSERT_EQ(relues.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(relues[i].TexteRecherche, requetes[i].TexteRecherche) << i;
    EXPECT_EQ(relues[1].Langue, eLangue::Anglais);

    struct Cas {
        char const *nom;
        std::u16string texte;
        std::size_t attendues;
    };
    std::u16string enorme;
    for (int i = 0; i < 100000; ++i)
        enorme += u"x|";
    Cas const cas[] = {
        {"vide", u"", 0},
        {"deux separateurs de suite",
         std::u16string(CtrlBibliotheque::JoinsRequetesRecentes({requetes[0]}).Texte()) + u"||" +
             std::u16string(CtrlBibliotheque::JoinsRequetesRecentes({requetes[1]}).Texte()),
         2},
        {"barre oblique finale seule", u"abc\\", 1},
        {"cent mille morceaux", enorme, CtrlBibliotheque::kNbRequetesRecentes},
    };
    for (Cas const &c : cas)
        EXPECT_EQ(CtrlBibliotheque::SepareRequetesRecentes(UniChaine(c.texte)).size(), c.attendues) << c.nom;
}

TEST_F(Bibliotheque, ReglagesQuiDurent)
{
    {
        CtrlBibliotheque ctrl(contexte);
        ctrl.MetsModeRechercheALaFrappe(3);
        ASSERT_TRUE(Montre(ctrl, u"house", eLangue::Anglais));
    }
    CtrlBibliotheque suivant(contexte);
    EXPECT_EQ(suivant.DonneLangueCourante(), eLangue::Anglais);
    EXPECT_EQ(suivant.DonneModeRechercheALaFrappe(), 3);
    EXPECT_EQ(suivant.DonneRequeteCourante().DonneTexteAffichable(*contexte), UniChaine(u"house"));
    PtrEtat dernier(suivant.DonneDernierEtat());
    ASSERT_TRUE(dernier);
    EXPECT_EQ(dernier->ChaineCourante, UniChaine(u"house"));
}

TEST_F(Bibliotheque, ReglagesAbimes)
{
    struct Cas {
        char const *nom;
        void (*ecris)(PrefsQt &);
    };
    Cas const cas[] = {
        {"requete illisible", [](PrefsQt &p) { EcrisBrut(p, u"requeteActuelle", UniChaine(u"\\|||\\")); }},
        {"dernier etat abime", [](PrefsQt &p) { EcrisBrut(p, u"dernierEtatDictionnaires", UniChaine(u"<Etat><")); }},
        {"mode hors limites", [](PrefsQt &p) { EcrisBrut(p, u"modeRechercheALaFrappe", 99); }},
        {"mode negatif", [](PrefsQt &p) { EcrisBrut(p, u"modeRechercheALaFrappe", -4); }},
        {"langue hors limites", [](PrefsQt &p) { EcrisBrut(p, u"derniereLangueAffichee", 7); }},
        {"langue en texte", [](PrefsQt &p) { EcrisBrut(p, u"derniereLangueAffichee", UniChaine(u"anglais")); }},
        {"mode en texte", [](PrefsQt &p) { EcrisBrut(p, u"modeRechercheALaFrappe", UniChaine(u"x")); }},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        RemetsReglages();
        c.ecris(*prefs);
        CtrlBibliotheque ctrl(contexte);
        EXPECT_EQ(ctrl.DonneRequeteCourante().TexteRecherche, UniChaine(u"Quorvel"));
        PtrEtat dernier(ctrl.DonneDernierEtat());
        EXPECT_FALSE(dernier);
        EXPECT_EQ(ctrl.DonneModeRechercheALaFrappe(), 0);
        EXPECT_TRUE(ctrl.DonneLangueCourante() == eLangue::Francais || ctrl.DonneLangueCourante() == eLangue::Anglais);
    }
}

TEST_F(Bibliotheque, HistoriqueAuxDeuxBouts)
{
    std::shared_ptr<CtrlEtats> const historique = appli.DonneCtrlBibliotheque(0, nullptr);
    ASSERT_NE(historique, nullptr);
    historique->Vide();
    CtrlBibliotheque ctrl(contexte);
    for (char16_t const *m : {u"maison", u"house", u"chat"})
        ASSERT_TRUE(Montre(ctrl, m, m == std::u16string_view(u"house") ? eLangue::Anglais : eLangue::Francais));
    historique->MemoriseEtatCourant();
    int32_t courant = -1;
    std::vector<UniChaine> const titres = ctrl.DonneMenuEtats(courant);
    ASSERT_EQ(titres.size(), 3u);
    EXPECT_EQ(courant, 2);
    EXPECT_TRUE(ctrl.PeutReculer());
    EXPECT_FALSE(ctrl.PeutAvancer());
    EXPECT_EQ(ctrl.DonneEtatSuivant(), nullptr);

    EtatAbstrait *etat = ctrl.DonneEtatPrecedent();
    ASSERT_NE(etat, nullptr);
    ctrl.RetablisEtat(etat, false);
    EXPECT_EQ(ctrl.DonneVedette(), UniChaine(u"house"));
    EXPECT_EQ(ctrl.DonneLangueCourante(), eLangue::Anglais);
    etat = ctrl.DonneEtatPrecedent();
    ASSERT_NE(etat, nullptr);
    ctrl.RetablisEtat(etat, false);
    EXPECT_EQ(ctrl.DonneVedette(), UniChaine(u"maison"));
    // At the first entry: null, and no move.
    EXPECT_EQ(ctrl.DonneEtatPrecedent(), nullptr);
    EXPECT_EQ(historique->DonnePosition(), 0u);
    // Showing a state does not record it again: still three pages.
    EXPECT_EQ(historique->DonneHistorique().size(), 3u);
    EXPECT_TRUE(ctrl.PeutAvancer());
    etat = ctrl.DonneEtatSuivant();
    ASSERT_NE(etat, nullptr);
    ctrl.RetablisEtat(etat, false);
    EXPECT_EQ(ctrl.DonneVedette(), UniChaine(u"house"));
    // Recording is on again after each state shown.
    EXPECT_TRUE(historique->EstEnregistrementActif());
    historique->Vide();
}

TEST_F(Bibliotheque, HistoriqueSauveDansLeFichierEtRelu)
{
    std::shared_ptr<CtrlEtats> const historique = appli.DonneCtrlBibliotheque(0, nullptr);
    historique->Vide();
    QTemporaryDir dossier;
    QString const chemin = dossier.filePath(QStringLiteral("Historique.json"));
    auto stockage = std::make_unique<StockageHistoriqueNavigation>(chemin);
    StockageHistoriqueNavigation::MetsInstance(stockage.get());
    {
        CtrlBibliotheque ctrl(contexte);
        for (char16_t const *m : {u"maison", u"chat"})
            ASSERT_TRUE(Montre(ctrl, m, eLangue::Francais));
        ASSERT_TRUE(Montre(ctrl, u"house", eLangue::Anglais));
        ctrl.RetablisEtat(ctrl.DonneEtatPrecedent(), false);
        stockage->SauvegardeGuides({UniChaine(u"<EtatGuides/>")}, {0});
        ctrl.SauvegardeHistorique();
    }
    std::vector<UniChaine> const titresAvant = [&] {
        int32_t c = 0;
        return historique->DonneTitres(c);
    }();
    uint32_t const positionAvant = historique->DonnePosition();
    historique->Vide();
    stockage.reset();

    // The next start: the file read, the history given back.
    stockage = std::make_unique<StockageHistoriqueNavigation>(chemin);
    StockageHistoriqueNavigation::MetsInstance(stockage.get());
    EXPECT_FALSE(stockage->EstFichierIllisible());
    EXPECT_EQ(stockage->DonneContenu().historiqueGuides.size(), 1u);
    RestaureHistoriqueDictionnaires(*contexte);
    int32_t courant = 0;
    EXPECT_EQ(historique->DonneTitres(courant), titresAvant);
    EXPECT_EQ(historique->DonnePosition(), positionAvant);
    historique->Vide();
    StockageHistoriqueNavigation::MetsInstance(nullptr);
}

TEST_F(Bibliotheque, TiragesAuHasard)
{
    CtrlBibliotheque ctrl(contexte);
    // Kind 8 and negative kinds draw nothing; etymological remarks none either.
    for (int sorte : {8, -1, 7})
        EXPECT_EQ(std::unique_ptr<InterfaceRovavo_MotResultat>(ctrl.PigeMotAuHasard(sorte)), nullptr) << sorte;
    // Every word opened by a draw is a valid word; an invalid one with a
    // bullet as text is refused.
    UniChaine const puce(u"\u25CF");
    EXPECT_FALSE(ctrl.OuvreOuvragePourMot(puce, nullptr, QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
    EXPECT_EQ(ctrl.DonneMotCourant(), nullptr);
    for (int sorte : {0, 12}) {
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(ctrl.PigeMotAuHasard(sorte));
        if (!mot)
            continue;
        UniChaine const texte = mot->ChaineMot();
        ctrl.MemoriseTexteSaisi(texte);
        EXPECT_TRUE(ctrl.OuvreOuvragePourMot(texte, mot.get(), QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
        EXPECT_NE(ctrl.DonneMotCourant(), nullptr);
    }
}

// The discover button draws again and again: a draw never shows the headword
// already shown, even when the lexicon holds it twice (noun and verb), and
// still draws once every word of a small kind has come lately.
TEST_F(Bibliotheque, TirageNeRedonnePasLaVedetteAffichee)
{
    CtrlBibliotheque ctrl(contexte);
    ASSERT_TRUE(Montre(ctrl, u"house", eLangue::Anglais));
    for (int tirage = 0; tirage < 150; ++tirage) {
        UniChaine const avant = ctrl.DonneVedette();
        std::unique_ptr<InterfaceRovavo_MotResultat> const mot(ctrl.PigeMotAuHasard(5));
        ASSERT_NE(mot, nullptr) << tirage;
        UniChaine const texte = mot->ChaineMot();
        ASSERT_NE(texte, avant) << tirage << " " << QString(texte).toStdString();
        ctrl.MemoriseTexteSaisi(texte);
        ctrl.OuvreDefinitionsPourMot(texte, mot.get(), Options(eLangue::Anglais));
        ASSERT_EQ(ctrl.DonneVedette(), texte) << tirage;
    }
}

TEST(CasseRemplacements, SuitLeTexteAppelant)
{
    struct Cas {
        char16_t const *appelant;
        char16_t const *proposition;
        char16_t const *attendue;
    };
    for (Cas const c : {Cas{u"Maison", u"demeure", u"Demeure"}, Cas{u"maison", u"Demeure", u"demeure"},
                        Cas{u"MAISON", u"demeure", u"DEMEURE"}, Cas{u"", u"Demeure", u"Demeure"}}) {
        CtrlBibliotheque ctrl;
        ctrl.MetsTexteAppelant(UniChaine(c.appelant));
        std::vector<UniChaine> liste{UniChaine(c.proposition)};
        ctrl.AjusteCasseRemplacements(liste);
        EXPECT_EQ(liste.front(), UniChaine(c.attendue)) << QString(UniChaine(c.appelant)).toStdString();
    }
}

TEST_F(Bibliotheque, ObservateurEmprunteSurvitAuControleur)
{
    // An observer still registered when the controller goes is borrowed: the
    // controller leaves it alone (the sanitizer sees any delete of it).
    ObservateurEssai observateur;
    {
        CtrlBibliotheque ctrl(contexte);
        ctrl.AjouteObservateur(&observateur);
        ctrl.AjouteObservateur(&observateur);
        ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    }
    EXPECT_EQ(observateur.nbEtats, 1);
    EXPECT_EQ(observateur.requetes.size(), 3);
}

TEST_F(Bibliotheque, TraductionsDuMotCourant)
{
    CtrlBibliotheque ctrl(contexte);
    // Without a current word: none.
    EXPECT_TRUE(ctrl.DonneTraductions(eLangue::Anglais).empty());
    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const anglais = ctrl.DonneTraductions(eLangue::Anglais);
    ASSERT_FALSE(anglais.empty());
    bool house = false;
    for (auto const &m : anglais)
        house = house || m->ChaineMot() == UniChaine(u"house");
    EXPECT_TRUE(house);
}

TEST_F(Bibliotheque, ChoixDUnHomographeEtBasculeDeTraduction)
{
    CtrlBibliotheque ctrl(contexte);
    ASSERT_TRUE(Montre(ctrl, u"house", eLangue::Anglais));
    std::unique_ptr<InterfaceRovavo_MotResultat> const house(ctrl.DonneMotCourant()->Clone());
    int autre = -1;
    char16_t const *mot = nullptr;
    for (char16_t const *candidat : {u"test", u"son", u"est", u"bois", u"fin", u"car"}) {
        ASSERT_TRUE(Montre(ctrl, candidat, eLangue::Francais));
        auto const &propositions = ctrl.DonnePropositions();
        for (int i = 0; i < static_cast<int>(propositions.size()) && autre < 0; ++i)
        if (propositions[i]->motResultat && propositions[i]->motResultat->DonneLangue() == eLangue::Francais &&
            !ctrl.DonneMotCourant()->MotEquivalent(propositions[i]->motResultat.get()))
                autre = i;
        if (autre >= 0) {
            mot = candidat;
            break;
        }
    }
    if (autre < 0)
        GTEST_SKIP() << "no word with two French homographs";
    struct Cas {
        bool bascule;
        bool gardeAnglais;
    };
    for (Cas const c : {Cas{true, false}, Cas{false, true}}) {
        bool const creees = ReglagesQuorvel::Instance() == nullptr;
        ReglagesQuorvel *const reglages = creees ? ReglagesQuorvel::CreeInstance(contexte) : ReglagesQuorvel::Instance();
        Reglage *const reglage =
            reglages->ReglagePourCle(UniChaine(u"preferences/interfaceGenerale/basculeTraductionActivee"));
        ASSERT_NE(reglage, nullptr);
        reglage->MetsValeur(c.bascule);
        ASSERT_TRUE(Montre(ctrl, mot, eLangue::Francais));
        ctrl.MemoriseMotParLangue(house.get());
        ctrl.SelectionneProposition(autre);
        EXPECT_EQ(ctrl.DonneIndexProposition(), autre);
        EXPECT_EQ(ctrl.DonneMotPourLangue(eLangue::Anglais) != nullptr, c.gardeAnglais) << c.bascule;
        reglage->MetsValeur(true);
        if (creees)
            ReglagesQuorvel::LibereInstance();
    }
}

// Another work opened on what the current work shows: nothing without a word;
// the first word of the work's list as a text request of the list's language
// carrying the work type.
TEST_F(Bibliotheque, LanceDictionnaireSurCeQueMontreLOuvrage)
{
    CtrlBibliotheque ctrl(contexte);
    auto const lancements = [&] {
        QStringList l;
        for (QString const &ligne : appli.Journal())
            if (ligne.startsWith(QLatin1String("LanceOutil")) || ligne.startsWith(QLatin1String("DonneFenModule")) ||
                ligne.startsWith(QLatin1String("LanceRequeteDictionnaires")))
                l << ligne;
        return l;
    };
    appli.ViderJournal();
    ctrl.LanceDictionnaire(QorvDefs::kDicoSynonymes);
    EXPECT_TRUE(lancements().isEmpty()) << lancements().join(QLatin1Char('|')).toStdString();

    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    CtrlDictionnaires *const courant = ctrl.DonneCtrlOuvrages()->DonneOuvrageCourant();
    ASSERT_NE(courant, nullptr);
    courant->MetsListe({UniChaine(u"roof"), UniChaine(u"house")}, int(eLangue::Anglais));
    appli.ViderJournal();
    ctrl.LanceDictionnaire(QorvDefs::kDicoConjugaison);
    EXPECT_EQ(lancements(), QStringList{QStringLiteral("LanceRequeteDictionnaires \"roof\" %1 %2")
                                            .arg(int(eLangue::Anglais))
                                            .arg(int(QorvDefs::kDicoConjugaison))});
    courant->MetsListe({}, 0);
}

// Which pages can become favourites, and the request a favourite is made of.
TEST_F(Bibliotheque, FavoriPossibleSelonLaPage)
{
    CtrlBibliotheque ctrl(contexte);
    // Nothing shown yet.
    EXPECT_FALSE(ctrl.EstFavoriPossible());

    // A plain word's definitions.
    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    EXPECT_TRUE(ctrl.EstFavoriPossible());
    RequeteBibliotheque const pourMot = ctrl.DonneRequetePourFavori();
    EXPECT_TRUE(pourMot.EstEquivalente(*contexte, ctrl.DonneRequeteCourante()));
    EXPECT_EQ(QString(pourMot.DonneTexteAffichable(*contexte)), QStringLiteral("maison"));

    // A search by wildcards with nothing selected in its results.
    UniChaine jokers(u"mais*");
    ASSERT_TRUE(ctrl.ChangeVedette(jokers, nullptr, QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
    ASSERT_EQ(ctrl.DonneCtrlOuvrages()->DonneTypeOuvrageCourant(), QorvDefs::kDicoRechercheAvancee);
    EXPECT_FALSE(ctrl.EstFavoriPossible());

    // A near-words request always can.
    ctrl.LanceRequete(RequeteBibliotheque(UniChaine(u"maisson"), eLangue::Francais, 1));
    EXPECT_EQ(ctrl.DonneRequeteCourante().MotsProches, 1);
    EXPECT_TRUE(ctrl.EstFavoriPossible());

    // The encyclopedia's page always can; the request of a word's article is the current one.
    ASSERT_TRUE(Montre(ctrl, u"house", eLangue::Anglais));
    ctrl.ChoisisOuvrageDansListe(QorvDefs::kDicoEncyclopedie);
    if (ctrl.DonneCtrlOuvrages()->DonneTypeOuvrageCourant() == QorvDefs::kDicoEncyclopedie) {
        EXPECT_TRUE(ctrl.EstFavoriPossible());
        EXPECT_TRUE(ctrl.DonneRequetePourFavori().EstEquivalente(*contexte, ctrl.DonneRequeteCourante()));
    }
}

// A query on one criterion, its value filled from the text or the headword as
// the criterion expects it, run in the search work in its language.
TEST_F(Bibliotheque, CritereRechercheAvanceeEtSaRecherche)
{
    CtrlBibliotheque ctrl(contexte);
    auto const valeur = [](std::shared_ptr<CritereGroupeRechercheAvancee> const &g, UniChaine const &ident) {
        std::shared_ptr<CritereSimpleRechercheAvancee> const s = g ? g->DonneNiemeCritere(ident, 0, false) : nullptr;
        return s ? s->Parametre(kParametreResultatAttendu) : ValeurRechercheAvancee();
    };
    // Nothing shown: an empty text gives the catalogue's empty value.
    std::shared_ptr<CritereGroupeRechercheAvancee> const vide = ctrl.CreeCritereRechercheAvancee(kCritereDefinition, UniChaine());
    ASSERT_NE(vide, nullptr);
    EXPECT_TRUE(valeur(vide, kCritereDefinition).EstVide());
    EXPECT_EQ(ctrl.CreeCritereRechercheAvancee(UniChaine(u"Zorglub"), UniChaine(u"maison")), nullptr);

    ASSERT_TRUE(Montre(ctrl, u"maison", eLangue::Francais));
    struct Cas {
        UniChaine const *ident;
        char16_t const *texte;
        ValeurRechercheAvancee::TypeValeur type;
        char16_t const *attendu; // form or text; null: the catalogue's default
    };
    Cas const cas[] = {
        {&kCritereMot, u"chev", ValeurRechercheAvancee::Chaine, u"chev"},
        {&kCritereMot, u"", ValeurRechercheAvancee::Chaine, u"maison"},
        {&kCritereDefinition, u"toit", ValeurRechercheAvancee::Mot, u"toit"},
        {&kCritereDefinition, u"", ValeurRechercheAvancee::Mot, u"maison"},
        {&kCritereRime, u"maison", ValeurRechercheAvancee::Mot, u"maison"},
        // No word for the text: the headword's.
        {&kCritereDefinition, u"zqxwvkj", ValeurRechercheAvancee::Mot, u"maison"},
        // The staged modules keep no proverb themes: the text stays.
        {&kCritereProverbe, u"amour", ValeurRechercheAvancee::Chaine, u"amour"},
        {&kCritereProverbe, u"", ValeurRechercheAvancee::Chaine, u"maison"},
        {&kCritereNombreDeLettres, u"maison", ValeurRechercheAvancee::Nombre, nullptr},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(QString(*c.ident).toStdString() + " \"" + QString(UniChaine(c.texte)).toStdString() + "\"");
        std::shared_ptr<CritereGroupeRechercheAvancee> const g = ctrl.CreeCritereRechercheAvancee(*c.ident, UniChaine(c.texte));
        ASSERT_NE(g, nullptr);
        // The criterion alone is active.
        ASSERT_NE(g->DonneNiemeCritere(*c.ident, 0, false), nullptr);
        EXPECT_EQ(g->DonneNiemeCritere(*c.ident, 1, false), nullptr);
        ValeurRechercheAvancee const v = valeur(g, *c.ident);
        if (!c.attendu) {
            EXPECT_TRUE(v == PreteDescriptionsCritere(*contexte, *c.ident).ValeurDefaut() || v.EstNulle() ||
                        v.Type() == c.type);
            continue;
        }
        ASSERT_EQ(v.Type(), c.type);
        if (c.type == ValeurRechercheAvancee::Mot) {
            EXPECT_EQ(QString(v.ValeurForme()), QString(UniChaine(c.attendu)));
            EXPECT_NE(v.ValeurNoMot(), 0u);
            EXPECT_EQ(v.ValeurLangue(), eLangue::Francais);
        } else {
            EXPECT_EQ(QString(v.ValeurChaine()), QString(UniChaine(c.attendu)));
        }
    }

    // The search work opens on a copy of the query, searched in the language
    // asked (recorded only: a window made here would outlive the test).
    appli.sansFenetreDictionnaires = true;
    std::shared_ptr<CritereGroupeRechercheAvancee> const chev = ctrl.CreeCritereRechercheAvancee(kCritereMot, UniChaine(u"chev"));
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        appli.ViderJournal();
        appli.dernierEtatAffiche = PtrEtat();
        ctrl.LanceRechercheAvancee(chev, langue);
        ASSERT_TRUE(appli.ARecu(QStringLiteral("AfficheEtatDictionnaires"))) << appli.Journal().join('\n').toStdString();
        auto const *const etat = dynamic_cast<EtatRecherche const *>(appli.dernierEtatAffiche.get());
        ASSERT_NE(etat, nullptr);
        EXPECT_EQ(etat->TypeDictionnaire, QorvDefs::kDicoRechercheAvancee);
        EXPECT_EQ(etat->OptionRecherche.Langue, langue);
        uint64_t const *const bits = etat->OptionsRequete.DonneValeur(UniChaine(u"BitsLanguesActives"));
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(*bits, langue == eLangue::Francais ? 2u : 4u);
        EXPECT_EQ(etat->ChaineCourante, CtrlRechercheAvancee::PreteFormeAbregee(*contexte, chev, true, true, false));
        ASSERT_NE(etat->Requete, nullptr);
        EXPECT_NE(etat->Requete.get(), chev.get());
    }
    // A request holding a query runs it in its own language.
    appli.dernierEtatAffiche = PtrEtat();
    ctrl.LanceRequete(RequeteBibliotheque(chev, eLangue::Anglais));
    ASSERT_NE(appli.dernierEtatAffiche.get(), nullptr);
    EXPECT_EQ(appli.dernierEtatAffiche->OptionRecherche.Langue, eLangue::Anglais);
    // No query: nothing shown.
    appli.ViderJournal();
    ctrl.LanceRechercheAvancee(nullptr, eLangue::Francais);
    EXPECT_FALSE(appli.ARecu(QStringLiteral("AfficheEtatDictionnaires")));
    // LanceRecherche makes the query the current request, in the language shown.
    ctrl.LanceRecherche(chev);
    ASSERT_TRUE(ctrl.DonneRequeteCourante().EstRechercheAvancee());
    EXPECT_EQ(ctrl.DonneRequeteCourante().DonneLangue(*contexte), eLangue::Francais);
}

// A criterion that asks a word of the other language follows a change of
// language: the current word's translation outside the search work, emptied
// inside it, untouched for any other criterion.
TEST_F(Bibliotheque, CritereAdapteALaLangue)
{
    CtrlBibliotheque ctrl(contexte);
    auto const valeur = [](std::shared_ptr<CritereGroupeRechercheAvancee> const &g, UniChaine const &ident) {
        std::shared_ptr<CritereSimpleRechercheAvancee> const s = g ? g->DonneNiemeCritere(ident, 0, false) : nullptr;
        return s ? s->Parametre(kParametreResultatAttendu) : ValeurRechercheAvancee();
    };
    if (PreteDescriptionsCritere(*contexte, kCritereTraduction).Ident() != kCritereTraduction)
        GTEST_SKIP() << "one language module only: no translation criterion";
    ASSERT_TRUE(Montre(ctrl, u"toit", eLangue::Francais));
    // Made without a current word, adapted once there is none: left alone.
    {
        CtrlBibliotheque sansMot(contexte);
        std::shared_ptr<CritereGroupeRechercheAvancee> const g =
            sansMot.CreeCritereRechercheAvancee(kCritereTraduction, UniChaine(u"toit"));
        ASSERT_NE(g, nullptr);
        ValeurRechercheAvancee const avant = valeur(g, kCritereTraduction);
        sansMot.AdapteCritereALangue(g);
        EXPECT_TRUE(valeur(g, kCritereTraduction) == avant || (avant.EstVide() && valeur(g, kCritereTraduction).EstVide()));
    }
    std::shared_ptr<CritereGroupeRechercheAvancee> const traduction =
        ctrl.CreeCritereRechercheAvancee(kCritereTraduction, UniChaine());
    ASSERT_NE(traduction, nullptr);
    EXPECT_EQ(QString(valeur(traduction, kCritereTraduction).ValeurForme()), QStringLiteral("toit"));
    std::vector<std::unique_ptr<InterfaceRovavo_MotResultat>> const traductions = ctrl.DonneTraductions(eLangue::Anglais);
    ASSERT_FALSE(traductions.empty());
    ctrl.AdapteCritereALangue(traduction);
    ValeurRechercheAvancee const adaptee = valeur(traduction, kCritereTraduction);
    ASSERT_EQ(adaptee.Type(), ValeurRechercheAvancee::Mot);
    EXPECT_EQ(QString(adaptee.ValeurForme()), QString(traductions.front()->ChaineMot()));
    EXPECT_EQ(adaptee.ValeurLangue(), eLangue::Anglais);

    std::shared_ptr<CritereGroupeRechercheAvancee> const mot = ctrl.CreeCritereRechercheAvancee(kCritereMot, UniChaine(u"chev"));
    ctrl.AdapteCritereALangue(mot);
    EXPECT_EQ(QString(valeur(mot, kCritereMot).ValeurChaine()), QStringLiteral("chev"));
    ctrl.AdapteCritereALangue(nullptr);

    // In the search work the word is emptied: the user types it in the other language.
    UniChaine jokers(u"mais*");
    ASSERT_TRUE(ctrl.ChangeVedette(jokers, nullptr, QorvDefs::kDicoDefinitions, Options(eLangue::Francais)));
    ASSERT_EQ(ctrl.DonneCtrlOuvrages()->DonneTypeOuvrageCourant(), QorvDefs::kDicoRechercheAvancee);
    ctrl.AdapteCritereALangue(traduction);
    EXPECT_TRUE(valeur(traduction, kCritereTraduction).EstVide());
}

// The proverb themes come from the language's module; the staged modules keep
// none, so every text lists none in either language.
TEST_F(Bibliotheque, ThemesDesProverbes)
{
    CtrlBibliotheque ctrl(contexte);
    for (eLangue const langue : {eLangue::Francais, eLangue::Anglais}) {
        ctrl.MetsLangue(langue);
        for (char16_t const *texte : {u"", u"a", u"amour", u"\U0001F600"})
            EXPECT_TRUE(ctrl.DonneThemesProverbes(UniChaine(texte)).empty()) << int(langue);
    }
    CtrlBibliotheque sansMoteur;
    EXPECT_TRUE(sansMoteur.DonneThemesProverbes(UniChaine()).empty());
    EXPECT_EQ(sansMoteur.CreeCritereRechercheAvancee(kCritereMot, UniChaine(u"a")), nullptr);
}

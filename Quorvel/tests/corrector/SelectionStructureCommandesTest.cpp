// The dictionaries and the settings that the corrector's commands open from
// the detections list's selection, end to end on the staged French modules
// with the engine's worker threads, the recording window and the recording
// application: an origin language's row, a words-prism word's row, the
// lexical field's first listed word, a constructions row, and the setting a
// selected row (or one of its cases) names, each with the selected word or
// the prism's panel where the selection decides nothing.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/EssaiCorrecteurOuvert.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libcorekit/settings/Reglage.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

using soutien_quorvel::MoteurCorrecteur;

namespace {

// A misspelling ("arbers"), and nouns that come back for the words prism.
std::u16string const kTexte = u"Les arbers du jardin sont grands. Le jardin de la maison est grand. "
                              u"Les enfants jouent dans le jardin de la maison.";

// A row of the list that stands for a word of a sentence.
class RangeeDeMot : public ElementLDDParent {
public:
    RangeeDeMot(Affichage *a, int j) : affichage(a), jeton(j) {}
    int DonneNbTextes() const override { return 1; }
    ElementLDD *DonneRepresentant() const override { return nullptr; }
    Affichage *DonneAffichage() const override { return affichage; }
    int DonnePosition() const override { return jeton; }

private:
    Affichage *affichage;
    int jeton;
};

// A case naming a setting in a language, as an engine entry with a setting
// gives it (the staged modules name none).
class CasAvecReglage : public ElementLDD {
public:
    CasAvecReglage(IdReglage id, eLangue l) : reglage(id), langue(l) {}
    int DonneNbTextes() const override { return 1; }
    IdReglage DonneIdReglage() const override { return reglage; }
    eLangue DonneLangue() const override { return langue; }

private:
    IdReglage reglage;
    eLangue langue;
};

// An origin row of the list (the controller owns it once filed), naming a
// setting of its own or none.
class OrigineAvecReglage : public NoeudLangueEtymo {
public:
    OrigineAvecReglage(CtrlCorrecteur *ctrl, uint16_t code, IdReglage id, eLangue l)
        : NoeudLangueEtymo(ctrl, Prisme::FiltreEtymologie(), 0, code), reglage(id), langue(l)
    {
    }
    IdReglage DonneIdReglage() const override { return reglage; }
    eLangue DonneLangue() const override { return langue; }

private:
    IdReglage reglage;
    eLangue langue;
};

class SelectionStructure : public soutien_quorvel::EssaiCorrecteurOuvert {
protected:
    void OuvreTexte()
    {
        Ouvre({kTexte});
        prismeInitial = ctrl->prismeCourant;
        principalInitial = ctrl->prismePrincipal;
    }

    void TearDown() override
    {
        // The rows the tests lent the controller go back before it does.
        if (ctrl != nullptr && noeudPrete)
            ctrl->noeudCourant = nullptr;
        EssaiCorrecteurOuvert::TearDown();
    }

    // The prism made current as the prism switch leaves it; with recreer the
    // displays' detections are made again under it.
    void RendsCourant(Filtre const *prisme, bool recreer)
    {
        ctrl->prismeCourant = prisme;
        ctrl->prismePrincipal = prisme->DonneFiltrePrincipal() != nullptr ? prisme->DonneFiltrePrincipal() : prisme;
        if (!recreer)
            return;
        for (Affichage *a : ctrl->affichagesAffiches)
            a->RecreeDetections();
        ctrl->RecalculeStatistiques();
    }

    void Revient()
    {
        ctrl->prismeCourant = prismeInitial;
        ctrl->prismePrincipal = principalInitial;
    }

    int Position(std::u16string const &mot) const
    {
        std::size_t const p = fenetre.Texte().toStdU16String().find(mot);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

    // The word selected by hand, no detection current.
    void SelectionneMot(std::u16string const &mot)
    {
        ctrl->OublieDetectionCourante();
        fenetre.MetsSelection(Position(mot) + static_cast<int>(mot.size()), Position(mot));
    }

    QString Dictionnaires(int ouvrage, QString const &mot) const
    {
        return QStringLiteral("OuvreDictionnaires %1 \"%2\" ").arg(ouvrage).arg(mot);
    }

    // The detection over the word made current, as a click on it makes it.
    bool VaA(std::u16string const &mot)
    {
        soutien_quorvel::RendsCourante(*ctrl, soutien_quorvel::DetectionSurMot(*ctrl, fenetre, mot));
        return ctrl->detectionCourante;
    }

    std::string Journal() const { return appli.Journal().join(u'\n').toStdString(); }

    AppliEnregistreuse appli;
    Filtre const *prismeInitial = nullptr;
    Filtre const *principalInitial = nullptr;
    bool noeudPrete = false;
};

// ---- The dictionaries on a structural row ----

TEST_F(SelectionStructure, UneLangueDOrigineDonneSonNom)
{
    OuvreTexte();
    RendsCourant(Prisme::FiltreEtymologie(), true);
    // The origin row as the list files it (the controller deletes it).
    // The staged etymology dictionary names no origin language: the name is
    // put where the controller keeps the names it read.
    uint16_t const code = 3;
    if (ctrl->DonneNomLangueEtymo(code).EstVide())
        ctrl->nomsLanguesEtymo[code] = UniChaine(u"latin");
    QString const nom = QString(ctrl->DonneNomLangueEtymo(code));
    NoeudLangueEtymo *&origine = ctrl->noeudsLanguesEtymo[code];
    if (origine == nullptr)
        origine = new NoeudLangueEtymo(ctrl.get(), Prisme::FiltreEtymologie(), 0, code);
    SelectionneMot(u"jardin");
    struct Cas {
        char const *nom;
        bool listeOuverte;
        std::vector<ElementLDD *> selection;
        int ouvrage;
        QString attendu;
    };
    for (Cas const &c : {
             Cas{"la langue choisie", true, {origine}, 0, Dictionnaires(9, nom)},
             Cas{"un autre ouvrage demandé", true, {origine}, 13, Dictionnaires(13, nom)},
             Cas{"rien de choisi: le mot sélectionné", true, {}, 0, Dictionnaires(9, QStringLiteral("jardin"))},
             Cas{"deux rangées: le mot sélectionné", true, {origine, origine}, 0,
                 Dictionnaires(9, QStringLiteral("jardin"))},
         }) {
        SCOPED_TRACE(c.nom);
        fenetre.MetsListeOuverte(c.listeOuverte, c.selection);
        appli.ViderJournal();
        ctrl->OuvreDictionnairesSurSelection(c.ouvrage);
        EXPECT_TRUE(appli.ARecu(c.attendu)) << Journal();
    }
}

TEST_F(SelectionStructure, UnMotDuPrismeDesMotsDonneSaVedette)
{
    OuvreTexte();
    RendsCourant(Prisme::FiltreMots(), true);
    sMotPourPrismeMots const maison = Mot(u"maison");
    ASSERT_FALSE(maison.EstNul());
    // The word's row, made as the list makes it for the word's detection.
    ElementLDDParent *rangee = nullptr;
    for (Affichage *a : ctrl->affichagesAffiches)
        for (Detection *d : a->DonneDetectionsPrisme())
            if (auto *mot = dynamic_cast<DetectionPrismeMots *>(d); mot != nullptr && rangee == nullptr)
                if (*mot->DonneMotPrismeMots() == maison)
                    rangee = ctrl->DonneNoeudDetection(*d);
    auto *noeud = dynamic_cast<NoeudPrismeMots *>(rangee);
    ASSERT_NE(noeud, nullptr);
    InterfaceRovavo_MotResultat const *resultat = ctrl->DonneMotResultat(maison);
    ASSERT_NE(resultat, nullptr);
    QString const vedette = QString(resultat->ChaineMot());
    ASSERT_FALSE(vedette.isEmpty());

    SelectionneMot(u"jardin");
    fenetre.MetsListeOuverte(true, {noeud});
    ctrl->OuvreDictionnairesSurSelection(0);
    EXPECT_TRUE(appli.ARecu(Dictionnaires(0, vedette))) << Journal();
    // The same row in another prism decides nothing.
    Revient();
    appli.ViderJournal();
    ctrl->OuvreDictionnairesSurSelection(0);
    EXPECT_TRUE(appli.ARecu(Dictionnaires(0, QStringLiteral("jardin")))) << Journal();
}

TEST_F(SelectionStructure, LePremierMotDuChampLexical)
{
    OuvreTexte();
    RendsCourant(Prisme::FiltreChampsLexicaux(), false);
    int const p = Position(u"maison");
    Affichage *a = ctrl->DonneAffichagePourPosition(p, false, nullptr);
    ASSERT_NE(a, nullptr);
    // The field's list as the list shows it: its first row is a word of the text.
    ElementLDDParent champ;
    RangeeDeMot premier(a, a->NoJetonPourPosition(p));
    champ.AjouteEnfant(&premier);
    ctrl->noeudCourant = &champ;
    noeudPrete = true;
    SelectionneMot(u"jardin");
    struct Cas {
        char const *nom;
        bool listeOuverte;
        QString attendu;
    };
    for (Cas const &c : {Cas{"liste ouverte, rien de choisi", true, Dictionnaires(0, QStringLiteral("maison"))},
                         Cas{"liste fermée: le mot sélectionné", false, Dictionnaires(0, QStringLiteral("jardin"))}}) {
        SCOPED_TRACE(c.nom);
        fenetre.MetsListeOuverte(c.listeOuverte);
        appli.ViderJournal();
        ctrl->OuvreDictionnairesSurSelection(0);
        EXPECT_TRUE(appli.ARecu(c.attendu)) << Journal();
    }
    // An empty field's list: the selected word.
    ElementLDDParent vide;
    ctrl->noeudCourant = &vide;
    fenetre.MetsListeOuverte(true);
    appli.ViderJournal();
    ctrl->OuvreDictionnairesSurSelection(0);
    EXPECT_TRUE(appli.ARecu(Dictionnaires(0, QStringLiteral("jardin")))) << Journal();
    ctrl->noeudCourant = nullptr;
}

TEST_F(SelectionStructure, UneTournureNeDonneAucunMot)
{
    OuvreTexte();
    Detection *arbers = soutien_quorvel::DetectionSurMot(*ctrl, fenetre, u"arbers");
    ASSERT_NE(arbers, nullptr);
    ASSERT_NE(arbers->DonneFiltreDetection(), Prisme::FiltreStyleParticipiales());
    SelectionneMot(u"jardin");
    RendsCourant(Prisme::FiltreStyleTournures(), false);
    fenetre.MetsListeOuverte(true, {arbers});
    ctrl->OuvreDictionnairesSurSelection(0);
    EXPECT_TRUE(appli.ARecu(Dictionnaires(0, QString()))) << Journal();
    // Without a single selected row the selected word is taken.
    fenetre.MetsListeOuverte(true, {});
    appli.ViderJournal();
    ctrl->OuvreDictionnairesSurSelection(0);
    EXPECT_TRUE(appli.ARecu(Dictionnaires(0, QStringLiteral("jardin")))) << Journal();
    Revient();
}

// ---- The setting of a selected detection ----

TEST_F(SelectionStructure, LeReglageDeLaDetectionChoisie)
{
    OuvreTexte();
    ContextePerso &contexte = *MoteurCorrecteur::Contexte();
    IdReglage const idVigimel = ReglagesLing::IdReglageVigimelPiecesJointes();
    Reglage const *vigimel = DonneReglage(contexte, idVigimel);
    ASSERT_NE(vigimel, nullptr);
    ASSERT_FALSE(vigimel->DonneCle(u'/').EstVide());
    // What the prism's own panel opens, where the selection names nothing.
    Filtre const *filtre = ctrl->DonneFiltreAffichage();
    Reglage const *panneau = filtre != nullptr ? filtre->PanneauReglages(contexte) : nullptr;
    auto const attenduSur = [](Reglage const *r, eLangue l) {
        return QStringLiteral("OuvrePreferencesSurReglage %1 %2").arg(QString(r->DonneCle(u'/'))).arg(static_cast<int>(l));
    };
    QString const parDefaut = panneau != nullptr ? attenduSur(panneau, ctrl->langue)
                                                 : QStringLiteral("OuvrePreferencesSurPage 1 0");

    // Rows the controller keeps (and deletes): one names a setting in
    // English; a group of cases names none itself but holds a case naming
    // one in French; one names an identifier of kind 0.
    auto *anglais = new OrigineAvecReglage(ctrl.get(), 901, idVigimel, eLangue::Anglais);
    auto *sansGenre = new OrigineAvecReglage(ctrl.get(), 903, IdReglage(0, 2, 0), eLangue::Anglais);
    ctrl->noeudsLanguesEtymo[901] = anglais;
    ctrl->noeudsLanguesEtymo[903] = sansGenre;
    CleGroupeDetections const cle{};
    ASSERT_EQ(ctrl->groupesDetectionsAutres.count(cle), 0u);
    auto *parent = new DetectionMultiple(0);
    ctrl->groupesDetectionsAutres[cle] = parent;
    CasAvecReglage sansReglage(IdReglage(), eLangue::Anglais);
    CasAvecReglage cas(idVigimel, eLangue::Francais);
    parent->AjouteEnfant(&sansReglage);
    parent->AjouteEnfant(&cas);
    RangeeDeMot passagere(nullptr, 0);

    struct Cas {
        char const *nom;
        bool listeOuverte;
        std::vector<ElementLDD *> selection;
        QString attendu;
    };
    for (Cas const &c : {
             Cas{"la rangée choisie nomme un réglage", true, {anglais}, attenduSur(vigimel, eLangue::Anglais)},
             Cas{"un de ses cas en nomme un", true, {parent}, attenduSur(vigimel, eLangue::Francais)},
             Cas{"un identifiant sans genre", true, {sansGenre}, parDefaut},
             Cas{"deux rangées choisies", true, {anglais, parent}, parDefaut},
             Cas{"liste fermée", false, {anglais}, parDefaut},
             Cas{"une rangée qui n'est plus", true, {&passagere}, parDefaut},
             Cas{"rien de choisi, aucune détection courante", true, {}, parDefaut},
         }) {
        SCOPED_TRACE(c.nom);
        ctrl->OublieDetectionCourante();
        fenetre.MetsListeOuverte(c.listeOuverte, c.selection);
        for (eCommandesCorrecteur commande : {cmdReglagesPrisme, cmdReglageDetection}) {
            appli.ViderJournal();
            ctrl->commandesPermises = static_cast<eCommandesCorrecteur>(~uint64_t(0));
            ctrl->ExecuteCommande(commande, kOrigineMenus);
            ASSERT_EQ(appli.Journal().size(), 1) << Journal();
            EXPECT_EQ(appli.Journal().front(), c.attendu);
        }
    }
}

// A prism whose results each carry a setting takes the current detection's
// when nothing is selected; the staged modules' entries name none, so the
// prism's panel opens.
TEST_F(SelectionStructure, LeReglageDeLaDetectionCourante)
{
    OuvreTexte();
    ContextePerso &contexte = *MoteurCorrecteur::Contexte();
    Filtre const *parDetection = nullptr;
    for (Filtre const *prisme :
         {Prisme::FiltreCorrLing(), Prisme::FiltreStyleTournures(), Prisme::FiltreStyleVocabulaire(),
          Prisme::FiltreStyleRepetitions(), Prisme::FiltreVigimel()})
        if (prisme != nullptr && (prisme->DonneOptionsCommeEntier() & Filtre::kNie) != 0)
            parDetection = prisme;
    for (Filtre const *prisme : {prismeInitial, parDetection}) {
        if (prisme == nullptr)
            continue;
        SCOPED_TRACE(QString(UniChaine(prisme->ChaineBrute())).toStdString());
        ASSERT_TRUE(VaA(u"arbers"));
        RendsCourant(prisme, false);
        Filtre const *filtre = ctrl->DonneFiltreAffichage();
        Reglage const *panneau = filtre->PanneauReglages(contexte);
        QString const attendu =
            panneau != nullptr ? QStringLiteral("OuvrePreferencesSurReglage %1").arg(QString(panneau->DonneCle(u'/')))
                               : QStringLiteral("OuvrePreferencesSurPage 1 0");
        fenetre.MetsListeOuverte(true, {});
        appli.ViderJournal();
        ctrl->OuvreReglage();
        EXPECT_TRUE(appli.ARecu(attendu)) << Journal();
        Revient();
    }
}

} // namespace

// The correction bubble as the controller drives it, end to end on the staged
// French modules with the engine's worker threads, the recording window (and
// its recording bubble) and the test agent: what opens it and on which target
// (kept, underline, row, current detection, window position), its kinds, bad
// targets, the reaction to a change of the current detection, and the
// commands a view's occurrences offer.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/ElementLDD.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/rephrasing/CtrlReformulation.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "libguikit/composites/StockageReponse.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Three sentences: misspellings in the first ("arbers") and the last
// ("cahud"), the second starting with a lower-case letter; the first ends its
// paragraph.
std::u16string const kTexte =
    u"Les arbers du jardin sont grands.\rle chat dort sur le tapis. Il fait cahud aujourd’hui.";

QString Texte(UniChaine const &u) { return QString(u); }

// A structural row: it stands for no detection.
class RangeeSansRepresentant : public ElementLDDParent {
public:
    int DonneNbTextes() const override { return 1; }
    ElementLDD *DonneRepresentant() const override { return nullptr; }
};

class InfobulleCorrecteur : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
        agent = std::make_unique<AgentTexteurEssai>(std::vector<std::u16string>{kTexte});
        ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre);
        ctrl->AttacheFenetre(&fenetre);
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ASSERT_NE(fenetre.Infobulle(), nullptr);
    }

    void TearDown() override
    {
        soutien_quorvel::DetruisCorrecteur(ctrl);
        StockageReponse::LibereSingletons();
    }

    TooltipEnregistreur &Bulle() { return *fenetre.Infobulle(); }

    int Position(std::u16string const &mot) const
    {
        std::size_t const p = fenetre.Texte().toStdU16String().find(mot);
        return p == std::u16string::npos ? -1 : static_cast<int>(p);
    }

    // The display that holds the window position, and the token there.
    Affichage *AffichageA(int position, int &jeton) const
    {
        Affichage *a = ctrl->DonneAffichagePourPosition(position, false, nullptr);
        jeton = a != nullptr ? a->NoJetonPourPosition(position) : -1;
        return a;
    }

    // Steps from the start to the detection over the word.
    bool VaA(std::u16string const &mot)
    {
        ctrl->curseurAffichageCourant.position = 0;
        ctrl->OublieDetectionCourante();
        int const cible = Position(mot);
        while (ctrl->VaADetectionSuivante()) {
            int position = 0, ancre = 0;
            fenetre.DonneSelection(position, ancre);
            if (std::min(position, ancre) == cible)
                return true;
        }
        ADD_FAILURE() << "no detection at " << cible;
        return false;
    }

    // The language underline over the word, with its display and token.
    Souligne *SouligneDe(std::u16string const &mot, Affichage *&affichage, int &jeton) const
    {
        affichage = AffichageA(Position(mot), jeton);
        return affichage != nullptr ? affichage->DonneSouligne(jeton) : nullptr;
    }

    // What the bubble holds, to compare before and after a request.
    struct Etat {
        int etat;
        bool visible;
        Affichage *affichage;
        Souligne *souligne;
        ElementLDD *element;
        int jeton, debut, fin, actualisations;
        bool operator==(Etat const &) const = default;
    };
    Etat EtatBulle()
    {
        TooltipEnregistreur &b = Bulle();
        return {b.DonneEtat(),  b.EstVisible(), b.DonneAffichage(), b.DonneSouligne(),           b.DonneElement(),
                b.DonneNoJeton(), b.DonneDebut(), b.DonneFin(),     b.nbActualisationsVisibilite};
    }

    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

} // namespace

// A misspelled word made current opens the correction bubble on it: its
// items propose the module's correction with the commands the controller
// allows for each, its page holds the module's explanation, and the guide
// articles that explanation cites are collected.
TEST_F(InfobulleCorrecteur, UnMotMalEcritRenduCourantOuvreLaBulle)
{
    fenetre.ViderJournal();
    ASSERT_TRUE(VaA(u"arbers"));
    TooltipEnregistreur &b = Bulle();
    EXPECT_EQ(b.DonneEtat(), Tooltip::kCorrection);
    EXPECT_TRUE(b.EstVisible());
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ActualiseVisibiliteInfobulle 1")));
    Affichage *a = ctrl->DonneAffichageCourant();
    EXPECT_EQ(b.DonneAffichage(), a);
    EXPECT_EQ(b.DonneNoJeton(), ctrl->indiceDetectionCourante);
    EXPECT_EQ(b.DonneDebut(), Position(u"arbers"));
    EXPECT_EQ(b.DonneFin(), Position(u"arbers") + 6);
    EXPECT_EQ(b.DonneSouligne(), a->DonneSouligne(ctrl->indiceDetectionCourante));

    ASSERT_FALSE(b.DonneItems().empty());
    bool propose = false;
    for (std::size_t i = 0; i < b.DonneItems().size(); ++i) {
        SCOPED_TRACE(i);
        ItemInfobulle const &item = b.DonneItems()[i];
        propose = propose || Texte(item.texte).contains(QStringLiteral("arbres"));
        uint64_t attendues = 0;
        for (eCommandesCorrecteur c : ctrl->DonneCommandesInfobulle(static_cast<int>(i)))
            attendues |= c;
        EXPECT_NE(item.commandes, 0u) << "a misspelling can at least be ignored";
        EXPECT_EQ(item.commandes, attendues);
    }
    EXPECT_TRUE(propose) << "the module's correction is proposed";

    EXPECT_FALSE(b.DonnePage().EstVide());
    EXPECT_EQ(b.nbPages, 1);
}

// The page holds the module's explanation of the word the bubble opens on,
// and the guide articles it cites replace those of the previous filling.
TEST_F(InfobulleCorrecteur, LaPageTientLExplicationDuModule)
{
    ctrl->articlesInfobulle = {IdArticle(eLangue::Francais, 4242)};
    ASSERT_TRUE(VaA(u"le chat"));
    TooltipEnregistreur &b = Bulle();
    ASSERT_EQ(b.DonneEtat(), Tooltip::kCorrection);
    ASSERT_TRUE(b.EstVisible());
    Affichage *a = ctrl->DonneAffichageCourant();
    AffichageJeton const *record = a->DonneAffichageJeton(b.DonneNoJeton());
    ASSERT_NE(record, nullptr);
    std::vector<ErrInfo *> entrees;
    record->DonneErreursPour(entrees, nullptr, b.DonneSouligne(), -1);
    ASSERT_FALSE(entrees.empty());
    std::vector<IdArticle> articles;
    QString const explication = a->DonneResAnalyse()->DonneExplications(b.DonneNoJeton(), entrees, false, true,
                                                                          false, articles);
    // The longest run of text between its tags reaches the page, whatever
    // markup the page puts around it.
    QString plusLongue;
    for (QString const &morceau : explication.split(QRegularExpression(QStringLiteral("<[^>]*>"))))
        if (morceau.trimmed().size() > plusLongue.size())
            plusLongue = morceau.trimmed();
    ASSERT_GE(plusLongue.size(), 10) << qPrintable(explication);
    EXPECT_TRUE(QString(b.DonnePage()).contains(plusLongue)) << qPrintable(plusLongue);
    EXPECT_EQ(ctrl->articlesInfobulle, articles) << "the cited articles, and only those";
}

// The bubble's target: the current detection, an underline, a row, a
// window position, or the target it holds when asked to keep it.
TEST_F(InfobulleCorrecteur, LaCibleDeLaBulle)
{
    Affichage *aCahud = nullptr;
    int jCahud = -1;
    Souligne *cahud = SouligneDe(u"cahud", aCahud, jCahud);
    ASSERT_NE(cahud, nullptr);
    AffichageJeton *record = aCahud->DonneAffichageJeton(jCahud);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->DonneDetections().empty());
    Detection *rangee = record->DonneDetections().front();
    int debutSouligne = 0, finSouligne = 0;
    aCahud->DonneBornesSouligne(*cahud, debutSouligne, finSouligne);
    // A word's detection has no marked interval in a correction view: the
    // bubble points at its item.
    int debutRangee = 0, finRangee = 0;
    ASSERT_FALSE(rangee->DonneIntervalleMarque(debutRangee, finRangee));
    debutRangee = Position(u"cahud");
    finRangee = debutRangee + 5;
    int const pCahud = Position(u"cahud");

    struct Cas {
        char const *nom;
        bool memeCible;
        Souligne *souligne;
        ElementLDD *element;
        int position;
        // What the bubble then explains.
        Affichage *affichage;
        int debut, fin;
        ElementLDD *elementAttendu;
        bool montree;
    } const cas[] = {
        {"the current detection", false, nullptr, nullptr, -1, nullptr, 0, 0, nullptr, true},
        {"an underline", false, cahud, nullptr, -1, aCahud, debutSouligne, finSouligne, nullptr, true},
        {"a row", false, nullptr, rangee, -1, aCahud, debutRangee, finRangee, rangee, true},
        // A bare position explains only a view's own occurrences: in the
        // correction view the bubble points there and has nothing to show.
        {"a window position", false, nullptr, nullptr, pCahud + 2, aCahud, pCahud, pCahud + 5, nullptr, false},
        {"kept: another underline changes nothing", true, cahud, nullptr, -1, nullptr, 0, 0, nullptr, true},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(VaA(u"arbers"));
        Affichage *courant = ctrl->DonneAffichageCourant();
        int const debutCourant = Position(u"arbers");
        ctrl->AfficheInfobulle(Tooltip::kCorrection, c.memeCible, c.souligne, true, c.element, c.position);
        TooltipEnregistreur &b = Bulle();
        EXPECT_EQ(b.DonneEtat(), c.montree ? Tooltip::kCorrection : Tooltip::kFermee);
        EXPECT_EQ(b.EstVisible(), c.montree);
        EXPECT_EQ(b.DonneAffichage(), c.affichage != nullptr ? c.affichage : courant);
        EXPECT_EQ(b.DonneDebut(), c.affichage != nullptr ? c.debut : debutCourant);
        EXPECT_EQ(b.DonneFin(), c.affichage != nullptr ? c.fin : debutCourant + 6);
        EXPECT_EQ(b.DonneElement(), c.elementAttendu);
        if (c.elementAttendu != nullptr) {
            EXPECT_EQ(c.elementAttendu->DonneProprietaire(), &b) << "the row knows the bubble shows it";
        }
        if (c.montree) {
            EXPECT_FALSE(b.DonneItems().empty());
        }
    }
    // Keeping the target holds only for the same kind: the nature and
    // function of the word under the underline then.
    ASSERT_TRUE(VaA(u"arbers"));
    ctrl->AfficheInfobulle(Tooltip::kNatureEtFonction, true, cahud, true, nullptr, -1);
    EXPECT_EQ(Bulle().DonneAffichage(), aCahud);
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kNatureEtFonction);
    EXPECT_FALSE(ctrl->infobulleParCommande) << "the nature and function bubble is never kept as a command's";
    // The row left the bubble when another target came.
    EXPECT_EQ(rangee->DonneProprietaire(), nullptr);
}

// The rephrasing kind points at the whole sentence, its trailing line
// breaks included; no sentence has a rephrasing record yet, so it closes.
TEST_F(InfobulleCorrecteur, LaBulleDeReformulationCouvreLaPhrase)
{
    Affichage *a = nullptr;
    int jeton = -1;
    Souligne *s = SouligneDe(u"arbers", a, jeton);
    ASSERT_NE(s, nullptr);
    ASSERT_GT(a->DonneNbRCFinaux(), 0) << "the first sentence ends its paragraph";
    ASSERT_TRUE(VaA(u"arbers"));
    ASSERT_TRUE(Bulle().EstVisible());
    ctrl->AfficheInfobulle(Tooltip::kReformulation, false, s, true, nullptr, -1);
    EXPECT_EQ(Bulle().DonneDebut(), a->DonneDebutDansTexte());
    EXPECT_EQ(Bulle().DonneFin(), a->DonneDebutDansTexte() + a->DonneLongueurTexte() + a->DonneNbRCFinaux());
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kFermee);
    EXPECT_FALSE(Bulle().EstVisible());
}

// By kind: a position outside every display changes nothing; kinds
// outside 1 to 3 close; the nature and function of a word fill the page.
TEST_F(InfobulleCorrecteur, ParGenre)
{
    ASSERT_TRUE(VaA(u"arbers"));
    Etat const ouverte = EtatBulle();
    ASSERT_TRUE(ouverte.visible);
    int const longueur = static_cast<int>(fenetre.Texte().size());
    for (int position : {-2, -1000, longueur + 10, INT_MAX}) {
        SCOPED_TRACE(position);
        ctrl->OublieDetectionCourante();
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, nullptr, position);
        EXPECT_TRUE(EtatBulle() == ouverte) << "nothing changes";
    }
    // Nothing current and no target: nothing changes either.
    ctrl->AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, nullptr, -1);
    EXPECT_TRUE(EtatBulle() == ouverte);

    for (int genre : {0, 4, -1, 99}) {
        SCOPED_TRACE(genre);
        ASSERT_TRUE(VaA(u"arbers"));
        ASSERT_TRUE(Bulle().EstVisible());
        ctrl->AfficheInfobulle(genre, false, nullptr, true, nullptr, -1);
        EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kFermee);
        EXPECT_FALSE(Bulle().EstVisible());
    }

    ASSERT_TRUE(VaA(u"arbers"));
    int const pages = Bulle().nbPages;
    ctrl->AfficheInfobulle(Tooltip::kNatureEtFonction, false, nullptr, true, nullptr, -1);
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kNatureEtFonction);
    EXPECT_TRUE(Bulle().EstVisible());
    EXPECT_EQ(Bulle().nbPages, pages + 1);
    EXPECT_FALSE(Bulle().DonnePage().EstVide());
    EXPECT_FALSE(Bulle().boutonsSecondaires) << "no rephrasing buttons";
}

// Targets the bubble cannot explain: an underline that lost its token
// record, a row without representative, a display on its way out. A display
// that goes takes the bubble's target with it.
TEST_F(InfobulleCorrecteur, CiblesInvalides)
{
    ASSERT_TRUE(VaA(u"arbers"));
    Etat const ouverte = EtatBulle();
    ASSERT_TRUE(ouverte.visible);
    {
        SCOPED_TRACE("underline without token record");
        SouligneLib orpheline(nullptr, 0, 0);
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, &orpheline, true, nullptr, -1);
        EXPECT_TRUE(EtatBulle() == ouverte);
    }
    {
        SCOPED_TRACE("row without representative");
        RangeeSansRepresentant rangee;
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, &rangee, -1);
        EXPECT_TRUE(EtatBulle() == ouverte);
        EXPECT_EQ(rangee.DonneProprietaire(), nullptr);
    }
    Affichage *aCahud = nullptr;
    int jCahud = -1;
    Souligne *cahud = SouligneDe(u"cahud", aCahud, jCahud);
    ASSERT_NE(cahud, nullptr);
    {
        SCOPED_TRACE("display being destroyed");
        aCahud->MetsEtat(Affichage::kEnDestruction, true);
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, cahud, true, nullptr, -1);
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, nullptr, Position(u"cahud"));
        aCahud->MetsEtat(Affichage::kEnDestruction, false);
        EXPECT_TRUE(EtatBulle() == ouverte);
    }
    {
        SCOPED_TRACE("the shown display goes");
        AffichageJeton *record = aCahud->DonneAffichageJeton(jCahud);
        ASSERT_NE(record, nullptr);
        ASSERT_FALSE(record->DonneDetections().empty());
        Detection *rangee = record->DonneDetections().front();
        ctrl->AfficheInfobulle(Tooltip::kCorrection, false, nullptr, true, rangee, -1);
        ASSERT_EQ(Bulle().DonneElement(), rangee);
        ASSERT_TRUE(Bulle().EstVisible());
        // What the display's destructor tells its controller first.
        ctrl->OublieAffichage(aCahud);
        EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kFermee);
        EXPECT_FALSE(Bulle().EstVisible());
        EXPECT_EQ(Bulle().DonneAffichage(), nullptr);
        EXPECT_EQ(Bulle().DonneSouligne(), nullptr);
        EXPECT_EQ(Bulle().DonneElement(), nullptr);
        EXPECT_EQ(rangee->DonneProprietaire(), nullptr);
    }
    {
        SCOPED_TRACE("another display goes: the bubble stays");
        ASSERT_TRUE(VaA(u"arbers"));
        Etat const avant = EtatBulle();
        ctrl->OublieAffichage(aCahud);
        EXPECT_TRUE(EtatBulle() == avant);
    }
}

// After a change of the current detection the bubble follows its row or
// underline: reopened in the correction kind (rephrasing on or off, as no
// sentence is rephrasable yet), left hidden when hidden for origin 4, closed
// without a target; the window stops showing the selection.
TEST_F(InfobulleCorrecteur, ApresUnChangementDeDetection)
{
    struct Cas {
        char const *nom;
        int origine;
        bool reformulationActive;
        bool fermeeAvant;
        bool surPosition;
        int etatAttendu;
        bool parCommandeAttendu;
    } const cas[] = {
        {"origin 1 reopens", 1, false, false, false, Tooltip::kCorrection, true},
        {"rephrasing on: still the correction kind", 1, true, false, false, Tooltip::kCorrection, true},
        {"origin 2 reopens, not as a command", 2, false, false, false, Tooltip::kCorrection, false},
        {"origin 4 leaves a hidden bubble hidden", 4, false, true, false, Tooltip::kFermee, false},
        {"origin 3 reopens a hidden bubble on its underline", 3, false, true, false, Tooltip::kCorrection, true},
        {"no row nor underline: closed", 1, false, false, true, Tooltip::kFermee, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl->reformulation->MetsActive(c.reformulationActive);
        ASSERT_TRUE(VaA(u"arbers"));
        if (c.surPosition)
            ctrl->AfficheInfobulle(Tooltip::kCorrection, false, nullptr, false, nullptr, Position(u"cahud"));
        if (c.fermeeAvant)
            ctrl->FermeInfobulle();
        ctrl->infobulleParCommande = false;
        int ouvertures = 0;
        ctrl->surAfficheInfobulle = [&](int, bool, Souligne *, bool, ElementLDD *, int) { ++ouvertures; };
        fenetre.ViderJournal();
        ctrl->ActualiseApresChangementDetection(c.origine, false, true, false);
        ctrl->surAfficheInfobulle = nullptr;
        EXPECT_EQ(Bulle().DonneEtat(), c.etatAttendu);
        EXPECT_EQ(Bulle().EstVisible(), c.etatAttendu != Tooltip::kFermee);
        EXPECT_EQ(ctrl->infobulleParCommande, c.parCommandeAttendu);
        EXPECT_EQ(ouvertures, c.etatAttendu != Tooltip::kFermee ? 1 : 0);
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MontreSelection 0")));
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SelectionneIntervalle"))) << "the detection is selected again";
    }
    ctrl->reformulation->MetsActive(false);
}

// A change that asks for the list to be rebuilt: an open list is refreshed
// and the bubble follows the same detection; without it the next detection
// becomes current, with its bubble.
TEST_F(InfobulleCorrecteur, ApresUnChangementQuiReconstruitLaListe)
{
    for (bool listeOuverte : {true, false}) {
        SCOPED_TRACE(listeOuverte ? "list open" : "list closed");
        fenetre.MetsListeOuverte(listeOuverte);
        ASSERT_TRUE(VaA(u"arbers"));
        ctrl->ActualiseApresChangementDetection(1, true, false, true);
        int position = 0, ancre = 0;
        fenetre.DonneSelection(position, ancre);
        int const attendue = listeOuverte ? Position(u"arbers") : Position(u"le chat");
        EXPECT_EQ(std::min(position, ancre), attendue);
        EXPECT_TRUE(Bulle().EstVisible());
        EXPECT_EQ(Bulle().DonneDebut(), attendue);
    }
    fenetre.MetsListeOuverte(false);
}

// The explanation and nature-and-function commands open the bubble on the
// current detection, also on a word without underline (the token's number is
// no window position).
TEST_F(InfobulleCorrecteur, LesCommandesOuvrentLaBulleSurLaDetectionCourante)
{
    for (eCommandesCorrecteur commande : {cmdExplication, cmdNatureEtFonction}) {
        SCOPED_TRACE(static_cast<uint64_t>(commande));
        ASSERT_TRUE(VaA(u"cahud"));
        int jeton = -1;
        Affichage *a = AffichageA(Position(u"jardin"), jeton);
        ASSERT_NE(a, nullptr);
        ctrl->curseurAffichageCourant.position = a->rangAffiche + 1;
        ASSERT_EQ(ctrl->DonneAffichageCourant(), a);
        ctrl->SelectionneItem(jeton, true, true, true, true, false, false);
        ASSERT_TRUE(ctrl->detectionCourante);
        ASSERT_EQ(ctrl->indiceDetectionCourante, jeton);
        ctrl->ExecuteCommande(commande, kOrigineMenus);
        EXPECT_EQ(Bulle().DonneAffichage(), a);
        EXPECT_EQ(Bulle().DonneNoJeton(), jeton) << "the current word, not the token at that window position";
        EXPECT_EQ(Bulle().DonneDebut(), Position(u"jardin"));
    }
}

// Making a detection current opens the bubble on an underlined item and
// closes it over a word without underline.
TEST_F(InfobulleCorrecteur, LaDetectionCouranteOuvreOuFermeLaBulle)
{
    ASSERT_TRUE(VaA(u"cahud"));
    EXPECT_TRUE(Bulle().EstVisible());
    EXPECT_EQ(Bulle().DonneNoJeton(), ctrl->indiceDetectionCourante);
    int jeton = -1;
    Affichage *a = AffichageA(Position(u"fait"), jeton);
    ASSERT_EQ(a, ctrl->DonneAffichageCourant());
    ASSERT_FALSE(a->ASouligneVisible(jeton));
    ctrl->SelectionneItem(jeton, true, true, true, true, false, false);
    EXPECT_EQ(Bulle().DonneEtat(), Tooltip::kFermee);
    EXPECT_FALSE(Bulle().EstVisible());
    // Made current without being shown, the item leaves the bubble alone.
    ASSERT_TRUE(VaA(u"cahud"));
    ctrl->SelectionneItem(jeton, false, true, true, true, false, false);
    EXPECT_TRUE(Bulle().EstVisible());
}

// A view's occurrence explains itself through its own filter and offers its
// commands in the style and e-mail check prisms, unless the controller holds
// them back.
TEST_F(InfobulleCorrecteur, CommandesDesOccurrencesDeLaVue)
{
    Affichage *a = nullptr;
    int jeton = -1;
    ASSERT_NE(SouligneDe(u"cahud", a, jeton), nullptr);
    AffichageJeton *record = a->DonneAffichageJeton(jeton);
    ASSERT_FALSE(record->DonneDetections().empty());
    Detection *rangee = record->DonneDetections().front();
    ASSERT_NE(rangee->DonneFiltreDetection(), nullptr);
    RangeeSansRepresentant structure;
    Filtre const *avant = ctrl->prismeCourant;
    struct Cas {
        char const *nom;
        Filtre const *prisme;
        ElementLDD const *element;
        bool suspendues;
        bool attendu;
    } const cas[] = {
        {"a style prism", Prisme::FiltreStyleTournures(), rangee, false, true},
        {"the e-mail check prism", Prisme::FiltreVigimel(), rangee, false, true},
        {"held back", Prisme::FiltreStyleTournures(), rangee, true, false},
        {"a correction view", Prisme::FiltreCorrection(), rangee, false, false},
        {"no row", Prisme::FiltreStyleTournures(), nullptr, false, false},
        {"a row without representative", Prisme::FiltreStyleTournures(), &structure, false, false},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ctrl->prismeCourant = c.prisme;
        ctrl->commandesVueSuspendues = c.suspendues;
        EXPECT_EQ(ctrl->PermetCommandesVue(c.element), c.attendu);
    }
    ctrl->commandesVueSuspendues = false;
    ctrl->prismeCourant = avant;
}

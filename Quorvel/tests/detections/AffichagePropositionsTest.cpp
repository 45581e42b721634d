// The bubble's items and the proposal lines of a sentence display on the
// staged modules: the items of an underline (a proposal in its tag, or the
// explanation when the proposal is the text itself), the explanation filling
// with and without a row, the command tests, ignoring by group, selecting a
// token in the document through the agent's zones, and showing a token in a
// folder correction.

#include <climits>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/application-core/InterfacesTexteur.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/DetectionsMultiples.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "libparlance/types/ErrInfo.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/types/CleDM.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

using essais_affichages::CorrectionEssai;
using essais_affichages::PremierSouligne;

class AffichagePropositions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr); }
};

QString Texte(UniChaine const &u) { return QString(u); }

// What a key is filled from: a French written form.
class FournisseurGraphie : public CleDM::FournisseurDInfoDetection {
public:
    explicit FournisseurGraphie(UniChaine g) : graphie(std::move(g)) {}
    eLangue DonneLangue() const override { return eLangue::Francais; }
    InfoMot const *DonneInfoMot() const override { return nullptr; }
    UniChaine DonneGraphieOrig() const override { return graphie; }
    UniChaine DonneGraphieCorr() const override { return {}; }
    UniChaine graphie;
};

// A zone of the agent that records the selections asked of it.
class ZoneEnregistreuse : public InfosZoneDeTexte {
public:
    ZoneEnregistreuse() : InfosZoneDeTexte(UniChaine(u"zone"), TexteZone(), 0, 0) {}
    void SelectionneIntervalle(int debut, int fin) override { selections.emplace_back(debut, fin); }
    std::vector<std::pair<int, int>> selections;
};

class AgentEnregistreur : public InterfaceQuorvelAgentTexteur {
public:
    AgentEnregistreur()
        : InterfaceTexteur(UniChaine()), InterfaceAgentTexteur(UniChaine()), InterfaceQuorvelAgentTexteur(UniChaine())
    {
    }
    void DonneZonesDeTexte(ListeZonesDeTexte &sortie, ListeZonesDeTexte const &) override
    {
        for (auto const &z : zones)
            sortie.push_back(z);
    }
    ListeZonesDeTexte zones;
};

} // namespace

// An underline's items: a misspelling (an unknown word, whose text the engine
// leaves as it is) is explained with the module's suggestion; a capital and
// an apostrophe have a corrected spelling, tagged as a correction; a spacing
// fault whose proposal is the token itself falls back to its explanation.
TEST_F(AffichagePropositions, ItemsDUnSouligne)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        int genre;
        // The first item: its kind and text.
        int genreItem;
        char16_t const *item;
    } const cas[] = {
        {"misspelling, French", u"Il est comem son père.", AffichageJeton::kSouligneLangue,
         ItemInfobulle::kAvecSuggestion, u"<proposition>comme</proposition>"},
        {"misspelling, English", u"I stayed becasue of the rain.", AffichageJeton::kSouligneLangue,
         ItemInfobulle::kAvecSuggestion, u"<proposition>because</proposition>"},
        {"lower-case start", u"le chat dort sur le tapis.", AffichageJeton::kSouligneLangue,
         ItemInfobulle::kGraphieCorrigee, u"<corr>Le</corr>"},
        {"straight apostrophe", u"Le train partira à l'heure ce soir.", AffichageJeton::kSouligneTypographie,
         ItemInfobulle::kGraphieCorrigee, u"<corr>l’heure</corr>"},
        {"space before a comma: the proposal is the token", u"Il dort , puis il mange.",
         AffichageJeton::kSouligneTypographie, ItemInfobulle::kAvecSuggestion, u"<proposition>,</proposition>"},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionEssai c({k.texte});
        c.AfficheEtAnalyse();
        Affichage *a = c.A(0);
        int jeton = -1;
        Souligne *s = PremierSouligne(*a, k.genre, jeton);
        ASSERT_NE(s, nullptr);
        ItemInfobulle items[ItemInfobulle::kMaxItems];
        int nb = 0;
        a->DonnePropositionsSouligne(*s, jeton, nb, items);
        ASSERT_GE(nb, 1);
        ASSERT_LE(nb, ItemInfobulle::kMaxItems);
        EXPECT_EQ(items[0].genre, k.genreItem);
        EXPECT_EQ(Texte(items[0].texte), QString::fromStdU16String(k.item));
        UniChaine const texte = a->DonneTexteItem(jeton);
        for (int i = 0; i < nb; ++i) {
            SCOPED_TRACE(i);
            QString const t = Texte(items[i].texte);
            EXPECT_FALSE(t.isEmpty()) << "every item has a text";
            EXPECT_FALSE(t.contains(QChar(0x202F))) << "narrow spaces are shown as thin ones";
            if (items[i].genre == ItemInfobulle::kGraphieCorrigee) {
                ASSERT_TRUE(t.startsWith(QStringLiteral("<corr>")) && t.endsWith(QStringLiteral("</corr>"))) << qPrintable(t);
                QString const proposee = t.mid(6, t.size() - 13);
                EXPECT_NE(proposee, Texte(texte)) << "a proposal is not the text itself";
            } else {
                EXPECT_TRUE(items[i].genre == ItemInfobulle::kExplication ||
                            items[i].genre == ItemInfobulle::kAvecSuggestion ||
                            items[i].genre == ItemInfobulle::kGraphieEcrite)
                    << items[i].genre;
            }
        }
        // The bubble gets the same items.
        TooltipEnregistreur bulle;
        ASSERT_TRUE(a->RemplisInfobulle(&bulle, jeton, s, nullptr));
        ASSERT_EQ(static_cast<int>(bulle.DonneItems().size()), nb);
        for (int i = 0; i < nb; ++i)
            EXPECT_EQ(Texte(bulle.DonneItems()[static_cast<std::size_t>(i)].texte), Texte(items[i].texte));
        // Outside the sentence nothing.
        EXPECT_FALSE(a->RemplisInfobulle(&bulle, -1, s, nullptr));
        EXPECT_FALSE(a->RemplisInfobulle(&bulle, INT_MAX, s, nullptr));
        EXPECT_FALSE(a->RemplisInfobulle(nullptr, jeton, s, nullptr));
    }
}

// The explanation filling: with a row, the list's explanation of its
// entries (kind 1); without, the short explanation; the command tests.
TEST_F(AffichagePropositions, ExplicationsEtCommandes)
{
    CorrectionEssai c({u"Le chein dort sur le tapis."});
    c.Affiche(false);
    Affichage *a = c.A(0);
    EXPECT_FALSE(a->AExplication(1, nullptr)) << "no analysis yet";
    EXPECT_FALSE(a->APropositionsLexicales(1, nullptr, nullptr, -1));
    std::vector<ErrInfo *> entrees;
    a->DonneErreursJeton(1, entrees, nullptr);
    EXPECT_TRUE(entrees.empty());
    c.Analyse();
    c.PrendsLesAnalyses();
    int jeton = -1;
    Souligne *s = PremierSouligne(*a, AffichageJeton::kSouligneLangue, jeton);
    ASSERT_NE(s, nullptr);
    AffichageJeton *record = a->DonneAffichageJeton(jeton);
    ASSERT_NE(record, nullptr);
    ASSERT_FALSE(record->DonneDetections().empty());
    Detection *detection = record->DonneDetections().front();

    a->DonneErreursJeton(jeton, entrees, nullptr);
    EXPECT_FALSE(entrees.empty()) << "the record's entries";
    std::vector<ErrInfo *> duRang;
    a->DonneErreursJeton(jeton, duRang, detection);
    EXPECT_FALSE(duRang.empty()) << "the row's entries";
    for (int horsPhrase : {-1, a->DonneNbJetons(), INT_MAX}) {
        std::vector<ErrInfo *> aucune;
        a->DonneErreursJeton(horsPhrase, aucune, nullptr);
        EXPECT_TRUE(aucune.empty()) << horsPhrase;
    }

    ItemInfobulle items[ItemInfobulle::kMaxItems];
    a->RemplisExplicationItem(record, items, 0, -1, AffichageJeton::kModeLangue, detection, nullptr);
    EXPECT_EQ(items[0].genre, ItemInfobulle::kExplication);
    {
        // The list's explanation of a row: the typography row of a straight
        // apostrophe has one.
        CorrectionEssai t({u"Le train partira à l'heure ce soir."});
        t.AfficheEtAnalyse();
        int j = -1;
        ASSERT_NE(PremierSouligne(*t.A(0), AffichageJeton::kSouligneTypographie, j), nullptr);
        AffichageJeton const *r = t.A(0)->DonneAffichageJeton(j);
        ASSERT_FALSE(r->DonneDetections().empty());
        ItemInfobulle ligne[1];
        t.A(0)->RemplisExplicationItem(r, ligne, 0, -1, AffichageJeton::kModeTypo, r->DonneDetections().front(),
                                       nullptr);
        EXPECT_EQ(ligne[0].genre, ItemInfobulle::kExplication);
        // The staged modules give their errors no title: the list's
        // explanation is the engine's own for the row's entries.
        std::vector<ErrInfo *> duRangTypo;
        r->DonneErreursPour(duRangTypo, r->DonneDetections().front(), nullptr, -1);
        ASSERT_FALSE(duRangTypo.empty());
        Filtre const *f = r->DonneDetections().front()->DonneFiltre();
        EXPECT_EQ(Texte(ligne[0].texte),
                  QString::fromStdU16String(std::u16string(
                      t.A(0)->DonneResAnalyse()->DonneExplicationPourListe(j, duRangTypo, f->DonneId()).Prete())));
    }
    a->RemplisExplicationItem(record, items, 1, -1, AffichageJeton::kModeLangue, nullptr, s);
    EXPECT_FALSE(items[1].texte.EstVide()) << "the short explanation";
    int genre = 0;
    std::vector<ErrInfo *> liste;
    record->DonneErreursPour(liste, nullptr, s, -1);
    EXPECT_EQ(Texte(items[1].texte), Texte(a->DonneExplication(jeton, liste, nullptr, genre, nullptr)));
    EXPECT_EQ(items[1].genre, genre);
    // Out-of-range indexes and a missing record change nothing.
    a->RemplisExplicationItem(record, items, -1, -1, 1, nullptr, s);
    a->RemplisExplicationItem(record, items, ItemInfobulle::kMaxItems, -1, 1, nullptr, s);
    a->RemplisExplicationItem(nullptr, items, 2, -1, 1, nullptr, s);
    EXPECT_TRUE(items[2].texte.EstVide());
    EXPECT_TRUE(a->DonneExplication(jeton, {}, nullptr, genre, nullptr).EstVide());

    // The bubble opened on the row explains it.
    TooltipEnregistreur bulle;
    EXPECT_TRUE(a->RemplisInfobulle(&bulle, jeton, nullptr, detection));
    ASSERT_EQ(bulle.DonneItems().size(), 1u);
    EXPECT_FALSE(bulle.DonneItems().front().texte.EstVide());

    // In a correction view a row has no explanation command; in a style
    // prism a row with entries has one.
    EXPECT_FALSE(a->AExplication(jeton, detection));
    EXPECT_FALSE(a->AExplication(jeton, nullptr));
    c.ctrl.prismeCourant = Prisme::FiltreStyleTournures();
    EXPECT_TRUE(a->AExplication(jeton, detection)) << "an occurrence with its own filter";
    EXPECT_TRUE(a->AExplication(jeton, nullptr)) << "the token's entries";
    EXPECT_FALSE(a->AExplication(0, nullptr)) << "a correct word has no entry";
    c.ctrl.prismeCourant = nullptr;

    // The close words are offered exactly when the module's entry offers them.
    bool proches = false;
    for (ErrInfo const *e : liste)
        proches = proches || e->OffreMotsProches();
    EXPECT_EQ(a->APropositionsLexicales(jeton, nullptr, s, -1), proches);
    EXPECT_FALSE(a->APropositionsLexicales(-1, nullptr, s, -1));
}

// The detections of an ignored group are ignored with it, and the
// underline's treatment says so.
TEST_F(AffichagePropositions, IgnoreSelonLesGroupes)
{
    CorrectionEssai c({u"Le chein dort. Le chein mange."});
    c.AfficheEtAnalyse();
    ASSERT_EQ(c.Nb(), 2);
    std::vector<Detection *> mots;
    std::vector<Souligne const *> soulignes;
    for (int i = 0; i < c.Nb(); ++i) {
        int jeton = -1;
        Souligne const *s = PremierSouligne(*c.A(i), AffichageJeton::kSouligneLangue, jeton);
        ASSERT_NE(s, nullptr);
        for (Detection *d : c.A(i)->DonneAffichageJeton(jeton)->DonneDetections())
            if (!d->EstFiltreRuptures()) {
                mots.push_back(d);
                soulignes.push_back(s);
            }
    }
    ASSERT_EQ(mots.size(), 2u);
    // The two words get the same key of a grouping filter, as identical
    // cases do: one group.
    Filtre const *groupant = nullptr;
    Filtre const *langue = Prisme::FiltreCorrLing();
    for (unsigned int i = 0; groupant == nullptr && i < langue->NbEnfants(); ++i)
        if (langue->EnfantALIndex(i)->TypeCorrMultiple(eLangue::Francais) != 0)
            groupant = langue->EnfantALIndex(i);
    ASSERT_NE(groupant, nullptr);
    CleDM cle;
    cle.RemplisToi(groupant, FournisseurGraphie(UniChaine(u"chein")));
    ASSERT_NE(cle.DonneType(), 0u);
    for (Detection *d : mots)
        d->MetsCle(cle);
    DetectionMultiple *groupe = mots[0]->DonneGroupe();
    ASSERT_NE(groupe, nullptr);
    EXPECT_EQ(mots[1]->DonneGroupe(), groupe);
    // Nothing changes while the group is not ignored.
    for (int i = 0; i < c.Nb(); ++i)
        c.A(i)->IgnoreDetectionsSelonGroupes();
    EXPECT_EQ(mots[0]->DonneEtat(), ElementLDD::kATraiter);
    groupe->MetsEtatGroupe(ElementLDD::kIgnoree);
    for (int i = 0; i < c.Nb(); ++i)
        c.A(i)->IgnoreDetectionsSelonGroupes();
    for (std::size_t i = 0; i < mots.size(); ++i) {
        EXPECT_EQ(mots[i]->DonneEtat(), ElementLDD::kIgnoree);
        EXPECT_EQ(soulignes[i]->DonneTraitement(), static_cast<unsigned>(ElementLDD::kIgnoree));
    }
}

// Selecting a token in the document: the agent's zone of the sentence's
// document selects the token's place in the source text; without agent,
// zone or token nothing is asked.
TEST_F(AffichagePropositions, SelectionDansLeDocument)
{
    std::u16string const texte = u"Le chein dort sur le tapis. Il dort encore.";
    CorrectionEssai c({texte});
    c.AfficheEtAnalyse();
    ASSERT_EQ(c.Nb(), 2);
    auto zone = std::make_shared<ZoneEnregistreuse>();
    AgentEnregistreur agent;
    Affichage *seconde = c.A(1);
    // "encore" is the third token of the second sentence.
    int jeton = -1;
    for (int j = 0; j < seconde->DonneNbJetons(); ++j)
        if (seconde->DonneTexteJetons(j, j) == UniChaine(u"encore"))
            jeton = j;
    ASSERT_GE(jeton, 0);
    seconde->SelectionneJetonDansDocument(nullptr, jeton);
    seconde->SelectionneJetonDansDocument(&agent, jeton);
    agent.zones.push_back(nullptr);
    seconde->SelectionneJetonDansDocument(&agent, jeton);
    agent.zones[0] = zone;
    for (int hors : {-1, INT_MAX})
        seconde->SelectionneJetonDansDocument(&agent, hors);
    EXPECT_TRUE(zone->selections.empty());
    seconde->SelectionneJetonDansDocument(&agent, jeton);
    ASSERT_EQ(zone->selections.size(), 1u);
    int const debut = static_cast<int>(texte.find(u"encore"));
    EXPECT_EQ(zone->selections[0], std::make_pair(debut, debut + 6));

    // A correction alone selects its token in the document; one of a batch
    // does not.
    Affichage *premiere = c.A(0);
    int faute = -1;
    ASSERT_NE(PremierSouligne(*premiere, AffichageJeton::kSouligneLangue, faute), nullptr);
    c.ctrl.texteur = &agent;
    premiere->AppliqueCorrectionJeton(faute, true, true, {}, AffichageJeton::kModeLangue, {});
    EXPECT_EQ(zone->selections.size(), 1u);
    premiere->AppliqueCorrectionJeton(faute, false, false, {}, AffichageJeton::kModeLangue, {});
    ASSERT_EQ(zone->selections.size(), 2u);
    int const place = static_cast<int>(texte.find(u"chein"));
    EXPECT_EQ(zone->selections[1], std::make_pair(place, place + 5));
    c.ctrl.texteur = nullptr;
}

// Showing a token in a folder correction makes its document current and
// opens the bubble on its underline; in a single document neither.
TEST_F(AffichagePropositions, MontreJetonDansUnDossier)
{
    CorrectionEssai c({u"Le chat dort.", u"Le chein mange."});
    c.AfficheEtAnalyse();
    ASSERT_EQ(c.Nb(), 2);
    std::vector<int> documents;
    std::vector<Souligne *> bulles;
    c.ctrl.surChangeDocumentCourant = [&](int d) { documents.push_back(d); };
    c.ctrl.surAfficheInfobulle = [&](int genre, bool, Souligne *s, bool, ElementLDD *, int) {
        EXPECT_EQ(genre, 1);
        bulles.push_back(s);
    };
    Affichage *seconde = c.A(1);
    int jeton = -1;
    Souligne *s = PremierSouligne(*seconde, AffichageJeton::kSouligneLangue, jeton);
    ASSERT_NE(s, nullptr);
    seconde->MontreJeton(jeton, false, false, true, false);
    EXPECT_TRUE(documents.empty());
    c.ctrl.estMultiDocument = true;
    seconde->MontreJeton(jeton, false, false, true, false);
    seconde->MontreJeton(0, false, false, true, false);
    c.A(0)->MontreJeton(0, false, false, true, false);
    EXPECT_EQ(documents, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(bulles, (std::vector<Souligne *>{s})) << "only an underlined token opens the bubble";
    EXPECT_EQ(c.ctrl.documentCourant, 0);
    c.ctrl.estMultiDocument = false;
}

// The proposal lines the detections list shows under a word detection: the
// corrected spelling beside the text as written; none for an unknown word,
// whose text the engine does not change.
TEST_F(AffichagePropositions, LignesSousLesDetections)
{
    struct Cas {
        char const *nom;
        std::u16string texte;
        int genre;
        char16_t const *proposition; // null: no line
        char16_t const *ecrit;
    } const cas[] = {
        {"lower-case start", u"le chat dort sur le tapis.", AffichageJeton::kSouligneLangue, u"Le", u"le"},
        {"straight apostrophe", u"Le train partira à l'heure ce soir.", AffichageJeton::kSouligneTypographie,
         u"l’heure", u"l'heure"},
        {"unknown word", u"Il est comem son père.", AffichageJeton::kSouligneLangue, nullptr, u"comem"},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        CorrectionEssai c({k.texte});
        c.AfficheEtAnalyse();
        Affichage *a = c.A(0);
        int jeton = -1;
        ASSERT_NE(PremierSouligne(*a, k.genre, jeton), nullptr);
        Detection *detection = nullptr;
        for (Detection *d : a->DonneAffichageJeton(jeton)->DonneDetections())
            if (!d->EstFiltreRuptures() && d->DonneModeCorr() == k.genre)
                detection = d;
        ASSERT_NE(detection, nullptr);
        std::vector<Affichage::PropositionDetection> propositions;
        UniChaine ecrit;
        a->DonnePropositionsDetection(jeton, *detection, propositions, ecrit);
        EXPECT_EQ(Texte(ecrit), QString::fromStdU16String(k.ecrit));
        auto *mot = dynamic_cast<DetectionMot *>(detection);
        ASSERT_NE(mot, nullptr);
        UniChaineFormatee rangee;
        std::list<UniChaineFormatee> lignes;
        int choix = -1;
        mot->ComposeTexte(rangee, lignes, choix);
        if (k.proposition == nullptr) {
            EXPECT_TRUE(propositions.empty());
            EXPECT_TRUE(lignes.empty());
            continue;
        }
        ASSERT_EQ(propositions.size(), 1u);
        EXPECT_EQ(Texte(propositions[0].texte), QString::fromStdU16String(k.proposition));
        EXPECT_EQ(propositions[0].genre, ItemInfobulle::kGraphieCorrigee);
        ASSERT_EQ(lignes.size(), 1u);
        EXPECT_EQ(Texte(lignes.front().DonneChaineNonFormatee()), QString::fromStdU16String(k.proposition));
        EXPECT_EQ(choix, 0);
        // Before the analysis is taken up, and outside the sentence, none.
        std::vector<Affichage::PropositionDetection> aucune;
        a->DonnePropositionsDetection(-1, *detection, aucune, ecrit);
        a->DonnePropositionsDetection(INT_MAX, *detection, aucune, ecrit);
        EXPECT_TRUE(aucune.empty());
    }
}

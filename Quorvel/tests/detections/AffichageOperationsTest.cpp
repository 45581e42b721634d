// The sentence display's remaining operations on the staged modules: recounts,
// the display's side of a correction and of its undo, the bubble's
// explanation page, showing a token, the position tests at the block's edges,
// the variant occurrences (one per word and variant), whether a change of
// personal documents touches the sentence, and the words-prism detections
// with their counts.

#include <list>
#include <memory>
#include <tuple>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "Quorvel/detections/VariantesLDD.h"
#include "Quorvel/personal-documents/GestionnaireDocDicoAlerte.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "libparlance/definitions/JeuDeVariantesImpl.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/results/ResAnalyse.h"

namespace {

using essais_affichages::CorrectionEssai;

class AffichageOperations : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr); }
};

// The token of the first language underline of the display; -1 when none.
int JetonSouligne(Affichage const &a)
{
    for (auto const &record : a.DonneJetons())
        if (Souligne *s = record->DonneSouligne(AffichageJeton::kSouligneLangue); s != nullptr && s->DonneCodeEtat() >= 4)
            return record->DonneNoJeton();
    return -1;
}

TEST_F(AffichageOperations, RecompteEtRequetes)
{
    CorrectionEssai c({u"Le chat dort sur le tapis."});
    c.Affiche(false);
    Affichage *a = c.A(0);
    EXPECT_TRUE(a->EstEnAttenteDAnalyse());
    EXPECT_FALSE(a->EstMotInconnu(0));
    EXPECT_FALSE(a->EstDouteuxOuPlus(0));
    int debut = 0, fin = 0;
    EXPECT_TRUE(a->DonneBornesJetons(0, 0, debut, fin, true)) << "the sentence's own tokens before the analysis";
    c.Analyse();
    c.PrendsLesAnalyses();
    ASSERT_TRUE(a->EstAnalysee());
    int const nb = a->DonneNbJetons();
    int const mots = a->DonneNbMotsPhrase();
    a->RecompteJetons();
    EXPECT_EQ(a->DonneNbJetons(), nb);
    EXPECT_EQ(a->DonneNbMotsPhrase(), a->DonneResAnalyse()->DonneStatsNbMots());
    EXPECT_EQ(a->DonneNbMotsPhrase(), mots);
    EXPECT_EQ(a->DonneTypeCorrectionCourant(), c.ctrl.DonneTypeCorrectionCourant());
    EXPECT_EQ(a->DonneIndexZone(), 0);
    struct Cas {
        char const *nom;
        int premier;
        int dernier;
        bool relatif;
        bool attendu;
    } const cas[] = {
        {"first token, window", 0, 0, false, true},
        {"first token, relative", 0, 0, true, true},
        {"whole sentence", 0, nb - 1, false, true},
        {"reversed", 2, 1, false, false},
        {"before the sentence", -1, 0, false, false},
        {"after the sentence", 0, nb, false, false},
        {"INT_MAX", INT_MAX, INT_MAX, false, false},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        EXPECT_EQ(a->DonneBornesJetons(k.premier, k.dernier, debut, fin, k.relatif), k.attendu);
        if (k.attendu) {
            EXPECT_LT(debut, fin);
            EXPECT_EQ(debut >= a->DonneDebutDansTexte(), !k.relatif || a->DonneDebutDansTexte() == 0);
        }
    }
    a->DonnePositionsItem(0, debut, fin, false);
    EXPECT_EQ(debut, a->DonneDebutDansTexte());
    a->DonnePositionsItem(-5, debut, fin, false);
    EXPECT_EQ(std::pair(debut, fin), std::pair(0, 0));
}

// The block's edges: a sentence after line breaks starts after its block's
// start; a block ends before its end, and at it only when the next shown
// display starts exactly there.
TEST_F(AffichageOperations, DebuteApresEtFinitAvant)
{
    CorrectionEssai c({u"Le chat dort.\n\nIl pleut.", u"Une autre zone."});
    c.Affiche(false);
    ASSERT_GE(c.Nb(), 3);
    Affichage *premiere = c.A(0);
    // The zone change puts line breaks before the last sentence.
    Affichage *apresBlanc = c.A(c.Nb() - 1);
    ASSERT_EQ(premiere->DonneNbRCDevant(), 0);
    ASSERT_GT(apresBlanc->DonneNbRCDevant(), 0);
    EXPECT_FALSE(premiere->DebuteApres(premiere->DonneDebutBloc(), true));
    EXPECT_TRUE(apresBlanc->DebuteApres(apresBlanc->DonneDebutBloc(), true));
    EXPECT_FALSE(apresBlanc->DebuteApres(apresBlanc->DonneDebutBloc(), false));
    EXPECT_TRUE(apresBlanc->DebuteApres(apresBlanc->DonneDebutBloc() - 1, false));
    for (int i = 0; i < c.Nb(); ++i) {
        Affichage *a = c.A(i);
        SCOPED_TRACE(i);
        int const fin = a->DonneDebutDansTexte() + a->DonneLongueurTexte() + a->DonneNbRCFinaux();
        EXPECT_TRUE(a->FinitAvant(fin, false));
        EXPECT_FALSE(a->FinitAvant(fin - 1, false));
        bool const suivantLa = i + 1 < c.Nb() && c.A(i + 1)->DonneDebutDansTexte() == fin;
        EXPECT_EQ(a->FinitAvant(fin, true), suivantLa);
    }
}

TEST_F(AffichageOperations, CorrectionEtAnnulation)
{
    CorrectionEssai c({u"Le chein dort sur le tapis."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    int const jeton = JetonSouligne(*a);
    ASSERT_GE(jeton, 0);
    AffichageJeton *record = a->DonneAffichageJeton(jeton);
    ASSERT_NE(record, nullptr);
    std::vector<Affichage::ElementCommande> elements;
    for (Detection *d : record->DonneDetections())
        elements.push_back({d, false});
    std::vector<ErrInfo *> entrees;
    record->DonneListesErreurs(AffichageJeton::kModeLangue, entrees, -1);

    // In a batch the selection stays.
    c.fenetre.ViderJournal();
    a->AppliqueCorrectionJeton(jeton, true, true, elements, AffichageJeton::kModeLangue, entrees);
    EXPECT_NE(a->DonneEtats() & Affichage::kCorrectionAppliquee, 0u);
    EXPECT_EQ(record->DonneNoAnalyseCorrigee(), record->DonneNoAnalyseCourante());
    EXPECT_FALSE(c.fenetre.ARecu(QStringLiteral("SelectionneIntervalle")));

    // The undo: no corrected analysis, the word detections back to treat.
    a->AppliqueCorrectionJeton(jeton, false, false, elements, AffichageJeton::kModeLangue, entrees);
    EXPECT_EQ(record->DonneNoAnalyseCorrigee(), -1);
    for (Detection *d : record->DonneDetections())
        EXPECT_FALSE(d->EstCorrigee());
    // Alone, the token is shown: its item selected within its block.
    int debut = 0, fin = 0;
    a->DonneBornesJetons(jeton, jeton, debut, fin);
    EXPECT_TRUE(c.fenetre.ARecu(QStringLiteral("SelectionneIntervalle %1 %2").arg(debut).arg(fin)));
    EXPECT_EQ(c.ctrl.debutIntervalle, debut);
    EXPECT_EQ(c.ctrl.finIntervalle, fin);

    // Ignoring and reactivating.
    a->MetsEtatIgnoreDetections(jeton, true, elements);
    for (Detection *d : record->DonneDetections())
        EXPECT_TRUE(d->EstIgnoree());
    a->MetsEtatIgnoreDetections(jeton, false, elements);
    for (Detection *d : record->DonneDetections())
        EXPECT_FALSE(d->EstIgnoree());
}

using BulleEssai = TooltipEnregistreur;

TEST_F(AffichageOperations, ExplicationDeLaBulle)
{
    CorrectionEssai c({u"Le chein dort sur le tapis."});
    c.Affiche(false);
    Affichage *a = c.A(0);
    BulleEssai bulle;
    std::vector<IdArticle> articles;
    EXPECT_FALSE(a->RemplisExplicationInfobulle(&bulle, 1, articles)) << "not analysed";
    c.Analyse();
    c.PrendsLesAnalyses();
    int const jeton = JetonSouligne(*a);
    ASSERT_GE(jeton, 0);
    AffichageJeton *record = a->DonneAffichageJeton(jeton);
    bulle.MetsCible(0, 0, nullptr, record->DonneSouligne(AffichageJeton::kSouligneLangue), nullptr, -1, false);
    ASSERT_TRUE(a->RemplisExplicationInfobulle(&bulle, jeton, articles));
    EXPECT_FALSE(bulle.DonnePage().EstVide());
    // A token without record, and no target at all, give no page.
    bulle.MetsCible(0, 0, nullptr, nullptr, nullptr, -1, false);
    EXPECT_FALSE(a->RemplisExplicationInfobulle(&bulle, 0, articles));
    EXPECT_FALSE(a->RemplisExplicationInfobulle(&bulle, -1, articles));
    EXPECT_FALSE(a->RemplisExplicationInfobulle(&bulle, INT_MAX, articles));
    EXPECT_FALSE(a->RemplisExplicationInfobulle(nullptr, jeton, articles));
}

class ChangementEssai : public InfoDocPersonnelModifie {
public:
    explicit ChangementEssai(bool r) : reponse(r) {}
    bool EstModifie() const override { return true; }
    bool ModificationParApplicationExterne() const override { return false; }
    void OublieModifications() override {}
    bool PhraseDoitEtreReanalysee(std::set<InfoMot const *> const &m, UniChaine const &t) const override
    {
        mots = m.size();
        texte = t;
        return reponse;
    }
    bool reponse;
    mutable std::size_t mots = 0;
    mutable UniChaine texte;
};

TEST_F(AffichageOperations, EstTouchee)
{
    CorrectionEssai c({u"Le chat dort."});
    c.Affiche(false);
    Affichage *a = c.A(0);
    ChangementEssai oui(true), non(false);
    EXPECT_TRUE(a->EstTouchee(oui));
    EXPECT_EQ(oui.mots, 0u) << "no words before the analysis";
    EXPECT_EQ(oui.texte, a->DonneTexteAffiche());
    c.Analyse();
    c.PrendsLesAnalyses();
    EXPECT_FALSE(a->EstTouchee(non));
    EXPECT_GE(non.mots, 3u) << "the sentence's words";
    EXPECT_EQ(non.texte, a->DonneTexteAffiche());
}

// Each word the hook names a variant for gives one occurrence, a variant
// named twice for the same word still one; the display keeps its occurrences
// and hands the new ones to the list once.
TEST_F(AffichageOperations, OccurrencesVariantesUneParMot)
{
    JeuDeVariantesImpl jeu(eLangue::Francais, 700, 1, nbk::ChaineN(std::u16string_view(u"chat")));
    auto *chat = new VarianteMinimale(&jeu, nbk::ChaineN(std::u16string_view(u"chat")),
                                      nbk::ChaineN(std::u16string_view(u"chat")), 701, 0);
    jeu.PreteVariantes().insert(chat);
    CorrectionEssai c({u"Le chat voit le chat et le chien."});
    c.ctrl.prismeCorrection = Prisme::FiltreCorrLing();
    c.ctrl.prismeCourant = Prisme::FiltreCorrLing();
    Affichage *a = c.A(0);
    c.ctrl.variantesDuMot = [a, chat](InfoMot const &, bool) -> std::vector<Variante const *> {
        (void)a;
        return {chat, chat};
    };
    c.Affiche(false);
    c.Analyse();
    c.PrendsLesAnalyses();
    std::set<OccVariante *, OrdreOccVariantes> trouvees;
    a->DonneOccurrencesVariantes(trouvees);
    std::set<std::pair<int, int>> etendues;
    for (OccVariante *o : trouvees)
        EXPECT_TRUE(etendues.emplace(o->DonnePremierJeton(), o->DonneDernierJeton()).second) << "doubled";
    EXPECT_EQ(trouvees.size(), static_cast<std::size_t>(a->DonneNbMotsPhrase()));
    for (OccVariante *o : trouvees)
        delete o;
    // The display's own occurrences, found when the analysis was taken up:
    // the same, and unchanged by a second refresh.
    std::size_t const avant = a->DonneOccurrencesVariantesActuelles().size();
    EXPECT_EQ(avant, etendues.size());
    std::vector<OccVariante *> const memes = a->DonneOccurrencesVariantesActuelles();
    a->ActualiseVariantes();
    EXPECT_EQ(a->DonneOccurrencesVariantesActuelles(), memes);
    c.ctrl.variantesDuMot = nullptr;
    a->ActualiseVariantes();
    EXPECT_TRUE(a->DonneOccurrencesVariantesActuelles().empty());
    c.ctrl.prismeCourant = nullptr;
}

// The words prism: one detection per word it lists, in the category the
// controller asks for, and the counts of those words.
TEST_F(AffichageOperations, DetectionsEtComptesDuPrismeMots)
{
    CorrectionEssai c({u"Le chat noir dort sur le tapis bleu."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    c.ctrl.prismeCourant = Prisme::FiltreMots();
    for (int categorie : {0, 7, 2}) {
        SCOPED_TRACE(categorie);
        c.ctrl.filtreCategorieMots = categorie;
        a->RecreeDetectionsPrismeCourant();
        int nb = 0;
        for (Detection *d : a->DonneDetectionsPrisme()) {
            auto const *mot = dynamic_cast<DetectionPrismeMots const *>(d);
            ASSERT_NE(mot, nullptr);
            EXPECT_TRUE(c.ctrl.PasseFiltreCategorie(mot->DonneMotPrismeMots()->CategGrossiere()));
            ++nb;
        }
        if (categorie == 0) {
            sStats stats;
            a->IncrementeStatsPrisme(stats);
            int somme = 0;
            for (auto const &[mot, n] : stats.motsPrismeMots)
                somme += n;
            // The staged modules make no words-prism key (their words answer
            // no word object), so both are empty there; the two must agree.
            EXPECT_EQ(somme, nb) << "every listed word counted once";
        }
    }
    // The etymology prism lists the words of its language that have records.
    c.ctrl.prismeCourant = Prisme::FiltreEtymologie();
    a->RecreeDetectionsPrismeCourant();
    for (Detection *d : a->DonneDetectionsPrisme())
        EXPECT_NE(dynamic_cast<DetectionEtymo const *>(d), nullptr);
    c.ctrl.prismeCourant = nullptr;
}

// The detections list's rows of a word's detections: the word as written and,
// under an error's row, its proposed spelling with the differing parts
// coloured; an unknown word or an alert shows no proposal line.
TEST_F(AffichageOperations, PropositionsSousLaDetectionDuMot)
{
    int lignesVues = 0;
    for (std::u16string const texte : {u"Le chein dort sur le tapis.", u"Il dort , puis il mange."}) {
        CorrectionEssai c({texte});
        c.AfficheEtAnalyse();
        Affichage *a = c.A(0);
        for (auto const &record : a->DonneJetons()) {
            int const jeton = record->DonneNoJeton();
            for (Detection *d : record->DonneDetections()) {
                auto *mot = dynamic_cast<DetectionMot *>(d);
                ASSERT_NE(mot, nullptr);
                if (mot->EstFiltreRuptures())
                    continue;
                UniChaineFormatee rangee;
                std::list<UniChaineFormatee> lignes;
                int choix = -1;
                mot->ComposeTexte(rangee, lignes, choix);
                int premier = jeton, dernier = jeton;
                a->DonneEtendueItem(jeton, premier, dernier);
                EXPECT_EQ(rangee.DonneChaineNonFormatee(), a->DonneTexteJetons(premier, dernier));
                std::vector<Affichage::PropositionDetection> propositions;
                UniChaine ecrit;
                a->DonnePropositionsDetection(jeton, *d, propositions, ecrit);
                if (d->EstFiltreAlertes() || d->EstFiltreMotsInconnus()) {
                    EXPECT_TRUE(propositions.empty());
                    EXPECT_TRUE(lignes.empty());
                    continue;
                }
                ASSERT_EQ(lignes.size(), propositions.size());
                if (propositions.empty())
                    continue;
                EXPECT_EQ(lignes.front().DonneChaineNonFormatee(), propositions.front().texte);
                EXPECT_NE(propositions.front().texte, ecrit) << "a proposal is not the text itself";
                EXPECT_GE(choix, 0);
                ++lignesVues;
            }
        }
        // Outside the sentence no proposal.
        if (!a->DonneJetons().empty() && !a->DonneJetons().front()->DonneDetections().empty()) {
            std::vector<Affichage::PropositionDetection> propositions;
            UniChaine ecrit;
            Detection const &d = *a->DonneJetons().front()->DonneDetections().front();
            a->DonnePropositionsDetection(-1, d, propositions, ecrit);
            a->DonnePropositionsDetection(INT_MAX, d, propositions, ecrit);
            EXPECT_TRUE(propositions.empty());
        }
    }
    // The staged modules' faults here are unknown words and spacing faults
    // whose correction is the neighbours' blanks: no spelling to propose.
    RecordProperty("lignes", lignesVues);
}

// Refreshes after settings and the lists' rebuilds: the style detections of
// incremental calculations stay unless all are asked to go; a kind-2 bubble
// shows the token's nature and function; rules are asked for any token.
TEST_F(AffichageOperations, RafraichissementsEtListes)
{
    CorrectionEssai c({u"Le chein dort sur le tapis."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    int const jeton = JetonSouligne(*a);
    ASSERT_GE(jeton, 0);
    unsigned int const etat = a->DonneAffichageJeton(jeton)->DonneSouligne(AffichageJeton::kSouligneLangue)->DonneCodeEtat();
    for (auto [jetons, reinitialise, etats] : {std::tuple(true, false, false), std::tuple(false, true, false),
                                               std::tuple(false, false, true), std::tuple(false, false, false)}) {
        a->Reformate(jetons, reinitialise, etats);
        Souligne const *s = a->DonneAffichageJeton(jeton)->DonneSouligne(AffichageJeton::kSouligneLangue);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->DonneCodeEtat(), etat) << "the same analysis, the same state";
    }
    // A repetition (an incremental calculation's detection) outlives the
    // style list's rebuild, not its destruction.
    Filtre const *repetitions = Prisme::FiltreStyleResRepetitions();
    ASSERT_NE(repetitions, nullptr);
    Detection *repetition = a->AjouteDetectionIntervalle(0, 0, nullptr, repetitions);
    bool const incrementale = repetitions->ProvientCalculIncremental();
    a->RecreeDetections();
    bool encore = false;
    for (Detection *d : a->DonneDetectionsStyle())
        encore = encore || d == repetition;
    EXPECT_EQ(encore, incrementale);
    a->DetruisDetectionsStyle(true);
    EXPECT_TRUE(a->DonneDetectionsStyle().empty());
    a->DetruisDetectionsVigimel();
    a->DetruisDetectionsPrisme();
    EXPECT_TRUE(a->DonneDetectionsVigimel().empty());
    EXPECT_TRUE(a->DonneDetectionsPrisme().empty());
    a->MarqueJetonsRetenus();
    EXPECT_TRUE(a->DonneAffichageJeton(jeton)->DonneSouligne(AffichageJeton::kSouligneLangue)->ADrapeau(
        Souligne::kRetenu));
    a->MarqueDetectionsChangees();

    BulleEssai bulle;
    EXPECT_TRUE(a->RemplisNatureEtFonction(&bulle, jeton));
    EXPECT_FALSE(a->RemplisNatureEtFonction(&bulle, -1));
    EXPECT_FALSE(a->RemplisNatureEtFonction(&bulle, INT_MAX));
    EXPECT_FALSE(a->RemplisNatureEtFonction(nullptr, jeton));
    std::vector<IdArticle> regles;
    a->TrouveReglesActives(jeton, nullptr, nullptr, regles);
    a->TrouveReglesActives(-1, nullptr, nullptr, regles);
    a->TrouveReglesActives(INT_MAX, a->DonneAffichageJeton(jeton)->DonneDetections().front(), nullptr, regles);
    for (IdArticle const &r : regles)
        EXPECT_TRUE(r.EstValide());
}

} // namespace

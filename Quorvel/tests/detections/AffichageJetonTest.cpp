// Token records and their underlines: the record's own rules (slots, the
// underline for a view, the state tests, the flags, the per-analysis lists,
// the counts), the underline's destruction telling the controller, and the
// underlines the display makes from the staged modules' analyses, with their
// states, window ranges and navigation.

#include <gtest/gtest.h>

#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "libparlance/prisms/Filtre.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"

namespace {

using essais_affichages::CorrectionEssai;

// An underline that tells when it goes.
class SouligneCompte : public Souligne {
public:
    SouligneCompte(AffichageJeton *j, int &morts, unsigned int etat) : Souligne(j, 0, 0, 0), morts(morts)
    {
        MetsCodeEtat(etat);
    }
    ~SouligneCompte() override { ++morts; }

private:
    int &morts;
};

TEST(AffichageJeton, EmplacementsDesSoulignes)
{
    int morts = 0;
    AffichageJeton record(nullptr, 4);
    // A mode other than 1 and 2 without the break flag keeps nothing.
    record.MetsSouligne(4, false, new SouligneCompte(&record, morts, 3));
    EXPECT_EQ(morts, 1);
    EXPECT_EQ(record.DonneSoulignePourVue(1), nullptr);
    // A second underline of a kind replaces the first.
    auto *premier = new SouligneCompte(&record, morts, 3);
    record.MetsSouligne(1, false, premier);
    auto *second = new SouligneCompte(&record, morts, 4);
    record.MetsSouligne(1, false, second);
    EXPECT_EQ(morts, 2);
    EXPECT_EQ(record.DonneSouligne(AffichageJeton::kSouligneLangue), second);
    EXPECT_EQ(second->DonneNoSlot(), 1);
    auto *rupture = new SouligneCompte(&record, morts, 1);
    record.MetsSouligne(1, true, rupture);
    EXPECT_EQ(record.DonneSouligne(AffichageJeton::kSouligneRupture), rupture);
    EXPECT_EQ(record.DonneSouligne(AffichageJeton::kSouligneLangue), second);
    // An underline deleted by someone else is forgotten by its record.
    delete rupture;
    EXPECT_EQ(record.DonneSouligne(AffichageJeton::kSouligneRupture), nullptr);
}

TEST(AffichageJeton, SoulignePourVueEtTestsDEtat)
{
    int morts = 0;
    struct Cas {
        char const *nom;
        int etatLangue, etatTypo; // -1: no underline
        int vue;
        int attendu; // 1 language, 2 typography, 0 none
    };
    Cas const cas[] = {
        {"vue 3, seulement typo", -1, 4, 3, 2},
        {"vue 3, egalite: langue", 4, 4, 3, 1},
        {"vue 3, typo plus forte", 3, 7, 3, 2},
        {"vue 4, langue plus forte", 5, 2, 4, 1},
        {"vue 1", -1, 4, 1, 0},
        {"vue 2", 4, -1, 2, 0},
    };
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        AffichageJeton record(nullptr, 0);
        Souligne *langue = k.etatLangue >= 0 ? new SouligneCompte(&record, morts, k.etatLangue) : nullptr;
        Souligne *typo = k.etatTypo >= 0 ? new SouligneCompte(&record, morts, k.etatTypo) : nullptr;
        if (langue != nullptr)
            record.MetsSouligne(1, false, langue);
        if (typo != nullptr)
            record.MetsSouligne(2, false, typo);
        Souligne *attendu = k.attendu == 1 ? langue : k.attendu == 2 ? typo : nullptr;
        EXPECT_EQ(record.DonneSoulignePourVue(k.vue), attendu);
    }
    AffichageJeton record(nullptr, 0);
    auto *s = new SouligneCompte(&record, morts, 5);
    record.MetsSouligne(1, false, s);
    EXPECT_TRUE(record.ASouligne(1));
    EXPECT_TRUE(record.EstDouteuxOuPlus(1));
    EXPECT_TRUE(record.EstErreurOuPlus(1));
    EXPECT_TRUE(record.ACorrectionOuPlus(1));
    EXPECT_FALSE(record.ASouligne(2));
    // Navigable: retained and to treat, unless every underline is asked for.
    EXPECT_FALSE(record.SouligneNavigable(1, false)) << "not retained";
    EXPECT_TRUE(record.SouligneNavigable(1, true));
    s->MetsDrapeau(Souligne::kRetenu, true);
    EXPECT_TRUE(record.SouligneNavigable(1, false));
    s->MetsTraitement(2);
    EXPECT_FALSE(record.SouligneNavigable(1, false)) << "ignored";
    EXPECT_TRUE(record.SouligneNavigable(1, true));
    s->MetsDrapeau(Souligne::kMasque, true);
    EXPECT_FALSE(record.SouligneNavigable(1, true)) << "hidden";
    EXPECT_FALSE(record.ASouligneVisible(1));
    record.MasqueSoulignesAutresVues(1);
    EXPECT_TRUE(s->ADrapeau(Souligne::kMasque));
}

TEST(AffichageJeton, ListesParAnalyseSuiventLeNombre)
{
    AffichageJeton record(nullptr, 2, 1);
    AffichageJeton::ListeErreurs liste;
    liste.Ajoute(nullptr);
    // An analysis the token gains later has its list; numbers outside the
    // analyses change nothing and read an empty list.
    record.MetsErreursLing(2, liste);
    EXPECT_TRUE(record.DonneErreursLing(2).EstVide());
    record.MetsNbAnalyses(3);
    record.MetsErreursLing(2, liste);
    EXPECT_EQ(record.DonneErreursLing(2).Taille(), 1u);
    for (int hors : {-2, 3, 200, INT_MAX}) {
        SCOPED_TRACE(hors);
        record.MetsErreursLing(hors, liste);
        EXPECT_TRUE(record.DonneErreursLing(hors).EstVide() || hors == -2);
    }
    record.MetsNoAnalyseCourante(2);
    EXPECT_EQ(record.DonneErreursLing(-1).Taille(), 1u) << "-1 is the current analysis";
    record.MetsNbAnalyses(1);
    EXPECT_EQ(record.DonneNoAnalyseCourante(), 0) << "the current analysis stays within the count";
    EXPECT_TRUE(record.DonneErreursLing(2).EstVide());
}

TEST(AffichageJeton, CompteDansLesStatistiques)
{
    int morts = 0;
    AffichageJeton record(nullptr, 0);
    auto *langue = new SouligneCompte(&record, morts, 4);
    langue->MetsTraitement(2);
    record.MetsSouligne(1, false, langue);
    auto *typo = new SouligneCompte(&record, morts, 3);
    record.MetsSouligne(2, false, typo);
    sStats stats;
    record.IncrementeStatsJeton(stats);
    CompteursFiltre const *ling = stats.compteursParFiltre.DonneValeur(Prisme::FiltreCorrLing());
    CompteursFiltre const *typos = stats.compteursParFiltre.DonneValeur(Prisme::FiltreCorrTypo());
    CompteursFiltre const *lt = stats.compteursParFiltre.DonneValeur(Prisme::FiltreCorrLangueEtTypographie());
    ASSERT_NE(ling, nullptr);
    ASSERT_NE(typos, nullptr);
    ASSERT_NE(lt, nullptr);
    // The ignored language underline counts in the total, not in what is left.
    EXPECT_EQ(ling->total, 1);
    EXPECT_EQ(ling->aTraiter, 0);
    EXPECT_EQ(typos->total, 1);
    EXPECT_EQ(typos->aTraiter, 1);
    // The combined prism counts the stronger one (language, ignored).
    EXPECT_EQ(lt->total, 1);
    EXPECT_EQ(lt->aTraiter, 0);
    // Without a detection in the list, no error is counted.
    EXPECT_EQ(stats.nbErreurs, 0);
}

class SoulignesMoteur : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(soutien_quorvel::MoteurCorrecteur::Contexte(), nullptr); }
};

// Every kind of underline tells the controller when it goes, so that the
// bubble never keeps a destroyed one.
TEST_F(SoulignesMoteur, DestructionDitAuControleur)
{
    for (bool parLaFenetre : {true, false}) {
        SCOPED_TRACE(parLaFenetre ? "souligne de la fenetre" : "SouligneLib");
        std::vector<Souligne const *> partis;
        {
            CorrectionEssai c({u"Le chein dort."});
            c.fenetre.MetsCreeSoulignes(parLaFenetre);
            c.ctrl.surSouligneDetruit = [&partis](Souligne const *s) { partis.push_back(s); };
            c.AfficheEtAnalyse();
            Affichage *a = c.A(0);
            ASSERT_FALSE(a->DonneJetons().empty());
            Souligne *s = a->DonneJetons().front()->DonneSouligne(AffichageJeton::kSouligneLangue);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(dynamic_cast<SouligneLib *>(s) == nullptr, parLaFenetre);
            if (!parLaFenetre) {
                EXPECT_TRUE(s->ADrapeau(Souligne::kRetenu));
            }
        }
        EXPECT_FALSE(partis.empty());
    }
}

struct CasFaute {
    char const *nom;
    std::u16string texte;
    std::u16string faute;
    int genre; // 1 language, 2 typography
};

class SoulignesFautes : public SoulignesMoteur, public ::testing::WithParamInterface<CasFaute> {};

// A misspelled word gets a language underline, a typography fault a
// typography one; the window's text under the underline reads the fault, and
// no other token of the sentence is underlined in that kind.
TEST_P(SoulignesFautes, SouligneSurLaFaute)
{
    CasFaute const &k = GetParam();
    CorrectionEssai c({k.texte});
    c.AfficheEtAnalyse();
    ASSERT_EQ(c.Nb(), 1);
    Affichage *a = c.A(0);
    ASSERT_TRUE(a->EstAnalysee());
    int nb = 0;
    for (auto const &record : a->DonneJetons()) {
        Souligne *s = record->DonneSouligne(k.genre);
        if (s == nullptr || s->DonneCodeEtat() == 0)
            continue;
        ++nb;
        EXPECT_GE(s->DonneCodeEtat(), 3u);
        int debut = 0, fin = 0;
        a->DonneBornesSouligne(*s, debut, fin);
        QString const souligne = c.fenetre.Texte().mid(debut, fin - debut);
        EXPECT_TRUE(souligne.contains(QString::fromStdU16String(k.faute).trimmed()) ||
                    QString::fromStdU16String(k.faute).contains(souligne.trimmed()))
            << souligne.toStdString();
        // The window was given the same range.
        if (dynamic_cast<SouligneLib *>(s) == nullptr) {
            EXPECT_EQ(c.fenetre.BornesSouligne(s), std::make_pair(debut, fin));
        }
    }
    EXPECT_EQ(nb, 1);
    // Navigation finds it from the start, and nothing after it.
    int jeton = -1;
    bool rupture = false;
    ASSERT_TRUE(a->ChercheJetonSuivantADetection(jeton, rupture, true));
    EXPECT_FALSE(rupture);
    AffichageJeton *record = a->DonneAffichageJeton(jeton);
    ASSERT_NE(record, nullptr);
    int suivant = jeton;
    EXPECT_FALSE(a->ChercheJetonSuivantADetection(suivant, rupture, true));
    int precedent = a->DonneNbJetons();
    rupture = false;
    ASSERT_TRUE(a->ChercheJetonPrecedentADetection(precedent, rupture, true));
    EXPECT_EQ(precedent, jeton);
    // Hidden, the underline is no longer navigable.
    Souligne *s = record->DonneSoulignePourVue(a->DonneVue());
    ASSERT_NE(s, nullptr);
    s->MetsDrapeau(Souligne::kMasque, true);
    int depuis = -1;
    EXPECT_FALSE(a->ChercheJetonSuivantADetection(depuis, rupture, true));
}

INSTANTIATE_TEST_SUITE_P(Fautes, SoulignesFautes,
                         ::testing::Values(CasFaute{"mot mal ecrit", u"Le chein dort sur le tapis.", u"chein", 1},
                                           CasFaute{"English misspelling", u"The dgo sleeps on the mat.", u"dgo", 1}),
                         [](auto const &info) { return std::string(info.param.nom[0] == 'm' ? "Francais" : "Anglais"); });

TEST_F(SoulignesMoteur, PhraseCorrecteSansSouligne)
{
    CorrectionEssai c({u"Le chien dort sur le tapis."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    ASSERT_TRUE(a->EstAnalysee());
    for (int jeton = 0; jeton < a->DonneNbJetons(); ++jeton)
        EXPECT_EQ(a->DonneSouligne(jeton), nullptr) << jeton;
    int jeton = -1;
    bool rupture = false;
    EXPECT_FALSE(a->ChercheJetonSuivantADetection(jeton, rupture, true));
}

} // namespace

namespace {

// The state of an underline from the token record's entries, on a correct
// word of an analysed sentence whose entries the test sets (so that no engine
// correction applies).
TEST_F(SoulignesMoteur, EtatsSelonLesEntrees)
{
    fixture::ErrInfoReglable incertaine(1, kCertitudeErreur, "?", IdArticle(), IdReglage());
    incertaine.MetsAffichePointDInterrogation();
    fixture::ErrInfoReglable certaine(2, kCertitudeErreur, "!", IdArticle(), IdReglage());
    fixture::ErrInfoReglable alerte(3, kCertitudeIncertaine, "~", IdArticle(), IdReglage());
    struct Cas {
        char const *nom;
        std::vector<ErrInfo *> courante; // entries of the current analysis
        std::vector<ErrInfo *> autre;    // entries of a second analysis (none: one analysis)
        bool deuxAnalyses;
        bool analyseCorrigee;
        unsigned int attendu;
    };
    Cas const cas[] = {
        {"rien", {}, {}, false, false, 0},
        {"point d'interrogation, une analyse", {&incertaine}, {}, false, false, 3},
        {"point d'interrogation, deux analyses", {&incertaine}, {}, true, false, 2},
        {"erreur certaine", {&certaine}, {}, false, false, 4},
        {"alerte seule", {&alerte}, {}, false, false, 3},
        {"entrees sur l'autre analyse: ambiguite", {}, {&certaine}, true, false, 2},
        {"deux analyses sans entree", {}, {}, true, false, 0},
        {"analyse choisie par une correction", {&certaine}, {}, true, true, 6},
    };
    CorrectionEssai c({u"Le chien dort sur le tapis."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    ASSERT_TRUE(a->EstAnalysee());
    int mot = -1;
    for (int j = 0; j < a->DonneNbJetons(); ++j)
        if (QString(a->DonneTexteJetons(j, j)) == QStringLiteral("dort"))
            mot = j;
    ASSERT_GT(mot, 0);
    a->CreeSouligne(1, mot, mot, 1, false);
    AffichageJeton *record = a->DonneAffichageJeton(mot);
    ASSERT_NE(record, nullptr);
    for (Cas const &k : cas) {
        SCOPED_TRACE(k.nom);
        record->MetsNbAnalyses(k.deuxAnalyses ? 2 : 1);
        record->MetsNoAnalyseCourante(0);
        record->MetsNoAnalyseCorrigee(k.analyseCorrigee ? 0 : -1);
        AffichageJeton::ListeErreurs courante, autre;
        for (ErrInfo *e : k.courante)
            courante.Ajoute(e);
        for (ErrInfo *e : k.autre)
            autre.Ajoute(e);
        record->MetsErreursLing(0, courante);
        record->MetsErreursLing(1, autre);
        Souligne *s = a->CalculeEtatSouligne(1, mot);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->DonneCodeEtat(), k.attendu);
        EXPECT_FALSE(s->ADrapeau(Souligne::kPerso));
    }
    // Kind 4 makes the record only; the same record keeps its underline.
    a->CreeSouligne(4, mot, mot, 1, false);
    EXPECT_EQ(a->DonneAffichageJeton(mot), record);
    EXPECT_NE(record->DonneSouligne(AffichageJeton::kSouligneLangue), nullptr);
}

} // namespace

namespace {

// The misspelled word's record makes its word detection and files it in the
// detections list; ignored, the detection gives the underline its treatment,
// which the navigation and the counts follow.
TEST_F(SoulignesMoteur, DetectionDuMotEtTraitement)
{
    CorrectionEssai c({u"Le chein dort sur le tapis."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    int jeton = -1;
    bool rupture = false;
    ASSERT_TRUE(a->ChercheJetonSuivantADetection(jeton, rupture, false)) << "retained and to treat";
    AffichageJeton *record = a->DonneAffichageJeton(jeton);
    ASSERT_NE(record, nullptr);
    Detection *mot = nullptr;
    for (Detection *d : record->DonneDetections())
        if (d->DonneParent() != nullptr && d->DonneFiltreDetection() != nullptr &&
            d->DonneFiltreDetection()->ModeCorr() == 1)
            mot = d;
    ASSERT_NE(mot, nullptr) << "filed under its prism";
    EXPECT_EQ(mot->DonneAffichage(), a);
    Souligne *s = record->DonneSouligne(AffichageJeton::kSouligneLangue);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->DonneTraitement(), 0u);

    mot->MetsEtat(2, false, false);
    record->CalculeTraitements();
    EXPECT_EQ(s->DonneTraitement(), 2u);
    int depuis = -1;
    EXPECT_FALSE(a->ChercheJetonSuivantADetection(depuis, rupture, false)) << "ignored: skipped";
    depuis = -1;
    EXPECT_TRUE(a->ChercheJetonSuivantADetection(depuis, rupture, true)) << "unless every one is asked";
    sStats stats;
    a->IncrementeStatsGenerales(stats);
    CompteursFiltre const *ling = stats.compteursParFiltre.DonneValeur(Prisme::FiltreCorrLing());
    ASSERT_NE(ling, nullptr);
    EXPECT_EQ(ling->total, 1);
    EXPECT_EQ(ling->aTraiter, 0);
    if (mot->DonneFiltreDetection() == Prisme::FiltreLingErreurs()) {
        EXPECT_EQ(stats.nbErreurs, 1);
        EXPECT_EQ(stats.nbErreursNonIgnorees, 0);
    }
}

} // namespace

namespace {

TEST_F(SoulignesMoteur, TestsDesCommandes)
{
    CorrectionEssai c({u"Le chein dort sur le tapis."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    int jeton = -1;
    bool rupture = false;
    ASSERT_TRUE(a->ChercheJetonSuivantADetection(jeton, rupture, true));
    AffichageJeton *record = a->DonneAffichageJeton(jeton);
    ASSERT_NE(record, nullptr);
    Souligne *s = record->DonneSouligne(AffichageJeton::kSouligneLangue);
    ASSERT_NE(s, nullptr);
    // The misspelling's entries are those of its underline.
    std::vector<ErrInfo *> entrees;
    record->DonneErreursPour(entrees, nullptr, s, -1);
    EXPECT_FALSE(entrees.empty());
    // Silencing needs the hidden-alerts document: not offered without it.
    EXPECT_FALSE(a->EstTaisable(jeton, nullptr, s, -1));
    // Nothing to add without an element, a word detection or an underline; a
    // shown sentence break has no entries.
    EXPECT_FALSE(a->PermetAjoutDicoPerso(nullptr, nullptr, nullptr, -1));
    SouligneLib coupure(record, jeton, jeton);
    coupure.MetsCodeEtat(1);
    entrees.clear();
    record->DonneErreursPour(entrees, nullptr, &coupure, -1);
    EXPECT_TRUE(entrees.empty());
    coupure.OublieJeton();
}

} // namespace

namespace {

// A token marked as a spelling variant gets its record and language underline
// when it had none, and the variant bit follows the marking; a display being
// destroyed marks nothing.
TEST_F(SoulignesMoteur, MarqueVariante)
{
    CorrectionEssai c({u"Le chien dort sur le tapis."});
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    int mot = -1;
    for (int j = 0; j < a->DonneNbJetons(); ++j)
        if (QString(a->DonneTexteJetons(j, j)) == QStringLiteral("tapis"))
            mot = j;
    ASSERT_GT(mot, 0);
    ASSERT_EQ(a->DonneAffichageJeton(mot), nullptr);
    a->MarqueVariante(mot, false, 0);
    EXPECT_EQ(a->DonneAffichageJeton(mot), nullptr) << "nothing to unmark";
    a->MarqueVariante(mot, true, 2);
    AffichageJeton *record = a->DonneAffichageJeton(mot);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->EstVariante());
    EXPECT_NE(record->DonneSouligne(AffichageJeton::kSouligneLangue), nullptr);
    a->MarqueVariante(mot, false, 0);
    EXPECT_FALSE(record->EstVariante());
    for (int hors : {-1, a->DonneNbJetons(), INT_MAX})
        a->MarqueVariante(hors, true, 0);
    a->MetsEtat(Affichage::kEnDestruction, true);
    a->MarqueVariante(mot, true, 0);
    EXPECT_FALSE(record->EstVariante());
    a->MetsEtat(Affichage::kEnDestruction, false);
}

} // namespace

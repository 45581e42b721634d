// The sentence displays over a text whose faults are known: the fixture
// modules, loaded by the real loader, analyse a French and an English
// document on the engine's worker threads; the test's client hands each
// analysed sentence to its display from those threads, as the controller core
// will, and the GUI thread takes the displays up in text order. The window's
// text, the underlines over the scripted words, the bubble's proposals of the
// scripted corrections, the detections under their sections and the counts
// are compared with what the rule tables say.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "Quorvel/detections/StatsPrismes.h"
#include "Quorvel/detections/AffichageJeton.h"
#include "Quorvel/detections/Detection.h"
#include "Quorvel/detections/Souligne.h"
#include "Quorvel/tests/soutien/TooltipEnregistreur.h"
#include "Quorvel/tests/detections/CorrectionEssai.h"
#include "Quorvel/tests/detections-fixture/ModuleScripteEssai.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/types/InfoMot.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "libparlance/tests/fixture/ModulesFixture.h"

using essais_affichages::CorrectionEssai;
using fixture::GenreRegle;
using fixture::RegleScriptee;

namespace {

std::u16string const kDocumentFr = u"Le chat dort sur le tapis.\n\nLe chien mange dans la cuisine. Il dort.";
std::u16string const kDocumentEn = u"The cat sleeps on the mat. The dog eats in the kitchen.";

// What the rules put on a word: a correction (with its corrected text), an
// unknown word, or a pleonasm of the style prism.
struct MotRegle {
    char16_t const *mot;
    GenreRegle genre;
    char16_t const *correction;
};
MotRegle const kMots[] = {
    {u"chat", GenreRegle::Correction, u"chien"}, {u"tapis", GenreRegle::MotInconnu, nullptr},
    {u"cuisine", GenreRegle::DetectionPrisme, nullptr}, {u"cat", GenreRegle::Correction, u"dog"},
    {u"mat", GenreRegle::MotInconnu, nullptr},         {u"kitchen", GenreRegle::DetectionPrisme, nullptr},
    // A correction whose text holds markup characters: the bubble's page
    // gets them escaped.
    {u"eats", GenreRegle::Correction, u"<eats & drinks>"},
};

MotRegle const *Scripte(QString const &mot)
{
    for (MotRegle const &m : kMots)
        if (mot == QString::fromStdU16String(m.mot))
            return &m;
    return nullptr;
}

// A sentence whose words the script describes: "renard" twice and "voit",
// with their words-prism entries and etymology records (family in byte 4,
// language of origin in bytes 6-7).
std::u16string const kPhraseMots = u"Le renard voit le renard.";
MotPourPrismeMotsImpl const kMotRenard(u"QuorvelFR", eLangue::Francais, 501, 0, kCategGrossiereNomCommun);
MotPourPrismeMotsImpl const kMotVoit(u"QuorvelFR", eLangue::Francais, 502, 0, kCategGrossiereVerbe);

InfoMot::Etymologie Origine(uint8_t famille, uint16_t code)
{
    InfoMot::Etymologie e{};
    e.octets[4] = famille;
    e.octets[6] = static_cast<uint8_t>(code & 0xFF);
    e.octets[7] = static_cast<uint8_t>(code >> 8);
    return e;
}
std::vector<InfoMot::Etymologie> const kOriginesRenard = {Origine(3, 17)};
// Two records of the same origin count once.
std::vector<InfoMot::Etymologie> const kOriginesVoit = {Origine(3, 17), Origine(5, 40), Origine(5, 40)};

fixture::UniteScriptee Unite(int jeton, char const *graphie, MotPourPrismeMots const *mot,
                             std::vector<InfoMot::Etymologie> const *origines)
{
    fixture::UniteScriptee u;
    u.debut = jeton;
    u.fin = jeton + 1;
    if (mot != nullptr) {
        fixture::MotScripte m;
        m.jeton = jeton;
        m.jetonFin = jeton + 1;
        m.graphie = graphie;
        m.reponses = [mot, origines](fixture::InfoMotReglable &r) {
            r.motPrisme = mot;
            r.etymologies = origines;
        };
        u.mots.push_back(m);
    }
    return u;
}

fixture::AnalyseurScripte::Script ScriptMots()
{
    // The fixture's cutter gives two tokens to each blank: the words are
    // tokens 3, 6 and 12 of the sentence's 16.
    fixture::ArbreScripte a;
    for (int j = 0; j < 16; ++j) {
        if (j == 3 || j == 12)
            a.unites.push_back(Unite(j, "renard", &kMotRenard, &kOriginesRenard));
        else if (j == 6)
            a.unites.push_back(Unite(j, "voit", &kMotVoit, &kOriginesVoit));
        else
            a.unites.push_back(Unite(j, nullptr, nullptr, nullptr));
    }
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = 16;
    segment.arbres = {a};
    return {{kPhraseMots, {segment}}};
}

// A sentence whose two errors the script files under the French error
// grouping: "chat" and "dort" (tokens 3 and 6).
std::u16string const kPhraseGroupes = u"Les chat dort.";

// The fixture modules' grouping tree has no classes: the errors are filed
// under the French errors' grouping itself.
Filtre const *GroupeErreursFr() { return Prisme::FiltreRegroupementsErreurs(eLangue::Francais); }

fixture::SegmentScripte SegmentGroupes(IdPrisme regroupement)
{
    fixture::ArbreScripte a;
    for (int j = 0; j < 10; ++j) {
        fixture::UniteScriptee u;
        u.debut = j;
        u.fin = j + 1;
        if (j == 3 || j == 6) {
            fixture::ErreurScriptee e;
            e.code = static_cast<uint16_t>(10 + j);
            e.reponses = [regroupement](fixture::ErrInfoReglable &err) {
                err.masqueCategories = 0x01;
                err.regroupementScripte = regroupement;
            };
            u.erreurs.push_back(e);
        }
        a.unites.push_back(u);
    }
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = 10;
    segment.arbres = {a};
    return segment;
}

std::vector<RegleScriptee> Regles()
{
    std::vector<RegleScriptee> regles;
    for (MotRegle const &m : kMots) {
        RegleScriptee r;
        r.mot = m.mot;
        r.genre = m.genre;
        if (m.correction != nullptr)
            r.texte = m.correction;
        if (m.genre == GenreRegle::DetectionPrisme)
            r.numero = ePrismePleonasmes;
        r.code = m.genre == GenreRegle::MotInconnu ? 2 : 1;
        regles.push_back(r);
    }
    return regles;
}

class AffichagesFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto *fr = essai_fixture::ModuleScriptable(eLangue::Francais);
        auto *en = essai_fixture::ModuleScriptable(eLangue::Anglais);
        if (fr == nullptr || en == nullptr)
            return;
        fr->reglesAnalyse = Regles();
        fr->scriptAnalyse = ScriptMots();
        if (Filtre const *groupe = GroupeErreursFr())
            fr->scriptAnalyse[kPhraseGroupes] = {SegmentGroupes(groupe->DonneId())};
        en->reglesAnalyse = Regles();
        // Several worker threads, so that sentences are delivered while
        // others are analysed.
        libparlance::MetsNbAnalyseursFixe(3);
        pret = true;
    }
    static void TearDownTestSuite()
    {
        CtrlFilsAnalyse::Commun()->ArreteFils();
        libparlance::MetsNbAnalyseursFixe(0);
    }
    void SetUp() override { ASSERT_TRUE(pret); }

    static inline bool pret = false;
};

} // namespace

TEST_F(AffichagesFixture, TexteSoulignesEtDetectionsDesPhrasesScriptees)
{
    CorrectionEssai c({kDocumentFr, kDocumentEn});
    ASSERT_EQ(c.Nb(), 5);
    c.Affiche(false);
    c.Analyse();
    EXPECT_EQ(c.client.livrees.load(), c.Nb()) << "each sentence delivered once, from the worker threads";
    EXPECT_EQ(c.PrendsLesAnalyses(), c.Nb());
    QString const fenetre = c.fenetre.Texte();
    EXPECT_EQ(fenetre, c.TexteAttendu()) << "the sentences with their breaks, in text order";

    std::map<GenreRegle, int> vus;
    sStats total;
    for (int i = 0; i < c.Nb(); ++i) {
        Affichage *a = c.A(i);
        SCOPED_TRACE(i);
        ASSERT_TRUE(a->EstAnalysee());
        a->IncrementeStats(total, true);
        // Every scripted correction or unknown word has its language
        // underline over the word's characters, and no other word has one.
        for (int j = 0; j < a->DonneNbJetons(); ++j) {
            QString const mot = QString(a->DonneTexteJetons(j, j));
            MotRegle const *m = Scripte(mot);
            AffichageJeton *record = a->DonneAffichageJeton(j);
            Souligne *s = record != nullptr ? record->DonneSouligne(AffichageJeton::kSouligneLangue) : nullptr;
            bool const souligne = s != nullptr && s->DonneCodeEtat() >= 4;
            bool const attendu = m != nullptr && m->genre != GenreRegle::DetectionPrisme;
            EXPECT_EQ(souligne, attendu) << qPrintable(mot);
            if (!souligne)
                continue;
            ++vus[m->genre];
            int debut = 0, fin = 0;
            a->DonneBornesSouligne(*s, debut, fin);
            EXPECT_EQ(fenetre.mid(debut, fin - debut), mot);
            // Its detection sits under a section of the list.
            bool sousSection = false;
            for (Detection *d : record->DonneDetections())
                sousSection = sousSection || (!d->EstFiltreRuptures() && d->DonneParent() != nullptr);
            EXPECT_TRUE(sousSection) << qPrintable(mot);

            ItemInfobulle items[ItemInfobulle::kMaxItems];
            int nb = 0;
            a->DonnePropositionsSouligne(*s, j, nb, items);
            ASSERT_GE(nb, 1);
            if (m->genre == GenreRegle::Correction) {
                // The scripted correction is the bubble's proposal and the
                // detection's proposal line.
                EXPECT_EQ(items[0].genre, ItemInfobulle::kGraphieCorrigee);
                EXPECT_EQ(QString(items[0].texte), QStringLiteral("<corr>%1</corr>")
                                                       .arg(QString::fromStdU16String(m->correction).toHtmlEscaped()));
                for (Detection *d : record->DonneDetections()) {
                    if (d->EstFiltreRuptures())
                        continue;
                    std::vector<Affichage::PropositionDetection> propositions;
                    UniChaine ecrit;
                    a->DonnePropositionsDetection(j, *d, propositions, ecrit);
                    ASSERT_EQ(propositions.size(), 1u);
                    EXPECT_EQ(QString(propositions[0].texte), QString::fromStdU16String(m->correction));
                    EXPECT_EQ(QString(ecrit), mot);
                }
            } else {
                EXPECT_NE(items[0].genre, ItemInfobulle::kGraphieCorrigee) << "an unknown word is not changed";
            }
        }
        // The pleonasms come as interval detections of the style
        // list, one per scripted word.
        for (Detection *d : a->DonneDetectionsStyle()) {
            int debut = 0, fin = 0;
            d->DonneBornesDansPhraseDetection(debut, fin);
            QString const texte = fenetre.mid(debut, fin - debut);
            MotRegle const *m = Scripte(texte);
            ASSERT_NE(m, nullptr) << qPrintable(texte);
            EXPECT_EQ(m->genre, GenreRegle::DetectionPrisme);
            ++vus[GenreRegle::DetectionPrisme];
        }
    }
    EXPECT_EQ(vus[GenreRegle::Correction], 3);
    EXPECT_EQ(vus[GenreRegle::MotInconnu], 2);
    EXPECT_EQ(vus[GenreRegle::DetectionPrisme], 2);
    // The corrections' counts are the sum of the displays': the five
    // language underlines.
    CompteursFiltre const *ling = total.compteursParFiltre.DonneValeur(Prisme::FiltreCorrLing());
    ASSERT_NE(ling, nullptr);
    EXPECT_EQ(ling->total, 5);
    EXPECT_EQ(total.nbParagraphes, 3) << "each document's start, and the sentence after the blank line";
}

// The words prism and the etymology prism on real word keys: one detection
// per word (per origin for the etymology), and the counts per word and per
// family of origin.
TEST_F(AffichagesFixture, MotsEtOriginesDesMotsScriptes)
{
    CorrectionEssai c({kPhraseMots});
    ASSERT_EQ(c.Nb(), 1);
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    ASSERT_TRUE(a->EstAnalysee());

    Affichage::ListeDetections mots;
    a->CreeDetectionsPrismeMots(mots);
    std::map<int32_t, std::vector<int>> parMot;
    for (Detection *d : mots) {
        auto *detection = dynamic_cast<DetectionPrismeMots *>(d);
        ASSERT_NE(detection, nullptr);
        int debut = 0, fin = 0;
        d->DonneBornesDansPhraseDetection(debut, fin);
        auto const *impl = dynamic_cast<MotPourPrismeMotsImpl const *>(detection->DonneMotPrismeMots()->PreteMot());
        ASSERT_NE(impl, nullptr);
        parMot[*impl == kMotRenard ? 501 : (*impl == kMotVoit ? 502 : 0)].push_back(debut);
        delete d;
    }
    EXPECT_EQ(parMot[501].size(), 2u) << "renard, twice";
    EXPECT_EQ(parMot[502].size(), 1u);
    EXPECT_EQ(parMot.count(0), 0u);

    sStats stats;
    a->IncrementeStatsPrismeMots(stats);
    ASSERT_EQ(stats.motsPrismeMots.Taille(), 2u);
    for (auto const &[cle, nombre] : stats.motsPrismeMots)
        EXPECT_EQ(nombre, cle.CategGrossiere() == kCategGrossiereNomCommun ? 2 : 1);

    c.ctrl.langueEtymologie = eLangue::Francais;
    Affichage::ListeDetections origines;
    a->CreeDetectionsEtymologie(origines);
    std::map<uint16_t, int> parOrigine;
    for (Detection *d : origines) {
        auto *detection = dynamic_cast<DetectionEtymo *>(d);
        ASSERT_NE(detection, nullptr);
        ++parOrigine[detection->DonneCodeOrigine()];
        delete d;
    }
    EXPECT_EQ(parOrigine, (std::map<uint16_t, int>{{17, 3}, {40, 1}})) << "one per word and origin";
    a->IncrementeStatsEtymologie(stats);
    EXPECT_EQ(stats.originesEtymologie[0].Taille(), 2u);
    EXPECT_EQ(stats.originesEtymologie[0][3], 3) << "renard twice and voit";
    EXPECT_EQ(stats.originesEtymologie[0][5], 1) << "voit's two records of one family count once";
    EXPECT_TRUE(stats.originesEtymologie[1].EstVide());
    // The English list has none of these French words.
    c.ctrl.langueEtymologie = eLangue::Anglais;
    Affichage::ListeDetections aucune;
    a->CreeDetectionsEtymologie(aucune);
    EXPECT_TRUE(aucune.empty());
}

// A scripted grouping: the two errors the module files under a grouping are
// counted under it and collected once each in its prism; without classes
// under it, the menu has no "same class" entries.
TEST_F(AffichagesFixture, RegroupementScripte)
{
    Filtre const *regroupement = GroupeErreursFr();
    ASSERT_NE(regroupement, nullptr);
    CorrectionEssai c({kPhraseGroupes});
    ASSERT_EQ(c.Nb(), 1);
    c.AfficheEtAnalyse();
    Affichage *a = c.A(0);
    ASSERT_TRUE(a->EstAnalysee());
    ASSERT_EQ(QString(a->DonneTexteJetons(3, 3)), QStringLiteral("chat"));
    ASSERT_EQ(QString(a->DonneTexteJetons(6, 6)), QStringLiteral("dort"));

    sStats comptes;
    a->MarqueIntervallesRegroupement(Affichage::kModeCompte, nullptr, &comptes);
    CompteursFiltre const *n = comptes.compteursParFiltre.DonneValeur(regroupement);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->total, 2);
    EXPECT_EQ(n->aTraiter, 2);
    sStats generales;
    a->IncrementeStatsGenerales(generales);
    CompteursFiltre const *g = generales.compteursParFiltre.DonneValeur(regroupement);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(*g, *n) << "the general counts are the counting mode's";

    int menus = 0;
    for (int jeton : {3, 6}) {
        AffichageJeton const *record = a->DonneAffichageJeton(jeton);
        ASSERT_NE(record, nullptr) << jeton;
        for (Detection *d : record->DonneDetections()) {
            if (d->EstFiltreRuptures())
                continue;
            std::vector<ErrInfo *> entrees;
            record->DonneErreursPour(entrees, d, nullptr, -1);
            ASSERT_EQ(entrees.size(), 1u);
            EXPECT_EQ(a->DonneFiltreRegroupement(AffichageJeton::kModeLangue, *record, entrees[0], d), regroupement);
            std::vector<EntreeMenuDetections> menu;
            a->DonneEntreesMenuDetections(d, menu);
            EXPECT_TRUE(menu.empty());
            ++menus;
        }
    }
    EXPECT_EQ(menus, 2);
    // In the subclass's prism its intervals are collected once each.
    c.ctrl.prismeCourant = regroupement;
    ListeIntervalles liste;
    a->MarqueIntervallesRegroupement(Affichage::kModeCollecte, &liste, nullptr);
    EXPECT_EQ(liste.size(), 2u);
    c.ctrl.prismeCourant = nullptr;
}

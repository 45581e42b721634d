// The panels the staged modules give no data for, in a correction zone on the
// fixture modules: the French module scripts the origins of a sentence's words
// and files them under its inspection prisms, and files another sentence's
// errors under its grouping classes. The zone shows each panel beside the
// text with the controller's figures, and what the user chooses in it becomes
// what the corrector highlights.

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>
#include <QPropertyAnimation>
#include <QString>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "Quorvel/correction-zone/VoletsPrismes.h"
#include "Quorvel/correction-zone/ZoneCorrection.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/prism-panels/FabriquePanneauxPrismes.h"
#include "Quorvel/prism-panels/PanneauEtymologie.h"
#include "Quorvel/prism-panels/PanneauListesCascade.h"
#include "Quorvel/prism-panels/PanneauRegroupement.h"
#include "Quorvel/tests/correction-zone/FenetreZoneEnregistreuse.h"
#include "Quorvel/tests/detections-fixture/ModuleScripteEssai.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Histogramme.h"
#include "libguikit/composites/Tarte.h"
#include "libguikit/core/DComboBox.h"
#include "libparlance/corrector/CtrlFilsAnalyse.h"
#include "libparlance/entry/Libparlance.h"
#include "libparlance/models/MotPourPrismeMotsImpl.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/LiensPrismes.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/tests/fixture/ErrInfoReglable.h"
#include "libparlance/tests/fixture/InfoMotReglable.h"
#include "libparlance/tests/fixture/ModulesFixture.h"
#include "libparlance/tests/fixture/PrismesFixture.h"

namespace {

// Five words, four blanks and the full stop: the fixture's cutter gives two
// tokens to each blank, so the words are tokens 0, 3, 6, 9 and 12 of 16.
std::u16string const kPhrase = u"Le loup mange la pomme.";

InfoMot::Etymologie Origine(uint8_t famille, uint16_t code)
{
    // The family in byte 4, the language of origin in bytes 6-7.
    InfoMot::Etymologie e{};
    e.octets[4] = famille;
    e.octets[6] = static_cast<unsigned char>(code & 0xFF);
    e.octets[7] = static_cast<unsigned char>(code >> 8);
    return e;
}

// Native stock (family 1) twice, a borrowing (2) and a creation (4).
MotPourPrismeMotsImpl const kLoup(u"QuorvelFR", eLangue::Francais, 611, 0, kCategGrossiereNomCommun);
MotPourPrismeMotsImpl const kMange(u"QuorvelFR", eLangue::Francais, 612, 0, kCategGrossiereVerbe);
MotPourPrismeMotsImpl const kLa(u"QuorvelFR", eLangue::Francais, 613, 0, kCategGrossiereNomCommun);
MotPourPrismeMotsImpl const kPomme(u"QuorvelFR", eLangue::Francais, 614, 0, kCategGrossiereNomCommun);
std::vector<InfoMot::Etymologie> const kOriginesLoup = {Origine(1, 11)};
std::vector<InfoMot::Etymologie> const kOriginesMange = {Origine(4, 21)};
std::vector<InfoMot::Etymologie> const kOriginesLa = {Origine(1, 12)};
std::vector<InfoMot::Etymologie> const kOriginesPomme = {Origine(2, 31)};

IdPrisme Fr(fixture::eNoPrismeFixture no)
{
    return fixture::IdPrismeFixture(eLangue::Francais, no);
}

// The inspection prisms each word is filed under: two noun phrases and a verb
// phrase, a subject and a complement, a verb in the present.
std::vector<IdPrisme> const kPrismesLoup = {Fr(fixture::kPrismeFixtureGroupesNominaux), Fr(fixture::kPrismeFixtureSujets)};
std::vector<IdPrisme> const kPrismesMange = {Fr(fixture::kPrismeFixtureGroupesVerbaux), Fr(fixture::kPrismeFixturePresent)};
std::vector<IdPrisme> const kPrismesPomme = {Fr(fixture::kPrismeFixtureGroupesNominaux),
                                             Fr(fixture::kPrismeFixtureComplements)};

fixture::UniteScriptee Unite(int jeton, char const *graphie, MotPourPrismeMots const *mot,
                             std::vector<InfoMot::Etymologie> const *origines,
                             std::vector<IdPrisme> const *prismes = nullptr)
{
    fixture::UniteScriptee u;
    u.debut = jeton;
    u.fin = jeton + 1;
    if (mot != nullptr) {
        fixture::MotScripte m;
        m.jeton = jeton;
        m.jetonFin = jeton + 1;
        m.graphie = graphie;
        m.reponses = [mot, origines, prismes](fixture::InfoMotReglable &r) {
            r.motPrisme = mot;
            r.etymologies = origines;
            r.prismes = prismes;
        };
        u.mots.push_back(m);
    }
    return u;
}

std::vector<fixture::SegmentScripte> Script()
{
    fixture::ArbreScripte a;
    for (int j = 0; j < 16; ++j) {
        if (j == 3)
            a.unites.push_back(Unite(j, "loup", &kLoup, &kOriginesLoup, &kPrismesLoup));
        else if (j == 6)
            a.unites.push_back(Unite(j, "mange", &kMange, &kOriginesMange, &kPrismesMange));
        else if (j == 9)
            a.unites.push_back(Unite(j, "la", &kLa, &kOriginesLa));
        else if (j == 12)
            a.unites.push_back(Unite(j, "pomme", &kPomme, &kOriginesPomme, &kPrismesPomme));
        else
            a.unites.push_back(Unite(j, nullptr, nullptr, nullptr));
    }
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = 16;
    segment.arbres = {a};
    return {segment};
}

// Three errors filed under the French errors' grouping classes: "mange" and
// "pomme" under the spelling class's agreement sub-class, "des" under the
// syntax class. Four words: tokens 0, 3, 6 and 9 of 13.
std::u16string const kPhraseGroupes = u"Ils mange des pomme.";
// The same in English, under the English module's classes.
std::u16string const kPhraseGroupesEn = u"They eats two apple.";

std::vector<fixture::SegmentScripte> ScriptGroupes(eLangue langue)
{
    auto const id = [langue](fixture::eNoPrismeFixture no) { return fixture::IdPrismeFixture(langue, no); };
    fixture::ArbreScripte a;
    for (int j = 0; j < 13; ++j) {
        fixture::UniteScriptee u;
        u.debut = j;
        u.fin = j + 1;
        if (j == 3 || j == 6 || j == 9) {
            IdPrisme const classe = id(j == 6 ? fixture::kPrismeFixtureSyntaxe : fixture::kPrismeFixtureAccordsGroupe);
            fixture::ErreurScriptee e;
            e.code = static_cast<uint16_t>(10 + j);
            e.reponses = [classe](fixture::ErrInfoReglable &err) {
                err.masqueCategories = 0x01;
                err.regroupementScripte = classe;
            };
            u.erreurs.push_back(e);
        }
        a.unites.push_back(u);
    }
    fixture::SegmentScripte segment;
    segment.debut = 0;
    segment.fin = 13;
    segment.arbres = {a};
    return {segment};
}

class PanneauxFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        auto *fr = essai_fixture::ModuleScriptable(eLangue::Francais);
        if (fr == nullptr)
            return;
        fr->scriptAnalyse[kPhrase] = Script();
        fr->scriptAnalyse[kPhraseGroupes] = ScriptGroupes(eLangue::Francais);
        if (auto *en = essai_fixture::ModuleScriptable(eLangue::Anglais))
            en->scriptAnalyse[kPhraseGroupesEn] = ScriptGroupes(eLangue::Anglais);
        // The program's start installs the panels' factory.
        VoletsPrismes::InstalleFabriquePanneaux(&CreePanneauPrisme);
        pret = true;
    }
    static void TearDownTestSuite()
    {
        VoletsPrismes::InstalleFabriquePanneaux(nullptr);
        CtrlFilsAnalyse::Commun()->ArreteFils();
    }
    void SetUp() override
    {
        ASSERT_TRUE(pret);
        fenetre = std::make_unique<essais_zone::FenetreZoneEnregistreuse>();
        fenetre->resize(1000, 700);
        zone = new ZoneCorrection(soutien_quorvel::MoteurCorrecteur::Contexte(), fenetre.get());
        fenetre->Accueille(zone);
        fenetre->show();
    }
    void TearDown() override
    {
        delete zone.data();
        agent.reset();
        fenetre.reset();
    }
    bool Attache(std::u16string const &texte)
    {
        agent = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{texte});
        zone->DonneCtrlCorrecteur()->AttacheTexteur(agent.get());
        return soutien_quorvel::AttendsFinAffichage(*zone->DonneCtrlCorrecteur());
    }

    std::unique_ptr<essais_zone::FenetreZoneEnregistreuse> fenetre;
    QPointer<ZoneCorrection> zone;
    std::unique_ptr<soutien_quorvel::AgentTexteurEssai> agent;
    static inline bool pret = false;
};

bool AttendsQue(std::function<bool()> const &condition, int ms = 10000)
{
    return QTest::qWaitFor(condition, ms);
}

// A user's click inside a slice of the pie, away from its edges; false when
// the slice is not drawn.
bool CliqueSurPointe(Tarte *tarte, int index)
{
    tarte->grab();
    for (int y = 0; y < tarte->height(); y += 3)
        for (int x = 0; x < tarte->width(); x += 3) {
            QPoint const p(x, y);
            if (tarte->IndexAuPoint(p) == index && tarte->IndexAuPoint(p + QPoint(4, 0)) == index &&
                tarte->IndexAuPoint(p - QPoint(4, 0)) == index && tarte->IndexAuPoint(p + QPoint(0, 4)) == index &&
                tarte->IndexAuPoint(p - QPoint(0, 4)) == index) {
                QTest::mouseClick(tarte, Qt::LeftButton, {}, p);
                return true;
            }
        }
    return false;
}

} // namespace

TEST_F(PanneauxFixture, LEtymologieMontreLesOriginesScripteesEtUneOrigineChoisieEstCelleDuCorrecteur)
{
    ASSERT_TRUE(Attache(kPhrase));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ctrl->langue = eLangue::Francais;
    zone->SelectionnePrisme(Prisme::FiltreEtymologie());
    PanneauEtymologie *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauEtymologie *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    })) << "no etymology panel shown";
    Tarte *tarte = panneau->DonneTarte();

    // The slices, in the panel's order of origins, are the controller's
    // counts: native stock twice, one creation, one borrowing.
    std::map<uint8_t, int32_t> origines;
    ASSERT_TRUE(AttendsQue([&] {
        ctrl->DonneOriginesEtymologie(origines);
        panneau->Actualise();
        return origines == std::map<uint8_t, int32_t>{{1, 2}, {2, 1}, {4, 1}};
    })) << origines.size();
    std::vector<int> const &codes = PanneauEtymologie::CodesOrigines();
    ASSERT_EQ(tarte->DonneNombreDePointe(), static_cast<int>(codes.size()));
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(codes[i]);
        EXPECT_EQ(tarte->Pointe(static_cast<int>(i))->DonneValeur(), origines[static_cast<uint8_t>(codes[i])]);
    }

    // The creations' slice chosen: the corrector highlights that origin in
    // the etymology prism; chosen again, back to every origin.
    int const creations = static_cast<int>(std::find(codes.begin(), codes.end(), 4) - codes.begin());
    ASSERT_LT(creations, static_cast<int>(codes.size()));
    ASSERT_TRUE(CliqueSurPointe(tarte, creations)) << "the creations' slice is not drawn";
    EXPECT_TRUE(AttendsQue([&] { return ctrl->optionEtymologie == 4; })) << ctrl->optionEtymologie;
    EXPECT_EQ(ctrl->prismeCourant, Prisme::FiltreEtymologie());
    ASSERT_TRUE(CliqueSurPointe(tarte, creations));
    EXPECT_TRUE(AttendsQue([&] { return ctrl->optionEtymologie == 0; })) << ctrl->optionEtymologie;
}

namespace {

// The entries of an inspection line as the user reads them, separators left out.
QStringList Entrees(LigneInspection const *ligne)
{
    QStringList textes;
    DComboBox const *liste = ligne->DonneListe();
    for (int i = 0; i < liste->count(); ++i)
        if (!liste->itemText(i).isEmpty())
            textes << liste->itemText(i);
    return textes;
}

// Chooses the entry that stands for a prism, as the user picks it from the list.
bool Choisis(LigneInspection *ligne, Filtre const *prisme)
{
    DComboBox *liste = ligne->DonneListe();
    int const i = liste->findData(LigneInspection::DonneeDe(prisme), LigneInspection::kRolePrisme, Qt::MatchExactly);
    if (i < 0)
        return false;
    liste->setCurrentIndex(i);
    return true;
}

Filtre const *FiltreFr(fixture::eNoPrismeFixture no)
{
    return FiltrePourId(Fr(no));
}

QList<QString> Textes(Etiquettes const *e)
{
    QList<QString> t;
    for (Etiquette const *x : e->DonneListeEtiquettes())
        t << x->DonneTexte();
    return t;
}

// A user's click in the middle of a bar of the chart.
bool CliqueSurBarre(Histogramme *barres, int index)
{
    // The bars' places are laid out when the chart paints.
    barres->grab();
    QList<QRectF> const bandes = barres->DonneRectanglesBandes();
    if (index >= bandes.size() || bandes[index].isEmpty())
        return false;
    QTest::mouseClick(barres, Qt::LeftButton, {}, bandes[index].center().toPoint());
    return true;
}

} // namespace

// "Groupes", "Fonctions" and "Conjugaison", which the staged modules give no
// prisms under, each show their inspection panel: the top line lists the
// module's prisms with the counts the controller gives for the scripted words,
// the first is the prism the text shows, and an entry chosen becomes it. Under
// "Conjugaison" the simple tenses open a second line with its own "Tous".
TEST_F(PanneauxFixture, GroupesFonctionsEtConjugaisonMontrentLeursListesEtUneEntreeChoisieEstLePrismeMontre)
{
    ASSERT_TRUE(Attache(kPhrase));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ctrl->langue = eLangue::Francais;
    using fixture::eNoPrismeFixture;
    struct Entree {
        eNoPrismeFixture no;
        char const *titre;
        int nombre; // the scripted words filed under it
    };
    struct Cas {
        char const *nom;
        Filtre const *prisme;
        std::vector<Entree> entrees;
        eNoPrismeFixture choix;
    };
    std::vector<Cas> const cas = {
        {"Groupes",
         Prisme::FiltreGroupes(),
         {{fixture::kPrismeFixtureGroupesNominaux, "Groupes nominaux", 2},
          {fixture::kPrismeFixtureGroupesVerbaux, "Groupes verbaux", 1}},
         fixture::kPrismeFixtureGroupesVerbaux},
        {"Fonctions",
         Prisme::FiltreFonctions(),
         {{fixture::kPrismeFixtureSujets, "Sujets", 1}, {fixture::kPrismeFixtureComplements, "Compléments", 1}},
         fixture::kPrismeFixtureComplements},
        {"Conjugaison",
         Prisme::FiltreConjugaison(),
         {{fixture::kPrismeFixtureTempsSimples, "Temps simples", 1}, {fixture::kPrismeFixtureTempsComposes, "Temps composés", 0}},
         fixture::kPrismeFixtureTempsSimples},
    };
    for (Cas const &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_NE(c.prisme, nullptr);
        zone->SelectionnePrisme(c.prisme);
        PanneauInspection *panneau = nullptr;
        ASSERT_TRUE(AttendsQue([&] {
            panneau = qobject_cast<PanneauInspection *>(zone->DonnePanneauCourant());
            return panneau != nullptr && panneau->DonnePrisme() == c.prisme && panneau->isVisible();
        })) << "no inspection panel shown";
        LigneInspection *haut = panneau->DonneLigneHaut();
        ASSERT_NE(haut, nullptr) << "the module's prisms give the panel its first line";
        EXPECT_TRUE(haut->isVisible());

        // Each entry reads its title and the controller's count, which is the
        // number of scripted words filed under it.
        QStringList attendues;
        for (Entree const &e : c.entrees) {
            int const n = ctrl->DonneNbDetectionsPrisme(FiltreFr(e.no));
            attendues << (n < 1 ? QString::fromUtf8(e.titre) : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(e.titre)).arg(n));
        }
        EXPECT_TRUE(AttendsQue([&] {
            panneau->Actualise();
            bool comptes = true;
            for (Entree const &e : c.entrees)
                comptes = comptes && ctrl->DonneNbDetectionsPrisme(FiltreFr(e.no)) == e.nombre;
            return comptes && Entrees(haut) == attendues;
        })) << qPrintable(Entrees(haut).join(u'|')) << " / " << qPrintable(attendues.join(u'|'));
        for (Entree const &e : c.entrees)
            EXPECT_EQ(ctrl->DonneNbDetectionsPrisme(FiltreFr(e.no)), e.nombre) << e.titre;
        EXPECT_EQ(Entrees(haut).size(), static_cast<qsizetype>(c.entrees.size())) << "these lines have no \"Tous\"";
        // The first entry is chosen, and it is the prism the text shows.
        EXPECT_EQ(panneau->DonneFiltreCourant(), FiltreFr(c.entrees.front().no));
        EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == FiltreFr(c.entrees.front().no); }));

        Filtre const *choisi = FiltreFr(c.choix);
        ASSERT_TRUE(Choisis(haut, choisi));
        EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == choisi; }));
        EXPECT_EQ(panneau->DonneFiltreCourant(), choisi);
    }

    // Under the simple tenses, a second line: the present with its count and
    // "Tous", which stands for the simple tenses as a whole.
    PanneauInspection *panneau = qobject_cast<PanneauInspection *>(zone->DonnePanneauCourant());
    ASSERT_NE(panneau, nullptr);
    LigneInspection *sous = nullptr;
    for (LigneInspection *ligne : panneau->DonneLignes())
        if (ligne->DonnePrisme() == FiltreFr(fixture::kPrismeFixtureTempsSimples))
            sous = ligne;
    ASSERT_NE(sous, nullptr);
    EXPECT_TRUE(sous->isVisible());
    int const presents = ctrl->DonneNbDetectionsPrisme(FiltreFr(fixture::kPrismeFixturePresent));
    EXPECT_EQ(presents, 1);
    EXPECT_EQ(Entrees(sous), (QStringList{QStringLiteral("Présent (%1)").arg(presents), QStringLiteral("Tous (%1)").arg(presents)}));
    EXPECT_EQ(ctrl->prismeCourant, FiltreFr(fixture::kPrismeFixtureTempsSimples));
    ASSERT_TRUE(Choisis(sous, FiltreFr(fixture::kPrismeFixturePresent)));
    EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == FiltreFr(fixture::kPrismeFixturePresent); }));
    // The compound tenses have no second line: choosing them hides it.
    ASSERT_TRUE(Choisis(panneau->DonneLigneHaut(), FiltreFr(fixture::kPrismeFixtureTempsComposes)));
    EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == FiltreFr(fixture::kPrismeFixtureTempsComposes); }));
    EXPECT_FALSE(sous->isVisible());
}

// The grouping panel on the fixture's errors grouping: its two classes as bars
// with the controller's counts; a click on the spelling class's bar chooses
// it and opens its sub-classes, and a click on the agreement sub-class's bar
// chooses that one. With and without the height animations.
TEST_F(PanneauxFixture, LesRegroupementsMontrentLesClassesEtUnClicChoisitUneClassePuisSaSousClasse)
{
    ASSERT_TRUE(Attache(kPhraseGroupes));
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    ctrl->langue = eLangue::Francais;
    Filtre const *racine = Prisme::FiltreRegroupementsErreurs(eLangue::Francais);
    Filtre const *orthographe = FiltreFr(fixture::kPrismeFixtureOrthographe);
    Filtre const *accords = FiltreFr(fixture::kPrismeFixtureAccordsGroupe);
    Filtre const *syntaxe = FiltreFr(fixture::kPrismeFixtureSyntaxe);
    ASSERT_NE(racine, nullptr);
    ASSERT_NE(accords, nullptr);
    zone->SelectionnePrisme(Prisme::FiltreRegroupements());
    PanneauRegroupement *panneau = nullptr;
    ASSERT_TRUE(AttendsQue([&] {
        panneau = qobject_cast<PanneauRegroupement *>(zone->DonnePanneauCourant());
        return panneau != nullptr && panneau->isVisible();
    })) << "no grouping panel shown";

    // The classes, with the errors the controller counts for each: the
    // agreement sub-class's two count for the spelling class.
    std::vector<CtrlCorrecteur::LigneRegroupement> lignes;
    ASSERT_TRUE(AttendsQue([&] {
        lignes.clear();
        ctrl->AjouteLignesRegroupementsNiveau1(lignes, racine);
        panneau->Actualise();
        return lignes.size() == 2 && panneau->DonneHaut().size() == 2;
    })) << lignes.size();
    EXPECT_EQ(lignes[0].filtre, orthographe);
    EXPECT_EQ(lignes[0].erreursATraiter, 2);
    EXPECT_EQ(lignes[1].filtre, syntaxe);
    EXPECT_EQ(lignes[1].erreursATraiter, 1);
    EXPECT_EQ(Textes(panneau->DonneEtiquettesHaut()), (QList<QString>{QStringLiteral("Orthographe"), QStringLiteral("Syntaxe")}));
    for (std::size_t i = 0; i < 2; ++i) {
        unsigned int somme = 0;
        for (unsigned int n : panneau->DonneHaut()[i].compteurs)
            somme += n;
        EXPECT_EQ(static_cast<int>(somme), lignes[i].erreursATraiter) << i;
    }
    EXPECT_FALSE(panneau->DonneBarresHaut()->isHidden());
    EXPECT_TRUE(panneau->DonneEtiquettesSous()->isHidden()) << "no sub-classes before a class is chosen";
    EXPECT_TRUE(panneau->DonneLigneVide()->isHidden());

    for (int animer : {0, 1}) {
        SCOPED_TRACE(animer ? "with animations" : "without animations");
        PanneauRegroupement::MetsAnimationsPermises(animer);
        auto const finies = [&] {
            return panneau->findChildren<QPropertyAnimation *>().isEmpty();
        };
        ASSERT_TRUE(CliqueSurBarre(panneau->DonneBarresHaut(), 0)) << "the spelling class's bar is not drawn";
        EXPECT_TRUE(AttendsQue([&] { return panneau->DonneRegroupementCourant() == orthographe; }));
        EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == orthographe; }));
        EXPECT_EQ(panneau->DonneEtiquettesHaut()->DonneIndexSelectionnay(), 0);
        EXPECT_EQ(Textes(panneau->DonneEtiquettesSous()), QList<QString>{QStringLiteral("Accords")});
        ASSERT_TRUE(AttendsQue(finies));
        EXPECT_EQ(panneau->DonneBarresSous()->height(), panneau->DonneBarresSous()->minimumSizeHint().height());
        EXPECT_GT(panneau->DonneBarresSous()->height(), 0);

        ASSERT_TRUE(CliqueSurBarre(panneau->DonneBarresSous(), 0)) << "the agreement sub-class's bar is not drawn";
        EXPECT_TRUE(AttendsQue([&] { return panneau->DonneRegroupementCourant() == accords; }));
        EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == accords; }));
        EXPECT_EQ(panneau->DonneEtiquettesSous()->DonneIndexSelectionnay(), 0);
        EXPECT_EQ(panneau->DonneEtiquettesHaut()->DonneIndexSelectionnay(), 0) << "its class stays chosen";

        // Outside the bars: back to the whole errors grouping.
        panneau->DonneBarresHaut()->MetsBarreSelectionnay(-1);
        EXPECT_TRUE(AttendsQue([&] { return ctrl->prismeCourant == racine; }));
        ASSERT_TRUE(AttendsQue(finies));
    }
    PanneauRegroupement::MetsAnimationsPermises(-1);
}

// The grouping panel follows each text's language, as the engine measures it:
// a French and an English text in two tabs, each tab's panel shows its
// language's classes, and a class chosen in one tab leaves the other's
// corrector on its own grouping.
TEST_F(PanneauxFixture, LesRegroupementsSuiventLaLangueDeChaqueTexte)
{
    ASSERT_NE(essai_fixture::ModuleScriptable(eLangue::Anglais), nullptr);
    ASSERT_TRUE(Attache(kPhraseGroupes));
    auto fenetreEn = std::make_unique<essais_zone::FenetreZoneEnregistreuse>();
    fenetreEn->resize(1000, 700);
    QPointer<ZoneCorrection> zoneEn = new ZoneCorrection(soutien_quorvel::MoteurCorrecteur::Contexte(), fenetreEn.get());
    fenetreEn->Accueille(zoneEn);
    fenetreEn->show();
    auto agentEn = std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{kPhraseGroupesEn});
    zoneEn->DonneCtrlCorrecteur()->AttacheTexteur(agentEn.get());
    ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*zoneEn->DonneCtrlCorrecteur()));

    struct Onglet {
        char const *nom;
        ZoneCorrection *zone;
        eLangue langue;
        QList<QString> classes;
        PanneauRegroupement *panneau = nullptr;
    };
    std::vector<Onglet> onglets = {
        {"French", zone.data(), eLangue::Francais, {QStringLiteral("Orthographe"), QStringLiteral("Syntaxe")}},
        {"English", zoneEn.data(), eLangue::Anglais, {QStringLiteral("Spelling"), QStringLiteral("Syntax")}},
    };
    for (Onglet &o : onglets) {
        SCOPED_TRACE(o.nom);
        CtrlCorrecteur *ctrl = o.zone->DonneCtrlCorrecteur();
        // Nothing sets the language by hand: the engine measured it.
        ASSERT_TRUE(AttendsQue([&] { return ctrl->langue == o.langue; })) << static_cast<int>(ctrl->langue);
        o.zone->SelectionnePrisme(Prisme::FiltreRegroupements());
        EXPECT_TRUE(AttendsQue([&] {
            o.panneau = qobject_cast<PanneauRegroupement *>(o.zone->DonnePanneauCourant());
            return o.panneau != nullptr && o.panneau->isVisible() && Textes(o.panneau->DonneEtiquettesHaut()) == o.classes;
        })) << qPrintable(o.panneau != nullptr ? QStringList(Textes(o.panneau->DonneEtiquettesHaut())).join(u'|')
                                               : QString());
        ASSERT_NE(o.panneau, nullptr);
        EXPECT_EQ(o.panneau->DonneRegroupementCourant(), Prisme::FiltreRegroupementsErreurs(o.langue));
    }

    // The English spelling class chosen: the English corrector shows it, the
    // French one keeps its whole errors grouping.
    Filtre const *orthographeEn = FiltrePourId(fixture::IdPrismeFixture(eLangue::Anglais, fixture::kPrismeFixtureOrthographe));
    ASSERT_TRUE(CliqueSurBarre(onglets[1].panneau->DonneBarresHaut(), 0));
    EXPECT_TRUE(AttendsQue([&] { return zoneEn->DonneCtrlCorrecteur()->prismeCourant == orthographeEn; }));
    EXPECT_EQ(Textes(onglets[1].panneau->DonneEtiquettesSous()), QList<QString>{QStringLiteral("Agreement")});
    EXPECT_EQ(zone->DonneCtrlCorrecteur()->prismeCourant, Prisme::FiltreRegroupementsErreurs(eLangue::Francais));
    EXPECT_EQ(onglets[0].panneau->DonneRegroupementCourant(), Prisme::FiltreRegroupementsErreurs(eLangue::Francais));

    delete zoneEn.data();
    agentEn.reset();
    fenetreEn.reset();
}

// One zone given a text of the other language, and back: the language the
// engine measures for the new text replaces the old one, and the grouping
// panel left open shows the new language's classes.
TEST_F(PanneauxFixture, UneZoneRattacheeAUnTexteDeLAutreLangueMontreLesClassesDeCetteLangue)
{
    ASSERT_NE(essai_fixture::ModuleScriptable(eLangue::Anglais), nullptr);
    struct Texte {
        char const *nom;
        std::u16string texte;
        eLangue langue;
        QList<QString> classes;
    };
    std::vector<Texte> const textes = {
        {"French", kPhraseGroupes, eLangue::Francais, {QStringLiteral("Orthographe"), QStringLiteral("Syntaxe")}},
        {"then English", kPhraseGroupesEn, eLangue::Anglais, {QStringLiteral("Spelling"), QStringLiteral("Syntax")}},
        {"then French again", kPhraseGroupes, eLangue::Francais, {QStringLiteral("Orthographe"), QStringLiteral("Syntaxe")}},
    };
    CtrlCorrecteur *ctrl = zone->DonneCtrlCorrecteur();
    // Each agent stays alive while the controller may still hold it.
    std::vector<std::unique_ptr<soutien_quorvel::AgentTexteurEssai>> agents;
    PanneauRegroupement *panneau = nullptr;
    for (Texte const &t : textes) {
        SCOPED_TRACE(t.nom);
        agents.push_back(std::make_unique<soutien_quorvel::AgentTexteurEssai>(std::vector<std::u16string>{t.texte}));
        ctrl->AttacheTexteur(agents.back().get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        EXPECT_TRUE(AttendsQue([&] { return ctrl->langue == t.langue; })) << static_cast<int>(ctrl->langue);
        EXPECT_EQ(ctrl->languePrincipale, t.langue);
        EXPECT_EQ(ctrl->languePanneau, t.langue);
        if (panneau == nullptr)
            zone->SelectionnePrisme(Prisme::FiltreRegroupements());
        EXPECT_TRUE(AttendsQue([&] {
            panneau = qobject_cast<PanneauRegroupement *>(zone->DonnePanneauCourant());
            return panneau != nullptr && panneau->isVisible() && Textes(panneau->DonneEtiquettesHaut()) == t.classes;
        })) << qPrintable(panneau != nullptr ? QStringList(Textes(panneau->DonneEtiquettesHaut())).join(u'|') : QString());
        ASSERT_NE(panneau, nullptr);
        EXPECT_EQ(panneau->DonneRegroupementCourant(), Prisme::FiltreRegroupementsErreurs(t.langue));
    }
    // The zone goes before the agent it holds.
    agent = std::move(agents.back());
}

// The corrector's statistics and its folder correction: the count labels,
// durations, amounts and writing-gauge texts through the program's real
// catalogues in French and in English (the locale pinned on the personal
// context), the language labels, the counts of a real document against a
// recount, and a folder of four real documents corrected through the
// folder agent: analysis states, language bits, counts, the title, the
// folder entries and the switch of the current document.

#include <memory>
#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Quorvel/corrector/TexteurMultiDocument.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "Quorvel/detections/Affichage.h"
#include "Quorvel/tests/soutien/AgentTexteurEssai.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/AttenteCorrecteur.h"
#include "Quorvel/tests/soutien/CorrecteurEssai.h"
#include "Quorvel/tests/soutien/FenCorrecteurEnregistreuse.h"
#include "Quorvel/tests/soutien/FichiersMultiDoc.h"
#include "Quorvel/tests/soutien/MoteurCorrecteur.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libparlance/corrector/CtrlCorr.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"
#include "libparlance/prisms/Prisme.h"
#include "libparlance/prisms/TextesFiltres.h"

using soutien_quorvel::AgentTexteurEssai;
using soutien_quorvel::FenCorrecteurEnregistreuse;
using soutien_quorvel::MoteurCorrecteur;

namespace {

// Converts to UTF-8 so the result compares byte for byte with the plain char literals of the
// expectations, and so a failing check prints readable text.
std::string S(UniChaine const &u) { return QString(u).toStdString(); }

// The personal context's locale for the scope, then the one it had.
class StLocale {
public:
    // The old locale is copied in the initializer list, before the body overwrites it; the reverse
    // order would save the new one. Scopes may nest: destructors run in reverse order, so each one
    // puts back the locale its own constructor found.
    explicit StLocale(DLocale locale) : sauve(MoteurCorrecteur::Contexte()->DonneLocale())
    {
        MoteurCorrecteur::Contexte()->DonneLocale() = locale;
    }
    ~StLocale() { MoteurCorrecteur::Contexte()->DonneLocale() = sauve; }

private:
    // A copy held by value, so assigning to the context's locale afterwards leaves it untouched.
    DLocale sauve;
};

DLocale const kFrancais(DLocale::kFrancaisCanada);
DLocale const kAnglais(DLocale::kAnglaisEtatsUnis);

// Fixture that starts each test without a controller. A test first calls Cree for a bare
// controller whose fields it sets by hand, or Ouvre for a real text analysed to the end. The
// folder fixture further down builds on it with its own preparation.
class Statistiques : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(MoteurCorrecteur::Contexte(), nullptr);
        // A static setting, not one of a controller, so it can be made here, before Cree builds
        // one.
        CtrlCorrecteur::MetsBudgetTrancheAnalyse(10);
    }
    // Tests may stop at a failed ASSERT with the controller still attached; destroying it here
    // covers that path too, while the window and the agent are still alive.
    void TearDown() override { soutien_quorvel::DetruisCorrecteur(ctrl); }
    void Cree(bool multi = false) { ctrl = soutien_quorvel::CreeCorrecteur(*MoteurCorrecteur::Contexte(), fenetre, multi); }
    // The agent exists before the controller is attached to it, and the wait ends once the display
    // is complete, so callers can read counts at once. A failed ASSERT leaves only this helper:
    // the calling test body goes on after it.
    void Ouvre(std::vector<std::u16string> const &zones)
    {
        agent = std::make_unique<AgentTexteurEssai>(zones);
        Cree();
        ctrl->AttacheTexteur(agent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
    }
    // The number as the locale writes it.
    static std::string N(DLocale locale, int n) { return S(UniChaine::DonneNombreFormatay(locale, n)); }

    // The order of these three members matters: C++ destroys them from last to first, so the
    // controller goes before the agent it is attached to and before the window it was created
    // with.
    FenCorrecteurEnregistreuse fenetre;
    std::unique_ptr<AgentTexteurEssai> agent;
    std::unique_ptr<CtrlCorrecteur> ctrl;
};

// ---- Durations and amounts ----

TEST_F(Statistiques, DureesDesTempsDeLecture)
{
    Cree();
    StLocale locale(kFrancais);
    struct Cas {
        char const *nom;
        uint64_t secondes;
        char const *attendu;
    };
    // Two units at most are written. 3725 s is 1 h, 2 min and 5 s, and the 5 s are dropped; 125 s
    // has no hour, so its seconds stay. A zero second unit is still written, as in "1 h 0 min" for
    // 3600 and "1 min 0 s" for 60.
    for (Cas const &c : {
             Cas{"une heure et deux minutes, les secondes tombent", 3725, "1 h 2 min"},
             Cas{"exactement une heure", 3600, "1 h 0 min"},
             Cas{"minutes et secondes", 125, "2 min 5 s"},
             Cas{"secondes seules", 59, "59 s"},
             Cas{"rien", 0, "0 s"},
             Cas{"une minute pile", 60, "1 min 0 s"},
         }) {
        SCOPED_TRACE(c.nom);
        UniChaine texte;
        ctrl->FormateDuree(texte, c.secondes);
        EXPECT_EQ(S(texte), c.attendu);
    }
    // Many hours: the hours are written by the locale, never wrapped.
    UniChaine texte;
    // 12345 h make 44,442,000 s; the 61 s added give one minute, and the last second is dropped.
    // Hours taken modulo 24 would show 9 here. The expected hours go through N, so the test does
    // not fix the locale's digit grouping.
    ctrl->FormateDuree(texte, uint64_t(12345) * 3600 + 61);
    EXPECT_EQ(S(texte), N(kFrancais, 12345) + " h 1 min");
}

TEST_F(Statistiques, MontantsSymboleEtCode)
{
    Cree();
    struct Cas {
        char const *nom;
        DLocale locale;
        char16_t const *devise;
        char const *attendu;
    };
    // The amount is text already formatted and comes out unchanged: its comma stays even under the
    // English locale. Only the place of the currency varies: a symbol goes in front without a
    // space in English, whereas a code such as CHF follows in both languages. An empty currency
    // leaves the separating space at the end.
    for (Cas const &c : {
             Cas{"symbole en français", kFrancais, u"$", "12,50 $"},
             Cas{"code en français", kFrancais, u"CHF", "12,50 CHF"},
             Cas{"symbole en anglais, devant", kAnglais, u"$", "$12,50"},
             Cas{"code en anglais, derrière", kAnglais, u"CHF", "12,50 CHF"},
             Cas{"devise vide", kFrancais, u"", "12,50 "},
         }) {
        SCOPED_TRACE(c.nom);
        // Built inside the loop, so the context gets its former locale back before the next case
        // sets its own.
        StLocale locale(c.locale);
        UniChaine texte;
        ctrl->FormateMontant(texte, UniChaine(u"12,50"), UniChaine(c.devise));
        EXPECT_EQ(S(texte), c.attendu);
    }
}

// ---- The writing gauge ----

TEST_F(Statistiques, NiveauxDuQuorvelmetre)
{
    Cree();
    for (DLocale locale : {kFrancais, kAnglais}) {
        StLocale pose(locale);
        // Declared inside the locale loop: definitions are compared within one language, not
        // between French and English.
        std::vector<std::string> vues;
        // Runs one step past each end of the valid range 1 to 5: levels 0 and 6 must give an empty
        // definition and an empty word.
        for (int niveau = 0; niveau <= 6; ++niveau) {
            SCOPED_TRACE(niveau);
            UniChaine definition;
            ctrl->DonneDefinitionNiveauQuorvelmetre(definition, niveau);
            if (niveau < 1 || niveau > 5) {
                EXPECT_TRUE(definition.EstVide());
                EXPECT_TRUE(ctrl->DonneMotNiveauQuorvelmetre(niveau).EstVide());
                continue;
            }
            EXPECT_GT(definition.Longueur(), 20);
            EXPECT_EQ(QString(definition).back(), QChar(u'.'));
            vues.push_back(S(definition));
        }
        // std::unique only removes neighbours that are equal, so the list is sorted first. Getting
        // end() back means nothing was removed, hence no two levels share a definition.
        std::sort(vues.begin(), vues.end());
        EXPECT_EQ(std::unique(vues.begin(), vues.end()), vues.end()) << "five different definitions";
    }
    // Stays alive until the end of the test. The French locale set a few lines below is stacked on
    // top of it and undone first, so the context ends with the locale it had at the start.
    StLocale anglais(kAnglais);
    EXPECT_EQ(S(ctrl->DonneMotNiveauQuorvelmetre(4)), "Master");
    UniChaine definition;
    ctrl->DonneDefinitionNiveauQuorvelmetre(definition, 1);
    // rfind with position 0 can only match at the very beginning, which makes this a prefix test:
    // the rest of the definition is free to change.
    EXPECT_EQ(S(definition).rfind("A person", 0), 0u) << S(definition);
    StLocale francais(kFrancais);
    EXPECT_EQ(S(ctrl->DonneMotNiveauQuorvelmetre(4)), "Maitre");
    EXPECT_EQ(S(ctrl->DonneMotNiveauQuorvelmetre(5)), "Brenmar");
    // Without application, nothing opens and nothing throws.
    ctrl->OuvreDictionnairesSurNiveau(4);
    ctrl->OuvreDictionnairesSurNiveau(0);
}

TEST_F(Statistiques, UnNiveauOuvreLesDictionnairesSurSonMot)
{
    Cree();
    StLocale francais(kFrancais);
    // Nothing passes this object to ctrl: its being in scope is enough for the look-ups to reach
    // its journal.
    AppliEnregistreuse appli;
    ctrl->OuvreDictionnairesSurNiveau(4);
    ASSERT_EQ(appli.Journal().size(), 1) << appli.Journal().join(u'\n').toStdString();
    // The word looked up is the level's French word in lower case: level 4 is labelled "Maitre"
    // and searched as "maitre". Only the start of the entry is compared.
    EXPECT_TRUE(appli.Journal()[0].startsWith(QStringLiteral("OuvreDictionnaires 17 \"maitre\" \"\" -1 \"\"")))
        << appli.Journal()[0].toStdString();
    // Without this the entry of level 4 would still be in the journal, and the emptiness check
    // below would fail.
    appli.ViderJournal();
    for (int niveau : {0, 6, -1})
        ctrl->OuvreDictionnairesSurNiveau(niveau);
    EXPECT_TRUE(appli.Journal().isEmpty()) << "no level, no look-up";
    // A failure to open is told to the user, never thrown at the panel.
    appli.echecOuvreDictionnaires = true;
    ctrl->OuvreDictionnairesSurNiveau(5);
    // The first expected entry is taken from the journal itself, so this line fixes the number of
    // entries and the second one; the next line checks the first. value(0) gives an empty string
    // on an empty journal, where an index would be out of range.
    EXPECT_EQ(appli.Journal(), (QStringList{appli.Journal().value(0), QStringLiteral("AlerteCommandeEchouee")}));
    EXPECT_TRUE(appli.Journal().value(0).startsWith(QStringLiteral("OuvreDictionnaires 17 \"brenmar\"")));
}

// ---- Labels ----

TEST_F(Statistiques, LibellesDuCompteDuPrismeCourant)
{
    Cree();
    // Takes the first of the three filters that exists and is a grouping. It may stay null; the
    // loop below then checks the language prism only.
    Filtre const *regroupement = nullptr;
    for (Filtre const *f : {Prisme::FiltreRegroupements(), Prisme::FiltreCorrection(), Prisme::FiltreCorrLing()})
        if (f != nullptr && f->EstRegroupement()) {
            regroupement = f;
            break;
        }
    struct Cas {
        char const *nom;
        DLocale locale;
        int nombre;
        std::string detections;
        std::string passages;
    };
    // The plural rule follows the locale: French keeps the singular for 0 and 1, English for 1
    // alone. Large numbers go through N, so the digit grouping is the locale's own.
    for (Cas const &c : {
             Cas{"zéro en français est au singulier", kFrancais, 0, "0 détection", "0 passage"},
             Cas{"un en français", kFrancais, 1, "1 détection", "1 passage"},
             Cas{"deux en français", kFrancais, 2, "2 détections", "2 passages"},
             Cas{"zéro en anglais est au pluriel", kAnglais, 0, "0 detections", "0 passages"},
             Cas{"un en anglais", kAnglais, 1, "1 detection", "1 passage"},
             Cas{"beaucoup en anglais", kAnglais, 12345, N(kAnglais, 12345) + " detections",
                 N(kAnglais, 12345) + " passages"},
         }) {
        SCOPED_TRACE(c.nom);
        StLocale locale(c.locale);
        if (regroupement != nullptr) {
            // No text is attached: the test writes the counts straight into the controller's
            // fields. The label of a grouping prism reads the total of its counter, and calls the
            // results "détections".
            ctrl->prismeCourant = regroupement;
            ctrl->statsTotales.compteursParFiltre[regroupement].total = c.nombre;
            UniChaine texte;
            ctrl->DonneLibelleNbPrismeCourant(texte);
            EXPECT_EQ(S(texte), c.detections);
        }
        ctrl->prismeCourant = Prisme::FiltreLangues();
        // The language prism needs this to have a label: with 0, the same prism gives an empty
        // one, as the loop after the cases checks. Its count comes from another table,
        // detectionsParFiltre, and is worded as "passages".
        ctrl->languesAffichees = 2;
        ctrl->statsTotales.detectionsParFiltre[Prisme::FiltreLangues()] = c.nombre;
        UniChaine texte;
        ctrl->DonneLibelleNbPrismeCourant(texte);
        EXPECT_EQ(S(texte), c.passages);
    }
    // Prisms without a count label.
    ctrl->languesAffichees = 0;
    for (Filtre const *f : {Prisme::FiltreLangues(), Prisme::FiltreTailles(), Prisme::FiltrePerformances(),
                            Prisme::FiltreCategoriesStats(), Prisme::FiltreMots(), Prisme::FiltreEtymologie()}) {
        ctrl->prismeCourant = f;
        // Starts non-empty so that the check proves the call clears its output rather than leaving
        // it alone.
        UniChaine texte(u"x");
        ctrl->DonneLibelleNbPrismeCourant(texte);
        EXPECT_TRUE(texte.EstVide());
    }
    // A rephrasing prism counts 1 for the prism rows.
    EXPECT_EQ(ctrl->DonneNbDetectionsPrisme(Prisme::FiltreReformulationReecrire()), 1);
    // A null prism is accepted and counts nothing.
    EXPECT_EQ(ctrl->DonneNbDetectionsPrisme(nullptr), 0);
}

TEST_F(Statistiques, LibellesDesLangues)
{
    Cree();
    StLocale locale(kFrancais);
    // The four fields are set by hand in place of an analysed text. 6 is the bits 2 and 4, and 14
    // adds the bit 8. The shares are indexed by language number: entry 1, French, holds the whole
    // text.
    ctrl->languesActives = 6;
    ctrl->languesAAfficher = 14;
    ctrl->languesPresentes = CtrlCorrecteur::kFrancais;
    ctrl->pourcentagesLangues = {0, 100, 0, 0};
    struct Cas {
        char const *nom;
        int langue;
        bool court;
        char const *attendu;
    };
    // With a share of 100 and no choice made, French is worded as "texte français" without a
    // figure. Language 2 reads its share of 0 and shows it. Numbers 0, 255 and -1 have no name, so
    // the label is empty instead of showing a percentage.
    for (Cas const &c : {
             Cas{"tout en français, choix non offert", 1, false, "texte français"},
             Cas{"forme courte", 1, true, "texte FR"},
             Cas{"anglais absent", 2, false, "0 % anglais"},
             Cas{"autre langue", 3, true, "0 % ?"},
             Cas{"langue 0 sans nom", 0, false, ""},
             Cas{"langue 255 sans nom", 255, false, ""},
             Cas{"langue négative", -1, true, ""},
         }) {
        SCOPED_TRACE(c.nom);
        UniChaine texte;
        ctrl->DonneLibelleLangue(texte, c.langue, c.court);
        EXPECT_EQ(S(texte), c.attendu);
    }
    // Once the user chose the languages here, the share is shown.
    ctrl->languesAAfficher = 2;
    UniChaine texte;
    ctrl->DonneLibelleLangue(texte, 1, false);
    EXPECT_EQ(S(texte), "100 % français");
    EXPECT_EQ(ctrl->DonnePourcentageLangue(1), 100.0);
    // 255 and -3 lie outside the four shares, so the answer is 0 and not an element read out of
    // bounds.
    EXPECT_EQ(ctrl->DonnePourcentageLangue(255), 0.0);
    EXPECT_EQ(ctrl->DonnePourcentageLangue(-3), 0.0);
}

TEST_F(Statistiques, PourcentagesSurUneBaseVideOuDepassee)
{
    Cree();
    StLocale locale(kFrancais);
    UniChaine vide, texte;
    // A null prism gives the text for no share at all. It is kept as the reference for the
    // comparisons below, which spares the test from spelling out the locale's way of writing it.
    ctrl->DonnePourcentageNombre(vide, nullptr, 5);
    // Every prism whose denominator is the main-category total: over an empty
    // base 0 %, a count above its base 100 %.
    Filtre const *prisme = nullptr;
    // Searches the common prisms by number, 1 to 399, and stops at the first that fits, since the
    // loop condition tests prisme. Numbers without a prism give null and are passed over.
    for (uint16_t n = 1; n < 400 && prisme == nullptr; ++n)
        if (Filtre const *f = FiltreCommunPourId(static_cast<ePrisme>(n)))
            if (f->DonneDenominateurPourPct() == kDenomPct2)
                prisme = f;
    if (prisme == nullptr)
        GTEST_SKIP() << "no prism counts against the main category";
    // A count of 5 over a base of 0: the case that would divide by zero without a guard.
    ctrl->statistiquesTotaux.denominateurCategPrincipale = 0;
    ctrl->DonnePourcentageNombre(texte, prisme, 5);
    EXPECT_EQ(S(texte), S(vide));
    // 9 over 4 would be 225 %; the result is capped at 100 %. The expected text comes from the
    // same formatter given the ratio 1.0, so spacing and decimals follow the locale.
    ctrl->statistiquesTotaux.denominateurCategPrincipale = 4;
    ctrl->DonnePourcentageNombre(texte, prisme, 9);
    UniChaine cent = UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationApplication(), kFrancais, 1.0, 1, false);
    EXPECT_EQ(S(texte), S(cent));
    ctrl->DonnePourcentageNombre(texte, prisme, -3);
    EXPECT_EQ(S(texte), S(vide)) << "a negative count is none";
}

TEST_F(Statistiques, EtymologieLignesPourcentagesEtPanneauDesLangues)
{
    Cree();
    // Etymology: nothing outside French and English; else the option's count.
    ctrl->statsTotales.originesEtymologie[0][3] = 5;
    ctrl->statsTotales.originesEtymologie[1][3] = 7;
    ctrl->optionEtymologie = 3;
    struct Cas {
        char const *nom;
        eLangue langue;
        int attendu;
    };
    for (Cas const &c : {Cas{"sans langue", eLangue::Invalide, 0}, Cas{"autre langue", eLangue::Autre, 0},
                         Cas{"français", eLangue::Francais, 5}, Cas{"anglais", eLangue::Anglais, 7}}) {
        SCOPED_TRACE(c.nom);
        ctrl->langue = c.langue;
        EXPECT_EQ(ctrl->DonneNbEtymologie(), c.attendu);
    }

    // Rows of a statistics table: the count of each, the total of those added to it.
    Filtre const *ling = Prisme::FiltreCorrLing();
    ASSERT_NE(ling, nullptr);
    ctrl->statsTotales.compteursParFiltre[ling].total = 4;
    CtrlCorrecteur::TableStatistiques table;
    // The flag says whether a row enters the total; the row itself is added in either case. The
    // three calls give 3 rows, 2 of them counted, and a total of 4, not 8, because the second row
    // repeats the same prism uncounted. A null prism makes a row of 0.
    ctrl->AjouteLigneStatistiques(table, true, ling, UniChaine(u"langue"));
    ctrl->AjouteLigneStatistiques(table, false, ling, UniChaine(u"encore"));
    ctrl->AjouteLigneStatistiques(table, true, nullptr, UniChaine(u"aucun"));
    EXPECT_EQ(table.nbLignes, 3);
    EXPECT_EQ(table.nbLignesComptees, 2);
    EXPECT_EQ(table.total, 4);
    ASSERT_EQ(table.lignes.size(), 3u);
    EXPECT_EQ(table.lignes[0].nombre, 4);
    EXPECT_EQ(S(table.lignes[1].libelle), "encore");
    EXPECT_EQ(table.lignes[2].nombre, 0);

    // The percentages toggle: flipped each time, the list shown again.
    bool const avant = ctrl->AfficheLesPourcentages();
    fenetre.ViderJournal();
    ctrl->BasculePourcentages();
    EXPECT_NE(ctrl->AfficheLesPourcentages(), avant);
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("ActualiseListeDetections")));
    // The second toggle also puts the setting back as the test found it.
    ctrl->BasculePourcentages();
    EXPECT_EQ(ctrl->AfficheLesPourcentages(), avant);

    // The language pane is per language only with several active languages
    // in the text and a principal prism that splits by language.
    ctrl->languePanneau = eLangue::Francais;
    // 0 is no language present, 2 only one, and 6 both bits 2 and 4. Only 6 can lead to a pane per
    // language, and only if the profile has both languages active.
    for (uint32_t presentes : {0u, 2u, 6u}) {
        SCOPED_TRACE(presentes);
        fenetre.ViderJournal();
        ctrl->languesPresentes = presentes;
        ctrl->MetsAJourLanguePanneau();
        // The expected answer is worked out from the current profile and principal prism instead
        // of being fixed, since both can differ from one setup to another. Without a principal
        // prism the pane is not split.
        Filtre const *principal = ctrl->prismePrincipal != nullptr ? ctrl->prismePrincipal->DonneFiltrePrincipal() : nullptr;
        uint32_t const actives = MoteurCorrecteur::Contexte()->DonnePrefsPrivees().LanguesActives();
        bool const plusieurs = ((presentes & actives & 2u) != 0) && ((presentes & actives & 4u) != 0);
        bool const parLangue = principal != nullptr && principal->ResultatsParLangue() && plusieurs;
        EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MetsLangueDuPanneau %1 1").arg(parLangue ? 1 : 0)))
            << fenetre.Journal().join(u',').toStdString();
    }
}

// ---- A real document ----

TEST_F(Statistiques, LesComptesEgalentUnRecompteEtLesLanguesCellesDuMoteur)
{
    // Each language has at least one misspelling or agreement error, so the counts compared below
    // are not all zero.
    Ouvre({u"Les arbers du jardin sont grands. Il fait cahud aujourd'hui. The childs play in the garden. "
           u"Nous avons mangé une pome."});
    StLocale locale(kFrancais);
    ASSERT_TRUE(ctrl->MetsAJourLanguesTexte());
    std::vector<double> const moteur = ctrl->ctrlCorr->DonnePourcentagesLangues(std::nullopt);
    // The controller keeps whole percentages and the engine fractions: 74.6 is expected as 75. The
    // bound on the engine's vector keeps the loop from reading past its end.
    for (size_t i = 0; i < 4 && i < moteur.size(); ++i)
        EXPECT_EQ(ctrl->pourcentagesLangues[i], static_cast<int>(std::lround(moteur[i]))) << i;
    EXPECT_NE(ctrl->DonneEtatDocument(0) & CtrlCorrecteur::kFrancais, 0u);

    // The counts equal a recount from zero over the shown displays.
    sStats recompte;
    for (Affichage *a : ctrl->affichagesAffiches)
        a->IncrementeStats(recompte, true);
    for (Filtre const *f : {Prisme::FiltreCorrLing(), Prisme::FiltreCorrection(), Prisme::FiltreCorrTypo()}) {
        if (f == nullptr)
            continue;
        // Two different figures of one counter: the active count is its total, while the detection
        // count is only what is left to treat.
        EXPECT_EQ(ctrl->DonneNbActivesPrisme(f, false, -1), recompte.compteursParFiltre.ValeurPour(f).total);
        EXPECT_EQ(ctrl->DonneNbDetectionsPrisme(f), recompte.compteursParFiltre.ValeurPour(f).aTraiter);
        EXPECT_EQ(ctrl->DonneNbPrismePourPanneau(f, false), ctrl->DonneNbActivesPrisme(f, false, -1));
    }
    // Without this, the equalities above would also hold if nothing had been detected at all.
    EXPECT_GT(ctrl->DonneNbActivesPrisme(Prisme::FiltreCorrLing(), false, -1), 0);

    // The statistics bar: sentences, words and the current prism's detections.
    fenetre.ViderJournal();
    ctrl->prismeCourant = Prisme::FiltreCorrLing();
    ctrl->ActualiseTextesStatistiques(true);
    // Fatal on purpose: the next lines read entries 0 to 2 by index.
    ASSERT_EQ(fenetre.textesStatistiques.size(), 4);
    // There is one display per sentence, so their number is the sentence count the bar must show.
    int const n = static_cast<int>(ctrl->affichagesAffiches.Taille());
    EXPECT_EQ(fenetre.textesStatistiques[1].toStdString(), N(kFrancais, n) + (n > 1 ? " phrases" : " phrase"));
    EXPECT_TRUE(fenetre.textesStatistiques[0].endsWith(QStringLiteral("détections")))
        << fenetre.textesStatistiques[0].toStdString();
    EXPECT_TRUE(fenetre.textesStatistiques[2].endsWith(QStringLiteral("mots")));
    // The statistics follow a change of the counts.
    fenetre.ViderJournal();
    ctrl->ActualiseApresChangementStats();
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("MetsFiltreVueMultiDoc")));
    // The detailed analysis's header names the current sentence's words.
    UniChaine const entete = ctrl->DonneEnteteAnalyseDetaillee(false);
    EXPECT_NE(S(entete).find(" mots, "), std::string::npos) << S(entete);
    // The single document is never left.
    EXPECT_FALSE(ctrl->ChangeDocumentCourant(0, 1, false, false));
    EXPECT_FALSE(ctrl->ChangeDocumentCourant(1, 1, true, false));
    EXPECT_FALSE(ctrl->ChangeDocumentCourant(-1, 1, true, false));
}

// ---- A folder of documents ----

class Dossier : public Statistiques {
protected:
    // The files are on disk before the link is established, and the link before the controller is
    // attached. A failed ASSERT returns from here only, which is why TearDown has to cope with a
    // controller that was never created.
    void Prepare(std::vector<std::pair<QString, QByteArray>> const &fichiers)
    {
        ASSERT_TRUE(racine.isValid());
        for (auto const &[nom, octets] : fichiers)
            soutien_quorvel::EcrisFichier(racine.filePath(nom), octets);
        dossierAgent = std::make_unique<TexteurMultiDocument>(UniChaine(u"CorrectionMultiDocument"),
                                                              UniChaine(racine.path()));
        ASSERT_TRUE(dossierAgent->EtablisLien(UniChaine(), UniChaine(), 0));
        Cree(true);
        // Makes the prism counts those of the current document and not of the whole folder; the
        // checks after the switch of document rely on it.
        ctrl->statsDocumentCourant = true;
        ctrl->AttacheTexteur(dossierAgent.get());
        ASSERT_TRUE(soutien_quorvel::AttendsFinAffichage(*ctrl));
        ctrl->MetsAJourLanguesTexte();
    }
    // Finds a document by the end of its relative path, so tests need not assume the agent's
    // order. The first match wins, and -1 means none.
    int Index(QString const &fin) const
    {
        for (int i = 0; i < dossierAgent->DonneNbDocumentsConnus(); ++i)
            if (QString(dossierAgent->DonneCheminRelatifDocumentIndex(i)).endsWith(fin))
                return i;
        return -1;
    }
    // The agent belongs to this class and the controller to the base, so the default destruction
    // would end the agent first. Detaching, destroying the controller, then releasing the agent
    // keeps the controller from outliving a text it is attached to.
    void TearDown() override
    {
        if (ctrl != nullptr)
            ctrl->DetacheTexteur();
        Statistiques::TearDown();
        dossierAgent.reset();
    }
    QTemporaryDir racine;
    std::unique_ptr<TexteurMultiDocument> dossierAgent;
};

TEST_F(Dossier, QuatreDocumentsReelsEtLeChangementDeDocument)
{
    // One document at the root, two levels of folders below it, a text in two languages and an
    // empty file. The checks below ask for three known documents at least, so they hold whether or
    // not the empty one is listed.
    Prepare({{"lettre.txt", "Les arbers du jardin sont grands. Il fait beau."},
             {"notes/english.txt", "The childs play in the garden. We walked home."},
             {"notes/plus/loin/mixte.txt", "Le chat dort. The dog sleeps in the house all day long."},
             {"notes/vide.txt", ""}});
    StLocale locale(kFrancais);
    int const lettre = Index("lettre.txt"), english = Index("english.txt"), mixte = Index("mixte.txt");
    // The smallest of the three is enough to show that all were found; they serve as document
    // indexes from here on.
    ASSERT_GE(std::min({lettre, english, mixte}), 0);
    int const nb = dossierAgent->DonneNbDocumentsConnus();
    ASSERT_GE(nb, 3);

    // Every document is analysed; the language bits are the engine's.
    for (int i = 0; i < nb; ++i)
        EXPECT_EQ(ctrl->DonneEtatAnalyseDocument(i), CtrlCorrecteur::kAnalyse) << i;
    EXPECT_NE(ctrl->DonneEtatDocument(lettre) & CtrlCorrecteur::kFrancais, 0u);
    EXPECT_NE(ctrl->DonneEtatDocument(english) & CtrlCorrecteur::kAnglais, 0u);
    EXPECT_EQ(ctrl->DonneEtatDocument(999), 0u);
    EXPECT_EQ(ctrl->DonneEtatDocument(-1), 0u);

    // The per-document counts add up to the whole text's, and each equals a
    // recount of its own displays.
    Filtre const *ling = Prisme::FiltreCorrLing();
    ASSERT_NE(ling, nullptr);
    // An empty FiltrePrisme names no prism, so the per-document counts below are those of the
    // prism made current here.
    ctrl->prismeCourant = ling;
    int somme = 0;
    for (int i = 0; i < nb; ++i) {
        sStats recompte;
        // Goes through the displays of every document, unlike affichagesAffiches, which holds
        // those of the current one. Displays not yet analysed are left out.
        for (Affichage *a : ctrl->affichages)
            if (a->DonneIndexZone() == i && a->EstAnalysee())
                a->IncrementeStats(recompte, true);
        int const n = ctrl->DonneNbDetectionsDocument(CtrlCorrecteur::FiltrePrisme{}, i);
        EXPECT_EQ(n, recompte.compteursParFiltre.ValeurPour(ling).aTraiter) << i;
        // A document count can be -1, meaning there is no count; clamping it keeps such a value
        // from lowering the sum.
        somme += std::max(n, 0);
    }
    EXPECT_EQ(somme, ctrl->statsTotales.compteursParFiltre.ValeurPour(ling).aTraiter);
    EXPECT_GT(ctrl->CompteDetectionsDocument(ling, lettre), 0);
    EXPECT_EQ(ctrl->CompteDetectionsDocument(ling, 999), 0) << "an unknown document counts 0";
    // A prism that does not count detections answers -1, which callers must tell apart from the 0
    // of an unknown document.
    EXPECT_EQ(ctrl->CompteDetectionsDocument(Prisme::FiltreCategoriesStats(), lettre), -1);

    // Title and folder entries: the two documents of notes/ give one entry,
    // the document three folders down its first two only.
    UniChaine titre;
    ctrl->DonneTitreMultiDocument(titre);
    QString const dossier = QDir(racine.path()).dirName();
    EXPECT_EQ(S(titre), QStringLiteral("%1/ (%2 documents)").arg(dossier).arg(nb).toStdString());
    // Only the documents that pass the list's filters are counted.
    for (int etat : {1, 2, 3}) {
        SCOPED_TRACE(etat);
        // States 1, 2 and 3 keep French, English, and documents holding both. The expected number
        // is recomputed from each document's language bits, so a mixed text counts under all
        // three.
        ctrl->MetsFiltresListeMultiDoc({0, etat, UniChaine(), UniChemin()}, false);
        int passent = 0;
        for (int i = 0; i < nb; ++i) {
            unsigned int const l = ctrl->DonneEtatDocument(i);
            bool const fr = (l & CtrlCorrecteur::kFrancais) != 0, en = (l & CtrlCorrecteur::kAnglais) != 0;
            passent += (etat == 1 ? fr : etat == 2 ? en : fr && en) ? 1 : 0;
        }
        ctrl->DonneTitreMultiDocument(titre);
        EXPECT_EQ(S(titre), QStringLiteral("%1/ (%2 %3)")
                                .arg(dossier)
                                .arg(passent)
                                .arg(passent > 1 ? QStringLiteral("documents") : QStringLiteral("document"))
                                .toStdString());
    }
    {
        StLocale anglais(kAnglais);
        // The name filter lets a single document through, which gives the English singular; the
        // next one matches nothing and gives 0.
        ctrl->MetsFiltresListeMultiDoc({0, 0, UniChaine(u"lettre"), UniChemin()}, false);
        ctrl->DonneTitreMultiDocument(titre);
        EXPECT_EQ(S(titre), QStringLiteral("%1/ (1 document)").arg(dossier).toStdString());
        ctrl->MetsFiltresListeMultiDoc({0, 0, UniChaine(u"aucun-document"), UniChemin()}, false);
        ctrl->DonneTitreMultiDocument(titre);
        EXPECT_EQ(S(titre), QStringLiteral("%1/ (0 documents)").arg(dossier).toStdString()) << "0 is plural in English";
    }
    // Default filters let every document through again; the name filter left by the block above
    // would otherwise still apply to the switches below.
    ctrl->MetsFiltresListeMultiDoc({}, false);

    std::vector<UniChemin> const entrees = ctrl->DonneDossiersMultiDocument();
    // The document at the root adds no entry of its own.
    ASSERT_EQ(entrees.size(), 2u);
    EXPECT_EQ(S(entrees[0]), "/notes/");
    EXPECT_EQ(S(entrees[1]), "/notes/plus/");

    // The switch: the window shows the other document, the counts follow it.
    int const depart = ctrl->documentCourant;
    ASSERT_TRUE(depart == lettre || depart == english) << "documents are sorted by file name";
    int const cible = depart == lettre ? english : lettre;
    QString const texteCible = cible == lettre ? QStringLiteral("arbers") : QStringLiteral("The childs play");
    QString const texteDepart = cible == lettre ? QStringLiteral("The childs play") : QStringLiteral("arbers");
    EXPECT_TRUE(fenetre.Texte().contains(texteDepart)) << fenetre.Texte().toStdString();
    EXPECT_FALSE(fenetre.Texte().contains(texteCible)) << "only the current document is shown";
    EXPECT_FALSE(ctrl->ChangeDocumentCourant(depart, 1, false, false)) << "the current one without force";
    EXPECT_FALSE(ctrl->ChangeDocumentCourant(nb, 1, true, false)) << "outside the documents";
    EXPECT_FALSE(ctrl->ChangeDocumentCourant(-1, 1, true, false));
    EXPECT_EQ(ctrl->documentCourant, depart);
    fenetre.ViderJournal();
    ASSERT_TRUE(ctrl->ChangeDocumentCourant(cible, 3, false, true));
    EXPECT_EQ(ctrl->documentCourant, cible);
    // The mark is back to 0 once the call returns: no change of document is left pending.
    EXPECT_EQ(ctrl->marqueChangementDocument.load(), 0);
    EXPECT_TRUE(fenetre.Texte().contains(texteCible)) << fenetre.Texte().toStdString();
    EXPECT_FALSE(fenetre.Texte().contains(texteDepart));
    EXPECT_TRUE(fenetre.ARecu(QStringLiteral("SelectionneDocument %1").arg(cible)));
    // Needed before the loop, which would pass without checking anything on an empty list.
    EXPECT_FALSE(ctrl->affichagesAffiches.EstVide());
    for (Affichage *a : ctrl->affichagesAffiches)
        EXPECT_EQ(a->DonneIndexZone(), cible);
    sStats recompte;
    for (Affichage *a : ctrl->affichagesAffiches)
        a->IncrementeStats(recompte, true);
    EXPECT_EQ(ctrl->DonneNbDetectionsPrisme(ling), recompte.compteursParFiltre.ValeurPour(ling).aTraiter);
    EXPECT_EQ(ctrl->DonneNbDetectionsDocument(CtrlCorrecteur::FiltrePrisme{}, cible),
              recompte.compteursParFiltre.ValeurPour(ling).aTraiter)
        << "the list's count of the document does not change with the switch";
    // The same document is refused without force, as checked above for the starting one.
    ASSERT_TRUE(ctrl->ChangeDocumentCourant(cible, 0, true, false)) << "with force, rebuilt all the same";
    EXPECT_TRUE(fenetre.Texte().contains(texteCible));

    // Switching back through a display of the first document.
    Affichage *duDepart = nullptr;
    // No break: the last display found is kept, and any display of that document would do to name
    // it.
    for (Affichage *a : ctrl->affichages)
        if (a->DonneIndexZone() == depart)
            duDepart = a;
    ASSERT_NE(duDepart, nullptr);
    ASSERT_TRUE(ctrl->ChangeDocumentAffichage(duDepart, 1));
    EXPECT_TRUE(fenetre.Texte().contains(texteDepart));
    EXPECT_FALSE(ctrl->ChangeDocumentAffichage(nullptr, 1));

    // A document that cannot be written: the switch is complete, then the
    // user is told.
    {
        // In place before the switch so that the alert is caught and answered with OK; its scope
        // ends with this case.
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        ctrl->MetsFiltresListeMultiDoc({0, 0, UniChaine(u"aucun-document"), UniChemin()}, false);
        // The switch still returns true although the document cannot be modified: being read-only
        // limits editing, not display.
        ASSERT_TRUE(ctrl->ChangeDocumentCourant(cible, 0, false, false));
        EXPECT_TRUE(fenetre.Texte().contains(texteCible));
        EXPECT_FALSE(ctrl->documentModifiable);
        ASSERT_EQ(crochet.Alertes().size(), 1u);
        EXPECT_EQ(crochet.Alertes()[0].message.toStdString(), "Document en lecture seule");
        EXPECT_EQ(crochet.Alertes()[0].type, 5);
        ctrl->MetsFiltresListeMultiDoc({}, false);
    }

    // Documents removed, renamed or emptied behind the controller: the
    // answers stay per document and bounded.
    QFile::remove(racine.filePath("notes/plus/loin/mixte.txt"));
    // Only the disk changes here. The controller is not told, and its indexes keep standing for
    // the documents it analysed.
    ASSERT_TRUE(QFile::rename(racine.filePath("notes/english.txt"), racine.filePath("notes/anglais.txt")));
    soutien_quorvel::EcrisFichier(racine.filePath("lettre.txt"), QByteArray());
    // Goes one below the first index and past the last. -1 remains a permitted count, for "no
    // count", but an analysis state is never negative.
    for (int i = -1; i <= nb + 1; ++i) {
        EXPECT_GE(ctrl->DonneEtatAnalyseDocument(i), 0);
        EXPECT_GE(ctrl->DonneNbDetectionsDocument(CtrlCorrecteur::FiltrePrisme{}, i), -1);
    }
    // Switching onto them shows what was analysed of each, its own sentences
    // only, and the list's count of the document is unchanged by the switch.
    struct Parti {
        int index;
        QString texte;
    };
    // The expected texts are those analysed before the disk changed: lettre.txt is now empty, yet
    // its sentence with "arbers" must still be shown.
    for (Parti const &p : {Parti{mixte, QStringLiteral("Le chat dort")}, Parti{english, QStringLiteral("The childs play")},
                           Parti{lettre, QStringLiteral("arbers")}}) {
        SCOPED_TRACE(p.texte.toStdString());
        ASSERT_GE(p.index, 0);
        // Read before the switch so that the value after it can be compared with it.
        int32_t const compte = ctrl->DonneNbDetectionsDocument(CtrlCorrecteur::FiltrePrisme{}, p.index);
        ASSERT_TRUE(ctrl->ChangeDocumentCourant(p.index, 0, true, false));
        EXPECT_EQ(ctrl->documentCourant, p.index);
        EXPECT_TRUE(fenetre.Texte().contains(p.texte)) << fenetre.Texte().toStdString();
        for (Affichage *a : ctrl->affichagesAffiches)
            EXPECT_EQ(a->DonneIndexZone(), p.index);
        EXPECT_EQ(ctrl->DonneNbDetectionsDocument(CtrlCorrecteur::FiltrePrisme{}, p.index), compte);
    }
    ctrl->TransmetsCheminsDocuments();
    // Filled beforehand so that an empty result shows the call clears it: the folder agent has no
    // application name to give.
    UniChaine application(u"x");
    ctrl->DonneNomApplicationTexteur(application);
    EXPECT_TRUE(application.EstVide());
}

TEST_F(Dossier, MilleDocuments)
{
    std::vector<std::pair<QString, QByteArray>> fichiers;
    // Spreads the files over seven folders, d0 to d6, with names padded to four digits: 10 becomes
    // d3/n0010.txt.
    for (int i = 0; i < 1000; ++i)
        fichiers.emplace_back(QStringLiteral("d%1/n%2.txt").arg(i % 7).arg(i, 4, 10, QLatin1Char('0')),
                              QByteArray("Il fait beau."));
    Prepare(fichiers);
    int const nb = dossierAgent->DonneNbDocumentsConnus();
    ASSERT_EQ(nb, 1000);
    // A sample is enough: steps of 97 check 11 documents, from 0 to 970, and fall in different
    // folders.
    for (int i = 0; i < nb; i += 97) {
        EXPECT_EQ(ctrl->DonneEtatAnalyseDocument(i), CtrlCorrecteur::kAnalyse);
        EXPECT_EQ(ctrl->DonneNbDetectionsDocument(CtrlCorrecteur::FiltrePrisme{}, i), 0);
    }
    std::vector<UniChemin> const entrees = ctrl->DonneDossiersMultiDocument();
    ASSERT_EQ(entrees.size(), 7u);
    EXPECT_EQ(S(entrees.front()), "/d0/");
    UniChaine titre;
    ctrl->DonneTitreMultiDocument(titre);
    // Only the first digit is looked for, since the locale, not pinned in this test, may put a
    // separator inside 1000.
    EXPECT_NE(S(titre).find("(1"), std::string::npos) << S(titre);
}

} // namespace

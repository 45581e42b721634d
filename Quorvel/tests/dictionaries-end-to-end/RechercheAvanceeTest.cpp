// The advanced search as a user reaches it in the real program, on the staged
// modules and the real web engine: the criteria button of the dictionaries
// window opens the search with a row, "contient chev" and a category give a
// result page whose count the title bar says, "tous les" and "un des" narrow
// and widen it, English runs it again in the English dictionaries, the
// criteria fold into their summary, "Terminé" goes back to
// the page shown before; and a typed word no dictionary knows shows its own
// page with the near words.

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/dictionaries/CtrlRecherche.h"
#include "Quorvel/library-window/FenDictionnaires.h"
#include "Quorvel/tests/correction-bout-en-bout/ProgrammeEnProcessus.h"
#include "Quorvel/tests/works/EvaluationScript.h"
#include "Quorvel/works/CritereRechercheAffichee.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenRecherche.h"
#include "libguikit/core/DComboBox.h"
#include "libguikit/core/DComboJetonable.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/searchcriteria/CritereRechercheAvancee.h"
#include "libparlance/searchcriteria/DescriptionCritere.h"

using namespace essais_correction;
using essais_ouvrages::Evalue;

namespace {

FenDictionnaires *Fenetre()
{
    Appli *const appli = Appli::Instance();
    return appli ? dynamic_cast<FenDictionnaires *>(appli->DonneFenModule(QorvDefs::kModuleDictionnaires, false))
                 : nullptr;
}

QString Page(FenRecherche *vue)
{
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue ? vue->DonneAfficheurPrincipal() : nullptr;
    if (!principal || !principal->JavascriptEstAccessible())
        return QString();
    return Evalue(principal, QStringLiteral("document.body ? document.body.innerText : ''"));
}

// The number the title bar's count label shows (0 for "Aucun résultat").
int Compte(FenRecherche *vue)
{
    QString texte = vue->DonneEtiquetteNombre()->text();
    texte.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    return texte.toInt();
}

QAction *ActionDeCritere(QMenu *menu, QString const &ident)
{
    for (QAction *a : menu->actions())
        if (a->data().toString() == ident)
            return a;
    return nullptr;
}

// Waits for the search to settle on a count other than the one before.
bool AttendsNouveauCompte(FenRecherche *vue, int avant)
{
    return AttendsQue(
        [&] {
            auto *const ctrl = dynamic_cast<CtrlRecherche *>(vue->DonneCtrl());
            return ctrl && !ctrl->EstEnCalcul() && !ctrl->EstARafraichir() && Compte(vue) != avant;
        },
        60000);
}

void Tape(FenDictionnaires *f, QString const &texte)
{
    QLineEdit *const ligne = f->DonneLigneVedette();
    ligne->setFocus(Qt::OtherFocusReason);
    ligne->selectAll();
    QTest::keyClick(ligne, Qt::Key_Backspace);
    QTest::keyClicks(ligne, texte);
}

} // namespace

class RechercheAvanceeBoutEnBout : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (FenDictionnaires *f = Fenetre())
            f->close();
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
    }
};

TEST_F(RechercheAvanceeBoutEnBout, CriteresResultatsEtRetour)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    QPointer<FenDictionnaires> const garde(f);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && QString(f->DonneCtrl()->DonneVedette()) == "maison"; }));

    // The criteria button lists the criteria of the window's language.
    QToolButton *const bouton = f->DonneBoutonRechercheCriteres();
    ASSERT_NE(bouton, nullptr);
    EXPECT_TRUE(bouton->isVisible());
    EXPECT_EQ(bouton->menu(), f->DonneMenuCriteres());
    QAction *const mot = ActionDeCritere(f->DonneMenuCriteres(), QStringLiteral("Mot"));
    ASSERT_NE(mot, nullptr) << f->DonneMenuCriteres()->actions().size() << " " << int(f->DonneLangue());
    mot->trigger();

    auto *const vue = dynamic_cast<FenRecherche *>(f->DonneVue(QorvDefs::kDicoRechercheAvancee));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }));
    ASSERT_EQ(vue->DonneRangees().size(), 1u);
    EXPECT_EQ(vue->DonneZoneCriteres()->height(), 30) << "one row, with its separator";
    EXPECT_FALSE(vue->DonneChoixOperateur()->isVisible()) << "one row: no chooser";
    EXPECT_EQ(vue->DonneTexteCriteres(), QStringLiteral("le critère suivant :"));

    // "contient chev", typed in the row as a user does.
    CritereRechercheAffichee *const premiere = vue->DonneRangees().front();
    QComboBox *const operateurs = premiere->DonneChoixOperateur();
    ASSERT_NE(operateurs, nullptr);
    int const contient = operateurs->findData(QStringLiteral("Contient"));
    ASSERT_GE(contient, 0);
    operateurs->setCurrentIndex(contient);
    ASSERT_NE(premiere->DonneChampTexte(), nullptr);
    QTest::keyClicks(premiere->DonneChampTexte(), QStringLiteral("chev"));
    QTest::keyClick(premiere->DonneChampTexte(), Qt::Key_Return);
    ASSERT_TRUE(AttendsNouveauCompte(vue, 0)) << vue->DonneEtiquetteNombre()->text().toStdString();
    int const seul = Compte(vue);
    EXPECT_GT(seul, 0);
    EXPECT_TRUE(vue->DonneEtiquetteNombre()->text().contains(QStringLiteral("résultats")))
        << vue->DonneEtiquetteNombre()->text().toStdString();
    EXPECT_TRUE(vue->DonneEtiquetteLien()->text().contains(QStringLiteral("obtenus avec")))
        << vue->DonneEtiquetteLien()->text().toStdString();
    ASSERT_TRUE(AttendsQue([&] { return Page(vue).contains(QStringLiteral("cheval")); }, 30000))
        << Page(vue).left(500).toStdString();

    // A sort of the page, clicked as a user does, reorders the words in
    // place: the page is not loaded again.
    DAfficheurHtmlAbstraitPourQuorvel *const principal = vue->DonneAfficheurPrincipal();
    QString const tris = Evalue(principal, QStringLiteral(
        "Array.from(document.querySelectorAll('.action_ra[data-action=\"changementTri\"]'))"
        ".map(function (e) { return e.getAttribute('data-type') + '/' + e.getAttribute('data-ordre'); }).join(',')"));
    ASSERT_FALSE(tris.isEmpty()) << "the page offers no sort";
    Evalue(principal, QStringLiteral("window.__marque = 'restee'; 1"));
    QString const avant = Evalue(principal, QStringLiteral(
        "document.getElementById('ra_mots') ? document.getElementById('ra_mots').innerText : ''"));
    Evalue(principal, QStringLiteral(
        "(function () { var t = document.querySelectorAll('.action_ra[data-action=\"changementTri\"]');"
        " t[t.length - 1].click(); return 1; })()"));
    ASSERT_TRUE(AttendsQue(
        [&] {
            return Evalue(principal, QStringLiteral("document.getElementById('ra_mots') ? "
                                                    "document.getElementById('ra_mots').innerText : ''")) != avant;
        },
        30000))
        << tris.toStdString();
    EXPECT_EQ(Evalue(principal, QStringLiteral("String(window.__marque)")), QStringLiteral("restee"));

    // A category from the view's own add menu: fewer words.
    QAction *const categorie = ActionDeCritere(vue->DonneMenuAjout(), QStringLiteral("CategorieGrammaticale"));
    ASSERT_NE(categorie, nullptr);
    categorie->trigger();
    ASSERT_EQ(vue->DonneRangees().size(), 2u);
    EXPECT_EQ(vue->DonneZoneCriteres()->height(), 60);
    CritereRechercheAffichee *const seconde = vue->DonneRangees().back();
    EXPECT_EQ(seconde->DonneTexteOperateurLogique(), QStringLiteral("et"));
    QComboBox *const valeurs = seconde->DonneChoixValeur();
    ASSERT_NE(valeurs, nullptr);
    int const nom = valeurs->findData(QStringLiteral("Nom"));
    ASSERT_GE(nom, 0);
    valeurs->setCurrentIndex(nom);
    emit valeurs->activated(nom);
    ASSERT_TRUE(AttendsNouveauCompte(vue, seul));
    int const tous = Compte(vue);
    EXPECT_LT(tous, seul);
    EXPECT_GT(tous, 0);
    EXPECT_TRUE(vue->DonneChoixOperateur()->isVisible());
    EXPECT_EQ(vue->DonneChoixOperateur()->currentText(), QStringLiteral("tous les"));
    EXPECT_EQ(vue->DonneTexteCriteres(), QStringLiteral("critères suivants :"));

    // "un des": more words, and the second row says "ou".
    vue->DonneChoixOperateur()->setCurrentIndex(vue->DonneChoixOperateur()->findText(QStringLiteral("un des")));
    ASSERT_TRUE(AttendsNouveauCompte(vue, tous));
    EXPECT_GT(Compte(vue), seul);
    EXPECT_EQ(seconde->DonneTexteOperateurLogique(), QStringLiteral("ou"));
    int const un = Compte(vue);

    // English: the same query searched in the English dictionaries, the
    // search still shown.
    f->PriseActionMenu(204);
    ASSERT_TRUE(AttendsQue(
        [&] {
            auto *const ctrl = dynamic_cast<CtrlRecherche *>(vue->DonneCtrl());
            return f->DonneLangue() == eLangue::Anglais && ctrl && ctrl->DonneLangue() == eLangue::Anglais &&
                   !ctrl->EstEnCalcul() && !ctrl->EstARafraichir();
        },
        60000))
        << int(f->DonneLangue());
    EXPECT_EQ(f->DonnePileOuvrages()->currentWidget(), vue);
    EXPECT_EQ(vue->DonneRangees().size(), 2u);
    EXPECT_GT(Compte(vue), 0);
    EXPECT_NE(Compte(vue), un) << "the English dictionaries give other words";
    f->PriseActionMenu(203);
    ASSERT_TRUE(AttendsQue([&] { return f->DonneLangue() == eLangue::Francais; }));
    ASSERT_TRUE(AttendsQue(
        [&] {
            auto *const ctrl = dynamic_cast<CtrlRecherche *>(vue->DonneCtrl());
            return ctrl && !ctrl->EstEnCalcul() && !ctrl->EstARafraichir() && Compte(vue) == un;
        },
        60000));

    // Folded: the rows hide and the title bar sums the query up.
    QTest::mouseClick(vue->DonneBoutonRepli(), Qt::LeftButton);
    EXPECT_FALSE(vue->DonneZoneCriteres()->isVisible());
    EXPECT_TRUE(vue->DonneTexteCriteres().startsWith(QStringLiteral("« "))) << vue->DonneTexteCriteres().toStdString();
    EXPECT_TRUE(vue->DonneTexteCriteres().contains(QStringLiteral("chev")));
    EXPECT_FALSE(vue->DonneChoixOperateur()->isVisible());
    QTest::mouseClick(vue->DonneBoutonRepli(), Qt::LeftButton);
    EXPECT_TRUE(vue->DonneZoneCriteres()->isVisible());

    // Removing the first row makes the other one first.
    QTest::mouseClick(premiere->DonneBoutonSuppression(), Qt::LeftButton);
    ASSERT_EQ(vue->DonneRangees().size(), 1u);
    EXPECT_TRUE(vue->DonneRangees().front()->DonneTexteOperateurLogique().isEmpty());
    EXPECT_EQ(vue->DonneZoneCriteres()->height(), 30);

    // "Terminé": back to the page shown before the search.
    QTest::mouseClick(vue->DonneBoutonTermine(), Qt::LeftButton);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == f->DonneVue(17); }));
    EXPECT_EQ(QString(f->DonneCtrl()->DonneVedette()), QStringLiteral("maison"));
}

// The headword field's clearing button during a search by criteria ends it
// as "Terminé" does: back to the page shown before.
TEST_F(RechercheAvanceeBoutEnBout, LeChampVideTermineLaRecherche)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && QString(f->DonneCtrl()->DonneVedette()) == "maison"; }));
    QAction *const mot = ActionDeCritere(f->DonneMenuCriteres(), QStringLiteral("Mot"));
    ASSERT_NE(mot, nullptr);
    mot->trigger();
    auto *const vue = dynamic_cast<FenRecherche *>(f->DonneVue(QorvDefs::kDicoRechercheAvancee));
    ASSERT_NE(vue, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }));

    DComboJetonable *const champ = f->DonneComboVedette();
    ASSERT_NE(champ, nullptr);
    QTest::mouseRelease(champ, Qt::LeftButton, Qt::NoModifier, champ->DonneRectIcone().center());
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == f->DonneVue(17); }));
    EXPECT_EQ(QString(f->DonneCtrl()->DonneVedette()), QStringLiteral("maison"));
    EXPECT_TRUE(f->DonneLigneVedette()->text().isEmpty());
}

// The window already shows French "maison" when the same word is asked for
// again: its propositions are still on their way as the user starts a search
// by criteria, and their late answer must not take the window back to the
// definitions nor stop the search.
TEST_F(RechercheAvanceeBoutEnBout, ReparationUnMotEnAttenteNArretePasLaRechercheParCriteres)
{
    QStringList const ligne{QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                            QStringLiteral("fr")};
    ExecuteLigne(ligne);
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] {
        return f->isVisible() && QString(f->DonneCtrl()->DonneVedette()) == "maison" &&
               f->DonneLangue() == eLangue::Francais &&
               f->DonnePileOuvrages()->currentWidget() == f->DonneVue(QorvDefs::kDicoDefinitions);
    }));
    // Asked again while open on it, then at once the criteria.
    ExecuteLigne(ligne);
    ASSERT_EQ(Fenetre(), f);
    QAction *const mot = ActionDeCritere(f->DonneMenuCriteres(), QStringLiteral("Mot"));
    ASSERT_NE(mot, nullptr);
    mot->trigger();
    auto *const vue = dynamic_cast<FenRecherche *>(f->DonneVue(QorvDefs::kDicoRechercheAvancee));
    ASSERT_NE(vue, nullptr);
    ASSERT_EQ(vue->DonneRangees().size(), 1u);
    CritereRechercheAffichee *const rangee = vue->DonneRangees().front();
    QComboBox *const operateurs = rangee->DonneChoixOperateur();
    ASSERT_NE(operateurs, nullptr);
    operateurs->setCurrentIndex(operateurs->findData(QStringLiteral("Contient")));
    QTest::keyClicks(rangee->DonneChampTexte(), QStringLiteral("chev"));
    QTest::keyClick(rangee->DonneChampTexte(), Qt::Key_Return);
    ASSERT_TRUE(AttendsNouveauCompte(vue, 0)) << vue->DonneEtiquetteNombre()->text().toStdString();
    EXPECT_GT(Compte(vue), 0);
    // Let any late answer arrive: the search stays shown with its words.
    QTest::qWait(500);
    EXPECT_EQ(f->DonnePileOuvrages()->currentWidget(), vue);
    EXPECT_GT(Compte(vue), 0);
    EXPECT_TRUE(AttendsQue([&] { return Page(vue).contains(QStringLiteral("cheval")); }, 30000))
        << Page(vue).left(500).toStdString();
}

// The menu actions of the criteria: 472 + n adds a row of criterion n to the
// search (the search work shown first); 471 starts a new, empty search.
TEST_F(RechercheAvanceeBoutEnBout, ActionsDuMenuDesCriteres)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("maison"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && QString(f->DonneCtrl()->DonneVedette()) == "maison"; }));
    ContextePerso const *const contexte = f->DonneCtrl()->DonneContextePerso();
    ASSERT_NE(contexte, nullptr);
    auto const numero = [&](UniChaine const &ident) {
        ListeDescriptionsCritere const &d = PreteDescriptionsCritere(*contexte);
        for (uint64_t n = 0; n < d.Taille(); ++n)
            if (d[n].Ident() == ident)
                return static_cast<int>(n);
        return -1;
    };
    int const rime = numero(kCritereRime);
    int const categorie = numero(kCritereCategorieGrammaticale);
    ASSERT_GE(rime, 0);
    ASSERT_GE(categorie, 0);
    auto *const vue = dynamic_cast<FenRecherche *>(f->DonneVue(QorvDefs::kDicoRechercheAvancee));
    ASSERT_NE(vue, nullptr);

    // Outside the search: the search work opens, its form ending with a row
    // of that criterion (after the word row it starts with).
    f->PriseActionMenu(472 + rime);
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }));
    std::size_t const rangees = vue->DonneRangees().size();
    ASSERT_GE(rangees, 1u);
    auto const derniere = [&] { return QString(vue->DonneRangees().back()->DonneDescription().Ident()); };
    EXPECT_EQ(derniere(), QString(kCritereRime));

    // In the search, the action adds a row.
    f->PriseActionMenu(472 + categorie);
    EXPECT_EQ(vue->DonneRangees().size(), rangees + 1);
    EXPECT_EQ(derniere(), QString(kCritereCategorieGrammaticale));
    // Beyond the list, and past the reserved range: nothing.
    f->PriseActionMenu(472 + static_cast<int>(PreteDescriptionsCritere(*contexte).Taille()));
    f->PriseActionMenu(973);
    EXPECT_EQ(vue->DonneRangees().size(), rangees + 1);

    // A new search: the headword field empties, the search starts with no criterion.
    f->PriseActionMenu(471);
    EXPECT_EQ(f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant(), QorvDefs::kDicoRechercheAvancee);
    EXPECT_TRUE(f->DonneLigneVedette()->text().isEmpty()) << f->DonneLigneVedette()->text().toStdString();
    auto *const ctrl = dynamic_cast<CtrlRecherche *>(vue->DonneCtrl());
    ASSERT_NE(ctrl, nullptr);
    std::shared_ptr<CritereRechercheAvancee> const critere = ctrl->DonneCritere();
    ASSERT_NE(critere, nullptr);
    EXPECT_FALSE(critere->PossedeAuMoinsUnCritereActif());

    // The headword field's clear button ends the search: back to the page
    // left, as "Terminé" does.
    emit f->DonneComboVedette()->SignalBoutonXAppuyay();
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == f->DonneVue(17); }));
    EXPECT_EQ(QString(f->DonneCtrl()->DonneVedette()), QStringLiteral("maison"));
}

TEST_F(RechercheAvanceeBoutEnBout, MotInconnuEtSesMotsProches)
{
    ExecuteLigne({QStringLiteral("-d"), QStringLiteral("-c"), QStringLiteral("chat"), QStringLiteral("-l"),
                  QStringLiteral("fr")});
    FenDictionnaires *const f = Fenetre();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(AttendsQue([&] { return f->isVisible() && QString(f->DonneCtrl()->DonneVedette()) == "chat"; }));
    f->activateWindow();
    // A text no dictionary holds as a headword: the words it contains come
    // near it on its page.
    Tape(f, QStringLiteral("maison zqxwvkj"));
    QTest::keyClick(f->DonneLigneVedette(), Qt::Key_Return);
    auto *const vue = dynamic_cast<FenRecherche *>(f->DonneVue(QorvDefs::kDicoMotInconnu));
    ASSERT_NE(vue, nullptr);
    EXPECT_NE(vue, f->DonneVue(QorvDefs::kDicoRechercheAvancee)) << "a view of its own";
    ASSERT_TRUE(AttendsQue([&] { return f->DonnePileOuvrages()->currentWidget() == vue; }, 30000))
        << f->DonnePileOuvrages()->currentIndex() << " " << QString(f->DonneCtrl()->DonneVedette()).toStdString() << " "
        << f->DonneCtrl()->DonneCtrlOuvrages()->DonneTypeOuvrageCourant();
    ASSERT_TRUE(AttendsQue([&] { return Page(vue).contains(QStringLiteral("maison")); }, 30000))
        << Page(vue).left(600).toStdString();
    EXPECT_TRUE(vue->DonneRangees().empty());
    EXPECT_FALSE(vue->DonneBoutonAjout()->isVisible()) << "a word not found adds no criterion";
}

// The settings panel view on hand-made trees: what each kind builds (class,
// object name, pairs, main widget), the edits made with QTest and the values
// written, the panel bars (language, top, bottom), the decimal slider and the
// text field's limits, the tag rewriting, the search complements' address
// correction, zoom and fonts, and damaged trees that must build bounded
// controls or nothing. Then every panel of the real trees.

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <deque>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>
#include <QUrl>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/CtrlJeuxDeReglages.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/tests/preferences/EssaisPreferences.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "Quorvel/tests/soutien/AppliEnregistreuse.h"
#include "Quorvel/tests/soutien/ContexteAffichageEssai.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/Reglage.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/composites/CrochetAlertes.h"
#include "libguikit/composites/WidgetListeEditable.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DComboBoxAvecDLabelElision.h"
#include "libguikit/core/DControleBoutonsExclusifs.h"
#include "libguikit/core/DFrameProxy.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/DSlider.h"
#include "libguikit/core/DSpinBox.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/catalogue/ReglagesLing.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace essais_vue_panneau {

using namespace essais_preferences;

// Hand-made trees: the nodes and their texts live as long as the tree.
class Arbre {
public:
    // Keeps the text and wraps it for a node. A deque does not move its elements when one is added
    // at the end, so a reference to an earlier text stays good while the tree grows; a vector
    // would give no such promise.
    ChaineLocalisable Texte(std::string texte)
    {
        textes.push_back(std::move(texte));
        return ChaineLocalisable::ChaineNonLocalisable(textes.back());
    }
    // A node of the plain class, which carries a kind, texts and options but no value of its own.
    // A null parent makes a root, as the tests do for their panels; otherwise the node joins its
    // parent's children in the order of the calls.
    Reglage *Noeud(TypeReglage type, Reglage *parent, std::string titre = {}, unsigned int options = 0,
                   std::string explication = {})
    {
        return Garde(new Reglage(IdReglage(), type, Texte(std::move(titre)), parent, Texte(std::move(explication)), 0,
                                 nullptr, options, Reglage::kSynchroCommeParent));
    }
    // Nodes made here all share the key "essai.booleen", and the other makers do likewise with
    // theirs, so tests on hand-made trees must find a node by its pointer, not by its key.
    Reglage *Booleen(TypeReglage type, Reglage *parent, std::string titre, bool valeur, unsigned int options = 0)
    {
        return Garde(new ReglageDeTypeBooleen(IdReglage(), type, Texte(std::move(titre)), parent, Texte({}), 0,
                                              "essai.booleen", valeur, options, Reglage::kSynchroCommeParent));
    }
    // One class serves many kinds, and the kind decides what the number means: the position of a
    // slider, a stop or a bound of its parent, the value of an option or a list item, or the
    // height of a space.
    Reglage *Entier(TypeReglage type, Reglage *parent, std::string titre, int valeur, unsigned int options = 0,
                    std::string explication = {})
    {
        return Garde(new ReglageDeTypeEntier(IdReglage(), type, Texte(std::move(titre)), parent,
                                             Texte(std::move(explication)), 0, "essai.entier", valeur, options,
                                             Reglage::kSynchroCommeParent));
    }
    // Makes text fields and, with kReglageEchelle, decimal sliders, whose value is kept as text.
    // Tests pass -1 for lgMax when the text is to have no limit of its own.
    Reglage *Chaine(Reglage *parent, std::string titre, UniChaine valeur, int lgMax, unsigned int options = 0,
                    TypeReglage type = kReglageChaine)
    {
        auto *r = new ReglageDeTypeChaine(IdReglage(), type, Texte(std::move(titre)), parent, Texte({}), 0,
                                          "essai.chaine", lgMax);
        // The constructor call has no place for the value or the options, so both are put on the
        // node afterwards.
        r->MetsValeur(valeur);
        if (options != 0)
            r->AjouteOption(options);
        return Garde(r);
    }
    // Gives back the concrete class, not the base, so that a test can read the strings again after
    // an edit without a cast.
    ReglageDeTypeListeDeChaines *Liste(Reglage *parent, std::string titre, std::vector<UniChaine> const &valeurs)
    {
        auto *r = new ReglageDeTypeListeDeChaines(IdReglage(), kReglageListeChaines, Texte(std::move(titre)), parent,
                                                  Texte({}), 0, "essai.liste");
        r->MetsValeur(valeurs);
        Garde(r);
        return r;
    }
    // The list starts empty; the tests that need rows add their text and flag pairs to it before
    // they build the view.
    ReglageDeTypeListeDeChainesEtBool *ListeCases(Reglage *parent, std::string titre)
    {
        auto *r = new ReglageDeTypeListeDeChainesEtBool(IdReglage(), kReglageListeChainesEtBool,
                                                        Texte(std::move(titre)), parent, Texte({}), 0, "essai.cases");
        Garde(r);
        return r;
    }
    // The bytes go in as they are, with no check that they name a colour or a font. The damaged
    // trees rely on this to store texts that no dialog would produce.
    Reglage *Blob(TypeReglage type, Reglage *parent, std::string titre, QByteArray const &octets)
    {
        auto *r = new ReglageDeTypeBlob(IdReglage(), type, Texte(std::move(titre)), parent, Texte({}), 0, "essai.blob");
        nbk::TamponMemoire tampon(256, false);
        tampon.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
        r->MetsValeur(tampon);
        return Garde(r);
    }
    // The action name is what the application receives on a click; the icon path matters to the
    // icon kind and is empty by default.
    Reglage *Action(TypeReglage type, Reglage *parent, std::string titre, char16_t const *nom,
                    char16_t const *icone = u"")
    {
        return Garde(new ReglageAction(IdReglage(), type, Texte(std::move(titre)), parent, Texte({}), UniChaine(nom), 0,
                                       UniChaine(icone), 0));
    }

private:
    // Takes ownership of the node and hands the same pointer back, so it stays good as long as the
    // tree does. A maker that skipped this step would leak its node.
    Reglage *Garde(Reglage *r)
    {
        noeuds.emplace_back(r);
        return r;
    }
    // Declared before the nodes on purpose of lifetime: members are destroyed in reverse order, so
    // the nodes go first while their texts still exist.
    std::deque<std::string> textes;
    std::vector<std::unique_ptr<Reglage>> noeuds;
};

// A copy of a node's bytes, used to read colours and fonts back. A node without a blob gives an
// empty array, so callers can compare without testing for null.
QByteArray Octets(Reglage const *r)
{
    nbk::TamponMemoire const *t = r->ValeurBlob();
    return t == nullptr ? QByteArray()
                        : QByteArray(reinterpret_cast<char const *>(t->PreteDonneesBrutes()),
                                     static_cast<qsizetype>(t->Taille()));
}

// Each test gets a tree, a display context that records what the view tells its owner, and fresh
// preference singletons. Views are locals of the tests, so they are destroyed before the fixture's
// tree and context, whose nodes they point to.
class VuePanneau : public EssaiPreferences {
protected:
    void SetUp() override
    {
        // The base class prepares the test context first, because the two singletons created next
        // are built from it.
        EssaiPreferences::SetUp();
        PrefsQt::Cree(ContexteEssais());
        CtrlJeuxDeReglages::Cree(ContexteEssais());
    }
    void TearDown() override
    {
        // The colour and font choosers are process-wide hooks. Clearing them here, which happens
        // even when an assertion has ended the test early, keeps a lambda of one test from
        // answering a dialog in the next.
        panneaux_reglages::MetsChoixCouleur(nullptr);
        panneaux_reglages::MetsChoixPolice(nullptr);
        EssaiPreferences::TearDown();
    }

    // A panel of kind 2 around the node, with or without the test context.
    std::unique_ptr<VuePanneauReglage> Construis(Reglage *panneau, bool avecContexte, bool integre = false)
    {
        // The two ways to build a view. With a context, the panel is first made the context's root
        // and the view fetches it from there; without one, the panel is passed straight in. The
        // last argument selects the embedded variant.
        if (avecContexte) {
            // Must come before the construction: the constructor used next is given only the
            // context and has no other way to know its panel.
            contexte.MetsPanneauRacine(panneau);
            return std::make_unique<VuePanneauReglage>(ContexteEssais(), &contexte, nullptr, integre);
        }
        return std::make_unique<VuePanneauReglage>(ContexteEssais(), panneau, nullptr, integre);
    }

    // Both members outlive the views that tests build from them, since locals of a test body are
    // gone before the fixture object is destroyed.
    Arbre arbre;
    ContexteAffichageEssai contexte;
};

// ---- What each kind builds ----

TEST_F(VuePanneau, ChaqueTypeConstruitSonControle)
{
    // One kind per row. The maker adds its node under the panel it is given and returns the node
    // whose main widget is to be checked. A null object name means that the name is not checked in
    // that row.
    struct Cas {
        char const *nom;
        std::function<Reglage *(Arbre &, Reglage *)> cree;
        char const *classe; // null: no main widget
        char const *nomObjet;
    };
    // Labels begin with the number of the kind. The last rows build nothing: roots and sections
    // met inside a panel, stops, options, items and bounds without the parent that would use them,
    // unknown kinds, and a text kind carried by a node of the wrong class.
    std::vector<Cas> const cas = {
        {"5 titré", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageGroupe, p, "Groupe"); }, "QGroupBox",
         "Preference_Conteneur"},
        {"5 sans titre", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageGroupe, p); }, "QFrame",
         "Preference_Conteneur"},
        {"6", [](Arbre &a, Reglage *p) { return a.Booleen(kReglageBooleenGroupe, p, "G", true); }, "DGroupBox",
         nullptr},
        {"7", [](Arbre &a, Reglage *p) { return a.Booleen(kReglageBooleenDependants, p, "R", true); }, "DCheckBox",
         nullptr},
        {"8", [](Arbre &a, Reglage *p) { return a.Booleen(kReglageBooleen, p, "Case", true); }, "DCheckBox",
         "Preference_Controle"},
        {"8 nom d'essai",
         [](Arbre &a, Reglage *p) {
             // Same kind as the row before, but this title belongs to the few that get a fixed
             // object name for interface tests, so the name follows the title here and not the
             // kind.
             return a.Booleen(kReglageBooleen, p, "Conserver l’état entre deux séances de correction", true);
         },
         "DCheckBox", "TestUI_ConserverEtatEntreDeuxSeancesDeCorrection"},
        {"9",
         [](Arbre &a, Reglage *p) {
             // A slider takes its range from child stops: the first gives one end and the last the
             // other, here 0 and 4 around the value 2.
             Reglage *c = a.Entier(kReglageEntierEchelle, p, "Curseur", 2);
             a.Entier(kReglageNiveau, c, "", 0);
             a.Entier(kReglageNiveau, c, "", 4);
             return c;
         },
         "DSlider", "Preference_Controle_Colonne2"},
        {"11",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixBoutons, p, "Choix", 2);
             a.Entier(kReglageValeurBouton, c, "Un", 1);
             a.Entier(kReglageValeurBouton, c, "Deux", 2);
             return c;
         },
         "QFrame", "Preference_Controle_Colonne2"},
        {"12",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixListe, p, "Au démarrage, ouvrir\u00a0:", 1);
             a.Entier(kReglageValeurListe, c, "Un", 1);
             return c;
         },
         "DComboBoxAvecDLabelElision", "TestUI_ComboBoxOuvrirDemarrage"},
        {"15", [](Arbre &a, Reglage *p) { return a.Chaine(p, "Texte", UniChaine(u"abc"), 8); }, "QLineEdit", nullptr},
        {"16", [](Arbre &a, Reglage *p) { return a.Liste(p, "Liste", {UniChaine(u"x")}); }, "WidgetListeEditable",
         "Preference_Controle"},
        {"17", [](Arbre &a, Reglage *p) { return a.ListeCases(p, "Cases"); }, "WidgetListeEditableCochable",
         "Preference_Controle"},
        {"18", [](Arbre &a, Reglage *p) { return a.Blob(kReglageCouleur, p, "Couleur", "#112233"); }, "QPushButton",
         "Preference_Controle_Couleur"},
        {"19",
         [](Arbre &a, Reglage *p) {
             // A font is stored as the text of QFont::toString in Latin-1, so the expected bytes
             // are made with the same call.
             return a.Blob(kReglagePolice, p, "Police", QFont(QStringLiteral("DejaVu Sans"), 9).toString().toLatin1());
         },
         "QLineEdit", "Preference_Controle"},
        {"21", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageNote, p, "Note"); }, "QLabel",
         "Preference_Controle_ChaineDeTexte"},
        {"21 gris", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageNote, p, "Note", eOptionGrisay); }, "QLabel",
         "Preference_Controle_Grisay"},
        {"23", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageEntree, p, "Lien", 0, "https://exemple.org"); },
         "QLabel", "Preference_Controle_hyperlien"},
        {"24", [](Arbre &a, Reglage *p) { return a.Action(kReglageAction, p, "Action", u"rien"); }, "QPushButton",
         "Preference_Controle"},
        {"24 nom d'essai",
         [](Arbre &a, Reglage *p) { return a.Action(kReglageAction, p, "Supprimer les états de correction", u"x"); },
         "QPushButton", "TestUI_BoutonSupprimerEtatsDeCorrection"},
        {"25", [](Arbre &a, Reglage *p) { return a.Action(kReglageActionIcone, p, "Icône", u"x", u"Images/x.svg"); },
         "QToolButton", "Preference_Controle"},
        {"26", [](Arbre &a, Reglage *p) { return a.Entier(kReglageEntierBornes, p, "Nombre", 5); }, "DSpinBox",
         nullptr},
        {"29",
         [](Arbre &a, Reglage *p) {
             // A decimal slider is a text node, hence the text maker with another kind. Its stops
             // count positions, 0 to 32, and not the scale values that those positions stand for.
             Reglage *c = a.Chaine(p, "Décimal", UniChaine(u"1"), -1, eOptionEchelleDecimale, kReglageEchelle);
             a.Entier(kReglageNiveau, c, "", 0);
             a.Entier(kReglageNiveau, c, "", 32);
             return c;
         },
         "DSlider", "Preference_Controle_Colonne2"},
        {"0", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageRacine, p); }, nullptr, nullptr},
        {"1", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageSection, p); }, nullptr, nullptr},
        {"10", [](Arbre &a, Reglage *p) { return a.Entier(kReglageNiveau, p, "Cran", 1); }, nullptr, nullptr},
        {"13 hors choix", [](Arbre &a, Reglage *p) { return a.Entier(kReglageValeurBouton, p, "Seul", 1); }, nullptr,
         nullptr},
        {"14 hors liste", [](Arbre &a, Reglage *p) { return a.Entier(kReglageValeurListe, p, "Élément", 1); },
         nullptr, nullptr},
        {"28", [](Arbre &a, Reglage *p) { return a.Entier(kReglageReserve28, p, "", 12); }, nullptr, nullptr},
        {"30", [](Arbre &a, Reglage *p) { return a.Entier(kReglageBorne, p, "Borne", 1); }, nullptr, nullptr},
        {"31", [](Arbre &a, Reglage *p) { return a.Noeud(static_cast<TypeReglage>(31), p, "Inconnu"); }, nullptr,
         nullptr},
        {"999", [](Arbre &a, Reglage *p) { return a.Noeud(static_cast<TypeReglage>(999), p, "Inconnu"); }, nullptr,
         nullptr},
        {"15 d'une autre classe", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageChaine, p, "Texte"); }, nullptr,
         nullptr},
    };
    // The whole table runs twice, and the same classes and names are expected both times: a
    // display context may change a control's look or state but not which control a kind gets.
    for (bool avecContexte : {false, true}) {
        for (Cas const &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (avecContexte ? " avec contexte" : " sans contexte"));
            // A new tree per row, declared before the view so that the view is destroyed first and
            // does not outlive the nodes it shows.
            Arbre a;
            Reglage *panneau = a.Noeud(kReglagePanneau, nullptr, "Panneau");
            Reglage *noeud = c.cree(a, panneau);
            auto vue = Construis(panneau, avecContexte);
            QWidget *widget = vue->DonneWidget(noeud);
            // For a kind without a control the right answer is a null widget, and there is nothing
            // further to look at in that row.
            if (c.classe == nullptr) {
                EXPECT_EQ(widget, nullptr);
                continue;
            }
            ASSERT_NE(widget, nullptr);
            // inherits() accepts derived classes, so a row naming QFrame or QLabel still holds if
            // the control becomes a subclass. The message shows the class really built.
            EXPECT_TRUE(widget->inherits(c.classe)) << widget->metaObject()->className();
            if (c.nomObjet != nullptr) {
                EXPECT_EQ(widget->objectName().toStdString(), c.nomObjet);
            }
            // The panel itself is listed with its content frame.
            ASSERT_NE(vue->DonneWidget(panneau), nullptr);
            EXPECT_EQ(vue->DonneWidget(panneau)->objectName(), QStringLiteral("Preference_Conteneur_Principal"));
        }
    }
}

TEST_F(VuePanneau, CouleurGardeLeBoutonCommeWidgetPrincipalEtPoliceSonChamp)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    Reglage *couleur = arbre.Blob(kReglageCouleur, panneau, "Couleur", "#112233");
    Reglage *police = arbre.Blob(kReglagePolice, panneau, "Police",
                                 QFont(QStringLiteral("DejaVu Sans"), 9).toString().toLatin1());
    auto vue = Construis(panneau, true);
    // Counts the widgets listed with each node. A colour has two, its button and the default
    // button; a font has four, its field, the two buttons beside it and the grid that holds them.
    int paireCouleur = 0;
    int pairePolice = 0;
    for (auto const &[w, r] : vue->DonneReglagesParWidget()) {
        // The comparison adds 1 for a match and 0 otherwise.
        paireCouleur += r == couleur;
        pairePolice += r == police;
    }
    EXPECT_EQ(paireCouleur, 2);
    EXPECT_EQ(pairePolice, 4);
    // Though several widgets are listed with one node, DonneWidget must answer with the one that
    // shows the value: the coloured button for a colour, the family field for a font. Refreshing
    // and editing go by that widget.
    EXPECT_EQ(vue->DonneWidget(couleur)->objectName(), QStringLiteral("Preference_Controle_Couleur"));
    EXPECT_TRUE(qobject_cast<QLineEdit *>(vue->DonneWidget(police)) != nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit *>(vue->DonneWidget(police))->text(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(vue->DonneWidget(couleur)->styleSheet().contains(QStringLiteral("#112233")));
}

// The composite controls' inner box or indicator is what a screen reader
// announces as the check box or radio button: it carries the control's name
// (the title without its tags), and the check box of kind 8 sits directly in
// its container, held on the left.
TEST_F(VuePanneau, LesCasesInternesPortentLeNomAccessible)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    // The titles of the first three nodes and of the option carry markup, so a name that was
    // merely copied from the title would fail: "Case <b>forte</b>" must be announced as "Case
    // forte".
    Reglage *simple = arbre.Booleen(kReglageBooleen, panneau, "Case <b>forte</b>", true);
    Reglage *rangee = arbre.Booleen(kReglageBooleenDependants, panneau, "Rangée <i>penchée</i>", true);
    arbre.Entier(kReglageEntierBornes, rangee, "Nombre", 2);
    Reglage *groupe6 = arbre.Booleen(kReglageBooleenGroupe, panneau, "Groupe <gris>six</gris>", true);
    arbre.Booleen(kReglageBooleen, groupe6, "Dedans", false);
    Reglage *groupe8 = arbre.Booleen(kReglageBooleen, panneau, "Groupe huit", true);
    arbre.Booleen(kReglageBooleen, groupe8, "Dessous", false);
    Reglage *choix = arbre.Entier(kReglageChoixBoutons, panneau, "Choix", 1);
    arbre.Entier(kReglageValeurBouton, choix, "Option <b>une</b>", 1);
    for (bool avecContexte : {false, true}) {
        SCOPED_TRACE(avecContexte ? "avec contexte" : "sans contexte");
        auto vue = Construis(panneau, avecContexte);
        struct Cas {
            char const *nom;
            QAbstractButton *interne;
            char const *attendu;
        };
        // Finds the real button inside a composite control: directly in a check box, or in the
        // header box of a group. A group without a header box gives null, which the loop below
        // reports instead of crashing on it.
        auto const caseDe = [&](Reglage *r) -> QAbstractButton * {
            if (auto *c = qobject_cast<DCheckBox *>(vue->DonneWidget(r)))
                return c->PreteCase();
            if (auto *g = qobject_cast<DGroupBox *>(vue->DonneWidget(r)))
                return g->PreteCaseACocher() == nullptr ? nullptr : g->PreteCaseACocher()->PreteCase();
            return nullptr;
        };
        // The radio button is searched for under the frame of the choice, because an option
        // without children is not listed with a widget of its own.
        DRadioButton *radio = vue->DonneWidget(choix) == nullptr ? nullptr
                                                                  : vue->DonneWidget(choix)->findChild<DRadioButton *>();
        ASSERT_NE(radio, nullptr);
        // The rows are made again for each view, since the inner buttons belong to the view just
        // built.
        for (Cas const &c : {Cas{"8", caseDe(simple), "Case forte"}, Cas{"7", caseDe(rangee), "Rangée penchée"},
                             Cas{"6", caseDe(groupe6), "Groupe six"}, Cas{"8 avec enfants", caseDe(groupe8), "Groupe huit"},
                             Cas{"13", radio->PreteBouton(), "Option une"}}) {
            SCOPED_TRACE(c.nom);
            ASSERT_NE(c.interne, nullptr);
            EXPECT_EQ(c.interne->accessibleName(), QString::fromUtf8(c.attendu));
            // The composite around the inner button must carry the same name, so that assistive
            // tools say the same thing whichever of the two they reach.
            EXPECT_EQ(c.interne->parentWidget()->accessibleName(), QString::fromUtf8(c.attendu));
        }
        // Kind 8 without children: no frame of its own, aligned left in its
        // container's layout.
        QWidget *boite = vue->DonneWidget(simple);
        QWidget *conteneur = boite->parentWidget();
        ASSERT_NE(conteneur->layout(), nullptr);
        // indexOf gives -1 when a widget is not directly in the layout, so this also proves that
        // no extra frame stands between the box and its container.
        int const index = conteneur->layout()->indexOf(boite);
        ASSERT_GE(index, 0);
        EXPECT_EQ(conteneur->layout()->itemAt(index)->alignment(), Qt::AlignLeft);
    }
}

// ---- Edits ----

TEST_F(VuePanneau, EditionsEcriventLeNoeudEtPreviennentLeContexte)
{
    // One panel holds a node of each kind edited below, and all edits go through one view. Every
    // step reads the node after acting on the widget, so the path tested is from control to node.
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    Reglage *boite = arbre.Booleen(kReglageBooleen, panneau, "Case", false);
    Reglage *curseur = arbre.Entier(kReglageEntierEchelle, panneau, "Curseur", 1);
    arbre.Entier(kReglageNiveau, curseur, "", 0);
    arbre.Entier(kReglageNiveau, curseur, "", 5);
    // Starts at scale 1 with 33 stop positions. The text stored is the scale, worked out as (32 -
    // position) / 8.
    Reglage *decimal = arbre.Chaine(panneau, "Décimal", UniChaine(u"1"), -1, eOptionEchelleDecimale, kReglageEchelle);
    arbre.Entier(kReglageNiveau, decimal, "", 0);
    arbre.Entier(kReglageNiveau, decimal, "", 32);
    Reglage *liste = arbre.Entier(kReglageChoixListe, panneau, "Liste", 1);
    arbre.Entier(kReglageValeurListe, liste, "Un", 1);
    arbre.Entier(kReglageValeurListe, liste, "Sept", 7);
    Reglage *choix = arbre.Entier(kReglageChoixBoutons, panneau, "Choix", 1);
    arbre.Entier(kReglageValeurBouton, choix, "Un", 1);
    arbre.Entier(kReglageValeurBouton, choix, "Deux", 2);
    Reglage *nombre = arbre.Entier(kReglageEntierBornes, panneau, "Nombre", 3);
    arbre.Entier(kReglageBorne, nombre, "", 1);
    arbre.Entier(kReglageBorne, nombre, "", 9);
    Reglage *texte = arbre.Chaine(panneau, "Texte", UniChaine(u"avant"), 20);
    Reglage *couleur = arbre.Blob(kReglageCouleur, panneau, "Couleur", "#112233");
    Reglage *police = arbre.Blob(kReglagePolice, panneau, "Police",
                                 QFont(QStringLiteral("DejaVu Sans"), 9).toString().toLatin1());
    auto *chaines = arbre.Liste(panneau, "Liste", {UniChaine(u"b"), UniChaine(u"a")});

    // Building and showing come before the record of notices is emptied, so that anything told
    // during set-up is not counted as an edit.
    auto vue = Construis(panneau, true);
    vue->show();
    contexte.VideSignalements();

    // The click goes to the inner box because the composite is only a wrapper around it. One click
    // must give exactly one notice, checked here before other edits add theirs.
    QTest::mouseClick(qobject_cast<DCheckBox *>(vue->DonneWidget(boite))->PreteCase(), Qt::LeftButton);
    EXPECT_TRUE(boite->ValeurBooleen());
    EXPECT_EQ(contexte.Signalements().size(), 1u);

    qobject_cast<QSlider *>(vue->DonneWidget(curseur))->setValue(3);
    EXPECT_EQ(curseur->ValeurEntier(), 3);

    // Position 20 gives (32 - 20) / 8 = 1.5 and position 28 gives (32 - 28) / 8 = 0.5: moving to
    // the right makes the stored number smaller.
    qobject_cast<QSlider *>(vue->DonneWidget(decimal))->setValue(20);
    EXPECT_EQ(decimal->ValeurChaine(), UniChaine(u"1.5"));
    qobject_cast<QSlider *>(vue->DonneWidget(decimal))->setValue(28);
    EXPECT_EQ(decimal->ValeurChaine(), UniChaine(u"0.5"));

    // Row 1 is the item "Sept". What is written is the value of that item, 7, and not its row.
    qobject_cast<QComboBox *>(vue->DonneWidget(liste))->setCurrentIndex(1);
    EXPECT_EQ(liste->ValeurEntier(), 7);

    QWidget *cadre = vue->DonneWidget(choix);
    ASSERT_NE(cadre, nullptr);
    // Each radio button keeps the value of its option in the property "ID", which is how a button
    // is matched with a node here without relying on order.
    for (auto *radio : cadre->findChildren<DRadioButton *>())
        if (radio->property("ID").toInt() == 2)
            radio->MetsCochay(true);
    EXPECT_EQ(choix->ValeurEntier(), 2);

    // The two child bounds, 1 and 9, become the limits of the box; 8 lies between them and is
    // written as it is.
    auto *boiteNombre = qobject_cast<QSpinBox *>(vue->DonneWidget(nombre));
    EXPECT_EQ(boiteNombre->minimum(), 1);
    EXPECT_EQ(boiteNombre->maximum(), 9);
    boiteNombre->setValue(8);
    EXPECT_EQ(nombre->ValeurEntier(), 8);

    // The selection makes the typed text replace the old one. Typing does not raise
    // editingFinished by itself, only Return or a loss of focus does, so the signal is emitted by
    // hand.
    auto *champ = qobject_cast<QLineEdit *>(vue->DonneWidget(texte));
    champ->setFocus();
    champ->selectAll();
    QTest::keyClicks(champ, QStringLiteral("nouveau"));
    emit champ->editingFinished();
    EXPECT_EQ(texte->ValeurChaine(), UniChaine(u"nouveau"));

    // The hook stands in for the colour dialog, so no modal window opens and waits. An opaque
    // colour is written without its alpha.
    panneaux_reglages::MetsChoixCouleur([](QColor const &) { return QColor(0x12, 0x34, 0x56); });
    QTest::mouseClick(vue->DonneWidget(couleur), Qt::LeftButton);
    EXPECT_EQ(Octets(couleur), QByteArray("#123456"));
    // With an alpha below 255 the text grows to eight digits with the alpha first: alpha 0x80 on
    // 12 34 56 gives "#80123456".
    panneaux_reglages::MetsChoixCouleur([](QColor const &) { return QColor(0x12, 0x34, 0x56, 0x80); });
    QTest::mouseClick(vue->DonneWidget(couleur), Qt::LeftButton);
    EXPECT_EQ(Octets(couleur), QByteArray("#80123456"));
    // An invalid colour is what Qt's dialog returns when it is cancelled. The node must then keep
    // the value of the previous step.
    panneaux_reglages::MetsChoixCouleur([](QColor const &) { return QColor(); });
    QTest::mouseClick(vue->DonneWidget(couleur), Qt::LeftButton);
    EXPECT_EQ(Octets(couleur), QByteArray("#80123456"));

    // The font dialog chooses the family; without a catalogue default the
    // node keeps its size.
    panneaux_reglages::MetsChoixPolice([](bool *accepte, QFont const &) {
        *accepte = true;
        return QFont(QStringLiteral("DejaVu Serif"), 20);
    });
    // Both font buttons are listed with the node, so the right one is told by its text, translated
    // by the same call as the panel's.
    QPushButton *choisir = nullptr;
    for (auto const &[w, r] : vue->DonneReglagesParWidget())
        if (r == police && qobject_cast<QPushButton *>(w) &&
            qobject_cast<QPushButton *>(w)->text() == TraduisPourApplication("Choisir"))
            choisir = qobject_cast<QPushButton *>(w);
    ASSERT_NE(choisir, nullptr);
    QTest::mouseClick(choisir, Qt::LeftButton);
    QFont lue;
    // The stored text is parsed again instead of compared, so that only the family and the size
    // matter. The chooser offered 20 points, but 9, the node's own size, remains.
    ASSERT_TRUE(lue.fromString(QString::fromLatin1(Octets(police))));
    EXPECT_EQ(lue.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(lue.pointSize(), 9);
    EXPECT_EQ(qobject_cast<QLineEdit *>(vue->DonneWidget(police))->text(), QStringLiteral("DejaVu Serif"));

    // The list is sorted and rebuilt on every change.
    auto *widgetListe = qobject_cast<WidgetListeEditable *>(vue->DonneWidget(chaines));
    ASSERT_NE(widgetListe, nullptr);
    // The node held "b" then "a"; the display is sorted, so row 0 is "a". Removing that row must
    // therefore leave "b" in the node, and removing row 0 once more must empty it.
    EXPECT_EQ(widgetListe->DonneElement(0, 0)->text(), QStringLiteral("a"));
    widgetListe->RetireRangee(0, true);
    ASSERT_EQ(chaines->ValeurListeDeChaines().size(), 1u);
    EXPECT_EQ(chaines->ValeurListeDeChaines()[0], UniChaine(u"b"));
    widgetListe->RetireRangee(0, true);
    EXPECT_TRUE(chaines->ValeurListeDeChaines().EstVide());

    // A lower limit, not an exact count, as a control may tell its owner more than once per edit.
    // No notice may carry true, which is what a change of language sends.
    EXPECT_GE(contexte.Signalements().size(), 8u);
    for (bool langue : contexte.Signalements())
        EXPECT_FALSE(langue);
}

TEST_F(VuePanneau, SansContexteLaListeCacheSonPremierElementEtSignaleLaSelection)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    // The value 7 matches the second item, yet nothing is to be shown as chosen: without a context
    // the list starts on an empty row added in front.
    Reglage *liste = arbre.Entier(kReglageChoixListe, panneau, "Liste", 7);
    arbre.Entier(kReglageValeurListe, liste, "Un", 1);
    arbre.Entier(kReglageValeurListe, liste, "Sept", 7);
    auto vue = Construis(panneau, false);
    int selections = 0;
    // Without a context there is nobody to call, so the view tells its owner through this signal.
    QObject::connect(vue.get(), &VuePanneauReglage::SignalSelectionUtilisateur, [&] { ++selections; });
    auto *combo = qobject_cast<QComboBox *>(vue->DonneWidget(liste));
    // Two items and the empty row in front make three, which moves every item down by one: "Un" is
    // at 1 and "Sept" at 2.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_TRUE(combo->currentText().isEmpty());
    combo->setCurrentIndex(2);
    EXPECT_EQ(liste->ValeurEntier(), 7);
    // Choosing the hidden first item selects the second instead.
    combo->setCurrentIndex(0);
    // The empty row can be shown but not chosen, so the selection slides to row 1 and the value of
    // "Un" is written. The count of 2 shows that this correction is told as one choice and not as
    // two.
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(liste->ValeurEntier(), 1);
    EXPECT_EQ(selections, 2);
}

// ---- Decimal slider and text field limits ----

TEST_F(VuePanneau, CurseurDecimalPositionsEtiquetteEtBornes)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    // The second option adds the percentage label. The label is the inverse of the stored scale,
    // 100 / scale, so a smaller stored number shows as a larger percentage.
    Reglage *decimal = arbre.Chaine(panneau, "Échelle", UniChaine(u"1"), -1,
                                    eOptionEchelleDecimale | eOptionAfficheValeur, kReglageEchelle);
    arbre.Entier(kReglageNiveau, decimal, "", 0);
    arbre.Entier(kReglageNiveau, decimal, "", 32);
    auto vue = Construis(panneau, true);
    auto *curseur = qobject_cast<QSlider *>(vue->DonneWidget(decimal));
    ASSERT_NE(curseur, nullptr);
    // Scale 1 is at position 32 - 8 * 1 = 24.
    EXPECT_EQ(curseur->value(), 24);
    // Position 32 would divide by zero: the range stops at the last positive scale.
    EXPECT_EQ(curseur->maximum(), panneaux_reglages::kPositionMaxCurseurDecimal);
    // The label has no name of its own to search by, so it is found by the percent sign at the end
    // of its text.
    QLabel *etiquette = nullptr;
    for (QLabel *l : vue->findChildren<QLabel *>())
        if (l->text().endsWith(u'%'))
            etiquette = l;
    ASSERT_NE(etiquette, nullptr);
    EXPECT_EQ(etiquette->text(), QStringLiteral("100%"));
    // Position 28 stores 0.5 and shows 100 / 0.5 = 200%. Position 0 stores 4, the other end of the
    // range, and shows 25%.
    curseur->setValue(28);
    EXPECT_EQ(etiquette->text(), QStringLiteral("200%"));
    curseur->setValue(0);
    EXPECT_EQ(etiquette->text(), QStringLiteral("25%"));
    EXPECT_EQ(decimal->ValeurChaine(), UniChaine(u"4"));
    // A position beyond the range is brought back by the slider to its last one, 31, where the
    // scale is 0.125 and can still be inverted for the label.
    curseur->setValue(40);
    EXPECT_EQ(curseur->value(), 31);
    EXPECT_FALSE(etiquette->text().isEmpty());

    // Texts that are no number, NaN and the empty text included, give -1, which a caller must not
    // use as a position. Numbers beyond the ends are clamped: 1e308 goes to position 0 and -3 to
    // 31.
    struct Cas {
        char16_t const *texte;
        int position;
    };
    for (Cas const &c : {Cas{u"abc", -1}, Cas{u"1e308", 0}, Cas{u"NaN", -1}, Cas{u"-3", 31}, Cas{u"0.5", 28},
                         Cas{u"4", 0}, Cas{u"", -1}}) {
        SCOPED_TRACE(QString::fromUtf16(c.texte).toStdString());
        EXPECT_EQ(panneaux_reglages::PositionCurseurDecimal(UniChaine(c.texte)), c.position);
    }
    // Going from position to text and back must return to the same position for the whole range.
    // The scales are eighths, from 4 down to 0.125, which short decimal texts hold exactly.
    for (int p = 0; p <= 31; ++p)
        EXPECT_EQ(panneaux_reglages::PositionCurseurDecimal(panneaux_reglages::ValeurCurseurDecimal(p)), p);
    // At position 32 the scale would be 0 and beyond it negative, so no percentage exists and the
    // label text is empty.
    EXPECT_TRUE(panneaux_reglages::EtiquetteCurseurDecimal(32).isEmpty());
    EXPECT_TRUE(panneaux_reglages::EtiquetteCurseurDecimal(40).isEmpty());
}

TEST_F(VuePanneau, ChampDeTexteLongueurEtChiffres)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    // Three fields that differ in their limits: four digits, no limit at all, and twelve digits,
    // more than an int can hold.
    Reglage *quatre = arbre.Chaine(panneau, "Quatre", UniChaine(), 4, eOptionChiffresSeulement);
    Reglage *libre = arbre.Chaine(panneau, "Libre", UniChaine(), -1);
    Reglage *long12 = arbre.Chaine(panneau, "Douze", UniChaine(), 12, eOptionChiffresSeulement);
    auto vue = Construis(panneau, true);
    auto *champ = qobject_cast<QLineEdit *>(vue->DonneWidget(quatre));
    ASSERT_NE(champ, nullptr);
    EXPECT_EQ(champ->maxLength(), 4);
    // Asks the validator directly, which shows its verdict on a whole text even where typing could
    // not produce it. The position is a required in-out argument and is not looked at.
    auto const etat = [](QLineEdit *l, QString texte) {
        int position = 0;
        return l->validator()->validate(texte, position);
    };
    EXPECT_EQ(etat(champ, QStringLiteral("9999")), QValidator::Acceptable);
    // These compare with "not acceptable" instead of "invalid", since a validator may call a text
    // intermediate, and either answer keeps it from being accepted. "10000" is one digit and one
    // unit above the largest four-digit number.
    EXPECT_NE(etat(champ, QStringLiteral("10000")), QValidator::Acceptable);
    EXPECT_NE(etat(champ, QStringLiteral("-1")), QValidator::Acceptable);
    EXPECT_NE(etat(champ, QStringLiteral(" 1")), QValidator::Acceptable);
    EXPECT_NE(etat(champ, QStringLiteral("١٢")), QValidator::Acceptable);

    auto *champLibre = qobject_cast<QLineEdit *>(vue->DonneWidget(libre));
    // A length of -1 leaves the limit QLineEdit has by default, 32767 characters, and lets the
    // field take the free width.
    EXPECT_EQ(champLibre->maxLength(), 32767);
    EXPECT_EQ(champLibre->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(champLibre->minimumWidth(), 0);
    QString const grand(1 << 20, u'x');
    // More than a million characters are offered; the field cuts them to its limit, and the node
    // then receives the shortened text.
    champLibre->setText(grand);
    emit champLibre->editingFinished();
    EXPECT_EQ(libre->ValeurChaine().Longueur(), 32767);

    // Twelve digits would allow 999999999999, which does not fit the int that QIntValidator works
    // with, so the upper limit stops at INT_MAX. The validator is a child of the field, which is
    // how it is found here.
    auto const *validateur = qobject_cast<QIntValidator const *>(vue->DonneWidget(long12)->findChild<QIntValidator *>());
    ASSERT_NE(validateur, nullptr);
    EXPECT_EQ(validateur->top(), INT_MAX);
}

// ---- Tags, separators ----

TEST_F(VuePanneau, ReecritureDesBalises)
{
    // A text as the catalogue writes it, and what Qt's rich text is to receive. Tags that Qt knows
    // pass unchanged, the colour tags become font tags, and an opening tag that is not closed
    // leaves the text as it was.
    struct Cas {
        char16_t const *entree;
        char16_t const *sortie;
    };
    for (Cas const &c : {
             Cas{u"sans balise", u"sans balise"},
             Cas{u"<gris>x</gris>", u"<font color = \"gray\">x</font>"},
             Cas{u"a<br/>b", u"a<br>b"},
             Cas{u"<i>i</i><sup>2</sup>", u"<i>i</i><sup>2</sup>"},
             Cas{u"<PoliceBleue>u</PoliceBleue>", u"<font color = \"blue\">u</font>"},
             Cas{u"<gris>x", u"<gris>x"},
             Cas{u"", u""},
         }) {
        SCOPED_TRACE(QString::fromUtf16(c.entree).toStdString());
        EXPECT_EQ(QString(panneaux_reglages::Reecris(UniChaine(c.entree))), QString::fromUtf16(c.sortie));
    }
}

// The shared table is filled once and then read in place; an entry another
// window removed or emptied is put back before the next text is rewritten.
TEST_F(VuePanneau, LaTableDesBalisesSeRemplitDeNouveauQuandUneEntreeManque)
{
    // A reference to the shared table, not a copy, so the changes below are seen by the next
    // rewriting and would also be seen by later tests.
    auto &table = panneaux_reglages::ArbreBalisesPreferences();
    QString const gris = QStringLiteral("<font color = \"gray\">x</font>");
    EXPECT_EQ(QString(panneaux_reglages::Reecris(UniChaine(u"<gris>x</gris>"))), gris);
    // The rewriting must notice the missing entry and put it back; otherwise the tag would stay in
    // the text shown.
    table.erase(UniChaine(u"gris"));
    EXPECT_EQ(QString(panneaux_reglages::Reecris(UniChaine(u"<gris>x</gris>"))), gris);
    // The key is still present but holds nothing. Looking only for the key would miss this case
    // and leave no function to call for the tag.
    table[UniChaine(u"PoliceBleue")] = nullptr;
    EXPECT_EQ(QString(panneaux_reglages::Reecris(UniChaine(u"<PoliceBleue>u</PoliceBleue>"))),
              QStringLiteral("<font color = \"blue\">u</font>"));
    // A tag another window adds is read as well.
    table[UniChaine(u"essai")] = InterpreteurChaineSemantique::CreeFonctionSupprimerBalises();
    // The added function drops the tag and keeps the text between. The entry is erased afterwards,
    // because the table outlives this test.
    EXPECT_EQ(QString(panneaux_reglages::Reecris(UniChaine(u"<essai>t</essai>"))), QStringLiteral("t"));
    table.erase(UniChaine(u"essai"));
}

TEST_F(VuePanneau, ValidateurSeparateurEtElementsDeListe)
{
    // The separator joins the columns of a list element when it is stored, so a cell that
    // contained one would come back as two cells. Typing it is refused, and fixup removes every
    // separator: "a|b||c" becomes "abc".
    BrenmarValidateurSeparateur validateur(QLatin1Char('|'));
    QString texte = QStringLiteral("a|b||c");
    int position = 0;
    EXPECT_EQ(validateur.validate(texte, position), QValidator::Invalid);
    validateur.fixup(texte);
    EXPECT_EQ(texte, QStringLiteral("abc"));
    QString sans = QStringLiteral("abc");
    EXPECT_EQ(validateur.validate(sans, position), QValidator::Acceptable);

    // The second argument is the number of columns. With a single column there is nothing to
    // split, so the separator is ordinary text and stays.
    EXPECT_EQ(panneaux_reglages::DecoupeElement(QStringLiteral("a|b"), 2), (QStringList{"a", "b"}));
    EXPECT_EQ(panneaux_reglages::DecoupeElement(QStringLiteral("a|b"), 1), (QStringList{"a|b"}));
    // The reverse of the split: cells are joined with the separator between them, and a single
    // cell gets none.
    EXPECT_EQ(panneaux_reglages::JoinsCellules({"a", "b"}), QStringLiteral("a|b"));
    EXPECT_EQ(panneaux_reglages::JoinsCellules({"seul"}), QStringLiteral("seul"));
}

// ---- Panel bars ----

TEST_F(VuePanneau, BarreDeLangueDeuxSousPanneaux)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    // A language sub-panel holds its language as its value. With two of them the panel shows one
    // at a time and offers a button for each.
    Reglage *fr = arbre.Entier(kReglagePanneauLangue, panneau, "Français", 1);
    Reglage *en = arbre.Entier(kReglagePanneauLangue, panneau, "Anglais", 2);
    Reglage *caseFr = arbre.Booleen(kReglageBooleen, fr, "Fr", false);
    Reglage *caseEn = arbre.Booleen(kReglageBooleen, en, "En", false);
    // The context remembers the current language. It is set before the view is built, so the view
    // must open on the English sub-panel though it comes second.
    contexte.MetsValeurEntiere(2);
    auto vue = Construis(panneau, true);
    DControleBoutonsExclusifs *langues = vue->DonneControleLangue();
    ASSERT_NE(langues, nullptr);
    ASSERT_EQ(langues->DonneBoutons().size(), 2u);
    EXPECT_EQ(vue->DonneSousPanneauCourant(), en);
    // Shown before visibility is read: a child of a window that is not shown counts as invisible,
    // whichever sub-panel is current.
    vue->show();
    EXPECT_EQ(langues->DonneIdentifiantCochay().toInt(), 2);
    EXPECT_FALSE(vue->DonneWidget(caseFr)->isVisible());
    EXPECT_TRUE(vue->DonneWidget(caseEn)->isVisible());
    EXPECT_NE(vue->findChild<QWidget *>(QStringLiteral("Preference_Conteneur_BarreLangue")), nullptr);

    // The interface language's button comes first in the row, even when its
    // sub-panel comes last.
    int const langueInterface = static_cast<int>(Traductions::DonneLanguePourApplicationCourante());
    // The block below finds the other language as 3 minus this one, which works only if the
    // interface language is 1 or 2.
    ASSERT_TRUE(langueInterface == 1 || langueInterface == 2) << langueInterface;
    {
        // The interface language comes last in this tree, so a row that merely followed the order
        // of the nodes would put its button second and fail.
        Reglage *inverse = arbre.Noeud(kReglagePanneau, nullptr, "Inverse");
        arbre.Booleen(kReglageBooleen, arbre.Entier(kReglagePanneauLangue, inverse, "Autre", 3 - langueInterface),
                      "A", false);
        arbre.Booleen(kReglageBooleen, arbre.Entier(kReglagePanneauLangue, inverse, "Interface", langueInterface),
                      "I", false);
        auto vueInverse = Construis(inverse, true);
        DControleBoutonsExclusifs *boutons = vueInverse->DonneControleLangue();
        ASSERT_NE(boutons, nullptr);
        ASSERT_NE(boutons->layout(), nullptr);
        // The first place in the row and the property "AGauche" must go together: the second is
        // true for the leftmost button and false for the other.
        EXPECT_EQ(boutons->layout()->itemAt(0)->widget(), boutons->DonneBouton(langueInterface));
        EXPECT_TRUE(boutons->DonneBouton(langueInterface)->property("AGauche").toBool());
        EXPECT_FALSE(boutons->DonneBouton(3 - langueInterface)->property("AGauche").toBool());
    }

    // The record is emptied just before the click, so that all the notices read afterwards come
    // from the change of language.
    contexte.VideSignalements();
    langues->DonneBouton(1)->click();
    // One click has three effects: the context keeps the new language, the other sub-panel becomes
    // current, and the visible controls change with it.
    EXPECT_EQ(contexte.DonneValeurEntiere(), 1);
    EXPECT_EQ(vue->DonneSousPanneauCourant(), fr);
    EXPECT_TRUE(vue->DonneWidget(caseFr)->isVisible());
    EXPECT_FALSE(vue->DonneWidget(caseEn)->isVisible());
    // The check for at least one notice comes first, as the loop after it would pass on an empty
    // record. Here the flag must be true, unlike for an edit of a value.
    ASSERT_FALSE(contexte.Signalements().empty());
    for (bool langue : contexte.Signalements())
        EXPECT_TRUE(langue);
}

TEST_F(VuePanneau, UnSousPanneauSansBoutonsEtBarreSelonMultilingue)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    // A single language leaves nothing to switch, so no buttons are made. A bar that only names
    // the language may still appear.
    Reglage *fr = arbre.Entier(kReglagePanneauLangue, panneau, "Français", 1);
    arbre.Booleen(kReglageBooleen, fr, "Fr", false);
    // The engine's active languages decide whether the user is multilingual.
    bool const multilingue = ContexteEssais()->DonnePrefs().DonneEstMultilingue();
    auto vue = Construis(panneau, true);
    EXPECT_EQ(vue->DonneControleLangue(), nullptr);
    QWidget *barre = vue->findChild<QWidget *>(QStringLiteral("Preference_Conteneur_BarreLangue"));
    // Both outcomes are right, depending on the languages active in the engine where the test
    // runs; the test asks the engine instead of assuming one.
    EXPECT_EQ(barre != nullptr, multilingue);
    if (barre != nullptr) {
        QLabel *etiquette = barre->findChild<QLabel *>();
        ASSERT_NE(etiquette, nullptr);
        EXPECT_EQ(etiquette->text(), QStringLiteral("Français"));
    }
}

TEST_F(VuePanneau, BarresSuperieureEtInferieure)
{
    // The option on the panel is what asks for the bar at the bottom with its button; the second
    // panel further down lacks it and must have no such button.
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P", eOptionValeursConseillees);
    arbre.Booleen(kReglageBooleen, panneau, "Case", false);
    auto vue = Construis(panneau, true);
    QWidget *principal = vue->DonneWidget(panneau);
    ASSERT_NE(principal, nullptr);
    ASSERT_GT(principal->layout()->count(), 0);
    // The upper bar must be the first item of the main layout, above the controls.
    EXPECT_EQ(principal->layout()->itemAt(0)->widget()->objectName(),
              QStringLiteral("Preference_Conteneur_BarreSuperieure"));
    EXPECT_EQ(principal->layout()->contentsMargins(), QMargins(20, 20, 20, 20));
    ASSERT_NE(vue->DonneBoutonValeursConseillees(), nullptr);
    EXPECT_NE(vue->findChild<QWidget *>(QStringLiteral("Preference_Conteneur_BarreInferieure")), nullptr);
    // The property is false because the button belongs to the panel and not to one setting; it
    // must not pass for the control of a node.
    EXPECT_FALSE(vue->DonneBoutonValeursConseillees()->property("MettreDansVecteurWidgetSelonReglage").toBool());

    Reglage *sansBarre = arbre.Noeud(kReglagePanneauCadre, nullptr, "Q");
    auto autre = Construis(sansBarre, true);
    EXPECT_EQ(autre->DonneBoutonValeursConseillees(), nullptr);
}

// The "Valeurs conseillées" button of a real linguistic panel is enabled
// exactly when the recommended values would change something: when shown,
// after the button is clicked (nothing left to change), after an edit and
// after a refresh with signals (one state for the run of edits, once the
// event loop has turned). A hidden panel's state waits for its showing.
TEST_F(VuePanneau, LeBoutonDesValeursConseilleesSuitLesReglages)
{
    // The nodes come from the settings being edited, since the rules on recommended values need a
    // real linguistic panel and a hand-made one would not do.
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    ReglagesLing *ling = edites->DonneReglagesLing();
    ASSERT_NE(ling, nullptr);
    Reglage *panneau = nullptr;
    // A depth-first search for the first panel that has the option. The loop condition looks at
    // the result as well, so the search stops at every level once it has one.
    std::function<void(Reglage *)> cherche = [&](Reglage *noeud) {
        for (int i = 0; i < noeud->NbEnfants() && panneau == nullptr; ++i)
            if (Reglage *enfant = noeud->EnfantALIndex(i)) {
                if (enfant->DonneType() == kReglagePanneau && enfant->PossedeOption(eOptionValeursConseillees))
                    panneau = enfant;
                else
                    cherche(enfant);
            }
    };
    cherche(edites->DonneRacine());
    ASSERT_NE(panneau, nullptr);
    contexte.MetsPanneauRacine(panneau);
    VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
    QWidget *barre = vue.findChild<QWidget *>(QStringLiteral("Preference_Conteneur_BarreInferieure"));
    ASSERT_NE(barre, nullptr);
    // Read without the accessor, which would settle the state itself.
    auto *bouton = barre->findChild<QPushButton *>(QStringLiteral("Preference_Controle"));
    ASSERT_NE(bouton, nullptr);
    // Asks the engine again at each call, as the right answer changes with every edit and with the
    // current sub-panel.
    auto const attendu = [&] { return ling->BoutonValeursConseilleesActif(panneau, vue.DonneSousPanneauCourant()); };
    // The state of the button is settled by a queued call, so events must be processed before it
    // is read. Several turns allow for an event that queues another.
    auto const tourne = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };

    vue.show();
    EXPECT_EQ(bouton->isEnabled(), attendu());
    // Clicked only if there is something to reset. Afterwards the settings hold the recommended
    // values, so the engine and the button must both say that nothing is left.
    if (bouton->isEnabled()) {
        QTest::mouseClick(vue.DonneBoutonValeursConseillees(), Qt::LeftButton);
        tourne();
        EXPECT_FALSE(attendu());
        EXPECT_FALSE(bouton->isEnabled());
    }
    // Each check box of the panel in turn: the button follows.
    int cases = 0;
    // At most four boxes are tried, to keep the test short. Hidden or disabled ones are passed
    // over because a click would not change them.
    for (auto const &[reglage, widget] : vue.DonneWidgetsParReglage()) {
        auto *boite = qobject_cast<DCheckBox *>(widget);
        if (boite == nullptr || !boite->isVisible() || !boite->isEnabled() || cases == 4)
            continue;
        ++cases;
        SCOPED_TRACE(QString(reglage->DonneCle(u'/')).toStdString());
        QTest::mouseClick(boite->PreteCase(), Qt::LeftButton);
        tourne();
        EXPECT_EQ(bouton->isEnabled(), attendu());
        // Back through a refresh with signals.
        panneaux_reglages::MetsBooleen(reglage, !panneaux_reglages::BooleenDe(reglage));
        vue.ActualiseWidgets(true);
        tourne();
        EXPECT_EQ(bouton->isEnabled(), attendu());
    }
    // Without this the loop could pass by finding no usable box.
    EXPECT_GT(cases, 0);

    // Hidden: the state is set when the panel is shown, or the button read.
    vue.hide();
    for (auto const &[reglage, widget] : vue.DonneWidgetsParReglage())
        if (auto *boite = qobject_cast<DCheckBox *>(widget); boite != nullptr && boite->isEnabled()) {
            // The box is changed by a call, because a hidden panel cannot be clicked. One change
            // is enough to make the state out of date.
            boite->MetsCochay(!boite->EstCochay());
            break;
        }
    tourne();
    vue.show();
    EXPECT_EQ(bouton->isEnabled(), attendu());
    // The accessor settles a waiting state before it gives the button back, so it must agree with
    // the engine as well.
    EXPECT_EQ(vue.DonneBoutonValeursConseillees()->isEnabled(), attendu());
}

// ---- Complements, zoom, fonts ----

TEST_F(VuePanneau, ComplementsCorrigeLAdresse)
{
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    ReglagesLing *ling = edites->DonneReglagesLing();
    ASSERT_NE(ling, nullptr);
    // The custom node describes where the list goes, while the list of values is taken from the
    // settings being edited. The view has to bring the two together.
    Reglage *noeud = ContexteEssais()->DonneReglagesLinguistiques().PanneauMaisonComplementsUtilisateur();
    ASSERT_NE(noeud, nullptr);
    auto *complements = dynamic_cast<ReglageDeTypeListeDeChaines *>(ling->ComplementsUtilisateur());
    ASSERT_NE(complements, nullptr);
    // One element holds a name and an address joined by the separator, which the list widget shows
    // as two columns.
    complements->MetsValeur(std::vector<UniChaine>{UniChaine(u"Exemple|exemple.org/q=")});
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    // The panel gets a copy of the node, so the engine's own node keeps its parent. The pointer
    // after it owns the copy, because the panel made by the tree helper does not.
    panneau->AjouteEnfant(noeud->Clone());
    std::unique_ptr<Reglage> clone(panneau->EnfantALIndex(0));
    auto vue = Construis(panneau, true);
    auto *liste = qobject_cast<WidgetListeEditable *>(vue->DonneWidget(complements));
    ASSERT_NE(liste, nullptr);
    EXPECT_NE(vue->findChild<QWidget *>(QStringLiteral("Preference_Conteneur_ComplementsUtilisateur")), nullptr);
    ASSERT_EQ(liste->DonneNbRangee(), 1);
    EXPECT_EQ(liste->DonneElement(0, 1)->text(), QStringLiteral("exemple.org/q="));

    struct Cas {
        char const *avant;
        char const *apres;
    };
    for (Cas const &c : {Cas{"exemple.org/q=", "https://exemple.org/q=%s"},
                         Cas{"HTTP://exemple.org/%s", "HTTP://exemple.org/%s"},
                         Cas{"javascript:alert(1)", "https://javascript:alert(1)%s"},
                         Cas{"a b", "https://a b%s"}}) {
        SCOPED_TRACE(c.avant);
        liste->DonneElement(0, 1)->setText(QString::fromLatin1(c.avant));
        // The slot is called by its name through the meta-object, with the index of the cell, as
        // the end of an edit would do.
        QMetaObject::invokeMethod(vue.get(), "PriseValidationComplementsRecherche",
                                  Q_ARG(QModelIndex, liste->DonneElement(0, 1)->index()));
        EXPECT_EQ(liste->DonneElement(0, 1)->text(), QString::fromLatin1(c.apres));
    }
    // The name column is never corrected.
    liste->DonneElement(0, 0)->setText(QStringLiteral("nom"));
    QMetaObject::invokeMethod(vue.get(), "PriseValidationComplementsRecherche",
                              Q_ARG(QModelIndex, liste->DonneElement(0, 0)->index()));
    EXPECT_EQ(liste->DonneElement(0, 0)->text(), QStringLiteral("nom"));
    // A change of the list rebuilds the node from the corrected rows.
    emit liste->SignalElementsModifiay();
    // The last row of the table left "a b" corrected in the address cell, and the name was changed
    // to "nom", so the node must hold these two cells joined again.
    ASSERT_EQ(complements->ValeurListeDeChaines().size(), 1u);
    EXPECT_EQ(QString(complements->ValeurListeDeChaines()[0]), QStringLiteral("nom|https://a b%s"));
    // Undoes the link between the panel and the copy before the two are destroyed by different
    // owners.
    panneau->SupprimeParentAuxEnfants();
}

// The proxy's custom panel shows the three proxy settings of the settings
// being edited and writes them there when the window applies, never into the
// application's own; without a display context it builds nothing.
TEST_F(VuePanneau, LePanneauProxyEditeLesTroisReglagesEdites)
{
    // The application's settings and the copy being edited. They must be two objects, or the
    // checks at the end would compare a value with itself.
    ReglagesQuorvel *vivants = ReglagesQuorvel::Instance();
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    ASSERT_NE(vivants, edites);
    int const typeVivant = vivants->DonneTypeProxy();
    int const portVivant = vivants->DonnePortProxy();
    UniChaine const adresseVivante = vivants->DonneAdresseProxy();
    // The edited copy gets values of its own before the view exists, so fields that read the
    // application's settings by mistake would show something else.
    edites->MetsTypeProxy(eDetectionProxyHttp);
    edites->MetsPortProxy(3128);
    edites->MetsAdresseProxy(UniChaine(u"mandataire.exemple.org"));
    // The proxy panel is looked up by its entry in the settings' own table, and its kind is
    // checked, since only a custom-panel node makes the view build such a frame.
    Reglage *noeud = vivants->DonneReglageQuorvel(ReglagesQuorvel::Id(ReglagesQuorvel::kTablePanneauProxy, 0));
    ASSERT_NE(noeud, nullptr);
    ASSERT_EQ(noeud->DonneType(), kReglagePanneauProgramme);
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    panneau->AjouteEnfant(noeud->Clone());
    std::unique_ptr<Reglage> clone(panneau->EnfantALIndex(0));

    auto vue = Construis(panneau, true);
    // The frame is both the view's custom panel and the main widget of the node; the two accessors
    // must give the same object.
    auto *proxy = qobject_cast<DFrameProxy *>(vue->DonnePanneauMaison());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(vue->DonneWidget(clone.get()), proxy);
    EXPECT_EQ(proxy->PreteChampAdresse()->text(), QStringLiteral("mandataire.exemple.org"));
    EXPECT_EQ(proxy->PreteChampPort()->text(), QStringLiteral("3128"));

    vue->show();
    proxy->PreteChampAdresse()->setFocus();
    // Selecting first makes the typed text replace the address shown instead of being added to it.
    proxy->PreteChampAdresse()->selectAll();
    QTest::keyClicks(proxy->PreteChampAdresse(), QStringLiteral("autre.exemple.org"));
    proxy->PreteChampPort()->selectAll();
    QTest::keyClicks(proxy->PreteChampPort(), QStringLiteral("8080"));
    // The frame is asked whether its fields hold together before it is told to save, in the order
    // the settings window would need.
    ASSERT_TRUE(proxy->EstValide());
    // Typing alone is not counted as saving: this call carries the fields into the settings being
    // edited. The three values of the application must still be those read at the start.
    proxy->PriseSauvegardePreferences();
    EXPECT_EQ(edites->DonneTypeProxy(), eDetectionProxyHttp);
    EXPECT_EQ(edites->DonnePortProxy(), 8080);
    EXPECT_EQ(QString(edites->DonneAdresseProxy()), QStringLiteral("autre.exemple.org"));
    EXPECT_EQ(vivants->DonneTypeProxy(), typeVivant);
    EXPECT_EQ(vivants->DonnePortProxy(), portVivant);
    EXPECT_EQ(vivants->DonneAdresseProxy(), adresseVivante);

    auto sans = Construis(panneau, false);
    EXPECT_EQ(sans->DonnePanneauMaison(), nullptr);
    EXPECT_EQ(sans->DonneWidget(clone.get()), nullptr);
    // Both views are released before the copy they show is cut from its panel and destroyed.
    vue.reset();
    sans.reset();
    panneau->SupprimeParentAuxEnfants();
}

TEST_F(VuePanneau, ZoomEtPoliceDesEnfants)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    Reglage *boite = arbre.Booleen(kReglageBooleen, panneau, "Case", false);
    // Declared before the view, so the view is destroyed first and takes itself out of its parent;
    // in the other order the parent would delete an object that lives on the stack.
    QWidget parent;
    QFont police = parent.font();
    police.setPixelSize(12);
    parent.setFont(police);
    contexte.MetsPanneauRacine(panneau);
    VuePanneauReglage vue(ContexteEssais(), &contexte, &parent, false);
    // 12 pixels times 1.5 make 18. Going back to 1.0 must give 12 and not 18, so each zoom starts
    // from the base size and not from the last result.
    vue.PriseZoom(1.5);
    EXPECT_EQ(vue.DonneWidget(boite)->font().pixelSize(), 18);
    vue.PriseZoom(1.0);
    EXPECT_EQ(vue.DonneWidget(boite)->font().pixelSize(), 12);

    QFont autre(QStringLiteral("DejaVu Serif"), 11);
    // A static helper that sets a font on the children of any widget; it replaces the family that
    // the zoom had left alone.
    VuePanneauReglage::AppliquePoliceAuxEnfants(&vue, autre);
    EXPECT_EQ(vue.DonneWidget(boite)->font().family(), QStringLiteral("DejaVu Serif"));
}

// The modules' font reaches every widget of the panel (the panel itself keeps
// its own), the pop-up lists of its drop-down lists included, however the
// panel's parent sets its font.
TEST_F(VuePanneau, LaPoliceDesModulesVaATousLesEnfants)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    arbre.Booleen(kReglageBooleen, panneau, "Case", false);
    Reglage *groupe = arbre.Noeud(kReglageBooleenGroupe, panneau, "Groupe");
    arbre.Booleen(kReglageBooleen, groupe, "Dedans", false);
    Reglage *liste = arbre.Entier(kReglageChoixListe, panneau, "Liste", 1);
    arbre.Entier(kReglageValeurListe, liste, "Un", 1);
    arbre.Entier(kReglageValeurListe, liste, "Deux", 2);
    // The font is kept in a singleton shared by the tests, so the former one is noted here and put
    // back in the last statement.
    QFont const avant = PrefsQt::Instance()->DonnePolice(PrefsQt::kPoliceFenetreModules);
    QFont modules(QStringLiteral("DejaVu Serif"));
    modules.setPixelSize(17);
    PrefsQt::Instance()->MetsPolice(PrefsQt::kPoliceFenetreModules, modules);
    // Run with a parent that has its default font and with one that sets its own size. In both
    // cases the children must end up with the modules' font.
    for (bool const parentAvecPolice : {false, true}) {
        SCOPED_TRACE(parentAvecPolice);
        QWidget parent;
        QFont propre = parent.font();
        if (parentAvecPolice) {
            propre.setPixelSize(11);
            parent.setFont(propre);
        }
        contexte.MetsPanneauRacine(panneau);
        VuePanneauReglage vue(ContexteEssais(), &contexte, &parent, false);
        // The view itself keeps following its parent: it has the parent's font, and the attribute
        // shows that none was set on it explicitly.
        EXPECT_EQ(vue.font(), propre);
        EXPECT_EQ(vue.testAttribute(Qt::WA_SetFont), false);
        QList<QWidget *> const enfants = vue.findChildren<QWidget *>();
        // Asks for more than ten widgets, so the loop cannot pass on a panel that is almost empty.
        ASSERT_GT(enfants.size(), 10);
        for (QWidget const *enfant : enfants) {
            EXPECT_EQ(enfant->font().family(), QStringLiteral("DejaVu Serif")) << enfant->metaObject()->className();
            EXPECT_EQ(enfant->font().pixelSize(), 17) << enfant->metaObject()->className();
        }
        auto *combo = qobject_cast<DComboBoxAvecDLabelElision *>(vue.DonneWidget(liste));
        ASSERT_NE(combo, nullptr);
        // The drop-down part of a combo box is a window of its own, which does not simply share
        // the font of the box, so it is checked apart.
        EXPECT_EQ(combo->view()->window()->font().pixelSize(), 17);
        // The panel's own font, changed later, no longer reaches the children.
        QFont grande = propre;
        // Qt hands a parent's font down only for properties the child has not set itself. The
        // children have an explicit size of 17, so 30 on the view does not reach them.
        grande.setPixelSize(30);
        vue.setFont(grande);
        EXPECT_EQ(combo->font().pixelSize(), 17);
    }
    PrefsQt::Instance()->MetsPolice(PrefsQt::kPoliceFenetreModules, avant);
}

TEST_F(VuePanneau, ActualiseWidgetsEtVisibilite)
{
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    Reglage *boite = arbre.Booleen(kReglageBooleen, panneau, "Case", false);
    // The node inside the group is there to show that hiding a group takes its content along.
    Reglage *groupe = arbre.Noeud(kReglageGroupe, panneau, "Groupe");
    Reglage *dedans = arbre.Booleen(kReglageBooleen, groupe, "Dedans", false);
    Reglage *liste = arbre.Entier(kReglageChoixListe, panneau, "Liste", 1);
    arbre.Entier(kReglageValeurListe, liste, "Un", 1);
    arbre.Entier(kReglageValeurListe, liste, "Deux", 2);
    auto vue = Construis(panneau, true);
    vue->show();
    contexte.VideSignalements();
    // The nodes are changed behind the view's back, as when values come from elsewhere. The
    // controls still show the old values until the view is refreshed.
    boite->MetsValeur(true);
    liste->MetsValeur(2);
    vue->ActualiseWidgets(false);
    EXPECT_TRUE(qobject_cast<DCheckBox *>(vue->DonneWidget(boite))->EstCochay());
    EXPECT_EQ(qobject_cast<QComboBox *>(vue->DonneWidget(liste))->currentIndex(), 1);
    // Without signals the check box tells nobody; the list does change with
    // its signals, which write the same value back.
    EXPECT_EQ(liste->ValeurEntier(), 2);
    boite->MetsValeur(false);
    vue->ActualiseWidgets(true);
    EXPECT_FALSE(qobject_cast<DCheckBox *>(vue->DonneWidget(boite))->EstCochay());
    EXPECT_FALSE(contexte.Signalements().empty());

    // Hiding in the context changes only what the context answers; the widgets follow when
    // AppliqueVisibilite asks it again.
    contexte.Cache(groupe);
    contexte.Cache(boite);
    vue->AppliqueVisibilite();
    EXPECT_FALSE(vue->DonneWidget(boite)->isVisible());
    EXPECT_FALSE(vue->DonneWidget(dedans)->isVisible());
    // The main widget of a titled group is its inner container, so the box with the title, which
    // must vanish too, is found as its parent.
    auto *box = qobject_cast<DGroupBox *>(vue->DonneWidget(groupe)->parentWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    contexte.Montre(groupe);
    contexte.Montre(boite);
    vue->AppliqueVisibilite();
    EXPECT_TRUE(vue->DonneWidget(boite)->isVisible());
    EXPECT_TRUE(box->isVisible());

    // A node hidden at construction builds nothing.
    contexte.Cache(boite);
    // A second view built while the node is hidden makes no control for it at all, whereas the
    // node in the group, visible again, gets its own.
    auto autre = Construis(panneau, true);
    EXPECT_EQ(autre->DonneWidget(boite), nullptr);
    EXPECT_NE(autre->DonneWidget(dedans), nullptr);
}

// ---- Damaged trees ----

TEST_F(VuePanneau, ArbresEndommagesDonnentDesControlesBornes)
{
    // Every node below has something a sound catalogue would not contain. All of them sit in one
    // panel, so building that single view must survive them together.
    Reglage *panneau = arbre.Noeud(kReglagePanneau, nullptr, "P");
    Reglage *sansCran = arbre.Entier(kReglageEntierEchelle, panneau, "Sans crans", 3);
    // Stops in falling order are swapped, giving 1 to 9. The two equal stops of the next slider
    // are valid too and leave it with a single position, 4.
    Reglage *inverse = arbre.Entier(kReglageEntierEchelle, panneau, "Inversé", 3);
    arbre.Entier(kReglageNiveau, inverse, "", 9);
    arbre.Entier(kReglageNiveau, inverse, "", 1);
    Reglage *egaux = arbre.Entier(kReglageEntierEchelle, panneau, "Égaux", 3);
    arbre.Entier(kReglageNiveau, egaux, "", 4);
    arbre.Entier(kReglageNiveau, egaux, "", 4);
    // Bounds count only as a pair. With one of them the box keeps its usual range, 0 to 999, and
    // the 5 is ignored.
    Reglage *boiteUne = arbre.Entier(kReglageEntierBornes, panneau, "Une borne", 3);
    arbre.Entier(kReglageBorne, boiteUne, "", 5);
    Reglage *boiteInverse = arbre.Entier(kReglageEntierBornes, panneau, "Inverse", 3);
    arbre.Entier(kReglageBorne, boiteInverse, "", 9);
    arbre.Entier(kReglageBorne, boiteInverse, "", 1);
    // The long, empty and unclosed titles are checked only by the fact that the view gets built.
    std::string const longTitre(10000, 'x');
    arbre.Booleen(kReglageBooleen, panneau, longTitre, true);
    arbre.Booleen(kReglageBooleen, panneau, "", true);
    arbre.Booleen(kReglageBooleen, panneau, "<gris>x", true);
    // An element made of nothing but separators: split without regard to the number of columns, it
    // would give thousands of cells.
    arbre.Liste(panneau, "Barres", {UniChaine(QString(10000, u'|'))});
    std::vector<UniChaine> dixMille;
    for (int i = 0; i < 10000; ++i)
        dixMille.push_back(UniChaine(QString::number(i)));
    Reglage *grande = arbre.Liste(panneau, "Grande", dixMille);
    // Two colours that cannot be read, one a plain text and one made of bytes outside ASCII. Their
    // controls must exist all the same, so that a user can choose a new colour.
    Reglage *sansNom = arbre.Blob(kReglageCouleur, panneau, "Sans nom", "pas une couleur");
    Reglage *latin = arbre.Blob(kReglageCouleur, panneau, "Octets", QByteArray("\xff\xfe\x80", 3));
    Reglage *policeAbimee = arbre.Blob(kReglagePolice, panneau, "Police", "%%%,,,;;;");
    Reglage *vide = arbre.Blob(kReglagePolice, panneau, "Police vide", QByteArray());
    // A row whose children build nothing: a root and an unknown kind. The row's own box must still
    // be there.
    Reglage *dans7 = arbre.Booleen(kReglageBooleenDependants, panneau, "Rangée", false);
    arbre.Noeud(kReglageRacine, dans7, "racine dans une rangée");
    arbre.Noeud(static_cast<TypeReglage>(77), dans7, "inconnu");
    // A negative height, which must come out as 0.
    Reglage *espace = arbre.Entier(kReglageReserve28, panneau, "", -50);

    auto vue = Construis(panneau, true);
    auto *c1 = qobject_cast<QSlider *>(vue->DonneWidget(sansCran));
    ASSERT_NE(c1, nullptr);
    auto *c2 = qobject_cast<QSlider *>(vue->DonneWidget(inverse));
    EXPECT_EQ(c2->minimum(), 1);
    EXPECT_EQ(c2->maximum(), 9);
    auto *c3 = qobject_cast<QSlider *>(vue->DonneWidget(egaux));
    EXPECT_EQ(c3->minimum(), 4);
    EXPECT_EQ(c3->maximum(), 4);
    // 999 is the default upper limit, which shows that the lone bound was not used as one.
    EXPECT_EQ(qobject_cast<QSpinBox *>(vue->DonneWidget(boiteUne))->maximum(), 999);
    EXPECT_EQ(qobject_cast<QSpinBox *>(vue->DonneWidget(boiteInverse))->minimum(), 1);
    // All ten thousand rows must be shown, with no silent cut.
    EXPECT_EQ(qobject_cast<WidgetListeEditable *>(vue->DonneWidget(grande))->DonneNbRangee(), 10000);
    EXPECT_NE(vue->DonneWidget(sansNom), nullptr);
    EXPECT_NE(vue->DonneWidget(latin), nullptr);
    EXPECT_NE(vue->DonneWidget(policeAbimee), nullptr);
    EXPECT_NE(vue->DonneWidget(vide), nullptr);
    EXPECT_NE(vue->DonneWidget(dans7), nullptr);
    for (QWidget *w : vue->findChildren<QWidget *>(QStringLiteral("Preference_Controle_Espacement")))
        EXPECT_EQ(w->height(), 0);
    (void)espace;
}

// ---- The real trees ----

TEST_F(VuePanneau, ToutPanneauDesArbresReelsSeConstruit)
{
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    Reglage *racine = edites->DonneRacine();
    ASSERT_NE(racine, nullptr);
    // The silenced-words panel runs the web engine: it has its own test program.
    Reglage const *motsIgnores = ContexteEssais()->DonneReglagesLinguistiques().PanneauMaisonMotsIgnores();
    // Hides the one panel that must not be built here. It goes through the whole tree first,
    // before any view exists, since a view asks the context while it is being built.
    std::function<void(Reglage *)> cache = [&](Reglage *noeud) {
        for (int i = 0; i < noeud->NbEnfants(); ++i)
            if (Reglage *enfant = noeud->EnfantALIndex(i)) {
                if (enfant->DonneType() == kReglagePanneauProgramme && motsIgnores != nullptr &&
                    enfant->DonneTitre() == motsIgnores->DonneTitre())
                    contexte.Cache(enfant);
                cache(enfant);
            }
    };
    cache(racine);
    int panneaux = 0;
    int controles = 0;
    // Walks down to the panels and builds a view for each one. It does not go further inside a
    // panel, because its content is built by that view.
    std::function<void(Reglage *)> visite = [&](Reglage *noeud) {
        for (int i = 0; i < noeud->NbEnfants(); ++i) {
            Reglage *enfant = noeud->EnfantALIndex(i);
            if (enfant == nullptr)
                continue;
            int const type = enfant->DonneType();
            if (type == kReglagePanneau || type == kReglagePanneauCadre) {
                SCOPED_TRACE(QString(LocaliserPourApplication(enfant->DonneTitre())).toStdString());
                contexte.MetsPanneauRacine(enfant);
                // Each view lives for one turn only, so its destruction is exercised for every
                // real panel as well.
                VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
                ++panneaux;
                EXPECT_NE(vue.DonneWidget(enfant), nullptr);
                controles += static_cast<int>(vue.DonneReglagesParWidget().size());
                // A refresh and a pass over visibility without any change: nothing is compared,
                // the two calls just have to get through the real controls.
                vue.ActualiseWidgets(false);
                vue.AppliqueVisibilite();
            } else {
                visite(enfant);
            }
        }
    };
    visite(racine);
    // Modest lower limits, which hold when the catalogue changes but fail if the walk finds next
    // to nothing.
    EXPECT_GT(panneaux, 5);
    EXPECT_GT(controles, 50);
}

// A node's value as text, whatever its class.
QString Valeur(Reglage const *r)
{
    // Joins the number and the text of the node, so a change in either one makes the result
    // different, whichever of them the kind really uses.
    return QString::number(panneaux_reglages::EntierDe(r)) + QLatin1Char('/') + QString(panneaux_reglages::ChaineDe(r));
}

// Finds a node by its full key, with "/" between the parts, depth first. It accepts a null root,
// which spares the loop a test on each child, and answers null for an empty key, which nodes
// without a key would otherwise match.
Reglage const *ParCle(Reglage const *racine, UniChaine const &cle)
{
    if (racine == nullptr || cle.EstVide())
        return nullptr;
    if (racine->DonneCle(u'/') == cle)
        return racine;
    for (int i = 0; i < racine->NbEnfants(); ++i)
        if (Reglage const *trouve = ParCle(racine->EnfantALIndex(i), cle))
            return trouve;
    return nullptr;
}

// Every node of the real trees is accounted for: it is listed with a widget,
// or its kind lists no pair of its own (the builders' table), or its parent
// builds it into its own control (stops, bounds, list items). Then, for the
// first control of each editable kind found there, an edit made with QTest
// changes the node in the settings being edited, leaves the application's
// own settings alone and tells the context.
TEST_F(VuePanneau, ChaqueNoeudDesArbresReelsEstCompteEtChaqueTypeSEdite)
{
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    // If both were one object, the later checks that the application's settings stay unchanged
    // would have no meaning.
    ASSERT_NE(edites, ReglagesQuorvel::Instance());
    Reglage *racine = edites->DonneRacine();
    ASSERT_NE(racine, nullptr);
    Reglage const *motsIgnores = ContexteEssais()->DonneReglagesLinguistiques().PanneauMaisonMotsIgnores();
    std::vector<Reglage *> panneaux;
    // One walk does three jobs: it hides the web engine's panel, collects the panels, and ticks
    // the boxes that govern other controls. It runs before any view is built, so the views find
    // these values in place.
    std::function<void(Reglage *)> collecte = [&](Reglage *noeud) {
        for (int i = 0; i < noeud->NbEnfants(); ++i)
            if (Reglage *enfant = noeud->EnfantALIndex(i)) {
                if (enfant->DonneType() == kReglagePanneauProgramme && motsIgnores != nullptr &&
                    enfant->DonneTitre() == motsIgnores->DonneTitre())
                    contexte.Cache(enfant); // the web engine's: its own test program
                if (enfant->DonneType() == kReglagePanneau || enfant->DonneType() == kReglagePanneauCadre)
                    panneaux.push_back(enfant);
                // Ticked, so that the controls that depend on them (the text
                // fields of a row, a group's lists) can be edited.
                if (enfant->DonneType() == kReglageBooleenDependants || enfant->DonneType() == kReglageBooleenGroupe ||
                    (enfant->DonneType() == kReglageBooleen && enfant->NbEnfants() > 0))
                    panneaux_reglages::MetsBooleen(enfant, true);
                collecte(enfant);
            }
    };
    collecte(racine);
    // A panel inside another is built with it.
    std::erase_if(panneaux, [](Reglage const *p) {
        // Starts at the parent, so a panel is not taken for its own ancestor. A panel with another
        // one above it is dropped from the list.
        for (Reglage const *a = p->DonneParent(); a != nullptr; a = a->DonneParent())
            if (a->DonneType() == kReglagePanneau || a->DonneType() == kReglagePanneauCadre)
                return true;
        return false;
    });
    ASSERT_GT(panneaux.size(), 5u);
    // The chooser answers with a colour other than the one it is given: red if that is already
    // #123456, and #123456 otherwise. A click is thus sure to change the value.
    panneaux_reglages::MetsChoixCouleur([](QColor const &c) { return c == QColor(0x12, 0x34, 0x56) ? QColor(Qt::red) : QColor(0x12, 0x34, 0x56); });
    panneaux_reglages::MetsChoixPolice([](bool *accepte, QFont const &) {
        *accepte = true;
        return QFont(QStringLiteral("DejaVu Serif"), 13);
    });

    // Kinds that list no pair of their own: a stop, an option without
    // dependants, a list item, a row, a block, a space, a bound; a language
    // sub-panel without language buttons.
    auto const sansPaire = [](Reglage const *r) {
        // Lists the nodes for which a missing widget is normal. Any other shown node without a
        // widget is reported, so a kind added to the catalogue without a builder shows up here.
        switch (static_cast<int>(r->DonneType())) {
        case kReglageNiveau:
        case kReglageValeurListe:
        case kReglageConteneur:
        case kReglageGroupeEtiquete:
        case kReglageReserve28:
        case kReglageBorne:
            return true;
        case kReglageValeurBouton:
            // An option gets a widget of its own only for the controls that depend on it.
            return r->NbEnfants() == 0;
        case kReglagePanneauLangue:
            // A lone language sub-panel has no buttons to belong to, so it is not listed.
            return r->DonneParent() == nullptr || r->DonneParent()->NbEnfants() < 2;
        default:
            return false;
        }
    };
    // Kinds that build their children into their own control.
    auto const construitSesEnfants = [](Reglage const *r) {
        // Below these kinds the children are stops, items, bounds or data of the control and have
        // no widgets, so the check must not go down into them.
        switch (static_cast<int>(r->DonneType())) {
        case kReglageEntierEchelle:
        case kReglageEchelle:
        case kReglageChoixListe:
        case kReglageEntierBornes:
        case kReglageCouleur:
        case kReglagePolice:
        case kReglageListeChaines:
        case kReglageListeChainesEtBool:
        case kReglagePanneauProgramme:
            return true;
        default:
            return false;
        }
    };
    // Kind and class: a kind-8 node is a check box or, with children, a group.
    std::set<std::pair<int, std::string>> edites_types;
    // Forgotten nodes are gathered over all panels and reported once at the end, so one run shows
    // the whole list.
    std::vector<std::string> oublies;
    for (Reglage *panneau : panneaux) {
        std::string const nomPanneau = QString(LocaliserPourApplication(panneau->DonneTitre())).toStdString();
        SCOPED_TRACE(nomPanneau);
        contexte.MetsPanneauRacine(panneau);
        VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
        vue.show();
        // The nodes that own at least one widget, drawn from the map of widgets; a set is enough
        // because only presence matters.
        std::set<Reglage const *> listes;
        for (auto const &[w, r] : vue.DonneReglagesParWidget())
            listes.insert(r);
        std::function<void(Reglage *)> verifie = [&](Reglage *noeud) {
            // A node the context hides takes its whole subtree out of the check, as the view
            // builds nothing for it.
            if (!contexte.ReglageDoitEtreAffiche(noeud))
                return;
            if (listes.count(noeud) == 0 && !sansPaire(noeud))
                oublies.push_back(nomPanneau + ": kind " + std::to_string(noeud->DonneType()) + " " +
                                  QString(noeud->DonneCle(u'/')).toStdString());
            if (construitSesEnfants(noeud))
                return;
            for (int i = 0; i < noeud->NbEnfants(); ++i)
                if (Reglage *enfant = noeud->EnfantALIndex(i))
                    verifie(enfant);
        };
        verifie(panneau);

        // One edit per editable kind, on the first control of that kind.
        for (auto const &[reglage, widget] : vue.DonneWidgetsParReglage()) {
            int const type = reglage->DonneType();
            // Kind and class together, because one kind can give two controls that are edited in
            // different ways.
            std::pair<int, std::string> const sorte{type, widget->metaObject()->className()};
            // Moves on until it meets a control that can really be used, so a disabled first one
            // does not use up the turn of its kind.
            if (edites_types.count(sorte) != 0 || !widget->isEnabled() || !widget->isVisible())
                continue;
            // Colours and fonts are read by their bytes and the rest by number and text, so the
            // comparison before and after suits the kind.
            auto const lis = [type](Reglage const *r) {
                return type == kReglageCouleur || type == kReglagePolice ? QString::fromLatin1(Octets(r)) : Valeur(r);
            };
            QString const avant = lis(reglage);
            // The same setting in the application's own tree, found by key. It may be missing, in
            // which case the checks on it are skipped.
            Reglage const *vivant = ParCle(ReglagesQuorvel::Instance()->DonneRacine(), reglage->DonneCle(u'/'));
            QString const vivantAvant = vivant == nullptr ? QString() : lis(vivant);
            contexte.VideSignalements();
            // The branches below pick the gesture by the class of the widget. Where the control
            // has no room to change, they go on to the next one and leave the kind open for a
            // later control.
            bool fait = true;
            if (auto *boite = qobject_cast<DCheckBox *>(widget)) {
                QTest::mouseClick(boite->PreteCase(), Qt::LeftButton);
            } else if (auto *groupe = qobject_cast<DGroupBox *>(widget)) {
                if (groupe->PreteCaseACocher() == nullptr)
                    continue;
                QTest::mouseClick(groupe->PreteCaseACocher()->PreteCase(), Qt::LeftButton);
            } else if (auto *curseur = qobject_cast<QSlider *>(widget)) {
                if (curseur->minimum() == curseur->maximum())
                    continue;
                // Moves away from the end: Left at the maximum, Right elsewhere. The list and the
                // number box below follow the same idea, so the key is sure to have an effect.
                QTest::keyClick(curseur, curseur->value() == curseur->maximum() ? Qt::Key_Left : Qt::Key_Right);
            } else if (auto *liste = qobject_cast<QComboBox *>(widget)) {
                if (liste->count() < 2)
                    continue;
                liste->setFocus();
                QTest::keyClick(liste, liste->currentIndex() + 1 < liste->count() ? Qt::Key_Down : Qt::Key_Up);
            } else if (auto *nombre = qobject_cast<QSpinBox *>(widget)) {
                if (nombre->minimum() == nombre->maximum())
                    continue;
                QTest::keyClick(nombre, nombre->value() == nombre->maximum() ? Qt::Key_Down : Qt::Key_Up);
            } else if (type == kReglageCouleur) {
                QTest::mouseClick(widget, Qt::LeftButton);
            } else if (type == kReglagePolice) {
                // This case comes before the one for text fields because the main widget of a font
                // is a text field too, but a read-only one that is changed through its button.
                QPushButton *choisir = nullptr;
                for (auto const &[w, r] : vue.DonneReglagesParWidget())
                    if (r == reglage && qobject_cast<QPushButton *>(w) &&
                        qobject_cast<QPushButton *>(w)->text() == TraduisPourApplication("Choisir"))
                        choisir = qobject_cast<QPushButton *>(w);
                if (choisir == nullptr)
                    continue;
                QTest::mouseClick(choisir, Qt::LeftButton);
            } else if (auto *champ = qobject_cast<QLineEdit *>(widget); champ != nullptr && !champ->isReadOnly()) {
                champ->setFocus();
                champ->selectAll();
                // A digit is used because it suits both free fields and those that take digits
                // only. Return then ends the edit, which is when the field reports its text.
                QTest::keyClicks(champ, QStringLiteral("7"));
                QTest::keyClick(champ, Qt::Key_Return);
            } else if (widget->property("ID").toString() == QStringLiteral("TypeMatrice")) {
                DRadioButton *autre = nullptr;
                for (DRadioButton *radio : widget->findChildren<DRadioButton *>(Qt::FindDirectChildrenOnly))
                    if (!radio->EstCochay() && radio->isEnabled())
                        autre = radio;
                if (autre == nullptr)
                    continue;
                QTest::mouseClick(autre->PreteBouton(), Qt::LeftButton);
            } else {
                // Controls with nothing to edit this way, such as notes, buttons and editable
                // lists, which other tests cover.
                fait = false;
            }
            if (!fait)
                continue;
            SCOPED_TRACE("kind " + std::to_string(type) + " " + QString(reglage->DonneCle(u'/')).toStdString());
            // Three things must hold after each gesture: the edited node has a new value, the
            // application's node is a different object with its old value, and the context has
            // been told.
            EXPECT_NE(lis(reglage), avant);
            if (vivant != nullptr) {
                EXPECT_NE(vivant, reglage);
                EXPECT_EQ(lis(vivant), vivantAvant) << "the application's own settings changed";
            }
            EXPECT_FALSE(contexte.Signalements().empty());
            // Noted only after a real edit, so that kinds passed over for lack of a usable control
            // are tried again in later panels.
            edites_types.insert(sorte);
        }
    }
    // The lambda is called at once to build the message, and GoogleTest evaluates what is streamed
    // only when the check fails.
    EXPECT_TRUE(oublies.empty()) << [&] {
        std::string texte;
        for (std::string const &o : oublies)
            texte += o + "\n";
        return texte;
    }();
    // The real trees hold at least these editable controls.
    for (std::pair<int, std::string> const &sorte :
         {std::pair<int, std::string>{kReglageBooleen, "DCheckBox"}, {kReglageBooleen, "DGroupBox"},
          {kReglageBooleenDependants, "DCheckBox"}, {kReglageChoixListe, "DComboBoxAvecDLabelElision"},
          {kReglageCouleur, "QPushButton"}, {kReglagePolice, "QLineEdit"}, {kReglageChaine, "QLineEdit"}})
        EXPECT_EQ(edites_types.count(sorte), 1u) << sorte.first << " " << sorte.second;
    std::string vus;
    for (auto const &[type, classe] : edites_types)
        vus += std::to_string(type) + " " + classe + ", ";
    // Printed even on success, to show how far the real trees went beyond the list required above.
    std::fprintf(stderr, "kinds edited on the real trees: %s\n", vus.c_str());
}

} // namespace essais_vue_panneau

namespace essais_vue_panneau {

// Delivers what is waiting in the event queue. A few turns are made because an event that is
// delivered may post another.
void TraiteEvenements()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The panel (kind 2 or 3) a node is built in.
Reglage *PanneauDe(Reglage *noeud)
{
    // Starts with the node itself, so a panel answers with itself. A node outside any panel gives
    // null, which the callers use to leave it out.
    for (Reglage *p = noeud; p != nullptr; p = p->DonneParent())
        if (p->DonneType() == kReglagePanneau || p->DonneType() == kReglagePanneauCadre)
            return p;
    return nullptr;
}

// The editable lists of the real trees, edited as a user does: the group that
// holds the list is ticked with the mouse, a row is added with the list's add
// button and typed in, a list with boxes gets its new row's box ticked with the
// space bar. The window then applies the edited settings: the value is in the
// application's settings and in the file the preferences store wrote.
TEST_F(VuePanneau, LesListesDesArbresReelsSEditentAuClavierJusquAuMagasin)
{
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    struct Cas {
        char16_t const *cle;
        bool cases;
    };
    // A list of texts and a list of texts with boxes, each under its real key. The flag says
    // whether the second part of the test, the ticking, applies.
    for (Cas const &c : {Cas{u"vigimel/texteAExclure", false}, Cas{u"reglages/exclusions/chainesExclues", true}}) {
        SCOPED_TRACE(QString::fromUtf16(c.cle).toStdString());
        auto *noeud = const_cast<Reglage *>(ParCle(edites->DonneRacine(), UniChaine(c.cle)));
        ASSERT_NE(noeud, nullptr);
        // The view is built for the panel around the list, since a view shows a panel and not a
        // single node.
        contexte.MetsPanneauRacine(PanneauDe(noeud));
        VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
        vue.show();
        auto *liste = qobject_cast<WidgetListeEditable *>(vue.DonneWidget(noeud));
        ASSERT_NE(liste, nullptr);
        // The list can be used only when the group above it is ticked. It is clicked only if it is
        // off, as a second click would turn it off.
        auto *groupe = qobject_cast<DGroupBox *>(vue.DonneWidget(noeud->DonneParent()));
        ASSERT_NE(groupe, nullptr);
        if (!groupe->DonneEstCochay())
            QTest::mouseClick(groupe->PreteCaseACocher()->PreteCase(), Qt::LeftButton);
        EXPECT_TRUE(panneaux_reglages::BooleenDe(noeud->DonneParent()));
        ASSERT_TRUE(liste->isEnabled());
        ASSERT_TRUE(liste->DonneBoutonAjouter()->isEnabled());
        // Connected before the row is added, so that the count covers the whole entry: button,
        // typing and Return together must give one signal.
        QSignalSpy espion(liste, &WidgetListeEditable::SignalElementsModifiay);
        QTest::mouseClick(liste->DonneBoutonAjouter(), Qt::LeftButton);
        // The add button opens an editor on the new row; without it there would be nowhere to
        // type.
        QLineEdit *editeur = liste->DonneEditeurCourant();
        ASSERT_NE(editeur, nullptr);
        QTest::keyClicks(editeur, QStringLiteral("zz-essai"));
        QTest::keyClick(editeur, Qt::Key_Return);
        // The list tells its change once its queued end of edit is delivered.
        TraiteEvenements();
        // The row is searched for by its text, because the list may sort it to another place than
        // the last.
        int rangee = -1;
        for (int i = 0; i < liste->DonneNbRangee(); ++i)
            if (liste->DonneElement(i, 0)->text() == QStringLiteral("zz-essai"))
                rangee = i;
        ASSERT_GE(rangee, 0);
        EXPECT_EQ(espion.count(), 1);
        // Looks for the added text in either class of list. The flag is filled in only for a list
        // with boxes and is left as it was otherwise, so callers set it first. The casts drop
        // const only to call accessors that are not const.
        auto const contient = [&](Reglage const *r, bool *drapeau) {
            if (auto const *l = dynamic_cast<ReglageDeTypeListeDeChaines const *>(r)) {
                for (UniChaine const &e : const_cast<ReglageDeTypeListeDeChaines *>(l)->ValeurListeDeChaines())
                    if (e == UniChaine(u"zz-essai"))
                        return true;
            } else if (auto const *lc = dynamic_cast<ReglageDeTypeListeDeChainesEtBool const *>(r)) {
                for (auto const &e : const_cast<ReglageDeTypeListeDeChainesEtBool *>(lc)->ValeurListeDeChainesEtBool())
                    if (e.first == UniChaine(u"zz-essai")) {
                        *drapeau = e.second;
                        return true;
                    }
            }
            return false;
        };
        bool drapeau = false;
        EXPECT_TRUE(contient(noeud, &drapeau));
        if (c.cases) {
            // A new row starts without its tick, both in the list and in the node.
            EXPECT_FALSE(drapeau);
            QModelIndex const index = liste->DonneElement(rangee, 0)->index();
            // The space bar acts on the current cell of the view that has the focus, so both are
            // set before the key is sent.
            liste->DonneVue()->setFocus();
            liste->DonneVue()->setCurrentIndex(index);
            QTest::keyClick(liste->DonneVue(), Qt::Key_Space);
            TraiteEvenements();
            EXPECT_EQ(liste->DonneElement(rangee, 0)->checkState(), Qt::Checked);
            EXPECT_TRUE(contient(noeud, &drapeau));
            EXPECT_TRUE(drapeau);
        }
        Reglage const *vivant = ParCle(ReglagesQuorvel::Instance()->DonneRacine(), UniChaine(c.cle));
        ASSERT_NE(vivant, nullptr);
        // The engine's lists outlive the test: they get their value back.
        struct Restaure {
            Reglage *noeud;
            Reglage *copie;
            // Runs at the end of the turn even if an assertion leaves the test early. It copies
            // the old list back into the live node, then deletes the copy it came from.
            ~Restaure()
            {
                if (auto *l = dynamic_cast<ReglageDeTypeListeDeChaines *>(noeud))
                    l->ValeurListeDeChaines() = static_cast<ReglageDeTypeListeDeChaines *>(copie)->ValeurListeDeChaines();
                if (auto *l = dynamic_cast<ReglageDeTypeListeDeChainesEtBool *>(noeud))
                    l->ValeurListeDeChainesEtBool() =
                        static_cast<ReglageDeTypeListeDeChainesEtBool *>(copie)->ValeurListeDeChainesEtBool();
                delete copie;
            }
        } const restaure{const_cast<Reglage *>(vivant), const_cast<Reglage *>(vivant)->Clone()};
        bool drapeauVivant = false;
        // Until the window applies, the new row is only in the copy being edited. This check is
        // what gives the next one its meaning.
        EXPECT_FALSE(contient(vivant, &drapeauVivant));
        EXPECT_TRUE(contexte.AppliqueModifications(false, false, true));
        EXPECT_TRUE(contient(vivant, &drapeauVivant));
        // The flag reaches the application's settings ticked for the list with boxes; for the
        // plain list it keeps the false it started with.
        EXPECT_EQ(drapeauVivant, c.cases);
        // These lists are kept in the user's registry hive, a flag as "vrai"
        // before its text.
        QString const stocke =
            LisRuche(FichierRucheUtilisateur(), GroupeProduit() + QStringLiteral("/Adaptateurs2/") + QString::fromUtf16(c.cle))
                .toStringList()
                .join(u',');
        // The value may come back from the registry file as several strings, so they are joined
        // with commas before the search. With boxes, the flag comes right before its text:
        // "vrai,zz-essai".
        EXPECT_TRUE(stocke.startsWith(QStringLiteral("msz:"))) << stocke.toStdString();
        EXPECT_TRUE(stocke.contains(c.cases ? QStringLiteral("vrai,zz-essai") : QStringLiteral("zz-essai")))
            << stocke.toStdString();
    }
}

} // namespace essais_vue_panneau

// ---- The table of kinds, in depth ----
//
// What every kind builds, checked from the node itself (its title,
// explanation, options, value and children), so that one checker serves the
// hand-made trees and the real ones: the main widget and every widget listed
// with the node, object names, dynamic properties, tooltips and accessible
// names, grid cells, separator lines, the value shown, and what the embedded
// variant changes.

namespace essais_vue_panneau {

namespace {

// The title as the interface shows it. The checker compares it with texts on widgets, so it must
// go through the same localisation.
QString TitreDe(Reglage const *r)
{
    return QString(LocaliserPourApplication(r->DonneTitre()));
}

QString ExplicationDe(Reglage const *r)
{
    return QString(LocaliserPourApplication(r->DonneExplication()));
}

// Runs the panel's own rewriting, so expected texts follow the shared table of tags; the result of
// that rewriting is tested by itself elsewhere.
QString Reecrit(QString const &texte)
{
    return QString(panneaux_reglages::Reecris(UniChaine(texte)));
}

// The text without its markup, the form expected for accessible names. The cleaning works on a
// local copy.
QString Nu(QString const &texte)
{
    UniChaine u(texte);
    return QString(u.NettoieHTML());
}

// A control's tooltip: the explanation adjusted and rewritten as a tooltip.
QString BulleDeTexte(QString const &texte)
{
    // No explanation must give no tooltip at all, and not an empty frame of markup.
    if (texte.isEmpty())
        return {};
    return QString(DonneTexteInfobulleInterprete(UniChaine(texte).AjusteTypographieSansEspaceFine(),
                                                 panneaux_reglages::ArbreBalisesPreferences()));
}

// The place of a widget in a grid. A null grid means that the widget is not in one, and then the
// row and column have no meaning.
struct Cellule {
    QGridLayout *grille = nullptr;
    int rangee = -1;
    int colonne = -1;
};

// Looks in the layout of the widget's parent, so it finds only widgets placed directly in that
// grid.
Cellule CelluleDe(QWidget *w)
{
    Cellule c;
    if (w == nullptr || w->parentWidget() == nullptr)
        return c;
    c.grille = qobject_cast<QGridLayout *>(w->parentWidget()->layout());
    int const index = c.grille == nullptr ? -1 : c.grille->indexOf(w);
    // The parent may have a grid that does not hold this widget. The grid is then cleared, so
    // callers need to test only that one field.
    if (index < 0) {
        c.grille = nullptr;
        return c;
    }
    int hauteur = 0;
    int largeur = 0;
    // The spans are required by the call but not used: only the first cell matters to the checks.
    c.grille->getItemPosition(index, &c.rangee, &c.colonne, &hauteur, &largeur);
    return c;
}

// Accepts a cell without a grid and gives null for an empty position, so that the checks can test
// one pointer.
QLayoutItem *ElementA(Cellule const &c, int rangee, int colonne)
{
    return c.grille == nullptr ? nullptr : c.grille->itemAtPosition(rangee, colonne);
}

QWidget *WidgetA(Cellule const &c, int rangee, int colonne)
{
    // A position may hold a space instead of a widget, and that also gives null. Code that looks
    // for the space itself uses the item.
    QLayoutItem *element = ElementA(c, rangee, colonne);
    return element == nullptr ? nullptr : element->widget();
}

// The object name of the widget `decalage` places from w in its parent's layout.
QString NomVoisin(QWidget *w, int decalage)
{
    QLayout *layout = w->parentWidget() == nullptr ? nullptr : w->parentWidget()->layout();
    int const index = layout == nullptr ? -1 : layout->indexOf(w);
    int const voisin = index + decalage;
    // Any reason to have no neighbour, such as the edge of the layout or a space in that place,
    // gives an empty name. Comparing it with the name of a line then simply fails.
    if (index < 0 || voisin < 0 || voisin >= layout->count() || layout->itemAt(voisin)->widget() == nullptr)
        return {};
    return layout->itemAt(voisin)->widget()->objectName();
}

// The view maps each widget to its node, and this reads the map the other way: all the widgets of
// one node, in no order that a check may rely on.
std::vector<QWidget *> WidgetsDe(VuePanneauReglage const &vue, Reglage const *noeud)
{
    std::vector<QWidget *> widgets;
    for (auto const &[w, r] : vue.DonneReglagesParWidget())
        if (r == noeud)
            widgets.push_back(w);
    return widgets;
}

bool EstDescendant(Reglage const *noeud, Reglage const *ancetre)
{
    // Starts from the parent, so a node is not its own descendant, and accepts a null node.
    for (Reglage const *p = noeud == nullptr ? nullptr : noeud->DonneParent(); p != nullptr; p = p->DonneParent())
        if (p == ancetre)
            return true;
    return false;
}

int IndexDansParent(Reglage const *noeud)
{
    // The position among the parent's children, or -1 for a root. The separators depend on whether
    // the node comes first.
    Reglage const *parent = noeud->DonneParent();
    for (int i = 0; parent != nullptr && i < parent->NbEnfants(); ++i)
        if (parent->EnfantALIndex(i) == noeud)
            return i;
    return -1;
}

// The five fixed names of the interface tests, by French title.
QString NomAttendu(QString const &titre, char const *defaut)
{
    // Compared with the title as shown, special quotes and the no-break space before the colon
    // included. A title outside this table gets the default name of its kind.
    static std::pair<char const *, char const *> const kNoms[] = {
        {"Supprimer les états de correction", "TestUI_BoutonSupprimerEtatsDeCorrection"},
        {"Conserver l’état entre deux séances de correction", "TestUI_ConserverEtatEntreDeuxSeancesDeCorrection"},
        {"Minimiser les autres fenêtres au lancement du correcteur",
         "TestUI_MinimiserAutresFenetresAuLancementCorrecteur"},
        {"Langue d’affichage\u00a0:", "TestUI_ComboBoxLangueAffichage"},
        {"Au démarrage, ouvrir\u00a0:", "TestUI_ComboBoxOuvrirDemarrage"},
    };
    for (auto const &[francais, nom] : kNoms)
        if (titre == QString::fromUtf8(francais))
            return QString::fromLatin1(nom);
    return QString::fromLatin1(defaut);
}

// Sorts a copy, so that the rows of a list can be compared with the node's values without regard
// to order.
QStringList Trie(QStringList liste)
{
    liste.sort();
    return liste;
}

// Everything the node's kind builds, as the node says it should be.
void VerifieType(VuePanneauReglage &vue, Reglage *n, bool avecContexte, bool integre)
{
    int const type = static_cast<int>(n->DonneType());
    QWidget *w = vue.DonneWidget(n);
    // The number of widgets listed with the node is checked in nearly every case, so a builder
    // that lists one too many or forgets one is noticed.
    std::vector<QWidget *> const ws = WidgetsDe(vue, n);
    QString const titre = TitreDe(n);
    QString const explication = ExplicationDe(n);
    QString const bulle = BulleDeTexte(explication);
    // Compares with the expected tooltip, then makes sure that a grey tag was really turned into a
    // font tag. Without the second check, a rewriting that did nothing would agree with itself and
    // pass.
    auto const verifieBulle = [&](QWidget *x) {
        EXPECT_EQ(x->toolTip(), bulle);
        if (explication.contains(QStringLiteral("<gris>"))) {
            EXPECT_TRUE(x->toolTip().contains(QStringLiteral("<font color = \"gray\">"))) << x->toolTip().toStdString();
        }
    };
    // Embedded panels draw a separator line before every group that is not
    // its parent's first child.
    bool const separateur = integre && IndexDansParent(n) > 0;
    // The controls of the children must lie somewhere inside the given box. Children that have no
    // widget of their own are passed over.
    auto const verifieEnfantsDans = [&](QWidget *boite) {
        for (int i = 0; i < n->NbEnfants(); ++i)
            if (QWidget *x = vue.DonneWidget(n->EnfantALIndex(i))) {
                EXPECT_TRUE(boite->isAncestorOf(x)) << i;
            }
    };
    switch (type) {
    case kReglageGroupe: {
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        // The main widget of this kind is the container of the children, with no margins of its
        // own. A title puts a group box around it; without one there is no such box.
        EXPECT_EQ(w->objectName(), QStringLiteral("Preference_Conteneur"));
        auto *grille = qobject_cast<QGridLayout *>(w->layout());
        ASSERT_NE(grille, nullptr);
        EXPECT_EQ(grille->contentsMargins(), QMargins());
        QWidget *boite = w;
        if (!titre.isEmpty()) {
            DGroupBox *groupe = nullptr;
            // Climbs until it meets the group box whose container is this very widget. A plain
            // search for the nearest box could stop at the box of an outer group.
            for (QWidget *p = w; p != nullptr && groupe == nullptr; p = p->parentWidget())
                if (auto *g = qobject_cast<DGroupBox *>(p); g != nullptr && static_cast<QWidget *>(g->DonneConteneur()) == w)
                    groupe = g;
            ASSERT_NE(groupe, nullptr);
            EXPECT_FALSE(groupe->PreteCaseACocher() != nullptr && groupe->PreteCaseACocher()->isVisibleTo(groupe));
            EXPECT_EQ(groupe->accessibleName(), Nu(titre));
            boite = groupe;
        } else {
            EXPECT_EQ(qobject_cast<DGroupBox *>(w->parentWidget()), nullptr);
        }
        // A line follows the group in both forms, so the neighbours are looked up from the
        // outermost widget: the box if there is a title, the container otherwise.
        EXPECT_EQ(NomVoisin(boite, 1), QStringLiteral("LigneHorizontale"));
        EXPECT_EQ(NomVoisin(boite, -1) == QStringLiteral("SeparateurOptions"), separateur);
        verifieEnfantsDans(boite);
        break;
    }
    case kReglageBooleenGroupe: {
        auto *g = qobject_cast<DGroupBox *>(w);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        ASSERT_NE(g->PreteCaseACocher(), nullptr);
        // The group shows the state of its own node in its header, and both its container and the
        // header box carry the title without markup.
        EXPECT_EQ(g->DonneEstCochay(), panneaux_reglages::BooleenDe(n));
        verifieBulle(g);
        EXPECT_EQ(g->DonneConteneur()->objectName(), QStringLiteral("Preference_Conteneur_GroupeACocher"));
        EXPECT_EQ(g->DonneConteneur()->accessibleName(), Nu(titre));
        EXPECT_EQ(g->PreteCaseACocher()->PreteCase()->accessibleName(), Nu(titre));
        // A line before the group, unless it is the first thing of its
        // container.
        EXPECT_EQ(NomVoisin(g, -1) == QStringLiteral("LigneHorizontale"), IndexDansParent(n) > 0);
        // Two places back and not one, because the line of the group itself comes between the
        // separator and the group.
        EXPECT_EQ(NomVoisin(g, -2) == QStringLiteral("SeparateurOptions"), separateur);
        verifieEnfantsDans(g);
        break;
    }
    case kReglageBooleenDependants: {
        auto *b = qobject_cast<DCheckBox *>(w);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(b->EstCochay(), panneaux_reglages::BooleenDe(n));
        EXPECT_EQ(b->toolTip(), explication); // plain, not rewritten
        EXPECT_EQ(b->PreteCase()->accessibleName(), Nu(titre));
        EXPECT_EQ(b->parentWidget()->objectName(), QStringLiteral("Preference_Conteneur_Rangee"));
        // The box opens a row and must be in its first column; the controls that depend on it
        // follow to the right.
        Cellule const c = CelluleDe(b);
        ASSERT_NE(c.grille, nullptr);
        EXPECT_EQ(c.colonne, 0);
        EXPECT_EQ(c.grille->horizontalSpacing(), 20);
        // The row's other cells are the widgets of the node's descendants,
        // enabled by the box (a first cell under the typography keys stays
        // enabled).
        int descendants = 0;
        // Counts the widgets that belong to any node below this one; the number is compared
        // further down with the cells found in the row.
        for (auto const &[x, r] : vue.DonneReglagesParWidget())
            descendants += EstDescendant(r, n) ? 1 : 0;
        int colonne = 1;
        // Walks to the right until the first cell without a widget, so the column it stops at is
        // the one just after the row's last control.
        for (; WidgetA(c, c.rangee, colonne) != nullptr; ++colonne) {
            QWidget *x = WidgetA(c, c.rangee, colonne);
            auto const it = vue.DonneReglagesParWidget().find(x);
            ASSERT_NE(it, vue.DonneReglagesParWidget().end()) << colonne;
            EXPECT_TRUE(EstDescendant(it->second, n));
            QString const cle = QString(it->second->DonneCle(u'/'));
            bool const garde = colonne == 1 && (cle.contains(QStringLiteral("reglagesEN/typographie")) ||
                                                cle.contains(QStringLiteral("reglages/typographie")));
            if (!garde) {
                // The attribute tells whether this widget itself was disabled, whereas isEnabled
                // would also be false because of a parent.
                EXPECT_EQ(!x->testAttribute(Qt::WA_ForceDisabled), panneaux_reglages::BooleenDe(n)) << colonne;
            }
            if (auto *etiquette = qobject_cast<QLabel *>(x)) {
                EXPECT_FALSE(etiquette->wordWrap());
            }
        }
        // As many cells as listed widgets: no dependent control has been left outside the row.
        EXPECT_EQ(colonne - 1, descendants);
        // The column after the last control takes up the free width, except in the embedded
        // variant. The count is checked first as the grid may not have that column.
        EXPECT_EQ(colonne < c.grille->columnCount() ? c.grille->columnStretch(colonne) : 0, integre ? 0 : 1);
        break;
    }
    case kReglageBooleen: {
        if (n->NbEnfants() == 0) {
            auto *b = qobject_cast<DCheckBox *>(w);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(ws.size(), 1u);
            EXPECT_EQ(b->objectName(), NomAttendu(titre, "Preference_Controle"));
            EXPECT_EQ(b->EstCochay(), panneaux_reglages::BooleenDe(n));
            verifieBulle(b);
            EXPECT_EQ(b->PreteCase()->accessibleName(), Nu(titre));
            QLayout *layout = b->parentWidget()->layout();
            ASSERT_NE(layout, nullptr);
            ASSERT_GE(layout->indexOf(b), 0);
            EXPECT_EQ(layout->itemAt(layout->indexOf(b))->alignment(), Qt::AlignLeft);
        } else {
            // With children the same kind becomes a group: the box moves into the header and the
            // children go inside.
            auto *g = qobject_cast<DGroupBox *>(w);
            ASSERT_NE(g, nullptr);
            EXPECT_EQ(ws.size(), 1u);
            EXPECT_EQ(g->DonneEstCochay(), panneaux_reglages::BooleenDe(n));
            verifieBulle(g);
            EXPECT_EQ(g->DonneConteneur()->objectName(), QStringLiteral("Preference_Conteneur_GroupeDeCasesACocher"));
            ASSERT_NE(g->PreteCaseACocher(), nullptr);
            EXPECT_EQ(g->PreteCaseACocher()->PreteCase()->accessibleName(), Nu(titre));
            verifieEnfantsDans(g);
        }
        break;
    }
    case kReglageEntierEchelle:
    case kReglageEchelle: {
        auto *s = qobject_cast<DSlider *>(w);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(s->objectName(), QStringLiteral("Preference_Controle_Colonne2"));
        EXPECT_EQ(s->accessibleName(), Nu(titre));
        Cellule const c = CelluleDe(s);
        ASSERT_NE(c.grille, nullptr);
        EXPECT_EQ(c.colonne, 1);
        // The title sits in the column before the slider. An empty title leaves that cell without
        // a label, but the slider stays in column 1, so sliders remain aligned.
        auto *etiquette = qobject_cast<QLabel *>(WidgetA(c, c.rangee, 0));
        if (titre.isEmpty()) {
            EXPECT_EQ(etiquette, nullptr);
        } else {
            ASSERT_NE(etiquette, nullptr);
            EXPECT_EQ(etiquette->objectName(), QStringLiteral("Preference_Controle_Colonne1"));
            EXPECT_EQ(etiquette->text(), Reecrit(titre));
        }
        bool const decimal = n->PossedeOption(eOptionEchelleDecimale);
        if (n->NbEnfants() > 0) {
            // The range runs from the first child to the last, put in order if reversed. For a
            // decimal slider the top is cut to the last usable position, so stops 0 and 32 give 0
            // to 31.
            int bas = panneaux_reglages::EntierDe(n->EnfantALIndex(0));
            int haut = panneaux_reglages::EntierDe(n->EnfantALIndex(n->NbEnfants() - 1));
            if (bas > haut)
                std::swap(bas, haut);
            if (decimal) {
                haut = std::min(haut, panneaux_reglages::kPositionMaxCurseurDecimal);
                // Keeps the lower end from passing the top after the cut, which could happen if
                // both stops were beyond it.
                bas = std::min(bas, haut);
            }
            EXPECT_EQ(s->minimum(), bas);
            EXPECT_EQ(s->maximum(), haut);
        }
        int attendue = panneaux_reglages::EntierDe(n);
        if (decimal) {
            // The stored text is turned into a position: "1.5" gives 32 - 12 = 20. A text that
            // cannot be read gives -1, and the slider then rests at its minimum.
            int const p = panneaux_reglages::PositionCurseurDecimal(panneaux_reglages::ChaineDe(n));
            attendue = p < 0 ? s->minimum() : p;
        }
        EXPECT_EQ(s->value(), std::clamp(attendue, s->minimum(), s->maximum()));
        // This option removes the ticks; without it the slider moves by one position at a time.
        if (n->PossedeOption(eOptionSansPas)) {
            EXPECT_EQ(s->tickInterval(), 0);
        } else {
            EXPECT_EQ(s->singleStep(), 1);
            EXPECT_EQ(s->pageStep(), 1);
            EXPECT_EQ(s->tickInterval(), 1);
        }
        if (n->PossedeOption(eOptionAfficheValeur)) {
            EXPECT_EQ(s->tickPosition(), QSlider::NoTicks);
            // The label shares its cell with the row's stretching space.
            QLabel *valeur = nullptr;
            // Goes through all the items, because itemAtPosition gives a single item while this
            // cell holds both the label and a space.
            for (int i = 0; i < c.grille->count(); ++i) {
                int r = 0, col = 0, h = 0, l = 0;
                c.grille->getItemPosition(i, &r, &col, &h, &l);
                if (r == c.rangee && col == 2 && qobject_cast<QLabel *>(c.grille->itemAt(i)->widget()) != nullptr)
                    valeur = qobject_cast<QLabel *>(c.grille->itemAt(i)->widget());
            }
            ASSERT_NE(valeur, nullptr);
            // A whole-number slider shows its value times 100, so 2 reads "200%". A decimal one
            // shows the inverse of its scale, worked out from the position.
            EXPECT_EQ(valeur->text(), decimal ? panneaux_reglages::EtiquetteCurseurDecimal(s->value())
                                              : QString::number(100 * panneaux_reglages::EntierDe(n)) +
                                                    QLatin1Char('%'));
        } else {
            EXPECT_EQ(s->tickPosition(), QSlider::TicksAbove);
            ASSERT_NE(ElementA(c, c.rangee, 2), nullptr);
            EXPECT_NE(ElementA(c, c.rangee, 2)->spacerItem(), nullptr);
        }
        if (explication.isEmpty())
            EXPECT_EQ(s->DonneNombreZones(), n->NbEnfants());
        else
            verifieBulle(s);
        break;
    }
    case kReglageChoixBoutons: {
        auto *f = qobject_cast<QFrame *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(f->property("ID").toString(), QStringLiteral("TypeMatrice"));
        EXPECT_EQ(f->objectName(), titre.isEmpty() ? QStringLiteral("Preference_Controle")
                                                   : QStringLiteral("Preference_Controle_Colonne2"));
        // The frame of the choice takes column 1 beside its title, or column 0 when there is none.
        // The same condition changes its object name.
        Cellule const c = CelluleDe(f);
        ASSERT_NE(c.grille, nullptr);
        EXPECT_EQ(c.colonne, titre.isEmpty() ? 0 : 1);
        if (!titre.isEmpty()) {
            auto *etiquette = qobject_cast<QLabel *>(WidgetA(c, c.rangee, 0));
            ASSERT_NE(etiquette, nullptr);
            EXPECT_EQ(etiquette->objectName(), QStringLiteral("Preference_Controle_Colonne1"));
            EXPECT_EQ(etiquette->text(), Reecrit(titre));
        }
        // Side by side without a display context, one under the other with one.
        EXPECT_EQ(qobject_cast<QVBoxLayout *>(f->layout()) != nullptr, avecContexte);
        EXPECT_EQ(qobject_cast<QHBoxLayout *>(f->layout()) != nullptr, !avecContexte);
        // The button group is reached through a property on the frame. It must be exclusive and
        // hold the inner buttons, or two options could be chosen at once.
        auto *groupe = f->property("groupeBouton").value<QButtonGroup *>();
        ASSERT_NE(groupe, nullptr);
        EXPECT_TRUE(groupe->exclusive());
        QList<DRadioButton *> const radios = f->findChildren<DRadioButton *>(Qt::FindDirectChildrenOnly);
        // Only real options count; another kind of child gets no radio button. The rest relies on
        // the buttons being in the same order as these nodes.
        std::vector<Reglage *> options;
        for (int i = 0; i < n->NbEnfants(); ++i)
            if (n->EnfantALIndex(i) != nullptr && n->EnfantALIndex(i)->DonneType() == kReglageValeurBouton)
                options.push_back(n->EnfantALIndex(i));
        ASSERT_EQ(static_cast<std::size_t>(radios.size()), options.size());
        // Without a context no option is shown as chosen, unless the node asks for it: the user
        // has to make the choice.
        bool const choisi = avecContexte || n->ForceSelectionAffichageInitial();
        for (std::size_t k = 0; k < options.size(); ++k) {
            SCOPED_TRACE("option " + std::to_string(k));
            DRadioButton *radio = radios[static_cast<qsizetype>(k)];
            Reglage *option = options[k];
            EXPECT_EQ(radio->property("ID"), QVariant(panneaux_reglages::EntierDe(option)));
            EXPECT_TRUE(radio->property(DStyleProxy::DonneNomAttributPourStyle()).toBool());
            EXPECT_EQ(radio->objectName(), QStringLiteral("Preference_Controle"));
            EXPECT_EQ(radio->toolTip(), BulleDeTexte(ExplicationDe(option)));
            EXPECT_EQ(radio->PreteBouton()->accessibleName(), Nu(TitreDe(option)));
            EXPECT_TRUE(groupe->buttons().contains(radio->PreteBouton()));
            bool const egal = panneaux_reglages::EntierDe(option) == panneaux_reglages::EntierDe(n);
            // The button must be ticked only if the option has the node's value and the view is
            // allowed to show a choice.
            EXPECT_EQ(radio->EstCochay(), choisi && egal);
            EXPECT_TRUE(WidgetsDe(vue, option).size() <= 1u);
            if (option->NbEnfants() > 0) {
                QWidget *dependants = vue.DonneWidget(option);
                ASSERT_NE(dependants, nullptr);
                EXPECT_EQ(dependants->objectName(), QStringLiteral("Preference_Conteneur_GroupeRadioIndentay"));
                // What depends on an option is enabled by the value alone, even when the button is
                // not ticked because there is no context.
                EXPECT_EQ(!dependants->testAttribute(Qt::WA_ForceDisabled), egal);
            } else {
                EXPECT_EQ(vue.DonneWidget(option), nullptr);
            }
        }
        break;
    }
    case kReglageChoixListe: {
        auto *l = qobject_cast<DComboBoxAvecDLabelElision *>(w);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(l->objectName(), NomAttendu(titre, "Preference_Controle"));
        std::vector<Reglage *> elements;
        for (int i = 0; i < n->NbEnfants(); ++i)
            if (n->EnfantALIndex(i) != nullptr && n->EnfantALIndex(i)->DonneType() == kReglageValeurListe)
                elements.push_back(n->EnfantALIndex(i));
        if (!elements.empty()) {
            EXPECT_EQ(l->accessibleName(), Nu(titre));
        }
        // The empty first row exists only when there is no context, the list has items, and the
        // node does not ask for its value to be shown.
        bool const cache = !(avecContexte || elements.empty() || n->ForceSelectionAffichageInitial());
        // That empty row moves every item down by one, so the expected rows are computed from this
        // shift.
        int const decalage = cache ? 1 : 0;
        ASSERT_EQ(l->count(), static_cast<int>(elements.size()) + decalage);
        Reglage *courant = nullptr;
        for (std::size_t k = 0; k < elements.size(); ++k) {
            int const i = static_cast<int>(k) + decalage;
            EXPECT_EQ(l->itemText(i), TitreDe(elements[k]));
            EXPECT_EQ(l->itemData(i, Qt::UserRole), QVariant(panneaux_reglages::EntierDe(elements[k])));
            // An item without an explanation borrows that of the list, so the help text is empty
            // only if both are.
            QString const aide = ExplicationDe(elements[k]).isEmpty() ? explication : ExplicationDe(elements[k]);
            EXPECT_EQ(l->itemData(i, Qt::UserRole + 1).toString(), aide);
            // If two items have the same value the first one counts as current.
            if (courant == nullptr && panneaux_reglages::EntierDe(elements[k]) == panneaux_reglages::EntierDe(n))
                courant = elements[k];
        }
        if (cache) {
            EXPECT_EQ(l->currentIndex(), 0);
            EXPECT_TRUE(l->PremierElementCachay());
            EXPECT_TRUE(l->currentText().isEmpty());
        } else if (courant != nullptr) {
            EXPECT_EQ(l->currentText(), TitreDe(courant));
            QString const aide = ExplicationDe(courant).isEmpty() ? explication : ExplicationDe(courant);
            // The tooltip of the closed list is the help of the current item, rewritten, and
            // changes with the choice.
            EXPECT_EQ(l->toolTip(), BulleDeTexte(aide));
        }
        Cellule const c = CelluleDe(l);
        ASSERT_NE(c.grille, nullptr);
        // The option swaps the two columns: the list goes to 0 and its label to 1. Without a title
        // the list is in 0 in either case.
        bool const apres = n->PossedeOption(eOptionEtiquetteApres);
        EXPECT_EQ(c.colonne, !titre.isEmpty() && !apres ? 1 : 0);
        if (!titre.isEmpty()) {
            auto *etiquette = qobject_cast<QLabel *>(WidgetA(c, c.rangee, apres ? 1 : 0));
            ASSERT_NE(etiquette, nullptr);
            EXPECT_EQ(etiquette->objectName(), apres ? QStringLiteral("Preference_Controle_Colonne2")
                                                     : QStringLiteral("Preference_Controle_Colonne1"));
            EXPECT_EQ(etiquette->text(), titre); // not rewritten
            // The label is built without a context too but is kept hidden, so it must be looked up
            // in the grid and not by visibility.
            EXPECT_EQ(etiquette->isHidden(), !avecContexte);
        }
        // A 3-pixel space above and below the row, a stretching one after.
        for (int r : {c.rangee - 1, c.rangee + 1}) {
            ASSERT_NE(ElementA(c, r, 0), nullptr) << r;
            ASSERT_NE(ElementA(c, r, 0)->spacerItem(), nullptr) << r;
            EXPECT_EQ(ElementA(c, r, 0)->spacerItem()->sizeHint().height(), 3);
        }
        ASSERT_NE(ElementA(c, c.rangee, 2), nullptr);
        EXPECT_NE(ElementA(c, c.rangee, 2)->spacerItem(), nullptr);
        break;
    }
    case kReglageChaine: {
        auto *chaine = dynamic_cast<ReglageDeTypeChaine *>(n);
        // The kind alone does not make a text field; the node must also be of the text class, as
        // the field needs its length. Otherwise nothing is built or listed.
        if (chaine == nullptr) {
            EXPECT_EQ(w, nullptr);
            EXPECT_TRUE(ws.empty());
            break;
        }
        auto *e = qobject_cast<QLineEdit *>(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(e->text(), QString(panneaux_reglages::ChaineDe(n)));
        // A length of zero or less sets no limit, so there is nothing to compare.
        if (chaine->DonneLgMax() > 0) {
            EXPECT_EQ(e->maxLength(), chaine->DonneLgMax());
        }
        // The accessible name comes from the explanation for this kind, and not from the title as
        // in most of the others.
        EXPECT_EQ(e->accessibleName(), Nu(explication));
        verifieBulle(e);
        EXPECT_EQ(qobject_cast<QIntValidator const *>(e->validator()) != nullptr,
                  n->PossedeOption(eOptionChiffresSeulement));
        break;
    }
    case kReglageListeChaines: {
        auto *l = qobject_cast<WidgetListeEditable *>(w);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(l->objectName(), QStringLiteral("Preference_Controle"));
        QStringList montres;
        for (int i = 0; i < l->DonneNbRangee(); ++i)
            montres.append(l->DonneElement(i, 0)->text());
        QStringList valeurs;
        for (UniChaine const &e : static_cast<ReglageDeTypeListeDeChaines *>(n)->ValeurListeDeChaines())
            valeurs.append(QString(e));
        // Both sides are sorted, because the list shows its rows in an order of its own while the
        // node keeps the order of its values.
        EXPECT_EQ(Trie(montres), Trie(valeurs));
        EXPECT_EQ(l->DonneVue()->model()->headerData(0, Qt::Horizontal).toString(), titre);
        break;
    }
    case kReglageListeChainesEtBool: {
        auto *l = qobject_cast<WidgetListeEditableCochable *>(w);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(l->objectName(), QStringLiteral("Preference_Controle"));
        QStringList montres;
        // Each row is written as its text and "=1" or "=0", so a wrong tick is caught together
        // with a wrong text.
        for (int i = 0; i < l->DonneNbRangee(); ++i)
            montres.append(l->DonneElement(i, 0)->text() +
                           (l->DonneElement(i, 0)->checkState() == Qt::Checked ? QStringLiteral("=1")
                                                                               : QStringLiteral("=0")));
        QStringList valeurs;
        for (auto const &e : static_cast<ReglageDeTypeListeDeChainesEtBool *>(n)->ValeurListeDeChainesEtBool())
            valeurs.append(QString(e.first) + (e.second ? QStringLiteral("=1") : QStringLiteral("=0")));
        EXPECT_EQ(Trie(montres), Trie(valeurs));
        EXPECT_EQ(l->DonneVue()->model()->headerData(0, Qt::Horizontal).toString(), titre);
        break;
    }
    case kReglageCouleur: {
        auto *b = qobject_cast<QPushButton *>(w);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(ws.size(), 2u);
        EXPECT_EQ(b->objectName(), QStringLiteral("Preference_Controle_Couleur"));
        EXPECT_EQ(b->parentWidget()->objectName(), QStringLiteral("Preference_Controle_Couleur"));
        EXPECT_EQ(b->accessibleName(), Nu(titre));
        QColor const couleur = QColor::fromString(QString::fromLatin1(Octets(n)));
        // Only a readable colour has a known style. For a damaged one the rest of the control is
        // still checked.
        if (couleur.isValid()) {
            EXPECT_EQ(b->styleSheet(), QStringLiteral("QPushButton#Preference_Controle_Couleur{ background-color: %1; }")
                                           .arg(couleur.name(QColor::HexRgb)));
        }
        // The button sits in a wrapper with the same object name, and it is the wrapper that is in
        // the grid, so the cell is asked of the parent.
        Cellule const c = CelluleDe(b->parentWidget());
        ASSERT_NE(c.grille, nullptr);
        EXPECT_EQ(c.colonne, 1);
        auto *etiquette = qobject_cast<QLabel *>(WidgetA(c, c.rangee, 0));
        ASSERT_NE(etiquette, nullptr);
        EXPECT_EQ(etiquette->objectName(), QStringLiteral("Preference_Controle"));
        EXPECT_EQ(etiquette->text(), Reecrit(titre));
        auto *defaut = qobject_cast<QPushButton *>(WidgetA(c, c.rangee, 2));
        ASSERT_NE(defaut, nullptr);
        EXPECT_EQ(defaut->text(), TraduisPourApplication("Défaut"));
        EXPECT_EQ(defaut->toolTip(), TraduisPourApplication("Réinitialise avec la couleur par défaut."));
        // Marked false, so it is listed with the node but cannot pass for its main widget.
        EXPECT_EQ(defaut->property("MettreDansVecteurWidgetSelonReglage"), QVariant(false));
        EXPECT_NE(std::find(ws.begin(), ws.end(), defaut), ws.end());
        break;
    }
    case kReglagePolice: {
        auto *e = qobject_cast<QLineEdit *>(w);
        ASSERT_NE(e, nullptr);
        // Four pairs; consecutive fonts share one grid, listed with the last.
        auto const grille = vue.DonneReglagesParWidget().find(e->parentWidget());
        ASSERT_NE(grille, vue.DonneReglagesParWidget().end());
        EXPECT_EQ(grille->second->DonneType(), kReglagePolice);
        // A grid shared by several fonts can be mapped to one node only, the last. That node
        // therefore has four widgets and the ones before it have three.
        EXPECT_EQ(ws.size(), grille->second == n ? 4u : 3u);
        EXPECT_TRUE(e->isReadOnly());
        EXPECT_EQ(e->objectName(), QStringLiteral("Preference_Controle"));
        QFont police;
        // A text that no font can be read from leaves the default font, whose family the field
        // then shows.
        if (!police.fromString(QString::fromLatin1(Octets(n))))
            police = QFont();
        EXPECT_EQ(e->text(), police.family());
        // A screen reader hears both what the field is for and its value: the name holds the title
        // and ends with the family.
        EXPECT_TRUE(e->accessibleName().contains(Nu(titre)));
        EXPECT_TRUE(e->accessibleName().endsWith(police.family()));
        verifieBulle(e);
        Cellule const c = CelluleDe(e);
        ASSERT_NE(c.grille, nullptr);
        EXPECT_EQ(c.colonne, 1);
        auto *etiquette = qobject_cast<QLabel *>(WidgetA(c, c.rangee, 0));
        ASSERT_NE(etiquette, nullptr);
        EXPECT_EQ(etiquette->text(), Reecrit(titre));
        char const *const textes[] = {"Choisir", "Défaut"};
        // The two buttons follow the field, in columns 2 and 3. Both are listed with the node, and
        // both are marked so that the field stays its main widget.
        for (int i = 0; i < 2; ++i) {
            auto *bouton = qobject_cast<QPushButton *>(WidgetA(c, c.rangee, 2 + i));
            ASSERT_NE(bouton, nullptr) << i;
            EXPECT_EQ(bouton->text(), TraduisPourApplication(textes[i]));
            EXPECT_EQ(bouton->property("MettreDansVecteurWidgetSelonReglage"), QVariant(false));
            EXPECT_NE(std::find(ws.begin(), ws.end(), bouton), ws.end());
        }
        break;
    }
    case kReglageNote: {
        auto *l = qobject_cast<QLabel *>(w);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(l->objectName(), n->PossedeOption(eOptionGrisay) ? QStringLiteral("Preference_Controle_Grisay")
                                                                   : QStringLiteral("Preference_Controle_ChaineDeTexte"));
        // In a row (kinds 7 and 22) the label moves into the row's grid and
        // keeps to one line.
        bool const enRangee = n->DonneParent() != nullptr && (n->DonneParent()->DonneType() == kReglageConteneur ||
                                                              n->DonneParent()->DonneType() == kReglageBooleenDependants);
        EXPECT_EQ(l->parentWidget()->objectName(), enRangee ? QStringLiteral("Preference_Conteneur_Rangee")
                                                            : QStringLiteral("Preference_Conteneur_Note"));
        EXPECT_EQ(l->wordWrap(), !enRangee);
        EXPECT_EQ(l->accessibleName(), Reecrit(titre));
        // The text shown went through the rewriting twice, while the accessible name just above
        // went through it once; the expected values repeat the same passes.
        EXPECT_EQ(l->text(), Reecrit(Reecrit(titre)));
        break;
    }
    case kReglageConteneur: {
        // A row is only an arrangement: it lists no widget itself, so it has to be checked through
        // its children.
        EXPECT_EQ(w, nullptr);
        EXPECT_TRUE(ws.empty());
        Cellule premiere;
        int colonne = 0;
        for (int i = 0; i < n->NbEnfants(); ++i) {
            QWidget *x = vue.DonneWidget(n->EnfantALIndex(i));
            // Children without a widget take no column here, and those with several are left out
            // because their widgets do not sit in the row one by one.
            if (x == nullptr || WidgetsDe(vue, n->EnfantALIndex(i)).size() != 1)
                continue;
            Cellule const c = CelluleDe(x);
            ASSERT_NE(c.grille, nullptr) << i;
            if (premiere.grille == nullptr)
                premiere = c;
            // The first child found fixes the grid and the row; the others must share both and
            // fill the columns without a gap.
            EXPECT_EQ(c.grille, premiere.grille);
            EXPECT_EQ(c.rangee, premiere.rangee);
            EXPECT_EQ(c.colonne, colonne++);
            EXPECT_EQ(x->parentWidget()->objectName(), QStringLiteral("Preference_Conteneur_Rangee"));
        }
        if (premiere.grille != nullptr) {
            EXPECT_EQ(premiere.grille->horizontalSpacing(), 20);
            EXPECT_EQ(colonne < premiere.grille->columnCount() ? premiere.grille->columnStretch(colonne) : 0,
                      integre ? 0 : 1);
        }
        break;
    }
    case kReglageEntree: {
        auto *l = qobject_cast<QLabel *>(w);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(l->objectName(), QStringLiteral("Preference_Controle_hyperlien"));
        EXPECT_EQ(l->textFormat(), Qt::RichText);
        // The explanation is the address of the link. It is escaped because it stands in an
        // attribute, so "a=1&b=2" must appear as "a=1&amp;b=2".
        EXPECT_TRUE(l->text().contains(QStringLiteral("href=\"%1\"").arg(explication.toHtmlEscaped())));
        EXPECT_TRUE(l->text().contains(titre));
        EXPECT_EQ(l->accessibleName(), Nu(l->text()));
        EXPECT_EQ(l->parentWidget()->objectName(), QStringLiteral("Preference_Conteneur"));
        // The container passes the focus on to the label, so that the keyboard reaches the link.
        EXPECT_EQ(l->parentWidget()->focusProxy(), l);
        EXPECT_TRUE(l->toolTip().contains(QStringLiteral("<font color = \"blue\">"))) << l->toolTip().toStdString();
        // The tooltip names the host the link leads to, so a user can see it before following the
        // link.
        EXPECT_TRUE(l->toolTip().contains(QUrl(explication).host())) << l->toolTip().toStdString();
        break;
    }
    case kReglageAction:
    case kReglageActionIcone: {
        auto *b = qobject_cast<QAbstractButton *>(w);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        EXPECT_EQ(b->objectName(), NomAttendu(titre, "Preference_Controle"));
        verifieBulle(b);
        // An icon button needs the icon path of the action class. For a node of another class, as
        // for the plain kind, a push button with the title is expected.
        if (type == kReglageActionIcone && dynamic_cast<ReglageAction *>(n) != nullptr) {
            auto *outil = qobject_cast<QToolButton *>(b);
            ASSERT_NE(outil, nullptr);
            EXPECT_TRUE(outil->autoRaise());
            EXPECT_EQ(outil->accessibleName(), Nu(titre));
        } else {
            ASSERT_NE(qobject_cast<QPushButton *>(b), nullptr);
            EXPECT_EQ(b->text(), Reecrit(titre));
        }
        // In its own row: a stretch after the button, or before it when
        // embedded (a row of kind 22 takes the button into its grid instead).
        if (auto *rangee = qobject_cast<QHBoxLayout *>(b->parentWidget()->layout())) {
            int const i = rangee->indexOf(b);
            ASSERT_GE(i, 0);
            // A space pushes the button to one side: it comes after the button in a window and
            // before it when embedded.
            EXPECT_EQ(i, integre ? 1 : 0);
            int const ressort = integre ? 0 : 1;
            ASSERT_LT(ressort, rangee->count());
            EXPECT_NE(rangee->itemAt(ressort)->spacerItem(), nullptr);
            EXPECT_EQ(rangee->stretch(i), n->PossedeOption(eOptionEtirement) ? 2 : 0);
        }
        break;
    }
    case kReglageEntierBornes: {
        auto *s = qobject_cast<DSpinBox *>(w);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(ws.size(), 1u);
        int bas = 0;
        int haut = 999;
        // Bounds count only when there are exactly two; otherwise the range is 0 to 999. They may
        // come in either order.
        if (n->NbEnfants() == 2) {
            bas = panneaux_reglages::EntierDe(n->EnfantALIndex(0));
            haut = panneaux_reglages::EntierDe(n->EnfantALIndex(1));
            if (bas > haut)
                std::swap(bas, haut);
        }
        EXPECT_EQ(s->minimum(), bas);
        EXPECT_EQ(s->maximum(), haut);
        // The box shows a stored value outside the range as the nearest limit.
        EXPECT_EQ(s->value(), std::clamp(panneaux_reglages::EntierDe(n), bas, haut));
        verifieBulle(s);
        QLayout *rangee = s->parentWidget()->layout();
        ASSERT_NE(rangee, nullptr);
        int const i = rangee->indexOf(s);
        if (!titre.isEmpty()) {
            // The label is the item just before the box, so the box cannot be first when there is
            // a title.
            ASSERT_GE(i, 1);
            auto *etiquette = qobject_cast<QLabel *>(rangee->itemAt(i - 1)->widget());
            ASSERT_NE(etiquette, nullptr);
            EXPECT_EQ(etiquette->text(), Reecrit(titre));
        } else {
            EXPECT_EQ(i, 0);
        }
        break;
    }
    case kReglageGroupeEtiquete: {
        EXPECT_EQ(w, nullptr);
        EXPECT_TRUE(ws.empty());
        // This kind groups its children in a block without listing a widget; the option decides
        // whether the block is indented.
        bool const sans = n->PossedeOption(eOptionSansIndentation);
        for (int i = 0; i < n->NbEnfants(); ++i) {
            QWidget *x = vue.DonneWidget(n->EnfantALIndex(i));
            if (x == nullptr)
                continue;
            QWidget *bloc = x;
            // Climbs from the child to the first block of either name, since other containers may
            // lie between them.
            while (bloc != nullptr && bloc->objectName() != QStringLiteral("Preference_Conteneur_BlocIndentation") &&
                   bloc->objectName() != QStringLiteral("Preference_Conteneur_BlocSansIndentation"))
                bloc = bloc->parentWidget();
            ASSERT_NE(bloc, nullptr) << i;
            EXPECT_EQ(bloc->objectName(), sans ? QStringLiteral("Preference_Conteneur_BlocSansIndentation")
                                               : QStringLiteral("Preference_Conteneur_BlocIndentation"));
            // A block without indentation has no margins at all, and an indented one has some.
            EXPECT_EQ(bloc->layout()->contentsMargins().isNull(), sans);
        }
        break;
    }
    case kReglageReserve28: {
        EXPECT_EQ(w, nullptr);
        EXPECT_TRUE(ws.empty());
        bool trouve = false;
        // A space has no title and no listed widget, so any frame of the right height will do. The
        // height is limited to 0..1000, and the maximum is accepted as well because a view that is
        // not shown may not have been laid out.
        for (QFrame *f : vue.findChildren<QFrame *>(QStringLiteral("Preference_Controle_Espacement")))
            trouve = trouve || f->height() == std::clamp(panneaux_reglages::EntierDe(n), 0, 1000) ||
                     f->maximumHeight() == std::clamp(panneaux_reglages::EntierDe(n), 0, 1000);
        EXPECT_TRUE(trouve);
        break;
    }
    default:
        // Roots, sections, sub-panels, stops, options and items met alone,
        // bounds, unknown kinds: nothing.
        EXPECT_EQ(w, nullptr);
        EXPECT_TRUE(ws.empty());
        break;
    }
}

} // namespace

TEST_F(VuePanneau, LaTableDesTypesSurDesArbresFabriques)
{
    using Fabrique = std::function<Reglage *(Arbre &, Reglage *)>;
    // Each row makes one node with the options and children that its branch of the checker looks
    // at. The node returned is the one checked, even when the maker builds a parent around it.
    std::vector<std::pair<char const *, Fabrique>> const cas = {
        {"5 titré",
         [](Arbre &a, Reglage *p) {
             Reglage *g = a.Noeud(kReglageGroupe, p, "Groupe <i>penché</i>");
             a.Booleen(kReglageBooleen, g, "Dedans", true);
             return g;
         }},
        {"5 sans titre",
         [](Arbre &a, Reglage *p) {
             Reglage *g = a.Noeud(kReglageGroupe, p);
             a.Booleen(kReglageBooleen, g, "Dedans", false);
             return g;
         }},
        {"6",
         [](Arbre &a, Reglage *p) {
             Reglage *g = a.Booleen(kReglageBooleenGroupe, p, "G <gris>six</gris>", false);
             a.Booleen(kReglageBooleen, g, "Dedans", true);
             return g;
         }},
        {"7",
         [](Arbre &a, Reglage *p) {
             Reglage *r = a.Booleen(kReglageBooleenDependants, p, "Rangée", false);
             // The box is off here, so both fields must come out disabled; the next row has it on
             // and expects the opposite.
             a.Chaine(r, "Champ", UniChaine(u"x"), 5);
             a.Entier(kReglageEntierBornes, r, "", 3);
             return r;
         }},
        {"7 cochée",
         [](Arbre &a, Reglage *p) {
             Reglage *r = a.Booleen(kReglageBooleenDependants, p, "Rangée", true);
             a.Chaine(r, "Champ", UniChaine(u"x"), 5);
             return r;
         }},
        {"8", [](Arbre &a, Reglage *p) { return a.Booleen(kReglageBooleen, p, "Case <b>forte</b>", true); }},
        {"8 nom d'essai",
         [](Arbre &a, Reglage *p) {
             return a.Booleen(kReglageBooleen, p, "Minimiser les autres fenêtres au lancement du correcteur", false);
         }},
        {"8 avec enfants",
         [](Arbre &a, Reglage *p) {
             Reglage *g = a.Booleen(kReglageBooleen, p, "Groupe", true);
             a.Booleen(kReglageBooleen, g, "Dessous", false);
             return g;
         }},
        {"9",
         [](Arbre &a, Reglage *p) {
             // The grey tag in the explanation sets off the second half of the tooltip check.
             Reglage *c = a.Entier(kReglageEntierEchelle, p, "Curseur", 3, 0, "Aide <gris>grise</gris>");
             a.Entier(kReglageNiveau, c, "", 1);
             a.Entier(kReglageNiveau, c, "", 5);
             return c;
         }},
        {"9 sans pas, valeur affichée, bulles par cran",
         [](Arbre &a, Reglage *p) {
             // With no explanation on the slider and one on each stop, two tooltip zones are
             // expected. The value 2 must read "200%".
             Reglage *c = a.Entier(kReglageEntierEchelle, p, "", 2, eOptionSansPas | eOptionAfficheValeur);
             a.Entier(kReglageNiveau, c, "", 0, 0, "bas");
             a.Entier(kReglageNiveau, c, "", 4, 0, "haut");
             return c;
         }},
        {"29 décimal",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Chaine(p, "Échelle", UniChaine(u"1.5"), -1, eOptionEchelleDecimale | eOptionAfficheValeur,
                                   kReglageEchelle);
             a.Entier(kReglageNiveau, c, "", 0);
             a.Entier(kReglageNiveau, c, "", 32);
             return c;
         }},
        {"11",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixBoutons, p, "Choix", 2);
             a.Entier(kReglageValeurBouton, c, "Un", 1, 0, "Aide <gris>un</gris>");
             // The value of the choice is 2, so what depends on the second option is enabled and
             // what depends on the third is not.
             Reglage *deux = a.Entier(kReglageValeurBouton, c, "Deux <i>x</i>", 2);
             a.Booleen(kReglageBooleen, deux, "Dépend de deux", true);
             Reglage *trois = a.Entier(kReglageValeurBouton, c, "Trois", 3);
             a.Booleen(kReglageBooleen, trois, "Dépend de trois", true);
             return c;
         }},
        {"11 sans titre, sélection forcée",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixBoutons, p, "", 1);
             // Makes the view show the stored choice even without a context, which the checker
             // allows for.
             c->MetsForceSelectionAffichageInitial(true);
             a.Entier(kReglageValeurBouton, c, "Un", 1);
             a.Entier(kReglageValeurBouton, c, "Deux", 2);
             return c;
         }},
        {"12",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixListe, p, "Liste <i>x</i>", 7, 0, "Aide du parent");
             // One item has its own help and the other has none, so the second must fall back on
             // "Aide du parent".
             a.Entier(kReglageValeurListe, c, "Un", 1, 0, "Aide <gris>un</gris>");
             a.Entier(kReglageValeurListe, c, "Sept", 7);
             return c;
         }},
        {"12 étiquette après, sélection forcée, nom d'essai",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixListe, p, "Langue d’affichage\u00a0:", 1, eOptionEtiquetteApres);
             // With the selection forced, no empty row is added in front, so the items keep their
             // rows in both kinds of view.
             c->MetsForceSelectionAffichageInitial(true);
             a.Entier(kReglageValeurListe, c, "Un", 1, 0, "Aide un");
             a.Entier(kReglageValeurListe, c, "Deux", 2);
             return c;
         }},
        {"15",
         [](Arbre &a, Reglage *p) {
             Reglage *c = a.Chaine(p, "Texte", UniChaine(u"abc"), 8);
             return c;
         }},
        {"15 chiffres",
         [](Arbre &a, Reglage *p) { return a.Chaine(p, "Nombre", UniChaine(u"12"), 3, eOptionChiffresSeulement); }},
        {"15 d'une autre classe", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageChaine, p, "Texte"); }},
        {"16",
         [](Arbre &a, Reglage *p) {
             return a.Liste(p, "Liste", {UniChaine(u"b"), UniChaine(u"a|c"), UniChaine(u"é")});
         }},
        {"17",
         [](Arbre &a, Reglage *p) {
             auto *l = a.ListeCases(p, "Cases");
             // Added out of alphabetical order and with different flags, so that a display that
             // mixes up rows and flags is noticed.
             l->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(u"z"), true));
             l->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(u"m"), false));
             return l;
         }},
        {"18", [](Arbre &a, Reglage *p) { return a.Blob(kReglageCouleur, p, "Couleur <i>x</i>", "#a1b2c3"); }},
        {"19",
         [](Arbre &a, Reglage *p) {
             // The font gets a group to itself but the font is returned, so it is the last and
             // only one of its grid and must list four widgets.
             Reglage *g = a.Noeud(kReglageGroupe, p, "Polices");
             return a.Blob(kReglagePolice, g, "Police", QFont(QStringLiteral("DejaVu Serif"), 11).toString().toLatin1());
         }},
        {"21", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageNote, p, "Note <i>penchée</i>"); }},
        {"21 gris", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageNote, p, "Note", eOptionGrisay); }},
        {"22",
         [](Arbre &a, Reglage *p) {
             // Three kinds side by side: a note, a field and a box, each with a single widget, so
             // that all three columns of the row are checked.
             Reglage *r = a.Noeud(kReglageConteneur, p);
             a.Noeud(kReglageNote, r, "Devant");
             a.Chaine(r, "Champ", UniChaine(u"x"), 4);
             a.Booleen(kReglageBooleen, r, "Case", true);
             return r;
         }},
        {"23", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageEntree, p, "Lien", 0, "https://exemple.org/?a=1&b=2"); }},
        {"24", [](Arbre &a, Reglage *p) { return a.Action(kReglageAction, p, "Action <i>x</i>", u"rien"); }},
        {"24 étiré, nom d'essai",
         [](Arbre &a, Reglage *p) {
             Reglage *b = a.Action(kReglageAction, p, "Supprimer les états de correction", u"rien");
             // With this option the button itself gets the stretch factor 2 in its row.
             b->AjouteOption(eOptionEtirement);
             return b;
         }},
        {"25", [](Arbre &a, Reglage *p) { return a.Action(kReglageActionIcone, p, "Icône", u"x", u"Images/bouclierElevation.svg"); }},
        {"26",
         [](Arbre &a, Reglage *p) {
             Reglage *n = a.Entier(kReglageEntierBornes, p, "Nombre", 4, 0, "Aide <gris>g</gris>");
             a.Entier(kReglageBorne, n, "", 2);
             a.Entier(kReglageBorne, n, "", 6);
             return n;
         }},
        {"26 sans bornes", [](Arbre &a, Reglage *p) { return a.Entier(kReglageEntierBornes, p, "", 12); }},
        {"27",
         [](Arbre &a, Reglage *p) {
             Reglage *b = a.Noeud(kReglageGroupeEtiquete, p);
             a.Booleen(kReglageBooleen, b, "Dans le bloc", true);
             return b;
         }},
        {"27 sans indentation",
         [](Arbre &a, Reglage *p) {
             Reglage *b = a.Noeud(kReglageGroupeEtiquete, p, "", eOptionSansIndentation);
             a.Booleen(kReglageBooleen, b, "Dans le bloc", true);
             return b;
         }},
        {"28", [](Arbre &a, Reglage *p) { return a.Entier(kReglageReserve28, p, "", 17); }},
        {"0", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageRacine, p); }},
        {"1", [](Arbre &a, Reglage *p) { return a.Noeud(kReglageSection, p); }},
        {"10", [](Arbre &a, Reglage *p) { return a.Entier(kReglageNiveau, p, "Cran", 1); }},
        {"13 seule", [](Arbre &a, Reglage *p) { return a.Entier(kReglageValeurBouton, p, "Seule", 1); }},
        {"14 seul", [](Arbre &a, Reglage *p) { return a.Entier(kReglageValeurListe, p, "Seul", 1); }},
        {"30", [](Arbre &a, Reglage *p) { return a.Entier(kReglageBorne, p, "Borne", 1); }},
        {"31", [](Arbre &a, Reglage *p) { return a.Noeud(static_cast<TypeReglage>(31), p, "Inconnu"); }},
    };
    for (bool avecContexte : {false, true})
        for (bool integre : {false, true})
            for (auto const &[nom, cree] : cas) {
                // Each row runs four times, with and without a context and in a window or
                // embedded, and the trace says which of the four failed.
                SCOPED_TRACE(std::string(nom) + (avecContexte ? ", avec contexte" : ", sans contexte") +
                             (integre ? ", intégré" : ""));
                Arbre a;
                Reglage *panneau = a.Noeud(kReglagePanneau, nullptr, "Panneau");
                // Never the panel's first child: the separators before a
                // group depend on it.
                a.Entier(kReglageReserve28, panneau, "", 4);
                // Made after the small space, so it is the panel's second child; a first child
                // would get neither separator nor line.
                Reglage *noeud = cree(a, panneau);
                std::unique_ptr<VuePanneauReglage> vue = Construis(panneau, avecContexte, integre);
                EXPECT_EQ(vue->EstIntegre(), integre);
                VerifieType(*vue, noeud, avecContexte, integre);
            }
}

// The same checker over the real trees: for every kind (and variant) met in
// the application's and the linguistic settings, its first node, in its panel
// built for the settings being edited, embedded and not.
TEST_F(VuePanneau, LaTableDesTypesSurLesArbresReels)
{
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    Reglage const *motsIgnores = ContexteEssais()->DonneReglagesLinguistiques().PanneauMaisonMotsIgnores();
    // Keeps one node for each kind and variant. emplace does not replace an entry, so the first
    // one met in the tree stays.
    std::map<std::string, Reglage *> premiers;
    std::function<void(Reglage *)> collecte = [&](Reglage *noeud) {
        for (int i = 0; i < noeud->NbEnfants(); ++i) {
            Reglage *enfant = noeud->EnfantALIndex(i);
            if (enfant == nullptr)
                continue;
            int const type = enfant->DonneType();
            if (type == kReglagePanneauProgramme) {
                // Custom panels have their own tests; the silenced words' runs
                // the web engine.
                if (motsIgnores != nullptr && enfant->DonneTitre() == motsIgnores->DonneTitre())
                    contexte.Cache(enfant);
                continue;
            }
            // Panels and language sub-panels are only walked through. A node outside any panel is
            // left out too, because no view could show it.
            if (PanneauDe(enfant) != nullptr && type != kReglagePanneau && type != kReglagePanneauCadre &&
                type != kReglagePanneauLangue) {
                // The label adds "+" for a box or a group with children, and says whether a group
                // has a title, since these variants are built differently.
                std::string sorte = std::to_string(type);
                if (type == kReglageBooleen || type == kReglageGroupe)
                    sorte += enfant->NbEnfants() > 0 ? "+" : "";
                if (type == kReglageGroupe)
                    sorte += TitreDe(enfant).isEmpty() ? " sans titre" : " titré";
                premiers.emplace(sorte, enfant);
            }
            collecte(enfant);
        }
    };
    collecte(edites->DonneRacine());
    std::string vus;
    for (auto const &[sorte, noeud] : premiers)
        vus += sorte + ", ";
    // Shows in the log which kinds were met, as the required list below is only a minimum.
    std::fprintf(stderr, "kinds checked on the real trees: %s\n", vus.c_str());
    // At least these kinds are in the real trees.
    for (char const *sorte : {"5+ titré", "6", "7", "8", "8+", "12", "14", "15", "16", "17", "18", "19", "21", "22",
                              "23", "24", "27"})
        EXPECT_EQ(premiers.count(sorte), 1u) << sorte;
    for (auto const &[sorte, noeud] : premiers) {
        // The same node is shown in a window and then embedded, each time in a new view of its own
        // panel.
        for (bool integre : {false, true}) {
            SCOPED_TRACE("kind " + sorte + " " + QString(noeud->DonneCle(u'/')).toStdString() + " «" +
                         TitreDe(noeud).toStdString() + "»" + (integre ? ", intégré" : ""));
            contexte.MetsPanneauRacine(PanneauDe(noeud));
            VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, integre);
            VerifieType(vue, noeud, true, integre);
        }
    }
}

namespace {

// A node's value as the stores keep it: numbers and texts, colours and fonts
// as their Latin-1 text, lists joined by "," with "=1"/"=0" for their flags.
QString ValeurStockee(Reglage const *r)
{
    // Gives one comparable text for each kind, so that the table of edits can state its expected
    // values as plain strings.
    switch (static_cast<int>(r->DonneType())) {
    case kReglageCouleur:
    case kReglagePolice:
        return QString::fromLatin1(Octets(r));
    case kReglageListeChaines: {
        QStringList elements;
        // The accessor is not const, though it is only read here; the cast changes nothing in the
        // node.
        for (UniChaine const &e : const_cast<ReglageDeTypeListeDeChaines *>(
                 static_cast<ReglageDeTypeListeDeChaines const *>(r))->ValeurListeDeChaines())
            elements.append(QString(e));
        return elements.join(u',');
    }
    case kReglageListeChainesEtBool: {
        QStringList elements;
        for (auto const &e : const_cast<ReglageDeTypeListeDeChainesEtBool *>(
                 static_cast<ReglageDeTypeListeDeChainesEtBool const *>(r))->ValeurListeDeChainesEtBool())
            elements.append(QString(e.first) + (e.second ? QStringLiteral("=1") : QStringLiteral("=0")));
        return elements.join(u',');
    }
    case kReglageBooleen:
    case kReglageBooleenGroupe:
    case kReglageBooleenDependants:
        // The same words as in the stores, so that "vrai" in the table below stands for a ticked
        // box.
        return panneaux_reglages::BooleenDe(r) ? QStringLiteral("vrai") : QStringLiteral("faux");
    case kReglageChaine:
    case kReglageEchelle:
        return QString(panneaux_reglages::ChaineDe(r));
    default:
        return QString::number(panneaux_reglages::EntierDe(r));
    }
}

QModelIndex IndexDuTexte(WidgetListeEditable *liste, QString const &texte)
{
    // The first row with this text in its first column. An index that is not valid means that
    // there is none, which callers check before using it.
    for (int i = 0; i < liste->DonneNbRangee(); ++i)
        if (liste->DonneElement(i, 0)->text() == texte)
            return liste->DonneElement(i, 0)->index();
    return {};
}

} // namespace

// Every editable kind edited as a user does (mouse and keys, offscreen), with
// and without a display context: the value written into the node, in the
// form the stores keep, and whether the owner is told (the editable lists
// tell nobody: the window reads them back when it applies).
TEST_F(VuePanneau, ChaqueTypeEditableSEditeALaSourisEtAuClavier)
{
    using Fabrique = std::function<Reglage *(Arbre &, Reglage *)>;
    using Geste = std::function<void(VuePanneauReglage &, Reglage *)>;
    // A maker, a gesture on the built view, and the value expected afterwards. A null value is for
    // the font, whose text is worked out later. The last field says whether the owner must hear of
    // the edit.
    struct Cas {
        char const *nom;
        Fabrique cree;
        Geste geste;
        char const *attendu;
        bool notifie;
    };
    // The clickable part of a box or of a group with a box, or null for anything else.
    auto const caseDe = [](QWidget *w) -> QAbstractButton * {
        if (auto *c = qobject_cast<DCheckBox *>(w))
            return c->PreteCase();
        if (auto *g = qobject_cast<DGroupBox *>(w))
            return g->PreteCaseACocher() == nullptr ? nullptr : g->PreteCaseACocher()->PreteCase();
        return nullptr;
    };
    // An ASSERT inside a lambda leaves only the lambda. The comparison of values after the gesture
    // then fails as well, so the error is not lost.
    auto const clique = [caseDe](VuePanneauReglage &v, Reglage *n) {
        QAbstractButton *b = caseDe(v.DonneWidget(n));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
    };
    // Makes a gesture from a key, so that rows can name the key alone. The key is captured by
    // value because the gesture runs long after this call.
    auto const touche = [](Qt::Key cle) {
        return [cle](VuePanneauReglage &v, Reglage *n) {
            QWidget *w = v.DonneWidget(n);
            ASSERT_NE(w, nullptr);
            w->setFocus();
            QTest::keyClick(w, cle);
        };
    };
    auto const tape = [](char const *texte) {
        return [texte](VuePanneauReglage &v, Reglage *n) {
            auto *champ = qobject_cast<QLineEdit *>(v.DonneWidget(n));
            ASSERT_NE(champ, nullptr);
            champ->setFocus();
            champ->selectAll();
            for (QChar const c : QString::fromUtf8(texte)) {
                // Characters below 0x80 go through QTest. Others are sent as a key press that
                // carries the text and no key code, which is enough for a text field to insert
                // them.
                if (c.unicode() < 0x80) {
                    QTest::keyClick(champ, c.toLatin1());
                } else {
                    // QTest types ASCII only: a key that types the character.
                    QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                    QCoreApplication::sendEvent(champ, &appui);
                }
            }
            // Return ends the edit, and the field then hands over its text.
            QTest::keyClick(champ, Qt::Key_Return);
        };
    };
    std::vector<Cas> const cas = {
        {"6", [](Arbre &a, Reglage *p) {
             Reglage *g = a.Booleen(kReglageBooleenGroupe, p, "G", false);
             a.Booleen(kReglageBooleen, g, "Dedans", true);
             return g;
         }, clique, "vrai", true},
        {"7", [](Arbre &a, Reglage *p) {
             Reglage *r = a.Booleen(kReglageBooleenDependants, p, "Rangée", true);
             a.Chaine(r, "Champ", UniChaine(u"x"), 5);
             return r;
         }, [clique](VuePanneauReglage &v, Reglage *n) {
             clique(v, n);
             // The row's field follows the box.
             EXPECT_FALSE(v.DonneWidget(n->EnfantALIndex(0))->isEnabledTo(&v));
         }, "faux", true},
        {"8", [](Arbre &a, Reglage *p) { return a.Booleen(kReglageBooleen, p, "Case", false); }, clique, "vrai", true},
        {"8 avec enfants", [](Arbre &a, Reglage *p) {
             Reglage *g = a.Booleen(kReglageBooleen, p, "Groupe", true);
             a.Booleen(kReglageBooleen, g, "Dessous", false);
             return g;
         }, clique, "faux", true},
        {"9", [](Arbre &a, Reglage *p) {
             // One press of Right moves by a single step, from 1 to 2.
             Reglage *c = a.Entier(kReglageEntierEchelle, p, "Curseur", 1);
             a.Entier(kReglageNiveau, c, "", 0);
             a.Entier(kReglageNiveau, c, "", 5);
             return c;
         }, touche(Qt::Key_Right), "2", true},
        {"29", [](Arbre &a, Reglage *p) {
             // Scale 1 is position 24; one step to the right is 25, and (32 - 25) / 8 gives 0.875.
             Reglage *c = a.Chaine(p, "Décimal", UniChaine(u"1"), -1, eOptionEchelleDecimale, kReglageEchelle);
             a.Entier(kReglageNiveau, c, "", 0);
             a.Entier(kReglageNiveau, c, "", 32);
             return c;
         }, touche(Qt::Key_Right), "0.875", true},
        {"11", [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixBoutons, p, "Choix", 1);
             a.Entier(kReglageValeurBouton, c, "Un", 1);
             a.Entier(kReglageValeurBouton, c, "Deux", 2);
             return c;
         }, [](VuePanneauReglage &v, Reglage *n) {
             DRadioButton *deux = nullptr;
             for (DRadioButton *r : v.DonneWidget(n)->findChildren<DRadioButton *>())
                 if (r->property("ID").toInt() == 2)
                     deux = r;
             ASSERT_NE(deux, nullptr);
             QTest::mouseClick(deux->PreteBouton(), Qt::LeftButton);
         }, "2", true},
        {"12", [](Arbre &a, Reglage *p) {
             Reglage *c = a.Entier(kReglageChoixListe, p, "Liste", 1);
             // Forces the stored item to be shown, so that Down goes from "Un" to "Sept" with or
             // without a context. With the empty row in front it would stop at "Un".
             c->MetsForceSelectionAffichageInitial(true);
             a.Entier(kReglageValeurListe, c, "Un", 1);
             a.Entier(kReglageValeurListe, c, "Sept", 7);
             return c;
         }, touche(Qt::Key_Down), "7", true},
        {"15", [](Arbre &a, Reglage *p) { return a.Chaine(p, "Texte", UniChaine(u"avant"), 20); }, tape("après"),
         "après", true},
        // Signs, letters and non-ASCII digits do not get into a digits-only field.
        {"15 chiffres", [](Arbre &a, Reglage *p) {
             // Of the keys typed, the minus sign, the letter, the space and the Arabic digit are
             // refused one by one, and 1, 2 and 3 go in.
             return a.Chaine(p, "Nombre", UniChaine(u"1"), 4, eOptionChiffresSeulement);
         }, tape("-1a2 \u0663" "3"), "123", true},
        {"16 ajout", [](Arbre &a, Reglage *p) { return a.Liste(p, "Liste", {UniChaine(u"b")}); },
         [](VuePanneauReglage &v, Reglage *n) {
             auto *liste = qobject_cast<WidgetListeEditable *>(v.DonneWidget(n));
             ASSERT_NE(liste, nullptr);
             // The button opens the editor, and the text is known to the node once the queued end
             // of the edit has been delivered. The added element comes after the one already
             // there, hence "b,a".
             QTest::mouseClick(liste->DonneBoutonAjouter(), Qt::LeftButton);
             ASSERT_NE(liste->DonneEditeurCourant(), nullptr);
             QTest::keyClicks(liste->DonneEditeurCourant(), QStringLiteral("a"));
             QTest::keyClick(liste->DonneEditeurCourant(), Qt::Key_Return);
             TraiteEvenements();
         }, "b,a", false},
        {"16 retrait", [](Arbre &a, Reglage *p) { return a.Liste(p, "Liste", {UniChaine(u"b"), UniChaine(u"a")}); },
         [](VuePanneauReglage &v, Reglage *n) {
             auto *liste = qobject_cast<WidgetListeEditable *>(v.DonneWidget(n));
             ASSERT_NE(liste, nullptr);
             QModelIndex const a = IndexDuTexte(liste, QStringLiteral("a"));
             ASSERT_TRUE(a.isValid());
             liste->DonneVue()->setFocus();
             // The remove button acts on the selection, so the whole row is selected and made
             // current before the click.
             liste->DonneVue()->selectionModel()->setCurrentIndex(
                 a, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             QTest::mouseClick(liste->DonneBoutonRetirer(), Qt::LeftButton);
             TraiteEvenements();
         }, "b", false},
        {"17 drapeau", [](Arbre &a, Reglage *p) {
             auto *l = a.ListeCases(p, "Cases");
             l->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(u"z"), true));
             l->ValeurListeDeChainesEtBool().Ajoute(nbk::Paire<UniChaine, bool>(UniChaine(u"m"), false));
             return l;
         }, [](VuePanneauReglage &v, Reglage *n) {
             auto *liste = qobject_cast<WidgetListeEditable *>(v.DonneWidget(n));
             ASSERT_NE(liste, nullptr);
             // The rows are shown as m then z although they were added the other way round. After
             // the edit the node takes over the order of the rows, hence "m=1,z=1".
             QModelIndex const m = IndexDuTexte(liste, QStringLiteral("m"));
             ASSERT_TRUE(m.isValid());
             liste->DonneVue()->setFocus();
             liste->DonneVue()->setCurrentIndex(m);
             QTest::keyClick(liste->DonneVue(), Qt::Key_Space);
             TraiteEvenements();
         }, "m=1,z=1", false},
        {"17 ajout", [](Arbre &a, Reglage *p) { return a.ListeCases(p, "Cases"); },
         [](VuePanneauReglage &v, Reglage *n) {
             auto *liste = qobject_cast<WidgetListeEditable *>(v.DonneWidget(n));
             ASSERT_NE(liste, nullptr);
             QTest::mouseClick(liste->DonneBoutonAjouter(), Qt::LeftButton);
             ASSERT_NE(liste->DonneEditeurCourant(), nullptr);
             QTest::keyClicks(liste->DonneEditeurCourant(), QStringLiteral("q"));
             // Return closes the editor. The row has a box that was not ticked, so the element is
             // stored as "q=0".
             QTest::keyClick(liste->DonneEditeurCourant(), Qt::Key_Return);
             TraiteEvenements();
         }, "q=0", false},
        {"18", [](Arbre &a, Reglage *p) { return a.Blob(kReglageCouleur, p, "Couleur", "#112233"); },
         [](VuePanneauReglage &v, Reglage *n) {
             // The chooser is set inside the gesture, just before the click that needs it; the
             // loop below clears it after every row.
             panneaux_reglages::MetsChoixCouleur([](QColor const &) { return QColor(0x12, 0x34, 0x56, 0x80); });
             QTest::mouseClick(v.DonneWidget(n), Qt::LeftButton);
         }, "#80123456", true},
        {"19", [](Arbre &a, Reglage *p) {
             return a.Blob(kReglagePolice, p, "Police", QFont(QStringLiteral("DejaVu Sans"), 9).toString().toLatin1());
         }, [](VuePanneauReglage &v, Reglage *n) {
             panneaux_reglages::MetsChoixPolice([](bool *accepte, QFont const &) {
                 *accepte = true;
                 return QFont(QStringLiteral("DejaVu Serif"), 20);
             });
             // The button that opens the chooser is the one in column 2, beside the field.
             Cellule const c = CelluleDe(v.DonneWidget(n));
             auto *choisir = qobject_cast<QPushButton *>(WidgetA(c, c.rangee, 2));
             ASSERT_NE(choisir, nullptr);
             QTest::mouseClick(choisir, Qt::LeftButton);
         }, nullptr, true},
        {"26", [](Arbre &a, Reglage *p) {
             Reglage *n = a.Entier(kReglageEntierBornes, p, "Nombre", 8);
             // The value 8 with bounds 1 and 9 leaves room for exactly one step up.
             a.Entier(kReglageBorne, n, "", 1);
             a.Entier(kReglageBorne, n, "", 9);
             return n;
         }, touche(Qt::Key_Up), "9", true},
    };
    // The family comes from the chooser and the size from the node, so 20 points become 9 in the
    // text expected.
    QFont policeAttendue(QStringLiteral("DejaVu Serif"), 20);
    policeAttendue.setPointSize(9);
    for (bool avecContexte : {false, true})
        for (Cas const &c : cas) {
            SCOPED_TRACE(std::string(c.nom) + (avecContexte ? ", avec contexte" : ", sans contexte"));
            Arbre a;
            Reglage *panneau = a.Noeud(kReglagePanneau, nullptr, "Panneau");
            Reglage *noeud = c.cree(a, panneau);
            std::unique_ptr<VuePanneauReglage> vue = Construis(panneau, avecContexte);
            vue->show();
            // Building and showing may tell the context something; only what the gesture causes is
            // to be counted.
            contexte.VideSignalements();
            int selections = 0;
            QObject::connect(vue.get(), &VuePanneauReglage::SignalSelectionUtilisateur, [&] { ++selections; });
            c.geste(*vue, noeud);
            QString const attendu =
                c.attendu != nullptr ? QString::fromUtf8(c.attendu) : policeAttendue.toString();
            EXPECT_EQ(ValeurStockee(noeud), attendu);
            // With a context the notices it recorded are counted, and without one the signals.
            // Only whether there were any is compared, since an edit may give more than one.
            int const avis = avecContexte ? static_cast<int>(contexte.Signalements().size()) : selections;
            EXPECT_EQ(avis > 0, c.notifie) << avis;
            if (avecContexte) {
                for (bool langue : contexte.Signalements())
                    EXPECT_FALSE(langue);
            }
            // Cleared after each row, so a later row cannot open a chooser left by an earlier one.
            panneaux_reglages::MetsChoixCouleur(nullptr);
            panneaux_reglages::MetsChoixPolice(nullptr);
        }
}

// What a user changes in a panel is kept: a check box, a drop-down list and a
// colour of the real tree are changed with the mouse and keys, the window
// applies them, and after a restart (new catalogue, new store reading the
// files) a new panel shows the new values; a linguistic box kept in the
// settings set is in its file.
TEST_F(VuePanneau, UneValeurChangeeDansUnPanneauEstGardeeApresRedemarrage)
{
    // Full keys in the real tree: a box, a list and a colour of the interface, and one linguistic
    // box that is kept with the settings set and not with the preferences.
    char16_t const *const kCase = u"preferences/interfaceGenerale/imprimeSurlignesNoirBlanc";
    char16_t const *const kListe = u"preferences/interfaceGenerale/couleurSoulignes";
    char16_t const *const kCouleur = u"preferences/interfaceGenerale/couleurSurlignes";
    char16_t const *const kJeu = u"reglages/Dialogues/filtreDialoguesLangue";
    // Looks a key up in whichever settings it is given. The same call thus serves before the
    // restart and after it, when all the nodes are new objects.
    auto const noeud = [](ReglagesQuorvel *r, char16_t const *cle) {
        return const_cast<Reglage *>(ParCle(r->DonneRacine(), UniChaine(cle)));
    };
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    // All four must exist before any is used, and the message names the key that does not.
    for (char16_t const *cle : {kCase, kListe, kCouleur, kJeu})
        ASSERT_NE(noeud(edites, cle), nullptr) << QString::fromUtf16(cle).toStdString();
    Reglage *boite = noeud(edites, kCase);
    Reglage *liste = noeud(edites, kListe);
    Reglage *couleur = noeud(edites, kCouleur);
    Reglage *jeu = noeud(edites, kJeu);
    bool const boiteAvant = boite->ValeurBooleen();
    bool const jeuAvant = jeu->ValeurBooleen();
    // The linguistic box is the engine's, which outlives the test.
    struct Restaure {
        bool valeur;
        // The node is looked up again here, because the restart replaces the settings and a
        // pointer taken before would be dead. The instance itself may be missing if the test
        // stopped in the middle of the restart.
        ~Restaure()
        {
            if (ReglagesQuorvel::Instance() != nullptr)
                if (auto *r = const_cast<Reglage *>(ParCle(ReglagesQuorvel::Instance()->DonneRacine(),
                                                           UniChaine(u"reglages/Dialogues/filtreDialoguesLangue"))))
                    r->MetsValeur(valeur);
        }
    } const restaure{jeuAvant};
    QString attenduListe;
    {
        contexte.MetsPanneauRacine(PanneauDe(boite));
        VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
        vue.show();
        QTest::mouseClick(qobject_cast<DCheckBox *>(vue.DonneWidget(boite))->PreteCase(), Qt::LeftButton);
        auto *combo = qobject_cast<QComboBox *>(vue.DonneWidget(liste));
        ASSERT_NE(combo, nullptr);
        ASSERT_GE(combo->count(), 2);
        combo->setFocus();
        // Moves towards whichever side has an item left, so the choice does change. The text is
        // then noted, as it is what the new panel must show.
        QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
        attenduListe = combo->currentText();
        panneaux_reglages::MetsChoixCouleur([](QColor const &) { return QColor(0x0a, 0xbc, 0xde); });
        QTest::mouseClick(vue.DonneWidget(couleur), Qt::LeftButton);
    }
    {
        contexte.MetsPanneauRacine(PanneauDe(jeu));
        VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
        vue.show();
        // The box depends on a group two levels up, which must be on before the box can be
        // clicked. If that node is shown by something else, there is nothing to tick.
        auto *groupe = qobject_cast<DGroupBox *>(vue.DonneWidget(jeu->DonneParent()->DonneParent()));
        if (groupe != nullptr && !groupe->DonneEstCochay())
            QTest::mouseClick(groupe->PreteCaseACocher()->PreteCase(), Qt::LeftButton);
        auto *b = qobject_cast<DCheckBox *>(vue.DonneWidget(jeu));
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b->PreteCase(), Qt::LeftButton);
    }
    EXPECT_EQ(jeu->ValeurBooleen(), !jeuAvant);
    // Until this call the changes exist only in the settings being edited; this is the step that
    // writes the files read below.
    ASSERT_TRUE(contexte.ValideEtApplique(false));
    // The path is copied before the restart destroys the controller that knows it.
    QString const cheminJeu = QString(CtrlJeuxDeReglages::Instance()->DonneJeuCourant()->DonneChemin());

    // A restart: everything made again from the files.
    PrefsQt::LibereInstance();
    // The preferences and the sets are released before the settings, and are created again after
    // them. The nodes found earlier must not be used from here on, only the plain values noted
    // from them.
    CtrlJeuxDeReglages::Detruis();
    ReglagesQuorvel::LibereInstance();
    ReglagesQuorvel::CreeInstance(ContexteEssais());
    PrefsQt::Cree(ContexteEssais());
    CtrlJeuxDeReglages::Cree(ContexteEssais());
    // The new preferences hold defaults until they are loaded from the files.
    PrefsQt::Instance()->ChargePreferences(UniChaine());

    // A second context made after the restart, so that its settings being edited come from the new
    // instance.
    ContexteAffichageEssai apres;
    ReglagesQuorvel *relus = apres.DonneReglagesModifiables();
    Reglage *boiteRelue = noeud(relus, kCase);
    ASSERT_NE(boiteRelue, nullptr);
    // Each value is checked in the node or in the control of a new panel. The box is checked in
    // both, which covers reading the file and showing the result.
    EXPECT_EQ(boiteRelue->ValeurBooleen(), !boiteAvant);
    apres.MetsPanneauRacine(PanneauDe(boiteRelue));
    VuePanneauReglage vue(ContexteEssais(), &apres, nullptr, false);
    EXPECT_EQ(qobject_cast<DCheckBox *>(vue.DonneWidget(boiteRelue))->EstCochay(), !boiteAvant);
    EXPECT_EQ(qobject_cast<QComboBox *>(vue.DonneWidget(noeud(relus, kListe)))->currentText(), attenduListe);
    EXPECT_TRUE(vue.DonneWidget(noeud(relus, kCouleur))->styleSheet().contains(QStringLiteral("#0abcde")));
    // The linguistic box is in the settings set's file, under its dotted key.
    QJsonObject const reglages = LisJson(cheminJeu).value(QStringLiteral("prefs")).toObject().value(QStringLiteral("reglages")).toObject();
    // The key inside the group is a single name with a dot in it, not an object within an object.
    ASSERT_TRUE(reglages.contains(QStringLiteral("Dialogues.filtreDialoguesLangue")));
    EXPECT_EQ(reglages.value(QStringLiteral("Dialogues.filtreDialoguesLangue")).toBool(), !jeuAvant);
}

// The action buttons of the real trees, clicked: each hands its action to the
// application ("retablirDialogues" asks it to bring back the hidden messages
// first, "reglagesVorlink" reports the missing connector agent); an action the application does not handle and that names a panel
// opens the settings on it. None changes a setting or tells the owner.
TEST_F(VuePanneau, LesBoutonsDActionDesArbresReelsTransmettentLeurAction)
{
    ReglagesQuorvel *edites = contexte.DonneReglagesModifiables();
    std::vector<ReglageAction *> actions;
    // Gathers the buttons of both action kinds from the whole tree, keeping only nodes of the
    // action class, since the name of the action is needed.
    std::function<void(Reglage *)> collecte = [&](Reglage *noeud) {
        for (int i = 0; i < noeud->NbEnfants(); ++i)
            if (Reglage *enfant = noeud->EnfantALIndex(i)) {
                if (enfant->DonneType() == kReglageAction || enfant->DonneType() == kReglageActionIcone)
                    if (auto *action = dynamic_cast<ReglageAction *>(enfant))
                        actions.push_back(action);
                collecte(enfant);
            }
    };
    collecte(edites->DonneRacine());
    ASSERT_GE(actions.size(), 3u);
    std::set<QString> noms;
    for (ReglageAction *action : actions) {
        QString const nom = QString(action->DonneNomAction());
        SCOPED_TRACE(nom.toStdString());
        noms.insert(nom);
        contexte.MetsPanneauRacine(PanneauDe(action));
        VuePanneauReglage vue(ContexteEssais(), &contexte, nullptr, false);
        vue.show();
        auto *bouton = qobject_cast<QAbstractButton *>(vue.DonneWidget(action));
        ASSERT_NE(bouton, nullptr);
        // A disabled button would ignore the click, and the failure would then look like a missing
        // action.
        ASSERT_TRUE(bouton->isEnabled());
        // Both records are emptied after the view is built, so that what they hold comes from this
        // one click.
        AppliEssais()->ViderJournal();
        contexte.VideSignalements();
        // Answers any alert with OK and keeps it, so that no modal window waits for a user. It
        // lasts for one action, so the alerts of one are not counted with the next.
        CrochetAlertes crochet(DDialogue::kBoutonOk);
        QTest::mouseClick(bouton, Qt::LeftButton);
        // Without the connector agent, its settings' action reports the
        // failure; the others say nothing.
        EXPECT_EQ(crochet.Alertes().size(), nom == QStringLiteral("reglagesVorlink") ? 1u : 0u);
        QStringList const journal = AppliEssais()->Journal();
        // Each action must reach the application under its own name, whatever else the application
        // then does about it.
        EXPECT_TRUE(journal.contains(QStringLiteral("TraiteActionReglage ") + nom)) << journal.join(u'\n').toStdString();
        EXPECT_EQ(journal.contains(QStringLiteral("RetablisDialogues")), nom == QStringLiteral("retablirDialogues"));
        if (nom == QStringLiteral("affichePanneau")) {
            auto *ling = dynamic_cast<ReglagesLing *>(&ContexteEssais()->DonneReglagesLinguistiques());
            ASSERT_NE(ling, nullptr);
            // Asks the engine whether it knows a panel for this action; the settings must be
            // opened exactly when it does.
            bool const ouvre = ling->PanneauPourAction(action) != nullptr;
            bool vu = false;
            for (QString const &ligne : journal)
                vu = vu || ligne.startsWith(QStringLiteral("OuvrePreferencesSurReglage"));
            EXPECT_EQ(vu, ouvre);
        }
        // An action does something at once but is no edit, so the owner must not be led to think
        // that settings have changed.
        EXPECT_TRUE(contexte.Signalements().empty());
    }
    // Confirms that these two actions were among those clicked, since the loop says nothing about
    // buttons it did not meet.
    EXPECT_EQ(noms.count(QStringLiteral("retablirDialogues")), 1u);
    EXPECT_EQ(noms.count(QStringLiteral("supprimerDonneesDeCorrection")), 1u);
}

} // namespace essais_vue_panneau

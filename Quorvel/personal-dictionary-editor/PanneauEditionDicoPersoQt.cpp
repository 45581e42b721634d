/*
 * Builds the editing panel of one personal dictionary entry and passes what the user does in it to
 * the logic of the abstract base. The constructor lays out the word field, the language and
 * category menus, attributes, definition and translations, then connects the signals; the display
 * methods later copy an entry into these widgets. Filling a widget raises the same signals as a
 * user's edit, so the filling has to happen between DeconnecteSignaux and ConnecteSignaux.
 * Inflection boxes are made on demand, one per sorte, and kept for reuse. The empty panel at the
 * end only has to tell whether it holds the focus.
 */
#include "Quorvel/personal-dictionary-editor/PanneauEditionDicoPersoQt.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/personal-dictionaries-window/CtrlFenetreDicoPerso.h"
#include "Quorvel/personal-dictionaries-window/FenDicoPersoAbs.h"
#include "Quorvel/personal-dictionary-editor/PanneauAlerte.h"
#include "Quorvel/personal-dictionary-editor/PanneauFlexionQt.h"
#include "Quorvel/personal-dictionary-editor/SousPanneauAttributsQt.h"
#include "Quorvel/personal-dictionary-editor/WidgetTraduction.h"
#include "Quorvel/personal-documents/MotModifiable.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/composites/DEditeurAvecFormattage.h"
#include "libguikit/composites/ListeChoixFlottante.h"
#include "libguikit/core/DCheckBox.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/persodicts/CtrlDicoPerso.h"
#include "libparlance/persodicts/StructuresDicosPerso.h"

namespace {

QFrame *LigneHorizontale(QWidget *parent)
{
    auto *ligne = new QFrame(parent);
    ligne->setObjectName(QStringLiteral("LigneHorizontale"));
    ligne->setFrameShape(QFrame::HLine);
    return ligne;
}

// Returns the layout it is given, with its own type, so that a new layout can be created, stripped
// of its margins and stored in a single expression.
template <typename L>
L *SansMarges(L *layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// The attribute that takes a word out of the analysis, as the engine names it.
rdico::AttributDicoPerso const *AttributAnalyse()
{
    // Both loops go by reference because the address of the element found is what gets returned; a
    // copy would be gone by then. The first attribute whose trait matches wins.
    auto const &generaux = rdico::StructuresDicosPerso::Partage().AttributsGeneraux().PreteListe();
    for (rdico::AttributsDicoPerso const &g : generaux)
        for (rdico::AttributDicoPerso const &a : g.ListeAttributs())
            if (a.Trait() == CtrlDicoPerso::DonneTraitNePasUtiliserPourAnalyse())
                return &a;
    // Null is an expected result: the constructor then leaves the check box without label or
    // tooltip, but still creates it, since other methods use it without a test.
    return nullptr;
}

} // namespace

// The list interface is created before the body runs because the translation widget receives its
// raw pointer there; the panel keeps the ownership.
PanneauEditionDicoPersoQt::PanneauEditionDicoPersoQt(FenDicoPersoAbs *fenetre)
    : QFrame(fenetre), PanneauEditionDicoPersoAbs(fenetre),
      interfaceListes(std::make_unique<InterfaceUtilisantListeChoixFlottante>())
{
    setObjectName(QStringLiteral("PanneauEdition"));
    auto *racine = SansMarges(new QHBoxLayout(this));
    contenu = new QFrame(this);
    SansMarges(new QHBoxLayout(contenu));
    racine->addWidget(contenu);
    auto *colonne = new QFrame(contenu);
    colonne->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *vColonne = SansMarges(new QVBoxLayout(colonne));
    contenu->layout()->addWidget(colonne);
    // Read once: the labels below take the Tab focus according to the state at construction, and a
    // later change does not reach them.
    bool const accessible = AccessibiliteOuvrages::EstActive();

    // The header.
    auto *entete = new QFrame(colonne);
    entete->setObjectName(QStringLiteral("FramePanneauEdition"));
    auto *vEntete = SansMarges(new QVBoxLayout(entete));
    vEntete->setSpacing(0);
    titre = new QLabel(entete);
    titre->setObjectName(QStringLiteral("titreFiche"));
    // The preferences may not exist yet; the title then keeps the default font.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        titre->setFont(prefs->DonnePolice(26));
    if (accessible)
        titre->setFocusPolicy(Qt::TabFocus);
    vEntete->addWidget(titre);
    vEntete->addWidget(LigneHorizontale(entete));
    vColonne->addWidget(entete);

    // The word block.
    auto *blocMot = new QFrame(colonne);
    blocMot->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *grille = SansMarges(new QGridLayout(blocMot));
    champMot = new QLineEdit(blocMot);
    champMot->setPlaceholderText(QString(DonneIndicatifGraphie()));
    // The word field shares the definition's limit. QLineEdit applies it to text set by code as
    // well as to typed text, cutting what goes beyond.
    champMot->setMaxLength(kMaxDefinition);
    grille->addWidget(champMot, 0, 0, 1, 4);
    boutonLangue = new QPushButton(blocMot);
    boutonLangue->setObjectName(QStringLiteral("boutonMenuDicoPerso"));
    // Any result other than 0 hides the button. The member keeps that decision, so it can be
    // consulted apart from the widget's own visibility.
    boutonLangueCache = RemplisMenuLangues(boutonLangue, true) != 0;
    boutonLangue->setVisible(!boutonLangueCache);
    MetsInfobulleInterpretee(boutonLangue, DonneInfobulleLangue());
    grille->addWidget(boutonLangue, 1, 0);
    boutonCategorie = new QPushButton(blocMot);
    boutonCategorie->setObjectName(QStringLiteral("boutonMenuDicoPerso"));
    MetsInfobulleInterpretee(boutonCategorie, DonneInfobulleCategorie());
    grille->addWidget(boutonCategorie, 1, 1);
    rdico::AttributDicoPerso const *analyse = AttributAnalyse();
    // The label needs both the attribute and a context to word it; with either one null it is an
    // empty string, and the tooltip is skipped by the same test further down.
    QString const libelleAnalyse =
        analyse != nullptr && contexte != nullptr ? QString(analyse->Etiquette(*contexte)) : QString();
    caseAnalyse = new DCheckBox(libelleAnalyse, blocMot);
    caseAnalyse->setObjectName(QStringLiteral("NePasUtiliserPourAnalyse"));
    caseAnalyse->MetsNomAccessible(libelleAnalyse);
    if (analyse != nullptr && contexte != nullptr)
        MetsInfobulleInterpretee(caseAnalyse, analyse->Explication(*contexte));
    grille->addWidget(caseAnalyse, 1, 2, Qt::AlignVCenter);
    vColonne->addWidget(blocMot);
    vColonne->addWidget(LigneHorizontale(colonne));
    vColonne->addSpacing(10);

    // What may be disabled: attributes, inflections, definition, translations.
    cadreActivable = new QFrame(colonne);
    cadreActivable->setObjectName(QStringLiteral("SousPanneauActivable"));
    cadreActivable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layoutActivable = SansMarges(new QVBoxLayout(cadreActivable));
    attributs = new SousPanneauAttributsQt(contexte, cadreActivable);
    attributs->setFocusPolicy(Qt::TabFocus);
    layoutActivable->addWidget(attributs);
    // The base gets the attributes box as soon as it exists, so that its logic can work on it
    // without knowing the rest of the layout.
    MetsSousPanneauAttributs(attributs);

    auto *cadreDefinition = new QFrame(cadreActivable);
    cadreDefinition->setObjectName(QStringLiteral("PanneauDefinition"));
    cadreDefinition->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto *vDefinition = SansMarges(new QVBoxLayout(cadreDefinition));
    auto *rangeeDefinition = new QFrame(cadreDefinition);
    auto *hDefinition = SansMarges(new QHBoxLayout(rangeeDefinition));
    auto *libelleDefinition = new QLabel(QString(DonneLibelleDefinition()), rangeeDefinition);
    if (accessible)
        libelleDefinition->setFocusPolicy(Qt::TabFocus);
    hDefinition->addWidget(libelleDefinition);
    hDefinition->addStretch(0);
    boutonLangueDefinition = new QPushButton(rangeeDefinition);
    boutonLangueDefinition->setObjectName(QStringLiteral("boutonMenuDicoPerso"));
    // The result is ignored here: this button's visibility depends on the entry shown, and
    // AfficheDefinition decides it each time. It starts hidden because no entry has been shown
    // yet.
    RemplisMenuLangues(boutonLangueDefinition, false);
    boutonLangueDefinition->hide();
    hDefinition->addWidget(boutonLangueDefinition);
    vDefinition->addWidget(rangeeDefinition);
    vDefinition->addSpacing(2);
    editeurDefinition = new DEditeurAvecFormattageWYSIWYG(cadreDefinition);
    editeurDefinition->MetsNombreMaxCaracteres(kMaxDefinition);
    editeurDefinition->CacheLimiteCaracteres();
    editeurDefinition->MetsBalisesAEchapper(
        {QStringLiteral("sup"), QStringLiteral("sub"), QStringLiteral("i"), QStringLiteral("b"), QStringLiteral("a")});
    struct Bouton {
        DEditeurAvecFormattageWYSIWYG::mesIdentificateurBouton id;
        int infobulle;
    } const boutons[] = {{DEditeurAvecFormattageWYSIWYG::eBoutonGras, 150},
                         {DEditeurAvecFormattageWYSIWYG::eBoutonItalique, 151},
                         {DEditeurAvecFormattageWYSIWYG::eBoutonLien, 152}};
    // A button the editor does not lend comes back null and is passed over, so a missing tool
    // costs its tooltip and nothing else.
    for (Bouton const &b : boutons)
        if (QToolButton *outil = editeurDefinition->PreteBouton(b.id))
            MetsInfobulleInterpretee(outil, DonneTexteInfobulle(b.infobulle));
    editeurDefinition->setFocusPolicy(Qt::TabFocus);
    editeurDefinition->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The fixed height sets both the minimum and the maximum, so the vertical Expanding policy
    // just above has no effect: only the width grows with the panel.
    editeurDefinition->setFixedHeight(100);
    vDefinition->addWidget(editeurDefinition);
    layoutActivable->addWidget(cadreDefinition);

    cadreTraductions = new QFrame(cadreActivable);
    cadreTraductions->setObjectName(QStringLiteral("PanneauTraduction"));
    auto *vTraductions = SansMarges(new QVBoxLayout(cadreTraductions));
    auto *libelleTraductions = new QLabel(QString(DonneLibelleTraductions()), cadreTraductions);
    if (accessible)
        libelleTraductions->setFocusPolicy(Qt::TabFocus);
    vTraductions->addWidget(libelleTraductions);
    traductions = new WidgetTraduction(this, cadreTraductions, interfaceListes.get());
    vTraductions->addWidget(traductions);
    vTraductions->addStretch(1);
    layoutActivable->addWidget(cadreTraductions);
    layoutActivable->addSpacing(10);
    vColonne->addWidget(cadreActivable);
    // This stretch takes the spare height, which keeps the blocks packed at the top and puts
    // whatever is added after it at the bottom.
    vColonne->addStretch(1);

    // Created under the content frame, but adding it to the column's layout reparents it to the
    // column. Until it is moved, it therefore disappears with the content frame too.
    banniere = new PanneauAlerte(fenetre, contenu);
    // Until the window moves it under its scroll area, the banner closes the
    // panel's column rather than floating over its title.
    vColonne->addWidget(banniere);

    // Connected once and outside ConnecteSignaux, because Qt::UniqueConnection does not work with
    // a lambda: repeating this call would handle each change several times. DeconnecteSignaux
    // leaves the connection in place and relies on the attributes box to turn its own signals off.
    connect(attributs, &SousPanneauAttributsQt::SignalTraitModifiay, this,
            [this](int trait, bool valeur) { TraiteAttributModifie(static_cast<uint32_t>(trait), valeur); });
    ConnecteSignaux();
}

PanneauEditionDicoPersoQt::~PanneauEditionDicoPersoQt()
{
    // The child widgets are destroyed later, by the base class, when this class's members are
    // already gone. A signal raised at that moment, such as a field losing the focus, must no
    // longer find a slot here.
    DeconnecteSignaux();
    // The trait connection made at the end of the constructor is not covered by DeconnecteSignaux,
    // so it is cut separately.
    attributs->disconnect(this);
}

// ---- Menus ----

int PanneauEditionDicoPersoQt::RemplisMenuLangues(QPushButton *bouton, bool avecBilingue)
{
    // The old menu goes at once, with its actions, so this must not run from a handler of one of
    // those actions. RemplisMenuCategories can be reached that way and defers the deletion
    // instead. Deleting a null menu does nothing.
    delete bouton->menu();
    auto *menu = new DMenu(bouton);
    int disponibles = 0;
    for (uint32_t langue : CtrlFenetreDicoPerso::DonneLanguesDocuments(1)) {
        // Languages are bit masks: 6 is 2 | 4, both languages together. A definition is written in
        // a single language, so its menu leaves that entry out.
        if (langue == 6 && !avecBilingue)
            continue;
        QAction *action = menu->addAction(QString(CtrlFenetreDicoPerso::DonneNomLangue(langue)));
        action->setCheckable(true);
        action->setData(static_cast<int>(langue));
        // An unavailable language still gets its action in the menu; it is merely left out of the
        // count that determines the result.
        if (contexte != nullptr && EstLangueDisponible(*contexte, langue))
            ++disponibles;
    }
    bouton->setMenu(menu);
    // With the bilingual entry kept, 3 available languages give 0, 2 give 1, and 1 or none give 2.
    // The constructor hides the language button for both 1 and 2.
    if (avecBilingue)
        return disponibles == 2 ? 1 : (disponibles <= 1 ? 2 : 0);
    // Without the bilingual entry the scale shifts: 1 available language gives 1, none or 2 give
    // 2, and more give 0.
    return disponibles == 1 ? 1 : (disponibles == 0 || disponibles == 2 ? 2 : 0);
}

// Checks the action whose data equals the value, unchecks the others and copies the checked one's
// text to the button. With actions 2, 4 and 6 and the value 4, only the second ends up checked. If
// nothing matches, every action is unchecked and the button keeps its previous text. Each change
// of check emits toggled, so the panel should be disconnected during the call.
void PanneauEditionDicoPersoQt::MontreChoix(QPushButton *bouton, unsigned int valeur)
{
    if (bouton->menu() == nullptr)
        return;
    for (QAction *a : bouton->menu()->actions()) {
        bool const choisi = a->data().toUInt() == valeur;
        a->setChecked(choisi);
        if (choisi)
            bouton->setText(a->text());
    }
}

void PanneauEditionDicoPersoQt::AfficheLangues(MotModifiableDicoPerso const &mot)
{
    MontreChoix(boutonLangue, mot.DonneLangues());
}

void PanneauEditionDicoPersoQt::AfficheCategorie(MotModifiableDicoPerso const &mot)
{
    MontreChoix(boutonCategorie, mot.DonneCategorieMotReference());
}

void PanneauEditionDicoPersoQt::RemplisMenuCategories(MotModifiableDicoPerso const &mot)
{
    // The categories depend on the languages only: the menu of the last
    // entry serves as long as they stay.
    if (boutonCategorie->menu() != nullptr && languesMenuCategories == mot.DonneLangues())
        return;
    // This value and the menu must change together: the early return above trusts it to describe
    // the menu now on the button.
    languesMenuCategories = mot.DonneLangues();
    // The old menu may be the one whose action is being handled (a category
    // chosen shows the entry again): it goes once that is over.
    if (QMenu *ancien = boutonCategorie->menu()) {
        // Detached first, so the button does not offer the old menu while it waits for its
        // deletion.
        boutonCategorie->setMenu(nullptr);
        ancien->deleteLater();
    }
    auto *menu = new DMenu(boutonCategorie);
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    for (unsigned int categ : CtrlFenetreDicoPerso::DonneCategsPossibles(mot.DonneLangues())) {
        QString const nom = ctrl != nullptr ? QString(ctrl->DonneNomCateg(mot.DonneLangues(), categ)) : QString();
        QAction *action = menu->addAction(nom);
        action->setCheckable(true);
        action->setData(categ);
    }
    boutonCategorie->setMenu(menu);
    // The menu is built while the panel is disconnected: its actions join the
    // others when the panel connects.
}

// ---- Showing ----

void PanneauEditionDicoPersoQt::Affiche()
{
    if (CtrlFenetreDicoPerso *ctrl = DonneCtrl())
        titre->setText(QString(ctrl->DonneLibelleTypeMot(1)));
    show();
}

void PanneauEditionDicoPersoQt::MasquePanneau()
{
    // The list of proposals is closed explicitly before the panel goes, because AFocus shows that
    // it can be an active window of its own.
    traductions->PreteListeChoix()->CacheToi();
    hide();
    banniere->Replie();
}

void PanneauEditionDicoPersoQt::AfficheMessages(std::vector<DAlerteInfo> const &messages, unsigned char etat)
{
    banniere->AfficheAlertes(messages, etat);
}

void PanneauEditionDicoPersoQt::EffaceMessages()
{
    banniere->Replie();
}

PanneauAlerteAbs *PanneauEditionDicoPersoQt::DonnePanneauAlerte()
{
    return banniere;
}

bool PanneauEditionDicoPersoQt::AFocus()
{
    // The translation widget's floating list can itself be the active window. The host window is
    // then inactive, and the test below would wrongly answer no.
    if (QWidget *active = QApplication::activeWindow(); active != nullptr && traductions->CeQObjectMAppartient(active))
        return true;
    FenDicoPersoAbs *hote = DonneFenetre();
    // A window remembers its focus widget even while inactive, so without this test the panel
    // would claim the focus when the user is in another window.
    if (hote == nullptr || !hote->isActiveWindow())
        return false;
    for (QWidget *w = hote->focusWidget(); w != nullptr; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void PanneauEditionDicoPersoQt::MetsFocusSurForme(UniChaine const &texte)
{
    // Must come before setText: a change made by code emits textChanged but not textEdited, so the
    // field would not announce the start of the edit by itself.
    DebuteEditionGraphie();
    // Setting the same text again would still clear the selection and the undo history and move
    // the cursor, hence the comparison.
    if (champMot->text() != QString(texte))
        champMot->setText(QString(texte));
    champMot->setFocus(Qt::OtherFocusReason);
}

void PanneauEditionDicoPersoQt::FermeListesFlottantes()
{
    PanneauEditionDicoPersoAbs::FermeListesFlottantes();
    traductions->PreteListeChoix()->CacheToi();
}

void PanneauEditionDicoPersoQt::DonneFocus()
{
    champMot->setFocus(Qt::OtherFocusReason);
}

void PanneauEditionDicoPersoQt::MetsCaseAnalyse(bool coche)
{
    caseAnalyse->MetsCochay(coche);
}

void PanneauEditionDicoPersoQt::AfficheGraphie(MotModifiableDicoPerso const &mot)
{
    QString const forme = QString(UniChaine(mot.DonneForme()));
    if (champMot->text() != forme)
        champMot->setText(forme);
    FenDicoPersoAbs *hote = DonneFenetre();
    // setText leaves the cursor at the end, so a word wider than the field would show its tail.
    // The cursor returns to the start unless the user is in the field or on the host's add button.
    if (!champMot->hasFocus() && (hote == nullptr || !hote->BoutonAjoutAFocus()))
        champMot->setCursorPosition(0);
}

void PanneauEditionDicoPersoQt::AfficheDefinition(MotModifiableDicoPerso const &mot)
{
    CtrlFenetreDicoPerso *ctrl = DonneCtrl();
    if (ctrl == nullptr)
        return;
    // This is a bit position, not a mask: 1 becomes mask 2 and 2 becomes mask 4 through the shifts
    // below. The menus and the availability test take masks, DonneDefinition takes the position.
    int const langue = ctrl->DonneLangueMot(mot);
    bool const bilingue = CtrlFenetreDicoPerso::EstMotBilingue(mot);
    if (bilingue)
        MontreChoix(boutonLangueDefinition, 1u << langue);
    editeurDefinition->setEnabled(contexte != nullptr && EstLangueDisponible(*contexte, 1u << langue));
    boutonLangueDefinition->setVisible(bilingue);
    UniChaine const definition(mot.DonneDefinition(static_cast<eLangue>(langue)));
    // Compared with what the editor was last given or last reported: reading
    // the editor's rich text back converts its whole document, which costs
    // more than all the rest of the display.
    if (!texteDefinitionConnu || texteDefinition != definition) {
        // The copy must be updated with the editor each time, or the next comparison would skip a
        // needed refresh or reset an unchanged text.
        editeurDefinition->MetsTexteRiche(definition);
        texteDefinition = definition;
        texteDefinitionConnu = true;
    }
}

void PanneauEditionDicoPersoQt::CacheEditeurDefinition(bool cache)
{
    // Hides the whole content frame, header and word field included, not just the definition
    // editor. The panel itself stays visible.
    contenu->setVisible(!cache);
}

// ---- Inflections ----

PanneauFlexionAbsQt *PanneauEditionDicoPersoQt::DonneOuCreePanneauFlexion(unsigned int langues, uint8_t sorte)
{
    if (sorte == rdico::StructuresDicosPerso::Partage().SortePasDeFlexion())
        return nullptr;
    // The key is the sorte alone: the languages only pick the class when the box is first made,
    // and play no part once it exists.
    if (auto const it = flexions.find(sorte); it != flexions.end())
        return it->second;
    PanneauFlexionAbsQt *panneau = nullptr;
    switch (langues) {
    case 2:
        panneau = new PanneauFlexionFr(this, cadreActivable, sorte);
        break;
    case 4:
        panneau = new PanneauFlexionEn(this, cadreActivable, sorte);
        break;
    case 6:
        panneau = new PanneauFlexionML(this, cadreActivable, sorte);
        break;
    // Any other mask gives no box and stores nothing, so the map never receives a null from here
    // and a later call tries again.
    default:
        return nullptr;
    }
    flexions[sorte] = panneau;
    return panneau;
}

// Returns the sortes of all the boxes made so far, plus that of the entry, whose box is created if
// needed. With boxes for 3 and 5 and an entry of sorte 7, the result holds 3, 5 and 7; a second
// call finds 7 in the map and does not add it twice.
std::vector<uint8_t> PanneauEditionDicoPersoQt::PreparePanneauxFlexion(MotModifiableDicoPerso const &mot)
{
    std::vector<uint8_t> sortes;
    for (auto const &[sorte, p] : flexions)
        sortes.push_back(sorte);
    // Without engine information the entry has no sorte to add, but the existing boxes are still
    // reported.
    if (!mot.DonneMotMoteur().Info())
        return sortes;
    uint8_t const sorte = mot.DonneMotMoteur().PanneauFlexions();
    if (std::find(sortes.begin(), sortes.end(), sorte) == sortes.end()) {
        if (PanneauFlexionAbsQt *p = DonneOuCreePanneauFlexion(mot.DonneLangues(), sorte)) {
            // Position 0 is the attributes box, so a new inflection box goes right below it and
            // above those made earlier.
            layoutActivable->insertWidget(1, p, 0);
            // A box made while the panel is disconnected joins it when it connects.
        }
        // Added even when no box could be made, so DonnePanneauFlexion can return null for a sorte
        // found in this list.
        sortes.push_back(sorte);
    }
    return sortes;
}

PanneauFlexionAbs *PanneauEditionDicoPersoQt::DonnePanneauFlexion(uint8_t sorte)
{
    // find rather than operator[], which would insert a null entry that ConnecteSignaux and
    // DeconnecteSignaux would then dereference.
    auto const it = flexions.find(sorte);
    return it != flexions.end() ? it->second : nullptr;
}

// ---- Translations ----

ReceveurRechercheALaFrappe *PanneauEditionDicoPersoQt::DonneReceveurTraduction()
{
    return traductions;
}

void PanneauEditionDicoPersoQt::AfficheResultatsTraduction(MotsResultats const &candidats)
{
    traductions->AffichePropositions(candidats);
}

void PanneauEditionDicoPersoQt::MontreTraductions()
{
    cadreTraductions->show();
}

void PanneauEditionDicoPersoQt::CacheTraductions()
{
    cadreTraductions->hide();
}

void PanneauEditionDicoPersoQt::AjouteTraductionAffichee(InterfaceRovavo_MotResultat const &traduction)
{
    traductions->AjouteTraduction(traduction);
}

void PanneauEditionDicoPersoQt::SelectionneTraduction(InterfaceRovavo_MotResultat const &traduction)
{
    traductions->RetireTraduction(traduction);
}

void PanneauEditionDicoPersoQt::VideTraductions()
{
    traductions->Vide(false);
}

// ---- Signals ----

void PanneauEditionDicoPersoQt::ConnecteSignaux()
{
    // UniqueConnection makes repeated calls harmless, which matters because the constructor has
    // already connected once. It requires member function pointers, as used throughout this
    // method. The actions are walked each time because a rebuilt menu brings new ones.
    auto const connecteMenu = [this](QPushButton *bouton, void (PanneauEditionDicoPersoQt::*slot)(bool)) {
        if (bouton->menu() != nullptr)
            for (QAction *a : bouton->menu()->actions())
                connect(a, &QAction::toggled, this, slot, Qt::UniqueConnection);
    };
    connecteMenu(boutonLangue, &PanneauEditionDicoPersoQt::PriseLangueChangayAvecMenu);
    connecteMenu(boutonLangueDefinition, &PanneauEditionDicoPersoQt::PriseLangueDefinitionChangayAvecMenu);
    connecteMenu(boutonCategorie, &PanneauEditionDicoPersoQt::PriseCategChangayAvecMenu);
    // textEdited comes from the user's typing only and is emitted before textChanged, so the edit
    // is opened before its first change is handled.
    connect(champMot, &QLineEdit::textEdited, this, &PanneauEditionDicoPersoQt::PriseEditionGraphieCommencay,
            Qt::UniqueConnection);
    connect(champMot, &QLineEdit::editingFinished, this, &PanneauEditionDicoPersoQt::PriseEditionGraphieTerminay,
            Qt::UniqueConnection);
    // Slots run in the order of their connection: the edit of the word is ended first, then the
    // cursor is moved back.
    connect(champMot, &QLineEdit::editingFinished, this, &PanneauEditionDicoPersoQt::PriseEditionTerminay,
            Qt::UniqueConnection);
    // Unlike textEdited, this also fires for setText, so an entry shown while connected would be
    // handled as a change of the word.
    connect(champMot, &QLineEdit::textChanged, this, &PanneauEditionDicoPersoQt::PriseGraphieChangay,
            Qt::UniqueConnection);
    connect(caseAnalyse, &DBoutonAbstrait::SignalCochageChangay, this, &PanneauEditionDicoPersoQt::PriseCaseCochay,
            Qt::UniqueConnection);
    connect(editeurDefinition, &DEditeurAvecFormattage::SignalTexteAChangay, this,
            &PanneauEditionDicoPersoQt::PriseDefinitionModifiay, Qt::UniqueConnection);
    for (auto const &[sorte, p] : flexions)
        p->Connecte();
    attributs->ConnecteSignaux();
    if (AccessibiliteOuvrages::EstActive()) {
        // The translation widget can take the focus only if the current entry has translations.
        // The policy is worked out again at each connection, so it follows the entry.
        MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso();
        traductions->setFocusPolicy(mot != nullptr && !mot->DonneTraductions().empty() ? Qt::StrongFocus
                                                                                        : Qt::NoFocus);
    }
}

// Each disconnect(this) removes every connection from that widget to the panel, whoever made it. A
// connection added elsewhere from one of these widgets must therefore be restored in
// ConnecteSignaux, or it is lost after the first display.
void PanneauEditionDicoPersoQt::DeconnecteSignaux()
{
    for (QPushButton *b : {boutonLangue, boutonLangueDefinition, boutonCategorie})
        if (b->menu() != nullptr)
            for (QAction *a : b->menu()->actions())
                a->disconnect(this);
    champMot->disconnect(this);
    caseAnalyse->disconnect(this);
    editeurDefinition->disconnect(this);
    for (auto const &[sorte, p] : flexions)
        p->Deconnecte();
    attributs->DeconnecteSignaux();
}

void PanneauEditionDicoPersoQt::PriseEditionGraphieCommencay()
{
    DebuteEditionGraphie();
}

void PanneauEditionDicoPersoQt::PriseEditionGraphieTerminay()
{
    // A field that loses the focus because the panel is being disabled can still report the end of
    // editing; the test keeps that from ending the edit here.
    if (isEnabled())
        TermineEditionGraphie();
}

void PanneauEditionDicoPersoQt::PriseEditionTerminay()
{
    // Return also ends the editing but leaves the focus in the field; the cursor then stays where
    // the user put it.
    if (auto *champ = qobject_cast<QLineEdit *>(sender()); champ != nullptr && !champ->hasFocus())
        champ->setCursorPosition(0);
}

void PanneauEditionDicoPersoQt::PriseGraphieChangay(QString const &chaine)
{
    TraiteGraphieModifiee(UniChaine(chaine));
}

void PanneauEditionDicoPersoQt::PriseCaseCochay(bool valeur)
{
    TraiteCaseAnalyseCochee(valeur);
}

void PanneauEditionDicoPersoQt::PriseDefinitionModifiay()
{
    // Stored before the logic is told: if that shows the entry again with the same definition,
    // AfficheDefinition finds the texts equal and leaves the editor, with its cursor, alone.
    texteDefinition = editeurDefinition->DonneTexteRiche();
    texteDefinitionConnu = true;
    TraiteDefinitionModifiee(texteDefinition);
}

// An action losing its check never edits: only the one the user checks does.
// The window then shows the entry again, which unchecks the others while
// the panel is disconnected.
void PanneauEditionDicoPersoQt::PriseLangueChangayAvecMenu(bool coche)
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr)
        return;
    if (!coche) {
        if (MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso())
            if (action->data().toUInt() == mot->DonneLangues()) {
                // Clicking the language already in use unchecks it: for an entry of mask 4, the
                // action 4 reports false and is checked again here. Without the blocker, that
                // would return as toggled(true) and be handled as a new choice.
                QSignalBlocker const bloque(action);
                action->setChecked(true);
            }
        return;
    }
    TraiteLanguesModifiees(action->data().toUInt());
}

void PanneauEditionDicoPersoQt::PriseLangueDefinitionChangayAvecMenu(bool coche)
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr || !coche)
        return;
    // The data is a mask, the same form AfficheDefinition gets with 1u << langue, not the bit
    // position.
    TraiteLangueDefinitionModifiee(action->data().toUInt());
}

void PanneauEditionDicoPersoQt::PriseCategChangayAvecMenu(bool coche)
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr)
        return;
    if (!coche) {
        if (MotModifiableDicoPerso const *mot = DonneMotCourantDicoPerso())
            if (action->data().toUInt() == mot->DonneCategorieMotReference()) {
                // Same restoring as for the languages: the current category cannot be unchecked by
                // clicking it, and checking it again must not count as a choice.
                QSignalBlocker const bloque(action);
                action->setChecked(true);
            }
        return;
    }
    // The value is read before the call, and the action is not used afterwards: showing the entry
    // again may already have scheduled its menu for deletion.
    TraiteCategorieModifiee(action->data().toUInt());
}

// ---------------------------------------------------------------------------

PanneauEditionVide::PanneauEditionVide(ContextePerso *contexte, QWidget *fenetre)
    : QFrame(fenetre), PanneauEditionAbs(contexte), fenetre(fenetre)
{
}

bool PanneauEditionVide::AFocus()
{
    // The walk starts at the focus widget itself, so the panel counts as well as its descendants.
    // With no window the loop does not run and the answer is false.
    for (QWidget *w = fenetre != nullptr ? fenetre->focusWidget() : nullptr; w != nullptr; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

/*
 * Builds the attribute widgets and carries each change on to the ones that depend on it. The
 * filling calls place widgets in a column and record them in three maps: boutons, groupes and
 * dependants. ConnecteSignaux then ties the buttons and menu actions to slots that lead to
 * MetsEtatTrait, which reads the maps to update the dependents. A refill runs DeconnecteSignaux,
 * Vide, the Ajoute calls, TermineRemplissage, then ConnecteSignaux; Vide takes the columns'
 * spacers out and TermineRemplissage puts them back.
 */
#include "Quorvel/personal-dictionary-editor/SousPanneauAttributsQt.h"

#include <algorithm>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "libappgui/gui/DMenu.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/TexteRiche.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

char const kProprieteGroupeRadio[] = "groupeBoutonRadio";

QString SansBalises(QString const &texte)
{
    return QTextDocumentFragment::fromHtml(texte).toPlainText();
}

QBoxLayout *BoiteDe(QWidget *conteneur)
{
    return conteneur != nullptr ? qobject_cast<QBoxLayout *>(conteneur->layout()) : nullptr;
}

QPushButton *BoutonMenu(QWidget *w)
{
    auto *b = qobject_cast<QPushButton *>(w);
    return b != nullptr && b->menu() != nullptr ? b : nullptr;
}

} // namespace

Tableau::~Tableau() = default;

// ---------------------------------------------------------------------------

GroupeTableau::LayoutGroupeTableau::LayoutGroupeTableau(GroupeTableau *groupe) : QGridLayout(groupe), groupe(groupe)
{
}

// Reached through QLayout::addWidget, which calls this virtual method, so a plain addWidget fills
// the grid cell by cell. After NouvelleLigne, two buttons land in (0, 0) and (0, 1); after another
// NouvelleLigne the next one lands in (1, 0).
void GroupeTableau::LayoutGroupeTableau::addItem(QLayoutItem *item)
{
    // Before the caller's first NouvelleLigne the row is -1: the first row.
    int const rangee = std::max(0, groupe->rangee);
    QGridLayout::addItem(item, rangee, groupe->colonne);
    ++groupe->colonne;
}

GroupeTableau::GroupeTableau(QString const &titre, QWidget *parent, int32_t id) : QGroupBox(titre, parent)
{
    identifiant = id;
    layoutTableau = new LayoutGroupeTableau(this);
}

// The base class advances the row, from -1 to 0 on the first call, and the column restarts so that
// the next item begins at the left.
void GroupeTableau::NouvelleLigne()
{
    Tableau::NouvelleLigne();
    colonne = 0;
}

// ---------------------------------------------------------------------------

SousPanneauAttributsQt::SousPanneauAttributsQt(ContextePerso *contexte, QWidget *parent)
    : QFrame(parent), contexte(contexte)
{
    auto *boite = new QVBoxLayout(this);
    boite->setContentsMargins(0, 0, 0, 0);
    boite->setSpacing(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *colonnes = new QFrame(this);
    auto *hColonnes = new QHBoxLayout(colonnes);
    hColonnes->setContentsMargins(0, 0, 0, 0);
    hColonnes->setSpacing(20);
    colonnes->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    colonnePrincipale = new QFrame(colonnes);
    auto *vPrincipale = new QVBoxLayout(colonnePrincipale);
    vPrincipale->setContentsMargins(0, 0, 0, 0);
    vPrincipale->setSpacing(5);
    colonnePrincipale->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    espaceurPrincipal = new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vPrincipale->addSpacerItem(espaceurPrincipal);

    secondeColonne = new QFrame(colonnes);
    auto *vSeconde = new QVBoxLayout(secondeColonne);
    vSeconde->setContentsMargins(0, 0, 0, 0);
    vSeconde->setSpacing(0);
    secondeColonne->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    espaceurSecond = new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Expanding);
    vSeconde->addSpacerItem(espaceurSecond);

    hColonnes->addWidget(colonnePrincipale);
    hColonnes->addWidget(secondeColonne);
    hColonnes->addStretch(1);
    boite->addWidget(colonnes);

    zoneDefilante = new QScrollArea(this);
    zoneDefilante->setObjectName(QStringLiteral("PanneauSousSousAttributs"));
    // Ten rows of DonneHauteurLigne, 18 pixels each: the area stops growing at 180 pixels and
    // scrolls beyond that.
    zoneDefilante->setMaximumHeight(10 * DonneHauteurLigne());
    zoneDefilante->setFrameShape(QFrame::NoFrame);
    zoneDefilante->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    zoneDefilante->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    zoneDefilante->setWidgetResizable(true);
    zoneDefilante->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contenuDefilant = new QFrame;
    auto *vDefilant = new QVBoxLayout(contenuDefilant);
    vDefilant->setContentsMargins(0, 0, 0, 0);
    vDefilant->setSpacing(5);
    contenuDefilant->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    espaceurDefilant = new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding);
    vDefilant->addSpacerItem(espaceurDefilant);
    zoneDefilante->setWidget(contenuDefilant);
    zoneDefilante->hide();
    boite->addWidget(zoneDefilante);
    boite->addStretch(1);
}

// The order matters: Vide takes the three spacers out of their layouts without deleting them,
// which leaves them to the deletes here. If they were still in a layout, it would delete them a
// second time.
SousPanneauAttributsQt::~SousPanneauAttributsQt()
{
    DeconnecteSignaux();
    Vide();
    delete espaceurPrincipal;
    delete espaceurSecond;
    delete espaceurDefilant;
}

// ---- Look-ups ----

QWidget *SousPanneauAttributsQt::DonneGroupe(int32_t identifiant) const
{
    auto const it = groupes.find(identifiant);
    return it != groupes.end() ? it->second : nullptr;
}

QWidget *SousPanneauAttributsQt::DonneBouton(int32_t cle) const
{
    auto const it = boutons.find(cle);
    return it != boutons.end() ? it->second : nullptr;
}

std::vector<int32_t> SousPanneauAttributsQt::DonneDependants(int32_t cle) const
{
    auto const it = dependants.find(cle);
    return it != dependants.end() ? it->second : std::vector<int32_t>();
}

// A trait may be listed under its own key, which MetsEtatTrait reads as the mark of a trait that
// owns its group. Duplicates are kept.
void SousPanneauAttributsQt::AjouteDependant(int32_t cle, int32_t trait)
{
    dependants[cle].push_back(trait);
}

void SousPanneauAttributsQt::InscritGroupe(int32_t identifiant, QWidget *widget)
{
    groupes[identifiant] = widget;
}

int32_t SousPanneauAttributsQt::TraitDe(QObject const *emetteur) const
{
    for (auto const &[cle, w] : boutons)
        if (w == emetteur)
            return cle;
    return 0;
}

bool SousPanneauAttributsQt::EstDansContenuDefilant(QWidget const *widget) const
{
    return widget != nullptr && contenuDefilant->isAncestorOf(widget);
}

// Buttons go before the container's trailing spacer, so that the column or
// row keeps its stretch at the end.
void SousPanneauAttributsQt::AjouteAuConteneur(QWidget *conteneur, QWidget *widget)
{
    QBoxLayout *boite = BoiteDe(conteneur);
    if (boite == nullptr) {
        // A grid takes this path: QLayout::addWidget reaches LayoutGroupeTableau::addItem, which
        // picks the cell. Without any layout the widget is not placed and keeps only its parent.
        if (QLayout *autre = conteneur != nullptr ? conteneur->layout() : nullptr)
            autre->addWidget(widget);
        return;
    }
    int const n = boite->count();
    // With a label and a stretch, n is 2 and item 1 is the spacer, so the widget goes in at index
    // 1, between them.
    if (n > 0 && boite->itemAt(n - 1)->spacerItem() != nullptr)
        boite->insertWidget(n - 1, widget);
    else
        boite->addWidget(widget);
}

QWidget *SousPanneauAttributsQt::ConteneurDe(bool dansGroupe, int32_t groupe) const
{
    if (!dansGroupe)
        return colonnePrincipale;
    if (QWidget *g = DonneGroupe(groupe))
        return g;
    // A nested item whose parent has no group of its own joins the group the
    // logic opened last for it; failing that, the main column.
    if (groupeOuvert)
        if (QWidget *g = DonneGroupe(dernierGroupeOuvert))
            return g;
    return colonnePrincipale;
}

// ---- Buttons ----

QWidget *SousPanneauAttributsQt::CreeBouton(rdico::AttributDicoPerso const &attribut, bool coche, bool radio,
                                            QWidget *conteneur)
{
    QString const libelle = contexte != nullptr ? QString(attribut.Etiquette(*contexte)) : QString();
    QString const explication = contexte != nullptr ? QString(attribut.Explication(*contexte)) : QString();
    DBoutonAbstrait *bouton = nullptr;
    if (radio) {
        // Radio buttons of one container exclude each other because they share this QButtonGroup.
        // It is created with the first of them and, as a child of the container, lives as long as
        // it does; radio buttons in two different boxes are independent.
        auto *groupe = conteneur->property(kProprieteGroupeRadio).value<QButtonGroup *>();
        if (groupe == nullptr) {
            groupe = new QButtonGroup(conteneur);
            conteneur->setProperty(kProprieteGroupeRadio, QVariant::fromValue(groupe));
        }
        bouton = new DRadioButton(libelle, conteneur, true, groupe);
    } else {
        bouton = new DCheckBox(libelle, conteneur, true);
    }
    bouton->setFixedHeight(DonneHauteurLigne());
    if (!explication.isEmpty())
        bouton->setToolTip(QString(RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(explication), true)));
    bouton->MetsCochay(coche);
    if (AccessibiliteOuvrages::EstActive())
        bouton->MetsNomAccessible(SansBalises(libelle));
    boutons[static_cast<int32_t>(attribut.Trait())] = bouton;
    AjouteAuConteneur(conteneur, bouton);
    return bouton;
}

void SousPanneauAttributsQt::AjouteAttributCommun(rdico::AttributDicoPerso const &attribut, bool coche,
                                                  bool dansGroupe, int32_t groupe, bool radio, bool actif)
{
    QWidget *conteneur = ConteneurDe(dansGroupe, groupe);
    QWidget *bouton = CreeBouton(attribut, coche, radio, conteneur);
    // The dependency is recorded under groupe even when ConteneurDe placed the button elsewhere.
    // If groupe equals the attribute's own trait, the attribute becomes its own dependent, a case
    // that MetsEtatTrait tests for.
    AjouteDependant(groupe, static_cast<int32_t>(attribut.Trait()));
    bouton->setObjectName(dansGroupe ? QStringLiteral("SousAttribut") : QStringLiteral("Attribut"));
    bouton->setEnabled(actif);
}

void SousPanneauAttributsQt::AjouteAttributExclusif(rdico::AttributDicoPerso const &attribut, bool coche,
                                                    bool dansGroupe, int32_t groupe)
{
    AjouteAttributCommun(attribut, coche, dansGroupe, groupe, true, true);
}

void SousPanneauAttributsQt::AjouteAttribut(rdico::AttributDicoPerso const &attribut, bool coche, bool dansGroupe,
                                            int32_t groupe, bool actif)
{
    AjouteAttributCommun(attribut, coche, dansGroupe, groupe, false, actif);
}

void SousPanneauAttributsQt::AjouteBoutonRadio(rdico::AttributDicoPerso const &attribut, bool coche, bool imbrique,
                                               int32_t parent)
{
    AjouteAttributExclusif(attribut, coche, imbrique, parent);
}

void SousPanneauAttributsQt::AjouteCaseACocher(rdico::AttributDicoPerso const &attribut, bool coche, bool imbrique,
                                               int32_t parent, bool actif)
{
    AjouteAttribut(attribut, coche, imbrique, parent, actif);
}

// The button goes in the main column and starts disabled if its parent is unchecked. The parent
// has to be added first: without its button, the new one stays enabled. The recorded dependency
// lets MetsEtatTrait enable or disable it later, as long as the parent has no group.
void SousPanneauAttributsQt::AjouteSousAttributUnique(rdico::AttributDicoPerso const &attribut, bool coche,
                                                      int32_t parent)
{
    QWidget *bouton = CreeBouton(attribut, coche, false, colonnePrincipale);
    bouton->setObjectName(QStringLiteral("SousAttributUnique"));
    if (auto *p = qobject_cast<DBoutonAbstrait *>(DonneBouton(parent)))
        bouton->setEnabled(p->EstCochay());
    AjouteDependant(parent, static_cast<int32_t>(attribut.Trait()));
}

// The first call for a menu key creates the button; later ones find it in boutons and only add an
// action. The button is stored under menu, not under the attribute's trait, so each action carries
// its trait as data for PriseActionSelectionnay.
void SousPanneauAttributsQt::AjouteChoixMenu(rdico::AttributDicoPerso const &attribut, bool coche,
                                             bool dansSousCadre, int32_t menu, bool visible)
{
    QPushButton *bouton = BoutonMenu(DonneBouton(menu));
    if (bouton == nullptr) {
        QWidget *conteneur = colonnePrincipale;
        if (dansSousCadre) {
            conteneur = DonneGroupe(menu);
            if (conteneur == nullptr) {
                auto *cadre = new QFrame(secondeColonne);
                auto *v = new QVBoxLayout(cadre);
                v->setContentsMargins(0, 0, 0, 0);
                cadre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
                AjouteAuConteneur(secondeColonne, cadre);
                cadre->setVisible(visible);
                InscritGroupe(menu, cadre);
                conteneur = cadre;
            }
        }
        bouton = new QPushButton(conteneur);
        auto *liste = new DMenu(bouton);
        liste->setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
        liste->setProperty(DStyleProxy::DonneNomAttributMenuCochableSansLaSectionACocher(), true);
        bouton->setProperty(DStyleProxy::DonneNomProprietePossedeRegleTexteRiche(), true);
        bouton->setMenu(liste);
        boutons[menu] = bouton;
        // In a fresh frame the button becomes item 0 of the layout, which is where
        // PriseActionSelectionnay looks for a nested menu.
        if (QLayout *l = conteneur->layout())
            l->addWidget(bouton);
    }
    QMenu *liste = bouton->menu();
    QString const libelle = contexte != nullptr ? QString(attribut.Etiquette(*contexte)) : QString();
    // Read before addAction, so that the last entry is the previous choice and its exclusive group
    // can be reused; the first choice of a menu creates the group.
    QList<QAction *> const anciennes = liste->actions();
    QAction *action = liste->addAction(libelle);
    action->setCheckable(true);
    action->setData(static_cast<int>(attribut.Trait()));
    QActionGroup *groupe = anciennes.isEmpty() ? nullptr : anciennes.back()->actionGroup();
    if (groupe == nullptr)
        groupe = new QActionGroup(bouton);
    groupe->addAction(action);
    if (coche) {
        action->setChecked(true);
        bouton->setText(action->text());
    }
}

// ---- Texts, rows and groups ----

void SousPanneauAttributsQt::AjouteTexte(UniChaineFormatee const &texte, int32_t groupe, bool actif)
{
    // A text whose group does not exist is dropped, whereas AjouteLigne falls back to the main
    // column.
    QWidget *g = DonneGroupe(groupe);
    if (g == nullptr)
        return;
    auto *label = new QLabel(QString(texte.DonneChaineFormatee()), g);
    label->setTextFormat(Qt::RichText);
    label->setEnabled(actif);
    if (AccessibiliteOuvrages::EstActive())
        label->setFocusPolicy(Qt::TabFocus);
    AjouteAuConteneur(g, label);
}

void SousPanneauAttributsQt::AjouteTexteLigne(UniChaineFormatee const &texte, int32_t parent, bool actif)
{
    AjouteTexte(texte, parent, actif);
}

// The row is registered as a group, so attributes added inside its identifier line up in it. Its
// trailing stretch keeps them on the left, since AjouteAuConteneur inserts before it.
void SousPanneauAttributsQt::AjouteLigne(UniChaine const &libelle, int32_t identifiant, int32_t parent)
{
    QWidget *conteneur = DonneGroupe(parent);
    if (conteneur == nullptr)
        conteneur = colonnePrincipale;
    auto *ligne = new QFrame(conteneur);
    auto *h = new QHBoxLayout(ligne);
    h->setContentsMargins(0, 0, 0, 0);
    ligne->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ligne->setObjectName(QStringLiteral("GroupeSeparateur"));
    if (!libelle.EstVide()) {
        auto *label = new QLabel(QString(libelle), ligne);
        if (AccessibiliteOuvrages::EstActive())
            label->setFocusPolicy(Qt::TabFocus);
        h->addWidget(label);
    }
    h->addStretch(1);
    AjouteAuConteneur(conteneur, ligne);
    InscritGroupe(identifiant, ligne);
}

QGroupBox *SousPanneauAttributsQt::CreeBoite(UniChaine const &libelle, int32_t identifiant, QWidget *parent,
                                              bool visible, int marge)
{
    auto *boite = new QGroupBox(QString(libelle), parent);
    boite->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (AccessibiliteOuvrages::EstActive()) {
        boite->setAccessibleName(QString(libelle));
        boite->setFocusPolicy(Qt::TabFocus);
    }
    auto *v = new QVBoxLayout(boite);
    v->setContentsMargins(marge, marge, marge, marge);
    AjouteAuConteneur(parent, boite);
    boite->setVisible(visible);
    // Vide hides the scroll area, so a visible group has to show it again; for a hidden group that
    // is left to MetsEtatTrait.
    if (visible && parent == contenuDefilant)
        zoneDefilante->show();
    InscritGroupe(identifiant, boite);
    return boite;
}

void SousPanneauAttributsQt::AjouteGroupeSeparateur(UniChaine const &libelle, int32_t identifiant)
{
    CreeBoite(libelle, identifiant, colonnePrincipale, true, 2)->setObjectName(QStringLiteral("GroupeSeparateur"));
}

void SousPanneauAttributsQt::AjouteSeparateur(UniChaine const &texte, int32_t numero)
{
    AjouteGroupeSeparateur(texte, numero);
}

// The caller starts rows with NouvelleLigne on the returned cursor and adds attributes under the
// same identifier, which ConteneurDe resolves to this grid. The sub-panel owns the grid, so the
// pointer must not be kept past Vide.
Tableau *SousPanneauAttributsQt::AjouteTableau(UniChaine const &libelle, int32_t identifiant)
{
    auto *groupe = new GroupeTableau(QString(libelle), colonnePrincipale, identifiant);
    groupe->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    groupe->DonneLayout()->setContentsMargins(5, 5, 5, 5);
    AjouteAuConteneur(colonnePrincipale, groupe);
    InscritGroupe(identifiant, groupe);
    return groupe;
}

void SousPanneauAttributsQt::AjouteGroupeSousAttributs(UniChaine const &libelle, int32_t identifiant, bool visible)
{
    CreeBoite(libelle, identifiant, secondeColonne, visible, 5)->setObjectName(QStringLiteral("PanneauSousAttributs"));
    dernierGroupeOuvert = identifiant;
    groupeOuvert = true;
}

// The trait doubles as the group identifier, which is how MetsEtatTrait finds the group to show or
// hide when that trait changes. coche gives the initial visibility.
void SousPanneauAttributsQt::OuvreGroupeSousAttributs(UniChaine const &texte, uint32_t trait, bool coche)
{
    AjouteGroupeSousAttributs(texte, static_cast<int32_t>(trait), coche);
}

void SousPanneauAttributsQt::AjouteGroupeDefilant(UniChaine const &libelle, int32_t identifiant, bool visible)
{
    QGroupBox *boite = CreeBoite(libelle, identifiant, contenuDefilant, visible, 0);
    boite->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Puts each spacer last in its column. removeItem does not delete the spacer and does nothing if
// it is not in the layout, so this works after Vide, after a menu button was appended behind the
// spacer, and when called again.
void SousPanneauAttributsQt::TermineRemplissage()
{
    struct Paire {
        QSpacerItem *espaceur;
        QWidget *conteneur;
    } const paires[] = {{espaceurPrincipal, colonnePrincipale},
                        {espaceurSecond, secondeColonne},
                        {espaceurDefilant, contenuDefilant}};
    for (Paire const &p : paires)
        if (QBoxLayout *boite = BoiteDe(p.conteneur)) {
            boite->removeItem(p.espaceur);
            boite->addSpacerItem(p.espaceur);
        }
}

// takeAt passes the item to this loop, which deletes it but leaves its widget to deleteLater. A
// nested layout is emptied first, because deleting a layout does not delete the widgets it
// manages.
void SousPanneauAttributsQt::VideLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (QLayout *imbrique = item->layout()) {
            VideLayout(imbrique);
        }
        // The sub-panel's own spacers were taken out before.
        delete item;
    }
}

// Deletion is deferred, so a refill started from a button's own signal does not destroy the sender
// while it is still emitting. The three spacers must leave before VideLayout, which would delete
// them, and they stay outside the layouts until TermineRemplissage.
void SousPanneauAttributsQt::Vide()
{
    zoneDefilante->hide();
    QBoxLayout *principale = BoiteDe(colonnePrincipale);
    for (auto const &[cle, w] : boutons) {
        if (principale != nullptr)
            principale->removeWidget(w);
        w->hide();
        w->deleteLater();
    }
    boutons.clear();
    // Spacers of the sub-panel's own go back after the clearing; any other
    // spacer (a row's stretch) is deleted with its item.
    for (QSpacerItem *e : {espaceurPrincipal, espaceurSecond, espaceurDefilant})
        for (QWidget *c : {colonnePrincipale, secondeColonne, contenuDefilant})
            if (QBoxLayout *b = BoiteDe(c))
                b->removeItem(e);
    if (principale != nullptr)
        VideLayout(principale);
    // VideLayout runs on the main column only; the groups of the second column and of the scroll
    // area are removed through this map. For a group of the main column, a repeated deleteLater
    // has no further effect.
    for (auto const &[id, w] : groupes) {
        w->hide();
        w->deleteLater();
    }
    groupes.clear();
    dependants.clear();
    groupeOuvert = false;
    dernierGroupeOuvert = 0;
}

// ---- Signals ----

void SousPanneauAttributsQt::ConnecteSignaux()
{
    // Only the buttons and actions present now are connected, so this must follow the filling.
    // UniqueConnection keeps a second call from doubling the reports.
    for (auto const &[cle, w] : boutons) {
        if (QPushButton *b = BoutonMenu(w)) {
            for (QAction *a : b->menu()->actions()) {
                connect(a, &QAction::triggered, this, &SousPanneauAttributsQt::PriseActionSelectionnay,
                        Qt::UniqueConnection);
                connect(a, &QAction::triggered, this, &SousPanneauAttributsQt::PriseActualiseTexteBouton,
                        Qt::UniqueConnection);
            }
        } else if (auto *d = qobject_cast<DBoutonAbstrait *>(w)) {
            connect(d, &DBoutonAbstrait::SignalCochageChangay, this, &SousPanneauAttributsQt::PriseAttributModifiay,
                    Qt::UniqueConnection);
        }
    }
}

void SousPanneauAttributsQt::DeconnecteSignaux()
{
    for (auto const &[cle, w] : boutons) {
        w->disconnect(this);
        if (QPushButton *b = BoutonMenu(w))
            for (QAction *a : b->menu()->actions())
                a->disconnect(this);
    }
}

// A trait with a group shows or hides that group; one without enables or disables its dependents'
// buttons. Further work on a group is done only if the trait is listed under its own key. If
// dependants[5] is {5, 6} and group 5 exists, MetsEtatTrait(5, false) hides the group and unchecks
// buttons 5 and 6; if dependants[5] is {6} and there is no group 5, it only disables button 6. The
// signal comes last, once these widgets are updated.
void SousPanneauAttributsQt::MetsEtatTrait(int32_t trait, bool valeur)
{
    int32_t proprietaire = 0;
    // Keys are visited in ascending order and the first match wins, so a trait listed under
    // several keys belongs to the lowest.
    for (auto const &[cle, liste] : dependants)
        if (std::find(liste.begin(), liste.end(), trait) != liste.end()) {
            proprietaire = cle;
            break;
        }
    if (QWidget *groupe = DonneGroupe(trait)) {
        groupe->setVisible(valeur);
        if (proprietaire == trait) {
            // Done before the loop below: isVisibleTo looks at the ancestors up to the sub-panel,
            // so a scroll area still hidden would keep the nested groups hidden.
            if (EstDansContenuDefilant(groupe))
                zoneDefilante->setVisible(valeur);
            if (valeur)
                if (QBoxLayout *b = BoiteDe(secondeColonne)) {
                    b->removeItem(espaceurSecond);
                    b->addSpacerItem(espaceurSecond);
                }
            for (int32_t t : DonneDependants(trait)) {
                auto *bouton = qobject_cast<DBoutonAbstrait *>(DonneBouton(t));
                // isVisibleTo(this) leaves out whether the sub-panel itself is on screen, so
                // nested groups get their state even while it is hidden. The test on t skips the
                // trait's own entry, whose group was handled above.
                if (QWidget *g = DonneGroupe(t); g != nullptr && t != trait)
                    g->setVisible(groupe->isVisibleTo(this) && bouton != nullptr && bouton->EstCochay());
                if (!valeur && bouton != nullptr)
                    bouton->MetsCochay(false);
            }
        }
    } else {
        for (int32_t t : DonneDependants(trait))
            if (QWidget *b = DonneBouton(t))
                b->setEnabled(valeur);
    }
    emit SignalTraitModifiay(trait, valeur);
}

void SousPanneauAttributsQt::PriseAttributModifiay(bool valeur)
{
    MetsEtatTrait(TraitDe(sender()), valeur);
}

void SousPanneauAttributsQt::PriseActualiseTexteBouton(bool coche)
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!coche || action == nullptr)
        return;
    for (auto const &[cle, w] : boutons)
        if (QPushButton *b = BoutonMenu(w); b != nullptr && b->menu()->actions().contains(action))
            b->setText(action->text());
}

// A menu whose button is not directly in the main column is nested, and only its own choices
// change; a top-level menu also switches the other groups off. In both cases the states set to
// false are reported before the chosen one is reported as true.
void SousPanneauAttributsQt::PriseActionSelectionnay()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (action == nullptr)
        return;
    int32_t const choisi = action->data().toInt();
    QPushButton *boutonMenu = nullptr;
    for (auto const &[cle, w] : boutons)
        if (QPushButton *b = BoutonMenu(w); b != nullptr && b->menu()->actions().contains(action))
            boutonMenu = b;
    if (boutonMenu == nullptr)
        return;
    if (boutonMenu->parentWidget() != colonnePrincipale) {
        for (QAction *a : boutonMenu->menu()->actions())
            if (a != action)
                MetsEtatTrait(a->data().toInt(), false);
        MetsEtatTrait(choisi, true);
        return;
    }
    // A top-level choice: every other group goes, with the choices inside it.
    std::vector<int32_t> ids;
    // The identifiers are copied because MetsEtatTrait emits a signal, and a listener that changes
    // groupes could invalidate an iterator over the map. DonneGroupe is asked again after that
    // call for the same reason.
    for (auto const &[id, w] : groupes)
        ids.push_back(id);
    for (int32_t g : ids) {
        if (g == choisi)
            continue;
        // AjouteChoixMenu records no dependency, so hiding the group does not reach the choices of
        // a menu inside it; they are switched off one by one below.
        MetsEtatTrait(g, false);
        if (QWidget *groupe = DonneGroupe(g))
            if (QLayout *l = groupe->layout(); l != nullptr && l->count() > 0)
                if (QPushButton *b = BoutonMenu(l->itemAt(0)->widget()))
                    for (QAction *a : b->menu()->actions())
                        MetsEtatTrait(a->data().toInt(), false);
        for (int32_t t : DonneDependants(g))
            MetsEtatTrait(t, false);
    }
    MetsEtatTrait(choisi, true);
    if (QWidget *groupe = DonneGroupe(choisi))
        if (QLayout *l = groupe->layout(); l != nullptr && l->count() > 0)
            if (QPushButton *b = BoutonMenu(l->itemAt(0)->widget())) {
                // Picks the nested choice: the one already checked, else the one whose trait is
                // choisi + 1. If choisi is 4 and nothing is checked, the action carrying 5 is
                // taken; if there is none, the nested menu stays without a choice.
                QAction *sous = nullptr;
                for (QAction *a : b->menu()->actions())
                    if (a->isChecked())
                        sous = a;
                if (sous == nullptr)
                    for (QAction *a : b->menu()->actions())
                        if (a->data().toInt() == choisi + 1)
                            sous = a;
                if (sous != nullptr) {
                    // setChecked does not emit triggered, so neither menu slot runs: the button
                    // text and the trait state have to be set here.
                    sous->setChecked(true);
                    b->setText(sous->text());
                    MetsEtatTrait(sous->data().toInt(), true);
                }
            }
}

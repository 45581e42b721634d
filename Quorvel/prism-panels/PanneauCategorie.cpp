/*
 * Draws category counts as a pie and turns the chosen slice into the prism the controller shows.
 * Actualise is the centre: it reads the rows through LisEntrees, works out the total and the
 * shares, rebuilds the slices, then restores or makes a choice. dessinees holds the drawn entries
 * in slice order, and AppliqueSelection uses it to turn a slice index into a controller row, so
 * the pie and that list must be rebuilt together. Flags and colours are set up at the first
 * refresh, not in the constructor.
 */
#include "Quorvel/prism-panels/PanneauCategorie.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/application-core/LocalisationQuorvel.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/composites/Tarte.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

IZonePanneaux *ZoneDuWidget(QWidget *widget)
{
    // A zone being destroyed is a plain widget again: the cast fails then.
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget())
        if (auto *zone = dynamic_cast<IZonePanneaux *>(w))
            return zone;
    return nullptr;
}

QList<QColor> PanneauCategorie::CouleursCategories()
{
    static QList<QColor> const liste{QColor(0xC7, 0x42, 0x3F), QColor(0xEC, 0xAE, 0x4F), QColor(0x6E, 0xA3, 0x5B),
                                     QColor(0x3E, 0x6A, 0x9A), QColor(0x81, 0x50, 0x8A), QColor(0xD9, 0x78, 0x47),
                                     QColor(0xAD, 0xA8, 0x55), QColor(0x56, 0x86, 0x7A), QColor(0x5F, 0x5D, 0x92),
                                     QColor(0xA4, 0x49, 0x64), QColor(0xFF, 0x00, 0x00), QColor(0x00, 0x00, 0xFF)};
    return liste;
}

// Moves the saturation halfway to full and takes a tenth off the brightness: s 0.5 becomes 0.75, v
// 0.8 becomes 0.72. A grey has s = 0 and must stay there, otherwise the hue 0 substituted below
// would turn it red.
QColor PanneauCategorie::AjusteCouleurPrisme(CouleurFiltre const &c)
{
    QColor const rgb(c.rouge, c.vert, c.bleu);
    float h = 0, s = 0, v = 0;
    rgb.getHsvF(&h, &s, &v);
    if (s > 0)
        s += (1.0f - s) / 2.0f;
    v *= 0.9f;
    // A grey keeps no hue: Qt gives -1, which fromHsvF refuses.
    return QColor::fromHsvF(h < 0 ? 0 : h, s, v);
}

QString PanneauCategorie::TexteParPart(int64_t nombre, int64_t total)
{
    double const part = total > 0 ? static_cast<double>(nombre) / static_cast<double>(total) : 0.0;
    return QString(UniChaine::DonnePourcentageFormatay(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                       part, 1, false));
}

PanneauCategorie::PanneauCategorie(CtrlCorrecteur &controleur, QWidget *parent)
    : PanneauParent(controleur, parent, false), zoneInterface(ZoneDuWidget(parent))
{
    tarte = new Tarte(this);
    tarte->setObjectName(QStringLiteral("TarteStatistiques"));
    tarte->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    connect(tarte, &Tarte::SelectionChangay, this, &PanneauCategorie::PriseTarteChangeSelection, Qt::UniqueConnection);
    grille->addWidget(tarte, 0, 0);
    // The zone is not watched yet, so this first height comes from the panel's width alone.
    AjusteHauteurTarte();
    ligneVide = new QLabel(TexteVide(), this);
    ligneVide->setObjectName(QStringLiteral("LigneVideStatistiques"));
    ligneVide->setAlignment(Qt::AlignCenter);
    ligneVide->setWordWrap(true);
    ligneVide->setTextFormat(Qt::PlainText);
    ligneVide->hide();
    grille->addWidget(ligneVide, 1, 0);

    auto const [autres, moins] = ctrl.DonneLibellesCategories();
    texteAutres = QString(autres);
    texteMoins = QString(moins);

    bouton = new QPushButton(this);
    bouton->setObjectName(QStringLiteral("BoutonDetailsStatsCateg"));
    bouton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto *ligne = new QHBoxLayout;
    ligne->addStretch();
    ligne->addWidget(bouton);
    ligne->addStretch();
    grille->addLayout(ligne, grille->rowCount(), 0);
    connect(bouton, &QPushButton::clicked, this, &PanneauCategorie::PriseAfficherToutesLesCategories,
            Qt::UniqueConnection);

    dispositionContenu->setContentsMargins(0, 0, 0, 0);
    grille->setContentsMargins(0, 0, 0, 0);
    if (zoneInterface != nullptr) {
        zoneInterface->SuisBoutonPourcentage(this, [this](bool pourcentage) { PrisePourcentage(pourcentage); });
        zoneSurveillee = zoneInterface->DonneWidgetZone();
        zoneSurveillee->installEventFilter(this);
    }
    if (AccessibiliteOuvrages::EstActive())
        tarte->setFocusPolicy(Qt::StrongFocus);
}

// Qt forgets a destroyed filter by itself; the zone may be half destroyed
// when its panels go, so it is not touched here.
PanneauCategorie::~PanneauCategorie() = default;

// zoneInterface is a plain pointer and keeps its value after the zone is gone, while the guarded
// zoneSurveillee becomes null. Code that runs after construction should ask here rather than read
// the field.
IZonePanneaux *PanneauCategorie::DonneZone() const
{
    return zoneSurveillee != nullptr ? zoneInterface : nullptr;
}

Filtre const *PanneauCategorie::DonneFiltreCourant() const { return Prisme::FiltreCategories(); }

// Runs from the first Actualise because a virtual call in the constructor would not reach a
// derived class's InitialiseCouleurs.
void PanneauCategorie::Initialise()
{
    pourcentage = false;
    InitialiseCouleurs();
    afficherTout = false;
    initialise = true;
}

void PanneauCategorie::InitialiseCouleurs() { couleurs = CouleursCategories(); }

// Slice index and controller row differ when some categories are not drawn: with rows 0, 2 and 5
// drawn, slice 1 sends row 2. An index outside the drawn entries means the whole prism, sent as
// row -1.
void PanneauCategorie::AppliqueSelection(int index)
{
    EntreeStatistique const *entree =
        index >= 0 && index < static_cast<int>(dessinees.size()) ? &dessinees[static_cast<std::size_t>(index)] : nullptr;
    Filtre const *cible = entree != nullptr ? entree->prisme : Prisme::FiltreCategories();
    // The prism already shown is not applied again: every refresh would
    // otherwise recount the figures, and the recount would ask for a refresh.
    if (cible != nullptr && ctrl.prismeCourant == cible)
        return;
    ctrl.ChoisisLigneCategories(entree != nullptr ? entree->rang : -1, 0);
}

void PanneauCategorie::ViderTarte()
{
    QList<PointeDeTarte *> anciennes;
    for (int i = 0; i < tarte->DonneNombreDePointe(); ++i)
        anciennes.append(tarte->Pointe(i));
    tarte->InitTarte();
    // The pie forgets its slices without deleting them; a running slide
    // animation holds them by a guarded pointer.
    qDeleteAll(anciennes);
}

// The slice is appended and index serves just for its object name, so calls must follow the order
// of dessinees. A count of 3,000,000,000 is drawn as 2,147,483,647.
void PanneauCategorie::AjustePointe(int index, QColor const &couleur, QString const &chaine, int64_t valeur,
                                    unsigned etiquette, QString const &infobulle)
{
    auto *pointe = new PointeDeTarte(tarte);
    // A slice's value is an int: a count beyond it is drawn at its bound.
    pointe->MetsValeur(static_cast<int>(std::clamp<int64_t>(valeur, 0, INT32_MAX)));
    pointe->MetsCouleur(couleur);
    pointe->MetsChaine(chaine);
    pointe->MetsTooltip(UniChaine(infobulle));
    pointe->MetsEtiquette(etiquette);
    pointe->setObjectName(QStringLiteral("Pointe%1").arg(index));
    tarte->AjoutePointe(pointe);
}

std::vector<PanneauCategorie::EntreeStatistique> PanneauCategorie::LisEntrees()
{
    CtrlCorrecteur::TableCategories table;
    ctrl.RemplisCategories(afficherTout, table);
    std::vector<EntreeStatistique> lues;
    int rang = 0;
    for (CtrlCorrecteur::LigneCategorie const &l : table.lignes) {
        EntreeStatistique e;
        e.prisme = l.prisme;
        e.nom = QString(l.libelle);
        e.nombre = l.nombre;
        e.texteNombre = QString(l.texteNombre);
        e.principale = afficherTout || l.visible;
        // Rows that will not be drawn are counted too, which keeps rang equal to the row's place
        // in the controller's table.
        e.rang = rang++;
        lues.push_back(e);
    }
    return lues;
}

void PanneauCategorie::Actualise()
{
    // Remembered before Initialise sets the flag, so that the end of this method can recognise a
    // first refresh and apply a prism even with no slice chosen.
    bool const etaitInitialise = initialise;
    if (!initialise)
        Initialise();

    entrees = LisEntrees();
    dessinees.clear();
    total = 0;
    nbPrincipales = 0;
    // Only the entries drawn count in the total, so that the main
    // categories' shares add up to 100 % on their own.
    for (EntreeStatistique &e : entrees) {
        e.nombre = std::max<int64_t>(e.nombre, 0);
        e.principale = e.principale || afficherTout;
    }
    for (EntreeStatistique const &e : entrees)
        if (e.principale) {
            total += e.nombre;
            ++nbPrincipales;
        }
    // Shares need the finished total, hence a separate loop, and the text is set before the copy
    // into dessinees, which the accessible name reads. Drawn counts of 6 and 3 give a total of 9
    // and shares of about 66.7 % and 33.3 %; an undrawn entry gets a share of 0.
    for (EntreeStatistique &e : entrees) {
        e.textePourcentage = TexteParPart(e.principale ? e.nombre : 0, total);
        if (e.principale)
            dessinees.push_back(e);
    }

    // Read before the pie is emptied and its selection cleared.
    int p = tarte->DonneIndexSelection();
    ViderTarte();
    tarte->VideSelection();
    // When all categories are shown the labels drop the name, which goes into the tooltip instead.
    unsigned const etiquette = pourcentage ? (afficherTout ? PointeDeTarte::kPourcentage : PointeDeTarte::kNomEtPourcentage)
                                           : (afficherTout ? PointeDeTarte::kValeur : PointeDeTarte::kNomEtValeur);
    for (std::size_t i = 0; i < dessinees.size(); ++i) {
        // An empty colour list gives grey, which also avoids a modulo by zero.
        EntreeStatistique const &e = dessinees[i];
        // Beyond the twelve colours the list starts again.
        QColor const couleur = couleurs.isEmpty() ? QColor(Qt::gray) : couleurs[static_cast<int>(i) % couleurs.size()];
        AjustePointe(static_cast<int>(i), couleur, e.nom, e.nombre, etiquette, afficherTout ? e.nom : QString());
    }

    // The first figures choose the first category that has any; a panel
    // shown before the counts came in waits for them.
    bool const premiereSelection = !selectionInitiale && tarte->DonneTotal() > 0;
    bool applique = false;
    if (premiereSelection)
        selectionInitiale = true;
    if (premiereSelection) {
        // Takes the first slice with a value: counts of 0, 0 and 4 choose index 2. The prism
        // itself is applied at the end of the method, where premiereSelection forces it.
        p = -1;
        {
            for (int i = 0; i < tarte->DonneNombreDePointe(); ++i)
                if (tarte->Pointe(i)->DonneValeur() > 0) {
                    p = i;
                    break;
                }
            tarte->SetSelectedIndex(p, true);
        }
    } else if (p >= 0) {
        AppliqueSelection(p);
        applique = true;
        RedessineTexte();
        tarte->SetSelectedIndex(p, false);
    }
    bouton->setText(afficherTout ? texteMoins : texteAutres);
    MontreEtatVide();
    tarte->update();
    // With no slice chosen, the whole prism is applied unless the current prism already descends
    // from this panel's own; a choice made inside it is kept.
    Filtre const *courant = ctrl.prismeCourant;
    // The remembered slice is applied once, above or here.
    if (!applique &&
        (!etaitInitialise || premiereSelection || courant == nullptr || !courant->DescendantDe(DonneFiltreCourant())))
        AppliqueSelection(p);
}

QString PanneauCategorie::TexteVide() { return TraduisTexteQuorvel("Rien à afficher pour ce texte."); }

void PanneauCategorie::MontreEtatVide()
{
    // Hidden from the start, so that isVisibleTo tells what a user sees.
    ligneVide->setVisible(tarte->DonneTotal() <= 0);
}

// The choice is applied first, while dessinees still matches the slices on screen; Actualise then
// replaces both.
void PanneauCategorie::Reconstruis()
{
    AppliqueSelection(tarte->DonneIndexSelection());
    Actualise();
}

bool PanneauCategorie::EstPanneauCourant() const
{
    IZonePanneaux *zone = DonneZone();
    if (zone == nullptr)
        return isVisible();
    return zone->DonnePanneauCourant() == this;
}

void PanneauCategorie::RedessineTexte()
{
    if (IZonePanneaux *zone = DonneZone())
        zone->RedessineTexteCorrige();
}

void PanneauCategorie::PriseAfficherToutesLesCategories()
{
    afficherTout = !afficherTout;
    Actualise();
}

void PanneauCategorie::PrisePourcentage(bool check)
{
    if (check == pourcentage)
        return;
    pourcentage = check;
    // A panel not shown takes the new labels at its next refresh.
    if (EstPanneauCourant())
        Actualise();
}

// Picking the selected slice again withdraws the choice: with slice 2 selected, index 2 becomes -1
// while index 3 stays 3. The comparison must come before SetSelectedIndex, which changes the
// selection it reads.
void PanneauCategorie::PriseTarteChangeSelection(int index)
{
    int const c = index == tarte->DonneIndexSelection() ? -1 : index;
    AppliqueSelection(c);
    RedessineTexte();
    tarte->SetSelectedIndex(c, true);
    NommeSelectionAccessible(c);
}

// Relies on the figures of the last refresh, kept in dessinees, and speaks the count or the share
// according to the percentage switch. A withdrawn choice clears the name.
void PanneauCategorie::NommeSelectionAccessible(int index)
{
    if (!AccessibiliteOuvrages::EstActive())
        return;
    if (index < 0) {
        tarte->setAccessibleName(QString());
    } else if ((DonneZone() == nullptr || DonneZone()->DonnePrismeItemCourant() != Prisme::FiltreLangues()) &&
               index < static_cast<int>(dessinees.size())) {
        EntreeStatistique const &e = dessinees[static_cast<std::size_t>(index)];
        tarte->setAccessibleName(e.nom + QString(AccessibiliteQt::kVirgule) +
                                 (pourcentage ? e.textePourcentage : e.texteNombre) + QString(AccessibiliteQt::kEspace) +
                                 QString(TraduisTexteQuorvel("résultats")));
    }
    AccessibiliteOuvrages::Annonce(tarte, QAccessible::NameChanged);
}

// A width of 420 gives 400; a zone 600 high lowers that to 300, provided the pie's minimum is
// smaller. The ceiling of 600 comes last and holds without a zone too.
void PanneauCategorie::AjusteHauteurTarte()
{
    // The pie is as high as the panel is wide, within half the zone's height.
    int hauteur = std::max(width() - 20, static_cast<int>(Tarte::HauteurMinimale()));
    if (zoneSurveillee != nullptr && zoneSurveillee->height() > 0)
        hauteur =
            std::min(hauteur, std::max(zoneSurveillee->height() / 2, static_cast<int>(Tarte::HauteurMinimale())));
    hauteur = std::min(hauteur, 600);
    // setFixedHeight asks for a new layout, which can resize the panel and lead back here; the
    // test ends that round once the height has settled.
    if (tarte->height() != hauteur || tarte->minimumHeight() != hauteur)
        tarte->setFixedHeight(hauteur);
}

// The zone's height can change while the panel keeps its width, so its resizes are watched as
// well. The event still goes on to the base class.
bool PanneauCategorie::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet != nullptr && objet == zoneSurveillee && evenement->type() == QEvent::Resize)
        AjusteHauteurTarte();
    return PanneauParent::eventFilter(objet, evenement);
}

void PanneauCategorie::resizeEvent(QResizeEvent *evenement)
{
    AjusteHauteurTarte();
    PanneauParent::resizeEvent(evenement);
}

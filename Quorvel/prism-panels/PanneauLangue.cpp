/*
 * Shows each language's share of the text as a pie with a list of tags, and tells the controller
 * which languages to display. Actualise rebuilds both in one loop, so slice k and tag k stand for
 * the same language; its code is kept in the slice's user data and in a property of the tag. A
 * slice click goes through the base class's handler and a tag click through PriseEtiquetteCliquee,
 * and both slots then mark the matching tag. AppliqueSelection turns a row into a language mask.
 */
#include "Quorvel/prism-panels/PanneauLangue.h"

#include <cmath>

#include <QAccessible>
#include <QGridLayout>

#include "Quorvel/works/AccessibiliteOuvrages.h"
#include "Quorvel/corrector/CtrlCorrecteur.h"
#include "libguikit/composites/Etiquettes.h"
#include "libguikit/composites/Tarte.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/ModulateurFont.h"
#include "libparlance/prisms/Filtre.h"
#include "libparlance/prisms/Prisme.h"

namespace {

// Actualise writes the language code under this key; PriseSelectionnePointe and the next Actualise
// read it back.
constexpr char const *kProprieteLangue = "chaineLangue";

} // namespace

QList<QColor> PanneauLangue::CouleursLangues()
{
    static QList<QColor> const liste{QColor(0x3e, 0x6a, 0x9a), QColor(0x6e, 0xa3, 0x5b), QColor(0xec, 0xae, 0x4f),
                                     QColor(0xc7, 0x42, 0x3f), QColor(0x81, 0x50, 0x8a)};
    return liste;
}

// Language 2 gives 1 << 2 = 4. A code outside 1 to 3, such as the 0 used for no selection, gives 2
// + 4 + 8 = 14, all three bits.
int32_t PanneauLangue::MasqueLangue(int langue)
{
    // French, English and the other languages are bits 1 << language.
    if (langue >= 1 && langue <= 3)
        return int32_t(1) << langue;
    return (1 << 1) | (1 << 2) | (1 << 3);
}

PanneauLangue::PanneauLangue(CtrlCorrecteur &controleur, QWidget *parent) : PanneauCategorie(controleur, parent)
{
    bouton->hide();
    etiquettes = new Etiquettes(this);
    etiquettes->setObjectName(QStringLiteral("PanneauPrimaire"));
    etiquettes->MetsPolice(
        RoutinesGeneralesQt::ModulateurFont::Instance()->DonneFontPointVersPixels(9, QStringLiteral("Segoe UI")));
    if (etiquettes->layout() != nullptr)
        etiquettes->layout()->setContentsMargins(0, 0, 0, 0);
    etiquettes->setContentsMargins(15, 0, 15, 0);
    // rowCount() as the row index puts the tags below whatever the grid already holds.
    grille->addWidget(etiquettes, grille->rowCount(), 0);
}

Filtre const *PanneauLangue::DonneFiltreCourant() const { return Prisme::FiltreLangues(); }

void PanneauLangue::Initialise()
{
    pourcentage = true;
    InitialiseCouleurs();
    afficherTout = false;
    initialise = true;
}

void PanneauLangue::InitialiseCouleurs() { couleurs = CouleursLangues(); }

void PanneauLangue::AppliqueSelection(int index)
{
    // Without a slice at this index the language is 0, so clearing the selection displays all
    // languages again.
    PointeDeTarte const *pointe = tarte->Pointe(index);
    int const langue = pointe != nullptr ? pointe->DonneDonneeUtilisateur().toInt() : 0;
    int32_t const masque = MasqueLangue(langue);
    // Shown already: applying it again would recount and refresh for nothing.
    if (ctrl.languesAffichees == masque && ctrl.prismeCourant == Prisme::FiltreLangues())
        return;
    ctrl.ChangeLanguesAffichees(masque);
}

void PanneauLangue::PriseTarteChangeSelection(int index)
{
    // Worked out before the base handler runs, since that may change the pie's index. A slice that
    // is already selected gives -1: index 1 while 1 is selected unmarks the tags.
    int const c = index == tarte->DonneIndexSelection() ? -1 : index;
    PanneauCategorie::PriseTarteChangeSelection(index);
    etiquettes->MetsSelectionner(c);
    if (IZonePanneaux *zone = DonneZone())
        zone->DeselectionneTexte();
}

void PanneauLangue::PriseEtiquetteCliquee(int rang)
{
    // The same toggle for a tag: clicking the row that is already selected clears it.
    int const d = rang == tarte->DonneIndexSelection() ? -1 : rang;
    AppliqueSelection(d);
    if (IZonePanneaux *zone = DonneZone())
        zone->DeselectionneTexte();
    RedessineTexte();
    // The pie is moved only if it isn't there yet; both views then show row d.
    if (d != tarte->DonneIndexSelection())
        tarte->SetSelectedIndex(d, true);
    etiquettes->MetsSelectionner(d);
    tarte->update();
}

// Takes a language code and not a row, and looks for it in each view. If no slice has it, the pie
// is deselected; if no tag has it, the tags keep their selection.
void PanneauLangue::PriseSelectionnePointe(int langue)
{
    int trouve = -1;
    for (int i = 0; i < tarte->DonneNombreDePointe(); ++i)
        if (tarte->Pointe(i)->DonneDonneeUtilisateur().toInt() == langue) {
            trouve = i;
            break;
        }
    if (trouve != tarte->DonneIndexSelection())
        tarte->SetSelectedIndex(trouve, true);
    QList<Etiquette *> const liste = etiquettes->DonneListeEtiquettes();
    for (int k = 0; k < liste.size(); ++k)
        if (liste[k]->property(kProprieteLangue).toInt() == langue) {
            if (!liste[k]->DonneEstSelectionnay())
                etiquettes->MetsSelectionner(k);
            break;
        }
}

std::vector<PanneauLangue::LigneLangue> PanneauLangue::LisLangues()
{
    std::vector<CtrlCorrecteur::EntreeLangue> entreesLangues;
    ctrl.DonneRepartitionLangues(entreesLangues);
    std::vector<LigneLangue> lignes;
    for (CtrlCorrecteur::EntreeLangue const &e : entreesLangues)
        lignes.push_back({e.langue, QString(e.nom), e.pourcentage, QString(e.texte)});
    return lignes;
}

void PanneauLangue::Actualise()
{
    // Read before Initialise raises the flag, because the end of the method must tell a first fill
    // from a later refresh.
    bool const etaitInitialise = initialise;
    if (!initialise)
        Initialise();

    std::vector<LigneLangue> const langues = LisLangues();

    // The selected index has to be read before ViderTarte empties the pie.
    int p = tarte->DonneIndexSelection();
    ViderTarte();
    int langueChoisie = 0;
    // The tag's language is remembered rather than its row, since the new list may be in another
    // order. It must be read before InitEtiquettes removes the tags.
    if (Etiquette const *choisie = etiquettes->DonneEtiquetteSelectionnay())
        langueChoisie = choisie->property(kProprieteLangue).toInt();
    etiquettes->InitEtiquettes();

    entrees.clear();
    dessinees.clear();
    total = 0;
    int aSelectionner = -1;
    for (std::size_t k = 0; k < langues.size(); ++k) {
        LigneLangue const &l = langues[k];
        // A share that is not a finite number counts as 0, and the others are held between 0 and
        // 100, so the conversion to int below stays in range.
        double const part = std::isfinite(l.part) ? std::clamp(l.part, 0.0, 100.0) : 0.0;
        // The colours repeat when there are more languages than colours: with five, the sixth
        // language (k = 5) gets the first one again.
        QColor const couleur = couleurs.isEmpty() ? QColor(Qt::gray) : couleurs[static_cast<int>(k) % couleurs.size()];
        int const rang = static_cast<int>(k);

        auto *etiquette = new Etiquette(etiquettes, couleur, l.nom, l.texte, true, false, true);
        etiquette->setProperty(kProprieteLangue, l.langue);
        etiquette->setObjectName(QStringLiteral("EtiquetteLangue%1").arg(l.langue));
        // Queued: the refresh a choice may cause deletes the tags.
        connect(etiquette, &Etiquette::SignalCliquer, this, [this, rang] { PriseEtiquetteCliquee(rang); },
                Qt::QueuedConnection);
        etiquettes->RajouteEtiquette(etiquette);
        if (l.langue == langueChoisie)
            aSelectionner = rang;
        if (AccessibiliteOuvrages::EstActive()) {
            etiquette->setFocusPolicy(Qt::StrongFocus);
            etiquette->setAccessibleName(l.nom + QString(AccessibiliteQt::kVirgule) + l.texte);
        }

        // Hundredths of a percent.
        auto *pointe = new PointeDeTarte(tarte);
        pointe->MetsCouleur(couleur);
        pointe->MetsEtiquette(PointeDeTarte::kNomEtPourcentage);
        pointe->MetsChaine(l.nom);
        pointe->MetsChainePct(UniChaine(l.texte));
        // A share of 12.5 becomes 1250. The cast drops the rest, so 0.005 becomes 0.
        pointe->MetsValeur(static_cast<int>(part * 100.0));
        pointe->MetsDonneeUtilisateur(l.langue);
        pointe->setObjectName(QStringLiteral("Pointe%1").arg(rang));
        tarte->AjoutePointe(pointe);

        EntreeStatistique e;
        e.nom = l.nom;
        // Same scale as the slice, so shares that add up to 100 percent give a total of about
        // 10000.
        e.nombre = static_cast<int64_t>(part * 100.0);
        e.texteNombre = l.texte;
        e.textePourcentage = l.texte;
        e.rang = l.langue;
        total += e.nombre;
        entrees.push_back(e);
        dessinees.push_back(e);
    }
    // The language chosen before is marked at its new row; if it has left the list, no tag is
    // marked here.
    if (aSelectionner >= 0)
        etiquettes->MetsSelectionner(aSelectionner);

    // The first figures, even when they came after the first show.
    if (!selectionInitiale && tarte->DonneTotal() > 0) {
        // Raised before the selection is made, so that a refresh caused by it doesn't enter this
        // branch again. While the total is 0 the flag stays down, and the first slice is selected
        // once real figures arrive.
        selectionInitiale = true;
        MontreEtatVide();
        tarte->SetSelectedIndex(0, true);
        etiquettes->MetsSelectionner(0);
        tarte->update();
        p = 0;
    } else {
        tarte->update();
        MontreEtatVide();
        // A later refresh while the languages prism, or a filter under it, is current stops here
        // and leaves the displayed languages alone. The first fill, or a refresh under another
        // filter, goes on to apply the selection.
        Filtre const *courant = ctrl.prismeCourant;
        if (etaitInitialise && courant != nullptr && courant->DescendantDeOuEgal(Prisme::FiltreLangues()))
            return;
    }
    // p is 0 after the initial selection, otherwise the index held before the rebuild, now looked
    // up among the new slices.
    AppliqueSelection(p);
}

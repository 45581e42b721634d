/*
 * Hosts an HTML viewer in a pane and feeds it the XML state of a dictionaries controller. A new
 * word arrives either from the viewer's selection, identified in its context, or as a string
 * looked up directly; both paths change the controller, refresh it and end in MetsAJourContenu,
 * which loads the page. The viewer's signals are passed on to the owner, some with their arguments
 * dropped. The viewer pointer is reached through DonneAfficheur, which also checks that its widget
 * still exists.
 */
#include "Quorvel/works/DAfficheurDefsOuLocs.h"

#include <memory>

#include <QVBoxLayout>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libparlance/types/InterfaceRovavo.h"
#include "libparlance/text/IdentificationMots.h"

namespace {

// The display slot of the definitions panes' pages.
constexpr int kPoliceDefsOuLocs = 9;

} // namespace

DAfficheurDefsOuLocs::DAfficheurDefsOuLocs(ContextePerso const *contextePerso, int typeContenu, QWidget *parent,
                                           WidgetRechercheAbstrait *widgetRecherche)
    : QWidget(parent), type(typeContenu), contexte(contextePerso)
{
    (void)drapeau1;
    (void)drapeau2;
    auto *disposition = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(disposition);
    afficheur = CreeAfficheurHtml(this, widgetRecherche);
    // Without a viewer the layout stays empty and nothing is connected; widgetAfficheur stays
    // null, so DonneAfficheur returns null from then on.
    if (!afficheur)
        return;
    widgetAfficheur = afficheur->PreteMoiEnWidget();
    widgetAfficheur->PrendsPoliceParDefaut(PrefsQt::Instance()->DonnePolice(kPoliceDefsOuLocs), false);
    afficheur->MetsMenuSelectionPermis(true);
    afficheur->MetsIndicateurHote(true);
    connect(widgetAfficheur, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &DAfficheurDefsOuLocs::SignalUrlChangay);
    connect(widgetAfficheur, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, this,
            [this](QString texte, QString) { PriseDoubleCliquay(texte); });
    connect(widgetAfficheur, &DAfficheurHtmlQtAbs::SignalSelection, this, &DAfficheurDefsOuLocs::SignalSelection);
    connect(widgetAfficheur, &DAfficheurHtmlQtAbs::SignalChargementTerminay, this,
            [this](bool) { emit SignalPageChargay(); });
    disposition->addWidget(widgetAfficheur, 1);
}

DAfficheurDefsOuLocs::~DAfficheurDefsOuLocs() = default;

DAfficheurHtmlAbstraitPourQuorvel *DAfficheurDefsOuLocs::DonneAfficheur() const
{
    // The raw pointer does not follow the viewer's destruction, but the QPointer becomes null with
    // the widget, so it is the one to test.
    return widgetAfficheur.isNull() ? nullptr : afficheur;
}

bool DAfficheurDefsOuLocs::DoitAfficher(QEvent *)
{
    if (!DonneAfficheur())
        return false;
    afficheur->DoitAfficher();
    return true;
}

bool DAfficheurDefsOuLocs::PeutCacher()
{
    if (DonneAfficheur())
        afficheur->PeutCacher();
    return true;
}

void DAfficheurDefsOuLocs::MetsAJourContenu()
{
    // A visible pane reloads even when it is not marked stale; a hidden one needs the mark.
    if ((!isVisible() && !aRafraichir) || !source)
        return;
    // Cleared before the refresh, so a stale mark set while the refresh runs is kept for the next
    // update.
    aRafraichir = false;
    // The refresh tells the dictionaries window, which may have the pane
    // forget its controller meanwhile: the page is the one asked for.
    CtrlDictionnaires *const controleur = source;
    controleur->RafraichisSiNecessaire();
    UniChaine const contenu = controleur->DonneDonneesEtat();
    // Tested after the refresh, which calls out of the pane, and right before the viewer is used.
    if (!DonneAfficheur())
        return;
    afficheur->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
    afficheur->PrendsXml(contenu);
}

void DAfficheurDefsOuLocs::PriseAnalyseContexte(QString chaine)
{
    if (chaine.isEmpty() || !DonneAfficheur() || !source || !contexte)
        return;
    UniChaine const texte = afficheur->DonneContexteSelection();
    int debut = afficheur->DonnePositionSelection();
    if (debut < 0 || debut > texte.Longueur())
        return;
    // The string gives only the length; the text comes from the viewer's context. With a context
    // of 20 characters, a start of 15 and a string of 8, the end of 23 is brought back to 20.
    int fin = debut + static_cast<int>(chaine.size());
    if (fin > texte.Longueur())
        fin = texte.Longueur();
    std::unique_ptr<InterfaceRovavo_MotResultat> const mot(
        libparlance::IdentifieMotDansContexte(*contexte, texte, debut, fin, source->DonneLangue(), nullptr));
    // When no word is identified, the controller and the page stay as they are.
    if (!mot || mot->NoMot() == 0)
        return;
    source->PrendsMot(mot.get(), UniChaine());
    // This refresh takes place even when MetsAJourContenu returns early for a hidden pane.
    source->RafraichisSiNecessaire();
    MetsAJourContenu();
}

void DAfficheurDefsOuLocs::PrisePrendsChaine(QString chaine)
{
    // No viewer is needed here: the controller takes the new headword even if the page cannot be
    // shown.
    if (chaine.isEmpty() || !source)
        return;
    source->ChercheVedette(UniChaine(chaine), nullptr, 0);
    source->RafraichisSiNecessaire();
    MetsAJourContenu();
}

void DAfficheurDefsOuLocs::PriseZoom(double facteur)
{
    if (DonneAfficheur())
        afficheur->Zoom(facteur);
}

void DAfficheurDefsOuLocs::PriseDoubleCliquay(QString)
{
    emit SignalDoubleCliquay();
}

void DAfficheurDefsOuLocs::PriseUrlChangay(QUrl url)
{
    emit SignalUrlChangay(url);
}

void DAfficheurDefsOuLocs::PriseDeplieur(bool) {}

/*
 * Shows the current word's notes in an HTML view whose height follows the page. MetsNote gives the
 * text to the viewer, the end of loading opens the strip, and a change of content size runs a
 * script whose answer reaches PrendsMesure, which sets the height and drives the opening time
 * line. Selections and links go to the window's current work. The open state, the heights and the
 * time line are inherited from BrenmarWidgetNote.
 */
#include "Quorvel/dictionaries/CtrlBibliotheque.h"
#include "Quorvel/works/FenNote.h"

#include <algorithm>
#include <cmath>

#include <QHBoxLayout>
#include <QMetaType>
#include <QTimeLine>

#include "Quorvel/dictionaries/CtrlDictionnaires.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/works/FenBibliotheque.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/constants/ParametresPage.h"

namespace {

// The display roles of the note's font: its own, else the works' text.
constexpr int kRolePoliceNote = 8;
// Also used when the preferences have no font table.
constexpr int kRolePoliceRepli = 2;

// Only true numeric types pass. QVariant would also convert text, turning "abc" into 0, so a
// script's wrong answer could pass for a height.
bool EstNombre(QVariant const &valeur)
{
    switch (valeur.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

// The strip starts with a height of 0. If no viewer can be made, construction ends before any
// connection, and the methods that use the viewer test for null.
FenNote::FenNote(QWidget *parent, FenBibliotheque *fenetre) : BrenmarWidgetNote(parent, false), fenetre(fenetre)
{
    MetsDureeAnimation(1);
    auto *disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(0);

    afficheur = CreeAfficheurHtml(this, nullptr);
    if (!afficheur)
        return;
    afficheur->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueJamais);
    afficheur->MetsMenuSelectionPermis(true);
    afficheur->ActiveSelectionMotSurSimpleClic(true);
    DAfficheurHtmlQtAbs *const widget = afficheur->PreteMoiEnWidget();
    if (PrefsQt *const prefs = PrefsQt::InstanceSiExiste()) {
        PrefsQt::TablePolices const *const polices = prefs->DonneTablePolices();
        int const role = polices && polices->contains(kRolePoliceNote) ? kRolePoliceNote : kRolePoliceRepli;
        widget->PrendsPoliceParDefaut(prefs->DonnePolice(role), false);
    }
    afficheur->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
    widget->setFixedHeight(0);
    monContenu = widget;

    auto const unique = Qt::UniqueConnection;
    if (fenetre) {
        connect(widget, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, fenetre, &FenBibliotheque::PriseNoteDoubleCliquay,
                unique);
        connect(widget, &DAfficheurHtmlQtAbs::SignalRouletteZoom, fenetre, &FenBibliotheque::PriseZoomParLaRoulette,
                unique);
        connect(widget, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, fenetre,
                &FenBibliotheque::PriseAfficheMenuContextuelAfficheurHtml, unique);
        connect(this, &FenNote::SignalMetsAJourListeRemplacement, fenetre,
                &FenBibliotheque::PriseMetsAJourListeRemplacement, unique);
        connect(this, &FenNote::SignalAfficheMenuRemplacement, fenetre, &FenBibliotheque::PriseAfficheMenuRemplacement,
                unique);
        connect(fenetre, &FenBibliotheque::SignalZoom, widget, &DAfficheurHtmlQtAbs::PriseZoom, unique);
        // Keeps the zoom for PrendsMesure. Qt cannot make a lambda connection unique; giving the
        // note as context ends it when the note is destroyed.
        connect(fenetre, &FenBibliotheque::SignalZoom, this, [this](double facteur) { facteurZoom = facteur; });
    }
    connect(widget, &DAfficheurHtmlQtAbs::SignalSelection, this, &FenNote::PriseSelectionChange, unique);
    connect(widget, &DAfficheurHtmlQtAbs::SignalAfficheMenuSelection, this, &FenNote::SignalAfficheMenuRemplacement,
            unique);
    connect(widget, &DAfficheurHtmlQtAbs::SignalChargementTerminay, this, &FenNote::PriseNoteChargee, unique);
    connect(widget, &DAfficheurHtmlQtAbs::SignalTailleContenuChangay, this, &FenNote::PriseChangementTailleContenu,
            unique);
    connect(widget, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &FenNote::PriseUrlChangay);
    // A request to start the animation goes through a measurement, so the strip animates towards
    // the page's actual height.
    connect(this, &FenNote::SignalDoitLancerAnimation, this, &FenNote::PriseChangementTailleContenu, unique);
    disposition->addWidget(widget);
}

FenNote::~FenNote() = default;

void FenNote::MetsNote(NoteMot const &note)
{
    if (!afficheur)
        return;
    // Set before the page is handed over, because PriseNoteChargee reads it when a load ends.
    notePresente = note.nbNotes != 0;
    if (!notePresente) {
        afficheur->PrendsXml(UniChaine());
        Replie();
        return;
    }
    if (!afficheur->PrendsXml(note.texteXml)) {
        // Here the strip opens without waiting for a load, and any opening still running is
        // stopped first.
        maLigneOuverture->stop();
        Deploie();
    }
    // Otherwise the note opens once the viewer has loaded the page.
}

void FenNote::PriseNoteChargee()
{
    // A load that ends after the word changed to one without notes (the note's
    // page replaced by the empty one) opens nothing.
    if (notePresente)
        PriseChargementTermine();
}

// TermineAnimation hides a closed strip, so it must be shown again before the base class opens it.
void FenNote::Deploie()
{
    show();
    BrenmarWidgetNote::Deploie();
}

// The base class finishes first. Only a strip that ended closed is hidden; after an opening it
// stays visible.
void FenNote::TermineAnimation(QTimeLine *ligne)
{
    BrenmarWidgetNote::TermineAnimation(ligne);
    if (!monFerme)
        return;
    if (afficheur)
        afficheur->PeutCacher();
    hide();
}

void FenNote::PriseChangementTailleContenu()
{
    if (monFerme || !afficheur)
        return;
    // The answer comes later, or while the viewer is destroyed with the note:
    // it is taken only while the note lives.
    std::weak_ptr<int> const garde = vivante;
    afficheur->EvalueJavaScript(QString::fromLatin1(kScriptMesure), [this, garde](QVariant const &mesure) {
        if (garde.lock())
            PrendsMesure(mesure);
    });
}

// Turns the page's measure into the strip's height. The answer is asynchronous, so the strip may
// have closed since the question; it is then dropped.
void FenNote::PrendsMesure(QVariant const &mesure)
{
    if (monFerme || !EstNombre(mesure))
        return;
    double const valeur = mesure.toDouble();
    if (!std::isfinite(valeur) || valeur < 0)
        return;
    int const ouverte = DonneHauteurOuverte();
    // The page's height in whole CSS pixels, at the window's zoom; never more
    // than the note opens to, so that no later sum overflows.
    double const zoomee = std::ceil(std::trunc(valeur) * facteurZoom);
    // The limit is applied before the conversion to int, which a huge double would overflow. A
    // measure of 121.7 at zoom 1.25 gives 121 * 1.25 = 151.25, rounded up to 152; with an open
    // height of 100 it gives 100.
    int h = std::isfinite(zoomee) ? static_cast<int>(std::min<double>(std::max(zoomee, 0.0), ouverte)) : ouverte;
    h = std::max(h, hauteurContenuMinimale);
    // An unchanged height starts no animation.
    if (h == maHauteurContenu)
        return;
    maHauteurContenu = h;
    // A running opening is only given a new target and not restarted. With an open height of 200
    // and 20 extra pixels, a content of 152 aims at 172, and one of 190 at 200.
    if (maLigneOuverture->state() == QTimeLine::Running) {
        maHauteurCible = std::min(ouverte, h + maHauteurSupplementaire);
        return;
    }
    // An idle time line starts from the height last aimed at.
    maHauteurDepart = maHauteurCible;
    maLigneOuverture->start();
}

// Looked up at each call, so it follows the window's current work; null as soon as one link of the
// chain is missing.
CtrlDictionnaires *FenNote::DonneCtrlCourant() const
{
    CtrlBibliotheque *const bibliotheque = fenetre ? fenetre->DonneCtrlBibliotheque() : nullptr;
    CtrlOuvragesDictionnaires *const ouvrages = bibliotheque ? bibliotheque->DonneCtrlOuvrages() : nullptr;
    return ouvrages ? ouvrages->DonneOuvrageCourant() : nullptr;
}

// The work receives the text before the signal goes out, so the window's handler finds it up to
// date. The text is kept even when there is no current work.
void FenNote::PriseSelectionChange(QString texte)
{
    if (CtrlDictionnaires *const ctrl = DonneCtrlCourant()) {
        ctrl->MetsListeMots(nullptr, UniChaine(texte), UniChaine(), 0);
        emit SignalMetsAJourListeRemplacement(ctrl);
    }
    monTexte = texte;
}

// Handles a link followed in the note: the scheme is removed, the rest is read as parameters, and
// the action they name is dispatched to the window and its current work.
void FenNote::PriseUrlChangay(QUrl url)
{
    if (url.isEmpty() || !fenetre)
        return;
    QByteArray lien = url.toEncoded(QUrl::RemoveScheme);
    // "qorvdico:?action=…" is a query too.
    if (lien.startsWith('?'))
        lien.remove(0, 1);
    ParametresLien const parametres = InterpreterQueryString(lien.toStdString(), true);
    TypeAction const action = TypeActionAvecParametres(parametres);
    CtrlDictionnaires *const ctrl = DonneCtrlCourant();
    // A link without a known action, or with no current work to act on, is ignored.
    if (action == kActionAucune || !ctrl)
        return;
    DistribueLienInterne(action, parametres, *fenetre, ctrl, new SourceLienAfficheur(afficheur));
}

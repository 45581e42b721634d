/*
 * A definition is shown in a pop-over sized to its content, and the page's links, double clicks
 * and keys are handled. When the page has loaded, AjusteTaille runs a measuring script in it; the
 * answer comes later to PrendsReponseMesure, and a timer covers silence by asking once more, then
 * calling AbandonneMesure. Those methods share the number of the awaited measure, the count of
 * requests and the current pass, and must reset them together. Links enter by PriseUrlChangay,
 * which deals with a few itself and distributes the rest with the bubble's own window interface
 * and controller.
 */
#include "Quorvel/library-window/DVueBulleDef.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/dictionaries/CtrlDefinitionsLocutions.h"
#include "Quorvel/dictionaries/DistribueLienInterne.h"
#include "Quorvel/library-window/LiensPrononciation.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/shell-windows/SynthetiseurVoix.h"
#include "Quorvel/works/DAfficheurDefsOuLocs.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "Quorvel/works/FenOuvrageHTML.h"
#include "libappcore/connector/RoutinesQuorvel.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libcorekit/settings/DLocale.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"
#include "libparlance/definitions/XMLGenerateurDefinitions.h"

// --- The measure ------------------------------------------------------------------

namespace BulleDef {

// Classes 0 to 2 have a fixed width; any other value gives 150 and is adaptive, so that the page
// may choose its width. Class 1 gives 250 and false, class 7 gives 150 and true. The widths are
// for a zoom of 1, and the flag's pointer may be null.
int LargeurPourClasse(int classe, bool *adaptative)
{
    bool suit = false;
    int largeur = 150;
    switch (classe) {
    case 0:
        largeur = 350;
        break;
    case 1:
        largeur = 250;
        break;
    case 2:
        largeur = 220;
        break;
    default:
        suit = true;
        break;
    }
    if (adaptative)
        *adaptative = suit;
    return largeur;
}

// QString::number writes a point whatever the locale, as JavaScript needs: 250, 200.5 and false
// give "calculTaillePhylactere(250, 200.5, 0);". The flag is written as a digit because the script
// compares it with the number 1.
QString ScriptMesure(double largeur, double hauteur, bool adaptative)
{
    return QStringLiteral("calculTaillePhylactere(%1, %2, %3);")
        .arg(QString::number(largeur, 'g', 6), QString::number(hauteur, 'g', 6), adaptative ? QStringLiteral("1")
                                                                                             : QStringLiteral("0"));
}

// The typeof test makes the text harmless to send again: AjusteTaille puts it before each call,
// and a page that already has the function keeps it. With a height limit of 200, content 320 high
// answers a height of 200 and true for scrolling; content 120 high answers 120 and false.
QString ScriptDefinitionMesure()
{
    // Measures the page as it would lay out at the width (the adaptive pass: as
    // narrow as its content allows, up to the width), within the height, and
    // puts the page's own styles back. Numbers only: anything else answers
    // "null", which the bubble reads as no answer.
    return QStringLiteral(R"JS(
if (typeof calculTaillePhylactere !== "function") {
    var calculTaillePhylactere = function (largeur, hauteur, adaptatif) {
        "use strict";
        var racine = document.documentElement;
        var corps = document.body;
        if (typeof largeur !== "number" || typeof hauteur !== "number" || !isFinite(largeur) ||
            !isFinite(hauteur) || largeur <= 0 || hauteur <= 0 || !racine || !corps)
            return "null";
        var ancienneRacine = racine.style.cssText;
        var ancienCorps = corps.style.cssText;
        var style = window.getComputedStyle(corps);
        var margesH = (parseFloat(style.marginLeft) || 0) + (parseFloat(style.marginRight) || 0);
        var margesV = (parseFloat(style.marginTop) || 0) + (parseFloat(style.marginBottom) || 0);
        racine.style.overflow = "hidden";
        racine.style.width = largeur + "px";
        var mesuree = largeur;
        if (adaptatif === 1) {
            corps.style.display = "inline-block";
            corps.style.maxWidth = Math.max(0, largeur - margesH) + "px";
            mesuree = Math.min(largeur, Math.ceil(corps.getBoundingClientRect().width + margesH));
            corps.style.cssText = ancienCorps;
            racine.style.width = mesuree + "px";
        }
        var contenu = Math.ceil(Math.max(corps.getBoundingClientRect().height, corps.scrollHeight) + margesV);
        racine.style.cssText = ancienneRacine;
        corps.style.cssText = ancienCorps;
        var defile = contenu > hauteur;
        return JSON.stringify({ largeur: mesuree, hauteur: defile ? hauteur : contenu,
                                afficheDefilementVertical: defile });
    };
}
)JS");
}

namespace {

// A number the bubble can take as a side: finite, 0 to the maximum.
std::optional<double> Cote(nlohmann::json const &objet, char const *nom)
{
    auto const trouve = objet.find(nom);
    // A number written as a string is refused like a missing one; the page's answer is not
    // converted.
    if (trouve == objet.end() || !trouve->is_number())
        return std::nullopt;
    double const valeur = trouve->get<double>();
    if (!std::isfinite(valeur) || valeur < 0 || valeur > kTailleMaximale)
        return std::nullopt;
    return valeur;
}

} // namespace

// All or nothing: a missing field or one of the wrong type gives no measure at all, so callers
// never meet a half-filled one.
std::optional<Mesure> LisMesure(QString const &reponse)
{
    QByteArray const texte = reponse.toUtf8();
    // The last argument turns exceptions off: malformed text gives a discarded value, tested on
    // the next line.
    nlohmann::json const objet = nlohmann::json::parse(texte.constBegin(), texte.constEnd(), nullptr, false);
    if (objet.is_discarded() || !objet.is_object())
        return std::nullopt;
    std::optional<double> const largeur = Cote(objet, "largeur");
    std::optional<double> const hauteur = Cote(objet, "hauteur");
    auto const defilement = objet.find("afficheDefilementVertical");
    if (!largeur || !hauteur || defilement == objet.end() || !defilement->is_boolean())
        return std::nullopt;
    return Mesure{*largeur, *hauteur, defilement->get<bool>()};
}

// Page units become screen pixels. Rounding up keeps a fraction of a pixel from cutting the last
// line or column: 151 at a zoom of 1.25 is 188.75, hence 189.
QSize TailleMesuree(Mesure const &mesure, double zoom)
{
    return QSize(static_cast<int>(std::ceil(zoom * mesure.largeur)), static_cast<int>(std::ceil(zoom * mesure.hauteur)));
}

} // namespace BulleDef

// --- The works-window interface ----------------------------------------------------

FenOuvrageBulle::FenOuvrageBulle(DAfficheurDefsOuLocs *afficheurBulle, QWidget *parentBulle,
                                 ContextePerso *contextePerso)
    : afficheur(afficheurBulle), parent(parentBulle), contexte(contextePerso)
{
}

FenOuvrageBulle::~FenOuvrageBulle() = default;

ContextePerso const *FenOuvrageBulle::DonneContextePerso() const
{
    return contexte;
}

ContextePerso *FenOuvrageBulle::DonneContextePerso()
{
    return contexte;
}

void FenOuvrageBulle::AfficheOuvrage(CtrlDictionnaires *)
{
    if (afficheur)
        afficheur->MetsAJourContenu();
}

// Created at the first sound to play; TraiteLienInterne looks at the member directly when it only
// wants to stop one, so as not to create it for that.
GestionnaireLecturePrononciation *FenOuvrageBulle::DonneLecteur()
{
    if (!lecteur)
        lecteur = std::make_unique<GestionnaireLecturePrononciation>();
    return lecteur.get();
}

bool FenOuvrageBulle::EstNomAudioAdmis(QString const &nom)
{
    return LiensPrononciation::EstNomAudioAdmis(nom);
}

QStringList FenOuvrageBulle::ALire(ParametresLien const &parametres, bool voixLocale)
{
    return LiensPrononciation::ALire(parametres, voixLocale);
}

// true means that the link has been dealt with, even when there was nothing to play. Sound links
// end here; the others go to the pane's current source, and without a pane or a source the answer
// is false.
bool FenOuvrageBulle::TraiteLienInterne(CtrlDictionnaires *, TypeAction action, ParametresLien const &parametres,
                                        ObjetMonoplateforme *)
{
    if (action == kActionLireFichiersAudios) {
        // Both parameters must be present before anything is stopped or played.
        if (!TrouveValeurParametreDeLien(parametres, std::string("typeAudio")) ||
            !TrouveValeurParametreDeLien(parametres, std::string("fichiersAudios")))
            return false;
        // The scheme of the service's address decides whether the names are meant for the local
        // voice.
        bool const voixLocale = QString(DonneUrlServicePrononciation()).startsWith(QString::fromUtf16(kSchemeVoixLocale));
        QStringList const noms = ALire(parametres, voixLocale);
        // Done before looking at the new names, so that a link with nothing to play still silences
        // the previous one.
        if (lecteur)
            lecteur->ArreteLecture();
        if (noms.isEmpty())
            return true;
        GestionnaireLecturePrononciation *const joueur = DonneLecteur();
        for (QString const &nom : noms)
            joueur->AjouteFichierServiceALire(nom);
        joueur->DemarreLecture();
        return true;
    }
    CtrlDictionnaires *const source = afficheur ? afficheur->DonneSource() : nullptr;
    if (!source)
        return false;
    return source->ExecuterActionQorvdico(action, parametres);
}

// --- The bubble ----------------------------------------------------------------------

namespace {

// Without its scheme, "x:?a=1&b=2" is "?a=1&b=2"; the question mark goes too, because the
// interpreter is given a bare query. The text is taken in its encoded form, percent escapes
// included.
ParametresLien LisParametresLien(QUrl const &url)
{
    QString texte = QString::fromUtf8(url.toEncoded(QUrl::RemoveScheme));
    if (texte.startsWith(u'?'))
        texte.remove(0, 1);
    return InterpreterQueryString(texte.toUtf8().toStdString(), true);
}

} // namespace

DVueBulleDef::DVueBulleDef(QWidget *parentBulle, XMLGenerateurOuvrage::InfoLienPhylactere const &lien,
                           UniChaine const &contenu, QColor couleurFond, CtrlDictionnaires *, double zoomFenetre,
                           int langue, ContextePerso *contextePerso)
    : DVuePopOver(couleurFond), contexte(contextePerso),
      // A zoom that is no ratio would size the bubble to nothing or to infinity.
      zoom(std::isfinite(zoomFenetre) && zoomFenetre > 0.05 && zoomFenetre < 20 ? zoomFenetre : 1.0),
      parent(parentBulle)
{
    RoutinesGeneralesQt::EnleveMargesDuLayout(this);
    // The pane has no parent yet: it gets one when this layout is installed on a widget. The
    // destructor relies on this to know whether the pane is its own to delete.
    afficheur = new DAfficheurDefsOuLocs(contexte, 0, nullptr, nullptr);
    minuterieMesure = new QTimer(afficheur);
    minuterieMesure->setSingleShot(true);
    connect(minuterieMesure, &QTimer::timeout, this, [this] {
        // The count is 1 after the first request, so the first silence asks again for the same
        // pass and the second one gives up.
        if (mesuresDemandees < 2)
            AjusteTaille(premierePasseEnCours);
        else
            AbandonneMesure();
    });
    if (DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml()) {
        html->MetsAvertisLorsqueJavascriptEstAccessible(true);
        html->PrendsCheminContenu(RoutinesQuorvel::DonneCheminAffichageDictionnaires());
        // The filter is a child of the pane and goes with it; the bubble keeps no pointer to it.
        html->InstalleEventFilterSurWebView(new VueBulleDefEventFilter(this, afficheur));
        html->Zoom(zoom);
        DAfficheurHtmlQtAbs *const widget = html->PreteMoiEnWidget();
        connect(widget, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, this,
                [this](QString mot, QString) { PriseDoubleCliquay(mot); });
        connect(widget, &DAfficheurHtmlQtAbs::SignalSelection, this, &DVueBulleDef::PriseSelectionChange);
        connect(widget, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &DVueBulleDef::PriseUrlChangay);
        connect(widget, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, this,
                &DVueBulleDef::SignalAfficheMenuContextuel);
    }
    // Connected before the content is handed over further down, so that the end of its loading
    // cannot be missed.
    connect(afficheur, &DAfficheurDefsOuLocs::SignalPageChargay, this, &DVueBulleDef::PriseChargementTerminay);

    fenetre = std::make_unique<FenOuvrageBulle>(afficheur, parent.data(), contexte);
    addWidget(afficheur);
    addSpacing(1);

    // The controller works through the window interface, which must therefore be created first;
    // the pane then takes the controller as its source before receiving the content.
    ctrl = std::make_unique<CtrlDefinitionsLocutions>(fenetre.get(), 1);
    ctrl->MetsOptionAffichage(langue);
    afficheur->MetsSource(ctrl.get());

    if (DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml())
        html->PrendsHtml(contenu, true);

    // The same call fills largeurAdaptative, which the first pass reads. The width is kept in
    // screen pixels: class 0 at a zoom of 1.5 gives 525.
    largeur = static_cast<int>(BulleDef::LargeurPourClasse(lien.DonneLargeur(), &largeurAdaptative) * zoom);
}

DVueBulleDef::~DVueBulleDef()
{
    // The pane may outlive the bubble a moment (it belongs to the pop-over's
    // widget): it must not reach the controller, which goes now.
    if (afficheur) {
        afficheur->MetsSource(nullptr);
        // A pane never installed on a widget has no other owner; with a parent, it is left to that
        // parent.
        if (!afficheur->parent())
            delete afficheur.data();
    }
}

// Null once the pane is gone, which can happen before the bubble itself goes.
DAfficheurHtmlAbstraitPourQuorvel *DVueBulleDef::DonneAfficheurHtml() const
{
    return afficheur ? afficheur->DonneAfficheur() : nullptr;
}

UniChaine DVueBulleDef::DonneTexteSelectionne() const
{
    DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml();
    return html ? html->DonneSelectionTexte() : UniChaine();
}

void DVueBulleDef::CopieSelection()
{
    if (DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml())
        html->CopierSelection();
}

bool DVueBulleDef::PeutCacher()
{
    // With no pane left, nothing stands in the way of hiding.
    return afficheur ? afficheur->PeutCacher() : true;
}

// Sends one request and returns at once; the size changes only when the answer or the timer comes.
// The first pass of an adaptive bubble lets the page narrow itself; any other pass measures the
// height at the stored width. Pixels are divided by the zoom on the way out and multiplied back by
// TailleMesuree: at a zoom of 2, 400 pixels of room are 200 for the page.
void DVueBulleDef::AjusteTaille(bool premierePasse)
{
    DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml();
    if (!html)
        return;
    int largeurDisponible = BulleDef::kLargeurDisponibleDefaut;
    int hauteurDisponible = BulleDef::kHauteurDisponibleDefaut;
    if (parent) {
        // The width comes from the top-level window, the height from the parent alone: a window
        // 1000 wide around a parent 700 high allows 500 by 350.
        largeurDisponible = parent->window()->width() / 2;
        hauteurDisponible = parent->height() / 2;
    }
    // A window too small to give room still gets a bubble that can be read.
    largeurDisponible = std::max(largeurDisponible, 100);
    hauteurDisponible = std::max(hauteurDisponible, 50);
    // With a height of zero, the viewport adds nothing to the scroll height the script reads. Done
    // for the first request only; a repeated one finds the page already set.
    if (premierePasse && mesuresDemandees == 0)
        html->PrendsTailleFixe(QSize(largeur, 0));
    if (premierePasse && largeurAdaptative)
        dernierScript = BulleDef::ScriptMesure(std::min(largeurDisponible, BulleDef::kLargeurDisponibleDefaut) / zoom,
                                               hauteurDisponible / zoom, true);
    else
        dernierScript = BulleDef::ScriptMesure(largeur / zoom, hauteurDisponible / zoom, false);
    // Kept for the timer, which repeats the same pass, and for AbandonneMesure, which acts
    // differently on the first one.
    premierePasseEnCours = premierePasse;
    // Asked again after a silence, the first request's answer is as good as
    // the second's: both belong to this measure.
    int const demande = mesuresDemandees > 0 && mesureAttendue != 0 ? mesureAttendue : ++generationMesure;
    // Once an answer is accepted or the measure abandoned, the awaited number goes back to 0 and
    // the next measure takes a new one. A late or second answer then matches nothing and is
    // dropped.
    mesureAttendue = demande;
    ++mesuresDemandees;
    // The answer may come after the bubble has closed; the lambda holds no bare pointer to it.
    QPointer<DVueBulleDef> garde(this);
    html->EvalueJavaScript(BulleDef::ScriptDefinitionMesure() + dernierScript,
                           [garde, demande, premierePasse](QVariant const &reponse) {
                               if (garde && garde->mesureAttendue == demande)
                                   garde->PrendsReponseMesure(reponse, premierePasse);
                           });
    minuterieMesure->start(delaiMesureMs);
}

void DVueBulleDef::PrendsReponseMesure(QVariant const &reponse, bool premierePasse)
{
    DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml();
    // No answer (a page without script, an error): the timer asks again.
    if (!html || reponse.isNull() || !reponse.isValid() || reponse.toString() == QStringLiteral("null"))
        return;
    // Any real answer ends the measure, even one that LisMesure refuses below; only silence is
    // asked about again.
    minuterieMesure->stop();
    mesureAttendue = 0;
    mesuresDemandees = 0;
    // When the answer cannot be read, a later pass keeps the present size, while the first one has
    // none to keep and falls back.
    std::optional<BulleDef::Mesure> const mesure = BulleDef::LisMesure(reponse.toString());
    if (mesure) {
        QSize taille = BulleDef::TailleMesuree(*mesure, zoom);
        if (mesure->defilementVertical) {
            html->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueSelonBesoin);
            // The bar is added beside the measured width instead of taking it from the text, which
            // would wrap again: 250 with a bar of 15 makes 265.
            taille.rwidth() += QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        }
        PrendsTaille(taille);
    } else if (premierePasse) {
        // The first pass left the page zero high: an answer the bubble cannot
        // take gives it the room it would have had at most.
        AbandonneMesure();
        return;
    }
    tailleAjustee = true;
    if (QWidget *const porteur = parentWidget())
        porteur->update();
}

// The page is fixed first, then the pane is fitted around it; in the other order the pane would
// keep the former size.
void DVueBulleDef::PrendsTaille(QSize taille)
{
    DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml();
    if (!html || !afficheur)
        return;
    html->PrendsTailleFixe(taille);
    afficheur->adjustSize();
}

void DVueBulleDef::AbandonneMesure()
{
    minuterieMesure->stop();
    mesureAttendue = 0;
    mesuresDemandees = 0;
    // A failed later pass leaves a size that already suits the content. The fallback serves the
    // first pass or a bubble never sized: a parent 60 high gives max(30, 50) = 50.
    if (!tailleAjustee || premierePasseEnCours) {
        int const hauteur = parent ? std::max(parent->height() / 2, 50) : BulleDef::kHauteurDisponibleDefaut;
        // The content's height is unknown here, so a scroll bar must be able to appear.
        if (DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml())
            html->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueSelonBesoin);
        PrendsTaille(QSize(largeur, hauteur));
    }
    tailleAjustee = true;
    if (QWidget *const porteur = parentWidget())
        porteur->update();
}

// Runs at the end of each page load and starts the first pass.
void DVueBulleDef::PriseChargementTerminay()
{
    DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml();
    if (!html)
        return;
    // Drops what an earlier load may have left waiting, so that connections do not pile up.
    disconnect(connexionDefilement);
    connexionDefilement = connect(html->PreteMoiEnWidget(), &DAfficheurHtmlQtAbs::SignalTailleContenuChangay, this,
                                  &DVueBulleDef::PriseDefileVersAncre);
    html->ActiveSelectionMotSurSimpleClic(false);
    // Both bars are off while measuring, so that they take no width from the page; the vertical
    // one comes back only if the content proves too high.
    html->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueJamais);
    html->ActualiserPolitiqueBarreDefilement(eOrientationHorizontale, ePolitiqueJamais);
    AjusteTaille(true);
}

void DVueBulleDef::PriseDefileVersAncre()
{
    // Serves once per load, at the first change of the content's size; otherwise each later change
    // would pull the reader back to the anchor.
    disconnect(connexionDefilement);
    if (DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml())
        html->DefileVersAncre(XMLGenerateurDefinitions::NomAncrePremierSurlignement());
}

void DVueBulleDef::PriseDoubleCliquay(QString mot)
{
    DAfficheurHtmlAbstraitPourQuorvel *const html = DonneAfficheurHtml();
    if (!html)
        return;
    // A fragment is enough to look the word up. Without one, the context, the position in it and
    // the language code are sent instead.
    UniChaine const fragment = html->DonneFragmentSelection();
    if (!fragment.EstVide()) {
        emit SignalChangeVedetteAvecFragment(mot, fragment, QorvDefs::kDicoDefinitions);
        return;
    }
    // The controller's display option is the language the constructor received.
    eLangue const langue = static_cast<eLangue>(ctrl->DonneOptionAffichage());
    emit SignalChangeVedetteAvecContexteEtLangue(mot, html->DonneContexteSelection(), html->DonnePositionSelection(),
                                                 QorvDefs::kDicoDefinitions, NomLangue::CodeISO(langue));
}

void DVueBulleDef::PriseSelectionChange(QString selection)
{
    // The selected text becomes the controller's word list; the selection menu, asked for through
    // PriseUrlChangay, is handed this same controller.
    ctrl->MetsListeMots(nullptr, UniChaine(selection), UniChaine(), 0);
}

bool DVueBulleDef::DistribueLien(TypeAction action, ParametresLien const &parametres)
{
    return DistribueLienInterne(action, parametres, *fenetre, ctrl.get(),
                                new SourceLienAfficheur(DonneAfficheurHtml()));
}

// Opening the selection menu and resizing are done here, an address without an action is passed on
// to whoever listens, and the rest is distributed, after a confirmation for the encyclopedia.
void DVueBulleDef::PriseUrlChangay(QUrl url)
{
    ParametresLien const parametres = LisParametresLien(url);
    TypeAction const action = TypeActionAvecParametres(parametres);
    switch (action) {
    case kActionMenuSelection:
        emit SignalAfficheMenuSelection(ctrl.get());
        return;
    case kActionRedimensionner:
        // The page has changed its own content: only the height is measured again, at the width
        // already chosen.
        AjusteTaille(false);
        return;
    case kActionAucune:
        emit SignalUrlChangay(url);
        return;
    default:
        break;
    }
    if (action == kActionChangementContenu && DonneTypeOuvragePourLien(parametres) == QorvDefs::kDicoEncyclopedie) {
        DAlerteInfo const alerte(DAlerteInfo::kInformation, UniChaine(TraduisPourApplication("Accès à Wikipédia")),
                                 UniChaine(TraduisPourApplication(
                                     "Wikipédia est une encyclopédie en ligne dont Brenmar ne contrôle pas le contenu.")),
                                 UniChaine());
        // Taken before the box opens: once it returns, no member may be touched until this pointer
        // has been tested.
        QPointer<DVueBulleDef> garde(this);
        DDialogue::eBoutons const reponse = DAlerteRappel(
            parent.data(), alerte, DDialogue::StockeurNePlusMAviser, UniChaine(u"AvertissementWikipedia"),
            DDialogue::kBoutonContinuer | DDialogue::kBoutonAnnuler, DDialogue::kBoutonContinuer,
            DDialogue::kBoutonAnnuler);
        // The box runs its own loop: the bubble may have closed meanwhile.
        if (!garde || reponse != DDialogue::kBoutonContinuer)
            return;
    }
    DistribueLien(action, parametres);
}

// --- The keys --------------------------------------------------------------------------

DVueBulleDef::VueBulleDefEventFilter::VueBulleDefEventFilter(DVueBulleDef *bulleFiltree, QWidget *parent)
    : QWidget(parent), bulle(bulleFiltree)
{
    // It is a widget only to belong to the pane, and must not show over the page.
    hide();
}

// Copy is caught at the ShortcutOverride stage, before the web view can take it, and only when the
// page has no selection: SignalCtrlC then lets the listener act. With a selection, the view copies
// as usual.
bool DVueBulleDef::VueBulleDefEventFilter::eventFilter(QObject *objet, QEvent *evenement)
{
    if (!bulle || !evenement)
        return false;
    DAfficheurHtmlAbstraitPourQuorvel *const html = bulle->DonneAfficheurHtml();
    if (!html)
        return false;
    if (evenement->type() == QEvent::ShortcutOverride) {
        auto const *touche = static_cast<QKeyEvent *>(evenement);
        if (touche->matches(QKeySequence::Copy) && html->DonneSelectionTexte().EstVide()) {
            evenement->accept();
            emit bulle->SignalCtrlC();
            return true;
        }
    } else if (evenement->type() == QEvent::KeyPress && html->EstCeWebView(objet)) {
        auto const *touche = static_cast<QKeyEvent *>(evenement);
        // Escape and Space ask for the bubble to close. The key is not consumed, and only presses
        // on the web view itself count.
        if (touche->key() == Qt::Key_Escape || touche->key() == Qt::Key_Space)
            emit bulle->SignalFermePopOver();
    }
    return false;
}

/*
 * Drives the first-run pages in one fixed-size dialog whose page frames are all built or replaced
 * up front and shown one at a time. AffichePage resets what the previous page left, prepares the
 * new one and then blocks in a local event loop shared by the pages. The button, reject,
 * closeEvent and event end a page by setting the dialog's result first and then emitting
 * SignalQuiterEventLoop, because AffichePage reads that result once the loop returns. Question
 * panels report through PriseValidation, which enables the button when each tracked answer is
 * given. After a close during the run, the fermeture flag makes later page requests return at
 * once.
 */
#include "Quorvel/preferences-window/FenetrePersonnalisation.h"

#include <cmath>

#include <QCloseEvent>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/application-core/EtatApplication.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/FabriqueFenetrePersonnalisation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/markup/InterpreteurChaineSemantique.h"
#include "libcorekit/settings/ExecutionSilencieuse.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/core/DFilAriane.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"

namespace {

// Dialog, fixed size, title and system menu.
constexpr Qt::WindowFlags kDrapeauxBase =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
// The width and height serve as both minimum and maximum size, so the window cannot be resized.
constexpr int kLargeur = 800;
constexpr int kHauteur = 500;
constexpr int kCoteIllustration = 130;
constexpr int kCoteIconeBienvenue = 25;
constexpr int kCoteIconeEtape = 20;
constexpr int kCoteIconeAide = 15;

QString TextePersonnalisation() { return QString(TraduisPourApplication("Personnalisation")); }
QString TexteIntegration() { return QString(TraduisPourApplication("Intégration")); }

// A text of a question put through the markup interpreter with no tag of its
// own; markup it refuses is shown as it was written, as plain text.
void MetsTexteInterprete(QLabel *label, UniChaine const &texte)
{
    // Any exception from the interpreter ends in the fallback. The plain text format matters
    // there: with automatic detection, QLabel could still treat the refused markup as rich text.
    try {
        InterpreteurChaineSemantiqueT<UniChaine> const interpreteur;
        label->setText(QString(interpreteur.Interprete(texte)));
    } catch (...) {
        label->setTextFormat(Qt::PlainText);
        label->setText(QString(texte));
    }
}

QFont PoliceAvecDifference(QFont police, int difference)
{
    // pixelSize() is -1 for a font set in points, so the size is then taken from the font really
    // resolved. The floor of 1 keeps setPixelSize valid: 14 with a difference of -3 gives 11,
    // while 2 would give -1 and becomes 1.
    int const taille = police.pixelSize() > 0 ? police.pixelSize() : QFontInfo(police).pixelSize();
    police.setPixelSize(std::max(1, taille + difference));
    return police;
}

// The sheet's placeholders, each filled wherever it occurs.
QString RemplisFeuille(QString feuille, QFont const &police)
{
    RoutinesGeneralesQt::ModulateurFont const *modulateur = RoutinesGeneralesQt::ModulateurFont::Instance();
    // Size differences for placeholders 1, 2 and 3, in that order: the base size, one more, one
    // less.
    int const ecarts[] = {0, 1, -1};
    for (int i = 0; i < 3; ++i) {
        QFont const taille = modulateur->DonneFontPointVersPixelsAvecDiff(police, ecarts[i]);
        int const pixels = taille.pixelSize() > 0 ? taille.pixelSize() : QFontInfo(taille).pixelSize();
        // In "%%1" only the final "%1" is replaced by arg, which leaves a literal percent sign
        // before the number. For i = 0 the text searched is therefore "%1", for i = 1 it is "%2".
        // If the three fonts come out at 13, 14 and 12 pixels, "%1" becomes 13, "%2" becomes 14
        // and "%3" becomes 12.
        feuille.replace(QStringLiteral("%%1").arg(i + 1), QStringLiteral("%1").arg(pixels, 0, 10, QLatin1Char(' ')));
    }
    return feuille;
}

} // namespace

FenetrePersonnalisation::FenetrePersonnalisation(CtrlPersonnalisation &ctrl)
    : QDialog(nullptr, kDrapeauxBase), FenetrePersonnalisationAbs(ctrl)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setMinimumSize(kLargeur, kHauteur);
    setMaximumSize(kLargeur, kHauteur);

    boucle = new QEventLoop(this);
    // Handlers end a page through this signal, so the loop object is touched only here and where
    // it is run or tested.
    connect(this, &FenetrePersonnalisation::SignalQuiterEventLoop, boucle, &QEventLoop::quit);

    layoutPrincipal = new QVBoxLayout(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutPrincipal);

    etiquetteTitre = new QLabel(this);
    etiquetteTitre->setObjectName(QStringLiteral("titrePersonalisation"));
    etiquetteTitre->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    etiquetteTitre->setFocusPolicy(Qt::TabFocus);
    layoutPrincipal->addWidget(etiquetteTitre);

    auto *rangeeExplication = new QHBoxLayout();
    etiquetteExplication = new QLabel(this);
    etiquetteExplication->setObjectName(QStringLiteral("explicationPersonalisation"));
    etiquetteExplication->setWordWrap(true);
    etiquetteExplication->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    etiquetteExplication->setFocusPolicy(Qt::TabFocus);
    rangeeExplication->addStretch(1);
    rangeeExplication->addWidget(etiquetteExplication, 7);
    rangeeExplication->addStretch(1);
    layoutPrincipal->addLayout(rangeeExplication);

    layoutPages = new QVBoxLayout();
    layoutPrincipal->addLayout(layoutPages);

    // The breadcrumb goes below the pages, but the questions page comes first.
    VideQuestions();

    filAriane = new DFilAriane(this);
    layoutPrincipal->addWidget(filAriane);

    auto *bandeau = new QFrame(this);
    bandeau->setObjectName(QStringLiteral("bandeauPiedDePage"));
    auto *layoutBandeau = new QVBoxLayout(bandeau);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutBandeau);
    auto *cadreBouton = new QFrame(bandeau);
    auto *rangeeBouton = new QHBoxLayout(cadreBouton);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangeeBouton);
    rangeeBouton->addStretch(1);
    boutonTerminer = new QPushButton(cadreBouton);
    boutonTerminer->setObjectName(QStringLiteral("boutonTerminer"));
    // Disabled until a page decides otherwise: AffichePage sets the state for the pages it knows,
    // and PriseValidation does so as questions are answered.
    boutonTerminer->setEnabled(false);
    rangeeBouton->addWidget(boutonTerminer);
    layoutBandeau->addWidget(cadreBouton);
    layoutPrincipal->addWidget(bandeau);
    connect(boutonTerminer, &QPushButton::clicked, this, &FenetrePersonnalisation::PriseBoutonAction,
            Qt::UniqueConnection);

    if (!ThemesSysteme::DonneDesactiveThemeComplet())
        setStyleSheet(RemplisFeuille(RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuillePreferences,
                                                                          font()),
                                     font()));

    // The steps must be created before PreteUnElement is asked for them below and in MetsEtapes.
    for (int etape : {kEtapePersonnalisation, kEtapeIntegration})
        filAriane->CreeUnElement(etape);
    filAriane->PreteUnElement(kEtapePersonnalisation)->PrendChaine(TextePersonnalisation());
    filAriane->PreteUnElement(kEtapeIntegration)->PrendChaine(TexteIntegration());

    PrefsQt const *prefs = PrefsQt::InstanceSiExiste();
    double facteur = prefs != nullptr ? prefs->DonneFacteurEchelleTexte() : 1.0;
    // Written as a negation so that NaN is caught along with zero and negative factors; infinity
    // needs the second test. The factor divides the font size below, so an unusable one is
    // replaced by 1.
    if (!(facteur > 0.0) || !std::isfinite(facteur))
        facteur = 1.0;
    policeQuestions = font();
    int const taille = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    // Takes the text scale back out of the font size, then adds 3 pixels. A 15-pixel font at a
    // factor of 1.25 gives 12 + 3 = 15; at a factor of 1 it gives 18.
    policeQuestions.setPixelSize(static_cast<int>(std::lround(taille / facteur)) + 3);

    // The welcome page: one picture per step, and a breadcrumb of its own.
    auto *bienvenue = new QFrame(this);
    auto *layoutBienvenue = new QVBoxLayout(bienvenue);
    layoutBienvenue->addStretch();
    auto *rangeeImages = new QHBoxLayout();
    rangeeImages->setSpacing(50);
    rangeeImages->addStretch();
    for (char const *image : {":/Images/fenetre-bienvenue-2.svg", ":/Images/fenetre-bienvenue-3.svg"}) {
        auto *svg = new QSvgWidget(QString::fromLatin1(image), bienvenue);
        svg->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
        svg->setFixedSize(kCoteIllustration, kCoteIllustration);
        rangeeImages->addWidget(svg);
    }
    rangeeImages->addStretch();
    layoutBienvenue->addLayout(rangeeImages);
    // This second breadcrumb belongs to the welcome page and is set once here. MetsEtapes updates
    // only filAriane, which AffichePage hides while the welcome page is up.
    auto *filBienvenue = new DFilAriane(bienvenue);
    filBienvenue->setObjectName(QStringLiteral("filArianeBienvenue"));
    for (int etape : {kEtapePersonnalisation, kEtapeIntegration}) {
        filBienvenue->CreeUnElement(etape);
        ElementFilAriane *element = filBienvenue->PreteUnElement(etape);
        element->PrendChaine(etape == kEtapePersonnalisation ? TextePersonnalisation() : TexteIntegration());
        element->MetsEtat(ElementFilAriane::eActif);
        element->MetsTailleIcone(QSize(kCoteIconeBienvenue, kCoteIconeBienvenue));
    }
    layoutBienvenue->addWidget(filBienvenue);
    layoutBienvenue->addStretch();
    layoutPages->addWidget(bienvenue);
    pages[kPageBienvenue] = bienvenue;

    pages[kPageFin] = CreePageImage(QStringLiteral(":/Images/fenetre-personnalisation.svg"));
    pages[kPageIntegration] = CreePageImage(QStringLiteral(":/Images/fenetre-integrations.svg"));
    // No page is visible until AffichePage picks one; it relies on every page being in this map to
    // hide the others.
    for (auto const &[cle, page] : pages)
        page->hide();
}

// The list may also hold connections of panels already destroyed with an earlier questions page;
// disconnecting those simply returns false.
FenetrePersonnalisation::~FenetrePersonnalisation()
{
    // The children outlive the members: their ends must reach nothing here.
    for (QMetaObject::Connection const &connexion : connexionsFin)
        disconnect(connexion);
}

QFrame *FenetrePersonnalisation::CreePageImage(QString const &image)
{
    // The page is owned by the window and joins the shared pages layout, but it is not registered
    // here: the caller has to store it in the pages map, or it would never be hidden.
    auto *page = new QFrame(this);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch();
    auto *svg = new QSvgWidget(image, page);
    svg->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
    layout->addWidget(svg, 0, Qt::AlignHCenter);
    layout->addStretch();
    layoutPages->addWidget(page);
    return page;
}

QFrame *FenetrePersonnalisation::DonnePage(int page) const
{
    // A key without a frame, such as kAucunePage, gives null. AffichePage uses the result untested
    // because it passes only the four keys that the constructor fills.
    auto const trouve = pages.find(page);
    return trouve == pages.end() ? nullptr : trouve->second;
}

// Replaces the questions page with an empty one and also creates the first one, from the
// constructor. The count of panels restarts at zero, but answers of the old page leave the
// reponses map only when its panels are destroyed.
void FenetrePersonnalisation::VideQuestions()
{
    if (pageQuestions != nullptr) {
        pageQuestions->hide();
        // Deletion waits for the event loop, so a widget of the old page that is still handling an
        // event is not destroyed under it.
        pageQuestions->deleteLater();
    }
    pageQuestions = new QFrame(this);
    pageQuestions->setObjectName(QStringLiteral("FramePrincipal"));
    layoutQuestions = new QVBoxLayout(pageQuestions);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutQuestions);
    layoutPages->addWidget(pageQuestions);
    pages[kPageQuestions] = pageQuestions;
    panneauxPage = 0;
    // This stretch stays the last item of the layout; AjouteQuestion counts on it when inserting.
    layoutQuestions->addStretch(0);
    // Keeps a questions page rebuilt while another page is up from appearing beside it.
    if (pageCourante != kPageQuestions)
        pageQuestions->hide();
}

// Builds one question as a frame with a title and, where the record supplies them, a help icon, an
// explanation and an answer panel. Without a setting the entry is only a heading: it adds nothing
// to answer and gets another object name for the style sheet.
void FenetrePersonnalisation::AjouteQuestion(QuestionPersonnalisation const &question)
{
    // The question's record: its title, the text shown under it, the help of
    // its information icon, the setting that answers it, and whether the title
    // keeps the base size.
    UniChaine const &explication = question.texte2;
    UniChaine const &aide = question.texte3;
    Reglage *reglage = question.reponse;
    bool const titreSimple = question.selection != 0;

    auto *cadre = new QFrame(this);
    cadre->setObjectName(reglage != nullptr ? QStringLiteral("frmQuestion") : QStringLiteral("frmTitre"));
    auto *grille = new QGridLayout(cadre);
    RoutinesGeneralesQt::EnleveMargesDuLayout(grille);

    auto *cadreTitre = new QFrame(cadre);
    cadreTitre->setObjectName(QStringLiteral("frameLayoutLabel"));
    auto *rangeeTitre = new QHBoxLayout(cadreTitre);
    RoutinesGeneralesQt::EnleveMargesDuLayout(rangeeTitre);
    rangeeTitre->setSpacing(5);
    auto *titre = new QLabel(cadreTitre);
    MetsTexteInterprete(titre, question.titre);
    titre->setObjectName(QStringLiteral("lblTitre"));
    titre->setFont(titreSimple ? policeQuestions : PoliceAvecDifference(policeQuestions, 3));
    titre->setWordWrap(true);
    rangeeTitre->addWidget(titre);
    if (!aide.EstVide()) {
        auto *icone = new QLabel(cadreTitre);
        icone->setPixmap(QIcon(QStringLiteral(":/Images/info-accompagnement15x15.svg"))
                             .pixmap(QSize(kCoteIconeAide, kCoteIconeAide), QIcon::Normal, QIcon::Off));
        icone->setObjectName(QStringLiteral("imageAide"));
        MetsInfobulleInterpretee(icone, aide);
        // With an icon the title stays on one line, and the stretch after the icon takes the spare
        // width, so the icon sits next to the text.
        titre->setWordWrap(false);
        rangeeTitre->addWidget(icone);
        rangeeTitre->addStretch(0);
    }

    VuePanneauReglage *panneau = nullptr;
    if (reglage != nullptr) {
        panneau = new VuePanneauReglage(controleur.DonneContextePerso(), reglage, cadre, false);
        // PriseValidation finds the panel through sender(), so the connection must come from the
        // panel itself, the same object used as key in the reponses map.
        connect(panneau, &VuePanneauReglage::SignalSelectionUtilisateur, this,
                &FenetrePersonnalisation::PriseValidation, Qt::UniqueConnection);
        // The starting state comes from the setting: when this call returns true, the question
        // counts as answered before the user touches it.
        reponses[panneau] = reglage->ForceSelectionAffichageInitial();
        // Counts panels, not questions: AffichePage enables the button at once when a page
        // consists of headings only.
        ++panneauxPage;
        VuePanneauReglage::AppliquePoliceAuxEnfants(panneau, PoliceAvecDifference(policeQuestions, -1));
        // Forgotten when the page is: a later sender at that address is another.
        connexionsFin.push_back(
            connect(panneau, &QObject::destroyed, this, [this](QObject *objet) { reponses.erase(objet); }));
    }

    QLabel *texte = nullptr;
    if (!explication.EstVide()) {
        texte = new QLabel(cadre);
        MetsTexteInterprete(texte, explication);
        texte->setFont(PoliceAvecDifference(policeQuestions, -3));
        texte->setObjectName(QStringLiteral("lblExplication"));
        texte->setWordWrap(true);
    }

    // Two arrangements: a plain title is followed by the panel and then the explanation, while an
    // enlarged one spans two columns and has its explanation before the panel. rowCount() is 1
    // once the title is in row 0, so the next widget goes to row 1 and the one after it to row 2;
    // a missing part leaves no gap.
    if (titreSimple) {
        grille->addWidget(cadreTitre, 0, 1, 1, 1);
        if (panneau != nullptr)
            grille->addWidget(panneau, grille->rowCount(), 1, 1, 1);
        if (texte != nullptr)
            grille->addWidget(texte, grille->rowCount(), 1, 1, 1);
    } else {
        grille->addWidget(cadreTitre, 0, 1, 1, 2);
        if (texte != nullptr)
            grille->addWidget(texte, grille->rowCount(), 1, 1, 2);
        if (panneau != nullptr)
            grille->addWidget(panneau, grille->rowCount(), 1, 1, 1);
    }
    // Column 0 holds no widget and acts as a left margin. With stretches of 1, 3 and 1, the middle
    // column gets about three fifths of the width.
    grille->setColumnStretch(0, 1);
    grille->setColumnStretch(1, 3);
    grille->setColumnStretch(2, 1);

    // Inserted just before the closing stretch, which keeps questions in call order: the first
    // finds one item and goes to index 0, the second finds two and goes to index 1.
    layoutQuestions->insertWidget(layoutQuestions->count() - 1, cadre);
}

void FenetrePersonnalisation::PriseValidation()
{
    // A direct call, or a sender that is not a tracked panel, finds no entry and changes nothing.
    auto const trouve = reponses.find(sender());
    if (trouve == reponses.end())
        return;
    trouve->second = true;
    // The button needs every tracked answer: with one panel answered and another not, it stays
    // disabled until the second reports a selection. An answer marked here is not taken back.
    bool tout = true;
    for (auto const &[panneau, repondu] : reponses)
        tout = tout && repondu;
    boutonTerminer->setEnabled(tout);
}

void FenetrePersonnalisation::MetsTitre(UniChaine const &titre) { setWindowTitle(QString(titre)); }

void FenetrePersonnalisation::MetsTexteBouton(UniChaine const &texte) { boutonTerminer->setText(QString(texte)); }

void FenetrePersonnalisation::Termine() { accept(); }

void FenetrePersonnalisation::MetsEtapes(int etatPersonnalisation, int etatIntegration)
{
    for (auto [etape, etat] : {std::pair{kEtapePersonnalisation, etatPersonnalisation},
                               std::pair{kEtapeIntegration, etatIntegration}}) {
        ElementFilAriane *element = filAriane->PreteUnElement(etape);
        // The states travel as plain integers and are cast unchecked, so callers must pass
        // ElementFilAriane::eEtat values.
        element->MetsEtat(static_cast<ElementFilAriane::eEtat>(etat));
        element->MetsTailleIcone(QSize(kCoteIconeEtape, kCoteIconeEtape));
    }
}

void FenetrePersonnalisation::MetsDrapeauxFenetre(bool boutonFermeture, bool auDessus)
{
    // Starts from the base flags rather than the current ones, so the hints of the previous page
    // disappear unless asked for again.
    Qt::WindowFlags drapeaux = kDrapeauxBase;
    if (boutonFermeture)
        drapeaux |= Qt::WindowCloseButtonHint;
    if (auDessus)
        drapeaux |= Qt::WindowStaysOnTopHint;
    // A change of flags hides the window; only a real change is made.
    if (windowFlags() != drapeaux)
        setWindowFlags(drapeaux);
}

void FenetrePersonnalisation::AffichePage(int genre)
{
    // Once the application has been asked to close, starting another loop would hold it up with a
    // page nobody wants.
    if (fermeture)
        return;
    for (auto const &[cle, page] : pages)
        page->hide();
    etiquetteTitre->show();
    etiquetteExplication->show();
    filAriane->show();
    // Undoes what earlier pages left behind: the button style and wait cursor set while the
    // utility starts, and the breadcrumb hidden by the welcome page.
    boutonTerminer->setStyleSheet(QString());
    unsetCursor();
    enAttenteVorlink = false;

    using C = CtrlPersonnalisation;
    int page = kPageBienvenue;
    bool boutonFermeture = false;
    switch (genre) {
    case C::kPageLangueFrancais:
    case C::kPageLangueAnglais:
    case C::kPageQuestions:
        page = kPageQuestions;
        // The qualified call bypasses this class's own AfficheQuestions, which would run the event
        // loop before the page is set up.
        FenetrePersonnalisationAbs::AfficheQuestions();
        // A page with nothing to answer could never be left otherwise.
        boutonTerminer->setEnabled(panneauxPage == 0);
        MetsEtapes(ElementFilAriane::eEnCours, ElementFilAriane::eAFaire);
        break;
    case C::kPageIntegration:
        page = kPageIntegration;
        // Its only action is this button: nothing there to answer first.
        boutonTerminer->setEnabled(true);
        MetsEtapes(ElementFilAriane::eFait, ElementFilAriane::eEnCours);
        break;
    case C::kPageNouveautes:
        // This kind has no page here: the application handles the action and the method returns
        // without running a loop. Clearing the current page stops reject and event from acting for
        // the previous one.
        pageCourante = kAucunePage;
        if (ICApp *application = ICApp::Instance())
            application->TraiteActionMenu(318, nullptr);
        return;
    case C::kPageBienvenue:
        page = kPageBienvenue;
        // Only the welcome page gets a close button, and below it is also the only one kept on top
        // of other windows.
        boutonFermeture = true;
        boutonTerminer->setEnabled(true);
        filAriane->hide();
        break;
    case C::kPageCompletee:
        page = kPageFin;
        boutonTerminer->setEnabled(true);
        MetsEtapes(ElementFilAriane::eEnCours, ElementFilAriane::eAFaire);
        break;
    default:
        page = kPageBienvenue;
        break;
    }

    // An empty label from the controller falls back to the standard name, so a label set for one
    // page does not linger on the next.
    UniChaine const &etiquette = controleur.DonneEtiquetteEtape();
    filAriane->PreteUnElement(kEtapePersonnalisation)
        ->PrendChaine(etiquette.EstVide() ? TextePersonnalisation() : QString(etiquette));

    // Set only after the questions have been prepared, so a VideQuestions made during that call
    // may still see the previous page and hide the new frame; the show() below reveals it.
    pageCourante = page;
    boutonTerminer->setText(QString(controleur.DonneTexteBouton()));
    // The size is taken after the text is set, since the hint depends on it. A hint of 90 by 25
    // gives a button of 103 by 28.
    boutonTerminer->setFixedSize(boutonTerminer->sizeHint() + QSize(13, 3));

    DonnePage(page)->show();
    etiquetteTitre->setText(QString(controleur.DonneTitrePage()));
    etiquetteExplication->setText(QString(controleur.DonneTextePage()));
    MetsTitre(controleur.DonneTitreFenetre());

    // Changing the flags of a visible window hides it, so this must come before LanceBoucle, which
    // shows it again.
    MetsDrapeauxFenetre(boutonFermeture, genre == C::kPageBienvenue);
    LanceBoucle();
    // Reached once the page is over. A result of 0 comes from leaving the welcome page or closing
    // the window, and marks the application as quitting; the button and the return from the
    // utility set 1.
    if (result() == 0)
        EtatApplication::MetsEnTrainDeQuitter(true);
}

void FenetrePersonnalisation::LanceBoucle()
{
    show();
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(this, true);
    // Blocks until a handler ends the page. The same loop object serves each page, and QEventLoop
    // refuses to run again while running, so one page must finish before the next is shown.
    boucle->exec();
}

// Shows the questions again without the preparation made by AffichePage: the title, the button and
// the flags stay as they are, and the result is not examined after the loop.
void FenetrePersonnalisation::AfficheQuestions()
{
    if (fermeture)
        return;
    FenetrePersonnalisationAbs::AfficheQuestions();
    RoutinesFenetre::DeplaceFenetreSiSorsDeLecranOuSurRect(this, geometry(), QRect(), QRect(), QRect(), 0,
                                                           RoutinesFenetre::DirectionLibre);
    show();
    boucle->exec();
}

void FenetrePersonnalisation::PriseBoutonAction()
{
    // The utility is started only from the integration page. If it cannot be started, the test
    // fails and the button ends the page as it does elsewhere.
    if (pageCourante == kPageIntegration &&
        RoutinesConnexionVorlink::LanceVorlink(UniChaine(QStringLiteral("--accompagnement")))) {
        // The page stays open while the utility is used, and the disabled button prevents a second
        // start. The loop ends in event(), when this window becomes active again.
        boutonTerminer->setEnabled(false);
        boutonTerminer->setStyleSheet(QStringLiteral("QPushButton { color: white; }"));
        enAttenteVorlink = true;
        setCursor(Qt::WaitCursor);
        return;
    }
    // The result has to be set before the signal, because AffichePage reads it as soon as the loop
    // returns.
    setResult(1);
    emit SignalQuiterEventLoop();
}

bool FenetrePersonnalisation::event(QEvent *evenement)
{
    // The waiting flag is essential: LanceBoucle activates the window when it shows the page, and
    // that activation alone must not end it.
    if (evenement->type() == QEvent::WindowActivate && pageCourante == kPageIntegration && enAttenteVorlink) {
        // Back from the utility: the page is over.
        enAttenteVorlink = false;
        unsetCursor();
        // With no current page, further activations do not end the page a second time.
        pageCourante = kAucunePage;
        setResult(1);
        emit SignalQuiterEventLoop();
    }
    return QDialog::event(evenement);
}

void FenetrePersonnalisation::reject()
{
    if (pageCourante == kPageBienvenue) {
        // Cleared first, so that another rejection arriving before the loop unwinds does not take
        // this branch again.
        pageCourante = kAucunePage;
        setResult(0);
        emit SignalQuiterEventLoop();
        QDialog::reject();
        return;
    }
    // Hiding the dialog while another page's loop runs would leave the
    // start-up waiting with nothing on screen.
    if (boucle->isRunning())
        return;
    // Reached only when no loop is running, so hiding the dialog leaves nobody waiting.
    QDialog::reject();
}

void FenetrePersonnalisation::closeEvent(QCloseEvent *evenement)
{
    // The application's own close, asked from here, closes every window.
    if (fermeture) {
        evenement->accept();
        return;
    }
    if (controleur.EstPersonnalisationEnCours()) {
        // Set before the request, since the application may close its windows during that call and
        // come back into this handler, which must then simply accept.
        fermeture = true;
        if (ICApp *application = ICApp::Instance())
            application->DemandeFermeture(true, false);
        // Ends the page that is running; AffichePage then sees 0 and marks the application as
        // quitting.
        setResult(0);
        emit SignalQuiterEventLoop();
        evenement->accept();
        return;
    }
    // QDialog's own handler calls reject(), so the rules above apply here too, and the close is
    // ignored if the window stays visible.
    QDialog::closeEvent(evenement);
}

void InstalleFenetrePersonnalisation()
{
    InstalleFabriqueFenetrePersonnalisation(
        [](CtrlPersonnalisation &controleur) -> CtrlPersonnalisation::FenetrePersonnalisationAbs * {
            // Tested each time a window is requested, not at installation, so silence switched on
            // later still counts.
            if (ExecutionSilencieuse *silence = ExecutionSilencieuse::Instance(); silence != nullptr &&
                                                                               silence->EstSilencieux())
                return nullptr;
            // The window has no Qt parent to delete it, so its lifetime rests with whoever
            // receives this pointer.
            return new FenetrePersonnalisation(controleur);
        });
}

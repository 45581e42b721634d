/*
 * Builds and runs the frameless About window: a picture with a close button, a version button,
 * links and a panel of tabbed pages laid over it. The constructor builds the pages once; a change
 * of tab then picks the visible page and starts or stops the timer that scrolls the credits. The
 * credits are read at the first visit to their tab, because their margins depend on the height of
 * the view. The free functions at the end share one window through a guarded pointer: closing
 * hides it, and the next request shows the same object again with its account identifier
 * refreshed.
 */
#include "Quorvel/shell-windows/FenAProposDe.h"

#include <algorithm>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/online-account/InfosCompte.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/shell-windows/MessagesBalises.h"
#include "libappcore/connector/ContournementBrenmarique.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ServiceALaClientele.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/strings/LanguesEtLocales.h"
#include "libguikit/core/ModulateurFont.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/IconesApplication.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// Does not own the window. It goes back to null by itself when the window is destroyed, so the
// functions at the end of the file can test it at any time.
QPointer<FenAProposDe> gFenAProposDe;

constexpr char kContexteOnglets[] = "Onglet dans la fenêtre À propos d’Quorvel";
// The source-server host, a plain setting of the preferences store.
constexpr char16_t kCleServeurSources[] = u"aPropos/serveurSources";
// The two path words of the source server's links.
constexpr char kCheminSources[] = "sources";
constexpr char kCheminCommit[] = "commit";

// Filled once per run, on the first window.
QString gHtmlFabricant;

// Picks the badge image and the panel width. Any language other than French gets the English
// variant, whereas ChargeGenerique has credits for French and English and leaves the view empty
// otherwise.
bool InterfaceFrancaise()
{
    return Traductions::DonneLanguePourApplicationCourante() == eLangue::Francais;
}

// A text view on the picture: no frame, no context menu, white text on a
// transparent base.
void PrepareVueTransparente(QTextBrowser *vue)
{
    vue->setContextMenuPolicy(Qt::NoContextMenu);
    vue->setFrameShape(QFrame::NoFrame);
    QPalette palette = vue->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::Link, Qt::white);
    palette.setColor(QPalette::LinkVisited, Qt::white);
    vue->setPalette(palette);
    // The viewport would otherwise fill its own background and hide the picture behind the text.
    vue->viewport()->setAutoFillBackground(false);
}

QLabel *LabelBlanc(QString const &texte, QWidget *parent)
{
    auto *label = new QLabel(texte, parent);
    label->setStyleSheet(QStringLiteral("QLabel{color: #FFFFFF;}"));
    return label;
}

} // namespace

// Returns the one interpreter used for the module summary. It is built at the first call and
// shared afterwards; the two tags become HTML font elements, so the result has to be shown as rich
// text.
InterpreteurChaineSemantique const &FenAProposDe::DonneInterpreteur()
{
    static InterpreteurChaineSemantique interpreteur = [] {
        InterpreteurChaineSemantique i;
        auto &table = i.DonneTable();
        // A tag that already has a function in the table keeps it.
        if (!table[UniChaine(u"r")])
            table[UniChaine(u"r")] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
                UniChaine(u"<font color = \"red\">"), UniChaine(u"</font>"));
        if (!table[UniChaine(u"gris")])
            table[UniChaine(u"gris")] = InterpreteurChaineSemantique::CreeFonctionRemplacerBalisesAvecTexte(
                UniChaine(u"<font color = \"gray\">"), UniChaine(u"</font>"));
        return i;
    }();
    return interpreteur;
}

// Returns a reference the caller may assign to. The path is read while the development page is
// being built, so a change affects windows constructed afterwards and not the one already open.
QString &FenAProposDe::RessourceSources()
{
    static QString chemin = QStringLiteral(":/fichiers/SHAProjetsGit");
    return chemin;
}

QString FenAProposDe::DonneServeurSources()
{
    // Without a preferences store the host is empty, and DonneLiensSources then writes plain text
    // instead of links.
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        return prefs->DonneValeur(UniChaine(kCleServeurSources), QString()).toString();
    return {};
}

// Does nothing without a preferences store. The links of an existing window were made in its
// constructor and keep the previous host.
void FenAProposDe::MetsServeurSources(QString const &hote)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        prefs->MetsValeur(UniChaine(kCleServeurSources), hote);
}

// Turns lines of the form "project:identifier" into rich text, one project per line. For example
// "moteur: abc123:x" gives the project "moteur" and the identifier "abc123", linked to
// /sources/moteur/commit/abc123 on the host. The result is empty when no line qualifies.
QString FenAProposDe::DonneLiensSources(QString const &contenu, QString const &hote)
{
    // Only a host name makes links: the setting cannot lead them elsewhere.
    QUrl base;
    base.setScheme(QStringLiteral("https"));
    // Strict mode refuses a value such as "host/path" instead of repairing it; the URL is then
    // invalid and the list comes out without links.
    base.setHost(hote.trimmed(), QUrl::StrictMode);
    // An empty host has to be tested apart, since a URL can be valid without one.
    bool const avecLiens = !hote.trimmed().isEmpty() && base.isValid() && !base.host().isEmpty();
    QString resultat;
    int lignes = 0;
    for (QString const &brute : contenu.split(u'\n')) {
        // Also removes the carriage return left at the end of a line when the text has CR LF line
        // ends.
        QString const ligne = brute.simplified();
        int const deuxPoints = ligne.indexOf(u':');
        // Skips both a line without a colon (-1) and a line that begins with one (0), which has no
        // project name.
        if (deuxPoints <= 0)
            continue;
        QString const projet = ligne.left(deuxPoints).trimmed();
        // Keeps what lies between the first and the second colon; anything after the second is
        // dropped.
        QString const identifiant = ligne.mid(deuxPoints + 1).section(u':', 0, 0).trimmed();
        if (projet.isEmpty() || identifiant.isEmpty())
            continue;
        // Only well-formed lines count towards the limit, as the others were skipped above. The
        // line that exceeds it is not written.
        if (++lignes > kLignesSourcesMax)
            break;
        // The text goes into a rich-text label, so markup characters in the file must appear as
        // themselves.
        QString const nom = projet.toHtmlEscaped();
        QString const id = identifiant.toHtmlEscaped();
        if (avecLiens) {
            QUrl lien = base;
            // The four arguments are substituted in a single pass, so a "%1" inside a project name
            // is not expanded. The raw names are used here, not the HTML-escaped ones, because the
            // URL does its own encoding.
            lien.setPath(QStringLiteral("/%1/%2/%3/%4")
                             .arg(QLatin1String(kCheminSources), projet, QLatin1String(kCheminCommit), identifiant));
            // The address is encoded as a URL first and then escaped as HTML, since it sits inside
            // a quoted attribute.
            resultat += QStringLiteral("%1: <a href=\"%2\">%3</a>")
                            .arg(nom, lien.toString(QUrl::FullyEncoded).toHtmlEscaped(), id);
        } else {
            resultat += QStringLiteral("%1: %2").arg(nom, id);
        }
        // One identifier per line.
        resultat += QStringLiteral("<br>");
    }
    return resultat;
}

// Order matters here: the module list and the maker's HTML must be ready before the pages that
// read them are created, and the pages and the timer must exist before the tab bar is connected to
// its slot.
FenAProposDe::FenAProposDe(ContextePerso &contexte, QWidget *parent) : QLabel(parent), contexte(contexte)
{
    // Without a title bar the window is moved by the mouse handlers below and closed by its own
    // button or the Escape key.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    if (!ThemesSysteme::DonneDesactiveThemeComplet())
        setStyleSheet(RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleGenerale, QFont(), true));

    listeModules = CreeListeModules(contexte.DonnePrefs());
    gHtmlFabricant = QString(ServiceALaClientele::DonneAdresseBureauxBrenmar(true));
    DonneInterpreteur();

    QPixmap const image = RoutinesGeneralesQt::DonnePixmapAvecDPI(QStringLiteral(":/Images/imageAPropos.png"));
    setPixmap(image);
    setScaledContents(true);
    // Works in logical pixels: an image of 1600 x 900 at a ratio of 2 gives a window of 800 x 450.
    // The same size is used when the image cannot be loaded, so the layout still has room.
    QSize const taille = image.isNull() ? QSize(800, 450) : (QSizeF(image.size()) / image.devicePixelRatio()).toSize();
    // Equal minimum and maximum sizes fix the window; the spacings below are absolute positions
    // over the picture and rely on that.
    setMinimumSize(taille);
    setMaximumSize(taille);
    // Together these two attributes let transparent parts of the picture show what is behind the
    // window.
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);

    bool const francais = InterfaceFrancaise();
    auto *principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);
    principale->setSpacing(0);
    principale->addSpacing(40);

    auto *rangeeFermer = new QHBoxLayout;
    rangeeFermer->setContentsMargins(0, 5, 4, 0);
    rangeeFermer->addStretch();
    boutonFermer = new QPushButton(this);
    boutonFermer->setFlat(true);
    boutonFermer->setAutoFillBackground(true);
    boutonFermer->setAccessibleName(QString(TraduisPourApplication("Fermer la fenêtre.")));
    // The style sheet names its image files directly, so the high-density variant is chosen here
    // by hand. The single arg call fills both occurrences of %1.
    QString const suffixe = qApp->devicePixelRatio() >= 2.0 ? QStringLiteral("@2x") : QString();
    boutonFermer->setStyleSheet(
        QStringLiteral("QPushButton{image:url(\":/Images/boutonFermetureOngletInactif%1.png\"); border:none; "
                       "width:12px; height:12px;} QPushButton:hover{image:url(\":/Images/"
                       "boutonFermetureOngletActif%1.png\");}")
            .arg(suffixe));
    connect(boutonFermer, &QPushButton::clicked, this, &QWidget::close);
    rangeeFermer->addWidget(boutonFermer);
    rangeeFermer->addSpacing(15);
    principale->addLayout(rangeeFermer);
    principale->addSpacing(15);

    auto *rangeeBadge = new QHBoxLayout;
    rangeeBadge->addStretch();
    labelBadge = new QLabel(this);
    labelBadge->setPixmap(RoutinesGeneralesQt::DonnePixmapAvecDPI(
        QStringLiteral(":/Images/onglet_%1_%2.png").arg(francais ? QStringLiteral("FR") : QStringLiteral("EN"),
                                                         QStringLiteral("BL_R"))));
    rangeeBadge->addWidget(labelBadge);
    rangeeBadge->addSpacing(10);
    principale->addLayout(rangeeBadge);

    auto *rangeeVersion = new QHBoxLayout;
    rangeeVersion->setContentsMargins(0, 0, 19, 0);
    rangeeVersion->addStretch();
    boutonVersion = new QPushButton(QString::fromUtf16(kVersionCourte), this);
    boutonVersion->setFlat(true);
    RoutinesGeneralesQt::AjusteTaillePoliceWidget(boutonVersion, -1);
    boutonVersion->setStyleSheet(QStringLiteral(
        "QPushButton:pressed {background-color: transparent;} QPushButton{padding: 0px; color: #FFFFFF;}"));
    connect(boutonVersion, &QPushButton::clicked, this, &FenAProposDe::PriseBoutonInformationsVersionCliquay);
    rangeeVersion->addWidget(boutonVersion);
    principale->addLayout(rangeeVersion);
    principale->addSpacing(1);

    auto *rangeePanneau = new QHBoxLayout;
    // Pushes the panel to the right-hand part of the picture.
    rangeePanneau->addSpacing(384);
    auto *panneau = new QWidget(this);
    panneau->setFixedSize(francais ? 375 : 350, 175);
    panneau->setAutoFillBackground(false);
    rangeePanneau->addWidget(panneau);
    rangeePanneau->addStretch();
    principale->addLayout(rangeePanneau);
    principale->addStretch(1);

    labelCopyright = new QLabel(QString(RoutinesIdentification::Copyright()), this);
    RoutinesGeneralesQt::AjusteTaillePoliceWidget(labelCopyright, -1);
    labelCopyright->setAlignment(Qt::AlignBottom);
    labelCopyright->setObjectName(QStringLiteral("LabelTemp"));
    labelCopyright->setStyleSheet(QStringLiteral("QLabel{color: rgb(255,255,255);}"));
    // A plain label takes no focus by default; this lets the Tab key reach it.
    labelCopyright->setFocusPolicy(Qt::TabFocus);

    // Stays empty when there is no application instance; PriseHyperlien then ignores the link.
    QString cheminMentions;
    if (ICApp *app = ICApp::Instance())
        cheminMentions = QString(app->DonneCheminMentionsLegales());
    QString mentions = QString(TraduisPourApplication("{1}Mentions légales…{2}"));
    // A translation missing a placeholder still shows its text.
    mentions.replace(QStringLiteral("{1}"),
                     QStringLiteral("<a href=\"%1\" style=\"color:#FFFFFF; text-decoration:none\">")
                         .arg(cheminMentions.toHtmlEscaped()));
    mentions.replace(QStringLiteral("{2}"), QStringLiteral("</a>"));
    labelMentions = new QLabel(mentions, this);
    labelMentions->setTextFormat(Qt::RichText);
    labelMentions->setAlignment(Qt::AlignBottom);
    labelMentions->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    labelMentions->setFocusPolicy(Qt::TabFocus);
    RoutinesGeneralesQt::AjusteTaillePoliceWidget(labelMentions, -1);
    connect(labelMentions, &QLabel::linkActivated, this, &FenAProposDe::PriseHyperlien);

    auto *rangeeBas = new QHBoxLayout;
    rangeeBas->addSpacing(130);
    rangeeBas->addWidget(labelCopyright);
    rangeeBas->addSpacing(30);
    rangeeBas->addWidget(labelMentions);
    rangeeBas->addStretch();
    principale->addLayout(rangeeBas);
    principale->addSpacing(34);

    // The panel: the pages above, the tab bar centred below them.
    auto *dispositionPanneau = new QVBoxLayout(panneau);
    dispositionPanneau->setContentsMargins(0, 0, 0, 0);
    pages = new QStackedWidget(panneau);
    dispositionPanneau->addWidget(pages, 1);
    auto *rangeeOnglets = new QHBoxLayout;
    rangeeOnglets->addStretch();
    auto *cadreOnglets = new QFrame(panneau);
    auto *dispositionCadre = new QHBoxLayout(cadreOnglets);
    dispositionCadre->setContentsMargins(0, 0, 0, 0);
    barreOnglets = new QTabBar(cadreOnglets);
    barreOnglets->setObjectName(QStringLiteral("APropos"));
    barreOnglets->setShape(QTabBar::RoundedSouth);
    barreOnglets->setMinimumWidth(300);
    // The order of the tabs is a contract with PriseBoutonInformationsCliquay, which maps index 0,
    // 1 and 2 to these pages and index 3 to the development tab added later.
    barreOnglets->addTab(QString(TraduisPourApplication("Brenmar", kContexteOnglets)));
    barreOnglets->addTab(QString(TraduisPourApplication("Générique", kContexteOnglets)));
    barreOnglets->addTab(QString(TraduisPourApplication("Configuration", kContexteOnglets)));
    dispositionCadre->addWidget(barreOnglets);
    rangeeOnglets->addWidget(cadreOnglets);
    rangeeOnglets->addStretch();
    dispositionPanneau->addLayout(rangeeOnglets);

    pageFabricant = CreePageFabricant();
    pageGenerique = CreePageGenerique();
    pageConfiguration = CreePageConfiguration();
    pageDeveloppement = CreePageDeveloppement();
    // The development page is created with the others but stays out of reach until its tab exists.
    // The order in the stack has no effect, as pages are selected by pointer.
    for (QWidget *page : {pageFabricant, pageGenerique, pageConfiguration, pageDeveloppement})
        pages->addWidget(page);

    minuterieGenerique = new QTimer(this);
    minuterieGenerique->setInterval(kIntervalleGeneriqueMs);
    connect(minuterieGenerique, &QTimer::timeout, this, &FenAProposDe::PriseAnimeGenerique);

    auto *raccourciDev = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), this);
    connect(raccourciDev, &QShortcut::activated, this, &FenAProposDe::PriseAjouteOngletInfosDev);
    auto *raccourciMessages = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), this);
    connect(raccourciMessages, &QShortcut::activated, this,
            &FenAProposDe::PrisePourSoutienReinitialisationMessagesMemoire);

    barreOnglets->setCurrentIndex(0);
    // Connected last because the first addTab already emits currentChanged, which would have run
    // the slot before the pages and the timer existed.
    connect(barreOnglets, &QTabBar::currentChanged, this, &FenAProposDe::PriseBoutonInformationsCliquay);
    minuterieGenerique->stop();
    pages->setCurrentWidget(pageFabricant);
}

FenAProposDe::~FenAProposDe()
{
    minuterieGenerique->stop();
}

QWidget *FenAProposDe::CreePageFabricant()
{
    auto *page = new QWidget(pages);
    auto *disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addSpacing(5);
    auto *vue = new QTextBrowser(page);
    PrepareVueTransparente(vue);
    vue->setHtml(gHtmlFabricant);
    // Tested once, when the page is built. NettoieHTML is applied to a copy, so the displayed HTML
    // keeps its markup.
    if (QAccessible::isActive()) {
        UniChaine accessible(gHtmlFabricant);
        accessible.NettoieHTML();
        vue->setAccessibleName(QString(accessible));
    }
    // Keeps the view from loading the clicked address in place of its own text; the slot opens it
    // in the external browser.
    vue->setOpenLinks(false);
    connect(vue, &QTextBrowser::anchorClicked, this, &FenAProposDe::PriseLienSiteWebBrenmarCliquay);
    disposition->addWidget(vue);
    return page;
}

// Leaves the view empty. ChargeGenerique fills it once the page has been shown and its height is
// known.
QWidget *FenAProposDe::CreePageGenerique()
{
    auto *page = new QWidget(pages);
    auto *disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    vueGenerique = new QTextBrowser(page);
    PrepareVueTransparente(vueGenerique);
    // The bar is hidden but still works: the animation scrolls by changing its value.
    vueGenerique->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vueGenerique->verticalScrollBar()->setSingleStep(5);
    // A scroll area receives its mouse events on the viewport, so a filter on the view itself
    // would miss the clicks.
    vueGenerique->viewport()->installEventFilter(this);
    disposition->addWidget(vueGenerique);
    return page;
}

QWidget *FenAProposDe::CreePageConfiguration()
{
    auto *page = new QWidget(pages);
    auto *disposition = new QHBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addStretch();
    labelConfiguration = new QLabel(page);
    labelConfiguration->setTextFormat(Qt::RichText);
    QString texte = QString(MessagesBalises::Interprete(DonneInterpreteur(), DonneResumeModules(listeModules)));
    // Set before the line feeds become <br>, a replacement the label needs because rich text
    // treats a line feed as a space.
    labelConfiguration->setAccessibleName(texte);
    texte.replace(u'\n', QStringLiteral("<br>"));
    labelConfiguration->setText(texte);
    labelConfiguration->setStyleSheet(QStringLiteral("QLabel{color: #FFFFFF;}"));
    labelConfiguration->setFocusPolicy(Qt::TabFocus);
    disposition->addWidget(labelConfiguration);
    disposition->addStretch();
    return page;
}

QWidget *FenAProposDe::CreePageDeveloppement()
{
    auto *page = new QWidget(pages);
    auto *disposition = new QVBoxLayout(page);
    QFile sources(RessourceSources());
    // If the resource is absent or unreadable, the page simply lacks the list of sources and shows
    // the rest.
    if (sources.exists() && sources.open(QIODevice::ReadOnly)) {
        QLabel *label = LabelBlanc(DonneLiensSources(QString::fromUtf8(sources.readAll()), DonneServeurSources()), page);
        label->setObjectName(QStringLiteral("IdentifiantsSources"));
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                       Qt::LinksAccessibleByKeyboard);
        // Qt opens these links itself, so they do not pass through PriseHyperlien.
        label->setOpenExternalLinks(true);
        disposition->addWidget(label);
    }
    disposition->addWidget(LabelBlanc(QStringLiteral("TM: ") + QString::number(1), page));
    // The signed-in account's identifier; empty without an account.
    labelIdentifiantCompte = LabelBlanc(QString(), page);
    labelIdentifiantCompte->setObjectName(QStringLiteral("IdentifiantNuvaris"));
    disposition->addWidget(labelIdentifiantCompte);
    ActualiseIdentifiantCompte();
    disposition->addStretch();
    return page;
}

// Called while the page is being built and again at each request for the window, since the window
// outlives a change of account. The label must already exist.
void FenAProposDe::ActualiseIdentifiantCompte()
{
    labelIdentifiantCompte->setText(QStringLiteral("ID Nuvaris: ") + QString(DonneInfosCompte().DonneIdentifiant()));
}

// Loads the credits for the interface language and surrounds them with blank margins so that they
// scroll in and out of view. Must run after the page is current, because it measures the view.
void FenAProposDe::ChargeGenerique()
{
    eLangue const langue = Traductions::DonneLanguePourApplicationCourante();
    QString chemin;
    if (langue == eLangue::Francais)
        chemin = QStringLiteral(":/fichiers/generiqueFR.html");
    else if (langue == eLangue::Anglais)
        chemin = QStringLiteral(":/fichiers/generiqueEN.html");
    QString html;
    // In a language without credits the path is empty and no file is opened; the view then
    // receives an empty text.
    if (QFile fichier(chemin); !chemin.isEmpty() && fichier.open(QIODevice::ReadOnly))
        html = QString::fromUtf8(fichier.readAll());
    if (QAccessible::isActive()) {
        // Skips the document head so that its contents are not read aloud. A text without </head>
        // gives an empty name.
        UniChaine accessible(html.section(QStringLiteral("</head>"), 1));
        accessible.NettoieHTML();
        vueGenerique->setAccessibleName(QString(accessible));
    }
    QFontMetrics const mesures(font());
    // The view's height less one line of text: 150 pixels with an ascent of 12 and a descent of 3
    // give 135. The lower bound avoids a negative margin when the view is shorter than a line.
    int const marge = std::max(0, vueGenerique->height() - mesures.descent() - mesures.ascent());
    // The credits start below the view's bottom and leave it at the top.
    html.replace(QStringLiteral("<body>"),
                 QStringLiteral("<body><p style=\"line-height: 0; margin-bottom: %1px;\">&nbsp;</p>").arg(marge));
    html.replace(QStringLiteral("</body>"),
                 QStringLiteral("</body><p style=\"line-height: 0; margin-top: %1px;\">&nbsp;</p>").arg(marge));
    vueGenerique->setHtml(html);
}

void FenAProposDe::PriseBoutonInformationsCliquay(int index)
{
    // Stopped for any change of tab and started again for the credits alone, so nothing scrolls
    // behind another page. This also ends a pause made by a click.
    minuterieGenerique->stop();
    switch (index) {
    case 0:
        pages->setCurrentWidget(pageFabricant);
        break;
    case 1:
        // The page is made current before the credits are loaded, so that the view has its real
        // height when it is measured.
        pages->setCurrentWidget(pageGenerique);
        // The text is loaded once per window; coming back to the tab resumes at the scroll
        // position where it was left.
        if (generiqueNonCharge) {
            generiqueNonCharge = false;
            ChargeGenerique();
        }
        minuterieGenerique->start();
        break;
    case 2:
        pages->setCurrentWidget(pageConfiguration);
        break;
    case 3:
        pages->setCurrentWidget(pageDeveloppement);
        break;
    default:
        break;
    }
}

void FenAProposDe::PriseAnimeGenerique()
{
    QScrollBar *barre = vueGenerique->verticalScrollBar();
    int const suivante = barre->value() + 1;
    // Wraps to the start after the last position: with a maximum of 400, the value 399 goes to
    // 400, and the next tick, at 401, returns to the minimum.
    barre->setValue(suivante > barre->maximum() ? barre->minimum() : suivante);
}

void FenAProposDe::PriseBoutonInformationsVersionCliquay()
{
    // 1 means that the short version is displayed, which is what the constructor puts on the
    // button. The state must start at 1, or the first click would show the same text again.
    if (etatBoutonVersion == 1) {
        boutonVersion->setText(QString::fromUtf16(kVersionComplete));
        etatBoutonVersion = 0;
    } else {
        boutonVersion->setText(QString::fromUtf16(kVersionCourte));
        etatBoutonVersion = 1;
    }
}

void FenAProposDe::PriseHyperlien(QString lien)
{
    // Outside an installation there is no legal-notices document to open.
    if (lien.trimmed().isEmpty())
        return;
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), lien,
                                              QString());
}

void FenAProposDe::PriseLienSiteWebBrenmarCliquay(QUrl const &url)
{
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(), url,
                                              true);
}

void FenAProposDe::PriseAjouteOngletInfosDev()
{
    // The shortcut may be pressed repeatedly, but a second tab would get index 4, which has no
    // page.
    if (ongletDeveloppementAjoute)
        return;
    ongletDeveloppementAjoute = true;
    // Appended after the three initial tabs, so it gets index 3. The current tab does not change.
    barreOnglets->addTab(QString(TraduisPourApplication("Développement", kContexteOnglets)));
}

// Reached by keyboard shortcut. It gives no visible confirmation and does nothing without a
// preferences store.
void FenAProposDe::PrisePourSoutienReinitialisationMessagesMemoire()
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        prefs->OublieReponsesDialogues();
}

// Makes a click on the credits pause or resume the scrolling. Qt sends the second press of a
// double click as a separate event type, so both types are handled and two quick clicks toggle
// twice.
bool FenAProposDe::eventFilter(QObject *objet, QEvent *evenement)
{
    if (vueGenerique != nullptr && objet == vueGenerique->viewport() &&
        (evenement->type() == QEvent::MouseButtonPress || evenement->type() == QEvent::MouseButtonDblClick)) {
        if (minuterieGenerique->isActive())
            minuterieGenerique->stop();
        else
            minuterieGenerique->start();
        // Consumes the press: the view starts no text selection and the window does not begin a
        // drag from the credits.
        return true;
    }
    return QLabel::eventFilter(objet, evenement);
}

// Starts a drag of the window. Presses on child widgets that ignore them also arrive here, so the
// window can be held by those areas too.
void FenAProposDe::mousePressEvent(QMouseEvent *evenement)
{
    // Screen coordinates are required: positions relative to the window would shift as the window
    // itself moves.
    dernierePositionSouris = evenement->globalPosition().toPoint();
    deplacement = true;
    QLabel::mousePressEvent(evenement);
}

void FenAProposDe::mouseReleaseEvent(QMouseEvent *evenement)
{
    deplacement = false;
    QLabel::mouseReleaseEvent(evenement);
}

void FenAProposDe::mouseMoveEvent(QMouseEvent *evenement)
{
    if (deplacement) {
        QPoint const position = evenement->globalPosition().toPoint();
        // Moves by the distance covered since the last event: from (500, 300) to (510, 295), a
        // window at (100, 100) goes to (110, 95). The reference point is then updated, otherwise
        // the same distance would be added again.
        move(pos() + position - dernierePositionSouris);
        dernierePositionSouris = position;
    }
    QLabel::mouseMoveEvent(evenement);
}

void FenAProposDe::keyPressEvent(QKeyEvent *evenement)
{
    if (evenement->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Leaves other keys unhandled, so that they can go on to a parent widget.
    evenement->ignore();
}

// Shows the shared window, creating it when there is none. The context serves at creation only: a
// later call with another context shows the existing window with the module summary it already
// had.
FenAProposDe *MontreFenAProposDe(ContextePerso &contexte)
{
    if (gFenAProposDe.isNull())
        gFenAProposDe = new FenAProposDe(contexte);
    FenAProposDe *fenetre = gFenAProposDe.data();
    fenetre->ActualiseIdentifiantCompte();
    fenetre->show();
    RoutinesGeneralesQt::CentreDansEcranActif(*fenetre, false);
    RoutinesFenetre::MetsFenetreEnAvantPlanEtActive(fenetre, true);
    return fenetre;
}

// Destroys the window, which closing merely hides. Calling it without a window, or twice, is
// harmless because deleting null does nothing. It must run while the QApplication still exists, as
// for any widget.
void LibereFenAProposDe()
{
    delete gFenAProposDe.data();
    gFenAProposDe = nullptr;
}

// Returns null before the first request and after LibereFenAProposDe. A window that was closed is
// still returned, so a non-null result does not mean that it is visible.
FenAProposDe *FenAProposDeExistante()
{
    return gFenAProposDe.data();
}

#include "Quorvel/correction-zone/TooltipQt.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QSvgWidget>
#include <QTimer>
#include <QToolButton>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/correction-zone/IControleurVuesTexte.h"
#include "Quorvel/correction-zone/IServicesZoneTexte.h"
#include "Quorvel/correction-zone/LiensInfobulle.h"
#include "Quorvel/correction-zone/PlacementInfobulle.h"
#include "Quorvel/correction-zone/TexteCorrigeQt.h"
#include "Quorvel/online-account/ServicePrononciation.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/shell-windows/GestionnaireLecturePrononciation.h"
#include "Quorvel/shell-windows/LecteurAudio.h"
#include "Quorvel/works/DAfficheurHtmlAbstraitPourQuorvel.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libappgui/gui/ThemesSysteme.h"
#include "libcorekit/strings/UniChemin.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/DLabelElision.h"
#include "libguikit/core/FramePourLayout.h"
#include "libguikit/core/RoutinesGeneralesQt.h"
#include "libguikit/desktop/RoutinesFenetre.h"
#include "libguikit/style/DStyleProxy.h"
#include "libnetkit/viewer/DAfficheurHtmlQtAbs.h"

namespace {

constexpr int kPoliceInfobulle = 23;
constexpr int kPoliceReformulation = 24;
constexpr int kHauteurLigne = 25;

// Commands that stay enabled in a bubble whose buttons are disabled but for
// editing.
constexpr uint64_t kCommandesEdition = 0x10 | 0x40 | 0x80 | 0x100;

TooltipQt::FabriqueAfficheur &Fabrique()
{
    static TooltipQt::FabriqueAfficheur fabrique;
    return fabrique;
}

TooltipQt::PremierPlan &SeamPremierPlan()
{
    static TooltipQt::PremierPlan premierPlan;
    return premierPlan;
}

TooltipQt::AnnonceFocus &SeamAnnonce()
{
    static TooltipQt::AnnonceFocus annonce;
    return annonce;
}

bool AccessibiliteActive()
{
    ReglagesQuorvel const *reglages = ReglagesQuorvel::Instance();
    Reglage const *r =
        reglages ? reglages->DonneReglage(ReglagesQuorvel::Id(ReglagesQuorvel::kTableGeneral, 27)) : nullptr;
    return r != nullptr && r->ValeurBooleen();
}

QFont PolicePreferences(int role)
{
    if (PrefsQt *prefs = PrefsQt::InstanceSiExiste())
        return prefs->DonnePolice(role);
    return QApplication::font();
}

int LargeurReference(int role, int nbLettres)
{
    QFontMetrics const mesure(PolicePreferences(role));
    return mesure.boundingRect(QRect(0, 0, 0xFFFFFF, 0xFFFFFF), 1, QString(nbLettres, QLatin1Char('a'))).width();
}

QString Traduis(char const *texte, char const *contexte = nullptr)
{
    return TraduisPourApplication(texte, contexte != nullptr ? std::string_view(contexte) : std::string_view());
}

// A context button's look, by command.
struct LookBouton {
    uint64_t commande;
    char const *texte;
    char const *contexte;
    char const *icone;
    int reduction;
    int entreeCache;
};

constexpr LookBouton kLooks[] = {
    {0x8, "Corriger", nullptr, ":/Images/InfobulleCorriger.svg", 0, 0},
    {0x10, "Éditer", nullptr, ":/Images/InfobulleModifierBas.svg", 0, 1},
    {0x20, "Rétablir", nullptr, ":/Images/InfobulleRetablir.svg", 0, 2},
    {0x40, "Ignorer", nullptr, ":/Images/InfobulleIgnorerBas.svg", 2, 3},
    {0x80, "Taire", nullptr, ":/Images/InfobulleTaire.svg", 0, 4},
    {0x100, "Réactiver", nullptr, ":/Images/InfobulleRetablir.svg", 0, 5},
    {0x1000, "Ajouter", nullptr, ":/Images/InfobulleAjouter.svg", 4, 6},
    {0x4000, "Régler", "pour infobulle, traduire par Settings", ":/Images/InfobulleReglages.svg", 0, 7},
    {0x80000, nullptr, nullptr, ":/Images/InfobulleCorrecteurBoutonGrammaire.svg", 0, 8},
    {0x20000000, "Uniformiser", "pour infobulle", ":/Images/InfobulleCorriger.svg", 0, 9},
    {0x40000000000, nullptr, nullptr, ":/Images/InfobulleLoupe.svg", 0, 10},
    {0x100000000000, "Synonymes", nullptr, ":/Images/InfobulleLoupe.svg", 0, 10},
    {0x200000000000, "Remplacer", "pour infobulle", ":/Images/InfobulleRemplacerBas.svg", 0, 11},
    {0x400000000000, "Supprimer", "pour infobulle", ":/Images/InfobulleSupprimer.svg", 0, 12},
    {0x2000000000000, "Reformuler", "pour infobulle", ":Images/reformulation.svg", 0, 13},
};

constexpr uint64_t kLoupe = 0x40000000000;
constexpr uint64_t kReformuler = 0x2000000000000;

LookBouton const *Look(uint64_t commande)
{
    for (LookBouton const &l : kLooks)
        if (l.commande == commande)
            return &l;
    return nullptr;
}

// The program's pronunciation player.
class LecteurProgramme : public TooltipQt::LecteurPrononciation {
public:
    void Joue(QString const &adresse) override
    {
        if (!gestionnaire)
            gestionnaire = std::make_unique<GestionnaireLecturePrononciation>();
        gestionnaire->ArreteLecture();
        gestionnaire->AjouteFichierALire(adresse);
        gestionnaire->DemarreLecture();
    }

private:
    std::unique_ptr<GestionnaireLecturePrononciation> gestionnaire;
};

} // namespace

// ---- Seams ----

void TooltipQt::MetsFabriqueAfficheur(FabriqueAfficheur fabrique) { Fabrique() = std::move(fabrique); }

void TooltipQt::MetsPremierPlan(PremierPlan premierPlan) { SeamPremierPlan() = std::move(premierPlan); }

void TooltipQt::MetsAnnonceFocus(AnnonceFocus annonce) { SeamAnnonce() = std::move(annonce); }

void TooltipQt::AnnonceLaBulle()
{
    if (SeamAnnonce()) {
        SeamAnnonce()(this);
        return;
    }
    QAccessibleEvent annonce(this, QAccessible::Focus);
    QAccessible::updateAccessibility(&annonce);
}

void TooltipQt::MetsLecteurPrononciation(std::unique_ptr<LecteurPrononciation> lecteur)
{
    lecteurPrononciation = std::move(lecteur);
}

std::vector<eCommandesCorrecteur> const &TooltipQt::CommandesPermises()
{
    static std::vector<eCommandesCorrecteur> const permises = [] {
        std::vector<eCommandesCorrecteur> v;
        for (uint64_t c : {0x8ull, 0x20ull, 0x100ull, 0x40ull, 0x10ull, 0x80ull, 0x1000ull, 0x4000ull,
                           0x40000000000ull, 0x200000000000ull, 0x400000000000ull, 0x20000000ull, 0x80000ull,
                           0x100000000000ull, 0x2000000000000ull})
            v.push_back(static_cast<eCommandesCorrecteur>(c));
        return v;
    }();
    return permises;
}

// ---- Construction ----

TooltipQt::TooltipQt(QWidget *z, IServicesZoneTexte *s, IControleurVuesTexte *c)
    : QFrame(z, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus), zone(z), services(s),
      controleur(c)
{
    if (AccessibiliteActive())
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFont(PolicePreferences(kPoliceInfobulle));
    largeurReference = LargeurReference(kPoliceInfobulle, 45);
    largeurReferenceReformulation = LargeurReference(kPoliceReformulation, 65);

    installEventFilter(this);
    if (TexteCorrigeQt *vue = Vue())
        vue->installEventFilter(this);
    connect(this, &TooltipQt::SignalAjustePositionQueued, this, &TooltipQt::PriseAjustePosition,
            Qt::QueuedConnection);

    layoutPrincipal = new LayoutInfobulle(this);
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutPrincipal);
    cadreGraphies = new RoutinesGeneralesQt::FramePourLayout<QGridLayout>(this);
    cadreGraphies->setFrameStyle(0x10);
    cadreGraphies->setObjectName(QStringLiteral("FrameApostille"));
    grilleGraphies = cadreGraphies->DonneLayout();
    grilleGraphies->setColumnMinimumWidth(0, 0);
    grilleGraphies->setColumnMinimumWidth(1, 0);
    grilleGraphies->setSpacing(0);
    grilleGraphies->setContentsMargins(0, 0, 0, 0);
    layoutPrincipal->addWidget(cadreGraphies);

    layoutExplication = new QHBoxLayout();
    RoutinesGeneralesQt::EnleveMargesDuLayout(layoutExplication);
    auto fleche = [this](char const *icone) {
        auto *b = new QToolButton(this);
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        b->setFixedWidth(28);
        b->setIcon(QIcon(QString::fromLatin1(icone)));
        return b;
    };
    boutonPrecedent = fleche(":/Images/iconeCorrecteurNaviguerArriereActif.svg");
    boutonSuivant = fleche(":/Images/iconeCorrecteurNaviguerAvantActif.svg");
    espaceurs[0] = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    espaceurs[1] = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    layoutExplication->addWidget(boutonPrecedent);
    layoutExplication->addItem(espaceurs[0]);
    layoutExplication->addItem(espaceurs[1]);
    layoutExplication->addWidget(boutonSuivant);
    layoutPrincipal->addLayout(layoutExplication);

    MetsZoom(1.0);
    connect(boutonPrecedent, &QToolButton::clicked, this, &TooltipQt::PriseDecrementeProposition,
            Qt::UniqueConnection);
    connect(boutonSuivant, &QToolButton::clicked, this, &TooltipQt::PriseIncrementeProposition,
            Qt::UniqueConnection);

    // The first view is ready before the first bubble.
    QTimer::singleShot(1000, this, [this] { DonneAfficheur(); });

    basculePropositions = new BasculeInfobulle(this);
    layoutPrincipal->addWidget(basculePropositions);
    connect(basculePropositions, &BasculeInfobulle::SignalDemandeSelectionIndex, this, [this](int index) {
        if (index == noProposition)
            return;
        noProposition = index;
        if (EstVisible())
            emit SignalChangementPropositionReformulation(index);
    });

    setMouseTracking(true);
    MetsZoom(1.0);
    QFrame::setVisible(false);
    direction = 1;
    basculePropositions->MetsIndexMaximal(0);
    basculePropositions->SelectionneIndex(0);
    AfficheNavigation(false);
}

TooltipQt::~TooltipQt()
{
    // The rows' frames hide as they go: their events must not reach the
    // filter, which reads the views.
    enDestruction = true;
    if (services != nullptr)
        services->AnnuleDemandePropositionsLexicales();
    lignes.clear();
    lecteurPrononciation.reset();
    // The viewers go while the bubble is still whole: a page destroyed with a
    // size script pending answers it at once, and the answer reads the bubble.
    delete afficheurSuivant;
    afficheurSuivant = nullptr;
    delete afficheur;
    afficheur = nullptr;
}

TexteCorrigeQt *TooltipQt::Vue() const { return services != nullptr ? services->DonneTexteCorrigeInfobulle() : nullptr; }

QFrame *TooltipQt::DonneCadreGraphies() const { return cadreGraphies; }

QFont TooltipQt::PoliceBase() const
{
    return PolicePreferences(EstReformulation() ? kPoliceReformulation : kPoliceInfobulle);
}

// ---- The Tooltip operations ----

void TooltipQt::MetsGraphieCourante(int index)
{
    ligneCourante = index;
    nouvelleDetection = false;
}

bool TooltipQt::DonneTexteSelectionne(UniChaine &texte)
{
    texte = afficheur != nullptr ? afficheur->DonneSelectionTexte() : UniChaine();
    return !texte.EstVide();
}

bool TooltipQt::EstVisible() const { return isVisible() || (visibiliteVoulue && attenteTaille); }

void TooltipQt::ActualiseVisibilite(bool montrer, Tooltip *)
{
    ActualiseAffichage();
    MetsVisibilite(montrer && etat != kFermee, false);
}

void TooltipQt::PrepareBoutons(int nb, ItemInfobulle const *liste, int nombre)
{
    std::vector<sGraphieTT> graphies;
    if (liste != nullptr && nb > 0) {
        graphies.reserve(static_cast<size_t>(nb));
        for (int i = 0; i < nb; ++i) {
            sGraphieTT g;
            g.texte = liste[i].texte;
            g.genre = liste[i].genre;
            g.selectionnee = liste[i].courant;
            for (eCommandesCorrecteur c : CommandesPermises())
                if ((liste[i].commandes & c) == c)
                    g.commandes.push_back(c);
            graphies.push_back(std::move(g));
        }
    }
    MetsGraphies(static_cast<int>(graphies.size()), graphies.data(), nombre);
}

void TooltipQt::MetsBoutonsCommandes(UniChaine const &entete, std::vector<uint64_t> const &commandes)
{
    Tooltip::MetsBoutonsCommandes(entete, commandes);
    sGraphieTT g;
    // The header is markup of ours: its text is the mode's name.
    QString libelle = entete;
    libelle.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    g.texte = UniChaine(libelle);
    std::vector<eCommandesCorrecteur> const &permises = CommandesPermises();
    for (uint64_t c : commandes)
        if (std::find(permises.begin(), permises.end(), static_cast<eCommandesCorrecteur>(c)) != permises.end())
            g.commandes.push_back(static_cast<eCommandesCorrecteur>(c));
    MetsGraphies(1, &g, 0);
}

void TooltipQt::MetsCible(int d, int f, Affichage *a, Souligne *s, ElementLDD *e, int j, bool indicateur)
{
    nouvelleDetection = !(e == element && s == souligne && d == debut && f == fin && isVisible());
    placee = false;
    Tooltip::MetsCible(d, f, a, s, e, j, indicateur);
}

void TooltipQt::MetsNbPropositions(int nb) { Tooltip::MetsNbPropositions(nb); }

void TooltipQt::MetsPropositionCourante(int index)
{
    int const dernier = std::max(0, nbPropositions - 1);
    if (index < 0 || index > dernier)
        return;
    Tooltip::MetsNoProposition(index);
    basculePropositions->MetsIndexMaximal(dernier);
    basculePropositions->SelectionneIndex(index);
}

void TooltipQt::DesactiveBoutons(bool desactiver)
{
    for (auto const &l : lignes) {
        if (l->cadreBoutons != nullptr)
            l->cadreBoutons->setDisabled(desactiver);
        if (l->boutonMenu != nullptr)
            l->boutonMenu->setDisabled(desactiver);
    }
}

void TooltipQt::DesactiveBoutonsSaufEdition()
{
    for (auto const &l : lignes) {
        if (l->cadreBoutons == nullptr)
            continue;
        for (BoutonContextuelInfobulle *b : l->cadreBoutons->findChildren<BoutonContextuelInfobulle *>())
            b->setEnabled((static_cast<uint64_t>(b->DonneCommande()) & ~kCommandesEdition) == 0);
    }
}

void TooltipQt::AfficheBoutonMenu(bool visible)
{
    boutonMenuVisible = visible;
    if (!lignes.empty() && lignes.front()->boutonMenu != nullptr)
        lignes.front()->boutonMenu->setVisible(visible);
}

void TooltipQt::AfficheNavigation(bool visible)
{
    navigationVisible = visible;
    boutonPrecedent->setVisible(visible);
    boutonSuivant->setVisible(visible);
    basculePropositions->setVisible(visible);
    setContentsMargins(6, 10, 6, visible ? 1 : 20);
}

// ---- Rows ----

void TooltipQt::MetsGraphies(int nb, sGraphieTT const *graphies, int nombre)
{
    ligneCourante = 0;
    // The rows of a detection bubble of several rows are kept for the next
    // such rows: building and styling every frame, label and button again
    // at each hover of a new word made the bubble slow to come. The others
    // are deleted.
    std::vector<std::unique_ptr<sDonneesTT>> anciennes = std::move(lignes);
    lignes.clear();
    etiquetteNbDetections = nullptr;
    layoutsBoutons.clear();
    if (services != nullptr)
        services->AnnuleDemandePropositionsLexicales();
    if (graphies == nullptr || nb < 0)
        nb = 0;
    nbGraphies = nb;
    nbDetections = nombre;
    bool const reprendre = nb > 1 && !EstReformulation();
    QFont const police = font();
    bool const memePolice = police == policeLignes && police.pixelSize() == policeLignes.pixelSize();
    policeLignes = police;
    for (std::size_t i = 0; i < anciennes.size(); ++i)
        if (!reprendre || static_cast<int>(i) >= nb || anciennes[i]->etiquetteReutilisable == nullptr)
            anciennes[i].reset();
    if (nb > 0) {
        cadreGraphies->setMaximumHeight(static_cast<int>(nb * kHauteurLigne * zoom));
        for (int i = 0; i < nb; ++i) {
            if (static_cast<std::size_t>(i) < anciennes.size() && anciennes[static_cast<std::size_t>(i)]) {
                lignes.push_back(std::move(anciennes[static_cast<std::size_t>(i)]));
                RepriendsLigneGraphie(graphies[i], *lignes.back(), i, memePolice);
                continue;
            }
            lignes.push_back(std::make_unique<sDonneesTT>());
            sDonneesTT &r = *lignes.back();
            AjouteLigneGraphie(graphies[i], r, i);
            grilleGraphies->addWidget(r.cadreGraphie, i, 0);
            r.cadreGraphie->setFont(font());
            r.cadreGraphie->show();
            if (EstReformulation())
                grilleGraphies->setHorizontalSpacing(5);

            auto *cadre = new QFrame(cadreGraphies);
            cadre->setContentsMargins(1, 1, 1, 0);
            cadre->setObjectName(QStringLiteral("FrameBoutonsContextuels"));
            auto *l = new QHBoxLayout(cadre);
            RoutinesGeneralesQt::EnleveMargesDuLayout(l);
            layoutsBoutons[i] = l;
            grilleGraphies->addWidget(cadre, i, 1);
            r.cadreBoutons = cadre;
            cadre->show();
            ActualiseBoutonsContextuels(i);

            bool const choisie = nb > 1 && graphies[i].selectionnee;
            if (choisie)
                ligneCourante = i;
            r.cadreGraphie->setProperty("selectionnay", choisie);

            if (i == 0 && EstReformulation()) {
                auto *cadreMenu = new QFrame(cadreGraphies);
                auto *lm = new QHBoxLayout(cadreMenu);
                RoutinesGeneralesQt::EnleveMargesDuLayout(lm);
                auto *bouton = new QToolButton(cadreMenu);
                bouton->setPopupMode(QToolButton::InstantPopup);
                bouton->setAutoRaise(true);
                bouton->setIcon(QIcon(QStringLiteral(":/Images/BoutonMenu.svg")));
                bouton->setProperty(DStyleProxy::DonneNomStyleDesactiveFlecheMenuBouton(), true);
                bouton->setStyleSheet(QStringLiteral("margin-top: 5px;"));
                lm->addWidget(bouton);
                lm->addItem(new QSpacerItem(2, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
                bouton->setVisible(boutonMenuVisible);
                auto *menu = new QMenu(bouton);
                menu->addAction(Traduis("Copier"), this, &TooltipQt::PriseCopierProposition);
                menu->addSeparator();
                groupeTypeDiff = new QActionGroup(menu);
                groupeTypeDiff->setExclusive(true);
                QAction *insertions = menu->addAction(Traduis("Insertions"));
                QAction *tout = menu->addAction(Traduis("Tout"));
                int donnee = 0;
                for (QAction *a : {insertions, tout}) {
                    a->setCheckable(true);
                    a->setData(donnee++);
                    groupeTypeDiff->addAction(a);
                    connect(a, &QAction::toggled, this, &TooltipQt::PriseTypeDiffReformulation);
                }
                if (ruptureDetectee) {
                    menu->addSeparator();
                    menu->addAction(Traduis("Réglage…"), this, &TooltipQt::PriseAfficheReglagesRupture);
                }
                bouton->setMenu(menu);
                menuReformulation = menu;
                grilleGraphies->addWidget(cadreMenu, 0, 2);
                r.cadreMenu = cadreMenu;
                r.boutonMenu = bouton;
            }
        }
    }
    ActualiseEtiquetteNbDetections();
    MetsTypeDiffReformulation(typeDiffStocke);
}

void TooltipQt::RepriendsLigneGraphie(sGraphieTT const &g, sDonneesTT &r, int i, bool memePolice)
{
    r.texteHtml = QStringLiteral("%1%2%3").arg(QStringLiteral("<html>"),
                                                LiensInfobulle::RecrisGraphie(QString(g.texte)),
                                                QStringLiteral("</html>"));
    r.etiquetteReutilisable->PrendsTexte(r.texteHtml, true);
    if (!memePolice) {
        r.etiquetteReutilisable->PrendsPolice(font());
        r.cadreGraphie->setFont(font());
    }
    // The label's size follows its text: the row is laid out again.
    r.etiquetteReutilisable->updateGeometry();
    r.cadreGraphie->setMinimumHeight(static_cast<int>(zoom * kHauteurLigne));

    auto *l = static_cast<QBoxLayout *>(r.cadreBoutons->layout());
    layoutsBoutons[i] = l;
    // The loupe asks the zone about the new texts: its row is made anew.
    bool const loupe = std::find(g.commandes.begin(), g.commandes.end(), static_cast<eCommandesCorrecteur>(kLoupe)) !=
                       g.commandes.end();
    bool const memesBoutons = memePolice && !loupe && r.commandes == g.commandes;
    r.commandes = g.commandes;
    r.cadreBoutons->setEnabled(true);
    if (memesBoutons) {
        for (int k = 0; k < l->count(); ++k)
            if (QWidget *w = l->itemAt(k)->widget())
                w->setEnabled(true);
    } else {
        ActualiseBoutonsContextuels(i);
    }

    bool const choisie = g.selectionnee;
    if (choisie)
        ligneCourante = i;
    if (r.cadreGraphie->property("selectionnay").toBool() != choisie) {
        r.cadreGraphie->setProperty("selectionnay", choisie);
        // The sheet styles the chosen row by this property.
        r.cadreGraphie->style()->unpolish(r.cadreGraphie);
        r.cadreGraphie->style()->polish(r.cadreGraphie);
        r.cadreGraphie->update();
    }
}

void TooltipQt::AjouteLigneGraphie(sGraphieTT const &g, sDonneesTT &r, int)
{
    auto *cadre = new QFrame(cadreGraphies);
    cadre->setMaximumWidth(300);
    cadre->setMinimumHeight(static_cast<int>(zoom * kHauteurLigne));
    auto *l = new QHBoxLayout(cadre);
    RoutinesGeneralesQt::EnleveMargesDuLayout(l);
    r.cadreGraphie = cadre;
    cadre->setObjectName(QStringLiteral("graphieLabel"));
    r.texteHtml = QStringLiteral("%1%2%3").arg(QStringLiteral("<html>"),
                                                LiensInfobulle::RecrisGraphie(QString(g.texte)),
                                                QStringLiteral("</html>"));
    auto *etiquette = new DLabelElision(cadre);
    etiquette->PrendsModeElision(DLabelElision::ElisionFin);
    etiquette->PrendsTexte(r.texteHtml, true);
    etiquette->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    etiquette->PrendsPolice(font());
    bool const reformuler =
        EstReformulation() && std::find(g.commandes.begin(), g.commandes.end(),
                                        static_cast<eCommandesCorrecteur>(kReformuler)) != g.commandes.end();
    if (reformuler) {
        cadre->setCursor(Qt::PointingHandCursor);
        auto *image = new QSvgWidget(QStringLiteral(":Images/reformulation.svg"), cadre);
        image->setFixedSize(16, 16);
        l->addWidget(image);
        l->addSpacing(5);
    }
    l->addWidget(etiquette);
    if (EstReformulation())
        l->addSpacing(5);
    if (!EstReformulation() && nbGraphies > 1)
        r.etiquetteReutilisable = etiquette;
    if (nbGraphies == 1) {
        etiquetteNbDetections = new QLabel(cadre);
        etiquetteNbDetections->setTextFormat(Qt::RichText);
        etiquetteNbDetections->setObjectName(QStringLiteral("EtiquetteNbDectections"));
        etiquetteNbDetections->setCursor(Qt::PointingHandCursor);
        l->addWidget(etiquetteNbDetections);
        etiquetteNbDetections->hide();
        etiquetteNbDetections->setFont(font());
        etiquetteNbDetections->installEventFilter(this);
    }
    r.commandes = g.commandes;
}

void TooltipQt::ActualiseEtiquetteNbDetections()
{
    if (etiquetteNbDetections == nullptr)
        return;
    etiquetteNbDetections->setText(QStringLiteral("(%1)").arg(nbDetections));
    etiquetteNbDetections->setVisible(nbDetections >= 2);
}

void TooltipQt::ActualiseBoutonsContextuels(int ligne)
{
    if (ligne < 0 || static_cast<size_t>(ligne) >= layoutsBoutons.size() || ligne >= static_cast<int>(lignes.size()))
        return;
    auto const it = layoutsBoutons.find(ligne);
    if (it == layoutsBoutons.end() || it->second == nullptr)
        return;
    QBoxLayout *l = it->second;
    while (QLayoutItem *item = l->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bool loupe = false;
    std::vector<eCommandesCorrecteur> const &permises = CommandesPermises();
    for (eCommandesCorrecteur c : lignes[static_cast<size_t>(ligne)]->commandes) {
        if (std::find(permises.begin(), permises.end(), c) == permises.end())
            continue;
        BoutonContextuelInfobulle *bouton = CreeBoutonContextuel(c, ligne);
        if (static_cast<uint64_t>(c) == kLoupe) {
            loupe = true;
            l->addStretch();
            QSizePolicy politique = bouton->sizePolicy();
            politique.setRetainSizeWhenHidden(true);
            bouton->setSizePolicy(politique);
            bouton->hide();
            l->addWidget(bouton);
            if (services != nullptr) {
                QPointer<BoutonContextuelInfobulle> garde(bouton);
                QPointer<TooltipQt> bulle(this);
                services->DemandePropositionsLexicalesInfobulle(
                    [bulle] {
                        QStringList textes;
                        if (bulle)
                            for (auto const &r : bulle->lignes)
                                textes.append(r->texteHtml);
                        return textes;
                    },
                    [garde](bool trouve) {
                        if (garde)
                            garde->setVisible(trouve);
                    });
            }
        } else {
            l->addWidget(bouton);
            bouton->show();
        }
    }
    if (!loupe)
        l->addStretch();
}

BoutonContextuelInfobulle *TooltipQt::CreeBoutonContextuel(eCommandesCorrecteur commande, int ligne)
{
    auto *bouton = new BoutonContextuelInfobulle(commande, ligne);
    double const p = font().pixelSize() > 0 ? font().pixelSize() : QFontInfo(font()).pixelSize();
    QSizeF taille(p, p);
    if (LookBouton const *look = Look(static_cast<uint64_t>(commande))) {
        if (look->texte != nullptr) {
            bouton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            bouton->setText(Traduis(look->texte, look->contexte));
        }
        auto it = icones.find(look->entreeCache);
        if (it == icones.end())
            it = icones.emplace(look->entreeCache, QIcon(QString::fromUtf8(look->icone))).first;
        taille -= QSizeF(look->reduction, look->reduction);
        bouton->setIconSize(taille.toSize());
        bouton->setIcon(it->second);
        if (look->commande == 0x80000)
            bouton->setAccessibleName(Traduis("Lien vers les guides"));
        if (look->commande == kLoupe)
            bouton->setMinimumWidth(20);
    }
    bouton->setFont(font());
    bouton->setText(QStringLiteral(" ") + bouton->text());
    bouton->setAutoRaise(true);
    bouton->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    connect(bouton, &BoutonContextuelInfobulle::SignalActionCorrecteur, this, &TooltipQt::SignalCmdCorrecteur,
            Qt::UniqueConnection);
    bouton->installEventFilter(this);
    return bouton;
}

// ---- The explanation views ----

DAfficheurHtmlAbstraitPourQuorvel *TooltipQt::DonneAfficheurHtml() { return DonneAfficheur(); }

namespace {

DAfficheurHtmlAbstraitPourQuorvel *NouvelAfficheur(QWidget *parent)
{
    if (Fabrique())
        return Fabrique()(parent);
    return CreeAfficheurHtml(parent, nullptr);
}

} // namespace

DAfficheurHtmlAbstraitPourQuorvel *TooltipQt::DonneAfficheur()
{
    if (afficheur == nullptr) {
        afficheur = NouvelAfficheur(this);
        if (afficheur == nullptr)
            return nullptr;
        PrepareAfficheur(afficheur);
        layoutExplication->insertWidget(layoutExplication->indexOf(espaceurs[0]), afficheur->PreteMoiEnWidget());
    }
    return afficheur;
}

void TooltipQt::PrepareAfficheur(DAfficheurHtmlAbstraitPourQuorvel *vue)
{
    DAfficheurHtmlQtAbs *widget = vue->PreteMoiEnWidget();
    vue->MetsZoomActif(false);
    widget->PrendsPoliceParDefaut(PoliceBase(), true);
    vue->ActualiserPolitiqueBarreDefilement(eOrientationHorizontale, ePolitiqueJamais);
    vue->ActiveSelectionMotSurSimpleClic(true);
    widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    widget->hide();
    widget->setFrameStyle(0);
    widget->setObjectName(QStringLiteral("TexteRiche"));
    vue->Zoom(zoom);
    vue->MetsPageVide();
    connect(widget, &DAfficheurHtmlQtAbs::SignalUrlChangay, this, &TooltipQt::PriseUrlChangay, Qt::UniqueConnection);
    connect(widget, &DAfficheurHtmlQtAbs::SignalDoubleCliquay, this,
            [this](QString const &mot, QString const &) { PriseDoubleCliquay(mot); });
    connect(widget, &DAfficheurHtmlQtAbs::SignalChargementTerminay, this, [this](bool) {
        chargementEnCours = false;
        PriseTailleWebKitChangay();
    });
    connect(widget, &DAfficheurHtmlQtAbs::SignalAfficheMenuContextuel, this, &TooltipQt::SignalAfficheMenuContextuel,
            Qt::UniqueConnection);
    vue->InstalleEventFilterSurWebView(this);
}

void TooltipQt::AffichePage(UniChaine const &html, UniChemin const &dossierDeBase) { AfficheHtml(html, dossierDeBase); }

void TooltipQt::AfficheHtml(UniChaine const &html, UniChemin const &dossierBase)
{
    DonneAfficheur();
    if (afficheurSuivant != nullptr && nouvelleDetection && afficheur != nullptr) {
        afficheur->PeutCacher();
        QWidget *ancien = afficheur->PreteMoiEnWidget();
        int const index = layoutExplication->indexOf(ancien);
        layoutExplication->removeWidget(ancien);
        // The bubble's filter sees the old view's last events: it must not be
        // taken for the current view any more.
        afficheur = afficheurSuivant;
        afficheurSuivant = nullptr;
        delete ancien;
        PrepareAfficheur(afficheur);
        layoutExplication->insertWidget(index >= 0 ? index : layoutExplication->indexOf(espaceurs[0]),
                                        afficheur->PreteMoiEnWidget());
    }
    if (afficheurSuivant == nullptr) {
        afficheurSuivant = NouvelAfficheur(this);
        if (afficheurSuivant != nullptr) {
            afficheurSuivant->PrendsUrl(QUrl(QStringLiteral("about:blank")));
            afficheurSuivant->DoitAfficher();
            afficheurSuivant->PreteMoiEnWidget()->hide();
        }
    }
    if (afficheur == nullptr)
        return;
    tailleARecalculer = true;
    afficheur->MetsCouleurArrierePlan(EstReformulation() ? QColor(245, 249, 254) : QColor(255, 255, 255));
    int const w = EstReformulation() ? largeurReferenceReformulation : largeurReference;
    afficheur->PrendsLargeurFixe(std::max(static_cast<int>(w * zoom), DonneLargeurGraphies(true)));
    afficheur->PrendsCheminContenu(UniChaine(dossierBase));
    afficheur->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueJamais);
    AppliquePolice();
    if (occurrenceSeulement) {
        attenteTaille = false;
        dernierHtml = html;
        nouvelleDetection = false;
        visibiliteVoulue = true;
        QFrame::setVisible(true);
        return;
    }
    if (nouvelleDetection) {
        QFrame::setVisible(false);
        afficheur->PreteMoiEnWidget()->hide();
        afficheur->PrendsTailleFixe(QSize(0, 0));
        afficheur->DoitAfficher();
    } else {
        if (!visibiliteVoulue) {
            QFrame::setVisible(false);
        } else if (html == dernierHtml) {
            PriseTailleWebKitChangay();
            nouvelleDetection = true;
            return;
        }
    }
    ++generationPage;
    dernierHtml = html;
    nouvelleDetection = true;
    if (html.EstVide()) {
        // Nothing to load: the rows alone are measured.
        chargementEnCours = false;
        return;
    }
    afficheur->MetsForceRafraichissement(true);
    chargementEnCours = true;
    afficheur->PrendsHtml(html, true);
}

// ---- Display ----

void TooltipQt::ActualiseAffichage()
{
    if (!attenteTaille && etat != kFermee) {
        ActualiseEtiquetteNbDetections();
        tailleARecalculer = true;
        PriseTailleWebKitChangay();
    }
    cadreGraphies->setVisible(etat == kCorrection || etat == kReformulation);
    if (etat != kFermee) {
        if (afficheur != nullptr)
            afficheur->Zoom(zoom);
        attenteTaille = true;
        setMinimumSize(size());
        if (afficheur != nullptr && afficheur->PreteMoiEnWidget()->isHidden())
            afficheur->PrendsTaille(QSize(0, window()->width()));
        cadreGraphies->setProperty("BulleOuverte", true);
    } else {
        if (afficheur != nullptr) {
            afficheur->PrendsTailleFixe(QSize(0, 0));
            afficheur->PreteMoiEnWidget()->hide();
            afficheur->PreteMoiEnWidget()->setCursor(Qt::ArrowCursor);
        }
        setMinimumSize(0, 0);
        cadreGraphies->setProperty("BulleOuverte", false);
        QFrame::setVisible(false);
    }
    PriseAjustePosition();
    // Setting a sheet restyles every row: it is composed once per kind (again
    // after a refresh of the fonts and theme) and set only when it changed.
    RoutinesQuorvelQtGui::eFeuilleDeStyleQt const genre = ThemesSysteme::DonneDesactiveThemeComplet()
                                                              ? RoutinesQuorvelQtGui::kFeuilleMinimale
                                                              : RoutinesQuorvelQtGui::kFeuilleInfobulleCorr;
    QString &feuille = feuilles[static_cast<int>(genre)];
    if (feuille.isNull())
        feuille = RoutinesQuorvelQtGui::FeuilleDeStyle(genre, QFont(), true);
    if (feuille != styleSheet())
        setStyleSheet(feuille);
    emit SignalAjustePositionQueued();
}

void TooltipQt::MetsType(int type)
{
    Tooltip::MetsEtat(type);
    AppliquePolice();
    if (type != kReformulation) {
        AfficheBoutonMenu(false);
        AfficheNavigation(false);
    }
    int const cote = type == kReformulation ? 8 : 0;
    espaceurs[0]->changeSize(cote, cote, QSizePolicy::Minimum, QSizePolicy::Minimum);
    espaceurs[1]->changeSize(cote, cote, QSizePolicy::Minimum, QSizePolicy::Minimum);
    layoutExplication->invalidate();
    setProperty("reformulation", type == kReformulation);
    style()->unpolish(this);
    style()->polish(this);
    setContentsMargins(1, 1, 1, 1);
    update();
}

void TooltipQt::MetsVisibilite(bool visible, bool sansMemoriser)
{
    if (!sansMemoriser)
        visibiliteVoulue = visible;
    if (visible && attenteTaille)
        return;
    QFrame::setVisible(visible);
    if (!visible && EstReformulation())
        direction = 0;
}

// ---- Fonts and zoom ----

void TooltipQt::AppliquePolice()
{
    QFont const f = PoliceBase();
    QFont echelle = f;
    int const pixels = f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
    echelle.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels * zoom))));
    setFont(echelle);
    if (afficheur != nullptr)
        afficheur->PreteMoiEnWidget()->PrendsPoliceParDefaut(f, true);
}

void TooltipQt::MetsZoom(double facteur)
{
    if (!std::isfinite(facteur) || facteur <= 0.0)
        return;
    zoom = facteur;
    if (etat != kFermee && controleur != nullptr && cadreGraphies != nullptr && isVisible())
        controleur->FermeInfobulle();
    AppliquePolice();
    cadreGraphies->setMinimumHeight(static_cast<int>(zoom * kHauteurLigne));
    if (etiquetteNbDetections != nullptr)
        etiquetteNbDetections->setFont(font());
    PriseRafraichisToi();
}

void TooltipQt::PriseRafraichisToi()
{
    feuilles.clear();
    AppliquePolice();
    for (QLabel *l : cadreGraphies->findChildren<QLabel *>())
        l->setFont(font());
    for (DLabelElision *l : cadreGraphies->findChildren<DLabelElision *>())
        l->PrendsPolice(font());
}

// ---- Links ----

void TooltipQt::PriseUrlChangay(QUrl url)
{
    LiensInfobulle::LienLu const lien = LiensInfobulle::LisLien(url);
    switch (lien.action) {
    case kQorvinfobulleRedimensionner:
        if (afficheur != nullptr)
            afficheur->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueJamais);
        tailleARecalculer = true;
        largeurStandard = false;
        PriseTailleWebKitChangay();
        return;
    case kQorvinfobulleMotDoubleCliquay:
        PriseDoubleCliquay(QString());
        return;
    case kQorvinfobulleJouerPrononciation: {
        std::optional<UniChaine> const fichier = TrouveValeurParametreDeLien(lien.parametres, kNomParamUrlFichier);
        if (!fichier)
            return;
        std::optional<QString> const adresse =
            LiensInfobulle::AdressePrononciation(QString(DonneUrlServicePrononciation()), QString(*fichier));
        if (!adresse)
            return;
        if (!lecteurPrononciation)
            lecteurPrononciation = std::make_unique<LecteurProgramme>();
        lecteurPrononciation->Joue(*adresse);
        return;
    }
    case kQorvinfobulleAfficherLienURL: {
        // Only a web address reaches the browser.
        std::optional<UniChaine> const externe = TrouveValeurParametreDeLien(lien.parametres, kNomParamUrlExterne);
        if (!externe || !LiensInfobulle::EstAdresseWebOuvrable(QString(*externe)))
            return;
        break;
    }
    default: break;
    }
    if (controleur != nullptr)
        controleur->TraiteUrlInfobulle(lien.action, lien.parametres);
}

void TooltipQt::PriseDoubleCliquay(QString)
{
    if (controleur != nullptr)
        controleur->OuvreDictionnairesSurMotInfobulle();
}

// ---- The rephrasing menu and arrows ----

void TooltipQt::PriseCopierProposition()
{
    if (controleur == nullptr)
        return;
    QString const texte = controleur->DonneTexteReformulationACopier(this);
    if (!texte.isEmpty())
        QApplication::clipboard()->setText(texte, QClipboard::Clipboard);
}

bool TooltipQt::MetsTypeDiffReformulation(int type)
{
    bool const change = type != typeDiffStocke;
    typeDiffStocke = type;
    if (groupeTypeDiff != nullptr)
        for (QAction *a : groupeTypeDiff->actions())
            if (a->data().toInt() == type) {
                if (!a->isChecked())
                    a->trigger();
                break;
            }
    return change;
}

void TooltipQt::PriseTypeDiffReformulation(bool estCochay)
{
    if (!estCochay || groupeTypeDiff == nullptr || groupeTypeDiff->checkedAction() == nullptr)
        return;
    int const type = groupeTypeDiff->checkedAction()->data().toInt();
    if (MetsTypeDiffReformulation(type))
        emit SignalChangementTypeDiffReformulation(type);
}

void TooltipQt::PriseAfficheReglagesRupture()
{
    if (controleur != nullptr)
        controleur->AfficheReglagesRupture();
}

void TooltipQt::PriseDecrementeProposition()
{
    int const dernier = std::max(0, nbPropositions - 1);
    if (noProposition <= 0) {
        basculePropositions->SelectionneIndex(dernier);
    } else {
        basculePropositions->SelectionneIndex(noProposition - 1);
        placee = true;
    }
}

void TooltipQt::PriseIncrementeProposition()
{
    int const dernier = std::max(0, nbPropositions - 1);
    if (noProposition >= dernier) {
        basculePropositions->SelectionneIndex(0);
    } else {
        basculePropositions->SelectionneIndex(noProposition + 1);
        placee = true;
    }
}

// ---- Measuring ----

int TooltipQt::DonneLargeurGraphies(bool enPixelsEcran)
{
    if (EstReformulation())
        return largeurReferenceReformulation;
    int total = 0;
    for (int colonne = 0; colonne < grilleGraphies->columnCount(); ++colonne) {
        int largeur = 0;
        for (int ligne = 0; ligne < grilleGraphies->rowCount(); ++ligne) {
            QLayoutItem *item = grilleGraphies->itemAtPosition(ligne, colonne);
            if (item == nullptr || item->widget() == nullptr)
                continue;
            item->widget()->adjustSize();
            largeur = std::max(largeur, item->widget()->width());
        }
        if (colonne == 0) {
            adjustSize();
            cadreGraphies->adjustSize();
        }
        total += largeur;
    }
    return enPixelsEcran ? total : static_cast<int>(total / zoom);
}

int TooltipQt::AligneSurPixelsPhysiques(int taille) const
{
    QWidget const *parent = parentWidget();
    return PlacementInfobulle::AligneSurPixelsPhysiques(taille, parent != nullptr ? parent->devicePixelRatioF()
                                                                                  : devicePixelRatioF());
}

void TooltipQt::PriseTailleWebKitChangay()
{
    if (!tailleARecalculer)
        return;
    if (chargementEnCours)
        return;  // the page's load end measures it
    tailleARecalculer = false;
    bulleDefilable = false;
    int const a = DonneLargeurGraphies(false);
    int b = afficheur != nullptr ? static_cast<int>(afficheur->PreteMoiEnWidget()->width() / zoom) : 0;
    if (EstReformulation())
        b = largeurReferenceReformulation;
    else if (largeurStandard)
        b = std::max(largeurReference, a);  // the rows were measured just above
    largeurStandard = true;
    uint64_t const generation = ++generationPage;
    if (dernierHtml.EstVide() || afficheur == nullptr) {
        // No page: the bubble shows its rows alone, once the display that
        // asked for the measurement has set its waiting state.
        QPointer<TooltipQt> garde(this);
        QTimer::singleShot(0, this, [garde, generation] {
            if (garde && garde->generationPage == generation)
                garde->AppliqueTailleSansPage();
        });
        return;
    }
    QString const script = QStringLiteral("redimensionne_infobulle(%1, %2)").arg(a).arg(b);
    QPointer<TooltipQt> garde(this);
    afficheur->EvalueJavaScript(script, [garde, generation](QVariant const &resultat) {
        if (garde && !garde->enDestruction && garde->generationPage == generation)
            garde->AppliqueTailleContenu(resultat);
    });
}

void TooltipQt::AppliqueTailleSansPage()
{
    if (afficheur != nullptr) {
        afficheur->PrendsTailleFixe(QSize(0, 0));
        afficheur->PreteMoiEnWidget()->hide();
    }
    attenteTaille = false;
    if (etat == kFermee)
        return;
    setMinimumSize(0, 0);
    adjustSize();
    QFrame::setVisible(visibiliteVoulue);
    PriseAjustePosition();
}

void TooltipQt::AppliqueTailleContenu(QVariant const &resultat)
{
    // A closed bubble only stops waiting. A page that answers nothing usable
    // (no size script, an error) still lets the proposals show, at the size
    // the bubble has.
    if (etat == kFermee) {
        attenteTaille = false;
        return;
    }
    if (std::optional<QSizeF> const contenu = PlacementInfobulle::LisTailleContenu(resultat);
        contenu && afficheur != nullptr) {
        QWidget const *parent = parentWidget();
        QScreen *ecran = screen();
        QSize const disponible = ecran != nullptr ? ecran->availableGeometry().size() : QSize();
        PlacementInfobulle::TailleVue const t = PlacementInfobulle::CalculeTailleVue(
            *contenu, zoom, parent != nullptr ? parent->height() : 0,
            QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent), disponible);
        if (t.defilable) {
            bulleDefilable = true;
            afficheur->ActualiserPolitiqueBarreDefilement(eOrientationVerticale, ePolitiqueSelonBesoin);
        }
        afficheur->PrendsTailleFixe(
            QSize(AligneSurPixelsPhysiques(t.taille.width()), AligneSurPixelsPhysiques(t.taille.height())));
        QWidget *vue = afficheur->PreteMoiEnWidget();
        vue->adjustSize();
        vue->show();
        setMinimumSize(0, 0);
        adjustSize();
        PriseAjustePosition();
    }
    attenteTaille = false;
    QWidget *active = QApplication::activeWindow();
    TexteCorrigeQt *texte = Vue();
    bool const garderDevant = active != nullptr && !active->isModal() && active != window() &&
                              (texte == nullptr || active != texte->window());
    if (garderDevant && SeamPremierPlan())
        SeamPremierPlan()(true);
    QFrame::setVisible(visibiliteVoulue);
    if (garderDevant && SeamPremierPlan())
        SeamPremierPlan()(false);
}

// ---- Placement ----

void TooltipQt::PriseAjustePosition()
{
    TexteCorrigeQt *vue = Vue();
    if (vue == nullptr || vue->parentWidget() == nullptr) {
        QFrame::setVisible(false);
        if (EstReformulation())
            direction = 0;
        placee = false;
        return;
    }
    layoutPrincipal->invalidate();
    grilleGraphies->activate();
    adjustSize();
    SegmentsTexte const segments = vue->DonneSegmentsIntervalle(debut, fin, element);
    if (segments.isEmpty())
        return;
    QRect const liste = vue->DonneRectangleSelectionListe();
    QWidget *viewport = vue->viewport();
    PlacementInfobulle::EntreeAncrage entree;
    entree.segments = segments;
    entree.vue = viewport->rect();
    entree.reformulation = EstReformulation();
    entree.modeReformulation = services != nullptr && services->EstModeReformulation();
    if (!entree.reformulation && liste.isEmpty())
        entree.curseur = viewport->mapFromGlobal(QCursor::pos());
    PlacementInfobulle::Ancrage const ancrage = PlacementInfobulle::CalculeAncrage(entree);
    ecartVertical = static_cast<short>(ancrage.ecartVertical);
    if (entree.reformulation)
        decalageHorizontal = static_cast<short>(ancrage.decalageHorizontal);
    if (ancrage.boite.isEmpty()) {
        QFrame::setVisible(false);
        placee = false;
        if (entree.reformulation)
            direction = 0;
        return;
    }
    // A bubble still waiting for its size is not placed yet: a rephrasing
    // bubble must not choose its side from a size it does not have.
    if (visibiliteVoulue && !isVisible() && etat != kFermee && !attenteTaille) {
        QFrame::setVisible(true);
        placee = true;
    }
    QMargins const marges = contentsMargins();
    QRect b(pos(), QSize(frameGeometry().width() - marges.left() - marges.right(), frameGeometry().height()));
    b.moveTopLeft(viewport->mapToGlobal(ancrage.point));
    QRect d = PlacementInfobulle::RectangleDetection(ancrage, segments, entree.reformulation);
    d.moveTopLeft(viewport->mapToGlobal(d.topLeft()));
    QRect const barre = services != nullptr ? services->DonneRectBarreDeControle() : QRect();
    if (!entree.reformulation) {
        RoutinesFenetre::DeplaceFenetreSiSorsDeLecranOuSurRect(this, b, d, liste, barre, 5,
                                                               RoutinesFenetre::DirectionLibre);
        return;
    }
    RoutinesFenetre::eDirectionAffichage voulue =
        placee ? static_cast<RoutinesFenetre::eDirectionAffichage>(direction)
               : RoutinesFenetre::DirectionIndeterminee;
    direction = RoutinesFenetre::DeplaceFenetreSiSorsDeLecranOuSurRect(this, b, d, liste, barre, 5, voulue);
    if (!attenteTaille)
        placee = true;
}

// ---- Input ----

bool TooltipQt::event(QEvent *e)
{
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && zone != nullptr)
        return QCoreApplication::sendEvent(zone, e);
    return QFrame::event(e);
}

void TooltipQt::enterEvent(QEnterEvent *e)
{
    if (TexteCorrigeQt *vue = Vue())
        vue->ArreteMinuteriesMarques();
    QFrame::enterEvent(e);
}

void TooltipQt::ActiveFenetreVue()
{
    TexteCorrigeQt *vue = Vue();
    if (vue != nullptr && !vue->window()->isActiveWindow())
        vue->window()->activateWindow();
}

void TooltipQt::mousePressEvent(QMouseEvent *e)
{
    TraiteClicGraphie(e, 1);
    ActiveFenetreVue();
    e->accept();
}

void TooltipQt::mouseDoubleClickEvent(QMouseEvent *e)
{
    TraiteClicGraphie(e, 2);
    e->accept();
}

void TooltipQt::TraiteClicGraphie(QMouseEvent *e, int nbClics)
{
    QPoint const position = cadreGraphies->mapFrom(this, e->position().toPoint());
    int y = 0;
    for (int i = 0; i < nbGraphies && i < grilleGraphies->rowCount(); ++i) {
        int x = 0;
        int hauteur = 0;
        for (int colonne = 0; colonne < 2; ++colonne) {
            QRect const cellule = grilleGraphies->cellRect(i, colonne);
            QRect const r(QPoint(x, y), cellule.size());
            if (r.contains(position)) {
                if (controleur != nullptr)
                    controleur->TraiteEvenementInfobulle(this, colonne == 0, i, nbClics);
                if (TexteCorrigeQt *vue = Vue())
                    vue->PriseRedessineToi();
                return;
            }
            x += cellule.width();
            hauteur = cellule.height();
        }
        y += hauteur;
    }
}

void TooltipQt::setVisible(bool visible)
{
    QFrame::setVisible(visible);
    QWidget *modal = QApplication::activeModalWidget();
    QWidget *fenetre = window();
    if (modal != nullptr && fenetre->parentWidget() != nullptr && modal->parentWidget() != nullptr &&
        fenetre->parentWidget()->window() == modal->parentWidget()->window())
        RoutinesFenetre::MetsFenetreEnAvantPlan(modal);
}

void TooltipQt::TransmetsMolette(QEvent *e)
{
    TexteCorrigeQt *vue = Vue();
    if (vue != nullptr)
        QCoreApplication::sendEvent(vue->viewport(), e);
}

bool TooltipQt::eventFilter(QObject *o, QEvent *e)
{
    if (enDestruction)
        return false;
    if (e->type() == QEvent::Wheel) {
        if (afficheur != nullptr && afficheur->EstCeWebView(o)) {
            moletteSurAfficheur = true;
            if (!bulleDefilable) {
                TransmetsMolette(e);
                return true;
            }
            return false;
        }
        if (!moletteSurAfficheur && o == this) {
            TransmetsMolette(e);
            moletteSurAfficheur = false;
            return false;
        }
        moletteSurAfficheur = false;
    }
    if (AccessibiliteActive()) {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape && EstVisible()) {
            QFrame::setVisible(false);
            AnnonceLaBulle();
            return true;
        }
        if (EstVisible() && e->type() == QEvent::FocusIn) {
            ConstruisTexteAccessible();
            if (accessibleName() != texteAccessible) {
                setAccessibleName(texteAccessible);
                AnnonceLaBulle();
                return true;
            }
        }
        return false;
    }
    if (o == this)
        return false;
    auto const *parent = o->parent();
    TexteCorrigeQt *vue = Vue();
    bool const nonActive = vue != nullptr && !vue->window()->isActiveWindow();
    if (o->objectName() == QLatin1String("FrameBoutonsContextuels") && e->type() == QEvent::WindowActivate) {
        if (nonActive)
            vue->window()->activateWindow();
    } else if (o == etiquetteNbDetections) {
        if (e->type() == QEvent::MouseButtonRelease && controleur != nullptr)
            controleur->SelectionneDetectionDeInfobulle(this);
    } else if ((afficheur != nullptr && afficheur->EstCeWebView(o)) ||
               (parent != nullptr && parent->objectName() == QLatin1String("FrameBoutonsContextuels"))) {
        if (e->type() == QEvent::MouseButtonPress && nonActive)
            vue->window()->activateWindow();
    }
    return false;
}

// ---- Screen readers ----

void TooltipQt::ConstruisTexteAccessible()
{
    QString const virgule = QString(AccessibiliteQt::kVirgule);
    QString const point = QString(AccessibiliteQt::kPoint);
    QString const espace = QString(AccessibiliteQt::kEspace);
    QString t = Traduis("Infobulle") + virgule;
    if (services != nullptr)
        t += QString(services->DonneTexteSelectionneInfobulle());
    t += point;
    for (auto const &l : lignes)
        t += LiensInfobulle::SansBalises(l->texteHtml) + point;
    QString explication = QString(dernierHtml);
    // Each line break, however it is written, ends a sentence for the reader.
    static QRegularExpression const saut(QStringLiteral("<(/br|br\\s*/?)>"), QRegularExpression::CaseInsensitiveOption);
    explication.replace(saut, point + QStringLiteral("<br/>"));
    explication.replace(QLatin1String("</div>"), espace + QLatin1String("</div>"));
    explication = LiensInfobulle::SansBalises(explication);
    if (!explication.trimmed().isEmpty()) {
        t += explication;
        if (!explication.trimmed().endsWith(QLatin1Char('.')))
            t += point;
    }
    t += espace + Traduis("Appuyer sur la touche d’échappement pour quitter l’infobulle.");
    texteAccessible = t;
}

// The builders of the panel view's controls: each turns one settings node into
// toolkit widgets, connects their change signals to the edit handlers, and
// returns the (widget, node) pairs the view maps.

#include <climits>
#include <cmath>

#include <QAccessible>
#include <QButtonGroup>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardItem>
#include <QToolButton>
#include <QVBoxLayout>

#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/ContexteDAffichage.h"
#include "Quorvel/preferences/ReglagesQuorvel.h"
#include "Quorvel/preferences-window/VuePanneauReglage.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappcore/connector/ReseauIniQuorvel.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/settings/Reglage.h"
#include "libguikit/composites/WidgetListeEditable.h"
#include "libguikit/core/AccessibiliteQt.h"
#include "libguikit/core/DCheckBox.h"
#include "libguikit/core/DComboBoxAvecDLabelElision.h"
#include "libguikit/core/DGroupBox.h"
#include "libguikit/core/DRadioButton.h"
#include "libguikit/core/DSlider.h"
#include "libguikit/core/DSpinBox.h"
#include "libguikit/style/DStyleProxy.h"
#include "libparlance/catalogue/ReglagesLing.h"

using panneaux_reglages::Reecris;

// Shared by the panel view's builders; ConstruireCurseur uses it to report a decimal slider whose
// range had to be cut.
Q_LOGGING_CATEGORY(lcPanneauxReglages, "quorvel.preferences.panneaux")

namespace {

// Name of a dynamic property set to false on the secondary buttons, the reset button of a colour
// and the choose and reset buttons of a font. The main control of those rows does not carry it.
constexpr char kProprieteVecteur[] = "MettreDansVecteurWidgetSelonReglage";

// The title as stored in the node, passed through the application's localisation. It may still
// hold markup, so widgets show it through Reecris and accessible names take it through
// SansBalises.
UniChaine Titre(Reglage const *reglage)
{
    return LocaliserPourApplication(reglage->DonneTitre());
}

// Localised like the title. An empty result is meaningful: callers then set no tooltip, or fall
// back on the text of a child or a parent.
UniChaine Explication(Reglage const *reglage)
{
    return LocaliserPourApplication(reglage->DonneExplication());
}

// Plain text for screen readers, which would otherwise read the tags aloud.
QString SansBalises(UniChaine texte)
{
    return QString(texte.NettoieHTML());
}

// Sets nothing when the node has no explanation, so a control never receives an empty interpreted
// tooltip from here.
void MetsInfobulle(QWidget *widget, Reglage const *reglage)
{
    UniChaine const explication = Explication(reglage);
    if (!explication.EstVide())
        MetsInfobulleInterpreteeAvecContexte(widget, explication, panneaux_reglages::ArbreBalisesPreferences());
}

// The first control to ask becomes the focus proxy of its container and later ones are ignored.
// Giving focus to the container therefore lands on its first suitable control, and the order in
// which builders run matters.
void RegleFocus(QWidget *conteneur, QWidget *controle)
{
    if (conteneur->focusProxy() == nullptr)
        conteneur->setFocusProxy(controle);
}

// The fixed object names the interface tests look for, by French title.
QString NomObjet(UniChaine const &titre, char const *defaut)
{
    // Titles are compared whole, including the typographic apostrophe and the no-break space
    // before the colon. Rewording a title in the settings without changing it here makes the
    // lookup fall through to the default name.
    static std::pair<char16_t const *, char const *> const kNoms[] = {
        {u"Supprimer les états de correction", "TestUI_BoutonSupprimerEtatsDeCorrection"},
        {u"Conserver l’état entre deux séances de correction", "TestUI_ConserverEtatEntreDeuxSeancesDeCorrection"},
        {u"Minimiser les autres fenêtres au lancement du correcteur",
         "TestUI_MinimiserAutresFenetresAuLancementCorrecteur"},
        {u"Langue d’affichage\u00a0:", "TestUI_ComboBoxLangueAffichage"},
        {u"Au démarrage, ouvrir\u00a0:", "TestUI_ComboBoxOuvrirDemarrage"},
    };
    for (auto const &[francais, nom] : kNoms)
        if (titre == UniChaine(francais))
            return QString::fromLatin1(nom);
    // A title without a fixed name takes the generic one given by the caller, usually the name
    // that style sheets select on.
    return QString::fromLatin1(defaut);
}

// A frame that never takes focus itself. The layout is optional and, when given, becomes the
// property of the frame through setLayout; its margins are removed so that nested frames do not
// add up their indents.
QFrame *Cadre(QWidget *parent, QLayout *layout, char const *nom = nullptr)
{
    auto *cadre = new QFrame(parent);
    cadre->setFocusPolicy(Qt::NoFocus);
    if (nom != nullptr)
        cadre->setObjectName(QString::fromLatin1(nom));
    if (layout != nullptr) {
        cadre->setLayout(layout);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return cadre;
}

// Without a layout the widget remains a mere child of whatever parent it was built with: it is not
// placed, and no error is raised.
void Ajoute(QWidget *conteneur, QWidget *widget)
{
    if (conteneur->layout() != nullptr)
        conteneur->layout()->addWidget(widget);
}

// A new grid row whose first cell is the node's rewritten title; its index.
int LigneEtiquetee(Reglage const *reglage, QGridLayout *grille, QWidget *cadreGrille)
{
    // An empty QGridLayout already reports one row, so the first labelled row has index 1 and row
    // 0 stays empty. What callers need is a row that nothing occupies, not a dense numbering.
    int const r = grille->rowCount();
    auto *etiquette = new QLabel(QString(Reecris(Titre(reglage))), cadreGrille);
    etiquette->setObjectName(QStringLiteral("Preference_Controle"));
    grille->addWidget(etiquette, r, 0);
    return r;
}

// The two vectors must be distinct, since inserting a vector's own range into itself is undefined.
void AjoutePaires(VuePanneauReglage::Paires &paires, VuePanneauReglage::Paires const &autres)
{
    paires.insert(paires.end(), autres.begin(), autres.end());
}

} // namespace

// ---- Shared pieces ----

QWidget *VuePanneauReglage::DonneGrille(QWidget *conteneur, QGridLayout **grille)
{
    // Reuses the grid of the last widget in the container, so that consecutive labelled controls
    // line up in the same columns. Anything added in between, such as a separator or a frame with
    // another kind of layout, ends the run and the next call starts a new grid.
    QLayout *layout = conteneur->layout();
    QWidget *cadre = nullptr;
    QGridLayout *g = nullptr;
    if (layout != nullptr && layout->count() > 0) {
        // Just the last item is examined. An earlier grid is not taken up again, because a row
        // added there would appear above the widgets that came after it.
        if (QWidget *dernier = layout->itemAt(layout->count() - 1)->widget())
            if (auto *gl = qobject_cast<QGridLayout *>(dernier->layout())) {
                cadre = dernier;
                g = gl;
            }
    }
    if (g == nullptr) {
        auto *frame = new QFrame(conteneur);
        frame->setFocusPolicy(Qt::NoFocus);
        frame->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        frame->setObjectName(QStringLiteral("Preference_Conteneur"));
        g = new QGridLayout(frame);
        g->setContentsMargins(0, 0, 0, 0);
        Ajoute(conteneur, frame);
        cadre = frame;
    }
    // Applied to a reused grid too, so these values replace what an earlier builder chose. A
    // builder that wants other spacing must set it after this call, as the row builders do.
    g->setVerticalSpacing(0);
    g->setHorizontalSpacing(5);
    *grille = g;
    return cadre;
}

// Builds a wrapped label and places it in the container. The visible text is rewritten for
// display, while the accessible name keeps the text as received.
QWidget *VuePanneauReglage::CreeEtiquetteTexte(UniChaine const &texte, bool gris, QWidget *conteneur)
{
    auto *etiquette = new QLabel(QString(Reecris(texte)), conteneur);
    // A QLabel normally refuses focus. Tab focus lets keyboard and screen reader users stop on the
    // text.
    etiquette->setFocusPolicy(Qt::TabFocus);
    etiquette->setAccessibleName(QString(texte));
    etiquette->setWordWrap(true);
    // The object name is what distinguishes grey text from ordinary text; no colour is set here.
    etiquette->setObjectName(gris ? QStringLiteral("Preference_Controle_Grisay")
                                  : QStringLiteral("Preference_Controle_ChaineDeTexte"));
    Ajoute(conteneur, etiquette);
    return etiquette;
}

void VuePanneauReglage::AjouteLigneHorizontale(QWidget *conteneur, QString const &nom)
{
    // A separator needs something above it. In a container without a layout, or with an empty one,
    // the call does nothing, so a panel does not open with a line.
    if (conteneur->layout() == nullptr || conteneur->layout()->count() == 0)
        return;
    auto *ligne = new QFrame(conteneur);
    ligne->setFocusPolicy(Qt::NoFocus);
    ligne->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setObjectName(nom.isEmpty() ? QStringLiteral("LigneHorizontale") : nom);
    Ajoute(conteneur, ligne);
}

// A null node and a node without a buffer both give an empty array, which the colour and font
// builders take as the sign to look for the default value.
QByteArray VuePanneauReglage::DonneValeurBlob(Reglage const *reglage)
{
    nbk::TamponMemoire const *tampon = reglage == nullptr ? nullptr : reglage->ValeurBlob();
    if (tampon == nullptr)
        return {};
    // This QByteArray constructor copies the bytes, so the result stays valid when the node's
    // buffer changes or goes away.
    return QByteArray(reinterpret_cast<char const *>(tampon->PreteDonneesBrutes()),
                      static_cast<qsizetype>(tampon->Taille()));
}

// The bytes pass through a local buffer handed to the node. If the node refuses the value as
// incompatible, the exception stops here, so the caller gets no sign that nothing was stored.
void VuePanneauReglage::MetsValeurBlob(Reglage *reglage, QByteArray const &octets)
{
    nbk::TamponMemoire tampon(256, false);
    tampon.Mets(octets.constData(), static_cast<uint64_t>(octets.size()));
    try {
        reglage->MetsValeur(tampon);
    } catch (nbk::exceptions::ValeurReglageIncompatible const &) {
    }
}

// Finds the radio button by the "ID" property that ConstruireBoutonExclusif gives it. Only direct
// children of the frame are searched, and when no button has the value the current choice is left
// as it was.
void VuePanneauReglage::CocheBoutonExclusif(QWidget *cadre, int valeur, bool avecSignaux)
{
    for (QObject *enfant : cadre->children()) {
        auto *bouton = qobject_cast<DRadioButton *>(enfant);
        if (bouton == nullptr || !bouton->property("ID").isValid() || bouton->property("ID").toInt() != valeur)
            continue;
        // A QSignalBlocker built on a null pointer blocks nothing, so one line serves both cases.
        // The blocker lives until the return below, which covers the call to MetsCochay.
        QSignalBlocker const blocage(avecSignaux ? nullptr : bouton);
        bouton->MetsCochay(true);
        // Stops at the first match: if two options share a value, the first one built is checked.
        return;
    }
}

void VuePanneauReglage::AppliqueCouleurBouton(QPushButton *bouton, QColor const &couleur)
{
    // The selector limits the background to a button with this object name, so the colour does not
    // spread to child widgets or tooltips. The name has to match the one ConstruireCouleur sets.
    // HexRgb drops any transparency.
    bouton->setStyleSheet(QStringLiteral("QPushButton#%1{ background-color: %2; }")
                              .arg(QStringLiteral("Preference_Controle_Couleur"), couleur.name(QColor::HexRgb)));
}

// Looks up what the ini file imposes on a node. AppliqueEtatImpose reads the result thus: -1
// nothing imposed, 0 forced off, 1 forced on, 2 or 3 left to the user. Nodes are recognised by
// address, so a clone of a setting would get -1.
int VuePanneauReglage::EtatImpose(Reglage const *reglage) const
{
    ReglagesLing *ling = DonneReglagesLing();
    if (contexte == nullptr || ling == nullptr || reglage == nullptr)
        return -1;
    // The instance may be null, and then nothing is imposed.
    ReseauIniQuorvel *ini = ReseauIniQuorvel::Instance(false);
    if (ini == nullptr)
        return -1;
    // The two Vigimel settings come from their own preference structure rather than from
    // DonnePreference, so they are handled before the table.
    if (reglage == ling->ReglageVigimelCorrection())
        return ini->DonnePrefVigimel().etatCorrectionAuto;
    if (reglage == ling->ReglageVigimelPiecesJointes())
        return ini->DonnePrefVigimel().etatPiecesJointes;
    using P = ReseauIniQuorvel::eTypPreference;
    // Rebuilt on each call because its nodes belong to the current ReglagesLing. To put another
    // setting under the control of the ini file, add its pair here. A null entry cannot match,
    // since a null node has already returned above.
    std::pair<Reglage *, P> const table[] = {
        {ling->DonneNiveauFiltrage(), ReseauIniQuorvel::eCtrlFiltreContenuDicosQuorvel},
        {ling->DonneFiltrerContenuAdulteWikipedia(), ReseauIniQuorvel::eCtrlFiltreContenuWikipedia},
        {ling->DonneAccesComplementGlobal(), ReseauIniQuorvel::eComplementGlobalAcces},
        {ling->DonneAccesWikipedia(), ReseauIniQuorvel::eComplementWikipediaAcces},
        {ling->DonneAccesMoteurCartes(), ReseauIniQuorvel::eComplementMoteurCartesAcces},
        {ling->MoteurGDT(), ReseauIniQuorvel::eComplementGDTAcces},
        {ling->MoteurTermium(), ReseauIniQuorvel::eComplementTermiumAcces},
        {ling->MoteurAcademieMedecine(), ReseauIniQuorvel::eComplementAcademieMedecineAcces},
        {ling->MoteurAcademiePharmacie(), ReseauIniQuorvel::eComplementAcademiePharmacieAcces},
        {ling->DonneAccesRechercheWeb(), ReseauIniQuorvel::eComplementMoteurRechercheAcces},
        {ling->MoteurGoogleNgrams(), ReseauIniQuorvel::eComplementGoogleNgramsAcces},
        {ling->MoteurGoogleTrends(), ReseauIniQuorvel::eComplementGoogleTrendsAcces},
        {ling->MoteurUNTerm(), ReseauIniQuorvel::eComplementUNTermAcces},
    };
    for (auto const &[noeud, preference] : table)
        if (noeud == reglage)
            return ini->DonnePreference(preference);
    if (reglage == ling->DonneDesactiverAudioDico()) {
        // The ini says whether audio is allowed, the setting whether it is off.
        int const etat = ini->DonnePreference(ReseauIniQuorvel::ePermettrePrononciation);
        // The meaning is inverted for the forced states: audio forbidden (0) gives 1, so the box
        // that disables audio is checked and locked; audio allowed (1) gives 0, unchecked and
        // locked. Values 2, 3 and -1 say nothing about the direction and pass through unchanged.
        if (etat == 0)
            return 1;
        if (etat == 1)
            return 0;
        return etat;
    }
    return -1;
}

// Corrects the state a box is about to show and locks the control when the choice is not the
// user's. The caller puts the setting's own value in *coche first, and applies it to the widget
// afterwards; with nothing imposed, both the value and the widget are left alone.
void VuePanneauReglage::AppliqueEtatImpose(Reglage *reglage, QWidget *controle, bool *coche) const
{
    int const etat = EtatImpose(reglage);
    if (etat == -1)
        return;
    // The filter level is an integer rather than a boolean, and only level 1 counts as active.
    // With state 2 and level 2, for instance, the box is shown unchecked but can still be changed.
    bool valeurActive = panneaux_reglages::BooleenDe(reglage);
    if (DonneReglagesLing() != nullptr && reglage == DonneReglagesLing()->DonneNiveauFiltrage())
        valeurActive = panneaux_reglages::EntierDe(reglage) == 1;
    *coche = etat == 1 || ((etat == 2 || etat == 3) && valeurActive);
    bool const peut = etat == 2 || etat == 3;
    // Two widget types can be locked here. For another type the computed value still reaches the
    // caller, but the control stays open to the user.
    if (auto *boite = qobject_cast<DCheckBox *>(controle))
        boite->MetsUtilisateurPeutChangerValeur(peut);
    else if (auto *groupe = qobject_cast<DGroupBox *>(controle))
        groupe->MetsUtilisateurPeutChangerValeur(peut);
}

// ---- Builders ----

VuePanneauReglage::Paires VuePanneauReglage::ConstruireConteneur(Reglage *reglage, QWidget *conteneur)
{
    // A titled container becomes a group box and an untitled one a bare frame. From there on,
    // "boite" is what is placed in the parent and "interieur" is what receives the children; for a
    // frame they are the same widget.
    UniChaine const titre = Titre(reglage);
    QWidget *boite = nullptr;
    QWidget *interieur = nullptr;
    if (!titre.EstVide()) {
        auto *groupe = new DGroupBox(QString(Reecris(titre)), false, conteneur, true);
        groupe->setAccessibleName(SansBalises(titre));
        groupe->setFocusPolicy(Qt::NoFocus);
        boite = groupe;
        interieur = groupe->DonneConteneur();
    } else {
        auto *cadre = new QFrame(conteneur);
        boite = cadre;
        interieur = cadre;
    }
    Ajoute(conteneur, boite);
    // Placed after the box, the line also becomes the last item of the container. DonneGrille then
    // does not mistake the grid of an untitled box for a run of labelled controls to continue.
    AjouteLigneHorizontale(conteneur, QString());
    auto *grille = new QGridLayout;
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);
    // A group box must receive its layout through its own method, while the plain frame takes it
    // directly. In both cases this comes before ConstruisEnfants, because children are placed
    // through the container's layout.
    if (auto *groupe = qobject_cast<DGroupBox *>(boite))
        groupe->MetsLayout(grille);
    else
        interieur->setLayout(grille);
    interieur->setFocusPolicy(Qt::NoFocus);
    interieur->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    interieur->setObjectName(QStringLiteral("Preference_Conteneur"));
    // The inner widget, not the outer box, is mapped to the node, and its pair comes before those
    // of the children.
    Paires paires{{interieur, reglage}};
    AjoutePaires(paires, ConstruisEnfants(reglage, interieur));
    return paires;
}

// Builds a checkable group whose children live inside it. The state shown is the setting's value
// as corrected by AppliqueEtatImpose, and the group's own pair is returned after those of its
// children.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireGroupeACocher(Reglage *reglage, QWidget *conteneur)
{
    UniChaine const titre = Titre(reglage);
    auto *groupe = new DGroupBox(QString(Reecris(titre)), true, conteneur, true);
    groupe->MetsNomAccessible(SansBalises(titre));
    groupe->DonneConteneur()->setAccessibleName(SansBalises(titre));
    RegleFocus(conteneur, groupe);
    QWidget *interieur = groupe->DonneConteneur();
    interieur->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    interieur->setObjectName(QStringLiteral("Preference_Conteneur_GroupeACocher"));
    // The children go straight into the container, whose column without
    // margins or spacing lays them out as a frame of that kind inside it would.
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must come before ConstruisEnfants: without a layout, Ajoute would leave the children
    // unplaced.
    groupe->MetsLayout(layout);
    MetsInfobulle(groupe, reglage);
    bool coche = panneaux_reglages::BooleenDe(reglage);
    AppliqueEtatImpose(reglage, groupe, &coche);
    groupe->MetsCochay(coche);
    // Connected after MetsCochay, so that showing the initial state is not taken for an edit by
    // the user.
    connect(groupe, &DGroupBox::SignalCochageChangay, this, &VuePanneauReglage::PriseEtatChangayGroupeACocher,
            Qt::UniqueConnection);
    Paires paires = ConstruisEnfants(reglage, interieur);
    // The separator goes in before the group, and therefore appears only if the container already
    // holds something.
    AjouteLigneHorizontale(conteneur, QString());
    Ajoute(conteneur, groupe);
    paires.emplace_back(groupe, reglage);
    return paires;
}

// Lays out a check box and its dependent controls on one grid row: the box in column 0, the
// children from column 1 on. The children are enabled or disabled to match the box at the time of
// building.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireRangeeCaseACocher(Reglage *reglage, QWidget *conteneur)
{
    QGridLayout *grille = nullptr;
    QWidget *cadre = DonneGrille(conteneur, &grille);
    // Set after DonneGrille, which resets both spacings even on a grid it reuses.
    grille->setHorizontalSpacing(20);
    grille->setVerticalSpacing(2);
    cadre->setObjectName(QStringLiteral("Preference_Conteneur_Rangee"));
    UniChaine const titre = Titre(reglage);
    auto *boite = new DCheckBox(QString(Reecris(titre)), cadre, true);
    boite->MetsNomAccessible(SansBalises(titre));
    boite->setToolTip(QString(Explication(reglage)));
    boite->MetsCochay(panneaux_reglages::BooleenDe(reglage));
    connect(boite, &DBoutonAbstrait::SignalCochageChangay, this,
            &VuePanneauReglage::PriseEtatChangayRangeeCaseACocher, Qt::UniqueConnection);
    // The row is reserved by placing the box before the children are built. Their builders may
    // append rows of their own to this frame, and would otherwise be able to take the same one.
    int const rangee = grille->rowCount();
    grille->addWidget(boite, rangee, 0);
    Paires paires{{boite, reglage}};
    // The children are first built as ordinary controls of the frame. The loop below then moves
    // the mapped widgets into the row, as addWidget takes a widget out of its former place.
    Paires const enfants = ConstruisEnfants(reglage, cadre);
    int colonne = 1;
    for (std::size_t i = 0; i < enfants.size(); ++i) {
        QWidget *widget = enfants[i].first;
        // Text labels are created with word wrap; on a shared row this could squeeze them into a
        // narrow column of several lines.
        if (auto *etiquette = qobject_cast<QLabel *>(widget))
            etiquette->setWordWrap(false);
        grille->addWidget(widget, rangee, colonne++);
        bool garde = false;
        // The first child stays enabled even when the box is unchecked if its key lies under one
        // of the two typography branches. The other children, and a first child from elsewhere,
        // follow the box.
        if (i == 0 && enfants[i].second != nullptr) {
            QString const cle = QString(enfants[i].second->DonneCle(u'/'));
            garde = cle.contains(QStringLiteral("reglagesEN/typographie")) ||
                    cle.contains(QStringLiteral("reglages/typographie"));
        }
        if (!garde)
            widget->setEnabled(panneaux_reglages::BooleenDe(reglage));
    }
    // The column after the last widget absorbs the spare width and keeps the row packed to the
    // left. In the integrated form the columns share the width instead.
    if (!estIntegre)
        grille->setColumnStretch(colonne, 1);
    AjoutePaires(paires, enfants);
    return paires;
}

// A node without children gives a simple check box; one with children gives a checkable group that
// contains them. The two use different change handlers, so adding a first child to a setting also
// changes the path its edits take.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireCaseACocher(Reglage *reglage, QWidget *conteneur)
{
    UniChaine const titre = Titre(reglage);
    Paires paires;
    if (reglage->NbEnfants() == 0) {
        auto *boite = new DCheckBox(QString(Reecris(titre)), conteneur, true);
        boite->MetsNomAccessible(SansBalises(titre));
        RegleFocus(conteneur, boite);
        paires.emplace_back(boite, reglage);
        boite->setObjectName(NomObjet(titre, "Preference_Controle"));
        MetsInfobulle(boite, reglage);
        // The order matters: read the setting, let the imposed state correct it, show it, then
        // connect. Connecting earlier would let the initial display reach the edit handler.
        bool coche = panneaux_reglages::BooleenDe(reglage);
        AppliqueEtatImpose(reglage, boite, &coche);
        boite->MetsCochay(coche);
        connect(boite, &DBoutonAbstrait::SignalCochageChangay, this, &VuePanneauReglage::PriseEtatChangayCaseACocher,
                Qt::UniqueConnection);
        // Held at its own width on the left, as a row of the box and a stretch
        // would hold it, without a frame for each check box of the panel.
        Ajoute(conteneur, boite);
        // Only possible once the box has been added, because setAlignment looks the widget up
        // among the layout's items.
        if (conteneur->layout() != nullptr)
            conteneur->layout()->setAlignment(boite, Qt::AlignLeft);
        return paires;
    }
    auto *groupe = new DGroupBox(QString(Reecris(titre)), true, conteneur, true);
    groupe->MetsNomAccessible(SansBalises(titre));
    RegleFocus(conteneur, groupe);
    MetsInfobulle(groupe, reglage);
    QWidget *interieur = groupe->DonneConteneur();
    interieur->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    interieur->setObjectName(QStringLiteral("Preference_Conteneur_GroupeDeCasesACocher"));
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    groupe->MetsLayout(layout);
    paires.emplace_back(groupe, reglage);
    bool coche = panneaux_reglages::BooleenDe(reglage);
    AppliqueEtatImpose(reglage, groupe, &coche);
    groupe->MetsCochay(coche);
    connect(groupe, &DGroupBox::SignalCochageChangay, this, &VuePanneauReglage::PriseEtatChangayGroupeACocher,
            Qt::UniqueConnection);
    Ajoute(conteneur, groupe);
    // The group is already in the container and has its layout, so the children can be placed
    // inside it. Their pairs follow that of the group.
    AjoutePaires(paires, ConstruisEnfants(reglage, interieur));
    return paires;
}

// Builds a slider on one grid row: title in column 0, slider in column 1, spare room or the
// displayed value in column 2. The node's children are the stops, the first and last of them
// giving the range.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireCurseur(Reglage *reglage, QWidget *conteneur)
{
    QGridLayout *grille = nullptr;
    DonneGrille(conteneur, &grille);
    int const rangee = grille->rowCount();
    UniChaine const titre = Titre(reglage);
    if (!titre.EstVide()) {
        auto *etiquette = new QLabel(QString(Reecris(titre)), conteneur);
        etiquette->setObjectName(QStringLiteral("Preference_Controle_Colonne1"));
        grille->addWidget(etiquette, rangee, 0);
    }
    auto *curseur = new DSlider(Qt::Horizontal, conteneur);
    curseur->setAccessibleName(SansBalises(titre));
    RegleFocus(conteneur, curseur);
    curseur->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    curseur->setObjectName(QStringLiteral("Preference_Controle_Colonne2"));
    grille->addWidget(curseur, rangee, 1);
    grille->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), rangee, 2);
    curseur->setTickPosition(QSlider::TicksAbove);
    bool const decimal = reglage->PossedeOption(eOptionEchelleDecimale);
    if (reglage->NbEnfants() > 0) {
        // Stops may be listed in descending order: children worth 5 to 1 give a minimum of 5 and a
        // maximum of 1, which the swap turns into the range 1 to 5. A single child gives a range
        // of one position.
        int minimum = panneaux_reglages::EntierDe(reglage->EnfantALIndex(0));
        int maximum = panneaux_reglages::EntierDe(reglage->EnfantALIndex(reglage->NbEnfants() - 1));
        if (minimum > maximum)
            std::swap(minimum, maximum);
        if (decimal && maximum > panneaux_reglages::kPositionMaxCurseurDecimal) {
            // Past this stop the scale would be zero or negative.
            static bool signale = false;
            // The flag is static, so the warning is logged once per run and not again for each
            // slider or each time the panel is rebuilt.
            if (!signale) {
                signale = true;
                qCWarning(lcPanneauxReglages) << "decimal slider clamped to position"
                                              << panneaux_reglages::kPositionMaxCurseurDecimal;
            }
            maximum = panneaux_reglages::kPositionMaxCurseurDecimal;
            // Keeps the range valid when both ends were beyond the limit; the slider then has a
            // single position.
            minimum = std::min(minimum, maximum);
        }
        // The range has to be in place before setValue, which clips the position to the current
        // range.
        curseur->setRange(minimum, maximum);
    } else if (decimal) {
        // A decimal slider without stops still needs bounds, so it gets the whole usable scale. A
        // slider that is neither decimal nor given stops keeps Qt's default range.
        curseur->setRange(0, panneaux_reglages::kPositionMaxCurseurDecimal);
    }
    // By default keyboard and page steps both move one position, with a tick at each. With
    // eOptionSansPas the steps are left as they are, and an interval of 0 lets Qt choose the tick
    // spacing.
    if (!reglage->PossedeOption(eOptionSansPas)) {
        curseur->setSingleStep(1);
        curseur->setPageStep(1);
        curseur->setTickInterval(1);
    } else {
        curseur->setTickInterval(0);
    }
    int position = panneaux_reglages::EntierDe(reglage);
    if (decimal) {
        // A decimal setting is stored as text and must be converted to a position. A negative
        // result means that the text matches no position, and the slider then starts at its
        // minimum.
        int const p = panneaux_reglages::PositionCurseurDecimal(panneaux_reglages::ChaineDe(reglage));
        position = p < 0 ? curseur->minimum() : p;
    }
    if (reglage->PossedeOption(eOptionAfficheValeur)) {
        // The written value replaces the tick marks.
        curseur->setTickPosition(QSlider::NoTicks);
        auto *valeur = new QLabel(conteneur);
        valeur->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        grille->addWidget(valeur, rangee, 2);
        // Shows position 2 of an ordinary slider as "200%". The multiplication is done in long
        // long: a position of 30,000,000 would give 3,000,000,000, beyond the range of an int.
        // Both captures are by value, as the lambda outlives this method.
        auto const ecris = [valeur, decimal](int p) {
            valeur->setText(decimal ? panneaux_reglages::EtiquetteCurseurDecimal(p)
                                    : QString::number(100LL * p) + QLatin1Char('%'));
        };
        // Written once by hand, because valueChanged is not emitted when setValue leaves the
        // slider where it already is, for example at its minimum. A decimal position is clipped
        // first so that the label agrees with the slider.
        ecris(decimal ? std::clamp(position, curseur->minimum(), curseur->maximum()) : panneaux_reglages::EntierDe(reglage));
        // Connected before setValue, unlike the edit handler, so the label follows any clipping of
        // the initial position. A lambda cannot be used with Qt::UniqueConnection, hence its
        // absence here.
        connect(curseur, &QSlider::valueChanged, valeur, ecris);
    }
    // A slider without an explanation of its own takes one tooltip per stop from its children, in
    // their order. Otherwise its own explanation serves for the whole slider.
    if (Explication(reglage).EstVide()) {
        std::vector<UniChaine> bulles;
        for (int i = 0; i < reglage->NbEnfants(); ++i)
            bulles.push_back(Reecris(Explication(reglage->EnfantALIndex(i))));
        curseur->MetsTooltips(bulles, reglage->NbEnfants());
    } else {
        MetsInfobulle(curseur, reglage);
    }
    curseur->setValue(position);
    // Comes after setValue, so placing the slider at its stored position does not write the
    // setting back.
    connect(curseur, &QSlider::valueChanged, this, &VuePanneauReglage::PriseValeurChangayCurseur,
            Qt::UniqueConnection);
    return {{curseur, reglage}};
}

// Builds the radio buttons in a frame of the grid, then, below it, one indented frame for each
// option that has settings of its own. The buttons are not mapped themselves: the frame stands for
// the setting, and each dependent frame for its option.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireGroupeBoutonsExclusifs(Reglage *reglage, QWidget *conteneur)
{
    QGridLayout *grille = nullptr;
    QWidget *cadreGrille = DonneGrille(conteneur, &grille);
    int const rangee = grille->rowCount();
    int colonne = 0;
    UniChaine const titre = Titre(reglage);
    if (!titre.EstVide()) {
        auto *etiquette = new QLabel(QString(Reecris(titre)), cadreGrille);
        etiquette->setObjectName(QStringLiteral("Preference_Controle_Colonne1"));
        grille->addWidget(etiquette, rangee, 0, Qt::AlignLeft | Qt::AlignTop);
        colonne = 1;
    }
    // Without a context the options are set side by side; in the ordinary panel they are stacked.
    QBoxLayout *layout = sansContexte ? static_cast<QBoxLayout *>(new QHBoxLayout)
                                      : static_cast<QBoxLayout *>(new QVBoxLayout);
    QFrame *cadre = Cadre(cadreGrille, layout,
                          titre.EstVide() ? "Preference_Controle" : "Preference_Controle_Colonne2");
    cadre->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    grille->addWidget(cadre, rangee, colonne);
    cadre->setProperty("ID", QStringLiteral("TypeMatrice"));
    // Only the option nodes are built here, with the frame as their container. Their own children
    // are left to the loop below, which places them outside the button frame.
    ConstruisEnfantsDeType(reglage, kReglageValeurBouton, cadre);
    // Without a context no option is checked at first, unless the setting asks for it. Signals are
    // left on, so handlers that ConstruireBoutonExclusif has just connected can react to this
    // first choice.
    if (!sansContexte || reglage->ForceSelectionAffichageInitial())
        CocheBoutonExclusif(cadre, panneaux_reglages::EntierDe(reglage), true);
    Paires paires;
    for (int i = 0; i < reglage->NbEnfants(); ++i) {
        Reglage *option = reglage->EnfantALIndex(i);
        // An option without children needs no dependent frame, and nodes of another type among the
        // children are passed over.
        if (option == nullptr || option->DonneType() != kReglageValeurBouton || option->NbEnfants() == 0)
            continue;
        auto *layoutDependants = new QVBoxLayout;
        QFrame *dependants = Cadre(conteneur, layoutDependants, "Preference_Conteneur_GroupeRadioIndentay");
        dependants->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        layoutDependants->setSpacing(0);
        Ajoute(conteneur, dependants);
        // Only the settings of the chosen option can be edited. If the setting is 2, the frame of
        // the option worth 2 is enabled and those of options 1 and 3 are disabled.
        dependants->setEnabled(panneaux_reglages::EntierDe(reglage) == panneaux_reglages::EntierDe(option));
        AjoutePaires(paires, ConstruisEnfants(option, dependants));
        paires.emplace_back(dependants, option);
    }
    paires.emplace_back(cadre, reglage);
    return paires;
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireBoutonExclusif(Reglage *reglage, QWidget *conteneur)
{
    // The button group is kept in a property of the container. The first radio button creates it
    // and the following ones find it there, which makes them exclusive among themselves and
    // independent of other containers. The container owns the group.
    auto *groupe = conteneur->property("groupeBouton").value<QButtonGroup *>();
    if (groupe == nullptr) {
        groupe = new QButtonGroup(conteneur);
        groupe->setExclusive(true);
        conteneur->setProperty("groupeBouton", QVariant::fromValue(groupe));
    }
    UniChaine const titre = Titre(reglage);
    auto *bouton = new DRadioButton(QString(Reecris(titre)), conteneur, true);
    bouton->MetsNomAccessible(SansBalises(titre));
    RegleFocus(conteneur, bouton);
    bouton->setObjectName(QStringLiteral("Preference_Controle"));
    bouton->setProperty(DStyleProxy::DonneNomAttributPourStyle(), true);
    MetsInfobulle(bouton, reglage);
    // The option's value, by which CocheBoutonExclusif finds the button. It must be set before
    // that method is called for the frame.
    bouton->setProperty("ID", panneaux_reglages::EntierDe(reglage));
    connect(bouton, &DBoutonAbstrait::SignalCochageChangay, this,
            &VuePanneauReglage::PriseEtatChangayGroupeBoutonsExclusifs, Qt::UniqueConnection);
    bouton->AssocierAuGroupe(groupe);
    Ajoute(conteneur, bouton);
    // No pair is returned, because the enclosing group maps its whole frame to the parent setting.
    return {};
}

// Builds the list on three new grid rows: a thin spacer, the row of the list and its label, and
// another spacer. The entries are added by ConstruireElementListeDeroulante, which receives the
// list itself as its container.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireListeDeroulante(Reglage *reglage, QWidget *conteneur)
{
    QGridLayout *grille = nullptr;
    QWidget *cadreGrille = DonneGrille(conteneur, &grille);
    int const r = grille->rowCount();
    UniChaine const titre = Titre(reglage);
    auto *liste = new DComboBoxAvecDLabelElision(cadreGrille);
    liste->setAccessibleName(SansBalises(titre));
    liste->setObjectName(NomObjet(titre, "Preference_Controle"));
    // The external search engine list also depends on the ini file. With nothing imposed (-1) it
    // is left as it is; 2 and 3 leave the choice to the user, and any other state disables the
    // list.
    if (ReglagesLing *ling = DonneReglagesLing(); ling != nullptr && reglage == ling->MoteurRechercheExterne()) {
        ReseauIniQuorvel *ini = ReseauIniQuorvel::Instance(false);
        int const etat = ini == nullptr ? -1 : ini->DonnePreference(ReseauIniQuorvel::eComplementMoteurRechercheAcces);
        if (etat != -1)
            liste->setEnabled(etat == 2 || etat == 3);
    }
    int colonneListe = 0;
    QLabel *etiquette = nullptr;
    if (!titre.EstVide()) {
        etiquette = new QLabel(QString(titre), cadreGrille);
        etiquette->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        // The label normally comes first and pushes the list to column 1. With this option the
        // list stays in column 0 and the label follows it in column 1.
        if (reglage->PossedeOption(eOptionEtiquetteApres)) {
            etiquette->setObjectName(QStringLiteral("Preference_Controle_Colonne2"));
            grille->addWidget(etiquette, r + 1, 1);
        } else {
            etiquette->setObjectName(QStringLiteral("Preference_Controle_Colonne1"));
            grille->addWidget(etiquette, r + 1, 0);
            colonneListe = 1;
        }
    }
    RegleFocus(conteneur, liste);
    liste->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grille->addWidget(liste, r + 1, colonneListe);
    grille->addItem(new QSpacerItem(0, 3, QSizePolicy::Fixed, QSizePolicy::Fixed), r, 0);
    grille->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), r + 1, 2);
    grille->addItem(new QSpacerItem(0, 3, QSizePolicy::Fixed, QSizePolicy::Fixed), r + 2, 0);
    // Has to precede the choice of the current entry, since findData searches the entries added
    // here.
    ConstruisEnfantsDeType(reglage, kReglageValeurListe, liste);
    if (!sansContexte || liste->count() == 0 || reglage->ForceSelectionAffichageInitial()) {
        // Entries are found by the value they carry, not by their position, so the options need
        // not be numbered from 0. A value that no entry carries gives -1, which shows the list
        // with nothing selected and sets no tooltip.
        int const index = liste->findData(panneaux_reglages::EntierDe(reglage), Qt::UserRole);
        liste->setCurrentIndex(index);
        if (index >= 0)
            MetsInfobulleInterpreteeAvecContexte(liste, UniChaine(liste->itemData(index, Qt::UserRole + 1).toString()),
                                                 panneaux_reglages::ArbreBalisesPreferences());
    } else {
        // Without a context there is no stored choice to show, so an empty first entry is selected
        // and then hidden. The entries of the settings are shifted by one, which is another reason
        // to rely on their data and not on their index.
        liste->insertItem(0, QString());
        liste->setCurrentIndex(0);
        liste->CachePremierElement();
    }
    // Connected last, so that filling the list and choosing the initial entry do not count as a
    // selection by the user.
    connect(liste, &QComboBox::currentIndexChanged, this, &VuePanneauReglage::PriseSelectionIndexCombo,
            Qt::UniqueConnection);
    // The label is hidden rather than left out, so the grid columns are the same in both forms.
    if (sansContexte && etiquette != nullptr)
        etiquette->hide();
    return {{liste, reglage}};
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireElementListeDeroulante(Reglage *reglage, QWidget *conteneur)
{
    // The container must be the drop-down list being filled; with any other widget the node is
    // ignored.
    auto *liste = qobject_cast<DComboBox *>(conteneur);
    if (liste == nullptr)
        return {};
    // The value goes into Qt::UserRole and the explanation into the next role.
    // ConstruireListeDeroulante reads both back, so the two methods must agree on these roles.
    liste->addItem(QString(Titre(reglage)), panneaux_reglages::EntierDe(reglage));
    UniChaine explication = Explication(reglage);
    // An entry without an explanation shows that of the whole list.
    if (explication.EstVide() && reglage->DonneParent() != nullptr)
        explication = Explication(reglage->DonneParent());
    liste->setItemData(liste->count() - 1, QString(explication), Qt::UserRole + 1);
    if (reglage->DonneParent() != nullptr)
        liste->setAccessibleName(SansBalises(Titre(reglage->DonneParent())));
    // An entry is not a widget, so there is nothing to map; the list itself is mapped by its own
    // builder.
    return {};
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireChaineDeTexte(Reglage *reglage, QWidget *conteneur)
{
    auto *chaine = dynamic_cast<ReglageDeTypeChaine *>(reglage);
    if (chaine == nullptr)
        return {};
    auto *champ = new QLineEdit(QString(panneaux_reglages::ChaineDe(chaine)), conteneur);
    // This kind of field has no label of its own here, so the explanation serves as its accessible
    // name.
    champ->setAccessibleName(SansBalises(Explication(reglage)));
    MetsInfobulle(champ, reglage);
    RegleFocus(conteneur, champ);
    int const lgMax = chaine->DonneLgMax();
    if (lgMax > 0) {
        champ->setMaxLength(lgMax);
        // Sized for the expected text: with a maximum of 20 characters averaging 7 pixels, the
        // field is 20 * 7 + 10 = 150 pixels wide. The length is capped at 1000 so that a very
        // large maximum does not give an absurd width.
        champ->setFixedWidth(QFontMetrics(champ->font()).averageCharWidth() * std::min(lgMax, 1000) + 10);
    } else {
        // No maximum: the field takes the room it is given.
        champ->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    connect(champ, &QLineEdit::editingFinished, this, &VuePanneauReglage::PriseEditionTerminay,
            Qt::UniqueConnection);
    if (reglage->PossedeOption(eOptionChiffresSeulement)) {
        int haut = INT_MAX;
        // The upper bound is the largest number of lgMax digits: a length of 3 gives 9, 99, then
        // 999. From 10 digits on, the result would overflow an int, so INT_MAX is kept, as it is
        // when there is no maximum.
        if (lgMax > 0 && lgMax < 10) {
            haut = 0;
            for (int i = 0; i < lgMax; ++i)
                haut = haut * 10 + 9;
        }
        champ->setValidator(new QIntValidator(0, haut, champ));
    }
    Ajoute(conteneur, champ);
    return {{champ, reglage}};
}

// Shows a list of strings as an editable table with one column per header, or a single column
// without headers. The receiver and finEdition are optional and serve callers that check an entry
// as soon as its editing ends; the ordinary change handler is connected in any case.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireListeDeChaines(Reglage *reglage, QWidget *conteneur,
                                                                       QStringList const &entetes, QObject *receveur,
                                                                       std::function<void(QModelIndex const &)> finEdition,
                                                                       UniChaine const &note, bool glisserDeposer)
{
    auto *noeud = dynamic_cast<ReglageDeTypeListeDeChaines *>(reglage);
    if (noeud == nullptr)
        return {};
    int const nbColonnes = std::max(1, static_cast<int>(entetes.size()));
    QList<QValidator *> validateurs;
    // With several columns, one stored string holds all the cells of a row, so each column gets a
    // validator for the separator character. A single column needs no splitting and gets none.
    if (nbColonnes >= 2)
        for (int i = 0; i < nbColonnes; ++i)
            validateurs.append(new BrenmarValidateurSeparateur(QLatin1Char('|')));
    WidgetListeEditable *liste = nullptr;
    if (glisserDeposer)
        liste = new WidgetListeEditableDragAndDrop(conteneur, nbColonnes, true, true, validateurs, true, true);
    else
        liste = new WidgetListeEditable(conteneur, nbColonnes, true, true, validateurs, true);
    liste->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    liste->setObjectName(QStringLiteral("Preference_Controle"));
    connect(liste, &WidgetListeEditable::SignalElementsModifiay, this, &VuePanneauReglage::PriseListeDeChainesModifiay,
            Qt::UniqueConnection);
    // Both parts are needed. The receiver is the context of the connection, so the callback is
    // dropped when that object is destroyed; the lambda keeps its own copy of finEdition because
    // the parameter ends with this call.
    if (receveur != nullptr && finEdition)
        connect(liste, &WidgetListeEditable::SignalEditionTerminay, receveur,
                [finEdition](QModelIndex const &index, QString const &) { finEdition(index); });
    for (UniChaine const &element : noeud->ValeurListeDeChaines()) {
        QList<QStandardItem *> cellules;
        for (QString const &cellule : panneaux_reglages::DecoupeElement(QString(element), nbColonnes))
            cellules.append(new QStandardItem(cellule));
        liste->AjouteElement(cellules);
    }
    // When an accessibility client is active, an empty list is taken out of the focus order,
    // leaving no stop with nothing to read.
    if (QAccessible::isActive() && liste->DonneNbRangee() == 0)
        liste->setFocusPolicy(Qt::NoFocus);
    // Sorted once the rows are in, so the order shown is alphabetical and need not be that of the
    // stored list.
    liste->Trier(0, Qt::AscendingOrder);
    nbk::ListeT<UniChaine> titres;
    for (QString const &entete : entetes)
        titres.Ajoute(UniChaine(entete));
    liste->ActualiseEntete(titres, nbk::ListeT<QHeaderView::ResizeMode>(), true);
    Ajoute(conteneur, liste);
    // The note goes in its own frame under the list, in grey. It is not part of the returned
    // pairs, as it corresponds to no setting.
    if (!note.EstVide()) {
        QFrame *cadre = Cadre(conteneur, new QHBoxLayout, "Preference_Conteneur_Note");
        Ajoute(conteneur, cadre);
        CreeEtiquetteTexte(note, true, cadre);
    }
    return {{liste, reglage}};
}

// The variant for strings that each carry a yes or no. It has one column, so no separator or
// validator is involved, and the node's title becomes the column header.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireListeDeChainesAvecCases(Reglage *reglage, QWidget *conteneur)
{
    auto *noeud = dynamic_cast<ReglageDeTypeListeDeChainesEtBool *>(reglage);
    if (noeud == nullptr)
        return {};
    auto *liste = new WidgetListeEditableCochable(conteneur, 1);
    liste->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    liste->setObjectName(QStringLiteral("Preference_Controle"));
    connect(liste, &WidgetListeEditable::SignalElementsModifiay, this,
            &VuePanneauReglage::PriseListeDeChainesAvecCasesModifiay, Qt::UniqueConnection);
    for (auto const &element : noeud->ValeurListeDeChainesEtBool()) {
        auto *cellule = new QStandardItem(QString(element.first));
        // The item must be checkable for the user to change the mark; the stored boolean then
        // gives the initial check state.
        cellule->setCheckable(true);
        cellule->setData(element.second ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        liste->AjouteElement(QList<QStandardItem *>{cellule});
    }
    if (QAccessible::isActive() && liste->DonneNbRangee() == 0)
        liste->setFocusPolicy(Qt::NoFocus);
    liste->Trier(0, Qt::AscendingOrder);
    liste->ActualiseEntete({UniChaine(Titre(reglage))}, nbk::ListeT<QHeaderView::ResizeMode>(), true);
    Ajoute(conteneur, liste);
    return {{liste, reglage}};
}

// A labelled row with a button showing the current colour and another that restores the default.
// The colour is stored as text in the node's blob.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireCouleur(Reglage *reglage, QWidget *conteneur)
{
    QGridLayout *grille = nullptr;
    QWidget *cadreGrille = DonneGrille(conteneur, &grille);
    int const r = LigneEtiquetee(reglage, grille, cadreGrille);
    UniChaine const titre = Titre(reglage);
    QFrame *cadre = Cadre(cadreGrille, new QHBoxLayout, "Preference_Controle_Couleur");
    grille->addWidget(cadre, r, 1);
    auto *bouton = new QPushButton(cadre);
    bouton->setAccessibleName(SansBalises(titre));
    RegleFocus(conteneur, bouton);
    // AppliqueCouleurBouton selects the button by this name in its style sheet; under another name
    // the button would not take its colour.
    bouton->setObjectName(QStringLiteral("Preference_Controle_Couleur"));
    bouton->setAutoFillBackground(true);
    cadre->layout()->addWidget(bouton);
    connect(bouton, &QPushButton::clicked, this, &VuePanneauReglage::PriseAfficherDialogueCouleur,
            Qt::UniqueConnection);
    QByteArray octets = DonneValeurBlob(reglage);
    if (octets.isEmpty() && DonneReglages() != nullptr) {
        // The default is computed on a copy, so merely displaying an unset colour does not write
        // anything to the setting. The copy belongs to this method and is deleted as soon as its
        // bytes have been read.
        Reglage *clone = reglage->Clone();
        DonneReglages()->MetsValeurParDefaut(clone);
        octets = DonneValeurBlob(clone);
        delete clone;
    }
    QColor couleur = QColor::fromString(QString::fromLatin1(octets));
    // Covers both an empty blob and a text that QColor does not recognise.
    if (!couleur.isValid())
        couleur = QColor(Qt::white);
    AppliqueCouleurBouton(bouton, couleur);
    auto *defaut = new QPushButton(TraduisPourApplication("Défaut"), cadreGrille);
    defaut->setObjectName(QStringLiteral("Preference_Controle"));
    defaut->setProperty(kProprieteVecteur, false);
    defaut->setToolTip(TraduisPourApplication("Réinitialise avec la couleur par défaut."));
    connect(defaut, &QPushButton::clicked, this, &VuePanneauReglage::PriseRemettreCouleurDefaut,
            Qt::UniqueConnection);
    grille->addWidget(defaut, r, 2);
    grille->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), r, 3);
    // Both buttons are mapped to the same setting, so a node can have several widgets.
    return {{bouton, reglage}, {defaut, reglage}};
}

// A labelled row with the font's family in a read-only field, a button to choose another font and
// one to restore the default. The blob holds the textual form that QFont::fromString reads.
VuePanneauReglage::Paires VuePanneauReglage::ConstruirePolice(Reglage *reglage, QWidget *conteneur)
{
    QGridLayout *grille = nullptr;
    QWidget *cadreGrille = DonneGrille(conteneur, &grille);
    int const r = LigneEtiquetee(reglage, grille, cadreGrille);
    UniChaine const titre = Titre(reglage);
    QByteArray octets = DonneValeurBlob(reglage);
    // An unset font receives its default in the node itself, and the blob is then read again.
    if (octets.isEmpty() && DonneReglages() != nullptr) {
        DonneReglages()->MetsValeurParDefaut(reglage);
        octets = DonneValeurBlob(reglage);
    }
    QFont police;
    // A text that cannot be read gives the application's default font, so the field still names a
    // usable family.
    if (!police.fromString(QString::fromLatin1(octets)))
        police = QFont();
    auto *champ = new QLineEdit(police.family(), cadreGrille);
    // The field only displays the family; changes go through the two buttons, which is why no
    // signal of the field is connected.
    champ->setReadOnly(true);
    champ->setObjectName(QStringLiteral("Preference_Controle"));
    UniChaine nom;
    if (reglage->DonneParent() != nullptr)
        nom = UniChaine(SansBalises(Titre(reglage->DonneParent())));
    nom += AccessibiliteQt::kVirgule;
    nom += UniChaine(SansBalises(titre));
    nom += UniChaine(police.family());
    champ->setAccessibleName(QString(nom));
    MetsInfobulle(champ, reglage);
    RegleFocus(conteneur, champ);
    grille->addWidget(champ, r, 1);
    auto *choisir = new QPushButton(TraduisPourApplication("Choisir"), cadreGrille);
    auto *defaut = new QPushButton(TraduisPourApplication("Défaut"), cadreGrille);
    for (QPushButton *bouton : {choisir, defaut}) {
        bouton->setObjectName(QStringLiteral("Preference_Controle"));
        bouton->setProperty(kProprieteVecteur, false);
    }
    connect(choisir, &QPushButton::clicked, this, &VuePanneauReglage::PriseChoisirPolice, Qt::UniqueConnection);
    connect(defaut, &QPushButton::clicked, this, &VuePanneauReglage::PriseRemettrePoliceDefaut, Qt::UniqueConnection);
    grille->addWidget(choisir, r, 2);
    grille->addWidget(defaut, r, 3);
    grille->addItem(new QSpacerItem(1, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), r, 4);
    return {{cadreGrille, reglage}, {champ, reglage}, {choisir, reglage}, {defaut, reglage}};
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireNote(Reglage *reglage, QWidget *conteneur)
{
    // The label is mapped to the node, not the frame around it. A row builder can therefore lift
    // the label out and place it in its own grid.
    QFrame *cadre = Cadre(conteneur, new QHBoxLayout, "Preference_Conteneur_Note");
    cadre->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    Ajoute(conteneur, cadre);
    QWidget *etiquette = CreeEtiquetteTexte(Reecris(Titre(reglage)), reglage->PossedeOption(eOptionGrisay), cadre);
    return {{etiquette, reglage}};
}

// Puts the widgets of the child nodes side by side on one grid row, in the order of their pairs.
// The row has no widget of its own, so only the children's pairs are returned.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireRangee(Reglage *reglage, QWidget *conteneur)
{
    QGridLayout *grille = nullptr;
    QWidget *cadre = DonneGrille(conteneur, &grille);
    grille->setHorizontalSpacing(20);
    cadre->setObjectName(QStringLiteral("Preference_Conteneur_Rangee"));
    Paires const enfants = ConstruisEnfants(reglage, cadre);
    // Read after the children are built, because their builders may have added rows to this same
    // grid. The loop then moves the widgets to a row that is still free.
    int const rangee = grille->rowCount();
    int colonne = 0;
    for (auto const &[widget, noeud] : enfants) {
        if (auto *etiquette = qobject_cast<QLabel *>(widget))
            etiquette->setWordWrap(false);
        grille->addWidget(widget, rangee, colonne++);
    }
    if (!estIntegre)
        grille->setColumnStretch(colonne, 1);
    return enfants;
}

// The explanation of the node holds the address and its title the visible text. The link is opened
// by the handler, since the label is not told to open external links itself.
VuePanneauReglage::Paires VuePanneauReglage::ConstruireHyperlien(Reglage *reglage, QWidget *conteneur)
{
    auto *layout = new QVBoxLayout;
    QFrame *cadre = Cadre(conteneur, layout, "Preference_Conteneur");
    cadre->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    Ajoute(conteneur, cadre);
    auto *lien = new QLabel(cadre);
    lien->setObjectName(QStringLiteral("Preference_Controle_hyperlien"));
    // The frame takes no focus, so it passes it on to the link, which can be reached with Tab and
    // activated from the keyboard.
    cadre->setFocusProxy(lien);
    lien->setTextFormat(Qt::RichText);
    lien->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lien->setFocusPolicy(Qt::TabFocus);
    QString const adresse = QString(Explication(reglage));
    // Both values are given to a single arg call, which replaces the markers in one pass. With two
    // chained calls, a "%2" inside an address such as "a%2Fb" would be taken for the second
    // marker. The address is escaped so that a quote in it cannot end the attribute.
    QString const texte =
        QStringLiteral("<a href=\"%1\" style=\"color: rgb(24,126,188);text-decoration:none;\">%2</a>")
            .arg(adresse.toHtmlEscaped(), QString(Titre(reglage)));
    lien->setText(texte);
    lien->setAccessibleName(SansBalises(UniChaine(texte)));
    QString bulle = TraduisPourApplication("Ce lien ouvrira l’adresse suivante dans votre navigateur\u00a0: {1}");
    // The marker is replaced after translation, so translators can move it freely in the sentence.
    // The address is wrapped in a tag that Reecris then interprets.
    bulle.replace(QStringLiteral("{1}"), QStringLiteral("<%2>%1</%2>").arg(adresse.toHtmlEscaped(), "PoliceBleue"));
    lien->setToolTip(QString(Reecris(UniChaine(bulle))));
    layout->addWidget(lien);
    connect(lien, &QLabel::linkActivated, this, &VuePanneauReglage::PriseHyperlien, Qt::UniqueConnection);
    return {{lien, reglage}};
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireBoutonAction(Reglage *reglage, QWidget *conteneur)
{
    auto *rangee = new QHBoxLayout;
    QFrame *cadre = Cadre(conteneur, rangee);
    Ajoute(conteneur, cadre);
    QAbstractButton *bouton = nullptr;
    auto *action = dynamic_cast<ReglageAction *>(reglage);
    UniChaine const titre = Titre(reglage);
    // An icon button requires both the node type and the action class that supplies the icon name.
    // Otherwise an ordinary button with the title is built.
    if (reglage->DonneType() == kReglageActionIcone && action != nullptr) {
        auto *outil = new QToolButton(cadre);
        outil->setAutoRaise(true);
        outil->setIcon(QIcon(QStringLiteral(":/%1").arg(QString(action->DonneNomIcone()))));
        // The icon shows no text, so the title is kept as the accessible name.
        outil->setAccessibleName(SansBalises(titre));
        bouton = outil;
    } else {
        bouton = new QPushButton(QString(Reecris(titre)), cadre);
    }
    bouton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    // The position of the stretch aligns the button: before it, the button is pushed to the right
    // in the integrated form; after it, it stays on the left.
    if (estIntegre)
        rangee->addStretch(0);
    rangee->addWidget(bouton, reglage->PossedeOption(eOptionEtirement) ? 2 : 0);
    if (!estIntegre)
        rangee->addStretch(0);
    RegleFocus(conteneur, bouton);
    bouton->setObjectName(NomObjet(titre, "Preference_Controle"));
    MetsInfobulle(bouton, reglage);
    connect(bouton, &QAbstractButton::clicked, this, &VuePanneauReglage::PriseBoutonAction, Qt::UniqueConnection);
    return {{bouton, reglage}};
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireBoiteNumerique(Reglage *reglage, QWidget *conteneur)
{
    auto *rangee = new QHBoxLayout;
    QFrame *cadre = Cadre(conteneur, rangee);
    Ajoute(conteneur, cadre);
    auto *boite = new DSpinBox(cadre);
    int minimum = 0;
    int maximum = 999;
    // The bounds come from the children only when there are exactly two, in either order: 50 and
    // 10 give the range 10 to 50. With any other number the range is 0 to 999.
    if (reglage->NbEnfants() == 2) {
        minimum = panneaux_reglages::EntierDe(reglage->EnfantALIndex(0));
        maximum = panneaux_reglages::EntierDe(reglage->EnfantALIndex(1));
        if (minimum > maximum)
            std::swap(minimum, maximum);
    }
    // Must precede setValue. A QSpinBox starts with the range 0 to 99, so a stored 150 would be
    // cut to 99 if the value were set first.
    boite->setRange(minimum, maximum);
    boite->setValue(panneaux_reglages::EntierDe(reglage));
    boite->setSingleStep(1);
    MetsInfobulle(boite, reglage);
    UniChaine const titre = Titre(reglage);
    boite->setAccessibleName(SansBalises(titre));
    if (!titre.EstVide())
        rangee->addWidget(new QLabel(QString(Reecris(titre)), cadre));
    rangee->addWidget(boite);
    rangee->addStretch(0);
    RegleFocus(conteneur, boite);
    // Connected once the range and value are set, as both calls may emit valueChanged.
    connect(boite, &QSpinBox::valueChanged, this, &VuePanneauReglage::PriseValeurSpinBoxChangay,
            Qt::UniqueConnection);
    return {{boite, reglage}};
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireEspacement(Reglage *reglage, QWidget *conteneur)
{
    auto *espace = new QFrame(conteneur);
    espace->setFocusPolicy(Qt::NoFocus);
    espace->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    espace->setObjectName(QStringLiteral("Preference_Controle_Espacement"));
    // The node's integer is the height in pixels, kept between 0 and 1000: -5 gives 0 and 4000
    // gives 1000.
    espace->setFixedHeight(std::clamp(panneaux_reglages::EntierDe(reglage), 0, 1000));
    Ajoute(conteneur, espace);
    // Pure spacing: nothing can be edited, so no pair is returned.
    return {};
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireBloc(Reglage *reglage, QWidget *conteneur)
{
    auto *bloc = new QFrame(conteneur);
    auto *layout = new QVBoxLayout(bloc);
    // Without this option the layout keeps the margins of the current style, which with the object
    // name form the indentation of the block.
    if (reglage->PossedeOption(eOptionSansIndentation)) {
        bloc->setObjectName(QStringLiteral("Preference_Conteneur_BlocSansIndentation"));
        layout->setContentsMargins(0, 0, 0, 0);
    } else {
        bloc->setObjectName(QStringLiteral("Preference_Conteneur_BlocIndentation"));
    }
    Ajoute(conteneur, bloc);
    // The block's frame is not mapped; only the widgets of its children are.
    return ConstruisEnfants(reglage, bloc);
}

VuePanneauReglage::Paires VuePanneauReglage::ConstruireComplementsRecherche(Reglage *reglage, QWidget *conteneur)
{
    // The list comes from the language settings and not from the node received, which only marks
    // the place in the panel. The returned pair therefore refers to the user's own search
    // complements.
    ReglagesLing *ling = DonneReglagesLing();
    Reglage *complements = ling == nullptr ? nullptr : ling->ComplementsUtilisateur();
    auto *layout = new QVBoxLayout;
    QFrame *cadre = Cadre(conteneur, layout, "Preference_Conteneur_ComplementsUtilisateur");
    cadre->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    Ajoute(conteneur, cadre);
    auto *autres = new QLabel(QString(Reecris(TraduisPourApplication("Autres"))), cadre);
    layout->addWidget(autres);
    // The frame and its heading are already placed at this point, so they appear even when there
    // is no list to show.
    if (complements == nullptr)
        return {};
    (void)reglage;
    Paires paires = ConstruireListeDeChaines(
        complements, cadre,
        {TraduisPourApplication("Nom"), TraduisPourApplication("URL")}, this,
        [this](QModelIndex const &index) { PriseValidationComplementsRecherche(index); },
        TraduisPourApplication("Note\u00a0: insérer %s à l’endroit où le mot recherché doit apparaitre dans l’URL."),
        true);
    // Empty if the node was not a list of strings. Otherwise the first pair holds the list, which
    // is left as built when nothing is imposed (-1), open to editing for states 2 and 3, and
    // locked for the others.
    if (!paires.empty()) {
        ReseauIniQuorvel *ini = ReseauIniQuorvel::Instance(false);
        int const etat = ini == nullptr ? -1 : ini->DonnePreference(ReseauIniQuorvel::eComplementAutreAcces);
        if (etat != -1)
            if (auto *liste = qobject_cast<WidgetListeEditable *>(paires.front().first))
                liste->MetsUtilisateurPeutChangerValeur(etat == 2 || etat == 3);
    }
    return paires;
}

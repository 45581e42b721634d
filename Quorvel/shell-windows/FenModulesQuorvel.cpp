/*
 * Builds the modules window once from the module list and keeps the single instance behind a
 * function-local pointer. The constructor reads the list, derives the update flag from it, then
 * lays out the widgets and styles them. DonneFenModules creates the window on demand,
 * MontreFenModules shows it and sets the default button again at each call, and LibereFenModules
 * deletes it. The download buttons share one slot, which learns the module from a property stored
 * on the clicked button. The connector check at the end does not use the window; it shares only
 * the way the browser is opened.
 */
#include "Quorvel/shell-windows/FenModulesQuorvel.h"

#include <algorithm>

#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include "Quorvel/application-core/Appli.h"
#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/preferences/PrefsQt.h"
#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappcore/connector/RoutinesConnexionVorlink.h"
#include "libappgui/gui/RoutinesQuorvelQtGui.h"
#include "libcorekit/platform/FureteurExterne.h"
#include "libcorekit/settings/DAlerteInfo.h"
#include "libguikit/composites/DAlerte.h"
#include "libguikit/core/ModulateurFont.h"
#include "libparlance/engine/ContextePerso.h"

namespace {

// Returns the pointer by reference, so callers can replace it as well as read it: DonneFenModules
// stores the new window through it, and the destructor and LibereFenModules clear it.
FenModulesQuorvel *&InstanceFenModules()
{
    static FenModulesQuorvel *instance = nullptr;
    return instance;
}

// A frame holding a vertical layout without margins.
QFrame *CadreVerticalModules(QWidget *parent, QVBoxLayout *&disposition)
{
    auto *cadre = new QFrame(parent);
    disposition = new QVBoxLayout(cadre);
    disposition->setContentsMargins(0, 0, 0, 0);
    return cadre;
}

// nom is read as Latin-1, so it must stay plain text. It need not be unique: each module row
// reuses the same object names.
QLabel *EtiquetteModules(QString const &texte, char const *nom, QWidget *parent)
{
    auto *etiquette = new QLabel(texte, parent);
    etiquette->setObjectName(QString::fromLatin1(nom));
    return etiquette;
}

} // namespace

// In the initialiser, contexte means the parameter. The member of the same name is declared last
// and is not yet bound when liste is built, so a method that reads the member must not be called
// there. The window keeps only a reference, so the context must outlive it.
FenModulesQuorvel::FenModulesQuorvel(ContextePerso &contexte)
    : QFrame(nullptr), liste(CreeListeModules(contexte.DonnePrefs())), contexte(contexte)
{
    // Only a module that is both installed and old counts. The flag must be final before
    // Construis, which reads it once to show or hide the update button.
    for (std::unique_ptr<InfoModule> const &module : liste)
        if (module->installe && module->ancien)
            miseAJourOfferte = true;
    Construis();
    AppliqueFeuilleDeStyle();
}

FenModulesQuorvel::~FenModulesQuorvel()
{
    // Compares first, so destroying a window that is not the registered one leaves the registered
    // pointer alone. After LibereFenModules has cleared the pointer, this does nothing.
    if (InstanceFenModules() == this)
        InstanceFenModules() = nullptr;
}

// Meant to run once per window, from the constructor: it installs the main layout, and Qt accepts
// only one layout on a widget.
void FenModulesQuorvel::Construis()
{
    auto *principale = new QVBoxLayout(this);
    // Ties the window's size to the layout's size hint, so the user cannot resize it. The minimum
    // height given to the scroll area below therefore decides how tall the window is.
    principale->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags((windowFlags() | Qt::Window) & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setWindowTitle(TraduisPourApplication("Modules pour Quorvel\u00a012",
                                          "Le titre de cette fenêtre à des implications légales (for Quorvel 12)"));

    // Header: the title and the explanation.
    QVBoxLayout *dispositionEntete = nullptr;
    QFrame *entete = CadreVerticalModules(this, dispositionEntete);
    dispositionEntete->addWidget(
        EtiquetteModules(TraduisPourApplication("Modules Quorvel"), "lblTitreFenModulesQuorvel", entete));
    QLabel *explication =
        EtiquetteModules(TraduisPourApplication("Complétez votre Quorvel avec ces modules de haute qualité conçus "
                                                "pour s’intégrer harmonieusement à votre outil favori."),
                         "lblExplicationFenModulesQuorvel", entete);
    explication->setWordWrap(true);
    dispositionEntete->addWidget(explication);
    principale->addWidget(entete);

    // Body: one row per module in a scroll area.
    auto *defilement = new QScrollArea(this);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    defilement->setContentsMargins(0, 0, 0, 0);
    defilement->setFocusPolicy(Qt::NoFocus);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *corps = new QFrame(defilement);
    corps->setObjectName(QStringLiteral("frmCorps"));
    corps->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *grille = new QGridLayout(corps);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(20);
    grille->setVerticalSpacing(10);

    // Modules and separators share this row counter. With two modules, the first takes row 0, the
    // separator row 1 and the second module row 2, and the counter ends at 3.
    int ligne = 0;
    for (std::size_t i = 0; i < liste.size(); ++i) {
        InfoModule const &module = *liste[i];
        if (i > 0) {
            auto *separateur = new QFrame(corps);
            separateur->setFrameShape(QFrame::HLine);
            separateur->setObjectName(QStringLiteral("separateur"));
            separateur->setFocusPolicy(Qt::NoFocus);
            separateur->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // Spans columns 1 and 2 only, so the line starts beside the image column and not under
            // it.
            grille->addWidget(separateur, ligne, 1, 1, 2);
            ++ligne;
        }

        QLabel *image = EtiquetteModules(QString(), "lblImgModule", corps);
        image->setPixmap(module.image.Prete());
        grille->addWidget(image, ligne, 0, Qt::AlignTop | Qt::AlignHCenter);

        QVBoxLayout *dispositionTexte = nullptr;
        QFrame *texte = CadreVerticalModules(corps, dispositionTexte);
        auto *enteteModule = new QFrame(texte);
        auto *dispositionEnteteModule = new QHBoxLayout(enteteModule);
        dispositionEnteteModule->setContentsMargins(0, 0, 0, 0);
        dispositionEnteteModule->addWidget(EtiquetteModules(module.nom, "lblTitreModule", enteteModule));
        QLabel *version = EtiquetteModules(module.DonneVersion(),
                                           module.endommage ? "lblVersionModuleIncompatible" : "lblVersionModule",
                                           enteteModule);
        // The label is created for every module and hidden when the module is not installed, so
        // the row has the same structure in each state.
        version->setVisible(module.installe);
        dispositionEnteteModule->addWidget(version);
        dispositionEnteteModule->addStretch();
        dispositionTexte->addWidget(enteteModule);
        QLabel *description = EtiquetteModules(module.description, "lblExplModule", texte);
        description->setWordWrap(true);
        dispositionTexte->addWidget(description);
        dispositionTexte->addStretch();
        grille->addWidget(texte, ligne, 1);

        QVBoxLayout *dispositionEtat = nullptr;
        QFrame *cadreEtat = CadreVerticalModules(corps, dispositionEtat);
        auto *bouton = new QToolButton(cadreEtat);
        // Three cases: installed and not old, installed but old, and not installed. Only the last
        // leaves the button enabled and connects it to a slot.
        if (module.installe && !module.ancien) {
            bouton->setText(TraduisPourApplication("Installé", "Fenêtre de modules"));
            bouton->setObjectName(module.endommage ? QStringLiteral("btnIncompatible")
                                                   : QStringLiteral("btnEnSavoirPlus"));
            bouton->setEnabled(false);
        } else if (module.installe) {
            bouton->setText(TraduisPourApplication("Version incompatible", "Fenêtre de modules"));
            bouton->setObjectName(QStringLiteral("btnIncompatible"));
            bouton->setEnabled(false);
        } else {
            bouton->setText(TraduisPourApplication("Télécharger", "Fenêtre de modules"));
            bouton->setObjectName(QStringLiteral("btnTelecharger"));
            // PriseTelecharger reads this property back under the same name, so both strings must
            // change together. It holds the module's own index, not its position in the list.
            bouton->setProperty("moduleQuorvel", module.index);
            connect(bouton, &QToolButton::clicked, this, &FenModulesQuorvel::PriseTelecharger);
        }
        dispositionEtat->addWidget(bouton);
        dispositionEtat->addStretch();
        grille->addWidget(cadreEtat, ligne, 2);
        ++ligne;
    }
    // Gives spare height to the last row used, so the rows above stay packed at the top. The test
    // avoids asking for row -1 when the list is empty.
    if (ligne > 0)
        grille->setRowStretch(ligne - 1, 1);
    defilement->setWidget(corps);
    // The window has a fixed size: open it tall enough to show every module
    // without scrolling, up to two thirds of the screen.
    int hauteur = corps->sizeHint().height();
    // Multiplies before dividing to keep integer precision. With 1050 pixels available the limit
    // is 2100 / 3 = 700: a body of 900 opens at 700 and scrolls, one of 400 opens at 400. Without
    // a primary screen there is no limit.
    if (QScreen const *ecran = QGuiApplication::primaryScreen())
        hauteur = std::min(hauteur, ecran->availableGeometry().height() * 2 / 3);
    defilement->setMinimumHeight(hauteur);
    principale->addWidget(defilement);

    // Bottom: the update offer and "Fermer".
    auto *bas = new QFrame(this);
    auto *dispositionBas = new QHBoxLayout(bas);
    dispositionBas->setContentsMargins(0, 0, 0, 0);
    dispositionBas->addStretch();
    boutonMettreAJour = new QPushButton(TraduisPourApplication("Mettre à jour..."), bas);
    boutonMettreAJour->setObjectName(QStringLiteral("btnMettreAJour"));
    // The button is hidden rather than left out, so DonneBoutonMettreAJour never returns null once
    // the window is built, and MontreFenModules relies on that.
    boutonMettreAJour->setVisible(miseAJourOfferte);
    connect(boutonMettreAJour, &QPushButton::clicked, this, &FenModulesQuorvel::PriseMettreAJour);
    dispositionBas->addWidget(boutonMettreAJour);
    boutonFermer = new QPushButton(TraduisPourApplication("Fermer"), bas);
    boutonFermer->setObjectName(QStringLiteral("btnFermer"));
    // A QFrame, unlike a QDialog, does not react to Escape by itself, hence the explicit shortcut.
    boutonFermer->setShortcut(QKeySequence(Qt::Key_Escape));
    // Closed, not only hidden: the program ends with its last window.
    connect(boutonFermer, &QPushButton::clicked, this, &QWidget::close);
    dispositionBas->addWidget(boutonFermer);
    principale->addWidget(bas);
}

void FenModulesQuorvel::AppliqueFeuilleDeStyle()
{
    RoutinesGeneralesQt::ModulateurFont const *modulateur = RoutinesGeneralesQt::ModulateurFont::Instance();
    QFont const police = PrefsQt::Instance()->DonnePolice(PrefsQt::kPoliceFenetreModules);
    int const petite = modulateur->DonneFontPointVersPixelsAvecDiff(police, -1.0).pixelSize();
    int const grande = modulateur->DonneFontPointVersPixelsAvecDiff(police, 1.0).pixelSize();
    QString feuille = RoutinesQuorvelQtGui::FeuilleDeStyle(RoutinesQuorvelQtGui::kFeuilleModules, QFont());
    // A font whose size is not set in pixels reports -1, so a size that is not positive becomes 1
    // to keep the style sheet valid. The replacement is plain text and touches every occurrence: a
    // placeholder written %10 would be taken as %1 followed by 0.
    feuille.replace(QStringLiteral("%1"), QString::number(petite > 0 ? petite : 1));
    feuille.replace(QStringLiteral("%2"), QString::number(grande > 0 ? grande : 1));
    setStyleSheet(feuille);
}

void FenModulesQuorvel::PriseMettreAJour()
{
    if (ICApp *app = ICApp::Instance())
        app->TraiteResultatInitialisation(Appli::kDemarrageDonneesInvalides);
}

void FenModulesQuorvel::PriseTelecharger()
{
    // sender() is null when the method is called directly rather than by a signal; the call then
    // does nothing.
    QObject const *bouton = sender();
    if (!bouton)
        return;
    // Index 0 is a real module, and a missing property also converts to 0. Only the ok flag tells
    // the two apart.
    bool ok = false;
    int const index = bouton->property("moduleQuorvel").toInt(&ok);
    if (!ok)
        return;
    RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                              DonneAdresseTelechargementModule(index), QString());
}

FenModulesQuorvel *DonneFenModules(ContextePerso &contexte)
{
    // A reference to the stored pointer, so the assignment below registers the new window. Once a
    // window exists, the contexte argument is ignored, even if it differs.
    FenModulesQuorvel *&instance = InstanceFenModules();
    if (!instance)
        instance = new FenModulesQuorvel(contexte);
    return instance;
}

FenModulesQuorvel *MontreFenModules(ContextePerso &contexte)
{
    FenModulesQuorvel *fenetre = DonneFenModules(contexte);
    fenetre->show();
    fenetre->raise();
    fenetre->activateWindow();
    QPushButton *parDefaut =
        fenetre->EstMiseAJourOfferte() ? fenetre->DonneBoutonMettreAJour() : fenetre->DonneBoutonFermer();
    // Both buttons are set at each call, so exactly one is the default and no earlier state
    // remains.
    fenetre->DonneBoutonMettreAJour()->setDefault(parDefaut == fenetre->DonneBoutonMettreAJour());
    fenetre->DonneBoutonFermer()->setDefault(parDefaut == fenetre->DonneBoutonFermer());
    if (parDefaut == fenetre->DonneBoutonFermer())
        fenetre->DonneBoutonFermer()->setFocus();
    return fenetre;
}

void LibereFenModules()
{
    FenModulesQuorvel *fenetre = InstanceFenModules();
    // Cleared before hiding and deleting, so code that runs meanwhile and asks
    // DonneFenModulesSiExiste gets null instead of a window being destroyed. A second call finds
    // null and does nothing.
    InstanceFenModules() = nullptr;
    if (fenetre) {
        fenetre->hide();
        delete fenetre;
    }
}

FenModulesQuorvel *DonneFenModulesSiExiste()
{
    return InstanceFenModules();
}

QString DonneAdresseTelechargementModule(int index)
{
    // Any index other than 0 gives the English module: 0 ends the address with module=francais,
    // while 1, 7 and -1 all end it with module=anglais.
    QString const module = index == 0 ? QStringLiteral("francais") : QStringLiteral("anglais");
    return QString(EnvironnementConnexion::DonneAdresseSiteBrenmar()) +
           QStringLiteral("/telechargement/quorvel?module=") + module;
}

QString DonneAdresseTelechargementVorlink()
{
    return QString(EnvironnementConnexion::DonneAdresseSiteBrenmar()) + QStringLiteral("/telechargement/vorlink");
}

bool VerifiePresenceServiceVorlink()
{
    UniChaine dossier;
    // No connector at all: nothing to report (outside programs are optional).
    if (!RoutinesConnexionVorlink::DonneDossierVorlinkSelonCleRegistre(dossier))
        return false;
    QString chemin = dossier;
    // Adds the separator only when it is absent, so a folder registered with or without a final
    // slash gives the same path.
    if (!chemin.endsWith(u'/'))
        chemin += u'/';
    if (QFile::exists(chemin + QStringLiteral("ServiceVorlinkQuorvel")))
        return false;

    QString const telecharger = TraduisPourApplication("Télécharger");
    QString explication = TraduisPourApplication(
        "Vorlink permet l’intégration à vos logiciels. Cliquez sur le bouton «\u00a0{1}\u00a0» pour l’obtenir.");
    // The text quotes the same translated word that labels the button, so the two agree in each
    // language.
    explication.replace(QStringLiteral("{1}"), telecharger);
    DAlerteInfo const alerte(DAlerteInfo::kAvertissement,
                             UniChaine(QString(TraduisPourApplication("Vorlink n’est pas installé sur votre poste"))),
                             UniChaine(explication), UniChaine(), UniChaine(), UniChaine());
    DDialogue::eBoutons const reponse =
        DAlerteRappel(nullptr, alerte, DDialogue::StockeurNePlusMAviser, UniChaine(u"VorlinkManquant"),
                      DDialogue::kBoutonOk | DDialogue::kBoutonMaison1, DDialogue::kBoutonOk, DDialogue::kBoutonOk,
                      UniChaine(telecharger));
    // Any other answer opens nothing, yet the method still returns true, because the result tells
    // that the message was asked for and not what was chosen.
    if (reponse == DDialogue::kBoutonMaison1)
        RoutinesGeneralesQt::LanceFureteurExterne(DonneContexteLocalisationApplication(), DonneLocaleApplication(),
                                                  DonneAdresseTelechargementVorlink(), QString());
    return true;
}

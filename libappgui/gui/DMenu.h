#pragma once

// Menus built from descriptions. Every action carries an integer identifier;
// a menu keeps tables from identifier to action and back, and reports the
// action chosen through SignalAction with its identifier. The standard menus
// (help, display, content language) and the shared vocabulary of menu texts
// are static members. GUI thread only.

#include <utility>

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "libappgui/ExportAppgui.h"
#include "libcorekit/strings/UniChaine.h"

class DMenuBar;

// One entry of a menu description, copied into a QAction when the menu is built.
struct LIBAPPGUI_EXPORT ElementDeMenu {
    ElementDeMenu(int id, QString txt, QString aide, QList<QKeySequence> seqs, QIcon ic = QIcon(),
                  int contexte = Qt::WindowShortcut, bool affichageSeul = false);
    // A single sequence becomes a list of one (even an empty one).
    ElementDeMenu(int id, QString txt, QString aide, QKeySequence const &seq, QIcon ic = QIcon(),
                  int contexte = Qt::WindowShortcut, bool affichageSeul = false);
    virtual ~ElementDeMenu();
    ElementDeMenu(ElementDeMenu const &) = default;
    ElementDeMenu &operator=(ElementDeMenu const &) = default;

    int identifiant;
    QString texte;                   // with its & mnemonic; empty: no text
    QString texteAide;               // base of the tooltip; empty: none
    QList<QKeySequence> raccourcis;  // the first one is shown in texts and tooltips
    QIcon icone;                     // null: none
    QVariant donnees;                // invalid: none
    int contexteRaccourci;           // a Qt::ShortcutContext
    bool raccourciAffichageSeul;     // the first shortcut only shown after the text
};

// ((menu key, title), entries); a null entry stands for a separator. Owned by
// the caller: building a menu copies what it needs.
using DescriptionDeMenu = std::pair<std::pair<int, QString>, QList<ElementDeMenu *>>;

// Frees a description made with new: its entries, then the description itself.
// Nothing for null.
LIBAPPGUI_EXPORT void LibereDescriptionMenu(DescriptionDeMenu *description);
// Puts the entry (null: a separator) just before the first entry carrying that
// identifier, or at the end when none does. The list takes the entry.
LIBAPPGUI_EXPORT void InsereElementDeMenuAvant(QList<ElementDeMenu *> &liste, int identifiantAvant,
                                               ElementDeMenu *element);
// Removes and deletes the first entry carrying that identifier; nothing when
// none does.
LIBAPPGUI_EXPORT void RetireElementDeMenu(QList<ElementDeMenu *> &liste, int identifiant);

class LIBAPPGUI_EXPORT DMenu : public QMenu {
    Q_OBJECT

public:
    enum eTypeElementRecent : int { kRecentsDossiers = 0, kRecentsDocuments = 1 };

    // The shared menu texts; only the numeric values are fixed.
    enum ChaineDeMenu : int {
        kFichier = 0, kNouveau = 1, kFermer = 2, kNouvelOnglet = 3, kEnregistrer = 4, kToutEnregistrer = 5,
        kExclureDocuments = 6, kEnregistrerSous = 7, kOuvrir = 8, kSelectionnerDossier = 9, kImprimer = 10,
        kApercu = 11, kQuitter = 12, kImporterDicoPerso = 13, kExporterDicoPerso = 14, kExporterIllustration = 15,
        kEdition = 16, kAnnuler = 17, kRetablir = 18, kCouper = 19, kCopier = 20, kColler = 21,
        kCollerSansMiseEnForme = 22, kRetirerMiseEnForme = 23, kSelectionnerTout = 24, kRechercher = 25,
        kRechercherSuivant = 26, kRechercherPrecedent = 27, kAffichage = 28, kCorrecteur = 29,
        kDonneesPersonnalisees = 30, kIndexDodavi = 31, kOptions = 32, kFavoris = 33, kHistorique = 34,
        kCorrecteurOuvrage = 35, kDetections = 36, kOuvrages = 37, kFermerAutres = 38, kRetablirTaille = 39,
        kAugmenterTaille = 40, kDiminuerTaille = 41, kLangueContenu = 42, kFrancais = 43, kAnglais = 44,
        kTout = 45, kChangerLangue = 46, kDictionnaires = 47, kGuides = 48, kAide = 49, kGuideUtilisation = 50,
        kNotesVersion = 51, kUtilisationLogiciels = 52, kAucunTexte = 53, kIntegrationVorlink = 54,
        kRaccourcisClavier = 55, kCentreAssistance = 56, kDocumentsUtiles = 57, kCommentaires = 58,
        kRechercheMiseAJour = 61, kAssistantTelechargement = 62, kAProposQuorvel = 63, kAProposVorlink = 64,
        kAProposQt = 65, kModulesQuorvel = 66, kEspaceClient = 69, kOuvreDictionnaires = 70, kOuvreGuides = 71,
        kImporter = 72, kOuvrageSuivant = 73, kOuvragePrecedent = 74, kAjouterBarreNavigation = 75,
        kRetirerBarreNavigation = 76, kRetablirBarreNavigation = 77, kConfigurerBarreNavigation = 78,
        kNouveautes = 79, kPriseEnMain = 80
    };

    explicit DMenu(QString const &titre, QWidget *parent = nullptr);
    explicit DMenu(QWidget *parent = nullptr, DescriptionDeMenu const *description = nullptr);
    ~DMenu() override;

    QAction *AjouteAction(ElementDeMenu const &element);
    // Before the given action (at the end when it is null).
    QAction *InsereAction(QAction *avant, ElementDeMenu const &element);
    void AjouteMenu(DMenu *sousMenu);
    void MetsBarre(DMenuBar *barre);
    void MetsBarre(DMenu const *autre);
    DMenuBar *DonneBarre() const;

    // Removes every entry and empties both tables; when the menu belongs to a
    // bar, its actions are withdrawn from the bar's tables too, so that no
    // table hands out an action this deletes.
    void Vide();

    QMap<int, QAction *> DonneActions() const { return mesActionsParIdentifiant; }
    QMap<QAction *, int> DonneIdentifiants() const { return mesIdentifiantsParAction; }
    QAction *PreteAction(ElementDeMenu const *element) const;
    // Withdraws the given actions from this menu's tables (used when they die).
    void OublieActions(QList<QAction *> const &actions);

    static QAction *DonneAction(ElementDeMenu const *element);
    static QString DonneToolTip(QString const &texte, QList<QKeySequence> const &raccourcis);

    // The translated menu text; empty for a value without text or outside 0–80.
    static UniChaine DonneChaine(ChaineDeMenu valeur);
    // New menus, owned by the caller.
    static DMenu *DonneMenuAide(ChaineDeMenu aPropos, QWidget *parent);
    static DMenu *DonneMenuAffichage(QWidget *parent, bool avecTailleTexte);
    static DMenu *DonneSousMenuLangue();

public slots:
    void PriseElementActivay();

signals:
    void SignalAction(int identifiant);

private:
    void Enregistre(QAction *action, int identifiant);

    QMap<int, QAction *> mesActionsParIdentifiant;
    QMap<QAction *, int> mesIdentifiantsParAction;
    QPointer<DMenuBar> maBarre;
};

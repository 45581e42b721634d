/*
 * Builds a window's menu bar and the menus, buttons and context menu that open dictionaries and
 * guides. A constant table yields one ElementDeMenu per work, and the constructor registers their
 * actions in a hidden menu; the other places then show those same QAction objects, found by
 * identifier through DonneAction. ConstruisMenu makes a standard menu on demand and
 * CreeMenuFenetre also connects it to a window. A triggered work comes back through
 * PriseActionMoiMeme, which turns its identifier into a launch signal. Since actions are shared,
 * taking one off a menu must not delete it.
 */
#include "Quorvel/shell-windows/DMenuAvecOuvrages.h"

#include <memory>
#include <string_view>
#include <utility>

#include <QApplication>
#include <QDebug>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

#include "Quorvel/application-core/ICApp.h"
#include "Quorvel/cloud-sync/LocalisationApplication.h"
#include "Quorvel/shell-windows/DToolButton.h"
#include "Quorvel/online-account/TextesInfobulles.h"
#include "Quorvel/shell-windows/FenModuleQt.h"
#include "libappcore/connector/QorvDefs.h"
#include "libcorekit/settings/DLocale.h"
#include "libguikit/core/TexteRiche.h"
#include "libparlance/personal/DonneesVisuelFormatQuorvel.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/PrefsLing.h"

namespace {

// One source serves the menu bars of the whole process. As a local static it is built on first
// use, and it stays an empty function until MetsSourceInfoMenu fills it.
DMenuAvecOuvrages::SourceInfoMenu &SourceInfoMenuOuvrages()
{
    static DMenuAvecOuvrages::SourceInfoMenu source;
    return source;
}

QString TexteMenuOuvrages(DMenu::ChaineDeMenu valeur)
{
    return DMenu::DonneChaine(valeur);
}

QString TexteProgrammeOuvrages(std::string_view francais)
{
    return TraduisPourApplication(francais);
}

QString TexteInfobulleOuvrages(int numero)
{
    return DonneTexteInfobulle(numero);
}

// A window-wide entry with its shortcut registered, no tooltip.
ElementDeMenu *NouvelElementOuvrages(int identifiant, QString texte, QKeySequence raccourci = QKeySequence(),
                                     QString const &icone = QString())
{
    // The caller owns the new element: the code below either puts it in a description that goes to
    // LibereDescriptionMenu or holds it in a unique_ptr.
    return new ElementDeMenu(identifiant, std::move(texte), QString(), raccourci,
                             icone.isEmpty() ? QIcon() : QIcon(icone), Qt::WindowShortcut, false);
}

ElementDeMenu *ElementDMenuOuvrages(int identifiant, DMenu::ChaineDeMenu texte,
                                    QKeySequence raccourci = QKeySequence(), QString const &icone = QString())
{
    return NouvelElementOuvrages(identifiant, TexteMenuOuvrages(texte), std::move(raccourci), icone);
}

QKeySequence SequenceOuvrages(QKeyCombination touches)
{
    return QKeySequence(touches);
}

// One work: its add-in menu identifier, its action identifier, its text (menu
// text of the GUI library for the first two) and what it opens.
struct OuvrageDuMenu {
    // Key in mesOuvrages, and the number by which the context menu's description names a work. It
    // is not the action identifier: 17 is the key of "Ponctuation" but the identifier of
    // "Orthographe".
    int cle;
    // Identifier given to DonneAction and received by PriseActionMoiMeme.
    int identifiant;
    // Empty for keys 1 and 12, whose text the constructor takes from the DMenu strings.
    std::string_view texte;
    int valeur;       // work type or guide number
    // Chooses the map, and so the signal, that valeur goes to. It is needed because the two
    // numberings overlap: 2 is "Synonymes" among the dictionaries and "Lexique" among the guides.
    bool dictionnaire;
};

// Both keys and identifiers must stay unique, since each is used for lookups. Identifier 2 is left
// out because PriseActionMoiMeme reads it as the favourites. For example, {2, 3, "Définitions",
// 17, true} is found under key 2, triggers identifier 3 and ends as SignalLanceDictionnaire(17).
constexpr OuvrageDuMenu kOuvragesDuMenu[] = {
    {1, 0, {}, 0, true},
    {2, 3, "Définitions", 17, true},
    {4, 5, "Synonymes", 2, true},
    {5, 6, "Antonymes", 3, true},
    {6, 7, "Cooccurrences", 5, true},
    {7, 9, "Famille", 6, true},
    {9, 11, "Citations", 8, true},
    {48, 16, "Rimes", 20, true},
    {11, 8, "Conjugaison", 13, true},
    {23, 13, "Historique", 9, true},
    {24, 14, "Illustrations", 12, true},
    {27, 15, "Champ lexical", 14, true},
    {12, 1, {}, 0, false},
    {13, 17, "Orthographe", 1, false},
    {14, 18, "Lexique", 2, false},
    {15, 19, "Grammaire", 3, false},
    {16, 20, "Syntaxe", 4, false},
    {17, 21, "Ponctuation", 6, false},
    {18, 22, "Style", 5, false},
    {20, 23, "Rédaction", 8, false},
    {19, 24, "Typographie", 7, false},
    {29, 25, "Phonétique", 12, false},
    {21, 28, "Points de langue", 9, false},
    {25, 26, "Historique", 11, false},
    {50, 29, "Français et anglais", 13, false},
};

constexpr int kCleIllustrationsOuvrages = 24;
constexpr int kCleFrancaisAnglaisOuvrages = 50;
// Menu key in the same numbering as the -2 and -3 that AjouteSousMenuOuvrages gives its sub-menus,
// so the three must differ.
constexpr int kCleMenuOuvragesCache = -4;

// The order in which the works enter the hidden holder (and so the bar).
constexpr int kOrdreEnregistrementOuvrages[] = {1,  12, 2,  4,  5,  6,  27, 7,  11, 48, 9, 23,
                                                13, 14, 15, 16, 17, 18, 20, 19, 29, 21, 25};
// Display order of the dictionary lists. Key 1, the dictionaries entry itself, is left out, and
// DonneActionsOuvrages appends the illustrations when their module is installed.
constexpr int kOrdreDictionnairesOuvrages[] = {2, 4, 5, 6, 27, 7, 11, 48, 9, 23};
// Display order of the guide lists, without key 12, the guides entry itself. Key 50 is listed
// although its action is registered for multilingual preferences only; DonneActionsOuvrages skips
// a key whose action is null.
constexpr int kOrdreGuidesOuvrages[] = {13, 14, 15, 16, 17, 18, 20, 19, 29, 25, 21, 50};

DescriptionDeMenu *NouvelleDescriptionOuvrages(int cle, QString titre)
{
    // The description starts without entries. The caller fills its list, builds a DMenu from it
    // and then passes it to LibereDescriptionMenu.
    return new DescriptionDeMenu({cle, std::move(titre)}, {});
}

// Takes the actions off a menu without deleting any: the works actions stay in
// the bar's hidden holder and in its table.
void RetireActionsSansDetruireOuvrages(QMenu *menu)
{
    if (!menu)
        return;
    // actions() returns the list by value, so removing entries does not disturb the loop.
    for (QAction *action : menu->actions())
        menu->removeAction(action);
}

} // namespace

// Prepares the works before any visible menu exists: first the elements and the two routing maps,
// then the actions in the hidden menu. The context may be null; the bar then has neither the
// illustrations nor the French and English guide.
DMenuAvecOuvrages::DMenuAvecOuvrages(QWidget *parent, ContextePerso *contexte)
    : DMenuBar(parent), monContexte(contexte)
{
    // Read once, so the presence of the illustrations stays fixed for the life of the bar.
    monVisuelInstallay = contexte && visuel::DonneesVisuelFormatQuorvel::ModuleEstInstallay(*contexte);

    monMenuProduit = new DMenu(TexteProgrammeOuvrages("Quorvel"), this);
    monMenuDictionnaires = new DMenu(TexteProgrammeOuvrages("Dictionnaires"), this);
    monMenuDictionnaires->setIcon(QIcon(QPixmap(QStringLiteral(":/Images/icone-dicos.svg"))));
    monMenuGuides = new DMenu(TexteProgrammeOuvrages("Guides"), this);
    monMenuGuides->setIcon(QIcon(QPixmap(QStringLiteral(":/Images/icone-guides.svg"))));

    for (OuvrageDuMenu const &ouvrage : kOuvragesDuMenu) {
        // Without the module, key 24 gets no element at all, and DonneActionOuvrage returns null
        // for it.
        if (ouvrage.cle == kCleIllustrationsOuvrages && !monVisuelInstallay)
            continue;
        QString texte;
        QIcon icone;
        if (ouvrage.cle == 1) {
            texte = TexteMenuOuvrages(DMenu::kDictionnaires);
            icone = QIcon(QPixmap(QStringLiteral(":/Images/icone-dicos.svg")));
        } else if (ouvrage.cle == 12) {
            texte = TexteMenuOuvrages(DMenu::kGuides);
            icone = QIcon(QPixmap(QStringLiteral(":/Images/icone-guides.svg")));
        } else {
            texte = TexteProgrammeOuvrages(ouvrage.texte);
        }
        // mesOuvrages owns the elements until the destructor deletes them; the two maps below hold
        // plain numbers.
        mesOuvrages.insert(ouvrage.cle, new ElementDeMenu(ouvrage.identifiant, texte, QString(), QKeySequence(),
                                                          icone, Qt::WindowShortcut, false));
        if (ouvrage.dictionnaire)
            mesOuvragesDictionnaires.insert(ouvrage.identifiant, ouvrage.valeur);
        else
            mesGuides.insert(ouvrage.identifiant, ouvrage.valeur);
    }

    // The holder menu has to exist before actions are added under its key. It gives every
    // registered work an action even if no visible menu shows it, which the tool buttons and the
    // context menu rely on.
    AjouteMenu(kCleMenuOuvragesCache, QString());
    for (int cle : kOrdreEnregistrementOuvrages)
        AjouteActionAuMenu(kCleMenuOuvragesCache, mesOuvrages.value(cle, nullptr));
    // The element of key 50 is always created, but its action joins the bar for multilingual
    // preferences only.
    if (contexte && contexte->DonnePrefs().DonneEstMultilingue())
        AjouteActionAuMenu(kCleMenuOuvragesCache, mesOuvrages.value(kCleFrancaisAnglaisOuvrages, nullptr));
    if (monVisuelInstallay)
        AjouteActionAuMenu(kCleMenuOuvragesCache, mesOuvrages.value(kCleIllustrationsOuvrages, nullptr));

    // The bar listens to its own signal, so a work triggered from any menu, button or shortcut
    // that shares its action takes the same path.
    connect(this, &DMenuBar::SignalAction, this, &DMenuAvecOuvrages::PriseActionMoiMeme, Qt::UniqueConnection);
}

DMenuAvecOuvrages::~DMenuAvecOuvrages()
{
    qDeleteAll(mesOuvrages);
    mesOuvrages.clear();
    mesOuvragesDictionnaires.clear();
    mesGuides.clear();
}

// Counts the entries whose first shortcut was already taken by an earlier entry; null entries and
// entries without a shortcut are skipped. The map keeps the first holder, so three entries on
// Ctrl+K count as 2. A null description gives 0.
int DMenuAvecOuvrages::SignaleRaccourcisDoubles(DescriptionDeMenu const *description)
{
    if (!description)
        return 0;
    int doubles = 0;
    QMap<QKeySequence, int> vus;
    for (ElementDeMenu const *element : description->second) {
        if (!element || element->raccourcis.isEmpty() || element->raccourcis.first().isEmpty())
            continue;
        QKeySequence const raccourci = element->raccourcis.first();
        auto const it = vus.constFind(raccourci);
        if (it == vus.cend()) {
            vus.insert(raccourci, element->identifiant);
            continue;
        }
        // The favourites' add and remove entries share theirs on purpose: the
        // windows show one of the two.
        if (it.value() == 442 && element->identifiant == 444)
            continue;
        // The count is kept in every build; only the message depends on NDEBUG.
        ++doubles;
#ifndef NDEBUG
        qDebug("Menu %d: shortcut %s on entries %d and %d", description->first.first,
               qPrintable(raccourci.toString(QKeySequence::PortableText)), it.value(), element->identifiant);
#endif
    }
    return doubles;
}

void DMenuAvecOuvrages::MetsSourceInfoMenu(SourceInfoMenu source)
{
    // Replaces the source for all bars at once. Each bar asks it again whenever its context menu
    // is about to show, so nothing needs refreshing here.
    SourceInfoMenuOuvrages() = std::move(source);
}

bool DMenuAvecOuvrages::VisuelInstallay() const
{
    return monVisuelInstallay;
}

// Resolves language 0, "not specified", from the preferences: 1 when French is active, 2 when
// English is, and 0 again when the preferences are multilingual, there is no context or neither
// language is active. A non-zero language is returned as given.
int DMenuAvecOuvrages::LangueEffective(int langue) const
{
    if (langue != 0 || !monContexte)
        return langue;
    PrefsLingPub const &prefs = monContexte->DonnePrefs();
    if (prefs.DonneEstMultilingue())
        return 0;
    if (prefs.LangueEstActive(eLangue::Francais))
        return 1;
    if (prefs.LangueEstActive(eLangue::Anglais))
        return 2;
    return 0;
}

QAction *DMenuAvecOuvrages::DonneActionOuvrage(int cle, int langue) const
{
    // Resolved before the illustrations test, so that an English-only context asking with language
    // 0 is treated as 2 and gets no illustrations.
    langue = LangueEffective(langue);
    ElementDeMenu const *element = mesOuvrages.value(cle, nullptr);
    if (!element)
        return nullptr;
    if (langue == 2 && cle == kCleIllustrationsOuvrages)
        return nullptr;
    return DonneAction(element->identifiant);
}

// Gives the works in display order, leaving out those without an action. The pointers are the
// bar's shared actions: a caller may show them but not delete them.
QList<QAction *> DMenuAvecOuvrages::DonneActionsOuvrages(bool dictionnaires, int langue) const
{
    QList<QAction *> resultat;
    auto ajoute = [&](int cle) {
        if (QAction *action = DonneActionOuvrage(cle, langue))
            resultat.append(action);
    };
    if (dictionnaires) {
        for (int cle : kOrdreDictionnairesOuvrages)
            ajoute(cle);
        if (VisuelInstallay())
            ajoute(kCleIllustrationsOuvrages);
    } else {
        for (int cle : kOrdreGuidesOuvrages)
            ajoute(cle);
    }
    return resultat;
}

// Receives the identifiers of the bar's other menus as well, so an unknown one is simply ignored.
// Identifier 17, for instance, is absent from the dictionaries, is found in mesGuides with the
// value 1 and emits SignalLanceGuide(1).
void DMenuAvecOuvrages::PriseActionMoiMeme(int identifiant)
{
    if (auto it = mesOuvragesDictionnaires.constFind(identifiant); it != mesOuvragesDictionnaires.cend()) {
        emit SignalLanceDictionnaire(it.value());
        return;
    }
    if (auto it = mesGuides.constFind(identifiant); it != mesGuides.cend()) {
        emit SignalLanceGuide(it.value());
        return;
    }
    if (identifiant == 2)
        emit SignalLanceFavoris();
}

void DMenuAvecOuvrages::PriseMetAJourMenuAffichage()
{
    // Entry 456 exists only in the View menu of a dictionaries window with multilingual
    // preferences; elsewhere there is nothing to update.
    QAction *action = DonneAction(456);
    if (!action || !monContexte)
        return;
    // The entry hides the translations, so its check mark is the opposite of the preference that
    // shows them.
    action->setChecked(!monContexte->DonnePrefs().DonneAfficheTraductionsDefs());
}

// The text names the action the entry will perform, so it changes with the state of the side bar.
// ConstruisMenuAffichage starts the entry with text 27, the one for a bar that is shown.
void DMenuAvecOuvrages::MetsTexteActionBarreLaterale(bool barreAffichee)
{
    if (QAction *action = DonneAction(427))
        action->setText(TexteInfobulleOuvrages(barreAffichee ? 27 : 26));
}

// Works as for the side bar, except that ConstruisMenuAffichage starts entry 464 with text 28, the
// one for a hidden list.
void DMenuAvecOuvrages::MetsTexteActionListeDetections(bool listeAffichee)
{
    if (QAction *action = DonneAction(464))
        action->setText(TexteInfobulleOuvrages(listeAffichee ? 29 : 28));
}

// ---- Standard menus ----

DMenu *DMenuAvecOuvrages::ConstruisMenu(int type, int typeModule, int options)
{
    // A window asks each kind once; asked again, the menu it has is kept (a
    // second one would take over the key and strand the first one's sub-menus).
    if (DMenu *existant = DonneMenu(type))
        return existant;
    // These two builders add the menu to the bar themselves, because their sub-menus are attached
    // by menu key; the result is then read back with DonneMenu.
    if (type == kMenuOuvrages) {
        ConstruisMenuOuvrages(typeModule);
        return DonneMenu(kMenuOuvrages);
    }
    if (type == kMenuAffichage) {
        ConstruisMenuAffichage(typeModule, options);
        return DonneMenu(kMenuAffichage);
    }
    if (type == kMenuAide) {
        DMenu *aide = DMenu::DonneMenuAide(DMenu::kAProposQuorvel, this);
        AjouteMenu(kMenuAide, aide);
        return aide;
    }

    // Stays null for a type that no branch below handles, in which case an empty menu is
    // registered.
    DescriptionDeMenu *description = nullptr;
    if (type == kMenuCache) {
        description = NouvelleDescriptionOuvrages(0, TexteMenuOuvrages(DMenu::kEdition));
        QList<ElementDeMenu *> &liste = description->second;
        // Identifiers 0 and 1 are those of the dictionaries and guides entries in the works table,
        // so Ctrl+D and Ctrl+G end in PriseActionMoiMeme and emit the same launch signals as those
        // works, with the value 0.
        liste.append(ElementDMenuOuvrages(0, DMenu::kDictionnaires, SequenceOuvrages(Qt::CTRL | Qt::Key_D),
                                          QStringLiteral(":/Images/icone-dicos27.svg")));
        liste.append(ElementDMenuOuvrages(1, DMenu::kGuides, SequenceOuvrages(Qt::CTRL | Qt::Key_G),
                                          QStringLiteral(":/Images/icone-guides27.svg")));
        if (typeModule == QorvDefs::kModuleDictionnaires || typeModule == QorvDefs::kModuleGuides) {
            QString const precedent = TexteInfobulleOuvrages(2);
            QString const suivant = TexteInfobulleOuvrages(1);
            liste.append(NouvelElementOuvrages(428, precedent, SequenceOuvrages(Qt::ALT | Qt::Key_Left),
                                               QStringLiteral(":/Images/iconeEtatPrecedent.svg")));
            liste.append(NouvelElementOuvrages(430, suivant, SequenceOuvrages(Qt::ALT | Qt::Key_Right),
                                               QStringLiteral(":/Images/iconeEtatSuivant.svg")));
            // Same texts and icons as 428 and 430, in rich-text form. They have no shortcut: Qt
            // treats a sequence shared by two active actions of a window as ambiguous and triggers
            // neither.
            liste.append(NouvelElementOuvrages(429, RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(precedent), true),
                                               QKeySequence(), QStringLiteral(":/Images/iconeEtatPrecedent.svg")));
            liste.append(NouvelElementOuvrages(431, RoutinesGeneralesQt::DonneTexteRichePourInfobulle(UniChaine(suivant), true),
                                               QKeySequence(), QStringLiteral(":/Images/iconeEtatSuivant.svg")));
        }
    } else if (type == kMenuFichier) {
        description = NouvelleDescriptionOuvrages(1, TexteMenuOuvrages(DMenu::kFichier));
        QList<ElementDeMenu *> &liste = description->second;
        liste.append(ElementDMenuOuvrages(404, DMenu::kNouveau, SequenceOuvrages(Qt::CTRL | Qt::Key_N),
                                          QStringLiteral(":/Images/actionNouveau.svg")));
        liste.append(ElementDMenuOuvrages(405, DMenu::kOuvrir, SequenceOuvrages(Qt::CTRL | Qt::Key_O),
                                          QStringLiteral(":/Images/actionOuvrir.svg")));
        liste.append(ElementDMenuOuvrages(406, DMenu::kSelectionnerDossier,
                                          SequenceOuvrages(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
                                          QStringLiteral(":/Images/actionOuvrirMultiDocument.svg")));
        liste.append(ElementDMenuOuvrages(407, DMenu::kImprimer, SequenceOuvrages(Qt::CTRL | Qt::Key_P),
                                          QStringLiteral(":/Images/actionImprimer.svg")));
        // Entry 403 is the anchor of the insertions below, so it has to be in the list before
        // them.
        liste.append(ElementDMenuOuvrages(403, DMenu::kFermer, SequenceOuvrages(Qt::CTRL | Qt::Key_W)));
        liste.append(nullptr);
        liste.append(ElementDMenuOuvrages(408, DMenu::kQuitter, SequenceOuvrages(Qt::CTRL | Qt::Key_Q)));
        if (typeModule == QorvDefs::kModuleDictionnaires)
            InsereElementDeMenuAvant(liste, 403, ElementDMenuOuvrages(439, DMenu::kExporterIllustration));
        if (typeModule == QorvDefs::kModuleFavoris) {
            InsereElementDeMenuAvant(liste, 403,
                                     ElementDMenuOuvrages(410, DMenu::kImporter, SequenceOuvrages(Qt::CTRL | Qt::Key_I)));
            RetireElementDeMenu(liste, 407);
        }
        if (typeModule == QorvDefs::kModuleCorrecteur) {
            InsereElementDeMenuAvant(liste, 407, ElementDMenuOuvrages(413, DMenu::kExclureDocuments));
            // Each insertion lands directly above 403, so the calls read in menu order. With both
            // options the end of the list becomes null, 411, 412, null, 403; with neither, no null
            // entry is added, which avoids two in a row.
            if (options & (kAvecEnregistrer | kAvecToutEnregistrer)) {
                InsereElementDeMenuAvant(liste, 403, nullptr);
                if (options & kAvecEnregistrer)
                    InsereElementDeMenuAvant(liste, 403,
                                             ElementDMenuOuvrages(411, DMenu::kEnregistrer,
                                                                  SequenceOuvrages(Qt::CTRL | Qt::Key_S),
                                                                  QStringLiteral(":/Images/actionEnregistrer.svg")));
                if (options & kAvecToutEnregistrer)
                    InsereElementDeMenuAvant(
                        liste, 403,
                        ElementDMenuOuvrages(412, DMenu::kToutEnregistrer,
                                             SequenceOuvrages(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                                             QStringLiteral(":/Images/actionEnregistrer.svg")));
                InsereElementDeMenuAvant(liste, 403, nullptr);
            }
        }
    } else if (type == kMenuEdition) {
        description = NouvelleDescriptionOuvrages(4, TexteMenuOuvrages(DMenu::kEdition));
        QList<ElementDeMenu *> &liste = description->second;
        liste.append(ElementDMenuOuvrages(416, DMenu::kCouper, SequenceOuvrages(Qt::CTRL | Qt::Key_X),
                                          QStringLiteral(":/Images/actionCouper.svg")));
        liste.append(ElementDMenuOuvrages(417, DMenu::kCopier, SequenceOuvrages(Qt::CTRL | Qt::Key_C),
                                          QStringLiteral(":/Images/actionCopier.svg")));
        liste.append(ElementDMenuOuvrages(418, DMenu::kColler, SequenceOuvrages(Qt::CTRL | Qt::Key_V),
                                          QStringLiteral(":/Images/actionColler.svg")));
        liste.append(nullptr);
        liste.append(ElementDMenuOuvrages(422, DMenu::kSelectionnerTout, SequenceOuvrages(Qt::CTRL | Qt::Key_A)));
        liste.append(nullptr);
        liste.append(ElementDMenuOuvrages(419, DMenu::kRechercher, SequenceOuvrages(Qt::CTRL | Qt::Key_F)));
        liste.append(ElementDMenuOuvrages(420, DMenu::kRechercherSuivant, SequenceOuvrages(Qt::Key_F3)));
        liste.append(ElementDMenuOuvrages(421, DMenu::kRechercherPrecedent, SequenceOuvrages(Qt::SHIFT | Qt::Key_F3)));
        // Only the corrector and the internal editor have undo and redo. All three insertions
        // anchor on 416, which gives 414, 415, null, 416.
        if (typeModule == QorvDefs::kModuleCorrecteur || typeModule == QorvDefs::kModuleEditeurInterne) {
            InsereElementDeMenuAvant(liste, 416,
                                     ElementDMenuOuvrages(414, DMenu::kAnnuler, SequenceOuvrages(Qt::CTRL | Qt::Key_Z),
                                                          QStringLiteral(":/Images/actionAnnuler.svg")));
            InsereElementDeMenuAvant(liste, 416,
                                     ElementDMenuOuvrages(415, DMenu::kRetablir, SequenceOuvrages(Qt::CTRL | Qt::Key_Y),
                                                          QStringLiteral(":/Images/actionRetablir.svg")));
            InsereElementDeMenuAvant(liste, 416, nullptr);
        }
        if (typeModule == QorvDefs::kModuleGuides)
            RetireElementDeMenu(liste, 416);
        // The favourites window has no text search, so the three search entries go together.
        if (typeModule == QorvDefs::kModuleFavoris) {
            RetireElementDeMenu(liste, 419);
            RetireElementDeMenu(liste, 420);
            RetireElementDeMenu(liste, 421);
        }
    }

    // Has to run while the description still exists, two steps before it is freed.
    DMenuAvecOuvrages::SignaleRaccourcisDoubles(description);
    DMenu *menu = description ? new DMenu(this, description) : new DMenu(this, nullptr);
    LibereDescriptionMenu(description);
    // Registering under the type is what lets a second call find this menu and return it at once.
    AjouteMenu(type, menu);
    // Qt does not act on the shortcuts of a menu whose bar entry is hidden: the
    // hidden holder's actions are also put on the window, where Ctrl+D and
    // Ctrl+G then work without any visible entry.
    if (type == kMenuCache) {
        // window() returns the bar itself when it has no parent, and there is then nowhere else to
        // put the actions. The bar must already be inside its window when this menu is built.
        if (QWidget *fenetre = window(); fenetre && fenetre != this)
            fenetre->addActions(menu->actions());
    }
    // Comes after AjouteMenu because it refers to the menu by its key; 408 is the Quit entry added
    // above.
    if (type == kMenuFichier)
        AjouteMenusElementRecent(kMenuFichier, 408, true, 2, 3);
    return menu;
}

// Fills the works menu from top to bottom: moves between works, favourites, the entries special to
// the module, the two works lists, then personal data and options. The order of the calls is the
// order on screen.
void DMenuAvecOuvrages::ConstruisMenuOuvrages(int typeModule)
{
    DescriptionDeMenu *favoris = NouvelleDescriptionOuvrages(5, TexteMenuOuvrages(DMenu::kFavoris));
    // Entries 442 and 444 share this sequence. The exemption in SignaleRaccourcisDoubles
    // recognises the pair only with 442 first, so their order in the list matters.
    QKeySequence const ajoutRetrait = SequenceOuvrages(Qt::CTRL | Qt::SHIFT | Qt::Key_Y);
    favoris->second = {nullptr,
                       NouvelElementOuvrages(442, TexteProgrammeOuvrages("Ajouter aux favoris"), ajoutRetrait),
                       NouvelElementOuvrages(444, TexteProgrammeOuvrages("Retirer de toutes les listes"), ajoutRetrait),
                       NouvelElementOuvrages(445, TexteProgrammeOuvrages("Modifier..."),
                                             SequenceOuvrages(Qt::CTRL | Qt::SHIFT | Qt::Key_B)),
                       nullptr,
                       NouvelElementOuvrages(443, TexteProgrammeOuvrages("Ajouter une liste...")),
                       NouvelElementOuvrages(454, TexteProgrammeOuvrages("Activer le tri alphabétique")),
                       NouvelElementOuvrages(455, TexteProgrammeOuvrages("Désactiver le tri alphabétique"))};
    DMenuAvecOuvrages::SignaleRaccourcisDoubles(favoris);
    auto *menuFavoris = new DMenu(this, favoris);
    LibereDescriptionMenu(favoris);

    // Starts without entries. The menu is registered at once because every later call here finds
    // it through kMenuOuvrages.
    DescriptionDeMenu *ouvrages = NouvelleDescriptionOuvrages(5, TexteMenuOuvrages(DMenu::kOuvrages));
    auto *menu = new DMenu(this, ouvrages);
    LibereDescriptionMenu(ouvrages);
    AjouteMenu(kMenuOuvrages, menu);

    bool const dictionnairesOuGuides =
        typeModule == QorvDefs::kModuleDictionnaires || typeModule == QorvDefs::kModuleGuides;
    if (dictionnairesOuGuides) {
        // The element only describes the action and is passed by reference; the unique_ptr frees
        // it at the end of the block while the action remains in the menu.
        std::unique_ptr<ElementDeMenu> suivant(ElementDMenuOuvrages(
            432, DMenu::kOuvrageSuivant, SequenceOuvrages(Qt::ALT | Qt::Key_PageDown)));
        std::unique_ptr<ElementDeMenu> precedent(ElementDMenuOuvrages(
            433, DMenu::kOuvragePrecedent, SequenceOuvrages(Qt::ALT | Qt::Key_PageUp)));
        AjouteActionAuMenu(kMenuOuvrages, *suivant);
        AjouteActionAuMenu(kMenuOuvrages, *precedent);
        AjouteSeparateur(kMenuOuvrages);
    }
    // Key 10 is the one CreeMenuFenetre uses to find this sub-menu again and have the window
    // refresh it.
    AjouteSousMenu(kMenuOuvrages, 10, menuFavoris);
    AjouteSeparateur(kMenuOuvrages);
    if (typeModule == QorvDefs::kModuleDictionnaires) {
        // Sub-menus 8 and 9 are created empty here and exist in a dictionaries window only.
        AjouteSousMenu(kMenuOuvrages, 8, TexteProgrammeOuvrages("Critères"), QIcon());
        AjouteSeparateur(kMenuOuvrages);
        AjouteSousMenu(kMenuOuvrages, 9, TexteProgrammeOuvrages("Découvrir"), QIcon());
        AjouteSeparateur(kMenuOuvrages);
    } else if (typeModule == QorvDefs::kModuleDicoPerso) {
        std::unique_ptr<ElementDeMenu> correcteur(ElementDMenuOuvrages(
            470, DMenu::kCorrecteur, SequenceOuvrages(Qt::CTRL | Qt::Key_K),
            QStringLiteral(":/Images/iconeCorrecteur.png")));
        AjouteActionAuMenu(kMenuOuvrages, *correcteur);
    }
    AjouteSousMenuDictionnaires(kMenuOuvrages);
    AjouteSousMenuGuides(kMenuOuvrages);
    std::unique_ptr<ElementDeMenu> perso(ElementDMenuOuvrages(
        425, DMenu::kDonneesPersonnalisees, SequenceOuvrages(Qt::CTRL | Qt::Key_U),
        QStringLiteral(":/Images/boutonDicoPerso.png")));
    std::unique_ptr<ElementDeMenu> reglages(ElementDMenuOuvrages(
        426, DMenu::kOptions, SequenceOuvrages(Qt::CTRL | Qt::Key_R), QStringLiteral(":/Images/actionReglages.svg")));
    AjouteActionAuMenu(kMenuOuvrages, *perso);
    AjouteActionAuMenu(kMenuOuvrages, *reglages);
}

void DMenuAvecOuvrages::ConstruisMenuAffichage(int typeModule, int options)
{
    // With kSansTailleTexte the menu is requested without its text-size entries, so the code below
    // cannot count on finding entry 201.
    DMenu *menu = DMenu::DonneMenuAffichage(this, (options & kSansTailleTexte) == 0);
    AjouteMenu(kMenuAffichage, menu);

    // Before the enlarge entry, or at the end when the menu has none.
    auto avant201 = [menu]() -> QAction * {
        // Looked up again for each insertion. A null result makes Qt append instead of insert, so
        // the entries keep the order of the calls in both cases.
        QAction *action = menu->DonneActions().value(201, nullptr);
        return action && menu->actions().contains(action) ? action : nullptr;
    };
    auto insere = [&](int identifiant, QString const &texte) {
        std::unique_ptr<ElementDeMenu> element(NouvelElementOuvrages(identifiant, texte));
        return menu->InsereAction(avant201(), *element);
    };
    auto separateur = [&]() { menu->insertSeparator(avant201()); };

    // Key 11 lets CreeMenuFenetre find the language sub-menu and connect it to the window.
    InsereSousMenu(kMenuAffichage, 201, 11, DMenu::DonneSousMenuLangue());
    separateur();
    if (typeModule == QorvDefs::kModuleDictionnaires) {
        // Only made checkable here; PriseMetAJourMenuAffichage sets the mark each time the menu is
        // about to show.
        if (monContexte && monContexte->DonnePrefs().DonneEstMultilingue())
            insere(456, TexteProgrammeOuvrages("Masquer les traductions"))->setCheckable(true);
        insere(427, TexteInfobulleOuvrages(27));
        separateur();
    } else if (typeModule == QorvDefs::kModuleCorrecteur) {
        insere(464, TexteInfobulleOuvrages(28));
        separateur();
        insere(465, TexteMenuOuvrages(DMenu::kAjouterBarreNavigation));
        insere(466, TexteMenuOuvrages(DMenu::kRetirerBarreNavigation));
        insere(467, TexteMenuOuvrages(DMenu::kRetirerBarreNavigation));
        insere(469, TexteMenuOuvrages(DMenu::kConfigurerBarreNavigation));
        insere(468, TexteMenuOuvrages(DMenu::kRetablirBarreNavigation));
        separateur();
    } else if (typeModule == QorvDefs::kModuleGuides) {
        // Both entries start checked, but 458 also starts disabled, so the user cannot change it
        // until it is enabled elsewhere.
        QAction *guides = insere(457, TexteInfobulleOuvrages(78));
        QAction *articles = insere(458, TexteInfobulleOuvrages(79));
        for (QAction *action : {guides, articles}) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        articles->setEnabled(false);
        separateur();
    }
    // The entries inserted above join the bar's lookup by identifier.
    AssocierActionsDuMenu(menu);
    // The preference may change while the menu is closed, so the check mark is recomputed just
    // before each showing.
    connect(menu, &QMenu::aboutToShow, this, &DMenuAvecOuvrages::PriseMetAJourMenuAffichage, Qt::UniqueConnection);
}

// Builds or finds the menu, then connects it to the window. Calling it again is harmless for the
// signals: ConstruisMenu returns the same menu and the unique connections are not doubled. Without
// a window the module type is 0 and the menu is returned unconnected.
DMenu *DMenuAvecOuvrages::CreeMenuFenetre(int type, FenModuleQt *fenetre, int options)
{
    int const typeModule = fenetre ? static_cast<int>(fenetre->DonneTypeModule()) : 0;
    DMenu *menu = ConstruisMenu(type, typeModule, options);
    if (!fenetre || !menu)
        return menu;
    connect(menu, &QMenu::aboutToShow, fenetre, &FenModuleQt::PriseDesactiveActionsAuBesoin, Qt::UniqueConnection);
    if (type == kMenuOuvrages) {
        // The launch signals are tied to the window in this branch only. The works of the hidden
        // menu, Ctrl+D and Ctrl+G included, therefore reach the window once its works menu has
        // been created.
        connect(this, &DMenuAvecOuvrages::SignalLanceDictionnaire, fenetre, &FenModuleQt::PriseLanceDictionnaire,
                Qt::UniqueConnection);
        connect(this, &DMenuAvecOuvrages::SignalLanceGuide, fenetre, &FenModuleQt::PriseLanceGuide,
                Qt::UniqueConnection);
        connect(this, &DMenuAvecOuvrages::SignalLanceFavoris, fenetre, &FenModuleQt::PriseEditeFavoris,
                Qt::UniqueConnection);
        if (ICApp::Instance() != nullptr)
            connect(this, &DMenuBar::SignalMenuElementRecent, this, &DMenuAvecOuvrages::PriseElementRecent,
                    Qt::UniqueConnection);
        if (DMenu *favoris = DonneMenu(10)) {
            // Qt runs slots in the order of their connection, so the favourites actions are
            // updated before the menu that shows them.
            connect(favoris, &QMenu::aboutToShow, fenetre, &FenModuleQt::PriseMetsAJourActionsFavoris,
                    Qt::UniqueConnection);
            connect(favoris, &QMenu::aboutToShow, fenetre, &FenModuleQt::PriseMetsAJourMenuFavoris,
                    Qt::UniqueConnection);
        }
    } else if (type == kMenuAffichage) {
        if (DMenu *langue = DonneMenu(11))
            connect(langue, &DMenu::SignalAction, fenetre, &FenModuleQt::PriseActionMenu, Qt::UniqueConnection);
    }
    return menu;
}

// ---- Sub-menus, tool buttons, context menu ----

void DMenuAvecOuvrages::AjouteSousMenuOuvrages(int cleMenu, bool dictionnaires)
{
    QIcon const icone(QPixmap(dictionnaires ? QStringLiteral(":/Images/icone-dicos27.svg")
                                            : QStringLiteral(":/Images/icone-guides27.svg")));
    QString const titre =
        TexteProgrammeOuvrages(dictionnaires ? "Dictionnaires (Ctrl+D)" : "Guides (Ctrl+G)");
    // The sub-menu has its own key, -2 or -3, so the two can hang under the same parent menu.
    DMenu *sousMenu = AjouteSousMenu(cleMenu, dictionnaires ? -2 : -3, titre, icone);
    if (!sousMenu)
        return;
    sousMenu->menuAction()->setObjectName(dictionnaires ? QStringLiteral("TestUI_MenuOuvrageSousMenuDico")
                                                        : QStringLiteral("TestUI_MenuOuvrageSousMenuGuide"));
    for (QAction *action : DonneActionsOuvrages(dictionnaires, 0)) {
        sousMenu->addAction(action);
        // setParent changes the owner of the action, not the menus that show it: it stays in the
        // hidden menu and in the bar's table.
        action->setParent(sousMenu);
    }
}

void DMenuAvecOuvrages::AjouteSousMenuDictionnaires(int cleMenu)
{
    AjouteSousMenuOuvrages(cleMenu, true);
}

void DMenuAvecOuvrages::AjouteSousMenuGuides(int cleMenu)
{
    AjouteSousMenuOuvrages(cleMenu, false);
}

// The button shares the work's own action, so a click on it goes through PriseActionMoiMeme like a
// menu entry. If the work has no action, the button is still returned, without a default action or
// an icon size.
DToolButton *DMenuAvecOuvrages::CreeBoutonOuvrage(QWidget *parent, int tailleMinimale, int cle)
{
    auto *bouton = new DToolButton(parent);
    QAction *action = DonneActionOuvrage(cle, 0);
    bouton->setDefaultAction(action);
    bouton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Splits the button: its face triggers the default action and its arrow opens the list set by
    // PrepareMenuBoutonOuvrage.
    bouton->setPopupMode(QToolButton::MenuButtonPopup);
    bouton->setAutoRaise(true);
    if (action) {
        QList<QSize> const tailles = action->icon().availableSizes(QIcon::Normal, QIcon::Off);
        if (!tailles.isEmpty())
            bouton->setIconSize(tailles.first());
    }
    bouton->setMinimumSize(tailleMinimale, tailleMinimale);
    // The parent also becomes an event filter of the button and sees its events first.
    if (parent)
        bouton->installEventFilter(parent);
    return bouton;
}

DToolButton *DMenuAvecOuvrages::CreeBoutonDictionnaires(QWidget *parent, int tailleMinimale)
{
    return CreeBoutonOuvrage(parent, tailleMinimale, 1);
}

DToolButton *DMenuAvecOuvrages::CreeBoutonGuides(QWidget *parent, int tailleMinimale)
{
    return CreeBoutonOuvrage(parent, tailleMinimale, 12);
}

void DMenuAvecOuvrages::PrepareMenuBoutonOuvrage(QToolButton *bouton, int langue)
{
    // Unlike the other methods, this one does not accept 0: the list is always built for French
    // (1) or English (2).
    if (!bouton || (langue != 1 && langue != 2))
        return;
    QAction *actionDictionnaires = DonneActionOuvrage(1, 0);
    QAction *actionGuides = DonneActionOuvrage(12, 0);
    // The default action tells which list the button needs. A button made for any other work is
    // left untouched.
    QAction *parDefaut = bouton->defaultAction();
    if (!parDefaut || (parDefaut != actionDictionnaires && parDefaut != actionGuides))
        return;
    QMenu *liste = bouton->menu();
    // An existing menu is reused, so repeated calls do not pile up menus. A new one is a child of
    // the button, because QToolButton::setMenu does not take ownership.
    if (!liste)
        liste = new DMenu(bouton, nullptr);
    RetireActionsSansDetruireOuvrages(liste);
    bouton->setMenu(liste);
    // The list follows the requested language: with 2, the dictionaries come without the
    // illustrations.
    for (QAction *action : DonneActionsOuvrages(parDefaut == actionDictionnaires, langue))
        liste->addAction(action);
}

void DMenuAvecOuvrages::MetsMenuContextuelOuvrages(QMenu *menu)
{
    // Held without ownership and replaced by each call; only the latest menu is adjusted, and null
    // turns the adjustment off.
    monMenuContextuel = menu;
    if (menu)
        connect(menu, &QMenu::aboutToShow, this, &DMenuAvecOuvrages::PriseAjusteMenuContextuelDesOuvrages,
                Qt::UniqueConnection);
}

void DMenuAvecOuvrages::OublieMenuContextuelOuvrages(QMenu *menu)
{
    if (menu)
        disconnect(menu, &QMenu::aboutToShow, this, &DMenuAvecOuvrages::PriseAjusteMenuContextuelDesOuvrages);
}

// Rebuilds the works part of the context menu just before it shows: empties the bar's three menus,
// fills the two second-level lists, removes what an earlier showing left, then adds the first
// level. The window's own entries are not touched.
void DMenuAvecOuvrages::PriseAjusteMenuContextuelDesOuvrages()
{
    QMenu *contextuel = monMenuContextuel.data();
    if (!contextuel)
        return;
    RetireActionsSansDetruireOuvrages(monMenuProduit);
    RetireActionsSansDetruireOuvrages(monMenuDictionnaires);
    RetireActionsSansDetruireOuvrages(monMenuGuides);

    SourceInfoMenu const &source = SourceInfoMenuOuvrages();
    // Without a source, a default-built description is used. It is kept in a local because the
    // lists read below are borrowed from it.
    InfoMenuQuorvel const info = source ? source() : InfoMenuQuorvel();

    // Each identifier once: a description that lists one twice gives one entry.
    auto remplis = [this](DMenu *menu, std::list<idElementMenuQuorvel> const &liste) {
        bool ajoute = false;
        for (idElementMenuQuorvel id : liste) {
            QAction *action = DonneActionOuvrage(static_cast<int>(id), 0);
            if (!action || menu->actions().contains(action))
                continue;
            menu->addAction(action);
            action->setParent(menu);
            ajoute = true;
        }
        return ajoute;
    };
    // Filled before the first level is laid out, because a sub-menu without any work must not be
    // added there.
    bool const dictionnaires = remplis(monMenuDictionnaires, info.PreteListeElementNiveau2DicoEnLecture());
    bool const guides = remplis(monMenuGuides, info.PreteListeElementNiveau2GuideEnLecture());

    // A menu that was already open once still holds these entries. All the works are taken off,
    // not just those now described, since the description may have changed since then.
    contextuel->removeAction(monMenuDictionnaires->menuAction());
    contextuel->removeAction(monMenuGuides->menuAction());
    contextuel->removeAction(monMenuProduit->menuAction());
    for (ElementDeMenu const *element : mesOuvrages) {
        if (QAction *action = DonneAction(element->identifiant))
            contextuel->removeAction(action);
    }

    // The first level goes into the product menu when the description asks for one, and directly
    // into the context menu otherwise.
    QMenu *cible = contextuel;
    if (info.DonneSiPossedeMenuQuorvel()) {
        contextuel->addMenu(monMenuProduit);
        cible = monMenuProduit;
    }
    for (idElementMenuQuorvel id : info.PreteListeElementNiveau1EnLecture()) {
        int const cle = static_cast<int>(id);
        if (cle == 0)
            continue;
        // With the sub-menu flag set, key 1 stands for the whole dictionaries menu, added once and
        // only if it has entries. Without the flag it falls through and becomes the plain
        // dictionaries entry.
        if (cle == 1 && info.DonneSiMenuDicosPossedeSousMenu()) {
            if (dictionnaires && !cible->actions().contains(monMenuDictionnaires->menuAction()))
                cible->addMenu(monMenuDictionnaires);
            continue;
        }
        // Same rule for key 12 and the guides.
        if (cle == 12 && info.DonneSiMenuGuidesPossedeSousMenu()) {
            if (guides && !cible->actions().contains(monMenuGuides->menuAction()))
                cible->addMenu(monMenuGuides);
            continue;
        }
        QAction *action = DonneActionOuvrage(cle, 0);
        if (!action || cible->actions().contains(action))
            continue;
        cible->addAction(action);
        // The window owns its context menu and may delete it: a works action
        // must never die with it.
        if (cible != contextuel)
            action->setParent(cible);
    }
}

// The application instance is tested again here, although CreeMenuFenetre connects this slot only
// when there is one, because it may be gone by the time an entry is chosen.
void DMenuAvecOuvrages::PriseElementRecent(QString chemin)
{
    if (ICApp *application = ICApp::Instance())
        application->PriseOuvrirElementRecent(chemin);
}

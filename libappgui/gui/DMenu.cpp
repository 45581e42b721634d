#include "libappgui/gui/DMenu.h"

#include <array>
#include <tuple>
#include <utility>

#include <QActionGroup>
#include <QApplication>

#include "libappgui/gui/DMenuBar.h"
#include "libappgui/gui/LocalisationAppgui.h"

ElementDeMenu::ElementDeMenu(int id, QString txt, QString aide, QList<QKeySequence> seqs, QIcon ic, int contexte,
                             bool affichageSeul)
    : identifiant(id), texte(std::move(txt)), texteAide(std::move(aide)), raccourcis(std::move(seqs)),
      icone(std::move(ic)), contexteRaccourci(contexte), raccourciAffichageSeul(affichageSeul)
{
}

ElementDeMenu::ElementDeMenu(int id, QString txt, QString aide, QKeySequence const &seq, QIcon ic, int contexte,
                             bool affichageSeul)
    : ElementDeMenu(id, std::move(txt), std::move(aide), QList<QKeySequence>{seq}, std::move(ic), contexte,
                    affichageSeul)
{
}

ElementDeMenu::~ElementDeMenu() = default;

void LibereDescriptionMenu(DescriptionDeMenu *description)
{
    if (!description)
        return;
    qDeleteAll(description->second);
    delete description;
}

void InsereElementDeMenuAvant(QList<ElementDeMenu *> &liste, int identifiantAvant, ElementDeMenu *element)
{
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste[i] && liste[i]->identifiant == identifiantAvant) {
            liste.insert(i, element);
            return;
        }
    }
    liste.append(element);
}

void RetireElementDeMenu(QList<ElementDeMenu *> &liste, int identifiant)
{
    for (qsizetype i = 0; i < liste.size(); ++i) {
        if (liste[i] && liste[i]->identifiant == identifiant) {
            delete liste.takeAt(i);
            return;
        }
    }
}

namespace {

QFont PoliceDuParentDMenu(QWidget const *parent)
{
    return parent ? parent->font() : QApplication::font();
}

// The object names that automated interface tests look for.
QString NomObjetDActionDMenu(int identifiant)
{
    switch (identifiant) {
    case 0: return QStringLiteral("TestUI_MenuOuvrageActionDictionnaire");
    case 403: return QStringLiteral("TestUI_MenuFichierActionFermer");
    case 404: return QStringLiteral("TestUI_MenuFichierActionNouveau");
    case 408: return QStringLiteral("TestUI_MenuFichierActionQuitter");
    case 425: return QStringLiteral("TestUI_MenuOuvrageActionDonneePersonnalisees");
    case 426: return QStringLiteral("TestUI_MenuOuvrageActionReglages");
    case 432: return QStringLiteral("TestUI_MenuOuvrageActionOuvrageSuivant");
    case 433: return QStringLiteral("TestUI_MenuOuvrageActionOuvragePrecedent");
    default: return QString();
    }
}

// The French identifiers of the menu texts, by value; null: no text. They are
// the catalogue's exact keys (typographic apostrophes, and the single-character
// ellipsis of 77 and 78 only).
constexpr std::array<char const *, 81> kTextesDMenu = {
    "&Fichier", "&Nouveau", "&Fermer", "Nouvel onglet", "&Enregistrer", "&Tout enregistrer",
    "&Exclure des documents...", "En&registrer sous...", "Ou&vrir...", "Sélectionner un dossier...",
    "&Imprimer...", "Ap&erçu avant impression", "&Quitter", "&Importer dans le dictionnaire personnel...",
    "E&xporter le dictionnaire personnel...", "E&xporter l’illustration...", "É&dition", "&Annuler",
    "&Rétablir", "Co&uper", "&Copier", "C&oller", "Coller sans mise en &forme", "Retirer la mise en forme",
    "Sélectionner &tout", "R&echercher...", "Rechercher le &suivant", "Rechercher le &précédent", "&Affichage",
    "&Correcteur", "Données &personnalisées", "&Index du Dodavi", "&Options", "&Favoris", "&Historique",
    "&Correcteur", "&Détections", "&Ouvrages", "Fermer les &autres", "Rétablir la taille du texte",
    "Augmenter la taille du texte", "Diminuer la taille du texte", "Langue du contenu", "Français", "Anglais",
    "Tout", "Changer la langue", "&Dictionnaires", "&Guides", "&Aide", "&Guide d’utilisation",
    "&Notes sur cette version", "&Utilisation dans vos logiciels", nullptr,
    "&Intégration d’Quorvel à vos logiciels (Vorlink)...", "&Raccourcis-clavier", "Centre d’assistance...",
    "&Documents utiles...", "&Commentaires et suggestions...", nullptr, nullptr, "Recherche de &mise à jour",
    "Assistant de téléchargement", "À pr&opos d’Quorvel", "À pr&opos de Vorlink", "À propos de Qt",
    "Modules Quorvel", nullptr, nullptr, "Espace client...", "Ouvre les dictionnaires sur le mot sélectionné",
    "Ouvre les guides", "Importer...", "Ouvrage suivant", "Ouvrage précédent",
    "Ajouter à la barre de navigation", "Retirer de la barre de navigation",
    "Rétablir la barre de navigation initiale…", "Configurer la barre de navigation…", "Nouveautés d’Quorvel",
    "Prise en main"};

// An entry of a standard menu: no tooltip, no icon, window context, bound.
ElementDeMenu ElementStandardDMenu(int identifiant, DMenu::ChaineDeMenu texte, QList<QKeySequence> raccourcis = {})
{
    return ElementDeMenu(identifiant, DMenu::DonneChaine(texte), QString(), std::move(raccourcis), QIcon(),
                         Qt::WindowShortcut, false);
}

} // namespace

DMenu::DMenu(QString const &titre, QWidget *parent) : QMenu(titre, parent)
{
    setFont(PoliceDuParentDMenu(parent));
}

DMenu::DMenu(QWidget *parent, DescriptionDeMenu const *description) : QMenu(parent)
{
    setFont(PoliceDuParentDMenu(parent));
    if (!description)
        return;
    if (description->first.first > 0 && !description->first.second.isEmpty())
        setTitle(description->first.second);
    for (ElementDeMenu const *element : description->second) {
        if (element)
            AjouteAction(*element);
        else
            addSeparator();
    }
}

DMenu::~DMenu()
{
    mesActionsParIdentifiant.clear();
    mesIdentifiantsParAction.clear();
}

void DMenu::Enregistre(QAction *action, int identifiant)
{
    connect(action, &QAction::triggered, this, &DMenu::PriseElementActivay, Qt::UniqueConnection);
    // A number given again replaces its earlier action in both tables.
    if (QAction *ancienne = mesActionsParIdentifiant.value(identifiant, nullptr))
        mesIdentifiantsParAction.remove(ancienne);
    mesActionsParIdentifiant.insert(identifiant, action);
    mesIdentifiantsParAction.insert(action, identifiant);
}

QAction *DMenu::AjouteAction(ElementDeMenu const &element)
{
    return InsereAction(nullptr, element);
}

QAction *DMenu::InsereAction(QAction *avant, ElementDeMenu const &element)
{
    QAction *action = DonneAction(&element);
    action->setParent(this);
    Enregistre(action, element.identifiant);
    insertAction(avant, action);
    return action;
}

void DMenu::AjouteMenu(DMenu *sousMenu)
{
    if (!sousMenu || sousMenu == this)
        return;
    addMenu(sousMenu);
    sousMenu->MetsBarre(maBarre.data());
    connect(sousMenu, &DMenu::SignalAction, this, &DMenu::SignalAction, Qt::UniqueConnection);
    if (maBarre) {
        maBarre->AssocierActionsDuMenu(sousMenu);
        return;
    }
    for (auto it = sousMenu->mesActionsParIdentifiant.cbegin(); it != sousMenu->mesActionsParIdentifiant.cend(); ++it)
        mesActionsParIdentifiant.insert(it.key(), it.value());
    for (auto it = sousMenu->mesIdentifiantsParAction.cbegin(); it != sousMenu->mesIdentifiantsParAction.cend(); ++it)
        mesIdentifiantsParAction.insert(it.key(), it.value());
}

DMenuBar *DMenu::DonneBarre() const
{
    return maBarre.data();
}

void DMenu::MetsBarre(DMenuBar *barre)
{
    maBarre = barre;
}

void DMenu::MetsBarre(DMenu const *autre)
{
    maBarre = autre ? autre->maBarre : nullptr;
}

void DMenu::OublieActions(QList<QAction *> const &actions)
{
    for (QAction *action : actions) {
        auto const it = mesIdentifiantsParAction.find(action);
        if (it == mesIdentifiantsParAction.end())
            continue;
        if (mesActionsParIdentifiant.value(it.value(), nullptr) == action)
            mesActionsParIdentifiant.remove(it.value());
        mesIdentifiantsParAction.erase(it);
    }
}

void DMenu::Vide()
{
    // clear() deletes the actions the menu owns: none may stay in a table.
    QList<QAction *> sortantes = actions();
    sortantes.append(mesActionsParIdentifiant.values());
    if (maBarre)
        maBarre->OublieActions(sortantes);
    clear();
    mesActionsParIdentifiant.clear();
    mesIdentifiantsParAction.clear();
}

QAction *DMenu::PreteAction(ElementDeMenu const *element) const
{
    return element ? mesActionsParIdentifiant.value(element->identifiant, nullptr) : nullptr;
}

QAction *DMenu::DonneAction(ElementDeMenu const *element)
{
    if (!element)
        return nullptr;
    auto *action = new QAction();
    if (!element->texte.isEmpty())
        action->setText(element->texte);
    if (!element->texteAide.isEmpty())
        action->setToolTip(DonneToolTip(element->texteAide, element->raccourcis));
    if (!element->raccourcis.isEmpty() && !element->raccourcis.first().isEmpty()) {
        if (element->raccourciAffichageSeul)
            action->setText(element->texte + QLatin1Char('\t') +
                            element->raccourcis.first().toString(QKeySequence::NativeText));
        else
            action->setShortcuts(element->raccourcis);
    }
    if (!element->icone.isNull())
        action->setIcon(element->icone);
    if (element->donnees.isValid())
        action->setData(element->donnees);
    action->setShortcutContext(static_cast<Qt::ShortcutContext>(element->contexteRaccourci));
    if (QString const nom = NomObjetDActionDMenu(element->identifiant); !nom.isEmpty())
        action->setObjectName(nom);
    return action;
}

QString DMenu::DonneToolTip(QString const &texte, QList<QKeySequence> const &raccourcis)
{
    QString suffixe;
    if (!raccourcis.isEmpty() && !raccourcis.first().toString(QKeySequence::PortableText).isEmpty())
        suffixe = QStringLiteral(" (%1)").arg(raccourcis.first().toString(QKeySequence::NativeText));
    return QStringLiteral("%1%2").arg(texte, suffixe);
}

void DMenu::PriseElementActivay()
{
    if (auto *action = qobject_cast<QAction *>(sender()))
        emit SignalAction(mesIdentifiantsParAction.value(action, 0));
}

UniChaine DMenu::DonneChaine(ChaineDeMenu valeur)
{
    int const v = static_cast<int>(valeur);
    if (v < 0 || v >= static_cast<int>(kTextesDMenu.size()) || !kTextesDMenu[static_cast<std::size_t>(v)])
        return UniChaine();
    return TraduisTexteLibrairie(kTextesDMenu[static_cast<std::size_t>(v)]);
}

DMenu *DMenu::DonneMenuAide(ChaineDeMenu aPropos, QWidget *parent)
{
    QList<ElementDeMenu *> elements{
        new ElementDeMenu(ElementStandardDMenu(300, kGuideUtilisation, {QKeySequence(Qt::Key_F1)})),
        new ElementDeMenu(ElementStandardDMenu(303, kIntegrationVorlink)),
        new ElementDeMenu(ElementStandardDMenu(304, kRaccourcisClavier)),
        new ElementDeMenu(ElementStandardDMenu(305, kDocumentsUtiles)),
        new ElementDeMenu(ElementStandardDMenu(314, kModulesQuorvel)),
        new ElementDeMenu(ElementStandardDMenu(309, kRechercheMiseAJour)),
        new ElementDeMenu(ElementStandardDMenu(310, kAssistantTelechargement)),
        new ElementDeMenu(ElementStandardDMenu(317, kEspaceClient)),
        new ElementDeMenu(ElementStandardDMenu(308, kCentreAssistance)),
        new ElementDeMenu(ElementStandardDMenu(311, kCommentaires)),
        new ElementDeMenu(ElementStandardDMenu(301, kNotesVersion)),
        new ElementDeMenu(ElementStandardDMenu(318, kNouveautes)),
        new ElementDeMenu(ElementStandardDMenu(319, kPriseEnMain)),
        new ElementDeMenu(ElementStandardDMenu(312, aPropos)),
    };
    DescriptionDeMenu const description{{101, DonneChaine(kAide)}, elements};
    auto *menu = new DMenu(parent, &description);
    qDeleteAll(elements);
    return menu;
}

DMenu *DMenu::DonneMenuAffichage(QWidget *parent, bool avecTailleTexte)
{
    auto *menu = new DMenu(DonneChaine(kAffichage), parent);
    if (avecTailleTexte) {
        menu->AjouteAction(ElementStandardDMenu(201, kAugmenterTaille,
                                                {QKeySequence(Qt::CTRL | Qt::Key_Plus),
                                                 QKeySequence(Qt::CTRL | Qt::Key_Equal),
                                                 QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)}));
        menu->AjouteAction(ElementStandardDMenu(202, kDiminuerTaille,
                                                {QKeySequence(Qt::CTRL | Qt::Key_Minus),
                                                 QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)}));
        menu->AjouteAction(ElementStandardDMenu(200, kRetablirTaille,
                                                {QKeySequence(Qt::CTRL | Qt::Key_0),
                                                 QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)}));
        menu->addSeparator();
    }
    return menu;
}

DMenu *DMenu::DonneSousMenuLangue()
{
    auto *menu = new DMenu(DonneChaine(kLangueContenu), nullptr);
    auto *groupe = new QActionGroup(menu);
    groupe->setExclusive(true);
    for (auto [identifiant, texte, raccourci] :
         {std::tuple{203, kFrancais, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
          std::tuple{204, kAnglais, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)},
          std::tuple{205, kTout, QKeySequence()}}) {
        QList<QKeySequence> raccourcis;
        if (!raccourci.isEmpty())
            raccourcis.append(raccourci);
        QAction *action = menu->AjouteAction(ElementStandardDMenu(identifiant, texte, raccourcis));
        action->setCheckable(true);
        groupe->addAction(action);
    }
    menu->addSeparator();
    menu->AjouteAction(ElementStandardDMenu(206, kChangerLangue, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)}));
    return menu;
}

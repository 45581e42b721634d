#include "libappgui/gui/DMenuBar.h"

#include <QApplication>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include "libappcore/connector/EnvironnementConnexion.h"
#include "libappgui/gui/LocalisationAppgui.h"
#include "libcorekit/settings/PrefsGeneralesQt.h"

namespace {

// A recent path as a menu text: every "&" doubled (no mnemonic taken from the
// path), control characters shown as U+FFFD, and a path longer than the menu
// can sensibly show cut in its middle.
QString TexteDeCheminRecentDMenuBar(QString const &chemin)
{
    constexpr qsizetype kLongueurMaxCheminRecent = 200;
    QString texte;
    texte.reserve(chemin.size());
    for (QChar const c : chemin)
        texte.append(c.category() == QChar::Other_Control ? QChar(0xFFFD) : c);
    if (texte.size() > kLongueurMaxCheminRecent) {
        qsizetype const moitie = kLongueurMaxCheminRecent / 2;
        texte = texte.left(moitie - 1) + QChar(0x2026) + texte.right(moitie);
    }
    texte.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return texte;
}

} // namespace

DMenuBar::DMenuBar(QWidget *parent) : QMenuBar(parent)
{
    setFont(parent ? parent->font() : QApplication::font());
}

DMenuBar::DMenuBar(QWidget *parent, QList<DescriptionDeMenu *> const &descriptions) : DMenuBar(parent)
{
    for (DescriptionDeMenu const *description : descriptions)
        if (description)
            AjouteMenu(description->first.first, new DMenu(this, description));
}

DMenuBar::~DMenuBar()
{
    mesActionsParIdentifiant.clear();
    mesIdentifiantsParAction.clear();
    // A menu recorded under two keys is deleted once.
    QSet<DMenu *> vus;
    QMap<int, DMenu *> const menus = std::exchange(mesMenusParCle, {});
    for (DMenu *menu : menus) {
        if (!menu || vus.contains(menu))
            continue;
        vus.insert(menu);
        menu->MetsBarre(static_cast<DMenuBar *>(nullptr));
        menu->clear();
        delete menu;
    }
}

void DMenuBar::AjouteMenu(int cle, DMenu *menu)
{
    if (!menu)
        return;
    QAction *entree = addMenu(menu);
    if (cle == 1)
        entree->setObjectName(QStringLiteral("TestUI_MenuOuvrageBoutonActionFichier"));
    else if (cle == 101)
        entree->setObjectName(QStringLiteral("TestUI_MenuOuvrageBoutonActionAide"));
    menu->MetsBarre(this);
    connect(menu, &DMenu::SignalAction, this, &DMenuBar::SignalAction, Qt::UniqueConnection);
    if (menu->title().isEmpty())
        entree->setVisible(false);
    AssocierActionsDuMenu(menu);
    mesMenusParCle.insert(cle, menu);
}

DMenu *DMenuBar::AjouteMenu(int cle, QString const &titre)
{
    auto *menu = new DMenu(titre, this);
    menu->setFont(font());
    AjouteMenu(cle, menu);
    return menu;
}

bool DMenuBar::AccepteSousMenu(int cleMenu, int cleSousMenu) const
{
    return cleMenu != 0 && cleSousMenu != 0 && mesMenusParCle.value(cleMenu, nullptr) != nullptr;
}

void DMenuBar::AjouteSousMenu(int cleMenu, int cleSousMenu, DMenu *sousMenu)
{
    if (!sousMenu || !AccepteSousMenu(cleMenu, cleSousMenu))
        return;
    DMenu *menu = mesMenusParCle.value(cleMenu);
    menu->addMenu(sousMenu);
    sousMenu->MetsBarre(this);
    mesMenusParCle.insert(cleSousMenu, sousMenu);
    connect(sousMenu, &DMenu::SignalAction, this, &DMenuBar::SignalAction, Qt::UniqueConnection);
    AssocierActionsDuMenu(sousMenu);
}

DMenu *DMenuBar::AjouteSousMenu(int cleMenu, int cleSousMenu, QString const &titre, QIcon const &icone)
{
    if (!AccepteSousMenu(cleMenu, cleSousMenu))
        return nullptr;
    auto *sousMenu = new DMenu(titre, nullptr);
    sousMenu->setIcon(icone);
    AjouteSousMenu(cleMenu, cleSousMenu, sousMenu);
    return sousMenu;
}

void DMenuBar::InsereSousMenu(int cleMenu, int identifiantAvant, int cleSousMenu, DMenu *sousMenu)
{
    if (!sousMenu || !AccepteSousMenu(cleMenu, cleSousMenu))
        return;
    DMenu *menu = mesMenusParCle.value(cleMenu);
    QAction *avant = mesActionsParIdentifiant.value(identifiantAvant, nullptr);
    if (avant && !menu->actions().contains(avant))
        avant = nullptr;
    menu->insertMenu(avant, sousMenu);
    mesMenusParCle.insert(cleSousMenu, sousMenu);
    AssocierActionsDuMenu(sousMenu);
}

DMenu *DMenuBar::InsereSousMenu(int cleMenu, int identifiantAvant, int cleSousMenu, QString const &titre,
                                QIcon const &icone)
{
    if (!AccepteSousMenu(cleMenu, cleSousMenu))
        return nullptr;
    auto *sousMenu = new DMenu(titre, nullptr);
    sousMenu->setIcon(icone);
    InsereSousMenu(cleMenu, identifiantAvant, cleSousMenu, sousMenu);
    return sousMenu;
}

void DMenuBar::AjouteSeparateur(int cleMenu)
{
    if (cleMenu == 0)
        return;
    if (DMenu *menu = mesMenusParCle.value(cleMenu, nullptr))
        menu->addSeparator();
}

QAction *DMenuBar::AjouteActionAuMenu(int cleMenu, ElementDeMenu const &element)
{
    QAction *action = nullptr;
    if (cleMenu == 0) {
        QWidget *fenetre = parentWidget();
        if (!fenetre)
            return nullptr;
        action = DMenu::DonneAction(&element);
        action->setParent(fenetre);
        fenetre->addAction(action);
    } else if (DMenu *menu = mesMenusParCle.value(cleMenu, nullptr)) {
        action = menu->AjouteAction(element);
    } else {
        return nullptr;
    }
    if (QAction *ancienne = mesActionsParIdentifiant.value(element.identifiant, nullptr))
        mesIdentifiantsParAction.remove(ancienne);
    mesActionsParIdentifiant.insert(element.identifiant, action);
    mesIdentifiantsParAction.insert(action, element.identifiant);
    return action;
}

QAction *DMenuBar::AjouteActionAuMenu(int cleMenu, ElementDeMenu const *element)
{
    return element ? AjouteActionAuMenu(cleMenu, *element) : nullptr;
}

void DMenuBar::AjouteActionAuMenu(int cleMenu, int identifiant, QAction *action)
{
    DMenu *menu = mesMenusParCle.value(cleMenu, nullptr);
    if (!menu || !action)
        return;
    if (QAction *ancienne = mesActionsParIdentifiant.value(identifiant, nullptr))
        mesIdentifiantsParAction.remove(ancienne);
    mesActionsParIdentifiant.insert(identifiant, action);
    mesIdentifiantsParAction.insert(action, identifiant);
    menu->addAction(action);
    connect(action, &QAction::triggered, menu, &DMenu::PriseElementActivay, Qt::UniqueConnection);
}

QAction *DMenuBar::EnleveActionDuMenu(int cleMenu, int identifiant)
{
    DMenu *menu = mesMenusParCle.value(cleMenu, nullptr);
    QAction *action = mesActionsParIdentifiant.value(identifiant, nullptr);
    if (menu && action)
        menu->removeAction(action);
    return action;
}

void DMenuBar::VideActionDuMenu(int cleMenu)
{
    DMenu *menu = mesMenusParCle.value(cleMenu, nullptr);
    if (!menu)
        return;
    QList<QAction *> sortantes = menu->actions();
    sortantes.append(menu->DonneActions().values());
    OublieActions(sortantes);
    menu->OublieActions(sortantes);
    menu->clear();
}

void DMenuBar::ActiveAction(int identifiant, bool active)
{
    QAction *action = mesActionsParIdentifiant.value(identifiant, nullptr);
    if (!action)
        return;
    if (active)
        action->setVisible(true);
    action->setEnabled(active);
}

QAction *DMenuBar::DonneAction(int identifiant) const
{
    return mesActionsParIdentifiant.value(identifiant, nullptr);
}

DMenu *DMenuBar::DonneMenu(int cle) const
{
    return mesMenusParCle.value(cle, nullptr);
}

bool DMenuBar::PossedeMenu(int cle) const
{
    return mesMenusParCle.contains(cle);
}

QList<DMenu *> DMenuBar::DonneMenus() const
{
    return mesMenusParCle.values();
}

QList<QAction *> DMenuBar::PreteToutesLesActions() const
{
    QList<QAction *> toutes;
    for (QAction *action : mesActionsParIdentifiant)
        if (action)
            toutes.append(action);
    return toutes;
}

int DMenuBar::DonneNouvelleClePourAction(int propose) const
{
    if (mesActionsParIdentifiant.isEmpty())
        return propose;
    int const plusGrand = mesActionsParIdentifiant.lastKey();
    return propose > plusGrand ? propose : plusGrand + 1;
}

void DMenuBar::AssocierActionsDuMenu(DMenu const *menu)
{
    if (!menu)
        return;
    QMap<int, QAction *> const actions = menu->DonneActions();
    for (auto it = actions.cbegin(); it != actions.cend(); ++it)
        mesActionsParIdentifiant.insert(it.key(), it.value());
    QMap<QAction *, int> const identifiants = menu->DonneIdentifiants();
    for (auto it = identifiants.cbegin(); it != identifiants.cend(); ++it)
        mesIdentifiantsParAction.insert(it.key(), it.value());
}

void DMenuBar::DesassocierActionsDuMenu(DMenu const *menu)
{
    if (!menu)
        return;
    for (int const identifiant : menu->DonneActions().keys())
        mesActionsParIdentifiant.remove(identifiant);
    for (QAction *action : menu->DonneIdentifiants().keys())
        mesIdentifiantsParAction.remove(action);
}

void DMenuBar::OublieActions(QList<QAction *> const &actions)
{
    for (QAction *action : actions) {
        auto const it = mesIdentifiantsParAction.find(action);
        if (it != mesIdentifiantsParAction.end()) {
            if (mesActionsParIdentifiant.value(it.value(), nullptr) == action)
                mesActionsParIdentifiant.remove(it.value());
            mesIdentifiantsParAction.erase(it);
        }
        // An identifier whose reverse entry was already gone.
        for (auto jt = mesActionsParIdentifiant.begin(); jt != mesActionsParIdentifiant.end();)
            jt = jt.value() == action ? mesActionsParIdentifiant.erase(jt) : std::next(jt);
    }
}

void DMenuBar::AjouteMenusElementRecent(int cleMenu, int identifiantAvant, bool separateur, int cleDossiers,
                                        int cleDocuments)
{
    DMenu *menu = mesMenusParCle.value(cleMenu, nullptr);
    if (!menu)
        return;
    if (cleDossiers >= 0)
        InsereSousMenu(cleMenu, identifiantAvant, cleDossiers, TraduisTexteLibrairie("&Dossiers récents"), QIcon());
    if (cleDossiers < 0 && cleDocuments < 0)
        return;
    if (cleDocuments >= 0)
        InsereSousMenu(cleMenu, identifiantAvant, cleDocuments, TraduisTexteLibrairie("&Documents récents"),
                       QIcon());
    if (separateur) {
        QAction *avant = mesActionsParIdentifiant.value(identifiantAvant, nullptr);
        menu->insertSeparator(avant && menu->actions().contains(avant) ? avant : nullptr);
    }
    connect(
        menu, &QMenu::aboutToShow, this,
        [this, cleDossiers, cleDocuments] {
            if (cleDossiers >= 0)
                MajMenusRecent(cleDossiers, DMenu::kRecentsDossiers);
            if (cleDocuments >= 0)
                MajMenusRecent(cleDocuments, DMenu::kRecentsDocuments);
        },
        Qt::DirectConnection);
}

void DMenuBar::MajMenusRecent(int cleSousMenu, DMenu::eTypeElementRecent type)
{
    DMenu *sousMenu = mesMenusParCle.value(cleSousMenu, nullptr);
    if (!sousMenu)
        return;
    QList<QAction *> const anciennes = sousMenu->actions();
    OublieActions(anciennes);
    for (QAction *action : anciennes) {
        disconnect(action, nullptr, this, nullptr);
        sousMenu->removeAction(action);
        action->deleteLater();
    }
    bool const dossiers = type == DMenu::kRecentsDossiers;
    UniChaine const cle = dossiers ? EnvironnementConnexion::DonneCleProduit(true)
                                   : EnvironnementConnexion::DonneCleVorlink(true);
    PrefsGeneralesQt prefs(cle, eModeDirect, eAccesLecture);
    QVariant const lu = prefs.Donne(dossiers ? UniChaine(u"ElementsRecents/Dossiers")
                                             : UniChaine(u"ElementsRecents/Fichiers"));
    // A value of another type is no list: nothing to show.
    QStringList const chemins = lu.typeId() == QMetaType::QStringList ? lu.toStringList() : QStringList();
    int numero = 0;
    for (QString const &chemin : chemins) {
        if (chemin.isEmpty())
            continue;
        ++numero;
        auto *action = new QAction(QStringLiteral("&%1 : %2").arg(numero).arg(TexteDeCheminRecentDMenuBar(chemin)),
                                   sousMenu);
        sousMenu->addAction(action);
        connect(action, &QAction::triggered, this, [this, chemin] { emit SignalMenuElementRecent(chemin); });
    }
    sousMenu->setEnabled(numero > 0);
}

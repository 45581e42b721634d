/*
 * Turns a QMenu into one line of text, so that a test can check a whole menu with a single string
 * comparison, and compares icons by their pixels. DecrisMenu walks the actions in order and hands
 * the plain ones to IdentifiantDansBarre, which needs the bar that owns the identifiers.
 * ContexteMenus supplies the personal context, which is given the path of its temporary folder.
 */
#pragma once

// Helpers of the menu and title-strip tests: a personal context with chosen
// languages and, when asked, a staged visual dictionary file; a menu written as
// the sequence of its identifiers ("-" a separator, "[k]" the sub-menu recorded
// under key k).

#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QStringList>
#include <QTemporaryDir>

#include "libappgui/gui/DMenuBar.h"
#include "libparlance/engine/ContextePerso.h"
#include "libparlance/personal/ContextePersoImpl.h"
#include "libparlance/personal/PrefsLing.h"

namespace soutien_menus {

constexpr uint32_t kFrancais = 1u << 1;
constexpr uint32_t kAnglais = 1u << 2;
constexpr uint32_t kDeuxLangues = kFrancais | kAnglais;

struct ContexteMenus {
    // Declared before the context, so it is destroyed after it: the folder given as the module
    // path outlives the context.
    QTemporaryDir dossier;
    std::unique_ptr<ContextePerso> contexte = libparlance::AlloueContextePerso();

    ContexteMenus(uint32_t langues, bool visuel)
    {
        contexte->DonnePrefsPrivees().AjouteLanguesActives(langues);
        if (visuel) {
            QFile fichier(QDir(dossier.path()).filePath(QStringLiteral("ModuleVisuel.psi")));
            fichier.open(QIODevice::WriteOnly);
            fichier.write("visuel");
        }
        contexte->DonnePrefs().MetsCheminModuleVisuel(UniChaine(dossier.path()));
    }
};

inline QString IdentifiantDansBarre(DMenuBar const *barre, QMenu const *menu, QAction *action)
{
    if (auto const *dmenu = qobject_cast<DMenu const *>(menu)) {
        QMap<QAction *, int> const ids = dmenu->DonneIdentifiants();
        if (ids.contains(action))
            return QString::number(ids.value(action));
    }
    // Reached when the menu is no DMenu or its map lacks the action: the bar is asked for
    // identifiers 0 to 999, and past those the result is "?" and the action's text.
    for (int id = 0; id < 1000; ++id) {
        if (barre->DonneAction(id) == action)
            return QString::number(id);
    }
    return QStringLiteral("?") + action->text();
}

inline QString DecrisMenu(DMenuBar const *barre, QMenu const *menu)
{
    if (!menu)
        return QStringLiteral("(none)");
    QStringList parties;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            parties << QStringLiteral("-");
        } else if (QMenu *sous = action->menu()) {
            QString nom = QStringLiteral("[?]");
            // A sub-menu the bar records under key 3 gives "[3]"; one under none of these keys
            // gives its title in brackets.
            for (int cle : {-4, -3, -2, 2, 3, 8, 9, 10, 11}) {
                if (barre->DonneMenu(cle) == sous)
                    nom = QStringLiteral("[%1]").arg(cle);
            }
            if (nom == QStringLiteral("[?]"))
                nom = QStringLiteral("[") + sous->title() + QStringLiteral("]");
            parties << nom;
        } else {
            parties << IdentifiantDansBarre(barre, menu, action);
        }
    }
    return parties.join(QLatin1Char(' '));
}

// The icon identified by the resource it was drawn from.
inline bool IconeDe(QIcon const &icone, QString const &ressource)
{
    if (ressource.isEmpty())
        return icone.isNull();
    if (icone.isNull())
        return false;
    // Both sides are brought to one size and one pixel format, since images of different formats
    // do not compare equal.
    return icone.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32) ==
           QIcon(ressource).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace soutien_menus

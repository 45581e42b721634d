#pragma once

// A module window for the menu tests: its module type is chosen, and every slot
// the menus reach is recorded as "slot(argument)".

#include <QStringList>

#include "Quorvel/shell-windows/FenModuleQt.h"

class FenetreEssaiMenus : public FenModuleQt {

public:
    explicit FenetreEssaiMenus(int type) : monType(type) {}

    QorvDefs::eTypeModule DonneTypeModule() const override
    {
        return static_cast<QorvDefs::eTypeModule>(monType);
    }

    QStringList recus;

public:
    void PriseActionMenu(int identifiant) override { recus << QStringLiteral("action(%1)").arg(identifiant); }
    void PriseDesactiveActionsAuBesoin() override { recus << QStringLiteral("desactive"); }
    void PriseEditeFavoris() override { recus << QStringLiteral("favoris"); }
    void PriseLanceDictionnaire(int type) override { recus << QStringLiteral("dictionnaire(%1)").arg(type); }
    void PriseLanceGuide(int guide) override { recus << QStringLiteral("guide(%1)").arg(guide); }
    void PriseMetsAJourActionsFavoris() override { recus << QStringLiteral("actionsFavoris"); }
    void PriseMetsAJourMenuFavoris() override { recus << QStringLiteral("menuFavoris"); }

private:
    int monType;
};

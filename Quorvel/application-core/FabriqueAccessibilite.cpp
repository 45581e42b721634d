#include "Quorvel/application-core/FabriqueAccessibilite.h"

#include <QAccessibleInterface>
#include <QWidget>

namespace {

struct EntreeFabriqueAccessible {
    QLatin1String nomClasse;
    FabriqueInterfaceAccessible fabrique;
};

// The class names are compared exactly, as Qt's meta-object gives them.
EntreeFabriqueAccessible gFabriquesAccessibles[] = {
    {QLatin1String("DBarreHomographes"), nullptr},
    {QLatin1String("BarreDeControle"), nullptr},
};

EntreeFabriqueAccessible *EntreeAccessible(QString const &nomClasse)
{
    for (EntreeFabriqueAccessible &e : gFabriquesAccessibles)
        if (nomClasse == e.nomClasse)
            return &e;
    return nullptr;
}

} // namespace

QAccessibleInterface *CreeInterfaceAccessible(QString const &nomClasse, QObject *objet)
{
    if (objet == nullptr || !objet->isWidgetType())
        return nullptr;
    EntreeFabriqueAccessible const *const e = EntreeAccessible(nomClasse);
    if (e == nullptr || e->fabrique == nullptr)
        return nullptr;
    return e->fabrique(static_cast<QWidget *>(objet));
}

bool EnregistreInterfaceAccessible(QString const &nomClasse, FabriqueInterfaceAccessible fabrique)
{
    EntreeFabriqueAccessible *const e = EntreeAccessible(nomClasse);
    if (e == nullptr)
        return false;
    e->fabrique = fabrique;
    return true;
}

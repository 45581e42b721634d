// The current application of the requests, and the actions run after an answer.

#include "Quorvel/application/ApplicationPourRequetes.h"

#include <utility>

#include <QCoreApplication>
#include <QTimer>

#include "libcorekit/platform/CanalLocal.h"

// The product's instance, over the application objects (defined with them).
ApplicationPourRequetes &ApplicationProduitPourRequetes();

namespace {

ApplicationPourRequetes *gApplicationRequetesInstallee = nullptr;

} // namespace

ApplicationPourRequetes::~ApplicationPourRequetes() = default;

ApplicationPourRequetes &ApplicationPourRequetes::Courante()
{
    if (gApplicationRequetesInstallee != nullptr)
        return *gApplicationRequetesInstallee;
    return ApplicationProduitPourRequetes();
}

void ApplicationPourRequetes::Installe(ApplicationPourRequetes *application)
{
    gApplicationRequetesInstallee = application;
}

void ApresReponseAppelEnCours(std::function<void()> action)
{
    if (!action)
        return;
    if (!canal::EnTraitementAppelEntrant() || QCoreApplication::instance() == nullptr) {
        action();
        return;
    }
    // The channel writes the answer as soon as the handler returns, before the
    // event loop runs again.
    QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
}

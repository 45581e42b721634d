#include "libcorekit/platform/Ouvreur.h"

#include <mutex>

#include "libcorekit/platform/LancementProcessus_p.h"

namespace {

class OuvreurSysteme : public Ouvreur {
public:
    // Through the same detached start as the other launches: in a session of
    // its own and holding none of our descriptors beyond the standard three
    // (Qt's detached start keeps them open in the child).
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        if (programme.isEmpty())
            return false;
        return DemarreProcessusSurveille(programme, arguments, QString(), true) != nullptr;
    }
};

std::mutex verrou;
std::unique_ptr<Ouvreur> remplacant;

} // namespace

Ouvreur &Ouvreur::Courant()
{
    static OuvreurSysteme systeme;
    std::lock_guard<std::mutex> garde(verrou);
    return remplacant ? *remplacant : static_cast<Ouvreur &>(systeme);
}

std::unique_ptr<Ouvreur> Ouvreur::Remplace(std::unique_ptr<Ouvreur> ouvreur)
{
    std::lock_guard<std::mutex> garde(verrou);
    std::swap(remplacant, ouvreur);
    return ouvreur;
}

bool Ouvreur::Ouvre(QString const &cible)
{
    return Courant().Lance(QStringLiteral("xdg-open"), {cible});
}

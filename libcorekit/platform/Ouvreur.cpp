#include "libcorekit/platform/Ouvreur.h"

#include <mutex>

#include <QProcess>

namespace {

class OuvreurSysteme : public Ouvreur {
public:
    bool Lance(QString const &programme, QStringList const &arguments) override
    {
        return QProcess::startDetached(programme, arguments);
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

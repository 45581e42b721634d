// A page's resource link (action 7) as the dictionaries windows take it: the
// link's query read into parameters, the relative path resolved inside a
// resource folder, turned into the address the windows open, then decided by
// the works' file rule. Whatever the page wrote, a local path that comes out
// lies inside the folder, and a file the rule opens at once too; an outside
// address comes out only as http or https with a host.

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "Quorvel/works/FichiersLiensOuvrage.h"
#include "fuzz/GraineFuzz.h"
#include "libcorekit/settings/ParametresLien.h"
#include "libparlance/articles/XMLGenerateurOuvrage.h"
#include "libparlance/constants/ParametresPage.h"

namespace {

// A resource folder with a harmless file, a script and a folder named like
// an escaped parent, beside an outside folder with a file of its own.
struct Arbre {
    QTemporaryDir racine;
    QString dossier;
    Arbre()
    {
        QDir const base(racine.path());
        base.mkpath(QStringLiteral("Ling/%2e%2e"));
        base.mkpath(QStringLiteral("dehors"));
        dossier = QDir(racine.path() + QStringLiteral("/Ling")).canonicalPath();
        for (char const *nom : {"Ling/guide.pdf", "Ling/%2e%2e/guide.pdf", "dehors/guide.pdf"}) {
            QFile f(racine.path() + QLatin1Char('/') + QLatin1String(nom));
            if (f.open(QIODevice::WriteOnly))
                f.write("%PDF-1.4\n");
        }
        QFile script(racine.path() + QStringLiteral("/Ling/lance.sh"));
        if (script.open(QIODevice::WriteOnly))
            script.write("#!/bin/sh\n");
    }
};

Arbre &LArbre()
{
    static Arbre arbre;
    return arbre;
}

bool EstDans(QString const &chemin, QString const &dossier)
{
    QString const propre = QDir::cleanPath(chemin);
    return propre.startsWith(dossier + QLatin1Char('/'));
}

} // namespace

fuzz::Graines fuzz::FaisGraines()
{
    return {"action=7&langue=fr&cheminRelatif=guide.pdf",
            "action=7&langue=fr&cheminRelatif=..%2F..%2Fdehors%2Fguide.pdf",
            "action=7&langue=fr&cheminRelatif=%252e%252e%2Fguide.pdf",
            "action=7&langue=en&cheminRelatif=lance.sh",
            "action=7&cheminRelatif=guide.pdf%3Fx%3D1%23p",
            "action=7&urlExterne=https%3A%2F%2Fpackages.debian.org%2Fsid%2F",
            "action=7&urlExterne=file%3A%2F%2F%2Fetc%2Fpasswd"};
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const *donnees, std::size_t taille)
{
    Arbre &arbre = LArbre();
    if (!arbre.racine.isValid() || arbre.dossier.isEmpty())
        return 0;
    std::string const requete(reinterpret_cast<char const *>(donnees), taille);
    ParametresLien const parametres = InterpreterQueryString(requete, true);

    // The page's relative path inside the resource folder.
    if (std::optional<UniChaine> const relatif = TrouveValeurParametreDeLien(parametres, kNomParamCheminRelatif)) {
        QString const chemin =
            QString(XMLGenerateurOuvrage::ResoudsCheminRessource(UniChemin(UniChaine(arbre.dossier)), *relatif));
        QUrl const url = FichiersLiensOuvrage::UrlRessource(chemin);
        if (!chemin.isEmpty() && !url.isEmpty()) {
            if (!url.isLocalFile() || !EstDans(url.toLocalFile(), arbre.dossier))
                __builtin_trap();
            if (FichiersLiensOuvrage::DecideOuverture(url.toLocalFile(), {arbre.dossier}) ==
                    FichiersLiensOuvrage::eOuverture::Ouvrir &&
                !EstDans(QFileInfo(url.toLocalFile()).canonicalFilePath(), arbre.dossier))
                __builtin_trap();
        }
    }

    // Without a language module the link gives at most an outside address,
    // which may only be a web one.
    QString const externe = QString(XMLGenerateurOuvrage::DonneCheminRessourceAvecParametresDeLien(parametres));
    QUrl const url = FichiersLiensOuvrage::UrlRessource(externe);
    if (!url.isEmpty() && url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        __builtin_trap();
    if (!url.isEmpty() && url.host().isEmpty())
        __builtin_trap();
    return 0;
}

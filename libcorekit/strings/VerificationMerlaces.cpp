#include "libcorekit/strings/VerificationMerlaces.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/Fichier.h"

VerificationMerlaces::~VerificationMerlaces() = default;

void VerificationMerlaces::Ajoute(typInfoVerif info)
{
    liste.push_back(std::move(info));
}

void VerificationMerlaces::AjouteTable(typEntreeTable const *entrees, std::size_t n)
{
    for (std::size_t k = 0; k < n; ++k) {
        typInfoVerif info;
        info.chemin = C(entrees[k].chemin);
        info.taille = entrees[k].taille;
        std::memcpy(info.sommeDeControle, entrees[k].sommeDeControle, kTailleSomme);
        Ajoute(std::move(info));
    }
}

UniChemin VerificationMerlaces::C(char const *nom)
{
    return UniChemin(UniChaine(nom, UniChaine::kCodageUTF8));
}

UniChemin VerificationMerlaces::C(char const *dossier, char const *nom)
{
    return C(dossier).DonneChaineEnAjoutantComposantChemin(C(nom));
}

bool VerificationMerlaces::EffectueVerifications() const
{
    UniChemin const dossier = DonneDossierBase();
    // No folder is no installation: the names alone would be looked up in the
    // working folder.
    if (dossier.EstVide() && !liste.empty())
        return false;
    for (typInfoVerif const &info : liste) {
        UniChemin const chemin = dossier.DonneChaineEnAjoutantComposantChemin(info.chemin);
        bool estDossier = false;
        if (!nbk::Fichier::FichierExiste(chemin, &estDossier) || estDossier ||
            nbk::Fichier::TailleFichier(chemin) != info.taille)
            return false;
    }
    return true;
}

void VerificationMerlaces::SommeDeControle(UniChemin const &fichier, unsigned char *somme)
{
    std::fill_n(somme, kTailleSomme, 0);
    bool estDossier = false;
    if (!nbk::Fichier::FichierExiste(fichier, &estDossier) || estDossier)
        return;
    uint64_t const n = nbk::Fichier::TailleFichier(fichier);
    uint64_t const pas = std::max<uint64_t>(1, n / kTailleSomme);
    try {
        nbk::Fichier f(fichier, nbk::Fichier::kLecture);
        for (uint64_t k = 0; k < kTailleSomme && k * pas < n; ++k) {
            f.Positionne(k * pas);
            unsigned char octet = 0;
            if (f.Donne(1, &octet) != 1)
                break;
            somme[k] = octet;
        }
        f.Ferme();
    } catch (nbk::exceptions::Exception const &) {
        // Unreadable: what was read stays, the rest is 0.
    }
}

std::string VerificationMerlaces::TexteTableCpp(char const *nomTable, UniChemin const &dossier,
                                                std::vector<std::string> const &chemins)
{
    std::string texte = "// Generated from the installed data files: do not edit.\n";
    texte += "static VerificationMerlaces::typEntreeTable const ";
    texte += nomTable;
    texte += "[] = {\n";
    char tampon[32];
    for (std::string const &chemin : chemins) {
        UniChemin const complet = dossier.DonneChaineEnAjoutantComposantChemin(C(chemin.c_str()));
        bool estDossier = false;
        uint64_t const taille = nbk::Fichier::FichierExiste(complet, &estDossier) && !estDossier
                                    ? nbk::Fichier::TailleFichier(complet)
                                    : 0;
        unsigned char somme[kTailleSomme];
        SommeDeControle(complet, somme);
        texte += "    {\"";
        // Octal escapes: never more than three digits, whatever follows.
        for (unsigned char c : chemin) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
                texte += static_cast<char>(c);
            } else {
                std::snprintf(tampon, sizeof tampon, "\\%03o", c);
                texte += tampon;
            }
        }
        std::snprintf(tampon, sizeof tampon, "\", %lluu, {", static_cast<unsigned long long>(taille));
        texte += tampon;
        for (std::size_t k = 0; k < kTailleSomme; ++k) {
            std::snprintf(tampon, sizeof tampon, k ? ", 0x%02X" : "0x%02X", somme[k]);
            texte += tampon;
        }
        texte += "}},\n";
    }
    texte += "};\n";
    return texte;
}

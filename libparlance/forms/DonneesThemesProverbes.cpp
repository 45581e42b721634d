#include "libparlance/forms/DonneesThemesProverbes.h"

#include <climits>

#include "libcorekit/foundation/Exceptions.h"
#include "libcorekit/foundation/FichierMMap.h"
#include "libcorekit/foundation/Serialiseur.h"
#include "libcorekit/foundation/TamponMemoire.h"
#include "libcorekit/lexicon/AutomateAcycliqueMin.h"
#include "libcorekit/lexicon/DonneesIndexeesParNo.h"

namespace {

[[noreturn]] void LanceFichierNonValide(char const *explication)
{
    throw nbk::exceptions::TableNonValide(UniChaine(explication, UniChaine::kCodageUTF8));
}

// Runs a read of the mapped data; whatever else the structures raise on damaged
// bytes (an index out of range, a value that does not decode) is the file's
// fault and is reported as such.
template <typename Lecture>
auto LisDonnees(Lecture &&lecture) -> decltype(lecture())
{
    try {
        return lecture();
    } catch (nbk::exceptions::TableNonValide const &) {
        throw;
    } catch (nbk::exceptions::Exception const &e) {
        throw nbk::exceptions::TableNonValide(e.MessageComplet());
    }
}

} // namespace

// Declared in the order of construction, so that they are released in the
// reverse order, the mapping last.
struct DonneesThemesProverbes::Structures {
    nbk::FichierMMap fichier;
    std::unique_ptr<nbk::AutomateAcycliqueMin> themes;
    nbk::DonneesIndexeesParNo identifiants;
    std::unique_ptr<nbk::AutomateAcycliqueMin> sousMots;
    // The end of the identifiers' block: no record reads past it.
    uint64_t finIdentifiants = 0;
};

DonneesThemesProverbes::DonneesThemesProverbes(UniChemin const &chemin) : structures(std::make_unique<Structures>())
{
    // An empty path maps nothing: every look-up then finds nothing.
    if (chemin.EstVide())
        return;
    Structures &s = *structures;
    s.fichier.Ouvrir(chemin, 0, 0, 2);
    uint64_t const taille = s.fichier.Taille();
    if (taille == 0)
        LanceFichierNonValide("Proverbes : fichier vide");
    LisDonnees([&] {
        s.themes = std::make_unique<nbk::AutomateAcycliqueMin>(&s.fichier, 0);
        uint64_t const a = s.themes->DonneTailleTotal();
        if (a >= taille)
            LanceFichierNonValide("Proverbes : thèmes hors du fichier");
        s.identifiants.Ouvre(&s.fichier, a);
        uint64_t const b = s.identifiants.DonneTailleTotal();
        if (b >= taille - a)
            LanceFichierNonValide("Proverbes : identifiants hors du fichier");
        if (s.themes->NombreDeFormes() > s.identifiants.DonneNombreInfo())
            LanceFichierNonValide("Proverbes : thème sans identifiant");
        s.finIdentifiants = a + b;
        s.sousMots = std::make_unique<nbk::AutomateAcycliqueMin>(&s.fichier, a + b);
        if (s.sousMots->DonneTailleTotal() > taille - (a + b))
            LanceFichierNonValide("Proverbes : mots des proverbes hors du fichier");
    });
}

DonneesThemesProverbes::~DonneesThemesProverbes() = default;

namespace {

nbk::AutomateAcycliqueMin::ListeFormes Cherche(nbk::AutomateAcycliqueMin const &automate, nbk::ChaineN const &texte,
                                               bool commencant)
{
    nbk::AutomateAcycliqueMin::OptionRecherche options;
    options.drapeaux = DonneesThemesProverbes::kMalgrayRecherche;
    nbk::AutomateAcycliqueMin::ListeFormes formes;
    LisDonnees([&] {
        if (commencant)
            automate.FormesCommencant(texte, formes, options, 0, nullptr);
        else
            automate.FormesPour(texte, formes, options, nullptr);
    });
    return formes;
}

} // namespace

nbk::ListeC<DonneesThemesProverbes::Theme> DonneesThemesProverbes::TrouveTheme(nbk::ChaineN const &texte,
                                                                               bool commencant) const
{
    nbk::ListeC<Theme> resultat;
    Structures const &s = *structures;
    if (!s.themes)
        return resultat;
    for (nbk::AutomateAcycliqueMin::_Forme &forme : Cherche(*s.themes, texte, commencant)) {
        uint64_t const id = LisDonnees([&] {
            if (forme.no > static_cast<uint32_t>(INT_MAX))
                LanceFichierNonValide("Proverbes : numéro de thème hors des identifiants");
            std::unique_ptr<nbk::TamponMemoire> const enregistrement =
                s.identifiants.PositionnePourNo(static_cast<int>(forme.no));
            uint64_t valeur = 0;
            nbk::SerialiseurVarElias::Lis(*enregistrement, &valeur);
            if (enregistrement->DonnePosition() > s.finIdentifiants)
                LanceFichierNonValide("Proverbes : identifiant hors de son bloc");
            return valeur;
        });
        // The identifiers are 16-bit: the writer refuses larger ones.
        resultat.Ajoute(Theme(std::move(forme.forme), static_cast<uint16_t>(id & 0xFFFF)));
    }
    return resultat;
}

nbk::ListeC<DonneesThemesProverbes::SousMotProverbe>
DonneesThemesProverbes::TrouveSousMotsProverbes(nbk::ChaineN const &texte, bool commencant) const
{
    nbk::ListeC<SousMotProverbe> resultat;
    Structures const &s = *structures;
    if (!s.sousMots)
        return resultat;
    for (nbk::AutomateAcycliqueMin::_Forme &forme : Cherche(*s.sousMots, texte, commencant))
        resultat.Ajoute(SousMotProverbe(std::move(forme.forme), static_cast<int32_t>(forme.no)));
    return resultat;
}

DonneesThemesProverbesFichier::DonneesThemesProverbesFichier(UniChemin chemin_)
    : DonneesThemesProverbes(chemin_), chemin(std::move(chemin_))
{
}

DonneesThemesProverbesFichier::~DonneesThemesProverbesFichier() = default;

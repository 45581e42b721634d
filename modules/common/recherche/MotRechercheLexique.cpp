#include "modules/common/recherche/MotRechercheLexique.h"

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"
#include "modules/common/recherche/IndexRechercheLexique.h"
#include "modules/common/recherche/RechercheDicoLexique.h"

namespace recherche {

namespace {

nbk::ChaineN Texte(std::string_view utf8)
{
    return nbk::ChaineN(UniChaine(std::string(utf8).c_str(), UniChaine::kCodageUTF8));
}

// The (identifier, label) of a value of an enumerated criterion.
MotRechercheAvancee::PaireIdentEtiq ValeurEnumeree(UniChaine const &critere, unsigned code)
{
    for (InfoValeurEnumeration const &v : ValeursEnumerationCritere(int32_t(IdentCritereAEnumCritere(critere))))
        if (v.code == int32_t(code))
            return {nbk::ChaineN(*v.ident), Texte(v.etiquetteAbregee.Chaine())};
    return {};
}

} // namespace

MotRechercheLexique::MotRechercheLexique(FormeDicoLexique const &f)
    : noMot(f.NoEntree()), identDico(f.IdentDico()), forme(f.DonneChaine()), lemme(f.Lemme()), langue(f.Langue()),
      frequence(f.Freq())
{
    unsigned const code = CategorieRecherchePourCategorie(f.Categorie());
    categ = {int32_t(code), ValeurEnumeree(kCritereCategorieGrammaticale, code).second};
    verbe = f.Categorie() == lexique::Categorie::Verbe || f.Categorie() == lexique::Categorie::Auxiliaire;
    nomPropre = f.Categorie() == lexique::Categorie::NomPropre;
    nbLettres = CompteNombreLettresPourRA(forme, false);
    for (char16_t c : forme.Prete())
        nonAlpha = nonAlpha || !UniCaractere::EstLettre(c);
    nbSyllabes = f.DonneNbSyllabes(forme, false);
    uint32_t const traits = f.Traits();
    auto const code12 = [](UniChaine const &ident) { return IdentNombreAEnumNombre(ident); };
    auto const code13 = [](UniChaine const &ident) { return IdentGenreAEnumGenre(ident); };
    if (traits & lexique::traits::kMasculin)
        MetsValeur(13, V(ValeurEnumeree(kCritereGenre, code13(kGenreMasculin))));
    else if (traits & lexique::traits::kFeminin)
        MetsValeur(13, V(ValeurEnumeree(kCritereGenre, code13(kGenreFeminin))));
    else if (traits & lexique::traits::kEpicene)
        MetsValeur(13, V(ValeurEnumeree(kCritereGenre, code13(kGenreEpicene))));
    if (traits & lexique::traits::kInvariable)
        MetsValeur(12, V(ValeurEnumeree(kCritereNombre, code12(kNombreInvariable))));
    else if (traits & lexique::traits::kPluriel)
        MetsValeur(12, V(ValeurEnumeree(kCritereNombre, code12(kNombrePluriel))));
    else if (traits & lexique::traits::kSingulier)
        MetsValeur(12, V(ValeurEnumeree(kCritereNombre, code12(kNombreSingulier))));
}

std::shared_ptr<MotRechercheAvancee> MotRechercheLexique::Clone() const
{
    return std::make_shared<MotRechercheLexique>(*this);
}

} // namespace recherche

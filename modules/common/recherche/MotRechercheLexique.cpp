#include "modules/common/recherche/MotRechercheLexique.h"

#include <algorithm>

#include "libparlance/constants/CriteresRechercheAvancee.h"
#include "libparlance/constants/ValeursRechercheAvancee.h"
#include "libcorekit/strings/UniCaractere.h"
#include "libcorekit/settings/Localisation.h"
#include "libparlance/personal/ContextePerso.h"
#include "libparlance/searchcriteria/ValeurRechercheAvancee.h"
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

MotRechercheLexique::MotRechercheLexique(FormeDicoLexique const &f) : lemme(f.Lemme()), traits(f.Traits())
{
    noMot = f.NoEntree();
    identDico = f.IdentDico();
    forme = f.DonneChaine();
    langue = f.Langue();
    freq = static_cast<uint8_t>(std::clamp(f.Freq(), 0, 255));
    estVariantePrincipale = true;
    estFormeFlechie = forme != lemme;
    unsigned const code = CategorieRecherchePourCategorie(f.Categorie());
    categ = {int32_t(code), ValeurEnumeree(kCritereCategorieGrammaticale, code).second};
    categGrammaticale = categ;
    categSansGenreEtNombre = categ.second;
    estVerbe = f.Categorie() == lexique::Categorie::Verbe || f.Categorie() == lexique::Categorie::Auxiliaire;
    estNP = f.Categorie() == lexique::Categorie::NomPropre;
    nombreDeLettres = static_cast<uint16_t>(std::min<uint64_t>(CompteNombreLettresPourRA(forme, false), 0xFFFF));
    for (char16_t c : forme.Prete())
        contientNonAlpha = contientNonAlpha || !UniCaractere::EstLettre(c);
    nbSyllabes = static_cast<uint8_t>(f.DonneNbSyllabes(forme, false));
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

int MotRechercheLexique::DonneCategGrammaticale(rdico::InfoFormeDico const *) const { return categ.first; }

bool MotRechercheLexique::EstPluriel(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kPluriel) != 0;
}

bool MotRechercheLexique::EstSingulier(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kSingulier) != 0;
}

bool MotRechercheLexique::EstInvariable(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kInvariable) != 0;
}

bool MotRechercheLexique::EstMasculin(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kMasculin) != 0;
}

bool MotRechercheLexique::EstFeminin(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kFeminin) != 0;
}

bool MotRechercheLexique::EstEpicene(rdico::InfoFormeDico const *) const
{
    return (traits & lexique::traits::kEpicene) != 0;
}

void MotRechercheLexique::RemplisDomaineMotsResultats(ContextePerso const &contexte, rdico::InfoFormeDico const *forme,
                                                      ResultatsRechercheAvanceePriveeCommun *)
{
    auto const *recherche = dynamic_cast<InfoFormeRechercheAvancee const *>(forme);
    if (recherche == nullptr)
        return;
    nbk::ChaineN const critere(kCritereDomaine);
    V::ListePairesIdentEtiq domaines;
    for (auto const &[c, valeur] : recherche->ValeursRechercheAvancee()) {
        if (c != critere)
            continue;
        unsigned const code = IdentDomaineAEnumDomaine(valeur.ValeurChaine());
        for (InfoValeurEnumeration const &v : ValeursEnumerationCritere(int32_t(IdentCritereAEnumCritere(kCritereDomaine))))
            if (code != 0 && v.code == int32_t(code) &&
                std::none_of(domaines.begin(), domaines.end(), [&](auto const &d) { return d.first == nbk::ChaineN(*v.ident); }))
                domaines.Ajoute({nbk::ChaineN(*v.ident), nbk::ChaineN(Localiser(contexte, v.etiquette))});
    }
    if (domaines.Taille() > 0)
        MetsValeur(eTypeIdentValDynamique::Domaines, V(domaines));
}

std::shared_ptr<MotRechercheAvancee> MotRechercheLexique::Clone() const
{
    return std::make_shared<MotRechercheLexique>(*this);
}

} // namespace recherche

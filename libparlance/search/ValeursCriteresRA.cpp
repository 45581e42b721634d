// The text a result word shows in the column of a criterion, and the phonetic
// notations the page writes for a rhyme.

#include <algorithm>

#include "libcorekit/foundation/ChaineLocalisable.h"
#include "libparlance/engine/LibparlanceAbs.h"
#include "libparlance/engine/RegistreModulesDeLangue.h"
#include "libparlance/personal/Phonetique.h"
#include "libparlance/phonetics/UtilitairePhonetique.h"
#include "libparlance/search/PhonetiqueRA.h"
#include "libparlance/search/RangFrequenceRA.h"
#include "libparlance/search/ResultatsRechercheAvancee.h"
#include "libparlance/searchcriteria/FonctionsChainesRecherche.h"

namespace resultats_ra {

// Gives back a null pointer when the language has no module or the module offers no phonetic
// services, so callers must be ready to work without a converter. On success the services fill the
// pointer passed to them, and the caller owns the result.
std::unique_ptr<dicophono::ConvertisseurPhonetique> CreeConvertisseurRA(eLangue langue, ContextePerso const &contexte)
{
    std::unique_ptr<dicophono::ConvertisseurPhonetique> convertisseur;
    LibparlanceAbs *module = DonneModuleDeLangue(langue);
    if (module == nullptr)
        return convertisseur;
    dicophono::UtilitairePhonetique *services = module->DonneServicesPhonetiques();
    if (services != nullptr)
        services->CreeConvertisseur(convertisseur, contexte);
    return convertisseur;
}

// With a null converter both elements carry the phonetic text as received. The home notation comes
// first, flagged 1, then the API one, flagged 0, the same order DonneXMLUnMotResultat uses for its
// rhymes.
UniChaine DonneXMLDeuxNotations(nbk::ChaineN const &phonetique, dicophono::ConvertisseurPhonetique *convertisseur)
{
    nbk::ChaineN const maison = convertisseur != nullptr ? convertisseur->ConvertitMaison(phonetique) : phonetique;
    nbk::ChaineN const api = convertisseur != nullptr ? convertisseur->ConvertitAPI(phonetique) : phonetique;
    UniChaine xml(u"<phon phon_maison=\"1\">");
    xml += T(maison);
    xml += u"</phon><phon phon_maison=\"0\">";
    xml += T(api);
    xml += u"</phon>";
    return xml;
}

} // namespace resultats_ra

namespace {

// The labels of a list of values, joined by ", ".
UniChaine Joins(nbk::ListeT<nbk::ChaineN> const &etiquettes)
{
    UniChaine texte;
    // The separator goes before every label but the first: labels a and b give "a, b", one label
    // stands alone and an empty list gives an empty text.
    bool premier = true;
    for (auto const &e : etiquettes) {
        if (!premier)
            texte += u", ";
        premier = false;
        texte += T(e);
    }
    return texte;
}

// Builds a separate list in the order of the pairs, so the caller can sort it without disturbing
// the word's own values.
nbk::ListeT<nbk::ChaineN> Etiquettes(MotRechercheAvancee::ListePaires const &paires)
{
    nbk::ListeT<nbk::ChaineN> etiquettes;
    for (auto const &[ident, etiquette] : paires)
        etiquettes.Ajoute(etiquette);
    return etiquettes;
}

} // namespace

UniChaine const ResultatsRechercheAvanceePriveeGenerique::DonneValeurPourCritere(MotRAPtr const &mot,
                                                                                unsigned int critere) const
{
    if (!mot)
        return UniChaine();
    // A criterion without a case gives an empty text, not an error, and DonneXMLUnMotResultat
    // still writes its line with an empty value.
    switch (critere) {
    case 4: {
        // Plain string order, not the locale's: the column shows the same order
        // whatever the interface language.
        nbk::ListeT<nbk::ChaineN> etiquettes = Etiquettes(mot->Domaines());
        std::sort(etiquettes.begin(), etiquettes.end());
        return Joins(etiquettes);
    }
    case 6:
        return UniChaine::DepuisNombre(static_cast<uint64_t>(mot->NombreDeLettres()), 10, 0, false, false);
    case 8:
        return T(EtiquetteRangFrequenceRALangue(DonneContextePerso(), RangFrequenceRAPourFreq(mot->Freq()), langue,
                                                false));
    case 11:
        return Joins(Etiquettes(mot->NiveauxDeLangue()));
    case 19:
        return Joins(Etiquettes(mot->LanguesOrigines()));
    case kCritereRADefinitionContient:
        return T(mot->CategGrammaticale().second.MajusculisePremiereLettre());
    case kCritereRARimes: {
        // The rhyme of the variant the user has chosen.
        FiltrePourUnCritere const *variantes = commun->filtres.DonneValeur(kCritereRAVariantesRimes);
        // The variants filter supplies the key of the rhyme; without it there is nothing to look
        // up.
        if (variantes == nullptr)
            return UniChaine();
        auto const *rimes = mot->Richesses().DonneValeur(variantes->valeurCourante);
        // The emptiness test must stay ahead of the access to element 0 below.
        if (rimes == nullptr || rimes->EstVide())
            return UniChaine();
        auto convertisseur = resultats_ra::CreeConvertisseurRA(mot->Langue(), DonneContextePerso());
        return resultats_ra::DonneXMLDeuxNotations((*rimes)[0], convertisseur.get());
    }
    case kCritereRAPertinence: {
        // A result set made by hand may not have set its best relevance yet: the
        // word then stands for the best.
        uint32_t const meilleure = pertinenceMax > 0 ? static_cast<uint32_t>(pertinenceMax) : 1u;
        // Multiplying before dividing keeps the integer result useful: relevance 37 against a best
        // of 50 gives 3700 / 50 = 74, where 37 / 50 first would give 0. The fraction is dropped,
        // so 1 against 3 gives 33. The relevance must stay below 42,949,673 for the product to fit
        // in 32 bits.
        uint32_t const pourcent = static_cast<uint32_t>(mot->Pertinence()) * 100u / meilleure;
        return UniChaine::DepuisNombre(static_cast<int>(pourcent), 10, 0, false, false);
    }
    default:
        return UniChaine();
    }
}

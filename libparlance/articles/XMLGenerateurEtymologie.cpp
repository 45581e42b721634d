/*
 * Handles the construction and moves of the etymology generator, whose own state is its list of
 * records, and supplies the text tests and bracket escaping of the history generator. The list is
 * moved in at construction and passes from one generator to another, leaving the source empty. The
 * tests compare their argument with constants private to this file and keep no state.
 */
#include "libparlance/articles/XMLGenerateurEtymologie.h"

#include <utility>

#include "libparlance/constants/VocabulaireHistorique.h"

XMLGenerateurEtymologieImpl::XMLGenerateurEtymologieImpl(ContextePerso const &contexte, InterfaceRovavoImpl *interface,
                                                         MotResultatImpl const *mot,
                                                         diacro::ListeInfoEtymologieUtilisateur liste)
    : XMLGenerateurOuvrageImpl(const_cast<ContextePerso &>(contexte), interface, mot), liste(std::move(liste))
{
}

// XMLGenerateurOuvrage is a virtual base, so this most derived constructor has to initialise it
// itself. As a named reference, autre is an lvalue: the bases are copied and only the list is
// moved.
XMLGenerateurEtymologieImpl::XMLGenerateurEtymologieImpl(XMLGenerateurEtymologieImpl &&autre) noexcept
    : XMLGenerateurOuvrage(autre), XMLGenerateurOuvrageImpl(autre), liste(std::move(autre.liste))
{
    // A moved-from list has no guaranteed content; emptying it makes DonneNb() on the source
    // return 0.
    autre.liste.Vide();
}

XMLGenerateurEtymologieImpl &XMLGenerateurEtymologieImpl::operator=(XMLGenerateurEtymologieImpl &&autre) noexcept
{
    // Without this test, a self-move would empty the very list it is about to take.
    if (this != &autre) {
        XMLGenerateurOuvrageImpl::operator=(autre);
        liste.Vide(); // the records held go first
        liste = std::move(autre.liste);
        autre.liste.Vide();
    }
    return *this;
}

XMLGenerateurEtymologieImpl::~XMLGenerateurEtymologieImpl() = default;

UniChaine const XMLGenerateurEtymologieImpl::kVoirMotRedirectionDef("def", UniChaine::kCodageUTF8, -1);
UniChaine const XMLGenerateurEtymologieImpl::kVoirMotRedirectionReste("reste", UniChaine::kCodageUTF8, -1);

namespace {

UniChaine const kAuteurInconnu("auteur inconnu", UniChaine::kCodageUTF8, -1);
UniChaine const kOeuvreInconnue("œuvre inconnue", UniChaine::kCodageUTF8, -1);
UniChaine const kOeuvreCollective("œuvre collective", UniChaine::kCodageUTF8, -1);
UniChaine const kCategoriesAffixes[] = {
    UniChaine("préfixe", UniChaine::kCodageUTF8, -1),
    UniChaine("prefix", UniChaine::kCodageUTF8, -1),
    UniChaine("suffixe", UniChaine::kCodageUTF8, -1),
    UniChaine("suffix", UniChaine::kCodageUTF8, -1),
};

} // namespace

// The collective-work label is refused here as well as in EstOeuvreAEcrire, since it can stand in
// either field.
bool XMLGenerateurHistoriqueImpl::EstAuteurAEcrire(UniChaine const &auteur)
{
    return !auteur.EstVide() && auteur != kAuteurInconnu && auteur != kOeuvreCollective;
}

bool XMLGenerateurHistoriqueImpl::EstOeuvreAEcrire(UniChaine const &oeuvre)
{
    return !oeuvre.EstVide() && oeuvre != kOeuvreInconnue && oeuvre != kOeuvreCollective;
}

// The whole text must equal one of the French or English labels: "suffixe" gives true, "suffixes"
// gives false.
bool XMLGenerateurHistoriqueImpl::EstCategorieAffixe(UniChaine const &categorie)
{
    for (UniChaine const &c : kCategoriesAffixes)
        if (categorie == c)
            return true;
    return false;
}

UniChaine XMLGenerateurHistoriqueImpl::EchappeChevrons(UniChaine texte)
{
    // The replacements work on the by-value copy, leaving the caller's text alone. The second also
    // scans what the first inserted, so that escape must not contain the closing bracket.
    texte.Remplace(xmlhist::kInferieur, xmlhist::kInferieurEchappe);
    texte.Remplace(xmlhist::kSuperieur, xmlhist::kSuperieurEchappe);
    return texte;
}

UniChaine XMLGenerateurEtymologieImpl::IdentifiantOuvrage() const
{
    return UniChaine(u"etymologie");
}
